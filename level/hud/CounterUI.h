#pragma once
// The HUD's moves counter: a label over the number of moves left, which
// bounces in a loop while few are left; on timed levels the same place
// shows the time left instead.

#include <cstdint>

#include "engine/ui/Text.h"
#include "framework/players/AnimationPlayers.h"
#include "framework/views/View.h"
#include "level/LevelHud.h"

class CommonData;

class CounterUI : public framework::View, public ICounterUI {
 public:
  // ---- designer-set
  engine::Ref<engine::Text> StepCounterText;
  engine::Ref<framework::SingleAnimationPlayer> StepCounterAnimationPlayer;
  engine::Ref<engine::Text> StepsText;
  engine::Ref<engine::GameObject> StepPanel;
  // The timed levels' clock in the moves panel's place.
  engine::Ref<engine::GameObject> TimerPanel;
  engine::Ref<engine::Text> TimerText;

  void Init(CommonData& commonData);
  void BounceStepCounter();

  // ---- ICounterUI
  void SelectStepAndTimer(bool isSetStep) override;
  void SetStepCounter(int32_t count) override;
  void SetTimer(int32_t seconds) override;
  void StartBounce() override { BounceStepCounter(); }
  void StopBounce() override;

  bool IsBouncing() const;
};
