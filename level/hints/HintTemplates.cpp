/*
 * Builds the hint bubbles, the input blocker and the finger as object trees in code and returns
 * the component on the root of each. The builders lean on the small helpers below and on those of
 * hud::build, and some steps depend on order: an image has to be on an object before it is made
 * clickable, and a view takes its reset values from the root as it stands when the view is added.
 * Click handlers hold a plain pointer to the dialog whose own tree contains the button.
 */
#include "level/hints/HintTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/views/ButtonViews.h"
#include "level/hints/HintDialog.h"
#include "level/hints/HintFingerCtrl.h"
#include "level/hints/StartHintDialog.h"
#include "level/hud/HudBuild.h"
#include "level/scenario/ScenarioHintDialog.h"
#include "level/scenario/UIBlocker.h"

namespace hints {

using namespace hud::build;
using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace {

constexpr Color kInk{0.24f, 0.16f, 0.1f, 1};
// Indexed by HintCursor, clockwise from LeftTop. Index 2 is RightTop, so it takes
// "pointer_up_right". A change to the enum's order must be repeated here and in kCursorNames.
const char* const kPointerSprites[kHintCursorCount] = {"up_left", "up", "up_right", "right",
                                                       "down_right", "down", "down_left", "left"};
const char* const kCursorNames[kHintCursorCount] = {"LeftTopCursor",    "TopCursor",         "RightTopCursor",
                                                    "RightCursor",      "RightBottomCursor", "BottomCursor",
                                                    "LeftBottomCursor", "LeftCursor"};

std::shared_ptr<engine::Sprite> Sprite(const std::string& name) { return engine::Resources::LoadSprite("Sprites/Hints/" + name); }

// Best fit shrinks a long text from `size` down to 8 at the least, so a bubble of size 17 uses 8
// to 17. The text takes no raycasts, which leaves taps to the graphic behind it.
engine::Text* BubbleText(GameObject& go, int size) {
  auto* t = go.AddComponent<engine::Text>();
  t->SetFont("Fonts/Grobold");
  t->SetFontSize(size);
  t->SetColor(kInk);
  t->SetAlignment(engine::TextAnchor::MiddleCenter);
  t->SetResizeTextForBestFit(true);
  t->SetResizeTextMinSize(8);
  t->SetResizeTextMaxSize(size);
  t->SetRaycastTarget(false);
  return t;
}

// Call it after Picture: that leaves raycasts off by default, and a button whose image is no
// raycast target gets no taps through it. Without an image the button is added all the same.
engine::Button* Clickable(GameObject& go) {
  if (auto* image = go.GetComponent<engine::Image>()) image->SetRaycastTarget(true);
  return go.AddComponent<engine::Button>();
}

// The index is the HintCharacterType value: None has no sprite, 1 is the red hat, 2 the blue one.
std::array<std::shared_ptr<engine::Sprite>, kHintCharacterCount> Characters() {
  return {nullptr, Sprite("red_hat_boy"), Sprite("blue_hat_boy")};
}

}  // namespace

// Only CharacterSprites is set on the dialog here. The child objects are stored in no field of it,
// so their names are all that tells them apart.
HintDialog* BuildHintDialog(Transform& parent, bool withToggle) {
  GameObject* root = Fill("HintDialog", &parent);
  auto* dialog = AddView<HintDialog>(*root);
  Transform& t = root->GetTransform();
  GameObject* back = Fill("BackImage", &t);
  // Sliced keeps the bubble's corners unstretched at any size, and the raycast flag makes the
  // bubble itself take touches.
  Picture(*back, "Sprites/Hints/bubble", engine::ImageType::Sliced, true);
  for (int i = 0; i < kHintCursorCount; ++i) {
    GameObject* cursor = Fill(kCursorNames[i], &t);
    Picture(*cursor, std::string("Sprites/Hints/pointer_") + kPointerSprites[i]);
  }
  for (const char* side : {"Left", "Right"}) {
    GameObject* container = Fill(std::string(side) + "CharacterImageContainer", &t);
    GameObject* image = Box(std::string(side) + "CharacterImage", &container->GetTransform(), Size{56, 64}, At{0, 28});
    Picture(*image, "Sprites/Hints/red_hat_boy");
  }
  BubbleText(*Fill("Text", &t), 17)->SetText("");
  GameObject* next = Fill("NextButton", &t);
  Picture(*next, "Sprites/Hints/next");
  Clickable(*next)->OnClick().AddListener([dialog] { dialog->OnClickNext(); });
  if (withToggle) {
    GameObject* container = Fill("ToggleButtonContainer", &t);
    GameObject* toggleObject = Fill("HintsToggle", &container->GetTransform());
    auto* toggle = toggleObject->AddComponent<framework::ToggleTextButton>();
    // The flag tells which side the button stands for: OnButton carries true, so tapping it calls
    // OnClickOff. The handler copies the flag, since the loop variable is gone by the time of a
    // tap.
    for (const auto& [side, sprite, on] :
         {std::tuple{"OnButton", "Sprites/UI/button_green", true}, std::tuple{"OffButton", "Sprites/UI/button_blue", false}}) {
      GameObject* button = Fill(side, &toggleObject->GetTransform());
      Picture(*button, sprite, engine::ImageType::Sliced);
      Label(*Fill("Text", &button->GetTransform(), 3), "", 13);
      // The designer's binding: a tap turns the toggle to the other side.
      Clickable(*button)->OnClick().AddListener([toggle, on = on] { on ? toggle->OnClickOff() : toggle->OnClickOn(); });
    }
  }
  dialog->CharacterSprites = Characters();
  root->SetActive(false);
  return dialog;
}

StartHintDialog* BuildStartHintDialog(Transform& parent) {
  GameObject* root = Fill("StartHintDialog", &parent);
  auto* dialog = AddView<StartHintDialog>(*root);
  GameObject* dim = Fill("Dim", &root->GetTransform());
  // Black at 55% opacity, and a raycast target, so touches beside the panel stop here.
  Picture(*dim, "Sprites/blank_white", engine::ImageType::Simple, true)->SetColor({0, 0, 0, 0.55f});
  GameObject* panel = Box("Panel", &root->GetTransform(), Size{300, 220}, At{0, 0});
  Picture(*panel, "Sprites/Hints/bubble", engine::ImageType::Sliced, true);
  GameObject* face = Box("Character", &panel->GetTransform(), Size{80, 80}, At{-112, 96});
  Picture(*face, "Sprites/Hints/red_hat_boy");
  GameObject* text = Fill("Text", &panel->GetTransform(), 22);
  // Lifts the text's bottom edge to 60 above the panel's, which leaves room for the Next button
  // under it. The cast relies on the text object having a RectTransform.
  static_cast<engine::RectTransform&>(text->GetTransform()).SetOffsetMin({22, 60});
  dialog->textView = BubbleText(*text, 20);
  GameObject* next = Box("NextButton", &panel->GetTransform(), Size{120, 46}, At{0, -74});
  Picture(*next, "Sprites/UI/button_green", engine::ImageType::Sliced);
  Picture(*Box("Arrow", &next->GetTransform(), Size{30, 30}, At{0, 0}), "Sprites/Hints/next");
  Clickable(*next)->OnClick().AddListener([dialog] { dialog->OnClickNext(); });
  // Added after the panel so that it lies over the Next button. It is fully transparent but still
  // takes touches while StartHintDialog::Appear has it switched on.
  GameObject* block = Fill("BlockView", &root->GetTransform());
  Picture(*block, "Sprites/blank_white", engine::ImageType::Simple, true)->SetColor({0, 0, 0, 0});
  block->SetActive(false);
  dialog->blockView = block;
  // Has to end up inactive: ShowAppearing returns 0 and plays nothing for a dialog that is already
  // active.
  root->SetActive(false);
  return dialog;
}

ScenarioHintDialog* BuildScenarioHintDialog(Transform& parent) {
  GameObject* root = Fill("ScenarioHintDialog", &parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  // Lets this canvas sort by its own order instead of its parent's.
  canvas->SetOverrideSorting(true);
  auto* dialog = AddView<ScenarioHintDialog>(*root);
  dialog->canvas = canvas;
  ScenarioBubbleDesign& d = dialog->design;
  for (int i = 0; i < kHintCursorCount; ++i) {
    const auto cursor = static_cast<HintCursor>(i);
    // Corner pointers get a 30 by 30 square, side pointers 30 by 20. So index 2 (RightTop) is
    // square and index 3 (Right) is not.
    const bool corner = cursor == HintCursor::LeftTop || cursor == HintCursor::RightTop ||
                        cursor == HintCursor::LeftBottom || cursor == HintCursor::RightBottom;
    d.CursorSizes[static_cast<std::size_t>(i)] = corner ? engine::Vector2{30, 30} : engine::Vector2{30, 20};
  }
  GameObject* payload = Box("PayloadSizeRect", &root->GetTransform(), Size{10, 10}, At{0, 0});
  dialog->payloadSizeRectView = &RectOf(*payload);
  GameObject* frame = Box("Frame", &root->GetTransform(), Size(d.MinSize), At{0, 0});
  Picture(*frame, "Sprites/Hints/bubble", engine::ImageType::Sliced, true);
  // The whole frame is the button, so a tap on any part of the bubble counts. The text and
  // pictures on it take no raycasts and don't get in the way.
  Clickable(*frame)->OnClick().AddListener([dialog] { dialog->OnClick(); });
  dialog->frame = &RectOf(*frame);
  for (int i = 0; i < kHintCursorCount; ++i) {
    // Every pointer object starts at 30 by 20, corners included. The size for each cursor is kept
    // in the design's CursorSizes.
    GameObject* cursor = Box(kCursorNames[i], &frame->GetTransform(), Size{30, 20}, At{0, 0});
    Picture(*cursor, std::string("Sprites/Hints/pointer_") + kPointerSprites[i]);
    dialog->cursorViews[static_cast<std::size_t>(i)] = &RectOf(*cursor);
  }
  GameObject* text = Fill("Text", &frame->GetTransform());
  dialog->uiText = BubbleText(*text, 16);
  // The conditional picks the field to assign to, so each side's picture lands in its own member.
  for (const char* side : {"Left", "Right"}) {
    GameObject* image = Box(std::string(side) + "CharacterImage", &frame->GetTransform(), Size(d.CharacterSize), At{0, 0});
    auto* picture = Picture(*image, "Sprites/Hints/red_hat_boy");
    (side[0] == 'L' ? dialog->leftCharacterImageView : dialog->rightCharacterImageView) = picture;
  }
  GameObject* next = Box("NextImage", &frame->GetTransform(), Size{14, 14}, At{0, 0});
  auto& nextRect = RectOf(*next);
  // Both anchors sit at the frame's bottom middle, so the arrow keeps its size and follows that
  // edge when the frame is resized. The position counts from the anchors: with a centred pivot, 7
  // up is half of the 14 height and rests the arrow on the edge.
  nextRect.SetAnchors({0.5f, 0}, {0.5f, 0});
  nextRect.SetAnchoredPosition({0, 7});
  Picture(*next, "Sprites/Hints/next");
  dialog->nextImageView = next;
  dialog->characterSprites = Characters();
  root->SetActive(false);
  return dialog;
}

UIBlocker* BuildUIBlocker(Transform& parent) {
  GameObject* root = Fill("UIBlocker", &parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  auto* blocker = AddView<UIBlocker>(*root);
  blocker->canvas = canvas;
  GameObject* panel = Fill("ClickBlockingPanel", &root->GetTransform());
  Picture(*panel, "Sprites/blank_white", engine::ImageType::Simple, true)->SetColor({0, 0, 0, 0.45f});
  // Just the panel starts inactive; the root stays active.
  panel->SetActive(false);
  blocker->clickBlockingPanelView = panel;
  // Comes after the panel among the root's children, so what is put in it lies above the dimming.
  GameObject* except = Fill("ExceptContainer", &root->GetTransform());
  blocker->exceptContainerTransform = &except->GetTransform();
  return blocker;
}

HintFingerCtrl* BuildHintFinger(Transform* parent, float width, int sortingLayerID) {
  GameObject* go = GameObject::Create("HintFinger", parent);
  auto sprite = Sprite("finger");
  auto* renderer = go->AddComponent<engine::SpriteRenderer>(sprite);
  renderer->SetSortingLayerID(sortingLayerID);
  renderer->SetSortingOrder(10);
  auto* finger = go->AddComponent<HintFingerCtrl>();
  finger->spriteRenderer = renderer;
  // The sorting values are stored a second time as the ones to reset to, so they must match what
  // the renderer was given above.
  finger->InitialSortingLayerID = sortingLayerID;
  finger->InitialSortingOrder = 10;
  // Runs once the renderer is linked, because it asks the finger for its sprite.
  FitHintFinger(*finger, width);
  go->SetActive(false);
  return finger;
}

void FitHintFinger(HintFingerCtrl& finger, float width) {
  const auto& sprite = finger.Sprite();
  // A sprite 0.8 units wide and a `width` of 0.4 give a scale of 0.5. With no sprite the width
  // counts as 1, so the scale equals `width`. A zero or negative width on either side gives scale
  // 1, which avoids a division by zero.
  const float spriteWidth = sprite ? sprite->LocalBounds().width : 1.0f;
  const float scale = spriteWidth > 0 && width > 0 ? width / spriteWidth : 1.0f;
  finger.GetTransform().SetLocalScale({scale, scale, 1});
  finger.InitialLocalScale = {scale, scale, 1};
}

}  // namespace hints
