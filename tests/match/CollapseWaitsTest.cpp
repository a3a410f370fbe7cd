// The waits of a plain 3-match: each piece starts a little after the one
// before, and the observers hear the end once the last animation is over.

#include <gtest/gtest.h>

#include <algorithm>

#include "board_view/BoardDurations.h"
#include "engine/Time.h"
#include "tests/support/SceneBoard.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace scene_test;

// Stamps the scaled time of every stage.
class StampingObserver final : public ICollapseObserver {
 public:
  void OnMatchCollapsing(const CellsMatch&, const TurnProcessData&) override { Stamp("match collapsing"); }
  void OnShapesCollapsing(const StructuredCollapseDatas&) override { Stamp("shapes collapsing"); }
  void OnShapeCollapsing(std::optional<ShapeType>, const CollapseData&) override { Stamp("shape"); }
  void OnShapesCollapsed(const StructuredCollapseDatas&) override { Stamp("shapes collapsed"); }
  void OnMatchCollapsed(const CellsMatch&, const TurnProcessData&) override { Stamp("match collapsed"); }
  std::vector<std::pair<std::string, double>> stamps;

 private:
  void Stamp(std::string what) { stamps.emplace_back(std::move(what), engine::Time::ScaledTimeAsDouble()); }
};

using CollapseWaits = SceneBoardTest;

TEST_F(CollapseWaits, PlainTripleAtSpeedOne) {
  Play({"DSDW",
        "SDSW",
        "TTTD"});
  framework::AnimationManager::Instance().SetAnimationSpeed(framework::AnimationManager::AnimationSpeed::Normal, false);
  StampingObserver stamps;
  level->GridHelper().AddCollapseObserver(stamps);
  level->GridHelper().AddCollapseObserver(stamps);  // kept once
  auto match = board_test::MatchOf({Cell(0, 0), Cell(0, 1), Cell(0, 2)});
  Run(level->GridHelper().CollapseMatch(*match, TurnProcessData{}));
  level->GridHelper().RemoveCollapseObserver(stamps);

  const std::vector<std::string> order{"match collapsing", "shapes collapsing", "shape", "shape", "shape",
                                       "shapes collapsed", "match collapsed"};
  ASSERT_EQ(stamps.stamps.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(stamps.stamps[i].first, order[i]);

  auto& anim = framework::AnimationManager::Instance();
  const double d = board_view::BoardDurations(anim).ShapeBlowUp();  // what the view answers for each piece
  const double frame = engine::Time::DeltaTime() + 1e-4;  // a wait ends at most one frame late
  auto gap = [&](std::size_t from, std::size_t to) { return stamps.stamps[to].second - stamps.stamps[from].second; };
  EXPECT_NEAR(gap(0, 1), anim.PreCollapseDuration(), frame);
  EXPECT_NEAR(gap(2, 3), 0.4 * d, frame);
  EXPECT_NEAR(gap(3, 4), 0.01, frame);
  EXPECT_NEAR(gap(4, 5), 0.01 + (d - 0.01), 2 * frame);
  EXPECT_NEAR(gap(2, 5), 1.4 * d + 0.01, 4 * frame);
  EXPECT_TRUE(At(0, 0).IsEmpty() && At(0, 1).IsEmpty() && At(0, 2).IsEmpty());
}

// The delay after each record, computed without waiting: blow-ups overlap by a
// share of their length, flights by 0.6 s per record, never below the minimum.
struct DelayCase {
  const char* name;
  CollapseType type;
  float length;
  std::vector<float> delays;
};

class CollapseDelays : public SceneBoardTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(CollapseDelays, OfBlowUpsFlightsAndUnblocks) {
  const auto& c = GetParam();
  Play({"TDT", "DTD"});
  framework::AnimationManager::Instance().SetAnimationSpeed(framework::AnimationManager::AnimationSpeed::Normal, false);
  auto& collapser = *level->GridHelper().TypeToCollapser().at(ShapeType::Timber);
  for (int32_t i = 1; i <= 3; ++i) {
    CollapseData data(ShapeType::Timber, Cell(0, i - 1));
    data.Type = c.type;
    float duration = 0.0f;
    float delay = -1.0f;
    collapser.CollapseShape(CellsMatchType::Rule, std::nullopt, data, [&] { return c.length; }, true, duration, i,
                            delay);
    if (c.type == CollapseType::RequiredResource) {
      // The headless flight has its own length; recompute from it.
      const float f = view->MoveShapeToEndPointSimultaneous(*Cell(1, 0), {});
      EXPECT_FLOAT_EQ(delay, std::max(f - 0.6f * static_cast<float>(i), 0.01f));
    } else {
      EXPECT_NEAR(delay, c.delays[static_cast<std::size_t>(i - 1)], 1e-6f);
    }
    EXPECT_EQ(Cell(0, i - 1)->IsEmpty(), c.type != CollapseType::Undefined);
  }
}

const DelayCase kDelayCases[] = {{"BlowUp", CollapseType::BlowUp, 0.35f, {0.14f, 0.01f, 0.01f}},
                                 {"Flight", CollapseType::RequiredResource, 0.0f, {}},
                                 {"Unblock", CollapseType::Undefined, 0.0f, {0.0f, 0.0f, 0.0f}}};
INSTANTIATE_TEST_SUITE_P(Records, CollapseDelays, ::testing::ValuesIn(kDelayCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
