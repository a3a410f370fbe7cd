/*
 * Turns the quest records into one-line text. Each record's text embeds that of the records inside
 * it, so a quest shows its data and a dialog shows its speaker with three emotions.
 */
#include "meta/quest/QuestData.h"

#include <fmt/format.h>

#include "framework/utilities/Enum.h"

// Invalid keeps the default Id of -1, which is exactly what IsInvalid tests.
const QuestData QuestData::Invalid{};

// The "@m" mark matches the mirror argument that the dialog parser reads, so "Pos1@m" prints the
// way the content writes it.
std::string QuestCharacterEmotionData::ToString() const {
  return fmt::format("{}{}", framework::EnumToString(Emotion), IsMirror ? "@m" : "");
}

std::string QuestDialogCharacterData::ToString() const {
  return fmt::format("{}[head {} body {} hands {}]", framework::EnumToString(CharacterType),
                     HeadEmotionData.ToString(), BodyEmotionData.ToString(), HandsEmotionData.ToString());
}

std::string QuestDialogData::ToString() const {
  return fmt::format("Dialog{{Id={} Align={} {} Post={}}}", Id, framework::EnumToString(AlignmentType),
                     CharacterDialogData.ToString(), framework::EnumToString(PostAction));
}

std::string QuestCharacterData::ToString() const {
  return fmt::format("Character{{{} Color=({}, {}, {}, {})}}", framework::EnumToString(CharacterType), Color.r,
                     Color.g, Color.b, Color.a);
}

std::string QuestData::ToString() const {
  // Dialog lists are given as counts only, which keeps the text to one line.
  return fmt::format("Quest{{Id={} Prev={} Next={} Idx={} Icon={} Trigger={} {} Done={} Intro={} DoneLines={}}}", Id,
                     PrevId, NextId, Idx, framework::EnumToString(IconType), framework::EnumToString(TriggerType),
                     TriggerNumber, DoneLevelNumber, IntroDialogDatas.size(), DoneDialogDatas.size());
}

std::string Quest::ToString() const {
  return fmt::format("{} introShowed={} doneShowed={} done={}", Data.ToString(), IsIntroShowed, IsDoneShowed, IsDone);
}
