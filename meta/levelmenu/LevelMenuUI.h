#pragma once
// The UI root of the map scene: sets up every view of the map, serves the
// services that show themselves on the map (the shop, the level card, the
// HUD counters, the quest steps) and handles a return from a level: the
// widgets' done animations, the guide, the move to the next zone, the
// replay of life changes, the flight of the stars just won and the chest
// offer.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "framework/collections/OrderedMap.h"
#include "meta/levelmenu/HudCountersRole.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/fonts/SpriteText.h"
#include "framework/sound/SoundManager.h"
#include "framework/sprites/SpriteProvider.h"
#include "framework/tweens/TweenContainer.h"
#include "framework/views/ButtonSound.h"
#include "items/LifeCtrl.h"
#include "items/Wallets.h"
#include "level/hints/HintController.h"
#include "meta/RateAppDialog.h"
#include "meta/chest/ChestProgressDialog.h"
#include "meta/daily/DailyDialogs.h"
#include "meta/daily/DailyRewards.h"
#include "meta/rate/IRateAppDialogHost.h"
#include "meta/levelmenu/LevelCardDisplayerHelper.h"
#include "meta/levelmenu/MapTutorialPresenter.h"
#include "meta/levelmenu/LevelCardPanel.h"
#include "meta/levelmenu/LevelMenuWidgets.h"
#include "meta/levelmenu/LivesCircleDialog.h"
#include "meta/levelmenu/QuestAndChestHooks.h"
#include "meta/levelmenu/StarsPanel.h"
#include "meta/map/LevelMenuZones.h"
#include "meta/menu/dialogs/MenuDialogs.h"
#include "meta/quest/QuestManager.h"
#include "meta/quest/QuestViews.h"
#include "online/ads/AdViews.h"
#include "online/ads/AdsManager.h"
#include "online/ads/AdsDisplayerPart.h"
#include "online/ads/AdsManagerDisplayerHelper.h"
#include "shop/ShopDisplayerHelper.h"
#include "shop/ShopManager.h"
#include "shop/views/HudItemBars.h"

class ShopDonationView;
class HintDialog;
class StartHintDialog;
class InternetChecker;
namespace menus {
class ResetLoadingView;
}

