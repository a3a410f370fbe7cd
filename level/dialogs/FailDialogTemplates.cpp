/*
 * Builds the fail dialogs' object trees in code and registers the builders as engine templates.
 * RegisterAll ties each path to a function that, when run, makes a new tree under the given parent
 * and returns its root. Both builders lay out a dimmed root with a panel, then call BuildFailParts
 * for the pieces that a plain FailDialog and the offer's FailDialogMoves share. Along the way they
 * store the created texts and transforms in the components' fields and bind the buttons to the
 * components' click handlers.
 */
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
#include "framework/layout/Layout.h"
#include "framework/views/ViewTemplates.h"
#include "level/dialogs/FailDialog.h"
#include "level/dialogs/FailDialogMoves.h"
#include "level/dialogs/ShopConfirmFailDialogMoves.h"

namespace fail_dialogs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using namespace framework::layout;
using Machine = framework::AppearDisappearStateMachine;

constexpr Color kInk{0.2f, 0.13f, 0.06f, 1};
constexpr Color kWhite{1, 1, 1, 1};
// Darkened faces keep the white labels readable.
constexpr Color kContinueFace{0.42f, 0.6f, 0.4f, 1};
constexpr Color kExitFace{0.68f, 0.46f, 0.44f, 1};

// Sliced suits the panels and buttons, whose boxes are stretched to many sizes: the sprite's
// borders keep their thickness. Icons pass false and scale as a whole.
engine::Image* Picture(GameObject& go, const std::string& sprite, bool sliced) {
  auto* image = go.AddComponent<engine::Image>(engine::Resources::LoadSprite(sprite));
  if (sliced) image->SetType(engine::ImageType::Sliced);
  return image;
}

// A screen-dimming backdrop that also keeps touches off the board.
void Dim(GameObject& root) {
  // Both builders call this before they create the panel, so the dimmer is the earlier child of
  // the root and lies behind the panel.
  GameObject* dim = Fill("Dim", &root.GetTransform());
  auto* image = dim->AddComponent<engine::Image>();
  image->SetColor({0, 0, 0, 0.55f});
  image->SetRaycastTarget(true);
}

// The label must exist before the fitter is attached, because the fitter works on the TargetText
// that the label call has just filled. The text starts empty.
framework::TextView* TextViewOn(GameObject& go, int size, Color color, int minSize) {
  auto* view = go.AddComponent<framework::TextView>();
  view->rectTransform = &RectOf(go);
  view->TargetText = framework::ViewTemplates::Label(&go, "", size, color);
  framework::TextBoxFitter::Attach(*view->TargetText, minSize);
  view->InitialTextColor = color;
  return view;
}

framework::TextView* TextBox(const std::string& name, Transform& parent, Size size, At at, int fontSize, Color color) {
  // The fitter's lower limit is half the font size in integer division, so a size of 44 may shrink
  // to 22 and one of 38 to 19.
  return TextViewOn(*Box(name, &parent, size, at), fontSize, color, fontSize / 2);
}

// The picture is both the touch target and the button's target graphic, so raycasts have to be on
// for it to receive a press. The face colour tints the sprite.
GameObject* Button(const std::string& name, Transform& parent, const char* sprite, Color face, Size size, At at,
                   std::function<void()> onClick) {
  GameObject* go = Box(name, &parent, size, at);
  auto* image = Picture(*go, sprite, true);
  image->SetColor(face);
  image->SetRaycastTarget(true);
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  button->OnClick().AddListener(std::move(onClick));
  return go;
}

// The language's "level failed" words; FailDialog puts the picture in.
engine::Image* Banner(Transform& parent, At at) {
  // The image gets no sprite here; it is returned so that BuildFailParts can keep it as the
  // dialog's titleImage.
  GameObject* go = Box("Banner", &parent, Size{500, 133}, at);
  return go->AddComponent<engine::Image>();
}

