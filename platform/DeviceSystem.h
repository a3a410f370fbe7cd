#pragma once
// What the device tells of its operating system, its network and its terminal.

#include <string>

namespace platform {

// The system's name and release ("Linux 6.1.0"), or "Linux" when it cannot be read.
std::string OperatingSystemName();

// Whether a network interface is up and running: a loopback one, or one
// that is not.
bool AnyNetworkInterfaceUp(bool loopback);

// Whether the process's error output is a terminal (not a file or a pipe).
bool ErrorOutputIsTerminal();

}  // namespace platform
