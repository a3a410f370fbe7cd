/*
 * Lets callers drive an effect or a trail through an interface, whether a real one or a null one
 * stands behind it. ParticleSystemView forwards to two designer-set components, which have to be
 * assigned before its methods are called. Its inner views are views of the same class, so sorting
 * and duration recurse through the whole tree, whereas playing, stopping and the single colour
 * setters address the called view's own components. SetColorData is the way to colour several
 * parts at once, since it resolves indices to views.
 */
#pragma once
// Particle effects and trails as views: ParticleSystemView drives one
// particle system, its renderer and its inner effect views as one effect;
// TrailRendererView drives a trail. Null objects stand where an effect is
// absent or an index addresses none.

#include <optional>
#include <string>
#include <vector>

#include "engine/motion/Gradient.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/motion/TrailRenderer.h"
#include "engine/render/Renderers.h"
#include "framework/collections/OrderedMap.h"
#include "framework/views/NullViews.h"
#include "framework/views/SortingViews.h"

namespace framework {

// Implemented by the real effect and by NullParticleSystemView, so GetParticleSystemView can
// return a reference for whatever index it gets and callers need no null test.
class IParticleSystemView : public virtual ISortingOrderView {
 public:
  virtual MaterialPtr Material() const = 0;
  virtual void SetMaterial(MaterialPtr value) = 0;
  virtual engine::Color MaterialMainColor() const = 0;
  virtual void SetMaterialMainColor(engine::Color value) = 0;
  virtual float Duration() const = 0;
  virtual float RotationDegrees() const = 0;
  virtual void SetRotationDegrees(float value) = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual void SetStartColor(engine::Color color) = 0;
  virtual void SetMaterialColor(const std::string& name, engine::Color color) = 0;
  virtual void SetColorOverLifetime(const engine::Gradient& gradient) = 0;
  // The struct keyword here also declares the type in this namespace; its definition follows
  // further down.
  virtual void SetColorData(const struct ParticleSystemColorData& colorData) = 0;
};

class ITrailRendererView : public virtual ISortingOrderView {
 public:
  virtual engine::TrailRenderer* TrailRenderer() const = 0;
  virtual engine::SortingGroup* SortingGroup() const = 0;
  virtual float StartWidth() const = 0;
  virtual void SetStartWidth(float value) = 0;
  virtual void ResetStartWidth() = 0;
};

// Colours for the parts of an effect, keyed by the index GetParticleSystemView takes.
struct ParticleSystemColorData {
  // Each map is optional and applied on its own; an absent one leaves that property of the effect
  // untouched. With keys -1 and 0, the first colour goes to the outer view and the second to the
  // first inner view.
  std::optional<OrderedMap<int, engine::Color>> IdxToStartColor;
  std::optional<OrderedMap<int, engine::Gradient>> IdxToColorOverLifetime;
  std::optional<OrderedMap<int, engine::Color>> IdxToMaterialMainColor;
  // The inner optional lets an index be present without colours, and SetColorData then skips it.
  // The string keys are passed on as the material's colour names.
  std::optional<OrderedMap<int, std::optional<OrderedMap<std::string, engine::Color>>>> IdxToNameToMaterialColor;
};

class ParticleSystemView : public SortingOrderView, public virtual IParticleSystemView {
 public:
  // Below the first list index, so it cannot collide with an inner view.
  static constexpr int MainParticleSystemIdx = -1;

  // ---- designer-set
  engine::Ref<engine::ParticleSystem> particleSystem;
  engine::Ref<engine::ParticleSystemRenderer> particleRenderer;
  // Raw pointers that this view does not delete. A view's place in the list is its index for
  // GetParticleSystemView. Sorting, rotation and duration visit the entries without a null test,
  // so the list must hold no null, and no view may contain itself through its inner lists, or the
  // recursion would not end.
  std::vector<ParticleSystemView*> InnerParticleSystemViewList;

  engine::ParticleSystem* ParticleSystem() const { return particleSystem.Get(); }
  engine::ParticleSystemRenderer* ParticleRenderer() const { return particleRenderer.Get(); }

  int SortingLayerID() const override { return particleRenderer->SortingLayerID(); }
  // Gives the whole tree the same layer, whereas SetSortingOrder shifts the inner views so that
  // they stay in front of or behind this one as before.
  void SetSortingLayerID(int value) override;
  int SortingOrder() const override { return particleRenderer->SortingOrder(); }
  void SetSortingOrder(int value) override;
  // Back to the designer's layer and order (inner views keep their layering).
  void ResetSortingLayerID() override { SetSortingLayerID(InitialSortingLayerID); }
  // Inner views are moved by the shift and not reset to their own initial order, so one that was
  // reordered separately keeps that difference.
  void ResetSortingOrder() override { SetSortingOrder(InitialSortingOrder); }

