#pragma once
// A real game server on a free loopback port, over SQLite in a fresh folder
// or over the PostgreSQL named by GAME_TEST_POSTGRES_URL (tests of that
// form skip without it), and the game's backend client talking to it.
// Answers come through the main-thread dispatcher, which Wait pumps.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "engine/Dispatcher.h"
#include "platform/backend/BackendClient.h"
#include "server/GameServer.h"

namespace server_test {

using namespace platform::backend;
using backend_protocol::ErrorCode;

inline std::string PostgresUrl() {
  const char* url = std::getenv("GAME_TEST_POSTGRES_URL");
  return url ? url : "";
}

inline std::string UniqueName(const std::string& prefix) {
  static std::mt19937_64 rng{std::random_device{}()};
  return prefix + std::to_string(rng());
}

inline server::ServerConfig TestConfig() {
  auto config = server::ServerConfig::Load(std::filesystem::path(GAME_TEST_ASSETS_DIR) / "Backend");
  config.testSwitches = true;
  // The test social networks' tokens name their users.
  config.socialVerifier = [](const std::string& token) { return std::optional<std::string>(token); };
  return config;
}

// What one call ended with.
template <typename T>
struct Outcome {
  std::optional<T> value;
  std::optional<BackendError> error;
  bool Ok() const { return value.has_value(); }
  int Code() const { return error ? error->Code : 0; }
};

// Starts a call and pumps the dispatcher until its answer has come (a
// guard of 30 s stops a lost answer from hanging the run).
template <typename T>
Outcome<T> Wait(const std::function<void(ResultCallback<T>, ErrorCallback)>& start) {
  Outcome<T> out;
  bool done = false;
  start([&](T v) { out.value = std::move(v), done = true; }, [&](const BackendError& e) { out.error = e, done = true; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done && std::chrono::steady_clock::now() < deadline) {
    if (engine::Dispatcher::GetInstance().RunPending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(done) << "no answer came";
  return out;
}

inline Outcome<bool> WaitDone(const std::function<void(DoneCallback, ErrorCallback)>& start) {
  return Wait<bool>([&](ResultCallback<bool> ok, ErrorCallback err) { start([ok] { ok(true); }, err); });
}

// The database of a test on that store: a fresh SQLite file in a new
// folder (kept in `folder` for removal), or the PostgreSQL of the run;
// empty when the run has none.
inline std::string TestDatabaseUrl(const std::string& store, std::filesystem::path& folder) {
  if (store == "PostgreSQL") return PostgresUrl();
  folder = std::filesystem::temp_directory_path() / UniqueName("server_test_");
  std::filesystem::create_directories(folder);
  return "sqlite:" + (folder / "backend.db").string();
}

inline std::string StoreName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

class ServerTest : public ::testing::TestWithParam<std::string> {
 public:
  void SetUp() override {
    engine::Dispatcher::ResetInstance();
    dbUrl_ = TestDatabaseUrl(GetParam(), folder_);
    if (dbUrl_.empty()) GTEST_SKIP() << "GAME_TEST_POSTGRES_URL is not set";
    StartServer();
  }

  void TearDown() override {
    StopServer();
    engine::Dispatcher::GetInstance().RunPending();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  // The server again on the same database with other settings.
  void RestartWith(server::ServerConfig config) {
    StopServer();
    StartServer(std::move(config));
  }

  // The clients go with the server they talk to.
  void StopServer() {
    clients_.clear();
    if (server_) server_->Stop();
    server_.reset();
  }

  void StartServer(server::ServerConfig config = TestConfig()) {
    server_ = std::make_unique<server::GameServer>(std::move(config), server::Storage::Open(dbUrl_));
    std::string error;
    ASSERT_TRUE(server_->Start("127.0.0.1", 0, error)) << error;
  }

  BackendClient& NewClient() {
    BackendSettings settings;
    settings.BaseUrl = server_->Url();
    settings.TitleId = server_->Config().titleId;
    clients_.push_back(std::make_unique<BackendClient>(settings));
    return *clients_.back();
  }

  static DeviceInfo Device(const std::string& id) { return DeviceInfo{id, "TestPhone", "Linux"}; }

  // A client logged in on a fresh device account.
  BackendClient& LoggedInClient(LoginResult* result = nullptr) {
    auto& client = NewClient();
    auto login = Login(client, UniqueName("device-"), true);
    EXPECT_TRUE(login.Ok()) << (login.error ? login.error->Message : "");
    if (result && login.value) *result = *login.value;
    return client;
  }

  Outcome<LoginResult> Login(BackendClient& client, const std::string& deviceId, bool create) {
    CombinedInfoRequest info;
    info.ReadOnlyKeys = {"UpdatePlayerDataCooldownData"};
    return Wait<LoginResult>([&](auto ok, auto err) { client.LoginWithDevice(Device(deviceId), create, info, ok, err); });
  }

  static EntityKey EntityOf(const BackendClient& client) {
    return EntityKey{client.AccountId(), std::string(backend_protocol::kAccountEntityType)};
  }

  // initiate, PUT, finalise; the error of the first step that failed.
  Outcome<bool> UploadSave(BackendClient& client, const std::string& bytes, std::optional<EntityKey> entity = {}) {
    const EntityKey key = entity.value_or(EntityOf(client));
    auto initiate = Wait<std::vector<FileUploadDetail>>(
        [&](auto ok, auto err) { client.InitiateFileUploads(key, {"save_game"}, ok, err); });
    if (!initiate.Ok()) return Outcome<bool>{std::nullopt, initiate.error};
    auto put = WaitDone([&](auto ok, auto err) { client.UploadFile(initiate.value->front().UploadUrl, bytes, ok, err); });
    if (!put.Ok()) return put;
    return WaitDone([&](auto ok, auto err) { client.FinalizeFileUploads(key, {"save_game"}, ok, err); });
  }

  Outcome<std::string> DownloadSave(BackendClient& client) {
    auto files = Wait<std::vector<CloudFile>>([&](auto ok, auto err) { client.GetFiles(EntityOf(client), ok, err); });
    if (!files.Ok()) return Outcome<std::string>{std::nullopt, files.error};
    if (files.value->empty()) return Outcome<std::string>{std::string(), std::nullopt};
    return Wait<std::string>([&](auto ok, auto err) { client.DownloadFile(files.value->front().DownloadUrl, ok, err); });
  }

  Outcome<CloudScriptResult> Script(BackendClient& client, const std::string& name, Json parameter) {
    return Wait<CloudScriptResult>(
        [&](auto ok, auto err) { client.ExecuteCloudScript(name, parameter, true, ok, err); });
  }

  InventoryResult Inventory(BackendClient& client) {
    auto inv = Wait<InventoryResult>([&](auto ok, auto err) { client.GetUserInventory(ok, err); });
    EXPECT_TRUE(inv.Ok());
    return inv.value.value_or(InventoryResult{});
  }

  static int64_t Balance(const InventoryResult& inv, const std::string& code) {
    for (const auto& [c, amount] : inv.VirtualCurrency)
      if (c == code) return amount;
    return 0;
  }

  static int64_t Uses(const InventoryResult& inv, const std::string& itemId) {
    int64_t total = 0;
    for (const auto& i : inv.Inventory)
      if (i.ItemId == itemId) total += i.RemainingUses;
    return total;
  }

  // A raw request, for bodies the client never sends.
  httplib::Result Raw(const std::string& path, const std::string& body, const std::string& token = "") {
    httplib::Client http(server_->Url());
    httplib::Headers headers;
    if (!token.empty()) headers.emplace(std::string(backend_protocol::kSessionHeader), token);
    return http.Post(path, headers, body, "application/json");
  }

  std::filesystem::path folder_;
  std::string dbUrl_;
  std::unique_ptr<server::GameServer> server_;
  std::vector<std::unique_ptr<BackendClient>> clients_;
};

// One journal event as the game writes it.
inline Json GrantEvent(int64_t id, const std::string& kind, const std::string& subtype, int64_t count,
                       const std::string& type = "GrantChest") {
  Json item{{"Type", kind}, {"Subtype", subtype.empty() ? Json() : Json(subtype)}, {"Count", count}};
  return Json{{"Id", id},
              {"Type", type},
              {"Time", 638000000000000000LL + id},
              {"PlayerGameInfo", Json::object()},
              {"Data",
               {{"Data", nullptr},
                {"Items", Json::array({item})},
                {"SplitNumber", 1},
                {"SplitCount", 1},
                {"ExecuteUpdatePlayerDataRequestCount", 3},
                {"ExecuteRequestCount", 5},
                {"ExecuteItemCount", 1}}}};
}

inline Json Batch(std::initializer_list<Json> events) {
  Json list = Json::array();
  for (const auto& e : events) list.push_back(e);
  return Json{{"Events", list}};
}

}  // namespace server_test
