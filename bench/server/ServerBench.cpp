// The backend over loopback, through the game's own client: a device login
// with the combined player info (goal: under 2 ms), and a 470 KB cloud save
// uploaded (initiate, PUT, finalise) and downloaded (list, GET) (goal: under
// 10 ms), on a fresh SQLite database in a temporary folder and on the
// PostgreSQL that GAME_TEST_POSTGRES_URL names (each row prints its mean
// beside its goal). Then a crowd of
// 200 players at once (login, journal batches, a 470 KB save each; goal: p99
// under 50 ms) on SQLite with the saves' bytes kept in the database (the
// baseline) and in the content folder beside it, the two taken in turns.
// And a single-instance grant to an account holding many, beside one to an
// empty account.

#include <benchmark/benchmark.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "engine/Dispatcher.h"
#include "platform/backend/BackendClient.h"
#include "server/GameServer.h"
#include "server/Protocol.h"

namespace {

using namespace platform::backend;

// The database of a bench on that store: a fresh SQLite file, or the
// PostgreSQL of the run (empty when there is none).
std::string BenchDatabase(const std::string& store, const std::filesystem::path& folder) {
  if (store == "sqlite") return "sqlite:" + (folder / "backend.db").string();
  const char* url = std::getenv("GAME_TEST_POSTGRES_URL");
  return url ? url : "";
}

struct Fixture {
  std::filesystem::path folder;
  std::unique_ptr<server::GameServer> server;
  std::unique_ptr<BackendClient> client;

