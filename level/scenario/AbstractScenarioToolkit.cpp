// The scenario toolkit's board cells, neighbours, tool and builders targets
// and the piece shake.
#include <algorithm>
#include <functional>

#include "board/GridCtrl.h"
#include "board_view/BoardOverlays.h"
#include "board_view/DrawnGridView.h"
#include "board/GridView.h"
#include "board_view/HeadlessGridView.h"
#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/motion/Tween.h"
#include "level/LevelGameCtrl.h"
#include "level/hints/HintFingerCtrl.h"
#include "level/scenario/AbstractScenario.h"
#include "level/scenario/IScenarioHud.h"

namespace {

// Furthest the piece strays from home on either axis, in the units of its local position.
constexpr float kShakeReach = 0.15f;
constexpr float kShakeOut = 0.5f;
constexpr float kShakeBack = 0.1f;
constexpr float kShakeRest = 0.1f;
// One round lasts 4 * (0.5 + 0.1 + 0.1) = 2.8 of the tweens' time units.
constexpr int kShakeStepsPerRound = 4;

}  // namespace

// Needs the view as well as the model, because the refill is a routine that runs on the view; with
// either missing the cell is not enabled at all. The cell is switched on before Refill is called,
// so the refill is made for a board that already has it.
void AbstractScenario::EnableGridCell(int32_t row, int32_t column) {
  if (!linkCtrl_.GridCtrl || !linkCtrl_.GridView) return;
  linkCtrl_.GridCtrl->SetCellEnabled(row, column, true);
  linkCtrl_.GridView->StartRoutine(linkCtrl_.GridCtrl->Refill());
}

// Needs no view, since nothing is refilled when a cell is switched off.
void AbstractScenario::DisableGridCell(int32_t row, int32_t column) {
  if (linkCtrl_.GridCtrl) linkCtrl_.GridCtrl->SetCellEnabled(row, column, false);
}

// Returns the first match in the order of ForEachCell. With no match or no board it returns the
// shared CellCtrl::Null, so a caller has to check for that cell before acting on the result.
ICellCtrl& AbstractScenario::FindMonsterInHat() const {
  ICellCtrl* found = nullptr;
  if (linkCtrl_.GridCtrl)
    linkCtrl_.GridCtrl->Model().ForEachCell([&found](ICellCtrl& cell) {
      // The walk goes on after a match, so the test on found is what keeps a later monster from
      // replacing the first.
      if (!found && cell.ShapeType() == ShapeType::Monster && cell.ShapeEffectStack().Contains(CellEffectType::Disabled))
        found = &cell;
    });
  return found ? *found : static_cast<ICellCtrl&>(CellCtrl::Null);
}

// Without a board the collection is left as the caller passed it.
void AbstractScenario::PutGridNeighbors(const GridPosition& position,
                                        std::span<const GridNeighbor::NeighborType> directions, bool single,
                                        CellCtrlSet& collection, const CellCtrlSet* except) const {
  if (linkCtrl_.GridCtrl) linkCtrl_.GridCtrl->Model().PutNeighbors(position, directions, single, collection, except);
}

// The count argument is ignored: one call makes one tap.
void AbstractScenario::HintToolTap(ToolType type, int32_t) {
  HintFingerCtrl* finger = Hud() ? Hud()->HintFinger() : nullptr;
  if (!finger || !linkCtrl_.LevelGameCtrl) return;
  // The tool's widget has its place only once the HUD has laid it out.
  linkCtrl_.LevelGameCtrl->Invoke(
      "scenario tool tap",
      [this, type, finger = engine::Ref<HintFingerCtrl>(finger)] {
        // The position is worked out when the delayed call runs, not when it is queued. The finger
        // is held through a Ref and tested again, as it may have been destroyed in between.
        if (finger) finger->Tap(DefineToolPosition(type), HintFingerLocalScaleMod);
      },
      0.0f);
}

