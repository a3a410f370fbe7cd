/*
 * Runs a turn from its first hit to its processed matches. Update polls the current recognizer and
 * moves State from Initial through Hits to Process; the last step starts ProcessTurn, which lets
 * the recognizer do its own work and then hands its matches to the level. OnTurnMatchesProcessed
 * closes the circle by putting State back to Initial and the mode back to the default. Init has to
 * run first, since it sets the level pointer and the recognizers that a turn relies on.
 */
#include "match/TurnStarter.h"

#include "board/ICellCtrl.h"
#include "engine/Log.h"
#include "level/ILevelGameCtrl.h"
#include "items/ToolsManager.h"
#include "match/BaseRecognizer.h"
#include "match/BoostRecognizers.h"
#include "match/ShiftMoveRecognizer.h"
#include "match/ToolRecognizers.h"

TurnStarter::TurnStarter() = default;
TurnStarter::~TurnStarter() = default;

void TurnStarter::Init(ILevelGameCtrl& levelGameCtrl) {
  levelGameCtrl_ = &levelGameCtrl;
  auto& grid = levelGameCtrl.GridCtrl();
  auto& finder = levelGameCtrl.MatchCtrl();
  // The maps hold bare pointers into owned_, so a repeated Init has to rebuild them along with it;
  // ResetMode at the end replaces the old Recognizer.
  owned_.clear();
  TurnModeToSimpleRecognizer.clear();
  owned_.push_back(std::make_unique<SwapRecognizer>(grid, finder));
  owned_.push_back(std::make_unique<BotSwapRecognizer>(grid, finder));
  owned_.push_back(std::make_unique<ShiftMoveRecognizer>(grid, finder, levelGameCtrl));
  owned_.push_back(std::make_unique<BoostGetResourcesRecognizer>(grid, finder, levelGameCtrl));
  owned_.push_back(std::make_unique<BoostDynamiteRecognizer>(grid, finder, levelGameCtrl));
  // Done before the tools join owned_: they are looked up by type in SetToolMode and take no slot
  // in the mode map.
  for (auto& r : owned_) RegisterSimpleRecognizer(*r);
  ToolTypeToRecognizer.clear();
  auto addTool = [&](item_subtypes::ToolType type, std::unique_ptr<BaseToolRecognizer> tool) {
    // The pointer is read before the move below, which leaves tool empty.
    ToolTypeToRecognizer[type] = tool.get();
    owned_.push_back(std::move(tool));
  };
  using ToolType = item_subtypes::ToolType;
  addTool(ToolType::Collect, std::make_unique<CollectShapesToolRecognizer>(grid, finder, levelGameCtrl));
  addTool(ToolType::Feather, std::make_unique<ShapeChangeToolRecognizer>(grid, finder, levelGameCtrl));
  addTool(ToolType::MagicWand, std::make_unique<MagicWandToolRecognizer>(grid, finder, levelGameCtrl));
  addTool(ToolType::Net, std::make_unique<ShapeDisableToolRecognizer>(grid, finder, levelGameCtrl));
  addTool(ToolType::DynamiteStick, std::make_unique<DynamiteStickToolRecognizer>(grid, finder, levelGameCtrl));
  for (auto& recognizer : owned_) recognizer->Query = PointQuery;
  TouchEnabled = true;
  AcceptInput = framework::ComulativeBool(false);
  AcceptInput.SetValue(true);
  DefaultSimpleMode = TurnMode::Swap;
  State = TurnState::Initial;
  ResetMode();
}

void TurnStarter::RegisterSimpleRecognizer(BaseRecognizer& recognizer) {
  TurnModeToSimpleRecognizer[recognizer.Mode] = &recognizer;
}

void TurnStarter::SetMode(TurnMode mode) {
  auto it = TurnModeToSimpleRecognizer.find(mode);
  if (it == TurnModeToSimpleRecognizer.end()) {
    engine::Log::Engine()->error("TurnStarter: no recognizer for mode {}", framework::EnumToString(mode));
    return;
  }
  Recognizer = it->second;
}

