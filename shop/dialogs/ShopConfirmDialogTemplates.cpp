/*
 * Builds the object trees of five confirm dialogs in code and registers each builder under its
 * prefab name. A builder makes the root, adds the dialog component, lets DialogBase create the
 * common frame, then places the goods and buttons on the returned panel and stores the views the
 * dialog works with in its fields. Button callbacks hold a plain pointer to the dialog component
 * on the root of the same tree. Services, bundle and price are not set here; they arrive through
 * the dialog's Init and Change.
 */
#include "shop/dialogs/ShopConfirmDialogTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/timers/Timers.h"
#include "shop/dialogs/ShopConfirmDialogs.h"
#include "shop/views/ItemWidgetTemplates.h"
#include "shop/views/SelectableWidgets.h"
#include "shop/views/TemplateParts.h"

namespace shop_dialogs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
namespace p = shop_views::parts;

// For text lying directly on the panel; labels on buttons keep the default colour of Label.
constexpr Color kInk{0.24f, 0.16f, 0.08f, 1};
constexpr Color kBuyFace{0.36f, 0.52f, 0.36f, 1};
// Also colours the "use" button of the use-or-confirm dialog, setting it apart from the buy
// button.
constexpr Color kAdFace{0.2f, 0.45f, 0.75f, 1};
// Goes to both the canvas and InitialSortingOrder, so SortingOrder() starts from the same number
// with or without a canvas.
constexpr int kSortingOrder = 45;

using p::FaceButton;
using p::Label;
using p::Picture;

// The dialog's canvas, shade, panel and close button; returns the panel.
template <typename D>
Transform* DialogBase(GameObject* go, D* dialog, Vector2 panelSize) {
  // A template because it fills fields and binds OnClickClose on the concrete dialog type, with no
  // cast.
  p::Stretch(go);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kSortingOrder);
  dialog->rectTransform = &p::Rect(go);
  dialog->canvas = canvas;
  dialog->InitialSortingOrder = kSortingOrder;
  // Created before the panel, so the panel and all it holds lie over the shade.
  GameObject* shade = p::UiObject("Shade", &go->GetTransform(), {});
  p::Stretch(shade);
  shade->AddComponent<engine::Image>(nullptr)->SetColor({0, 0, 0, 0.55f});
  GameObject* panel = p::UiObject("Panel", &go->GetTransform(), panelSize);
  auto* back = panel->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/UI/panel"));
  // Sliced drawing stretches the middle and keeps the borders, so one picture serves panels from
  // 300 x 220 to 300 x 380.
  back->SetType(engine::ImageType::Sliced);
  // Offsets count from the panel's centre. On a 300 x 380 panel the button sits at (136, 176), and
  // being 40 wide it reaches 156, 6 past the panel's edge at 150.
  FaceButton("CloseButton", &panel->GetTransform(), {40, 40}, {panelSize.x / 2 - 14, panelSize.y / 2 - 14},
             "Sprites/UI/close", Color::White(), [dialog] { dialog->OnClickClose(); });
  return &panel->GetTransform();
}

// The buy button: its label on the left, the crystal price on the right.
template <typename D>
framework::TextView* BuyButton(D* dialog, Transform* panel, Vector2 position, Vector2 size = {220, 52}) {
  // Returns the text label, which each dialog handles in its own way; the price label goes into
  // PriceTextView, where Change writes the price.
  framework::ButtonView* button =
      FaceButton("BuyButton", panel, size, position, "Sprites/UI/button_green", kBuyFace, [dialog] { dialog->OnClickBuy(); });
  Transform* t = button->Transform();
  // Crystal and price keep fixed distances from the right edge, 88 and 40. At width 220 they sit
  // at x 22 and 70, at width 250 at 37 and 85.
  Picture("Crystal", t, "Sprites/crystal_poly", {30, 30}, {size.x / 2 - 88, 0});
  dialog->PriceTextView = Label("Price", t, {64, 36}, {size.x / 2 - 40, 0}, 22);
  // The label takes the rest of the width: 108 units at width 220, from -100 to 8, and 138 units
  // at width 250, from -115 to 23.
  return Label("BuyText", t, {size.x - 112, 36}, {-46, 0}, 20);
}

