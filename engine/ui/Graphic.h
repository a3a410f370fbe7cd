#pragma once
// UI graphics: drawn over their RectTransform by their canvas, and the
// targets of pointer hits (when RaycastTarget()).

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/Texture.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // Multiplied into the colour by control transitions; the colour itself is
  // left alone.
  Color Tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool r) { raycastTarget_ = r; }
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m) { material_ = m ? std::move(m) : Material::Default(); }

  // The object's RectTransform (none on a plain transform, where a graphic
  // draws nothing), and its local rectangle.
  RectTransform* GetRectTransform() const;
  engine::Rect LocalRect() const;
  Canvas* GetCanvas() const;
  // True when the screen point lies inside the rectangle (through the
  // canvas's mapping).
  bool ContainsScreenPoint(Vector2 screen, const Affine2& spaceToScreen) const;

  virtual float PreferredWidth() { return 0; }
  virtual float PreferredHeight() { return 0; }
  virtual void DrawUI(DrawContext& context) = 0;

 protected:
  Color DrawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
  }

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
  std::shared_ptr<Material> material_ = Material::Default();
};

enum class ImageType { Simple, Sliced, Tiled, Filled };

class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(std::shared_ptr<Sprite> sprite) : sprite_(std::move(sprite)) {}

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  // Shown instead of the sprite while set (sprite-swap transitions).
  const std::shared_ptr<Sprite>& OverrideSprite() const { return override_; }
  void SetOverrideSprite(std::shared_ptr<Sprite> s) { override_ = std::move(s); }
  const std::shared_ptr<Sprite>& ActiveSprite() const { return override_ ? override_ : sprite_; }

  ImageType Type() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float a) { fillAmount_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { fillOrigin_ = o; }
  bool FillClockwise() const { return clockwise_; }
  void SetFillClockwise(bool c) { clockwise_ = c; }
  bool FillCenter() const { return fillCenter_; }
  void SetFillCenter(bool f) { fillCenter_ = f; }
  // Canvas units per source pixel: 100 ÷ the sprite's pixels per unit.
  float PixelsPerUnit() const;

  // Simple and filled: the sprite's size; sliced and tiled: its borders.
  float PreferredWidth() override;
  float PreferredHeight() override;
  Vector2 PreferredSize() const;
  void SetNativeSize();
  void DrawUI(DrawContext& context) override;

 private:
  std::shared_ptr<Sprite> sprite_, override_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool clockwise_ = true;
  bool fillCenter_ = true;
  SpriteMesh mesh_;
};

}  // namespace engine
