/*
 * Declares the shift charge controller, its observer and a null variant that ignores calls. The
 * controller listens to score changes as a ScoreCtrlObserver and is told of steps through OnStep;
 * CollectType decides which of the two fills the gauge. Changes go out through IObserver, while
 * OnShiftActivated covers the activation alone. Callers can use the null variant like a real
 * controller, without testing for it.
 */
#pragma once
// The shift ability's charge: a gauge that fills with score gains or spent
// moves; when full the ability is available, the player activates it and the
// next turn is a shift move. Levels without it get the null controller.

#include <cstdint>
#include <functional>

#include "framework/utilities/Enum.h"
#include "match/ScoreObserver.h"
#include "match/TurnStarter.h"

class ShiftCtrl : public ScoreCtrlObserver {
 public:
  enum class ShiftCollectType : int32_t { Score = 0, Step = 1 };

  class IObserver {
   public:
    virtual ~IObserver() = default;
    // A fraction of the target, where 1 is full.
    virtual void OnChangeShiftProgress(float progress) = 0;
    virtual void OnChangeShiftAvailability(bool available) = 0;
    virtual void OnChangeShiftActivation(bool activated) = 0;
    virtual void OnChangeShiftEnable(bool enabled) = 0;
  };

  class ShiftCtrlNull;
  // The shared null controller.
  static ShiftCtrl& Null();

  ShiftCtrl() = default;
  // The observer is not owned and must outlive the controller; null means nobody listens.
  explicit ShiftCtrl(IObserver* observer) : observer_(observer) {}
  ~ShiftCtrl() override = default;

  TurnStarter::TurnMode TurnMode = TurnStarter::TurnMode::ShiftMove;
  ShiftCollectType CollectType = ShiftCollectType::Score;
  // The level scenario's hook, heard when the ability becomes active.
  std::function<void()> OnShiftActivated;

  void Init(TurnStarter::TurnMode turnMode, ShiftCollectType collectType, int32_t collectForActivate);
  // Sends the whole current state, changed or not.
  void InitObserver();

  virtual bool Availabled() const { return availabled_; }
  virtual void SetAvailabled(bool value);
  virtual bool Activated() const { return activated_; }
  virtual void SetActivated(bool value);
  virtual bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool value);
  void OnChangeScore(ScoreCtrl& ctrl, int32_t change) override;
  virtual void OnStep();
  virtual void Activate();
  virtual void Reset(bool resetCollect);

  int32_t Collect() const { return collectCount_; }
  // Sets the count and reports progress, but does not touch the availability; AddCollect does
  // both.
  void SetCollect(int32_t value);
  int32_t CollectForActivate() const { return collectForActivate_; }
  void AddCollect(int32_t value);
  void Cancel();
  // Compares the counts only. With a target of 0 it is true at once, while Availabled() waits for
  // the first AddCollect.
  bool IsFull() const { return collectCount_ >= collectForActivate_; }
  void SetFull();

 private:
  float Progress() const;

 protected:
  // Keeps the null constructor for derived classes, so outside code cannot build a half-working
  // controller by accident.
  struct NullTag {};
  explicit ShiftCtrl(NullTag) : enabled_(false), isNull_(true) {}

 private:

  int32_t collectForActivate_ = 0;
  int32_t collectCount_ = 0;
  bool availabled_ = false;
  bool activated_ = false;
  bool enabled_ = true;
  IObserver* observer_ = nullptr;
  // Guards the non-virtual methods, which the null class cannot override. Cancel and SetFull need
  // no check, as they work through overridden setters or AddCollect.
  bool isNull_ = false;
};
GAME_ENUM_NAMES(ShiftCtrl::ShiftCollectType, Score, Step)

class ShiftCtrl::ShiftCtrlNull final : public ShiftCtrl {
 public:
  // The base flags are set too, since non-virtual base methods look at isNull_ and not at the
  // overrides.
  ShiftCtrlNull() : ShiftCtrl(NullTag{}) {}
  bool Availabled() const override { return false; }
  void SetAvailabled(bool) override {}
  bool Activated() const override { return false; }
  void SetActivated(bool) override {}
  bool Enabled() const override { return false; }
  void SetEnabled(bool) override {}
  void OnChangeScore(ScoreCtrl&, int32_t) override {}
  void OnStep() override {}
  void Activate() override {}
  void Reset(bool) override {}
};