// Description, continue and exit: the parts both dialog families share.
void BuildFailParts(FailDialog& dialog, Transform& panel, Size descriptionSize, At descriptionAt, float exitY) {
  // The banner hangs on the panel's top edge, so its place follows from the panel's height: 700
  // gives 350 - 10 = 340, and 860 gives 420. The panel must already have its size when this runs.
  dialog.titleImage = Banner(panel, At{0, RectOf(panel.GetGameObject()).SizeDelta().y / 2 - 10});
  dialog.descriptionTextView = TextBox("Description", panel, descriptionSize, descriptionAt, 44, kInk);
  GameObject* exit =
      Button("ExitButton", panel, "Sprites/UI/button_red", kExitFace, Size{400, 96}, At{0, exitY}, [d = &dialog] {
        d->OnClickQuit();
      });
  dialog.exitButtonTextView = TextBox("Text", exit->GetTransform(), Size{360, 76}, At{0, 0}, 38, kWhite);
}

// The variant fills the root's name and decides whether the crossed-out icon appears. Every part
// hangs under the root, which is returned to the template system.
GameObject* BuildFailDialog(Transform* parent, std::string_view variant) {
  GameObject* root = Fill(fmt::format(fmt::runtime(FailDialogName), variant), parent);
  auto* dialog = root->AddComponent<FailDialog>();
  Dim(*root);
  GameObject* panel = Box("Panel", &root->GetTransform(), Size{620, 700});
  Picture(*panel, "Sprites/UI/panel", true);
  if (variant == "matches") {
    // No match left: a crossed-out piece below the words.
    GameObject* icon = Box("NoMatches", &panel->GetTransform(), Size{96, 96}, At{0, 170});
    Picture(*icon, "Sprites/UI/close", false);
  }
  // The "matches" variant lowers the description from 80 to 30 to make room for the icon at 170.
  BuildFailParts(*dialog, panel->GetTransform(), Size{540, 200}, At{0, variant == "matches" ? 30.0f : 80.0f}, -250);
  GameObject* next = Button("ContinueButton", panel->GetTransform(), "Sprites/UI/button_green", kContinueFace,
                            Size{400, 110}, At{0, -120}, [dialog] { dialog->OnClickContinue(); });
  dialog->ContinueButtonTextViews = {TextBox("Text", next->GetTransform(), Size{360, 88}, At{0, 0}, 42, kWhite)};
  return root;
}

