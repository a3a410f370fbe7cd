/*
 * Builds the level map scene in code: a camera, a stack of canvases and one root object that
 * carries the UI root, the controller and the account link. Small helpers create a piece and hand
 * back its component, and the builder stores that pointer in a field of the UI root. The root
 * stays inactive during the wiring and is switched on by the builder's final statement. Taps that
 * concern the controller look it up through LevelMenuCtrl::Current() when they happen, since it is
 * added after the buttons. Templates used here by name have to be registered before the scene is
 * built.
 */
#include "meta/levelmenu/LevelMenuScene.h"

#include "pet/scene/PetMapWidget.h"
#include "content/Level.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "framework/views/ButtonViews.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/dialogs/DialogTemplates.h"
#include "level/hints/HintDialog.h"
#include "level/hints/HintTemplates.h"
#include "level/hints/StartHintDialog.h"
#include "meta/levelmenu/LevelMenuCtrl.h"
#include "meta/levelmenu/LevelMenuTemplates.h"
#include "meta/levelmenu/LevelMenuUI.h"
#include "meta/map/MapTemplates.h"
#include "meta/menu/LoadingViews.h"
#include "meta/menu/MainMenu.h"
#include "meta/menu/MenuScenes.h"
#include "meta/menu/dialogs/MenuDialogs.h"
#include "meta/chest/ChestDialogTemplates.h"
#include "meta/chest/ChestProgressDialog.h"
#include "meta/daily/DailyDialogTemplates.h"
#include "meta/daily/DailyDialogs.h"
#include "meta/intro/IntroScenes.h"
#include "meta/quest/QuestViewTemplates.h"
#include "meta/quest/QuestViews.h"
#include "meta/rate/RateDialogBuilder.h"
#include "meta/story/StoryLoadingView.h"
#include "meta/story/StoryScreens.h"
#include "online/InternetChecker.h"
#include "online/save/AccountMenuLink.h"
#include "save/SaveManager.h"
#include "shop/dialogs/ShopConfirmDialogTemplates.h"
#include "shop/screen/ShopDonationView.h"
#include "shop/screen/ShopScreenTemplates.h"
#include "shop/views/HudBarTemplates.h"
#include "shop/views/ItemWidgetTemplates.h"

