#pragma once
// Object templates of the item widgets: an icon button, a counter button on
// its lower right corner, an optional overlay over the icon and an optional
// glow behind it, with the clicks of the icon and the counter bound to the
// widget. Other widget families build their templates from the same parts.

#include <string_view>

#include "engine/GameObject.h"
#include "shop/views/ItemWidget.h"

namespace shop_views {

namespace ItemWidgetTemplates {

inline constexpr std::string_view ItemWidget = "Prefabs/ItemWidgets/ItemWidget";
inline constexpr std::string_view PlusCounterItemWidget = "Prefabs/ItemWidgets/PlusCounterItemWidget";
inline constexpr std::string_view BoostWidget = "Prefabs/ItemWidgets/BoostWidget";
inline constexpr std::string_view ToolWidget = "Prefabs/ItemWidgets/ToolWidget";
// What the inventory loads per kind ("ItemWidgets/item_widget_" + kind).
inline constexpr std::string_view CrystalWidget = "Prefabs/ItemWidgets/item_widget_Crystal";
inline constexpr std::string_view MovesPackWidget = "Prefabs/ItemWidgets/item_widget_MovesPack";
inline constexpr std::string_view LifeSlotWidget = "Prefabs/ItemWidgets/item_widget_LifeSlot";

// Registers every template above (again after the registry was cleared).
void RegisterAll();

}  // namespace ItemWidgetTemplates

// The views of a widget's template.
struct ItemWidgetParts {
  framework::EventfulButtonView* buttonView = nullptr;
  framework::TextButtonView* counterTextButtonView = nullptr;
  framework::ButtonView* overlapButtonView = nullptr;
  framework::ImageView* glowView = nullptr;
};

// Builds the parts on `go` (a UI object of the widget's size).
ItemWidgetParts BuildItemWidgetParts(engine::GameObject* go, bool overlay, bool glow);

// Takes the current placement of the widget's buttons as their designer
// values (what their resets and the selection step return to); again after a
// template moves them.
void RememberItemWidgetLayout(const ItemWidgetParts& parts);
template <typename W>
void RememberItemWidgetLayout(W* widget) {
  RememberItemWidgetLayout(ItemWidgetParts{widget->buttonView, widget->counterTextButtonView, widget->overlapButtonView,
                                           nullptr});
}

// Hands the parts to the widget and binds the two clicks to it; the glow, when
// there is one, becomes an effect view.
template <typename W>
W* WireItemWidget(W* widget, const ItemWidgetParts& parts) {
  widget->buttonView = parts.buttonView;
  widget->counterTextButtonView = parts.counterTextButtonView;
  widget->overlapButtonView = parts.overlapButtonView;
  if (parts.glowView) widget->effectViews.push_back(parts.glowView);
  parts.buttonView->Button->OnClick().AddListener([widget] { widget->OnClickItemWidget(); });
  parts.counterTextButtonView->Button->OnClick().AddListener([widget] { widget->OnClickItemWidgetCounter(); });
  RememberItemWidgetLayout(parts);
  return widget;
}

// A widget of class W on `go` with all its parts.
template <typename W>
W* AddItemWidget(engine::GameObject* go, bool overlay, bool glow) {
  ItemWidgetParts parts = BuildItemWidgetParts(go, overlay, glow);
  auto* widget = go->AddComponent<W>();
  widget->rectTransform = &static_cast<engine::RectTransform&>(go->GetTransform());
  return WireItemWidget(widget, parts);
}

// A new UI object of the widgets' size under `parent` carrying a widget of
// class W with all its parts.
engine::GameObject* CreateItemWidgetObject(const char* name, engine::Transform* parent);
template <typename W>
W* CreateItemWidget(const char* name, engine::Transform* parent, bool overlay, bool glow) {
  return AddItemWidget<W>(CreateItemWidgetObject(name, parent), overlay, glow);
}

}  // namespace shop_views