  MaterialPtr Material() const override { return material_; }
  void SetMaterial(MaterialPtr value) override;
  engine::Color MaterialMainColor() const override { return particleRenderer->MaterialColor(); }
  void SetMaterialMainColor(engine::Color value) override { particleRenderer->SetMaterialColor(value); }
  float Duration() const override;
  float RotationDegrees() const override;
  void SetRotationDegrees(float value) override;
  void Play() override { particleSystem->Play(); }
  void Stop() override { particleSystem->Stop(); }
  void SetStartColor(engine::Color color) override { particleSystem->startColor = color; }
  void SetMaterialColor(const std::string& name, engine::Color color) override {
    particleRenderer->SetNamedColor(name, color);
  }
  void SetColorOverLifetime(const engine::Gradient& gradient) override { particleSystem->colorOverLifetime = gradient; }
  void SetColorData(const ParticleSystemColorData& colorData) override;

  // -1: this view; a listed index: that inner view; anything else: the null effect.
  IParticleSystemView& GetParticleSystemView(int idx);

 private:
  MaterialPtr material_ = engine::Material::Default();
};

class TrailRendererView : public SortingOrderView, public virtual ITrailRendererView {
 public:
  engine::Ref<engine::TrailRenderer> trailRenderer;
  // Optional. When assigned, its layer and order are read and written in place of the trail's own,
  // so both getters and setters have to make the same choice.
  engine::Ref<engine::SortingGroup> sortingGroup;
  // The width that both resets write back; SetStartWidth leaves it unchanged.
  float InitialStartWidth = 0.2f;

  engine::TrailRenderer* TrailRenderer() const override { return trailRenderer.Get(); }
  engine::SortingGroup* SortingGroup() const override { return sortingGroup.Get(); }

  int SortingLayerID() const override;
  void SetSortingLayerID(int value) override;
  int SortingOrder() const override;
  void SetSortingOrder(int value) override;
  void ResetSortingLayerID() override { SetSortingLayerID(InitialSortingLayerID); }
  void ResetSortingOrder() override { SetSortingOrder(InitialSortingOrder); }

  float StartWidth() const override { return trailRenderer->StartWidth(); }
  void SetStartWidth(float value) override { trailRenderer->SetStartWidth(value); }
  void ResetStartWidth() override { SetStartWidth(InitialStartWidth); }
  void ResetInternals() override;
};

// Remembers the sorting values and ignores everything else an effect can be told. Because the
// instance is shared, an order set by one holder is what the others read.
class NullParticleSystemView : public NullView, public virtual IParticleSystemView {
 public:
  static NullParticleSystemView& Instance();
  static MaterialPtr NullMaterial();

  int SortingLayerID() const override { return sortingLayerID_; }
  void SetSortingLayerID(int value) override { sortingLayerID_ = value; }
  int SortingOrder() const override { return sortingOrder_; }
  void SetSortingOrder(int value) override { sortingOrder_ = value; }
  int InitialTopSortingOrder() const override { return initialTopSortingOrder_; }
  void SetInitialTopSortingOrder(int value) override { initialTopSortingOrder_ = value; }
  // Does not restore anything: after SetSortingLayerID(5) and a reset, SortingLayerID() still
  // reads 5.
  void ResetSortingLayerID() override {}
  void ResetSortingOrder() override {}

  MaterialPtr Material() const override { return NullMaterial(); }
  void SetMaterial(MaterialPtr) override {}
  engine::Color MaterialMainColor() const override { return engine::Color::White(); }
  void SetMaterialMainColor(engine::Color) override {}
  // Zero, so a caller that waits for the length of the effect has nothing to wait for.
  float Duration() const override { return 0; }
  float RotationDegrees() const override { return 0; }
  void SetRotationDegrees(float) override {}
  void Play() override {}
  void Stop() override {}
  void SetStartColor(engine::Color) override {}
  void SetMaterialColor(const std::string&, engine::Color) override {}
  void SetColorOverLifetime(const engine::Gradient&) override {}
  void SetColorData(const ParticleSystemColorData&) override {}

 protected:
  // Protected and not private, because the pooled null effect derives from this class.
  NullParticleSystemView() = default;

 private:
  int sortingLayerID_ = 0, sortingOrder_ = 0, initialTopSortingOrder_ = 0;
};

}  // namespace framework
