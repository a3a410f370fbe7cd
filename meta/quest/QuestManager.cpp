/*
 * Loads the quest chain, the picture layout and the character colours from XML, then moves one
 * current quest through its life. A trigger by zone or level shows the intro, finishing the done
 * level shows the done dialogs, and the end of those leads to the next quest in the chain. The
 * displayer shows each step and reports back through the On... methods, which set the flags and
 * save them. A save manager must be set before Initialize, while a missing displayer just means
 * that nothing is shown or reported.
 */
#include "meta/quest/QuestManager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "content/ContentError.h"
#include "content/XmlRead.h"
#include "content/XmlUtilities.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "framework/text/CompositeFormat.h"
#include "framework/utilities/Enum.h"
#include "save/ISaveContent.h"
#include "save/SaveManager.h"

namespace {

auto Log() { return engine::Log::Get("quests"); }

namespace xml = content::xml;

// GetInstance and ResetInstance share this slot. A local static is built on first use, so it does
// not depend on the start-up order of other globals.
std::unique_ptr<QuestManager>& InstanceSlot() {
  static std::unique_ptr<QuestManager> instance;
  return instance;
}

template <framework::NamedEnum E>
E ReadMember(pugi::xml_node node, const char* attribute) {
  const std::string text = xml::ReadText(node, attribute);
  if (auto value = framework::EnumFromName<E>(text)) return *value;
  // No value is returned after this call, so the function relies on Fail throwing.
  xml::Fail(node, attribute, "'" + text + "' is no " + std::string(framework::EnumTypeName<E>()) + " member");
}

// The caller owns the document because the returned node is only a handle into it; the document
// must outlive every node taken from it.
pugi::xml_node Root(pugi::xml_document& doc, const std::string& text, const char* rootName) {
  xml::Parse(doc, text);
  pugi::xml_node root = doc.child(rootName);
  if (!root) throw content::XmlReadError(std::string("no root element <") + rootName + ">");
  return root;
}

// Reads one file, turning every reading fault into an error naming the file.
template <typename Fn>
void ReadFile(std::string_view file, Fn&& read) {
  xml::FileScope scope{std::string(file)};
  // Only XmlReadError is translated here; any other exception passes through unchanged.
  try {
    read();
  } catch (const content::XmlReadError& e) {
    throw content::ContentError(std::string(file), e.what());
  }
}

// Empty pieces are kept, so "Reg2||Pos1" gives three pieces with an empty middle one, and an empty
// text gives one empty piece. The result therefore has a front element in every case. The pieces
// are views into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(sep, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Takes the last four decimal digits of the id and counts from 1: id 30004 gives 5.
int64_t LocalNumber(int64_t levelId) { return levelId % 10000 + 1; }

}  // namespace

// ---- instance ---------------------------------------------------------------------------------------

QuestManager& QuestManager::GetInstance() {
  auto& slot = InstanceSlot();
  // The slot is filled only after all three texts are read and parsed, so a throw leaves it empty
  // and the next call tries again.
  if (!slot) {
    auto read = [](std::string_view path) {
      auto text = XmlUtilities::ReadXMLResourceContent(path);
      if (!text) throw content::ContentError(std::string(path), "the resource is missing");
      return *text;
    };
    slot = std::make_unique<QuestManager>(read(QuestsDataFilePath), read(QuestResourcesDataFilePath),
                                          read(QuestCharactersDataFilePath));
  }
  return *slot;
}

// References handed out by GetInstance dangle after this. The next GetInstance reads the files
// again and gives a manager without its save manager, displayer or progress.
void QuestManager::ResetInstance() { InstanceSlot().reset(); }

QuestManager::QuestManager(const std::string& questsXml, const std::string& resourcesXml,
                           const std::string& charactersXml) {
  LoadQuests(questsXml);
  LoadResources(resourcesXml);
  LoadCharacters(charactersXml);
}

std::string QuestManager::HintBookQuestInfo::ToString() const {
  return "HintBook{QuestIdx=" + std::to_string(QuestIdx) + " IsInIntro=" + (IsInIntro ? "true" : "false") + "}";
}

// ---- content -----------------------------------------------------------------------------------------

