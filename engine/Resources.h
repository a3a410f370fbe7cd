#pragma once
// The resource store: resources by extensionless path under the assets root
// ("Zones/zone0/Zone_Info" finds assets/Zones/zone0/Zone_Info.xml).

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
