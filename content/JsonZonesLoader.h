#pragma once
// The JSON reader of zone content: the score tables and the level reward tables.

#include <string>

#include "content/AbstractZonesLoader.h"

class JsonZonesLoader : public AbstractZonesLoader {
 public:
  explicit JsonZonesLoader(std::string resourcesDirectoryName) : AbstractZonesLoader(std::move(resourcesDirectoryName)) {}

  // Raises content::ContentError when the file is missing or malformed.
  void FillScoreData(std::shared_ptr<ScoreData>& scoreData) override;
  void FillExtraLevelRewardDataCollection(const std::string& prefix,
                                          std::shared_ptr<LevelRewardDataCollection>& levelRewardDataCollection,
                                          const RewardCollectionFactory& make) override;
  void FillZoneLevelRewardDataCollection(int64_t zoneId,
                                         std::shared_ptr<LevelRewardDataCollection>& levelRewardDataCollection,
                                         const RewardCollectionFactory& make) override;
  // A new collection replaces the caller's; a missing file gives an empty one,
  // a malformed one an empty one and a logged error naming the file.
  void FillLevelRewardDataCollection(const std::string& path,
                                     std::shared_ptr<LevelRewardDataCollection>& levelRewardDataCollection,
                                     const RewardCollectionFactory& make, std::optional<int64_t> data);

  std::optional<std::string> GetFileTextContent(const std::string& pathToFile) override;
  std::optional<std::string> GetResourceTextContent(const std::string& pathToFile) override;
};
