#pragma once
// The pet scene "pet", drawn: the room with its slots and objects, the pet,
// the panel of pet actions, the treasure search widget and its dialogs, the
// reward chest, decoration mode with its slot buttons, the two carousels,
// the HUD counters and the tutorial's hint display. PetSceneUIManager is the
// scene's UI root (it plays IPetSceneUi for PetSceneCtrl); PetSceneLogic
// owns the controller and leaves for the map or a level.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/fitters/Fitters.h"
#include "framework/services/DeviceInputManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/views/ButtonSound.h"
#include "items/LifeCtrl.h"
#include "items/Wallets.h"
#include "board_view/BoardOverlays.h"
#include "level/hints/HintFingerCtrl.h"
#include "level/scenario/ScenarioHintDialog.h"
#include "level/scenario/ScenarioHintFingerDisplayerHelper.h"
#include "level/scenario/UIBlocker.h"
#include "framework/services/CommonData.h"
#include "meta/levelmenu/LevelCardDisplayerHelper.h"
#include "meta/levelmenu/HudCountersRole.h"
#include "meta/levelmenu/LevelCardPanel.h"
#include "meta/levelmenu/LivesCircleDialog.h"
#include "meta/levelmenu/MapTutorialPresenter.h"
#include "meta/levelmenu/StarsPanel.h"
#include "meta/menu/LoadingViews.h"
#include "meta/menu/dialogs/MenuDialogs.h"
#include "online/InternetChecker.h"
#include "online/ads/AdsManager.h"
#include "online/ads/AdsDisplayerPart.h"
#include "online/ads/AdsManagerDisplayerHelper.h"
#include "shop/ShopDisplayerHelper.h"
#include "shop/ShopManager.h"
#include "shop/dialogs/ShopConfirmDialogs.h"
#include "shop/screen/ShopDonationView.h"
#include "shop/views/HudItemBars.h"
#include "shop/views/ItemWidget.h"
#include "meta/menu/dialogs/TextInputField.h"
#include "pet/PetSceneCtrl.h"
#include "pet/PetShop.h"
#include "pet/PetSkinUnlockManager.h"
#include "pet/Room.h"
#include "pet/RoomObjectSelection.h"
#include "pet/SkinSelection.h"
#include "pet/scene/PetDialogs.h"
#include "pet/scene/PetViews.h"

namespace engine {
class Camera;
}

namespace pet_scene {

inline constexpr const char* SceneName = "pet";
inline constexpr const char* LevelMenuSceneName = "level_menu";
inline constexpr const char* ChestTemplate = "pet_search_reward_chest";
inline constexpr const char* EggTemplate = "pet_egg_view";
inline constexpr const char* UiAtlas = "Sprites/PetScene/ui";
inline constexpr const char* SearchConfirmShownPrefName = "search_config_shown";
// The scene's own texts.
inline constexpr int32_t SearchInProgressText = 8500;
inline constexpr int32_t TapTheChestText = 8501;
inline constexpr int32_t StatusTimerText = 8502;

class PetSceneUIManager;

// The slot button of decoration mode: not available, locked or unlocked,
// with the ready mark when the player can pay the slot.
class RoomObjectButton final : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  enum class State { NotAvailable, Locked, Unlocked };
  class IListener {
   public:
    virtual ~IListener() = default;
    virtual void OnRoomObejectChangeRequested(RoomObjectButton& caller, ShopItemBundleType unlockBundle,
                                              bool locked) = 0;
    virtual void OnClickNotAvailableSlotButton() = 0;
  };

  engine::SpriteRenderer* lockedView = nullptr;
  engine::SpriteRenderer* unlockedView = nullptr;
  engine::SpriteRenderer* notAvailView = nullptr;
  engine::SpriteRenderer* readyEffect = nullptr;
  IListener* Listener = nullptr;

  // The slot's bundle: its first item unlocks the slot; its price is read in
  // the bundle's own currency, which the ready mark and the refusal compare
  // with what the player holds of that currency.
  void Init(const std::string& locationName, const ShopItemBundle& unlockBundle, Player& player, IPetSounds& sounds);
  bool IsLockedForPlayer() const;
  bool CanAfford() const;
  void UpdateButton(bool locked);
  void MakeNotAvailable();
  void OnClick();
  void OnPointerClick(engine::PointerEventData&) override { OnClick(); }

