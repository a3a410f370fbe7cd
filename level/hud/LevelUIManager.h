#pragma once
// The level scene's drawn HUD: a screen canvas round the board with the top
// panel (star bar, moves, goals, level number, pause) and the bottom panel
// (crystals, boosts, shift, mix), the dialogs over them, and the camera
// that draws the board in the room the panels leave (HudLayout.h). It
// relays item state to its widgets and the widgets' clicks to the level.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "items/BoostsManager.h"
#include "items/SuperBundleManager.h"
#include "items/ToolsManager.h"
#include "level/HeadlessLevelHud.h"
#include "level/LevelHud.h"
#include "level/LevelItemRelay.h"
#include "level/hints/HintController.h"
#include "level/scenario/LevelScenarioHud.h"
#include "framework/sound/SoundManager.h"
#include "framework/sprites/SpriteProvider.h"
#include "framework/tweens/TweenContainer.h"
#include "level/dialogs/BuiltDialog.h"
#include "level/dialogs/RewardChestOpener.h"
#include "level/dialogs/RewardDialogChests.h"
#include "level/dialogs/ShopConfirmFailDialogMoves.h"
#include "shop/dialogs/ShopConfirmDialogs.h"
#include "shop/screen/ShopDonationView.h"
#include "level/hud/CounterUI.h"
#include "level/hud/Exclamation.h"
#include "level/hud/GravityIndicator.h"
#include "level/hud/HudLayout.h"
#include "level/hud/LevelBoostWidget.h"
#include "level/hud/LevelShiftMoveWidget.h"
#include "level/hud/LevelTasksDialog.h"
#include "level/hud/PauseDialogPanel.h"
#include "level/hud/RequiredResourceView.h"
#include "level/hud/ScorePanel.h"
#include "shop/views/HudItemBars.h"
#include "shop/views/ItemView.h"
#include "shop/views/ItemWidget.h"
#include "items/Wallets.h"
#include "framework/services/CommonData.h"
#include "meta/levelmenu/LevelCardDisplayerHelper.h"
#include "meta/levelmenu/LevelCardPanel.h"
#include "online/ads/AdsManager.h"
#include "online/ads/AdsDisplayerPart.h"
#include "online/ads/AdsManagerDisplayerHelper.h"
#include "online/InternetChecker.h"
#include "shop/ShopDisplayerHelper.h"
#include "shop/ShopManager.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
class Button;
class CanvasScaler;
}  // namespace engine
namespace board_view {
class DrawnGridView;
}
class LeftUIScoreStarBarPanel;
class LeftUIHouselessView;
class HintDialog;
class StartHintDialog;
namespace framework {
class MessageDialog;
}

