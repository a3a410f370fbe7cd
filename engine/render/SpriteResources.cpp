// Resources: pictures, sprites, atlases and fonts, cached by path.

#include <SDL_image.h>

#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {
using Cached = std::variant<std::shared_ptr<Sprite>, std::shared_ptr<SpriteAtlas>, std::shared_ptr<Font>>;
// Built on first use and shared by the loaders below. The key is the path as the caller wrote it,
// and one path holds one kind of resource at a time. std::less<> lets a string_view be looked up
// without building a string.
std::map<std::string, Cached, std::less<>>& Cache() {
  static std::map<std::string, Cached, std::less<>> cache;
  return cache;
}

// Null when the file cannot be read or decoded; the reason is logged here, so callers just pass
// the null on. The decoded surface is handed over to Texture::FromSurface, which frees or keeps
// it.
std::shared_ptr<Texture> LoadPicture(const std::filesystem::path& file) {
  auto bytes = AtomicFile::Read(file);
  if (!bytes) {
    Log::Engine()->error("Picture '{}' cannot be read", file.string());
    return nullptr;
  }
  // The stream reads straight from `bytes` without a copy, so `bytes` has to live until decoding
  // ends. The PNG loader leaves the stream open, hence the close below.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  SDL_Surface* s = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!s) {
    Log::Engine()->error("Picture '{}' is damaged or not a PNG: {}", file.string(), IMG_GetError());
    return nullptr;
  }
  return Texture::FromSurface(s, file.stem().string());
}

// Three outcomes: nullopt when the file cannot be read, a null value when it is damaged or not an
// object, else the object. Callers have to test for both failures.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file) {
  auto text = AtomicFile::Read(file);
  if (!text) return std::nullopt;
  // With exceptions switched off, a syntax error comes back as a discarded value instead of a
  // throw.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Engine()->error("'{}' is not a JSON object", file.string());
    return nlohmann::json();  // null: damaged
  }
  return j;
}

float Num(const nlohmann::json& a, std::size_t i, float fallback) {
  return a.is_array() && a.size() > i && a[i].is_number() ? a[i].get<float>() : fallback;
}

// The result refers into `j` or to the shared null, so `j` must outlive it. Null is neither array
// nor number, which lets Num and PpuOf fall back without a check of their own.
const nlohmann::json& Member(const nlohmann::json& j, const char* key) {
  static const nlohmann::json none;
  if (!j.is_object()) return none;
  const auto it = j.find(key);
  return it == j.end() ? none : *it;
}

Vector2 PivotOf(const nlohmann::json& j) {
  const auto& p = Member(j, "pivot");
  return {Num(p, 0, 0.5f), Num(p, 1, 0.5f)};
}

SpriteBorder BorderOf(const nlohmann::json& j) {
  const auto& b = Member(j, "border");
  return {Num(b, 0, 0), Num(b, 1, 0), Num(b, 2, 0), Num(b, 3, 0)};
}

// Zero and negative values count as missing. In an atlas the file's own value is the fallback for
// each entry.
float PpuOf(const nlohmann::json& j, float fallback = 100) {
  const auto& p = Member(j, "pixelsPerUnit");
  return p.is_number() && p.get<float>() > 0 ? p.get<float>() : fallback;
}

// Swaps just the last extension: "hero.png" with ".sprite.json" gives "hero.sprite.json".
std::filesystem::path Beside(const std::filesystem::path& png, const char* suffix) {
  std::filesystem::path p = png;
  p.replace_extension(suffix);
  return p;
}

// Null also when the path is cached as another kind; the loader then loads afresh and its result
// replaces that entry.
template <typename T>
std::shared_ptr<T> FromCache(std::string_view path) {
  auto it = Cache().find(path);
  if (it == Cache().end()) return nullptr;
  if (auto* p = std::get_if<std::shared_ptr<T>>(&it->second)) return *p;
  return nullptr;
}
}  // namespace

