/*
 * Sets up the level map scene, passes its events to helper objects and plays what follows a return
 * from a level. Init builds the shared parts in a fixed order, because hudCtrl_, spriteProvider_,
 * zones_ and shopHelper_ are handed as raw pointers or references to parts made after them.
 * OnSceneStart then subscribes to the player's crystal, star and life counters and plays back the
 * changes a level left. OnLevelDone and OnLevelFailed update the map and tell the quests, while
 * the chest methods lead from a requested chest id through the dialog and the started event to a
 * mark with a countdown. Dispose undoes the subscriptions and tweens even when Init did not reach
 * its end.
 */
#include "meta/levelmenu/LevelMenuUI.h"

#include <utility>

#include "content/ContentError.h"
#include "content/Level.h"
#include "content/ZoneDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Graphic.h"
#include "framework/animation/AnimationManager.h"
#include "framework/project/ProjectUtilities.h"
#include "items/Player.h"
#include "level/CurrentLevel.h"
#include "level/hints/HintDialog.h"
#include "level/hints/StartHintDialog.h"
#include "meta/levelmenu/LevelCardPanel.h"
#include "meta/levelmenu/LevelMenuCtrl.h"
#include "meta/levelmenu/LevelMenuTemplates.h"
#include "meta/ChestsManager.h"
#include "meta/chest/ChestProgressDialog.h"
#include "meta/chest/IngameEventsHolder.h"
#include "engine/Templates.h"
#include "framework/tasks/TaskManager.h"
#include "online/StartupServices.h"
#include "meta/map/MapTemplates.h"
#include "meta/rate/RateDialogBuilder.h"
#include "pet/Room.h"
#include "engine/Time.h"
#include "items/AnalyticsHelper.h"
#include "online/InternetChecker.h"
#include "save/SaveManager.h"
#include "shop/dialogs/ShopConfirmDialogs.h"
#include "shop/screen/ShopDonationView.h"
#include "shop/views/ItemView.h"

