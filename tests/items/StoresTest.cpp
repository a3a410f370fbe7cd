// The generic store and controller through the concrete stores: counts,
// temporary-first spending, observers, enabling, saving and level choices.

#include <gtest/gtest.h>

#include <fstream>

#include "content/ContentError.h"
#include "ItemsTestSupport.h"

namespace {

using Boost = BoostsManager::BoostType;
using Tool = ToolsManager::ToolType;
using items_test::ItemsEnvironment;

// Writes every callback as one word.
class RecordingObserver : public BoostCtrl::IObserver {
 public:
  // Each word is read from the controller during the call, so the list shows the state an observer
  // finds at that moment and the order in which it is told.
  void OnChangeItemCount(BoostCtrl& c) override { calls.push_back("count" + std::to_string(c.Count())); }
  void OnChangeItemAvailability(BoostCtrl& c) override { calls.push_back(c.Availabled() ? "available" : "unavailable"); }
  void OnChangeItemActivation(BoostCtrl& c) override { calls.push_back(c.Activated() ? "activated" : "deactivated"); }
  void OnChangeItemEnable(BoostCtrl& c) override { calls.push_back(c.Enabled() ? "enabled" : "disabled"); }
  std::vector<std::string> calls;
};

// The stores under test keep their counts in the save that env owns. Members are built in
// declaration order, so env must stay above boosts, whose initializer already dereferences
// env.save.
class Stores : public ::testing::Test {
 protected:
  ItemsEnvironment env;
  BoostsManager boosts{*env.save};
};

TEST_F(Stores, SetItemClampsAndSkipsTheUnchangedCount) {
  // SetItem returns the count that now holds: -3 is raised to 0, while 4 comes back as 4 both
  // times, even when nothing changed.
  EXPECT_EQ(boosts.SetItem(Boost::Dynamite, -3, false), 0);
  EXPECT_EQ(boosts.SetItem(Boost::Dynamite, 4, false), 4);
  RecordingObserver observer;
  boosts.RegisterObserver({Boost::Dynamite}, &observer);
  // Registering already reports the current state, so the list is emptied here. Otherwise the
  // check below could not tell that report from a wrong notice about the unchanged count.
  observer.calls.clear();
  EXPECT_EQ(boosts.SetItem(Boost::Dynamite, 4, false), 4);
  EXPECT_TRUE(observer.calls.empty());
}

TEST_F(Stores, TemporaryCountsAreSpentFirstAndNeverCounted) {
  // A temporary item makes the boost available and usable, yet GetItemCount stays at 0. Only the
  // count with temporaries shows it.
  boosts.AddItemTemporary(Boost::AddMoves, 1);
  EXPECT_EQ(boosts.GetItemCount(Boost::AddMoves), 0);
  EXPECT_EQ(boosts.GetItemCountWTemporaty(Boost::AddMoves), 1);
  EXPECT_TRUE(boosts.GetItemCtrl(Boost::AddMoves)->Availabled());
  EXPECT_TRUE(boosts.CanUseItem(Boost::AddMoves, 1));

  boosts.AddItem(Boost::AddMoves, 5, false);
  // One temporary and five real items are held. Removing three takes the temporary one first and
  // then two real ones, which leaves 3 real and 0 temporary. The return value is the amount
  // removed.
  EXPECT_EQ(boosts.RemoveItem(Boost::AddMoves, 3, false), 3);
  EXPECT_EQ(boosts.GetItemCtrl(Boost::AddMoves)->CountReal(), 3);
  EXPECT_EQ(boosts.GetItemCtrl(Boost::AddMoves)->TemporaryCount(), 0);

  boosts.SetItem(Boost::Dynamite, 0, false);
  boosts.AddItemTemporary(Boost::Dynamite, 2);
  EXPECT_EQ(boosts.RemoveItem(Boost::Dynamite, 1, false), 1);
  EXPECT_EQ(boosts.GetItemCtrl(Boost::Dynamite)->TemporaryCount(), 1);
  // Removal is all or nothing: with one item left, a request for two returns 0 and leaves that
  // item in place.
  EXPECT_EQ(boosts.RemoveItem(Boost::Dynamite, 2, false), 0);
  EXPECT_EQ(boosts.GetItemCountWTemporaty(Boost::Dynamite), 1);
}

TEST_F(Stores, ObserversStartInStepAndHearCountBeforeAvailability) {
  RecordingObserver observer;
  boosts.RegisterObserver({Boost::GetResources}, &observer);
  // A new observer hears all four states at once, in this fixed order, so it needs no separate
  // query to start from the right picture.
  EXPECT_EQ(observer.calls, (std::vector<std::string>{"count0", "unavailable", "deactivated", "enabled"}));
  observer.calls.clear();
  // Going from 0 to 2 reports the count and then the new availability. Going from 2 to 3 reports
  // only the count, because the item was available already.
  boosts.AddItem(Boost::GetResources, 2, false);
  boosts.AddItem(Boost::GetResources, 1, false);
  boosts.GetItemCtrl(Boost::GetResources)->SetEnabled(true);  // unchanged: nobody is told
  boosts.SetItemEnabled(Boost::GetResources, false);
  EXPECT_EQ(observer.calls, (std::vector<std::string>{"count2", "available", "count3", "disabled"}));
  EXPECT_FALSE(boosts.IsAllItemsEnabled());
  boosts.Reset();
  EXPECT_TRUE(boosts.IsAllItemsEnabled());
}

TEST_F(Stores, AdditionsReportOnlyWhatTheyApplied) {
  // One below the limit, adding 5 can apply only 1, and at the limit nothing. The returned amount
  // is what was really added, so the count never wraps round to a negative number.
  boosts.SetItem(Boost::AddMoves, INT32_MAX - 1, false);
  EXPECT_EQ(boosts.AddItem(Boost::AddMoves, 5, false), 1);
  EXPECT_EQ(boosts.GetItemCount(Boost::AddMoves), INT32_MAX);
  EXPECT_EQ(boosts.AddItem(Boost::AddMoves, 5, false), 0);
}

TEST_F(Stores, ForeignSubtypesAndDeferredUseAreRefused) {
  // The call compiles because the store takes subtypes of several item kinds, so a tool given to
  // the boosts store is refused only at run time.
  EXPECT_THROW(boosts.GetItemCount(ToolsManager::ToolType::Net), framework::ArgumentException);
  EXPECT_THROW(boosts.TryDeferredUseItem(Boost::AddMoves, 1, false), std::logic_error);
  EXPECT_TRUE(boosts.GetItemWidgetSpriteState(Boost::Undefined).IsEmpty());
  EXPECT_EQ(boosts.GetItemWidgetSpriteState(Boost::AddMoves).Normal->Name, "boost02");
}

TEST_F(Stores, BoostsSaveEverySubtypeAndReloadThem) {
  boosts.AddItem(Boost::Dynamite, 2, true);
  auto saved = env.FilePlayer().BoostsData;
  ASSERT_TRUE(saved);
  // Boosts that were never added are written too, with a count of 0. The tools store differs: its
  // saved map holds no zero entries.
  EXPECT_EQ(*saved, (framework::OrderedMap<Boost, int32_t>{{Boost::GetResources, 0}, {Boost::AddMoves, 0}, {Boost::Dynamite, 2}}));
  // The save is read back before the second store is made, so the counts checked below come from
  // the file and not from the first store's memory.
  env.ReloadSave();
  BoostsManager reloaded(*env.save);
  EXPECT_EQ(reloaded.GetRegisteredItemTypes().size(), 3u);
  EXPECT_EQ(reloaded.GetItemCount(Boost::Dynamite), 2);
  EXPECT_EQ(reloaded.BoostTypeToTurnMode(Boost::AddMoves), std::nullopt);
}

TEST_F(Stores, EveryMovesPackSurvivesARestart) {
  StuffManager stuff(*env.save);
  for (ItemType pack : ItemUtils::GetMovesPackTypes()) stuff.AddItem(pack, 2, true);
  stuff.AddItem(ItemType::PetHeal, 1, true);
  env.ReloadSave();
  StuffManager reloaded(*env.save);
  for (ItemType pack : ItemUtils::GetMovesPackTypes())
    EXPECT_EQ(reloaded.GetItemCount(pack), 2) << framework::EnumToString(pack);
  EXPECT_EQ(reloaded.GetItemCount(ItemType::PetHeal), 1);
  EXPECT_EQ(reloaded.GetItemEffectData(ItemType::MovesPack_20)->Data, 20);
}

TEST_F(Stores, TheShippedEffectDataGivesEveryPackItsMoves) {
  StuffManager stuff(*env.save);
  const std::pair<ItemType, int32_t> packs[] = {
      {ItemType::MovesPack_5, 5}, {ItemType::MovesPack_10, 10}, {ItemType::MovesPack_20, 20}, {ItemType::MovesPack_50, 50}};
  for (const auto& [pack, moves] : packs) {
    auto data = stuff.GetItemEffectData(pack);
    ASSERT_TRUE(data) << framework::EnumToString(pack);
    EXPECT_EQ(data->Data, moves);
    EXPECT_EQ(data->Type, ItemSubtype(pack));
  }
  // Only packs carry effect data. For any other stuff item such as PetHeal the result is empty, so
  // callers must test it before use.
  EXPECT_FALSE(stuff.GetItemEffectData(ItemType::PetHeal));
}

TEST_F(Stores, AnOlderSaveWithOnlyTheSmallPackStillLoads) {
  // The record is filled before the store is made, because the store takes its starting counts
  // from it. Types that the saved map lacks, such as MovesPack_50, start at 0.
  items_test::Record(*env.save).StuffData = framework::OrderedMap<ItemType, int32_t>{{ItemType::MovesPack_5, 3}};
  StuffManager stuff(*env.save);
  EXPECT_EQ(stuff.GetItemCount(ItemType::MovesPack_5), 3);
  EXPECT_EQ(stuff.GetItemCount(ItemType::MovesPack_50), 0);
}

TEST_F(Stores, ADamagedNegativeCountReadsAsZero) {
  items_test::Record(*env.save).BoostsData = framework::OrderedMap<Boost, int32_t>{{Boost::Dynamite, -5}};
  // The fixture's own store was made before the record changed, so a second one is needed to read
  // the -5.
  BoostsManager reloaded(*env.save);
  EXPECT_EQ(reloaded.GetItemCount(Boost::Dynamite), 0);
  EXPECT_FALSE(reloaded.GetItemCtrl(Boost::Dynamite)->Availabled());
}

TEST_F(Stores, MovesPacksAreGenericSiblings) {
  StuffManager stuff(*env.save);
  // Disabling one pack disables its siblings as well: MovesPack_5 is off after a call that names
  // only MovesPack_20, while PetHeal is not in the group and stays enabled.
  stuff.SetGenericItemsEnabled(ItemType::MovesPack_20, false);
  EXPECT_EQ(stuff.GetRegisteredItemTypes().size(), 4u);
  EXPECT_FALSE(stuff.IsGenericItemsEnabled(ItemType::MovesPack_5));
  EXPECT_TRUE(stuff.IsGenericItemsEnabled(ItemType::PetHeal));
  EXPECT_EQ(stuff.GetItemWidgetSpriteState(ItemType::MovesPack_50).Normal->Name, "moves_icon");
}

TEST_F(Stores, ToolsAreSpentOnlyWhenChosen) {
  ToolsManager tools(*env.save);
  tools.AddItem(Tool::Collect, 2, false);
  // A tool that is held but not chosen for the level cannot be spent: the call returns 0 and the
  // count stays at 2. After the choice the same call takes one.
  EXPECT_EQ(tools.RemoveItem(Tool::Collect, 1, false), 0);
  tools.ChooseToolsForLevel({Tool::Collect});
  EXPECT_EQ(tools.RemoveItem(Tool::Collect, 1, false), 1);
  // The file holds the lowered count although both the addition and the removal were made with
  // false as their last argument.
  EXPECT_EQ(env.FilePlayer().ToolsData, (framework::OrderedMap<Tool, int32_t>{{Tool::Collect, 1}}));
  tools.Reset();
  EXPECT_TRUE(tools.ChosenToolTypes().empty());
}

TEST_F(Stores, ToolChoiceNeedsACountAndRespectsTheLimit) {
  ToolsManager tools(*env.save);
  tools.AddItem(Tool::Net, 1, false);
  tools.AddItemTemporary(Tool::Feather, 1);
  try {
    // Tools are taken in list order, so Net is already chosen when MagicWand fails for want of a
    // count, and it stays chosen after the exception.
    tools.ChooseToolsForLevel({Tool::Net, Tool::MagicWand});
    FAIL();
  } catch (const framework::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Not have count for tool type 'MagicWand'!");
  }
  EXPECT_TRUE(tools.ChosenToolTypes().contains(Tool::Net));
  tools.AddItem(Tool::Collect, 1, false);
  // Choices add up over calls, and a temporary count is enough: Feather joins Net as the second
  // tool. Collect would be the third, so it is refused with Count=3, and that refusal empties the
  // whole choice.
  tools.ChooseToolsForLevel({Tool::Feather});
  try {
    tools.ChooseToolsForLevel({Tool::Collect});
    FAIL();
  } catch (const framework::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Overflow MaxLevelToolsCount! Count=3");
  }
  EXPECT_TRUE(tools.ChosenToolTypes().empty());
  tools.Save();
  // Only real counts reach the file: the temporary Feather is left out, and so is MagicWand, which
  // has none.
  EXPECT_EQ(env.FilePlayer().ToolsData, (framework::OrderedMap<Tool, int32_t>{{Tool::Collect, 1}, {Tool::Net, 1}}));
}

TEST_F(Stores, SuperBundleChoice) {
  SuperBundleManager bundles(*env.save);
  for (auto t : bundles.GetAllItemTypes()) bundles.AddItem(t, 1, false);
  // An absent list is accepted and chooses nothing. A bundle named twice in one list counts once,
  // and one chosen in an earlier call does not count again when the full list follows.
  bundles.ChooseSuperBundlesForLevel(std::nullopt);
  bundles.ChooseSuperBundlesForLevel(std::vector{SuperBundleType::ScotchXFirework, SuperBundleType::ScotchXFirework});
  EXPECT_EQ(bundles.ChosenBundles().size(), 1u);
  bundles.ChooseSuperBundlesForLevel(bundles.GetAllItemTypes());
  EXPECT_EQ(bundles.ChosenBundles().size(), 3u);
  // The temporary count rules out the refusal for a missing count, so the error must come from the
  // limit: three bundles are chosen and this one would make four.
  bundles.AddItemTemporary(SuperBundleType::Undefined, 1);
  try {
    bundles.ChooseSuperBundlesForLevel(std::vector{SuperBundleType::Undefined});
    FAIL();
  } catch (const framework::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Overflow MaxLevelToolsCount! Count=4");
  }
  bundles.SetItem(SuperBundleType::RailsXPropeller, 0, false);
  try {
    bundles.ChooseSuperBundlesForLevel(std::vector{SuperBundleType::RailsXPropeller});
    FAIL();
  } catch (const framework::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Not have count for super element bundle type 'RailsXPropeller'!");
  }
  EXPECT_EQ(bundles.GetItemWidgetSpriteState(SuperBundleType::Undefined).Normal->Name, "blank");
  EXPECT_EQ(bundles.GetItemWidgetSpriteState(SuperBundleType::RailsXPropeller).Disabled->Name, "bundle_RailsXPropeller");
}

TEST(ToolColors, HighlightColors) {
  // Colour channels are stored as fractions of 255, so they are scaled back and compared with
  // float tolerance. A shape without a highlight of its own, such as Lego, gives the default
  // colour.
  auto sand = ToolsManager::GetToolHighlightColor(ShapeType::Sand);
  EXPECT_FLOAT_EQ(sand.r * 255, 246);
  EXPECT_FLOAT_EQ(sand.g * 255, 193);
  EXPECT_FLOAT_EQ(sand.b * 255, 35);
  EXPECT_EQ(ToolsManager::GetToolHighlightColor(ShapeType::Lego), (ItemColor{}));
  auto item = ToolsManager::GetToolItem(Tool::Net);
  EXPECT_EQ(item.UseCount, 1);
  EXPECT_EQ(item.HighlightColor, (ItemColor{}));
}

// Effect data that a content author broke: each gives a clear content error
// while the stuff store is made.
class BrokenEffectData : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(BrokenEffectData, IsAContentError) {
  test_support::TempFolder root;
  std::filesystem::create_directories(root.Path() / "ItemEffects");
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the store reads it. The folder must exist first, since a file stream creates none.
  std::ofstream(root.Path() / "ItemEffects" / "stuff.xml") << GetParam().second;
  ItemsEnvironment env;
  engine::Resources::SetRoot(root.Path());
  EXPECT_THROW(StuffManager stuff(*env.save), content::ContentError);
}

// Broken entries fail as soon as the store is made, but a pack that is merely missing from the
// file goes unnoticed until it is first used. MovesPack_5 therefore still works here, and only
// adding MovesPack_10 throws.
TEST(EffectData, APackWithoutMovesFailsWhenFirstMade) {
  test_support::TempFolder root;
  std::filesystem::create_directories(root.Path() / "ItemEffects");
  std::ofstream(root.Path() / "ItemEffects" / "stuff.xml") << "<data><effect type='MovesPack_5'><data>5</data></effect></data>";
  ItemsEnvironment env;
  engine::Resources::SetRoot(root.Path());
  StuffManager stuff(*env.save);
  EXPECT_EQ(stuff.AddItem(ItemType::MovesPack_5, 1, false), 1);
  EXPECT_THROW(stuff.AddItem(ItemType::MovesPack_10, 1, false), content::ContentError);
}

// The first string of each pair becomes the test's name, so it must be unique and hold only
// letters, digits or underscores. The second is the whole content of stuff.xml.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenEffectData,
    ::testing::Values(std::pair{"UnknownType", "<data><effect type='MovesPack_7'><data>1</data></effect></data>"},
                      std::pair{"Twice", "<data><effect type='MovesPack_5'><data>1</data></effect>"
                                         "<effect type='MovesPack_5'><data>2</data></effect></data>"},
                      std::pair{"NotANumber", "<data><effect type='MovesPack_5'><data>five</data></effect></data>"},
                      // A pack that gives no moves, or takes some, cannot mean anything.
                      std::pair{"NoMoves", "<data><effect type='MovesPack_5'><data>0</data></effect></data>"},
                      std::pair{"FewerMoves", "<data><effect type='MovesPack_10'><data>-10</data></effect></data>"},
                      std::pair{"BrokenXml", "<data><effect"}),
    [](const auto& info) { return std::string(info.param.first); });

}  // namespace