  const std::string& LocationName() const { return location_; }
  ShopItemBundleType ItemBundleType() const { return bundle_; }
  int32_t Cost() const { return cost_; }
  ItemType CostCurrency() const { return currency_; }
  State GetState() const;
  bool ReadyShown() const;

 private:
  std::string location_;
  ShopItemBundleType bundle_{};
  ItemSubtype unlockRequiredItemSubtype_{ItemType::RoomObjectSlotUnlock};
  int32_t cost_ = 0;
  ItemType currency_ = ItemType::Star;
  bool locked_ = true, notAvail_ = false;
  Player* player_ = nullptr;
  IPetSounds* sounds_ = &NullPetSounds::Instance();
};

// One widget of a carousel as drawn: a preview, its frame, a lock and a
// price or unlock line. The skin and the room carousels drive the same three
// drawn widgets through their own adapters.
class CarouselWidget final : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> preview, frame, lock;
  engine::Ref<engine::Text> price;
  // Where a locked skin's unlock view goes.
  engine::Ref<engine::Transform> unlockInfoContainer;
  std::function<void()> onClick;

  void SetShown(bool shown) { GetGameObject().SetActive(shown); }
  void DrawLock(bool shown);
  void DrawSelected(bool selected);
  void DrawPreview(const PetSprite& sprite);
  void DrawLine(const std::string& text);
  bool Selected() const { return selected_; }
  bool Locked() const { return locked_; }
  const std::string& Line() const { return line_; }

 private:
  bool selected_ = false, locked_ = false;
  std::string line_;
};

class SkinWidget final : public IPetSkinWidget {
 public:
  explicit SkinWidget(CarouselWidget& view) : view_(view) {}
  void SetShown(bool shown) override { view_.SetShown(shown); }
  PetSkinType Type() const override { return type_; }
  void Change(PetSkinType type) override { type_ = type; }
  void ShowLock(bool show) override { view_.DrawLock(show); }
  void Select(bool value) override { view_.DrawSelected(value); }
  void SetPreview(const PetSprite& sprite) override { view_.DrawPreview(sprite); }
  void HideUnlockViews() override;
  void ShowUnlockInfo(int64_t levelNumber) override;
  SkinUnlockedByView* UnlockedLevelView() const { return levelView_.Get(); }
  SkinUnlockedByView* UnlockedFromChestView() const { return chestView_.Get(); }

 private:
  CarouselWidget& view_;
  engine::Ref<SkinUnlockedByView> levelView_, chestView_;
  PetSkinType type_ = PetSkinType::NoSkin;
};

class RoomWidget final : public IRoomObjectWidget {
 public:
  explicit RoomWidget(CarouselWidget& view) : view_(view) {}
  void SetShown(bool shown) override { view_.SetShown(shown); }
  RoomObjectType Type() const override { return type_; }
  void Change(RoomObjectType type) override { type_ = type; }
  void ShowLock(bool show, int32_t) override { view_.DrawLock(show); }
  void Select(bool value) override { view_.DrawSelected(value); }
  void SetPreview(const PetSprite& sprite) override { view_.DrawPreview(sprite); }
  void ShowPriceTag(int32_t cost) override { view_.DrawLine(std::to_string(cost)); }
  void HidePriceTag() override { view_.DrawLine(""); }

 private:
  CarouselWidget& view_;
  RoomObjectType type_ = RoomObjectType::Empty;
};

