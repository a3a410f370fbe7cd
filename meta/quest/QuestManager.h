#pragma once
// The quest engine: one linear chain of quests read from "Quests/quests",
// the speakers' picture layout from "Quests/quest_resources" and their
// colours from "Quests/quest_characters". It keeps the current quest and its
// flags, writes them into the save after every change and drives the map
// through IDisplayer. Main thread only. Notes: docs/quests.md.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Math.h"
#include "framework/collections/OrderedMap.h"
#include "meta/quest/QuestData.h"

class ISaveContent;
class Player;
class SaveManager;

class QuestManager {
 public:
  enum class CompletedTask : int32_t { IntroDialogsShowed = 0, LevelDone = 1, LevelFailed = 2, DoneEventShowed = 3 };

  struct HintBookQuestInfo {
    int32_t QuestIdx = std::numeric_limits<int32_t>::max();
    bool IsInIntro = false;
    std::string ToString() const;
  };

  // The level menu: shows the dialogs, the quest marks and the quest icon.
  class IDisplayer {
   public:
    virtual ~IDisplayer() = default;
    virtual void SkipAllQuestEventsByQuestId(int32_t questId) = 0;
    virtual void OnTriggerQuestByLevelFailed() = 0;
    virtual void ShowQuestIntroDialogs(const Quest& quest) = 0;
    virtual void OnQuestIntroDialogsShowed(const Quest& quest) = 0;
    virtual void ShowQuestDoneDialogs(const Quest& quest) = 0;
    virtual void OnClickQuestDialogNext(const std::vector<QuestDialogData>& dialogs, int32_t idx,
                                        const std::function<void()>& showedAction) = 0;
    virtual void OnQuestDone(const Quest& quest) = 0;
    virtual void OnQuestManagerTaskCompleted(int64_t fromLevelNumber, CompletedTask task) = 0;
    virtual void SetQuestIconEnable(bool enable) = 0;
    virtual void ShowQuestDescriptionDialog(const QuestData& questData, bool isDone) = 0;
    virtual bool IsSomethingPreventDialogsFromShowing() = 0;
    virtual void OnQuestDialogsShown() = 0;
  };

  static constexpr std::string_view QuestsDataFilePath = "Quests/quests";
  static constexpr std::string_view QuestResourcesDataFilePath = "Quests/quest_resources";
  static constexpr std::string_view QuestCharactersDataFilePath = "Quests/quest_characters";
  static constexpr std::string_view DataDirectoryPath = "Quests/";
  static constexpr char AllEmotionDataSep = '|';
  static constexpr char EmotionDataSep = '@';
  static constexpr std::string_view EmotionDataIsMirrorArg = "m";

  // The first call reads the three shipped files (content::ContentError on a
  // broken one).
  static QuestManager& GetInstance();
  static void ResetInstance();

  // Reads the three texts; a broken one throws content::ContentError naming it.
  QuestManager(const std::string& questsXml, const std::string& resourcesXml, const std::string& charactersXml);

  // ---- wiring -------------------------------------------------------------------------
  void SetSaveManager(::SaveManager* saveManager) { saveManager_ = saveManager; }
  void SetPlayer(::Player* player) { player_ = player; }
  // The zones and levels the version re-derive and the first-run check read
  // (the game's zone content when none is set).
  void SetLevelContent(std::shared_ptr<const ISaveContent> content) { levelContent_ = std::move(content); }
  IDisplayer* Displayer() const { return displayer_; }
  bool IsInitialized() const { return isInitialized_; }

  const std::string& FirstLevelTapClipResourcePath() const { return firstLevelTapClipResourcePath_; }
  const std::string& FirstLevelTapEffectPrefabResourcePath() const { return firstLevelTapEffectPrefabResourcePath_; }
  const std::string& IconSpriteResourcePathFormatString() const { return iconSpriteFormat_; }
  const std::string& BodySpriteResourcePathFormatString() const { return bodySpriteFormat_; }
  const std::string& HeadSpriteResourcePathFormatString() const { return headSpriteFormat_; }
  const std::string& HandsSpriteResourcePathFormatString() const { return handsSpriteFormat_; }
  // The sprite paths of the formats above for the given members.
  std::string IconSpritePath(QuestIconType icon) const;
  std::string BodySpritePath(QuestCharacterEmotion body) const;
  std::string HeadSpritePath(QuestCharacterType character, QuestCharacterEmotion head) const;
  std::string HandsSpritePath(QuestCharacterEmotion hands) const;
  int32_t QuestDataVersion() const { return questDataVersion_; }
  const HintBookQuestInfo& GetHintBookQuestInfo() const { return hintBookQuestInfo_; }
  const Quest& CurrentQuest() const { return currentQuest_; }
  bool IsTryTriggerNextQuestRequested() const { return requestTryTriggerNextQuest_; }

