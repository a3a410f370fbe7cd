#pragma once
// The entry of every move: owns one recognizer per turn mode, polls the
// current one every frame through a three-state machine and runs the turn
// when its hits are complete. The level controller ends the turn by calling
// OnTurnMatchesProcessed.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include <exception>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "framework/services/ComulativeBool.h"
#include "framework/utilities/Enum.h"
#include "items/StoreSubtypes.h"

class BaseRecognizer;
class BaseToolRecognizer;
struct ToolItem;
class ICellCtrl;
class ILevelGameCtrl;

class TurnStarter : public engine::Behaviour {
 public:
  enum class TurnMode : int32_t {
    Swap = 0,
    ShiftMove = 1,
    ShiftSwap = 2,
    BoostGetResources = 3,
    BoostDynamite = 4,
    Tool = 5,
    Bot = 6
  };
  enum class TurnState : int32_t { Initial = 0, Hits = 1, Process = 2 };

  TurnStarter();
  ~TurnStarter() override;

  bool TouchEnabled = false;
  framework::ComulativeBool AcceptInput{false};
  TurnState State = TurnState::Initial;
  TurnMode DefaultSimpleMode = TurnMode::Swap;
  BaseRecognizer* Recognizer = nullptr;
  std::map<TurnMode, BaseRecognizer*> TurnModeToSimpleRecognizer;
  std::map<item_subtypes::ToolType, BaseToolRecognizer*> ToolTypeToRecognizer;
  // The board cell under a screen point, handed to every recognizer Init
  // builds (the drawn board's); empty in headless play: no touches.
  std::function<ICellCtrl*(engine::Vector2 screenPosition)> PointQuery;

  bool IsProcess() const { return State == TurnState::Process; }
  bool UpToAcceptInput() const { return AcceptInput.Value() && State != TurnState::Process; }

  // Builds the swap, bot, boost and tool recognizers over the level's board
  // and finder; the level is the boosts' and tools' handler.
  void Init(ILevelGameCtrl& levelGameCtrl);
  void RegisterSimpleRecognizer(BaseRecognizer& recognizer);
  // An unregistered mode changes nothing (an error of the caller).
  void SetMode(TurnMode mode);
  void ResetMode() { SetMode(DefaultSimpleMode); }
  void SetRecognizer(BaseRecognizer& recognizer) { Recognizer = &recognizer; }
  // The tool's recognizer, armed with the item; an unregistered tool type
  // changes nothing (an error of the caller).
  void SetToolMode(const ToolItem& toolItem);
  // The level's block (false) and unblock (true) of the board input. An
  // unblock with nothing blocked is a mistake of the caller: it is reported
  // and not counted, so the next block still blocks.
  void SetAcceptInput(bool accept);

  void OnTurnMatchesProcessing();
  void OnTurnMatchesProcessed();
  engine::Routine ProcessTurn();
  // Logs the error and ends the turn as if its matches were processed; the
  // level controller calls it when the routine of its passes dies.
  void EndFailedTurn(const std::exception& error);
  engine::Routine ProcessRecognizerMatches();
  engine::Routine ProcessFinishWinSupersMatch(std::vector<ICellCtrl*> cellCtrls);

  // The per-frame poll.
  void Update() override;

 private:
  ILevelGameCtrl* levelGameCtrl_ = nullptr;
  std::vector<std::unique_ptr<BaseRecognizer>> owned_;
};
GAME_ENUM_NAMES(TurnStarter::TurnMode, Swap, ShiftMove, ShiftSwap, BoostGetResources, BoostDynamite, Tool, Bot)
GAME_ENUM_NAMES(TurnStarter::TurnState, Initial, Hits, Process)
