// A bounded load on the backend over loopback: N simulated clients at once,
// each logging in, sending its journal batches and uploading a save, then
// checking that its server inventory holds every event exactly once.
// Prints latencies (p50, p99, max), requests per second and the errors,
// each beside its goal. --slow N adds N clients beside them that each send
// one header line every 2 s and never finish (reconnecting when cut off).
// --server-pid names a game_server process whose peak memory to report.
// --baseline-url names a server of the code before (on a database of its
// own): the same load runs on it right after, and its figures are printed
// beside this run's.
//
//   server_load [--clients 200] [--batches 20] [--save-kb 470] [--slow 0]
//               [--db sqlite:PATH|postgresql://...] [--url http://HOST:PORT]
//               [--server-pid PID] [--baseline-url URL [--baseline-pid PID]]
//
// Without --url it starts the server in this process on a free loopback
// port (over a fresh SQLite file unless --db says otherwise). It sends only
// to the loopback address it is given and ends after the fixed work.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/GameServer.h"
#include "server/Protocol.h"

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;
namespace route = backend_protocol::route;

struct Options {
  int clients = 200;
  int batches = 20;
  int saveKb = 470;
  int slow = 0;
  long serverPid = 0;
  std::string db;
  std::string url;
  std::string baselineUrl;  // a server of the code before, loaded the same way after this one
  long baselinePid = 0;
};

struct Stats {
  std::mutex mutex;
  std::vector<double> latenciesMs;
  std::map<std::string, std::vector<double>> byRoute;
  std::atomic<int> errors{0};
  std::atomic<int> wrongInventories{0};
  std::string firstError;

  void Record(const std::string& route, double ms) {
    std::lock_guard lock(mutex);
    latenciesMs.push_back(ms);
    byRoute[route].push_back(ms);
  }
  void Error(const std::string& what) {
    ++errors;
    std::lock_guard lock(mutex);
    if (firstError.empty()) firstError = what;
  }
};

bool IsLoopback(const std::string& url) {
  return url.rfind("http://127.", 0) == 0 || url.rfind("http://localhost", 0) == 0 || url.rfind("http://[::1]", 0) == 0;
}

Json Event(int64_t id) {
  return Json{{"Id", id},
              {"Type", "GrantChest"},
              {"Time", 638000000000000000LL + id},
              {"Data",
               {{"Data", nullptr},
                {"Items", Json::array({Json{{"Type", "Crystal"}, {"Subtype", nullptr}, {"Count", 1}}})},
                {"SplitNumber", 1},
                {"SplitCount", 1},
                {"ExecuteUpdatePlayerDataRequestCount", 3},
                {"ExecuteRequestCount", 5},
                {"ExecuteItemCount", 1}}}};
}