  explicit Fixture(const std::string& db, const std::filesystem::path& dbFolder) : folder(dbFolder) {
    auto config = server::ServerConfig::Load(std::filesystem::path(GAME_BENCH_ASSETS_DIR) / "Backend");
    server = std::make_unique<server::GameServer>(config, server::Storage::Open(db));
    std::string error;
    if (!server->Start("127.0.0.1", 0, error)) throw std::runtime_error(error);
    client = std::make_unique<BackendClient>(BackendSettings{server->Url(), config.titleId});
  }
  ~Fixture() {
    client.reset();
    server->Stop();
    std::filesystem::remove_all(folder);
  }
};

std::filesystem::path NewBenchFolder() {
  auto folder = std::filesystem::temp_directory_path() / ("server_bench_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  return folder;
}

// Runs the bench's loop over a server on the store, then prints the mean
// beside the goal.
template <typename Loop>
void OnStore(benchmark::State& state, const std::string& store, double goalMs, Loop loop) {
  const auto folder = NewBenchFolder();
  const std::string db = BenchDatabase(store, folder);
  if (db.empty()) {
    std::filesystem::remove_all(folder);
    state.SkipWithError("GAME_TEST_POSTGRES_URL is not set");
    return;
  }
  Fixture f(db, folder);
  const auto start = std::chrono::steady_clock::now();
  loop(f);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const double mean = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0;
  state.counters["mean_ms"] = mean;
  state.counters["goal_ms"] = goalMs;
  state.counters["goal_met"] = mean < goalMs ? 1 : 0;
}

// Runs one call and pumps the dispatcher until it has answered. An empty
// pump gives the processor away: a bare spin took it from the client's and
// the server's threads on a busy machine and made the call look slower.
template <typename Start>
bool Await(Start start) {
  bool done = false, ok = false;
  start([&] { done = ok = true; }, [&](const BackendError&) { done = true; });
  while (!done)
    if (engine::Dispatcher::GetInstance().RunPending() == 0) std::this_thread::yield();
  return ok;
}

void BM_DeviceLoginWithCombinedInfo(benchmark::State& state, const std::string& store) {
  CombinedInfoRequest info;
  info.ReadOnlyKeys = {"UpdatePlayerDataCooldownData"};
  const DeviceInfo device{"bench-device-" + std::to_string(std::random_device{}()), "BenchPhone", "Linux"};
  Fixture* fixture = nullptr;
  auto login = [&](bool create) {
    return Await([&](auto ok, auto err) {
      fixture->client->LoginWithDevice(device, create, info, [ok](LoginResult) { ok(); }, err);
    });
  };
  OnStore(state, store, 2.0, [&](Fixture& f) {
    fixture = &f;
    if (!login(true)) state.SkipWithError("the first login failed");
    for (auto _ : state)
      if (!login(false)) state.SkipWithError("a login failed");
  });
}
BENCHMARK_CAPTURE(BM_DeviceLoginWithCombinedInfo, SQLite, std::string("sqlite"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeviceLoginWithCombinedInfo, PostgreSQL, std::string("postgresql"))->Unit(benchmark::kMillisecond);

void SaveUpAndDown(benchmark::State& state, Fixture& f) {
  const DeviceInfo device{"bench-device-" + std::to_string(std::random_device{}()), "BenchPhone", "Linux"};
  Await([&](auto ok, auto err) { f.client->LoginWithDevice(device, true, {}, [ok](LoginResult) { ok(); }, err); });
  const EntityKey entity{f.client->AccountId(), "title_player_account"};
  std::string save(470 * 1024, '\0');
  std::mt19937 rng(7);
  for (auto& c : save) c = static_cast<char>(rng());
  for (auto _ : state) {
    std::string url;
    bool ok = Await([&](auto done, auto err) {
      f.client->InitiateFileUploads(entity, {"save_game"}, [&, done](std::vector<FileUploadDetail> d) {
        url = d.front().UploadUrl;
        done();
      }, err);
    });
    ok = ok && Await([&](auto done, auto err) { f.client->UploadFile(url, save, done, err); });
    ok = ok && Await([&](auto done, auto err) { f.client->FinalizeFileUploads(entity, {"save_game"}, done, err); });
    std::string downloadUrl, bytes;
    ok = ok && Await([&](auto done, auto err) {
      f.client->GetFiles(entity, [&, done](std::vector<CloudFile> files) {
        downloadUrl = files.front().DownloadUrl;
        done();
      }, err);
    });
    ok = ok && Await([&](auto done, auto err) {
      f.client->DownloadFile(downloadUrl, [&, done](std::string b) {
        bytes = std::move(b);
        done();
      }, err);
    });
    if (!ok || bytes != save) state.SkipWithError("the save did not come back");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * static_cast<int64_t>(save.size()));
}

void BM_SaveUpAndDown470KB(benchmark::State& state, const std::string& store) {
  OnStore(state, store, 10.0, [&](Fixture& f) { SaveUpAndDown(state, f); });
}
BENCHMARK_CAPTURE(BM_SaveUpAndDown470KB, SQLite, std::string("sqlite"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveUpAndDown470KB, PostgreSQL, std::string("postgresql"))->Unit(benchmark::kMillisecond);

// ---- a crowd of players at once --------------------------------------------------

struct CrowdResult {
  double seconds = 0, p99Ms = 0;
  std::size_t requests = 0;
  int errors = 0;
};

server::Json CrowdEvent(int64_t id) {
  return server::Json{{"Id", id},
                      {"Type", "GrantChest"},
                      {"Time", 638000000000000000LL + id},
                      {"Data",
                       {{"Data", nullptr},
                        {"Items", server::Json::array({server::Json{{"Type", "Crystal"}, {"Subtype", nullptr}, {"Count", 1}}})},
                        {"SplitNumber", 1},
                        {"SplitCount", 1},
                        {"ExecuteUpdatePlayerDataRequestCount", 3},
                        {"ExecuteRequestCount", 5},
                        {"ExecuteItemCount", 1}}}};
}

// A journal event granting one life slot (held one instance per unit) to an
// account already holding 20,000 of them, beside the same grant to an empty
// account (the baseline): a grant should cost what it adds, so the ratio
// stays near 1 however much the account holds.
void BM_SingleInstanceGrantBesideManyHeld(benchmark::State& state) {
  const auto folder = NewBenchFolder();
  Fixture f(BenchDatabase("sqlite", folder), folder);
  BackendClient full(BackendSettings{f.server->Url(), f.server->Config().titleId});
  BackendClient& empty = *f.client;
  const auto login = [](BackendClient& c, const std::string& device) {
    return Await([&](auto ok, auto err) {
      c.LoginWithDevice(DeviceInfo{device, "BenchPhone", "Linux"}, true, {}, [ok](LoginResult) { ok(); }, err);
    });
  };
  const auto grant = [](BackendClient& c, int64_t firstId, int events, int64_t count) {
    server::Json list = server::Json::array();
    for (int i = 0; i < events; ++i) {
      server::Json event = CrowdEvent(firstId + i);
      event["Data"]["Items"][0] = server::Json{{"Type", "LifeSlot"}, {"Subtype", nullptr}, {"Count", count}};
      list.push_back(event);
    }
    return Await([&](auto ok, auto err) {
      c.ExecuteCloudScript("ProcessInventoryEvents", server::Json{{"Events", list}}, false,
                           [ok](CloudScriptResult) { ok(); }, err);
    });
  };
  constexpr int64_t kHeld = 20000;
  const int64_t perEvent = f.server->Config().maxInstancesPerEvent;
  if (!login(empty, "bench-empty") || !login(full, "bench-full")) state.SkipWithError("a login failed");
  int64_t id = 1;
  for (int64_t held = 0; held < kHeld; held += 100 * perEvent, id += 100)
    if (!grant(full, id, 100, perEvent)) state.SkipWithError("filling the account failed");
  double emptyMs = 0, fullMs = 0;
  for (auto _ : state) {
    const auto timed = [&](BackendClient& c) {
      const auto t0 = std::chrono::steady_clock::now();
      if (!grant(c, id, 1, 1)) state.SkipWithError("a grant failed");
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    };
    emptyMs += timed(empty);
    fullMs += timed(full);
    ++id;
  }
  const auto n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["empty_ms"] = emptyMs / n;
  state.counters["held_20k_ms"] = fullMs / n;
  state.counters["ratio"] = emptyMs > 0 ? fullMs / emptyMs : 0;
}
BENCHMARK(BM_SingleInstanceGrantBesideManyHeld)->Unit(benchmark::kMillisecond);

// Every player logs in, sends its batches and uploads its save, all at once,
// each over a kept-alive connection of its own.
CrowdResult RunCrowd(bool filesInFolder, int players, int batches, const std::string& save) {
  namespace route = backend_protocol::route;
  const auto folder = std::filesystem::temp_directory_path() / ("server_crowd_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  auto config = server::ServerConfig::Load(std::filesystem::path(GAME_BENCH_ASSETS_DIR) / "Backend");
  CrowdResult result;
  {
    server::GameServer gameServer(config, server::OpenSqliteStorage((folder / "backend.db").string(), filesInFolder));
    std::string error;
    if (!gameServer.Start("127.0.0.1", 0, error)) throw std::runtime_error(error);
    std::mutex mutex;
    std::vector<double> latencies;
    std::atomic<int> errors{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int p = 0; p < players; ++p)
      threads.emplace_back([&, p] {
        httplib::Client http(gameServer.Url());
        http.set_keep_alive(true);
        http.set_tcp_nodelay(true);
        httplib::Headers headers;
        std::vector<double> mine;
        auto timed = [&](auto call) {
          const auto t0 = std::chrono::steady_clock::now();
          auto res = call();
          mine.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
          if (!res || res->status != 200) {
            ++errors;
            return server::Json();
          }
          return server::Json::parse(res->body, nullptr, false);
        };
        auto post = [&](const char* path, const server::Json& body) {
          return timed([&] { return http.Post(path, headers, body.dump(), "application/json"); });
        };
        const auto login = post(route::LoginDevice, server::Json{{"title_id", config.titleId},
                                                                 {"device_id", "crowd-" + std::to_string(p)},
                                                                 {"create_account", true}});
        if (!login.is_object() || !login.contains("session_token")) return;
        headers.emplace(std::string(backend_protocol::kSessionHeader), login["session_token"].get<std::string>());
        for (int b = 1; b <= batches; ++b)
          post(route::CloudScript,
               server::Json{{"function_name", "ProcessInventoryEvents"},
                            {"function_parameter", {{"Events", server::Json::array({CrowdEvent(2 * b - 1), CrowdEvent(2 * b)})}}}});
        const server::Json entity{{"id", login["account_id"]}, {"type", backend_protocol::kAccountEntityType}};
        const auto initiate =
            post(route::FilesInitiate, server::Json{{"entity", entity}, {"file_names", {"save_game"}}, {"base_version", 0}});
        if (initiate.is_object() && initiate.contains("upload_details")) {
          const std::string url = initiate["upload_details"][0]["upload_url"];
          timed([&] { return http.Put(url, headers, save, "application/octet-stream"); });
          post(route::FilesFinalize, server::Json{{"entity", entity}, {"file_names", {"save_game"}}});
        }
        std::lock_guard lock(mutex);
        latencies.insert(latencies.end(), mine.begin(), mine.end());
      });
    for (auto& t : threads) t.join();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameServer.Stop();
    std::sort(latencies.begin(), latencies.end());
    result.requests = latencies.size();
    result.p99Ms = latencies.empty() ? 0 : latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    result.errors = errors;
  }
  std::filesystem::remove_all(folder);
  return result;
}

void BM_CrowdOf200WithSaves(benchmark::State& state) {
  constexpr int kPlayers = 200, kBatches = 10;
  const std::string save(470 * 1024, 's');
  std::vector<double> dbP99, folderP99, dbRate, folderRate;
  for (auto _ : state) {
    // In turns, so that the machine's load falls on both alike.
    const CrowdResult inDatabase = RunCrowd(false, kPlayers, kBatches, save);
    const CrowdResult inFolder = RunCrowd(true, kPlayers, kBatches, save);
    if (inDatabase.errors + inFolder.errors > 0) state.SkipWithError("a request of the crowd failed");
    dbP99.push_back(inDatabase.p99Ms);
    folderP99.push_back(inFolder.p99Ms);
    dbRate.push_back(static_cast<double>(inDatabase.requests) / inDatabase.seconds);
    folderRate.push_back(static_cast<double>(inFolder.requests) / inFolder.seconds);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["db_p99_ms"] = median(dbP99);
  state.counters["folder_p99_ms"] = median(folderP99);
  state.counters["p99_ratio"] = median(dbP99) > 0 ? median(folderP99) / median(dbP99) : 0;
  state.counters["db_req_s"] = median(dbRate);
  state.counters["folder_req_s"] = median(folderRate);
  state.counters["rate_ratio"] = median(dbRate) > 0 ? median(folderRate) / median(dbRate) : 0;
  state.counters["goal_p99_ms"] = 50;
  state.counters["goal_met"] = median(folderP99) < 50 ? 1 : 0;
}
BENCHMARK(BM_CrowdOf200WithSaves)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
