/*
 * Turns a resource path into a file and reads it. LoadText and LoadBytes both go through Resolve,
 * which cleans the path, refuses one that could leave the root, and tries every extension under
 * the main root and then the generated one. Both roots are read afresh on each call and nothing is
 * cached here, so a changed root counts from the next lookup.
 */
#include "engine/Resources.h"

#include "engine/AtomicFile.h"

#ifndef GAME_DEFAULT_ASSETS_DIR
#define GAME_DEFAULT_ASSETS_DIR "assets"
#endif
#ifndef GAME_GENERATED_ASSETS_DIR
#define GAME_GENERATED_ASSETS_DIR ""
#endif

namespace engine {
namespace {
std::filesystem::path& RootStorage() {
  static std::filesystem::path root = GAME_DEFAULT_ASSETS_DIR;
  return root;
}

std::filesystem::path& GeneratedStorage() {
  static std::filesystem::path root = GAME_GENERATED_ASSETS_DIR;
  return root;
}

// Without this, joining "/Zones/a" to a root would discard the root, because an absolute
// right-hand path replaces the left.
std::string Normalise(std::string_view path) {
  std::string p(path);
  while (!p.empty() && p.front() == '/') p.erase(p.begin());
  return p;
}

bool Escapes(const std::string& p) {
  // Resource paths are relative and never leave the root.
  std::filesystem::path rel(p);
  // Compares whole components, so "a..b" is accepted while "a/../b" is refused even though it
  // would stay inside.
  for (const auto& part : rel)
    if (part == "..") return true;
  return rel.is_absolute();
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootStorage() = std::move(root); }
const std::filesystem::path& Resources::Root() { return RootStorage(); }
void Resources::SetGeneratedRoot(std::filesystem::path root) { GeneratedStorage() = std::move(root); }
const std::filesystem::path& Resources::GeneratedRoot() { return GeneratedStorage(); }

const std::vector<std::string>& Resources::TextExtensions() {
  // The order decides between files of the same name: .xml wins over .json.
  static const std::vector<std::string> ext = {".xml", ".json", ".txt", ".bytes", ".csv", ""};
  return ext;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        const std::vector<std::string>& extensions) {
  std::string p = Normalise(path);
  if (p.empty() || Escapes(p)) return std::nullopt;
  std::error_code ec;
  // The root is the outer loop, so any match under the main root, whatever its extension, beats
  // one in the generated folder.
  for (const auto* root : {&Root(), &GeneratedRoot()}) {
    if (root->empty()) continue;
    for (const auto& ext : extensions) {
      std::filesystem::path candidate = *root / (p + ext);
      // Folders do not match, and an error counts as no match, so the search goes on.
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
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
