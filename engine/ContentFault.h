#pragma once
// Faults in the game's content files that stopped a hook or a scene build.
// The engine knows no content formats: the game tells which exceptions are
// content faults, and the app ends a run that met one with a failure status.

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class ContentFaults {
 public:
  using Classifier = std::function<bool(const std::exception&)>;
  static void SetClassifier(Classifier classifier);
  // Remembers `e` when the classifier calls it a content fault.
  static void Note(const std::exception& e);
  // What was remembered, in order.
  static const std::vector<std::string>& All();
  static void Clear();
};

}  // namespace engine