// The pet scene's UI root.
class PetSceneUIManager final : public engine::Behaviour,
                                public IPetSceneUi,
                                public level_menu::LevelCardPanel::IDisplayer,
                                public level_menu::ILevelStarter,
                                public IRoomSlotRefundListener,
                                public RoomObjectButton::IListener,
                                public framework::IButtonSoundPlayer,
                                public ShopManager::IDisplayer,
                                public framework::ISoundPlayer,
                                public AdsDisplayerPart,
                                public CrystalCtrl::IObserver,
                                public StarCtrl::IObserver,
                                public LifeCtrl::IObserver,
                                public shop_views::ItemWidgetObserver<shop_views::ItemWidget>,
                                public menus::NameInputDialogView::INameInputObserver,
                                public framework::IBackButtonListener {
 public:
  static constexpr float CameraFocusMod = 0.6f;
  static constexpr float FullStatusSpan = 108000;
  static constexpr float CameraSize = 6.4f;

  // ---- scene references (the builder sets them)
  engine::Ref<engine::Camera> sceneCamera;
  // Fits the camera to the room's rect on any screen and stretches the
  // background (and the tutorials' shadow) over what it shows.
  engine::Ref<framework::CameraScaler> cameraScaler;
  engine::Ref<engine::RectTransform> sizeRectView;
  engine::Ref<engine::SpriteRenderer> cameraScalerEnvelopView;
  engine::Ref<engine::Transform> roomRoot, petContainer, treasureChestContainer, slotButtonsContainer;
  engine::Ref<PetView> petView;
  engine::Ref<engine::GameObject> petUIView, feedButton, healButton, decorButton, skinButton, backButton;
  engine::Ref<engine::GameObject> newSkinMark, newRoomSlotMark, timerWidget, searchMark;
  engine::Ref<engine::Image> timerFill;
  engine::Ref<engine::Text> timerText, timerCaption;
  engine::Ref<engine::GameObject> searchWidget, searchReadyView, restView, searchButton;
  engine::Ref<engine::Text> restTimerText, restText, searchButtonText;
  engine::Ref<engine::GameObject> searchDialog;
  engine::Ref<engine::Text> searchDialogTimer, searchDialogTitle;
  engine::Ref<engine::GameObject> messageDialog, nextLevelDialog, confirmDialog, nameDialog;
  engine::Ref<engine::Text> messageText, nameText, chestHint;
  // The map's next-level pop-up: a message and the card of the next level.
  engine::Ref<level_menu::NextLevelDialog> nextLevelDialogView;
  engine::Ref<PetTreasureSearchWidget> treasureSearchWidget;
  engine::Ref<PetHealConfirmDialog> petHealConfirmDialog;
  engine::Ref<PetNameInputDialogView> petNameInputDialog;
  engine::Ref<TreasureSearchInProgressDialogView> searchInProgressDialogView;
  // Where the search's explanation is made when it is needed.
  engine::Ref<engine::Transform> uiRoot;
  engine::Ref<menus::TextInputField> nameField;
  engine::Ref<engine::GameObject> decorationOverlay, carousel, carouselCancel, carouselArrows;
  std::vector<CarouselWidget*> carouselWidgets;
  engine::Ref<engine::GameObject> shadowOverlay, hintDialog, finger, screenClick, blocker;
  engine::Ref<UIBlocker> uiBlocker;
  // The tutorials' shadow over the room (with its cut-outs), the finger and
  // the bubble, as the level and the map use them.
  engine::Ref<ShadowOverlayCtrl> shadowOverlayCtrl;
  engine::Ref<HintFingerCtrl> hintFingerCtrl;
  engine::Ref<ScenarioHintDialog> scenarioHintDialog;
  engine::Ref<level_menu::LevelCardPanel> levelCardPanel;
  // The HUD bars, the shop's and the lives' dialogs, the ads' views and the
  // menu dialogs, as on the map.
  engine::Ref<shop_views::ItemBarView> crystalBarView, lifeBarView;
  engine::Ref<shop_views::StarBarView> starBarView;
  engine::Ref<shop_views::LifeRegenTimer> lifeRegenTimer;
  engine::Ref<level_menu::LivesCircleDialog> livesCircleDialog;
  engine::Ref<level_menu::StarsHintDialog> starsHintDialog;
  engine::Ref<ShopDonationView> shopDonationView;
  engine::Ref<ShopConfirmDialogLife> shopConfirmDialogLife;
  engine::Ref<ShopConfirmDialogLifeSlot> shopConfirmDialogLifeSlot;
  engine::Ref<framework::MessageDialog> systemMessageDialog, shopMessageDialog;
  engine::Ref<InternetChecker> internetChecker;
  engine::Ref<AdDialog> adDialog;
  engine::Ref<AdLoadingView> adLoading;
  engine::Ref<DesktopAdView> desktopAd;
  engine::Ref<MainThreadDispatcher> mainThreadDispatcher;
  engine::Ref<menus::MenuDialogs> menuDialogs;
  // The portrait page of the level card and the shop's dialogs.
  engine::Ref<engine::RectTransform> dialogsPage;
  // Where the chest's rewards show as item views.
  engine::Ref<engine::Transform> rewardsCanvas;
  ::CommonData* commonData = nullptr;
  std::function<void()> onBack;
  std::function<void(std::shared_ptr<Level>, const std::vector<SuperBundleType>&, std::shared_ptr<Level>,
                     level_menu::LevelCardPanel*)>
      onStartLevel;

  void Init(PetSceneCtrl& ctrl, GameMetaCtrl& meta, IPetSounds& sounds, IPetShop& petShop);
  void OnSceneStart();
  void Dispose();

  // ---- user actions
  void OnClickReturnToLevelMenuButton();
  void OnClickPetFeedButton();
  void OnClickPetHealButton();
  void TryStartPetSearchForTreasures();
  void ShowRestHelp();
  void OnClickEnterDecorationMode();
  void OnClickHideDecorationOverlay();
  void OnClickSelectSkin();
  void OnClickNotAvailableSlotButton() override;
  void OnClickChest();
  void ConfirmName();
  void OnHintClicked();
  void OnScreenClicked();
  void OnClickMessageOk();
  void OnClickConfirmSearch();
  void OnClickCancelSearch();
  void OnClickCloseNextLevelDialog();

  // ---- IButtonSoundPlayer (the card and the dialogs)
  void PlaySound(int32_t typeAudio, bool fadeOut, bool fadeIn) override;
  // ---- framework::ISoundPlayer (the shop's dialogs)
  void PlayClickButtonSound() override { PlayClick(); }
  void PlayChoiceSound() override;
  void PlayRewardSound() override;

  // ---- the back key: closes what is open, else leaves for the map
  void OnBackButton() override;

  // ---- ShopManager::IDisplayer
  bool CanProcessShopOperation() override { return true; }
  void ProcessShopOperation(const ShopOperationData& operation) override;
  bool CanShopUseItemBundle(ShopItemBundleType type) override;
  bool TryShopUseItemBundle(ShopItemBundleType type) override;
  void ShowShopConfirmDialog(IShopConfirmDialog& dialog) override;
  void HideShopConfirmDialog(IShopConfirmDialog& dialog) override;
  void ShowShopDonationDialog(bool single) override;
  void HideShopDonationDialog() override;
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
  void OnClickLivesCircleDialogLifeWidget(level_menu::LivesCircleDialog::BuyAction action);
  shop_views::ItemWidget* CounterWidget(ItemType type) const { return hudCounters_.CounterWidget(type); }
  // The star bar's progress to the next room slot, from the player's explored level.
  void UpdateProgressToNextRoomSlot();
  // ---- the player's name (the settings' name dialog)
  void OnNameInputFinished(const std::string& name, const std::string& defaultName) override;
  void OnNameInputDialogShown() override;
  shop_views::ItemViewFactory& ItemViewFactory() { return itemViewFactory_; }

  // ---- IPetSceneUi
  void OnPetStatusChanged(PetState::PetStatus status) override;
  void ShowMessage(LanguageManager::TextPlace text) override;
  void ShowTreasureSearchWidget() override;
  void ActivateUISearchMode(int64_t seconds, bool immediately) override;
  void DeactivateUISearchMode(std::function<void()> onComplete) override;
  void ActivateUIRestMode(int64_t seconds) override;
  void DeactivateUIRestMode() override;
  void ShowChest(int32_t chestId, const SearchingTreasureHelper::ChestSprite& sprite) override;
  void ShowChestRewards(const std::vector<Item>& items) override;
  void OnTimerUpdated(int64_t hungerDelay, int64_t sickDelay) override;
  // ---- IPetTutorialUi
  void TryUnblockPetFeatures() override;
  void TryBlockPetFeatures() override;
  void ShowPetNameInputDialog(const std::optional<std::string>& name) override;
  void ShowTimer() override;
  void HideTimer() override;
  void BlockUI(const std::vector<std::string>& except) override;
  void ResetUIBlocker() override;
  void ShowShadowOverlay(bool byAlpha) override;
  void HideShadowOverlay() override;
  void ShowShadowOverlayMask(const std::string& place, engine::Vector3 position, engine::Vector3 scale,
                             bool atEndOfFrame) override;
  void HideShadowOverlayMask(const std::string& place) override;
  // The cut-out over the pet when a step gives it no size of its own.
  static constexpr engine::Vector3 PetMaskScale{2.6f, 3.4f, 1};
  ScenarioHintFingerDisplayerHelper* ScenarioHints() const { return scenarioHints_.get(); }
  void FingerTap(engine::Vector3 position, float localScaleMod) override;
  void KillFinger() override;
  void ShowScenarioHintDialog(const HintDialogData& data, LanguageManager::TextPlace textPlace,
                              std::function<void()> onClick) override;
  void ResetScenarioHintDialog() override;
  engine::Rect HudSafeRect() const override;
  void EnableAllScreenClick(std::function<void()> action, bool overTheShadowOverlay) override;
  void DisableAllScreenClick() override;
  engine::Vector3 PositionOf(const std::string& control) const override;
  engine::Vector3 PetPosition() const override;
  void SetCancelButtonShown(PetSelectionPanel panel, bool shown) override;
  void PostEndOfFrame(std::function<void()> action) override { endOfFrame_.Post(std::move(action)); }

  // ---- the level card
  void ShowLevelCard(level_menu::LevelCardPanel& panel, std::shared_ptr<::Level> level, bool replay) override;
  void OnLevelCardShowing(level_menu::LevelCardPanel& panel) override;
  void OnLevelCardShowed(level_menu::LevelCardPanel& panel) override;
  void OnLevelCardSuperBundleSelected(level_menu::LevelCardPanel& panel, SuperBundleType type, bool value) override;
  void OnLevelCardClickPlay(level_menu::LevelCardPanel& panel, const std::vector<SuperBundleType>& selected) override;
  void OnLevelCardHiding(level_menu::LevelCardPanel& panel) override;
  void OnLevelCardHidden(level_menu::LevelCardPanel& panel) override;
  void StartLevel(std::shared_ptr<::Level> level, const std::vector<SuperBundleType>& selectedSuperBundles,
                  level_menu::LevelCardPanel* levelCard) override;
  void ShowNextLevelDialog(const std::string& message);
  void OnClickNextLevelDialogButton();

  // ---- decoration and the star previews
  void OnRoomObejectChangeRequested(RoomObjectButton& caller, ShopItemBundleType unlockBundle, bool locked) override;
  void OnRoomObjectSlotSelected(int32_t cost);
  void OnRoomObjectSlotRefunded(int32_t refund) override;
  void OnNotEnoughStars();
  RoomObjectButton* GetSlotButton(const std::string& location) const;
  // A named control of the tutorials on the screen (a button, a carousel
  // widget), or a slot of the room ("SlotButton:<location>" or the
  // location), if it is there.
  engine::Transform* ControlTransform(const std::string& control) const;
  RoomObjectButton* SlotButtonFor(const std::string& control) const;
  void UpdateSlotButtons();

  // ---- the carousel
  void OnCarouselNext();
  void OnCarouselPrevious();
  void OnCarouselApply();
  void OnCarouselCancel();
  void OnCarouselWidget(std::size_t index);

  // ---- what tests and the scene read
  enum class Mode { Normal, Search, Rest, Decoration, SkinSelection };
  Mode ScreenMode() const;
  PetSearchRewardChestView* Chest() const { return chest_.Get(); }
  std::string StarCounterText() const;
  bool CarouselShown() const;
  PetSelectionPanel CarouselKind() const { return carouselKind_; }
  IObjectSelectionCtrl* CarouselCtrl() const;
  ObjectSelectionPanel& SkinPanel() { return skinPanel_; }
  ObjectSelectionPanel& RoomPanel() { return roomPanel_; }
  const RoomObjectLocationsMap& RoomMap() const { return roomMap_; }
  int64_t StatusSecondsLeft() const;
  float CameraSizeNow() const;
  const std::vector<std::string>& Log() const { return log_; }
  PetSkinHelper& SkinHelper() { return skinHelper_; }

  void Update() override;
  void OnDestroy() override;

 private:
  class RoomView final : public IRoomView {
   public:
    explicit RoomView(RoomObjectLocationsMap& map) : map_(map) {}
    RoomObjectLocationsMap& Map() override { return map_; }

   private:
    RoomObjectLocationsMap& map_;
  };
  class Provider final : public IPetSkinProvider {
   public:
    explicit Provider(PetSkinTable& table) : table_(table) {}
    const IPetSkin* ProvideSkinById(const std::string& id) override { return table_.ProvideSkinById(id); }
    std::unique_ptr<SkinPartView> CreateSkinPartViewForPartId(const std::string& partId,
                                                              const PetSprite& sprite) override {
      return table_.CreateSkinPartViewForPartId(partId, sprite);
    }

   private:
    PetSkinTable& table_;
  };

  // The shop's dialogs lift the HUD bars above themselves while they are open.
  class HudLifter final : public IHudItemBarsLifter {
   public:
    explicit HudLifter(level_menu::LivesCircleDialog::HudCtrl& hud) : hud_(hud) {}
    void LiftHudItemBarViewsSortingValue(const IShopSortedDialog& dialog) override {
      hud_.LiftHudItemBarViewsSortingValue(dialog);
    }
    void PopHudItemBarViewsSortingValue() override { hud_.PopHudItemBarViewsSortingValue(); }

   private:
    level_menu::LivesCircleDialog::HudCtrl& hud_;
  };

  void FitCamera();
  void SetSearchMark(bool shown);
  void InitRoles(Player& player);
  void InitHudCounters(Player& player);
  void DisposeRoles();
  // The open thing the back key closes first; false when nothing was open.
  bool CloseTopmost();
  void PlayClick() { sounds_->PlaySound(framework::TypeAudio::CLICK_BUTTON_SOUND); }
  void Record(const char* name) { ctrl_->Analytics().Enqueue({name, {}}); }
  void BuildRoomSlots();
  void DrawRoom();
  void CreateSlotButtons();
  void LeaveDecorationMode();
  void OnObjectChanged();
  void OnSkinChangeFinished();
  void ShowCarousel(PetSelectionPanel kind);
  void HideCarousel();
  void RefreshCarouselChrome();
  void ShowStatusTime();
  std::string Clock(int64_t seconds) const;
  engine::Vector3 ScreenToWorld(const engine::GameObject& ui) const;
  void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (auto* g = go.Get()) g->SetActive(shown);
  }
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go.Get() && go.Get()->ActiveSelf(); }

  PetSceneCtrl* ctrl_ = nullptr;
  GameMetaCtrl* meta_ = nullptr;
  IPetSounds* sounds_ = &NullPetSounds::Instance();
  IPetShop* petShop_ = nullptr;
  QueuedEndOfFrame endOfFrame_;
  PetSkinTable skins_;
  Provider skinProvider_{skins_};
  NamingPetSpriteProvider spriteNames_;
  PetSkinHelper skinHelper_;
  PetSkinUnlockManager unlocks_;
  RoomObjectTable roomObjects_;
  RoomObjectHelper roomHelper_;
  std::vector<std::unique_ptr<RoomObjectContainerView>> roomContainers_;
  RoomObjectLocationsMap roomMap_;
  RoomView roomView_{roomMap_};
  std::map<std::string, engine::Ref<engine::GameObject>> slotObjects_;
  std::map<std::string, std::string> drawnRoom_;
  framework::OrderedMap<std::string, RoomObjectButton*> locationToButton_;
  ObjectSelectionPanel skinPanel_, roomPanel_;
  std::vector<std::unique_ptr<SkinWidget>> skinWidgets_;
  std::vector<std::unique_ptr<RoomWidget>> roomWidgets_;
  std::unique_ptr<SkinSelectionCtrl> skinCtrl_;
  std::unique_ptr<RoomObjectSelectionCtrl> roomCtrl_;
  PetSelectionPanel carouselKind_ = PetSelectionPanel::Skin;
  std::unique_ptr<level_menu::LevelCardDisplayerHelper> cardHelper_;
  std::unique_ptr<level_menu::MapTutorialPresenter> cardTutorials_;
  std::unique_ptr<ScenarioHintFingerDisplayerHelper> scenarioHints_;
  // The pet's name dialog reports here (the player's own name goes to the root).
  class PetNameObserver final : public PetNameInputDialogView::INameInputObserver {
   public:
    explicit PetNameObserver(PetSceneUIManager& root) : root_(root) {}
    void OnNameInputFinished(const std::string& name, const std::string& defaultName) override;
    void OnNameInputDialogShown() override {}

   private:
    PetSceneUIManager& root_;
  };
  PetNameObserver petNameObserver_{*this};
  shop_views::ItemViewFactory itemViewFactory_;
  std::unique_ptr<level_menu::LivesCircleDialog::HudCtrl> hudCtrl_;
  std::unique_ptr<HudLifter> hudLifter_;
  std::unique_ptr<ShopMessageDialogAdapter> shopMessageAdapter_;
  std::unique_ptr<ShopDisplayerHelper> shopHelper_;
  // The crystal, life and star counters, as on the map.
  level_menu::HudCountersRole hudCounters_{{&crystalBarView, &lifeBarView, &starBarView, &lifeRegenTimer,
                                            &livesCircleDialog, &starsHintDialog, [this] { PlayClick(); },
                                            [this] { ShowShopDonationDialog(false); }}};
  std::function<void()> messageOk_;
  bool observing_ = false;
  engine::Ref<PetSearchRewardChestView> chest_;
  engine::Vector3 petContainerHome_, petContainerHomeScale_{1, 1, 1};
  engine::Vector3 initialCameraPosition_;
  float initialCameraSize_ = CameraSize;
  std::function<void()> searchDialogClosed_, screenClickAction_, hintClick_;
  std::optional<int64_t> sickDeadline_;
  engine::Ref<SearchConfirmationDialog> searchConfirmation_;
  std::vector<std::string> blockedExcept_;
  bool blocked_ = false, searchMode_ = false, inited_ = false, disposed_ = false;
  // The search widget steps aside while the room or the pet's look is being changed.
  bool searchWidgetWasShown_ = false;
  std::vector<std::string> log_;
};

