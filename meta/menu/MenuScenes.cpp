/*
 * Builds the menu scenes in code: each scene function creates its root objects, adds the
 * components and fills the references those components expose. Register gives the functions to the
 * scene manager by name. Screens hang under canvases from BuildMenuCanvas, so their sizes and
 * offsets are in units of the 720 by 1280 reference. The order of creation matters, since later
 * children of a canvas are drawn over earlier ones.
 */
#include "meta/menu/MenuScenes.h"

#include <string>
#include <tuple>

#include "content/localisation/LanguageManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/motion/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/fitters/Fitters.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ViewTemplates.h"
#include "meta/menu/CoreScenes.h"
#include "meta/menu/LoadingViews.h"
#include "meta/menu/MainMenu.h"
#include "meta/menu/MenuBuilders.h"
#include "meta/menu/dialogs/EmotionEditor.h"
#include "meta/menu/dialogs/MenuDialogs.h"

namespace menus {

namespace {

using namespace menus::build;

// Reads the text in the language current at the time of the call; a label filled from it does not
// follow a later language switch by itself.
std::string Text(LanguageManager::TextPlace place) { return LanguageManager::GetInstance().GetText(place, true); }

// A camera for the clear colour, fitted to the reference screen.
void BuildCamera(engine::Ref<framework::CameraScaler>& scaler, engine::Ref<RectTransform>& sizeView) {
  // Both parameters are outputs: the caller passes the scaler and size-view references of its own
  // component, and they are filled at the end.
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetBackgroundColor({0.12f, 0.16f, 0.28f, 1});
  auto* cameraScaler = cameraObject->AddComponent<framework::CameraScaler>();
  cameraScaler->scaleCamera = camera;
  // Has no picture; it only carries the reference size, 720 by 1280.
  GameObject* size = RectTransform::CreateObject("CameraScalerSizeView");
  RectOf(*size).SetSizeDelta({ReferenceWidth, ReferenceHeight});
  scaler = cameraScaler;
  sizeView = &RectOf(*size);
}

GameObject* BuildPlayPanel(Transform* parent) {
  // The name, together with the parent HudSafeRect, spells UIMainMenu::MainPanelPath; rename
  // either object and that path no longer leads to the panel. The position is counted from the
  // bottom centre of the parent.
  GameObject* go = Box("MainPanel", parent, Size{460, 170}, At{0, 300}, Anchor{0.5f, 0});
  auto* panel = go->AddComponent<MainPanel>();
  auto* play = TextButton("PlayButton", &go->GetTransform(), Size{440, 150}, At{0, 0}, "Sprites/UI/button_green", kGreenFace, 64);
  panel->playButton = play->Button.Get();
  panel->playButtonView = play;
  return go;
}

// Under the play button: why to connect, and the Facebook log-in.
void BuildFacebookLogIn(UIMainMenu* ui, Transform* parent) {
  // Shares the play panel's bottom-centre anchor. Around their centres this box covers heights 15
  // to 165 and the play panel 215 to 385, which leaves 50 units between them.
  GameObject* go = Box("FacebookLogIn", parent, Size{620, 150}, At{0, 90}, Anchor{0.5f, 0});
  Transform* p = &go->GetTransform();
  ui->facebookLoginCauseText = FittedText(Box("FacebookLoginCauseText", p, Size{600, 56}, At{0, 45}), "", 30, 16,
                                          engine::Color::White());
  // Without an instance the widget reference stays empty, so users of logInFacebookWidget must
  // allow for none; the cause text is there either way.
  if (auto* widget = engine::Templates::Instantiate<LogInFacebookWidget>(facebook_widgets::LogInTemplate, p)) {
    auto& rt = static_cast<engine::RectTransform&>(widget->GetGameObject().GetTransform());
    // The cast needs the template's root to carry a RectTransform.
    rt.SetAnchoredPosition({0, -30});
    rt.SetLocalScale({1.8f, 1.8f, 1});
    ui->logInFacebookWidget = widget;
  }
}

// All the texts are left empty here and have to be set before the window is read. Rows are placed
// around the panel's centre: the message spans 70 to 340, the terms button -34 to 54, the privacy
// button -138 to -50 and the accept button -300 to -180, so a taller row must move its neighbours.
PrivacyPolicy* BuildPrivacyPolicy(Transform* parent) {
  GameObject* go = FullScreen("PrivacyPolicy", parent);
  // The dim cover takes every touch meant for the menu below.
  auto* dim = go->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/blank_white"));
  dim->SetColor({0.04f, 0.05f, 0.1f, 0.72f});
  auto* policy = go->AddComponent<PrivacyPolicy>();
  GameObject* panel = Box("Panel", &go->GetTransform(), Size{640, 760}, At{0, 120});
  Picture(panel, "Sprites/UI/panel", true);
  Transform* p = &panel->GetTransform();
  policy->messageText = FittedText(Box("MessageText", p, Size{560, 270}, At{0, 205}), "", 40, 20, kInk);
  // The two links one above the other: their names are long in some languages.
  auto* terms = TextButton("TermsOfUseButton", p, Size{500, 88}, At{0, 10}, "Sprites/UI/button_blue", kBlueFace, 34);
  auto* privacy =
      TextButton("PrivacyPolicyButton", p, Size{500, 88}, At{0, -94}, "Sprites/UI/button_blue", kBlueFace, 34);
  auto* accept = TextButton("AcceptButton", p, Size{420, 120}, At{0, -240}, "Sprites/UI/button_green", kGreenFace, 48);
  policy->termsOfUseText = terms;
  policy->privacyPolicyText = privacy;
  policy->acceptText = accept;
  // The listeners hold a plain pointer to the policy. The buttons are descendants of the policy's
  // own object, so they do not outlive it as long as they stay under it.
  terms->Button->OnClick().AddListener([policy] { policy->OpenTermsOfUse(); });
  privacy->Button->OnClick().AddListener([policy] { policy->OpenPrivacyPolicy(); });
  accept->Button->OnClick().AddListener([policy] { policy->Accept(); });
  return policy;
}

}  // namespace

// Matching at 0.5 weighs width and height alike. A 1440 by 2560 screen is twice the reference both
// ways, so one layout unit covers two pixels there.
engine::Transform* BuildMenuCanvas(const char* name, int sortingOrder) {
  GameObject* go = RectTransform::CreateObject(name);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(sortingOrder);
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->SetScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({ReferenceWidth, ReferenceHeight});
  scaler->SetMatchWidthOrHeight(0.5f);
  return &go->GetTransform();
}

LoadingView* BuildLoadingView(Transform* parent) {
  GameObject* go = FullScreen("LoadingView", parent);
  // The screen takes every touch while it is up.
  auto* back = go->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/Menus/loading_background"));
  back->SetRaycastTarget(true);
  auto* view = go->AddComponent<LoadingView>();
  GameObject* text = Box("LoadingText", &go->GetTransform(), Size{600, 90}, At{0, 220}, Anchor{0.5f, 0});
  FittedText(text, Text(LanguageManager::TextPlace::LOADING), 52, 26, Color::White());
  return view;
}

// The wrapper stays active after building, unlike the pet scene's screen below.
CrossLoadingView* BuildCrossLoadingView(Transform* parent) {
  GameObject* go = FullScreen("CrossLoadingView", parent);
  auto* cross = go->AddComponent<CrossLoadingView>();
  cross->loadingView = BuildLoadingView(&go->GetTransform());
  return cross;
}

PetSceneLoadingView* BuildPetSceneLoadingView(Transform* parent) {
  GameObject* go = FullScreen("PetSceneLoadingView", parent);
  auto* view = go->AddComponent<PetSceneLoadingView>();
  view->loadingView = BuildLoadingView(&go->GetTransform());
  // Hidden only once the inner loading view is built and wired; the object has to be activated
  // before anything shows.
  go->SetActive(false);
  return view;
}

ResetLoadingView* BuildResetLoadingView(Transform* parent) {
  GameObject* go = FullScreen("ResetLoadingView", parent);
  go->AddComponent<engine::CanvasGroup>();
  auto* view = go->AddComponent<ResetLoadingView>();
  view->animator = go->AddComponent<engine::Animator>();
  view->fadeInClip = engine::AnimationClip::Load("Animations/Menus/reset_fade_in");
  view->fadeOutClip = engine::AnimationClip::Load("Animations/Menus/reset_fade_out");
  // Created before the clouds, so that they are drawn over the tone and not behind it.
  GameObject* toning = FullScreen("ToningUI", &go->GetTransform());
  auto* tone = toning->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/blank_white"));
  tone->SetColor({0.55f, 0.7f, 0.86f, 1});
  view->toningUI = toning;
  // The clouds mirror each other through the centre: the left one is moved 150 left and 120 up,
  // the right one 150 right and 120 down.
  for (const auto& [name, x, y] : {std::tuple{"LeftCloud", -150.0f, 120.0f}, std::tuple{"RightCloud", 150.0f, -120.0f}}) {
    GameObject* cloud = Box(name, &go->GetTransform(), Size{620, 310}, At{x, y});
    Picture(cloud, "Sprites/Menus/cloud", false);
    auto* cloudView = cloud->AddComponent<framework::View>();
    // Taken after Box has placed the cloud; read any earlier, it would not be the resting
    // position.
    cloudView->InitialLocalPosition = cloud->GetTransform().LocalPosition();
    view->cloudViews.push_back(cloudView);
  }
  return view;
}

void BuildFirstScene() {
  GameObject* root = GameObject::Create("CoreLoading");
  auto* core = root->AddComponent<CoreLoading>();
  BuildCamera(core->cameraScaler, core->cameraScalerSizeView);
  core->loadingView = BuildLoadingView(BuildMenuCanvas("LoadingCanvas", 0));
}

// UIMainMenu is added before its children exist, so a lookup by path succeeds only after the
// panels below are built. The privacy window and then the loading screen come last on the canvas,
// so each covers what was built before it. The message dialog's factor of 3 is the reference width
// 720 over its own 240.
void BuildMainMenuScene() {
  Transform* canvas = BuildMenuCanvas("UIMainMenu", 0);
  auto* ui = canvas->GetGameObject().AddComponent<UIMainMenu>();
  BuildCamera(ui->cameraScaler, ui->cameraScalerSizeView);
  Picture(FullScreen("Background", canvas), "Sprites/Menus/main_menu_background", false);
  GameObject* safe = FullScreen("HudSafeRect", canvas);
  ui->hudSafeRect = &RectOf(*safe);
  BuildPlayPanel(&safe->GetTransform());
  BuildFacebookLogIn(ui, &safe->GetTransform());
  ui->menuDialogs = BuildMenuDialogs(canvas, &safe->GetTransform());
  // The dialog is drawn for a 240-unit-wide screen.
  ui->messageDialog =
      framework::DialogTemplates::InstantiateMessageDialog(canvas, "MessageDialog", 3, LanguageManager::GetInstance());

  GameObject* root = GameObject::Create("CoreMainMenu");
  auto* core = root->AddComponent<CoreMainMenu>();
  core->uiMainMenu = ui;
  core->privatePolicyView = BuildPrivacyPolicy(canvas);
  core->crossLoadingView = BuildCrossLoadingView(canvas);
}

void BuildResetScene() {
  GameObject* root = GameObject::Create("CoreReset");
  // Inactive while the component is added and filled, so that it does not wake with its references
  // still unset.
  root->SetActive(false);
  auto* core = root->AddComponent<CoreReset>();
  BuildCamera(core->cameraScaler, core->cameraScalerSizeView);
  // Order 100 puts the cover above the canvases built here with order 0.
  core->resetLoadingView = BuildResetLoadingView(BuildMenuCanvas("ResetCanvas", 100));
  // Enabled last, so that its cover is in place when it loads.
  root->SetActive(true);
}

void BuildEmotionEditorScene() {
  Transform* canvas = BuildMenuCanvas("EmotionEditorCanvas", 0);
  GameObject* root = GameObject::Create("CoreEmotionEditor");
  auto* core = root->AddComponent<CoreEmotionEditor>();
  BuildCamera(core->cameraScaler, core->cameraScalerSizeView);
  RectTransform* safe = nullptr;
  // The UI builder hands the safe rectangle back through its second argument, so it can be stored
  // only after this call.
  core->uiManager = BuildEmotionEditorUI(canvas, safe);
  core->hudSafeRect = safe;
}

// Only passes the functions on; no scene is built here. With NDEBUG defined the emotion editor's
// name is not registered.
void Register() {
  engine::SceneManager::RegisterScene(FirstSceneName, BuildFirstScene);
  engine::SceneManager::RegisterScene(MainMenuSceneName, BuildMainMenuScene);
  engine::SceneManager::RegisterScene(ResetSceneName, BuildResetScene);
#ifndef NDEBUG
  // A developer scene: no game scene leads there.
  engine::SceneManager::RegisterScene(EmotionEditorSceneName, BuildEmotionEditorScene);
#endif
}

}  // namespace menus
