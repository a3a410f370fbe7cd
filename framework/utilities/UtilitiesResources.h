#pragma once
// Utilities: resources from the game's resource folders, and in-memory
// streams.
//
// Sprites, atlases and clips live below fixed folders ("Sprites/",
// "Animations/"), object templates below "Prefabs/"; text and raw resources
// use the path as given. Typed loads go through ResourceTraits<T>, which
// asks the engine's store for T when the store can load it and gives none
// otherwise.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"

namespace framework::Utilities {

inline constexpr std::string_view ResourcesSpritesPath = "Sprites/";
inline constexpr std::string_view ResourcesAnimationsPath = "Animations/";
inline constexpr std::string_view ResourcesPrefabsPath = "Prefabs/";

inline std::string SpritePath(std::string_view name) { return std::string(ResourcesSpritesPath) + std::string(name); }
inline std::string AnimationPath(std::string_view name) {
  return std::string(ResourcesAnimationsPath) + std::string(name);
}
inline std::string PrefabPath(std::string_view name) { return std::string(ResourcesPrefabsPath) + std::string(name); }

// How a resource of type T is loaded from a full path. Specialise it for a
// resource kind the engine's store does not know.
template <typename T, typename Store = engine::Resources>
struct ResourceTraits {
  static std::shared_ptr<T> Load(std::string_view path) {
    if constexpr (requires { Store::template Load<T>(path); }) {
      return Store::template Load<T>(path);
    } else {
      return nullptr;
    }
  }
};

template <typename Store>
struct ResourceTraits<std::string, Store> {
  static std::shared_ptr<std::string> Load(std::string_view path) {
    auto text = Store::LoadText(path);
    return text ? std::make_shared<std::string>(std::move(*text)) : nullptr;
  }
};

// ---- typed loads ----------------------------------------------------------

// The T at `name` (no prefix), or none.
template <typename T>
std::shared_ptr<T> LoadResource(std::string_view name) {
  return ResourceTraits<T>::Load(name);
}

// Lets go of a loaded resource; the store frees it once nothing holds it.
template <typename T>
void UnloadResource(std::shared_ptr<T>& resource) {
  resource.reset();
}

// Frees every resource nothing holds any more.
template <typename Store = engine::Resources>
void UnloadUnusedResources() {
  if constexpr (requires { Store::UnloadUnused(); }) Store::UnloadUnused();
}

template <typename TSprite>
std::shared_ptr<TSprite> LoadSprite(std::string_view name) {
  return LoadResource<TSprite>(SpritePath(name));
}

template <typename TAtlas>
std::shared_ptr<TAtlas> LoadSpriteAtlas(std::string_view name) {
  return LoadResource<TAtlas>(SpritePath(name));
}

// Every sprite of the atlas "Sprites/" + name; false with no sprites when the
// atlas is missing. The atlas itself is let go, its sprites stay usable.
template <typename TAtlas, typename TSprite>
bool TryLoadSpritesFromAtlas(std::string_view name, std::optional<std::vector<TSprite>>& sprites) {
  sprites.reset();
  auto atlas = LoadSpriteAtlas<TAtlas>(name);
  if (!atlas) return false;
  sprites.emplace(atlas->GetSprites());
  UnloadResource(atlas);
  return true;
}

// The atlas's sprite by name; atlasPath is a full path (no prefix added).
template <typename TAtlas>
auto LoadSpriteFromAtlas(std::string_view spriteName, std::string_view atlasPath)
    -> decltype(std::declval<TAtlas&>().GetSprite(spriteName)) {
  auto atlas = LoadResource<TAtlas>(atlasPath);
  if (!atlas) return {};
  return atlas->GetSprite(spriteName);
}

// The whole text of a text resource, or none.
std::optional<std::string> LoadText(std::string_view name);

template <typename TClip>
std::shared_ptr<TClip> LoadAnimationClip(std::string_view name) {
  return LoadResource<TClip>(AnimationPath(name));
}

// ---- object templates -----------------------------------------------------

// An object template below "Prefabs/".
struct PrefabTemplate {
  std::string path;
  // A new copy under `parent`, keeping the template's local placement.
  engine::GameObject* Instantiate(engine::Transform* parent = nullptr) const;
};

// The template at "Prefabs/" + name, or none.
std::optional<PrefabTemplate> LoadPrefab(std::string_view name);

// A new copy of the template "Prefabs/" + name under `parent`, as its root's
// T component (nullptr when the root has none). A missing template throws
// NullReferenceException.
engine::GameObject* LoadInstantiatePrefabObject(std::string_view name, engine::Transform* parent);

template <typename T>
T* LoadInstantiatePrefab(std::string_view name, engine::Transform* parent) {
  engine::GameObject* root = LoadInstantiatePrefabObject(name, parent);
  if constexpr (std::is_same_v<T, engine::GameObject>) return root;
  else return root->GetComponent<T>();
}

// ---- streams --------------------------------------------------------------

// A readable stream over the UTF-8 text, at position 0.
std::stringstream GenerateStreamFromString(std::string_view s);
// A readable stream over the bytes, at position 0.
std::stringstream GenerateStreamFromBytes(std::span<const std::uint8_t> b);

}  // namespace framework::Utilities
