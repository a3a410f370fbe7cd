/*
 * Turns JSON score and reward tables into their runtime objects, building each path from the
 * loader's resource directory. The two kinds of table treat faults differently: a missing or
 * malformed score table raises a ContentError, while a reward table in the same state still yields
 * a collection without rewards and a log entry. Both public reward fills end in
 * FillLevelRewardDataCollection, differing in the path and in whether a zone id goes along.
 */
#include "content/JsonZonesLoader.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "content/ContentLog.h"

#include "content/ContentError.h"
#include "content/JsonUtilities.h"

namespace {

// The member whose value a reader refused: the deepest one whose removal
// lets the whole document read ("CollapseShapeData/CustomDatas/1/Score").
template <typename T>
std::string FailingMember(const nlohmann::json& document) {
  // Whether a document converts to T, with the exception turned into a plain yes or no so that it
  // can serve as a probe.
  auto reads = [](const nlohmann::json& doc) {
    try {
      (void)doc.get<T>();
      return true;
    } catch (const std::exception&) {
      return false;
    }
  };
  // The pointer starts at the root and gains one key per round, moving towards the refused value.
  nlohmann::json::json_pointer at;
  for (int depth = 0; depth < 32; ++depth) {
    const nlohmann::json& node = document.at(at);
    if (!node.is_object() && !node.is_array()) break;
    bool narrowed = false;
    for (std::size_t i = 0; i < node.size() && !narrowed; ++i) {
      // Each probe removes one child from a fresh copy of the whole document, so earlier removals
      // never add up and array indices still match the original. The copying is costly, but this
      // runs only after a read has failed.
      nlohmann::json trial = document;
      nlohmann::json& parent = trial.at(at);
      std::string key;
      if (node.is_object()) {
        key = std::next(node.begin(), static_cast<std::ptrdiff_t>(i)).key();
        parent.erase(key);
      } else {
        key = std::to_string(i);
        parent.erase(i);
      }
      if (reads(trial)) {
        at /= key;
        narrowed = true;
      }
    }
    // No single removal helps, for instance when two children are both bad, so the search stops
    // and their parent is named.
    if (!narrowed) break;
  }
  // The pointer's text starts with a slash, which is cut off: "/A/1" becomes "A/1". An empty
  // pointer means the search never left the root.
  const std::string text = at.to_string();
  return text.empty() ? std::string("the document") : "member '" + text.substr(1) + "'";
}

}  // namespace

void JsonZonesLoader::FillScoreData(std::shared_ptr<ScoreData>& scoreData) {
  const std::string path = ResourcesDirectoryName() + "/score_data";
  auto text = GetTextContent(path);
  if (!text) throw content::ContentError(path, "the file is missing");
  nlohmann::json document;
  // Parsing has its own handler because a syntax error leaves no document in which a member could
  // be looked for.
  try {
    document = nlohmann::json::parse(*text);
  } catch (const std::exception& e) {
    throw content::ContentError(path, std::string("malformed score data: ") + e.what());
  }
  try {
    // The caller's pointer is assigned only once the new object exists, so a failed read leaves
    // the old score data in place.
    scoreData = std::make_shared<ScoreData>(document.get<ScoreRawData>());
  } catch (const std::exception& e) {
    throw content::ContentError(path, "malformed score data in " + FailingMember<ScoreRawData>(document) + ": " +
                                          e.what());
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
  // Made before any reading, so the caller gets a fresh collection even when the file is missing
  // or malformed.
  levelRewardDataCollection = make();
  auto text = GetTextContent(path);
  std::optional<std::vector<LevelRewardRawData>> raw;
  if (!text) {
    content::Log()->info("No level rewards at {}", path);
  } else {
    raw = JsonUtilities::ArrayFromJson<LevelRewardRawData>(text);
    if (!raw) content::Log()->error("{}: the level reward table is malformed; no rewards are given", path);
  }
  // Called with an empty optional too, because a zone collection records its zone id here whether
  // or not there are rewards.
  levelRewardDataCollection->Instantiate(raw, data);
}

std::optional<std::string> JsonZonesLoader::GetFileTextContent(const std::string& pathToFile) {
  return JsonUtilities::ReadJsonFileContent(pathToFile);
}

std::optional<std::string> JsonZonesLoader::GetResourceTextContent(const std::string& pathToFile) {
  return JsonUtilities::ReadJsonResourceContent(pathToFile);
}
