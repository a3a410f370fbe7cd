// The chest content through the real reader, the enum parser with prefix
// wildcards, the weighted rolls, analytics helpers, sprite names and the
// can't-admit message.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Fw2TestSupport.h"
#include "board/ShapeType.h"
#include "board/ShapeUtils.h"
#include "content/ContentError.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "framework/project/ProjectUtilities.h"
#include "framework/services/TimeMeter.h"
#include "framework/utilities/Errors.h"

namespace {

using framework::ProjectUtilities;
using Groups = std::vector<ChestsManager::ChestContentGroup>;

TEST(ChestContent, TheShippedFileReadsAndEveryItemIsValid) {
  // The counts and weights below describe the chest file in this assets folder, so they have to
  // change together with it.
  engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
  Groups groups;
  ProjectUtilities::FillChestContent(groups);
  // Stops the test on a mismatch, since the groups are indexed below.
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].Entries.size(), 4u);
  EXPECT_EQ(groups[0].TotalWeight(), 100);
  bool skin = false;
  for (const auto& g : groups) {
    EXPECT_GT(g.TotalWeight(), 0);
    for (const auto& e : g.Entries) {
      // Called for its check alone; the result is dropped.
      EXPECT_NO_THROW(e.Item.DefineSubtype()) << e.Item.ToString();
      EXPECT_GT(e.Item.Count, 0);
      skin = skin || e.Item.Type == ItemType::PetSkin;
    }
  }
  EXPECT_TRUE(skin) << "the pet-skin table finds its skins here";
  EXPECT_EQ(groups[1].Entries[0].Item.Subtype, std::optional<std::string>("GetResources"));
  EXPECT_FALSE(groups[0].Entries[0].Item.Subtype.has_value()) << "no subtype attribute: none";
}

TEST(ChestContent, BrokenContentFailsAndKeepsTheGroupsBefore) {
  // In each row a good group is followed by a broken one. The first three have an unknown item
  // type, a count that is no number and a missing weight.
  const char* cases[] = {
      "<chest_content><group><item type='Crystal' count='1' weight='1'/></group><group><item type='Nope' count='1' "
      "weight='1'/></group></chest_content>",
      "<chest_content><group><item type='Crystal' count='1' weight='1'/></group><group><item type='Crystal' "
      "count='x' weight='1'/></group></chest_content>",
      "<chest_content><group><item type='Crystal' count='1' weight='1'/></group><group><item type='Crystal' "
      "count='1'/></group></chest_content>",
      // Values that cannot mean anything: a count or weight below zero, a
      // group that draws nothing, a group with no item.
      "<chest_content><group><item type='Crystal' count='1' weight='1'/></group><group><item type='Crystal' "
      "count='-5' weight='1'/></group></chest_content>",
      "<chest_content><group><item type='Crystal' count='1' weight='1'/></group><group><item type='Crystal' "
      "count='5' weight='-1'/><item type='Life' count='1' weight='3'/></group></chest_content>",
      "<chest_content><group><item type='Crystal' count='1' weight='1'/></group><group><item type='Crystal' "
      "count='5' weight='0'/><item type='Life' count='1' weight='0'/></group></chest_content>",
      "<chest_content><group><item type='Crystal' count='1' weight='1'/></group><group/></chest_content>",
  };
  for (const char* text : cases) {
    // Empty for each text, so the one group counted below is the good group of that same text,
    // kept although the call threw.
    Groups groups;
    EXPECT_THROW(ProjectUtilities::FillChestContentFromText(text, groups), content::ContentError) << text;
    EXPECT_EQ(groups.size(), 1u) << text;
  }
  // Here the document itself is wrong: it breaks off inside a group, or has another root element.
  Groups groups;
  EXPECT_THROW(ProjectUtilities::FillChestContentFromText("<chest_content><group>", groups), content::ContentError);
  EXPECT_THROW(ProjectUtilities::FillChestContentFromText("<other/>", groups), content::ContentError);
}

TEST(GenericEnum, PrefixesNamesAndFailures) {
  std::vector<ItemType> got;
  // The parser hands over its matches through this callback, one call each, and its return value
  // tells whether the text was accepted.
  auto collect = [&](ItemType t) { got.push_back(t); };
  // A trailing ~ asks for all members whose names start with the text before it, handed over in
  // the order listed here.
  EXPECT_TRUE(ProjectUtilities::TryParseGenericEnum<ItemType>("MovesPack~", collect));
  EXPECT_EQ(got, (std::vector<ItemType>{ItemType::MovesPack_5, ItemType::MovesPack_10, ItemType::MovesPack_20,
                                        ItemType::MovesPack_50}));
  got.clear();
  EXPECT_TRUE(ProjectUtilities::TryParseGenericEnum<ItemType>("Star", collect));
  EXPECT_EQ(got, std::vector<ItemType>{ItemType::Star});
  got.clear();
  EXPECT_FALSE(ProjectUtilities::TryParseGenericEnum<ItemType>("Planet", collect));
  // A bare ~ leaves an empty prefix: the text is accepted, but no member is handed over.
  EXPECT_TRUE(ProjectUtilities::TryParseGenericEnum<ItemType>("~", collect));
  EXPECT_TRUE(got.empty());
  int calls = 0;
  // An exception from the callback does not escape. It ends the walk, here at the second of four
  // members, and turns the result into false.
  EXPECT_FALSE(ProjectUtilities::TryParseGenericEnum<ItemType>("MovesPack~", [&](ItemType) {
    if (++calls == 2) throw std::runtime_error("stop");
  }));
  EXPECT_EQ(calls, 2);
}

