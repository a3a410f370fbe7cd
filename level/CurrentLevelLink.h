#pragma once
// What the level's step rules may reach of the level: its board controller,
// the HUD's gravity indicator and the goals.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/GravityDirect.h"
#include "board/ShapeType.h"
#include "level/CurrentLevel.h"

class GridCtrl;

// The HUD's gravity indicator.
class IGravityIndicator {
 public:
  virtual ~IGravityIndicator() = default;
  // The full indicator; per-direction images when the gravity changes in play.
  virtual void OnInited(GravityDirect gravity, bool volatileGravity) = 0;
  // The fraction of the period still to go.
  virtual void OnGravityProgressChanged(float progress) = 0;
  virtual void OnGravityChanged(GravityDirect gravity) = 0;
};

class CurrentLevel::ILinkCtrl {
 public:
  virtual ~ILinkCtrl() = default;
  virtual GridCtrl* GetGridCtrl() = 0;
  // The level HUD's gravity indicator; none without a HUD.
  virtual IGravityIndicator* GetGravityIndicator() = 0;
  virtual void SetRequiredResource(ShapeType type, int32_t countAvailable) = 0;
};

// The one link between the level and its step rules: the level sets the
// board, the HUD's indicator and the shape generator at its start; the rest
// passes through.
class CurrentLevel::StepsManager final : public CurrentLevel::ILinkCtrl, public CurrentLevel::IStackObserver {
 public:
  explicit StepsManager(CurrentLevel& owner) : owner_(owner) {}

  IStackObserver* StackObserver = nullptr;
  ::GridCtrl* Grid = nullptr;
  IGravityIndicator* GravityIndicator = nullptr;

  void Init(std::shared_ptr<IStepsCtrl> stepsCtrl);
  const std::shared_ptr<IStepsCtrl>& StepsCtrl() const { return stepsCtrl_; }
  void FirstRun();
  void OnPlayerStep(TurnStarter::TurnMode mode, bool tryStep);
  void OnProcessCombo(int matchesCount);
  void OnProcessSuperCombo(int matchesCount);
  void OnGameStep() {}

  ::GridCtrl* GetGridCtrl() override { return Grid; }
  IGravityIndicator* GetGravityIndicator() override { return GravityIndicator; }
  void SetRequiredResource(ShapeType type, int32_t countAvailable) override;

  bool TryPushPopToStackForGrid(ShapeGroup group) override;
  bool TryPushPopToStackForGrid(ShapeGroup group, float chance) override;
  bool TryPushPopToStackForGrid(ShapeType type) override;
  bool TryPushPopToStackForGrid(ShapeType type, float chance) override;
  void PushToStackForGrid(ShapeType type, bool shapeFromPopCtrl, std::vector<int32_t> spawnAxes) override;

 private:
  CurrentLevel& owner_;
  std::shared_ptr<IStepsCtrl> stepsCtrl_;
};
