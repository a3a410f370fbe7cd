// The shipped item-effect files under assets/ItemEffects load through the
// real readers: the moves packs' data and the level scene's board effects.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "items/BoardItemEffects.h"
#include "items/StuffManager.h"
#include "save/SaveManager.h"
#include "tests/support/SceneBoard.h"

namespace {

using namespace scene_test;

// The scene reads the shipped assets; the board has one move, (0,2) with (0,3).
// The log is read from the level's start on (a fresh save logs its absence).
class ShippedItemEffects : public SceneBoardTest {
 protected:
  void SetUp() override {
    SceneBoardTest::SetUp();
    log.emplace("%l %v");
    Play({"DSDW",
          "SDSW",
          "TTDT"});
  }
  void TearDown() override {
    // Ends the capture before the scene is taken down, so tear-down messages do not enter the log.
    log.reset();
    SceneBoardTest::TearDown();
  }

  std::optional<test_support::LogCapture> log;
};

template <typename E>
bool Is(const BaseItemEffectManager::ItemEffect& effect) {
  // The pointer form answers null for another class instead of throwing. A class derived from E
  // would pass as well.
  return dynamic_cast<const E*>(&effect) != nullptr;
}

// Pairs each effect type with a test for its class and looks all of them up in the registry that
// the running level has loaded from its shipped file.
TEST_F(ShippedItemEffects, TheLevelsBoardEffectsGiveEveryTypeItsEffect) {
  auto& registry = level->RewardBuildersItemEffectManager();
  const std::pair<ItemEffectType, std::function<bool(const BaseItemEffectManager::ItemEffect&)>> classes[] = {
      {ItemEffectType::DynamiteOne, Is<DynamiteOne>},
      {ItemEffectType::BreakAllIce, Is<BreakAllIce>},
      {ItemEffectType::ShapeOneRefill, Is<ShapeOneRefill>},
      {ItemEffectType::ChangeOneShapeToCrystal, Is<ChangeOneShapeToCrystal>},
      {ItemEffectType::RandomKillMonster, Is<RandomKillMonster>},
      {ItemEffectType::RandomBreakIce, Is<RandomBreakIce>},
      {ItemEffectType::FillShift, Is<FillShift>},
      {ItemEffectType::GiveGul, Is<GiveGul>},
      {ItemEffectType::RandomBreakPin, Is<RandomBreakPin>},
      {ItemEffectType::BreakAllPins, Is<BreakAllPins>},
      {ItemEffectType::RandomAntibonusNet, Is<RandomAntibonusNet>},
  };
  // A new effect type makes the sizes differ and stops the test here until the table has a row for
  // it.
  ASSERT_EQ(std::size(classes), framework::EnumValues<ItemEffectType>().size());
  for (const auto& [type, isClass] : classes) {
    ASSERT_TRUE(registry.Contains(type)) << framework::EnumToString(type);
    const auto& effect = registry.GetItemEffect(type);
    EXPECT_TRUE(isClass(effect)) << framework::EnumToString(type);
    EXPECT_NE(effect.Recognizer(), nullptr) << framework::EnumToString(type);
  }
  // Every effect item a builders reward can name has its effect.
  for (const auto& [item, effect] : ItemUtils::LinkItemTypeToEffectTable())
    EXPECT_TRUE(registry.Contains(effect)) << framework::EnumToString(item);
  // Ties the test to the shipped file: changing the chance there means changing it here. The
  // reference cast throws if the effect has another class.
  EXPECT_FLOAT_EQ(
      dynamic_cast<ChangeOneShapeToCrystal&>(registry.GetItemEffect(ItemEffectType::ChangeOneShapeToCrystal))
          .ChanceChoose(),
      0.3f);
  // Searches the captured text as a whole, so the word in any message since the level's start
  // fails the test.
  EXPECT_EQ(log->Text().find("error"), std::string::npos) << log->Text();
}

// The types are numbered 0 to 10, so 11 and -1 are the nearest values outside on either side. Both
// give null, not an exception; the registry's loading turns such a null into a ContentError.
TEST_F(ShippedItemEffects, OnlyTheElevenTypesHaveAnEffectClass) {
  KWRewardBuildersItemEffectManager registry;
  for (ItemEffectType type : framework::EnumValues<ItemEffectType>())
    EXPECT_NE(KWRewardBuildersItemEffectManager::MakeItemEffect(type, registry), nullptr);
  EXPECT_EQ(KWRewardBuildersItemEffectManager::MakeItemEffect(static_cast<ItemEffectType>(11), registry), nullptr);
  EXPECT_EQ(KWRewardBuildersItemEffectManager::MakeItemEffect(static_cast<ItemEffectType>(-1), registry), nullptr);
}

// The smallest content a SaveManager can be given here: no zones, no last level, and -1 as the
// chest id of every level.
class NoZones final : public ISaveContent {
 public:
  std::vector<ZoneRef> GetAllZonesOrdered() const override { return {}; }
  std::optional<int64_t> GetLastNonKingLevelId(int64_t) const override { return std::nullopt; }
  int64_t DefineGlobalLevelNumberById(int64_t) const override { return 0; }
  int32_t GetChestIdByLevelId(int64_t) const override { return -1; }
};

TEST_F(ShippedItemEffects, EveryFileUnderItemEffectsIsReadByAReader) {
  // Declared before the save manager, so the folder is removed only after the manager is gone.
  test_support::TempFolder folder{"itemeffects_save"};
  SaveManager save(folder.Path(), std::make_shared<NoZones>(), SaveCipherSettings::Default());
  save.Load();
  std::unique_ptr<StuffManager> stuff;
  // Building the manager is what reads the moves packs' file, so a broken file shows up here as an
  // exception.
  ASSERT_NO_THROW(stuff = std::make_unique<StuffManager>(save));
  for (ItemType pack : ItemUtils::GetMovesPackTypes())
    EXPECT_TRUE(stuff->GetItemEffectData(pack) && stuff->GetItemEffectData(pack)->Data)
        << framework::EnumToString(pack);
  // The readers name their resources without an extension, so it is added to match the file names
  // on disk.
  const std::set<std::string> read{std::string(StuffManager::ItemEffectDataXmlPath) + ".xml",
                                   level->RewardBuildersItemEffectManager().ResourcePath() + ".xml"};
  std::set<std::string> shipped;
  const auto effectsFolder = std::filesystem::path(GAME_TEST_ASSETS_DIR) / "ItemEffects";
  // Goes one level deep. A subfolder would be listed by its own name and make the sets differ.
  for (const auto& entry : std::filesystem::directory_iterator(effectsFolder))
    shipped.insert("ItemEffects/" + entry.path().filename().string());
  // Equality works in both directions: a file that neither reader claims fails the test, and so
  // does a reader whose file is not there. Adding an effect file therefore means adding its reader
  // to the set above.
  EXPECT_EQ(shipped, read);
}

}  // namespace
