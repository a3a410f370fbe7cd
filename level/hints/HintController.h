#pragma once
// The hint tour of one arena in a scene, a base of the scene UI managers:
// after a delay it shows the arena's next hint in the bubble (or, for the
// first place, in the start dialog); the Next button advances the tour, and
// when nothing is left to show the subclass hears OnStopShowHints and goes
// on with its own start. A second bubble shows one-off additional hints.

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "level/hints/HintManager.h"

class HintController {
 public:
  using HintArena = HintManager::HintArena;
  using HintPlace = LanguageManager::HintPlace;

  virtual ~HintController() = default;

  void Init(HintManager* hintManager, IHintDialog* dialog, HintArena arena, float showDelay, IHintDialog* addDialog,
            float showAddDelay);
  void SetStartHintDialog(IStartHintDialog* startDialog) { startDialog_ = startDialog; }

  // A tour whose next place this scene has no dialog for cannot advance, so
  // the scene goes on at once (its progress is kept for a scene that has one).
  void StartShowHints();
  bool IsNeedShowNextHint() const;
  bool IsNeedShowStartHint() const;
  bool IsEnabled() const { return hintManager_ && hintManager_->IsEnabled(); }
  bool IsNextHintValid() const { return hintManager_ && hintManager_->IsNextHintValid(arena_); }
  bool IsNextHintStart() const { return hintManager_ && hintManager_->IsNextHintStart(arena_); }
  static bool IsHintStart(HintPlace place) { return HintManager::IsHintStart(place); }

  void ShowNextHint();
  void ShowHints();
  void HideHints();
  void ChangeHintArena(HintArena arena);
  void PutNextHint(HintPlace place);
  void PutAddHint(HintPlace place);
  void SetEnabled(bool value, bool save);

  // The Next buttons of the tour's dialogs and of the additional bubble.
  void OnClickNext(HintPlace place);
  void StartShowAddHint(HintPlace place);
  void OnClickAddNext();

  HintArena Arena() const { return arena_; }
  IHintDialog* Dialog() const { return dialog_; }
  IHintDialog* AddDialog() const { return addDialog_; }
  IStartHintDialog* StartDialog() const { return startDialog_; }

 protected:
  virtual void OnHintClickNext(HintPlace) {}
  virtual void OnAddHintClickNext(HintPlace) {}
  virtual void ShowAddHint(HintPlace place);
  virtual void OnStartShowHints() {}
  virtual void OnStopShowHints() {}
  virtual void OnStopShowAddHints() {}
  // The scene object whose frame loop runs the two waits.
  virtual engine::Behaviour& HintRoutineHost() = 0;

 private:
  bool CanShowNextHint() const;
  engine::Routine ShowRoutine();
  engine::Routine ShowAddRoutine(HintPlace place);

  HintManager* hintManager_ = nullptr;
  IHintDialog* dialog_ = nullptr;
  HintArena arena_ = HintArena::LEVEL_MENU;
  float showDelay_ = 0;
  IStartHintDialog* startDialog_ = nullptr;
  IHintDialog* addDialog_ = nullptr;
  float showAddDelay_ = 0;
};