TEST(Rolls, WeightsWalkTheMapOrder) {
  // The weights add up to 4, so 'a' is expected in a quarter of the rolls and 'c' in three
  // quarters; 'b' with weight 0 must not come up.
  framework::OrderedMap<char, int32_t> weights{{'a', 1}, {'b', 0}, {'c', 3}};
  std::map<char, int> seen;
  // A fixed seed makes the counts below the same in each run.
  engine::Random::Seed(7);
  for (int i = 0; i < 400; ++i) ++seen[ProjectUtilities::RollItem<char>(weights, nullptr)];
  EXPECT_EQ(seen.count('b'), 0u);
  // About 300 against 100 is expected; asking for a factor of 2 instead of 3 leaves room for
  // chance.
  EXPECT_GT(seen['c'], seen['a'] * 2);
  const std::set<char> noC{'c'};
  // The set holds keys to leave out; without 'c' only 'a' has any weight.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ProjectUtilities::RollItem<char>(weights, &noC), 'a');
  framework::OrderedMap<char, int32_t> zero{{'a', 0}};
  EXPECT_EQ(ProjectUtilities::RollItem<char>(zero, nullptr), '\0') << "nothing to draw: the default";
  int defaults = 0;
  // The total is given as 40 while the weights add up to 4, so about nine rolls in ten run past
  // the last key and give the default, some 180 of 200.
  for (int i = 0; i < 200; ++i) defaults += ProjectUtilities::RollItem<char>(weights, nullptr, 40) == '\0';
  EXPECT_GT(defaults, 100) << "a total above the real sum can end without a key";
  framework::OrderedMap<char, float> chances{{'x', 0.5f}, {'y', 0.5f}};
  const std::set<char> noX{'x'};
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ProjectUtilities::RollItemByChance<char>(chances, noX), 'y');
}

// Uses the shared fixture for its fresh preferences, its temporary folder and the wall clock that
// is moved by hand.
class Analytics : public fw2test::Fw2Test {};

TEST_F(Analytics, Helpers) {
  framework::AnalyticsBody body;
  engine::Preferences::SetString("utm_source", "push");
  ProjectUtilities::WriteUTMParamsIntoAnalyticsBody(body);
  EXPECT_EQ(std::get<std::string>(body["UTMSource"]), "push");
  EXPECT_EQ(std::get<std::string>(body["UTMCampaign"]), "NotSet");
  AnalyticsEventData in;
  in.EventName = "start";
  in.BinaryTimestamp = 42;
  in.Body = body;
  // Three UTM entries less the denied one leave two; the filtered body is a new one, as the check
  // on the input shows.
  const auto out = ProjectUtilities::TryRemoveDeniedParameters(in, {"UTMMedium"});
  EXPECT_EQ(out.EventName, in.EventName);
  EXPECT_EQ(out.BinaryTimestamp, 42);
  ASSERT_TRUE(out.Body);
  EXPECT_EQ(out.Body->size(), 2u);
  EXPECT_FALSE(out.Body->contains("UTMMedium"));
  EXPECT_EQ(in.Body->size(), 3u) << "the input is left as it was";
  framework::TimeMeter meter;
  meter.StartEvent("PlayLevel");
  // Moving the manual clock makes the measured time exact without waiting.
  wallClock->AdvanceSeconds(90.5);
  meter.EndEvent("PlayLevel");
  EXPECT_DOUBLE_EQ(ProjectUtilities::GetEventTimeInSeconds(meter, "PlayLevel"), 90.5);
  // An event that was never started counts as 0 seconds and is no error.
  EXPECT_DOUBLE_EQ(ProjectUtilities::GetEventTimeInSeconds(meter, "Never"), 0.0);
}

TEST(SpriteNames, ResourcesPlotsAndEffects) {
  EXPECT_EQ(ProjectUtilities::GetResourceSpriteName(ShapeType::Timber), "resource_Timber");
  // The name is built from the group of the shape and not from the shape, so the expected text
  // asks DefineGroup as well.
  EXPECT_EQ(ProjectUtilities::GetResourceSpriteName(ShapeType::Crystal),
            "resource_" + framework::EnumToString(ShapeUtils::DefineGroup(ShapeType::Crystal)));
  EXPECT_EQ(ProjectUtilities::GetCompositeResourceSpriteName(ShapeType::Timber), "resource_composite_Timber");
  EXPECT_EQ(ProjectUtilities::GetItemEffectSpriteName(ItemType::EffectGiveGul), "item_effect_EffectGiveGul");
  EXPECT_EQ(ProjectUtilities::GenerateLevelPlotSpriteName("Init", 12), "Zones/Plots/Init/plot_12");
}

