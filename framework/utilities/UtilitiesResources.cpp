#include "framework/utilities/UtilitiesResources.h"

#include "framework/utilities/Errors.h"

namespace framework::Utilities {

std::optional<std::string> LoadText(std::string_view name) { return engine::Resources::LoadText(name); }

engine::GameObject* PrefabTemplate::Instantiate(engine::Transform* parent) const {
  return engine::Templates::Instantiate(path, parent);
}

std::optional<PrefabTemplate> LoadPrefab(std::string_view name) {
  std::string path = PrefabPath(name);
  if (!engine::Templates::Has(path)) return std::nullopt;
  return PrefabTemplate{std::move(path)};
}

engine::GameObject* LoadInstantiatePrefabObject(std::string_view name, engine::Transform* parent) {
  auto prefab = LoadPrefab(name);
  if (!prefab) throw NullReferenceException("The Object you want to instantiate is null: " + PrefabPath(name));
  engine::GameObject* root = prefab->Instantiate(parent);
  if (root == nullptr) throw NullReferenceException("The Object you want to instantiate is null: " + prefab->path);
  return root;
}

std::stringstream GenerateStreamFromString(std::string_view s) {
  std::stringstream stream(std::string(s), std::ios::in | std::ios::out | std::ios::binary);
  stream.seekg(0);
  return stream;
}

std::stringstream GenerateStreamFromBytes(std::span<const std::uint8_t> b) {
  std::stringstream stream(std::string(reinterpret_cast<const char*>(b.data()), b.size()),
                           std::ios::in | std::ios::out | std::ios::binary);
  stream.seekg(0);
  return stream;
}

}  // namespace framework::Utilities
