#pragma once
// The backend the game talks to: by default a server inside the process on
// a free loopback port, with its database in the data folder; with
// --backend URL a running game_server instead.

#include <memory>
#include <optional>
#include <string>

namespace server {
class GameServer;
}

namespace app {

class BackendHost {
 public:
  // Sets the game's backend address. Without a URL it starts the embedded
  // server; a server that cannot start is logged and the game plays offline.
  void Start(const std::optional<std::string>& url);
  BackendHost();
  ~BackendHost();
  BackendHost(const BackendHost&) = delete;
  BackendHost& operator=(const BackendHost&) = delete;

 private:
  std::unique_ptr<server::GameServer> server_;
};

}  // namespace app
