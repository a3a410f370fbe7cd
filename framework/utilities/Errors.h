#pragma once
// Exception types whose messages callers and logs rely on.

#include <stdexcept>
#include <string>

namespace framework {

// A bad argument; the message is the text callers see.
class ArgumentException : public std::invalid_argument {
 public:
  explicit ArgumentException(const std::string& message) : std::invalid_argument(message) {}
};

// An argument outside its range; carries the parameter's name.
class ArgumentOutOfRangeException : public std::out_of_range {
 public:
  ArgumentOutOfRangeException(std::string paramName, const std::string& message)
      : std::out_of_range(message), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

// A lookup of a key a table does not hold.
class KeyNotFoundException : public std::out_of_range {
 public:
  KeyNotFoundException() : std::out_of_range("The given key was not present in the dictionary.") {}
  explicit KeyNotFoundException(const std::string& message) : std::out_of_range(message) {}
};

// A required callback or object that is missing.
class NullReferenceException : public std::logic_error {
 public:
  explicit NullReferenceException(const std::string& message = "Object reference not set to an instance of an object.")
      : std::logic_error(message) {}
};

}  // namespace framework
