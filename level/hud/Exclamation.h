#pragma once
// The combo exclamations over the board: every second step of a combo shows
// its picture, which plays once and goes back to its pool.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/Animator.h"
#include "framework/pools/ObjectPools.h"
#include "framework/views/PooledViews.h"

// Hooked on an exclamation's animator: reports the state that ends the show.
class ExclamationMessageStateMachine {
 public:
  static constexpr const char* AnimationFinishedStateName = "AnimationDone";

  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnShowAnimationDone() = 0;
  };

  void Init(IObserver* observer) { observer_ = observer; }
  void Attach(engine::Animator& animator);
  void OnStateEnter(std::string_view stateName);

 private:
  IObserver* observer_ = nullptr;
};

class ExclamationMessageView : public framework::PooledViewOf<framework::ImageView, framework::IPooledView>,
                               public ExclamationMessageStateMachine::IObserver {
 public:
  // The animator state that plays the exclamation.
  static constexpr const char* ShowStateName = "Show";

  void Awake() override;
  void Show() override;
  void OnShowAnimationDone() override;

 private:
  ExclamationMessageStateMachine stateMachine_;
  bool attached_ = false;
};

class ExclamationCtrl : public engine::Behaviour {
 public:
  static constexpr int32_t ExclamationComboStep = 2;
  static constexpr int PoolInitialCapacity = 5;
  static constexpr int PoolInitialObjectsCount = 2;

  // ---- designer-set
  std::vector<std::shared_ptr<engine::Sprite>> exclamationSprites;
  std::string exclamationTemplate;
  engine::Ref<engine::RectTransform> exclamationContainer;

  void Init();
  void ShowComboExclamation(int32_t comboCount);

  // The exclamations on screen now, in the pool's order.
  std::vector<ExclamationMessageView*> Shown();
  int PoolCount() const { return exclamationViewsPool_ ? exclamationViewsPool_->Count() : 0; }

 private:
  ExclamationMessageView* MakeView();

  std::unique_ptr<framework::DynamicObjectPool<ExclamationMessageView>> exclamationViewsPool_;
};
