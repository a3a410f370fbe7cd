// The level card's super-bundle tutorial on the real card: the lent bundle,
// the finger on it and then on play, and nothing of it on a done level or a
// level without a card tutorial.

#include <gtest/gtest.h>

#include "tests/meta/levelmenu/LevelMenuTestSupport.h"
#include "level/tutorials/LevelCardSuperBundleTutorial.h"
#include "meta/levelmenu/LevelCardDisplayerHelper.h"

namespace {

using level_menu::LevelCardDisplayerHelper;
using level_menu::LevelCardPanel;
using S = SuperBundleType;

// What the card's tutorial asks of the scene's finger displayer.
class RecordingDisplayer final : public IScenarioHintFingerDisplayer {
 public:
  void ResetHintFinger() override { calls.push_back("reset"); }
  void ResetScenarioHintDialog() override { calls.push_back("reset bubble"); }
  void ShowScenarioHintDialog(const HintDialogData&, LanguageManager::TextPlace, std::function<void()>) override {
    calls.push_back("bubble");
  }
  void ShowHintFingerShadowOverlay() override { calls.push_back("overlay"); }
  void ShowHintFingerShadowOverlay(int order) override { calls.push_back("overlay " + std::to_string(order)); }
  void ShowHintFingerShadowOverlay(int, int order) override { calls.push_back("overlay " + std::to_string(order)); }
  void ShowLevelCardSuperBundleHintFinger(const ILevelCardHintTargets& card, S type) override {
    calls.push_back("bundle finger " + framework::EnumToString(type));
    widgetFound = card.SuperBundleWidget(type) != nullptr && card.PlayButton() != nullptr;
    levelNumber = card.CardLevelNumber();
  }
  void ShowLevelCardPlayButtonHintFinger(const ILevelCardHintTargets&) override { calls.push_back("play finger"); }
  std::vector<std::string> calls;
  bool widgetFound = false;
  int64_t levelNumber = 0;
};

class Host : public LevelCardPanel::IDisplayer {
 public:
  explicit Host(LevelCardDisplayerHelper& helper) : helper(helper) {}
  void ShowLevelCard(LevelCardPanel& p, std::shared_ptr<Level> level, bool replay) override {
    helper.ShowLevelCard(p, std::move(level), replay);
  }
  void OnLevelCardShowing(LevelCardPanel& p) override { helper.OnLevelCardShowing(p); }
  void OnLevelCardShowed(LevelCardPanel& p) override { helper.OnLevelCardShowed(p); }
  void OnLevelCardSuperBundleSelected(LevelCardPanel& p, S type, bool value) override {
    helper.OnLevelCardSuperBundleSelected(p, type, value);
  }
  void OnLevelCardClickPlay(LevelCardPanel&, const std::vector<S>&) override {}
  void OnLevelCardHiding(LevelCardPanel& p) override { helper.OnLevelCardHiding(p); }
  void OnLevelCardHidden(LevelCardPanel& p) override { helper.OnLevelCardHidden(p); }
  LevelCardDisplayerHelper& helper;
};

class LevelCardTutorialTest : public levelmenu_test::LevelMenuTest {
 protected:
  void SetUp() override {
    LevelMenuTest::SetUp();
    helper = std::make_unique<LevelCardDisplayerHelper>(nullptr, &common, &player, nullptr, nullptr);
    helper->SetUpCardTutorials(&displayer);
    host = std::make_unique<Host>(*helper);
    card = &Make<LevelCardPanel>(level_menu::LevelCardPrefab);
    card->Init(&player, &common, host.get());
    card->CanvasView::Hide();
  }
  void Open(std::shared_ptr<Level> level) {
    host->ShowLevelCard(*card, std::move(level), false);
    Step(0.5);
  }
  void Close() {
    card->OnClickClose();
    Step(0.5);
  }
  void Click(S type) {
    auto* widget = card->GetSuperBundleWidgetRectTransformView(type);
    ASSERT_NE(widget, nullptr);
    card->superBundlePanel->OnClickItemWidget(*widget);
  }
  // With the lent (temporary) ones.
  int32_t Count(S type) { return player.Inventory().SuperBundleMngr().GetItemCountWTemporaty(ItemSubtype{type}); }

  RecordingDisplayer displayer;
  std::unique_ptr<LevelCardDisplayerHelper> helper;
  std::unique_ptr<Host> host;
  LevelCardPanel* card = nullptr;
};

TEST_F(LevelCardTutorialTest, TheCardLendsItsBundleAndMovesTheFingerWithTheChoice) {
  SetBundles(S::ScotchXFirework, 1);
  Open(MakeLevel(10004, 15, {S::ScotchXFirework, S::PropellerXPropeller}));
  EXPECT_EQ(displayer.calls, (std::vector<std::string>{"overlay 9", "bundle finger PropellerXPropeller"}));
  EXPECT_TRUE(displayer.widgetFound);
  EXPECT_EQ(displayer.levelNumber, 15);
  EXPECT_EQ(Count(S::PropellerXPropeller), 1) << "one bundle lent";

  displayer.calls.clear();
  Click(S::PropellerXPropeller);
  EXPECT_EQ(displayer.calls, (std::vector<std::string>{"overlay 9", "play finger", "reset bubble"}));
  displayer.calls.clear();
  Click(S::PropellerXPropeller);
  EXPECT_EQ(displayer.calls, (std::vector<std::string>{"overlay 9", "bundle finger PropellerXPropeller"}));
  displayer.calls.clear();
  Click(S::ScotchXFirework);
  EXPECT_TRUE(displayer.calls.empty()) << "another bundle leaves the finger where it was";

  Close();
  EXPECT_EQ(displayer.calls, (std::vector<std::string>{"reset"}));
  EXPECT_EQ(Count(S::PropellerXPropeller), 0) << "the lent bundle is taken back";
}

struct QuietCase {
  const char* Name;
  int64_t LevelId;
  bool Done;
};

void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.Name; }

class QuietCardTest : public LevelCardTutorialTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(QuietCardTest, BehavesAsIfNoTutorialExisted) {
  const QuietCase& c = GetParam();
  for (S type : {S::ScotchXFirework, S::PropellerXPropeller, S::RailsXPropeller}) SetBundles(type, 1);
  Open(MakeLevel(c.LevelId, c.LevelId, {S::ScotchXFirework, S::PropellerXPropeller, S::RailsXPropeller}, c.Done));
  Click(S::ScotchXFirework);
  Close();
  EXPECT_TRUE(displayer.calls.empty());
  for (S type : {S::ScotchXFirework, S::PropellerXPropeller, S::RailsXPropeller}) EXPECT_EQ(Count(type), 1) << "nothing lent";
}

INSTANTIATE_TEST_SUITE_P(Cards, QuietCardTest,
                         ::testing::Values(QuietCase{"DoneLevel19", 10008, true}, QuietCase{"Level3", 3, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
