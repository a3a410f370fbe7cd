#pragma once
// The collapse dispatcher of one level board and the context its collapsers
// share: the two collapser tables, the observers and the board's record rules.

#include <memory>
#include <vector>

#include "match/BaseCollapser.h"
#include "match/BaseSpecialCollapser.h"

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
  static bool CheckSuitableCellForMix(const ICellCtrl& cellCtrl);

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
