/*
 * Builds the intro screens in code, with their animation clips written as JSON text and parsed.
 * BuildPlayer makes the parts both kinds of player share and calls back for the videos, which is
 * where the main menu's and the map's players differ. Curves find their targets by object name, so
 * a name in the JSON and the name given to the object must change together. The players leave here
 * without their Init, which has to run before a video plays. For the main menu, a hook component
 * passes the finished screen to the menu's controller.
 */
#include "meta/intro/IntroScenes.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "content/localisation/LanguageManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "meta/menu/MainMenu.h"
#include "meta/menu/MenuBuilders.h"
#include "meta/menu/MenuScenes.h"

namespace intro {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using menus::build::FullScreen;
using namespace framework::layout;
using menus::build::Picture;

// The text id of the skip control's label.
constexpr int32_t kSkipTextId = 187;
// Seconds each picture shows, its closing transition included.
constexpr float kSceneSeconds = 5.0f;
// Length of the cloud and the glow clips alike. SceneHoldSeconds takes the clouds' length off the
// picture's clip, here 5 - 1 = 4 seconds, so that clip runs out just as the closing transition
// does.
constexpr float kTransitionSeconds = 1.0f;

// The name serves twice, as the cloud object's name and as the path of its curve.
struct CloudPlace {
  const char* name;
  float x, y;
};
// Where the clouds sit when they cover the screen; they come in from the side they lie on.
constexpr CloudPlace kClouds[] = {{"Cloud1", -150, 560}, {"Cloud2", 160, 330}, {"Cloud3", -170, 100},
                                  {"Cloud4", 150, -130}, {"Cloud5", -160, -360}, {"Cloud6", 170, -590}};
constexpr float kCloudOff = 1150;

framework::ClipPtr Clip(const std::string& json, const std::string& name) {
  return engine::AnimationClip::Parse(json, name);
}

// One slide per cloud plus the veil's fade. Cloud1 with x -150 goes from -1150 to -150 in one
// second when the clouds come in, and back the same way when they leave.
framework::ClipPtr CloudsClip(bool in) {
  std::string curves;
  for (const CloudPlace& c : kClouds) {
    const float off = c.x < 0 ? -kCloudOff : kCloudOff;
    curves += fmt::format(R"({{"path": "{}", "component": "Transform", "property": "localPosition.x",
                              "keys": [[0, {}], [{}, {}]]}},)",
                          c.name, in ? off : c.x, kTransitionSeconds, in ? c.x : off);
  }
  // The veil must stay the last curve: each cloud's entry ends in a comma and this one does not,
  // which keeps the JSON list valid. Coming in, its alpha stays 0 until 0.5 s and reaches 1 at 1
  // s; going out, it falls from 1 to 0 by 0.5 s and stays there.
  curves += fmt::format(R"({{"path": "Veil", "component": "Image", "property": "color.a",
                            "keys": [[0, {}], [{}, {}], [{}, {}]]}})",
                        in ? 0 : 1, kTransitionSeconds * 0.5f, in ? 0 : 0, kTransitionSeconds, in ? 1 : 0);
  return Clip(fmt::format(R"({{"name": "{}", "length": {}, "loop": false, "curves": [{}]}})",
                          in ? "transitionCloudsIn" : "transitionCloudsOut", kTransitionSeconds, curves),
              in ? "transitionCloudsIn" : "transitionCloudsOut");
}

framework::ClipPtr GlowClip(bool in) {
  return Clip(fmt::format(R"({{"name": "glow", "length": {0}, "loop": false, "curves": [
                  {{"path": "Glow", "component": "Image", "property": "color.a", "keys": [[0, {1}], [{0}, {2}]]}}]}})",
                          kTransitionSeconds, in ? 0 : 1, in ? 1 : 0),
              in ? "transitionGlowIn" : "transitionGlowOut");
}

// A picture that slowly comes closer, its subtitle fading in after it.
framework::ClipPtr SceneClip() {
  // Parsed on the first call and shared by the scenes, as nothing in it depends on the picture.
  // The band fades in from 0.5 to 1.0 s and the text from 0.6 to 1.2 s; both paths are children
  // made in BuildScene.
  static const framework::ClipPtr clip = Clip(fmt::format(R"({{"name": "intro_scene", "length": {0}, "loop": false,
      "curves": [
        {{"path": "Background", "component": "Transform", "property": "localScale.x", "keys": [[0, 1], [{0}, 1.07]]}},
        {{"path": "Background", "component": "Transform", "property": "localScale.y", "keys": [[0, 1], [{0}, 1.07]]}},
        {{"path": "Subtitle", "component": "Image", "property": "color.a", "keys": [[0, 0], [0.5, 0], [1.0, 0.62]]}},
        {{"path": "Subtitle/Text", "component": "Text", "property": "color.a", "keys": [[0, 0], [0.6, 0], [1.2, 1]]}}
      ]}})",
                                                          kSceneSeconds),
                                              "intro_scene");
  return clip;
}

