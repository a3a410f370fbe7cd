/*
 * Carries out the effect and trail operations on the engine's components. Layer, order, rotation
 * and duration take the inner views into account, while SetColorData reaches single parts by
 * passing each index through GetParticleSystemView. An index that addresses no part lands on the
 * shared null effect, which discards the colour, so colour data may name more parts than an effect
 * has.
 */
#include "framework/views/ParticleViews.h"

#include <algorithm>

namespace framework {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;
}  // namespace

void ParticleSystemView::SetSortingLayerID(int value) {
  for (ParticleSystemView* inner : InnerParticleSystemViewList) inner->SetSortingLayerID(value);
  particleRenderer->SetSortingLayerID(value);
}

void ParticleSystemView::SetSortingOrder(int value) {
  if (!InnerParticleSystemViewList.empty()) {
    // Must be read before this renderer changes. Inner views move by the same amount and keep
    // their distance: from order 5 to 10 the shift is 5, so an inner view at 7 goes to 12.
    const int shift = value - particleRenderer->SortingOrder();
    for (ParticleSystemView* inner : InnerParticleSystemViewList) inner->SetSortingOrder(inner->SortingOrder() + shift);
  }
  particleRenderer->SetSortingOrder(value);
}

void ParticleSystemView::SetMaterial(MaterialPtr value) { material_ = value ? std::move(value) : engine::Material::Default(); }

float ParticleSystemView::Duration() const {
  const engine::ParticleSystem& s = *particleSystem;
  // A particle emitted at the very end still lives its full lifetime: delay 1, duration 2 and
  // lifetime 3 give 6. An inner effect lasting 7.5 would raise the result to 7.5.
  float result = s.startDelay + s.duration + s.startLifetime;
  for (const ParticleSystemView* inner : InnerParticleSystemViewList) result = std::max(result, inner->Duration());
  return result;
}

float ParticleSystemView::RotationDegrees() const { return particleSystem->startRotation * kRadToDeg; }

void ParticleSystemView::SetRotationDegrees(float value) {
  // The engine's field is in radians: 90 degrees is stored as about 1.5708.
  const float radians = value * kDegToRad;
  particleSystem->startRotation = radians;
  // One level: the inner views' own inner lists are left alone.
  for (ParticleSystemView* inner : InnerParticleSystemViewList) inner->particleSystem->startRotation = radians;
}

IParticleSystemView& ParticleSystemView::GetParticleSystemView(int idx) {
  if (idx == MainParticleSystemIdx) return *this;
  // Negative values must be caught before the cast below, which would turn -2 into a huge index.
  if (idx < 0 || idx >= static_cast<int>(InnerParticleSystemViewList.size()))
    return NullParticleSystemView::Instance();
  return *InnerParticleSystemViewList[static_cast<std::size_t>(idx)];
}

void ParticleSystemView::SetColorData(const ParticleSystemColorData& colorData) {
  if (colorData.IdxToStartColor)
    for (const auto& [idx, color] : *colorData.IdxToStartColor) GetParticleSystemView(idx).SetStartColor(color);
  if (colorData.IdxToColorOverLifetime)
    for (const auto& [idx, gradient] : *colorData.IdxToColorOverLifetime)
      GetParticleSystemView(idx).SetColorOverLifetime(gradient);
  if (colorData.IdxToMaterialMainColor)
    for (const auto& [idx, color] : *colorData.IdxToMaterialMainColor)
      GetParticleSystemView(idx).SetMaterialMainColor(color);
  if (colorData.IdxToNameToMaterialColor)
    for (const auto& [idx, named] : *colorData.IdxToNameToMaterialColor) {
      // An index may be listed without any colours; its empty optional must not be dereferenced.
      if (!named) continue;
      for (const auto& [name, color] : *named) GetParticleSystemView(idx).SetMaterialColor(name, color);
    }
}

// ---- trails

int TrailRendererView::SortingLayerID() const {
  return sortingGroup ? sortingGroup->SortingLayerID() : trailRenderer->SortingLayerID();
}
void TrailRendererView::SetSortingLayerID(int value) {
  if (sortingGroup) sortingGroup->SetSortingLayerID(value);
  else trailRenderer->SetSortingLayerID(value);
}
int TrailRendererView::SortingOrder() const {
  return sortingGroup ? sortingGroup->SortingOrder() : trailRenderer->SortingOrder();
}
void TrailRendererView::SetSortingOrder(int value) {
  if (sortingGroup) sortingGroup->SetSortingOrder(value);
  else trailRenderer->SetSortingOrder(value);
}

void TrailRendererView::ResetInternals() {
  // Pooled trails run this when freed, so the next user starts from the designer's layering and
  // width.
  View::ResetInternals();
  ResetSortingLayerID();
  ResetSortingOrder();
  SetStartWidth(InitialStartWidth);
}

// ---- null effect

NullParticleSystemView& NullParticleSystemView::Instance() {
  static NullParticleSystemView instance;
  return instance;
}

MaterialPtr NullParticleSystemView::NullMaterial() {
  static const MaterialPtr material = std::make_shared<engine::Material>("Sprites/Default");
  return material;
}

}  // namespace framework
