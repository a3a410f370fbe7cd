#pragma once
// The steps controllers a level file may name in <steps_controller name=...>.
// Names come from a fixed table; nothing is ever looked up or created from an
// arbitrary class name. The match engine supplies the factory of each known
// controller at start-up (Register); content only reads the names.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/GravityDirect.h"
#include "level/CurrentLevel.h"

class StepsCtrlRegistry {
 public:
  using Factory = std::function<std::shared_ptr<CurrentLevel::IStepsCtrl>()>;

  static constexpr std::string_view RandomGravity = "StepsCtrls+StepsCtrl_RandomGravity";
  static constexpr std::string_view GravityUpDownSwitch2Turn = "StepsCtrls+StepsCtrl_GravityUpDownSwitch2Turn";
  static constexpr std::string_view GravityClockwiseSwitch1Turn = "StepsCtrls+StepsCtrl_GravityClockwiseSwitch1Turn";

  // The three controller names, in a fixed order.
  static std::span<const std::string_view> KnownNames();
  static bool IsKnown(std::string_view name);
  // The gravities a controller of that name may turn the board to; none for
  // an unknown name. The part needs spawn and stop cells for each of them.
  static std::vector<GravityDirect> GravitiesOf(std::string_view name);

  // Sets the factory of a known name; an unknown name throws std::invalid_argument.
  static void Register(std::string_view name, Factory factory);
  // Forgets every factory (tests).
  static void Reset();

  enum class Result { Created, Unregistered, Unknown };
  // A new controller for a known, registered name.
  static std::shared_ptr<CurrentLevel::IStepsCtrl> Create(std::string_view name, Result& result);
};
