#pragma once
// The tutorials played headless on their shipped zone 0 levels through the
// real level scene: the board and HUD headless, the player's touches put
// through the recognizers with a point query that, like the drawn board's
// colliders, finds only the cells whose tap target is on.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/GridCtrl.h"
#include "board/GridView.h"
#include "board_view/GridViewTemplates.h"
#include "devtools/LevelBot.h"
#include "engine/Input.h"
#include "items/Player.h"
#include "level/HeadlessLevelHud.h"
#include "level/hints/HintFingerCtrl.h"
#include "level/scenario/ScenarioManager.h"
#include "items/AnalyticsHelper.h"
#include "tests/support/DrawnScene.h"

namespace tutorials_test {

class TutorialTest : public drawn_scene::DrawnSceneTest {
 protected:
  void SetUp() override {
    DrawnSceneTest::SetUp();
    Restart(drawn_scene::BoardChoice::Headless);
  }

  // Loads zone 0's level (its Level record kept, so a restart reuses it)
  // and steps until `ready` holds or, without one, until play has started.
  LevelGameCtrl& Open(int64_t levelId, const std::function<bool()>& ready = {},
                      std::optional<std::vector<SuperBundleType>> bundles = std::nullopt, uint64_t seed = 11) {
    framework::AnimationManager::Instance().SetAnimationSpeed(drawn_scene::Speed::BotSuperfast, false);
    engine::Random::Seed(seed);
    engine::Random::LookAhead().Seed(seed);
    auto& current = CurrentLevel::GetInstance();
    current.Clear();
    if (!level_ || level_->Id() != levelId) level_ = ZoneLevel(levelId);
    current.Change(level_, &Player::GetInstance().Inventory().SuperBundleMngr(), std::move(bundles), nullptr);
    EXPECT_TRUE(engine::SceneManager::LoadScene(level_scene::kSceneName));
    Step(2);
    if (!level_scene::Current()) throw std::runtime_error("the level scene did not load");
    UsePointQuery();
    const auto done = ready ? ready : [this] { return Ctrl().IsGameStatePlay(); };
    for (int i = 0; i < 3000 && !done(); ++i) Step();
    EXPECT_TRUE(done()) << "level " << levelId << " did not come to its tutorial";
    return Ctrl();
  }

  HeadlessLevelUIManager& HeadlessHud() { return *Parts().Hud; }
  template <typename T>
  T& Tutorial() {
    auto* found = dynamic_cast<T*>(&Ctrl().Scenario());
    if (!found) throw std::logic_error("the level runs another scenario");
    return *found;
  }
  int32_t Value(const char* name) { return Ctrl().Level().GetScenarioValue(name); }

  bool HintShows(LanguageManager::TextPlace place) {
    return HeadlessHud().HintVisible && HeadlessHud().Hint && HeadlessHud().Hint->TextPlace == place;
  }
  // Steps until the hint of that text shows (or frames run out).
  bool StepUntilHint(LanguageManager::TextPlace place, int frames = 3000) {
    for (int i = 0; i < frames && !HintShows(place); ++i) Step();
    return HintShows(place);
  }

  // The cells whose tap target is on.
  std::vector<GridPosition> Tappable() {
    std::vector<GridPosition> out;
    Ctrl().GridCtrl().Model().ForEachCell([&out](ICellCtrl& cell) {
      if (cell.View() && cell.View()->ColliderEnabled()) out.push_back(cell.Position());
    });
    return out;
  }
  std::vector<GridPosition> EveryCell() {
    std::vector<GridPosition> out;
    Ctrl().GridCtrl().Model().ForEachCell([&out](ICellCtrl& cell) { out.push_back(cell.Position()); });
    return out;
  }

  static engine::Vector2 Point(GridPosition p) {
    return {static_cast<float>(p.Column) + 0.5f, static_cast<float>(p.Row) + 0.5f};
  }

  // The pointer's path, then frames until the turn is over; answers whether a turn ran.
  bool Drag(const std::vector<engine::Vector2>& path, int maxFrames = 6000) {
    const int before = Ctrl().TurnsProcessed();
    engine::Input::EnqueuePointerDown(path.front());
    Step();
    for (std::size_t i = 1; i < path.size(); ++i) {
      engine::Input::EnqueuePointerMove(path[i]);
      Step();
    }
    engine::Input::EnqueuePointerUp(path.back());
    for (int i = 0; i < maxFrames; ++i) {
      Step();
      if (!level_scene::Current()) return true;
      if (Ctrl().TurnsProcessed() != before && !Ctrl().Starter().IsProcess()) return true;
    }
    return false;
  }
  bool Swap(GridPosition from, GridPosition to, int maxFrames = 6000) {
    return Drag({Point(from), Point(to)}, maxFrames);
  }
  bool Tap(GridPosition at, int maxFrames = 6000) { return Drag({Point(at)}, maxFrames); }

  // One turn of the bot (it waits out the frames in which the board takes no input).
  bool PlayBotTurn() {
    devtools::UseBotMode(Ctrl());
    for (int i = 0; i < 600; ++i) {
      const devtools::BotStep step = devtools::PlayBotStep();
      if (step == devtools::BotStep::Played) return true;
      if (step != devtools::BotStep::Waited) return false;
    }
    return false;
  }

  // The analytics events of tutorial steps, as "shown:Type" / "done:Type".
  static std::vector<std::string> TutorialEvents() {
    std::vector<std::string> out;
    for (const auto& event : AnalyticsHelper::GetInstance().RecordedEvents()) {
      if (event.Name != "tutorial_shown" && event.Name != "tutorial_done") continue;
      const auto* name = event.Body.TryGet("TutorialName");
      const auto* type = name ? std::get_if<AnalyticsEnumValue>(name) : nullptr;
      out.push_back((event.Name == "tutorial_shown" ? "shown:" : "done:") + (type ? type->Name : std::string("?")));
    }
    return out;
  }

  std::shared_ptr<Level> level_;

 private:
  // Like the drawn board's colliders: a cell whose tap target is off is not found.
  void UsePointQuery() {
    auto& model = Ctrl().GridCtrl().Model();
    auto query = [&model](engine::Vector2 p) -> ICellCtrl* {
      if (p.x < 0 || p.y < 0) return nullptr;
      ICellCtrl* cell = model.TryGet(static_cast<int32_t>(p.y), static_cast<int32_t>(p.x));
      if (!cell || cell == &CellCtrl::Null || !cell->View() || !cell->View()->ColliderEnabled()) return nullptr;
      return cell;
    };
    for (auto& [mode, recognizer] : Ctrl().Starter().TurnModeToSimpleRecognizer) recognizer->Query = query;
  }
};

}  // namespace tutorials_test
