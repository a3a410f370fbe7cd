/*
 * Builds the object trees of the board's cells, overlays and pieces in code, and registers a
 * builder for each under its template path. RegisterAll does the binding; pieces go through Piece,
 * which runs the builder and then puts the finished tree on the pieces' sorting layer. Inside a
 * builder, PieceRoot makes the root with its view and animator, Part hangs sprites below it, and
 * AddParts lists them in the view. Part also writes each sprite's starting place, order and colour
 * into its view as initial values, so the tree and those values have to stay in step. Sorting
 * orders count within one piece, higher ones drawn in front.
 */
#include "board_view/PieceTemplates.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board_view/BoardOverlays.h"
#include "board_view/CellView.h"
#include "board_view/ShapeView.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/input/Collider2D.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture.h"

namespace board_view::PieceTemplates {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using framework::SpriteView;

constexpr const char* kParts = "Sprites/Grid/piece_parts/";
constexpr const char* kShapes = "Sprites/shapes/";

// Callers give the bare picture name: "scotch_roll" becomes
// "Sprites/Grid/piece_parts/scotch_roll".
std::string PartSprite(const char* name) { return std::string(kParts) + name; }
std::string ShapeSprite(const char* name) { return std::string(kShapes) + name; }

// Where a part sits in its piece: offset, turn (degrees) and uniform scale.
struct Place {
  // The defaults mean centred, unturned and full size, so `{{}, 0, 0.78f}` changes nothing but the
  // scale.
  Vector2 offset{};
  float degrees = 0;
  float scale = 1;
};

// Turns a horizontal layout into the vertical one (a quarter turn).
Place Upright(Place p, bool vertical) {
  if (!vertical) return p;
  // A quarter turn counter-clockwise takes (x, y) to (-y, x): a part at (0.24, 0.1) with no turn
  // ends at (-0.1, 0.24) turned by 90 degrees. The scale is uniform, so it needs no swap of axes.
  return {{-p.offset.y, p.offset.x}, p.degrees + 90, p.scale};
}

// Makes one sprite object under `parent`, with a view of type V beside its renderer. Each value
// set on the transform and renderer is written a second time into the view's initial fields.
// Change both together: if they differ, a part put back to its initial state lands somewhere other
// than where it was built.
template <typename V = SpriteView>
V* Part(const std::string& name, Transform* parent, const std::string& sprite, int order, Place place = {}) {
  GameObject* go = GameObject::Create(name, parent);
  Transform& t = go->GetTransform();
  t.SetLocalPosition({place.offset.x, place.offset.y, 0});
  t.SetLocalEulerAngles({0, 0, place.degrees});
  t.SetLocalScale({place.scale, place.scale, 1});
  auto* renderer = go->AddComponent<engine::SpriteRenderer>(engine::Resources::LoadSprite(sprite));
  renderer->SetSortingOrder(order);
  auto* view = go->AddComponent<V>();
  view->spriteRenderer = renderer;
  view->initialColor = Color::White();
  view->initialSize = {1, 1};
  view->InitialSortingOrder = order;
  view->InitialLocalPosition = {place.offset.x, place.offset.y, 0};
  view->InitialLocalEulerAngles = {0, 0, place.degrees};
  view->InitialLocalScale = {place.scale, place.scale, 1};
  return view;
}

// An empty object to hang other things on. It has no sprite, so it takes no part in the layer and
// order settings.
Transform* Container(const std::string& name, GameObject* parent, Vector2 offset = {}) {
  GameObject* go = GameObject::Create(name, &parent->GetTransform());
  go->GetTransform().SetLocalPosition({offset.x, offset.y, 0});
  return &go->GetTransform();
}

// A piece root: its view (showing `type` when the template makes one kind
// only), an animator for the board's clips.
template <typename V>
struct NewPiece {
  // Builders unpack this as `auto [view, root, t]`, which goes by position, so the field order is
  // part of the contract.
  V* view;
  GameObject* root;
  Transform* t;
};

// A template that serves several kinds, such as RailsRails, leaves `type` at Undefined. SetType is
// called in that case too, and the view's list of sprites is still empty at that moment, since the
// builders add parts afterwards.
template <typename V>
NewPiece<V> PieceRoot(const std::string& name, Transform* parent, ShapeType type = ShapeType::Undefined) {
  GameObject* root = GameObject::Create(name, parent);
  auto* view = root->AddComponent<V>();
  view->animator = root->AddComponent<engine::Animator>();
  view->initialColor = Color::White();
  view->SetType(type);
  return {view, root, &root->GetTransform()};
}

// Appends, so a builder may call it several times; pieces with a variable number of rockets add
// them one by one in a loop. A part that is left out still exists in the tree but is not in the
// view's list.
template <typename V>
void AddParts(V* view, std::initializer_list<SpriteView*> parts) {
  view->SpriteViews.insert(view->SpriteViews.end(), parts.begin(), parts.end());
}

// Every part of a piece on the pieces' layer, as the layer it goes back to.
GameObject* OnShapeLayer(GameObject* root) {
  // Walks the finished tree, so it has to run after the builder: a part added later would keep the
  // layer it was created with. Both the current layer and the initial one are set.
  for (SpriteView* part : root->GetComponentsInChildren<SpriteView>(true)) {
    part->InitialSortingLayerID = ShapeLayer;
    part->SetSortingLayerID(ShapeLayer);
  }
  // Composites get just the initial layer here; their sprites are parts in the same tree and were
  // moved by the loop above.
  for (auto* composite : root->GetComponentsInChildren<framework::CompositeSpriteView>(true))
    composite->InitialSortingLayerID = ShapeLayer;
  return root;
}

// ---- parts shared by several pictures

struct ScotchParts {
  // The field order is tape, roll, tail, while ScotchPlaces has tape, tail, roll. Both are filled
  // by position, so a mix-up would compile and swap the roll with the tail.
  SpriteView *tape, *roll, *tail;
};

struct ScotchPlaces {
  Place tape, tail, roll;
};

// Where a tape, its tail and its roll sit: horizontal, or turned upright.
ScotchPlaces ScotchPartPlaces(bool vertical, float scale = 1, Vector2 shift = {}) {
  // Scale and shift are applied before the turn, so both are given in terms of the horizontal
  // layout. At scale 0.85 the roll's offset of 0.24 becomes 0.204 and its own scale 0.5 becomes
  // 0.425; upright, it then sits at (0, 0.204). The shift itself is not scaled.
  auto at = [&](Place p) {
    p.offset = {p.offset.x * scale + shift.x, p.offset.y * scale + shift.y};
    p.scale *= scale;
    return Upright(p, vertical);
  };
  return {at({{-0.06f, 0}, 0, 0.8f}), at({{-0.3f, 0}, 180, 0.42f}), at({{0.24f, 0}, 0, 0.5f})};
}

// A tape unrolled from its roll.
ScotchParts BuildScotchParts(Transform* parent, bool vertical, int order, float scale = 1, Vector2 shift = {}) {
  // Takes up three orders in a row: tape, then tail, then roll on top. A caller stacking something
  // over the scotch has to start at `order + 3`.
  const ScotchPlaces at = ScotchPartPlaces(vertical, scale, shift);
  auto* tape = Part("Tape", parent, PartSprite("scotch_tape"), order, at.tape);
  // The tape's length is set through the renderer's size, not its scale. The size given here
  // equals the initialSize that Part has recorded.
  tape->SpriteRenderer()->SetDrawMode(engine::SpriteDrawMode::Sliced);
  tape->SpriteRenderer()->SetSize({1, 1});
  auto* tail = Part("Tail", parent, PartSprite("scotch_tail"), order + 1, at.tail);
  auto* roll = Part("Roll", parent, PartSprite("scotch_roll"), order + 2, at.roll);
  return {tape, roll, tail};
}

// Pairs a part with a Place, for use in a KindLayout entry.
KindLayout::Placement Placed(SpriteView* part, Place p) { return {part, p.offset, p.degrees, p.scale}; }

// A scotch as a part of a larger piece, with its own object and view. Unlike PieceRoot it adds no
// animator. The pairings that use it list its three sprites in their own view as well, so the same
// sprites are held by two views.
ScotchView* BuildScotchView(Transform* parent, bool vertical, int order, float scale, Vector2 shift,
                            const std::string& name) {
  GameObject* go = GameObject::Create(name, parent);
  auto* view = go->AddComponent<ScotchView>();
  const ScotchParts parts = BuildScotchParts(&go->GetTransform(), vertical, order, scale, shift);
  view->Tape = parts.tape;
  view->Roll = parts.roll;
  view->Tail = parts.tail;
  view->SpriteViews = {parts.tape, parts.tail, parts.roll};
  view->initialColor = Color::White();
  return view;
}

// Rockets fanned out above a point, each turned to fly outwards.
std::vector<FireworkRocketView*> BuildRockets(Transform* parent, int count, int order, Vector2 center, float radius,
                                              float fan, float scale) {
  std::vector<FireworkRocketView*> rockets;
  for (int i = 0; i < count; ++i) {
    // Runs from 0 at the first rocket to 1 at the last. A single rocket takes the middle, which
    // also avoids dividing by zero; a count of zero skips the loop and returns an empty list.
    const float t = count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1);
    // With 3 rockets and a fan of 100 this gives 50, 0 and -50 degrees. Positive angles turn
    // counter-clockwise, so the first rocket leans left.
    const float degrees = fan * (0.5f - t);  // left to right
    const float rad = degrees / 57.29578f;
    // The minus before the sine matches that turning direction and puts each rocket on the side it
    // leans to. At 50 degrees and radius 0.24 the offset from the centre is about (-0.18, 0.15).
    const Place p{{center.x - std::sin(rad) * radius, center.y + std::cos(rad) * radius}, degrees, scale};
    auto* rocket =
        Part<FireworkRocketView>("Rocket" + std::to_string(i + 1), parent, PartSprite("firework_rocket"), order, p);
    // Being a child of the rocket, the tail point turns, moves and shrinks with it: on a rocket of
    // scale 0.36 it lies 0.162 behind the centre, not 0.45.
    rocket->tailEffectContainer = Container("Tail", &rocket->GetGameObject(), {0, -0.45f});
    rocket->flyingDistanceFactor = 2.0f;
    rockets.push_back(rocket);
  }
  return rockets;
}

