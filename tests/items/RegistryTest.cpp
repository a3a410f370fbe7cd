// The effect registry: loading the definition resource, what a broken entry
// does, activation through the executer and the executer's steps.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "content/ContentError.h"
#include "engine/Resources.h"
#include "items/BoardItemEffects.h"
#include "tests/support/SceneBoard.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace scene_test;

// Effect definitions written to a scratch resource root for one test.
class ScratchEffects {
 public:
  // The old root is read in the initialiser list, before the body replaces it. The root is shared
  // by the whole process, so two of these objects must be destroyed in reverse order of creation.
  ScratchEffects() : previous_(engine::Resources::Root()) { engine::Resources::SetRoot(folder_.Path()); }
  // The body runs before the members are destroyed, so the root is put back while the scratch
  // folder still exists.
  ~ScratchEffects() { engine::Resources::SetRoot(previous_); }
  // A copy would put the old root back on its own destruction, while the first object was still in
  // use.
  ScratchEffects(const ScratchEffects&) = delete;
  ScratchEffects& operator=(const ScratchEffects&) = delete;

  // May be called again for the same name: an existing folder is accepted and the old text is cut
  // off. The stream is a temporary, so the file is closed and complete when the statement ends.
  void Put(const std::string& name, const std::string& xml) const {
    std::filesystem::create_directories(folder_.Path() / "ItemEffects");
    std::ofstream(folder_.Path() / "ItemEffects" / (name + ".xml"), std::ios::binary | std::ios::trunc) << xml;
  }

 private:
  test_support::TempFolder folder_{"itemeffects_test"};
  std::filesystem::path previous_;
};

class TestRecognizer final : public BaseRecognizer {
 public:
  TestRecognizer(GridCtrl& grid, CellsMatchCtrl& finder)
      : BaseRecognizer(TurnStarter::TurnMode::BoostDynamite, grid, finder) {}
};

// Keeps its entry's `tag`; `ok="false"` makes its Init fail; `turn="false"`
// leaves it without a recognizer.
class TestEffect final : public BaseItemEffect2<TestRecognizer> {
 public:
  // A missing `turn` attribute counts as true, so an effect gets a recognizer unless its entry
  // says otherwise.
  bool Init(pugi::xml_node data, IItemEffectLinkHandler& handler) override {
    if (!data.attribute("turn").as_bool(true)) return BaseItemEffect2::Init(data, handler);
    return InitWithRecognizer(data, handler);
  }
  // pugixml answers a missing node or attribute with the default, so an entry without data gives
  // an empty tag and still loads.
  bool LoadData(pugi::xml_node data) override {
    tag = data.attribute("tag").value();
    return data.attribute("ok").as_bool(true);
  }
  void SetCount(int32_t value) override { count = value; }
  // A plain switch for the tests: false makes an activation stop before OnExecuting, whose counter
  // then shows that nothing ran.
  bool CanExecute() override { return canExecute; }
  void OnExecuting() override { ++executions; }

  std::string tag;
  int32_t count = 0;
  bool canExecute = true;
  int executions = 0;
};

// Serves every type but RandomAntibonusNet.
class TestEffectManager final : public BaseItemEffectManager {
 public:
  // The cast is unchecked. It holds because MakeItemEffect below makes no other class; a second
  // effect class here would need a checked cast.
  TestEffect& Effect(ItemEffectType type) const { return static_cast<TestEffect&>(GetItemEffect(type)); }

 protected:
  // Must match the name given to ScratchEffects::Put, or Init reports a missing resource.
  std::string GetPathXML() const override { return "test_effects"; }
  std::unique_ptr<ItemEffect> MakeItemEffect(ItemEffectType type) override {
    // The one unserved type lets a test reach the error for a valid type without an effect class.
    if (type == ItemEffectType::RandomAntibonusNet) return nullptr;
    return std::make_unique<TestEffect>();
  }
};

