/*
 * Builds the map's dialogs and small widgets as object trees and registers each builder under a
 * prefab name, from which Templates creates them on request. A builder puts the main component on
 * the root object, adds the children and stores pointers to them in that component's fields.
 * Button handlers capture the component as a raw pointer, which holds because component and button
 * belong to the same tree. Full-screen dialogs get a sorted canvas and a shade from Overlay. No
 * wording is set here: the labels are only created and linked.
 */
#include "meta/levelmenu/LevelMenuTemplates.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogTemplates.h"
#include "meta/levelmenu/LevelCardPanel.h"
#include "framework/timers/Timers.h"
#include "meta/levelmenu/LevelMenuWidgets.h"
#include "meta/levelmenu/LivesCircleDialog.h"
#include "meta/levelmenu/StarsPanel.h"
#include "shop/views/SelectableWidgets.h"
#include "shop/views/TemplateParts.h"

namespace level_menu {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
namespace p = shop_views::parts;

constexpr Color kInk{0.24f, 0.16f, 0.08f, 1};
constexpr Color kPlayFace{0.36f, 0.52f, 0.36f, 1};
constexpr Color kShade{0, 0, 0, 0.55f};
// Higher than the numbers 20 and 30 given to the map's dialog canvases, and lower than the 90 to
// 110 of the intro, the cover and the loading views.
constexpr int kSortingOrder = 40;

using p::FaceButton;
using p::Label;
using p::Picture;

// A full-screen canvas of its own over the map, with a shade behind its
// content; answers the canvas and the shade.
std::pair<engine::Canvas*, GameObject*> Overlay(GameObject* go) {
  p::Stretch(go);
  auto* canvas = go->AddComponent<engine::Canvas>();
  // Without the override the nested canvas would follow its parent's order and the number set next
  // would have no effect.
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kSortingOrder);
  // Created before the content, so the shade is the first child and later children are drawn over
  // it. It has no graphic yet: the caller adds a plain image or a button view.
  GameObject* back = p::UiObject("Shade", &go->GetTransform(), {});
  p::Stretch(back);
  return {canvas, back};
}

// Adds the links a canvas-based view needs: V must have rectTransform, canvas and
// InitialSortingOrder. With tappable set, the shade colour is ignored and the caller has to give
// the returned object its graphic.
template <typename V>
GameObject* CanvasOverlay(GameObject* go, V* view, Color shade, bool tappable = false) {
  auto [canvas, back] = Overlay(go);
  view->rectTransform = &p::Rect(go);
  view->canvas = canvas;
  // Same constant as on the canvas, so the view's record of its starting order matches the real
  // one.
  view->InitialSortingOrder = kSortingOrder;
  // A tappable shade gets its image from the button view, so adding one here would put a second
  // graphic on the object. The null sprite gives a plain fill in the shade's colour.
  if (!tappable) back->AddComponent<engine::Image>(nullptr)->SetColor(shade);
  return back;
}

Transform* Panel(Transform* parent, Vector2 size, Vector2 position = {0, 0}) {
  GameObject* panel = p::UiObject("Panel", parent, size, {0.5f, 0.5f}, position);
  auto* back = panel->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/UI/panel"));
  // Slicing keeps the border's thickness while the middle stretches, so one sprite serves panels
  // of different sizes.
  back->SetType(engine::ImageType::Sliced);
  return &panel->GetTransform();
}

// The root covers the whole page and carries the canvas and the animator, while the visible card
// is the smaller panel inside it.
GameObject* BuildLevelCard(Transform* parent) {
  GameObject* go = p::UiObject("LevelCardPanel", parent, {360, 640});
  auto* card = go->AddComponent<LevelCardPanel>();
  CanvasOverlay(go, card, kShade);
  go->AddComponent<engine::Animator>()->SetController(LevelCardPanel::Controller());
  card->animator = go->GetComponent<engine::Animator>();
  Transform* panel = Panel(&go->GetTransform(), {316, 340});
  // The panel's half size is 158 x 170, and the 40-unit button reaches 144 + 20 = 164 and 156 + 20
  // = 176, so it sticks out 6 past the corner both ways.
  card->CloseButtonView = FaceButton("CloseButton", panel, {40, 40}, {144, 156}, "Sprites/UI/close", Color::White(),
                                     [card] { card->OnClickClose(); });
  card->levelNameText = Label("LevelName", panel, {240, 44}, {0, 124}, 30, kInk);
  card->chooseBoostersText = Label("ChooseBoosters", panel, {270, 30}, {0, 80}, 19, kInk);
  GameObject* row = p::UiObject("SuperBundles", panel, {290, 110}, {0.5f, 0.5f}, {0, 8});
  // The row is laid out in its own 290 x 110 units and shown at about 215 x 81, which fits it
  // between the prompt and the play button.
  row->GetTransform().SetLocalScale({0.74f, 0.74f, 1});
  card->superBundlePanel = row->AddComponent<LevelCardSuperBundlePanel>();
  card->superBundlePanel->rectTransform = &p::Rect(row);
  card->PlayButtonView = FaceButton("PlayButton", panel, {210, 60}, {0, -114}, "Sprites/UI/button_green", kPlayFace,
                                    [card] { card->OnClickPlay(); });
  // A child of the button, so the text moves and scales with it.
  card->playButtonText = Label("PlayText", card->PlayButtonView->Transform(), {186, 44}, {0, 0}, 28);
  return go;
}