// Order 0 keeps the base behind parts with a higher order, whichever of them is created first.
SpriteView* Base(Transform* parent, const char* sprite) { return Part("Base", parent, PartSprite(sprite), 0); }

// The rails of a pairing: thicker than a single rails piece's, so their
// direction reads however small the piece.
constexpr const char* kPairRails = "rails_lines_bold";

// ---- cells

GameObject* BuildCellCollider(Transform* parent) {
  GameObject* root = GameObject::Create("CellCollider", parent);
  auto* view = root->AddComponent<CellColliderView>();
  view->Collider = root->AddComponent<engine::BoxCollider2D>();
  return root;
}

GameObject* BuildCell(Transform* parent) {
  GameObject* root = GameObject::Create("Cell", parent);
  auto* view = root->AddComponent<CellView>();
  view->tileContainer = Container("TileContainer", root);
  view->bottomContainer = Container("BottomContainer", root);
  // This container carries a View, unlike the others, which are handed over as bare transforms.
  GameObject* shape = GameObject::Create("ShapeContainer", &root->GetTransform());
  view->shapeContainer = shape->AddComponent<framework::View>();
  view->highlightContainer = Container("HighlightContainer", root);
  view->effectContainer = Container("EffectContainer", root);
  view->topContainer = Container("TopContainer", root);
  view->additionContainer = Container("AdditionContainer", root);
  return root;
}

