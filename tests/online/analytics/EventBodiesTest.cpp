// The bodies the analytics facade builds, one row per builder and case: the
// keys in order with their value kinds, and whether the player's common data
// follows them.

#include <functional>
#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "engine/Resources.h"
#include "framework/services/TimeMeter.h"
#include "match/LevelStats.h"
#include "items/AnalyticsHelper.h"
#include "level/LevelAnalytics.h"
#include "level/RequiredResourceManager.h"
#include "level/scenario/AbstractScenario.h"
#include "meta/ChestsManager.h"
#include "meta/menu/dialogs/ShareTypes.h"
#include "online/OnlineAnalytics.h"
#include "online/ads/AdsManager.h"
#include "pet/PetAnalytics.h"

namespace analytics_test {
namespace {

// "key=kind:text"; the kinds tell 32-bit from 64-bit numbers.
std::string Describe(const std::string& key, const AnalyticsValue& value) {
  // Indexed by the variant's alternative, so the order here must be that of the alternatives in
  // AnalyticsValue. A new alternative needs its word at the same position, or later kinds are
  // mislabelled or the index runs past the end.
  static const char* const kinds[] = {"none", "i32", "i64", "f64", "bool", "text", "enum", "items", "texts", "purchase"};
  std::string kind = kinds[value.index()];
  // An enum also shows its type name, because the type travels with the value: a costume tutorial
  // reads "enum(PetTutorialType):Costume", and the same word from another enum would not match.
  if (const auto* e = std::get_if<AnalyticsEnumValue>(&value)) kind += "(" + e->TypeName + ")";
  return key + "=" + kind + ":" + AnalyticsValueText(value);
}

// Has the shape InitPartData reads from a level's data. The member names, spelling included, are
// what it looks up, so renaming one here breaks the build.
struct Goals {
  struct Row {
    ShapeType Type;
    int32_t Required;
    // The default lets a case write a row as just a type and a count, such as {ShapeType::Timber,
    // 12}.
    RequiredResourceManager::RequiredType RequiredType = RequiredResourceManager::RequiredType::Constant;
  };
  std::vector<Row> ReqiuredResourceDatas;
};

// Runs the analytics facade without a hub: a real player and save supply the common data, and the
// events are read back from the facade's own record instead of from a service.
class EventBodies : public ::testing::Test {
 public:
  EventBodies() {
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    // The facade is a singleton that records what it sends. A fresh one per test is what lets the
    // body test demand exactly one recorded event.
    AnalyticsHelper::ResetInstance();
    save = std::make_unique<SaveManager>(folder.Path(), content, SaveCipherSettings::Default());
    save->Load();
    player = std::make_unique<Player>();
    // The player gets its save and task manager before Initialize.
    player->SetSaveManager(save.get());
    player->SetTaskManager(&tasks);
    player->Initialize();
    // The sink swallows the events, because the tests look at RecordedEvents and no hub is set up
    // to take them.
    helper().SetSink([](const std::string&, const AnalyticsBody&) {});
    helper().SetCommonDataSources(player.get(), save.get());
  }
  ~EventBodies() override {
    // The facade was given plain pointers to the player and the save, and the player one to the
    // save and the task manager. Both are dropped here, while the save and the task manager
    // members are still alive.
    player.reset();
    AnalyticsHelper::ResetInstance();
  }

  // Looked up on each call, so no reference is kept across a ResetInstance.
  static AnalyticsHelper& helper() { return AnalyticsHelper::GetInstance(); }

