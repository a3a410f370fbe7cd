#pragma once
// Where the level HUD and the board go on a screen of any shape. The screen
// is portrait: a column (the safe area, narrowed to 3:4 on a wider screen,
// which letterboxes a landscape window) holds the top panel (moves, goals,
// star bar, level number, pause), the bottom panel (crystals, boosts, shift,
// mix) and the board between them. Both panels start at the column's edges
// and are pulled towards the board until the gap between panel and board is
// the larger of a minimum and a share of the free room beside the board;
// they never move outwards. Pure arithmetic on screen pixels (y up, origin
// at the bottom left), so it is tested without a scene.

#include "engine/Math.h"

namespace hud {

struct HudMetrics {
  // The HUD is authored on a column this wide (canvas units); the canvas
  // scale is the column's pixel width over it.
  float ReferenceWidth = 720;
  // The narrowest column shape kept: width over height.
  float WidestAspect = 3.0f / 4.0f;
  float TopHeight = 236;
  float BottomHeight = 176;
  // Free room round the board, canvas units.
  float SideMargin = 14;
  float MinGap = 10;
  // The share of the free room above (below) the board that a panel keeps.
  float PreferredFreeShare = 0.3f;
};

struct HudLayoutResult {
  float Scale = 1;                // pixels per canvas unit
  engine::Rect Column;            // the HUD's rectangle
  engine::Rect Top, Bottom;       // the two panels
  engine::Rect Board;             // where the board's bounds are drawn
};

// `safeArea` empty means the whole screen; `board` is the board's size in
// world units (any positive scale: only its shape counts).
HudLayoutResult LayOut(engine::Vector2 screen, engine::Rect safeArea, engine::Vector2 board,
                       const HudMetrics& metrics = {});

// Camera centre and orthographic size that draw a world rectangle exactly
// onto `target` (pixels) of a screen that size.
struct CameraPlacement {
  engine::Vector2 Centre;
  float OrthographicSize = 1;
};
CameraPlacement PlaceCamera(const engine::Rect& world, const engine::Rect& target, engine::Vector2 screen);

}  // namespace hud
