#pragma once
// The per-step rule object a level may carry (gravity switching and the like).

#include "match/TurnStarter.h"

class CurrentLevel {
 public:
  class ILinkCtrl;

  class IStepsCtrl {
   public:
    virtual ~IStepsCtrl() = default;
    virtual void Init(ILinkCtrl* linkCtrl) = 0;
    virtual void FirstRun() = 0;
    virtual void OnProcessCombo(int matchesCount) = 0;
    virtual void OnProcessSuperCombo(int matchesCount) = 0;
    virtual void OnPlayerStep(TurnStarter::TurnMode mode, bool tryStep) = 0;
  };
};
