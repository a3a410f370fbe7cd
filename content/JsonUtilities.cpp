#include "content/JsonUtilities.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Resources.h"

std::optional<std::string> JsonUtilities::ReadJsonResourceContent(std::string_view path) {
  return engine::Resources::LoadText(path);
}

std::optional<std::string> JsonUtilities::ReadJsonFileContent(std::string_view path) {
  std::filesystem::path file(std::string(path) + ".json");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