// Places the life slots on a ring around a timer. A tap on the shade closes the dialog, while the
// disc catches taps that fall between the slots.
GameObject* BuildLivesCircleDialog(Transform* parent) {
  GameObject* go = p::UiObject("LivesCircleDialog", parent, {360, 640});
  auto* dialog = go->AddComponent<LivesCircleDialog>();
  // Passing true leaves the shade without an image, because the button view added next brings its
  // own.
  GameObject* back = CanvasOverlay(go, dialog, kShade, true);
  dialog->backgroundButton = p::AddButtonView(back, nullptr);
  dialog->backgroundButton->Image()->SetColor({0.05f, 0.05f, 0.15f, 0.7f});
  dialog->backgroundButton->Button->OnClick().AddListener([dialog] { dialog->HideDialog(); });
  GameObject* content = p::UiObject("Content", &go->GetTransform(), {300, 300});
  // Holds everything except the shade, so the circle can be moved or scaled while the shade keeps
  // filling the screen.
  dialog->contentTransform = &content->GetTransform();
  Transform* c = &content->GetTransform();
  GameObject* disc = p::UiObject("Disc", c, {300, 300});
  auto* discImage = disc->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/LevelMenu/lives_disc"));
  // The disc lies over the shade's button. Taking the taps itself keeps a near miss beside a life
  // from closing the dialog.
  discImage->SetRaycastTarget(true);
  dialog->boyWithHatImage = Picture("BoyWithHat", c, "Sprites/UI/hat_half_left", {64, 64}, {0, 36});
  dialog->timerLabelTextView = Label("TimerLabel", c, {132, 40}, {0, -30}, 15);
  // A 64-unit slot then reaches 112 + 32 = 144 from the centre along the axes, just inside the
  // disc's radius of 150.
  constexpr float radius = 112;
  for (int i = 0; i < LivesCircleDialog::WidgetCount; ++i) {
    // Clockwise from the top.
    const float angle = std::numbers::pi_v<float> / 2 - 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 8;
    const Vector2 at{radius * std::cos(angle), radius * std::sin(angle)};
    GameObject* slot = p::UiObject("LifeWidget" + std::to_string(i), c, {64, 64}, {0.5f, 0.5f}, at);
    auto* widget = slot->AddComponent<LivesCircleDialogLifeWidget>();
    GameObject* button = p::UiObject("LifeButton", &slot->GetTransform(), {60, 60});
    widget->LifeButton = p::AddButtonView(button, engine::Resources::LoadSprite(LifeSprite));
    GameObject* price = p::UiObject("PricePanel", &slot->GetTransform(), {62, 24}, {0.5f, 0.5f}, {0, -30});
    auto* plate = price->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/UI/panel_dark"));
    plate->SetType(engine::ImageType::Sliced);
    // The plate overlaps the lower part of the life button, so taps on it have to pass through to
    // the button.
    plate->SetRaycastTarget(false);
    auto* pricePanel = price->AddComponent<framework::RectTransformView>();
    pricePanel->rectTransform = &p::Rect(price);
    widget->PricePanel = pricePanel;
    Picture("Crystal", &price->GetTransform(), "Sprites/crystal_poly", {18, 18}, {-19, 0});
    widget->priceText = Label("Price", &price->GetTransform(), {36, 22}, {9, 0}, 15);
    // The index is the position on the ring, with 0 at the top, so code that goes through this
    // array moves clockwise.
    dialog->lifeWidgets[static_cast<std::size_t>(i)] = widget;
  }
  // The three looks of a life slot are loaded once for the dialog and not per widget.
  dialog->lifeSprite = engine::Resources::LoadSprite(LifeSprite);
  dialog->emptyLifeSprite = engine::Resources::LoadSprite(EmptyLifeSprite);
  dialog->emptyLifeSlotSprite = engine::Resources::LoadSprite(EmptyLifeSlotSprite);
  return go;
}