// A little larger than its cell, so neighbouring tiles meet over the gap.
GameObject* BuildTile(Transform* parent) {
  auto* tile = Part<framework::PooledSpriteView>("Tile", parent, "Sprites/Grid/tiles/tile_light", 0, {{}, 0, 1.07f});
  // Tiles are registered without Piece, so the layer has to be set here, both the current one and
  // the initial one.
  tile->InitialSortingLayerID = TileLayer;
  tile->SetSortingLayerID(TileLayer);
  return &tile->GetGameObject();
}

// Builds the base and all twenty edge pieces at once: four borders, and at each corner a solid and
// a rounded picture for both the inner and the outer case. Nothing here hides any of them, and the
// four pictures of one corner share the same place.
GameObject* BuildCover(Transform* parent, const char* name, const char* baseSprite, Color colour) {
  GameObject* root = GameObject::Create(name, parent);
  Transform* t = &root->GetTransform();
  auto* view = root->AddComponent<CoverView>();
  view->initialColor = Color::White();
  view->BaseSprite = Part("Base", t, baseSprite, 0);
  // Order -1 puts the piece under the base, which has order 0. Part has recorded white as the
  // initial colour, so that is overwritten too; otherwise going back to it would lose the tint.
  auto tinted = [&](const std::string& part, const char* sprite, Place p) {
    SpriteView* v = Part(part, t, PartSprite(sprite), -1, p);
    v->SpriteRenderer()->SetColor(colour);
    v->initialColor = colour;
    return v;
  };
  // The base fills its cell step with rounded corners, in the cover's own
  // colour. Each border and corner lies under it, drawn at the top (left)
  // edge of its own square in white, tinted with that colour and turned to
  // its side; each reaches a little past the step, under the covered
  // neighbour, so no seam shows between them. A solid corner fills the base's
  // rounded corner in where the cover goes on past it; a rounded one is the
  // base's own corner. The outer corners, where the cover goes on round the
  // corner, are drawn alike.
  constexpr float kOver = 1.03f;
  view->TopBorderSprite = tinted("TopBorder", "cover_border", {{}, 0, kOver});
  view->RightBorderSprite = tinted("RightBorder", "cover_border", {{}, 270, kOver});
  view->BottomBorderSprite = tinted("BottomBorder", "cover_border", {{}, 180, kOver});
  view->LeftBorderSprite = tinted("LeftBorder", "cover_border", {{}, 90, kOver});
  struct CornerAt {
    const char* name;
    float degrees;
  };
  // Turns are counter-clockwise: 90 degrees brings the upper left corner to the lower left, 180 to
  // the lower right and 270 to the upper right. The borders above follow the same rule, with 90
  // for left and 270 for right.
  const CornerAt lu{"LeftUp", 0}, ru{"RightUp", 270}, rd{"RightDown", 180}, ld{"LeftDown", 90};
  // `kind` goes into the object's name only; `sprite` picks the picture. Inner and outer corners
  // therefore differ in name and in the field they are stored in, not in looks.
  auto corner = [&](const CornerAt& c, const char* kind, const char* sprite) {
    return tinted(std::string(c.name) + kind, sprite, {{}, c.degrees, kOver});
  };
  view->LeftUpSolidInnerCorner = corner(lu, "SolidInnerCorner", "cover_corner_solid");
  view->RightUpSolidInnerCorner = corner(ru, "SolidInnerCorner", "cover_corner_solid");
  view->RightDownSolidInnerCorner = corner(rd, "SolidInnerCorner", "cover_corner_solid");
  view->LeftDownSolidInnerCorner = corner(ld, "SolidInnerCorner", "cover_corner_solid");
  view->LeftUpRoundedInnerCorner = corner(lu, "RoundedInnerCorner", "cover_corner_rounded");
  view->RightUpRoundedInnerCorner = corner(ru, "RoundedInnerCorner", "cover_corner_rounded");
  view->RightDownRoundedInnerCorner = corner(rd, "RoundedInnerCorner", "cover_corner_rounded");
  view->LeftDownRoundedInnerCorner = corner(ld, "RoundedInnerCorner", "cover_corner_rounded");
  view->LeftUpSolidOuterCorner = corner(lu, "SolidOuterCorner", "cover_corner_solid");
  view->RightUpSolidOuterCorner = corner(ru, "SolidOuterCorner", "cover_corner_solid");
  view->RightDownSolidOuterCorner = corner(rd, "SolidOuterCorner", "cover_corner_solid");
  view->LeftDownSolidOuterCorner = corner(ld, "SolidOuterCorner", "cover_corner_solid");
  view->LeftUpRoundedOuterCorner = corner(lu, "RoundedOuterCorner", "cover_corner_rounded");
  view->RightUpRoundedOuterCorner = corner(ru, "RoundedOuterCorner", "cover_corner_rounded");
  view->RightDownRoundedOuterCorner = corner(rd, "RoundedOuterCorner", "cover_corner_rounded");
  view->LeftDownRoundedOuterCorner = corner(ld, "RoundedOuterCorner", "cover_corner_rounded");
  return root;
}

