/*
 * Gives a single renderer and a group of parts the same sprite interface, so callers need not know
 * which one they hold. SpriteView forwards to its renderer and itself keeps only initial values.
 * CompositeSpriteView reads through its main part, but its writes differ: sorting and alpha reach
 * all of SpriteViews, while sprite, material, draw size and SetColor reach the main part alone.
 * SpriteViewExtensions call back through the interface, so the overrides decide which parts
 * change.
 */
#pragma once
// World-space pictures: SpriteView over one sprite renderer, and
// CompositeSpriteView, several sprite views that behave as one picture
// (the first part is the main one). SpriteViewExtensions are the operations
// written once over any ISpriteView.

#include <vector>

#include "engine/render/Renderers.h"
#include "framework/views/SortingViews.h"
#include "framework/views/ViewInterfaces.h"

namespace framework {

// The renderer must be assigned before the forwarding calls, which do not check it. Getters ask it
// each time, so they also reflect changes made directly on the renderer.
class SpriteView : public SortingOrderView, public virtual ISortingOrderSpriteView {
 public:
  // ---- designer-set (or given by Init)
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  // Opaque white by default. ResetColor writes all four channels, so a faded sprite becomes
  // visible again.
  engine::Color initialColor = engine::Color::White();
  // ResetSize writes this in every draw mode, whereas SetDrawModeWidth and SetDrawModeHeight act
  // only on a sliced renderer.
  engine::Vector2 initialSize{1, 1};

  void Init(engine::SpriteRenderer* renderer, SpritePtr sprite);
  engine::SpriteRenderer* SpriteRenderer() const { return spriteRenderer.Get(); }
  void SetInitialColor(engine::Color value) { initialColor = value; }
  engine::Vector2 InitialSize() const { return initialSize; }

  int SortingLayerID() const override { return spriteRenderer->SortingLayerID(); }
  void SetSortingLayerID(int value) override { spriteRenderer->SetSortingLayerID(value); }
  int SortingOrder() const override { return spriteRenderer->SortingOrder(); }
  void SetSortingOrder(int value) override { spriteRenderer->SetSortingOrder(value); }
  // The initial values are public and inherited; a change to them shows only at the next reset.
  void ResetSortingLayerID() override { SetSortingLayerID(InitialSortingLayerID); }
  void ResetSortingOrder() override { SetSortingOrder(InitialSortingOrder); }

  engine::Color InitialColor() const override { return initialColor; }
  SpritePtr Sprite() const override { return spriteRenderer->GetSprite(); }
  void SetSprite(SpritePtr value) override { spriteRenderer->SetSprite(std::move(value)); }
  float PixelWidth() const override;
  float PixelHeight() const override;
  float PixelsPerUnit() const override;
  engine::Vector2 BoundsSize() const override;
  // Half of BoundsSize: bounds of 3 by 2 give 1.5 by 1.
  engine::Vector2 BoundsExtents() const override { return BoundsSize() * 0.5f; }
  float DrawModeWidth() const override;
  void SetDrawModeWidth(float value) override;
  float DrawModeHeight() const override;
  void SetDrawModeHeight(float value) override;
  bool IsDrawModeSimple() const override { return spriteRenderer->DrawMode() == engine::SpriteDrawMode::Simple; }
  bool IsDrawModeSliced() const override { return spriteRenderer->DrawMode() == engine::SpriteDrawMode::Sliced; }
  MaterialPtr Material() const override { return spriteRenderer->GetMaterial(); }
  void SetMaterial(MaterialPtr value) override { spriteRenderer->SetMaterial(std::move(value)); }
  engine::Color Color() const override { return spriteRenderer->GetColor(); }
  void SetColor(engine::Color value) override { spriteRenderer->SetColor(value); }
  float ColorAlpha() const override;
  void SetColorAlpha(float value) override;
  void ResetColor() override;
  void ResetSize() { spriteRenderer->SetSize(initialSize); }
  void ResetInternals() override;
};

// The list needs a non-null first entry before a getter that goes through Main() is called. Loops
// call the parts without a check, so later entries must not be null either. The pointers are raw
// and confer no ownership: a part has to stay alive while it is listed.
class CompositeSpriteView : public SortingOrderView, public virtual ISortingOrderCompositeSpriteView {
 public:
  // ---- designer-set
  std::vector<SpriteView*> SpriteViews;            // at least one; [0] is the main part
  std::vector<SpriteView*> AdditionalSpriteViews;  // reset with the view only
  // Optional, and tested before each use. When present it receives the sorting values in addition
  // to the parts.
  engine::Ref<engine::SortingGroup> sortingGroup;
  // What InitialColor returns. The member ResetColor does not use it, since each part goes back to
  // its own initial colour.
  engine::Color initialColor = engine::Color::White();

