/*
 * Wraps engine UI components so that callers work with view interfaces and plain values.
 * RectTransformView is the shared base: its inline accessors reach the rectangle node through
 * RT(), and the text, image and slider views add components of their own on top. Accessors that
 * forward keep no copy, so the component holds the live state, while the initial values are what
 * resets such as ResetColor write back. The inline accessors dereference their component without a
 * check, so it must be assigned before they are called.
 */
#pragma once
// Screen-space views: a UI rectangle (RectTransformView), labels (TextView,
// OutlineTextView), images (ImageView), the check box (ImageCheckerView),
// the slider, and three views that only expose one engine component
// (ColliderView, SpriteMaskView); LayoutRectTransformViewElement is layout
// data for the level screen.

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/views/ViewInterfaces.h"

namespace framework {

// Offers several measures of size that should not be mixed: SizeDelta, which Width and Height
// read, the node's own rectangle in BoundsRect, and the Lossy variants.
class RectTransformView : public View, public virtual IRectTransformView {
 public:
  // ---- designer-set
  engine::Vector3 InitialAnchoredPosition{0, 0, 0};
  // The object's rectangle node (looked up on the object when left unset).
  engine::Ref<engine::RectTransform> rectTransform;

  engine::Vector3 AnchoredPosition() const override;
  void SetAnchoredPosition(engine::Vector3 value) override;

  engine::RectTransform* RectTransform() const override;
  // From here to SizeDelta the values pass straight to and from the node, so a change made on the
  // node by other code shows up at once.
  engine::Vector2 OffsetMin() const override { return RT().OffsetMin(); }
  void SetOffsetMin(engine::Vector2 value) override { RT().SetOffsetMin(value); }
  engine::Vector2 OffsetMax() const override { return RT().OffsetMax(); }
  void SetOffsetMax(engine::Vector2 value) override { RT().SetOffsetMax(value); }
  engine::Vector2 AnchorMin() const override { return RT().AnchorMin(); }
  void SetAnchorMin(engine::Vector2 value) override { RT().SetAnchorMin(value); }
  engine::Vector2 AnchorMax() const override { return RT().AnchorMax(); }
  void SetAnchorMax(engine::Vector2 value) override { RT().SetAnchorMax(value); }
  engine::Vector2 Pivot() const override { return RT().Pivot(); }
  void SetPivot(engine::Vector2 value) override { RT().SetPivot(value); }
  engine::Vector2 SizeDelta() const override { return RT().SizeDelta(); }
  void SetSizeDelta(engine::Vector2 value) override { RT().SetSizeDelta(value); }
  // The node's own rectangle; for a rectangle in world space use LossyRectOf.
  engine::Rect BoundsRect() const override { return RT().GetRect(); }
  engine::Rect LossyBoundsRect() const override;
  engine::Vector2 BoundsSize() const override;
  engine::Vector2 LossySizeDelta() const override;
  engine::Vector2 LossyBoundsSize() const override;
  // Half of the virtual BoundsSize, so an overridden size is followed here too: a box of 200 by 80
  // gives 100 by 40.
  engine::Vector2 BoundsExtents() const override { return BoundsSize() * 0.5f; }
  engine::Vector2 LossyBoundsExtents() const override { return LossyBoundsSize() * 0.5f; }
  engine::Vector3 BoundsCenterPosition() const override;
  engine::Vector3 BoundsMinPosition() const override;
  engine::Vector3 BoundsMaxPosition() const override;
  // Reads the x of SizeDelta, not the width of BoundsRect; ask BoundsRect when the rectangle
  // itself is wanted.
  float Width() const override { return SizeDelta().x; }
  void SetWidth(float value) override;
  float Height() const override { return SizeDelta().y; }
  void SetHeight(float value) override;
  // Based on LossyBoundsSize, not on LossySizeDelta, although Width is based on SizeDelta.
  float LossyWidth() const override { return LossyBoundsSize().x; }
  void SetLossyWidth(float value) override;
  float LossyHeight() const override { return LossyBoundsSize().y; }
  void SetLossyHeight(float value) override;
  // Goes through the virtual setter, so a subclass that overrides SetAnchoredPosition also takes
  // part in resets. The target is whatever InitialAnchoredPosition holds at the time of the call.
  void ResetAnchoredPosition() override { SetAnchoredPosition(InitialAnchoredPosition); }
  engine::Rect DefineChildrenLossyBoundsRect() const override;