  test_support::TempFolder folder{"event_bodies"};
  save_test::ScopedClock clock;
  std::shared_ptr<save_test::FakeContent> content = std::make_shared<save_test::FakeContent>();
  std::unique_ptr<SaveManager> save;
  framework::TaskManager tasks;
  std::unique_ptr<Player> player;
};

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores. The send function gets the fixture as well as the
// facade, for cases that first have to change the save, the player or the clock.
struct BodyCase {
  const char* name;
  std::function<void(EventBodies&, AnalyticsHelper&)> send;
  const char* event;
  std::vector<std::string> keys;  // the builder's own keys, in order
  // False for the first-launch event and the two pet care actions, whose bodies stop after their
  // own keys.
  bool common;
};

// Joins the fixture to the table's parameter, so each row runs with its own save, player and
// facade.
class EventBody : public EventBodies, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(EventBody, HasItsKeysInOrderThenTheCommonData) {
  const BodyCase& c = GetParam();
  c.send(*this, helper());
  const auto& events = helper().RecordedEvents();
  // An assertion that stops the test, since front() below needs at least one event. It also
  // catches a builder that sends twice.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events.front().Name, c.event);
  std::vector<std::string> own;
  bool common = false;
  for (const auto& [key, value] : events.front().Body) {
    // "Progress" opens the common data and serves as the border: what comes before it belongs to
    // the builder, what follows is left out of the comparison. A common key placed ahead of it
    // would land in the builder's list and fail the row.
    if (key == "Progress") common = true;
    if (!common) own.push_back(Describe(key, value));
  }
  // Comparing whole lists checks the order, the kind and the text together, and catches an extra
  // key as well as a lacking one.
  EXPECT_EQ(own, c.keys);
  EXPECT_EQ(common, c.common);
  if (c.common) {
    // Two samples from the common block, one for the player's progress and one for the boosters,
    // stand for the rest; the block is not compared key by key.
    EXPECT_TRUE(events.front().Body.contains("PlayerStars"));
    EXPECT_TRUE(events.front().Body.contains("HasBoosterDynamite"));
  }
}

using V = std::vector<std::string>;
using Ctx = EventBodies;
using H = AnalyticsHelper;

// A body with a single entry, for the builders that take additional properties from their caller.
AnalyticsBody Extra(const char* key, AnalyticsValue value) {
  AnalyticsBody body;
  body.insert_or_assign(key, std::move(value));
  return body;
}

AdData MovesAd() {
  AdData ad;
  // The ad rows expect this id as a 32-bit number; it fits, being below 2147483647.
  ad.Id = 1767000000;
  ad.Platform = "desktop";
  ad.Placement = AdPlacement::MovesPackVideo;
  return ad;
}

// A value that does not apply leaves its key out: level 0 sends no LevelNumber, video id -1 no
// VideoId, an empty decor slot no Decor. A real zero stays, as in Tries=i32:0 for an untried
// level. The event name matters too: the same name arguments give an empty body for "name_shown"
// and two keys for "name_entered". SaveChoosen is the reverse of the flag passed in: false for the
// cloud save is sent as True, true for the local one as False.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, EventBody,
    ::testing::Values(
        BodyCase{"LevelEventOfLevelZeroHasNoLevelNumber",
                 [](Ctx&, H& h) { h.EnqueueLevelEvent("load_level", 0); }, "load_level", {}, true},
        BodyCase{"LevelEventCarriesA64BitLevelNumber",
                 [](Ctx&, H& h) { h.EnqueueLevelEvent("field_rendered", 12); }, "field_rendered",
                 V{"LevelNumber=i64:12"}, true},
        BodyCase{"LevelTutorialNamesTheTutorialThenTheLevel",
                 [](Ctx&, H& h) {
                   // Level and pet tutorials share the TutorialName key and differ by the enum
                   // type inside the value. The level follows as a 64-bit number here, while the
                   // pet row passes no level and gets no such key.
                   h.EnqueueTutorialEvent("tutorial_shown", MakeAnalyticsEnumValue(AbstractScenario::TutorialType::ScotchTutorial), 3);
                 },
                 "tutorial_shown",
                 V{"TutorialName=enum(TutorialType):ScotchTutorial", "LevelNumber=i64:3"}, true},
        BodyCase{"PetTutorialNamesOnlyTheTutorial",
                 [](Ctx&, H& h) { h.EnqueueTutorialEvent("pet_tutorial_start", MakeAnalyticsEnumValue(PetTutorialType::Costume)); },
                 "pet_tutorial_start", V{"TutorialName=enum(PetTutorialType):Costume"}, true},
        BodyCase{"IntroShownHasTheVideoButNoSkip",
                 [](Ctx&, H& h) { h.EnqueueCutsceneEvent("intro_shown", 2, true); }, "intro_shown",
                 V{"VideoId=i32:2"}, true},
        BodyCase{"IntroCompletedWithoutVideoHasOnlyTheSkip",
                 [](Ctx&, H& h) { h.EnqueueCutsceneEvent("intro_completed", -1, true); }, "intro_completed",
                 V{"Skipped=bool:True"}, true},
        BodyCase{"LevelCardOpen", [](Ctx&, H& h) { h.EnqueueLevelCardOpenCloseEvent(true, 5); }, "level_card_open",
                 V{"LevelNumber=i64:5"}, true},
        BodyCase{"LevelCardClose", [](Ctx&, H& h) { h.EnqueueLevelCardOpenCloseEvent(false, 5); },
                 "level_card_close", V{"LevelNumber=i64:5"}, true},
        BodyCase{"PlayClickCountsTheSavedTriesBeforeAWin",
                 [](Ctx& t, H& h) {
                   // The builder reads the count from the save when it sends, so the tries are
                   // added first: two calls for level 7 give Tries=i32:2. Level 8 in the next row
                   // was not touched and gives 0.
                   t.save->IncLevelTriesBeforeWin(7);
                   t.save->IncLevelTriesBeforeWin(7);
                   h.EnqueueLevelClickPlayEvent(7);
                 },
                 "play_button_clicked", V{"Tries=i32:2", "LevelNumber=i64:7"}, true},
        BodyCase{"PlayClickOfAnUntriedLevelHasNoTries",
                 [](Ctx&, H& h) { h.EnqueueLevelClickPlayEvent(8); }, "play_button_clicked",
                 V{"Tries=i32:0", "LevelNumber=i64:8"}, true},
        BodyCase{"FacebookButton",
                 [](Ctx&, H& h) { h.EnqueueFacebookButtonEvent(FBButtonEvent::Disconnect, FBButtonLocation::Settings); },
                 "fb_button_event",
                 V{"FBButtonEvent=enum(FBButtonEvent):Disconnect", "FBButtonLocation=enum(FBButtonLocation):Settings"},
                 true},
        BodyCase{"DailyReward",
                 [](Ctx&, H& h) { h.EnqueueDailyRewardDialogEvent("daily_reward_dialog_pressed", 3, 10); },
                 "daily_reward_dialog_pressed", V{"Consecutive=i32:3", "Total=i32:10"}, true},
        BodyCase{"FirstLaunchHasNothingAtAll", [](Ctx&, H& h) { h.EnqueuePlayerCreatedEvent(); }, "launch_first_time",
                 {}, false},
        BodyCase{"NameShownHasNoName",
                 [](Ctx&, H& h) { h.EnqueueNameEnterDialogEvent("name_shown", "Ира", "Player"); }, "name_shown", {},
                 true},
        BodyCase{"NameEnteredHasTheNameAndWhetherItIsNew",
                 [](Ctx&, H& h) { h.EnqueueNameEnterDialogEvent("name_entered", "Ира", "Player"); }, "name_entered",
                 V{"PlayerName=text:Ира", "NewName=bool:True"}, true},
        BodyCase{"SaveDialogShownNeverSaysWhichSave",
                 [](Ctx&, H& h) { h.EnqueueSaveDialogEvent("save_dialog_shown", false); }, "save_dialog_shown", {},
                 true},
        BodyCase{"SaveDialogPressedForTheCloudSave",
                 [](Ctx&, H& h) { h.EnqueueSaveDialogEvent("save_dialog_pressed", false); }, "save_dialog_pressed",
                 V{"SaveChoosen=bool:True"}, true},
        BodyCase{"SaveDialogPressedForTheLocalSave",
                 [](Ctx&, H& h) { h.EnqueueSaveDialogEvent("save_dialog_pressed", true); }, "save_dialog_pressed",
                 V{"SaveChoosen=bool:False"}, true},
        BodyCase{"ChestEventPutsTheChestBeforeTheExtra",
                 [](Ctx&, H& h) {
                   // The chest id goes in first and the caller's entry after it, giving ChestId
                   // then TimeLeft. The pause dialog further down does the reverse with its level,
                   // which comes last.
                   h.EnqueueChestEvent("event_chest_started", 4, Extra("TimeLeft", I32(90)));
                 },
                 "event_chest_started", V{"ChestId=i32:4", "TimeLeft=i32:90"}, true},
        BodyCase{"ChestFailedWithoutAMultiplier",
                 [](Ctx&, H& h) {
                   // The player holds no multiplier here, and Doubled is still sent, as False; the
                   // key does not depend on the item.
                   h.EnqueueChestFailedEvent(2);
                 },
                 "event_chest_failed", V{"ChestId=i32:2", "Doubled=bool:False"}, true},
        BodyCase{"ChestFailedHoldingAMultiplierIsDoubled",
                 [](Ctx& t, H& h) {
                   // The facade looks at the player's items while building the body, so the
                   // multiplier has to be in place before the event is sent. One is enough to turn
                   // Doubled to True.
                   t.player->SetItem(Item(ItemType::ChestRewardMultiplier, std::nullopt, 1));
                   h.EnqueueChestFailedEvent(2);
                 },
                 "event_chest_failed", V{"ChestId=i32:2", "Doubled=bool:True"}, true},
        BodyCase{"Share",
                 [](Ctx&, H& h) {
                   // The share type is sent under the key Placement, with the caller's Success
                   // after it.
                   h.EnqueueShareEvent("share_dialog_callback", MakeAnalyticsEnumValue(menus::ShareType::Stairway),
                                       Extra("Success", AnalyticsValue{true}));
                 },
                 "share_dialog_callback", V{"Placement=enum(ShareType):Stairway", "Success=bool:True"}, true},
        BodyCase{"PauseDialogPutsTheExtraBeforeTheLevel",
                 [](Ctx&, H& h) { h.EnqueuePauseDialogEvent("pause_dialog_shown", 9, Extra("MovesLeft", I32(4))); },
                 "pause_dialog_shown", V{"MovesLeft=i32:4", "LevelNumber=i64:9"}, true},
        BodyCase{"SettingsDialog",
                 [](Ctx&, H& h) {
                   // This builder has no keys of its own: the body is what the caller passes,
                   // followed by the common data. A false value is sent as such and not taken for
                   // an absent one.
                   h.EnqueueSettingsDialogEvent("sound_config_changed", Extra("SoundEnabled", AnalyticsValue{false}));
                 },
                 "sound_config_changed", V{"SoundEnabled=bool:False"}, true},
        BodyCase{"Booster",
                 [](Ctx&, H& h) {
                   // Three sources in a fixed order: the builder's BoosterType, the caller's
                   // MovesLeft, then the level number at the end.
                   h.EnqueueBoosterEvent("booster_selected", 6, MakeAnalyticsEnumValue(item_subtypes::BoostType::Dynamite),
                                         Extra("MovesLeft", I32(11)));
                 },
                 "booster_selected",
                 V{"BoosterType=enum(BoostType):Dynamite", "MovesLeft=i32:11", "LevelNumber=i64:6"},
                 true},
        BodyCase{"QuestDialog", [](Ctx&, H& h) { h.EnqueueQuestDialogEvent("dialog_resumed", 31); }, "dialog_resumed",
                 V{"QuestId=i32:31"}, true},
        BodyCase{"Language", [](Ctx&, H& h) { h.EnqueueLangEvent("language_changed", "en", "fr"); },
                 "language_changed", V{"PrevLanguage=text:en", "NewLanguage=text:fr"}, true},
        BodyCase{"AdWithResult",
                 [](Ctx&, H& h) { EnqueueAdEvent(h, "ads_completed", MovesAd(), std::string("Skip")); },
                 "ads_completed",
                 V{"Id=i32:1767000000", "Platform=text:desktop", "Placement=enum(AdPlacement):MovesPackVideo",
                   "ShowResult=text:Skip"},
                 true},
        BodyCase{"AdWithoutResultWithExtra",
                 [](Ctx&, H& h) {
                   // Without a result there is no ShowResult key, and the caller's entry follows
                   // Placement directly. The row above passes "Skip" and gets ShowResult=text:Skip
                   // in that place.
                   EnqueueAdEvent(h, "ads_dialog_pressed", MovesAd(), std::nullopt, Extra("Callback", AnalyticsValue{true}));
                 },
                 "ads_dialog_pressed",
                 V{"Id=i32:1767000000", "Platform=text:desktop", "Placement=enum(AdPlacement):MovesPackVideo",
                   "Callback=bool:True"},
                 true},
        BodyCase{"MovesOfferShown",
                 [](Ctx& t, H& h) {
                   RequiredResourceManager goals;
                   // Goals become Target1, Target2 and so on, numbered from one in the order of
                   // these rows: 12 timber gives Target1=12, 5 dirt gives Target2=5.
                   goals.InitPartData(Goals{{{ShapeType::Timber, 12}, {ShapeType::Dirt, 5}}});
                   LevelStats stats;
                   // One moves pack used after a failure is what Iteration=i32:1 counts.
                   stats.IncMovesPackUsedWhenFailed();
                   framework::TimeMeter timer;
                   // The timer runs on the test's clock. Start and end must use the same label,
                   // and the 75 seconds moved between them come out as Duration=f64:75.
                   timer.StartEvent("PlayLevel");
                   t.clock->AdvanceSeconds(75);
                   timer.EndEvent("PlayLevel");
                   // The cost of 900 and the ad flag are passed but do not show up in the expected
                   // keys: they belong to the purchase event, not to the dialog being shown.
                   EnqueueMovesDialogEvent(h, "add_moves_dialog_shown", goals, stats, 14, timer, 900, true);
                 },
                 "add_moves_dialog_shown",
                 V{"Iteration=i32:1", "Target1=i32:12", "Target2=i32:5", "Duration=f64:75", "LevelNumber=i64:14"},
                 true},
        BodyCase{"MovesBoughtAddsTheCostAndTheAd",
                 [](Ctx&, H& h) {
                   // With a single goal there is Target1 and no Target2; unused targets are not
                   // padded with zeros.
                   RequiredResourceManager goals;
                   goals.InitPartData(Goals{{{ShapeType::Timber, 3}}});
                   // Fresh statistics and an unused timer give Iteration 0 and Duration 0. For
                   // "moves_bought" the cost and the ad flag are added between Duration and
                   // LevelNumber, and a cost of 0 is kept.
                   EnqueueMovesDialogEvent(h, "moves_bought", goals, LevelStats{}, 14, framework::TimeMeter{}, 0, true);
                 },
                 "moves_bought",
                 V{"Iteration=i32:0", "Target1=i32:3", "Duration=f64:0", "Cost=i32:0", "ForAds=bool:True",
                   "LevelNumber=i64:14"},
                 true},
        BodyCase{"SkinChangedToANewSkin",
                 [](Ctx&, H& h) { EnqueuePetSceneSkinEvent(h, "skin_changed", PetSkinType::Shaman, true); },
                 "skin_changed", V{"Skin=enum(PetSkinType):Shaman", "New=bool:True"}, true},
        BodyCase{"SkinChangedWithoutNewness",
                 [](Ctx&, H& h) { EnqueuePetSceneSkinEvent(h, "skin_changed", PetSkinType::NoSkin); }, "skin_changed",
                 V{"Skin=enum(PetSkinType):NoSkin"}, true},
        BodyCase{"TreasureHuntStart",
                 [](Ctx&, H& h) { EnqueuePetTreasureHuntStartEvent(h, "event_th_started", PetSkinType::Artist); },
                 "event_th_started", V{"Skin=enum(PetSkinType):Artist"}, true},
        BodyCase{"TreasureHuntEnd",
                 [](Ctx&, H& h) {
                   // The skin and the status are sent as two enum types. The nested
                   // PetState::PetStatus is named PetStatus alone, without its enclosing class.
                   EnqueuePetTreasureHuntEndEvent(h, "event_th_completed", PetSkinType::Artist,
                                                    PetState::PetStatus::Hungry);
                 },
                 "event_th_completed", V{"Skin=enum(PetSkinType):Artist", "Status=enum(PetStatus):Hungry"},
                 true},
        BodyCase{"DecorOfAnEmptySlotHasOnlyThePlacement",
                 [](Ctx&, H& h) { EnqueuePetSceneDecorEvent(h, "decor_dialog", "Room1Bed", RoomObjectType::Empty); },
                 "decor_dialog", V{"Placement=text:Room1Bed"}, true},
        BodyCase{"DecorChanged",
                 [](Ctx&, H& h) {
                   // Passing false gives New=bool:False, whereas leaving the argument out, as the
                   // NoSkin row does, gives no New key. The two are different answers and must not
                   // be merged.
                   EnqueuePetSceneDecorEvent(h, "decor_changed", "Room1Center", RoomObjectType::Globe, false);
                 },
                 "decor_changed", V{"Placement=text:Room1Center", "Decor=enum(RoomObjectType):Globe", "New=bool:False"},
                 true},
        BodyCase{"FeedingGoesStraightToTheHub",
                 [](Ctx&, H& h) { h.EnqueuePetHealFeedAction("pet_feeding", "HungryLevel", 2); }, "pet_feeding",
                 V{"HungryLevel=i32:2"}, false},
        BodyCase{"HealGoesStraightToTheHub",
                 [](Ctx&, H& h) { h.EnqueuePetHealFeedAction("pet_heal", "OnDay", 3); }, "pet_heal", V{"OnDay=i32:3"},
                 false},
        BodyCase{"ShopMultiple",
                 [](Ctx&, H& h) {
                   // ItemType here carries a BoostType value, then come the caller's Success and
                   // the level. In the next row the caller already supplies LevelNumber 3 while
                   // the argument says 40: the entry present stays, so 3 is sent.
                   h.EnqueueShopMultipleEvent("boosters_shop_dialog_closed",
                                              MakeAnalyticsEnumValue(item_subtypes::BoostType::AddMoves), 6,
                                              Extra("Success", AnalyticsValue{false}));
                 },
                 "boosters_shop_dialog_closed",
                 V{"ItemType=enum(BoostType):AddMoves", "Success=bool:False", "LevelNumber=i64:6"}, true},
        BodyCase{"ShopDialogKeepsTheCallersLevel",
                 [](Ctx&, H& h) { h.EnqueueShopDialogEvent("shop_dialog_shown", Extra("LevelNumber", I64(3)), 40); },
                 "shop_dialog_shown", V{"LevelNumber=i64:3"}, true}),
    [](const ::testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace analytics_test