QuestDialogCharacterData QuestManager::ParseDialogCharacterData(std::string_view characterText,
                                                                std::string_view emotionText) {
  QuestDialogCharacterData data;
  if (auto character = framework::EnumFromName<QuestCharacterType>(characterText)) {
    data.CharacterType = *character;
  } else {
    Log()->warn("ParseDialogCharacterData: use default charType[{}], fail to parse '{}'",
                framework::EnumToString(data.CharacterType), characterText);
  }
  // A line without emotion text keeps Undefined for head, body and hands, and logs no warning.
  if (emotionText.empty()) return data;
  static constexpr std::array<const char*, 3> kPartNames{"head", "body", "hands"};
  std::array<QuestCharacterEmotionData*, 3> slots{&data.HeadEmotionData, &data.BodyEmotionData,
                                                  &data.HandsEmotionData};
  // Position decides the part: head, body, hands. "Reg2|Pos1@m" gives head Reg2, a mirrored body
  // Pos1 and leaves the hands Undefined. Pieces after the third are ignored.
  const auto parts = Split(emotionText, AllEmotionDataSep);
  for (std::size_t i = 0; i < parts.size() && i < slots.size(); ++i) {
    if (parts[i].empty()) continue;  // a part left out
    const auto tokens = Split(parts[i], EmotionDataSep);
    auto& slot = *slots[i];
    if (auto emotion = framework::EnumFromName<QuestCharacterEmotion>(tokens.front())) {
      slot.Emotion = *emotion;
    } else {
      slot.Emotion = QuestCharacterEmotion::Undefined;
      Log()->warn("ParseCharacterEmotionData: use default emotion[{}], fail to parse [{}][{}]='{}'",
                  framework::EnumToString(slot.Emotion), framework::EnumToString(data.CharacterType),
                  kPartNames[i], tokens.front());
    }
    // Each token is searched, so the mirror argument may stand anywhere among a part's arguments.
    slot.IsMirror = std::find(tokens.begin(), tokens.end(), EmotionDataIsMirrorArg) != tokens.end();
  }
  return data;
}

