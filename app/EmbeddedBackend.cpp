/*
 * Points the game at a backend: a given URL is used as it stands, otherwise a server is built,
 * started on loopback and its own address published. A std::exception on that path ends in the
 * log, not at the caller, and the destructor stops a server that did start.
 */
#include "app/EmbeddedBackend.h"

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/backend/BackendEndpoint.h"
#include "server/GameServer.h"

namespace app {

void BackendHost::Start(const std::optional<std::string>& url) {
  if (url) {
    platform::backend::SetBackendUrl(*url);
    engine::Log::Engine()->info("Backend: {}", *url);
    return;
  }
  try {
    auto config = server::ServerConfig::Load(engine::Resources::Root() / "Backend");
    auto storage = server::Storage::Open("sqlite:" + (engine::App::DataFolder() / "backend.db").string());
    server_ = std::make_unique<server::GameServer>(std::move(config), std::move(storage));
    std::string error;
    // Port 0 lets the system pick a free port, so Url() is asked only after a successful start.
    if (!server_->Start("127.0.0.1", 0, error)) throw std::runtime_error(error);
    platform::backend::SetBackendUrl(server_->Url());
    engine::Log::Engine()->info("Backend: embedded server on {}", server_->Url());
  } catch (const std::exception& e) {
    // Drops a server that was built but did not start, so the destructor has nothing to stop.
    server_.reset();
    engine::Log::Engine()->error("Backend: the embedded server did not start, playing offline: {}", e.what());
  }
}

BackendHost::BackendHost() = default;

BackendHost::~BackendHost() {
  if (server_) server_->Stop();
}

}  // namespace app