// The scene's logic: the controller, its services and the ways out.
class PetSceneLogic final : public engine::Behaviour {
 public:
  engine::Ref<PetSceneUIManager> ui;
  engine::Ref<engine::GameObject> storyLoadingView;
  // The screen over the way back to the map.
  engine::Ref<menus::PetSceneLoadingView> petSceneLoadingView;

  static PetSceneLogic* Current();
  PetSceneCtrl* Ctrl() { return ctrl_.get(); }
  GameMetaCtrl* Meta() { return meta_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void GoToLevelMenu();
  void GoToLevel();
  void StartLevel(std::shared_ptr<Level> level, const std::vector<SuperBundleType>& selected,
                  std::shared_ptr<Level> nextLevel, level_menu::LevelCardPanel* levelCard);
  void Dispose();

 private:
  class Analytics final : public IPetAnalytics {
   public:
    void Enqueue(PetAnalyticsEvent event) override;
  };
  class Sounds final : public IPetSounds {
   public:
    void PlaySound(framework::TypeAudio type) override;
  };
  // One for the process: the player's meta controller keeps it.
  static IPetAnalytics& ProcessAnalytics();
  void EnsureIndependentLaunch();
  void PrepareAds(Player& player);
  void GoToScene(const std::function<void()>& load);

  Sounds sounds_;
  ::CommonData commonData_;
  std::unique_ptr<ShopManagerPetShop> shop_;
  GameMetaCtrl* meta_ = nullptr;
  std::unique_ptr<PetSceneCtrl> ctrl_;
  bool disposed_ = false;
  bool loginCheckStarted_ = false;  // the scene runs the account's login check
};

// Builds the scene (registered under "pet") and the templates it uses.
void BuildPetScene();
void RegisterTemplates();
void Register();
// The map's egg: hatches the pet into `petView`'s place.
PetEggView* CreateEgg(engine::Transform* parent);
// The pet's view with its parts and touch collider, as both scenes draw it.
PetView* BuildPetView(engine::Transform* parent);

}  // namespace pet_scene
