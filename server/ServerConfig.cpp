#include "server/ServerConfig.h"

#include <fstream>
#include <stdexcept>

namespace server {
namespace {

Json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the backend file '" + file.string() + "'");
  try {
    return Json::parse(in);
  } catch (const std::exception& e) {
    throw std::runtime_error("the backend file '" + file.string() + "' is not valid JSON: " + e.what());
  }
}

template <typename T>
T Get(const Json& j, const char* key, T fallback, const std::filesystem::path& file) {
  if (!j.contains(key)) return fallback;
  try {
    return j.at(key).get<T>();
  } catch (const std::exception& e) {
    throw std::runtime_error("'" + std::string(key) + "' in '" + file.string() + "' has the wrong type: " + e.what());
  }
}

}  // namespace

ServerConfig ServerConfig::Load(const std::filesystem::path& folder) {
  ServerConfig c;
  const auto serverFile = folder / "server.json";
  const Json s = ReadJson(serverFile);
  if (!s.is_object()) throw std::runtime_error("'" + serverFile.string() + "' must hold an object");
  c.titleId = Get<std::string>(s, "title_id", "", serverFile);
  if (c.titleId.empty()) throw std::runtime_error("'" + serverFile.string() + "' needs a non-empty 'title_id'");
  c.sessionTtlSeconds = Get<int64_t>(s, "session_ttl_seconds", c.sessionTtlSeconds, serverFile);
  c.maxRequestBytes = Get<std::size_t>(s, "max_request_bytes", c.maxRequestBytes, serverFile);
  c.maxFileBytes = Get<std::size_t>(s, "max_file_bytes", c.maxFileBytes, serverFile);
  c.fileNames = Get<std::vector<std::string>>(s, "file_names", c.fileNames, serverFile);
  c.workerThreads = Get<int>(s, "worker_threads", c.workerThreads, serverFile);
  c.catalogVersion = Get<std::string>(s, "catalog_version", c.catalogVersion, serverFile);
  c.maxGrantCount = Get<int64_t>(s, "max_grant_count", c.maxGrantCount, serverFile);
  c.maxHolding = Get<int64_t>(s, "max_holding", c.maxHolding, serverFile);
  c.currencies = Get<std::map<std::string, std::string>>(s, "currencies", {}, serverFile);
  c.nonStackable = Get<std::set<std::string>>(s, "non_stackable", {}, serverFile);
  c.bundleClasses = Get<std::set<std::string>>(s, "bundle_classes", {}, serverFile);
  c.itemKinds = Get<std::map<std::string, std::vector<std::string>>>(s, "item_kinds", {}, serverFile);
  if (c.itemKinds.empty()) throw std::runtime_error("'" + serverFile.string() + "' lists no 'item_kinds'");
  if (c.maxGrantCount <= 0 || c.maxHolding <= 0 || c.sessionTtlSeconds <= 0 || c.workerThreads <= 0)
    throw std::runtime_error("'" + serverFile.string() + "': caps, the session lifetime and the worker threads must be positive");

  c.titleData = ReadJson(folder / "title_data.json");
  if (!c.titleData.is_object()) throw std::runtime_error("title_data.json must hold an object of texts");
  for (const auto& [key, value] : c.titleData.items())
    if (!value.is_string()) throw std::runtime_error("title data '" + key + "' must be a text");
  c.abExperiments = ReadJson(folder / "ab_data.json");
  if (!c.abExperiments.is_object()) throw std::runtime_error("ab_data.json must hold an object");
  for (const auto& [name, experiment] : c.abExperiments.items()) {
    const auto segments = experiment.value("segments", Json::array());
    if (!segments.is_array() || segments.empty())
      throw std::runtime_error("A/B experiment '" + name + "' needs a list of segments");
    for (const auto& seg : segments)
      if (!seg.value("id", Json()).is_string() || !seg.value("weight", Json()).is_number_integer() ||
          seg["weight"].get<int64_t>() <= 0 || !seg.value("data", Json()).is_string())
        throw std::runtime_error("A/B experiment '" + name + "' has a segment without id, positive weight or data text");
  }
  const auto catalogFile = folder / ("catalog_" + c.catalogVersion + ".json");
  c.catalog = ReadJson(catalogFile);
  if (!c.catalog.is_array()) throw std::runtime_error("'" + catalogFile.string() + "' must hold an array");
  for (const auto& item : c.catalog)
    if (!item.value("ItemId", Json()).is_string() || !item.value("ItemClass", Json()).is_string())
      throw std::runtime_error("'" + catalogFile.string() + "' has an item without ItemId or ItemClass");
  return c;
}

bool ServerConfig::IsKnownItem(const std::string& kind, const std::string& subtype) const {
  auto it = itemKinds.find(kind);
  if (it == itemKinds.end()) return false;
  if (subtype.empty()) return true;
  for (const auto& s : it->second)
    if (s == subtype) return true;
  return false;
}

std::optional<std::string> ServerConfig::KindOfItemId(const std::string& itemId) const {
  if (itemKinds.contains(itemId)) return itemId;
  for (const auto& [kind, subtypes] : itemKinds)
    for (const auto& s : subtypes)
      if (s == itemId) return kind;
  return std::nullopt;
}

std::optional<std::string> ServerConfig::KindOfCurrency(const std::string& code) const {
  for (const auto& [kind, c] : currencies)
    if (c == code) return kind;
  return std::nullopt;
}

std::filesystem::path DefaultBackendFolder() { return std::filesystem::path(GAME_SERVER_ASSETS_DIR) / "Backend"; }

}  // namespace server
