/*
 * Builds a small menu scene in code and drives it with one component. The builder makes the
 * camera, a canvas with a title and two buttons, and a second canvas for the intro view, then
 * stores the widgets in the component's references. Start later connects the shared managers to
 * the intro view and writes the labels, which the builder leaves empty. Button clicks come back
 * into the component through listeners, and registering the builder under the scene's name is what
 * lets the scene manager open it.
 */
#include "devtools/DummyMainMenu.h"

#include "content/localisation/LanguageManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "items/Player.h"
#include "meta/intro/IntroScenes.h"
#include "meta/menu/MenuBuilders.h"
#include "meta/menu/MenuScenes.h"

namespace devtools {

namespace {
DummyMainMenuLogic* current = nullptr;
constexpr int32_t kIntroText = 9311, kTitleText = 9312;
}  // namespace

DummyMainMenuLogic* DummyMainMenuLogic::Current() { return current; }

void DummyMainMenuLogic::OnDestroy() {
  // The comparison matters when another menu has started before this one is destroyed: the slot
  // then belongs to the newer one and must not be cleared.
  if (current == this) current = nullptr;
}

void DummyMainMenuLogic::Start() {
  current = this;
  if (auto* view = introLoadingView.Get()) view->Hide();
  // Both managers go into commonData_ before Init below receives its address. The struct lives
  // inside this component, so the pointer is good only as long as the component is.
  commonData_.SoundManager = this;
  commonData_.LanguageManager = &LanguageManager::GetInstance();
  animationManager_ = &framework::AnimationManager::Instance();
  auto* sound = framework::SoundManager::GetInstance();
  if (sound) sound->OnDisplayerSceneInited(this);
  if (auto* view = introLoadingView.Get()) view->Init(&commonData_, &Player::GetInstance());
  if (sound) sound->StopSound(framework::TypeAudio::INTRO_0_MUSIC, true);
  UpdateLanguageButtonText();
}

void DummyMainMenuLogic::ShowIntro() {
  auto* view = introLoadingView.Get();
  if (!view) return;
  view->Show();
  view->LoadScene(kSceneName);
}

void DummyMainMenuLogic::SwitchLanguage() {
  auto& language = LanguageManager::GetInstance();
  // Any language other than ru leads to ru: en gives ru, ru gives en, and a third language would
  // give ru as well.
  language.SetLanguage(language.Language() == LanguageISOCode::ru ? LanguageISOCode::en : LanguageISOCode::ru, true);
  UpdateLanguageButtonText();
}

void DummyMainMenuLogic::UpdateLanguageButtonText() {
  auto& language = LanguageManager::GetInstance();
  // The button shows the language now in use, not the one a click would bring.
  menus::build::SetLabel(switchLanguageButtonText, framework::EnumToString(language.Language()));
  menus::build::SetLabel(titleText, language.GetText(kTitleText, true));
  menus::build::SetLabel(introButtonText, language.GetText(kIntroText, true));
}

void DummyMainMenuLogic::PlaySound(int32_t typeAudio, bool fadeOut, bool fadeIn) {
  if (auto* sound = framework::SoundManager::GetInstance())
    sound->PlaySound(static_cast<framework::TypeAudio>(typeAudio), fadeOut, fadeIn);
}

void BuildDummyMainMenuScene() {
  using namespace menus::build;
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor({0.16f, 0.2f, 0.3f, 1});

  Transform* canvas = menus::BuildMenuCanvas("DummyMainMenu", 0);
  auto* logic = canvas->GetGameObject().AddComponent<DummyMainMenuLogic>();
  // The click listeners capture this reference and test it before each call, so a click does
  // nothing once the reference is empty.
  engine::Ref<DummyMainMenuLogic> ref(logic);
  GameObject* title = Box("Title", canvas, Size{600, 90}, At{0, -160}, Anchor{0.5f, 1});
  logic->titleText = FittedText(title, "", 48, 24, Color::White());

  auto* intro = TextButton("IntroButton", canvas, Size{420, 130}, At{0, 120}, "Sprites/UI/button_green", kGreenFace, 52);
  logic->introButtonText = intro->TargetText;
  intro->GetGameObject().GetComponent<engine::Button>()->OnClick().AddListener([ref] {
    if (ref) ref->ShowIntro();
  });
  auto* language =
      TextButton("LanguageButton", canvas, Size{420, 130}, At{0, -60}, "Sprites/UI/button_blue", kBlueFace, 52);
  language->GetGameObject().GetComponent<engine::Button>()->OnClick().AddListener([ref] {
    if (ref) ref->SwitchLanguage();
  });
  logic->switchLanguageButtonText = language->TargetText;

  Transform* introCanvas = menus::BuildMenuCanvas("IntroCanvas", 50);
  logic->introLoadingView = intro::BuildIntroLoadingView(introCanvas);
}

void RegisterDummyMainMenuScene() {
  engine::SceneManager::RegisterScene(DummyMainMenuLogic::kSceneName, BuildDummyMainMenuScene);
}

}  // namespace devtools