// The order of the quest elements in the file is the chain. Each quest is checked and linked to
// the one before it, and a second pass along the finished chain checks the ids and finds the hint
// book.
void QuestManager::LoadQuests(const std::string& text) {
  ReadFile(QuestsDataFilePath, [&] {
    pugi::xml_document doc;
    const pugi::xml_node root = Root(doc, text, "quests");
    // A missing version counts as 0. LoadCurrentQuest compares this number with the saved one to
    // decide whether the player's place must be worked out again.
    questDataVersion_ = xml::ReadOptInt(root, "version").value_or(0);
    auto readDialogs = [](pugi::xml_node parent) {
      std::vector<QuestDialogData> dialogs;
      if (!parent) return dialogs;
      for (pugi::xml_node node : xml::Children(parent, "dialog")) {
        QuestDialogData dialog;
        dialog.Id = xml::ReadInt(node, "id");
        dialog.AlignmentType = ReadMember<QuestAlignmentType>(node, "align_type");
        // An unknown speaker or emotion only warns and falls back, while a bad align_type or
        // post_action stops the load.
        dialog.CharacterDialogData =
            ParseDialogCharacterData(node.attribute("char_type").as_string(), node.attribute("emotion").as_string());
        if (xml::Has(node, "post_action")) dialog.PostAction = ReadMember<QuestDialogPostAction>(node, "post_action");
        dialogs.push_back(dialog);
      }
      return dialogs;
    };
    const auto nodes = xml::Children(root, "quest");
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const pugi::xml_node node = nodes[i];
      QuestData quest;
      quest.Id = xml::ReadInt(node, "id");
      // Idx is the place in the chain counted from 0, and ids may have gaps. The hint-book checks
      // compare Idx, while the checks for being ahead in the chain compare Id.
      quest.Idx = static_cast<int32_t>(i);
      quest.IconType = ReadMember<QuestIconType>(node, "icon_type");
      quest.TriggerType = ReadMember<QuestTriggerType>(node, "trigger_type");
      // Zone and level numbers count from 1; a level quest is done on or after its trigger.
      quest.TriggerNumber = xml::ReadIntAtLeast(node, "trigger_number", 1);
      quest.DoneLevelNumber = xml::ReadIntAtLeast(node, "done_level_number", 1);
      // Only level quests are compared, because the trigger of a zone quest is a zone number and
      // not a level number.
      if (quest.TriggerType == QuestTriggerType::Level && quest.DoneLevelNumber < quest.TriggerNumber)
        xml::Fail(node, "done_level_number",
                  "level " + std::to_string(quest.DoneLevelNumber) + " comes before the trigger level " +
                      std::to_string(quest.TriggerNumber));
      quest.IntroDialogDatas = readDialogs(node.child("intro"));
      quest.DoneDialogDatas = readDialogs(node.child("done"));
      // Must come before the linking below. With ids 0, 1, 0, quest 1 would point back at quest 0
      // and the walk in OrderedQuests would never end.
      if (idToQuestData_.contains(quest.Id)) xml::Fail(node, "id", "quest " + std::to_string(quest.Id) + " repeats");
      if (i > 0) {
        // The previous node was stored in the round before, so the lookup finds it. Its NextId can
        // only be filled in now.
        quest.PrevId = xml::ReadInt(nodes[i - 1], "id");
        idToQuestData_.at(quest.PrevId).NextId = quest.Id;
      }
      idToQuestData_.emplace(quest.Id, std::move(quest));
    }
    // OrderedQuests starts its walk at id 0 and returns an empty list without it, which would
    // leave FirstQuest with no element to take.
    if (!idToQuestData_.contains(0)) throw content::XmlReadError("quests: no quest with id 0");
    int32_t lastId = std::numeric_limits<int32_t>::min();
    // Rising ids are what lets TryTriggerQuest and LoadCurrentQuest tell an earlier quest from a
    // later one by comparing ids alone.
    for (const QuestData* quest : OrderedQuests()) {
      if (quest->Id <= lastId)
        throw content::XmlReadError("quests: quest " + std::to_string(quest->Id) + " follows quest " +
                                    std::to_string(lastId) + "; ids must rise along the chain");
      lastId = quest->Id;
      auto findBook = [&](const std::vector<QuestDialogData>& dialogs) {
        return std::any_of(dialogs.begin(), dialogs.end(),
                           [](const QuestDialogData& d) { return d.PostAction == QuestDialogPostAction::HintBook; });
      };
      // The first quest with a hint-book line wins, and its intro is searched before its done
      // dialogs. Later quests still go through the id check above. When no line has the book,
      // QuestIdx stays at the maximum and no quest counts as past it.
      if (hintBookQuestInfo_.QuestIdx != std::numeric_limits<int32_t>::max()) continue;
      if (findBook(quest->IntroDialogDatas)) hintBookQuestInfo_ = {quest->Idx, true};
      else if (findBook(quest->DoneDialogDatas)) hintBookQuestInfo_ = {quest->Idx, false};
    }
  });
}

void QuestManager::LoadResources(const std::string& text) {
  ReadFile(QuestResourcesDataFilePath, [&] {
    pugi::xml_document doc;
    const pugi::xml_node root = Root(doc, text, "quest_resources");
    const std::pair<std::string_view, std::string*> paths[] = {
        {"level_tap_clip", &firstLevelTapClipResourcePath_},
        {"level_tap_effect_prefab", &firstLevelTapEffectPrefabResourcePath_},
        {"icon", &iconSpriteFormat_},
        {"body", &bodySpriteFormat_},
        {"head", &headSpriteFormat_},
        {"hands", &handsSpriteFormat_},
    };
    for (pugi::xml_node node : xml::SelectAll(root, "paths/path")) {
      if (!xml::Has(node, "name")) continue;
      const std::string name = node.attribute("name").as_string();
      // Names outside the table are passed over, a repeated name takes the last value, and a name
      // the file lacks leaves its path empty.
      for (const auto& [key, target] : paths)
        if (key == name) *target = std::string(DataDirectoryPath) + xml::ReadText(node, "value");
    }
    for (pugi::xml_node body : xml::SelectAll(root, "character_parts_positions/body")) {
      const auto bodyEmotion = ReadMember<QuestCharacterEmotion>(body, "emotion");
      // An offset needs both x and y. A body element may leave them out and only list heads and
      // hands, so one emotion can be spread over several elements as long as just one gives the
      // offset.
      if (xml::Has(body, "x") && xml::Has(body, "y")) {
        if (bodyToOffset_.contains(bodyEmotion))
          xml::Fail(body, "x", "the body emotion " + framework::EnumToString(bodyEmotion) + " has an offset already");
        bodyToOffset_[bodyEmotion] = {xml::ReadFloat(body, "x"), xml::ReadFloat(body, "y")};
      }
      for (pugi::xml_node character : xml::Children(body, "char")) {
        const auto type = ReadMember<QuestCharacterType>(character, "type");
        for (pugi::xml_node head : xml::Children(character, "head"))
          bodyToCharacterToHeadToPosition_[{bodyEmotion, type, ReadMember<QuestCharacterEmotion>(head, "emotion")}] =
              {xml::ReadFloat(head, "x"), xml::ReadFloat(head, "y")};
      }
      for (pugi::xml_node hands : xml::Children(body, "hands"))
        bodyToHandsToPosition_[{bodyEmotion, ReadMember<QuestCharacterEmotion>(hands, "emotion")}] = {
            xml::ReadFloat(hands, "x"), xml::ReadFloat(hands, "y")};
    }
  });
}

