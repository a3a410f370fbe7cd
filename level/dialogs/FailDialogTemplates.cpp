#include "level/dialogs/FailDialogTemplates.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/fitters/Fitters.h"
#include "framework/fonts/SpriteFonts.h"
#include "framework/views/ViewTemplates.h"
#include "level/dialogs/FailDialog.h"
#include "level/dialogs/FailDialogMoves.h"
#include "level/dialogs/ShopConfirmFailDialogMoves.h"

namespace fail_dialogs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using Machine = framework::AppearDisappearStateMachine;

constexpr Color kInk{0.2f, 0.13f, 0.06f, 1};
constexpr Color kWhite{1, 1, 1, 1};
// Darkened faces keep the white labels readable.
constexpr Color kContinueFace{0.42f, 0.6f, 0.4f, 1};
constexpr Color kExitFace{0.68f, 0.46f, 0.44f, 1};

engine::RectTransform& RT(GameObject& go) { return static_cast<engine::RectTransform&>(go.GetTransform()); }

GameObject* Box(const std::string& name, Transform& parent, Vector2 size, Vector2 position = {}) {
  GameObject* go = engine::RectTransform::CreateObject(name, &parent);
  RT(*go).SetSizeDelta(size);
  RT(*go).SetAnchoredPosition(position);
  return go;
}

GameObject* Stretched(const std::string& name, Transform* parent) {
  GameObject* go = engine::RectTransform::CreateObject(name, parent);
  RT(*go).SetAnchors({0, 0}, {1, 1});
  RT(*go).SetSizeDelta({0, 0});
  return go;
}

engine::Image* Picture(GameObject& go, const std::string& sprite, bool sliced) {
  auto* image = go.AddComponent<engine::Image>(engine::Resources::LoadSprite(sprite));
  if (sliced) image->SetType(engine::ImageType::Sliced);
  return image;
}

// A screen-dimming backdrop that also keeps touches off the board.
void Dim(GameObject& root) {
  GameObject* dim = Stretched("Dim", &root.GetTransform());
  auto* image = dim->AddComponent<engine::Image>();
  image->SetColor({0, 0, 0, 0.55f});
  image->SetRaycastTarget(true);
}

framework::TextView* TextViewOn(GameObject& go, int size, Color color, int minSize) {
  auto* view = go.AddComponent<framework::TextView>();
  view->rectTransform = &RT(go);
  view->TargetText = framework::ViewTemplates::Label(&go, "", size, color);
  framework::TextBoxFitter::Attach(*view->TargetText, minSize);
  view->InitialTextColor = color;
  return view;
}

framework::TextView* TextBox(const std::string& name, Transform& parent, Vector2 size, Vector2 position, int fontSize,
                             Color color) {
  return TextViewOn(*Box(name, parent, size, position), fontSize, color, fontSize / 2);
}

GameObject* Button(const std::string& name, Transform& parent, const char* sprite, Color face, Vector2 size,
                   Vector2 position, std::function<void()> onClick) {
  GameObject* go = Box(name, parent, size, position);
  auto* image = Picture(*go, sprite, true);
  image->SetColor(face);
  image->SetRaycastTarget(true);
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  button->OnClick().AddListener(std::move(onClick));
  return go;
}

// The language's "level failed" words; FailDialog puts the picture in.
engine::Image* Banner(Transform& parent, Vector2 position) {
  GameObject* go = Box("Banner", parent, {500, 133}, position);
  return go->AddComponent<engine::Image>();
}

// Description, continue and exit: the parts both dialog families share.
void BuildFailParts(FailDialog& dialog, Transform& panel, Vector2 descriptionSize, Vector2 descriptionPosition,
                    float exitY) {
  dialog.titleImage = Banner(panel, {0, RT(panel.GetGameObject()).SizeDelta().y / 2 - 10});
  dialog.descriptionTextView = TextBox("Description", panel, descriptionSize, descriptionPosition, 44, kInk);
  GameObject* exit =
      Button("ExitButton", panel, "Sprites/UI/button_red", kExitFace, {400, 96}, {0, exitY}, [d = &dialog] {
        d->OnClickQuit();
      });
  dialog.exitButtonTextView = TextBox("Text", exit->GetTransform(), {360, 76}, {0, 0}, 38, kWhite);
}

GameObject* BuildFailDialog(Transform* parent, std::string_view variant) {
  GameObject* root = Stretched(fmt::format(fmt::runtime(FailDialogName), variant), parent);
  auto* dialog = root->AddComponent<FailDialog>();
  Dim(*root);
  GameObject* panel = Box("Panel", root->GetTransform(), {620, 700});
  Picture(*panel, "Sprites/UI/panel", true);
  if (variant == "matches") {
    // No match left: a crossed-out piece below the words.
    GameObject* icon = Box("NoMatches", panel->GetTransform(), {96, 96}, {0, 170});
    Picture(*icon, "Sprites/UI/close", false);
  }
  BuildFailParts(*dialog, panel->GetTransform(), {540, 200}, {0, variant == "matches" ? 30.0f : 80.0f}, -250);
  GameObject* next = Button("ContinueButton", panel->GetTransform(), "Sprites/UI/button_green", kContinueFace,
                            {400, 110}, {0, -120}, [dialog] { dialog->OnClickContinue(); });
  dialog->ContinueButtonTextViews = {TextBox("Text", next->GetTransform(), {360, 88}, {0, 0}, 42, kWhite)};
  return root;
}