  engine::SortingGroup* SortingGroup() const { return sortingGroup.Get(); }
  const std::vector<SpriteView*>& GetSpriteViews() const override { return SpriteViews; }
  const std::vector<SpriteView*>& GetAdditionalSpriteViews() const override { return AdditionalSpriteViews; }

  // Read from the main part, never from the group, so a value set directly on the group does not
  // show here.
  int SortingLayerID() const override { return Main().SortingLayerID(); }
  void SetSortingLayerID(int value) override;
  int SortingOrder() const override { return Main().SortingOrder(); }
  void SetSortingOrder(int value) override;
  int InitialTopSortingOrder() const override { return initialTopSortingOrder_; }
  // Replaces the stored value, even with a lower one. When set before Start it acts as a floor for
  // the value determined there.
  void SetInitialTopSortingOrder(int value) override { initialTopSortingOrder_ = value; }
  void ResetSortingLayerID() override;
  void ResetSortingOrder() override;

  void ResetLocalPosition() override;
  void ResetLocalEulerAngles() override;
  void ResetLocalScale() override;
  void ResetInternals() override;

  engine::Color InitialColor() const override { return initialColor; }
  SpritePtr Sprite() const override { return Main().Sprite(); }
  // Swaps the picture of the main part only; the other parts keep their sprites.
  void SetSprite(SpritePtr value) override { Main().SetSprite(std::move(value)); }
  float PixelWidth() const override;
  float PixelHeight() const override;
  float PixelsPerUnit() const override { return Main().PixelsPerUnit(); }
  engine::Vector2 BoundsSize() const override { return Main().BoundsSize(); }
  engine::Vector2 BoundsExtents() const override { return Main().BoundsExtents(); }
  float DrawModeWidth() const override { return Main().DrawModeWidth(); }
  void SetDrawModeWidth(float value) override { Main().SetDrawModeWidth(value); }
  float DrawModeHeight() const override { return Main().DrawModeHeight(); }
  void SetDrawModeHeight(float value) override { Main().SetDrawModeHeight(value); }
  bool IsDrawModeSimple() const override { return Main().IsDrawModeSimple(); }
  bool IsDrawModeSliced() const override { return Main().IsDrawModeSliced(); }
  MaterialPtr Material() const override { return Main().Material(); }
  void SetMaterial(MaterialPtr value) override { Main().SetMaterial(std::move(value)); }
  engine::Color Color() const override { return Main().Color(); }
  // Colours the main part alone; SetCompositeColor colours all of SpriteViews.
  void SetColor(engine::Color value) override { Main().SetColor(value); }
  float ColorAlpha() const override;
  // Every part keeps its own r, g, b.
  void SetColorAlpha(float value) override;
  void ResetColor() override;

  // The main part's colour stands for the whole. After a plain SetColor the other parts may differ
  // from it.
  engine::Color CompositeColor() const { return Main().Color(); }
  void SetCompositeColor(engine::Color value);

  // The highest part order when the view starts (0 when all are below).
  void DetermineInititalTopSortingOrder();
  void Start() override;

 private:
  // Throws MissingObjectError when the list is empty or its first entry is null, so the one-line
  // forwards above need no check of their own.
  SpriteView& Main() const;
  int initialTopSortingOrder_ = 0;
};

namespace SpriteViewExtensions {
float GetPixelWidth(const ISpriteView& view);
float GetPixelHeight(const ISpriteView& view);
float GetColorAlpha(const ISpriteView& view);
// For a composite call the member SetColorAlpha instead: this function goes through SetColor and
// so would reach only the main part.
void SetColorAlpha(ISpriteView& view, float value);
// On a composite this writes the composite's InitialColor to the main part, while the member
// ResetColor restores every part.
void ResetColor(ISpriteView& view);
// Goes through the virtual SetColorAlpha, so a composite hides all of SpriteViews but not
// AdditionalSpriteViews. The object itself is not deactivated.
void HideByAlpha(ISpriteView& view);
// Sets alpha to 1 rather than to its initial value: a view whose initial alpha is 0.5 comes back
// fully opaque.
void ShowByAlpha(ISpriteView& view);
void SetActiveByAlpha(ISpriteView& view, bool active);
// Tweens the view's "ColorAlpha" to (or by) `endValue`; killed with the view's object.
engine::Tween ColorAlphaTo(ISpriteView& view, float endValue, float duration, float delay, bool isRelative);
void SetGraphics(ISpriteView& view, SpritePtr sprite, Direction direction);
}  // namespace SpriteViewExtensions

}  // namespace framework
