/*
 * Builds the pet's room in code and runs it from start to hand-over. BuildPetScene creates the
 * camera, the world objects and a stack of canvases, stores references to them in one
 * PetSceneUIManager, and near its end adds a PetSceneLogic that points at that manager. Start then
 * joins the player's meta controller, the shop and the shared data to the manager through a
 * PetSceneCtrl. Dispose takes this apart again, before another scene is loaded or at destruction,
 * whichever comes first. The scene can be loaded by name once Register has run, and CreateEgg
 * relies on the templates that RegisterTemplates registers.
 */
#include "pet/scene/PetScene.h"

#include <type_traits>
#include <utility>

#include "content/ZoneDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/fitters/Fitters.h"
#include "framework/services/FPSManger.h"
#include "framework/services/ProcessComposer.h"
#include "framework/sound/SoundManager.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "level/hints/HintFingerOverHud.h"
#include "level/hints/HintTemplates.h"
#include "board_view/PieceTemplates.h"
#include "level/scenario/UIBlocker.h"
#include "level/CurrentLevel.h"
#include "level/LevelScene.h"
#include "meta/ChestsManager.h"
#include "meta/StoryManager.h"
#include "meta/levelmenu/LevelMenuTemplates.h"
#include "meta/menu/MenuBuilders.h"
#include "meta/menu/MenuScenes.h"
#include "meta/story/StoryLoadingView.h"
#include "items/AnalyticsHelper.h"
#include "online/account/AccountManager.h"
#include "online/KWPlugins.h"
#include "save/SaveManager.h"
#include "shop/ShopManager.h"
#include "shop/dialogs/ShopConfirmDialogTemplates.h"
#include "shop/views/HudBarTemplates.h"
#include "shop/views/ItemWidgetTemplates.h"
#include "shop/screen/ShopScreenTemplates.h"
#include "online/InternetChecker.h"
#include "online/ads/AdViews.h"
#include "online/ads/AdsManager.h"
#include "framework/services/DeviceInputManager.h"

