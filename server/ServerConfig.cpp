/*
 * Turns the backend folder's JSON files into one checked settings object and answers lookups on
 * the item kinds and currencies it holds. Loading reads the server settings first, since the
 * catalogue's file name is built from a version found there, then the title data, the experiments
 * and the catalogue. The helpers in the unnamed namespace read a file or one member and throw an
 * error that says what was wrong, so a bad setting stops the load instead of being replaced by a
 * default. The lookups only read the loaded maps.
 */
#include "server/ServerConfig.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace server {
namespace {

// Checks only that the text parses; whether it is an object or an array is for the caller to test.
Json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the backend file '" + file.string() + "'");
  try {
    return Json::parse(in);
  } catch (const std::exception& e) {
    throw std::runtime_error("the backend file '" + file.string() + "' is not valid JSON: " + e.what());
  }
}

// The fallback stands in for an absent key only: a key that is present with null or another type
// throws.
template <typename T>
T Get(const Json& j, const char* key, T fallback, const std::filesystem::path& file) {
  if (!j.contains(key)) return fallback;
  try {
    return j.at(key).get<T>();
  } catch (const std::exception& e) {
    throw std::runtime_error("'" + std::string(key) + "' in '" + file.string() + "' has the wrong type: " + e.what());
  }
}

// A whole number from min to max; a fraction, a text or a number out of
// range is refused with the member's name.
template <typename T>
T Whole(const Json& j, const char* key, T fallback, int64_t min, int64_t max, const std::filesystem::path& file) {
  if (!j.contains(key)) return fallback;
  const Json& v = j.at(key);
  const auto refuse = [&](const std::string& what) {
    return std::runtime_error("'" + std::string(key) + "' in '" + file.string() + "' " + what);
  };
  // The test is on how the number is written: 5 passes, while 5.0 and 1e3 are parsed as floating
  // point and refused.
  if (!v.is_number_integer()) throw refuse("must be a whole number");
  // An unsigned value is compared with max before it is read as signed: 18446744073709551615 would
  // otherwise turn into -1 and be judged by the wrong bound.
  const bool inRange = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(max) && v.get<int64_t>() >= min
                                              : v.get<int64_t>() >= min && v.get<int64_t>() <= max;
  if (!inRange) throw refuse("must be from " + std::to_string(min) + " to " + std::to_string(max));
  // The cast is exact only while min and max themselves fit in T, which the caller has to ensure.
  return static_cast<T>(v.get<int64_t>());
}

// Names that become part of a route or a file name: letters, digits, '_' and '-'.
bool PlainName(const std::string& name, std::size_t maxLength) {
  // The ranges are plain ASCII, so '.', '/', spaces and accented letters all fail, and a name that
  // passes cannot lead to another folder.
  return !name.empty() && name.size() <= maxLength &&
         std::all_of(name.begin(), name.end(), [](char ch) {
           return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';
         });
}

}  // namespace

