/*
 * Turns a screen, a safe area and a board shape into pixel rectangles for the HUD, and then a
 * world rectangle into the camera that draws it inside one of them. LayOut works from the outside
 * in: column, scale, panels at the edges, board in the room left, and last the panels pulled
 * inwards. PlaceCamera can take the resulting board rectangle as its target. Neither function
 * keeps state.
 */
#include "level/hud/HudLayout.h"

#include <algorithm>

namespace hud {

HudLayoutResult LayOut(engine::Vector2 screen, engine::Rect safeArea, engine::Vector2 board, const HudMetrics& m) {
  HudLayoutResult out;
  engine::Rect s = safeArea.width > 0 && safeArea.height > 0 ? safeArea : engine::Rect{0, 0, screen.x, screen.y};
  // A 1600 by 900 area is wider than 3:4, so the column becomes 675 wide and starts at 462.5.
  if (s.height > 0 && s.width / s.height > m.WidestAspect) {
    const float width = s.height * m.WidestAspect;
    s.x += (s.width - width) / 2;
    s.width = width;
  }
  out.Column = s;
  out.Scale = m.ReferenceWidth > 0 ? s.width / m.ReferenceWidth : 1;
  const float k = out.Scale;

  out.Top = {s.x, s.YMax() - m.TopHeight * k, s.width, m.TopHeight * k};
  out.Bottom = {s.x, s.y, s.width, m.BottomHeight * k};

  // The board as large as the room between the panels allows, centred there.
  const engine::Rect room{s.x + m.SideMargin * k, out.Bottom.YMax() + m.MinGap * k, s.width - 2 * m.SideMargin * k,
                          out.Top.y - out.Bottom.YMax() - 2 * m.MinGap * k};
  // The floor keeps an empty board from dividing by zero; the zero limit below gives a board of no
  // size, not a negative one, when the panels leave no room.
  const float bw = std::max(board.x, 1e-6f), bh = std::max(board.y, 1e-6f);
  const float fit = std::max(0.0f, std::min(room.width / bw, room.height / bh));
  out.Board = {room.x + (room.width - bw * fit) / 2, room.y + (room.height - bh * fit) / 2, bw * fit, bh * fit};

  // Each panel comes towards the board until it keeps its share of the room.
  auto pull = [&](float gap, float room) {
    // At scale 1 a gap of 100 keeps max(10, 30) = 30, so the panel moves 70. A gap already below
    // the minimum gives 0, so a panel is not pushed outwards.
    const float keep = std::max(m.MinGap * k, room * m.PreferredFreeShare);
    return std::max(gap - keep, 0.0f);
  };
  out.Top.y -= pull(out.Top.y - out.Board.YMax(), s.YMax() - out.Board.YMax() - out.Top.height);
  out.Bottom.y += pull(out.Board.y - out.Bottom.YMax(), out.Board.y - s.y - out.Bottom.height);
  return out;
}

CameraPlacement PlaceCamera(const engine::Rect& world, const engine::Rect& target, engine::Vector2 screen) {
  CameraPlacement out;
  const float ww = std::max(world.width, 1e-6f), wh = std::max(world.height, 1e-6f);
  // Pixels per world unit: the world rectangle fits the target.
  const float k = std::max(std::min(target.width / ww, target.height / wh), 1e-6f);
  // Orthographic size is half the visible height in world units: 1280 pixels at 64 per unit give
  // 10.
  out.OrthographicSize = screen.y / (2 * k);
  // The camera moves opposite to the target's offset from the screen centre: a target above the
  // middle needs a camera below the world rectangle's centre.
  const engine::Vector2 offset{(target.Center().x - screen.x / 2) / k, (target.Center().y - screen.y / 2) / k};
  out.Centre = {world.Center().x - offset.x, world.Center().y - offset.y};
  return out;
}

}  // namespace hud
