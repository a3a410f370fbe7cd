#include "engine/Templates.h"

#include <unordered_map>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
std::unordered_map<std::string, Templates::Builder>& Map() {
  static std::unordered_map<std::string, Templates::Builder> map;
  return map;
}
}  // namespace

void Templates::Register(std::string path, Builder builder) { Map()[std::move(path)] = std::move(builder); }

bool Templates::Has(std::string_view path) { return Map().count(std::string(path)) > 0; }

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
  auto it = Map().find(std::string(path));
  if (it == Map().end() || !it->second) {
    Log::Engine()->error("No object template '{}'", path);
    return nullptr;
  }
  Builder build = it->second;
  World& world = World::Current();
  world.BeginBuild();
  GameObject* root = nullptr;
  try {
    root = build(parent);
  } catch (...) {
    world.EndBuild();
    throw;
  }
  world.EndBuild();
  return root;
}

void Templates::Clear() { Map().clear(); }

}  // namespace engine
