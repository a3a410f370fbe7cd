#pragma once
// Fitting scenes to screens of any aspect: the world camera shows the whole
// designed rectangle and a background envelope covers the screen; the HUD
// keeps to the safe area. Small layout helpers for screen-space panels.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace framework {

class CameraScaler : public engine::Behaviour {
 public:
  // The world size of a thing to fit.
  struct ScaleObjectData {
    float Width = 0;
    float Height = 0;
    float Aspect = 0;
    void Refresh(float pixelWidth, float pixelHeight, float pixelsPerUnit, engine::Vector2 scale,
                 engine::Vector2 margin);
    void Refresh(float pixelWidth, float pixelHeight, float pixelsPerUnit) {
      Refresh(pixelWidth, pixelHeight, pixelsPerUnit, {1, 1}, {0, 0});
    }
    // The world size at which a simple-mode sprite is drawn.
    void Refresh(const engine::SpriteRenderer& spriteView, engine::Vector2 margin);
    void Refresh(const engine::SpriteRenderer& spriteView) { Refresh(spriteView, {0, 0}); }
  };

  engine::Ref<engine::Camera> scaleCamera;
  engine::Vector2 pixelMargin{0, 0};

  void ScaleByRect(engine::RectTransform& sizeView, float pixelsPerUnit, engine::SpriteRenderer* envelopView,
                   bool scaleWidth, bool scaleHeight);
  void ScaleBySprite(const engine::SpriteRenderer& fitView, engine::SpriteRenderer* envelopView, bool scaleWidth,
                     bool scaleHeight);
  void Scale(float pixelWidth, float pixelHeight, float pixelsPerUnit, engine::Vector2 scale,
             engine::SpriteRenderer* envelopView, bool scaleWidth, bool scaleHeight);
  void Scale(const ScaleObjectData& data, engine::SpriteRenderer* envelopView, bool scaleWidth, bool scaleHeight);

 private:
  static void Stretch(engine::SpriteRenderer& envelope, float k, bool scaleWidth, bool scaleHeight);
};

// Anchors a screen rectangle to the device's safe area.
class SafeAreaBounder {
 public:
  static void Bound(engine::RectTransform& rectView);
};

class TextFitter : public engine::Behaviour {
 public:
  static constexpr const char* FitString = "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z 1 2 3 4 5 6 7 8 9";
  float LineCount = 1;
  // The largest font size at which `lineCount` lines fill the text's
  // height; at least 1. A line count of 0 or less turns best fit on.
  static void Fit(engine::Text& text, float lineCount);
};

// Fits a UI text into its rectangle so that nothing is ever cut without a
// sign: the largest size from MaxSize down to MinSize (the floor) at which
// the wrapped text shows whole with no word broken inside; at the floor, a
// text still too long ends after its last whole word that fits, with an
// ellipsis. A text set on the component behind the fitter's back is fitted
// before the frame is drawn; SetText fits at once.
class TextBoxFitter : public engine::Behaviour {
 public:
  static constexpr const char* Ellipsis = "\u2026";
  struct Result {
    int fontSize = 0;
    bool ellipsis = false;
  };

  // ---- designer-set
  engine::Ref<engine::Text> Target;
  int MaxSize = 16;
  int MinSize = 10;

  // A fitter for `text` on its object, from its font size down to `minSize`.
  static TextBoxFitter& Attach(engine::Text& text, int minSize);
  // Sets `value` on `text`, fitted when its object has a fitter.
  static void SetFittedText(engine::Text& text, const std::string& value);
  // Fits `value` into `text`'s rectangle; turns best fit off, wraps, and
  // lets the lines overflow the box rather than dropping one.
  // (`value` is a copy: it may be the text's own string.)
  static Result Fit(engine::Text& text, std::string value, int maxSize, int minSize);

  Result SetText(const std::string& value);
  // The text as it was given, before any ellipsis.
  const std::string& FullText() const { return full_; }
  Result LastFit() const { return last_; }
  // Fits again when the text or the rectangle changed since the last fit.
  void LateUpdate() override;

 private:
  std::string full_, shown_;
  engine::Vector2 fittedBox_{-1, -1};
  Result last_;
};

class DynamicSizeFitter : public engine::Behaviour {
 public:
  engine::Vector2 ParentMaxSize{0, 0};
  engine::Vector2 ChildMaxOffset{0, 0};
  engine::Ref<engine::Image> ParentImage;
  engine::Ref<engine::RectTransform> ChildRectTransform;
  void Fit();
};

class UiImageContainerFitter : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> FitToImage;
  engine::Ref<engine::Image> FitImage;
  engine::Ref<engine::RectTransform> ContainerRectTransform;
  void Fit();
};

// Cell size and spacing of the panel's grid as fractions of its parent.
class GridLayoutGroupAnchorer : public engine::Behaviour {
 public:
  engine::Vector2 CellSizeAnchorParent{0, 0};
  engine::Vector2 SpacingAnchorParent{0, 0};
  bool FillWidth = false;
  bool FillHeight = false;
  void Measure();
};

// The edge shades of a horizontal scroll strip.
struct ScrollShade {
  // Alpha of the left and right shade at a normalised scroll offset.
  static engine::Vector2 ShadeAlphas(float offsetX, float shadeImageFadeFactor);
  // The fade factor of a strip whose content is wider than its viewport.
  static float FadeFactor(float contentWidth, float viewportWidth) {
    return (contentWidth - viewportWidth) / viewportWidth + 1;
  }
};

}  // namespace framework
