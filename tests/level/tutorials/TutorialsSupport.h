#pragma once
// The piece, gravity and move-step tutorials played on their shipped levels:
// the real level scene with a drawn board (its cells take the pointer
// through their colliders) and the headless HUD, whose tutorial presenter
// keeps the bubble and the click catcher for the test to read and tap.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/GridCtrl.h"
#include "board/ICellView.h"
#include "engine/Input.h"
#include "items/Item.h"
#include "items/Player.h"
#include "level/HeadlessLevelHud.h"
#include "level/hints/HintFingerCtrl.h"
#include "level/scenario/ScenarioManager.h"
#include "match/StepsCtrls.h"
#include "items/AnalyticsHelper.h"
#include "tests/support/DrawnScene.h"

namespace tutorials_test {

// Where each tutorial lives in the shipped content.
inline constexpr int64_t IceCrystalLevel = 3;
inline constexpr int64_t CarpetLevel = 6;
inline constexpr int64_t GulLevel = 10000;
inline constexpr int64_t ConeLevel = 10001;
inline constexpr int64_t SnowmanLevel = 10002;
inline constexpr int64_t MonsterLevel = 10003;
inline constexpr int64_t SnowmanStrongLevel = 10004;
inline constexpr int64_t GravityLevel = 10005;
inline constexpr int64_t VarGravityLevel = 10006;
inline constexpr int64_t RainbowLevel = 10007;

class TutorialSceneTest : public drawn_scene::DrawnSceneTest {
 protected:
  bool KeepsTutorials() const override { return true; }
  static constexpr uint64_t kSeed = 7;

  // The gravity levels play with their rules, as in the game.
  void SetUp() override {
    StepsCtrls::RegisterAll();
    DrawnSceneTest::SetUp();
  }

  // The level played with a boost and a tool in the player's hands, so that
  // switching the items off and on shows.
  LevelGameCtrl& Play(int64_t levelId, const std::function<void(Level&)>& change = {}) {
    Player::GetInstance().SetItem(ItemUtils::GenerateItem(item_subtypes::BoostType::Dynamite, 1));
    Player::GetInstance().SetItem(ItemUtils::GenerateItem(item_subtypes::ToolType::Feather, 1));
    LevelGameCtrl& ctrl = Load(levelId, kSeed, drawn_scene::Speed::BotSuperfast, change);
    Step(2);
    return ctrl;
  }
  template <typename T>
  T& Tutorial() {
    auto* tutorial = dynamic_cast<T*>(&Ctrl().Scenario());
    if (!tutorial) throw std::logic_error("the level does not run the tutorial asked for");
    return *tutorial;
  }
  HeadlessLevelUIManager& TheHud() { return *Parts().Hud; }
  ICellCtrl& At(int32_t row, int32_t column) { return *Ctrl().GridCtrl().Model().Get(row, column); }
  bool Tappable(int32_t row, int32_t column) {
    const ICellView* view = At(row, column).View();
    return view && view->ColliderEnabled();
  }
  // Every cell of the board that takes the pointer.
  std::vector<GridPosition> TappableCells() {
    std::vector<GridPosition> out;
    Ctrl().GridCtrl().Model().ForEachCell([&](ICellCtrl& cell) {
      if (cell.View() && cell.View()->ColliderEnabled()) out.push_back(cell.Position());
    });
    return out;
  }
  // Every cell the board draws (blocked ones too: their colliders go off and on with the rest).
  std::size_t AvailableCells() {
    std::size_t count = 0;
    Ctrl().GridCtrl().Model().ForEachCell([&](ICellCtrl& cell) { count += cell.View() ? 1 : 0; });
    return count;
  }
  static int32_t Value(const std::string& name) { return CurrentLevel::GetInstance().Level->GetScenarioValue(name); }
  // The player's boosts and tools take the pointer (the level has its tools whatever its boosts).
  static bool ItemsEnabled() {
    auto& inventory = Player::GetInstance().Inventory();
    return inventory.BoostsMng().IsAllItemsEnabled() && inventory.ToolsMng().IsAllItemsEnabled();
  }
  bool HintOpen() { return TheHud().Hint && TheHud().HintVisible; }
  LanguageManager::TextPlace HintText() { return TheHud().Hint->TextPlace; }
  bool FingerSwapping() { return TheHud().HintFinger() && TheHud().HintFinger()->IsSwapping(); }

  // The player's swap with the pointer: down on one cell, dragged onto the
  // other, up. Answers whether it started a turn.
  bool PointerSwap(GridPosition from, GridPosition to) {
    engine::Input::EnqueuePointerDown(ScreenPoint(At(from.Row, from.Column)));
    Step();
    engine::Input::EnqueuePointerMove(ScreenPoint(At(to.Row, to.Column)));
    Step();
    engine::Input::EnqueuePointerUp(ScreenPoint(At(to.Row, to.Column)));
    Step();
    return Ctrl().Starter().IsProcess();
  }
  // Steps until the turn under way has ended; false when it did not.
  bool FinishTurn(int before, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (Ctrl().TurnsProcessed() > before && !Ctrl().Starter().IsProcess()) return true;
      Step();
    }
    return false;
  }
  // The swap played with the pointer to the end of its turn.
  void PlayerMove(GridPosition from, GridPosition to) {
    const int before = Ctrl().TurnsProcessed();
    ASSERT_TRUE(PointerSwap(from, to)) << "the swap did not start a turn";
    ASSERT_TRUE(FinishTurn(before)) << "the turn did not end";
  }

  // The tutorial names of the analytics events of that name, in order.
  static std::vector<std::string> TutorialEvents(const std::string& eventName) {
    std::vector<std::string> out;
    for (const auto& e : AnalyticsHelper::GetInstance().RecordedEvents())
      if (e.Name == eventName)
        if (const auto* name = e.Body.TryGet("TutorialName")) out.push_back(std::get<AnalyticsEnumValue>(*name).Name);
    return out;
  }
};

}  // namespace tutorials_test