  // World rectangle of one rectangle node (the box of its two diagonal corners).
  static engine::Rect LossyRectOf(engine::RectTransform& node);

 protected:
  // Const, yet it hands out a node that can be changed, so getters and setters share one way in.
  // Use it rather than the rectTransform field, which may be unset.
  engine::RectTransform& RT() const;
};

// Colour and alpha are one value here: ColorAlpha is the a channel of the text colour, so
// SetTextColor also replaces an alpha that was set earlier.
class TextView : public RectTransformView, public virtual ITextView {
 public:
  engine::Ref<engine::Text> TargetText;
  // Fully transparent by default, so ResetTextColor hides the text unless a visible colour has
  // been stored here.
  engine::Color InitialTextColor{0, 0, 0, 0};

  // Returns a reference, so take a copy to keep the wording across a later SetText.
  const std::string& Text() const override { return TargetText->GetText(); }
  // Fitted to the text's box when the text has a TextBoxFitter.
  void SetText(const std::string& value) override;
  engine::Color TextColor() const override { return TargetText->GetColor(); }
  void SetTextColor(engine::Color value) override { TargetText->SetColor(value); }
  float ColorAlpha() const override { return TextColor().a; }
  void SetColorAlpha(float value) override;
  engine::TextAnchor Alignment() const override { return TargetText->Alignment(); }
  void SetAlignment(engine::TextAnchor value) override { TargetText->SetAlignment(value); }
  void ResetTextColor() override { SetTextColor(InitialTextColor); }
  void ResetInternals() override;
};

// Alpha belongs to the CanvasGroup here, not to the text colour. SetTextColor and ResetTextColor
// still act on the text's own colour and leave the group alone, so a faded label stays faded after
// a colour reset.
class OutlineTextView : public TextView {
 public:
  engine::Ref<engine::Outline> Outline;
  // Black at half opacity. ResetOutlineColor writes all four channels, so it also undoes a change
  // to the outline's alpha.
  engine::Color InitialOutlineColor{0, 0, 0, 0.5f};
  engine::Ref<engine::CanvasGroup> CanvasGroup;

  engine::Color OutlineColor() const { return Outline->EffectColor(); }
  void SetOutlineColor(engine::Color value) { Outline->SetEffectColor(value); }
  // The group's alpha: text and outline fade together.
  float ColorAlpha() const override { return CanvasGroup->Alpha(); }
  void SetColorAlpha(float value) override { CanvasGroup->SetAlpha(value); }
  void ResetOutlineColor() { SetOutlineColor(InitialOutlineColor); }
  void ResetInternals() override;
};

// Lets code written for ISpriteView, such as SpriteViewExtensions, work on a UI image just as it
// does on a SpriteView.
class ImageView : public RectTransformView, public virtual ISpriteView {
 public:
  engine::Ref<engine::Image> image;
  engine::Color initialColor = engine::Color::White();

  // Shares its name with the engine type, so inside this class the type has to be written as
  // engine::Image.
  engine::Image* Image() const { return image.Get(); }

  engine::Color InitialColor() const override { return initialColor; }
  SpritePtr Sprite() const override { return image->GetSprite(); }
  void SetSprite(SpritePtr value) override { image->SetSprite(std::move(value)); }
  float PixelWidth() const override;
  float PixelHeight() const override;
  float PixelsPerUnit() const override { return image->PixelsPerUnit(); }
  // The qualified call is needed: a plain BoundsSize() would call this override again without end.
  engine::Vector2 BoundsSize() const override { return RectTransformView::BoundsSize(); }
  engine::Vector2 BoundsExtents() const override { return RectTransformView::BoundsExtents(); }
  float DrawModeWidth() const override;
  void SetDrawModeWidth(float value) override;
  float DrawModeHeight() const override;
  void SetDrawModeHeight(float value) override;
  // An image type other than Simple and Sliced makes both tests false, so neither is the opposite
  // of the other.
  bool IsDrawModeSimple() const override { return image->Type() == engine::ImageType::Simple; }
  bool IsDrawModeSliced() const override { return image->Type() == engine::ImageType::Sliced; }
  MaterialPtr Material() const override { return image->GetMaterial(); }
  void SetMaterial(MaterialPtr value) override { image->SetMaterial(std::move(value)); }
  engine::Color Color() const override { return image->GetColor(); }
  void SetColor(engine::Color value) override { image->SetColor(value); }
  float ColorAlpha() const override { return Color().a; }
  void SetColorAlpha(float value) override;
  // Calls the virtual InitialColor and SetColor, so overrides take part. Alpha goes back together
  // with r, g and b.
  void ResetColor() override { SetColor(InitialColor()); }
  void ResetInternals() override;
};

class ImageCheckerView : public ImageView {
 public:
  bool IsAvailable() const { return isAvailable_; }
  // Only stores the flag; it touches no image, related object or related checker.
  void SetIsAvailable(bool value) { isAvailable_ = value; }