// The tallest of the dialogs: under the buy button come the ad button and, below it, the texts for
// when no ad can be shown.
GameObject* BuildLife(Transform* parent) {
  GameObject* go = p::UiObject("ShopConfirmDialogLife", parent, {360, 640});
  auto* dialog = go->AddComponent<ShopConfirmDialogLife>();
  dialog->advTimer = go->AddComponent<framework::TimeSpanTimer>();
  Transform* panel = DialogBase(go, dialog, {300, 380});
  Picture("Life", panel, "Sprites/life", {96, 96}, {0, 112});
  dialog->buyText = BuyButton(dialog, panel, {0, 28});
  dialog->advButton = FaceButton("AdButton", panel, {220, 52}, {0, -48}, "Sprites/UI/button_blue", kAdFace,
                                 [dialog] { dialog->OnClickShowAdv(); });
  Transform* ad = dialog->advButton->Transform();
  // The three pictures share one spot on the button, 84 left of its centre. All are built here,
  // and their fields let the dialog address each one separately.
  dialog->advImage = Picture("Tv", ad, "Sprites/ShopDialogs/tv", {40, 40}, {-84, 0});
  dialog->advTvLifeImage = Picture("TvLife", ad, "Sprites/life", {18, 18}, {-84, 2});
  dialog->advTvClockImage = Picture("TvClock", ad, "Sprites/ShopDialogs/clock", {40, 40}, {-84, 0});
  // A child of the ad button, so it disappears together with it. The "not available" text and the
  // timer hang on the panel instead and can stay visible without the button.
  GameObject* available = p::UiObject("AvailableText", ad, {150, 44}, {0.5f, 0.5f}, {22, 0});
  dialog->availableTextContainer = &available->GetTransform();
  GameObject* notAvailable = p::UiObject("NotAvailableText", panel, {260, 40}, {0.5f, 0.5f}, {0, -106});
  dialog->notAvailableTextContainer = &notAvailable->GetTransform();
  GameObject* advText = p::UiObject("AdText", &available->GetTransform(), {});
  p::Stretch(advText);
  dialog->advText = p::AddLabelView(advText, 16, engine::TextAnchor::MiddleCenter);
  // Holds both the "try later" label and the countdown, so one container shows or hides the pair.
  // At y -146 and 36 high it starts just under the text above, which ends at -126.
  GameObject* timerPlace = p::UiObject("NotAvailableTimer", panel, {200, 36}, {0.5f, 0.5f}, {0, -146});
  dialog->notAvailableTimerContainer = &timerPlace->GetTransform();
  dialog->advTryLaterText = Label("TryLater", &timerPlace->GetTransform(), {200, 32}, {0, 0}, 18, kInk);
  dialog->advTimerTextView = engine::Templates::Instantiate<framework::TimerTextView>(
      framework::DialogTemplates::TimerTextView, &timerPlace->GetTransform());
  return go;
}

// The buy button is 250 wide instead of the default 220, which gives its label 30 more units and
// leaves 25 free on each side of the panel.
GameObject* BuildLifeSlot(Transform* parent) {
  GameObject* go = p::UiObject("ShopConfirmDialogLifeSlot", parent, {360, 640});
  auto* dialog = go->AddComponent<ShopConfirmDialogLifeSlot>();
  Transform* panel = DialogBase(go, dialog, {300, 260});
  Picture("LifeSlot", panel, "Sprites/life_slot", {96, 96}, {0, 50});
  dialog->buyText = BuyButton(dialog, panel, {0, -70}, {250, 52});
  return go;
}

// Assembles its buy button by hand instead of calling BuyButton, because the dialog needs a text
// button view and a price row that can be hidden as one piece.
GameObject* BuildChestMultiplier(Transform* parent) {
  GameObject* go = p::UiObject("ShopConfirmDialogChestMultiplier", parent, {360, 640});
  auto* dialog = go->AddComponent<ShopConfirmDialogChestMultiplier>();
  Transform* panel = DialogBase(go, dialog, {300, 220});
  Picture("Chest", panel, "Sprites/ShopDialogs/chest_x3", {96, 96}, {0, 40});
  GameObject* button = p::UiObject("BuyButton", panel, {260, 56}, {0.5f, 0.5f}, {0, -62});
  dialog->buyButton = p::AddTextButtonView(button, engine::Resources::LoadSprite("Sprites/UI/button_green"), 18);
  dialog->buyButton->Image()->SetType(engine::ImageType::Sliced);
  dialog->buyButton->Image()->SetColor(kBuyFace);
  // Repeats the tint given to the image, so the colour the view holds as its initial one matches
  // what is on screen.
  dialog->buyButton->initialColor = kBuyFace;
  dialog->buyButton->Button->OnClick().AddListener([dialog] { dialog->OnClickBuy(); });
  // The label keeps the left of the button; the price sits on the right.
  p::Rect(&dialog->buyButton->TargetText->GetGameObject()).SetOffsetMax({-84, -2});
  // Anchored to the button's right edge: centred 44 inside it and 80 wide, the row covers the
  // strip from 84 to 4 units off the edge. The label's inset of 84 ends where this strip begins,
  // so change both together.
  GameObject* price = p::UiObject("PriceRow", &button->GetTransform(), {80, 40}, {1, 0.5f}, {-44, 0});
  dialog->hideWhenMultiplierBought = price->AddComponent<framework::RectTransformView>();
  // Inside the row the crystal spans -39 to -13 and the price -13 to 37, so the two touch without
  // overlapping.
  Picture("Crystal", &price->GetTransform(), "Sprites/crystal_poly", {26, 26}, {-26, 0});
  dialog->PriceTextView = Label("Price", &price->GetTransform(), {50, 34}, {12, 0}, 20);
  dialog->multiplierBoughtView = Picture("Bought", panel, "Sprites/ShopDialogs/check", {40, 40}, {60, 70});
  // Starts hidden, as a freshly built dialog has nothing bought yet.
  dialog->multiplierBoughtView->SetActive(false);
  return go;
}