void QuestManager::LoadCharacters(const std::string& text) {
  ReadFile(QuestCharactersDataFilePath, [&] {
    pugi::xml_document doc;
    const pugi::xml_node root = Root(doc, text, "quest_characters");
    for (pugi::xml_node node : xml::Children(root, "data")) {
      QuestCharacterData data;
      data.CharacterType = ReadMember<QuestCharacterType>(node, "char_type");
      const pugi::xml_node color = xml::Child(node, "color");
      const std::string colorText = color.text().as_string();
      if (!engine::ParseColor(colorText, data.Color)) xml::FailElement(color, "'" + colorText + "' is no colour");
      // A later entry for the same character replaces the earlier one.
      typeToCharacterData_[data.CharacterType] = data;
    }
  });
}

// ---- sprite paths ---------------------------------------------------------------------------------

std::string QuestManager::IconSpritePath(QuestIconType icon) const {
  return framework::FormatArgs(iconSpriteFormat_, framework::EnumToString(icon));
}
std::string QuestManager::BodySpritePath(QuestCharacterEmotion body) const {
  return framework::FormatArgs(bodySpriteFormat_, framework::EnumToString(body));
}
std::string QuestManager::HeadSpritePath(QuestCharacterType character, QuestCharacterEmotion head) const {
  return framework::FormatArgs(headSpriteFormat_, framework::EnumToString(character), framework::EnumToString(head));
}
std::string QuestManager::HandsSpritePath(QuestCharacterEmotion hands) const {
  return framework::FormatArgs(handsSpriteFormat_, framework::EnumToString(hands));
}

// ---- queries ----------------------------------------------------------------------------------------

const QuestData& QuestManager::GetQuestData(int32_t id) const {
  // The reference points into the quest map or at the shared Invalid record, so callers test
  // IsInvalid instead of a null pointer.
  const QuestData* data = idToQuestData_.TryGet(id);
  return data ? *data : QuestData::Invalid;
}

// Walks back from quest 0 to the head of the chain, then forward to its end. Quest 0 need not come
// first: for file order 3, 0 the walk goes back to 3 and yields 3, 0, which is how LoadQuests
// notices falling ids. The pointers refer to the map's own entries.
std::vector<const QuestData*> QuestManager::OrderedQuests() const {
  std::vector<const QuestData*> ordered;
  const QuestData* quest = idToQuestData_.TryGet(0);
  if (!quest) return ordered;
  while (quest->PrevId != -1) quest = &idToQuestData_.at(quest->PrevId);
  for (; quest; quest = quest->NextId == -1 ? nullptr : &idToQuestData_.at(quest->NextId)) ordered.push_back(quest);
  return ordered;
}

const QuestData& QuestManager::FirstQuest() const { return *OrderedQuests().front(); }

// Without a save manager no quest counts as done.
bool QuestManager::IsQuestDone(int32_t id) const { return saveManager_ && saveManager_->IsQuestDone(id); }

bool QuestManager::IsQuestIntroShowed(int32_t id) const {
  return saveManager_ && saveManager_->IsQuestIntroShowed(id);
}

const QuestCharacterData* QuestManager::GetCharacterData(QuestCharacterType character) const {
  auto it = typeToCharacterData_.find(character);
  return it == typeToCharacterData_.end() ? nullptr : &it->second;
}

