/*
 * Keeps the messages of exceptions that the installed classifier accepts, in one process-wide list
 * that grows until it is cleared. While no classifier is set, Note records nothing.
 */
#include "engine/ContentFault.h"

namespace engine {
namespace {
struct State {
  ContentFaults::Classifier classifier;
  std::vector<std::string> faults;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

void ContentFaults::SetClassifier(Classifier classifier) { S().classifier = std::move(classifier); }

void ContentFaults::Note(const std::exception& e) {
  if (S().classifier && S().classifier(e)) S().faults.emplace_back(e.what());
}

const std::vector<std::string>& ContentFaults::All() { return S().faults; }

void ContentFaults::Clear() { S().faults.clear(); }

}  // namespace engine
