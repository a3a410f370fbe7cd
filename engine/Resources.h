#pragma once
// The resource store: resources by extensionless path under the assets root
// ("Zones/zone0/Zone_Info" finds assets/Zones/zone0/Zone_Info.xml), then
// under the folder of resources the build generates (sounds, art).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
 public:
  // The folder resources are read from; tests point it at fixtures.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();
  // The build tree's generated resources; searched after the root.
  static void SetGeneratedRoot(std::filesystem::path root);
  static const std::filesystem::path& GeneratedRoot();

  // Text of the first file matching path + one of the text extensions; none
  // when absent.
  static std::optional<std::string> LoadText(std::string_view path);
  // Raw bytes of path + any extension (or the exact file name); none when absent.
  static std::optional<std::vector<unsigned char>> LoadBytes(std::string_view path);
  // The file a path resolves to, if any.
  static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                      const std::vector<std::string>& extensions);
  static const std::vector<std::string>& TextExtensions();
};

}  // namespace engine