// Builds a looping chain that throws the piece to a random nearby point and pulls it back, four
// times a round. The result is an empty tween when there is no board, cell or view, or when the
// view is of neither known kind.
engine::Tween AbstractScenario::ShakeItBaby(int32_t row, int32_t column, int32_t shakes) {
  ICellCtrl* cell = linkCtrl_.GridCtrl ? linkCtrl_.GridCtrl->Model().TryGet(row, column) : nullptr;
  IShapeView* view = cell ? cell->ShapeView() : nullptr;
  if (!view) return {};
  // The drawn piece moves its transform; the headless one its place in the cell.
  std::function<engine::Vector3()> get;
  // This pair hides where the position is kept, so the chain below is the same for both kinds of
  // view.
  std::function<void(engine::Vector3)> set;
  const engine::Object* target = nullptr;
  if (auto* component = dynamic_cast<engine::Component*>(view)) {
    // Once the transform is gone, the getter answers zero and the setter does nothing.
    engine::Ref<engine::Transform> transform(&component->GetTransform());
    target = component;
    get = [transform] { return transform ? transform->LocalPosition() : engine::Vector3{}; };
    set = [transform](engine::Vector3 p) {
      if (transform) transform->SetLocalPosition(p);
    };
  } else if (auto* headless = dynamic_cast<HeadlessShapeView*>(view)) {
    // Its pictures go with the board view.
    target = dynamic_cast<const engine::Object*>(linkCtrl_.GridView);
    get = [headless] { return headless->Local; };
    set = [headless](engine::Vector3 p) { headless->Local = p; };
  } else {
    return {};
  }
  // Read once, before anything moves: every step returns to this same point, so the random offsets
  // never add up into a drift.
  const engine::Vector3 home = get();
  engine::Sequence chain = engine::Tweens::NewSequence();
  for (int step = 0; step < kShakeStepsPerRound; ++step) {
    // Only drawn: the game's own random stream stays as it was.
    auto& random = engine::Random::Cosmetic();
    // Sideways the offset runs both ways, upwards it is never negative. Random values of 0.75 for
    // x and 0.4 for y give +0.075 and +0.06. The points are drawn while the chain is built, so
    // each loop repeats the same four.
    const engine::Vector3 away{home.x + (random.Value() * 2 - 1) * kShakeReach, home.y + random.Value() * kShakeReach,
                               home.z};
    chain.Append(engine::Tweens::To(get, set, away, kShakeOut, target));
    chain.Append(engine::Tweens::To(get, set, home, kShakeBack, target));
    chain.AppendInterval(kShakeRest);
  }
  // A count of zero or less still plays one round; 3 plays twelve steps.
  chain.SetLoops(std::max(shakes, 1));
  return chain;
}

// Fills in the default size, a centred cursor and no character, then goes on to the overload
// below.
void AbstractScenario::ShowHint(ToolType toolType, HintCursor cursor, TextPlace textPlace, bool adjust,
                                ClickAction onClickAction, bool over) {
  ShowHint(toolType, DefaultHintDialogSize, cursor, 0.5f, HintCharacterType::None, textPlace, adjust,
           std::move(onClickAction), over);
}

void AbstractScenario::ShowHint(ToolType toolType, engine::Vector2 size, HintCursor cursor, float cursorPosition,
                                HintCharacterType characterType, TextPlace textPlace, bool adjust,
                                ClickAction onClickAction, bool over) {
  // The tool's place is taken at the time of this call, so its widget should be laid out by then.
  ShowHint(DefineToolPosition(toolType), toolCursorOffset_, size, cursor, cursorPosition, characterType, textPlace,
           adjust, std::move(onClickAction), over);
}

void AbstractScenario::ShowBuildersHint(HintCursor cursor, float cursorPosition, TextPlace textPlace, bool adjust,
                                        ClickAction onClickAction, bool over) {
  const engine::Vector3 at = DefineBuildersPosition();
  // The hint points half a unit above the builders' position.
  ShowHint(engine::Vector3{at.x, at.y + 0.5f, at.z}, buildersCursorOffset_, DefaultHintDialogSize, cursor,
           cursorPosition, HintCharacterType::None, textPlace, adjust, std::move(onClickAction), over);
}

// Without a HUD the answer is the zero vector, which a caller cannot tell from a real position at
// the origin.
engine::Vector3 AbstractScenario::DefineToolPosition(ToolType type) const {
  return Hud() ? Hud()->DefineToolPosition(type) : engine::Vector3{};
}

engine::Vector3 AbstractScenario::DefineBuildersPosition() const {
  return Hud() ? Hud()->GetBuildersPosition() : engine::Vector3{};
}

void AbstractScenario::HighlightUI() {
  ShadowOverlayCtrl* overlay = Hud() ? Hud()->ShadowOverlay() : nullptr;
  const auto* board = dynamic_cast<const board_view::DrawnGridView*>(linkCtrl_.GridView);
  if (!overlay || !board) return;
  // Order -1 on the layer over the board's peak puts the shadow above the board's lower layers,
  // yet under whatever has order 0 or more on that same layer. A board that is not drawn leaves
  // the overlay as it was.
  overlay->SetSortingLayerID(board->OverBoardPeakLayerID);
  overlay->SetSortingOrder(-1);
}

// Undoes HighlightUI and needs no board, so it still works once the board view is gone.
void AbstractScenario::UnhiglightUI() {
  ShadowOverlayCtrl* overlay = Hud() ? Hud()->ShadowOverlay() : nullptr;
  if (!overlay) return;
  overlay->ResetSortingLayerID();
  overlay->ResetSortingOrder();
}

// Showing the widget and adding the tool to the inventory are independent; each is skipped if its
// owner is missing.
void AbstractScenario::PrepareToolWidget(ToolType toolType) {
  if (Hud()) Hud()->TryShowTool(toolType);
  // The level's item relay already hears every tool kind, the chosen ones among them.
  if (linkCtrl_.Player) linkCtrl_.Player->Inventory().ToolsMng().TryAddChoosenTool(toolType);
}