GameObject* BuildDigged(Transform* parent) {
  GameObject* root = GameObject::Create("Digged", parent);
  GameObject* picture = GameObject::Create("Picture", &root->GetTransform());
  // The renderer starts without a sprite. It sits on a child while the view sits on the root, so
  // the picture can be moved or turned without touching the root.
  auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
  renderer->SetSortingLayerID(DiggedLayer);
  renderer->SetSortingOrder(-1);
  auto* view = root->AddComponent<DiggedView>();
  view->spriteRenderer = renderer;
  view->InitialSortingLayerID = DiggedLayer;
  view->InitialSortingOrder = -1;
  return root;
}

// One pixel of a mask sprite covers one world unit: the overlay scales a
// hole by the cell step times the pixels per unit.
std::shared_ptr<engine::Sprite> MaskPixel() {
  // Made on the first call and shared from then on by each mask, the ports' tint and the shadow
  // overlay. Changing its pixels per unit would resize all of them.
  static const auto sprite = engine::Sprite::FromTexture(engine::Texture::Solid(1, 1, Color::White(), "mask_pixel"), 1);
  return sprite;
}

// The holder, and its tint: a dark veil over the board while the ports show.
GameObject* BuildPorts(Transform* parent) {
  GameObject* root = GameObject::Create("Ports", parent);
  auto* view = root->AddComponent<PortsView>();
  GameObject* tint = GameObject::Create("Tonning", &root->GetTransform());
  auto* renderer = tint->AddComponent<engine::SpriteRenderer>(MaskPixel());
  renderer->SetColor({0, 0, 0, 0.25f});
  renderer->SetSortingLayerID(PortsTintLayer);
  // The pixel covers one unit, so this scale makes a square of 30 by 30 units around the holder.
  tint->GetTransform().SetLocalScale({30, 30, 1});
  view->tonningView = tint->AddComponent<framework::CanvasView>();
  // The veil is built switched off, so a fresh holder does not darken the board.
  view->tonningView->SetActive(false);
  return root;
}

// A one-unit square that cuts a hole into whatever is drawn outside masks only, as the grid's
// shadow overlay is. Position and size are left to the code that places it.
GameObject* BuildShadowMask(Transform* parent) {
  GameObject* root = GameObject::Create("ShadowMask", parent);
  auto* view = root->AddComponent<framework::SpriteMaskView>();
  view->spriteMask = root->AddComponent<engine::SpriteMask>(MaskPixel());
  return root;
}

GameObject* BuildGridShadowOverlay(Transform* parent) {
  GameObject* root = GameObject::Create("GridShadowOverlay", parent);
  auto* renderer = root->AddComponent<engine::SpriteRenderer>(MaskPixel());
  const Color shade{0.02f, 0.03f, 0.08f, 0.72f};
  renderer->SetColor(shade);
  // This makes the masks work as holes: the shade is drawn everywhere except under them. Without
  // it the overlay would cover the whole area evenly.
  renderer->SetMaskInteraction(engine::MaskInteraction::VisibleOutsideMask);
  auto* view = root->AddComponent<GridShadowOverlayCtrl>();
  view->spriteRenderer = renderer;
  view->initialColor = shade;
  // The path has to be the one RegisterAll binds to BuildShadowMask; both use the same constant.
  view->SpriteMaskPrefab = std::string(ShadowMask);
  return root;
}

// ---- pooled pieces

GameObject* BuildShape(Transform* parent) {
  // The type stays Undefined, and the timber picture is just what the body starts with.
  auto [view, root, t] = PieceRoot<ShapeView>("Shape", parent);
  AddParts(view, {Part("Body", t, ShapeSprite("resource_Timber"), 0)});
  return root;
}

