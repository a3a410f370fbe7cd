/*
 * Builds the goal counters, their rising delta texts, the trails of their flights and the row of
 * slots they stand in, and registers these trees as templates. The public functions instantiate by
 * path, so RegisterWidgetTemplates has to run first. A goal view refers to its delta text by
 * template path, while trails come from a pool whose factory instantiates them on demand.
 */
#include "level/hud/HudWidgetTemplates.h"

#include <string>

#include "engine/Templates.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Gradient.h"
#include "engine/motion/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "framework/views/UtilitiesObjects.h"
#include "level/hud/HudBuild.h"
#include "level/hud/HudClips.h"
#include "level/hud/HudTemplatesParts.h"

namespace hud {

using namespace build;
using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace {

// Shared by the goal view and the panel's slots, so a view at scale 1 covers its slot exactly.
constexpr float kGoalSize = 48;

GameObject* BuildGoalView(Transform* parent) {
  GameObject* root = engine::RectTransform::CreateObject("RequiredResourceView", parent);
  RectOf(*root).SetSizeDelta({kGoalSize, kGoalSize});
  // Its own canvas, so a flight can lift it over the screens it crosses.
  auto* canvas = root->AddComponent<engine::Canvas>();
  // A blank picture stands in until BuildRequiredResourceView sets the real one; it remains if
  // that function is given none.
  Picture(*root, "Sprites/blank");
  auto* view = AddView<RequiredResourceView>(*root);
  view->canvas = canvas;
  view->animator = root->AddComponent<engine::Animator>();
  view->tintColor = {1, 1, 1, 0.55f};

  GameObject* count = Box("Counter", &root->GetTransform(), Size{34, 22}, At{12, -16});
  Label(*count, "", 18);
  auto* counter = AddView<framework::TextView>(*count);
  counter->TargetText = count->GetComponent<engine::Text>();
  counter->InitialTextColor = Color::White();
  view->counterTextView = counter;
  view->relatedObjects.push_back(count);

  GameObject* mark = Box("CheckMark", &root->GetTransform(), Size{24, 24}, At{14, -14});
  Picture(*mark, "Sprites/UI/check");
  view->checkMarkImageView = AddView<framework::ImageView>(*mark);

  // An empty holder above the picture, the same 40 by 20 as the delta text that is made from the
  // path below.
  GameObject* delta = Box("DeltaContainer", &root->GetTransform(), Size{40, 20}, At{0, 30});
  view->deltaContainer = &RectOf(*delta);
  view->deltaTextTemplate = std::string(RequiredResourceDeltaTextTemplate);

  auto bounce = NewClip("ResourceBounce", 0.3f);
  AddScaleCurve(*bounce, "", {{0, 1}, {0.1f, 1.25f}, {0.2f, 0.92f}, {0.3f, 1}});
  view->resourceBounceClip = bounce;
  // Has no curves, so it contributes just its length of 0.3 seconds.
  view->flyTextClip = NewClip("FlyText", 0.3f);
  return root;
}

// The helper makes the object with its text and outline; the rest sets the look and records the
// initial colours in the view.
GameObject* BuildDeltaText(Transform* parent) {
  auto* view = framework::Utilities::CreateOutlineTextView<RequiredResourceDeltaText>("DeltaText", parent, false);
  GameObject& go = view->GetGameObject();
  RectOf(go).SetSizeDelta({40, 20});
  engine::Text* text = view->TargetText.Get();
  text->SetFont("Fonts/Grobold");
  text->SetFontSize(18);
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  text->SetColor(Color::White());
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  view->InitialTextColor = Color::White();
  view->InitialOutlineColor = {0.85f, 0.2f, 0.2f, 1};
  view->SetOutlineColor(view->InitialOutlineColor);
  view->Outline->SetEffectDistance({1.5f, -1.5f});
  // Comes last because the colours set above are opaque; setting them after this would make the
  // text visible again.
  view->SetColorAlpha(0);
  return &go;
}

GameObject* BuildGoalTrail(Transform* parent) {
  GameObject* go = GameObject::Create("GoalTrail", parent);
  auto* trail = go->AddComponent<engine::TrailRenderer>();
  // Widths in world units; the HUD's canvas puts one pixel in one unit.
  trail->time = 0.3f;
  trail->startWidth = 14;
  trail->endWidth = 0;
  // The trail fades from 0.9 alpha to nothing while its width tapers from 14 to 0.
  trail->colorGradient = engine::Gradient(Color{1, 0.95f, 0.6f, 0.9f}, Color{1, 0.8f, 0.3f, 0});
  auto* view = go->AddComponent<framework::PooledTrailRendererView>();
  view->trailRenderer = trail;
  // Copied from the trail, so the width must be set before this line.
  view->InitialStartWidth = trail->startWidth;
  return go;
}

GameObject* BuildGoalPanelTree(Transform* parent) {
  GameObject* root = engine::RectTransform::CreateObject("RequiredResourcesPanel", parent);
  // 56 * 4 + 8 gives a width of 232. The first centre is -56 * 3 / 2 = -84, so the slots stand at
  // -84, -28, 28 and 84 with gaps of 8 between them.
  RectOf(*root).SetSizeDelta({GoalSlotSpacing * GoalPanelSlots + 8, 64});
  const float first = -GoalSlotSpacing * (GoalPanelSlots - 1) / 2;
  for (int i = 0; i < GoalPanelSlots; ++i)
    Box("Slot" + std::to_string(i), &root->GetTransform(), Size{kGoalSize, kGoalSize}, At{first + GoalSlotSpacing * i, 2});
  return root;
}

}  // namespace

// Returns null if the template yields no view. Otherwise the picture, when there is one, is set
// before Init, so the view is initialised with its final sprite.
RequiredResourceView* BuildRequiredResourceView(Transform* parent, std::shared_ptr<engine::Sprite> picture) {
  auto* view = engine::Templates::Instantiate<RequiredResourceView>(RequiredResourceViewTemplate, parent);
  if (!view) return nullptr;
  if (picture) view->SetSprite(std::move(picture));
  view->Init();
  return view;
}

engine::RectTransform* BuildGoalPanel(Transform* parent) {
  GameObject* root = engine::Templates::Instantiate(GoalPanelTemplate, parent);
  return root ? &RectOf(*root) : nullptr;
}

std::unique_ptr<RequiredResourceView::TrailPool> MakeGoalTrailPool(Transform* container) {
  // The factory outlives this call and may run much later, so it keeps a Ref to the container
  // instead of a raw pointer.
  engine::Ref<Transform> at = container;
  return std::make_unique<RequiredResourceView::TrailPool>(
      RequiredResourceView::PoolCapacity, 0, [at]() -> framework::PooledTrailRendererView* {
        auto* trail = engine::Templates::Instantiate<framework::PooledTrailRendererView>(GoalTrailTemplate, at.Get());
        // Throwing here means the factory never hands the pool a null trail; a trail is also
        // initialised before it is returned.
        if (!trail) throw std::runtime_error("the goal trail template is missing");
        trail->Init();
        return trail;
      });
}

// One call covers all twelve templates: four here, six in RegisterPanelTemplates, and two that the
// latter adds through RegisterDialogTemplates.
void RegisterWidgetTemplates() {
  engine::Templates::Register(std::string(RequiredResourceViewTemplate), BuildGoalView);
  engine::Templates::Register(std::string(RequiredResourceDeltaTextTemplate), BuildDeltaText);
  engine::Templates::Register(std::string(GoalTrailTemplate), BuildGoalTrail);
  engine::Templates::Register(std::string(GoalPanelTemplate), BuildGoalPanelTree);
  RegisterPanelTemplates();
}

}  // namespace hud