TEST(SpriteLoads, MissingSpritesAreStoredAndRepeatsRefused) {
  ProjectUtilities::SpriteMap sprites;
  // A failed load still stores its name, so loading the same name again throws instead of
  // retrying; callers have to look in the map first.
  EXPECT_EQ(ProjectUtilities::LoadSpriteTo("no_such_sprite_here", sprites), nullptr);
  EXPECT_TRUE(sprites.contains("no_such_sprite_here"));
  EXPECT_THROW(ProjectUtilities::LoadSpriteTo("no_such_sprite_here", sprites), framework::ArgumentException);
  ProjectUtilities::AtlasMap atlases;
  EXPECT_THROW(ProjectUtilities::LoadSpriteAndStoreAtlasTo("a", "NoAtlas/here", atlases), std::exception);
  // The atlas key is stored even though the call threw.
  EXPECT_TRUE(atlases.contains("NoAtlas/here"));
  ProjectUtilities::SpriteMap chips;
  ProjectUtilities::LoadLevelMenuChipSpritesTo(chips);
  EXPECT_EQ(chips.size(), 5u);
  EXPECT_EQ(chips.begin()->first, "Zones/level_icon_chip_dummy");
}

TEST(CantAdmit, TextsWithAndWithoutItems) {
  const std::vector<std::string> names{"Boost", "Tool"};
  EXPECT_EQ(ProjectUtilities::PrepareCantAdmitMessageFromText("Can't take: {0}", &names), "Can't take: Boost, Tool");
  // Without names the placeholder goes together with the full stop after it, and the spaces at
  // both ends are trimmed.
  EXPECT_EQ(ProjectUtilities::PrepareCantAdmitMessageFromText("  Can't take: {0}.  ", nullptr), "Can't take:");
  // The expected text has 13 characters but 24 bytes in UTF-8, as each Cyrillic letter takes two;
  // a cut that mixes up the two counts would land in the wrong place.
  EXPECT_EQ(ProjectUtilities::PrepareCantAdmitMessageFromText("Нельзя взять: {0}.", nullptr), "Нельзя взять:")
      << "whole characters, never half of one";
  EXPECT_EQ(ProjectUtilities::PrepareCantAdmitMessageFromText("Нельзя", nullptr), "Нельзя")
      << "no placeholder: nothing cut";
  EXPECT_EQ(ProjectUtilities::PrepareCantAdmitMessageFromText("No", nullptr), "No") << "short texts never throw";
  // With the placeholder in front, the text after it is what remains.
  EXPECT_EQ(ProjectUtilities::PrepareCantAdmitMessageFromText("{0} cannot be taken now", nullptr),
            "cannot be taken now");
  EXPECT_EQ(ProjectUtilities::PrepareCantAdmitMessageFromText("", nullptr), "");
}

}  // namespace

#include "content/ZoneDataManager.h"
#include "items/Player.h"
#include "save/ISaveContent.h"
#include "save/SaveCipherSettings.h"
#include "save/SaveManager.h"
#include "tests/support/NoZones.h"

namespace {

using test_support::NoZones;

TEST_F(Analytics, CommonFieldsAreAddedNeverReplaced) {
  engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
  SaveManager save(folder.Path(), std::make_shared<NoZones>(), SaveCipherSettings::Default());
  save.Load();
  Player player;  // not set up yet: it has no stores, so every count is 0
  // A null body is accepted and the call has nothing to fill; it just has to return.
  ProjectUtilities::AddAnalyticsCommonData(nullptr, player, save, true);
  framework::AnalyticsBody body;
  // With false as the last argument the five common fields are added; true also adds the booster
  // and super bundle fields checked below.
  ProjectUtilities::AddAnalyticsCommonData(&body, player, save, false);
  ASSERT_EQ(body.size(), 5u);
  std::vector<std::string> names;
  for (const auto& [name, value] : body) names.push_back(name);
  // The order is part of the check: the body lists its fields as they were added.
  EXPECT_EQ(names, (std::vector<std::string>{"Progress", "Crystals", "Lives", "LifeSlots", "PlayerStars"}));
  EXPECT_EQ(std::get<int32_t>(body["Crystals"]), 0);
  // The fields are already there, so a second call throws instead of overwriting them.
  EXPECT_THROW(ProjectUtilities::AddAnalyticsCommonData(&body, player, save, false), framework::ArgumentException);
  framework::AnalyticsBody full;
  ProjectUtilities::AddAnalyticsCommonData(&full, player, save, true);
  EXPECT_TRUE(full.contains("HasBoosterGetResources"));
  EXPECT_TRUE(full.contains("HasBoosterDynamite"));
  EXPECT_FALSE(full.contains("HasBoosterUndefined"));
  std::size_t supers = 0;
  // Each enabled bundle adds 1, so the expected size follows the settings instead of a fixed
  // number.
  for (SuperBundleType t : framework::EnumValues<SuperBundleType>()) supers += ZoneDataManager::IsSuperBundleEnabled(t);
  // Five common fields, three boosters without Undefined, and one field for each enabled super
  // bundle.
  EXPECT_EQ(full.size(), 5u + 3u + supers);
}

}  // namespace