GameObject* BuildMonster(Transform* parent) {
  auto [view, root, t] = PieceRoot<MonsterView>("Monster", parent);
  AddParts(view, {Part("Body", t, ShapeSprite("resource_Monster"), 0)});
  auto* player = root->AddComponent<framework::RandomAnimationPlayer>();
  player->Repeating = true;
  player->RepeatRate = 3.0f;
  // A clip that fails to load is left out, so the player may end up with one clip or none instead
  // of holding a null.
  for (std::string_view clip : {MonsterIdleBlinkClip, MonsterIdleHopClip})
    if (auto c = engine::AnimationClip::Load(clip)) player->Clips.push_back(std::move(c));
  view->RandomAnimationPlayer = player;
  return root;
}

// The root itself is the ScotchView, so the parts hang directly on it and BuildScotchView is not
// used. With the base at 0, the tape, tail and roll take orders 1 to 3.
GameObject* BuildScotch(Transform* parent, bool vertical) {
  auto [view, root, t] = PieceRoot<ScotchView>(vertical ? "ScotchV" : "ScotchH", parent);
  SpriteView* base = Base(t, "special_base_scotch");
  const ScotchParts parts = BuildScotchParts(t, vertical, 1);
  view->Tape = parts.tape;
  view->Roll = parts.roll;
  view->Tail = parts.tail;
  AddParts(view, {base, parts.tape, parts.tail, parts.roll});
  return root;
}

GameObject* BuildRails(Transform* parent, bool vertical) {
  auto [view, root, t] = PieceRoot<ShapeView>(vertical ? "RailsV" : "RailsH", parent);
  AddParts(view, {Base(t, "special_base_rails"),
                  Part("Rails", t, PartSprite("rails_lines"), 1, Upright({{}, 0, 0.78f}, vertical))});
  return root;
}

GameObject* BuildPropeller(Transform* parent) {
  auto [view, root, t] = PieceRoot<PropellerView>("Propeller", parent);
  AddParts(view,
           {Base(t, "special_base_propeller"), Part("Blades", t, PartSprite("propeller_blades"), 1, {{}, 0, 0.85f}),
            Part("Hub", t, PartSprite("propeller_hub"), 2, {{}, 0, 0.9f})});
  // Empty mounting points. The four gather ones lie half a unit from the centre, one on each side;
  // the other two are centred.
  view->PropellerFullEffectContainer = Container("PropellerFullEffectContainer", root);
  view->TornadoContainer = Container("TornadoContainer", root);
  view->GatherEffectDownContainer = Container("GatherEffectDownContainer", root, {0, -0.5f});
  view->GatherEffectLeftContainer = Container("GatherEffectLeftContainer", root, {-0.5f, 0});
  view->GatherEffectRightContainer = Container("GatherEffectRightContainer", root, {0.5f, 0});
  view->GatherEffectUpContainer = Container("GatherEffectUpContainer", root, {0, 0.5f});
  return root;
}

// Stacks a box in three layers: its back at order 0, the rockets at 1 and its front at 2, so the
// rockets seem to stand inside. Both box pictures share one offset and have to move together, or
// the front would no longer cover the back.
template <typename V>
void BuildFireworkParts(V* view, Transform* t, int rocketCount, const char* box, const char* boxFront) {
  view->Box1 = Part("Box1", t, PartSprite(box), 0, {{0, -0.12f}, 0, 1});
  view->Box2 = Part("Box2", t, PartSprite(boxFront), 2, {{0, -0.12f}, 0, 1});
  // Nine rockets get a wider fan than six: 150 degrees over 8 gaps is 18.75 each, 110 over 5 gaps
  // is 22.
  const auto rockets = BuildRockets(t, rocketCount, 1, {0, -0.05f}, 0.2f, rocketCount > 6 ? 150.0f : 110.0f, 0.42f);
  FireworkRocketView** slots[] = {&view->Rocket1, &view->Rocket2, &view->Rocket3,
                                  &view->Rocket4, &view->Rocket5, &view->Rocket6};
  // Fills the six slots both views have, and stops early when there are fewer rockets.
  for (int i = 0; i < 6 && i < rocketCount; ++i) *slots[i] = rockets[static_cast<std::size_t>(i)];
  // Compiled for the double firework alone, so V needs no slots 7 to 9 otherwise. The indexes are
  // not checked: that view has to be built with at least 9 rockets.
  if constexpr (std::is_same_v<V, FireworkFireworkView>) {
    view->Rocket7 = rockets[6];
    view->Rocket8 = rockets[7];
    view->Rocket9 = rockets[8];
  }
}

GameObject* BuildFirework(Transform* parent) {
  auto [view, root, t] = PieceRoot<FireworkView>("Firework", parent);
  BuildFireworkParts(view, t, 6, "firework_box", "firework_box_front");
  return root;
}

// ---- single-use pieces

GameObject* BuildSnowman(Transform* parent, bool strong) {
  // The name, type and picture are each picked by the same flag and have to agree.
  auto [view, root, t] = PieceRoot<SingleShapeView>(strong ? "SnowmanStrong" : "Snowman", parent,
                                                    strong ? ShapeType::SnowmanStrong : ShapeType::Snowman);
  AddParts(view, {Part("Body", t, ShapeSprite(strong ? "resource_SnowmanStrong" : "resource_Snowman"), 0)});
  return root;
}

