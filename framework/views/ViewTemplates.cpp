/*
 * Builders that each put together the object tree of one view kind and return its root, with a
 * table that registers them by path. A builder creates the object, adds the engine components and
 * the view, then points the view's fields at those components. A value the view can reset to is
 * usually written twice, to the component and to the view's initial field, and the two must be
 * changed together. The small helpers at the top do the parts that repeat. RegisterAll has to run
 * before a template can be instantiated by its path.
 */
#include "framework/views/ViewTemplates.h"

#include <memory>
#include <string>

#include "engine/motion/ParticleSystem.h"
#include "engine/motion/TrailRenderer.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/fitters/Fitters.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/PooledViews.h"

namespace framework::ViewTemplates {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// One world unit square, white: tinted by the views' colours.
std::shared_ptr<engine::Sprite> UnitSprite() {
  // Made on the first call and then shared by all sprite parts, so a part is coloured through its
  // renderer and not through the texture.
  static const auto sprite = engine::Sprite::FromTexture(engine::Texture::Solid(32, 32, Color::White(), "view_unit"), 32);
  return sprite;
}

// The cast is unchecked: the object must come from RectTransform::CreateObject. On an object with
// any other transform the result is undefined behaviour.
engine::RectTransform& Rect(GameObject* go) { return static_cast<engine::RectTransform&>(go->GetTransform()); }

// The size is stored as a size delta, so it is the real size only until the anchors are stretched,
// as the text button does with its label.
GameObject* UiObject(const std::string& name, Transform* parent, Vector2 size) {
  GameObject* go = engine::RectTransform::CreateObject(name, parent);
  Rect(go).SetSizeDelta(size);
  return go;
}

// Works for any view type with a rectTransform field. The object passed must be the one the view
// sits on, and must be a UI object because of the cast in Rect.
template <typename V>
void WireRect(V* view, GameObject* go) {
  view->rectTransform = &Rect(go);
}

// Colour, order and offset each go to the live component and to the view's initial field. The
// scale is not set here, so a caller that changes it must also write InitialLocalScale. Returns
// the view rather than the object, so that a composite can list it.
framework::SpriteView* SpritePart(const std::string& name, Transform* parent, Color color, int order, Vector2 offset) {
  GameObject* go = GameObject::Create(name, parent);
  go->GetTransform().SetLocalPosition({offset.x, offset.y, 0});
  auto* renderer = go->AddComponent<engine::SpriteRenderer>(UnitSprite());
  renderer->SetColor(color);
  renderer->SetSortingOrder(order);
  auto* view = go->AddComponent<PooledSpriteView>();
  view->spriteRenderer = renderer;
  view->initialColor = color;
  // Matches the shared sprite: 32 pixels at 32 pixels per unit make 1 world unit each way.
  view->initialSize = {1, 1};
  view->InitialSortingOrder = order;
  view->InitialLocalPosition = {offset.x, offset.y, 0};
  return view;
}

GameObject* BuildSprite(Transform* parent) { return &SpritePart("SpriteView", parent, Color::White(), 0, {})->GetGameObject(); }

GameObject* BuildComposite(Transform* parent) {
  GameObject* root = GameObject::Create("CompositeSpriteView", parent);
  auto* view = root->AddComponent<PooledCompositeSpriteView>();
  // A piece: its body, a shadow below and a glint above.
  view->SpriteViews = {SpritePart("Body", &root->GetTransform(), {0.95f, 0.75f, 0.2f, 1}, 0, {}),
                       SpritePart("Shadow", &root->GetTransform(), {0, 0, 0, 0.45f}, -1, {0.08f, -0.08f}),
                       SpritePart("Glint", &root->GetTransform(), {1, 1, 1, 0.6f}, 1, {-0.2f, 0.2f})};
  // Index 2 is the Glint, so reordering the list above would scale another part. The scale is
  // written to the transform and to the initial field, to keep 0.3 as the value to go back to.
  view->SpriteViews[2]->GetTransform().SetLocalScale({0.3f, 0.3f, 1});
  view->SpriteViews[2]->InitialLocalScale = {0.3f, 0.3f, 1};
  // The same colour as the Body part; the shadow and the glint keep their own initial colours.
  view->initialColor = {0.95f, 0.75f, 0.2f, 1};
  return root;
}

GameObject* BuildImage(Transform* parent) {
  GameObject* go = UiObject("ImageView", parent, {100, 100});
  auto* image = go->AddComponent<engine::Image>();
  auto* view = go->AddComponent<PooledImageView>();
  WireRect(view, go);
  view->image = image;
  view->initialColor = Color::White();
  return go;
}

GameObject* BuildChecker(Transform* parent) {
  GameObject* go = UiObject("ImageCheckerView", parent, {40, 40});
  auto* image = go->AddComponent<engine::Image>();
  image->SetColor({0.9f, 0.9f, 0.9f, 1});
  auto* view = go->AddComponent<framework::ImageCheckerView>();
  WireRect(view, go);
  view->image = image;
  view->initialColor = {0.9f, 0.9f, 0.9f, 1};
  GameObject* mark = UiObject("CheckMark", &go->GetTransform(), {24, 24});
  auto* markImage = mark->AddComponent<engine::Image>();
  markImage->SetColor({0.1f, 0.6f, 0.2f, 1});
  auto* markView = mark->AddComponent<framework::ImageView>();
  WireRect(markView, mark);
  markView->image = markImage;
  markView->initialColor = {0.1f, 0.6f, 0.2f, 1};
  // The mark is a full view with its own initial green, so the checker is given that view and not
  // the bare image.
  view->checkMarkImageView = markView;
  return go;
}

// Label adds the text component to the same object as the view, so both share one rectangle. Black
// is passed to Label and repeated as the initial colour.
GameObject* BuildText(Transform* parent) {
  GameObject* go = UiObject("TextView", parent, {200, 40});
  auto* view = go->AddComponent<PooledTextView>();
  WireRect(view, go);
  view->TargetText = Label(go, "", 24, Color::Black());
  view->InitialTextColor = Color::Black();
  return go;
}

GameObject* BuildOutlineText(Transform* parent) {
  GameObject* go = UiObject("OutlineTextView", parent, {200, 50});
  engine::Text* text = Label(go, "", 32, Color::White());
  // Has to follow Label, which sets the default font and would otherwise overwrite this one.
  text->SetFont("Fonts/Grobold");
  auto* outline = go->AddComponent<engine::Outline>();
  outline->SetEffectColor({0.2f, 0.1f, 0, 1});
  outline->SetEffectDistance({2, -2});
  auto* group = go->AddComponent<engine::CanvasGroup>();
  // Text, outline and canvas group all sit on this one object, and the view gets a pointer to
  // each. The text and outline colours are repeated below as the view's initial values.
  auto* view = go->AddComponent<framework::OutlineTextView>();
  WireRect(view, go);
  view->TargetText = text;
  view->Outline = outline;
  view->CanvasGroup = group;
  view->InitialTextColor = Color::White();
  view->InitialOutlineColor = {0.2f, 0.1f, 0, 1};
  return go;
}

// Dark enough under a white label for a contrast of at least 4.5:1.
constexpr Color kTextButtonFace{0.13f, 0.4f, 0.75f, 1};

GameObject* BuildTextButton(Transform* parent) {
  GameObject* go = UiObject("TextButtonView", parent, {160, 50});
  auto* image = go->AddComponent<engine::Image>();
  image->SetColor(kTextButtonFace);
  auto* button = go->AddComponent<engine::Button>();
  auto* view = go->AddComponent<framework::TextButtonView>();
  WireRect(view, go);
  view->image = image;
  view->initialColor = kTextButtonFace;
  view->Button = button;
  // The label follows the button's size, clear of its edge, and fits in it.
  GameObject* label = UiObject("Label", &go->GetTransform(), {-12, -8});
  // Stretching the anchors from corner to corner turns the -12 and -8 above into a reduction of
  // the button's size: 160 by 50 leaves a label of 148 by 42.
  Rect(label).SetAnchors({0, 0}, {1, 1});
  view->TargetText = Label(label, "", 22, Color::White());
  // The text goes in through the fitter, which is why Label is given an empty string first.
  TextBoxFitter::Attach(*view->TargetText, 12).SetText("Button");
  view->InitialTextColor = Color::White();
  return go;
}

GameObject* BuildCompositeButton(Transform* parent) {
  GameObject* go = UiObject("CompositeEventfulButtonView", parent, {120, 60});
  auto* image = go->AddComponent<engine::Image>();
  image->SetColor(Color::White());
  auto* button = go->AddComponent<CompositeEventfulButton>();
  auto* view = go->AddComponent<framework::CompositeEventfulButtonView>();
  WireRect(view, go);
  view->image = image;
  view->Button = button;
  view->scaleHitting = true;
  // An icon inside, tinted with the button.
  GameObject* icon = UiObject("Icon", &go->GetTransform(), {40, 40});
  auto* iconImage = icon->AddComponent<engine::Image>();
  iconImage->SetColor({1, 0.8f, 0.2f, 1});
  // Keeps pointer hits off the icon, so that a click on it reaches the button's own image behind.
  iconImage->SetRaycastTarget(false);
  return go;
}

// Builds one side of the toggle. Its click listener keeps a bare pointer to the toggle, which sits
// on the parent object, so a side must not outlive that parent. The flag is captured by value: the
// side built with true calls OnClickOn, the other OnClickOff.
GameObject* ToggleSide(const std::string& name, Transform* parent, Color color, const std::string& text,
                       ToggleButton* toggle, bool on) {
  GameObject* go = UiObject(name, parent, {120, 50});
  go->AddComponent<engine::Image>()->SetColor(color);
  auto* button = go->AddComponent<engine::Button>();
  // The designer's binding of each side's click.
  button->OnClick().AddListener([toggle, on] { on ? toggle->OnClickOn() : toggle->OnClickOff(); });
  GameObject* label = UiObject("Label", &go->GetTransform(), {120, 50});
  Label(label, text, 22, Color::White());
  return go;
}

GameObject* BuildToggle(Transform* parent) {
  GameObject* go = UiObject("ToggleTextButton", parent, {120, 50});
  // Added before the sides because both listeners capture this pointer.
  auto* toggle = go->AddComponent<framework::ToggleTextButton>();
  ToggleSide("OnButton", &go->GetTransform(), {0.15f, 0.65f, 0.25f, 1}, "On", toggle, true);
  ToggleSide("OffButton", &go->GetTransform(), {0.45f, 0.45f, 0.45f, 1}, "Off", toggle, false);
  return go;
}

GameObject* BuildSlider(Transform* parent) {
  GameObject* go = UiObject("SliderView", parent, {200, 24});
  go->AddComponent<engine::Image>()->SetColor({0.25f, 0.25f, 0.3f, 1});
  // Built with no size of its own; the slider receives it below as its fill rectangle.
  GameObject* fill = UiObject("Fill", &go->GetTransform(), {0, 0});
  fill->AddComponent<engine::Image>()->SetColor({0.95f, 0.6f, 0.1f, 1});
  auto* slider = go->AddComponent<engine::Slider>();
  slider->SetFillRect(&Rect(fill));
  slider->SetValue(0.5f);
  auto* view = go->AddComponent<framework::SliderView>();
  WireRect(view, go);
  view->slider = slider;
  return go;
}

GameObject* BuildCanvas(Transform* parent) {
  GameObject* go = engine::RectTransform::CreateObject("CanvasView", parent);
  auto* canvas = go->AddComponent<engine::Canvas>();
  // Lets the canvas sort by its own order when it is nested under another canvas, which is what
  // gives the order set next a meaning.
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(10);
  auto* view = go->AddComponent<framework::CanvasView>();
  WireRect(view, go);
  view->canvas = canvas;
  view->InitialSortingOrder = 10;
  return go;
}

template <typename V>
V* Effect(const std::string& name, Transform* parent, Color color, int order, float lifetime) {
  GameObject* go = GameObject::Create(name, parent);
  auto* system = go->AddComponent<engine::ParticleSystem>(64);
  system->duration = 0.5f;
  system->startLifetime = lifetime;
  system->startSpeed = 2.5f;
  system->startSize = 0.25f;
  system->startColor = color;
  system->emissionRate = 40;
  system->bursts = {{0, 12}};
  system->colorOverLifetimeEnabled = true;
  // Starts at white, which leaves the start colour as it is, and runs to zero alpha, so that
  // particles fade out instead of vanishing at once.
  system->colorOverLifetime = engine::Gradient(Color::White(), Color{1, 1, 1, 0});
  auto* renderer = go->AddComponent<engine::ParticleSystemRenderer>();
  renderer->SetSortingOrder(order);
  auto* view = go->AddComponent<V>();
  view->particleSystem = system;
  view->particleRenderer = renderer;
  view->InitialSortingOrder = order;
  return view;
}

GameObject* BuildParticles(Transform* parent) {
  auto* view = Effect<PooledParticleSystemView>("ParticleSystemView", parent, {1, 0.85f, 0.3f, 1}, 0, 0.6f);
  // Sparks above the burst, smoke below it.
  auto* sparks = Effect<framework::ParticleSystemView>("Sparks", &view->GetTransform(), {1, 1, 0.8f, 1}, 1, 0.4f);
  auto* smoke = Effect<framework::ParticleSystemView>("Smoke", &view->GetTransform(), {0.5f, 0.5f, 0.55f, 1}, -1, 0.9f);
  // Replaces the shared speed of 2.5 and size of 0.25, so the smoke is slower and larger than the
  // rest.
  smoke->ParticleSystem()->startSpeed = 1;
  smoke->ParticleSystem()->startSize = 0.45f;
  // Each inner effect is entered twice, in the view's list and in the engine system's. A further
  // effect must join this loop to be known to both.
  for (framework::ParticleSystemView* inner : {sparks, smoke}) {
    view->InnerParticleSystemViewList.push_back(inner);
    view->ParticleSystem()->AddInnerSystem(inner->ParticleSystem());
  }
  return &view->GetGameObject();
}

GameObject* BuildTrail(Transform* parent) {
  GameObject* go = GameObject::Create("TrailRendererView", parent);
  auto* trail = go->AddComponent<engine::TrailRenderer>();
  trail->time = 0.4f;
  trail->startWidth = 0.2f;
  auto* view = go->AddComponent<PooledTrailRendererView>();
  view->trailRenderer = trail;
  // Must equal the width given to the trail above.
  view->InitialStartWidth = 0.2f;
  return go;
}

GameObject* BuildAudioSource(Transform* parent) {
  GameObject* go = GameObject::Create("AudioSourceView", parent);
  auto* source = go->AddComponent<engine::AudioSource>();
  source->SetChannel(engine::AudioChannel::Effects);
  auto* view = go->AddComponent<PooledAudioSourceView>();
  view->audioSource = source;
  return go;
}

}  // namespace

