// The quest files the game ships: they load, every line has its text in the
// three languages, every speaker a colour and a name, every picture part a
// sprite, and a fresh save walks zone 1's chain from its first quest.

#include <gtest/gtest.h>

#include <set>

#include "QuestSupport.h"
#include "engine/Resources.h"
#include "tests/support/LanguageTestSupport.h"

namespace quest_test {
namespace {

// Checks the shipped quest data in three ways: texts and speakers per language, pictures, and a
// played run of the chain. QuestManager is reset before and after a test, so the quests come from
// a new instance that the test body asks for first, by which time the languages member is already
// built.
class ShippedQuests : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    QuestManager::ResetInstance();
  }
  void TearDown() override { QuestManager::ResetInstance(); }
  test_support::ShippedLanguages languages;
};

TEST_F(ShippedQuests, EveryLineHasItsTextAndItsSpeakerInEveryLanguage) {
  auto& quests = QuestManager::GetInstance();
  // Fatal, so the loops below can't pass by running over an empty list.
  ASSERT_GE(quests.OrderedQuests().size(), 4u);
  std::set<int32_t> dialogIds;
  for (LanguageISOCode lang : {LanguageISOCode::en, LanguageISOCode::ru, LanguageISOCode::fr}) {
    LanguageManager::GetInstance().SetLanguage(lang, false);
    auto& texts = LanguageManager::GetInstance();
    for (const QuestData* quest : quests.OrderedQuests()) {
      auto description = texts.GetQuestDescription(quest->Id);
      ASSERT_TRUE(description && description->Name && description->Description) << "quest " << quest->Id;
      for (const auto* list : {&quest->IntroDialogDatas, &quest->DoneDialogDatas})
        for (const QuestDialogData& line : *list) {
          // A line id may occur once over the quests. The set is filled under en, the first
          // language; a line met again under ru or fr makes insert report false, and the language
          // test lets it pass.
          EXPECT_TRUE(dialogIds.insert(line.Id).second || lang != LanguageISOCode::en) << "line " << line.Id;
          auto text = texts.GetQuestDialogLanguageData(line.Id);
          EXPECT_TRUE(text && text->Text && !text->Text->empty())
              << "line " << line.Id << " in " << framework::EnumToString(lang);
          const auto speaker = line.CharacterDialogData.CharacterType;
          EXPECT_NE(speaker, QuestCharacterType::None) << "line " << line.Id;
          EXPECT_NE(quests.GetCharacterData(speaker), nullptr) << "line " << line.Id;
          auto name = texts.GetQuestCharacterLanguageData(speaker);
          EXPECT_TRUE(name && name->Name) << framework::EnumToString(speaker);
          EXPECT_NE(line.AlignmentType, QuestAlignmentType::Undefined) << "line " << line.Id;
        }
    }
  }
}

TEST_F(ShippedQuests, IdsRiseFromZeroAndEveryPictureOfEveryLineExists) {
  auto& quests = QuestManager::GetInstance();
  EXPECT_EQ(quests.OrderedQuests().front()->Id, 0);
  EXPECT_TRUE(engine::Resources::LoadSprite(quests.IconSpritePath(QuestIconType::Book)));
  for (const QuestData* quest : quests.OrderedQuests())
    for (const auto* list : {&quest->IntroDialogDatas, &quest->DoneDialogDatas})
      for (const QuestDialogData& line : *list) {
        const auto& c = line.CharacterDialogData;
        // Body and hands pictures depend on the emotion alone, the head's on the speaker too.
        const std::string paths[] = {quests.BodySpritePath(c.BodyEmotionData.Emotion),
                                     quests.HeadSpritePath(c.CharacterType, c.HeadEmotionData.Emotion),
                                     quests.HandsSpritePath(c.HandsEmotionData.Emotion)};
        for (const auto& path : paths) EXPECT_TRUE(engine::Resources::LoadSprite(path)) << path << " of line " << line.Id;
      }
}

TEST_F(ShippedQuests, AFreshSaveRunsZoneOnesChainFromTheMapsFirstOpening) {
  auto& quests = QuestManager::GetInstance();
  quests.SetSaveManager(save.get());
  quests.SetLevelContent(content);
  quests.OnDisplayerSceneInited(&displayer);
  quests.Initialize();
  quests.TryTriggerQuestByZone(1, true);
  EXPECT_EQ(displayer.Take(), (std::vector<std::string>{"icon off", "intro 0"}));
  // The next level not yet reported. It runs on from quest to quest, so levels are reported once
  // each and in rising order.
  int64_t level = 1;
  for (const QuestData* quest : quests.OrderedQuests()) {
    EXPECT_EQ(quests.CurrentQuest().Data.Id, quest->Id);
    if (!quests.CurrentQuest().IsIntroShowed) {
      if (quest->TriggerType == QuestTriggerType::Level) {
        // With level at 3 and a TriggerNumber of 5, this reports 3 and 4, then 5 as the trigger,
        // and leaves level at 6.
        for (; level < quest->TriggerNumber; ++level) quests.OnLevelDone(level);
        quests.OnLevelDone(level++);
      }
      quests.OnIntroDialogsShowed();
    }
    for (; level < quest->DoneLevelNumber; ++level) quests.OnLevelDone(level);
    // Empties the log, so the last entry read below belongs to the level that finishes the quest.
    displayer.Take();
    quests.OnLevelDone(level++);
    EXPECT_EQ(displayer.Take().back(), "done " + std::to_string(quest->Id));
    // Both reports close the quest: the next pass expects the following quest to be current.
    quests.OnDoneDialogsShowed();
    quests.OnDoneEventShowed();
  }
  EXPECT_TRUE(quests.IsQuestDone(quests.OrderedQuests().back()->Id));
}

}  // namespace
}  // namespace quest_test
