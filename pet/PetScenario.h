#pragma once
// The pet scene's scenarios: the base with its hooks and hint helpers, the
// tutorial base with its step variables, the empty scenario, and the link
// through which a scenario reaches the scene. The scene's tutorial presenter
// is reached through IPetTutorialUi, whose headless form the tests read.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/localisation/LanguageManager.h"
#include "engine/Math.h"
#include "level/hints/HintTypes.h"
#include "pet/PetServices.h"
#include "pet/PetTypes.h"

class GameMetaCtrl;
class Pet;
class PetCtrl;
class Player;

// Controls the tutorials leave free or point at, by name.
namespace pet_controls {
inline constexpr const char* FeedButton = "FeedButton";
inline constexpr const char* DecorButtonView = "DecorButtonView";
inline constexpr const char* SkinButtonView = "SkinButtonView";
// The decoration overlay's slot button of a location.
std::string SlotButton(const std::string& location);
// The room object panel's hint place.
inline constexpr const char* DecorPanelHintPlace = "DecorPanelHintPlace";
}  // namespace pet_controls

enum class PetSelectionPanel : int32_t { Skin = 0, Decor = 1 };

// What the scenarios ask of the pet scene's UI root and its presenter.
class IPetTutorialUi {
 public:
  virtual ~IPetTutorialUi() = default;
  virtual void TryUnblockPetFeatures() = 0;
  virtual void TryBlockPetFeatures() = 0;
  virtual void ShowPetNameInputDialog(const std::optional<std::string>& name) = 0;
  virtual void ShowTimer() = 0;
  virtual void HideTimer() = 0;
  // Blocks the interface except the named controls (none: all blocked).
  virtual void BlockUI(const std::vector<std::string>& except) = 0;
  virtual void ResetUIBlocker() = 0;
  virtual void ShowShadowOverlay(bool byAlpha) = 0;
  virtual void HideShadowOverlay() = 0;
  virtual void ShowShadowOverlayMask(const std::string& place, engine::Vector3 pos, engine::Vector3 scale,
                                     bool afterFrame) = 0;
  virtual void HideShadowOverlayMask(const std::string& place) = 0;
  virtual void FingerTap(engine::Vector3 position, float localScaleMod) = 0;
  virtual void KillFinger() = 0;
  virtual void ShowScenarioHintDialog(const HintDialogData& data, LanguageManager::TextPlace textPlace,
                                      std::function<void()> onClick) = 0;
  virtual void ResetScenarioHintDialog() = 0;
  virtual engine::Rect HudSafeRect() const = 0;
  // The full-screen click catcher.
  virtual void EnableAllScreenClick(std::function<void()> action, bool overTheShadowOverlay) = 0;
  virtual void DisableAllScreenClick() = 0;
  // World position of a named control; of the pet view.
  virtual engine::Vector3 PositionOf(const std::string& control) const = 0;
  virtual engine::Vector3 PetPosition() const = 0;
  virtual void SetCancelButtonShown(PetSelectionPanel panel, bool shown) = 0;
  // After the frame is drawn.
  virtual void PostEndOfFrame(std::function<void()> action) = 0;
};

// What a scenario needs of the scene controller.
class IPetSceneCtrl {
 public:
  virtual ~IPetSceneCtrl() = default;
  virtual IPetTutorialUi& Ui() = 0;
  virtual GameMetaCtrl& Meta() = 0;
  virtual Player& GetPlayer() = 0;
  virtual IPetAnalytics& Analytics() = 0;
  virtual void TryForceHealPet() = 0;
  virtual void OnTutorialDone(PetTutorialType type) = 0;
  // The star price of a room slot's unlock bundle.
  virtual float SlotPrice(const std::string& location) = 0;
};

struct PetScenarioLinkCtrl {
  IPetSceneCtrl* PetSceneCtrl = nullptr;
};

class AbstractPetScenario {
 public:
  using PetSceneSelectionDialogType = PetSelectionPanel;
  virtual ~AbstractPetScenario() = default;

  void Init(PetScenarioLinkCtrl linkCtrl);

  virtual void Reset() {}
  virtual void OnInited() {}
  virtual void OnSceneStarted() {}
  virtual void OnPetReady() {}
  virtual void OnFeedButtonClicked() {}
  virtual void OnSearchForTreasuresStarted() {}
  virtual void OnPetFeedCompleted() {}
  virtual void OnDecorButtonClicked() {}
  virtual void OnSkinButtonClicked() {}
  virtual void OnDecorOverlayShown() {}
  virtual void OnRoomObjectSlotSelected() {}
  virtual void OnSelectionDialogShown(PetSceneSelectionDialogType) {}
  virtual void OnRoomObjectSelected(RoomObjectType) {}
  virtual void OnRoomObjectSelectionFinished() {}
  virtual void OnSkinSelected(PetSkinType) {}
  virtual void OnSkinApplied(PetSkinType) {}
  virtual void OnSkinChangeFinished() {}
  virtual void OnHintDialogClicked() {}
  virtual void OnPetNameEntered() {}