void TurnStarter::SetToolMode(const ToolItem& toolItem) {
  auto it = ToolTypeToRecognizer.find(toolItem.Type);
  if (it == ToolTypeToRecognizer.end()) {
    engine::Log::Engine()->error("TurnStarter: no recognizer for tool {}", framework::EnumToString(toolItem.Type));
    return;
  }
  // Armed before it becomes current, so Update does not poll it with the previous item.
  it->second->Init(toolItem);
  Recognizer = it->second;
}

void TurnStarter::SetAcceptInput(bool accept) {
  if (accept && AcceptInput.Count() >= 1) {
    engine::Log::Engine()->error("TurnStarter: input unblocked more often than blocked ({})", AcceptInput.ToString());
    return;
  }
  AcceptInput.SetValue(accept);
}

void TurnStarter::Update() {
  // Blocking the input in mid-turn only pauses the polling: State and Recognizer stay as they are,
  // and a running ProcessTurn is not held up by this check.
  if (!TouchEnabled || !AcceptInput.Value() || Recognizer == nullptr) return;
  switch (State) {
    case TurnState::Initial:
      // One transition per call: the hits are polled in the next Update at the earliest.
      if (Recognizer->OnInitialState()) {
        State = TurnState::Hits;
        levelGameCtrl_->OnTurnHitting();
      }
      break;
    case TurnState::Hits:
      if (Recognizer->OnHitsState()) {
        // Set before the routine starts, so that a turn ending at once is not put back into
        // Process afterwards.
        State = TurnState::Process;
        StartRoutine(ProcessTurn());
      }
      break;
    case TurnState::Process:
      break;
  }
}

engine::Routine TurnStarter::ProcessTurn() {
  try {
    co_await Recognizer->OnTurnProcessing(*levelGameCtrl_);
    co_await ProcessRecognizerMatches();
  } catch (const engine::RoutineAbortedError&) {
    throw;  // the board is going away: nothing left to end
  } catch (const std::exception& e) {
    EndFailedTurn(e);
  }
}

void TurnStarter::EndFailedTurn(const std::exception& error) {
  // A turn that dies halfway still ends, or the board would never take a move again.
  engine::Log::Engine()->error("TurnStarter: the turn failed and is ended: {}", error.what());
  // State and mode are reset before the level hears of the end, the same order as for a turn
  // without matches.
  OnTurnMatchesProcessed();
  levelGameCtrl_->OnTurnProcessed();
}

engine::Routine TurnStarter::ProcessRecognizerMatches() {
  levelGameCtrl_->EnsureGamePointOfNoReturn();
  if (!Recognizer->Matches().empty()) {
    OnTurnMatchesProcessing();
    co_await levelGameCtrl_->ProcessMatches(Recognizer->Mode, Recognizer->Matches(), TurnProcessData{});
  } else {
    OnTurnMatchesProcessed();
    levelGameCtrl_->OnTurnProcessed();
  }
}

void TurnStarter::OnTurnMatchesProcessing() { levelGameCtrl_->OnTurnMatchesProcessing(Recognizer->Mode); }

void TurnStarter::OnTurnMatchesProcessed() {
  // ResetMode changes Recognizer, so the finished one is kept to get both calls: OnTurnProcessed
  // before the reset, OnReseted once State is Initial again.
  BaseRecognizer* finished = Recognizer;
  if (finished) finished->OnTurnProcessed();
  State = TurnState::Initial;
  ResetMode();
  if (finished) finished->OnReseted(*levelGameCtrl_);
}

engine::Routine TurnStarter::ProcessFinishWinSupersMatch(std::vector<ICellCtrl*> cellCtrls) {
  // This turn does not come from Update, so it makes the state changes itself and borrows the
  // current recognizer, whose Mode goes to the level with the matches.
  levelGameCtrl_->OnTurnHitting();
  State = TurnState::Process;
  levelGameCtrl_->MatchCtrl().TakeMatchesTo(Recognizer->Matches(), true, cellCtrls, false);
  co_await ProcessRecognizerMatches();
}
