#pragma once
// Per-level rules that act after the player's moves: the three controllers that
// turn the board's gravity every few moves.

#include <cstdint>

#include "board/GravityDirect.h"
#include "level/CurrentLevelLink.h"

namespace engine {
class RandomStream;
}

class StepsCtrls {
 public:
  class StepsCtrlBase : public CurrentLevel::IStepsCtrl {
   public:
    void FirstRun() override {}
    void OnProcessCombo(int) override {}
    void OnProcessSuperCombo(int) override {}
  };

  // Shared by the three: counts the player's real moves and changes the
  // grid's default gravity when the period is over.
  class GravityStepsCtrl : public StepsCtrlBase {
   public:
    void Init(CurrentLevel::ILinkCtrl* linkCtrl) override;
    void FirstRun() override;
    void OnPlayerStep(TurnStarter::TurnMode mode, bool tryStep) override;

    int64_t CountSteps() const { return countSteps; }
    int32_t StepsToChangeGravity() const { return stepsToChangeGravity; }

   protected:
    virtual int32_t Period() const = 0;
    virtual GravityDirect NextGravity(GravityDirect current) = 0;
    // Only the clockwise and up-down controllers remember their gravity.
    virtual bool KeepsCurrentGravity() const { return true; }

    CurrentLevel::ILinkCtrl* linkCtrl = nullptr;
    int64_t countSteps = 0;
    int32_t stepsToChangeGravity = 0;
    GravityDirect currentGravity = GravityDirect::Undefined;
  };

  class StepsCtrl_GravityClockwiseSwitch1Turn : public GravityStepsCtrl {
   public:
    static constexpr int32_t GravityChangePeriod = 1;

   protected:
    int32_t Period() const override { return GravityChangePeriod; }
    GravityDirect NextGravity(GravityDirect current) override;
  };

  class StepsCtrl_GravityUpDownSwitch2Turn : public GravityStepsCtrl {
   public:
    static constexpr int32_t GravityChangePeriod = 2;

   protected:
    int32_t Period() const override { return GravityChangePeriod; }
    GravityDirect NextGravity(GravityDirect current) override;
  };

  class StepsCtrl_RandomGravity : public GravityStepsCtrl {
   public:
    static constexpr int32_t GravityChangePeriod = 3;
    // Draws from the game stream unless told otherwise.
    explicit StepsCtrl_RandomGravity(engine::RandomStream* random = nullptr) : random_(random) {}

   protected:
    int32_t Period() const override { return GravityChangePeriod; }
    GravityDirect NextGravity(GravityDirect current) override;
    bool KeepsCurrentGravity() const override { return false; }

   private:
    engine::RandomStream* random_;
  };

  // Supplies the three controllers to the content layer's registry by name.
  static void RegisterAll();
};
