#pragma once
// The collapse dispatcher of one level board and the context its collapsers
// share: the two collapser tables, the observers and the board's record rules.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "match/BaseCollapser.h"
#include "match/BlastCollapserBase.h"
#include "engine/Behaviour.h"

class GridView;

class GridHelper {
 public:
  GridHelper(::GridCtrl& gridCtrl, framework::SoundManager& soundMng, framework::AnimationManager& animationMng,
             ICollapseChecker& checker, const ICollapseTargets* targets = nullptr);
  ~GridHelper();
  GridHelper(const GridHelper&) = delete;
  GridHelper& operator=(const GridHelper&) = delete;

  ::GridCtrl& GridCtrl() const { return gridCtrl_; }
  framework::SoundManager& SoundMng() const { return soundMng_; }
  framework::AnimationManager& AnimationMng() const { return animationMng_; }
  const BaseCollapser::Observers& CollapseObservers() const { return observers_; }
  const BaseCollapser::CollapserMap& TypeToCollapser() const { return typeToCollapser_; }
  const BaseCollapser::SpecialCollapserMap& TypeToSpecialCollapser() const { return typeToSpecialCollapser_; }
  ::CollapseDataGenerator& CollapseDataGenerator() { return generator_; }

  // Adding an observer twice keeps one entry.
  void AddCollapseObserver(ICollapseObserver& observer);
  void RemoveCollapseObserver(ICollapseObserver& observer);

  engine::Routine CollapseMatch(CellsMatch& match, TurnProcessData processData);
  // Exchanges random pairs of mixable pieces without lining up three, then
  // runs the level's check that a move exists.
  engine::Routine ShuffleShapes(std::function<engine::Routine()> checkPosibleMatchAndMakeItFunc);
  static bool CheckSuitableCellForMix(const ICellCtrl& cellCtrl);

  // Shows a possible move by pulsing its pieces every 2 s while the player is idle.
  class HintMatch {
   public:
    explicit HintMatch(engine::Behaviour& parent, ::GridView& view) : parent_(parent), view_(view) {}
    std::optional<std::vector<ICellCtrl*>> HintMatchCellCtrls;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    void TryStartShowHintMatchShapes();
    bool TryStopShowHintMatchShapes();
    void StartShowHintMatchShapes();
    void StopShowHintMatchShapes();
    void ResetShapeGosOpacity(const std::optional<std::vector<ICellCtrl*>>& hintCellCtrls);
    bool Running() const { return loop_.IsRunning() || pulse_.IsRunning(); }

   private:
    bool Known() const { return loopKnown_ || pulseKnown_; }
    engine::Routine LoopHintMatchShapes();
    engine::Routine AnimateHintMatchShapes(std::vector<ICellCtrl*> hintList);

    engine::Behaviour& parent_;
    ::GridView& view_;
    engine::RoutineHandle loop_;
    engine::RoutineHandle pulse_;
    bool loopKnown_ = false;
    bool pulseKnown_ = false;
    bool enabled_ = true;
    bool requestStopShowHintMatchShapes = false;
    bool requestStartShowHintMatchShapes = false;
  };

 private:
  void InitCollapsers();

  ::GridCtrl& gridCtrl_;
  framework::SoundManager& soundMng_;
  framework::AnimationManager& animationMng_;
  BaseCollapser::Observers observers_;
  BaseCollapser::CollapserMap typeToCollapser_;
  BaseCollapser::SpecialCollapserMap typeToSpecialCollapser_;
  ::CollapseDataGenerator generator_;
  std::vector<std::unique_ptr<BaseCollapser>> collapsers_;
  std::vector<std::unique_ptr<BaseSpecialCollapser>> specialCollapsers_;
};