// Has no size or sprite of its own: it fills its parent, and whoever creates it supplies the
// picture.
GameObject* BuildStarImage(Transform* parent) {
  GameObject* go = p::UiObject("StarImage", parent, {});
  p::Stretch(go);
  auto* view = p::AddImageView(go, nullptr);
  view->Image()->SetRaycastTarget(false);
  return go;
}

GameObject* BuildStarAppearEffect(Transform* parent) {
  GameObject* go = p::UiObject("StarAppearEffect", parent, {});
  p::Stretch(go, {-24, -24});
  // Pure decoration, so it must not block taps on what lies beneath.
  go->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/UI/star_glow"))->SetRaycastTarget(false);
  return go;
}

// Puts three slots in a row at x = -54, 0 and 54. The outer stars reach 54 + 23 = 77 from the
// centre, inside the panel's half width of 84. Its canvas does not override sorting, unlike those
// from Overlay.
GameObject* BuildStarsPanel(Transform* parent) {
  GameObject* go = p::UiObject("StarsPanel", parent, {168, 56});
  auto* panel = go->AddComponent<StarsPanel>();
  auto* canvas = go->AddComponent<engine::Canvas>();
  panel->rectTransform = &p::Rect(go);
  panel->canvas = canvas;
  for (int i = 0; i < 3; ++i) {
    // The middle star sits higher and larger, as on a level widget.
    const bool middle = i == 1;
    const float size = middle ? 56.0f : 46.0f;
    GameObject* slot = p::UiObject("StarSlot" + std::to_string(i), &go->GetTransform(), {size, size}, {0.5f, 0.5f},
                                   {-54.0f + 54.0f * static_cast<float>(i), middle ? 6.0f : -2.0f});
    // The slot fixes place and size, and the star that fills it is a separate child, so changes to
    // the star leave the layout alone.
    GameObject* star = p::UiObject("Star", &slot->GetTransform(), {});
    p::Stretch(star);
    auto* view = star->AddComponent<StarView>();
    // Pushed from left to right, so index 1 is the large middle star.
    panel->StarViews.push_back(view);
  }
  return go;
}

GameObject* BuildStarsHintDialog(Transform* parent) {
  GameObject* go = p::UiObject("StarsHintDialog", parent, {360, 640});
  auto* dialog = go->AddComponent<StarsHintDialog>();
  // The dialog keeps no pointer to its canvas, so only the shade is taken from the pair.
  GameObject* shade = Overlay(go).second;
  // The shade doubles as a close button, and the button view supplies its image, which is tinted
  // next.
  auto* tap = p::AddButtonView(shade, nullptr);
  tap->Image()->SetColor(kShade);
  tap->Button->OnClick().AddListener([dialog] { dialog->Hide(); });
  Transform* panel = Panel(&go->GetTransform(), {316, 380});
  Picture("Star", panel, StarFullSprite, {72, 72}, {0, 150});
  dialog->messageTextView = Label("Message", panel, {276, 96}, {0, 76}, 18, kInk);
  const char* icons[] = {"Sprites/UI/level_chip", StarFullSprite, "Sprites/LevelMenu/house"};
  // Runs parallel to the icons: entry i of both arrays describes one row. Storing the addresses of
  // the dialog's fields lets the loop fill three separate members.
  framework::TextView** rows[] = {&dialog->beatLevelsHintView, &dialog->earnStarsHintView,
                                  &dialog->upgradeHouseHintView};
  for (int i = 0; i < 3; ++i) {
    // The rows come out at y = -6, -58 and -110. A row is 46 high, so a step of 52 leaves a gap of
    // 6.
    const float y = -6.0f - 52.0f * static_cast<float>(i);
    Picture("HintIcon" + std::to_string(i), panel, icons[i], {40, 40}, {-118, y});
    GameObject* row = p::UiObject("HintRow" + std::to_string(i), panel, {216, 46}, {0.5f, 0.5f}, {22, y});
    *rows[i] = p::AddLabelView(row, 17, engine::TextAnchor::MiddleLeft, kInk);
    // The label helper may add an outline. Where there is one, it is turned off for this dark text
    // on the panel.
    if (auto* outline = row->GetComponent<engine::Outline>()) outline->SetEnabled(false);
  }
  // Hangs on the dialog's root and not on the panel. Its top edge is at -214, which is 24 below
  // the panel's bottom edge at -190.
  dialog->tapHintView = Label("TapHint", &go->GetTransform(), {300, 32}, {0, -230}, 18);
  return go;
}

