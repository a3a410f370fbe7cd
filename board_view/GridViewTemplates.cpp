/*
 * Gives engine::Templates a builder function for each board path; a builder assembles a game
 * object with its renderers and view component under the parent it is handed. Pictures go through
 * SpritePart, and particle effects through BuildEffect, which turns a preset row into a particle
 * system and wraps it in the view type given as template argument. Pooled, plain and single-use
 * effects therefore differ just in that view type. Builders write the look twice, to the live
 * renderer and to the view's initial fields, and the two must agree. Art is loaded when a builder
 * runs, not when RegisterAll stores it.
 */
#include "board_view/GridViewTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board_view/BoardClipLengths.h"
#include "board_view/DrawnGridView.h"
#include "board_view/PieceTemplates.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/motion/Animator.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/motion/TrailRenderer.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture.h"

namespace board_view::GridViewTemplates {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;

// Layers of the pictures that are not the board view's own (the cells' and
// pieces' are PieceTemplates').
constexpr int kGuidedLayer = 16;
constexpr int kHighlightLayer = 28;
// Root systems, their inner systems and the fly trail share this layer, so a root and its inner
// systems are told apart by sorting order.
constexpr int kEffectLayer = 55;
constexpr int kPortLayer = 75;

// The result can be null: BuildBoard tests it before use, while the sprite builders pass it on to
// the renderer as it is.
std::shared_ptr<engine::Sprite> Art(const std::string& path) { return engine::Resources::LoadSprite(path); }

// Builds one object with a SpriteRenderer and a view of type V, which must offer spriteRenderer,
// initialColor and the two InitialSorting fields. Layer, order and colour are set on the renderer
// and repeated in the view, so a new visual setting belongs in both places.
template <typename V>
V* SpritePart(const std::string& name, Transform* parent, std::shared_ptr<engine::Sprite> sprite, int layer, int order,
              Color color = Color::White()) {
  GameObject* go = GameObject::Create(name, parent);
  auto* renderer = go->AddComponent<engine::SpriteRenderer>(std::move(sprite));
  renderer->SetSortingLayerID(layer);
  renderer->SetSortingOrder(order);
  renderer->SetColor(color);
  auto* view = go->AddComponent<V>();
  view->spriteRenderer = renderer;
  view->initialColor = color;
  view->InitialSortingLayerID = layer;
  view->InitialSortingOrder = order;
  return view;
}

// The animator sits on the view's own object, so the view component has to exist before this is
// called.
void WithAnimator(framework::View& view) { view.animator = view.GetGameObject().AddComponent<engine::Animator>(); }

// The scale applies to x and y while z stays 1, so the highlight's 1.07 makes it 7 percent larger
// than its art. The sprite may be null, as for level_grid_sprite, which starts without a picture.
GameObject* BuildSprite(Transform* parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite, int layer,
                        float scale = 1.0f) {
  auto* view = SpritePart<framework::PooledSpriteView>(name, parent, std::move(sprite), layer, 0);
  view->InitialLocalScale = {scale, scale, 1};
  view->GetTransform().SetLocalScale(view->InitialLocalScale);
  WithAnimator(*view);
  return &view->GetGameObject();
}

// One effect preset: a burst, and `rate` particles a second after it while
// it emits, that lasts `duration` + `lifetime` seconds.
struct EffectPreset {
  // Names the object, and for a root also its tag and the tail of its template path. Builders copy
  // the preset but not the characters, so this must point to a string that lives as long as the
  // program, such as a literal.
  const char* name;
  Color color;
  // The tables fill these fields by position, so reordering them would silently give every row
  // wrong numbers.
  float duration, lifetime, speed, size;
  int burst;
  // Rows that leave this out emit just their burst.
  float rate = 0;
};

engine::ParticleSystem* AddParticles(GameObject* go, const EffectPreset& p, int sortingOrder) {
  // Room for every particle the preset emits.
  const int room = p.burst + static_cast<int>(std::ceil(p.rate * p.duration)) + 2;
  // A sweep with burst 4, rate 250 and duration 0.25 needs 4 + 63 + 2 = 69 places, as 62.5 is
  // rounded up. A burst of 16 without a rate needs 18 and gets the minimum of 32.
  auto* system = go->AddComponent<engine::ParticleSystem>(std::max(32, room));
  system->duration = p.duration;
  system->startLifetime = p.lifetime;
  system->startSpeed = p.speed;
  system->startSize = p.size;
  system->startColor = p.color;
  system->emissionRate = p.rate;
  system->bursts = {{0, p.burst}};
  // Building an instance does not start the effect; it waits until it is played.
  system->playOnAwake = false;
  system->colorOverLifetimeEnabled = true;
  // Both ends are white, so the preset's hue is kept and particles just fade from full to zero
  // alpha over their life.
  system->colorOverLifetime = engine::Gradient(Color::White(), Color{1, 1, 1, 0});
  auto* renderer = go->AddComponent<engine::ParticleSystemRenderer>();
  renderer->SetSortingLayerID(kEffectLayer);
  renderer->SetSortingOrder(sortingOrder);
  return system;
}

// Must follow AddParticles on the same object: it looks up the system and renderer added there and
// reads the sorting order back from that renderer.
template <typename V>
V* EffectView(GameObject* go) {
  auto* view = go->AddComponent<V>();
  view->particleSystem = go->GetComponent<engine::ParticleSystem>();
  view->particleRenderer = go->GetComponent<engine::ParticleSystemRenderer>();
  view->InitialSortingLayerID = kEffectLayer;
  view->InitialSortingOrder = view->particleRenderer->SortingOrder();
  return view;
}

// An effect of a root system and, in their order, the inner systems that
// colour sets and durations address by index; each inner one sits on its own
// child object, drawn at its given order around the root's 0.
struct InnerPreset {
  EffectPreset particles;
  int sortingOrder;
};

// The root's system is made first because the inner ones are attached to it. With an empty inner
// list the result is a single system on a single object.
template <typename V>
V* BuildEffect(Transform* parent, const EffectPreset& p, const std::vector<InnerPreset>& inner = {}) {
  GameObject* go = GameObject::Create(p.name, parent);
  go->SetTag(p.name);
  engine::ParticleSystem* root = AddParticles(go, p, 0);
  auto* view = EffectView<V>(go);
  for (const InnerPreset& part : inner) {
    GameObject* child = GameObject::Create(part.particles.name, &go->GetTransform());
    // The system goes into the root's list and its view into the view list in the same pass, so an
    // index means the same inner part in both. Adding to one alone would shift colours and
    // durations onto the wrong part.
    root->AddInnerSystem(AddParticles(child, part.particles, part.sortingOrder));
    view->InnerParticleSystemViewList.push_back(EffectView<framework::ParticleSystemView>(child));
  }
  return view;
}

// The piece burst: sparks (root), a soft flash under them (inner 0) and
// quick small fragments over them (inner 1); the blow-up colour sets tint
// all three. It ends with the root's sparks.
// The laser from the moves counter: a stream of sparks that outlasts its
// flight (0.75 s at normal speed); the flight's end stops it.
const EffectPreset kLaser = {"Laser", {1, 1, 1, 1}, 0.8f, 0.25f, 0.3f, 0.15f, 2};
constexpr float kLaserEmissionRate = 60;

// The root runs for 0.05 + 0.4 = 0.45 seconds and the inner systems for 0.05 + 0.3 = 0.35, so the
// inner ones are gone before the root ends.
const EffectPreset kShapeBlowUp = {"ShapeBlowUp", {1, 0.9f, 0.5f, 1}, 0.05f, 0.4f, 2.5f, 0.18f, 12};
const std::vector<InnerPreset> kShapeBlowUpInner = {
    {{"Flash", {1, 1, 1, 1}, 0.05f, 0.3f, 0.2f, 0.7f, 2}, -1},
    {{"Fragments", {1, 1, 1, 1}, 0.05f, 0.3f, 4.0f, 0.09f, 10}, 1},
};

const Color kSweep{1, 0.93f, 0.62f, 1}, kWeddingSweep{1, 0.78f, 0.45f, 1};
constexpr float kSweepRate = 250;

// SalutRed takes its lifetime as SalutRedEffect less its own duration of 0.3, so that the two add
// up to that constant. Whoever changes the 0.3 must change it in both places of the row.
const EffectPreset kPooledEffects[] = {
    {"ShapeFlyBlowUpStart", {1, 1, 0.8f, 1}, 0.1f, 0.3f, 2.0f, 0.15f, 8},
    {"ShapeFlyFinish", {1, 0.95f, 0.6f, 1}, 0.1f, 0.3f, 1.5f, 0.15f, 8},
    {"ScotchBlowUpChild", {0.9f, 0.8f, 0.5f, 1}, 0.1f, 0.3f, 2.0f, 0.15f, 8},
    // The brackets sweep down their lines, leaving a trail of sparks.
    {"ScotchRailsTailBracket", kSweep, 0.25f, 0.35f, 0.2f, 0.34f, 4, kSweepRate},
    {"ScotchRailsGrandFinal", {1, 0.7f, 0.3f, 1}, 0.2f, 0.5f, 3.0f, 0.2f, 16},
    {"FireworkRocketTail", {1, 0.5f, 0.2f, 1}, 0.2f, 0.3f, 0.5f, 0.12f, 6},
    {"FireworkFinishBlowUp", {1, 0.6f, 0.2f, 1}, 0.1f, 0.4f, 3.0f, 0.18f, 14},
    {"SalutRed", {1, 0.2f, 0.2f, 1}, 0.3f, board_view::SalutRedEffect - 0.3f, 3.0f, 0.16f, 16},
    {"SalutYellow", {1, 0.9f, 0.2f, 1}, 0.3f, 0.5f, 3.0f, 0.16f, 16},
    {"PropellerFull", {0.6f, 0.9f, 1, 1}, 0.3f, 0.4f, 1.5f, 0.15f, 10},
    {"PropellerExplosion", {0.5f, 0.8f, 1, 1}, 0.1f, 0.4f, 3.0f, 0.2f, 14},
    {"PropellerTornado", {0.7f, 0.9f, 1, 1}, 0.3f, 0.4f, 1.0f, 0.15f, 10},
    {"PropellerGather", {0.7f, 1, 1, 1}, 0.2f, 0.3f, 1.0f, 0.12f, 8},
    {"SpecialShapeBlowUp", {1, 1, 1, 1}, 0.1f, 0.4f, 3.0f, 0.2f, 16},
    {"Spawn", {1, 1, 0.7f, 1}, 0.1f, 0.3f, 1.5f, 0.14f, 10},
    {"ShapeConvert", {0.9f, 0.6f, 1, 1}, 0.1f, 0.35f, 2.0f, 0.16f, 12},
    {"BoostGetResourcesTapHighlight", {0.6f, 1, 0.6f, 1}, 0.5f, 0.5f, 0.5f, 0.12f, 8},
    {"BoostGetResourcesUseHighlight", {1, 0.8f, 0.3f, 1}, 0.5f, 0.5f, 0.5f, 0.12f, 8},
    {"ShapeFlyBlowUp", {1, 1, 0.7f, 1}, 0.1f, 0.3f, 2.0f, 0.15f, 8},
    {"CrystalFlyStart", {0.6f, 0.9f, 1, 1}, 0.1f, 0.3f, 1.5f, 0.14f, 8},
    {"GulFlyStart", {0.9f, 0.6f, 0.3f, 1}, 0.1f, 0.3f, 1.5f, 0.14f, 8},
    {"MonsterBoom", {0.5f, 0.3f, 0.8f, 1}, 0.1f, 0.4f, 2.5f, 0.2f, 14},
    {"DynamiteChildExplosion", {1, 0.5f, 0.1f, 1}, 0.1f, 0.3f, 2.5f, 0.18f, 10},
    {"IceIncBlock", {0.8f, 0.95f, 1, 1}, 0.1f, 0.3f, 1.2f, 0.12f, 8},
    {"IceDecBlock", {0.8f, 0.95f, 1, 1}, 0.1f, 0.35f, 2.0f, 0.14f, 10},
    {"ClickableRewardBox", {1, 0.9f, 0.4f, 1}, 0.3f, 0.5f, 1.5f, 0.15f, 12},
};

// Lifetimes are again the clip length less the duration, so Shuffle lasts exactly
// ShuffleEffectClip. The four gravity rows share their numbers and differ in name, which gives
// each direction its own template path.
const EffectPreset kPlainEffects[] = {
    {"Shuffle", {1, 1, 1, 1}, 0.4f, board_view::ShuffleEffectClip - 0.4f, 3.0f, 0.2f, 24},
    {"GravityDefaultTop", {0.8f, 0.9f, 1, 1}, 0.2f, board_view::GravityEffectClip - 0.2f, 1.5f, 0.2f, 10},
    {"GravityDefaultLeft", {0.8f, 0.9f, 1, 1}, 0.2f, board_view::GravityEffectClip - 0.2f, 1.5f, 0.2f, 10},
    {"GravityDefaultRight", {0.8f, 0.9f, 1, 1}, 0.2f, board_view::GravityEffectClip - 0.2f, 1.5f, 0.2f, 10},
    {"GravityDefaultBottom", {0.8f, 0.9f, 1, 1}, 0.2f, board_view::GravityEffectClip - 0.2f, 1.5f, 0.2f, 10},
};

// The start width of 0.25 is stored in both the trail and its view; keep the two equal.
GameObject* BuildTrail(Transform* parent) {
  GameObject* go = GameObject::Create("ShapeFlyTrail", parent);
  go->SetTag("ShapeFlyTrail");
  auto* trail = go->AddComponent<engine::TrailRenderer>();
  trail->time = 0.3f;
  trail->startWidth = 0.25f;
  trail->SetSortingLayerID(kEffectLayer);
  auto* view = go->AddComponent<framework::PooledTrailRendererView>();
  view->trailRenderer = trail;
  view->InitialStartWidth = 0.25f;
  view->InitialSortingLayerID = kEffectLayer;
  return go;
}

// The board: a nine-slice backdrop with its lower-left corner at the
// origin, 9.6 units square, and its containers.
GameObject* BuildBoard(Transform* parent) {
  GameObject* go = GameObject::Create("level_grid", parent);
  auto art = Art("Sprites/Grid/board");
  std::shared_ptr<engine::Sprite> backdrop;
  // The loaded sprite is cut again from the same texture area with its pivot at {0, 0}, which puts
  // the lower-left corner at the object's origin. Without the art the backdrop stays null and the
  // rest of the board is still built.
  if (art)
    backdrop = engine::Sprite::Create(art->GetTexture(), art->TextureRect(), {0, 0}, art->PixelsPerUnit(),
                                      art->Border(), "board");
  auto* renderer = go->AddComponent<engine::SpriteRenderer>(backdrop);
  // Sliced mode lets the size below stretch the middle of the picture while the border keeps its
  // width.
  renderer->SetDrawMode(engine::SpriteDrawMode::Sliced);
  renderer->SetSize({9.6f, 9.6f});
  auto* view = go->AddComponent<DrawnGridView>();
  view->spriteRenderer = renderer;
  view->initialSize = {9.6f, 9.6f};
  view->GridPanPixel = {24, 24, 24, 24};
  view->CellDistancePixel = {4, 4};
  // A piece fills 88 percent of its cell, which leaves 6 percent free on each side when it is
  // centred.
  view->ShapeScale = {0.88f, 0.88f, 1};
  // Ports sit on the rim, in port-sprite pixels (128 a unit).
  view->PortsLeftRightPanPixel = {40, 0, 40};
  // At 128 pixels a unit, 40 pixels are an inset of 0.3125 units, the same on all four sides.
  view->PortsTopBottomPanPixel = {40, 40};
  view->CenterContainer = &GameObject::Create("Center", &go->GetTransform())->GetTransform();
  view->SpecialEffectsContainer = &GameObject::Create("SpecialEffects", &go->GetTransform())->GetTransform();
  // This template is not among those added by RegisterAll below, so it must have been registered
  // elsewhere before a board is instantiated.
  view->PortsView = engine::Templates::Instantiate<PortsView>(PieceTemplates::Ports, &go->GetTransform());
  // Missing art is skipped, so tileSprites can hold two, one or no sprites; when both are found
  // the light one comes first.
  if (auto tiles = engine::Resources::LoadAtlas("Sprites/Grid/tiles")) {
    for (const char* name : {"tile_light", "tile_dark"})
      if (auto s = tiles->GetSprite(name)) view->tileSprites.push_back(s);
  }
  return go;
}

}  // namespace