std::shared_ptr<SpriteAtlas> Resources::LoadAtlas(std::string_view path) {
  if (auto hit = FromCache<SpriteAtlas>(path)) return hit;
  auto data = Resolve(path, {".atlas.json"});
  auto png = Resolve(path, {".png"});
  if (!data || !png) {
    Log::Engine()->warn("Sprite atlas '{}' not found", path);
    return nullptr;
  }
  auto json = ReadJson(*data);
  if (!json || json->is_null() || !Member(*json, "sprites").is_array()) {
    Log::Engine()->error("Sprite atlas '{}': '{}' has no sprite list", path, data->string());
    return nullptr;
  }
  auto texture = LoadPicture(*png);
  if (!texture) return nullptr;
  const float ppu = PpuOf(*json);
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (const auto& e : (*json)["sprites"]) {
    // Entries are read with find: a missing member is no member, never a crash.
    const auto name = e.is_object() ? e.find("name") : e.end();
    const auto rect = e.is_object() ? e.find("rect") : e.end();
    if (name == e.end() || !name->is_string() || rect == e.end() || !rect->is_array()) {
      Log::Engine()->error("Sprite atlas '{}': an entry without a name or a rect", data->string());
      continue;
    }
    const auto& r = *rect;
    // The fallbacks are chosen to fail: a missing x or y becomes -1 and a missing size 0, both
    // refused by Sprite::Create. A rect of [0, 0, 16] has height 0 and is skipped, while the other
    // entries still load.
    const Rect region{Num(r, 0, -1), Num(r, 1, -1), Num(r, 2, 0), Num(r, 3, 0)};
    if (auto s = Sprite::Create(texture, region, PivotOf(e), PpuOf(e, ppu), BorderOf(e), name->get<std::string>()))
      sprites.push_back(std::move(s));
    else
      Log::Engine()->error("Sprite atlas '{}' names a region outside its picture '{}'", data->string(), png->string());
  }
  auto atlas = std::make_shared<SpriteAtlas>(std::string(path), std::move(sprites));
  Cache()[std::string(path)] = atlas;
  return atlas;
}

// A picture of its own wins over an atlas entry. A sprite from an atlas is not cached under its
// full path; the next call finds it through the cached atlas.
std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
  if (auto hit = FromCache<Sprite>(path)) return hit;
  if (auto png = Resolve(path, {".png"})) {
    auto texture = LoadPicture(*png);
    if (!texture) return nullptr;
    // With no usable settings file the empty object stays, giving a centred pivot, 100 pixels per
    // unit and no border.
    nlohmann::json meta = nlohmann::json::object();
    if (auto j = ReadJson(Beside(*png, ".sprite.json")); j && j->is_object()) meta = *j;
    const Rect all{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    auto s = Sprite::Create(texture, all, PivotOf(meta), PpuOf(meta), BorderOf(meta), texture->Name());
    if (s) Cache()[std::string(path)] = s;
    return s;
  }
  // "Atlas/Name": one sprite of an atlas.
  if (const auto slash = path.rfind('/'); slash != std::string_view::npos && Resolve(path.substr(0, slash), {".atlas.json"}))
    if (auto atlas = LoadAtlas(path.substr(0, slash)))
      if (auto s = atlas->GetSprite(path.substr(slash + 1))) return s;
  Log::Engine()->warn("Sprite '{}' not found", path);
  return nullptr;
}

std::shared_ptr<Font> Resources::LoadFont(std::string_view path) {
  if (auto hit = FromCache<Font>(path)) return hit;
  std::filesystem::path file;
  if (auto f = Resolve(path, {".ttf", ".otf"})) file = *f;
  else file = Font::StandIn(std::string(path));
  if (file.empty()) {
    Log::Engine()->error("Font '{}' not found (no file under the resources and no stand-in)", path);
    return nullptr;
  }
  auto font = Font::Open(file, std::string(path));
  if (font) Cache()[std::string(path)] = font;
  return font;
}

// Drops the cache's reference only; whoever still holds the resource keeps it alive, and the next
// load makes a second one.
void Resources::Unload(std::string_view path) {
  if (auto it = Cache().find(path); it != Cache().end()) Cache().erase(it);
}

// A count of 1 means the cache is the sole owner. Holding a sprite of an atlas does not count as
// holding the atlas, so the atlas entry can go while its sprite lives on.
void Resources::UnloadUnused() {
  std::erase_if(Cache(), [](const auto& entry) {
    return std::visit([](const auto& p) { return p.use_count() <= 1; }, entry.second);
  });
}

// An atlas counts once, however many sprites it has.
int Resources::CachedCount() { return static_cast<int>(Cache().size()); }

}  // namespace engine
