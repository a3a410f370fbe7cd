#pragma once
// Errors of the view layer and the pools: an operation the object's state
// does not allow, and one a null object does not have.

#include <stdexcept>
#include <string>

namespace framework {

class InvalidOperationException : public std::logic_error {
 public:
  explicit InvalidOperationException(const std::string& message = "Operation is not valid due to the current state of the object.")
      : std::logic_error(message) {}
};

class NotImplementedException : public std::logic_error {
 public:
  explicit NotImplementedException(const std::string& message = "The method or operation is not implemented.")
      : std::logic_error(message) {}
};

}  // namespace framework