namespace level_menu {

namespace {

// The map's dialogs are drawn for a 360 x 640 page.
constexpr float PageWidth = 360, PageHeight = 640;

// The cast is unchecked, so the object must own a RectTransform. Objects made through
// RectTransform::CreateObject qualify, a plain GameObject::Create object does not.
engine::RectTransform& Rect(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.GetTransform()); }

// Anchors at the parent's two opposite corners plus a zero size delta make the rectangle equal to
// the parent's and keep it so when the parent is resized.
engine::GameObject* FullScreen(const char* name, engine::Transform* parent) {
  engine::GameObject* go = engine::RectTransform::CreateObject(name, parent);
  Rect(*go).SetAnchors({0, 0}, {1, 1});
  Rect(*go).SetSizeDelta({0, 0});
  return go;
}

// Gives the font ten glyphs, '0' to '9', each taken from the atlas by a sprite name that is the
// digit itself. Without the atlas the alphabet still gets its ten entries, with null sprites.
framework::SpriteFont* BuildFont(engine::Transform* parent, const char* name, const char* atlas) {
  engine::GameObject* go = engine::RectTransform::CreateObject(name, parent);
  auto* font = go->AddComponent<framework::SpriteFont>();
  const auto sheet = engine::Resources::LoadAtlas(atlas);
  for (char c = '0'; c <= '9'; ++c) {
    // The sprite lookup takes text, so the digit gets a terminating zero: '7' becomes the name
    // "7".
    const char glyph[] = {c, 0};
    font->alphabet.push_back({static_cast<char16_t>(c), sheet ? sheet->GetSprite(glyph) : nullptr});
  }
  font->blank = engine::Resources::LoadSprite("Sprites/blank");
  return font;
}

// The scroll object is viewport, tap surface and home of the controller at once, and the container
// inside it is what moves. The controller receives both through its fields.
map::ZoneMapCtrl* BuildZoneMap(engine::Transform* parent) {
  // The scroll view takes a drag anywhere on the map.
  engine::GameObject* scroll = FullScreen("ZoneMapScroll", parent);
  auto* catcher = scroll->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/blank_white"));
  // Alpha 0 keeps the image out of sight while it still covers the whole area for drags.
  catcher->SetColor({1, 1, 1, 0});
  auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
  engine::GameObject* container = engine::RectTransform::CreateObject("ZoneMapContainer", &scroll->GetTransform());
  // The container hangs on the viewport's bottom edge and takes its full width. Its height comes
  // from the size delta alone, and with the pivot at the bottom centre a taller container grows
  // upwards.
  Rect(*container).SetAnchors({0, 0}, {1, 0});
  Rect(*container).SetPivot({0.5f, 0});
  Rect(*container).SetSizeDelta({0, menus::ReferenceHeight});
  scrollRect->SetContent(&Rect(*container));
  scrollRect->SetViewport(&Rect(*scroll));
  auto* ctrl = scroll->AddComponent<map::ZoneMapCtrl>();
  ctrl->scrollRect = scrollRect;
  ctrl->zoneMapContainer = &Rect(*container);
  ctrl->trigerScrollLength = 120;
  return ctrl;
}

// Places a HUD bar by its offset from the canvas's top left corner, so a negative y goes down:
// {125, -60} is 125 to the right and 60 below. The result is null when the template yields no
// object or when its root object has no V, so callers must test it.
template <typename V>
V* Bar(std::string_view prefab, engine::Transform* parent, engine::Vector2 at) {
  engine::GameObject* go = engine::Templates::Instantiate(prefab, parent);
  if (!go) return nullptr;
  auto& rect = Rect(*go);
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetAnchoredPosition(at);
  return go->GetComponent<V>();
}

// Creates the dialog hidden, so that opening the map shows none of them. A null result is passed
// on, and the field it is stored in then stays empty.
template <typename V>
V* Dialog(std::string_view prefab, engine::Transform* page) {
  V* view = engine::Templates::Instantiate<V>(prefab, page);
  if (view) view->GetGameObject().SetActive(false);
  return view;
}

// The settings button in the bottom right corner of the HUD.
engine::Button* SettingsButton(engine::Transform* hud) {
  // Attaches no tap handler: the caller hands the button to the menu dialogs. With a centred
  // pivot, a 112 square placed 86 from both edges leaves a margin of 86 - 56 = 30.
  engine::GameObject* go = engine::RectTransform::CreateObject("SettingsButton", hud);
  auto& rect = Rect(*go);
  rect.SetAnchors({1, 0}, {1, 0});
  rect.SetSizeDelta({112, 112});
  rect.SetAnchoredPosition({-86, 86});
  auto* image = go->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/Menus/settings_button"));
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  return button;
}

// The pet's door in the bottom left corner: shown once the first level is
// won (the pet has hatched by then), it opens the pet scene.
class PetDoor final : public engine::Behaviour {
 public:
  // The decision is made once, at start. A door that closes here deactivates its own object, and
  // nothing in this class opens it again.
  void Start() override {
    bool open = false;
    try {
      // The save data is tested first, so the level is not asked about when there is none.
      open = SaveManager::GetInstance().SaveData() &&
             SaveManager::GetInstance().IsLevelDone(Level::DefineLevelIdByGlobalNumber(1));
    } catch (const std::exception&) {
      // A save that throws a standard exception counts as "first level not won", which hides the
      // door and lets the scene go on starting.
      open = false;
    }
    GetGameObject().SetActive(open);
  }
};

// The tap surface is a transparent image on the widget's root, and the visible face is a child
// drawn over it. The pet widget is built last because it needs both objects.
engine::Button* PetButton(engine::Transform* hud, LevelMenuUIManager& ui) {
  engine::GameObject* go = engine::RectTransform::CreateObject("PetWidget", hud);
  auto& rect = Rect(*go);
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetSizeDelta({132, 132});
  rect.SetAnchoredPosition({86, 86});
  auto* back = go->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/PetScene/egg"));
  // The image is needed as the button's target graphic, not as a picture, so it is made fully
  // transparent.
  back->SetColor({1, 1, 1, 0});
  engine::GameObject* face = engine::RectTransform::CreateObject("PetFace", &go->GetTransform());
  Rect(*face).SetSizeDelta({132, 132});
  const auto atlas = engine::Resources::LoadAtlas("Sprites/PetScene/Pet/pet_base");
  // A missing atlas leaves the face without a sprite, while the button itself keeps working.
  auto* image = face->AddComponent<engine::Image>(atlas ? atlas->GetSprite("head") : nullptr);
  // The face is drawn over the button, so it must not take the taps meant for the image behind it.
  image->SetRaycastTarget(false);
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(back);
  // The handler captures nothing, because the controller does not exist yet when this button is
  // built. A tap while no controller is current does nothing.
  button->OnClick().AddListener([] {
    if (LevelMenuCtrl* ctrl = LevelMenuCtrl::Current()) ctrl->GoToPetScene();
  });
  // It sits on the widget's root, so deactivating that object hides the face along with the tap
  // surface.
  go->AddComponent<PetDoor>();
  // The search's countdown, the found chest and the marks of new things.
  if (auto* widget = pet_scene::BuildLevelMenuPetWidget(*go, face)) {
    ui.petWidgetExclamation = widget->exclamationView;
    // The quests' pet: the egg hatches and the pet flies to its widget.
    ui.questPet = widget;
  }
  return button;
}

// The video offer above the settings: it grows in while a video is
// available and gives crystals for one watched.
LevelMenuTVWidget* TVButton(engine::Transform* hud) {
  // Shares the settings button's size and distance from the right edge. The centres are 226 - 86 =
  // 140 apart, which leaves 140 - 112 = 28 between the two.
  engine::GameObject* go = engine::RectTransform::CreateObject("LevelMenuTVWidget", hud);
  auto& rect = Rect(*go);
  rect.SetAnchors({1, 0}, {1, 0});
  rect.SetSizeDelta({112, 112});
  rect.SetAnchoredPosition({-86, 226});
  auto* image = go->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/ShopDialogs/tv"));
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  auto* view = go->AddComponent<framework::ButtonView>();
  // The view creates nothing itself here: it is pointed at the rectangle, image and button already
  // on this object.
  view->rectTransform = &rect;
  view->image = image;
  view->Button = button;
  auto* tv = go->AddComponent<LevelMenuTVWidget>();
  tv->button = view;
  tv->animator = go->AddComponent<engine::Animator>();
  tv->animator->SetController(engine::AnimatorController::Load("Animations/LevelMenu/tv_widget"));
  // Built switched off, so a tap does nothing until the button is made interactable.
  button->SetInteractable(false);
  // The raw pointer is sound because the widget and the button live on the same object.
  button->OnClick().AddListener([tv] { tv->OnClickShowAdv(); });
  return tv;
}

}  // namespace