// Puts the Animator on the view's own object, because the clip paths start from there.
template <typename T>
T* ViewOn(GameObject* go) {
  auto* view = go->AddComponent<T>();
  view->animator = go->AddComponent<engine::Animator>();
  return view;
}

AnimationScene* BuildScene(Transform* parent, const std::string& name, const std::string& sprite) {
  GameObject* go = FullScreen(name, parent);
  auto* scene = ViewOn<AnimationScene>(go);
  scene->AnimationClip = SceneClip();
  scene->BackgoundView = Picture(FullScreen("Background", &go->GetTransform()), sprite.c_str(), false);
  GameObject* band = Box("Subtitle", &go->GetTransform(), Size{680, 230}, At{0, 210}, Anchor{0.5f, 0});
  // Band and text are created with alpha 0, the value of the clip's first keys, so neither shows
  // before the clip runs.
  Picture(band, "Sprites/Stories/paper", true)->SetColor({0.08f, 0.07f, 0.12f, 0});
  GameObject* text = FullScreen("Text", &band->GetTransform());
  static_cast<engine::RectTransform&>(text->GetTransform()).SetSizeDelta({-40, -30});
  // Empty until FillSubtitles sets it. With one field per scene, subtitle line k lands on picture
  // k.
  scene->TextFields.push_back(menus::build::FittedText(text, "", 42, 22, {1, 1, 1, 0}));
  return scene;
}

template <typename Video>
Video* BuildVideo(Transform* parent, const std::string& name, int zoneIndex, int scenes) {
  GameObject* go = FullScreen(name, parent);
  auto* video = go->AddComponent<Video>();
  // The order here is the play order, and i is the index that sceneIndexesToGlowTransition refers
  // to. Zone 0 with i = 2 shows Sprites/Intro/intro_0_2.
  for (int i = 0; i < scenes; ++i)
    video->animationScenes.push_back(
        BuildScene(&go->GetTransform(), fmt::format("Scene{}", i), fmt::format("Sprites/Intro/intro_{}_{}", zoneIndex, i)));
  return video;
}

// The player with its shared transition scenes and skip control; videos go under "Videos".
AnimationVideoPlayerView* BuildPlayer(Transform* parent, const std::function<void(Transform*, AnimationVideoPlayerView&)>& videos) {
  GameObject* go = FullScreen("AnimationVideoPlayerView", parent);
  // The player takes every touch while it is up.
  auto* cover = Picture(go, "Sprites/blank_white", false);
  cover->SetColor({0, 0, 0, 1});
  cover->SetRaycastTarget(true);
  auto* player = go->AddComponent<AnimationVideoPlayerView>();
  Transform* t = &go->GetTransform();
  // The videos are added before the clouds, the glow, the flash and the skip control, which thus
  // become later children of the player than the pictures they cover.
  videos(&FullScreen("Videos", t)->GetTransform(), *player);

  GameObject* clouds = FullScreen("CloudsScene", t);
  auto* cloudsScene = ViewOn<CloudsTransitionAnimationScene>(clouds);
  cloudsScene->transitionCloudsIn = CloudsClip(true);
  cloudsScene->transitionCloudsOut = CloudsClip(false);
  Picture(FullScreen("Veil", &clouds->GetTransform()), "Sprites/blank_white", false)->SetColor({0.93f, 0.96f, 0.99f, 0});
  for (const CloudPlace& c : kClouds) {
    // Clouds start at their outer place, which is both the first key of the clip that brings them
    // in and the last key of the one that takes them away.
    GameObject* cloud = Box(c.name, &clouds->GetTransform(), Size{1000, 560}, At{c.x < 0 ? -kCloudOff : kCloudOff, c.y});
    Picture(cloud, "Sprites/Menus/cloud", false);
  }
  player->CloudsScene = cloudsScene;

  GameObject* glow = FullScreen("GlowScene", t);
  auto* glowScene = ViewOn<GlowTransitionAnimationScene>(glow);
  glowScene->transitionGlowIn = GlowClip(true);
  glowScene->transitionGlowOut = GlowClip(false);
  Picture(FullScreen("Glow", &glow->GetTransform()), "Sprites/blank_white", false)->SetColor({1, 1, 1, 0});
  player->GlowScene = glowScene;

  // Apart from the glow scene's image: no clip drives this one, the skip transitions fade it
  // directly.
  player->glowImage = Picture(FullScreen("Flash", t), "Sprites/blank_white", false);
  player->glowImage->SetColor(Color::Clear());

  GameObject* skip = Box("SkipButton", t, Size{270, 90}, At{-30, -40}, Anchor{1, 1});
  static_cast<engine::RectTransform&>(skip->GetTransform()).SetPivot({1, 1});
  auto* face = Picture(skip, "Sprites/UI/button_blue", true);
  face->SetColor({0.42f, 0.5f, 0.66f, 0.85f});
  face->SetRaycastTarget(true);
  auto* button = skip->AddComponent<engine::Button>();
  button->SetTargetGraphic(face);
  // The listener holds a bare pointer to the player; the button sits below the player's own
  // object.
  button->OnClick().AddListener([player] { player->Skip(); });
  GameObject* label = FullScreen("Label", &skip->GetTransform());
  static_cast<engine::RectTransform&>(label->GetTransform()).SetSizeDelta({-24, -14});
  // The label has its text from the start. The id is kept on the player as well, because
  // UpdateLanguage leaves the label alone while skipTextId is 0.
  player->skipLabel = engine::Ref<engine::Text>(
      menus::build::FittedText(label, LanguageManager::GetInstance().GetText(kSkipTextId, true), 38, 20, Color::White()));
  player->skipTextId = kSkipTextId;
  return player;
}

}  // namespace

