#pragma once
// The server's settings and seed data, read from the backend folder of the
// game's assets (server.json, title_data.json, ab_data.json and one
// catalog_<version>.json).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace server {

using Json = nlohmann::ordered_json;

struct ServerConfig {
  std::string titleId;
  int64_t sessionTtlSeconds = 86400;
  std::size_t maxRequestBytes = 256 * 1024;
  std::size_t maxFileBytes = 4 * 1024 * 1024;
  std::vector<std::string> fileNames{"save_game"};
  // The threads waiting on every connection at once (the database work has
  // workers of its own).
  int ioThreads = 4;
  // A request's header (and the wait for it on a kept-alive connection),
  // then its body, must arrive within these; the answer must be taken
  // within the second.
  int64_t headerTimeoutMs = 10000;
  int64_t bodyTimeoutMs = 30000;
  // Connections one client address may hold open at once.
  int maxConnectionsPerAddress = 1024;
  std::string catalogVersion = "4";
  int64_t maxGrantCount = 100000;  // units of one item in one event
  int64_t maxHolding = 10000000;   // units of one item or currency an account may hold
  // Units of the non-stackable kinds one journal event may grant or spend:
  // each is a row of its own.
  int64_t maxInstancesPerEvent = 100;
  std::map<std::string, std::string> currencies;  // item kind -> currency code
  std::set<std::string> nonStackable;             // one instance per unit
  std::set<std::string> bundleClasses;            // catalogue classes that are bundles, not holdings
  std::map<std::string, std::vector<std::string>> itemKinds;  // kind -> its subtypes (none: the kind alone)

  Json titleData = Json::object();
  Json abExperiments = Json::object();
  Json catalog = Json::array();

  // Scripted error answers for client tests (never in production).
  bool testSwitches = false;
  // The social id a social network's access token proves, or none for a
  // token it does not accept. Without one the server cannot tell a player's
  // token from another player's bare id, and refuses social logins and links.
  std::function<std::optional<std::string>(const std::string& accessToken)> socialVerifier;

  // Throws std::runtime_error naming the file and what is wrong.
  static ServerConfig Load(const std::filesystem::path& backendFolder);

  bool IsKnownItem(const std::string& kind, const std::string& subtype) const;
  // The item kind of a catalogue bundle's item id (a subtype or a kind name).
  std::optional<std::string> KindOfItemId(const std::string& itemId) const;
  std::optional<std::string> KindOfCurrency(const std::string& code) const;
};

// The assets folder the build knows, for the embedded server and the tools.
std::filesystem::path DefaultBackendFolder();

}  // namespace server