// Most settings pass their own current value as the fallback, so an absent key keeps the default
// declared in the struct.
ServerConfig ServerConfig::Load(const std::filesystem::path& folder) {
  ServerConfig c;
  const auto serverFile = folder / "server.json";
  const Json s = ReadJson(serverFile);
  if (!s.is_object()) throw std::runtime_error("'" + serverFile.string() + "' must hold an object");
  c.titleId = Get<std::string>(s, "title_id", "", serverFile);
  if (c.titleId.empty()) throw std::runtime_error("'" + serverFile.string() + "' needs a non-empty 'title_id'");
  // Sums of two holdings stay far from the top of 64 bits.
  constexpr int64_t kMaxUnits = int64_t{1} << 50;
  c.sessionTtlSeconds = Whole<int64_t>(s, "session_ttl_seconds", c.sessionTtlSeconds, 1, 10LL * 366 * 86400, serverFile);
  c.maxRequestBytes = Whole<std::size_t>(s, "max_request_bytes", c.maxRequestBytes, 1024, int64_t{1} << 30, serverFile);
  c.maxFileBytes = Whole<std::size_t>(s, "max_file_bytes", c.maxFileBytes, 1, int64_t{1} << 30, serverFile);
  // A list in the file replaces the default names; it does not add to them.
  c.fileNames = Get<std::vector<std::string>>(s, "file_names", c.fileNames, serverFile);
  // '-' is tested apart because PlainName would let it through.
  for (const auto& name : c.fileNames)
    if (name.find('-') != std::string::npos || !PlainName(name, 64))
      throw std::runtime_error("'file_names' in '" + serverFile.string() + "' holds '" + name +
                               "': names are 1 to 64 letters, digits or '_'");
  c.ioThreads = Whole<int>(s, "io_threads", c.ioThreads, 1, 64, serverFile);
  c.headerTimeoutMs = Whole<int64_t>(s, "header_timeout_ms", c.headerTimeoutMs, 1, 3600 * 1000, serverFile);
  c.bodyTimeoutMs = Whole<int64_t>(s, "body_timeout_ms", c.bodyTimeoutMs, 1, 3600 * 1000, serverFile);
  c.maxConnectionsPerAddress =
      Whole<int>(s, "max_connections_per_address", c.maxConnectionsPerAddress, 1, 1 << 20, serverFile);
  c.catalogVersion = Get<std::string>(s, "catalog_version", c.catalogVersion, serverFile);
  if (!PlainName(c.catalogVersion, 32))
    throw std::runtime_error("'catalog_version' in '" + serverFile.string() +
                             "' must be 1 to 32 letters, digits, '_' or '-'");
  c.maxGrantCount = Whole<int64_t>(s, "max_grant_count", c.maxGrantCount, 1, kMaxUnits, serverFile);
  c.maxHolding = Whole<int64_t>(s, "max_holding", c.maxHolding, 1, kMaxUnits, serverFile);
  c.maxInstancesPerEvent =
      Whole<int64_t>(s, "max_instances_per_event", c.maxInstancesPerEvent, 1, 10000, serverFile);
  // These four have no built-in defaults: absent keys leave them empty, which only item_kinds may
  // not be.
  c.currencies = Get<std::map<std::string, std::string>>(s, "currencies", {}, serverFile);
  c.nonStackable = Get<std::set<std::string>>(s, "non_stackable", {}, serverFile);
  c.bundleClasses = Get<std::set<std::string>>(s, "bundle_classes", {}, serverFile);
  c.itemKinds = Get<std::map<std::string, std::vector<std::string>>>(s, "item_kinds", {}, serverFile);
  if (c.itemKinds.empty()) throw std::runtime_error("'" + serverFile.string() + "' lists no 'item_kinds'");

  c.titleData = ReadJson(folder / "title_data.json");
  if (!c.titleData.is_object()) throw std::runtime_error("title_data.json must hold an object of texts");
  // Nested JSON is refused here, so structured title data has to be written as an encoded string.
  for (const auto& [key, value] : c.titleData.items())
    if (!value.is_string()) throw std::runtime_error("title data '" + key + "' must be a text");
  c.abExperiments = ReadJson(folder / "ab_data.json");
  if (!c.abExperiments.is_object()) throw std::runtime_error("ab_data.json must hold an object");
  for (const auto& [name, experiment] : c.abExperiments.items()) {
    // A missing list becomes an empty array, so the check below refuses both alike.
    const auto segments = experiment.value("segments", Json::array());
    if (!segments.is_array() || segments.empty())
      throw std::runtime_error("A/B experiment '" + name + "' needs a list of segments");
    // A missing member reads as null and fails its type test. The order matters: seg["weight"] is
    // reached only once the weight is known to exist and to be an integer.
    for (const auto& seg : segments)
      if (!seg.value("id", Json()).is_string() || !seg.value("weight", Json()).is_number_integer() ||
          seg["weight"].get<int64_t>() <= 0 || !seg.value("data", Json()).is_string())
        throw std::runtime_error("A/B experiment '" + name + "' has a segment without id, positive weight or data text");
  }
  // Version "4" gives catalog_4.json. The version must have passed PlainName by now, as it goes
  // straight into the path.
  const auto catalogFile = folder / ("catalog_" + c.catalogVersion + ".json");
  c.catalog = ReadJson(catalogFile);
  if (!c.catalog.is_array()) throw std::runtime_error("'" + catalogFile.string() + "' must hold an array");
  for (const auto& item : c.catalog)
    if (!item.value("ItemId", Json()).is_string() || !item.value("ItemClass", Json()).is_string())
      throw std::runtime_error("'" + catalogFile.string() + "' has an item without ItemId or ItemClass");
  return c;
}

// An empty subtype asks about the kind alone and passes even when the kind lists subtypes; a kind
// with an empty list accepts nothing else.
bool ServerConfig::IsKnownItem(const std::string& kind, const std::string& subtype) const {
  auto it = itemKinds.find(kind);
  if (it == itemKinds.end()) return false;
  if (subtype.empty()) return true;
  for (const auto& s : it->second)
    if (s == subtype) return true;
  return false;
}

// A kind's own name wins over an equal subtype elsewhere. A subtype listed under two kinds gives
// the one whose name sorts first, as the map is ordered.
std::optional<std::string> ServerConfig::KindOfItemId(const std::string& itemId) const {
  if (itemKinds.contains(itemId)) return itemId;
  for (const auto& [kind, subtypes] : itemKinds)
    for (const auto& s : subtypes)
      if (s == itemId) return kind;
  return std::nullopt;
}

// Searches the map by value; if two kinds share a code, the first in name order is returned.
std::optional<std::string> ServerConfig::KindOfCurrency(const std::string& code) const {
  for (const auto& [kind, c] : currencies)
    if (c == code) return kind;
  return std::nullopt;
}

// The assets path is a macro fixed when the program is built, so moving the assets afterwards
// needs a rebuild or another folder passed to Load.
std::filesystem::path DefaultBackendFolder() { return std::filesystem::path(GAME_SERVER_ASSETS_DIR) / "Backend"; }

}  // namespace server
