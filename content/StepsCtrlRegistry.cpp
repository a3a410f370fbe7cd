/*
 * Keeps one factory for each controller name in a fixed table of three. Register and Create both
 * find the slot through IndexOf, so a name outside the table cannot gain a factory. Create tells
 * through its result whether a name is unknown or merely has no factory yet.
 */
#include "content/StepsCtrlRegistry.h"

#include <array>
#include <stdexcept>

namespace {

// The position of a name here is also the index of its factory, so both arrays must keep the same
// length.
constexpr std::array<std::string_view, 3> kNames{StepsCtrlRegistry::RandomGravity,
                                                 StepsCtrlRegistry::GravityUpDownSwitch2Turn,
                                                 StepsCtrlRegistry::GravityClockwiseSwitch1Turn};

// The local static is built on first use, so factories can be registered even during static
// initialization of other files.
std::array<StepsCtrlRegistry::Factory, 3>& Factories() {
  static std::array<StepsCtrlRegistry::Factory, 3> factories;
  return factories;
}

std::optional<std::size_t> IndexOf(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return i;
  return std::nullopt;
}

}  // namespace

std::span<const std::string_view> StepsCtrlRegistry::KnownNames() { return kNames; }

bool StepsCtrlRegistry::IsKnown(std::string_view name) { return IndexOf(name).has_value(); }

std::vector<GravityDirect> StepsCtrlRegistry::GravitiesOf(std::string_view name) {
  if (name == GravityUpDownSwitch2Turn) return {GravityDirect::Top, GravityDirect::Bottom};
  if (name == GravityClockwiseSwitch1Turn || name == RandomGravity)
    return {GravityDirect::Top, GravityDirect::Left, GravityDirect::Right, GravityDirect::Bottom};
  return {};
}

void StepsCtrlRegistry::Register(std::string_view name, Factory factory) {
  auto idx = IndexOf(name);
  if (!idx) throw std::invalid_argument("'" + std::string(name) + "' is not a steps controller");
  Factories()[*idx] = std::move(factory);
}

void StepsCtrlRegistry::Reset() {
  for (auto& f : Factories()) f = nullptr;
}

std::shared_ptr<CurrentLevel::IStepsCtrl> StepsCtrlRegistry::Create(std::string_view name, Result& result) {
  auto idx = IndexOf(name);
  if (!idx) {
    result = Result::Unknown;
    return nullptr;
  }
  const auto& factory = Factories()[*idx];
  if (!factory) {
    result = Result::Unregistered;
    return nullptr;
  }
  result = Result::Created;
  return factory();
}
