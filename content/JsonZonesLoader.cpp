#include "content/JsonZonesLoader.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "content/ContentLog.h"

#include "content/ContentError.h"
#include "content/JsonUtilities.h"

void JsonZonesLoader::FillScoreData(std::shared_ptr<ScoreData>& scoreData) {
  const std::string path = ResourcesDirectoryName() + "/score_data";
  auto text = GetTextContent(path);
  if (!text) throw content::ContentError(path, "the file is missing");
  try {
    auto raw = nlohmann::json::parse(*text).get<ScoreRawData>();
    scoreData = std::make_shared<ScoreData>(raw);
  } catch (const std::exception& e) {
    throw content::ContentError(path, std::string("malformed score data: ") + e.what());
  }
}

void JsonZonesLoader::FillExtraLevelRewardDataCollection(
    const std::string& prefix, std::shared_ptr<LevelRewardDataCollection>& levelRewardDataCollection,
    const RewardCollectionFactory& make) {
  FillLevelRewardDataCollection(ResourcesDirectoryName() + "/extra_level_reward_datas/" + prefix + "_level_reward_data",
                                levelRewardDataCollection, make, std::nullopt);
}

void JsonZonesLoader::FillZoneLevelRewardDataCollection(
    int64_t zoneId, std::shared_ptr<LevelRewardDataCollection>& levelRewardDataCollection,
    const RewardCollectionFactory& make) {
  FillLevelRewardDataCollection(ResourcesDirectoryName() + "/zone" + std::to_string(zoneId) + "/level_reward_data",
                                levelRewardDataCollection, make, zoneId);
}

void JsonZonesLoader::FillLevelRewardDataCollection(const std::string& path,
                                                    std::shared_ptr<LevelRewardDataCollection>& levelRewardDataCollection,
                                                    const RewardCollectionFactory& make, std::optional<int64_t> data) {
  levelRewardDataCollection = make();
  auto text = GetTextContent(path);
  std::optional<std::vector<LevelRewardRawData>> raw;
  if (!text) {
    content::Log()->info("No level rewards at {}", path);
  } else {
    raw = JsonUtilities::ArrayFromJson<LevelRewardRawData>(text);
    if (!raw) content::Log()->error("{}: the level reward table is malformed; no rewards are given", path);
  }
  levelRewardDataCollection->Instantiate(raw, data);
}

std::optional<std::string> JsonZonesLoader::GetFileTextContent(const std::string& pathToFile) {
  return JsonUtilities::ReadJsonFileContent(pathToFile);
}

std::optional<std::string> JsonZonesLoader::GetResourceTextContent(const std::string& pathToFile) {
  return JsonUtilities::ReadJsonResourceContent(pathToFile);
}
