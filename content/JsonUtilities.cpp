/*
 * Fetches JSON text either from the engine's resources under the given path or from disk with
 * ".json" appended.
 */
#include "content/JsonUtilities.h"

#include "engine/AtomicFile.h"
#include "engine/Resources.h"

std::optional<std::string> JsonUtilities::ReadJsonResourceContent(std::string_view path) {
  return engine::Resources::LoadText(path);
}

std::optional<std::string> JsonUtilities::ReadJsonFileContent(std::string_view path) {
  return engine::AtomicFile::Read(std::string(path) + ".json");
}
