#pragma once
// The animator: a component that poses its object (and children, by the
// clip curves' paths) from a clip each frame, in the frame loop's animator
// stage. Two sources, the playback winning while it exists:
//  - a playback: one clip played directly at a speed (PlayClip), replaced by
//    the next, released by ReleasePlayback or when a routine that waited for
//    it ends (PlayClipRoutine);
//  - a controller: named states with clips, parameters and transitions.
//
// Controllers are read from JSON files of ours (docs/motion.md) or built in
// code. Transitions are instant (no cross-fade): a transition taken in a
// step enters its state with the time left over past the exit time.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/LiveList.h"

namespace engine {

enum class AnimatorParameterType : std::uint8_t { Bool, Int, Float, Trigger };
enum class AnimatorUpdateMode : std::uint8_t { Normal, UnscaledTime };

struct AnimatorCondition {
  enum class Mode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // "" for any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the source state's clip
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be empty: a state that only waits
  float speed = 1;
};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // in the order they are tried
  std::string defaultState;                     // "" : the first state

  const AnimatorState* FindState(std::string_view state) const;
  // The state entered first: `defaultState`, or the first state when that is
  // ""; nullptr when there is none.
  const AnimatorState* DefaultState() const;
  const AnimatorParameter* FindParameter(std::string_view parameter) const;
  // Throws AnimationFormatError naming `file` (unknown states, parameters,
  // clips, malformed values).
  static std::shared_ptr<AnimatorController> Parse(std::string_view json, std::string_view file);
  // Read once and shared; nullptr (logged) when absent or malformed.
  static std::shared_ptr<const AnimatorController> Load(std::string_view path);
  static void ClearCache();
};

class Animator : public Behaviour, public detail::LiveSlot {
 public:
  Animator();
  ~Animator() override;

  // ---- settings
  AnimatorUpdateMode UpdateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }

  // ---- controller
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
  // Parameters take their defaults; the default state is entered on the next step.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  void RemoveController() { SetController(nullptr); }

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // Set until a transition that tests it is taken.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // Enters a state at once (its enter handlers run), time 0.
  void Play(std::string_view state);
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
  // Time in the current state over its clip length (grows past 1).
  float CurrentStateNormalizedTime() const;

  // Handlers by state name, run when the state is entered / left, in the
  // order they were added. The id removes it.
  int OnStateEnter(std::string state, std::function<void()> handler);
  int OnStateExit(std::string state, std::function<void()> handler);
  void RemoveStateHandler(int id);

  // ---- playback of one clip
  // Replaces whatever plays; the clip plays at its speed times `speed`.
  void PlayClip(std::shared_ptr<const AnimationClip> clip, float speed = 1);
  // Poses the clip's last frame and holds it until the playback is released.
  void HoldLastFrame(std::shared_ptr<const AnimationClip> clip);
  bool HasPlayback() const { return static_cast<bool>(playback_.clip); }
  // A non-looping playback whose time has reached its clip's length.
  bool IsPlaybackDone() const;
  void ReleasePlayback();
  // Poses the last frame (the events left fire) and releases the playback.
  void FinishPlayback();
  // Changes with every PlayClip: tells a waiter whether its playback still runs.
  std::uint64_t PlaybackSerial() const { return playbackSerial_; }
  double PlaybackTime() const { return playback_.time; }
  void SetPlaybackTime(double time) { playback_.time = time < 0 ? 0 : time; }
  float PlaybackSpeed() const { return playback_.speed; }
  const std::shared_ptr<const AnimationClip>& PlaybackClip() const { return playback_.clip; }

  // ---- either source
  // A playback not yet done, or a controller state whose clip loops or has
  // time left.
  bool IsPlaying() const;
  // Seconds left of the playing clip at the current speeds (0 when none, or
  // when it loops).
  float TimeLeft() const;
  // Releases the playback and leaves the controller's state (the pose stays).
  void Stop();

  // Steps every enabled animator (the frame loop does this in its animator stage).
  static void StepAll(double scaledDelta, double unscaledDelta);
  static int LiveCount();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Bound;
  struct Playback {
    std::shared_ptr<const AnimationClip> clip;
    double time = 0;
    float speed = 1;
    bool hold = false;
    std::int64_t startedFrame = -1;
  };
  struct Handler {
    int id;
    bool enter;
    std::string state;
    std::function<void()> fn;
  };

  void Step(double dt);
  void StepController(double dt);
  void EnterState(const AnimatorState* state, double time);
  void RunHandlers(const std::string& state, bool enter);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ConsumeTriggers(const AnimatorTransition& t);
  // Poses the clip at `time`; fires the events in (from, to] when asked.
  void Sample(const AnimationClip& clip, double from, double to, bool events);
  void FireEvents(const AnimationClip& clip, double from, double to);
  Bound& BindingsFor(const AnimationClip& clip);
  float* Value(std::string_view name, AnimatorParameterType type);
  const float* Value(std::string_view name, AnimatorParameterType type) const;

  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  float speed_ = 1;
  std::shared_ptr<const AnimatorController> controller_;
  std::map<std::string, float, std::less<>> values_;
  const AnimatorState* state_ = nullptr;
  double stateTime_ = 0;
  bool controllerStarted_ = false;
  Playback playback_;
  std::uint64_t playbackSerial_ = 0;
  std::vector<Handler> handlers_;
  int nextHandler_ = 1;
  std::vector<std::unique_ptr<Bound>> bindings_;
};

// Plays `clip` on `animator` at `speed` and waits: a looping clip returns at
// once (it plays on); otherwise the routine ends after length / speed seconds
// (unscaled real time when `realTime`) and releases the playback, unless a
// later playback replaced it.
Routine PlayClipRoutine(Ref<Animator> animator, std::shared_ptr<const AnimationClip> clip, float speed,
                        bool realTime = false);

}  // namespace engine