GameObject* BuildNextLevelDialog(Transform* parent) {
  GameObject* go = p::UiObject("NextLevelDialog", parent, {360, 640});
  auto* dialog = go->AddComponent<NextLevelDialog>();
  // This shade gets a plain image and no handler, so a tap beside the panel does not close the
  // dialog.
  Overlay(go).second->AddComponent<engine::Image>(nullptr)->SetColor(kShade);
  Transform* panel = Panel(&go->GetTransform(), {300, 250});
  FaceButton("CloseButton", panel, {40, 40}, {136, 111}, "Sprites/UI/close", Color::White(),
             [dialog] { dialog->OnClickClose(); });
  dialog->messageText = Label("Message", panel, {252, 120}, {0, 30}, 19, kInk);
  auto* next = FaceButton("NextLevelButton", panel, {210, 56}, {0, -78}, "Sprites/UI/button_green", kPlayFace,
                          [dialog] { dialog->OnClickNextLevel(); });
  // Parented to the button so that the caption follows it.
  dialog->buttonText = Label("ButtonText", next->Transform(), {190, 42}, {0, 0}, 24);
  return go;
}

// In the map's 720-wide units, at a level widget's chest container: the
// chest, the time left on a plate above it (the level's number stays clear)
// and the doubled mark at its corner.
GameObject* BuildChestEventWidget(Transform* parent) {
  GameObject* go = p::UiObject("ChestEventWidget", parent, {88, 88});
  auto* image = go->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/UI/chest_closed"));
  // The chest's image is also the button's target graphic, so it has to receive taps.
  image->SetRaycastTarget(true);
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  auto* widget = go->AddComponent<LevelMenuChestEventWidget>();
  widget->rectTransform = &p::Rect(go);
  widget->image = image;
  widget->Button = button;
  button->OnClick().AddListener([widget] { widget->OnClick(); });
  // The plate spans y = 37 to 75 and the chest's top edge is at 44, so the two overlap by 7 and
  // read as one piece.
  GameObject* plate = p::UiObject("TimerPlate", &go->GetTransform(), {120, 38}, {0.5f, 0.5f}, {0, 56});
  auto* back = plate->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/UI/panel_dark"));
  back->SetType(engine::ImageType::Sliced);
  back->SetRaycastTarget(false);
  framework::TextView* time = Label("Time", &plate->GetTransform(), {110, 34}, {0, 0}, 26);
  auto* timer = go->AddComponent<framework::CountdownTimer>();
  // The timer writes straight into the text component inside the label's view, so the widget need
  // not copy the time across.
  timer->SetTimerText(time->TargetText.Get());
  widget->timer = timer;
  widget->multiplierView = Picture("Multiplier", &go->GetTransform(), "Sprites/UI/badge_x2", {44, 44}, {40, -26});
  // Hidden at first, so a chest without a multiplier needs no extra call.
  widget->multiplierView->SetActive(false);
  return go;
}

}  // namespace

// Ties the prefab names to the builders above. It has to run before the map scene is built,
// because that scene asks for several of these dialogs by the same name constants.
void RegisterTemplates() {
  engine::Templates::Register(std::string(LevelCardPrefab), BuildLevelCard);
  engine::Templates::Register(std::string(LivesCircleDialogPrefab), BuildLivesCircleDialog);
  engine::Templates::Register(std::string(StarImagePrefab), BuildStarImage);
  engine::Templates::Register(std::string(StarAppearEffectPrefab), BuildStarAppearEffect);
  engine::Templates::Register(std::string(StarsPanelPrefab), BuildStarsPanel);
  engine::Templates::Register(std::string(StarsHintDialogPrefab), BuildStarsHintDialog);
  engine::Templates::Register(std::string(NextLevelDialogPrefab), BuildNextLevelDialog);
  engine::Templates::Register(std::string(ChestEventWidgetPrefab), BuildChestEventWidget);
}

}  // namespace level_menu