namespace pet_scene {

namespace {
std::shared_ptr<spdlog::logger> Log() { return engine::Log::Get("PetScene"); }
// The logic whose Start ran last, or null. It does not own the object: OnDestroy clears it, so
// code that asks through Current() must expect null before Start and after the scene is gone.
PetSceneLogic* current = nullptr;

using namespace menus::build;

std::shared_ptr<engine::Sprite> Ui(const char* name) { return LoadPetSprite({UiAtlas, name}); }

// A round icon button of the pet's panel.
GameObject* IconButton(const char* name, Transform* parent, const char* icon, At at, Anchor anchor,
                       std::function<void()> onClick, float size = 128) {
  // One number serves for both sides, so the icon is square: 128 by default, 112 for the back
  // button, 150 for the search button.
  GameObject* go = Box(name, parent, Size{size, size}, at, anchor);
  auto* image = go->AddComponent<engine::Image>(Ui(icon));
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  button->OnClick().AddListener(std::move(onClick));
  return go;
}

// Hangs a badge on the top right corner of a button, 10 units in from each edge. It ignores
// raycasts, so a tap on the badge still reaches the button below. It is returned active; the
// caller keeps the reference to show or hide it.
GameObject* Mark(GameObject* on) {
  GameObject* mark = Box("ExclamationMark", &on->GetTransform(), Size{48, 48}, At{-10, -10}, Anchor{1, 1});
  mark->AddComponent<engine::Image>(Ui("exclamation"))->SetRaycastTarget(false);
  return mark;
}

// Makes a text that starts empty and hands it back through out, so the reference is filled by the
// time the call returns. The text may shrink to half its font size: font 40 passes 40 and 20 to
// FittedText. The returned object can be ignored when only the text matters.
GameObject* Label(const char* name, Transform* parent, Size size, At at, Anchor anchor, int font,
                  engine::Ref<engine::Text>& out, Color color = Color::White()) {
  GameObject* go = Box(name, parent, size, at, anchor);
  out = engine::Ref<engine::Text>(FittedText(go, "", font, font / 2, color));
  return go;
}

// A window in the middle: the dim cover, the panel, a text and its buttons.
GameObject* Window(const char* name, Transform* parent, Size size, engine::Ref<engine::Text>& text) {
  // The panel is added after anything DimmedScreen made, so it is the last child of the root, and
  // WindowButton depends on that. The text leaves room for buttons below: in a 600 x 460 panel it
  // is 520 x 270, raised by 40, and spans -95 to 175 of a panel that spans -230 to 230.
  GameObject* root = DimmedScreen(name, parent);
  GameObject* panel = Panel(&root->GetTransform(), size);
  Label("Text", &panel->GetTransform(), Size{size.w - 80, size.h - 190}, At{0, 40}, Anchor::Centre(), 40, text, kInk);
  return root;
}

// Adds a button to a window made by Window and connects its click. The place is measured from the
// panel's centre: at y -150 a button 100 high spans -200 to -100, just under the text of a panel
// 460 high.
engine::Button* WindowButton(GameObject* window, const char* name, const std::string& label, At at,
                             Color face, std::function<void()> onClick) {
  // Finds the panel as the last child of the window's root. Adding another child to the root
  // before this call would put the button in that child instead.
  Transform* panel = window->GetTransform().Children().back();
  auto* view = TextButton(name, panel, Size{260, 100}, at, "Sprites/UI/button_green", face, 40);
  SetLabel(view->TargetText, label);
  auto* button = view->GetGameObject().GetComponent<engine::Button>();
  button->OnClick().AddListener(std::move(onClick));
  return button;
}

// The lambda runs for each chest that is instantiated, not at registration. The containers for
// rewards and effects become siblings of the chest, not children, so neither its scale of 1.4 nor
// its inactive state reaches them.
void RegisterChestTemplate() {
  engine::Templates::Register(ChestTemplate, [](Transform* parent) {
    GameObject* go = GameObject::Create(ChestTemplate, parent);
    auto* chest = go->AddComponent<PetSearchRewardChestView>();
    // The renderer gets no sprite here, so the chest has no picture until one is assigned. Order
    // 30 puts it in front of the pet's parts (10 to 14) and the egg's shell (25).
    chest->chestRenderer = go->AddComponent<engine::SpriteRenderer>();
    chest->chestRenderer->SetSortingOrder(30);
    go->AddComponent<engine::BoxCollider2D>()->SetSize({1.5f, 1.3f});
    go->GetTransform().SetLocalScale({1.4f, 1.4f, 1});
    GameObject* rewards = GameObject::Create("Rewards", parent);
    GameObject* effects = GameObject::Create("Effects", parent);
    chest->rewardsContainer = engine::Ref<Transform>(&rewards->GetTransform());
    chest->rewardsEffectsContainer = engine::Ref<Transform>(&effects->GetTransform());
    // The factory leaves the chest switched off, so it can be filled in before it is shown.
    go->SetActive(false);
    return go;
  });
}

// Gives the egg two separate children, the shell and a container for a pet, so either can be moved
// or hidden without the other.
void RegisterEggTemplate() {
  engine::Templates::Register(EggTemplate, [](Transform* parent) {
    GameObject* go = GameObject::Create(EggTemplate, parent);
    auto* egg = go->AddComponent<PetEggView>();
    GameObject* pet = GameObject::Create("PetViewContainer", &go->GetTransform());
    egg->PetViewContainer = engine::Ref<Transform>(&pet->GetTransform());
    GameObject* shell = GameObject::Create("Egg", &go->GetTransform());
    egg->eggRenderer = shell->AddComponent<engine::SpriteRenderer>(engine::Resources::LoadSprite("Sprites/PetScene/egg"));
    // Order 25 is above the pet's own 10 to 14, so a pet placed in the container is covered as
    // long as the shell is visible.
    egg->eggRenderer->SetSortingOrder(25);
    go->SetActive(false);
    return go;
  });
}

// The pet: its five parts around the body, with the touch collider.
PetView* BuildPet(Transform* parent) {
  GameObject* go = GameObject::Create("PetView", parent);
  go->SetLayer(PetLayer);
  auto* view = go->AddComponent<PetView>();
  // Each part is named, and its position is relative to the pet's root, which is also the origin
  // of the body.
  auto part = [view](const char* part, const char* sprite, engine::Vector3 at, int order) {
    view->AddPart(part, LoadPetSprite({"Sprites/PetScene/Pet/pet_base", sprite}), at, order);
  };
  // The orders decide what overlaps: the tail (10) is behind the body (12), and the ears (13) are
  // over the body but behind the head (14), which covers their lower ends. Both ears can share 13
  // because they stand apart, at -0.42 and 0.42.
  part("Tail", "tail", {0.7f, -0.05f, 0}, 10);
  part("Body", "body", {0, 0, 0}, 12);
  part("LeftEar", "left_ear", {-0.42f, 1.35f, 0}, 13);
  part("RightEar", "right_ear", {0.42f, 1.35f, 0}, 13);
  part("Head", "head", {0, 0.85f, 0}, 14);
  // One box on the root takes touches for the whole figure. With the offset of 0.5 it spans -0.6
  // to 1.6 in height and -0.65 to 0.65 in width, so it reaches from below the body's centre to
  // above the ears' centres at 1.35.
  auto* collider = go->AddComponent<engine::BoxCollider2D>();
  collider->SetSize({1.3f, 2.2f});
  collider->SetOffset({0, 0.5f});
  return view;
}

// Builds one cell of the carousel. The index is fixed in the click handler, so it has to equal the
// cell's position in ui->carouselWidgets; the caller's loop ensures this by appending the cells in
// order.
CarouselWidget* BuildCarouselWidget(Transform* parent, float x, PetSceneUIManager* ui, std::size_t index) {
  GameObject* go = Box("Widget" + std::to_string(index), parent, Size{170, 190}, At{x, 20});
  auto* widget = go->AddComponent<CarouselWidget>();
  auto* frame = go->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/blank_white"));
  frame->SetColor({1, 1, 1, 0.85f});
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(frame);
  // The handler captures a checked reference instead of the bare pointer, and the click is dropped
  // when the reference is empty.
  engine::Ref<PetSceneUIManager> self(ui);
  button->OnClick().AddListener([self, index] {
    if (self) self->OnCarouselWidget(index);
  });
  widget->frame = engine::Ref<engine::Image>(frame);
  GameObject* preview = Box("Preview", &go->GetTransform(), Size{140, 140}, At{0, 14});
  widget->preview = engine::Ref<engine::Image>(preview->AddComponent<engine::Image>());
  // The preview and the lock lie over the frame, which is the button's graphic. With raycasts off
  // they do not take the taps meant for it.
  widget->preview->SetRaycastTarget(false);
  GameObject* lock = Box("Lock", &go->GetTransform(), Size{70, 70}, At{46, 46});
  auto* lockImage = lock->AddComponent<engine::Image>(Ui("slot_locked"));
  lockImage->SetRaycastTarget(false);
  widget->lock = engine::Ref<engine::Image>(lockImage);
  lock->SetActive(false);
  Label("Line", &go->GetTransform(), Size{160, 40}, At{0, -72}, Anchor::Centre(), 28, widget->price, kInk);
  // The unlock information occupies exactly the same strip as the price label, 160 x 40 at y -72.
  // Showing both with content at once would draw one over the other.
  GameObject* unlock = Box("UnlockInfo", &go->GetTransform(), Size{160, 40}, At{0, -72});
  widget->unlockInfoContainer = engine::Ref<Transform>(&unlock->GetTransform());
  return widget;
}

}  // namespace

// ---- the scene's logic ------------------------------------------------------------------------------

PetSceneLogic* PetSceneLogic::Current() { return current; }

// Translates a pet event into the form the game's analytics takes. Should a key occur twice in the
// event, the later value replaces the earlier one.
void PetSceneLogic::Analytics::Enqueue(PetAnalyticsEvent event) {
  AnalyticsBody body;
  for (auto& [key, value] : event.Body) body.insert_or_assign(key, AnalyticsValue{value});
  AnalyticsHelper::GetInstance().EnqueueEvent(event.Name, std::move(body));
}

// The static object is made on the first call and lasts until the process ends. That is why its
// address can be given to the meta controller, which stays with the player after this scene has
// been destroyed.
IPetAnalytics& PetSceneLogic::ProcessAnalytics() {
  static Analytics analytics;
  return analytics;
}

// Without a sound manager the request is silently dropped, so callers need no check of their own.
void PetSceneLogic::Sounds::PlaySound(framework::TypeAudio type) {
  if (auto* sound = framework::SoundManager::GetInstance()) sound->PlaySound(type);
}

// The scene may be the first of the process: it finds what the map would
// have left.
void PetSceneLogic::EnsureIndependentLaunch() { framework::Process().EnsureComposed(); }

// Sets only the frame rate. The ui and petSceneLoadingView references are assigned by
// BuildPetScene after it has added this component, so work that needs them waits for Start.
void PetSceneLogic::Awake() {
  framework::FPSManger::GetInstance().SetTargetFrameRate(framework::FPSManger::FPSPreset::Game);
}

// The order matters: the process is composed first, then the services are gathered, the controller
// is made from them, the manager's callbacks are set, and only then are the manager and at last
// the controller started. Init takes the controller by reference, so ctrl_ must exist before it.
void PetSceneLogic::Start() {
  current = this;
  EnsureIndependentLaunch();
  Player& player = Player::GetInstance();
  // A borrowed pointer: the controller belongs to the player, and this scene never deletes it.
  meta_ = &player.GameMetaCtrl();
  // The meta controller lives with the player: its analytics must outlive this scene.
  meta_->SetAnalyticsHelper(&ProcessAnalytics());
  shop_ = std::make_unique<ShopManagerPetShop>(ShopManager::GetInstance());
  commonData_ = ::CommonData::ForScene(nullptr);
  // The pet's room tells no quest.
  commonData_.QuestManager = nullptr;
  // Without a manager Start stops here: there is no controller, no login check and no ad setup.
  // Dispose still runs later, which is why it tests each of these before touching it.
  PetSceneUIManager* root = ui.Get();
  if (!root) {
    Log()->error("The pet scene has no UI root");
    return;
  }
  // The manager also serves as the scene's sound manager. It receives the address of this object's
  // member, so commonData_ has to stay alive and in place for as long as the manager uses it.
  commonData_.SoundManager = root;
  root->commonData = &commonData_;
  // The services are passed as bare pointers and the controller does not receive ownership of
  // them. The sounds and the shop adapter are held by this object, so they must not be replaced
  // while ctrl_ exists.
  PetSceneCtrl::Services services;
  services.Analytics = &ProcessAnalytics();
  services.Sounds = &sounds_;
  services.Notifications = &PetNotifications();
  services.Shop = shop_.get();
  ctrl_ = std::make_unique<PetSceneCtrl>(*meta_, *root, services);
  // The manager stores the callbacks below and may hold them longer than this object lives, so
  // they capture a reference that is tested at each call instead of this.
  engine::Ref<PetSceneLogic> self(this);
  root->onBack = [self] {
    if (self) self->GoToLevelMenu();
  };
  root->onStartLevel = [self](std::shared_ptr<Level> level, const std::vector<SuperBundleType>& selected,
                              std::shared_ptr<Level> next, level_menu::LevelCardPanel* card) {
    if (self) self->StartLevel(std::move(level), selected, std::move(next), card);
  };
  // The loading view is optional. It is prepared now but hidden, since it is wanted only on the
  // way out; GoToLevelMenu has its own path for when it is absent.
  if (auto* loading = petSceneLoadingView.Get()) {
    loading->Init(&commonData_);
    loading->GetGameObject().SetActive(false);
  }
  root->Init(*ctrl_, *meta_, sounds_, *shop_);
  // The pet's model belongs to the meta controller and outlives the scene, while the view does
  // not. Dispose therefore has to take this pointer back.
  meta_->GetPet().SetPetView(root->petView.Get());
  root->OnSceneStart();
  // Comes after the manager's Init and OnSceneStart, so the controller starts on a screen that is
  // already wired to it.
  ctrl_->Start();
  // The cloud copy stays in step while the pet is shown, as on the map.
  online::AccountManager::GetInstance().EnsureLogin(true);
  // Remembers that there is a check to cancel. Dispose clears the flag as it reads it, and a Start
  // that ended early leaves nothing to cancel.
  loginCheckStarted_ = true;
  PrepareAds(player);
}

// A life video is loaded only while the player can take one more life.
void PetSceneLogic::PrepareAds(Player& player) {
  // The placements are reset before the choice, so one requested earlier does not carry over. A
  // player who has room for one more life gets LifeVideo added; a player who cannot admit one gets
  // no placement here. The choice is made once, at Start, and the ad manager is ensured after it.
  AdsManager& ads = AdsManager::GetInstance();
  ads.SetPlayer(&player);
  ads.EnsureInitialize();
  ads.ResetActiveLoadPlacements();
  if (player.CanAdmitItem(ItemSubtype(ItemType::Life), 1)) ads.AddActiveLoadPlacements(AdPlacement::LifeVideo);
  ads.EnsureActiveAdManager();
}

// Normally reached twice, first from GoToScene and again from OnDestroy. The flag is set before
// any work, so the second call, or one made from within the first, returns at once.
void PetSceneLogic::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  // Before the next scene starts its own check.
  if (std::exchange(loginCheckStarted_, false)) online::AccountManager::GetInstance().CancelEnsureLogin();
  // In GoToLevelMenu this view is still asked to load the next scene after Dispose has finished,
  // so the call here must leave it able to do so.
  if (auto* loading = petSceneLoadingView.Get()) loading->OnSceneDectroyed();
  // The controller goes first, while the manager it was built on still exists.
  if (ctrl_) ctrl_->Dispose();
  if (auto* root = ui.Get()) root->Dispose();
  // Clears the model's view only if it is still the one of this scene. If another scene has
  // already given the pet its own view, that one must stay.
  if (meta_ && meta_->GetPet().PetView() && ui.Get() && meta_->GetPet().PetView() == ui->petView.Get())
    meta_->GetPet().SetPetView(nullptr);
}

