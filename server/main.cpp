// game_server: the game's backend on its own.
//   game_server [--listen HOST:PORT] [--db sqlite:PATH|postgresql://...] [--config DIR] [--test-switches]

#include <spdlog/spdlog.h>

#include <malloc.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "server/GameServer.h"

namespace {

constexpr const char* kUsage =
    "Usage: game_server [options]\n"
    "\n"
    "  --listen HOST:PORT  address to answer on (default 127.0.0.1:8470; port 0 picks a\n"
    "                      free one, printed on start)\n"
    "  --db URL            sqlite:PATH (default sqlite:game_server.db) or\n"
    "                      postgresql://USER@HOST:PORT/DATABASE\n"
    "  --config DIR        the folder of server.json, title_data.json, ab_data.json and\n"
    "                      the catalogue (default: the game's assets/Backend)\n"
    "  --test-switches     let tests script error answers (never in production)\n"
    "  --help              show this text\n";

volatile std::sig_atomic_t g_stop = 0;

extern "C" void OnStop(int) { g_stop = 1; }

int Usage(const std::string& message) {
  std::fprintf(stderr, "game_server: %s\n%s", message.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // A thread per connection would otherwise each get an arena of its own
  // that keeps the cloud files it once held: a few arenas keep the memory
  // small, and files above 256 KB go back to the system at once.
  mallopt(M_ARENA_MAX, 4);
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  std::string listen = "127.0.0.1:8470";
  std::string db = "sqlite:game_server.db";
  std::string configDir = server::DefaultBackendFolder().string();
  bool testSwitches = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(std::string(arg) + " needs a value");
      return argv[++i];
    };
    try {
      if (arg == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
      } else if (arg == "--listen") {
        listen = value();
      } else if (arg == "--db") {
        db = value();
      } else if (arg == "--config") {
        configDir = value();
      } else if (arg == "--test-switches") {
        testSwitches = true;
      } else {
        return Usage("unknown option '" + std::string(arg) + "'");
      }
    } catch (const std::invalid_argument& e) {
      return Usage(e.what());
    }
  }
  const auto colon = listen.rfind(':');
  if (colon == std::string::npos) return Usage("--listen needs HOST:PORT");
  std::string host = listen.substr(0, colon);
  if (host.size() > 1 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  char* end = nullptr;
  const long port = std::strtol(listen.c_str() + colon + 1, &end, 10);
  if (*end != '\0' || port < 0 || port > 65535 || colon + 1 == listen.size())
    return Usage("the port of --listen must be a number from 0 to 65535");

  try {
    auto config = server::ServerConfig::Load(configDir);
    config.testSwitches = testSwitches;
    server::GameServer gameServer(std::move(config), server::Storage::Open(db));
    std::signal(SIGINT, OnStop);
    std::signal(SIGTERM, OnStop);
    std::signal(SIGPIPE, SIG_IGN);  // a reader of the first line may be gone
    std::string error;
    if (!gameServer.Start(host, static_cast<int>(port), error)) {
      std::fprintf(stderr, "game_server: %s\n", error.c_str());
      return 1;
    }
    // Tests and scripts read this line to learn the port.
    std::printf("game_server listening on %s\n", gameServer.Url().c_str());
    std::fflush(stdout);
    std::string fatal;
    while (!g_stop && (fatal = gameServer.Store().FatalError()).empty())
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    gameServer.Stop();
    if (!fatal.empty()) {
      std::fprintf(stderr, "game_server: stopped: %s\n", fatal.c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "game_server: %s\n", e.what());
    return 1;
  }
  return 0;
}
