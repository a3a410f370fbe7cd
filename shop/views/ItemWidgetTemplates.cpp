/*
 * Builds the child objects and views of the item widgets and registers one builder function per
 * template path. Each builder goes through the header's templates: a widget-sized object is
 * created, BuildItemWidgetParts hangs the children on it, the component is added, and
 * WireItemWidget binds the clicks and records the layout. BuildMovesPack and BuildPlusCounter then
 * fill in what their widgets need on top. RegisterAll has to run before a template is asked for by
 * its path.
 */
#include "shop/views/ItemWidgetTemplates.h"

#include <string>

#include "engine/Templates.h"
#include "shop/views/TemplateParts.h"

namespace shop_views {

namespace p = parts;
using engine::GameObject;
using engine::Transform;

constexpr float kWidgetSize = 110;
constexpr float kIconSize = 92;

// Children are created back to front, since sibling order decides what is drawn over what: glow,
// icon, overlay, counter. The icon and counter views are set in every case, while glowView and
// overlapButtonView stay null when their flag is false, so callers must check those two.
ItemWidgetParts BuildItemWidgetParts(GameObject* go, bool overlay, bool glow) {
  ItemWidgetParts out;
  if (glow) {
    // 110 + 6 = 116, so the glow reaches 3 px beyond the widget on each side.
    GameObject* glowGo = p::UiObject("Glow", &go->GetTransform(), {kWidgetSize + 6, kWidgetSize + 6});
    out.glowView = p::AddImageView(glowGo, p::Sprite("Sprites/ItemViews/glow"), {1, 1, 1, 0.85f});
    out.glowView->Image()->SetRaycastTarget(false);
    glowGo->SetActive(false);
  }
  GameObject* icon = p::UiObject("Icon", &go->GetTransform(), {kIconSize, kIconSize});
  out.buttonView = p::AddEventfulButtonView(icon, nullptr);
  if (overlay) {
    GameObject* cover = p::UiObject("Overlay", &go->GetTransform(), {kIconSize, kIconSize});
    out.overlapButtonView = p::AddButtonView(cover, p::Sprite("Sprites/ItemViews/counter_off"));
    out.overlapButtonView->Image()->SetColor({1, 1, 1, 0.6f});
    // AddButtonView records no initialColor, so the tint goes into both the image and the view to
    // keep them equal.
    out.overlapButtonView->initialColor = {1, 1, 1, 0.6f};
    GameObject* plus = p::UiObject("Plus", &cover->GetTransform(), {44, 44});
    p::AddImageView(plus, p::Sprite("Sprites/ItemViews/plus"))->Image()->SetRaycastTarget(false);
    cover->SetActive(false);
  }
  // Centred at 110 - 18 = 92 across and 14 up, the 48 by 36 button covers 68 to 116 and -4 to 32,
  // so it juts out 6 px to the right and 4 px below.
  GameObject* counter = p::UiObject("Counter", &go->GetTransform(), {48, 36}, {1, 0}, {-18, 14});
  out.counterTextButtonView = p::AddTextButtonView(counter, p::Sprite("Sprites/ItemViews/counter"), 24);
  out.counterTextButtonView->SetText("0");
  return out;
}

void RememberItemWidgetLayout(const ItemWidgetParts& parts) {
  // The casts give the three pointers one type, which the braced list needs. A null pointer stays
  // null and is skipped, as for a widget without an overlay.
  for (framework::RectTransformView* view : {static_cast<framework::RectTransformView*>(parts.buttonView),
                                             static_cast<framework::RectTransformView*>(parts.counterTextButtonView),
                                             static_cast<framework::RectTransformView*>(parts.overlapButtonView)}) {
    if (!view) continue;
    view->InitialLocalPosition = view->LocalPosition();
    view->InitialAnchoredPosition = view->AnchoredPosition();
    view->InitialLocalScale = view->LocalScale();
  }
}

GameObject* CreateItemWidgetObject(const char* name, Transform* parent) {
  return p::UiObject(name, parent, {kWidgetSize, kWidgetSize});
}

namespace ItemWidgetTemplates {

namespace {

template <typename W>
GameObject* Build(Transform* parent, const char* name, bool overlay, bool glow) {
  return CreateItemWidget<W>(name, parent, overlay, glow)->SceneObject();
}

GameObject* BuildMovesPack(Transform* parent) {
  GameObject* go = Build<shop_views::MovesPackWidget>(parent, "MovesPackWidget", false, false);
  auto* widget = go->GetComponent<shop_views::MovesPackWidget>();
  GameObject* moves = p::UiObject("MovesCount", &go->GetTransform(), {70, 40}, {0.5f, 0.5f}, {0, 8});
  widget->movesCountTextView = p::AddLabelView(moves, 34, engine::TextAnchor::MiddleCenter);
  GameObject* label = p::UiObject("MovesLabel", &go->GetTransform(), {kWidgetSize, 24}, {0.5f, 0}, {-6, 14});
  widget->movesTextView = p::AddLabelView(label, 16, engine::TextAnchor::MiddleLeft, {1, 0.92f, 0.4f, 1});
  return go;
}

GameObject* BuildPlusCounter(Transform* parent, const char* name) {
  GameObject* go = Build<shop_views::PlusCounterItemWidget>(parent, name, false, false);
  auto* widget = go->GetComponent<shop_views::PlusCounterItemWidget>();
  widget->counterButtonNormalSpriteState.Normal = p::Sprite("Sprites/ItemViews/counter");
  widget->counterButtonPlusSpriteState.Normal = p::Sprite("Sprites/ItemViews/plus");
  return go;
}

}  // namespace

// Inside this namespace the plain names are the path constants, which hide the widget classes of
// the same name, hence the shop_views:: before each class.
void RegisterAll() {
  engine::Templates::Register(std::string(ItemWidget),
                              [](Transform* t) { return Build<shop_views::ItemWidget>(t, "ItemWidget", true, true); });
  engine::Templates::Register(std::string(BoostWidget),
                              [](Transform* t) { return Build<shop_views::BoostWidget>(t, "BoostWidget", true, true); });
  engine::Templates::Register(std::string(ToolWidget),
                              [](Transform* t) { return Build<shop_views::ToolWidget>(t, "ToolWidget", true, true); });
  engine::Templates::Register(std::string(CrystalWidget), [](Transform* t) {
    return Build<shop_views::CrystalWidget>(t, "CrystalWidget", false, false);
  });
  engine::Templates::Register(std::string(MovesPackWidget), BuildMovesPack);
  engine::Templates::Register(std::string(PlusCounterItemWidget),
                              [](Transform* t) { return BuildPlusCounter(t, "PlusCounterItemWidget"); });
  // Same widget class as the entry above; only the path and the object's name differ.
  engine::Templates::Register(std::string(LifeSlotWidget), [](Transform* t) { return BuildPlusCounter(t, "LifeSlotWidget"); });
}

}  // namespace ItemWidgetTemplates

}  // namespace shop_views