GameObject* BuildMultiple(Transform* parent) {
  GameObject* go = p::UiObject("ShopConfirmMultipleDialog", parent, {360, 640});
  auto* dialog = go->AddComponent<ShopConfirmMultipleDialog>();
  Transform* panel = DialogBase(go, dialog, {320, 260});
  // Steps of 74 starting at -111 give x = -111, -37, 37 and 111, a row centred on the panel.
  for (int i = 0; i < 4; ++i) {
    auto* widget = engine::Templates::Instantiate<shop_views::SelectableShopBoostWidget>(
        shop_views::SelectableWidgetTemplates::SelectableShopBoostWidget, panel);
    // A widget that could not be created leaves its place empty: positions follow i, so the others
    // do not move. boostWidgets then holds fewer than four entries, still from left to right.
    if (!widget) continue;
    p::Rect(&widget->GetGameObject()).SetAnchoredPosition({-111.0f + 74.0f * static_cast<float>(i), 30});
    widget->GetGameObject().GetTransform().SetLocalScale({0.64f, 0.64f, 1});
    // Must equal the scale set above, or code returning the widget to its initial scale would
    // change its size.
    widget->InitialLocalScale = {0.64f, 0.64f, 1};
    // Comes after position and scale are set, so the layout it is given is the final one.
    shop_views::RememberItemWidgetLayout(widget);
    dialog->boostWidgets.push_back(widget);
  }
  auto* buy = BuyButton(dialog, panel, {0, -70});
  // The label is a fixed check mark (U+2714), set here because this dialog keeps no pointer to it.
  buy->SetText("\u2714");
  return go;
}

GameObject* BuildUseOrConfirm(Transform* parent) {
  GameObject* go = p::UiObject("ShopUseOrConfirmDialog", parent, {360, 640});
  auto* dialog = go->AddComponent<ShopUseOrConfirmDialog>();
  Transform* panel = DialogBase(go, dialog, {300, 320});
  dialog->useAskTextView = Label("UseAsk", panel, {240, 40}, {0, 118}, 20, kInk);
  GameObject* container = p::UiObject("ItemWidgetContainer", panel, {110, 110}, {0.5f, 0.5f}, {0, 40});
  // Left empty by the builder; the field gives the dialog a parent for the widget of the item on
  // offer.
  dialog->itemWidgetContainer = container->AddComponent<framework::RectTransformView>();
  // Only the label of this button is stored, as the click is already bound here. At y -52 and
  // -112, both 48 high, the use and buy buttons are 12 apart.
  auto* use = FaceButton("UseButton", panel, {220, 48}, {0, -52}, "Sprites/UI/button_blue", kAdFace,
                         [dialog] { dialog->OnClickUse(); });
  dialog->useTextView = Label("UseText", use->Transform(), {200, 36}, {0, 0}, 20);
  dialog->buyTextView = BuyButton(dialog, panel, {0, -112}, {220, 48});
  return go;
}

}  // namespace

// The prefab names are string views, which do not convert to std::string implicitly, hence the
// explicit construction. The same constants are what callers must ask for.
void RegisterTemplates() {
  engine::Templates::Register(std::string(LifeDialogPrefab), BuildLife);
  engine::Templates::Register(std::string(LifeSlotDialogPrefab), BuildLifeSlot);
  engine::Templates::Register(std::string(ChestMultiplierPrefab), BuildChestMultiplier);
  engine::Templates::Register(std::string(MultipleDialogPrefab), BuildMultiple);
  engine::Templates::Register(std::string(UseOrConfirmDialogPrefab), BuildUseOrConfirm);
}

}  // namespace shop_dialogs