GameObject* BuildScotchHScotchV(Transform* parent) {
  auto [view, root, t] = PieceRoot<ScotchHScotchVView>("ScotchHScotchV", parent, ShapeType::ScotchHScotchV);
  SpriteView* base = Base(t, "pair_base_scotch_scotch");
  constexpr float kScale = 0.85f;
  // The scotches take orders 1 to 3 and 4 to 6, so the vertical one lies wholly over the
  // horizontal one instead of mixing with it.
  view->scotchH = BuildScotchView(t, false, 1, kScale, {}, "ScotchH");
  view->scotchV = BuildScotchView(t, true, 4, kScale, {}, "ScotchV");
  AddParts(view, {base});
  for (ScotchView* s : {view->scotchH, view->scotchV}) AddParts(view, {s->Tape, s->Tail, s->Roll});
  // The tapes cross; two horizontal ones lie one above the other.
  auto* layout = root->AddComponent<KindLayout>();
  auto& rows = layout->Layouts[ShapeType::ScotchHScotchH];
  for (auto [scotch, y] : {std::pair{view->scotchH, 0.17f}, {view->scotchV, -0.17f}}) {
    // The upright scotch gets horizontal places here as well. Its roll goes to (0.204, -0.17) at
    // scale 0.425: the offset is scaled, the row's height is not. Passing the scale it was built
    // with keeps the size unchanged when the layout is switched.
    const ScotchPlaces at = ScotchPartPlaces(false, kScale, {0, y});
    rows.insert(rows.end(), {Placed(scotch->Tape, at.tape), Placed(scotch->Tail, at.tail), Placed(scotch->Roll, at.roll)});
  }
  return root;
}

// The object is named after `type`, and the two flags have to match it; nothing here checks that
// they do.
GameObject* BuildScotchRails(Transform* parent, ShapeType type, bool scotchVertical, bool railsVertical) {
  auto [view, root, t] = PieceRoot<ScotchRailsView>(std::string(framework::EnumToString(type)), parent, type);
  SpriteView* base = Base(t, "pair_base_scotch_rails");
  // Order 1 lies between the base at 0 and the tapes, which start at 2.
  SpriteView* rails = Part("Rails", t, PartSprite(kPairRails), 1, Upright({{}, 0, 0.72f}, railsVertical));
  // Two tapes side by side, across the line of the scotch.
  const Vector2 across = scotchVertical ? Vector2{0.16f, 0} : Vector2{0, 0.16f};
  view->scotch1 = BuildScotchView(t, scotchVertical, 2, 0.7f, {across.x, across.y}, "Scotch1");
  view->scotch2 = BuildScotchView(t, scotchVertical, 2, 0.7f, {-across.x, -across.y}, "Scotch2");
  AddParts(view, {base, rails});
  for (ScotchView* s : {view->scotch1, view->scotch2}) AddParts(view, {s->Tape, s->Tail, s->Roll});
  return root;
}

GameObject* BuildScotchFirework(Transform* parent, bool vertical) {
  auto [view, root, t] =
      PieceRoot<ScotchFireworkView>(vertical ? "ScotchVFirework" : "ScotchHFirework", parent,
                                    vertical ? ShapeType::ScotchVFirework : ShapeType::ScotchHFirework);
  SpriteView* base = Base(t, "pair_base_scotch_firework");
  // The view keeps these rockets as a list of its own, and the same pointers go into SpriteViews
  // further down.
  view->Rockets = BuildRockets(t, PairingRocketCount, 1, {0, 0.02f}, 0.18f, 120.0f, 0.36f);
  view->Scotch = BuildScotchView(t, vertical, 3, 0.8f, {}, "Scotch");
  // Two smaller rolls, one on each side of the tape's line near the roll, at order 6 over the
  // scotch's 3 to 5. For the vertical piece (0.24, 0.1) turns into (-0.1, 0.24), so they stay at
  // the roll's end.
  view->RollPart1 = Part("RollPart1", t, PartSprite("scotch_roll"), 6, Upright({{0.24f, 0.1f}, 0, 0.3f}, vertical));
  view->RollPart2 = Part("RollPart2", t, PartSprite("scotch_roll"), 6, Upright({{0.24f, -0.1f}, 0, 0.3f}, vertical));
  AddParts(view, {base});
  for (FireworkRocketView* r : view->Rockets) AddParts(view, {r});
  AddParts(view, {view->Scotch->Tape, view->Scotch->Tail, view->Scotch->Roll, view->RollPart1, view->RollPart2});
  return root;
}