// Covers the ways out that do not pass through GoToScene. The pointer is cleared only if it is
// still this object, because a following scene's logic may already have put itself there.
void PetSceneLogic::OnDestroy() {
  Dispose();
  if (current == this) current = nullptr;
}

// Disposes before it loads, so that the login check and the pet's view are released before the
// next scene claims them. The function is called right away, within this call.
void PetSceneLogic::GoToScene(const std::function<void()>& load) {
  Dispose();
  load();
}

void PetSceneLogic::GoToLevelMenu() {
  ProcessAnalytics().Enqueue({"pet_scene_closed", {}});
  // A copy of the reference goes into the lambda, which then needs nothing from this object,
  // already disposed by the time it runs.
  engine::Ref<menus::PetSceneLoadingView> loading = petSceneLoadingView;
  GoToScene([loading] {
    // A true result means the loading view has taken over the change of scene. If the view is
    // missing or declines, the menu is loaded directly, so the back button works either way.
    if (auto* view = loading.Get(); view && view->LoadScene(LevelMenuSceneName)) return;
    engine::SceneManager::LoadScene(LevelMenuSceneName);
  });
}

// Goes from the chosen card to the level in three steps: load the level's full data, make it the
// current level, change scene. A failure in either of the first two leaves the pet's scene running
// undisturbed, since nothing is disposed before GoToLevel.
void PetSceneLogic::StartLevel(std::shared_ptr<Level> level, const std::vector<SuperBundleType>& selected,
                               std::shared_ptr<Level> nextLevel, level_menu::LevelCardPanel* levelCard) {
  if (!level) return;
  try {
    ZoneDataManager::EnsureLevelDataFullLoad(*level);
  } catch (const std::exception& e) {
    Log()->error("Level {} cannot be loaded: {}", level->Id(), e.what());
    // Gives the play button back after a failed load, so the player can try again or choose
    // something else. The card may be null when the start did not come from one.
    if (levelCard) levelCard->EnablePlayButton();
    return;
  }
  // The level is moved from here on and must not be read after this call; GoToLevel takes it from
  // CurrentLevel instead.
  if (!level_menu::MakeCardLevelCurrent(levelCard, CurrentLevel::GetInstance(), std::move(level),
                                        &Player::GetInstance().Inventory().SuperBundleMngr(), selected,
                                        std::move(nextLevel)))
    return;
  GoToLevel();
}