IntroLoadingView* BuildIntroLoadingView(Transform* parent) {
  GameObject* go = FullScreen("IntroLoadingView", parent);
  auto* screen = go->AddComponent<IntroLoadingView>();
  screen->introPlayerView = BuildPlayer(&go->GetTransform(), [](Transform* videos, AnimationVideoPlayerView& player) {
    // LoadScene plays the video at index 0, so this one has to be pushed first. Listing picture 2
    // as a glow scene affects two places: picture 1 closes with the glow and picture 2 opens out
    // of it.
    auto* video = BuildVideo<IntroZone0>(videos, "IntroZone0", 0, 3);
    // The rebuilt town comes in through a glow.
    video->sceneIndexesToGlowTransition = {2};
    player.videos.push_back(video);
  });
  return screen;
}

AnimationVideoPlayerView* BuildZoneIntroPlayer(Transform* parent) {
  return BuildPlayer(parent, [](Transform* videos, AnimationVideoPlayerView& player) {
    // Ascending and without gaps, since PlayZoneIntro computes the index from the zone: zone 2 is
    // at 2 - 1 = 1.
    for (int zone = FirstZoneIntro; zone <= LastZoneIntro; ++zone) {
      auto* video = BuildVideo<ZoneIntro>(videos, fmt::format("ZoneIntro{}", zone), zone, 2);
      video->zoneId = zone;
      player.videos.push_back(video);
    }
  });
}

int32_t ZoneIntroVideoId(int zoneId) { return zoneId; }

bool PlayZoneIntro(AnimationVideoPlayerView& player, int zoneId, std::function<void()> finalSceneCompleted,
                   std::function<void()> finalTransitionCompleted) {
  // Zones 0 and 3, for example, are turned away before the player is shown, and neither callback
  // is stored or called.
  if (zoneId < FirstZoneIntro || zoneId > LastZoneIntro) return false;
  // at() throws when the player holds fewer videos than there are zone intros, so pass one made by
  // BuildZoneIntroPlayer.
  auto* video = player.videos.at(static_cast<std::size_t>(zoneId - FirstZoneIntro)).Get();
  if (!video) return false;
  player.Show();
  // Both events are replaced before Play, so a run does not end on the listeners of an earlier
  // call.
  video->FinalSceneCompleted = std::move(finalSceneCompleted);
  video->FinalTransitionCompleted = std::move(finalTransitionCompleted);
  return player.Play(video, ZoneIntroVideoId(zoneId));
}

namespace {
// Hands the intro screen to the menu's controller as the scene wakes, before
// the controller's start initialises its screens.
class MainMenuIntroHook : public engine::Behaviour {
 public:
  engine::Ref<IntroLoadingView> screen;

  void Awake() override {
    // Without a controller the menu is still built; the error is only logged.
    if (auto* core = menus::CoreMainMenu::Current()) core->introLoadingView = screen.Get();
    else engine::Log::Get("intro")->error("The main menu has no controller; Play has no intro");
  }
};
}  // namespace

void BuildMainMenuSceneWithIntro() {
  menus::BuildMainMenuScene();
  engine::Transform* canvas = menus::BuildMenuCanvas("IntroCanvas", 50);
  IntroLoadingView* screen = BuildIntroLoadingView(canvas);
  // The hook gets its screen after it has been added and reads it in Awake, so Awake must not run
  // before this assignment.
  canvas->GetGameObject().AddComponent<MainMenuIntroHook>()->screen = screen;
}

void Register() { engine::SceneManager::RegisterScene(menus::MainMenuSceneName, BuildMainMenuSceneWithIntro); }

}  // namespace intro