void RunClient(int index, const Options& o, const std::string& url, const std::string& titleId,
               const std::string& save, Stats& stats) {
  httplib::Client http(url);
  http.set_keep_alive(true);
  http.set_tcp_nodelay(true);
  http.set_read_timeout(30, 0);
  httplib::Headers headers;
  auto post = [&](const char* path, const Json& body) -> std::optional<Json> {
    const auto start = Clock::now();
    auto res = http.Post(path, headers, body.dump(), "application/json");
    stats.Record(path, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (!res || res->status != 200) {
      stats.Error(std::string(path) + ": " + (res ? std::to_string(res->status) + " " + res->body : httplib::to_string(res.error())));
      return std::nullopt;
    }
    return Json::parse(res->body, nullptr, false);
  };
  const std::string device = "load-" + std::to_string(index) + "-" + std::to_string(std::random_device{}());
  auto login = post(route::LoginDevice, Json{{"title_id", titleId},
                                             {"device_id", device},
                                             {"create_account", true},
                                             {"info_request", {{"read_only_keys", {"UpdatePlayerDataCooldownData"}}}}});
  if (!login) return;
  const std::string account = (*login)["account_id"];
  headers.emplace(std::string(backend_protocol::kSessionHeader), (*login)["session_token"].get<std::string>());
  for (int b = 1; b <= o.batches; ++b) {
    Json events = Json::array({Event(2 * b - 1), Event(2 * b)});
    post(route::CloudScript, Json{{"function_name", "ProcessInventoryEvents"},
                                  {"function_parameter", {{"Events", events}}},
                                  {"generate_player_event", true}});
  }
  const Json entity{{"id", account}, {"type", backend_protocol::kAccountEntityType}};
  if (auto initiate = post(route::FilesInitiate, Json{{"entity", entity}, {"file_names", {"save_game"}}, {"base_version", 0}})) {
    const std::string uploadUrl = (*initiate)["upload_details"][0]["upload_url"];
    const auto start = Clock::now();
    auto res = http.Put(uploadUrl, headers, save, "application/octet-stream");
    stats.Record("PUT upload", std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (!res || res->status != 200) stats.Error("upload");
    else post(route::FilesFinalize, Json{{"entity", entity}, {"file_names", {"save_game"}}});
  }
  if (auto inventory = post(route::Inventory, Json::object())) {
    const int64_t crystals = (*inventory)["UserVirtualCurrency"].value("CR", int64_t{0});
    if (crystals != 2 * o.batches) ++stats.wrongInventories;
  }
}

// A memory figure of /proc/PID/status ("VmRSS", "VmHWM" for the peak).
long StatusKb(const std::string& pid, const char* field) {
  std::FILE* f = std::fopen(("/proc/" + pid + "/status").c_str(), "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  const std::string pattern = std::string(field) + ": %ld kB";
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, pattern.c_str(), &kb) == 1) break;
  std::fclose(f);
  return kb;
}

long RssKb() { return StatusKb("self", "VmRSS"); }

// A client that holds a connection with a header it never ends: one line
// every 2 s, and a new connection when the server cuts it off.
void RunSlowClient(int port, const std::atomic<bool>& stop) {
  while (!stop) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool open = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    const std::string start = "POST /v1/login/device HTTP/1.1\r\nHost: load\r\n";
    open = open && ::send(fd, start.data(), start.size(), MSG_NOSIGNAL) > 0;
    for (int line = 0; open && !stop; ++line) {
      for (int i = 0; i < 20 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const std::string header = "X-Slow-" + std::to_string(line) + ": x\r\n";
      open = ::send(fd, header.data(), header.size(), MSG_NOSIGNAL) > 0;
    }
    ::close(fd);
    if (!open && !stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

int PortOf(const std::string& url) {
  const auto colon = url.rfind(':');
  return colon == std::string::npos ? 0 : std::atoi(url.c_str() + colon + 1);
}

const char* Verdict(bool met) { return met ? "met" : "NOT met"; }

// The whole load on one server: the slow clients first, then the others;
// returns the seconds the others took.
double RunLoad(const Options& o, const std::string& url, const std::string& titleId, const std::string& save,
               Stats& stats) {
  std::atomic<bool> stopSlow{false};
  std::vector<std::thread> slow;
  for (int c = 0; c < o.slow; ++c) slow.emplace_back([&] { RunSlowClient(PortOf(url), stopSlow); });
  // The slow ones hold their connections before the others start.
  if (o.slow > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int c = 0; c < o.clients; ++c)
    threads.emplace_back([&, c] { RunClient(c, o, url, titleId, save, stats); });
  for (auto& t : threads) t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  stopSlow = true;
  for (auto& t : slow) t.join();
  return seconds;
}

double Percentile(std::vector<double>& v, double p) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--clients" && hasValue) o.clients = std::atoi(argv[++i]);
    else if (arg == "--batches" && hasValue) o.batches = std::atoi(argv[++i]);
    else if (arg == "--save-kb" && hasValue) o.saveKb = std::atoi(argv[++i]);
    else if (arg == "--slow" && hasValue) o.slow = std::atoi(argv[++i]);
    else if (arg == "--server-pid" && hasValue) o.serverPid = std::atol(argv[++i]);
    else if (arg == "--db" && hasValue) o.db = argv[++i];
    else if (arg == "--url" && hasValue) o.url = argv[++i];
    else if (arg == "--baseline-url" && hasValue) o.baselineUrl = argv[++i];
    else if (arg == "--baseline-pid" && hasValue) o.baselinePid = std::atol(argv[++i]);
    else {
      std::fprintf(stderr,
                   "usage: server_load [--clients N] [--batches N] [--save-kb N] [--slow N] [--db URL] [--url URL]"
                   " [--server-pid PID] [--baseline-url URL [--baseline-pid PID]]\n");
      return 2;
    }
  }
  if (o.clients <= 0 || o.clients > 1000 || o.batches < 0 || o.batches > 1000 || o.saveKb < 0 || o.saveKb > 4000 ||
      o.slow < 0 || o.slow > 1000) {
    std::fprintf(stderr, "server_load: clients 1..1000, batches 0..1000, save-kb 0..4000, slow 0..1000\n");
    return 2;
  }

  std::filesystem::path folder;
  std::unique_ptr<server::GameServer> embedded;
  std::string url = o.url, titleId;
  long rssBefore = -1;
  try {
    auto config = server::ServerConfig::Load(server::DefaultBackendFolder());
    titleId = config.titleId;
    if (url.empty()) {
      if (o.db.empty()) {
        folder = std::filesystem::temp_directory_path() / ("server_load_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        o.db = "sqlite:" + (folder / "backend.db").string();
      }
      embedded = std::make_unique<server::GameServer>(config, server::Storage::Open(o.db));
      std::string error;
      if (!embedded->Start("127.0.0.1", 0, error)) throw std::runtime_error(error);
      url = embedded->Url();
      rssBefore = RssKb();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "server_load: %s\n", e.what());
    return 1;
  }
  if (!IsLoopback(url) || (!o.baselineUrl.empty() && !IsLoopback(o.baselineUrl))) {
    std::fprintf(stderr, "server_load: only loopback addresses are load-tested here\n");
    return 2;
  }

  const std::string save(static_cast<std::size_t>(o.saveKb) * 1024, 's');
  Stats stats;
  const double seconds = RunLoad(o, url, titleId, save, stats);

  auto& l = stats.latenciesMs;
  auto pctOf = [](std::vector<double>& v, double p) { return Percentile(v, p); };
  std::sort(l.begin(), l.end());
  auto pct = [&](double p) { return pctOf(l, p); };
  std::printf("server_load: %d clients x (login, %d journal batches, a %d KB save)%s on %s\n", o.clients, o.batches,
              o.saveKb, o.slow > 0 ? (" beside " + std::to_string(o.slow) + " slow clients").c_str() : "",
              o.url.empty() ? o.db.c_str() : url.c_str());
  std::printf("  requests %zu in %.2f s: %.0f req/s\n", l.size(), seconds, static_cast<double>(l.size()) / seconds);
  // The goals: 200 clients p99 under 50 ms, 1,000 under 150 ms, the normal
  // ones beside slow ones under 100 ms.
  const double goalMs = o.slow > 0 ? 100 : o.clients > 200 ? 150 : 50;
  const double p99 = pct(0.99);
  std::printf("  latency ms: p50 %.2f, p99 %.2f (goal under %.0f: %s), max %.2f\n", pct(0.50), p99, goalMs,
              Verdict(p99 < goalMs), l.empty() ? 0.0 : l.back());
  for (auto& [route, times] : stats.byRoute)
    std::printf("    %-22s n %5zu  p50 %7.2f  p99 %7.2f ms\n", route.c_str(), times.size(), pctOf(times, 0.50),
                pctOf(times, 0.99));
  std::printf("  errors %d, inventories lost or doubled %d (goal 0 and 0: %s)%s%s\n", stats.errors.load(),
              stats.wrongInventories.load(), Verdict(stats.errors == 0 && stats.wrongInventories == 0),
              stats.firstError.empty() ? "" : "; first: ", stats.firstError.substr(0, 200).c_str());
  if (o.serverPid > 0) {
    // The goal: under 50 MB at 1,000 clients.
    const long peakKb = StatusKb(std::to_string(o.serverPid), "VmHWM");
    std::printf("  server process memory: peak %ld KB, now %ld KB (goal under 51200 KB: %s)\n", peakKb,
                StatusKb(std::to_string(o.serverPid), "VmRSS"), Verdict(peakKb >= 0 && peakKb < 50 * 1024));
  }
  bool baselineOk = true;
  if (!o.baselineUrl.empty()) {
    // The same load on the code before, right after: the figures beside
    // each other come from the same minutes of the machine.
    Stats before;
    const double beforeSeconds = RunLoad(o, o.baselineUrl, titleId, save, before);
    const double beforeP99 = Percentile(before.latenciesMs, 0.99);
    std::printf("  baseline %s: p50 %.2f, p99 %.2f ms, %.0f req/s, errors %d, inventories lost or doubled %d;"
                " this server's p99 %.2f times the baseline's\n",
                o.baselineUrl.c_str(), Percentile(before.latenciesMs, 0.50), beforeP99,
                static_cast<double>(before.latenciesMs.size()) / beforeSeconds, before.errors.load(),
                before.wrongInventories.load(), beforeP99 > 0 ? p99 / beforeP99 : 0.0);
    for (auto& [route, times] : before.byRoute)
      std::printf("    baseline %-22s n %5zu  p50 %7.2f  p99 %7.2f ms\n", route.c_str(), times.size(),
                  Percentile(times, 0.50), Percentile(times, 0.99));
    if (o.baselinePid > 0)
      std::printf("  baseline process memory: peak %ld KB\n", StatusKb(std::to_string(o.baselinePid), "VmHWM"));
    baselineOk = before.errors == 0 && before.wrongInventories == 0;
    if (!baselineOk) std::printf("  baseline errors; first: %s\n", before.firstError.substr(0, 200).c_str());
  }
  if (embedded) {
    std::printf("  process memory (server and clients): %ld KB before, %ld KB after\n", rssBefore, RssKb());
    embedded->Stop();
  }
  if (!folder.empty()) std::filesystem::remove_all(folder);
  return stats.errors == 0 && stats.wrongInventories == 0 ? 0 : 1;
}
