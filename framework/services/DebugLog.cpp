/*
 * Sends a text to the debug logger, then appends it with a local time stamp and the call stack to
 * a file in the data folder.
 */
#include <chrono>
#include <ctime>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "framework/services/DebugUtilities.h"

namespace framework::DebugUtilities {

std::filesystem::path LogFilePath() { return engine::App::DataFolder() / "debug_utilities_log.txt"; }

void LogWithFile(std::string_view logString) {
  engine::Log::Get("debug")->info("{}", logString);
  std::tm local = engine::WallClock::LocalTime();
  char stamp[64];
  std::strftime(stamp, sizeof stamp, "%d.%m.%Y %H:%M:%S", &local);
  std::string text = fmt::format("[{}]\n{}\n{}\n", stamp, logString, CurrentStackTrace());
  auto path = LogFilePath();
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (!out) throw std::runtime_error("Cannot open the developer log " + path.string());
  out << text;
  // Stream output is buffered, so without the flush the check below could pass before a failed
  // write shows up.
  out.flush();
  if (!out) throw std::runtime_error("Cannot write the developer log " + path.string());
}

}  // namespace framework::DebugUtilities