  // ---- operations -------------------------------------------------------------------------
  void Initialize();
  void OnDisplayerSceneInited(IDisplayer* displayer) { displayer_ = displayer; }
  void TryTriggerQuestByZone(int64_t zoneNumber, bool firstRun);
  void TryTriggerQuestByLevel(int64_t levelNumber);
  void OnIntroDialogsShowed();
  void OnLevelDone(int64_t levelNumber);
  void OnLevelFailed(int64_t levelNumber);
  void OnDoneDialogsShowed();
  void OnDoneEventShowed();
  void TryTriggerRequestedNextQuest();
  void TryTriggerNextQuest();

  // ---- queries ------------------------------------------------------------------------------
  bool ContainsQuest(int32_t id) const { return idToQuestData_.contains(id); }
  const QuestData& GetQuestData(int32_t id) const;
  bool IsFirstQuest(int32_t id) const { return GetQuestData(id).PrevId == -1 && ContainsQuest(id); }
  bool IsQuestDone(int32_t id) const;
  bool IsQuestIntroShowed(int32_t id) const;
  // The chain from its first quest to its last.
  std::vector<const QuestData*> OrderedQuests() const;
  const QuestCharacterData* GetCharacterData(QuestCharacterType character) const;
  engine::Vector2 GetCharacterHeadPosition(QuestCharacterEmotion bodyEmotion, QuestCharacterType character,
                                           QuestCharacterEmotion headEmotion) const;
  engine::Vector2 GetBodyOffset(QuestCharacterEmotion bodyEmotion) const;
  engine::Vector2 GetCharacterHandsPosition(QuestCharacterEmotion bodyEmotion,
                                            QuestCharacterEmotion handsEmotion) const;
  // The speaker of a line: "Eric" and "Reg2|Pos1@m". Unknown names fall back
  // to None and Undefined with a warning.
  static QuestDialogCharacterData ParseDialogCharacterData(std::string_view characterText,
                                                           std::string_view emotionText);
  Quest CreateQuest(int32_t id, bool intro) const;

  // The quest whose place a done-level number gives (the version re-derive).
  const QuestData& FindQuestForDoneLevelNumber(int64_t doneLevelNumber) const;
  // First quest of that type with exactly that number, else the last with a
  // smaller number; none when neither.
  const QuestData* FindQuestData(QuestTriggerType type, int64_t number) const;

 private:
  void LoadQuests(const std::string& xml);
  void LoadResources(const std::string& xml);
  void LoadCharacters(const std::string& xml);
  void LoadCurrentQuest();
  const ISaveContent& LevelContent();
  const QuestData& FirstQuest() const;
  // Started: the intro is showing. LevelHandled: the trigger skipped ahead to
  // a quest and handed it the finished level, which reported itself.
  enum class TriggerResult { None, Started, LevelHandled };
  TriggerResult TryTriggerQuest(QuestTriggerType type, int64_t number);
  void ShowIntro();
  void ShowDone();
  void SaveCurrent();
  // Whether the hint-book position lies before the quest at `idx`, or on it
  // with the book in the part asked for.
  bool IsHintBookBefore(int32_t idx) const { return hintBookQuestInfo_.QuestIdx < idx; }
  bool IsLevelNumberDone(int64_t globalNumber);

  ::SaveManager* saveManager_ = nullptr;
  ::Player* player_ = nullptr;
  std::shared_ptr<const ISaveContent> levelContent_;
  IDisplayer* displayer_ = nullptr;
  bool isInitialized_ = false;
  std::string firstLevelTapClipResourcePath_;
  std::string firstLevelTapEffectPrefabResourcePath_;
  std::string iconSpriteFormat_;
  std::string bodySpriteFormat_;
  std::string headSpriteFormat_;
  std::string handsSpriteFormat_;
  bool requestTryTriggerNextQuest_ = false;
  int32_t questDataVersion_ = 0;
  framework::OrderedMap<int32_t, QuestData> idToQuestData_;
  HintBookQuestInfo hintBookQuestInfo_;
  Quest currentQuest_;
  std::map<std::tuple<QuestCharacterEmotion, QuestCharacterType, QuestCharacterEmotion>, engine::Vector2>
      bodyToCharacterToHeadToPosition_;
  std::map<std::pair<QuestCharacterEmotion, QuestCharacterEmotion>, engine::Vector2> bodyToHandsToPosition_;
  std::map<QuestCharacterEmotion, engine::Vector2> bodyToOffset_;
  std::map<QuestCharacterType, QuestCharacterData> typeToCharacterData_;
};