GameObject* BuildRailsRails(Transform* parent) {
  // One template serves the crossed rails and both parallel pairs, so no type is given here.
  auto [view, root, t] = PieceRoot<SingleShapeView>("RailsRails", parent);
  SpriteView* first = Part("RailsH", t, PartSprite(kPairRails), 1, {{}, 0, 0.72f});
  SpriteView* second = Part("RailsV", t, PartSprite(kPairRails), 2, {{}, 90, 0.72f});
  AddParts(view, {Base(t, "pair_base_rails_rails"), first, second});
  // The rails cross; two of one direction lie side by side.
  auto* layout = root->AddComponent<KindLayout>();
  constexpr float kApart = 0.19f, kScale = 0.5f;
  // Side by side, the rails shrink from 0.72 to 0.5 to leave room for each other. In the vertical
  // layout the first rails, built flat, are turned by 90 degrees too, so each entry gives the full
  // place and not a change to the built one.
  layout->Layouts[ShapeType::RailsHRailsH] = {{first, {0, kApart}, 0, kScale}, {second, {0, -kApart}, 0, kScale}};
  layout->Layouts[ShapeType::RailsVRailsV] = {{first, {-kApart, 0}, 90, kScale}, {second, {kApart, 0}, 90, kScale}};
  return root;
}

GameObject* BuildRailsPropeller(Transform* parent, bool vertical) {
  auto [view, root, t] =
      PieceRoot<RailsPropellerView>(vertical ? "RailsVPropeller" : "RailsHPropeller", parent,
                                    vertical ? ShapeType::RailsVPropeller : ShapeType::RailsHPropeller);
  // The rails and their base form a composite of their own with its own animator, so a clip on
  // them leaves the propeller alone, and the other way round.
  GameObject* railsGo = GameObject::Create("Rails", t);
  auto* rails = railsGo->AddComponent<framework::PooledCompositeSpriteView>();
  rails->animator = railsGo->AddComponent<engine::Animator>();
  rails->SpriteViews = {
      Base(&railsGo->GetTransform(), "pair_base_rails_propeller"),
      Part("Lines", &railsGo->GetTransform(), PartSprite(kPairRails), 1, Upright({{}, 0, 0.74f}, vertical))};
  view->railsCompositeSprite = rails;
  view->propeller = Part("Propeller", t, PartSprite("propeller_blades"), 3, {{0.18f, 0.18f}, 0, 0.5f});
  // The propeller flies off alone and twists on its way.
  view->propeller->animator = view->propeller->GetGameObject().AddComponent<engine::Animator>();
  // The hub is a child of the blades, so it flies along with them and takes on their scale of 0.5.
  SpriteView* hub = Part("Hub", &view->propeller->GetGameObject().GetTransform(), PartSprite("propeller_hub"), 4);
  // The root's view lists the rails' two sprites again, next to the composite that already holds
  // them. The indexes follow the order in which that list was filled: base, then lines.
  AddParts(view, {rails->SpriteViews[0], rails->SpriteViews[1], view->propeller, hub});
  return root;
}

GameObject* BuildRailsFirework(Transform* parent, bool vertical) {
  auto [view, root, t] = PieceRoot<RailsFireworkView>(vertical ? "RailsVFirework" : "RailsHFirework", parent,
                                                      vertical ? ShapeType::RailsVFirework : ShapeType::RailsHFirework);
  AddParts(view, {Base(t, "pair_base_rails_firework"),
                  Part("Rails", t, PartSprite(kPairRails), 1, Upright({{}, 0, 0.74f}, vertical))});
  // Order 2 puts the rockets over the rails, which lie at 1.
  view->rockets = BuildRockets(t, PairingRocketCount, 2, {0, -0.1f}, 0.2f, 120.0f, 0.38f);
  for (FireworkRocketView* r : view->rockets) AddParts(view, {r});
  return root;
}

GameObject* BuildPropellerPropeller(Transform* parent) {
  auto [view, root, t] = PieceRoot<SingleShapeView>("PropellerPropeller", parent, ShapeType::PropellerPropeller);
  // Each hub repeats the offset of its blades and is not their child, so moving a propeller means
  // changing two places. Both blades lie at order 1 and both hubs at 2, so the blades of one never
  // cover the hub of the other.
  AddParts(view, {Base(t, "pair_base_propeller_propeller"),
                  Part("Blades1", t, PartSprite("propeller_blades"), 1, {{-0.17f, 0.08f}, 0, 0.55f}),
                  Part("Blades2", t, PartSprite("propeller_blades"), 1, {{0.17f, -0.08f}, 60, 0.55f}),
                  Part("Hub1", t, PartSprite("propeller_hub"), 2, {{-0.17f, 0.08f}, 0, 0.6f}),
                  Part("Hub2", t, PartSprite("propeller_hub"), 2, {{0.17f, -0.08f}, 0, 0.6f})});
  return root;
}

GameObject* BuildPropellerFirework(Transform* parent) {
  auto [view, root, t] = PieceRoot<PropellerFireworkView>("PropellerFirework", parent, ShapeType::PropellerFirework);
  SpriteView* base = Base(t, "pair_base_propeller_firework");
  SpriteView* blades = Part("Blades", t, PartSprite("propeller_blades"), 1, {{0, -0.05f}, 0, 0.6f});
  SpriteView* hub = Part("Hub", t, PartSprite("propeller_hub"), 2, {{0, -0.05f}, 0, 0.65f});
  const auto rockets = BuildRockets(t, 3, 3, {0, -0.05f}, 0.24f, 100.0f, 0.36f);
  // BuildRockets goes from left to right, so Firework1 leans left, Firework2 stands upright and
  // Firework3 leans right.
  view->Firework1 = rockets[0];
  view->Firework2 = rockets[1];
  view->Firework3 = rockets[2];
  // These are the tail points the rockets already have, not new containers, so they move with
  // their rockets.
  view->TailContainer1 = rockets[0]->tailEffectContainer;
  view->TailContainer2 = rockets[1]->tailEffectContainer;
  view->TailContainer3 = rockets[2]->tailEffectContainer;
  AddParts(view, {base, blades, hub, rockets[0], rockets[1], rockets[2]});
  return root;
}

