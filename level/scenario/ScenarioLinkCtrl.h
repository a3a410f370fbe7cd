#pragma once
// The level scene's collaborators a scenario reaches through; the level
// controller fills it at scene start.

#include <cstdint>

class AccountManager;
class AnalyticsHelper;
class BaseRecognizer;
class EventsOfBuildersCtrl;
class GridCtrl;
class GridView;
class IScenarioHud;
class Level;
class LevelGameCtrl;
class Player;
class RequiredResourceManager;
class SaveManager;
class TurnStarter;

// The HUD parts a step lifts above the board's dimming.
enum class ScenarioHudPart : int32_t { Boosts = 0, Tape = 1, Left = 2, MovesCounter = 3, Shift = 4 };

struct ScenarioLinkCtrl {
  EventsOfBuildersCtrl* EventOfBuildersCtrl = nullptr;
  ::LevelGameCtrl* LevelGameCtrl = nullptr;
  RequiredResourceManager* RequredResourceManager = nullptr;
  ::GridCtrl* GridCtrl = nullptr;
  ::GridView* GridView = nullptr;
  ::Player* Player = nullptr;
  BaseRecognizer* CurrentRecognizer = nullptr;
  ::TurnStarter* TurnStarter = nullptr;
  IScenarioHud* LevelUIManager = nullptr;
  ::Level* Level = nullptr;
  ::SaveManager* SaveManager = nullptr;
  // Local clock ticks (100 ns) at the tutorial's scene start.
  int64_t TutorialStartTime = 0;
  AnalyticsHelper* Analytics = nullptr;
};
