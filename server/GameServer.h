#pragma once
// The game's backend: accounts with their device and social identities,
// session tokens, the cloud save file with its versions, title data, A/B
// data, the catalogue, the server inventory with its balances, read-only
// data, player events and the cloud functions, over HTTP and JSON.
//
//   GameServer server(config, Storage::Open("sqlite:/some/file.db"));
//   server.Start("127.0.0.1", 0);   // port 0: any free port
//   ... server.Url() ...
//   server.Stop();

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "server/ServerConfig.h"
#include "server/Storage.h"

namespace server {

class HttpServer;
class WorkerPool;

class GameServer {
 public:
  GameServer(ServerConfig config, std::unique_ptr<Storage> storage);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds and starts answering on a thread of its own; false (with the
  // reason in error) when the address cannot be bound.
  bool Start(const std::string& host, int port, std::string& error);
  // Answers on the calling thread until Stop (the game_server executable).
  bool Listen(const std::string& host, int port, std::string& error);
  void Stop();

  int Port() const { return port_; }
  std::string Url() const;
  const ServerConfig& Config() const { return config_; }
  Storage& Store() { return *storage_; }

  // The next `times` answers of `path` are the error `code` (test switch).
  void ScriptError(const std::string& path, int code, int times);
  void ClearScriptedErrors();

 private:
  class Api;
  bool Bind(const std::string& host, int port, std::string& error);
  // A scripted error for this path, if one waits.
  int TakeScriptedError(const std::string& path);

  ServerConfig config_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<Api> api_;
  std::unique_ptr<HttpServer> http_;
  WorkerPool& ReadWorkers() { return readWorkers_ ? *readWorkers_ : *workers_; }

  // Destroyed first: their jobs answer through the transport.
  std::unique_ptr<WorkerPool> workers_, readWorkers_;
  std::string host_ = "127.0.0.1";
  std::atomic<int> port_{0};
  std::mutex scriptMutex_;
  std::map<std::string, std::deque<int>> scripted_;
};

}  // namespace server