  // ---- designer-set
  engine::Color tintColor{1, 1, 1, 0.5f};
  engine::Ref<ImageView> checkMarkImageView;
  std::vector<engine::Ref<engine::GameObject>> relatedObjects;
  std::vector<engine::Ref<ImageCheckerView>> relatedCheckers;

  bool IsChecked() const;
  void SetChecked(bool value, bool broadcast);
  // This form, Check and Toggle all pass broadcast as true; only the two-argument form lets a
  // caller pass false.
  void SetChecked(bool value) { SetChecked(value, true); }
  void Check() { SetChecked(true, true); }
  // Asks IsChecked on each call, as the class has no field of its own for the checked state.
  void Toggle() { SetChecked(!IsChecked(), true); }
  void SetAvailable(bool value);

  // Callers can read the two tinted colours but not assign them; tintColor is the public setting.
  engine::Color TintedColor() const { return tintedColor_; }
  engine::Color CheckMarkTintedColor() const { return checkMarkTintedColor_; }

  void Start() override;

 private:
  bool isAvailable_ = false;
  engine::Color tintedColor_;
  engine::Color checkMarkTintedColor_;
};

class SliderView : public RectTransformView {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Slider* Slider() const { return slider.Get(); }
  float Value() const { return slider->Value(); }
  // The value is passed on as given, with no range check at this level.
  void SetValue(float value) { slider->SetValue(value); }
  // The slider component's own flag, not a state of the view.
  bool Enabled() const { return slider->Enabled(); }
  void SetEnabled(bool value) { slider->SetEnabled(value); }
};

class ColliderView : public View {
 public:
  engine::Ref<engine::BoxCollider2D> Collider;
  // Replaces both dimensions together, so a caller changing one must pass the other again.
  void SetColliderSize(float x, float y) { Collider->SetSize({x, y}); }
};

class SpriteMaskView : public View {
 public:
  engine::Ref<engine::SpriteMask> spriteMask;
  // Hands out the component itself, so changes made through the pointer bypass the view.
  engine::SpriteMask* SpriteMask() const { return spriteMask.Get(); }
};

// The sound service plays its effects through pooled views of this kind.
class AudioSourceView : public View {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioSource* AudioSource() const { return audioSource.Get(); }
};

// Pairs a view with a minimum offset and a preferred free percentage for its left and right edges.
// The percentages are handed out unchanged, whereas the minimum offsets have Define methods that
// give them as lossy values.
class LayoutRectTransformViewElement : public engine::Behaviour {
 public:
  engine::Ref<RectTransformView> rectTransformView;
  float leftEdgeMinOffset = 0;
  float leftEdgePrefferedFreePercentOffset = 0;
  float rightEdgeMinOffset = 0;
  float rightEdgePrefferedFreePercentOffset = 0;

  float LeftEdgePrefferedFreePercentOffset() const { return leftEdgePrefferedFreePercentOffset; }
  float RightEdgePrefferedFreePercentOffset() const { return rightEdgePrefferedFreePercentOffset; }
  float DefineLeftEdgeMinLossyOffset() const;
  float DefineRightEdgeMinLossyOffset() const;
};

// Channel-wise product of two colours.
engine::Color MultiplyColor(engine::Color a, engine::Color b);

}  // namespace framework
