#pragma once
// The object templates of the board's cells and pieces, and the names they
// are found by. The board view loads them as "Grid/" + name below
// "Prefabs/"; the pieces are drawn from the generated art (the shapes atlas
// and "Sprites/Grid/piece_parts").

#include <string_view>

namespace board_view::PieceTemplates {

// ---- cells and what lives in them
inline constexpr std::string_view CellCollider = "Prefabs/Grid/level_grid_cell_collider";
inline constexpr std::string_view Cell = "Prefabs/Grid/level_grid_cell";
inline constexpr std::string_view Tile = "Prefabs/Grid/level_grid_tile";
inline constexpr std::string_view Plate = "Prefabs/Grid/level_grid_plate";
inline constexpr std::string_view Cloud = "Prefabs/Grid/level_grid_cloud";
inline constexpr std::string_view Digged = "Prefabs/Grid/level_grid_digged";
inline constexpr std::string_view Ports = "Prefabs/Grid/level_grid_ports";
inline constexpr std::string_view GridShadowOverlay = "Prefabs/Grid/grid_shadow_overlay";
inline constexpr std::string_view ShadowMask = "Prefabs/Grid/grid_shadow_mask";

// ---- pooled pieces
inline constexpr std::string_view Shape = "Prefabs/Grid/level_grid_shape";
inline constexpr std::string_view Monster = "Prefabs/Grid/level_grid_monster";
inline constexpr std::string_view ScotchH = "Prefabs/Grid/level_grid_scotch_h";
inline constexpr std::string_view ScotchV = "Prefabs/Grid/level_grid_scotch_v";
inline constexpr std::string_view RailsH = "Prefabs/Grid/level_grid_rails_h";
inline constexpr std::string_view RailsV = "Prefabs/Grid/level_grid_rails_v";
inline constexpr std::string_view Propeller = "Prefabs/Grid/level_grid_propeller";
inline constexpr std::string_view Firework = "Prefabs/Grid/level_grid_firework";

// ---- single-use pieces
inline constexpr std::string_view Snowman = "Prefabs/Grid/level_grid_snowman";
inline constexpr std::string_view SnowmanStrong = "Prefabs/Grid/level_grid_snowman_strong";
inline constexpr std::string_view ScotchHScotchV = "Prefabs/Grid/level_grid_scotchh_scotchv";
inline constexpr std::string_view ScotchHRailsH = "Prefabs/Grid/level_grid_scotch_h_rails_h";
inline constexpr std::string_view ScotchVRailsH = "Prefabs/Grid/level_grid_scotch_v_rails_h";
inline constexpr std::string_view ScotchHRailsV = "Prefabs/Grid/level_grid_scotch_h_rails_v";
inline constexpr std::string_view ScotchVRailsV = "Prefabs/Grid/level_grid_scotch_v_rails_v";
inline constexpr std::string_view ScotchHFirework = "Prefabs/Grid/level_grid_scotchh_firework";
inline constexpr std::string_view ScotchVFirework = "Prefabs/Grid/level_grid_scotchv_firework";
inline constexpr std::string_view RailsRails = "Prefabs/Grid/level_grid_rails_rails";
inline constexpr std::string_view RailsHPropeller = "Prefabs/Grid/level_grid_railsh_propeller";
inline constexpr std::string_view RailsVPropeller = "Prefabs/Grid/level_grid_railsv_propeller";
inline constexpr std::string_view RailsHFirework = "Prefabs/Grid/level_grid_railsh_firework";
inline constexpr std::string_view RailsVFirework = "Prefabs/Grid/level_grid_railsv_firework";
inline constexpr std::string_view PropellerPropeller = "Prefabs/Grid/level_grid_propeller_propeller";
inline constexpr std::string_view PropellerFirework = "Prefabs/Grid/level_grid_propeller_firework";
inline constexpr std::string_view FireworkFirework = "Prefabs/Grid/level_grid_firework_firework";

// ---- clips
inline constexpr std::string_view FluctuationClip = "Animations/Grid/shape_fluctuation";
inline constexpr std::string_view MonsterIdleBlinkClip = "Animations/Grid/monster_idle_blink";
inline constexpr std::string_view MonsterIdleHopClip = "Animations/Grid/monster_idle_hop";

// ---- sorting layers of what these templates draw (the board view's own
// layers, covers and decorations among them, are its fields)
inline constexpr int TileLayer = 15;
inline constexpr int DiggedLayer = 18;
inline constexpr int ShapeLayer = 30;
inline constexpr int PortsTintLayer = 74;

// The rockets of the rails-with-firework and scotch-with-firework pictures.
inline constexpr int PairingRocketCount = 4;

// Registers every template above (again after the registry was cleared).
// The board's own templates register these too (GridViewTemplates).
void RegisterAll();

}  // namespace board_view::PieceTemplates