GameObject* BuildFireworkFirework(Transform* parent) {
  auto [view, root, t] = PieceRoot<FireworkFireworkView>("FireworkFirework", parent, ShapeType::FireworkFirework);
  // Two boxes side by side on a pairing's disc, nine rockets between them.
  view->Disc = Base(t, "pair_base_firework_firework");
  // Nine rockets are needed here, since BuildFireworkParts reads up to index 8 for this view.
  BuildFireworkParts(view, t, 9, "firework_box_twin", "firework_box_twin_front");
  return root;
}

// The builder is moved into the registered function because that outlives this call. A builder
// that returns null passes the null on, and the layer step, which would use the root, is skipped.
void Piece(std::string_view path, engine::Templates::Builder build) {
  engine::Templates::Register(std::string(path), [build = std::move(build)](Transform* parent) {
    GameObject* root = build(parent);
    return root ? OnShapeLayer(root) : nullptr;
  });
}

}  // namespace

// Binds paths to builders and builds nothing itself, so it has to run before the first template is
// asked for. The entries up to GridShadowOverlay skip Piece, which would move their sprites to the
// pieces' layer.
void RegisterAll() {
  using engine::Templates;
  Templates::Register(std::string(CellCollider), BuildCellCollider);
  Templates::Register(std::string(Cell), BuildCell);
  Templates::Register(std::string(Tile), BuildTile);
  // Each cover in the colour its base picture is drawn in.
  Templates::Register(std::string(Plate), [](Transform* p) {
    // Each channel is a byte divided by 255: 0x7d is 125, which gives about 0.49.
    return BuildCover(p, "Plate", "Sprites/blocker_cover/plate_1", {0x7d / 255.0f, 0x90 / 255.0f, 0x9f / 255.0f, 1});
  });
  Templates::Register(std::string(Cloud), [](Transform* p) {
    return BuildCover(p, "Cloud", "Sprites/blocker_cover/cloud_1", {0xf4 / 255.0f, 0xf4 / 255.0f, 0xff / 255.0f, 1});
  });
  Templates::Register(std::string(Digged), BuildDigged);
  Templates::Register(std::string(Ports), BuildPorts);
  Templates::Register(std::string(ShadowMask), BuildShadowMask);
  Templates::Register(std::string(GridShadowOverlay), BuildGridShadowOverlay);

  Piece(Shape, BuildShape);
  Piece(Monster, BuildMonster);
  // Horizontal and vertical kinds share one builder and differ in the flag, true meaning vertical.
  Piece(ScotchH, [](Transform* p) { return BuildScotch(p, false); });
  Piece(ScotchV, [](Transform* p) { return BuildScotch(p, true); });
  Piece(RailsH, [](Transform* p) { return BuildRails(p, false); });
  Piece(RailsV, [](Transform* p) { return BuildRails(p, true); });
  Piece(Propeller, BuildPropeller);
  Piece(Firework, BuildFirework);

  Piece(Snowman, [](Transform* p) { return BuildSnowman(p, false); });
  Piece(SnowmanStrong, [](Transform* p) { return BuildSnowman(p, true); });
  Piece(ScotchHScotchV, BuildScotchHScotchV);
  // The flags are the scotch's direction first, then the rails': ScotchVRailsH passes true, false.
  // Swapped flags would compile and show the wrong picture under the right type.
  Piece(ScotchHRailsH, [](Transform* p) { return BuildScotchRails(p, ShapeType::ScotchHRailsH, false, false); });
  Piece(ScotchVRailsH, [](Transform* p) { return BuildScotchRails(p, ShapeType::ScotchVRailsH, true, false); });
  Piece(ScotchHRailsV, [](Transform* p) { return BuildScotchRails(p, ShapeType::ScotchHRailsV, false, true); });
  Piece(ScotchVRailsV, [](Transform* p) { return BuildScotchRails(p, ShapeType::ScotchVRailsV, true, true); });
  Piece(ScotchHFirework, [](Transform* p) { return BuildScotchFirework(p, false); });
  Piece(ScotchVFirework, [](Transform* p) { return BuildScotchFirework(p, true); });
  Piece(RailsRails, BuildRailsRails);
  Piece(RailsHPropeller, [](Transform* p) { return BuildRailsPropeller(p, false); });
  Piece(RailsVPropeller, [](Transform* p) { return BuildRailsPropeller(p, true); });
  Piece(RailsHFirework, [](Transform* p) { return BuildRailsFirework(p, false); });
  Piece(RailsVFirework, [](Transform* p) { return BuildRailsFirework(p, true); });
  Piece(PropellerPropeller, BuildPropellerPropeller);
  Piece(PropellerFirework, BuildPropellerFirework);
  Piece(FireworkFirework, BuildFireworkFirework);
}

}  // namespace board_view::PieceTemplates