namespace level_menu {

namespace {

std::shared_ptr<spdlog::logger> Log() { return engine::Log::Get("level_menu"); }

// The pet room's slot table; none when it cannot be read.
const RoomLocationsInfoHolder* RoomLocations() {
  // An unreadable table costs only the features built on it: OnLevelDone then sends no unlock
  // event and UpdateProgressToNextRoomSlot shows an empty bar. Callers have to test the result for
  // null.
  try {
    return &RoomLocationsInfoHolder::GetInstance();
  } catch (const std::exception& e) {
    Log()->error("The room slots cannot be read: {}", e.what());
    return nullptr;
  }
}

template <typename V>
void HideView(const engine::Ref<V>& view) {
  if (V* v = view.Get()) v->GetGameObject().SetActive(false);
}

}  // namespace

// ---- set-up

void LevelMenuUIManager::Init(LevelMenuCtrl* levelMenuCtrl, ::CommonData* commonData) {
  // The step list starts afresh, so after a set-up that threw it ends with the last step that was
  // completed.
  initSteps_.clear();
  Player& player = Player::GetInstance();
  Step("plot data");  // the zones side loads it with the map below
  Step("sound displayer");
  spriteProvider_ = std::make_unique<framework::SpriteProvider>();
  Step("sprite provider");
  // The scene's own bubble is taken only while no hint dialog is set, so a second Init neither
  // replaces nor initialises it again. It gets the commonData parameter because the member
  // commonData_ is assigned further down.
  if (::HintDialog* bubble = tourHintDialog.Get(); bubble && !hintDialog) {
    bubble->Init(this, commonData);
    hintDialog = bubble;
  }
  if (::StartHintDialog* start = tourStartHintDialog.Get(); start && !startHintDialog) {
    start->Init(this, this);
    startHintDialog = start;
  }
  HintController::Init(&HintManager::GetInstance(), hintDialog, HintArena::LEVEL_MENU, 0, nullptr, 0);
  SetStartHintDialog(startHintDialog);
  Step("hints");
  levelMenuCtrl_ = levelMenuCtrl;
  commonData_ = commonData;
  tweenContainer_.Dispose();
  Step("controller and tweens");
  // The controller is optional: with null the map is still set up, and StartLevel() later does
  // nothing.
  if (levelMenuCtrl_) levelMenuCtrl_->TryProcessOldMeta();
  Step("old meta");
  // Built before the lives dialog and the HUD lifter, which both keep working through this one
  // object. It therefore has to live as long as they do. Either bar view may be null in the list
  // when the scene lacks it.
  hudCtrl_ = std::make_unique<LivesCircleDialog::HudCtrl>(
      std::vector<shop_views::ItemBarView*>{crystalBarView.Get(), lifeBarView.Get()});
  Step("hud lift");
  InitHudCounters();
  Step("hud counters");
  InitZones();
  Step("zone map");
  if (auto* card = levelCardPanel.Get()) {
    card->Init(&player, commonData_, this);
    // Init comes first and hiding second; the dialogs below follow the same pattern. They start
    // hidden and are shown on demand.
    card->GetGameObject().SetActive(false);
  }
  Step("level card");
  if (auto* tv = levelMenuTVWidget.Get()) {
    tv->Init(commonData_);
    tv->InitAdv(&AdsManager::GetInstance(), true);
  }
  Step("tv widget");
  if (auto* lives = livesCircleDialog.Get()) {
    // The dialog does not buy anything itself: a press comes back as a BuyAction, and
    // OnClickLivesCircleDialogLifeWidget() opens the matching purchase dialog.
    lives->Init(&player.LifeCtrl(), commonData_, hudCtrl_.get(),
                [this](LivesCircleDialog::BuyAction action) { OnClickLivesCircleDialogLifeWidget(action); });
    lives->AnalyticsHelper = &AnalyticsHelper::GetInstance();
    lives->GetGameObject().SetActive(false);
  }
  Step("lives dialog");
  if (auto* shop = shopDonationView.Get()) {
    shop->Init(&player, this, this, commonData_);
    shop->GetGameObject().SetActive(false);
  }
  Step("shop screen");
  if (auto* life = shopConfirmDialogLife.Get()) {
    life->Init(&player, this, this, commonData_);
    life->ShoppingPlace = ShoppingPlace::LivesDialog;
    life->InitAdv(&AdsManager::GetInstance(), true);
    life->GetGameObject().SetActive(false);
  }
  if (auto* slot = shopConfirmDialogLifeSlot.Get()) {
    slot->Init(&player, this, this, commonData_);
    slot->ShoppingPlace = ShoppingPlace::LivesDialog;
    slot->GetGameObject().SetActive(false);
  }
  Step("life purchase dialogs");
  if (auto* ad = adDialog.Get()) ad->Init(commonData_, this);
  {
    AdsManagerDisplayerHelper::Parts parts;
    parts.internetChecker = internetChecker.Get();
    parts.messageDialog = messageDialog.Get();
    parts.adDialog = adDialog.Get();
    parts.loadingView = adLoadingView.Get();
    parts.desktopAdView = desktopAdView.Get();
    parts.commonData = commonData_;
    parts.dispatcher = GetGameObject().GetComponent<MainThreadDispatcher>();
    // A dispatcher already on this object is used again, so repeated set-ups do not pile up
    // components.
    if (!parts.dispatcher) parts.dispatcher = GetGameObject().AddComponent<MainThreadDispatcher>();
    SetUpAdsHelper(std::move(parts), &AnalyticsHelper::GetInstance());
    // The manager is told of this displayer only after the ads helper has received its parts, so
    // that a request arriving at once finds them in place.
    AdsManager::GetInstance().OnDisplayerSceneInited(this);
  }
  Step("ads");
  if (auto* dialogs = menuDialogs.Get())
    dialogs->Init(commonData_, nullptr, &online::AccountManager::GetInstance(), &AnalyticsHelper::GetInstance());
  Step("settings and about");
  for (auto* dialog : {messageDialog.Get(), shopMessageDialog.Get()}) {
    if (!dialog) continue;
    // A message covers the hint bubbles until it closes.
    dialog->Init(commonData_, [this] { HideHints(); }, [this] { ShowHints(); });
    dialog->GetGameObject().SetActive(false);
  }
  Step("message dialogs");
  // The adapter holds on to the dialog it wraps. Without a shop message dialog it stays null, and
  // the shop helper is built with a null adapter.
  if (shopMessageDialog) shopMessageAdapter_ = std::make_unique<ShopMessageDialogAdapter>(*shopMessageDialog);
  hudLifter_ = std::make_unique<HudItemBarsLifter<LivesCircleDialog::HudCtrl>>(*hudCtrl_);
  // The helper receives bare pointers to the adapter and the lifter, which are members of this
  // manager. Replacing either of them means rebuilding the helper too.
  shopHelper_ = std::make_unique<ShopDisplayerHelper>(internetChecker.Get(), shopMessageAdapter_.get(),
                                                      shopDonationView.Get(), commonData_, hudLifter_.get());
  shopHelper_->SetAnalyticsHelper(&AnalyticsHelper::GetInstance(), [] {
    return SaveManager::GetInstance().GetPlayerExploredInfoLevelProgress();
  });
  ShopManager::GetInstance().OnDisplayerSceneInited(this);
  Step("shop");
  if (auto* multiplier = chestRewardMultiplierBuyView.Get()) {
    multiplier->Init(&player, this, this, commonData_);
    multiplier->GetGameObject().SetActive(false);
  }
  // The drawn dialog takes over only if no chest dialog has been set, which also keeps a second
  // Init from wrapping the view twice.
  if (auto* view = chestProgressDialogView.Get(); view && !chestsDialog) {
    view->chestMultiplierBuyView = chestRewardMultiplierBuyView.Get();
    view->Init(shopHelper_.get(), nullptr, commonData_, nullptr);
    drawnChestsDialog_ = std::make_unique<DrawnChestProgressDialog>(*view, player);
    // OnRequestChest() may already have stored an id in the null dialog. If chest 7 was requested
    // there, the drawn dialog starts with 7; without this copy TryShowChestsDialog() could find -1
    // and return at once.
    drawnChestsDialog_->CurrentChest = nullChestsDialog_.CurrentChest;
    chestsDialog = drawnChestsDialog_.get();
  }
  // The chest id came with the scene start, before this set-up: keep it.
  ChestsDialog().Init([this] {
    ChestsDialog().Hide();
    // The id has to be read before it is reset on the next line: OnChestDialogClosed() returns at
    // once for -1, and the chest event would never start.
    OnChestDialogClosed(ChestsDialog().CurrentChest);
    ChestsDialog().CurrentChest = -1;
    TryShowDelayedDailyReward();
  });
  Step("chest dialog");
  if (auto* area = tutorialArea.Get(); area && !tutorialPresenter_)
    tutorialPresenter_ = std::make_unique<MapTutorialPresenter>(*area);
  Step("scenario hints");
  // Needs the controller, the common data and the life purchase dialog from the steps above. All
  // the level card callbacks below go through this helper, so none of them may run before this
  // point.
  levelCardDisplayerHelper_ = std::make_unique<LevelCardDisplayerHelper>(levelMenuCtrl_, commonData_, &player,
                                                                         shopConfirmDialogLife.Get(), this);
  // Card tutorials are wired only when the scene has a tutorial area. The finger callback keeps a
  // bare pointer to the presenter, which this manager owns, so the presenter must not be replaced
  // while the helper is in use.
  if (MapTutorialPresenter* presenter = tutorialPresenter_.get()) {
    levelCardDisplayerHelper_->SetUpCardTutorials(presenter);
    levelCardDisplayerHelper_->ResetHintFinger = [presenter] { presenter->ResetHintFinger(); };
  }
  Step("level card helper");
  if (auto* dialog = questDialog.Get()) {
    dialog->Init(commonData_);
    dialog->GetGameObject().SetActive(false);
  }
  if (auto* description = questDescriptionDialog.Get()) {
    description->Init(&Quests(), commonData_, spriteProvider_.get(),
                      [this](int64_t levelId, bool forceHouseless, const std::optional<std::string>& custom)
                          -> map::BaseLevelWidget* {
                        // Quest descriptions ask for level widgets through this callback. It
                        // answers null both before the zones exist and for a level that cannot be
                        // loaded, so one bad id in a quest costs a picture and a log line and not
                        // the whole dialog.
                        if (!zones_) return nullptr;
                        try {
                          return zones_->InstantiateLevelWidget(zones_->GetLevel(levelId), forceHouseless, custom);
                        } catch (const content::ContentError& e) {
                          engine::Log::Get("level_menu")->error("quest description: level {}: {}", levelId, e.what());
                          return nullptr;
                        }
                      });
    description->GetGameObject().SetActive(false);
  }
  Quests().OnDisplayerSceneInited(this);
  Step("quest dialog");
  if (auto* progress = progressLoading.Get()) progress->SetActive(false);
  Step("progress and developer buttons");
  const auto* saved = SaveManager::GetInstance().SaveData();
  // The test group's dialog type is asked for only when the save holds test data. With no save, or
  // a save without that data, the default type is used.
  const RateAppDialog::RateDialogType rateType = saved && saved->SPlayerABData
                                                     ? SaveManager::GetInstance().GetRateAppDialogABType()
                                                     : RateAppDialog::RateDialogType::Default;
  // A dialog is built into the container only when none is set yet, so another Init keeps the
  // existing one and just initialises it again below.
  if (auto* container = rateDialogContainer.Get(); container && !rateAppDialog)
    rateAppDialog = rate::BuildRateAppDialog(container, rateType);
  if (auto* rate = rateAppDialog.Get()) {
    rate->Init(rateType, this, commonData_, internetChecker.Get());
    rate->GetGameObject().SetActive(false);
  }
  Step("rate dialog");
  Step("name input and choose save");
  InitQuestsAndDailies();
  Step("gift and account");
  Step("daily reward");
  // The panel stays hidden until ShowWinCollectedStarsAchieved() has filled it with the stars of a
  // win.
  HideView(achieveStarsPanel);
  if (auto* hint = starsHintDialog.Get()) {
    hint->Init(commonData_);
    hint->GetGameObject().SetActive(false);
  }
  Step("stars panel and hints");
  Step("pet widget");
  // Set last on purpose: LateUpdate() and the second half of Dispose() take it as proof that every
  // step above went through. Clearing disposed_ next to it lets a scene that was set up again be
  // disposed again.
  inited_ = true;
  disposed_ = false;
}

void LevelMenuUIManager::InitHudCounters() { hudCounters_.Init(this, Player::GetInstance()); }

// Gathers the widget templates, the looks of the level widgets and the services, then builds the
// zones from them. spriteProvider_ and commonData_ must be set before this runs, which is why Init
// calls it only after those steps.
void LevelMenuUIManager::InitZones() {
  map::LevelMenuZones::WidgetTemplates templates;
  templates.houseless = map::MapTemplates::Houseless;
  templates.houseExplore = map::MapTemplates::HouseExplore;
  templates.houseDone = map::MapTemplates::HouseDone;
  templates.kingExplore = map::MapTemplates::KingExplore;
  templates.kingDone = map::MapTemplates::KingDone;
  templates.plotImage = map::MapTemplates::PlotImage;
  const auto full = engine::Resources::LoadSprite(StarFullSprite);
  const auto empty = engine::Resources::LoadSprite(StarEmptySprite);
  templates.houselessLook = {map::MapTemplates::StarsPanel, map::MapTemplates::Star, full, empty,
                             map::MapTemplates::LevelNumber, spriteFontHarvest.Get(), spriteFontHarvestGray.Get()};
  // The three looks differ in what they leave out: a house being explored has a level number but
  // no stars panel, a finished house has a stars panel but no number, and a houseless level has
  // both.
  templates.houseExploreLook = {std::nullopt, "", nullptr, nullptr, map::MapTemplates::LevelNumber, nullptr,
                                spriteFontHarvestGrayDim.Get()};
  templates.houseDoneLook = {map::MapTemplates::HouseStarsPanel, map::MapTemplates::Star, full, empty, std::nullopt,
                             nullptr, nullptr};
  map::LevelMenuZones::Services services;
  services.saveManager = &SaveManager::GetInstance();
  services.player = &Player::GetInstance();
  services.inventory = &Player::GetInstance().Inventory();
  // King crowns show what the player holds of their level's resource.
  map::KingLevelHelper::SetInventory(&Player::GetInstance().Inventory());
  services.chests = content::ChestSource();
  services.spriteProvider = spriteProvider_.get();
  services.cloudCover = cloudCover.Get();
  // Nothing on this screen works without the map, so this ends the set-up with an error. Init then
  // stops before it sets inited_.
  if (!zoneMapCtrl) throw content::ContentError({}, "the map scene has no zone map");
  // The zones are built on the map controller, and the controller is then given the zones, so each
  // refers to the other. Plot data is loaded only when both sides are connected.
  zones_ = std::make_unique<map::LevelMenuZones>(*zoneMapCtrl, *this, services, std::move(templates));
  zoneMapCtrl->Init(zones_.get(), commonData_, &framework::AnimationManager::Instance());
  zones_->LoadPlotData();
}

void LevelMenuUIManager::Change(int64_t zoneId, bool firstRun) {
  try {
    zones_->Change(zoneId, firstRun);
  } catch (const content::ContentError& e) {
    // A save naming a zone we do not ship: show the first one.
    Log()->error("Zone {} cannot be shown ({}); the first zone is shown", zoneId, e.what());
    // Zone 0 is not tried a second time when it was the one that failed; then only the log line
    // remains. An error thrown by this second attempt is not caught here and reaches the caller.
    if (zoneId != 0) zones_->Change(0, firstRun);
  }
}

// Must follow Init, since it uses zones_ unchecked and the item logs below write to the HUD
// counters.
void LevelMenuUIManager::OnSceneStart() {
  Player& player = Player::GetInstance();
  player.CrystalCtrl().AddObserver(this);
  player.StarCtrl().AddObserver(this);
  player.LifeCtrl().AddObserver(this);
  // Remembers that the three observers were added, so Dispose() removes them only if this method
  // has run.
  observing_ = true;
  ProcessChangeItemsLogs();
  StartShowHints();
  // When there is no next level the text keeps what it showed before.
  if (auto* text = nextLevelText.Get())
    if (auto next = zones_->NextLevel()) text->SetText(std::to_string(next->Number()));
  ShopManager::GetInstance().CurrentShoppingPlace = ShoppingPlace::LevelMenu;
}

void LevelMenuUIManager::Dispose() {
  // Dispose() can be called directly and again through OnDestroy(); the flag makes the second call
  // do nothing.
  if (disposed_) return;
  disposed_ = true;
  // Tweens go first, because the delayed callbacks in this class use this manager and its views,
  // which are taken down below.
  tweenContainer_.Dispose();
  if (auto* sound = framework::SoundManager::GetInstance()) sound->StopAllSound(true);
  // The player may have been shut down before the scene. Its counters are touched only while it is
  // still initialised.
  if (observing_ && Player::GetInstance().IsInitialized()) {
    Player& player = Player::GetInstance();
    player.CrystalCtrl().RemoveObserver(this);
    player.StarCtrl().RemoveObserver(this);
    player.LifeCtrl().RemoveObserver(this);
  }
  observing_ = false;
  // What stands above also applies to a scene whose set-up broke off, for example at the missing
  // zone map in InitZones(). The lines below count on a finished Init.
  if (!inited_) return;
  if (auto* card = levelCardPanel.Get()) card->OnDestroyScene();
  if (auto* lives = livesCircleDialog.Get()) lives->Dispose();
  if (auto* multiplier = chestRewardMultiplierBuyView.Get()) multiplier->Dispose();
  if (auto* life = shopConfirmDialogLife.Get()) life->Dispose();
  if (auto* slot = shopConfirmDialogLifeSlot.Get()) slot->Dispose();
  if (tutorialPresenter_) tutorialPresenter_->DestroyFingerTweens();
  if (auto* hint = starsHintDialog.Get()) hint->OnSceneDestroyed();
  if (zoneMapCtrl)
    if (auto* view = zoneMapCtrl->GetZoneMapView())
      if (auto* guide = view->GuideView()) guide->DisposeTween();
  hudCounters_.Dispose();
  if (auto* dialogs = menuDialogs.Get()) dialogs->OnDestroyScene();
  // The rate dialog outlives this scene's CommonData by a moment: it lets go of it now.
  if (auto* rate = rateAppDialog.Get()) rate->Init(rate->Type(), nullptr, nullptr, nullptr);
  // The next scene may have registered itself as displayer before this one is disposed. Clearing
  // the entry only while it still names this object keeps the newcomer registered; the shop
  // manager is treated the same way at the end.
  if (questManager && questManager->Displayer() == this) questManager->OnDisplayerSceneInited(nullptr);
  LeaveAdsManager();
  // The scene's views followed the language; none of them outlives it.
  if (commonData_ && commonData_->LanguageManager) commonData_->LanguageManager->ClearEventCallbacks();
  if (ShopManager::GetInstance().Displayer() == this) ShopManager::GetInstance().ResetDisplayer();
}

void LevelMenuUIManager::OnDestroy() { Dispose(); }

void LevelMenuUIManager::LateUpdate() {
  // The video offers' availability, polled in real time (also while time stands still).
  if (inited_ && !disposed_) AdsManager::GetInstance().AdsChecker().Update(engine::Time::UnscaledDeltaTime());
}

// ---- ads

void LevelMenuUIManager::OnSceneAdShowed() {
  // The ad took the sound: the zone's music comes back.
  if (auto* sound = framework::SoundManager::GetInstance())
    if (zones_ && zones_->CurrentZone()) sound->ResumeZoneMusic(zones_->CurrentZone()->Id(), true);
}

void LevelMenuUIManager::TryShowRateAppDialogFromLevel(const Level& level) {
  RateAppDialog* rate = rateAppDialog.Get();
  if (!rate) return;
  // An unreadable rating table is caught here so that OnLevelDone(), which calls this midway,
  // still goes on to the map guide and the quests.
  try {
    rate->TryShowFromLevel(Player::GetInstance(), level);
  } catch (const content::ContentError& e) {
    Log()->error("The rate places cannot be read ({}): no rating is asked", e.what());
  }
}

// ---- the map's buttons and widgets

void LevelMenuUIManager::OnClickShop() { ShowShopDonationDialog(false); }

void LevelMenuUIManager::OnClickPlayNextLevel() {
  PlayClickButtonSound();
  // With no next level the button only clicks.
  if (auto next = zones_->NextLevel()) ShowLevelCard(next, false);
}

void LevelMenuUIManager::OnClickLevelWidget(map::BaseLevelWidget& widget) {
  PlayClickButtonSound();
  ShowLevelCard(widget.GetLevel(), false);
}

void LevelMenuUIManager::StartLevel(const std::shared_ptr<Level>& level, const std::shared_ptr<Level>& nextLevel) {
  if (levelMenuCtrl_) levelMenuCtrl_->StartLevel(level, {}, nextLevel, nullptr);
}

void LevelMenuUIManager::ShowMessage(LanguageManager::TextPlace textPlace) { ShowMessageDialog(textPlace, nullptr, false); }

// ---- the level card

void LevelMenuUIManager::ShowLevelCard(const std::shared_ptr<::Level>& level, bool replay) {
  if (auto* card = levelCardPanel.Get()) ShowLevelCard(*card, level, replay);
}

void LevelMenuUIManager::ShowLevelCard(LevelCardPanel& panel, std::shared_ptr<::Level> level, bool replay) {
  // A widget or caller may have no level to offer; the request is then dropped before it reaches
  // the helper.
  if (!level) return;
  levelCardDisplayerHelper_->ShowLevelCard(panel, std::move(level), replay);
}

void LevelMenuUIManager::EnqueueMapEvent(const std::string& name, AnalyticsBody body) {
  // The body was taken by value, so the common fields can be added to it here and the whole moved
  // into the queue without a change to the caller's data.
  framework::ProjectUtilities::AddAnalyticsCommonData(&body, Player::GetInstance(), SaveManager::GetInstance(), true);
  AnalyticsHelper::GetInstance().EnqueueEvent(name, std::move(body));
}

void LevelMenuUIManager::EnqueueCardEvent(const std::string& name, const LevelCardPanel& panel) {
  AnalyticsBody body;
  // A card without a level is reported as level number 0.
  body.insert_or_assign("LevelNumber", panel.Level() ? panel.Level()->Number() : int64_t{0});
  EnqueueMapEvent(name, std::move(body));
}

void LevelMenuUIManager::OnLevelCardShowing(LevelCardPanel& panel) {
  EnqueueCardEvent("level_card_open", panel);
  levelCardDisplayerHelper_->OnLevelCardShowing(panel);
}

void LevelMenuUIManager::OnLevelCardShowed(LevelCardPanel& panel) { levelCardDisplayerHelper_->OnLevelCardShowed(panel); }

void LevelMenuUIManager::OnLevelCardSuperBundleSelected(LevelCardPanel& panel, SuperBundleType type, bool value) {
  levelCardDisplayerHelper_->OnLevelCardSuperBundleSelected(panel, type, value);
}

void LevelMenuUIManager::OnLevelCardClickPlay(LevelCardPanel& panel, const std::vector<SuperBundleType>& selected) {
  const int64_t number = panel.Level() ? panel.Level()->Number() : 0;
  // Stays 0 when the save, its statistics or an entry for this level is absent. A level with 3
  // stored tries reports 3, and one that was never recorded reports 0.
  int32_t tries = 0;
  if (const auto* data = SaveManager::GetInstance().SaveData())
    if (data->SGameStats && data->SGameStats->LevelsTriesBeforeWin)
      if (const int32_t* t = data->SGameStats->LevelsTriesBeforeWin->TryGet(number)) tries = *t;
  AnalyticsBody body;
  body.insert_or_assign("LevelNumber", number);
  body.insert_or_assign("Tries", tries);
  // Queued before the helper handles the press, so the event is recorded whatever the helper then
  // does with it.
  EnqueueMapEvent("play_button_clicked", std::move(body));
  levelCardDisplayerHelper_->OnLevelCardClickPlay(panel, selected);
}

void LevelMenuUIManager::OnLevelCardHiding(LevelCardPanel& panel) {
  EnqueueCardEvent("level_card_close", panel);
  levelCardDisplayerHelper_->OnLevelCardHiding(panel);
}

void LevelMenuUIManager::OnLevelCardHidden(LevelCardPanel& panel) { levelCardDisplayerHelper_->OnLevelCardHidden(panel); }

// ---- the shop and messages

void LevelMenuUIManager::ProcessShopOperation(const ShopOperationData& operation) {
  // This and the other shop calls below use shopHelper_ unchecked, so they are valid only after
  // Init has built it.
  shopHelper_->ProcessShopOperation(operation);
}

void LevelMenuUIManager::PlayBuySound(const PriceData& priceData) {
  if (auto* sound = framework::SoundManager::GetInstance()) sound->PlayBuySound(priceData);
}

void LevelMenuUIManager::EnqueueShopConfirmDialogEvent(const std::string& eventName, AnalyticsBody body) {
  shopHelper_->EnqueueShopConfirmDialogEvent(eventName, std::move(body));
}

void LevelMenuUIManager::EnqueueShopDonationDialogEvent(const std::string& eventName, const std::string& placement,
                                                        std::optional<AnalyticsBody> body) {
  shopHelper_->EnqueueShopDonationDialogEvent(eventName, placement, std::move(body));
}

void LevelMenuUIManager::ShowMessageDialog(LanguageManager::TextPlace textPlace, std::function<void()> onClickOkAction,
                                           bool onClickOkActionChoice) {
  // The text is looked up in the current language at this moment and then goes through the string
  // version below.
  ShowMessageDialog(LanguageManager::GetInstance().GetText(textPlace, true), std::move(onClickOkAction),
                    onClickOkActionChoice);
}

void LevelMenuUIManager::ShowMessageDialog(const std::string& msg, std::function<void()> onClickOkAction,
                                           bool onClickOkActionChoice) {
  // Without a message dialog the text is not shown and the action is not run, so nothing essential
  // should depend on the action alone.
  if (auto* dialog = messageDialog.Get()) dialog->Show(msg, std::move(onClickOkAction), onClickOkActionChoice);
}

void LevelMenuUIManager::ShowCantAdmitMessageDialog(LanguageManager::TextPlace textPlace,
                                                    const std::vector<Item>& items) {
  shopHelper_->ShowCantAdmitMessageDialog(textPlace, items);
}

void LevelMenuUIManager::CheckInternet(std::function<void(bool)> onComplete, bool resultImmediately) {
  shopHelper_->CheckInternet(std::move(onComplete), resultImmediately);
}

// ---- sounds

void LevelMenuUIManager::PlayClickButtonSound() { PlaySound(static_cast<int32_t>(framework::TypeAudio::CLICK_BUTTON_SOUND), false, false); }
void LevelMenuUIManager::PlayChoiceSound() { PlaySound(static_cast<int32_t>(framework::TypeAudio::CHOICE_SOUND), false, false); }

void LevelMenuUIManager::PlaySound(int32_t typeAudio, bool fadeOut, bool fadeIn) {
  if (auto* sound = framework::SoundManager::GetInstance())
    sound->PlaySound(static_cast<framework::TypeAudio>(typeAudio), fadeOut, fadeIn);
}

// ---- the HUD counters

void LevelMenuUIManager::OnChangeCrystalCount(CrystalCtrl& ctrl) { hudCounters_.OnChangeCrystalCount(ctrl); }

void LevelMenuUIManager::ShowStarCount(int32_t count) {
  // Writes to the widget only and leaves starCount_ and achieved_ alone, so callers can show an
  // interim number without losing the real total.
  if (auto* widget = CounterWidget(ItemType::Star)) widget->ShowCount(count);
}

void LevelMenuUIManager::OnChangeStarCount(StarCtrl& ctrl) {
  // While won stars fly, the counter counts them in as they land.
  starCount_ = ctrl.Count();
  // achieved_ holds the won stars that have not landed yet. With 12 stars in the store and 2 still
  // under way the counter shows 10; with none under way it shows 12.
  ShowStarCount(starCount_ - achieved_);
}

void LevelMenuUIManager::OnChangeLifeRegenRemainSeconds(int32_t seconds) {
  hudCounters_.OnChangeLifeRegenRemainSeconds(seconds);
}

void LevelMenuUIManager::OnChangeLifeCount(LifeCtrl& ctrl, int32_t change) { hudCounters_.OnChangeLifeCount(ctrl, change); }

void LevelMenuUIManager::OnClickItemWidgetCounter(shop_views::ItemWidget& widget) {
  hudCounters_.OnClickItemWidgetCounter(widget);
}

void LevelMenuUIManager::OnClickLivesCircleDialogLifeWidget(LivesCircleDialog::BuyAction action) {
  PlayClickButtonSound();
  // Any other action ends with the click sound. Each purchase dialog is optional, and a missing
  // one makes its button do nothing more.
  if (action == LivesCircleDialog::BuyAction::BuySlot) {
    if (auto* slot = shopConfirmDialogLifeSlot.Get()) ShowShopConfirmDialog(*slot);
  } else if (action == LivesCircleDialog::BuyAction::BuyLife) {
    if (auto* life = shopConfirmDialogLife.Get()) ShowShopConfirmDialog(*life);
  }
}

// ---- returns from a level

void LevelMenuUIManager::OnRequestChest(int32_t chestId) { ChestsDialog().CurrentChest = chestId; }

void LevelMenuUIManager::OnLevelDone(const std::shared_ptr<Level>& level, const std::shared_ptr<Level>& nextLevel,
                                     bool firstTime) {
  if (!level) return;
  // The starter pack is a reward for a win: it comes only in a visit that
  // follows one (a map merely opened over an old save offers none).
  starterPackAfterWin_ = true;
  const auto& zone = zones_->CurrentZone();
  map::ZoneMapView* view = zoneMapCtrl ? zoneMapCtrl->GetZoneMapView() : nullptr;
  // A level of another zone has nothing to animate here, but its quest step
  // and chest offer are still due.
  if (zone && view && level->ZoneId() == zone->Id()) {
    // The map view is updated first, and the clips then play over the new state.
    view->OnLevelDone(level->Number(), firstTime);
    PlayLevelDoneClips(*view, *level, nextLevel);
    bool autoMove = false;
    const auto& data = zone->Data();
    if (firstTime) TryShowRateAppDialogFromLevel(*level);
    // Sends the guide on to the next zone after the first win of the zone's last level that is not
    // a king level. If that level has id 40 and NextId is 3, zone 3 is requested; with NextId -1
    // there is nowhere to go and the guide is placed at the level further down.
    if (firstTime && level->Id() == data->LastNonKingLevelId && data->NextId != -1) {
      view->InitGuide(data->MapTransitGuideType);
      const engine::Vector2 p = zoneMapCtrl->NextZoneGuideLocalPosition();
      // This version takes a start level and an end point, so the guide is led from the finished
      // level to the passage to the next zone. InitGuide() comes before it to select the kind of
      // guide.
      zones_->SetGuidePositions(level->Id(), engine::Vector3{p.x, p.y, 0});
      view->RequestAutoChangeZoneNextId = data->NextId;
      autoMove = true;
    }
    // Replays are left out, so an unlock is reported with the first win only. Levels that unlock
    // no room slot find no location and send nothing.
    if (firstTime)
      if (const RoomLocationsInfoHolder* rooms = RoomLocations())
        if (auto location = rooms->TryFindLocationByUnlockLevelId(level->Id())) {
          AnalyticsBody body;
          body.insert_or_assign("Placement", *location);
          EnqueueMapEvent("decor_unlock", std::move(body));
        }
    // Skipped after a move to the next zone was requested, because it would overwrite the guide
    // positions set for that move. Levels without a widget on this map are skipped as well.
    if (!autoMove && view->GetLevelWidget(level->Id())) zones_->SetGuidePositions(level->Id());
  }
  Quests().OnLevelDone(level->Number());
}

namespace {
// Houses and kings share the same done and explore clips.
bool IsBuilding(LevelType type) { return type == LevelType::House || type == LevelType::King; }
}  // namespace

void LevelMenuUIManager::PlayLevelDoneClips(map::ZoneMapView& view, const Level& level,
                                            const std::shared_ptr<Level>& nextLevel) {
  // Cleared first so that the pair describes this win alone: first is the clip of the finished
  // level, second that of the level it opened. A part whose clip was not played stays empty.
  lastDoneClips_ = {};
  const framework::ClipPtr& done = IsBuilding(level.Type()) ? buildingLevelDoneClip : houselessLevelDoneClip;
  float delay = 0;
  if (done) {
    view.HideLevelWidgetPassingContainer(level.Id());
    view.PlayLevelDoneAnimation(level.Number(), done, std::nullopt);
    lastDoneClips_.first = done;
    // The next level's clip waits until this one is over: a done clip of 1.5 seconds gives a delay
    // of 1.5. Without a done clip the delay stays 0.
    delay = done->Length();
  }
  // The record's next level is the one the card saw: locked until this win.
  if (!nextLevel || nextLevel->IsDone() || !nextLevel->IsLockedByDone()) return;
  framework::ClipPtr explore;
  if (IsBuilding(nextLevel->Type()))
    explore = buildingLevelExploreClip;
  else if (nextLevel->Type() == LevelType::Houseless)
    explore = houselessLevelExploreClip;
  // Level types other than house, king and houseless have no explore clip, and neither does a
  // scene in which the clip was not set.
  if (!explore) return;
  view.HideLevelWidgetPassingContainer(nextLevel->Id());
  lastDoneClips_.second = explore;
  const int64_t number = nextLevel->Number();
  // The callback keeps the level number and the clip, not the view or the level, and asks for the
  // map view again when it fires, because the view shown by then may be another one or none.
  engine::Tween wait = engine::Tweens::Delay(delay).OnComplete([this, number, explore] {
    if (map::ZoneMapView* shown = zoneMapCtrl ? zoneMapCtrl->GetZoneMapView() : nullptr)
      shown->PlayLevelWidgetAnimation(number, explore, std::nullopt);
  });
  // The callback uses this manager, so the wait is put in the container that Dispose() clears.
  tweenContainer_.AddTween(wait, std::nullopt);
  wait.Play();
}

void LevelMenuUIManager::OnLevelFailed(const std::shared_ptr<Level>& level, const std::shared_ptr<Level>&) {
  if (!level) return;
  map::ZoneMapView* view = zoneMapCtrl ? zoneMapCtrl->GetZoneMapView() : nullptr;
  // After a failure the guide goes to the failed level if this map shows it. No clip is played,
  // and the quests are told in either case.
  if (view && view->GetLevelWidget(level->Id())) zones_->SetGuidePositions(level->Id());
  Quests().OnLevelFailed(level->Number());
}

void LevelMenuUIManager::OnRequestShowDoneZoneMessage() {
  const auto& zone = zones_->CurrentZone();
  // NextId -1 means that no zone follows. Having no current zone is treated the same way, which
  // also avoids reading its data.
  const bool last = !zone || zone->Data()->NextId == -1;
  ShowMessageDialog(last ? LanguageManager::TextPlace::LM_ZONE_DONE_TO_BE_CONTINUED
                         : LanguageManager::TextPlace::LM_ZONE_DONE,
                    nullptr, true);
}

void LevelMenuUIManager::UpdateProgressToNextRoomSlot() {
  if (auto* mark = petWidgetExclamation.Get()) {
    // The save is tested before the room slots are asked about, and the player before the pet
    // skins, so the mark can be updated early and simply stays off.
    const bool newThings = SaveManager::GetInstance().SaveData() && (SaveManager::GetInstance().NewRoomSlotsAvail() ||
                                                                     (Player::GetInstance().IsInitialized() &&
                                                                      Player::GetInstance().HasNewPetSkin()));
    mark->SetActive(newThings);
  }
  auto* bar = starBarView.Get();
  if (!bar) return;
  const RoomLocationsInfoHolder* rooms = RoomLocations();
  if (!rooms) {
    bar->UpdateProgress(0);
    return;
  }
  // The level the player is at counts as not yet reached.
  const int64_t explored = SaveManager::GetInstance().GetPlayerExploredInfo().LevelNumber;
  // With the player at level 12 the progress is worked out for level 11, the last one behind them.
  bar->UpdateProgress(rooms->GetProgressToNextSlot(explored - 1));
}

void LevelMenuUIManager::TryShowChestsDialog() {
  ChestProgressDialog& dialog = ChestsDialog();
  // -1 stands for no requested chest, which is the usual case when the map opens.
  if (dialog.CurrentChest == -1) return;
  dialog.SetOkAction([this] {
    ChestProgressDialog& d = ChestsDialog();
    d.Hide();
    // The order matters: the event is started with the id while the dialog still holds it, and
    // only then is the id cleared. The requested quest and the delayed daily reward follow once
    // the chest is out of the way, so their windows do not open over it.
    OnChestDialogClosed(d.CurrentChest);
    d.CurrentChest = -1;
    Quests().TryTriggerRequestedNextQuest();
    TryShowDelayedDailyReward();
  });
  DailyRewardDialogView* daily = dailyRewardDialogView.Get();
  if (daily && daily->GetGameObject().ActiveSelf()) {
    // The daily window first: the chest follows when its reward is taken.
    daily->OnRewardGotAction = [this, chestId = dialog.CurrentChest] {
      if (auto* d = dailyRewardDialogView.Get()) d->OnRewardGotAction = nullptr;
      ChestsDialog().Show(chestId, false);
    };
  } else {
    dialog.Show(dialog.CurrentChest, false);
  }
  AnalyticsBody body;
  body.insert_or_assign("ChestId", dialog.CurrentChest);
  body.insert_or_assign("ZoneId", zones_->CurrentZone() ? zones_->CurrentZone()->Id() : int64_t{-1});
  EnqueueMapEvent("event_chest_dialog_shown", std::move(body));
}

void LevelMenuUIManager::OnChestDialogClosed(int32_t chestId) {
  // Reached with -1 when the dialog closes with no chest chosen; there is nothing to start then.
  if (chestId == -1) return;
  ChestsManager& chests = ChestsManager::GetInstance();
  if (!chests.IsInitialized()) {
    Log()->error("Chest {}: the chest store is not wired; its event does not start", chestId);
    return;
  }
  // The lookup answers an unknown id with a record whose own Id is -1, so the record has to be
  // tested and not only the id passed in.
  if (chests.GetChestByChestId(chestId).Id == -1) {
    Log()->error("Chest {} is not in chests_info; no event starts", chestId);
    return;
  }
  Player& player = Player::GetInstance();
  // The event has to run before the mark is made at the end: LaunchChestCountdown() reads the
  // deadline from the event state and would find none.
  chests.StartChestEvent(player, chestId);
  AnalyticsBody body;
  body.insert_or_assign("ChestId", chestId);
  body.insert_or_assign("ZoneId", zones_->CurrentZone() ? zones_->CurrentZone()->Id() : int64_t{-1});
  body.insert_or_assign("Doubled", player.GetItemCount(ItemType::ChestRewardMultiplier) > 0);
  EnqueueMapEvent("event_chest_started", std::move(body));
  InitChestView(chests.GetChestByChestId(chestId));
}

// Puts the mark back for an event that is already running when the map opens. The event's PartId
// names the chest, and nothing is started here, unlike in OnChestDialogClosed().
void LevelMenuUIManager::InitActiveChestView() {
  Player& player = Player::GetInstance();
  if (!player.IsInitialized()) return;
  IngameEventsHolder& events = player.IngameEvents();
  if (!events.IsEventActive(IngameEventType::Chest)) return;
  const int32_t chestId = events.GetEventState(IngameEventType::Chest).PartId;
  const auto& chest = ChestsManager::GetInstance().GetChestByChestId(chestId);
  if (chest.Id == -1) {
    Log()->error("The running chest event names chest {}, which chests_info lacks: no mark on the map", chestId);
    return;
  }
  InitChestView(chest);
}

void LevelMenuUIManager::InitChestView(const ChestsManager::ChestInfo& chest) {
  map::ZoneMapView* view = zoneMapCtrl ? zoneMapCtrl->GetZoneMapView() : nullptr;
  // Also null when there is no map view at all, so the test below covers both cases and view can
  // be used after it.
  map::BaseLevelWidget* levelWidget = view ? view->GetLevelWidget(chest.FinishLevelId) : nullptr;
  // The finish level is in another zone.
  if (!levelWidget) return;
  // One mark per map: a second call replaces it.
  if (auto* old = chestWidget_.Get()) engine::Destroy(&old->GetGameObject());
  auto* widget = engine::Templates::Instantiate<LevelMenuChestEventWidget>(ChestEventWidgetPrefab, &view->GetTransform());
  if (!widget) {
    Log()->error("The map has no chest mark template: chest {} is not marked", chest.Id);
    return;
  }
  // Remembered so that the next call can remove this mark and LaunchChestCountdown() can find it.
  chestWidget_ = widget;
  auto* link = widget->GetGameObject().AddComponent<MapChestLevelLink>();
  link->LevelWidget = levelWidget;
  Player& player = Player::GetInstance();
  // The click callback outlives this call, so it keeps the id and not the reference to the chest
  // record.
  const int32_t chestId = chest.Id;
  widget->Init(
      link,
      [this, chestId] {
        // Set again on each press, because TryShowChestsDialog() installs an action that starts
        // the event. Here the event is already running, so closing must not go through
        // OnChestDialogClosed().
        ChestsDialog().SetOkAction([this] {
          ChestsDialog().Hide();
          // A quest that finished while this was up waited for it.
          Quests().TryTriggerRequestedNextQuest();
          TryShowDelayedDailyReward();
        });
        ChestsDialog().Show(chestId, true);
      },
      player.GetItemCount(ItemType::ChestRewardMultiplier) > 0);
  levelWidget->InitChest(&widget->GetTransform());
  if (framework::CountdownTimer* timer = widget->Timer()) {
    // The countdown can end after the mark was replaced or its map destroyed. The callback
    // therefore holds a Ref and asks it for the widget at that moment.
    engine::Ref<LevelMenuChestEventWidget> mark = widget;
    timer->Init(
        [mark] {
          if (auto* w = mark.Get()) w->GetGameObject().SetActive(false);
        },
        0);
  }
  // Comes after the timer was initialised, so that its end callback is in place before the time
  // starts to run.
  LaunchChestCountdown();
}

void LevelMenuUIManager::LaunchChestCountdown() {
  LevelMenuChestEventWidget* widget = chestWidget_.Get();
  framework::CountdownTimer* timer = widget ? widget->Timer() : nullptr;
  // A mark that was hidden when its time ran out is not started again on a return to the app.
  if (!timer || !widget->GetGameObject().ActiveSelf()) return;
  IngameEventsHolder& events = Player::GetInstance().IngameEvents();
  const int32_t end = events.IsEventActive(IngameEventType::Chest)
                          ? events.GetEventState(IngameEventType::Chest).EndTimeStamp
                          : 0;
  // The remaining time is worked out from the deadline at each launch. With 600 seconds left and
  // 200 of them spent outside the app, the new launch gets 400. Without a running event the
  // deadline is 0, so the timer receives a negative time.
  timer->Launch(end - framework::TaskManager::GetInstance().GetCurrenTimeOrLastSaveTime());
}

void LevelMenuUIManager::OnApplicationPause(bool paused) {
  // The countdown runs on game time, which stands still while the app is
  // away; the deadline does not.
  if (!paused) LaunchChestCountdown();
}

void LevelMenuUIManager::TryShowDelayedDailyReward() {
  if (auto* daily = dailyRewardDialogView.Get()) {
    // The delay flag must be off before the window is asked to show itself. The starter pack comes
    // after it, and only if it was waiting.
    daily->IsDelayer = false;
    daily->TryShowDelayed();
  }
  // Reads and clears the flag in one step, so a waiting pack is tried once even though several
  // dialogs call this method when they close.
  if (std::exchange(starterPackWaiting_, false)) TryGiveStarterPack();
}

void LevelMenuUIManager::ProcessChangeItemsLogs() {
  LifeCtrl& lives = Player::GetInstance().LifeCtrl();
  if (lives.IsChangeLivesLogEnabled()) {
    // The queue is played before logging is switched off. Switching it off keeps the next visit
    // from showing the same life changes again.
    ProcessChangeItemsLogsConsistently(lives.GetChangeLivesLogQueue());
    lives.SetChangeLivesLogEnabled(false);
  }
  const CurrentLevel& current = CurrentLevel::GetInstance();
  if (current.Level && current.IsDone) {
    const int32_t starCount = Player::GetInstance().StarCtrl().Count();
    // A negative stage count is taken as no stars, which would otherwise raise the counter above
    // the real total.
    const int32_t achieved = std::max(current.CollectedStages, 0);
    achieved_ = 0;
    // The store already includes the won stars. With 12 held and 3 of them just won, the counter
    // first shows 9 and is then counted up by the flight.
    ShowStarCount(starCount - achieved);
    ShowWinCollectedStarsAchieved(starCount, achieved);
  }
}

void LevelMenuUIManager::ProcessChangeItemsLogsConsistently(const std::deque<ChangeCountData>& queue) {
  int i = 0;
  // Each entry is copied into its own callback, since the queue may be gone when it fires. The
  // index grows before the delay is computed, so the first change appears after one step and the
  // third after three, and they are seen one by one.
  for (const ChangeCountData entry : queue) {
    ++i;
    engine::Tween wait = engine::Tweens::Delay(LifeChangeStepSeconds * static_cast<float>(i)).OnComplete([this, entry] {
      if (auto* widget = CounterWidget(ItemType::Life)) widget->ShowChangeCount(entry.Count, entry.Change);
    });
    tweenContainer_.AddTween(wait, std::nullopt);
    wait.Play();
  }
}

// Prefers the marked target in the scene, then the star counter itself, and falls back to the
// origin when neither exists.
engine::Vector3 LevelMenuUIManager::StarCounterPosition() const {
  if (auto* target = starCounterTarget.Get()) return target->Position();
  if (auto* widget = CounterWidget(ItemType::Star)) return widget->GetTransform().Position();
  return {0, 0, 0};
}

void LevelMenuUIManager::ShowWinCollectedStarsAchieved(int32_t starCount, int32_t achievedCount) {
  starCount_ = starCount;
  achieved_ = achievedCount;
  StarsPanel* panel = achieveStarsPanel.Get();
  // With no panel or no stars to show, the outstanding count goes back to 0 and the full total
  // appears at once. Otherwise OnChangeStarCount() would go on subtracting stars that never fly.
  if (!panel || achievedCount <= 0) {
    achieved_ = 0;
    ShowStarCount(starCount_);
    return;
  }
  const auto full = engine::Resources::LoadSprite(StarFullSprite);
  const auto empty = engine::Resources::LoadSprite(StarEmptySprite);
  // Creates the star views for this win; the animators below and the flight work on them, so this
  // has to come first.
  panel->Change(achievedCount, false, StarImagePrefab, full, empty, true);
  // The appear clip plays on each star's own animator.
  for (StarView* star : panel->StarViews)
    if (star && !star->animator) star->animator = star->GetGameObject().AddComponent<engine::Animator>();
  // The panel is made visible before the light-up starts, because its stars and their animators
  // sit beneath it.
  panel->GetGameObject().SetActive(true);
  // Runs as the follow-up of the light-up and not right away, so it reads achieved_ and the star
  // views at that time.
  auto fly = [this, panel] {
    std::vector<StarView*> stars;
    // Bounded by both the outstanding stars and the views that exist: 3 won stars with 5 views
    // send off 3.
    for (int i = 0; i < achieved_ && i < static_cast<int>(panel->StarViews.size()); ++i)
      stars.push_back(panel->StarViews[static_cast<std::size_t>(i)]);
    // Read once when the flight begins, so all stars head for the same point.
    const engine::Vector3 target = StarCounterPosition();
    framework::AnimationManager::MoveViewsAlongArc<StarView>(
        &tweenContainer_, stars, [target](int) { return target; }, StarFlightSeconds, 0, StarFlightOverlap,
        StarFlightMinDelay, StarFlightArcAngle, engine::Ease::InOutExpo, false,
        [this](StarView* star) {
          if (!star->FullImageView) return;
          engine::Tween shrink = engine::Tweens::Scale(star->GetGameObject().GetTransform(), 0.0f, StarShrinkSeconds);
          tweenContainer_.AddTween(shrink, std::nullopt);
          shrink.Play();
        },
        [this](StarView* star) {
          if (!star->FullImageView) return;
          if (engine::Image* image = star->FullImageView->Image()) {
            engine::Tween fade = engine::Tweens::AlphaTo(*image, 0.0f, StarFadeSeconds);
            tweenContainer_.AddTween(fade, std::nullopt);
            fade.Play();
          }
          // One star less is outstanding, so the shown total rises by one: from 9 it goes to 10,
          // 11 and 12 as achieved_ falls from 3 to 0. The lower bound keeps the counter from
          // passing the real total.
          achieved_ = std::max(achieved_ - 1, 0);
          ShowStarCount(starCount_ - achieved_);
          if (auto* widget = CounterWidget(ItemType::Star)) widget->ShowChangeCount(starCount_ - achieved_, 1);
        },
        nullptr, std::nullopt);
  };
  // The first callback plays the sound of the light-up and the second, fly, sends the stars to the
  // counter.
  panel->ShowStarsLightUp(StarImagePrefab, empty, starAppearClip, StarAppearEffectPrefab,
                          [this] { PlaySound(static_cast<int32_t>(framework::TypeAudio::COMBO_SOUND), false, false); },
                          fly);
}

}  // namespace level_menu