class LevelUIManager final : public engine::Behaviour,
                             public ILevelUIManager,
                             public ShiftCtrl::IObserver,
                             public LevelItemRelay,
                             public ShopManager::IDisplayer,
                             public framework::ISoundPlayer,
                             public framework::IButtonSoundPlayer,
                             public LevelBoostWidget::IObserver,
                             public shop_views::ItemWidget::IObserver,
                             public CrystalCtrl::IObserver,
                             public LevelShiftMoveWidget::IObserver,
                             public PauseDialogPanel::IObserver,
                             public ShopConfirmFailDialogMoves::IObserver,
                             public ShopConfirmMultipleDialog::IShopConfirmMultipleDialogListener,
                             public AdsDisplayerPart,
                             public level_menu::LevelCardPanel::IDisplayer,
                             public level_menu::ILevelStarter,
                             public HintController {
 public:
  // The caption shown when a boost cannot be used, and for how long.
  static constexpr int32_t BoosterFailTextId = 178;
  static constexpr float BoosterFailSeconds = 2.0f;
  static constexpr float BlurSeconds = 0.5f;
  static constexpr float HatCrackSeconds = 1.0f;  // at animation speed 1
  static constexpr float BlurAlpha = 0.55f;
  // The builders' strip under the top panel and the panel's scale in it.
  static constexpr float BuildersStripHeight = 96;
  static constexpr float BuildersPanelScale = 1.0f;
  // The open dialogs close this far into the blur.
  static constexpr float BlurHideShare = 0.85f;

  // Builds the HUD's objects under a new root: the board it frames and the
  // camera that draws it are the scene's.
  static LevelUIManager* Build(board_view::DrawnGridView* board, engine::Camera* camera,
                               engine::Transform* parent = nullptr);

  // ---- ILevelUIManager
  void Init(LevelGameCtrl& level) override;
  std::optional<engine::Vector3> RewardTargetPosition(RewardTarget target) const override;
  void RegisterItems() override;
  void UnregisterItems() override;
  void OnDestroyScene() override;
  void SetupBuildersItemEffectManager(KWRewardBuildersItemEffectManager& manager) override;
  EventsOfBuildersCtrl::IViewObserver* BuildersView() override;
  // The builders' panel, shown on a level whose parts place builders orders.
  LeftUIHouselessView* BuildersPanel() const { return buildersShown_ ? buildersPanel_ : nullptr; }
  void InitGridShadowOverlay(GridCtrl& gridCtrl) override { scenarioHud_->InitGridShadowOverlay(gridCtrl); }
  IScenarioHud* ScenarioHud() override { return scenarioHud_.get(); }
  LevelScenarioHud& TutorialPresenter() { return *scenarioHud_; }
  // The bubble of the level's scenarios, through the finger displayer.
  void ShowScenarioHintDialog(const HintDialogData& hintData, LanguageManager::TextPlace textPlace,
                              std::function<void()> onClickAction) {
    scenarioHud_->ShowScenarioHintDialog(hintData, textPlace, std::move(onClickAction));
  }
  ::HintDialog* TourHintDialog() const { return hintDialog_; }
  ::HintDialog* AddHintDialog() const { return addHintDialog_; }

  ICounterUI& CounterUI() override { return *counter_; }
  ILevelTasksDialog& TasksDialog() override;
  ShiftCtrl::IObserver& ShiftObserver() override { return *this; }
  IGravityIndicator* GravityIndicator() override { return gravityIndicator_; }
  void PlayGravityJump(bool glow) override;

  void SetRequiredResources(const RequiredResourceManager::ResourceList& goals) override;
  void MeasureHudAndGridView() override;
  void SetActiveMixButton(bool active) override;
  void SetMixButtonInteractable(bool interactable) override;
  void ShowSuperCombo(int32_t matches) override { ShowCombo(matches); }
  void ShowCombo(int32_t matches) override;
  void ShowRequiredResourceRemain(const RequiredResourceManager::RequiredResource& goal, int32_t delta) override;
  void ShowRequiredResourceAvailableState(ShapeType type, bool available) override;
  // The king house has no progress display in the level.
  void ShowBuildProgress(const RequiredResourceManager::ResourceList&) override {}
  void InitProgressBuilding(float) override {}
  void ShowKingBuildProgress(float) override {}
  void ShowKingBuildComplete() override {}

  engine::Vector3 GetBuildPosition() const override { return {}; }
  engine::Vector3 GetRequiredResourcePosition(ShapeType type) const override;
  engine::Vector3 GetOrderForBuilderPosition() const override;

  // The button plays its activation clip; the boost activates a frame later.
  void ActivateBoost(item_subtypes::BoostType type) override;
  void ActivateSuperBundle(SuperBundleType type) override { ActivateSuperBundleLater(*this, type); }
  void ActivateTool(item_subtypes::ToolType type) override { ActivateToolLater(*this, type); }
  void ShowCantActivateBoost(item_subtypes::BoostType type) override;
  void ShowCantActivateSuperBundle(SuperBundleType) override {}
  void ShowCantActivateTool(item_subtypes::ToolType) override {}
  // The button plays its use clip while the boost works.
  void SetBoostActivation(item_subtypes::BoostType type, bool activated) override;
  float BoostAnimationRemain(item_subtypes::BoostType type) const override;
  float AddMovesDelayDuration() const override;
  float UseClipDuration() const override;

  void ShowFailDialog(FailReason reason) override;
  void ShowLevelCard(const Level& level, bool replay) override;
  float BlurScreen() override;
  float ShowHatCrack() override;
  void PlayRewardSound() override;  // also framework::ISoundPlayer's

  // Shows the boost-fail caption for two seconds; answers its length.
  float ShowBoosterFail(int32_t textId);

  // ---- ShiftCtrl::IObserver
  void OnChangeShiftProgress(float progress) override;
  void OnChangeShiftAvailability(bool available) override;
  void OnChangeShiftActivation(bool activated) override;
  void OnChangeShiftEnable(bool enabled) override;

  // ---- the boost stores' counts reach the buttons
  void OnChangeItemCount(BoostCtrl& ctrl) override;
  void OnChangeItemAvailability(BoostCtrl& ctrl) override;
  void OnChangeItemEnable(BoostCtrl& ctrl) override;
  using LevelItemRelay::OnChangeItemActivation;
  using LevelItemRelay::OnChangeItemAvailability;
  using LevelItemRelay::OnChangeItemCount;
  using LevelItemRelay::OnChangeItemEnable;

  // ---- the widgets' reports
  void OnPointerDownItemWidget(LevelBoostWidget& widget) override;
  void OnPointerUpItemWidget(LevelBoostWidget& widget) override;
  void OnClickItemWidget(LevelBoostWidget& widget) override;
  void OnClickItemWidgetCounter(LevelBoostWidget& widget) override;
  void OnPointerDownItemWidget(shop_views::ItemWidget& widget) override;
  void OnPointerUpItemWidget(shop_views::ItemWidget& widget) override;
  void OnClickItemWidget(shop_views::ItemWidget& widget) override;
  void OnClickItemWidgetCounter(shop_views::ItemWidget& widget) override;
  void OnChangeCrystalCount(CrystalCtrl& ctrl) override;
  void OnClickShift() override;
  void OnClickContinuePauseDialog() override;
  void OnClickSoundOnPauseDialog() override;
  void OnClickSoundOffPauseDialog() override;
  void OnClickQuitPauseDialog() override;
  void OnClickReplayPauseDialog() override;
  void OnClickContinueFailDialog(FailReason reason) override;
  void OnClickQuitFailDialog(FailReason reason) override;
  void OnGrantSuccessFailDialogMoves(int32_t cost, bool forAds, const std::vector<Item>& items) override;

  // ---- ShopManager::IDisplayer: king levels keep the shop's operations
  // waiting; open shop dialogs block the board.
  bool CanProcessShopOperation() override;
  void ProcessShopOperation(const ShopOperationData& operation) override;
  bool CanShopUseItemBundle(ShopItemBundleType type) override { return shopHelper_->CanShopUseItemBundle(type); }
  bool TryShopUseItemBundle(ShopItemBundleType type) override { return shopHelper_->TryShopUseItemBundle(type); }
  void ShowShopConfirmDialog(IShopConfirmDialog& dialog) override;
  void HideShopConfirmDialog(IShopConfirmDialog& dialog) override;
  void ShowShopDonationDialog(bool single) override;
  void HideShopDonationDialog() override;
  void PlayBuySound(const PriceData& priceData) override;
  void EnqueueShopConfirmDialogEvent(const std::string& eventName, AnalyticsBody body) override;
  void EnqueueShopDonationDialogEvent(const std::string& eventName, const std::string& placement,
                                      std::optional<AnalyticsBody> body) override;
  // ---- the boost packs dialog's listener
  void OnShopConfirmMultipleDialogOpened(const ItemSubtype& itemType) override;
  void OnShopConfirmMultipleDialogClosed(const ItemSubtype& itemType) override;
  // ---- the ads' displayer (AdsDisplayerPart): the level's music after a
  // video, the level's number on its events
  void OnSceneAdShowed() override;
  void AddSceneAdEventData(AnalyticsBody& body) override;
  DesktopAdView* DesktopAd() const { return desktopAd_; }
  AdDialog* AdOfferDialog() const { return adDialog_; }

  // ---- the replay card's displayer: the map's card, with its life check
  void ShowLevelCard(level_menu::LevelCardPanel& panel, std::shared_ptr<::Level> level, bool replay) override;
  void OnLevelCardShowing(level_menu::LevelCardPanel& panel) override;
  void OnLevelCardShowed(level_menu::LevelCardPanel& panel) override;
  void OnLevelCardSuperBundleSelected(level_menu::LevelCardPanel& panel, SuperBundleType type, bool value) override;
  void OnLevelCardClickPlay(level_menu::LevelCardPanel& panel, const std::vector<SuperBundleType>& selected) override;
  void OnLevelCardHiding(level_menu::LevelCardPanel& panel) override;
  // Closing the replay card leaves for the map.
  void OnLevelCardHidden(level_menu::LevelCardPanel& panel) override;
  // ---- level_menu::ILevelStarter: the card's play restarts the level.
  void StartLevel(std::shared_ptr<::Level> level, const std::vector<SuperBundleType>& selectedSuperBundles,
                  level_menu::LevelCardPanel* levelCard) override;

  // ---- framework::IMessageDisplayer
  void ShowMessageDialog(LanguageManager::TextPlace textPlace, std::function<void()> onClickOkAction,
                         bool onClickOkActionChoice) override;
  void ShowMessageDialog(const std::string& msg, std::function<void()> onClickOkAction,
                         bool onClickOkActionChoice) override;
  void ShowCantAdmitMessageDialog(LanguageManager::TextPlace textPlace, const std::vector<Item>& items) override;
  // ---- IInternetChecker
  void CheckInternet(std::function<void(bool reachable)> onComplete, bool resultImmediately) override;
  // ---- framework::ISoundPlayer, framework::IButtonSoundPlayer
  void PlayClickButtonSound() override;
  void PlayChoiceSound() override;
  void PlaySound(int32_t typeAudio, bool fadeOut, bool fadeIn) override;

  // ---- the engine
  void LateUpdate() override;

  // ---- what the tests and the layout read
  const hud::HudLayoutResult& Layout() const { return layout_; }
  ExclamationCtrl* Exclamations() const { return exclamations_; }
  // Screen rectangles (pixels) of the HUD's parts; empty when absent.
  engine::Rect ScreenRectOf(const char* part) const;
  engine::RectTransform* Part(const char* name) const;
  LeftUIScoreStarBarPanel* StarBar() const { return starBar_; }
  ::CounterUI* Counter() const { return counter_; }
  ::LevelTasksDialog* GoalsDialog() const { return tasksDialog_.Get(); }
  RequiredResourceView* GoalView(ShapeType type) const;
  PauseDialogPanel* PauseDialog() const { return pauseDialog_; }
  BuiltDialog* WinDialog() const { return builtDialog_; }
  // Pictures of items for the scene's dialogs, and their item views.
  framework::ISpriteProvider* SpriteProvider() const { return spriteProvider_.get(); }
  shop_views::IItemViewFactory* ItemViewFactory() const { return itemViewFactory_.get(); }
  RewardDialogChests* ChestDialog() const { return chestDialog_; }
  RewardChestOpener* ChestOpener() const { return chestOpener_; }
  ShopConfirmFailDialogMoves* MovesOffer() const { return movesOffer_; }
  ShopDonationView* ShopScreen() const { return shopScreen_; }
  ShopConfirmMultipleDialog* BoostPacksDialog() const { return boostPacks_; }
  // The plain fail dialog loaded last, or none.
  FailDialog* LoadedFailDialog() const { return failDialog_.Get(); }
  LevelBoostWidget* BoostWidget(item_subtypes::BoostType type) const {
    auto it = boostToWidget_.find(type);
    return it == boostToWidget_.end() ? nullptr : it->second;
  }
  LevelShiftMoveWidget* ShiftWidget() const { return shiftWidget_; }
  bool BoosterFailShown() const;
  bool MixButtonInteractable() const;
  level_menu::LevelCardPanel* LevelCard() const { return levelCard_; }
  ShopConfirmDialogLife* LivesDialog() const { return livesDialog_; }
  framework::MessageDialog* MessageDialog() const { return messageDialog_; }
  framework::MessageDialog* ShopMessageDialog() const { return shopMessageDialog_; }

 private:
  void BuildParts();
  // The level's boosts on their buttons (at most three of the three kinds);
  // the others are taken off the panel.
  void InitBoosts(const std::vector<item_subtypes::BoostType>& types);
  // Counted: every block is paired with its unblock.
  void BlockBoard(bool block);
  // Places the canvas, the panels and the camera for the
  // screen as it is now (every frame: a resized window stays laid out).
  void Lay();
  engine::Routine HideBoosterFailLater(float seconds);
  engine::Routine UnblockInputLater(float seconds);
  engine::Routine CloseDialogsLater(float seconds);
  // ---- HintController: the level goes on to its level's additional hint.
  void OnStopShowHints() override;
  engine::Behaviour& HintRoutineHost() override { return *this; }

  LevelGameCtrl* level_ = nullptr;
  CommonData commonData_;
  engine::Ref<board_view::DrawnGridView> board_;
  engine::Ref<engine::Camera> camera_;
  engine::Ref<engine::CanvasScaler> scaler_;
  engine::RectTransform* safeRect_ = nullptr;
  engine::RectTransform* top_ = nullptr;
  engine::RectTransform* bottom_ = nullptr;
  engine::RectTransform* dialogs_ = nullptr;
  engine::RectTransform* failDialogs_ = nullptr;
  engine::Text* levelNameText_ = nullptr;
  ::CounterUI* counter_ = nullptr;
  ScorePanel* scorePanel_ = nullptr;
  engine::RectTransform* goalPanel_ = nullptr;
  ::GravityIndicator* gravityIndicator_ = nullptr;
  ExclamationCtrl* exclamations_ = nullptr;
  PauseDialogPanel* pauseDialog_ = nullptr;
  // The goals dialog goes once its goals have flown to the HUD; the goal
  // views stay, in the HUD's goal panel.
  engine::Ref<::LevelTasksDialog> tasksDialog_;
  std::map<ShapeType, engine::Ref<RequiredResourceView>> goalViews_;
  std::unique_ptr<RequiredResourceView::TrailPool> trailPool_;
  framework::TweenContainer tweens_;
  shop_views::ItemBarView* crystalBar_ = nullptr;
  std::vector<std::pair<item_subtypes::BoostType, LevelBoostWidget*>> boostSlots_;
  std::map<item_subtypes::BoostType, LevelBoostWidget*> boostToWidget_;
  engine::RectTransform* shiftArea_ = nullptr;
  LevelShiftMoveWidget* shiftWidget_ = nullptr;
  engine::Transform* winCanvas_ = nullptr;
  BuiltDialog* builtDialog_ = nullptr;
  RewardDialogChests* chestDialog_ = nullptr;
  RewardChestOpener* chestOpener_ = nullptr;
  std::unique_ptr<framework::SpriteProvider> spriteProvider_;
  std::unique_ptr<shop_views::ItemViewFactory> itemViewFactory_;
  ShopConfirmFailDialogMoves* movesOffer_ = nullptr;
  ShopDonationView* shopScreen_ = nullptr;
  ShopConfirmMultipleDialog* boostPacks_ = nullptr;
  engine::Ref<FailDialog> failDialog_;
  AdDialog* adDialog_ = nullptr;
  AdLoadingView* adLoading_ = nullptr;
  DesktopAdView* desktopAd_ = nullptr;
  engine::Text* boosterFailText_ = nullptr;
  engine::Button* mixButton_ = nullptr;
  engine::GameObject* mixButtonBackground_ = nullptr;
  engine::Image* blur_ = nullptr;
  engine::RectTransform* hatLeft_ = nullptr;
  engine::RectTransform* hatRight_ = nullptr;
  LeftUIScoreStarBarPanel* starBar_ = nullptr;
  // A strip under the top panel that holds the builders' panel.
  engine::RectTransform* buildersStrip_ = nullptr;
  LeftUIHouselessView* buildersPanel_ = nullptr;
  bool buildersShown_ = false;
  // The level's reward flights with a goal's end on this canvas, for the panel.
  std::unique_ptr<KWRewardAnimationData::IKWRewardAnimationDataProvider> buildersFlight_;
  hud::HudLayoutResult layout_;
  // What the last layout was made for.
  bool laidOut_ = false;
  engine::Vector2 laidScreen_;
  engine::Rect laidSafe_, laidBoard_;
  bool scoreObserved_ = false;
  level_menu::LevelCardPanel* levelCard_ = nullptr;
  ShopConfirmDialogLife* livesDialog_ = nullptr;
  std::unique_ptr<level_menu::LevelCardDisplayerHelper> levelCardHelper_;
  framework::MessageDialog* messageDialog_ = nullptr;
  framework::MessageDialog* shopMessageDialog_ = nullptr;
  std::unique_ptr<ShopMessageDialogAdapter> shopMessageAdapter_;
  std::unique_ptr<ShopDisplayerHelper> shopHelper_;
  InternetChecker* internetChecker_ = nullptr;
  bool levelCardPlayed_ = false;
  ::HintDialog* hintDialog_ = nullptr;
  ::HintDialog* addHintDialog_ = nullptr;
  ::StartHintDialog* startHintDialog_ = nullptr;
  std::unique_ptr<LevelScenarioHud> scenarioHud_;
};
