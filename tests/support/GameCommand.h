#pragma once
// The built `game` executable run as a user runs it, for the tests of its
// command line: its exit status and what it printed.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace test_support {

struct GameOutcome {
  int exitCode = -1;
  std::string output;  // stderr and stdout together
  bool Says(const std::string& s) const { return output.find(s) != std::string::npos; }
};

// `env` settings ("-u HOME" first, then NAME=VALUE) go before the command; leak checks stay
// off in the child (SDL and X libraries keep memory to the end).
inline GameOutcome RunGame(const std::string& args, const std::string& env = "") {
  const std::string cmd = "env " + env + " ASAN_OPTIONS=detect_leaks=0 '" GAME_EXECUTABLE "' " + args + " 2>&1";
  GameOutcome out;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buf{};
  std::size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.output.append(buf.data(), n);
  const int status = ::pclose(pipe);
  out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

}  // namespace test_support
