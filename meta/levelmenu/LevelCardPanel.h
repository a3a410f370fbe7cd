#pragma once
// The level card: a pop-up with the level's name, a row of up to three super
// bundles to choose from, a play button and a close button. The card only
// shows and reports; its displayer (the scene's UI manager) decides what play
// and the choice do.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/localisation/LanguageManager.h"
#include "framework/collections/OrderedMap.h"
#include "framework/fonts/SpriteFonts.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/SortingViews.h"
#include "items/SuperBundleManager.h"
#include "level/scenario/LevelCardScenario.h"
#include "shop/dialogs/ShopConfirmDialogs.h"
#include "shop/views/SelectableWidgets.h"

class CommonData;
class Level;
class Player;

namespace level_menu {

class LevelCardPanel;

// The row of super bundles: one widget per bundle kind the content enables
// (at most three), the selection in the order it was made.
class LevelCardSuperBundlePanel : public framework::RectTransformView,
                                  public shop_views::SelectableSuperBundleWidget::IObserver,
                                  public SuperBundleCtrl::IObserver {
 public:
  static constexpr std::size_t MaxWidgets = SuperBundleManager::MaxChooseSuperBundleToLevelCount;
  static constexpr float WidgetSpacing = 128;

  // ---- designer-set
  std::string widgetTemplate{shop_views::SelectableWidgetTemplates::SelectableSuperBundleWidget};

  LevelCardPanel* levelCardPanel = nullptr;

  void Init(::SuperBundleManager* superBundleMng, ::CommonData* commonData, level_menu::LevelCardPanel* card);
  // Ready for the card's level: nothing selected, each widget allowed by the
  // level's data or shown disabled.
  void Change(level_menu::LevelCardPanel& panel);
  void ResetPanel();
  void RegisterSuperBundles();
  void UnregisterSuperBundles();
  shop_views::SelectableSuperBundleWidget* GetWidgetRectTransformView(SuperBundleType type) const;
  const std::vector<SuperBundleType>& SelectedSuperBundles() const { return selectedSuperBundles_; }
  // The card's line above the row: the invitation to pick when a bundle can
  // be picked for the level, else why none can.
  LanguageManager::TextPlace ChoiceLine(const ::Level* level) const;
  const framework::OrderedMap<SuperBundleType, shop_views::SelectableSuperBundleWidget*>& Widgets() const {
    return superBundleTypeToWidget_;
  }

  // ---- the bundles' counts
  void OnChangeItemCount(SuperBundleCtrl& ctrl) override;
  void OnChangeItemAvailability(SuperBundleCtrl& ctrl) override;
  void OnChangeItemActivation(SuperBundleCtrl&) override {}
  void OnChangeItemEnable(SuperBundleCtrl&) override {}

  // ---- the widgets' reports
  void OnPointerDownItemWidget(shop_views::SelectableSuperBundleWidget& widget) override;
  void OnPointerUpItemWidget(shop_views::SelectableSuperBundleWidget& widget) override;
  void OnClickItemWidget(shop_views::SelectableSuperBundleWidget& widget) override;
  void OnClickItemWidgetCounter(shop_views::SelectableSuperBundleWidget& widget) override;

 protected:
  void OnDestroy() override;

 private:
  std::vector<SuperBundleType> Types() const;
  void PlaySound(framework::TypeAudio sound) const;

  ::SuperBundleManager* superBundleMng_ = nullptr;
  ::CommonData* commonData_ = nullptr;
  framework::OrderedMap<SuperBundleType, shop_views::SelectableSuperBundleWidget*> superBundleTypeToWidget_;
  std::vector<SuperBundleType> selectedSuperBundles_;
  bool registered_ = false;
};

class LevelCardPanel : public framework::CanvasView, public framework::AppearDisappearStateMachine::IObserver {
 public:
  class IDisplayer {
   public:
    virtual ~IDisplayer() = default;
    virtual void ShowLevelCard(LevelCardPanel& panel, std::shared_ptr<::Level> level, bool replay) = 0;
    virtual void OnLevelCardShowing(LevelCardPanel& panel) = 0;
    virtual void OnLevelCardShowed(LevelCardPanel& panel) = 0;
    virtual void OnLevelCardSuperBundleSelected(LevelCardPanel& panel, SuperBundleType type, bool value) = 0;
    virtual void OnLevelCardClickPlay(LevelCardPanel& panel, const std::vector<SuperBundleType>& selected) = 0;
    virtual void OnLevelCardHiding(LevelCardPanel& panel) = 0;
    virtual void OnLevelCardHidden(LevelCardPanel& panel) = 0;
  };

  static constexpr float AppearSeconds = 0.25f;
  static constexpr float DisappearSeconds = 0.2f;

  // ---- designer-set
  framework::ButtonView* PlayButtonView = nullptr;
  framework::ButtonView* CloseButtonView = nullptr;
  LevelCardSuperBundlePanel* superBundlePanel = nullptr;
  int32_t hintArena = 0;
  framework::TextView* levelNameText = nullptr;
  framework::TextView* chooseBoostersText = nullptr;
  framework::TextView* playButtonText = nullptr;

  void Init(::Player* player, ::CommonData* commonData, IDisplayer* displayer);
  void Change(std::shared_ptr<::Level> level, bool replay);
  // The line above the bundles follows their counts.
  void ShowChoiceLine();
  void Show() override;
  void ShowAppear();
  void ShowDisappear();
  void OnClickPlay();
  void OnClickClose();
  // So that a second press cannot start the level twice.
  void DisablePlayButton();
  // After a start that was refused: the card can start the level again.
  void EnablePlayButton();
  bool IsPlayButtonInteractable() const { return PlayButtonView && PlayButtonView->Interactable(); }
  shop_views::SelectableSuperBundleWidget* GetSuperBundleWidgetRectTransformView(SuperBundleType type) const;
  void OnDestroyScene();

  const std::shared_ptr<::Level>& Level() const { return level_; }
  bool Replay() const { return replay_; }
  int32_t HintArena() const { return hintArena; }
  IDisplayer* Displayer() const { return displayer_; }
  ::CommonData* CommonData() const { return commonData_; }

  void OnAppearAnimationStateEnter() override;
  void OnAppearAnimationStateExit() override;
  void OnDisappearAnimationStateEnter() override;
  void OnDisappearAnimationStateExit() override;

  // The card's controller: Hidden -> Appear -> AppearIdle -> Disappear -> DisappearIdle.
  static std::shared_ptr<engine::AnimatorController> Controller();

 protected:
  void OnDestroy() override;

 private:
  void OnLanguageChanged(const LanguageManager& language);
  void PlaySound(framework::TypeAudio sound) const;

  std::shared_ptr<::Level> level_;
  bool replay_ = false;
  ::CommonData* commonData_ = nullptr;
  IDisplayer* displayer_ = nullptr;
  DialogLanguageFollower language_;
  framework::AppearDisappearStateMachine stateMachine_;
  bool stateMachineAttached_ = false;
};

}  // namespace level_menu
