#pragma once
// The intro players as the scenes build them: the main menu's first-time
// intro screen and the map's zone intros, and the main menu registered with
// its intro screen.

#include <functional>

#include "engine/Transform.h"
#include "meta/intro/IntroLoadingView.h"
#include "meta/intro/IntroVideos.h"

namespace intro {

// The first zone with a zone intro, and the last.
inline constexpr int FirstZoneIntro = 1;
inline constexpr int LastZoneIntro = 2;

// The intro screen of the main menu, full-screen under `parent` (a canvas).
IntroLoadingView* BuildIntroLoadingView(engine::Transform* parent);
// The map's player with the intros of zones 1 and 2 (videos[0], videos[1]).
AnimationVideoPlayerView* BuildZoneIntroPlayer(engine::Transform* parent);

// Plays the intro of `zoneId` on the map's player (initialised at the map's
// start): shows the player, sets the video's two closing events and plays
// it. False when the zone has no intro: the map switches with clouds then.
bool PlayZoneIntro(AnimationVideoPlayerView& player, int zoneId, std::function<void()> finalSceneCompleted,
                   std::function<void()> finalTransitionCompleted);
// The analytics id of a zone's intro.
int32_t ZoneIntroVideoId(int zoneId);

// The main menu with its intro screen (replaces the menus' own "main_menu").
void BuildMainMenuSceneWithIntro();
void Register();

}  // namespace intro
