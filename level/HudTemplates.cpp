#include "level/HudTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/motion/Gradient.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/views/ParticleViews.h"
#include "level/LeftUIScoreStarBarPanel.h"

namespace hud {
namespace {

engine::RectTransform& Rect(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.GetTransform()); }

// A child rectangle of `size` whose pivot sits at `at` (pixels from the
// parent's bottom-left corner).
engine::GameObject* Box(const std::string& name, engine::Transform& parent, engine::Vector2 at, engine::Vector2 size,
                        engine::Vector2 pivot = {0.5f, 0.5f}) {
  engine::GameObject* go = engine::RectTransform::CreateObject(name, &parent);
  auto& rt = Rect(*go);
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetPivot(pivot);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(at);
  return go;
}

engine::Image* AddImage(engine::GameObject& go, const char* sprite, engine::ImageType type = engine::ImageType::Simple) {
  auto* image = go.AddComponent<engine::Image>();
  image->SetSprite(engine::Resources::LoadSprite(sprite));
  image->SetType(type);
  image->SetRaycastTarget(false);
  return image;
}

}  // namespace

LeftUIScoreStarBarPanel* BuildScoreStarBar(engine::Transform* parent, const StarBarLayout& layout, bool drawn) {
  constexpr float kBarWidth = 22, kStarSize = 30, kMarkSize = 16;
  engine::GameObject* root = engine::RectTransform::CreateObject("LeftUIScoreStarBarPanel", parent);
  Rect(*root).SetAnchors({0, 0}, {0, 0});
  Rect(*root).SetPivot({0, 0});
  Rect(*root).SetSizeDelta({layout.width, layout.height});
  auto* panel = root->AddComponent<LeftUIScoreStarBarPanel>();

  // The bar stands in the panel's left half, clear of its top and bottom by
  // half a star so the top star's animation stays inside the panel.
  const float barLeft = kMarkSize, barBottom = kStarSize * 0.75f;
  const float barHeight = layout.height - 2 * barBottom;
  engine::GameObject* bar = Box("ProgressBar", root->GetTransform(), {barLeft, barBottom}, {kBarWidth, barHeight}, {0, 0});
  panel->progressBarContainer = &Rect(*bar);
  if (drawn) {
    engine::GameObject* back = Box("Back", bar->GetTransform(), {0, 0}, {kBarWidth, barHeight}, {0, 0});
    AddImage(*back, "Sprites/UI/bar_back", engine::ImageType::Sliced);
  }
  engine::GameObject* fill = Box("Fill", bar->GetTransform(), {0, 0}, {kBarWidth, barHeight}, {0, 0});
  if (drawn) {
    auto* image = AddImage(*fill, "Sprites/UI/bar_fill", engine::ImageType::Filled);
    image->SetFillMethod(engine::FillMethod::Vertical);
    image->SetFillOrigin(0);
    image->SetFillAmount(0);
    panel->progressBarImage = image;
  }

  for (std::size_t i = 0; i < layout.stagePoints.size(); ++i) {
    const float y = layout.stagePoints[i] * barHeight;
    engine::GameObject* point =
        Box("StagePoint" + std::to_string(i), bar->GetTransform(), {kBarWidth / 2, y}, {kBarWidth, 2});
    panel->stagePointContainers.emplace_back(&Rect(*point));
    engine::GameObject* star = Box("Star" + std::to_string(i), root->GetTransform(),
                                   {barLeft + kBarWidth + kStarSize / 2 + 2, barBottom + y}, {kStarSize, kStarSize});
    panel->starContainers.emplace_back(&star->GetTransform());
  }
  engine::GameObject* mark = Box("Mark", bar->GetTransform(), {-kMarkSize / 2, 0}, {kMarkSize, kMarkSize});
  panel->MarkRectTransform = &Rect(*mark);
  if (drawn) {
    AddImage(*mark, "Sprites/UI/bar_mark");
    panel->emptyStarSprite = engine::Resources::LoadSprite("Sprites/UI/star_empty");
    panel->fullStarSprite = engine::Resources::LoadSprite("Sprites/UI/star_full");
  }
  return panel;
}

void RegisterStarAppearEffect() {
  engine::Templates::Register(LeftUIScoreStarBarPanel::StarAppearEffectTemplate, [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("StarAppearEffect", parent);
    auto* system = go->AddComponent<engine::ParticleSystem>(32);
    system->duration = 0.1f;
    system->startLifetime = 0.5f;
    system->startSpeed = 3;
    system->startSize = 0.3f;
    system->startColor = engine::Color{1, 0.85f, 0.3f, 1};
    system->emissionRate = 0;
    system->bursts = {{0, 16}};
    system->playOnAwake = false;
    system->colorOverLifetimeEnabled = true;
    system->colorOverLifetime = engine::Gradient(engine::Color::White(), engine::Color{1, 1, 1, 0});
    auto* renderer = go->AddComponent<engine::ParticleSystemRenderer>();
    auto* view = go->AddComponent<framework::ParticleSystemView>();
    view->particleSystem = system;
    view->particleRenderer = renderer;
    view->InitialSortingLayerID = LeftUIScoreStarBarPanel::StarEffectSortingLayerId;
    return go;
  });
}

}  // namespace hud
