#pragma once
// The story screen as the scenes that start a level build it, and the one
// call that starts a level behind it.

#include "engine/Transform.h"
#include "framework/sprites/SpriteProvider.h"
#include "framework/views/View.h"
#include "meta/StoryManager.h"

class Level;

namespace stories {

class StoryLoadingView;

// The show clip of the story screen: a fade-in that reports its end.
framework::ClipPtr StoryScreenShowClip();

// A story screen with a card panel, full-screen under `parent` (a canvas
// laid out on the 720 x 1280 reference screen), hidden until used.
StoryLoadingView* BuildStoryLoadingView(engine::Transform* parent);

// Shows the story of `level` on `screen` and loads the level scene behind
// it. The screen must have been initialised (StoryLoadingView::Init) at its
// scene's start; the level must already be the current level. False
// (logged) when the level scene is not there: nothing is loaded.
bool ShowStoryAndLoadLevel(StoryLoadingView& screen, framework::ISpriteProvider* spriteProvider, const Level& level);

}  // namespace stories