engine::Vector2 QuestManager::GetCharacterHeadPosition(QuestCharacterEmotion bodyEmotion,
                                                       QuestCharacterType character,
                                                       QuestCharacterEmotion headEmotion) const {
  // A combination missing from the layout file gives a default vector, not an error; the offset
  // and hands lookups below do the same.
  auto it = bodyToCharacterToHeadToPosition_.find({bodyEmotion, character, headEmotion});
  return it == bodyToCharacterToHeadToPosition_.end() ? engine::Vector2{} : it->second;
}

engine::Vector2 QuestManager::GetBodyOffset(QuestCharacterEmotion bodyEmotion) const {
  auto it = bodyToOffset_.find(bodyEmotion);
  return it == bodyToOffset_.end() ? engine::Vector2{} : it->second;
}

engine::Vector2 QuestManager::GetCharacterHandsPosition(QuestCharacterEmotion bodyEmotion,
                                                        QuestCharacterEmotion handsEmotion) const {
  auto it = bodyToHandsToPosition_.find({bodyEmotion, handsEmotion});
  return it == bodyToHandsToPosition_.end() ? engine::Vector2{} : it->second;
}

Quest QuestManager::CreateQuest(int32_t id, bool) const {
  Quest quest;
  // An unknown id gives a quest that holds the Invalid data, with its flags cleared.
  quest.Reset(GetQuestData(id));
  return quest;
}

// With level triggers 3, 8 and 15, number 8 finds the exact quest, 10 falls back to the one at 8,
// and 2 finds nothing.
const QuestData* QuestManager::FindQuestData(QuestTriggerType type, int64_t number) const {
  const QuestData* smaller = nullptr;
  for (const auto& [id, quest] : idToQuestData_) {
    if (quest.TriggerType != type) continue;
    if (quest.TriggerNumber == number) return &quest;
    if (quest.TriggerNumber < number) smaller = &quest;
  }
  return smaller;
}

// Goes along the chain and keeps the last quest whose starting point the done-level number has
// reached. Level quests compare their trigger directly; zone quests first turn their zone into a
// level number.
const QuestData& QuestManager::FindQuestForDoneLevelNumber(int64_t n) const {
  const auto ordered = OrderedQuests();
  const std::vector<ISaveContent::ZoneRef> zones =
      levelContent_ ? levelContent_->GetAllZonesOrdered() : std::vector<ISaveContent::ZoneRef>{};
  // Sum of the last level numbers of the zones named by the zone quests passed so far. It is the
  // base that turns a number within a zone into one along the chain.
  int64_t sum = 0;
  const QuestData* candidate = nullptr;
  for (const QuestData* quest : ordered) {
    if (quest->TriggerType == QuestTriggerType::Level) {
      if (quest->TriggerNumber <= n) candidate = quest;
      else break;
      continue;
    }
    const int64_t zoneIdx = quest->TriggerNumber - 1;
    if (zoneIdx < 0 || zoneIdx >= static_cast<int64_t>(zones.size()) || zones[zoneIdx].Levels.empty()) {
      Log()->warn("quest {}: zone {} is not in the content", quest->Id, quest->TriggerNumber);
      // A zone that is skipped adds nothing to the sum, so the zone quests after it are measured
      // from a lower base.
      continue;
    }
    const auto& zone = zones[zoneIdx];
    // If zone 1 ends at level 10 and zone 2 starts at level 1, the quest of zone 2 is reached from
    // 1 + 10 = 11. The second test also accepts exactly 10, so a player who has just finished zone
    // 1 is already placed in zone 2.
    if (n >= LocalNumber(zone.Levels.front().Id) + sum || n == sum) candidate = quest;
    sum += LocalNumber(zone.LastNonKingLevelId);
  }
  // Short of the first quest's trigger the player is still before it.
  return candidate ? *candidate : *ordered.front();
}

// ---- progress -----------------------------------------------------------------------------------------

const ISaveContent& QuestManager::LevelContent() {
  // The default content is made on first need and kept, so content set through SetLevelContent
  // before that takes its place.
  if (!levelContent_) levelContent_ = std::make_shared<ZoneSaveContent>();
  return *levelContent_;
}

