#pragma once
// The pet scene's small views: the treasure search widget (the search
// button with its mark, and the rest countdown after a search), the dialog
// counting a running search down, and the explanation shown before the
// first search. The scene's UI root wires them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Text.h"
#include "shop/dialogs/ShopConfirmDialog.h"

class CommonData;
class SaveManager;
class LanguageManager;
namespace menus {
class TextInputField;
}

namespace pet_scene {

// Counts seconds down to a deadline on the save's clock and writes the
// localised "1h 05m" or "4m 09s" into a text.
std::string PetCountdownText(int64_t seconds);

class PetTreasureSearchWidget final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> treasureSearchButton, exclamationMarkView, searchReadyView, restView;
  engine::Ref<engine::Text> treasureSearchButtonText, restTimerView, restTextView;

  void Init(CommonData* commonData, std::function<void()> onTreasureSearchClickedAction,
            std::function<void()> onClickRestHelpAction);
  void UpdateLanguage();
  void OnStartTreasureSearchClicked();
  // No click sound of its own: the help it opens plays one.
  void OnRestHelpButtonClicked();
  void SetExclamationMarkVisible(bool visible);
  void SetSearchViewVisible(bool visible);
  void SetRestViewVisible(bool visible);
  void StartRestTimer(int64_t seconds);
  void StopRestTimer() { restDeadline_.reset(); }
  bool RestTimerRunning() const { return restDeadline_.has_value(); }
  void OnSceneDestroyed();
  void Update() override;

 private:
  CommonData* commonData_ = nullptr;
  std::optional<uint64_t> languageSubscription_;
  std::function<void()> onTreasureSearchClickedAction_, onClickRestHelpAction_;
  std::optional<int64_t> restDeadline_;
};

class TreasureSearchInProgressDialogView final : public engine::Behaviour {
 public:
  static constexpr float AppearSeconds = 0.25f;
  static constexpr float DisappearSeconds = 0.2f;

  engine::Ref<engine::Text> timerView;

  void Init(CommonData* commonData);
  void Show();
  // Pops up unless it is up already.
  void ShowAppear();
  // Shrinks away, then hides and runs onComplete; at once when not shown.
  void ShowDisappear(std::function<void()> onComplete);
  void OnAppearAnimationStateEnter() {}
  void OnAppearAnimationStateExit() {}
  void OnDisappearAnimationStateEnter() {}
  void OnDisappearAnimationStateExit();
  void StartTimer(int64_t seconds);
  void StopTimer() { deadline_.reset(); }
  void Dispose();
  void Update() override;
  void OnDestroy() override { Dispose(); }

 private:
  CommonData* commonData_ = nullptr;
  std::optional<uint64_t> languageSubscription_;
  std::optional<int64_t> deadline_;
  std::function<void()> onDissapearedAction_;
  engine::Tween tween_;
};

class SearchConfirmationDialog final : public engine::Behaviour {
 public:
  static constexpr const char* Template = "pet_ready_for_search_dialog";

  engine::Ref<engine::Text> Text1;
  engine::Ref<engine::Text> confirmButtonText;

  // A new dialog under parent each time one is needed.
  static SearchConfirmationDialog* CreateInstance(engine::Transform* parent);
  static void RegisterTemplate();

  void Init(CommonData* commonData, std::function<void()> confirmAction);
  void OnClickConfirm();
  void OnClickCancel();
  void Hide() { GetGameObject().SetActive(false); }

 private:
  void PlayClick();
  CommonData* commonData_ = nullptr;
  std::function<void()> confirmAction_;
};

// Asks for the pet's name; an empty answer stands for the default name.
class PetNameInputDialogView final : public engine::Behaviour {
 public:
  class INameInputObserver {
   public:
    virtual ~INameInputObserver() = default;
    virtual void OnNameInputFinished(const std::string& name, const std::string& defaultName) = 0;
    virtual void OnNameInputDialogShown() = 0;
  };

  engine::Ref<engine::Text> promptText;
  engine::Ref<menus::TextInputField> inputField;

  void Init(::SaveManager* saveManager, ::LanguageManager* languageManager, CommonData* commonData,
            INameInputObserver* nameInputObserver);
  // With no name, the field starts with the default one.
  void Show(const std::optional<std::string>& defaultName);
  void OnClickOk();
  void ClearInputField();
  void OnSceneDestroy();
  void OnDestroy() override { OnSceneDestroy(); }

 private:
  void UpdateLanguage();
  ::SaveManager* saveManager_ = nullptr;
  ::LanguageManager* languageManager_ = nullptr;
  CommonData* commonData_ = nullptr;
  INameInputObserver* nameInputObserver_ = nullptr;
  std::optional<uint64_t> languageSubscription_;
};

// Buys the pet's medicine. The heal button buys at once through it; unlike
// the shop's other dialogs it stays as it is after a purchase.
class PetHealConfirmDialog final : public ShopConfirmDialog {
 public:
  void Init(::Player* player, ShopManager::IDisplayer* displayer, framework::ISoundPlayer* soundPlayer,
            ::CommonData* commonData) override;
  void OnClickBuy() override;
};

}  // namespace pet_scene
