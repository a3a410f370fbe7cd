/*
 * Builds the item view objects in code and registers each builder under its template path. The
 * builders share one helper that puts the image and the view on the same object and hangs the
 * counter label below it, then add their own extra parts. RegisterAll has to run before a path is
 * instantiated, since the item view factory finds these layouts only by path.
 */
#include "shop/views/ItemViewTemplates.h"

#include <string>

#include "engine/Templates.h"
#include "shop/views/ItemView.h"
#include "shop/views/TemplateParts.h"

namespace shop_views::ItemViewTemplates {

namespace {

using engine::GameObject;
using engine::Transform;
namespace p = parts;

// Shared by the plain, moves-pack and booster views; parts that must overhang the icon are sized
// from it, such as the 112 wide moves label and the 104 wide back plate.
constexpr float kSize = 96;

// The icon fills the view; the counter sits on its lower right corner.
template <typename V>
V* BuildIconAndCounter(GameObject* go) {
  auto* image = go->AddComponent<engine::Image>();
  auto* view = go->AddComponent<V>();
  view->rectTransform = &p::Rect(go);
  // ItemView::Init skips the sprite when this is unset, so without this link the icon would stay
  // empty.
  view->image = image;
  GameObject* counter = p::UiObject("Counter", &go->GetTransform(), {64, 34}, {1, 0}, {-22, 12});
  view->counterTextView = p::AddLabelView(counter, 28, engine::TextAnchor::MiddleRight);
  return view;
}

// The layout is the same for each V; the class alone decides how the counter is written, for
// example "+5" for PlusItemView.
template <typename V>
GameObject* BuildPlain(Transform* parent, const char* name) {
  GameObject* go = p::UiObject(name, parent, {kSize, kSize});
  BuildIconAndCounter<V>(go);
  return go;
}

GameObject* BuildMovesPack(Transform* parent) {
  GameObject* go = p::UiObject("MovesPackItemView", parent, {kSize, kSize});
  // The view goes on the root object, where the factory looks for it after instantiating the
  // template.
  MovesPackView* view = BuildIconAndCounter<MovesPackView>(go);
  // The pack's moves over the icon's middle, the label under it.
  GameObject* moves = p::UiObject("MovesCount", &go->GetTransform(), {70, 40}, {0.5f, 0.5f}, {0, 6});
  view->movesCountTextView = p::AddLabelView(moves, 34, engine::TextAnchor::MiddleCenter);
  GameObject* label = p::UiObject("MovesLabel", &go->GetTransform(), {kSize + 16, 24}, {0.5f, 0}, {0, 4});
  view->movesTextView = p::AddLabelView(label, 18, engine::TextAnchor::MiddleCenter, {1, 0.92f, 0.4f, 1});
  return go;
}

GameObject* BuildBooster(Transform* parent) {
  GameObject* go = p::UiObject("BoosterItemView", parent, {kSize, kSize});
  // A round back plate under the icon.
  GameObject* back = p::UiObject("Back", &go->GetTransform(), {kSize + 8, kSize + 8});
  // The plate is decoration only, so it is kept out of pointer hit tests.
  p::AddImageView(back, p::Sprite("Sprites/ItemViews/counter_off"), {1, 1, 1, 0.55f})->Image()->SetRaycastTarget(false);
  // The class needs its namespace here, because the plain name ItemView means the template path
  // constant in this namespace.
  BuildIconAndCounter<shop_views::ItemView>(go);
  return go;
}

GameObject* BuildZonal(Transform* parent) {
  GameObject* go = p::UiObject("ZonalShapeView", parent, {80, 80});
  auto* view = go->AddComponent<shop_views::ZonalShapeView>();
  GameObject* plate = p::UiObject("CounterPlate", &go->GetTransform(), {80, 80});
  view->counterOnSprite = p::Sprite("Sprites/ItemViews/counter_on");
  view->counterOffSprite = p::Sprite("Sprites/ItemViews/counter_off");
  view->counterImageView = p::AddImageView(plate, view->counterOnSprite);
  GameObject* shape = p::UiObject("Shape", &go->GetTransform(), {60, 60});
  // The item view sits on a child, not on the root, so InitBlank can hide icon and counter while
  // the plate stays visible.
  view->shapeItemView = BuildIconAndCounter<shop_views::ItemView>(shape);
  view->shapeBlankSprite = p::Sprite("Sprites/blank");
  view->counterOnTextColor = engine::Color::White();
  view->counterOffTextColor = {0.8f, 0.8f, 0.8f, 1};
  return go;
}

}  // namespace

// The string_view paths are copied into strings to serve as registry keys. The lambdas capture
// nothing, so they depend on no object's lifetime.
void RegisterAll() {
  engine::Templates::Register(std::string(ItemView), [](Transform* t) { return BuildPlain<shop_views::ItemView>(t, "ItemView"); });
  engine::Templates::Register(std::string(CrystalItemView),
                              [](Transform* t) { return BuildPlain<shop_views::CrystalItemView>(t, "CrystalItemView"); });
  engine::Templates::Register(std::string(PlusItemView),
                              [](Transform* t) { return BuildPlain<shop_views::PlusItemView>(t, "PlusItemView"); });
  engine::Templates::Register(std::string(MovesPackItemView), BuildMovesPack);
  engine::Templates::Register(std::string(BoosterItemView), BuildBooster);
  engine::Templates::Register(std::string(ZonalShapeView), BuildZonal);
}

}  // namespace shop_views::ItemViewTemplates