// Stands outside the unnamed namespace because the header offers it to other code as well. With
// the raycast target off, a click on the text reaches the graphic behind it. The component belongs
// to the object, and callers may still change font or text through the returned pointer.
engine::Text* Label(engine::GameObject* go, const std::string& text, int size, engine::Color color) {
  auto* t = go->AddComponent<engine::Text>();
  t->SetFont("Fonts/Default");
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetAlignment(engine::TextAnchor::MiddleCenter);
  t->SetText(text);
  t->SetRaycastTarget(false);
  return t;
}

void RegisterAll() {
  // The names on the left are the path constants of this namespace. They hide the view classes of
  // the same names, which is why the builders write framework:: before those classes. A new view
  // kind needs a constant in the header, a builder and a row here.
  const std::pair<std::string_view, engine::Templates::Builder> all[] = {
      {SpriteView, BuildSprite},
      {CompositeSpriteView, BuildComposite},
      {ImageView, BuildImage},
      {ImageCheckerView, BuildChecker},
      {TextView, BuildText},
      {OutlineTextView, BuildOutlineText},
      {TextButtonView, BuildTextButton},
      {CompositeEventfulButtonView, BuildCompositeButton},
      {ToggleTextButton, BuildToggle},
      {SliderView, BuildSlider},
      {CanvasView, BuildCanvas},
      {ParticleSystemView, BuildParticles},
      {TrailRendererView, BuildTrail},
      {AudioSourceView, BuildAudioSource},
  };
  for (const auto& [path, builder] : all) engine::Templates::Register(std::string(path), builder);
}

}  // namespace framework::ViewTemplates