namespace level_menu {

class LevelMenuCtrl;

class LevelMenuUIManager final : public engine::Behaviour,
                                 public map::LevelMenuZones::IHost,
                                 public LevelCardPanel::IDisplayer,
                                 public ShopManager::IDisplayer,
                                 public framework::ISoundPlayer,
                                 public framework::IButtonSoundPlayer,
                                 public CrystalCtrl::IObserver,
                                 public StarCtrl::IObserver,
                                 public LifeCtrl::IObserver,
                                 public shop_views::ItemWidgetObserver<shop_views::ItemWidget>,
                                 public QuestManager::IDisplayer,
                                 public HintController,
                                 public menus::NameInputDialogView::INameInputObserver,
                                 public IRateAppDialogHost,
                                 public AdsDisplayerPart,
                                 public DailyRewardDialogView::IDailyRewardCtrl {
 public:
  // A quest dialog run held back while something else is on screen.
  struct RequestShowQuestDialog {
    bool IsEnabled = false;
    std::vector<QuestDialogData> DialogDatas;
    int32_t Idx = 0;
    std::function<void()> ShowedAction;
    int32_t QuestId = -1;
  };
  struct RequestShowQuestDone {
    bool IsEnabled = false;
    QuestData Data;
  };
  // The developer's quest viewer: steps through every quest's intro and
  // done lines in turn. Its control is hidden on the map.
  struct QuestViewerState {
    int32_t currentId = 0;
    bool intro = true;
    int32_t NextId() const { return intro ? currentId : currentId + 1; }
    int32_t PrevId() const { return intro ? currentId - 1 : currentId; }
    // Intro to done of the same quest; done to the next quest's intro.
    void Next() {
      currentId = NextId();
      intro = !intro;
    }
    // Intro to the previous quest's done; done to the same quest's intro.
    void Prev() {
      currentId = PrevId();
      intro = !intro;
    }
  };

  // The won stars' flight into the star counter.
  static constexpr float StarFlightSeconds = 1.0f;
  static constexpr float StarFlightOverlap = 0.4f;
  static constexpr float StarFlightMinDelay = 0.01f;
  static constexpr float StarFlightArcAngle = 25;
  static constexpr float StarShrinkSeconds = 2.5f;
  static constexpr float StarFadeSeconds = 0.3f;
  // The i-th replayed life change shows after i times this.
  static constexpr float LifeChangeStepSeconds = 0.2f;
  static constexpr const char* StarAppearClip = "Animations/LevelMenu/star_appear";

  // ---- set in the scene
  engine::Ref<map::ZoneMapCtrl> zoneMapCtrl;
  engine::Ref<framework::SpriteFont> spriteFontHarvest, spriteFontHarvestGray, spriteFontHarvestGrayDim;
  engine::Ref<framework::MessageDialog> messageDialog, shopMessageDialog;
  engine::Ref<menus::ResetLoadingView> cloudCover;
  engine::Ref<shop_views::ItemBarView> crystalBarView, lifeBarView;
  engine::Ref<shop_views::StarBarView> starBarView;
  engine::Ref<shop_views::LifeRegenTimer> lifeRegenTimer;
  engine::Ref<LevelCardPanel> levelCardPanel;
  engine::Ref<LivesCircleDialog> livesCircleDialog;
  engine::Ref<StarsPanel> achieveStarsPanel;
  engine::Ref<StarsHintDialog> starsHintDialog;
  // The pet widget's mark of a new room slot or a new skin.
  engine::Ref<engine::GameObject> petWidgetExclamation;
  engine::Ref<ShopDonationView> shopDonationView;
  engine::Ref<ShopConfirmDialogLife> shopConfirmDialogLife;
  engine::Ref<ShopConfirmDialogLifeSlot> shopConfirmDialogLifeSlot;
  engine::Ref<InternetChecker> internetChecker;
  engine::Ref<framework::TextView> nextLevelText;
  engine::Ref<engine::GameObject> progressLoading;
  framework::ClipPtr starAppearClip;
  // A won level's clip and the clip of the level it opens.
  framework::ClipPtr buildingLevelDoneClip, buildingLevelExploreClip, houselessLevelDoneClip,
      houselessLevelExploreClip;
  // The view the stars fly to: the star counter's icon.
  engine::Ref<engine::Transform> starCounterTarget;

  engine::Ref<QuestDialogView> questDialog;
  // The tap accent of a quest's level other than the first one.
  framework::ClipPtr questLevelTapClip;
  std::string questTapEffectTemplate;
  engine::Ref<QuestDescriptionDialogView> questDescriptionDialog;
  engine::Ref<::ChestProgressDialog> chestProgressDialogView;
  // The chest dialog's offer of the multiplier that doubles the chest.
  engine::Ref<ShopConfirmDialogChestMultiplier> chestRewardMultiplierBuyView;
  engine::Ref<DailyRewardDialogView> dailyRewardDialogView;
  engine::Ref<GiftDialogView> giftDialog;
  engine::Ref<menus::MenuDialogs> menuDialogs;
  engine::Ref<RateAppDialog> rateAppDialog;
  // The video offer that gives crystals.
  engine::Ref<LevelMenuTVWidget> levelMenuTVWidget;
  // Where the rate dialog of the save's A/B variant is built at set-up when
  // none is set.
  engine::Ref<engine::Transform> rateDialogContainer;
  // The ad offer, the overlay over a show and the desktop video.
  engine::Ref<AdDialog> adDialog;
  engine::Ref<AdLoadingView> adLoadingView;
  engine::Ref<DesktopAdView> desktopAdView;
  // Where the card tutorials' finger, bubble and blocker go (the dialogs'
  // page); none: the cards show no tutorial.
  engine::Ref<engine::RectTransform> tutorialArea;
  // The hint tour's bubbles on the map; none: the tour waits for a scene that has them.
  IHintDialog* hintDialog = nullptr;
  IStartHintDialog* startHintDialog = nullptr;
  // The drawn ones the scene builds; they take the places above unless set.
  engine::Ref<::HintDialog> tourHintDialog;
  engine::Ref<::StartHintDialog> tourStartHintDialog;

  // The quest engine (the process's when none is set), the chest dialog (a
  // record over the drawn one, or the record alone) and the pet's part.
  QuestManager* questManager = nullptr;
  ChestProgressDialog* chestsDialog = nullptr;
  IQuestPet* questPet = &NullQuestPet::Instance();

  // ---- called by the controller
  void Init(LevelMenuCtrl* levelMenuCtrl, ::CommonData* commonData);
  void Change(int64_t zoneId, bool firstRun);
  void OnSceneStart();
  void Dispose();
  bool IsDisposed() const { return disposed_; }
  // The set-up steps as they ran (the tests check their order).
  const std::vector<std::string>& InitSteps() const { return initSteps_; }

  // ---- returns from a level
  void OnRequestChest(int32_t chestId);
  void OnLevelDone(const std::shared_ptr<Level>& level, const std::shared_ptr<Level>& nextLevel, bool firstTime);
  void OnLevelFailed(const std::shared_ptr<Level>& level, const std::shared_ptr<Level>& nextLevel);
  void OnRequestShowDoneZoneMessage();
  void UpdateProgressToNextRoomSlot();
  void ProcessChangeItemsLogs();
  void ShowWinCollectedStarsAchieved(int32_t starCount, int32_t achievedCount);
  void TryShowChestsDialog();
  void OnChestDialogClosed(int32_t chestId);
  // The running chest event's mark on its finish level, with its countdown;
  // nothing when that level is not on the shown map.
  void InitChestView(const ChestsManager::ChestInfo& chest);
  // The chest mark on the shown map; none when there is none.
  LevelMenuChestEventWidget* ChestWidget() const { return chestWidget_.Get(); }
  // The done and explore clips the last win played; none where it had none.
  const std::pair<framework::ClipPtr, framework::ClipPtr>& LastDoneClips() const { return lastDoneClips_; }
  // Stars still on their way to the counter.
  int32_t StarsInFlight() const { return achieved_; }

  map::LevelMenuZones* Zones() const { return zones_.get(); }
  framework::SpriteProvider* SpriteProvider() const { return spriteProvider_.get(); }
  LevelCardDisplayerHelper* CardHelper() const { return levelCardDisplayerHelper_.get(); }
  MapTutorialPresenter* TutorialPresenter() const { return tutorialPresenter_.get(); }
  ChestProgressDialog& ChestsDialog() { return chestsDialog ? *chestsDialog : nullChestsDialog_; }
  shop_views::ItemWidget* CounterWidget(ItemType type) const { return hudCounters_.CounterWidget(type); }
  // The tweens of the scene (the star flight among them).
  framework::TweenContainer& Tweens() { return tweenContainer_; }
  // Quest steps that ended, in order.
  const std::vector<QuestStepKind>& EndedQuestSteps() const { return endedQuestSteps_; }
  const RequestShowQuestDialog& PendingQuestDialog() const { return requestShowQuestDialog_; }
  const RequestShowQuestDone& PendingQuestDone() const { return requestShowQuestDone_; }
  bool DontShowLevelFirstFinger() const { return requestDontShowLevelFirstFinger_; }
  const std::map<int32_t, QuestEventView*>& QuestEventViews() const { return currentQuestIdToEventView_; }
  DailyRewards* Daily() const { return dailyRewards_.get(); }
  // What the end of a quest step offered when nothing else was due.
  int32_t WhatsNewChecks() const { return whatsNewChecks_; }

  // ---- buttons of the map
  void OnClickShop();
  void OnClickPlayNextLevel();

  // ---- LevelMenuZones::IHost
  void OnClickLevelWidget(map::BaseLevelWidget& widget) override;
  void OnClickLevelHouseGlow(map::BaseLevelWidget&) override {}
  void StartLevel(const std::shared_ptr<Level>& level, const std::shared_ptr<Level>& nextLevel) override;
  void ShowMessage(LanguageManager::TextPlace textPlace) override;
  void InitActiveChestView() override;
  void CountQuestEvents(int32_t& done, int32_t& all) override;
  void ResetHintFinger() override {
    if (tutorialPresenter_) tutorialPresenter_->ResetHintFinger();
  }
  void OnZoneShown(int64_t zoneNumber, bool firstRun) override { Quests().TryTriggerQuestByZone(zoneNumber, firstRun); }
  bool PlayZoneIntro(int64_t zoneId, std::function<void()> finalSceneCompleted) override;

  // ---- LevelCardPanel::IDisplayer
  void ShowLevelCard(LevelCardPanel& panel, std::shared_ptr<::Level> level, bool replay) override;
  void OnLevelCardShowing(LevelCardPanel& panel) override;
  void OnLevelCardShowed(LevelCardPanel& panel) override;
  void OnLevelCardSuperBundleSelected(LevelCardPanel& panel, SuperBundleType type, bool value) override;
  void OnLevelCardClickPlay(LevelCardPanel& panel, const std::vector<SuperBundleType>& selected) override;
  void OnLevelCardHiding(LevelCardPanel& panel) override;
  void OnLevelCardHidden(LevelCardPanel& panel) override;
  void ShowLevelCard(const std::shared_ptr<::Level>& level, bool replay);

  // ---- ShopManager::IDisplayer
  bool CanProcessShopOperation() override { return true; }
  void ProcessShopOperation(const ShopOperationData& operation) override;
  bool CanShopUseItemBundle(ShopItemBundleType type) override { return shopHelper_->CanShopUseItemBundle(type); }
  bool TryShopUseItemBundle(ShopItemBundleType type) override { return shopHelper_->TryShopUseItemBundle(type); }
  void ShowShopConfirmDialog(IShopConfirmDialog& dialog) override { shopHelper_->ShowShopConfirmDialog(dialog); }
  void HideShopConfirmDialog(IShopConfirmDialog& dialog) override { shopHelper_->HideShopConfirmDialog(dialog); }
  void ShowShopDonationDialog(bool single) override { shopHelper_->ShowShopDonationDialog(single); }
  void HideShopDonationDialog() override { shopHelper_->HideShopDonationDialog(); }
  void PlayBuySound(const PriceData& priceData) override;
  void EnqueueShopConfirmDialogEvent(const std::string& eventName, AnalyticsBody body) override;
  void EnqueueShopDonationDialogEvent(const std::string& eventName, const std::string& placement,
                                      std::optional<AnalyticsBody> body) override;
  void ShowMessageDialog(LanguageManager::TextPlace textPlace, std::function<void()> onClickOkAction,
                         bool onClickOkActionChoice) override;
  void ShowMessageDialog(const std::string& msg, std::function<void()> onClickOkAction,
                         bool onClickOkActionChoice) override;
  void ShowCantAdmitMessageDialog(LanguageManager::TextPlace textPlace, const std::vector<Item>& items) override;
  void CheckInternet(std::function<void(bool reachable)> onComplete, bool resultImmediately) override;

  // ---- sounds
  void PlayClickButtonSound() override;
  void PlayChoiceSound() override;
  void PlayRewardSound() override {}
  void PlaySound(int32_t typeAudio, bool fadeOut, bool fadeIn) override;

  // ---- the HUD counters
  void OnChangeCrystalCount(CrystalCtrl& ctrl) override;
  void OnChangeStarCount(StarCtrl& ctrl) override;
  void OnChangeLifeRegenRemainSeconds(int32_t seconds) override;
  void OnChangeLifeCount(LifeCtrl& ctrl, int32_t change) override;
  void OnChangeLifeSlotCount(LifeCtrl&, int32_t) override {}
  void OnPointerDownItemWidget(shop_views::ItemWidget&) override {}
  void OnPointerUpItemWidget(shop_views::ItemWidget&) override {}
  void OnClickItemWidget(shop_views::ItemWidget&) override {}
  void OnClickItemWidgetCounter(shop_views::ItemWidget& widget) override;
  void OnClickLivesCircleDialogLifeWidget(LivesCircleDialog::BuyAction action);

  // ---- QuestManager::IDisplayer
  void SkipAllQuestEventsByQuestId(int32_t questId) override;
  void OnTriggerQuestByLevelFailed() override { OnQuestDialogsShown(); }
  void ShowQuestIntroDialogs(const Quest& quest) override;
  void OnQuestIntroDialogsShowed(const Quest&) override {}
  void ShowQuestDoneDialogs(const Quest& quest) override;
  void OnClickQuestDialogNext(const std::vector<QuestDialogData>& dialogDatas, int32_t idx,
                              const std::function<void()>& showedAction) override;
  void OnQuestDone(const Quest& quest) override;
  void OnQuestManagerTaskCompleted(int64_t fromLevelNumber, QuestManager::CompletedTask task) override;
  void SetQuestIconEnable(bool) override {}
  void ShowQuestDescriptionDialog(const QuestData& questData, bool isDone) override;
  bool IsSomethingPreventDialogsFromShowing() override { return ChestsDialog().IsShown(); }
  void OnQuestDialogsShown() override;

  // ---- the quest flow
  void InitQuestEvents() override;
  bool CheckQuestDialogCanBeShown(const QuestDialogData& dialog) const;
  void TryShowQuestDialog(const std::vector<QuestDialogData>& dialogDatas, int32_t idx,
                          std::function<void()> showedAction, int32_t questId);
  void TryShowRequestedQuestDialog();
  void TryShowRequestedQuestDone();
  void ProcessPostAction(QuestDialogPostAction postAction, int32_t nextDialogIdx,
                         const std::vector<QuestDialogData>& dialogDatas, const std::function<void()>& showedAction);
  void ShowPetHatching();
  void ShowPetMoveToWidget();
  void HintPetWidget();
  // Draws the eye to the quest's level: the first level of a fresh map gets
  // the quest resources' accent and, a frame later, the first-level finger;
  // any other level not yet done the scene's accent. Nothing on the map
  // calls it yet.
  void TryShowQuestLevelTapAccent(const QuestData& questData);
  // What the last accent was played on: the level id and whether it was the
  // first level's; -1 when none.
  std::pair<int64_t, bool> LastTapAccent() const { return lastTapAccent_; }
  void StartKingLevelHint() {}
  void StopKingLevelHint() {}
  // The hint tour of the map holds quest dialogs back while it can go on.
  bool IsHintTourPending() const;

  // ---- NameInputDialogView::INameInputObserver
  void OnNameInputFinished(const std::string& name, const std::string& defaultName) override;
  void OnNameInputDialogShown() override;

  // ---- IRateAppDialogHost
  void EnqueRateDialogEvent(const std::string& eventName, RateAppDialog::RateDialogType type,
                            RateAppDialog::RateValue rate) override;
  void EnqueueWriteRateDialogEvent(const std::string& eventName, AnalyticsBody body);
  // Every rate attempt ends here, also one that showed nothing (no network):
  // the quest lines it held back go on then too.
  void OnRateAppDialogShowed() override {
    TryShowRequestedQuestDialog();
    TryShowRequestedQuestDone();
  }

  // ---- the ads' displayer (AdsDisplayerPart): the zone's music after a video
  void OnSceneAdShowed() override;

  // A first win of a rate place asks for a rating (the dialog decides).
  void TryShowRateAppDialogFromLevel(const Level& level);

  // ---- DailyRewardDialogView::IDailyRewardCtrl
  void GiveRewardAndUpdateLoginData(std::vector<Item> items) override;

  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void LateUpdate() override;

 protected:
  void OnStopShowHints() override { TryShowRequestedQuestDialog(); }
  engine::Behaviour& HintRoutineHost() override { return *this; }

 private:
  void InitQuestsAndDailies();
  void PlayLevelDoneClips(map::ZoneMapView& view, const Level& level, const std::shared_ptr<Level>& nextLevel);
  // The daily window (or the starter pack) held back while the chest's
  // dialog was up comes now.
  void TryShowDelayedDailyReward();
  // The starter pack's gift when it is due after a win of this visit (held
  // back behind the chest dialog); true when it was due.
  bool TryGiveStarterPack();
  // The chest mark's countdown from the event's deadline and the clock now.
  void LaunchChestCountdown();
  void ShowQuestDone(const QuestData& data);
  QuestManager& Quests();
  void Step(const char* name) { initSteps_.emplace_back(name); }
  void InitHudCounters();
  void InitZones();
  void ProcessChangeItemsLogsConsistently(const std::deque<ChangeCountData>& queue);
  void EnqueueMapEvent(const std::string& name, AnalyticsBody body);
  void EnqueueCardEvent(const std::string& name, const LevelCardPanel& panel);
  engine::Vector3 StarCounterPosition() const;
  void ShowStarCount(int32_t count);

  LevelMenuCtrl* levelMenuCtrl_ = nullptr;
  ::CommonData* commonData_ = nullptr;
  std::unique_ptr<framework::SpriteProvider> spriteProvider_;
  std::unique_ptr<map::LevelMenuZones> zones_;
  framework::TweenContainer tweenContainer_;
  std::unique_ptr<LivesCircleDialog::HudCtrl> hudCtrl_;
  std::unique_ptr<ShopMessageDialogAdapter> shopMessageAdapter_;
  std::unique_ptr<IHudItemBarsLifter> hudLifter_;
  std::unique_ptr<ShopDisplayerHelper> shopHelper_;
  std::unique_ptr<MapTutorialPresenter> tutorialPresenter_;
  std::unique_ptr<LevelCardDisplayerHelper> levelCardDisplayerHelper_;
  // The crystal, life and star counters, shared with the pet scene.
  HudCountersRole hudCounters_{{&crystalBarView, &lifeBarView, &starBarView, &lifeRegenTimer, &livesCircleDialog,
                                &starsHintDialog, [this] { PlayClickButtonSound(); },
                                [this] { ShowShopDonationDialog(false); }}};
  ChestProgressDialog nullChestsDialog_;
  std::unique_ptr<DrawnChestProgressDialog> drawnChestsDialog_;
  engine::Ref<LevelMenuChestEventWidget> chestWidget_;
  std::unique_ptr<DailyRewards> dailyRewards_;
  std::unique_ptr<DailyRewardWindows> dailyWindows_;
  std::map<int32_t, QuestEventView*> currentQuestIdToEventView_;
  RequestShowQuestDialog requestShowQuestDialog_;
  RequestShowQuestDone requestShowQuestDone_;
  bool requestDontShowLevelFirstFinger_ = false;
  bool starterPackWaiting_ = false;
  bool starterPackAfterWin_ = false;
  std::pair<int64_t, bool> lastTapAccent_{-1, false};
  std::pair<framework::ClipPtr, framework::ClipPtr> lastDoneClips_;
  int32_t whatsNewChecks_ = 0;
  std::vector<std::string> initSteps_;
  std::vector<QuestStepKind> endedQuestSteps_;
  int32_t starCount_ = 0;
  int32_t achieved_ = 0;
  bool observing_ = false;
  bool inited_ = false;
  bool disposed_ = false;
};

}  // namespace level_menu
