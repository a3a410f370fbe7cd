#pragma once
// Views kept in pools: the pooled-state helper every pooled view delegates
// to, the pooled interfaces (each only joins its bases) and the pooled view
// classes. Free hides the view, stops its animator and writes its designer
// values back (ResetInternals); the one-shot views destroy themselves on
// Free instead.

#include <cstdint>

#include "engine/Object.h"
#include "framework/pools/ObjectPools.h"
#include "framework/views/ParticleViews.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/SpriteViews.h"

namespace framework {

class IPooledView : public virtual IView, public virtual IPooledObject {};
class IPooledSpriteView : public virtual ISpriteView, public virtual IPooledView {};
class IPooledCompositeSpriteView : public virtual ICompositeSpriteView, public virtual IPooledView {};
class IPooledSortingOrderSpriteView : public virtual ISortingOrderSpriteView, public virtual IPooledSpriteView {};
class IPooledSortingOrderCompositeSpriteView : public virtual ICompositeSpriteView,
                                               public virtual IPooledSortingOrderSpriteView {};
class IPooledParticleSystemView : public virtual IParticleSystemView, public virtual IPooledView {};
class IPooledTrailRendererView : public virtual ITrailRendererView, public virtual IPooledView {};

template <typename T>
class ViewPoolHelper {
 public:
  virtual ~ViewPoolHelper() = default;

  virtual void Init(T& view) {
    view.Hide();
    free_ = true;
    lastFreeTicks_ = pool_detail::NowTicks();
  }
  virtual void Take(T& view) {
    view.Show();
    free_ = false;
  }
  virtual void Free(T& view) {
    view.Hide();
    if (view.AnimatorCtrl()) view.StopAnimator(false);
    view.ResetInternals();
    free_ = true;
    lastFreeTicks_ = pool_detail::NowTicks();
  }
  bool IsFree() const { return free_; }
  int64_t GetLastFreeTicks() const { return lastFreeTicks_; }

 private:
  bool free_ = false;
  int64_t lastFreeTicks_ = 0;
};

template <typename T>
class SpriteViewPoolHelper : public ViewPoolHelper<T> {
 public:
  void Free(T& view) override { ViewPoolHelper<T>::Free(view); }
};

// The pooled form of a view class: its pooled state lives in one helper,
// and its Free is reported to the pool that made it.
template <typename Base, typename Interface, typename HelperView = Base>
class PooledViewOf : public Base, public virtual Interface, public PoolLink {
 public:
  bool IsFree() const final { return poolHelper.IsFree(); }
  int64_t GetLastFreeTicks() const final { return poolHelper.GetLastFreeTicks(); }
  void Init() final { poolHelper.Init(*this); }
  void Take() override { poolHelper.Take(*this); }
  void Free() override {
    poolHelper.Free(*this);
    NotifyFreed();
  }
  void Destroy() final { engine::Destroy(&this->GetGameObject()); }

 protected:
  ViewPoolHelper<HelperView> poolHelper;
};

class PooledView : public PooledViewOf<View, IPooledView> {};

class PooledSpriteView : public PooledViewOf<SpriteView, IPooledSortingOrderSpriteView> {
 public:
  using PooledViewOf::Init;
  using SpriteView::Init;
};

class PooledCompositeSpriteView : public PooledViewOf<CompositeSpriteView, IPooledSortingOrderCompositeSpriteView> {};

class PooledImageView : public PooledViewOf<ImageView, IPooledSpriteView> {};

class PooledTextView : public PooledViewOf<TextView, IPooledView> {};

class PooledAudioSourceView : public PooledViewOf<AudioSourceView, IPooledView> {};

class PooledParticleSystemView : public PooledViewOf<ParticleSystemView, IPooledParticleSystemView, View> {
 public:
  // The particles stop before the effect is hidden and reset.
  void Free() override {
    Stop();
    PooledViewOf::Free();
  }
};

class PooledTrailRendererView : public PooledViewOf<TrailRendererView, IPooledTrailRendererView, View> {
 public:
  // A reused trail must not draw a streak from where it was before.
  void Free() override {
    if (trailRenderer) trailRenderer->Clear();
    PooledViewOf::Free();
  }
};

// Made for one use: always free, and Free destroys it.
template <typename Base, typename Interface>
class SinglePooledViewOf : public Base, public virtual Interface {
 public:
  bool IsFree() const final { return true; }
  int64_t GetLastFreeTicks() const final { return 0; }
  void Init() final {}
  void Take() final {}
  void Free() final { engine::Destroy(&this->GetGameObject()); }
  void Destroy() final { engine::Destroy(&this->GetGameObject()); }
};

class SinglePooledCompositeSpriteView
    : public SinglePooledViewOf<CompositeSpriteView, IPooledSortingOrderCompositeSpriteView> {};

class SinglePooledParticleSystemView : public SinglePooledViewOf<ParticleSystemView, IPooledParticleSystemView> {};

class NullPooledParticleSystemView final : public NullParticleSystemView, public virtual IPooledParticleSystemView {
 public:
  static NullPooledParticleSystemView& Instance();

  bool IsFree() const override { return false; }
  int64_t GetLastFreeTicks() const override { return 0; }
  void Init() override {}
  void Take() override {}
  void Free() override {}
  void Destroy() override {}

 private:
  NullPooledParticleSystemView() = default;
};

}  // namespace framework
