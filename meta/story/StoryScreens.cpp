/*
 * Builds the story screen's object tree in code and starts a level behind it.
 * BuildStoryLoadingView creates the objects, adds their components and stores the pointers in the
 * StoryLoadingView and its CardStoriesPanel. The show clip finds its targets by object name, so
 * the names given in the builder and the paths in the clip must agree. ShowStoryAndLoadLevel works
 * on a finished screen: it checks the scene, passes the story's level on and then loads.
 */
#include "meta/story/StoryScreens.h"

#include <string>
#include <type_traits>

#include "content/Level.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/fitters/Fitters.h"
#include "framework/views/ViewTemplates.h"
#include "level/LevelScene.h"
#include "meta/menu/MenuBuilders.h"
#include "meta/menu/MenuScenes.h"
#include "meta/story/StoryLoadingView.h"

namespace stories {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

constexpr Color kInk{0.24f, 0.16f, 0.08f, 1};
constexpr Color kPaperBackground{0.93f, 0.86f, 0.72f, 1};
constexpr Color kNight{0.3f, 0.37f, 0.66f, 1};

using menus::build::FullScreen;
using namespace framework::layout;
using menus::build::Picture;

engine::Text* FittedText(GameObject* go, int size, int minSize, Color color) {
  return menus::build::FittedText(go, "", size, minSize, color);
}

// Adds the view and records where the object stands at this moment, so the object needs its final
// place before the call; Box gives it one. The compile-time test lets a T without a rectTransform
// member use the same helper.
template <typename T>
T* ViewOn(GameObject* go) {
  auto* view = go->AddComponent<T>();
  view->InitialLocalPosition = go->GetTransform().LocalPosition();
  if constexpr (std::is_base_of_v<framework::RectTransformView, T>) {
    view->rectTransform = &RectOf(*go);
    view->InitialAnchoredPosition = go->GetTransform().LocalPosition();
  }
  return view;
}

}  // namespace

framework::ClipPtr StoryScreenShowClip() {
  // Parsed on the first call and shared by later ones, so screens built here hold the same clip.
  // Paths start at the object with the Animator; the empty path is that root, which is why the
  // root needs a CanvasGroup. The event comes at 0.4, when the curves reach their last keys, 0.05
  // before the clip ends.
  static const framework::ClipPtr clip = engine::AnimationClip::Parse(R"({
    "name": "story_screen_show", "length": 0.45, "loop": false,
    "curves": [
      {"path": "", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 0], [0.4, 1]]},
      {"path": "StoryImageContainer/Picture", "component": "Transform", "property": "localScale.x",
       "keys": [[0, 0.92], [0.4, 1]]},
      {"path": "StoryImageContainer/Picture", "component": "Transform", "property": "localScale.y",
       "keys": [[0, 0.92], [0.4, 1]]}
    ],
    "events": [{"time": 0.4, "function": "OnShowAnimtionDone"}]
  })",
                                                                       "story_screen_show");
  return clip;
}

StoryLoadingView* BuildStoryLoadingView(Transform* parent) {
  GameObject* root = FullScreen("StoryLoadingView", parent);
  root->AddComponent<engine::CanvasGroup>();
  auto* screen = root->AddComponent<StoryLoadingView>();
  screen->animator = root->AddComponent<engine::Animator>();
  screen->showClip = StoryScreenShowClip();
  screen->storiesPaperBackgroundColor = kPaperBackground;
  screen->storiesPaperLoadingTextColor = kInk;
  // Makes room on the paper. Measured from centres, the 604-unit frame at y 170 reaches up to 472,
  // past the header's lower edge at 80 + 400 - 55 = 425. At 0.8 it is 483.2 units high and ends at
  // 411.6.
  screen->storyImageContainerPaperLocalScale = 0.8f;
  Transform* t = &root->GetTransform();

  // The screen takes every touch while it is up. A light drawing, tinted
  // night blue for a level's own story and paper-warm for a common one.
  GameObject* background = FullScreen("Background", t);
  screen->backgroundImageView = Picture(background, "Sprites/Stories/story_background", false);
  screen->backgroundImageView->SetColor(kNight);
  screen->backgroundImageView->SetRaycastTarget(true);

  GameObject* panelObject = FullScreen("StoriesPanel", t);
  auto* panel = panelObject->AddComponent<CardStoriesPanel>();
  screen->storiesPanel = panel;
  Transform* p = &panelObject->GetTransform();

  // The paper of a common story lies behind the picture.
  GameObject* paper = Box("Paper", p, Size{660, 960}, At{0, 80});
  Picture(paper, "Sprites/Stories/paper", true);
  panel->storyPaperView = ViewOn<framework::View>(paper);
  panel->storyPaperHeaderTextView = FittedText(Box("Header", &paper->GetTransform(), Size{600, 110}, At{0, 400}), 50, 26, kInk);
  panel->storyPaperTextView = FittedText(Box("PaperText", &paper->GetTransform(), Size{580, 250}, At{0, -320}), 36, 18, kInk);

  // The frame is the picture's child: it moves, and hides, with it.
  GameObject* container = Box("StoryImageContainer", t, Size{600, 600}, At{0, 170});
  screen->storyImageContainerView = ViewOn<framework::View>(container);
  GameObject* picture = Box("Picture", &container->GetTransform(), Size{580, 580}, At{0, 0});
  auto* pictureView = ViewOn<framework::ImageView>(picture);
  // The picture starts without a sprite. The panel reaches it by pointer, since it hangs under the
  // container and not under the panel.
  pictureView->image = Picture(picture, nullptr, false);
  panel->storySpriteView = pictureView;
  Picture(Box("Frame", &picture->GetTransform(), Size{604, 604}, At{0, 0}), "Sprites/Stories/frame", true);

  GameObject* description = Box("Description", p, Size{420, 300}, At{0, -330});
  panel->storyDescriptionView = ViewOn<framework::RectTransformView>(description);
  GameObject* descriptionText = FullScreen("Text", &description->GetTransform());
  panel->storyDescriptionTextView = FittedText(descriptionText, 38, 20, Color::White());

  screen->loadingTextView = FittedText(Box("LoadingText", t, Size{600, 80}, At{0, 110}, Anchor{0.5f, 0}), 46, 24, Color::White());

  GameObject* loader = FullScreen("Loader", t);
  screen->loadingView = loader->AddComponent<menus::LoadingView>();
  return screen;
}

bool ShowStoryAndLoadLevel(StoryLoadingView& screen, framework::ISpriteProvider* spriteProvider, const Level& level) {
  // Tested before Change, so a missing scene leaves the screen as it was instead of showing a
  // story with no level to follow. Past this point the result is LoadScene's own.
  if (!engine::SceneManager::HasScene(level_scene::kSceneName)) {
    engine::Log::Get("stories")->error("No scene named '{}' is registered; level {} is not started",
                                       level_scene::kSceneName, level.Number());
    return false;
  }
  screen.Change(spriteProvider, level);
  return screen.LoadScene(level_scene::kSceneName);
}

}  // namespace stories
