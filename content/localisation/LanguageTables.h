#pragma once
// The tables of one loaded language and the loader that fills them. Only the
// language manager's own sources include this.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/localisation/LanguageManager.h"

struct LanguageManager::Tables {
  std::unordered_map<int32_t, std::string> langData;
  framework::OrderedMap<int32_t, std::vector<std::string>> introTextByZoneIndex;
  std::unordered_map<TextPlace, std::string> textData;
  std::unordered_map<int64_t, std::shared_ptr<const LevelDescription>> levelDescriptionData;
  std::unordered_map<int64_t, std::shared_ptr<const ZoneDescription>> zoneDescriptionData;
  std::unordered_map<SpritePlace, std::string> spriteData;
  std::unordered_map<BoostsManager::BoostType, std::shared_ptr<const ItemLanguageData>> boostData;
  std::unordered_map<ToolsManager::ToolType, std::shared_ptr<const ItemLanguageData>> toolData;
  std::unordered_map<ItemType, std::shared_ptr<const ItemLanguageData>> itemData;
  std::unordered_map<HintPlace, std::string> hintData;
  std::unordered_map<QuestCharacterType, std::shared_ptr<const QuestCharacterLanguageData>> questCharacterData;
  std::unordered_map<int32_t, std::shared_ptr<const QuestDescription>> questDescriptionData;
  std::unordered_map<int32_t, std::shared_ptr<const QuestDialogLanguageData>> questDialogData;
};

// Fills one Tables from the resources of one language, in the game's order:
// the language's texts first, then every slot table resolving its ids
// against them.
class LanguageTablesLoader {
 public:
  LanguageTablesLoader(const LanguageManager& manager, LanguageManager::Tables& tables,
                       LanguageISOCode lang, bool check)
      : manager_(manager), tables_(tables), lang_(lang), check_(check) {}

  void LoadAll();

  void LoadLangAndIntroData();
  void LoadTextData();
  void LoadLevelDesc();
  void LoadZoneDesc();
  void LoadLangSpriteData();
  void LoadAllItemData();
  void LoadHintPlaceData();
  void LoadQuestCharacterNames();
  void LoadQuestDesc();
  void LoadQuestDialogText();

 private:
  std::string Text(int32_t id, bool replaceNames) const;
  std::string LanguagePath(std::string_view file) const;

  const LanguageManager& manager_;
  LanguageManager::Tables& tables_;
  LanguageISOCode lang_;
  bool check_;
};
