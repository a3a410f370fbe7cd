#pragma once
// The records of the quest content: one quest of the chain, its dialog lines
// and their speakers, the characters' colours, and the current quest with
// its progress flags. All immutable after loading except `Quest`.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "meta/quest/QuestTypes.h"

struct QuestCharacterEmotionData {
  QuestCharacterEmotion Emotion = QuestCharacterEmotion::Undefined;
  bool IsMirror = false;

  std::string ToString() const;
  friend bool operator==(const QuestCharacterEmotionData&, const QuestCharacterEmotionData&) = default;
};

struct QuestDialogCharacterData {
  QuestCharacterType CharacterType = QuestCharacterType::None;
  QuestCharacterEmotionData HeadEmotionData;
  QuestCharacterEmotionData BodyEmotionData;
  QuestCharacterEmotionData HandsEmotionData;

  std::string ToString() const;
  friend bool operator==(const QuestDialogCharacterData&, const QuestDialogCharacterData&) = default;
};

struct QuestDialogData {
  int32_t Id = 0;
  QuestAlignmentType AlignmentType = QuestAlignmentType::Undefined;
  QuestDialogCharacterData CharacterDialogData;
  QuestDialogPostAction PostAction = QuestDialogPostAction::None;

  std::string ToString() const;
  friend bool operator==(const QuestDialogData&, const QuestDialogData&) = default;
};

struct QuestCharacterData {
  QuestCharacterType CharacterType = QuestCharacterType::None;
  engine::Color Color;

  std::string ToString() const;
};

struct QuestData {
  int32_t Id = -1;
  int32_t PrevId = -1;
  int32_t NextId = -1;
  int32_t Idx = -1;
  QuestIconType IconType = QuestIconType::Undefined;
  QuestTriggerType TriggerType = QuestTriggerType::Level;
  int64_t TriggerNumber = -1;
  int64_t DoneLevelNumber = -1;
  std::vector<QuestDialogData> IntroDialogDatas;
  std::vector<QuestDialogData> DoneDialogDatas;

  // Stands for an id the content does not hold.
  static const QuestData Invalid;
  bool IsInvalid() const { return Id == -1; }
  std::string ToString() const;
};

// The quest the player is on.
struct Quest {
  QuestData Data;
  bool IsIntroShowed = false;
  bool IsDoneShowed = false;
  bool IsDone = false;

  void Reset(const QuestData& data) {
    Data = data;
    IsIntroShowed = IsDoneShowed = IsDone = false;
  }
  std::string ToString() const;
};
