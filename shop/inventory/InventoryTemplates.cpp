/*
 * Builds the inventory screen's objects in code and registers each builder under its prefab name.
 * A builder creates the object tree, adds the view component, wires its pointers and binds clicks
 * to the view's methods; sprites and texts that depend on the item are left to the view's Init.
 * The screen builder stores the names of the tab button and card templates as strings, and the
 * views instantiate those later by name. RegisterTemplates therefore has to run before the
 * inventory is created or initialised.
 */
#include "shop/inventory/InventoryTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "shop/inventory/InventoryView.h"
#include "shop/views/ItemViewTemplates.h"
#include "shop/views/ItemWidgetTemplates.h"
#include "shop/views/TemplateParts.h"

namespace shop_inventory {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
namespace p = shop_views::parts;

// Two rows of cards fill a panel's height: 2 x 228, plus 10 spacing and 12 padding, is 478 of the
// 480 units. A taller card would need a taller strip.
constexpr Vector2 kCardSize{150, 228};
constexpr Color kInk{0.24f, 0.16f, 0.08f, 1};

engine::Image* SlicedArt(GameObject* go, const char* sprite, Color color = Color::White()) {
  auto* image = go->AddComponent<engine::Image>(engine::Resources::LoadSprite(sprite));
  // Sliced drawing keeps the sprite's borders and stretches its middle, so one picture fits
  // different sizes.
  image->SetType(engine::ImageType::Sliced);
  image->SetColor(color);
  return image;
}

// A plain label in the card's ink: no outline, fitted down to `minSize`.
framework::TextView* CardText(const std::string& name, Transform* parent, Vector2 size, Vector2 position, int fontSize,
                              Color color, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  GameObject* go = p::UiObject(name, parent, size, {0.5f, 0.5f}, position);
  auto* view = p::AddLabelView(go, fontSize, alignment, color);
  // Switches off the outline if the label has one; BuildBoostCard switches it on again for its
  // name.
  if (auto* outline = go->GetComponent<engine::Outline>()) outline->SetEnabled(false);
  return view;
}

// A text button bound to `onClick`.
template <typename F>
framework::TextButtonView* CardButton(const std::string& name, Transform* parent, Vector2 size, Vector2 position,
                                      const char* sprite, Color face, F onClick) {
  GameObject* go = p::UiObject(name, parent, size, {0.5f, 0.5f}, position);
  auto* view = p::AddTextButtonView(go, engine::Resources::LoadSprite(sprite), 18);
  view->Image()->SetType(engine::ImageType::Sliced);
  view->Image()->SetColor(face);
  // Kept equal to the image's colour, so that the view's own idea of its start colour matches what
  // is drawn.
  view->initialColor = face;
  view->Button->OnClick().AddListener(onClick);
  return view;
}

// The card's back, the button over the whole card.
framework::CompositeEventfulButtonView* CardButtonBack(GameObject* go, const char* sprite) {
  auto* image = SlicedArt(go, sprite);
  auto* button = go->AddComponent<framework::CompositeEventfulButton>();
  auto* view = go->AddComponent<framework::CompositeEventfulButtonView>();
  // A component made in code has no designer to fill its fields, so the view gets its rectangle,
  // image and button here.
  view->rectTransform = &p::Rect(go);
  view->image = image;
  view->Button = button;
  view->scaleHitting = false;
  return view;
}

// Layers the tab from back to front: the opened picture, the button, then the icon. Opened picture
// and button are siblings, so SetOpened can swap them while the icon stays visible.
GameObject* BuildTabButton(Transform* parent) {
  GameObject* go = p::UiObject("InventoryTabButtonView", parent, {116, 52});
  auto* view = go->AddComponent<InventoryTabButtonView>();
  GameObject* opened = p::UiObject("Opened", &go->GetTransform(), {});
  p::Stretch(opened, {-8, -6});
  view->openedView = p::AddImageView(opened, engine::Resources::LoadSprite("Sprites/Inventory/pocket_opened"));
  // Starts in the closed look. SetOpened returns early on an unchanged value, so it would not
  // correct a wrong start for a closed tab.
  view->openedView->SetActive(false);
  GameObject* button = p::UiObject("Button", &go->GetTransform(), {});
  p::Stretch(button);
  view->buttonView = p::AddButtonView(button, nullptr);
  // The button sits under the view's own object and goes with it, so the captured pointer lasts as
  // long as the button. The other click bindings in these builders rest on the same rule.
  view->buttonView->Button->OnClick().AddListener([view] { view->OnClick(); });
  // The casts give both list entries one type, which a braced list in a range-for needs.
  for (auto* image : {static_cast<framework::ImageView*>(view->openedView), static_cast<framework::ImageView*>(view->buttonView)})
    image->Image()->SetType(engine::ImageType::Sliced);
  GameObject* icon = p::UiObject("Icon", &go->GetTransform(), {40, 40});
  view->iconImageView = p::AddImageView(icon, nullptr);
  // The icon lies over the button; as a raycast target it would take the clicks meant for the tab.
  view->iconImageView->Image()->SetRaycastTarget(false);
  return go;
}

// The card shows, from top to bottom, zone name, house, required resource and story line. The
// house picture is the button, not the whole card.
GameObject* BuildHouseWidget(Transform* parent) {
  GameObject* go = p::UiObject("InventoryCollectionHouseWidget", parent, kCardSize);
  auto* view = go->AddComponent<InventoryCollectionHouseWidget>();
  SlicedArt(go, "Sprites/Inventory/card_back");
  Transform* t = &go->GetTransform();
  view->zoneNameTextView = CardText("ZoneName", t, {136, 24}, {0, 96}, 16, kInk);
  // InventoryCollectionHouseWidget::Init switches between these two colours, the second one for
  // closed zones.
  view->zoneNameOnTextColor = kInk;
  view->zoneNameOffTextColor = {0.55f, 0.5f, 0.45f, 1};
  GameObject* house = p::UiObject("House", t, {100, 84}, {0.5f, 0.5f}, {0, 44});
  view->houseButtonView = p::AddButtonView(house, nullptr);
  view->houseButtonView->Button->OnClick().AddListener([view] { view->OnClickHouse(); });
  // Only stored here; Init puts it on houses whose level is not done.
  view->colorFlashMaterial = std::make_shared<engine::Material>("Sprites/ColorFlash", "ColorFlash");
  GameObject* shape = p::UiObject("ZonalShape", t, {80, 80}, {0.5f, 0.5f}, {0, -24});
  // Scales the 80-unit shape to 56 units, so at y -24 it reaches from -52 to 4 and stays above the
  // description, which starts at -57.
  shape->GetTransform().SetLocalScale({0.7f, 0.7f, 1});
  // Comes from the template registry too, so the shape's template has to be registered before a
  // house card is built.
  view->zonalShapeView = engine::Templates::Instantiate<shop_views::ZonalShapeView>(
      shop_views::ItemViewTemplates::ZonalShapeView, &shape->GetTransform());
  view->descriptionTextView = CardText("Description", t, {136, 54}, {0, -84}, 13, kInk);
  return go;
}

// What both Others cards share: the back as the card's button, the name on
// top and the description under the item.
template <typename W>
W* CardBase(GameObject* go, const char* back, float descriptionY, float descriptionHeight, Color ink) {
  // W needs the members itemButton, nameTextView and descriptionTextView. The back goes on the
  // card's own object and the texts become its children, so they are drawn over it.
  auto* card = go->AddComponent<W>();
  card->itemButton = CardButtonBack(go, back);
  Transform* t = &go->GetTransform();
  card->nameTextView = CardText("Name", t, {140, 30}, {0, 97}, 17, ink);
  card->descriptionTextView = CardText("Description", t, {136, descriptionHeight}, {0, descriptionY}, 12, ink);
  return card;
}

GameObject* BuildMovesPackCard(Transform* parent) {
  GameObject* go = p::UiObject("InventoryMovesPackWidget", parent, kCardSize);
  auto* card = CardBase<InventoryMovesPackWidget>(go, "Sprites/Inventory/card_back", -48, 40, kInk);
  Transform* t = &go->GetTransform();
  GameObject* container = p::UiObject("ItemWidgetContainer", t, {110, 110}, {0.5f, 0.5f}, {0, 28});
  // Left empty; InventoryStuffWidget clears this container and puts the widget of the item's kind
  // in it.
  card->itemWidgetContainer = container->AddComponent<framework::RectTransformView>();
  // Use and buy share one spot, at y -92, and exactly one of them is meant to be active. The card
  // starts with "use"; OnChangeItemCount of the Others panel swaps them by the held count.
  card->UseButtonView = CardButton("UseButton", t, {112, 34}, {0, -92}, "Sprites/UI/button_green",
                                   {0.36f, 0.52f, 0.36f, 1}, [card] { card->OnClickUse(); });
  card->BuyButtonView = CardButton("BuyButton", t, {112, 34}, {0, -92}, "Sprites/UI/button_blue",
                                   {0.2f, 0.45f, 0.75f, 1}, [card] { card->OnClickBuy(); });
  card->BuyButtonView->SetActive(false);
  return go;
}

GameObject* BuildBoostCard(Transform* parent) {
  GameObject* go = p::UiObject("InventoryBoostWidget", parent, kCardSize);
  // Dark plates, so that the boosts' bright name colours read.
  auto* card = CardBase<InventoryBoostWidget>(go, "Sprites/Inventory/card_back", -76, 64, Color::White());
  card->backImageView = card->itemButton;  // the plate is the card's back
  // CardText turned the outline off. This card turns it back on for the name, while the
  // description stays without one.
  if (auto* outline = card->nameTextView->GetGameObject().GetComponent<engine::Outline>()) outline->SetEnabled(true);
  Transform* t = &go->GetTransform();
  // Back and ring have no sprite yet: InventoryBoostWidget::InitWidget sets them by boost kind.
  // They are created before the item widget so that they lie under it, and they let clicks
  // through.
  GameObject* frameBack = p::UiObject("FrameBack", t, {118, 118}, {0.5f, 0.5f}, {0, 26});
  card->frameBackImageView = p::AddImageView(frameBack, nullptr);
  card->frameBackImageView->Image()->SetRaycastTarget(false);
  // The ring lies under the widget, around its icon.
  GameObject* frame = p::UiObject("Frame", t, {124, 124}, {0.5f, 0.5f}, {0, 26});
  card->frameImageView = p::AddImageView(frame, nullptr);
  card->frameImageView->Image()->SetRaycastTarget(false);
  card->boostWidget = shop_views::CreateItemWidget<shop_views::BoostWidget>("BoostWidget", t, false,
                                                                                                 false);
  // Puts the widget at the centre of the frame, which has the same y of 26.
  p::Rect(&card->boostWidget->GetGameObject()).SetAnchoredPosition({0, 26});
  shop_views::RememberItemWidgetLayout(card->boostWidget);
  return go;
}

GameObject* BuildPanel(const std::string& name, Transform* viewport) {
  GameObject* go = p::UiObject(name, viewport, {320, 480});
  // Anchored and pivoted at the left edge, so when FitContent widens the panel it grows to the
  // right and its first column stays in place.
  p::Rect(go).SetAnchors({0, 0.5f}, {0, 0.5f});
  p::Rect(go).SetPivot({0, 0.5f});
  p::Rect(go).SetAnchoredPosition({0, 0});
  auto* grid = go->AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize(kCardSize);
  grid->SetSpacing({8, 10});
  grid->SetPadding({6, 6, 6, 6});
  // Fills a column before starting the next, with two rows: cards 0 and 1 make the first column, 2
  // and 3 the second. FitContent relies on the fixed row count to work out the width.
  grid->SetStartAxis(engine::GridLayoutGroup::Axis::Vertical);
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
  grid->SetConstraintCount(2);
  return go;
}

// The scroll helper's content is the panel's own rectangle, the object that also carries the grid.
// The panel's ContentTransform therefore returns it, and FitContent finds the grid there.
template <typename P>
P* AddPanel(GameObject* go) {
  auto* panel = go->AddComponent<P>();
  panel->scrollHelper = go->AddComponent<framework::ScrollHelper>();
  panel->scrollHelper->content = &p::Rect(go);
  return panel;
}

// Builds the screen from back to front: the dark shade, the panel background, the tab places, the
// close button, and last the strip with both panels.
GameObject* BuildInventoryView(Transform* parent) {
  GameObject* go = p::UiObject("InventoryView", parent, {360, 640});
  p::Stretch(go);
  auto* view = go->AddComponent<InventoryView>();
  Transform* t = &go->GetTransform();
  GameObject* shade = p::UiObject("Shade", t, {});
  p::Stretch(shade);
  shade->AddComponent<engine::Image>(nullptr)->SetColor({0, 0, 0, 0.55f});
  GameObject* back = p::UiObject("Background", t, {340, 600});
  SlicedArt(back, "Sprites/UI/panel");

  // The view keeps the template's name and not an object; InventoryView::Init instantiates one
  // button per tab from it.
  view->tabButtonViewTemplate = std::string(TabButtonPrefab);
  // Two places 116 wide, centred at -62 and 62, cover -120 to -4 and 4 to 120, which leaves a gap
  // of 8.
  for (float x : {-62.0f, 62.0f}) {
    GameObject* place = p::UiObject("TabButtonContainer", t, {116, 52}, {0.5f, 0.5f}, {x, 262});
    view->tabButtonContainers.emplace_back(&place->GetTransform());
  }
  GameObject* close = p::UiObject("CloseButton", t, {40, 40}, {0.5f, 0.5f}, {152, 282});
  auto* closeButton = p::AddButtonView(close, engine::Resources::LoadSprite("Sprites/UI/close"));
  closeButton->Button->OnClick().AddListener([view] { view->OnClickClose(); });

  // The strip the panels scroll in, with a shade at each edge.
  GameObject* strip = p::UiObject("Tabs", t, {320, 480}, {0.5f, 0.5f}, {0, -20});
  // Panels become wider than the strip as cards are added; the mask cuts off what lies outside it.
  strip->AddComponent<engine::RectMask2D>();
  auto* scroll = strip->AddComponent<engine::ScrollRect>();
  scroll->SetVertical(false);
  scroll->SetViewport(&p::Rect(strip));
  auto* tabs = strip->AddComponent<framework::ShadeScrollView>();
  tabs->scrollRect = scroll;
  auto* collections = AddPanel<InventoryCollectionsTabPanelView>(BuildPanel("CollectionsPanel", &strip->GetTransform()));
  collections->houseWidgetTemplate = std::string(HouseWidgetPrefab);
  auto* others = AddPanel<InventoryOthersTabPanelView>(BuildPanel("OthersPanel", &strip->GetTransform()));
  others->inventoryMovesPackWidgetTemplate = std::string(MovesPackCardPrefab);
  others->inventoryBoostWidgetTemplate = std::string(BoostCardPrefab);
  // The order matters: InventoryView pairs panel i with tab container i and with the i-th value of
  // InventoryTabType.
  view->tabPanelViews = {collections, others};
  // The x serves as the anchor, 0 for the left edge and 1 for the right. The 8-unit shade is moved
  // 4 units inwards, half its width, so that it lies within the strip.
  for (auto [name, x] : {std::pair{"LeftShade", 0.0f}, std::pair{"RightShade", 1.0f}}) {
    GameObject* edge = p::UiObject(name, &strip->GetTransform(), {8, 480}, {x, 0.5f}, {x == 0 ? 4.0f : -4.0f, 0});
    auto* image = p::AddImageView(edge, nullptr, {0.62f, 0.52f, 0.4f, 1});
    image->Image()->SetRaycastTarget(false);
    // Both start hidden; the scroll view gets the pointers to them.
    image->SetActive(false);
    (x == 0 ? tabs->leftShadeImageView : tabs->rightShadeImageView) = image;
  }
  view->TabsView = tabs;
  return go;
}

}  // namespace

// Ties the names from the header to the builders. A new card template needs an entry here as well
// as a name, or instantiating it by that name finds no builder.
void RegisterTemplates() {
  engine::Templates::Register(std::string(InventoryViewPrefab), BuildInventoryView);
  engine::Templates::Register(std::string(TabButtonPrefab), BuildTabButton);
  engine::Templates::Register(std::string(HouseWidgetPrefab), BuildHouseWidget);
  engine::Templates::Register(std::string(MovesPackCardPrefab), BuildMovesPackCard);
  engine::Templates::Register(std::string(BoostCardPrefab), BuildBoostCard);
}

}  // namespace shop_inventory
