// The quest engine over fixture files: loading the chain and the speakers'
// layout, the saved position (a fresh save, a new content version, a quest
// the content lost), triggers, skipping ahead and the done road.

#include <gtest/gtest.h>

#include "QuestSupport.h"
#include "content/ContentError.h"

namespace quest_test {
namespace {

using Lines = std::vector<std::string>;
using E = QuestCharacterEmotion;

// Ids may have gaps, so an id is not a position: PrevId and NextId hold ids, while Idx counts
// places in the chain. Quest 2 stands second, hence Idx 1 with neighbours 0 and 5.
TEST_F(QuestTest, TheChainKeepsFileOrderWithItsNeighboursAndTheHintBook) {
  auto& quests = Make();
  std::vector<int32_t> ids;
  for (const QuestData* q : quests.OrderedQuests()) ids.push_back(q->Id);
  EXPECT_EQ(ids, (std::vector<int32_t>{0, 2, 5, 9, 12}));
  EXPECT_EQ(quests.QuestDataVersion(), 3);
  const QuestData& second = quests.GetQuestData(2);
  EXPECT_EQ(second.PrevId, 0);
  EXPECT_EQ(second.NextId, 5);
  EXPECT_EQ(second.Idx, 1);
  // -1 marks the end of the chain.
  EXPECT_EQ(quests.GetQuestData(12).NextId, -1);
  EXPECT_TRUE(quests.IsFirstQuest(0));
  EXPECT_FALSE(quests.IsFirstQuest(2));
  // An id outside the chain gives an invalid record instead of throwing, so callers have to ask
  // IsInvalid before they use it.
  EXPECT_TRUE(quests.GetQuestData(7).IsInvalid());
  EXPECT_EQ(quests.GetQuestData(7).DoneLevelNumber, -1);
  // QuestIdx is a place in the chain, not an id: 1 means quest 2. Together with IsInIntro false it
  // puts the hint book in that quest's done dialogs, which is where the icon first turns on in the
  // tests below.
  EXPECT_EQ(quests.GetHintBookQuestInfo().QuestIdx, 1);
  EXPECT_FALSE(quests.GetHintBookQuestInfo().IsInIntro);
  // ASSERT rather than EXPECT, because the next check indexes element 1 and must not run on a
  // shorter list.
  ASSERT_EQ(quests.GetQuestData(0).IntroDialogDatas.size(), 2u);
  EXPECT_EQ(quests.GetQuestData(0).IntroDialogDatas[1].PostAction, QuestDialogPostAction::RequestPlayerName);
  EXPECT_TRUE(quests.GetQuestData(12).IntroDialogDatas.empty());
}

TEST_F(QuestTest, TheResourcesGivePathsAndPartPositionsWithTheLaterEntryWinning) {
  auto& quests = Make();
  EXPECT_EQ(quests.HeadSpriteResourcePathFormatString(), "Quests/parts/head_{0}_{1}");
  EXPECT_EQ(quests.IconSpriteResourcePathFormatString(), "Quests/icons/quest_icon_{0}");
  EXPECT_EQ(quests.FirstLevelTapClipResourcePath(), "Quests/first_level_tap");
  // A path that is not available reads as an empty string, not as an error.
  EXPECT_EQ(quests.FirstLevelTapEffectPrefabResourcePath(), "");
  EXPECT_EQ(quests.GetBodyOffset(E::Reg1), engine::Vector2(1.5f, -2));
  EXPECT_EQ(quests.GetBodyOffset(E::Pos1), engine::Vector2()) << "a body without x and y has no offset";
  EXPECT_EQ(quests.GetCharacterHeadPosition(E::Reg1, QuestCharacterType::Eric, E::Pos2), engine::Vector2(3, 41));
  EXPECT_EQ(quests.GetCharacterHeadPosition(E::Pos1, QuestCharacterType::Patrick, E::Reg2), engine::Vector2(-2, 39));
  EXPECT_EQ(quests.GetCharacterHeadPosition(E::Reg1, QuestCharacterType::Patrick, E::Reg1), engine::Vector2());
  EXPECT_EQ(quests.GetCharacterHandsPosition(E::Reg1, E::Reg1), engine::Vector2(5, 10));
  EXPECT_EQ(quests.GetCharacterHandsPosition(E::Pos1, E::Reg1), engine::Vector2());
  ASSERT_NE(quests.GetCharacterData(QuestCharacterType::Patrick), nullptr);
  // Colour bytes are scaled by 255, so 128 becomes about 0.502. Here it is the fourth component;
  // in the next check it is the third, with the fourth left at the constructor's default.
  EXPECT_EQ(quests.GetCharacterData(QuestCharacterType::Patrick)->Color, engine::Color(0, 1, 0, 128 / 255.0f));
  EXPECT_EQ(quests.GetCharacterData(QuestCharacterType::Shaman)->Color, engine::Color(0, 0, 128 / 255.0f));
  // Monster is a valid character type, yet it has no data here, so the result can be null even for
  // a known type.
  EXPECT_EQ(quests.GetCharacterData(QuestCharacterType::Monster), nullptr);
}

struct EmotionCase {
  const char* name;
  const char* character;
  const char* emotion;
  // Read as speaker, head, body, hands. Each part is an emotion with its mirror flag, and {}
  // stands for a part that the text leaves out.
  QuestDialogCharacterData expected;
  const char* warning;  // "" when none
};

// The parser is a static method, so these cases need neither a save nor a manager.
class EmotionForms : public ::testing::TestWithParam<EmotionCase> {};

TEST_P(EmotionForms, ParseIntoHeadBodyAndHands) {
  const auto& c = GetParam();
  test_support::LogCapture log;
  EXPECT_EQ(QuestManager::ParseDialogCharacterData(c.character, c.emotion), c.expected);
  // With no warning expected the whole log must be empty, so a stray message fails the case too.
  if (*c.warning) EXPECT_TRUE(log.Contains(c.warning)) << log.Text();
  else EXPECT_EQ(log.Text(), "");
}

using T = QuestCharacterType;
// The emotion text is head|body|hands, and "@m" after a part mirrors it: "Reg2|Pos1@m|Neg1" gives
// head Reg2, a mirrored body Pos1 and hands Neg1. A bad piece spoils only itself: "Happy@m|Reg1"
// has an Undefined head that keeps its mirror flag, and the body is still read. Names are case
// sensitive, so "eric" becomes None.
INSTANTIATE_TEST_SUITE_P(
    Quests, EmotionForms,
    ::testing::Values(
        EmotionCase{"HeadOnly", "Eric", "Reg2", {T::Eric, {E::Reg2, false}, {}, {}}, ""},
        EmotionCase{"BodyOnly", "Eric", "|Pos1", {T::Eric, {}, {E::Pos1, false}, {}}, ""},
        EmotionCase{"MirroredHead", "Elon", "Reg2@m", {T::Elon, {E::Reg2, true}, {}, {}}, ""},
        EmotionCase{"AllThree", "Patrick", "Reg2|Pos1@m|Neg1",
                    {T::Patrick, {E::Reg2, false}, {E::Pos1, true}, {E::Neg1, false}}, ""},
        EmotionCase{"NoEmotion", "Monster", "", {T::Monster, {}, {}, {}}, ""},
        EmotionCase{"UnknownHead", "Eric", "Happy@m|Reg1", {T::Eric, {E::Undefined, true}, {E::Reg1, false}, {}},
                    "ParseCharacterEmotionData: use default emotion[Undefined], fail to parse [Eric][head]='Happy'"},
        EmotionCase{"UnknownSpeaker", "eric", "Reg1", {T::None, {E::Reg1, false}, {}, {}},
                    "ParseDialogCharacterData: use default charType[None], fail to parse 'eric'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestTest, AFreshSaveStartsAtTheFirstQuestWithTheFilesVersion) {
  auto& quests = Make();
  EXPECT_EQ(quests.CurrentQuest().Data.Id, 0);
  EXPECT_FALSE(quests.CurrentQuest().IsIntroShowed);
  // The record reads content version, quest id, then three progress flags. The first flag is set
  // once the intro has been shown, the other two once the done dialogs have; UpdateSaveQuestData
  // takes its arguments in the same order.
  EXPECT_EQ(Saved(), (SaveData::SaveQuestData{3, 0, false, false, false}));
  EXPECT_TRUE(quests.IsInitialized());
}

TEST_F(QuestTest, ANewVersionPlacesThePlayerByTheLevelsDone) {
  const std::string chain = R"(<quests version="2">
      <quest id="0" icon_type="Book" trigger_type="Level" trigger_number="5" done_level_number="8"/>
      <quest id="1" icon_type="Book" trigger_type="Level" trigger_number="15" done_level_number="16"/>
    </quests>)";
  for (int64_t n = 1; n <= 12; ++n) Done(n);
  // Version 1 differs from the file's 2, so the saved id 7 is ignored, although the chain has no
  // such quest, and the place is worked out from the levels done.
  save->UpdateSaveQuestData(1, 7, false, false, false);
  auto& quests = Make(chain);
  // Quest 0 is passed (12 >= 8), so the load moves on to quest 1.
  EXPECT_EQ(quests.CurrentQuest().Data.Id, 1);
  EXPECT_EQ(Saved(), (SaveData::SaveQuestData{2, 1, false, false, false}));
  // Addresses are compared, so this checks that the very entry of the chain is returned and not an
  // equal copy. For 12 it is quest 0, since trigger 5 is reached and trigger 15 is not; moving
  // past a finished quest is left to the load.
  EXPECT_EQ(&quests.FindQuestForDoneLevelNumber(12), &quests.GetQuestData(0));
  EXPECT_EQ(&quests.FindQuestForDoneLevelNumber(3), &quests.GetQuestData(0)) << "short of every trigger: the first";
}

// A save of an older quest version is placed by its last done level: the
// quest's done level itself passes the quest, one level short keeps it open.
struct LastDoneCase {
  const char* name;
  // Highest global level number done; the test marks every level from 1 up to it.
  int64_t lastDone;
  SaveData::SaveQuestData placed;
};

// QuestTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NewVersionByLastDone : public QuestTest, public ::testing::WithParamInterface<LastDoneCase> {};

TEST_P(NewVersionByLastDone, PassesTheQuestFromItsDoneLevelOn) {
  const LastDoneCase& c = GetParam();
  for (int64_t n = 1; n <= c.lastDone; ++n) Done(n);
  save->UpdateSaveQuestData(1, 0, false, false, false);
  auto& quests = Make(R"(<quests version="2">
      <quest id="0" icon_type="Book" trigger_type="Level" trigger_number="5" done_level_number="8"/>
      <quest id="1" icon_type="Book" trigger_type="Level" trigger_number="15" done_level_number="16"/>
    </quests>)");
  EXPECT_EQ(quests.CurrentQuest().Data.Id, c.placed.Id);
  EXPECT_EQ(Saved(), c.placed);
}

// Both numbers lie between the triggers 5 and 15, so both find quest 0. Only the done level 8
// tells them apart: 8 >= 8 moves on to quest 1, while 7 stays.
INSTANTIATE_TEST_SUITE_P(Quests, NewVersionByLastDone,
                         ::testing::Values(LastDoneCase{"TheDoneLevel", 8, {2, 1, false, false, false}},
                                           LastDoneCase{"OneShort", 7, {2, 0, false, false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestTest, ANewVersionBeforeTheDoneLevelKeepsTheQuestOpen) {
  for (int64_t n = 1; n <= 4; ++n) Done(n);
  // All three flags are set for quest 0 under the old version. None may carry over to the quest
  // chosen anew, or its intro would count as shown.
  save->UpdateSaveQuestData(1, 0, true, true, true);
  auto& quests = Make();
  EXPECT_EQ(quests.CurrentQuest().Data.Id, 2) << "levels up to 4: the quest of level 2, done by 5";
  EXPECT_EQ(Saved(), (SaveData::SaveQuestData{3, 2, false, false, false}));
}

TEST_F(QuestTest, TheReDeriveCountsZoneQuestsByTheirZonesLevels) {
  auto& quests = Make(R"(<quests>
      <quest id="0" icon_type="Book" trigger_type="Zone" trigger_number="1" done_level_number="3"/>
      <quest id="1" icon_type="Book" trigger_type="Level" trigger_number="5" done_level_number="6"/>
      <quest id="2" icon_type="Book" trigger_type="Zone" trigger_number="2" done_level_number="12"/>
      <quest id="3" icon_type="Book" trigger_type="Level" trigger_number="14" done_level_number="15"/>
    </quests>)");
  // Pairs of last level done and expected quest id. Only triggers count, not done levels: 4 is
  // past quest 0's done level 3 and still gives quest 0. A zone trigger is reached when the zone
  // before it is finished: zone 1 ends at number 10, so 9 gives quest 1 and 10 gives quest 2. Past
  // the last trigger, 14, the answer stays 3.
  const std::pair<int64_t, int32_t> cases[] = {{0, 0}, {4, 0}, {6, 1}, {9, 1}, {10, 2}, {11, 2}, {13, 2}, {14, 3}, {30, 3}};
  for (const auto& [n, id] : cases)
    EXPECT_EQ(quests.FindQuestForDoneLevelNumber(n).Id, id) << "levels done up to " << n;
  // 10: every level of zone 1 is done, so zone 2's quest is the place.
}

TEST_F(QuestTest, ASavedQuestTheContentLostContinuesAfterTheNearestEarlierQuest) {
  // The version matches the file's 3, so the levels done are not consulted; the lost id 4 is
  // placed by its order among the chain's ids 0, 2, 5, 9, 12.
  save->UpdateSaveQuestData(3, 4, true, false, false);
  auto& quests = Make();
  EXPECT_EQ(quests.CurrentQuest().Data.Id, 5) << "quest 2 counts as passed, so the next one is current";
  // The saved intro flag belonged to quest 4 and must not hide the intro of quest 5.
  EXPECT_FALSE(quests.CurrentQuest().IsIntroShowed);
  EXPECT_EQ(Saved().Id, 5);
  EXPECT_TRUE(log.Contains("saved quest 4 is not in the content; continuing after quest 2")) << log.Text();
}

TEST_F(QuestTest, ADoneQuestWithANextOneMovesOnAtLoad) {
  save->UpdateSaveQuestData(3, 2, true, true, true);
  EXPECT_EQ(Make().CurrentQuest().Data.Id, 5);
  EXPECT_EQ(Saved(), (SaveData::SaveQuestData{3, 5, false, false, false}));
  // The same finished flags on quest 12, whose NextId is -1: there is nothing to move on to, so
  // the load leaves it current.
  save->UpdateSaveQuestData(3, 12, true, true, true);
  EXPECT_EQ(Make().CurrentQuest().Data.Id, 12) << "the last quest stays";
}

// Walks the full cycle in the order the manager needs: trigger, intro shown, done level, done
// dialogs shown, done event shown. Each Take empties the log, so every check sees the lines of its
// own step alone.
TEST_F(QuestTest, AQuestRunsFromItsTriggerThroughItsDoneDialogsToTheNextQuest) {
  auto& quests = Make();
  quests.TryTriggerQuestByLevel(1);
  EXPECT_EQ(displayer.Take(), (Lines{"icon off", "intro 0"}));
  quests.OnIntroDialogsShowed();
  // The finished task is reported with a level number: 1 is the level that triggered quest 0.
  EXPECT_EQ(displayer.Take(), (Lines{"intro shown 0", "task intro 1"}));
  EXPECT_EQ(Saved(), (SaveData::SaveQuestData{3, 0, true, false, false}));
  quests.OnLevelDone(2);
  EXPECT_EQ(displayer.Take(), (Lines{"icon off", "done 0"}));
  quests.OnDoneDialogsShowed();
  EXPECT_EQ(displayer.Take(), (Lines{"quest done 0"}));
  // The quest counts as done once its done dialogs were shown, before the done event is.
  EXPECT_TRUE(quests.IsQuestDone(0));
  EXPECT_FALSE(quests.IsQuestDone(2));
  // Quest 2 is triggered by level 2, the one just finished: it starts at once.
  quests.OnDoneEventShowed();
  // The task for level 2 is reported before the next intro opens. The icon is still off because
  // the hint book comes only at the end of quest 2.
  EXPECT_EQ(displayer.Take(), (Lines{"task done event 2", "icon off", "intro 2"}));
  EXPECT_EQ(Saved(), (SaveData::SaveQuestData{3, 2, false, false, false}));
  quests.OnIntroDialogsShowed();
  displayer.Take();
  quests.OnLevelDone(5);
  EXPECT_EQ(displayer.Take(), (Lines{"icon on", "done 2"})) << "the hint book lies in quest 2's done lines";
}

TEST_F(QuestTest, TheNextQuestWaitsWhileSomethingHoldsTheDialogsBack) {
  auto& quests = Make();
  quests.TryTriggerQuestByLevel(1);
  quests.OnIntroDialogsShowed();
  quests.OnLevelDone(2);
  quests.OnDoneDialogsShowed();
  displayer.Take();
  // Holding the dialogs back delays only the next intro: the done event's task is still reported,
  // and the wish to start quest 2 is kept as a request.
  displayer.prevent = true;
  quests.OnDoneEventShowed();
  EXPECT_EQ(displayer.Take(), (Lines{"task done event 2"}));
  EXPECT_TRUE(quests.IsTryTriggerNextQuestRequested());
  displayer.prevent = false;
  quests.TryTriggerRequestedNextQuest();
  EXPECT_EQ(displayer.Take(), (Lines{"icon off", "intro 2"}));
  // The first call used up the request, so a second one must not open the intro again.
  quests.TryTriggerRequestedNextQuest();
  EXPECT_TRUE(displayer.Take().empty()) << "once";
}

TEST_F(QuestTest, ANextQuestOfALaterLevelWaitsForItsOwnTrigger) {
  save->UpdateSaveQuestData(3, 2, true, false, false);
  auto& quests = Make();
  quests.OnLevelDone(5);
  quests.OnDoneDialogsShowed();
  displayer.Take();
  quests.OnDoneEventShowed();
  EXPECT_EQ(displayer.Take(), (Lines{"task done event 5"}));
  // Quest 5 waits for level 7 and only level 5 is done, so it becomes current in memory without an
  // intro.
  EXPECT_EQ(quests.CurrentQuest().Data.Id, 5);
  EXPECT_EQ(Saved().Id, 2) << "the reset is not written: the next load advances again";
  quests.TryTriggerQuestByLevel(7);
  EXPECT_EQ(displayer.Take(), (Lines{"icon on", "intro 5"}));
  EXPECT_EQ(Saved(), (SaveData::SaveQuestData{3, 5, false, false, false}));
}

// Level 8 lies past quest 5's trigger 7 but short of its done level 9. The manager jumps over
// quest 2 as well, opens no dialogs, and must report the level's task exactly once.
TEST_F(QuestTest, FinishingALevelPastAnUntriggeredQuestSkipsToItAndCountsTheLevelOnce) {
  save->UpdateSaveQuestData(3, 0, true, false, false);
  auto& quests = Make();  // current: quest 0; quest 5 waits for level 7
  quests.OnLevelDone(8);
  EXPECT_EQ(displayer.Take(), (Lines{"skip 5", "task level done 8"}));
  EXPECT_EQ(quests.CurrentQuest().Data.Id, 5);
  EXPECT_FALSE(quests.CurrentQuest().IsIntroShowed);
}

TEST_F(QuestTest, SkippingToAQuestOnItsDoneLevelShowsItsDoneDialogsAlone) {
  save->UpdateSaveQuestData(3, 0, true, false, false);
  auto& quests = Make();
  quests.OnLevelDone(9);
  // Level 9 is quest 5's done level, so after the skip its done dialogs open and no "task level
  // done 9" is logged.
  EXPECT_EQ(displayer.Take(), (Lines{"skip 5", "icon on", "done 5"}));
  quests.OnDoneDialogsShowed();
  // The intro flag stays false while both done flags are set: a quest can end without its intro
  // having been shown.
  EXPECT_EQ(Saved(), (SaveData::SaveQuestData{3, 5, false, true, true}));
}

TEST_F(QuestTest, TheDoneLevelOfAQuestWhoseIntroWasNotShownStillShowsItsDoneDialogs) {
  // Quest 2 is saved as finished, so the load moves to quest 5 before the level is reported. Being
  // current already, quest 5 needs no "skip" line, unlike in the test above.
  save->UpdateSaveQuestData(3, 2, true, true, true);
  auto& quests = Make();  // current: quest 5, triggered by level 7, done by 9
  quests.OnLevelDone(9);
  EXPECT_EQ(displayer.Take(), (Lines{"icon on", "done 5"}));
}

TEST_F(QuestTest, ReplayingADoneQuestsLevelEndsTheStepLikeAnyReturn) {
  // The last quest is finished and has no successor, so no dialogs can open, but each level result
  // still has to end in one task report.
  save->UpdateSaveQuestData(3, 12, true, true, true);
  auto& quests = Make();
  quests.OnLevelDone(15);
  EXPECT_EQ(displayer.Take(), (Lines{"task level done 15"}));
  quests.OnLevelFailed(15);
  EXPECT_EQ(displayer.Take(), (Lines{"task level failed 15"}));
}

TEST_F(QuestTest, AZoneWithoutAQuestOfItsOwnStartsTheEarlierZonesQuest) {
  save->UpdateSaveQuestData(3, 2, true, true, true);
  auto& quests = Make();  // current: quest 5, before zone 2's quest 9
  // Zone 3 has no quest, so the search falls back to quest 9 of zone 2, passing over the current
  // quest 5 without a "skip" line.
  quests.TryTriggerQuestByZone(3, false);
  EXPECT_EQ(displayer.Take(), (Lines{"icon on", "intro 9"}));
  quests.OnIntroDialogsShowed();
  EXPECT_EQ(displayer.Take(), (Lines{"intro shown 9"})) << "a zone quest reports no task";
  // The intro of quest 9 was shown already, so asking again only sets the icon and reports the
  // dialogs as shown.
  quests.TryTriggerQuestByZone(2, false);
  EXPECT_EQ(displayer.Take(), (Lines{"icon on", "dialogs shown"}));
}

TEST_F(QuestTest, TheFirstMapRunTriggersALevelQuestWhoseLevelIsDone) {
  Done(1);
  auto& quests = Make();
  // The second argument marks the first map run. With it a level quest may start from a zone call,
  // here because its trigger level 1 is done; the same call with false does not open the intro.
  quests.TryTriggerQuestByZone(1, true);
  EXPECT_EQ(displayer.Take(), (Lines{"icon off", "intro 0"}));
  quests.TryTriggerQuestByZone(1, false);
  EXPECT_EQ(displayer.Take(), (Lines{"dialogs shown"})) << "the intro is not shown yet: no icon state";
  quests.OnIntroDialogsShowed();
  displayer.Take();
  quests.TryTriggerQuestByLevel(1);
  EXPECT_EQ(displayer.Take(), (Lines{"trigger failed"})) << "its intro was shown";
  // Level 3 is past quest 2's trigger 2 and short of its done level 5, so the trigger call skips
  // ahead just as OnLevelDone does.
  quests.TryTriggerQuestByLevel(3);
  EXPECT_EQ(displayer.Take(), (Lines{"skip 2", "task level done 3"})) << "the level ends the step once";
}

struct BrokenCase {
  const char* name;
  const char* quests;
  // Only a part of the error text, searched for in what().
  const char* message;
};

class BrokenQuests : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenQuests, StopTheLoadNamingTheFile) {
  try {
    // The constructor itself parses the files, so no save and no Initialize are needed to meet the
    // error.
    QuestManager(GetParam().quests, Fixture("quest_resources.xml"), Fixture("quest_characters.xml"));
    FAIL() << "loaded";
  } catch (const content::ContentError& e) {
    // The other two files are the good fixtures, so the error has to name the quest chain.
    EXPECT_EQ(e.File(), "Quests/quests");
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// Each case breaks one rule: the chain needs a quest 0, done_level_number is required, enum names
// match by exact case, ids must rise (0 then -3 does not), an alignment has to be a known one, and
// the text has to parse.
INSTANTIATE_TEST_SUITE_P(
    Quests, BrokenQuests,
    ::testing::Values(
        BrokenCase{"NoQuestZero",
                   R"(<quests><quest id="1" icon_type="Book" trigger_type="Zone" trigger_number="1"
                      done_level_number="2"/></quests>)",
                   "no quest with id 0"},
        BrokenCase{"MissingDoneLevel",
                   R"(<quests><quest id="0" icon_type="Book" trigger_type="Zone" trigger_number="1"/></quests>)",
                   "done_level_number"},
        BrokenCase{"LowerCaseTrigger",
                   R"(<quests><quest id="0" icon_type="Book" trigger_type="zone" trigger_number="1"
                      done_level_number="2"/></quests>)",
                   "'zone' is no QuestTriggerType member"},
        BrokenCase{"FallingIds",
                   R"(<quests><quest id="0" icon_type="Book" trigger_type="Zone" trigger_number="1"
                      done_level_number="2"/><quest id="-3" icon_type="Book" trigger_type="Zone"
                      trigger_number="2" done_level_number="3"/></quests>)",
                   "ids must rise"},
        BrokenCase{"BadAlignment",
                   R"(<quests><quest id="0" icon_type="Book" trigger_type="Zone" trigger_number="1"
                      done_level_number="2"><intro><dialog id="1" align_type="Up" char_type="Eric"/></intro>
                      </quest></quests>)",
                   "align_type"},
        BrokenCase{"NotXml", "<quests", "quests"}),
    [](const auto& info) { return std::string(info.param.name); });

// One file is replaced at a time and the others stay good, so the throw can only come from the
// replaced one.
TEST(QuestResources, ARepeatedBodyOffsetAndABadColourAreContentErrors) {
  const std::string quests = Fixture("quests.xml");
  EXPECT_THROW(QuestManager(quests,
                            R"(<quest_resources><character_parts_positions><body emotion="Reg1" x="1" y="1"/>
                               <body emotion="Reg1" x="2" y="2"/></character_parts_positions></quest_resources>)",
                            Fixture("quest_characters.xml")),
               content::ContentError);
  // "#12345" has five digits, which do not make whole two-digit colour bytes.
  EXPECT_THROW(QuestManager(quests, Fixture("quest_resources.xml"),
                            R"(<quest_characters><data char_type="Eric"><color>#12345</color></data>
                               </quest_characters>)"),
               content::ContentError);
}

}  // namespace
}  // namespace quest_test