// The level scene over a board with one move, (0,2) with (0,3); the scratch
// definitions are read once the level has started on the shipped ones.
class Registry : public SceneBoardTest {
 protected:
  void SetUp() override {
    SceneBoardTest::SetUp();
    Play({"DSDW",
          "SDSW",
          "TTDT"});
    // Comes last because it moves the resource root to an empty folder, where the scene would not
    // find its own files.
    files.emplace();
  }
  void TearDown() override {
    // Puts the real root back before the scene is taken down.
    files.reset();
    SceneBoardTest::TearDown();
  }
  // Writes the definitions and reads them at once. An error in the XML leaves this method as the
  // exception thrown by Init.
  TestEffectManager& Load(const std::string& xml) {
    files->Put("test_effects", xml);
    registry.Init(*level, *level);
    return registry;
  }

  // Optional, so that set-up and tear-down decide when the root changes, not the fixture's
  // construction.
  std::optional<ScratchEffects> files;
  TestEffectManager registry;
};

// The type may be written as a member's name or as its number: \"2\" gives ShapeOneRefill. Of the
// two BreakAllIce entries the later one stays. A type without an entry is reported absent by
// Contains, and asking for it throws.
TEST_F(Registry, EachEntryMakesOneEffectAndALaterEntryOfATypeReplacesTheFirst) {
  Load(R"(<effects>
            <effect type="BreakAllIce"><data tag="first"/></effect>
            <effect type="2"><data tag="by number"/></effect>
            <effect type="BreakAllIce"><data tag="second"/></effect>
          </effects>)");
  EXPECT_EQ(registry.Effect(ItemEffectType::BreakAllIce).tag, "second");
  EXPECT_EQ(registry.Effect(ItemEffectType::ShapeOneRefill).tag, "by number");
  EXPECT_NE(registry.Effect(ItemEffectType::BreakAllIce).Recognizer(), nullptr);
  EXPECT_FALSE(registry.Contains(ItemEffectType::GiveGul));
  EXPECT_THROW(registry.GetItemEffect(ItemEffectType::GiveGul), std::out_of_range);
}

TEST_F(Registry, AnEntryWithoutDataStillInitialises) {
  Load(R"(<effects><effect type="GiveGul"/></effects>)");
  EXPECT_EQ(registry.Effect(ItemEffectType::GiveGul).tag, "");
}

struct BrokenCase {
  const char* name;
  const char* xml;  // none: no resource at all
  // Looked up as a part of the message, so a case can give just the piece that matters to it.
  const char* expected;
};

// Entries are counted from 1, so in the first case the good GiveGul is entry 1 and the error names
// entry 2. The members run from 0 to 10, which makes 11 the first number past the end.
const BrokenCase kBroken[] = {
    {"a number outside the types", R"(<effects><effect type="GiveGul"/><effect type="11"/></effects>)",
     "<effects/effect> (entry 2) attribute 'type': '11' is no ItemEffectType member"},
    {"a negative number", R"(<effects><effect type="-1"/></effects>)", "'-1' is no ItemEffectType member"},
    {"a misspelt name", R"(<effects><effect type="BreakAllice"/></effects>)", "'BreakAllice' is no ItemEffectType"},
    {"no type", R"(<effects><effect/></effects>)", "(entry 1) attribute 'type': '' is no"},
    {"a type no class serves", R"(<effects><effect type="RandomAntibonusNet"/></effects>)",
     "(entry 1): no effect class serves 'RandomAntibonusNet'"},
    {"settings that do not read", R"(<effects><effect type="FillShift"><data ok="false"/></effect></effects>)",
     "<effects/effect> (entry 1): the settings of 'FillShift' do not read"},
    {"broken XML", R"(<effects><effect type="FillShift"></effects>)", "the XML does not read"},
    {"no resource", nullptr, "the effect data resource is missing"},
};

class BrokenDefinitions : public Registry, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenDefinitions, GiveAContentErrorNamingTheResourceAndTheEntry) {
  // A null text writes nothing, which leaves the scratch folder without the resource.
  if (GetParam().xml) files->Put("test_effects", GetParam().xml);
  try {
    registry.Init(*level, *level);
    FAIL() << "no error";
  } catch (const content::ContentError& e) {
    // The error names the resource relative to the root and without its extension.
    EXPECT_EQ(e.File(), "ItemEffects/test_effects");
    EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
  }
}

