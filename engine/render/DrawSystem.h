#pragma once
// One frame's drawing order, shared by drawing and by input (hit tests walk
// it backwards, so what is drawn on top is touched first). Units sort by
// overlay (overlay canvases last), sorting layer, order, then hierarchy;
// the renderers of a sorting group sort among themselves inside its unit.

#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Canvas;
class Renderer;
class RenderDevice;
class SortingGroup;
class SpriteMask;

struct DrawUnit {
  enum class Kind { Renderer, Group, Canvas };
  Kind kind = Kind::Renderer;
  bool overlay = false;
  long long layer = 0;
  int order = 0;
  int tree = 0;  // hierarchy position
  Renderer* renderer = nullptr;
  Canvas* canvas = nullptr;
  SortingGroup* group = nullptr;
  int maskScope = -1;  // index into DrawList::maskScopes
  std::vector<DrawUnit> members;  // a group's renderers, sorted
};

struct DrawList {
  std::vector<DrawUnit> units;  // sorted, back to front
  std::vector<std::vector<SpriteMask*>> maskScopes;  // [0]: outside any group
  // What each component type is to drawing, learnt once per type: asking
  // every component with dynamic_cast cost more than drawing it.
  std::vector<std::pair<const std::type_info*, int>> partKinds;
};

class DrawSystem {
 public:
  // Lays out the canvases and gathers every active unit in draw order.
  static DrawList Collect();
  static void Collect(DrawList& into);  // reuses the list's buffers
  // What a frame clears to when no camera gives a background: the same navy
  // in a window and headless, so both draw the same frame.
  static constexpr Color kDefaultClear{0.12f, 0.14f, 0.2f, 1};
  // Clears with the main camera's background (or `fallbackClear`) and
  // draws the frame.
  static void DrawFrame(RenderDevice& device, Color fallbackClear = kDefaultClear);
};

}  // namespace engine