void QuestManager::Initialize() {
  // Throws std::logic_error without a save manager, and the flag below then stays false.
  LoadCurrentQuest();
  isInitialized_ = true;
}

void QuestManager::LoadCurrentQuest() {
  if (!saveManager_) throw std::logic_error("QuestManager: no save store");
  auto* saved = saveManager_->GetSaveQuestData();
  // A player without a quest record starts at the first quest. The record is written and then
  // fetched again, so the rest of the method has one to work on.
  if (!saved || saved->Id == -1) {
    saveManager_->UpdateSaveQuestData(questDataVersion_, FirstQuest().Id, false, false, false);
    saved = saveManager_->GetSaveQuestData();
  }
  // The fixes below work on a copy. The store changes only in SaveCurrent at the end, and the log
  // line can still name the old version.
  SaveData::SaveQuestData record = *saved;
  if (record.Version != questDataVersion_) {
    // This call must come before FindQuestForDoneLevelNumber, which reads levelContent_ directly
    // and sees no zones while it is null.
    const auto& content = LevelContent();
    const int64_t lastDone = saveManager_->GetFinalDoneLevelId();
    const int64_t n = lastDone < 0 ? 0 : content.DefineGlobalLevelNumberById(lastDone);
    const QuestData& quest = FindQuestForDoneLevelNumber(n);
    // With n = 12, a quest done at level 12 is marked finished and the step near the end moves on
    // to the next one. A quest done at level 15 starts over with its intro unseen.
    const bool passed = n >= quest.DoneLevelNumber;
    record = {questDataVersion_, quest.Id, passed, passed, passed};
    Log()->info("quest content version {} (saved {}): levels done up to {}, quest {}", questDataVersion_,
                saved->Version, n, quest.Id);
  }
  if (!ContainsQuest(record.Id)) {
    // Content that lost a quest without a new version: the player had passed
    // every quest before it.
    const QuestData* earlier = nullptr;
    // Ids rise along the chain, so the last smaller id is the nearest. With quests 0, 2 and 5 and
    // a saved 4, quest 2 is taken as finished and the player goes on to 5.
    for (const QuestData* quest : OrderedQuests())
      if (quest->Id < record.Id) earlier = quest;
    if (earlier) {
      Log()->warn("saved quest {} is not in the content; continuing after quest {}", record.Id, earlier->Id);
      record = {record.Version, earlier->Id, true, true, true};
    } else {
      Log()->warn("saved quest {} is not in the content; starting at quest {}", record.Id, FirstQuest().Id);
      record = {record.Version, FirstQuest().Id, false, false, false};
    }
  }
  currentQuest_.Data = GetQuestData(record.Id);
  currentQuest_.IsIntroShowed = record.IntroShowed;
  currentQuest_.IsDoneShowed = record.DoneShowed;
  currentQuest_.IsDone = record.Done;
  // A finished quest gives way to its successor with cleared flags, so only the last quest of the
  // chain can stay current while done. This also catches a game closed between the done dialogs
  // and the next quest.
  if (currentQuest_.IsDone && currentQuest_.Data.NextId != -1) currentQuest_.Reset(GetQuestData(currentQuest_.Data.NextId));
  // Stores the result under the content's version, so the next start does not work the place out
  // again.
  SaveCurrent();
}

void QuestManager::SaveCurrent() {
  if (!saveManager_) return;
  saveManager_->UpdateSaveQuestData(questDataVersion_, currentQuest_.Data.Id, currentQuest_.IsIntroShowed,
                                    currentQuest_.IsDoneShowed, currentQuest_.IsDone);
}

// Makes the quest for this trigger current and shows its intro, but only moves forward in the
// chain. A current quest that matches the trigger yet has shown its intro or is done gives None.
QuestManager::TriggerResult QuestManager::TryTriggerQuest(QuestTriggerType type, int64_t number) {
  auto matches = [&] {
    return currentQuest_.Data.TriggerType == type && currentQuest_.Data.TriggerNumber == number;
  };
  while (!(matches() && !currentQuest_.IsDone && !currentQuest_.IsIntroShowed)) {
    if (matches()) return TriggerResult::None;
    const QuestData* found = FindQuestData(type, number);
    if (!found || currentQuest_.Data.Id >= found->Id) return TriggerResult::None;
    currentQuest_.Reset(*found);
    if (type == QuestTriggerType::Level) {
      if (displayer_) displayer_->SkipAllQuestEventsByQuestId(found->Id);
      // The level lies past the trigger of the quest reached: level 10 lands on a quest triggered
      // at 8. No intro is shown; the level goes to OnLevelDone, which may show the done dialogs.
      // OnLevelDone can call back into this method, but then the found quest is no longer ahead
      // and the calls end.
      if (found->TriggerNumber < number) {
        OnLevelDone(number);
        return TriggerResult::LevelHandled;
      }
    }
    // A zone trigger may also have landed on a smaller number. Taking over the quest's own number
    // makes the loop condition match in the next round and leads to the intro.
    number = found->TriggerNumber;
  }
  ShowIntro();
  return TriggerResult::Started;
}