  void ShowHint(engine::Vector3 position, engine::Vector3 cursorOffset, engine::Vector2 size, HintCursor cursor,
                float cursorPosition, HintCharacterType characterType, LanguageManager::TextPlace textPlace,
                bool adjust, std::function<void()> onClickAction, bool clickActionOverTheShadowOverlay);
  void ShowHint(const HintDialogData& hintData, LanguageManager::TextPlace textPlace,
                std::function<void()> onClickAction, bool clickActionOverTheShadowOverlay);
  void HideHint() { Ui().ResetScenarioHintDialog(); }
  void EnableAllScreenClick(std::function<void()> action, bool overTheShadowOverlay) {
    Ui().EnableAllScreenClick(std::move(action), overTheShadowOverlay);
  }
  void DisableAllScreenClick() { Ui().DisableAllScreenClick(); }
  void StartFingerHintTap(engine::Vector3 target) { Ui().FingerTap(target, 1.0f); }
  void HideFinger() { Ui().KillFinger(); }

 protected:
  IPetSceneCtrl& Scene() { return *linkCtrl_.PetSceneCtrl; }
  IPetTutorialUi& Ui() { return Scene().Ui(); }

 private:
  PetScenarioLinkCtrl linkCtrl_;
};

class AbstractPetTutorialScenario : public AbstractPetScenario {
 public:
  enum class Var : int32_t { First = 0, Second = 1, Third = 2, Fourth = 3 };
  enum class Check : int32_t { Eq = 0, NEq = 1, Gr = 2, Les = 3, GrOrEq = 4, LesOrEq = 5 };
  using PetTutorialType = ::PetTutorialType;

  int32_t GetVar(Var v) const { return variables_[static_cast<std::size_t>(v)]; }
  void SetVar(Var v, int32_t value) { variables_[static_cast<std::size_t>(v)] = value; }
  bool CheckVar(Var variable, int32_t value, Check check) const;

 protected:
  void OnTutorialStart(PetTutorialType type);
  void OnTutorialDone(PetTutorialType type);
  bool At(int32_t step) const { return CheckVar(Var::First, step, Check::Eq); }
  void Step(int32_t step) { SetVar(Var::First, step); }

 private:
  std::array<int32_t, 4> variables_{};
};

class EmptyPetScenario final : public AbstractPetScenario {};

// ---- the three tutorials ----------------------------------------------------------------------

// First visit: name the pet, feed it, learn that it may fall sick.
class PetStartingTutorial final : public AbstractPetTutorialScenario {
 public:
  static constexpr const char* MaskPlace = "Pet";
  engine::Vector3 HintOffset{0, 1, 0};
  engine::Vector2 HintSizeHungry{0.75f, 0};
  engine::Vector2 HintSizeMaySick{0.65f, 0};

  void OnInited() override;
  void OnPetReady() override;
  void OnPetNameEntered() override;
  void OnFeedButtonClicked() override;

 private:
  void Advance();
  engine::Vector3 petPosition_;
};

// Decoration: the decoration button, the carpet slot, an object applied.
class RoomDecorationTutorial final : public AbstractPetTutorialScenario {
 public:
  static constexpr const char* TutorialLocation = "Room1Carpet";
  static constexpr engine::Vector3 HintOffset{0.1f, 0.1f, 0.1f};
  static constexpr engine::Vector3 HintSizeDecorButton{0.3f, 0, 0};
  static constexpr engine::Vector3 HintSizeSlotButton{0.5f, 0, 0};
  static constexpr engine::Vector3 HintSizeApplyDecor{0.5f, 0, 0};

  void OnPetReady() override;
  void OnDecorOverlayShown() override;
  void OnSelectionDialogShown(PetSceneSelectionDialogType type) override;
  void OnRoomObjectSelectionFinished() override;

 private:
  void GrantSlotStarsOnce();
};

// Skins: the skin button, a skin applied, any click.
class SkinSelectionTutorial final : public AbstractPetTutorialScenario {
 public:
  static constexpr const char* MaskPlace = "Pet";
  static constexpr engine::Vector3 HintSkinButtonOffset{0.1f, 0.1f, 0};
  static constexpr engine::Vector3 HintSizeSkinButton{0.3f, 0, 0};
  static constexpr engine::Vector3 HintSkinFinishLevelsOffset{0.3f, 1.1f, 0};
  static constexpr engine::Vector3 HintSizeSkinFinishLevels{0.5f, 0, 0};

  void OnPetReady() override;
  void OnSelectionDialogShown(PetSceneSelectionDialogType type) override;
  void OnSkinChangeFinished() override;

 private:
  void Finish();
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

GAME_ENUM_NAMES(PetSelectionPanel, Skin, Decor)
