#pragma once
// The level HUD's pieces built as object trees: the star bar (drawn with the
// generated art, or bare, with its numbers only) and the star burst.

#include <vector>

#include "engine/Transform.h"

class LeftUIScoreStarBarPanel;
class LeftUIHouselessView;

namespace hud {

struct StarBarLayout {
  float width = 60, height = 220;  // the panel, pixels
  // Where each star's threshold stands, as shares of the bar's height.
  std::vector<float> stagePoints{0.35f, 0.6f, 0.85f};
};

// The panel's root is a rectangle of layout.width × layout.height anchored
// at its parent's bottom-left corner. Without `drawn`, no image is made.
LeftUIScoreStarBarPanel* BuildScoreStarBar(engine::Transform* parent, const StarBarLayout& layout, bool drawn);

// The houseless builders panel, HouselessPanelWidth × HouselessPanelHeight
// from its parent's bottom-left corner: three builders and the zone's posts,
// and beside them the speech bubble with the order and the reward. Clips last
// `clipSeconds` (the builders' work loops); without `drawn`, no image or text
// is made.
inline constexpr float HouselessPanelWidth = 350;
inline constexpr float HouselessPanelHeight = 92;
LeftUIHouselessView* BuildHouselessPanel(engine::Transform* parent, bool drawn, float clipSeconds = 0.5f);

// "star_appear_effect": a short gold burst.
void RegisterStarAppearEffect();

}  // namespace hud