GameObject* BuildOffer(Transform* parent) {
  GameObject* root = Stretched("ShopConfirmFailDialogMoves", parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(OfferSortingOrder);
  auto* offer = root->AddComponent<ShopConfirmFailDialogMoves>();
  offer->rectTransform = &RT(*root);
  offer->canvas = canvas;
  offer->InitialSortingOrder = OfferSortingOrder;
  Dim(*root);

  GameObject* panelGo = Box("FailDialogMoves", root->GetTransform(), {640, 860});
  Picture(*panelGo, "Sprites/UI/panel", true);
  auto* panel = panelGo->AddComponent<FailDialogMoves>();
  panelGo->AddComponent<engine::Animator>()->SetController(PanelController());
  offer->failDialogMoves = panel;
  Transform& p = panelGo->GetTransform();
  BuildFailParts(*panel, p, {560, 90}, {0, 300}, -330);

  GameObject* remain = Box("RemainDescription", p, {560, 60}, {0, 225});
  panel->remainDescriptionText = framework::ViewTemplates::Label(remain, "", 32, kInk);
  framework::TextBoxFitter::Attach(*panel->remainDescriptionText, 16);
  GameObject* tape = Box("RequiredResourcesTape", p, {580, 150}, {0, 110});
  Picture(*tape, "Sprites/UI/panel_dark", true);
  panel->requiredResourcesTapeTransform = &RT(*tape);
  // The slots lie on the tape; they join it only to leave with it.
  // The HUD's goal counters, shown half as large again.
  GameObject* slots = Box("RequiredResources", p, {372, 86}, {0, 110});
  slots->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
  auto* grid = slots->AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize({48, 48});
  grid->SetSpacing({14, 0});
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
  grid->SetConstraintCount(1);
  grid->SetChildAlignment(4);  // middle centre
  panel->requiredResourcesTransform = &RT(*slots);

  GameObject* next = Button("ContinueButton", p, "Sprites/UI/button_green", kContinueFace, {500, 170}, {0, -130},
                            [panel] { panel->OnClickContinue(); });
  Transform& b = next->GetTransform();
  framework::TextView* moves = TextBox("MovesText", b, {220, 60}, {}, 40, kWhite);
  framework::TextView* count = TextBox("MovesCountText", b, {220, 50}, {}, 34, kWhite);
  GameObject* buy = Box("BuyView", b, {220, 120}, {120, 0});
  Picture(*Box("Crystal", buy->GetTransform(), {64, 64}, {-60, 0}), "Sprites/Icons/crystal", false);
  offer->PriceTextView = TextBox("Price", buy->GetTransform(), {130, 64}, {40, 0}, 44, kWhite);
  panel->buyView = buy;
  GameObject* adv = Box("AdvView", b, {480, 170});
  Picture(*Box("Video", adv->GetTransform(), {84, 84}, {140, 22}), "Sprites/UI/video", false);
  framework::TextView* watch = TextBox("WatchText", adv->GetTransform(), {440, 46}, {0, -56}, 32, kWhite);
  panel->advView = adv;
  panel->ContinueButtonTextViews = {moves, count, watch};
  panel->buyMovesTextPosition = {-110, 32};
  panel->buyCountTextPosition = {-110, -30};
  panel->buyMovesTextScale = {1, 1, 1};
  panel->advMovesTextPosition = {-90, 50};
  panel->advCountTextPosition = {-90, 4};
  panel->advMovesTextScale = {0.8f, 0.8f, 1};
  return root;
}

}  // namespace

std::string_view FailDialogVariant(FailReason reason) { return reason == FailReason::EndedMatches ? "matches" : "quit"; }

std::string FailDialogPath(FailReason reason) {
  return fmt::format(fmt::runtime(FailDialogFolder),
                     fmt::format(fmt::runtime(FailDialogName), FailDialogVariant(reason)));
}

std::shared_ptr<const engine::AnimatorController> PanelController() {
  static const std::shared_ptr<const engine::AnimatorController> controller =
      Machine::BuildController("fail_dialog_moves", AppearSeconds, DisappearSeconds);
  return controller;
}

void RegisterAll() {
  for (FailReason reason : {FailReason::EndedMatches, FailReason::Quit}) {
    const std::string variant(FailDialogVariant(reason));
    engine::Templates::Register(FailDialogPath(reason),
                                [variant](Transform* parent) { return BuildFailDialog(parent, variant); });
  }
  engine::Templates::Register(std::string(OfferTemplate), BuildOffer);
}

}  // namespace fail_dialogs