// The intro flag is not set here but in OnIntroDialogsShowed, so a game closed during the dialogs
// shows them again. The icon is on once the hint book was given in an earlier quest or comes in
// this intro.
void QuestManager::ShowIntro() {
  const int32_t idx = currentQuest_.Data.Idx;
  if (displayer_) {
    displayer_->SetQuestIconEnable(IsHintBookBefore(idx) ||
                                   (hintBookQuestInfo_.QuestIdx == idx && hintBookQuestInfo_.IsInIntro));
    displayer_->ShowQuestIntroDialogs(currentQuest_);
  }
}

void QuestManager::ShowDone() {
  if (displayer_) {
    // By the done dialogs this quest's intro is over, so a book in either part of it counts. That
    // is why the comparison includes the quest itself.
    displayer_->SetQuestIconEnable(currentQuest_.Data.Idx >= hintBookQuestInfo_.QuestIdx);
    displayer_->ShowQuestDoneDialogs(currentQuest_);
  }
}

void QuestManager::TryTriggerQuestByZone(int64_t zoneNumber, bool firstRun) {
  // A started quest is not saved here; OnIntroDialogsShowed saves it when its dialogs end.
  if (TryTriggerQuest(QuestTriggerType::Zone, zoneNumber) == TriggerResult::Started) return;
  std::optional<Quest> shown;
  // No intro starts, so the icon must reflect what the player has already seen. If the current
  // quest still waits for its intro, that is the previous quest, taken as complete; otherwise it
  // is the current one.
  if (currentQuest_.Data.Id > 0 && !currentQuest_.IsIntroShowed) {
    const QuestData& prev = GetQuestData(currentQuest_.Data.PrevId);
    if (!prev.IsInvalid()) shown = Quest{prev, true, true, true};
  } else if (currentQuest_.IsIntroShowed) {
    shown = currentQuest_;
  }
  if (shown && displayer_) {
    const int32_t idx = shown->Data.Idx;
    // A book in the intro counts at once, while a book in the done dialogs counts only after those
    // were shown.
    const bool onIt = hintBookQuestInfo_.QuestIdx == idx &&
                      (hintBookQuestInfo_.IsInIntro || (shown->IsIntroShowed && shown->IsDoneShowed));
    displayer_->SetQuestIconEnable(IsHintBookBefore(idx) || onIt);
  }
  // The trigger level may have been finished before its quest became current, and no new level
  // event would then start it. The level path gives its own report to the displayer, hence the
  // return before OnQuestDialogsShown.
  if (firstRun && currentQuest_.Data.TriggerType == QuestTriggerType::Level &&
      IsLevelNumberDone(currentQuest_.Data.TriggerNumber)) {
    TryTriggerQuestByLevel(currentQuest_.Data.TriggerNumber);
    return;
  }
  if (displayer_) displayer_->OnQuestDialogsShown();
}

bool QuestManager::IsLevelNumberDone(int64_t globalNumber) {
  if (!saveManager_) return false;
  const auto& content = LevelContent();
  // The save is asked by level id, so the global number is matched against each real level up to
  // the zone's last non-king one. The first match decides, and a number without a level counts as
  // not done.
  for (const auto& zone : content.GetAllZonesOrdered())
    for (const auto& level : zone.Levels)
      if (!level.IsDummy && level.Id <= zone.LastNonKingLevelId &&
          content.DefineGlobalLevelNumberById(level.Id) == globalNumber)
        return saveManager_->IsLevelDone(level.Id);
  return false;
}

