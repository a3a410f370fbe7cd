// The backend over loopback, through the game's own client: a device login
// with the combined player info (goal: under 2 ms), and a 470 KB cloud save
// uploaded (initiate, PUT, finalise) and downloaded (list, GET) (goal: under
// 10 ms), on a fresh SQLite database in a temporary folder.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "engine/Dispatcher.h"
#include "platform/backend/BackendClient.h"
#include "server/GameServer.h"

namespace {

using namespace platform::backend;

struct Fixture {
  std::filesystem::path folder;
  std::unique_ptr<server::GameServer> server;
  std::unique_ptr<BackendClient> client;

  Fixture() {
    folder = std::filesystem::temp_directory_path() / ("server_bench_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    auto config = server::ServerConfig::Load(std::filesystem::path(GAME_BENCH_ASSETS_DIR) / "Backend");
    server = std::make_unique<server::GameServer>(config,
                                                  server::Storage::Open("sqlite:" + (folder / "backend.db").string()));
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

void BM_DeviceLoginWithCombinedInfo(benchmark::State& state) {
  Fixture f;
  CombinedInfoRequest info;
  info.ReadOnlyKeys = {"UpdatePlayerDataCooldownData"};
  const DeviceInfo device{"bench-device", "BenchPhone", "Linux"};
  auto login = [&](bool create) {
    return Await([&](auto ok, auto err) {
      f.client->LoginWithDevice(device, create, info, [ok](LoginResult) { ok(); }, err);
    });
  };
  if (!login(true)) state.SkipWithError("the first login failed");
  for (auto _ : state)
    if (!login(false)) state.SkipWithError("a login failed");
}
BENCHMARK(BM_DeviceLoginWithCombinedInfo)->Unit(benchmark::kMillisecond);

void BM_SaveUpAndDown470KB(benchmark::State& state) {
  Fixture f;
  const DeviceInfo device{"bench-device", "BenchPhone", "Linux"};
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
BENCHMARK(BM_SaveUpAndDown470KB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