void PetSceneLogic::GoToLevel() {
  AnalyticsBody body;
  const auto& level = CurrentLevel::GetInstance().Level;
  // Reports 0 as the number when there is no current level, so the field is present in the event
  // either way.
  body.insert_or_assign("LevelNumber", level ? level->Number() : int64_t{0});
  AnalyticsHelper::GetInstance().EnqueueEvent("load_level", std::move(body));
  GoToScene([] {
    if (engine::SceneManager::HasScene(level_scene::kSceneName))
      engine::SceneManager::LoadScene(level_scene::kSceneName);
    else
      Log()->error("No scene \"{}\" to play the level in", level_scene::kSceneName);
  });
}

// ---- the scene ----------------------------------------------------------------------------------------

void RegisterTemplates() {
  RegisterSkinUnlockViewTemplates();
  SearchConfirmationDialog::RegisterTemplate();
  RegisterChestTemplate();
  RegisterEggTemplate();
}

PetView* BuildPetView(engine::Transform* parent) { return BuildPet(parent); }

// Returns a new egg from the registered template. The template's factory leaves the egg inactive.
PetEggView* CreateEgg(engine::Transform* parent) {
  return engine::Templates::Instantiate<PetEggView>(EggTemplate, parent);
}

// Builds from the back to the front. The number given to each canvas is its layer: 0 the main
// screen, 10 the HUD, 15 rewards, 20 windows, 25 shop and level card, 30 menu dialogs, 40
// tutorials, 100 loading. A new canvas has to fit between these to be covered by the right ones.
// Most parts are stored in ui as soon as they are made, and later steps read them back from there.
void BuildPetScene() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetBackgroundColor({0.43f, 0.3f, 0.25f, 1});
  camera->SetOrthographicSize(PetSceneUIManager::CameraSize);
  auto* scaler = cameraObject->AddComponent<framework::CameraScaler>();
  scaler->scaleCamera = engine::Ref<engine::Camera>(camera);
  // The room is laid out for a 720 x 1280 screen at 100 pixels a unit.
  GameObject* sizeRect = engine::RectTransform::CreateObject("SizeRectView", &cameraObject->GetTransform());
  auto& sizeRt = static_cast<engine::RectTransform&>(sizeRect->GetTransform());
  // An orthographic size is half the height of the view, hence the doubling. The width is 720
  // pixels at 100 a unit, 7.2; by the same measure 1280 pixels are 12.8 units.
  sizeRt.SetSizeDelta({7.2f, 2 * PetSceneUIManager::CameraSize});
  // Static, so building the scene again reuses the one-pixel sprite instead of making a new
  // texture each time.
  static const auto backPixel =
      engine::Sprite::FromTexture(engine::Texture::Solid(1, 1, Color::White(), "pet_back_pixel"), 1);
  // A plain backdrop in the camera's own background colour. At order -20 it lies behind the wall
  // (-10), so it shows only where the wall's picture does not reach.
  GameObject* envelope = GameObject::Create("CameraScalerEnvelopView");
  envelope->GetTransform().SetLocalScale({2, 1, 1});
  auto* envelopeRenderer = envelope->AddComponent<engine::SpriteRenderer>(backPixel);
  envelopeRenderer->SetColor({0.43f, 0.3f, 0.25f, 1});
  envelopeRenderer->SetSortingOrder(-20);

  // The room, its slots and the pet in world units.
  GameObject* room = GameObject::Create("Room");
  auto* wall = room->AddComponent<engine::SpriteRenderer>(engine::Resources::LoadSprite("Sprites/PetScene/room"));
  wall->SetSortingOrder(-10);
  GameObject* slots = GameObject::Create("Slots", &room->GetTransform());
  GameObject* petContainer = GameObject::Create("PetContainer", &room->GetTransform());
  petContainer->GetTransform().SetLocalPosition({0, -2.9f, 0});
  PetView* pet = BuildPet(&petContainer->GetTransform());
  GameObject* chests = GameObject::Create("TreasureChestContainer", &room->GetTransform());
  chests->GetTransform().SetLocalPosition({-0.9f, -3.3f, 0});
  // The slot buttons stand in the room but belong to decoration mode, so they start hidden.
  GameObject* slotButtons = GameObject::Create("SlotButtons", &room->GetTransform());
  slotButtons->SetActive(false);

  // The main canvas object also carries the manager, the internet checker, the dispatcher and the
  // scene's logic, so these components share one lifetime.
  Transform* canvas = menus::BuildMenuCanvas("PetSceneCanvas", 0);
  auto* ui = canvas->GetGameObject().AddComponent<PetSceneUIManager>();
  engine::Ref<PetSceneUIManager> self(ui);
  // Turns a manager method without arguments into a click handler. The handler holds a checked
  // reference and the method pointer, and does nothing once the reference is empty.
  auto call = [self](void (PetSceneUIManager::*method)()) {
    return [self, method] {
      if (self) (self.Get()->*method)();
    };
  };
  ui->sceneCamera = engine::Ref<engine::Camera>(camera);
  ui->cameraScaler = engine::Ref<framework::CameraScaler>(scaler);
  ui->sizeRectView = engine::Ref<engine::RectTransform>(&sizeRt);
  ui->cameraScalerEnvelopView = engine::Ref<engine::SpriteRenderer>(envelopeRenderer);
  // Despite its name, roomRoot refers to the Slots object below Room, not to Room itself; the pet
  // and the chests are its siblings and are not under it.
  ui->roomRoot = engine::Ref<Transform>(&slots->GetTransform());
  ui->petContainer = engine::Ref<Transform>(&petContainer->GetTransform());
  ui->treasureChestContainer = engine::Ref<Transform>(&chests->GetTransform());
  ui->slotButtonsContainer = engine::Ref<Transform>(&slotButtons->GetTransform());
  ui->petView = engine::Ref<PetView>(pet);

  // The HUD: back, the counters and the status timer.
  ui->backButton = engine::Ref<GameObject>(
      IconButton("BackButton", canvas, "back", At{80, -80}, Anchor{0, 1}, call(&PetSceneUIManager::OnClickReturnToLevelMenuButton), 112));
  // The HUD bars along the top, right of the back button, as on the map.
  Transform* hud = menus::BuildMenuCanvas("PetSceneHudCanvas", 10);
  // Places a bar by the screen's top left corner, at the given distance from the left and 60 below
  // the top, at 85 percent size. If the template yields nothing, the result is null, the matching
  // reference in ui stays empty and the build goes on.
  auto hudBar = [hud](std::string_view prefab, float x) -> GameObject* {
    GameObject* go = engine::Templates::Instantiate(prefab, hud);
    if (!go) return nullptr;
    auto& rect = RectOf(*go);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetAnchoredPosition({x, -60});
    rect.SetLocalScale({0.85f, 0.85f, 1});
    return go;
  };
  if (GameObject* go = hudBar(shop_views::HudBarTemplates::CrystalBar, 222))
    ui->crystalBarView = engine::Ref<shop_views::ItemBarView>(go->GetComponent<shop_views::ItemBarView>());
  if (GameObject* go = hudBar(shop_views::HudBarTemplates::LifeBar, 422))
    ui->lifeBarView = engine::Ref<shop_views::ItemBarView>(go->GetComponent<shop_views::ItemBarView>());
  if (GameObject* go = hudBar(shop_views::HudBarTemplates::StarBar, 620))
    ui->starBarView = engine::Ref<shop_views::StarBarView>(go->GetComponent<shop_views::StarBarView>());
  if (auto* life = ui->lifeBarView.Get()) {
    ui->lifeRegenTimer = engine::Ref<shop_views::LifeRegenTimer>(
        life->GetGameObject().GetComponentInChildren<shop_views::LifeRegenTimer>());
    // No hat window here: the bar keeps its own countdown only.
    if (auto* regen = ui->lifeRegenTimer.Get()) {
      // The two hat window parts are hidden before the pointers to them are cleared, because
      // afterwards the timer no longer leads to them. Either may be null already.
      if (auto* label = regen->timerLabelTextHatWindow) label->GetGameObject().SetActive(false);
      if (auto* timerView = regen->timerTextViewHatWindow) timerView->GetGameObject().SetActive(false);
      regen->timerLabelTextHatWindow = nullptr;
      regen->timerTextViewHatWindow = nullptr;
    }
  }
  GameObject* timer = Box("TimerWidget", canvas, Size{660, 120}, At{0, -200}, Anchor{0.5f, 1});
  // Nearly opaque: the caption reads on the band, not over the wall's picture behind it.
  timer->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/blank_white"))
      ->SetColor({0.18f, 0.12f, 0.08f, 0.88f});
  ui->timerWidget = engine::Ref<GameObject>(timer);
  // The caption keeps a margin inside the band on every side and above the
  // bar; a long one shrinks to fit.
  Label("Caption", &timer->GetTransform(), Size{580, 34}, At{0, 31}, Anchor::Centre(), 30, ui->timerCaption);
  // Inside the band, which spans -60 to 60, the bar takes -50 to 2 and the caption above it 14 to
  // 48. That leaves 12 units between them, 12 over the caption and 10 under the bar; a change to
  // one height has to keep this balance.
  GameObject* bar = Box("Bar", &timer->GetTransform(), Size{400, 52}, At{0, -24});
  auto* back = bar->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/PetScene/timer_back"));
  back->SetType(engine::ImageType::Sliced);
  GameObject* fill = Box("Fill", &bar->GetTransform(), Size{400, 52});
  auto* fillImage = fill->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/PetScene/timer_fill"));
  // A filled image shows a part of its picture, counted along the horizontal, so progress is set
  // as a fraction and the object keeps its full 400 x 52.
  fillImage->SetType(engine::ImageType::Filled);
  fillImage->SetFillMethod(engine::FillMethod::Horizontal);
  ui->timerFill = engine::Ref<engine::Image>(fillImage);
  Label("Time", &bar->GetTransform(), Size{360, 50}, At{0, 0}, Anchor::Centre(), 34, ui->timerText);

  // The pet's panel along the bottom.
  GameObject* panel = Box("PetUIView", canvas, Size{720, 180}, At{0, 120}, Anchor{0.5f, 0});
  ui->petUIView = engine::Ref<GameObject>(panel);
  Transform* p = &panel->GetTransform();
  ui->feedButton = engine::Ref<GameObject>(IconButton("FeedButton", p, "feed", At{-240, 0}, Anchor::Centre(), call(&PetSceneUIManager::OnClickPetFeedButton)));
  // Heal stands on the very same spot as feed, at -240, and both are created active. Only one of
  // the two should be visible at a time, depending on what the pet needs.
  ui->healButton = engine::Ref<GameObject>(IconButton("HealButton", p, "heal", At{-240, 0}, Anchor::Centre(), call(&PetSceneUIManager::OnClickPetHealButton)));
  GameObject* decor = IconButton("DecorButton", p, "decor", At{-80, 0}, Anchor::Centre(), call(&PetSceneUIManager::OnClickEnterDecorationMode));
  ui->decorButton = engine::Ref<GameObject>(decor);
  ui->newRoomSlotMark = engine::Ref<GameObject>(Mark(decor));
  GameObject* skin = IconButton("SkinButton", p, "skin", At{80, 0}, Anchor::Centre(), call(&PetSceneUIManager::OnClickSelectSkin));
  ui->skinButton = engine::Ref<GameObject>(skin);
  ui->newSkinMark = engine::Ref<GameObject>(Mark(skin));

  // The treasure search widget on the right.
  GameObject* search = Box("TreasureSearchWidget", canvas, Size{300, 260}, At{-170, 770}, Anchor{1, 0});
  search->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/blank_white"))
      ->SetColor({0.18f, 0.12f, 0.08f, 0.55f});
  ui->searchWidget = engine::Ref<GameObject>(search);
  // The ready view and the rest view fill the same 300 x 260 box and are meant to alternate; the
  // rest view is switched off below, so the widget starts with the search button.
  GameObject* ready = Box("SearchReadyView", &search->GetTransform(), Size{300, 260});
  ui->searchReadyView = engine::Ref<GameObject>(ready);
  auto* searchWidgetView = search->AddComponent<PetTreasureSearchWidget>();
  // The buttons in this box call the widget itself and not the manager, so they use their own
  // checked reference in place of the call helper.
  engine::Ref<PetTreasureSearchWidget> widgetRef(searchWidgetView);
  ui->treasureSearchWidget = widgetRef;
  GameObject* searchButton = IconButton("SearchButton", &ready->GetTransform(), "search", At{0, 40}, Anchor::Centre(), [widgetRef] {
    if (widgetRef) widgetRef->OnStartTreasureSearchClicked();
  }, 150);
  ui->searchButton = engine::Ref<GameObject>(searchButton);
  ui->searchMark = engine::Ref<GameObject>(Mark(searchButton));
  Label("SearchText", &ready->GetTransform(), Size{300, 60}, At{0, -80}, Anchor::Centre(), 36, ui->searchButtonText);
  GameObject* rest = Box("RestView", &search->GetTransform(), Size{300, 260});
  ui->restView = engine::Ref<GameObject>(rest);
  Box("Moon", &rest->GetTransform(), Size{120, 120}, At{-50, 60})->AddComponent<engine::Image>(Ui("rest"));
  IconButton("RestHelpButton", &rest->GetTransform(), "help", At{80, 70}, Anchor::Centre(), [widgetRef] {
    if (widgetRef) widgetRef->OnRestHelpButtonClicked();
  }, 80);
  Label("RestText", &rest->GetTransform(), Size{300, 70}, At{0, -30}, Anchor::Centre(), 28, ui->restText);
  Label("RestTimer", &rest->GetTransform(), Size{300, 60}, At{0, -90}, Anchor::Centre(), 40, ui->restTimerText);
  rest->SetActive(false);
  // The widget shares the objects already stored in ui. These lines copy references, so they must
  // stay after the buttons and labels above are made; moved up, they would copy empty ones.
  searchWidgetView->treasureSearchButton = ui->searchButton;
  searchWidgetView->exclamationMarkView = ui->searchMark;
  searchWidgetView->searchReadyView = ui->searchReadyView;
  searchWidgetView->restView = ui->restView;
  searchWidgetView->treasureSearchButtonText = ui->searchButtonText;
  searchWidgetView->restTimerView = ui->restTimerText;
  searchWidgetView->restTextView = ui->restText;
  Label("ChestHint", canvas, Size{600, 70}, At{0, 560}, Anchor{0.5f, 0}, 40, ui->chestHint);

  // The chest's rewards over the room, under the pet's windows.
  ui->rewardsCanvas = engine::Ref<Transform>(menus::BuildMenuCanvas("PetSceneRewardsCanvas", 15));

  // The search in progress.
  GameObject* searching = Box("TreasureSearchInProgressDialog", canvas, Size{560, 320}, At{0, 60});
  ui->searchDialog = engine::Ref<GameObject>(searching);
  Panel(&searching->GetTransform(), Size{560, 320});
  Box("Icon", &searching->GetTransform(), Size{120, 120}, At{0, 70})->AddComponent<engine::Image>(Ui("search"));
  Label("Title", &searching->GetTransform(), Size{480, 60}, At{0, -20}, Anchor::Centre(), 38, ui->searchDialogTitle, kInk);
  Label("Timer", &searching->GetTransform(), Size{480, 70}, At{0, -90}, Anchor::Centre(), 50, ui->searchDialogTimer, kInk);
  auto* searchingView = searching->AddComponent<TreasureSearchInProgressDialogView>();
  // Uses the text that the Timer label has just filled in. The dialog's view and the manager thus
  // refer to the same text object.
  searchingView->timerView = ui->searchDialogTimer;
  ui->searchInProgressDialogView = engine::Ref<TreasureSearchInProgressDialogView>(searchingView);

  // Decoration mode: the close button (the slot buttons stand in the room).
  GameObject* overlay = FullScreen("RoomDecorationOverlay", canvas);
  ui->decorationOverlay = engine::Ref<GameObject>(overlay);
  IconButton("CloseButton", &overlay->GetTransform(), "back", At{80, 200}, Anchor{0, 0}, call(&PetSceneUIManager::OnClickHideDecorationOverlay), 112);

  // The carousel of skins and room objects.
  GameObject* carousel = Box("SelectionPanel", canvas, Size{720, 330}, At{0, 170}, Anchor{0.5f, 0});
  ui->carousel = engine::Ref<GameObject>(carousel);
  carousel->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/blank_white"))->SetColor({0.2f, 0.16f, 0.3f, 0.85f});
  // The three cells stand at -200, 0 and 200. Each is 170 wide, so 30 units are left between
  // neighbours. The loop's i is both the index a click reports and the position in
  // carouselWidgets.
  for (std::size_t i = 0; i < 3; ++i)
    ui->carouselWidgets.push_back(BuildCarouselWidget(&carousel->GetTransform(), -200.0f + 200.0f * static_cast<float>(i), ui, i));
  // The arrows have a parent of their own, so both can be hidden together. At 330 and 60 wide, the
  // right one spans 300 to 360: it ends at the panel's edge and stays 15 clear of the third cell,
  // which ends at 285.
  GameObject* arrows = Box("Arrows", &carousel->GetTransform(), Size{720, 100}, At{0, 20});
  ui->carouselArrows = engine::Ref<GameObject>(arrows);
  auto* left = TextButton("Previous", &arrows->GetTransform(), Size{60, 100}, At{-330, 0}, "Sprites/UI/button_blue", kBlueFace, 44);
  SetLabel(left->TargetText, "<");
  left->GetGameObject().GetComponent<engine::Button>()->OnClick().AddListener(call(&PetSceneUIManager::OnCarouselPrevious));
  auto* right = TextButton("Next", &arrows->GetTransform(), Size{60, 100}, At{330, 0}, "Sprites/UI/button_blue", kBlueFace, 44);
  SetLabel(right->TargetText, ">");
  right->GetGameObject().GetComponent<engine::Button>()->OnClick().AddListener(call(&PetSceneUIManager::OnCarouselNext));
  auto* apply = TextButton("Apply", &carousel->GetTransform(), Size{220, 80}, At{120, -120}, "Sprites/UI/button_green", kGreenFace, 36);
  // The text is read once, while the scene is built, so this label does not follow a later change
  // of language by itself.
  SetLabel(apply->TargetText, LanguageManager::GetInstance().GetText(framework::DialogTemplates::OkTextId, true));
  apply->GetGameObject().GetComponent<engine::Button>()->OnClick().AddListener(call(&PetSceneUIManager::OnCarouselApply));
  auto* cancel = TextButton("Cancel", &carousel->GetTransform(), Size{220, 80}, At{-120, -120}, "Sprites/UI/button_blue", kGreyFace, 36);
  SetLabel(cancel->TargetText, LanguageManager::GetInstance().GetText(framework::DialogTemplates::CloseTextId, true));
  cancel->GetGameObject().GetComponent<engine::Button>()->OnClick().AddListener(call(&PetSceneUIManager::OnCarouselCancel));
  ui->carouselCancel = engine::Ref<GameObject>(&cancel->GetGameObject());

  // The windows.
  Transform* windows = menus::BuildMenuCanvas("PetSceneDialogsCanvas", 20);
  auto& lang = LanguageManager::GetInstance();
  GameObject* message = Window("MessageDialog", windows, Size{600, 460}, ui->messageText);
  WindowButton(message, "OkButton", lang.GetText(framework::DialogTemplates::OkTextId, true), At{0, -150}, kGreenFace, call(&PetSceneUIManager::OnClickMessageOk));
  ui->messageDialog = engine::Ref<GameObject>(message);
  ui->uiRoot = engine::Ref<Transform>(windows);
  // No panel is built for this dialog here, just an inactive object that carries the component.
  GameObject* heal = GameObject::Create("PetHealConfirmDialog", windows);
  heal->SetActive(false);
  ui->petHealConfirmDialog = engine::Ref<PetHealConfirmDialog>(heal->AddComponent<PetHealConfirmDialog>());
  GameObject* name = Window("PetNameInputDialog", windows, Size{600, 520}, ui->nameText);
  // The same lookup as in WindowButton: the panel is the last child. The input field has to go
  // into the panel and not into the root, or the field would become the last child and the OK
  // button below would land in it.
  Transform* namePanel = name->GetTransform().Children().back();
  GameObject* field = Box("InputField", namePanel, Size{480, 84}, At{0, -20});
  field->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/blank_white"))->SetColor({0.98f, 0.96f, 0.9f, 1});
  auto* input = field->AddComponent<menus::TextInputField>();
  // The negative size works together with the anchors set on the next line. Stretched from corner
  // to corner, the rectangle is the field's size plus this amount: 480 - 24 = 456 wide and 84 - 10
  // = 74 high, a margin of 12 at the sides and 5 above and below.
  GameObject* inputText = Box("Text", &field->GetTransform(), Size{-24, -10});
  RectOf(*inputText).SetAnchors({0, 0}, {1, 1});
  input->textComponent = engine::Ref<engine::Text>(FittedText(inputText, "", 38, 18, kInk));
  ui->nameField = engine::Ref<menus::TextInputField>(input);
  // The prompt sits above the field.
  if (auto* prompt = ui->nameText.Get()) RectOf(prompt->GetGameObject()).SetAnchoredPosition({0, 130});
  WindowButton(name, "OkButton", lang.GetText(framework::DialogTemplates::OkTextId, true), At{0, -170}, kGreenFace, call(&PetSceneUIManager::ConfirmName));
  ui->nameDialog = engine::Ref<GameObject>(name);
  auto* nameView = name->AddComponent<PetNameInputDialogView>();
  nameView->promptText = ui->nameText;
  nameView->inputField = ui->nameField;
  ui->petNameInputDialog = engine::Ref<PetNameInputDialogView>(nameView);
  // The shop's, the lives' and the ads' dialogs and the level card on a
  // portrait page, as on the map.
  Transform* shopCanvas = menus::BuildMenuCanvas("PetSceneShopCanvas", 25);
  // The dialogs are laid out on a page of 360 x 640 and enlarged as a whole. The factor is
  // ReferenceWidth / 360, so a reference width of 720, for example, gives a factor of 2 and a page
  // of 720 x 1280.
  GameObject* page = Box("DialogsPage", shopCanvas, Size{360, 640}, At{0, 0});
  RectOf(*page).SetLocalScale({menus::ReferenceWidth / 360, menus::ReferenceWidth / 360, 1});
  ui->dialogsPage = engine::Ref<engine::RectTransform>(&RectOf(*page));
  Transform* pg = &page->GetTransform();
  // The card is optional: without its template levelCardPanel stays empty. When it exists it is
  // hidden until a level is chosen.
  if (auto* card = engine::Templates::Instantiate<level_menu::LevelCardPanel>(level_menu::LevelCardPrefab, pg)) {
    card->GetGameObject().SetActive(false);
    ui->levelCardPanel = engine::Ref<level_menu::LevelCardPanel>(card);
  }
  if (auto* next = engine::Templates::Instantiate<level_menu::NextLevelDialog>(level_menu::NextLevelDialogPrefab, pg)) {
    next->GetGameObject().SetActive(false);
    ui->nextLevelDialogView = engine::Ref<level_menu::NextLevelDialog>(next);
    ui->nextLevelDialog = engine::Ref<GameObject>(&next->GetGameObject());
  }
  // Makes a dialog on the page and hides it at once. It returns null if the template yields
  // nothing, which the take helper below accepts.
  auto dialog = [pg](std::string_view prefab) -> GameObject* {
    GameObject* go = engine::Templates::Instantiate(prefab, pg);
    if (go) go->SetActive(false);
    return go;
  };
  // Stores the component that the given reference is declared for. V is deduced from what
  // ref.Get() points to, so the component type need not be repeated at each call. The reference
  // type is stripped first, because auto& makes decltype(ref) a reference, which cannot be
  // constructed as a value here. A null object leaves the reference as it was.
  auto take = [](GameObject* go, auto& ref) {
    using R = std::remove_reference_t<decltype(ref)>;
    using V = std::remove_pointer_t<decltype(ref.Get())>;
    if (go) ref = R(go->GetComponent<V>());
  };
  take(dialog(level_menu::LivesCircleDialogPrefab), ui->livesCircleDialog);
  take(dialog(level_menu::StarsHintDialogPrefab), ui->starsHintDialog);
  take(dialog(shop_screen::ShopDonationViewPrefab), ui->shopDonationView);
  take(dialog(shop_dialogs::LifeDialogPrefab), ui->shopConfirmDialogLife);
  take(dialog(shop_dialogs::LifeSlotDialogPrefab), ui->shopConfirmDialogLifeSlot);
  take(dialog(ad_views::AdDialogTemplate), ui->adDialog);
  take(dialog(ad_views::AdLoadingTemplate), ui->adLoading);
  take(dialog(ad_views::DesktopAdTemplate), ui->desktopAd);
  ui->internetChecker = engine::Ref<InternetChecker>(canvas->GetGameObject().AddComponent<InternetChecker>());
  ui->mainThreadDispatcher =
      engine::Ref<MainThreadDispatcher>(canvas->GetGameObject().AddComponent<MainThreadDispatcher>());
  // The settings (and from there the about and name dialogs) at the right
  // end of the pet's panel, which steps aside with it for the carousels.
  Transform* menuCanvas = menus::BuildMenuCanvas("PetSceneMenuDialogsCanvas", 30);
  // The settings button is made only together with the menu dialogs, so there is no button that
  // opens nothing. It is a child of the pet's panel and is shown and hidden with it.
  if (auto* menu = menus::BuildMenuDialogs(menuCanvas, nullptr)) {
    GameObject* settings = Box("SettingsButton", &panel->GetTransform(), Size{112, 112}, At{274, -34});
    auto* image = settings->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/Menus/settings_button"));
    auto* button = settings->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    menu->settingsButton = engine::Ref<engine::Button>(button);
    ui->menuDialogs = engine::Ref<menus::MenuDialogs>(menu);
  }
  // Each call makes a separate dialog on the menu canvas, so a shop message and a system message
  // do not share one object.
  auto systemMessage = [menuCanvas](const char* name) {
    return engine::Ref<framework::MessageDialog>(
        framework::DialogTemplates::InstantiateMessageDialog(menuCanvas, name, 3, LanguageManager::GetInstance()));
  };
  // This object has the same name as the window made earlier on the dialogs canvas. A search by
  // name alone could find either one, so use the references in ui.
  ui->systemMessageDialog = systemMessage("MessageDialog");
  ui->shopMessageDialog = systemMessage("ShopMessageDialog");

  // The tutorials' display over everything.
  Transform* tutorial = menus::BuildMenuCanvas("PetSceneTutorialCanvas", 40);
  // The shadow lies over the room in the world, under the screen's
  // panels; its cut-outs show what a step is about.
  GameObject* shadow = GameObject::Create("ShadowOverlay");
  static const auto pixel =
      engine::Sprite::FromTexture(engine::Texture::Solid(1, 1, Color::White(), "pet_shadow_pixel"), 1);
  auto* shade = shadow->AddComponent<engine::SpriteRenderer>(pixel);
  const Color shadeColor{0, 0, 0, 0.5f};
  shade->SetColor(shadeColor);
  // Order 100 covers the world's sprites built here, which go up to 30 for a chest, but stays
  // below the hint finger at 110.
  shade->SetSortingOrder(100);
  // The shadow is drawn wherever no sprite mask lies. A mask placed over an object therefore cuts
  // a hole in it and leaves that object bright.
  shade->SetMaskInteraction(engine::MaskInteraction::VisibleOutsideMask);
  // Twice as wide as high: the camera scaler fits its height to the view.
  shadow->GetTransform().SetLocalScale({2, 1, 1});
  auto* shadowCtrl = shadow->AddComponent<ShadowOverlayCtrl>();
  shadowCtrl->spriteRenderer = engine::Ref<engine::SpriteRenderer>(shade);
  // The controller gets the same half transparent black that the renderer starts with, so the two
  // must be changed together.
  shadowCtrl->initialColor = shadeColor;
  shadowCtrl->SpriteMaskPrefab = std::string(board_view::PieceTemplates::ShadowMask);
  ui->shadowOverlayCtrl = engine::Ref<ShadowOverlayCtrl>(shadowCtrl);
  ui->shadowOverlay = engine::Ref<GameObject>(shadow);
  // The tutorials' blocker takes every tap but the step's target, which it
  // lifts above itself (and above the shadow) while the step lasts. Clear:
  // the shadow darkens.
  UIBlocker* blocker = hints::BuildUIBlocker(*tutorial);
  // The layers of the tutorial are 41 for the blocker, 42 for the finger's picture and 43 for the
  // bubble, all over the tutorial canvas at 40. The bubble and the finger thus stay readable while
  // the blocker takes the taps.
  blocker->canvas->SetSortingOrder(41);
  // Within this statement panel means the blocker's own panel and hides the outer variable of the
  // same name, the pet's panel.
  if (auto* panel = blocker->clickBlockingPanelView.Get())
    if (auto* image = panel->GetComponent<engine::Image>()) image->SetColor({0, 0, 0, 0});
  blocker->Init();
  ui->uiBlocker = engine::Ref<UIBlocker>(blocker);
  // What the scene hides at its start: the panel, not the lifted controls.
  ui->blocker = blocker->clickBlockingPanelView;
  GameObject* screen = FullScreen("ClickableScreenOverlay", tutorial);
  // A button needs a graphic to receive taps, so the overlay has an image over the full screen
  // with alpha 0: it can be touched but not seen.
  auto* screenImage = screen->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/blank_white"));
  screenImage->SetColor({0, 0, 0, 0});
  auto* screenButton = screen->AddComponent<engine::Button>();
  screenButton->SetTargetGraphic(screenImage);
  screenButton->OnClick().AddListener(call(&PetSceneUIManager::OnScreenClicked));
  ui->screenClick = engine::Ref<GameObject>(screen);
  // The bubble over the blocker; the finger lives in the room's world and
  // is drawn over the screen's panels by its picture.
  // The bubble is drawn for the portrait page the level and the map use.
  GameObject* tutorialPage = Box("TutorialPage", tutorial, Size{360, 640}, At{0, 0});
  RectOf(*tutorialPage).SetLocalScale({menus::ReferenceWidth / 360, menus::ReferenceWidth / 360, 1});
  ScenarioHintDialog* bubble = hints::BuildScenarioHintDialog(tutorialPage->GetTransform());
  bubble->canvas->SetSortingOrder(43);
  // The recorded initial order has to match the order just set on the canvas. The finger below
  // keeps the same rule with 110.
  bubble->InitialSortingOrder = 43;
  ui->scenarioHintDialog = engine::Ref<ScenarioHintDialog>(bubble);
  ui->hintDialog = engine::Ref<GameObject>(&bubble->GetGameObject());
  // Created without a parent, so it stands in the world and not on a canvas. Its order there, 110,
  // is a sprite order and is separate from the canvas layers around 40.
  HintFingerCtrl* finger = hints::BuildHintFinger(nullptr, 1.0f, 0);
  finger->SetSortingOrder(110);
  finger->InitialSortingOrder = 110;
  HintFingerOverHud::Build(*tutorial, 42, *finger, camera);
  ui->hintFingerCtrl = engine::Ref<HintFingerCtrl>(finger);
  ui->finger = engine::Ref<GameObject>(&finger->GetGameObject());

  // The back key: the first one made stays for the whole game.
  GameObject::Create("DeviceInputManager")->AddComponent<framework::DeviceInputManager>();

  // Added after the manager's references have been filled in, because its Start hands the manager
  // and the pet view on to the controller and the meta data.
  auto* logic = canvas->GetGameObject().AddComponent<PetSceneLogic>();
  logic->ui = self;
  // Layer 100 is above the other canvases, so the loading view covers dialogs and tutorials too
  // when the scene is left.
  Transform* loadingCanvas = menus::BuildMenuCanvas("PetSceneLoadingCanvas", 100);
  logic->petSceneLoadingView = engine::Ref<menus::PetSceneLoadingView>(menus::BuildPetSceneLoadingView(loadingCanvas));
}

// Stores the builder under the scene's name; the room itself is built when the scene is loaded,
// not here.
void Register() {
  engine::SceneManager::RegisterScene(SceneName, BuildPetScene);
}

}  // namespace pet_scene
