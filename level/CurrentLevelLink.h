#pragma once
// What the level's step rules may reach of the level: its board controller,
// the HUD's gravity indicator and the goals.

#include <cstdint>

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