LevelMenuCtrl* CurrentCtrl() { return LevelMenuCtrl::Current(); }
// Null in two cases: no controller is current, or the controller's UI field is empty.
LevelMenuUIManager* CurrentUI() { return CurrentCtrl() ? CurrentCtrl()->UIManager.Get() : nullptr; }

void BuildLevelMenuScene() {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor({0.36f, 0.55f, 0.3f, 1});

  engine::Transform* mapCanvas = menus::BuildMenuCanvas("LevelMenuCanvas", 0);
  engine::GameObject* root = FullScreen("LevelMenu", mapCanvas);
  // Inactive while components are added and linked, so that the root is activated only after the
  // fields set below have their values. The other canvases are built apart from this object.
  root->SetActive(false);
  auto* ui = root->AddComponent<LevelMenuUIManager>();
  ui->zoneMapCtrl = BuildZoneMap(&root->GetTransform());
  engine::GameObject* fonts = engine::RectTransform::CreateObject("Fonts", &root->GetTransform());
  // The fonts' objects hang under the root and therefore live as long as the UI root that points
  // to them. The last two share one atlas but are separate font objects.
  ui->spriteFontHarvest = BuildFont(&fonts->GetTransform(), "SpriteFontHarvest", "Sprites/Fonts/harvest");
  ui->spriteFontHarvestGray = BuildFont(&fonts->GetTransform(), "SpriteFontHarvestGray", "Sprites/Fonts/harvest_gray");
  ui->spriteFontHarvestGrayDim =
      BuildFont(&fonts->GetTransform(), "SpriteFontHarvestGrayDim", "Sprites/Fonts/harvest_gray");
  ui->internetChecker = root->AddComponent<InternetChecker>();

  // The HUD counters along the top.
  engine::Transform* hud = menus::BuildMenuCanvas("LevelMenuHudCanvas", 10);
  // The three bars stand 235 apart, at x = 125, 360 and 595, which is symmetric about the middle
  // of a 720-wide layout.
  ui->crystalBarView = Bar<shop_views::ItemBarView>(shop_views::HudBarTemplates::CrystalBar, hud, {125, -60});
  ui->lifeBarView = Bar<shop_views::ItemBarView>(shop_views::HudBarTemplates::LifeBar, hud, {360, -60});
  ui->starBarView = Bar<shop_views::StarBarView>(shop_views::HudBarTemplates::StarBar, hud, {595, -60});
  // The timer may sit anywhere below the bar's root, hence the search in children. Without a life
  // bar the field stays empty and the block below is skipped.
  if (auto* life = ui->lifeBarView.Get()) ui->lifeRegenTimer = life->GetGameObject().GetComponentInChildren<shop_views::LifeRegenTimer>();
  if (auto* regen = ui->lifeRegenTimer.Get()) {
    // The map has no hat window: the bar's pair for it hung under the HUD as
    // a second life countdown. The bar keeps its own countdown only.
    if (auto* label = regen->timerLabelTextHatWindow) label->GetGameObject().SetActive(false);
    if (auto* timer = regen->timerTextViewHatWindow) timer->GetGameObject().SetActive(false);
    // Clearing the pointers after hiding the pair leaves the timer no way to write to it or show
    // it again.
    regen->timerLabelTextHatWindow = nullptr;
    regen->timerTextViewHatWindow = nullptr;
  }
  // The target is set only if both the bar and its item widget exist, so users of this field must
  // allow for an empty one.
  if (auto* star = ui->starBarView.Get(); star && star->ItemWidget) ui->starCounterTarget = &star->ItemWidget->GetTransform();

  // The dialogs on a portrait page in the middle, scaled to the screen.
  engine::Transform* dialogs = menus::BuildMenuCanvas("LevelMenuDialogsCanvas", 20);
  engine::GameObject* page = engine::RectTransform::CreateObject("DialogsPage", dialogs);
  Rect(*page).SetSizeDelta({PageWidth, PageHeight});
  // One factor for both axes keeps the proportions: a reference width of 720 gives 2, so a panel
  // 316 wide covers 632 canvas units. The page fits the width exactly, and its height follows from
  // that.
  Rect(*page).SetLocalScale({menus::ReferenceWidth / PageWidth, menus::ReferenceWidth / PageWidth, 1});
  engine::Transform* p = &page->GetTransform();
  ui->achieveStarsPanel = Dialog<StarsPanel>(StarsPanelPrefab, p);
  // The won stars light up in the middle of the screen, over the map.
  if (auto* stars = ui->achieveStarsPanel.Get()) {
    auto& rect = Rect(stars->GetGameObject());
    // Replaces the template's own placing. The offset of 60 is in page units, so the page's scale
    // enlarges it too.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 60});
  }
  ui->starAppearClip = engine::AnimationClip::Load(LevelMenuUIManager::StarAppearClip);
  ui->buildingLevelDoneClip = engine::AnimationClip::Load("Animations/LevelMenu/building_level_done");
  ui->buildingLevelExploreClip = engine::AnimationClip::Load("Animations/LevelMenu/building_level_explore");
  ui->houselessLevelDoneClip = engine::AnimationClip::Load("Animations/LevelMenu/houseless_level_done");
  ui->houselessLevelExploreClip = engine::AnimationClip::Load("Animations/LevelMenu/houseless_level_explore");
  ui->questLevelTapClip = engine::AnimationClip::Load("Quests/Animations/level_tap");
  // Only the template's name is kept here; no effect object is created while the scene is built.
  ui->questTapEffectTemplate = std::string(StarAppearEffectPrefab);
  ui->levelCardPanel = Dialog<LevelCardPanel>(LevelCardPrefab, p);
  // The tutorial gets the whole page, so its area is measured in the 360 x 640 units of the
  // dialogs.
  ui->tutorialArea = &Rect(*page);
  ui->livesCircleDialog = Dialog<LivesCircleDialog>(LivesCircleDialogPrefab, p);
  ui->starsHintDialog = Dialog<StarsHintDialog>(StarsHintDialogPrefab, p);
  ui->shopDonationView = Dialog<ShopDonationView>(shop_screen::ShopDonationViewPrefab, p);
  ui->shopConfirmDialogLife = Dialog<ShopConfirmDialogLife>(shop_dialogs::LifeDialogPrefab, p);
  ui->shopConfirmDialogLifeSlot = Dialog<ShopConfirmDialogLifeSlot>(shop_dialogs::LifeSlotDialogPrefab, p);
  // The message dialogs are drawn for a 240-unit-wide screen.
  auto message = [dialogs](const char* name) {
    // These hang on the canvas itself and not on the scaled page, so they bring their own factor:
    // 240 x 3 = 720.
    return framework::DialogTemplates::InstantiateMessageDialog(dialogs, name, 3, LanguageManager::GetInstance());
  };
  // The story line's dialogs over the map's own.
  ui->questDescriptionDialog = Dialog<QuestDescriptionDialogView>(quest_views::QuestDescriptionDialogTemplate, p);
  // The leading :: picks the dialog type at global scope.
  ui->chestProgressDialogView = Dialog<::ChestProgressDialog>(chest_views::ChestProgressDialogTemplate, p);
  ui->chestRewardMultiplierBuyView =
      Dialog<ShopConfirmDialogChestMultiplier>(shop_dialogs::ChestMultiplierPrefab, p);
  // The multiplier's offer sits under the chest's prompt, inside its shade:
  // the player reads what the chest is for and what doubles it at once.
  if (auto* chest = ui->chestProgressDialogView.Get(); chest && ui->chestRewardMultiplierBuyView) {
    // Both dialogs are needed for this layout. The chest's own shade stays on, so a second one
    // would darken the map twice. Moving one panel to y = -176 and the other to y = 112 puts their
    // centres 288 apart.
    engine::GameObject& offer = ui->chestRewardMultiplierBuyView->GetGameObject();
    if (auto* shade = offer.FindChild("Shade")) shade->SetActive(false);
    if (auto* panel = offer.FindChild("Panel")) Rect(*panel).SetAnchoredPosition({0, -176});
    if (auto* panel = chest->GetGameObject().FindChild("Panel")) Rect(*panel).SetAnchoredPosition({0, 112});
  }
  ui->dailyRewardDialogView = Dialog<DailyRewardDialogView>(daily_views::DailyRewardDialogTemplate, p);
  ui->giftDialog = Dialog<GiftDialogView>(daily_views::GiftDialogTemplate, p);
  ui->questDialog = Dialog<QuestDialogView>(quest_views::QuestDialogTemplate, p);
  // The video offers and their show, over the map's dialogs.
  auto adView = [p](const char* path) {
    // Returns the object and not a component, because the three ad views have different types. It
    // is hidden at once, and null if the template yields nothing.
    engine::GameObject* go = engine::Templates::Instantiate(path, p);
    if (go) go->SetActive(false);
    return go;
  };
  // A template that gives no object leaves its field as it was; the same holds for the next two.
  if (auto* go = adView(ad_views::AdDialogTemplate)) ui->adDialog = go->GetComponent<AdDialog>();
  if (auto* go = adView(ad_views::AdLoadingTemplate)) ui->adLoadingView = go->GetComponent<AdLoadingView>();
  if (auto* go = adView(ad_views::DesktopAdTemplate)) ui->desktopAdView = go->GetComponent<DesktopAdView>();
  // The hint tour's bubble and start dialog over the map's dialogs: hints
  // switched on in the settings run the tour here.
  ui->tourHintDialog = hints::BuildHintDialog(*p, true);
  ui->tourStartHintDialog = hints::BuildStartHintDialog(*p);
  engine::Transform* menuCanvas = menus::BuildMenuCanvas("LevelMenuMenuDialogsCanvas", 30);
  // Inside this block the name dialogs means the menu dialogs and hides the canvas transform
  // declared above. The settings, pet and video buttons are built only if the menu dialogs exist,
  // yet they are placed on the HUD canvas.
  if (auto* dialogs = menus::BuildMenuDialogs(menuCanvas, nullptr)) {
    dialogs->settingsButton = SettingsButton(hud);
    PetButton(hud, *ui);
    ui->levelMenuTVWidget = TVButton(hud);
    ui->menuDialogs = dialogs;
  }
  // The save's A/B variant is known once the process is up: built at set-up.
  ui->rateDialogContainer = menuCanvas;
  // Uses the outer dialogs canvas captured by the lambda, next to the page and not inside it.
  ui->messageDialog = message("MessageDialog");
  ui->shopMessageDialog = message("ShopMessageDialog");

  // The UI root and the controller share this one cover, which starts hidden. Its canvas number,
  // 100, lies above those of the map, HUD and dialogs.
  ui->cloudCover = menus::BuildResetLoadingView(menus::BuildMenuCanvas("LevelMenuCoverCanvas", 100));
  if (auto* cover = ui->cloudCover.Get()) cover->GetGameObject().SetActive(false);

  // Added once the UI root has been filled, since the controller is given the finished UI root and
  // its cloud cover.
  auto* ctrl = root->AddComponent<LevelMenuCtrl>();
  ctrl->UIManager = ui;
  ctrl->resetLoadingView = ui->cloudCover;
  // The account service shows its save choice here and resets the map through it.
  auto* account = root->AddComponent<online::AccountMenuLink>();
  // Account dialogs are parented to the page, so they get the same scale as the map's own.
  account->dialogParent = p;
  account->soundPlayer = ui;
  // The controller is looked up at call time, so a call that comes after the scene is gone finds
  // none and does nothing. The reset request below is a static call and needs no such lookup.
  account->goToReset = [] {
    if (LevelMenuCtrl* current = LevelMenuCtrl::Current()) current->GoToReset();
  };
  account->requestReset = [] { LevelMenuCtrl::RequestReset(); };
  // The intro's number, 90, is below the cloud cover's 100, and the two loading views use 110,
  // above it.
  ctrl->introPlayerView = intro::BuildZoneIntroPlayer(menus::BuildMenuCanvas("LevelMenuIntroCanvas", 90));
  ctrl->storyLoadingView = stories::BuildStoryLoadingView(menus::BuildMenuCanvas("LevelMenuStoryCanvas", 110));
  ctrl->petSceneLoadingView = menus::BuildPetSceneLoadingView(menus::BuildMenuCanvas("LevelMenuPetLoadingCanvas", 110));
  // Must stay last: it brings the UI root, the controller and the account link to life together,
  // with their links in place.
  root->SetActive(true);
}

// Stores the builder under the scene's name and builds nothing yet, so it has to run before the
// scene is first loaded.
void Register() { engine::SceneManager::RegisterScene(menus::LevelMenuSceneName, BuildLevelMenuScene); }

}  // namespace level_menu
