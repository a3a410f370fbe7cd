#pragma once
// A super-bundle level's tutorial: when a super bundle has put its special
// pieces on the board, the first of them is shown once per level record.

#include "level/tutorials/AbstractSuperElementTutorial.h"

class SuperBundleTutorial final : public AbstractSuperElementTutorial {
 public:
  explicit SuperBundleTutorial(SuperBundleType superBundleType) : superBundleType_(superBundleType) {}

  SuperBundleType BundleType() const { return superBundleType_; }

  // "super" is kept: a restart of the same level record does not show it again.
  void OnLevelSceneStarted() override { AbstractSuperElementTutorial::OnLevelSceneStarted(); }
  void OnSuperBundleStartUsing(SuperBundleType) override { TryShowSuperElementTutorial(); }
  // The level puts the bundle's pieces on the board in a routine of its own,
  // so they may be there only once their placing is over.
  void OnSuperBundleUsed(SuperBundleType) override { TryShowSuperElementTutorial(); }
  void OnTurnMatchesProcessing(TurnStarter::TurnMode) override;
  void OnTurnMatchesProcessed(TurnStarter::TurnMode) override {}
  void OnLeaveLevel() override;

 private:
  SuperBundleType superBundleType_;
};
