#include "engine/Resources.h"

#include "engine/AtomicFile.h"

#ifndef GAME_DEFAULT_ASSETS_DIR
#define GAME_DEFAULT_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {
std::filesystem::path& RootStorage() {
  static std::filesystem::path root = GAME_DEFAULT_ASSETS_DIR;
  return root;
}

std::vector<std::filesystem::path>& Extra() {
#ifdef GAME_GENERATED_ASSETS_DIR
  static std::vector<std::filesystem::path> roots = {GAME_GENERATED_ASSETS_DIR};
#else
  static std::vector<std::filesystem::path> roots;
#endif
  return roots;
}

std::string Normalise(std::string_view path) {
  std::string p(path);
  while (!p.empty() && p.front() == '/') p.erase(p.begin());
  return p;
}

bool Escapes(const std::string& p) {
  // Resource paths are relative and never leave the root.
  std::filesystem::path rel(p);
  for (const auto& part : rel)
    if (part == "..") return true;
  return rel.is_absolute();
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootStorage() = std::move(root); }
const std::filesystem::path& Resources::Root() { return RootStorage(); }
void Resources::AddRoot(std::filesystem::path root) { Extra().push_back(std::move(root)); }
const std::vector<std::filesystem::path>& Resources::ExtraRoots() { return Extra(); }
void Resources::ClearExtraRoots() { Extra().clear(); }

const std::vector<std::string>& Resources::TextExtensions() {
  static const std::vector<std::string> ext = {".xml", ".json", ".txt", ".bytes", ".csv", ""};
  return ext;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        const std::vector<std::string>& extensions) {
  std::string p = Normalise(path);
  if (p.empty() || Escapes(p)) return std::nullopt;
  std::error_code ec;
  for (const auto& ext : extensions) {
    std::filesystem::path candidate = Root() / (p + ext);
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  for (const auto& root : Extra())
    for (const auto& ext : extensions) {
      std::filesystem::path candidate = root / (p + ext);
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = Resolve(path, TextExtensions());
  if (!file) return std::nullopt;
  auto text = AtomicFile::Read(*file);
  // Drop a UTF-8 byte-order mark.
  if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return text;
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(std::string_view path) {
  static const std::vector<std::string> ext = {"", ".png", ".bytes", ".bin"};
  auto file = Resolve(path, ext);
  if (!file) return std::nullopt;
  auto read = AtomicFile::Read(*file);
  if (!read) return std::nullopt;
  return std::vector<unsigned char>(read->begin(), read->end());
}

}  // namespace engine
