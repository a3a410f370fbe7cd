// The shipped item-effect files under assets/ItemEffects load through the
// real readers: the moves packs' data and the level's board effects.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "EffectLevel.h"
#include "items/BoardItemEffects.h"
#include "items/StuffManager.h"
#include "save/SaveManager.h"

namespace {

using namespace itemeffects_test;

// Points the resource root at the shipped assets and loads the effect files with the game's own
// readers, KWRewardBuildersItemEffectManager and StuffManager. The tests check that every
// ItemEffectType gets its class and that the folder holds exactly the files those readers name. No
// turn is played: the small level only serves as the link handler and executer that Init takes.
// The resource root is shared by the whole process, so SetUp remembers it and TearDown puts it
// back.
class ShippedItemEffects : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    Play({"TDS", "DST", "STD"});
  }
  void TearDown() override {
    // Restored before the base teardown, which then runs under the same root as the base setup
    // did.
    engine::Resources::SetRoot(previousRoot_);
    EffectTest::TearDown();
  }

  // The pattern puts the level name before each message, so a search for "error" finds lines
  // logged at that level as well as messages with the word in them.
  test_support::LogCapture log{"%l %v"};

 private:
  std::filesystem::path previousRoot_;
};

// The pointer form of dynamic_cast gives null on a mismatch, so a wrong class is a plain false and
// not an exception. A class derived from E would pass too.
template <typename E>
bool Is(const BaseItemEffectManager::ItemEffect& effect) {
  return dynamic_cast<const E*>(&effect) != nullptr;
}

TEST_F(ShippedItemEffects, TheBoardEffectsFileGivesEveryTypeItsEffect) {
  KWRewardBuildersItemEffectManager registry;
  ASSERT_NO_THROW(registry.Init(*level, *level));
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
  // Keeps the table complete: a new enum value without a row fails here, where the loop below
  // would simply not look at it.
  ASSERT_EQ(std::size(classes), framework::EnumValues<ItemEffectType>().size());
  for (const auto& [type, isClass] : classes) {
    // An ASSERT, because the lines below fetch the effect and need it to be there.
    ASSERT_TRUE(registry.Contains(type)) << framework::EnumToString(type);
    const auto& effect = registry.GetItemEffect(type);
    EXPECT_TRUE(isClass(effect)) << framework::EnumToString(type);
    EXPECT_NE(effect.Recognizer(), nullptr) << framework::EnumToString(type);
  }
  // Every effect item a builders reward can name has its effect.
  for (const auto& [item, effect] : ItemUtils::LinkItemTypeToEffectTable())
    EXPECT_TRUE(registry.Contains(effect)) << framework::EnumToString(item);
  EXPECT_FLOAT_EQ(
      dynamic_cast<ChangeOneShapeToCrystal&>(registry.GetItemEffect(ItemEffectType::ChangeOneShapeToCrystal))
          .ChanceChoose(),
      0.3f);
  EXPECT_EQ(log.Text().find("error"), std::string::npos) << log.Text();
}

TEST_F(ShippedItemEffects, OnlyTheElevenTypesHaveAnEffectClass) {
  KWRewardBuildersItemEffectManager registry;
  for (ItemEffectType type : framework::EnumValues<ItemEffectType>())
    EXPECT_NE(KWRewardBuildersItemEffectManager::MakeItemEffect(type, registry), nullptr);
  // The valid values run from 0 to 10, so 11 and -1 are the nearest numbers outside on either
  // side. Both must give null, not an exception.
  EXPECT_EQ(KWRewardBuildersItemEffectManager::MakeItemEffect(static_cast<ItemEffectType>(11), registry), nullptr);
  EXPECT_EQ(KWRewardBuildersItemEffectManager::MakeItemEffect(static_cast<ItemEffectType>(-1), registry), nullptr);
}

// The least content a SaveManager can be built on: no zones, no last level and no chest, so the
// save brings nothing of its own into the test.
class NoZones final : public ISaveContent {
 public:
  std::vector<ZoneRef> GetAllZonesOrdered() const override { return {}; }
  std::optional<int64_t> GetLastNonKingLevelId(int64_t) const override { return std::nullopt; }
  int64_t DefineGlobalLevelNumberById(int64_t) const override { return 0; }
  int32_t GetChestIdByLevelId(int64_t) const override { return -1; }
};

TEST_F(ShippedItemEffects, EveryFileUnderItemEffectsIsReadByAReader) {
  test_support::TempFolder folder{"itemeffects_save"};
  SaveManager save(folder.Path(), std::make_shared<NoZones>(), SaveCipherSettings::Default());
  save.Load();
  std::unique_ptr<StuffManager> stuff;
  // StuffManager reads its effect data while it is constructed, so the construction itself is what
  // must not throw. The pointer is declared outside to outlive the macro's statement.
  ASSERT_NO_THROW(stuff = std::make_unique<StuffManager>(save));
  for (ItemType pack : ItemUtils::GetMovesPackTypes())
    EXPECT_TRUE(stuff->GetItemEffectData(pack) && stuff->GetItemEffectData(pack)->Data)
        << framework::EnumToString(pack);
  KWRewardBuildersItemEffectManager registry;
  ASSERT_NO_THROW(registry.Init(*level, *level));

  const std::set<std::string> read{std::string(StuffManager::ItemEffectDataXmlPath) + ".xml",
                                   registry.ResourcePath() + ".xml"};
  // A set, because directory_iterator gives no fixed order. Equality works both ways: a file that
  // no reader names fails, and so does a named file that is not there. The listing does not
  // descend, so a subfolder would show up as an entry and fail as well.
  std::set<std::string> shipped;
  const auto effectsFolder = std::filesystem::path(GAME_TEST_ASSETS_DIR) / "ItemEffects";
  for (const auto& entry : std::filesystem::directory_iterator(effectsFolder))
    shipped.insert("ItemEffects/" + entry.path().filename().string());
  EXPECT_EQ(shipped, read);
}

}  // namespace