// gtest allows only letters, digits and underscores in these names, so the phrases go through
// CaseName together with their index.
INSTANTIATE_TEST_SUITE_P(Entries, BrokenDefinitions, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return test_support::CaseName(info.index, info.param.name); });

// The level's own registry over a broken copy of its file.
TEST_F(Registry, TheLevelsRegistryStopsAtABrokenEntryOfItsFile) {
  // The last two cases share one message: a chance that is no number and one of 1.3 are both
  // refused as settings that do not read.
  const std::pair<const char*, const char*> cases[] = {
      {R"(<effects><effect type="BreakAllIce"><data/></effect><effect type="11"><data/></effect></effects>)",
       "<effects/effect> (entry 2) attribute 'type': '11' is no ItemEffectType member"},
      {R"(<effects><effect type="ChangeOneShapeToCrystal"><data chance_choose="often"/></effect></effects>)",
       "<effects/effect> (entry 1): the settings of 'ChangeOneShapeToCrystal' do not read"},
      {R"(<effects><effect type="ChangeOneShapeToCrystal"><data chance_choose="1.3"/></effect></effects>)",
       "<effects/effect> (entry 1): the settings of 'ChangeOneShapeToCrystal' do not read"},
  };
  for (const auto& [xml, expected] : cases) {
    files->Put("reward_builders_effect", xml);
    // A new registry for each case, so nothing loaded by the case before can affect the result.
    KWRewardBuildersItemEffectManager levelRegistry;
    try {
      levelRegistry.Init(*level, *level);
      // Unlike FAIL, this does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << xml;
    } catch (const content::ContentError& e) {
      EXPECT_EQ(e.File(), "ItemEffects/reward_builders_effect");
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}

// The goals are met while the effects are chosen: the level's check whether
// the game goes on ends it as won.
TEST_F(Registry, ActivationRunsThroughTheExecuterAndAnswersItsResult) {
  Load(R"(<effects><effect type="FillShift"/><effect type="GiveGul"><data turn="false"/></effect></effects>)");
  BaseRecognizer* swap = starter->Recognizer;
  auto& state = level->GameStateCtrl();
  // With the goals met, any check of the game state would turn this into a win. The state
  // therefore shows whether an activation made that check.
  state.ChangeGameState(GameStateCtrl::GameState::LastTurnToWin);

  auto& refusing = registry.Effect(ItemEffectType::FillShift);
  refusing.canExecute = false;
  EXPECT_FALSE(registry.ActivateItemEffect(ItemEffectType::FillShift, 3, {}));
  // The count is handed over before CanExecute is asked, so it is 3 although the activation was
  // refused. The starter keeps its swap recognizer.
  EXPECT_EQ(refusing.count, 3);
  EXPECT_EQ(refusing.executions, 0);
  EXPECT_EQ(starter->Recognizer, swap);

  refusing.canExecute = true;
  EXPECT_TRUE(registry.ActivateItemEffect(ItemEffectType::FillShift, 1, {}));
  EXPECT_EQ(refusing.executions, 1);
  // An accepted effect with a recognizer takes over the starter, and the state is left for the
  // turn to settle.
  EXPECT_EQ(starter->Recognizer, refusing.Recognizer());
  EXPECT_EQ(state.State(), GameStateCtrl::GameState::LastTurnToWin) << "the turn decides later";

  // Without a recognizer the level checks at once whether the game goes on.
  starter->ResetMode();
  auto& noTurn = registry.Effect(ItemEffectType::GiveGul);
  EXPECT_TRUE(registry.ActivateItemEffect(noTurn, 5, {}));
  EXPECT_EQ(noTurn.executions, 1);
  // ResetMode had put the swap recognizer back, and an effect without its own leaves it there.
  EXPECT_EQ(starter->Recognizer, swap);
  EXPECT_EQ(state.GetGameStateCount(GameStateCtrl::GameState::Win), 1) << "checked once, and won";
}

// Neither the registry nor the effect has been through Init; the activation throws instead of
// answering false, which would look like a normal refusal.
TEST_F(Registry, ActivatingBeforeInitIsRefusedLoudly) {
  TestEffect effect;
  EXPECT_THROW(registry.ActivateItemEffect(effect, 1, {}), std::logic_error);
}

}  // namespace