// LevelHandled needs nothing more here, because OnLevelDone has already dealt with the level.
void QuestManager::TryTriggerQuestByLevel(int64_t levelNumber) {
  const TriggerResult result = TryTriggerQuest(QuestTriggerType::Level, levelNumber);
  if (result == TriggerResult::Started) SaveCurrent();
  else if (result == TriggerResult::None && displayer_) displayer_->OnTriggerQuestByLevelFailed();
}

void QuestManager::OnIntroDialogsShowed() {
  // The flag is set and saved before the displayer is told, so its callbacks see the new state.
  currentQuest_.IsIntroShowed = true;
  SaveCurrent();
  if (!displayer_) return;
  displayer_->OnQuestIntroDialogsShowed(currentQuest_);
  // For a zone quest the trigger number is no level number, so there is no level step to complete.
  if (currentQuest_.Data.TriggerType == QuestTriggerType::Level)
    displayer_->OnQuestManagerTaskCompleted(currentQuest_.Data.TriggerNumber, CompletedTask::IntroDialogsShowed);
}

void QuestManager::OnLevelDone(int64_t levelNumber) {
  // The level step is not reported as completed yet; that happens in OnDoneEventShowed, after the
  // dialogs and the done event.
  if (levelNumber == currentQuest_.Data.DoneLevelNumber && !currentQuest_.IsDone && !currentQuest_.IsDoneShowed) {
    ShowDone();
    return;
  }
  // Any other level may start a quest or skip ahead to one. For a quest running from level 5 to 8,
  // level 6 finds that same quest again, gets None and is reported as plainly done.
  if (levelNumber != currentQuest_.Data.DoneLevelNumber) {
    const TriggerResult result = TryTriggerQuest(QuestTriggerType::Level, levelNumber);
    if (result == TriggerResult::Started) SaveCurrent();
    // A skip ahead has already handed the level to the quest it reached.
    if (result != TriggerResult::None) return;
  }
  // Replaying a finished quest's level ends the step like any other return.
  if (displayer_) displayer_->OnQuestManagerTaskCompleted(levelNumber, CompletedTask::LevelDone);
}

void QuestManager::OnLevelFailed(int64_t levelNumber) {
  // A failed level changes no quest state; it only ends the step.
  if (displayer_) displayer_->OnQuestManagerTaskCompleted(levelNumber, CompletedTask::LevelFailed);
}

void QuestManager::OnDoneDialogsShowed() {
  // The finished quest stays current and is saved as done. The move to its successor waits for
  // OnDoneEventShowed.
  currentQuest_.IsDoneShowed = true;
  currentQuest_.IsDone = true;
  SaveCurrent();
  if (displayer_) displayer_->OnQuestDone(currentQuest_);
}

void QuestManager::OnDoneEventShowed() {
  // Must run before the next quest is tried, because that replaces the data the done level is read
  // from.
  if (displayer_)
    displayer_->OnQuestManagerTaskCompleted(currentQuest_.Data.DoneLevelNumber, CompletedTask::DoneEventShowed);
  // While something blocks the dialogs the move is only noted, and TryTriggerRequestedNextQuest
  // carries it out later.
  if (displayer_ && displayer_->IsSomethingPreventDialogsFromShowing()) requestTryTriggerNextQuest_ = true;
  else TryTriggerNextQuest();
}

void QuestManager::TryTriggerRequestedNextQuest() {
  if (!requestTryTriggerNextQuest_) return;
  // Cleared first, so a nested call from the displayer cannot move the chain on twice.
  requestTryTriggerNextQuest_ = false;
  TryTriggerNextQuest();
}

void QuestManager::TryTriggerNextQuest() {
  if (currentQuest_.Data.NextId == -1) return;
  // Kept aside because Reset overwrites the finished quest's data.
  const int64_t finishedLevel = currentQuest_.Data.DoneLevelNumber;
  currentQuest_.Reset(GetQuestData(currentQuest_.Data.NextId));
  // The level that ended one quest may also trigger the next: done at 8 and triggered at 8, the
  // intro follows at once. If the next trigger is 12, the new quest waits unsaved while the save
  // still holds the finished one, and LoadCurrentQuest steps on from there.
  if (TryTriggerQuest(QuestTriggerType::Level, finishedLevel) == TriggerResult::Started) SaveCurrent();
}
