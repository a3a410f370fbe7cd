#pragma once
// A fault in shipped content (zone, level or table files). The message names
// the file and, inside it, the part and the element that were being read, so
// that a level designer can go straight to the line.

#include <stdexcept>
#include <string>

namespace content {

class ContentError : public std::runtime_error {
 public:
  // `detail` already names the part and element where that is known.
  ContentError(std::string file, const std::string& detail)
      : std::runtime_error(file.empty() ? detail : file + ": " + detail), file_(std::move(file)), detail_(detail) {}

  const std::string& File() const { return file_; }
  const std::string& Detail() const { return detail_; }

 private:
  std::string file_;
  std::string detail_;
};

// An ordinary reading failure inside one element: a missing element or
// attribute, a value that does not parse. The message starts with the
// element's path.
class XmlReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace content