void RegisterAll() {
  using engine::Templates;
  Templates::Register(std::string(Board), BuildBoard);
  Templates::Register("Prefabs/Grid/level_grid_sprite",
                      [](Transform* p) { return BuildSprite(p, "Sprite", nullptr, 0); });
  Templates::Register("Prefabs/Grid/level_grid_highlight", [](Transform* p) {
    return BuildSprite(p, "Highlight", Art("Sprites/Grid/tiles/highlight"), kHighlightLayer, 1.07f);
  });
  // The arrow art points down: unturned, markers and ports point down.
  Templates::Register("Prefabs/Grid/level_grid_guided_place", [](Transform* p) {
    auto* view = SpritePart<framework::SpriteView>("GuidedPlace", p, Art("Sprites/Grid/tiles/port"), kGuidedLayer, 0,
                                                   {1, 1, 1, 0.6f});
    return &view->GetGameObject();
  });
  Templates::Register("Prefabs/Grid/level_grid_port", [](Transform* p) {
    auto* view = SpritePart<framework::SpriteView>("Port", p, Art("Sprites/Grid/tiles/port"), kPortLayer, 0);
    view->GetTransform().SetLocalScale({0.4f, 0.4f, 1});
    // Repeats the scale just set on the transform; change both together.
    view->InitialLocalScale = {0.4f, 0.4f, 1};
    return &view->GetGameObject();
  });
  Templates::Register("Prefabs/Grid/Effects/ShapeFlyTrail", BuildTrail);
  Templates::Register("Prefabs/Grid/Effects/" + std::string(kLaser.name), [](Transform* parent) {
    auto* laser = BuildEffect<framework::PooledParticleSystemView>(parent, kLaser);
    // Set after the system was built, so its capacity was reckoned with a rate of 0 and is the
    // minimum of 32. At 60 a second and 0.25 seconds of life, about 15 stream sparks are alive at
    // once.
    laser->ParticleSystem()->emissionRate = kLaserEmissionRate;
    return &laser->GetGameObject();
  });
  Templates::Register("Prefabs/Grid/Effects/" + std::string(kShapeBlowUp.name), [](Transform* parent) {
    return &BuildEffect<framework::PooledParticleSystemView>(parent, kShapeBlowUp, kShapeBlowUpInner)->GetGameObject();
  });
  // The preset is captured by value, so every builder carries its own copy of the row.
  for (const EffectPreset& p : kPooledEffects)
    Templates::Register("Prefabs/Grid/Effects/" + std::string(p.name), [p](Transform* parent) {
      return &BuildEffect<framework::PooledParticleSystemView>(parent, p)->GetGameObject();
    });
  for (const EffectPreset& p : kPlainEffects)
    Templates::Register("Prefabs/Grid/Effects/" + std::string(p.name), [p](Transform* parent) {
      return &BuildEffect<framework::ParticleSystemView>(parent, p)->GetGameObject();
    });
  // Effects made for one use each: their free destroys them.
  static const EffectPreset kSingleEffects[] = {
      {"WeddingSplash", {1, 0.8f, 1, 1}, 0.1f, 0.4f, 2.5f, 0.18f, 14},
      {"PropellerFireworkExplosion", {1, 0.6f, 0.3f, 1}, 0.2f, 0.5f, 3.5f, 0.22f, 20},
      {"PropellerPropellerWeddingStart", {0.6f, 0.9f, 1, 1}, 0.3f, 0.4f, 1.5f, 0.15f, 12},
      {"PropellerPropellerWeddingEnd", {0.6f, 0.9f, 1, 1}, 0.2f, 0.4f, 3.0f, 0.2f, 16},
      {"ScotchRailsTailBracketWedding", kWeddingSweep, 0.25f, 0.35f, 0.2f, 0.38f, 4, kSweepRate},
      {"WindCollect", {0.8f, 1, 1, 1}, 0.1f, 0.3f, 1.5f, 0.14f, 8}};
  // The same builder with another view type; moving a row between the three tables changes how its
  // instances are freed, not how they look.
  for (const EffectPreset& p : kSingleEffects)
    Templates::Register("Prefabs/Grid/Effects/" + std::string(p.name), [p](Transform* parent) {
      return &BuildEffect<framework::SinglePooledParticleSystemView>(parent, p)->GetGameObject();
    });
}

}  // namespace board_view::GridViewTemplates