// Two components share the work: ShopConfirmFailDialogMoves sits on the root with the canvas, and
// FailDialogMoves sits on the panel below it with the animator. The offer reaches the panel
// through failDialogMoves, so that field has to be set here.
GameObject* BuildOffer(Transform* parent) {
  GameObject* root = Fill("ShopConfirmFailDialogMoves", parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(OfferSortingOrder);
  auto* offer = root->AddComponent<ShopConfirmFailDialogMoves>();
  offer->rectTransform = &RectOf(*root);
  offer->canvas = canvas;
  // The same order is given to the canvas and to the offer's InitialSortingOrder; change both
  // together through OfferSortingOrder.
  offer->InitialSortingOrder = OfferSortingOrder;
  Dim(*root);

  GameObject* panelGo = Box("FailDialogMoves", &root->GetTransform(), Size{640, 860});
  Picture(*panelGo, "Sprites/UI/panel", true);
  auto* panel = panelGo->AddComponent<FailDialogMoves>();
  // The offer comes and goes while the level is frozen (time scale 0).
  auto* panelAnimator = panelGo->AddComponent<engine::Animator>();
  panelAnimator->SetController(PanelController());
  panelAnimator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  offer->failDialogMoves = panel;
  Transform& p = panelGo->GetTransform();
  BuildFailParts(*panel, p, Size{560, 90}, At{0, 300}, -330);

  GameObject* remain = Box("RemainDescription", &p, Size{560, 60}, At{0, 225});
  panel->remainDescriptionText = framework::ViewTemplates::Label(remain, "", 32, kInk);
  framework::TextBoxFitter::Attach(*panel->remainDescriptionText, 16);
  GameObject* tape = Box("RequiredResourcesTape", &p, Size{580, 150}, At{0, 110});
  Picture(*tape, "Sprites/UI/panel_dark", true);
  panel->requiredResourcesTapeTransform = &RectOf(*tape);
  // The slots lie on the tape; they join it only to leave with it.
  // The HUD's goal counters, shown half as large again.
  GameObject* slots = Box("RequiredResources", &p, Size{372, 86}, At{0, 110});
  // Scaled by 1.5, the 372 by 86 box covers 558 by 129 and so stays within the 580 by 150 tape
  // behind it.
  slots->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
  auto* grid = slots->AddComponent<engine::GridLayoutGroup>();
  // One row of 48-unit cells with gaps of 14 holds six in the 372-unit width: 6 * 48 + 5 * 14 =
  // 358.
  grid->SetCellSize({48, 48});
  grid->SetSpacing({14, 0});
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
  grid->SetConstraintCount(1);
  grid->SetChildAlignment(4);  // middle centre
  panel->requiredResourcesTransform = &RectOf(*slots);

  GameObject* next = Button("ContinueButton", p, "Sprites/UI/button_green", kContinueFace, Size{500, 170},
                            At{0, -130}, [panel] { panel->OnClickContinue(); });
  Transform& b = next->GetTransform();
  // Both texts start at the button's centre. The buy and adv positions handed to the panel further
  // down are their places in the two looks of the button.
  framework::TextView* moves = TextBox("MovesText", b, Size{220, 60}, At{0, 0}, 40, kWhite);
  framework::TextView* count = TextBox("MovesCountText", b, Size{220, 50}, At{0, 0}, 34, kWhite);
  // BuyView and AdvView are two faces of one button, so their areas overlap. In the buy look the
  // texts stand 110 left of the centre and this price box 120 right of it; at 220 wide each, they
  // do not touch.
  GameObject* buy = Box("BuyView", &b, Size{220, 120}, At{120, 0});
  Picture(*Box("Crystal", &buy->GetTransform(), Size{64, 64}, At{-60, 0}), "Sprites/Icons/crystal", false);
  offer->PriceTextView = TextBox("Price", buy->GetTransform(), Size{130, 64}, At{40, 0}, 44, kWhite);
  panel->buyView = buy;
  GameObject* adv = Box("AdvView", &b, Size{480, 170});
  Picture(*Box("Video", &adv->GetTransform(), Size{84, 84}, At{140, 22}), "Sprites/UI/video", false);
  framework::TextView* watch = TextBox("WatchText", adv->GetTransform(), Size{440, 46}, At{0, -56}, 32, kWhite);
  panel->advView = adv;
  // The order counts for whoever reads this list by index: moves text, moves count, then the watch
  // text of the ad face.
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

// The controller is built on the first call and then shared by every panel, since the static local
// is initialised only once.
std::shared_ptr<const engine::AnimatorController> PanelController() {
  static const std::shared_ptr<const engine::AnimatorController> controller =
      Machine::BuildController("fail_dialog_moves", AppearSeconds, DisappearSeconds);
  return controller;
}

void RegisterAll() {
  // Two reasons are enough to cover both variants, as every reason except EndedMatches maps to
  // "quit".
  for (FailReason reason : {FailReason::EndedMatches, FailReason::Quit}) {
    const std::string variant(FailDialogVariant(reason));
    // The lambda owns its variant as a string, because the template runs long after this loop's
    // locals are gone.
    engine::Templates::Register(FailDialogPath(reason),
                                [variant](Transform* parent) { return BuildFailDialog(parent, variant); });
  }
  engine::Templates::Register(std::string(OfferTemplate), BuildOffer);
}

}  // namespace fail_dialogs
