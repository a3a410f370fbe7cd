/*
 * Builds the object trees of both dialogs and their smaller pieces in code, and registers each
 * builder under its template name. The two Instantiate functions look dialogs up by those names,
 * so RegisterAll has to run first. A builder creates child objects back to front and stores
 * pointers to the ones its component needs in that component's fields. The win dialog gets its
 * level chip, digits, reward views, icons and effects as template names instead, so those must
 * still be registered when it asks for them. Clips and controllers are built once and shared by
 * the instances.
 */
#include "level/dialogs/WinDialogTemplates.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Gradient.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/fonts/SpriteText.h"
#include "framework/layout/Layout.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ParticleViews.h"
#include "framework/views/ScreenViews.h"
#include "level/dialogs/BuiltDialog.h"
#include "level/dialogs/HouselessLevel.h"
#include "level/dialogs/RewardDialogChests.h"

namespace win_dialogs {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace framework::layout;

// Used both as the size of Content and as the canvas scaler's reference, so the two agree and
// positions under Content are in these units: x 180 is the middle of the width.
constexpr Vector2 kReference{360, 640};
constexpr int kCanvasSortingOrder = 500;  // over the board and the HUD
// The alpha of 0.72 leaves the scene behind the dialog faintly visible.
const Color kShade{0.04f, 0.05f, 0.1f, 0.72f};
const Color kGold{1, 0.84f, 0.25f, 1};
const Color kInk{0.22f, 0.15f, 0.08f, 1};
const char* const kFont = "Fonts/Grobold";

// The reference-sized rectangle in the middle of a dialog that stretches
// over the screen: the layout keeps its shape on any window.
engine::Transform& Content(GameObject& root) {
  return Box("Content", &root.GetTransform(), Size(kReference))->GetTransform();
}

// A null sprite name leaves the image without a picture, for slots that have none at build time.
// Raycasts are switched off so that decoration does not take clicks from what lies behind it; a
// caller that wants an image to be clickable has to switch them on again afterwards.
engine::Image* Picture(GameObject& go, const char* sprite, engine::ImageType type = engine::ImageType::Simple,
                       Color color = Color::White()) {
  auto* image = go.AddComponent<engine::Image>();
  if (sprite) image->SetSprite(engine::Resources::LoadSprite(sprite));
  image->SetType(type);
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

// The text shrinks to fit its box, by at most 8 points and not below 8: size 22 may go down to 14,
// size 13 only to 8. Like Picture, it lets clicks through.
engine::Text* Label(GameObject& go, int size, Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  auto* text = go.AddComponent<engine::Text>();
  text->SetFont(kFont);
  text->SetFontSize(size);
  text->SetColor(color);
  text->SetAlignment(alignment);
  text->SetResizeTextForBestFit(true);
  text->SetResizeTextMinSize(std::max(8, size - 8));
  text->SetResizeTextMaxSize(size);
  text->SetRaycastTarget(false);
  return text;
}

// Adds a view and records the object's present transform as its initial one. Place and size the
// object before the call: later changes are not reflected in the recorded values. The anchored
// position is recorded only for RectTransformView itself and the views derived from it, which is
// why that part is decided at compile time.
template <typename V>
V* AddView(GameObject& go) {
  auto* view = go.AddComponent<V>();
  view->InitialLocalPosition = go.GetTransform().LocalPosition();
  view->InitialLocalScale = go.GetTransform().LocalScale();
  if constexpr (std::is_base_of_v<framework::RectTransformView, V>) {
    view->rectTransform = &RectOf(go);
    const Vector2 at = RectOf(go).AnchoredPosition();
    view->InitialAnchoredPosition = {at.x, at.y, 0};
  }
  return view;
}

// Puts the view and its label on the same object. The colour goes to both, so the view's initial
// colour matches what the label starts with.
framework::TextView* TextViewOn(GameObject& go, int size, Color color) {
  auto* view = AddView<framework::TextView>(go);
  view->TargetText = Label(go, size, color);
  view->InitialTextColor = color;
  go.AddComponent<engine::Outline>()->SetEffectColor({0.1f, 0.06f, 0.02f, 0.9f});
  return view;
}

// A curve drives a single axis, so an even scale takes three of them. No path is set, because the
// clip scales the object that carries the animator and not one of its children.
engine::FloatCurve ScaleCurve(const char* axis, std::vector<engine::Keyframe> keys) {
  engine::FloatCurve curve;
  curve.component = "Transform";
  curve.property = std::string("localScale.") + axis;
  curve.keys = std::move(keys);
  return curve;
}

// A reward pops in: from nothing past its size and back.
std::shared_ptr<const engine::AnimationClip> RewardAppearClip() {
  // Built on the first call; later calls return the same clip, which is const because every reward
  // view shares it.
  static const auto clip = [] {
    auto c = std::make_shared<engine::AnimationClip>();
    c->name = "reward_appear";
    c->length = 0.3f;
    // The same keys on each axis keep the proportions. The last key sits exactly at the clip's
    // length of 0.3 s, so the pop ends at scale 1; a shorter length would cut off the way back
    // from 1.15.
    for (const char* axis : {"x", "y", "z"}) c->curves.push_back(ScaleCurve(axis, {{0, 0}, {0.2f, 1.15f}, {0.3f, 1}}));
    return c;
  }();
  return clip;
}

// Hidden has no clip, so a view in it keeps the zero scale it was built with. There are no
// transitions or parameters here: the appear state has to be entered by name. That name is taken
// from BuiltDialogRewardView so the two sides stay in step.
std::shared_ptr<const engine::AnimatorController> RewardViewController() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "built_dialog_reward_view";
    c->states.push_back({"Hidden", nullptr, 1});
    c->states.push_back({BuiltDialogRewardView::AppearStateName, RewardAppearClip(), 1});
    c->defaultState = "Hidden";
    return c;
  }();
  return controller;
}

// The continue prompt: idles, and a "Hide" trigger takes it away.
std::shared_ptr<const engine::AnimatorController> ContinueTextController() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "built_dialog_continue_text";
    // The parameter and the condition of the transition below use the same constant from
    // BuiltDialog, so the trigger the dialog knows is the one this controller reacts to.
    c->parameters.push_back({BuiltDialog::ContinueTextTriggerNameHide, engine::AnimatorParameterType::Trigger, 0});
    c->states.push_back({"Idle", nullptr, 1});
    c->states.push_back({"Hidden", nullptr, 1});
    c->transitions.push_back(
        {"", "Hidden", {{BuiltDialog::ContinueTextTriggerNameHide, engine::AnimatorCondition::Mode::If, 0}}, false, 1});
    c->defaultState = "Idle";
    return c;
  }();
  return controller;
}

// The pointer over the chests nods at them once.
std::shared_ptr<const engine::AnimationClip> PickupClip() {
  // The curve finds its target by the path "Arrow", so the child made in BuildRewardDialogChests
  // must keep that name. The keys are positions, not offsets: the arrow rests at 0 and dips to -12
  // at 0.3 s and at 0.9 s. It starts and ends at rest, so the clip leaves it where it was.
  static const auto clip = [] {
    auto c = std::make_shared<engine::AnimationClip>();
    c->name = "chests_pickup";
    c->length = 1.2f;
    engine::FloatCurve curve;
    curve.path = "Arrow";
    curve.component = "Transform";
    curve.property = "localPosition.y";
    curve.keys = {{0, 0}, {0.3f, -12}, {0.6f, 0}, {0.9f, -12}, {1.2f, 0}};
    c->curves.push_back(curve);
    return c;
  }();
  return clip;
}

// A single burst of 14 particles at time zero; with the emission rate at 0 nothing follows it. The
// particles live 0.45 s and fade from opaque to clear over that time. Nothing plays on awake, so
// the user of the effect has to start it. The view is added directly and not through AddView, so
// no initial transform is recorded for it.
GameObject* BuildRewardAppearEffect(engine::Transform* parent) {
  GameObject* go = GameObject::Create("RewardAppearEffect", parent);
  auto* system = go->AddComponent<engine::ParticleSystem>(24);
  system->duration = 0.1f;
  system->startLifetime = 0.45f;
  system->startSpeed = 2.5f;
  system->startSize = 0.25f;
  system->startColor = Color{1, 0.9f, 0.4f, 1};
  system->emissionRate = 0;
  system->bursts = {{0, 14}};
  system->playOnAwake = false;
  system->colorOverLifetimeEnabled = true;
  system->colorOverLifetime = engine::Gradient(Color::White(), Color{1, 1, 1, 0});
  auto* renderer = go->AddComponent<engine::ParticleSystemRenderer>();
  auto* view = go->AddComponent<framework::ParticleSystemView>();
  view->particleSystem = system;
  view->particleRenderer = renderer;
  return go;
}

// Stretches over whatever container it is put in and starts with no sprite. The same template
// serves each kind of reward, so the picture has to be set on the instance.
GameObject* BuildRewardIcon(engine::Transform* parent) {
  GameObject* go = Fill("Icon", parent);
  auto* view = AddView<framework::ImageView>(*go);
  view->image = Picture(*go, nullptr);
  return go;
}

// The item box is 64 high with its centre at 36, so it spans 4 to 68. The label is 15 high with
// its centre at 76 and starts at 68.5, just above the box, and its top reaches a little over the
// root's height of 78.
GameObject* BuildRewardView(engine::Transform* parent) {
  GameObject* root = engine::RectTransform::CreateObject("BuiltDialogRewardView", parent);
  RectOf(*root).SetSizeDelta({64, 78});
  // Has to come before the scale is set to zero below: AddView records the scale, and a view that
  // remembered zero as its initial size could not be restored from it.
  auto* view = AddView<BuiltDialogRewardView>(*root);
  auto* animator = root->AddComponent<engine::Animator>();
  animator->SetController(RewardViewController());
  view->animator = animator;
  root->GetTransform().SetLocalScale({0, 0, 0});  // until it appears

  GameObject* item = Box("ItemContainer", &root->GetTransform(), Size{64, 64}, At{32, 36}, Anchor::BottomLeft());
  // Sliced, so that the panel's border keeps its width while the middle stretches.
  Picture(*item, "Sprites/UI/panel", engine::ImageType::Sliced, Color{1, 0.97f, 0.9f, 1});
  view->ItemContainer = &item->GetTransform();
  GameObject* icon = Box("IconContainer", &item->GetTransform(), Size{52, 52}, At{32, 32}, Anchor::BottomLeft());
  view->IconContainer = &icon->GetTransform();
  GameObject* counter = Box("CounterContainer", &item->GetTransform(), Size{30, 18}, At{50, 10}, Anchor::BottomLeft());
  Picture(*counter, "Sprites/UI/panel_dark", engine::ImageType::Sliced);
  view->CounterContainer = &counter->GetTransform();
  GameObject* count = Fill("CounterText", &counter->GetTransform());
  view->CounterText = Label(*count, 13, Color::White());
  GameObject* label = Box("LabelImage", &root->GetTransform(), Size{60, 15}, At{32, 76}, Anchor::BottomLeft());
  view->LabelImage = Picture(*label, nullptr);
  // Inactive because it has no sprite yet. Code that gives LabelImage a sprite has to activate
  // this object as well.
  label->SetActive(false);
  GameObject* effect = Box("EffectContainer", &root->GetTransform(), Size{10, 10}, At{32, 36}, Anchor::BottomLeft());
  view->EffectContainer = &effect->GetTransform();
  return root;
}

// The chip carries both of its sprites and starts with neither shown, so one of them has to be
// chosen before the chip is seen. The number is not built here: numberContainer is an empty place
// for it, 56 by 28 inside the 64 by 64 chip.
GameObject* BuildHouselessLevel(engine::Transform* parent) {
  GameObject* root = engine::RectTransform::CreateObject("HouselessLevel", parent);
  RectOf(*root).SetSizeDelta({64, 64});
  auto* widget = AddView<HouselessLevel>(*root);
  widget->chipImage = Picture(*root, nullptr);
  // Picture switched raycasts off; without this line the button would receive no clicks, since
  // this is its only image.
  widget->chipImage->SetRaycastTarget(true);
  widget->doneChipSprite = engine::Resources::LoadSprite("Sprites/UI/level_chip");
  widget->notDoneChipSprite = engine::Resources::LoadSprite("Sprites/UI/level_chip_gray");
  auto* button = root->AddComponent<engine::Button>();
  button->SetTargetGraphic(widget->chipImage.Get());
  widget->button = button;
  GameObject* number = Box("NumberContainer", &root->GetTransform(), Size{56, 28}, At{32, 30}, Anchor::BottomLeft());
  widget->numberContainer = &number->GetTransform();
  return root;
}

// No font is set here: the sprite fonts are components of the win dialog, which also holds this
// template's name. The negative pixel spacing draws the digits closer together.
GameObject* BuildLevelNumber(engine::Transform* parent) {
  GameObject* root = Fill("LevelNumber", parent);
  auto* text = AddView<framework::SpriteText>(*root);
  text->SetFontScale(0.5f);
  text->pixelSpacing = -2;
  return root;
}

// Builds the track with its slider, the three stage points with their stars, and the player's
// mark. The references go to the bar panel, except for the name under the mark, which the dialog
// itself keeps.
void BuildScoreBar(BuiltDialog& dialog, engine::Transform& parent) {
  constexpr float kWidth = 250, kBarHeight = 18, kStar = 28;
  GameObject* root = Box("ScoreStarBar", &parent, Size{kWidth, 70}, At{180, 418}, Anchor::BottomLeft());
  auto* bar = AddView<BuiltDialogScoreStarBarPanel>(*root);
  bar->emptyStarSprite = engine::Resources::LoadSprite("Sprites/UI/star_empty");
  bar->fullStarSprite = engine::Resources::LoadSprite("Sprites/UI/star_full");
  bar->glowStarSprite = engine::Resources::LoadSprite("Sprites/UI/star_glow");

  GameObject* track = Box("ProgressBar", &root->GetTransform(), Size{kWidth, kBarHeight}, At{kWidth / 2, 30}, Anchor::BottomLeft());
  bar->progressBarContainer = &RectOf(*track);
  Picture(*Fill("Back", &track->GetTransform()), "Sprites/UI/bar_back", engine::ImageType::Sliced);
  GameObject* fillArea = Fill("Fill", &track->GetTransform());
  Picture(*fillArea, "Sprites/UI/bar_fill", engine::ImageType::Sliced);
  auto* slider = track->AddComponent<engine::Slider>();
  slider->SetFillRect(&RectOf(*fillArea));
  GameObject* handle = Box("Handle", &track->GetTransform(), Size{14, 0}, At{0, kBarHeight / 2}, Anchor::BottomLeft());
  // These three calls replace the width and position given to Box. With the anchors spanning the
  // height of the track, the offsets make the handle 7 + 7 = 14 wide and 18 + 3 + 3 = 24 high, so
  // it stands out over the bar by 3 at the top and bottom.
  RectOf(*handle).SetAnchors({0, 0}, {0, 1});
  RectOf(*handle).SetOffsetMin({-7, -3});
  RectOf(*handle).SetOffsetMax({7, 3});
  auto* knob = Picture(*handle, "Sprites/UI/slider_handle");
  knob->SetRaycastTarget(true);
  slider->SetHandleRect(&RectOf(*handle));
  slider->SetTargetGraphic(knob);
  bar->ProgressBarSlider = slider;
  bar->ProgressBarHandle = &handle->GetTransform();

  // Shares of the bar's width: 0.35, 0.6 and 0.85 of 250 put the stars at 87.5, 150 and 212.5. The
  // points are children of the track and the stars of the root, yet one x serves both, because the
  // track starts at the root's left edge and is just as wide. Changing the track's width or place
  // alone would pull them apart.
  const float points[] = {0.35f, 0.6f, 0.85f};
  for (int i = 0; i < 3; ++i) {
    const float x = points[i] * kWidth;
    GameObject* point =
        Box("StagePoint" + std::to_string(i), &track->GetTransform(), Size{2, kBarHeight}, At{x, kBarHeight / 2}, Anchor::BottomLeft());
    bar->stagePointContainers.emplace_back(&RectOf(*point));
    // The height adds up from the track's centre: 30, plus 9 for half the bar, 14 for half the
    // star and a gap of 2, which gives 55.
    GameObject* star = Box("Star" + std::to_string(i), &root->GetTransform(), Size{kStar, kStar}, At{x, 30 + kBarHeight / 2 + kStar / 2 + 2}, Anchor::BottomLeft());
    bar->starContainers.emplace_back(&star->GetTransform());
  }
  GameObject* mark = Box("Mark", &track->GetTransform(), Size{16, 16}, At{0, -9}, Anchor::BottomLeft());
  Picture(*mark, "Sprites/UI/bar_mark");
  bar->MarkRectTransform = &RectOf(*mark);
  // A child of the mark, so the name travels along when the mark is moved.
  GameObject* name = Box("PlayerName", &mark->GetTransform(), Size{110, 14}, At{8, -9}, Anchor::BottomLeft());
  dialog.markPlayerNameText = Label(*name, 11, Color::White());
  name->AddComponent<engine::Outline>()->SetEffectColor({0.1f, 0.06f, 0.02f, 0.9f});
  dialog.scoreStarBarPanel = bar;
}

// Picture and remark sit side by side in a bubble 170 wide: the face spans 8 to 56 and the text 60
// to 164, which leaves a gap of 4 between them.
void BuildEasterEgg(BuiltDialog& dialog, engine::Transform& parent) {
  GameObject* root = Box("EEView", &parent, Size{170, 70}, At{180, 488}, Anchor::BottomLeft());
  auto* view = AddView<BuiltDialogSliderEEView>(*root);
  view->raise = 56;
  Picture(*Fill("Bubble", &root->GetTransform()), "Sprites/UI/panel", engine::ImageType::Sliced);
  GameObject* face = Box("Image", &root->GetTransform(), Size{48, 48}, At{32, 35}, Anchor::BottomLeft());
  view->image = Picture(*face, nullptr);
  GameObject* remark = Box("Text", &root->GetTransform(), Size{104, 60}, At{112, 35}, Anchor::BottomLeft());
  view->text = Label(*remark, 12, kInk);
  // Long remarks break into lines within the 104 units; best fit then shrinks them from 12 towards
  // 8 if the height runs out.
  view->text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  dialog.eEView = view;
}

// The shade is a child of the stretched root, so it covers the whole parent, while the visible
// parts go under Content and keep their fixed layout. The shade is created first to lie behind
// them.
GameObject* BuildBuiltDialog(engine::Transform* parent) {
  GameObject* root = Fill("BuiltDialog", parent);
  auto* dialog = AddView<BuiltDialog>(*root);
  dialog->levelWidgetTemplate = std::string(HouselessLevelTemplate);
  dialog->houselessLevelNumberSpriteTextTemplate = std::string(LevelNumberTemplate);

  // The shade takes a tap anywhere as the continue.
  GameObject* shade = Fill("Shade", &root->GetTransform());
  auto* shadeImage = Picture(*shade, "Sprites/blank_white", engine::ImageType::Simple, kShade);
  // The panel, title and labels have raycasts off, so a tap on them reaches this image too. The
  // slider handle is an exception, as it takes raycasts itself.
  shadeImage->SetRaycastTarget(true);
  auto* continueButton = shade->AddComponent<engine::Button>();
  continueButton->SetTargetGraphic(shadeImage);
  dialog->continueButton = continueButton;

  // Sprite fonts are components and need objects to sit on. These have no picture of their own and
  // only hold the digit sprites, a coloured set and a gray one, for the dialog to hand to its
  // numbers.
  GameObject* fonts = engine::RectTransform::CreateObject("Fonts", &root->GetTransform());
  GameObject* harvest = engine::RectTransform::CreateObject("SpriteFontHarvest", &fonts->GetTransform());
  auto* gold = harvest->AddComponent<framework::SpriteFont>();
  gold->FillDigits("Sprites/Fonts/harvest");
  GameObject* harvestGray = engine::RectTransform::CreateObject("SpriteFontHarvestGray", &fonts->GetTransform());
  auto* gray = harvestGray->AddComponent<framework::SpriteFont>();
  gray->FillDigits("Sprites/Fonts/harvest_gray");
  dialog->spriteFontHarvest = gold;
  dialog->spriteFontHarvestGray = gray;

  engine::Transform& at = Content(*root);
  Picture(*Box("Panel", &at, Size{324, 400}, At{180, 322}, Anchor::BottomLeft()), "Sprites/UI/panel", engine::ImageType::Sliced);
  GameObject* title = Box("Title", &at, Size{320, 80}, At{180, 560}, Anchor::BottomLeft());
  dialog->titleImage = Picture(*title, nullptr);
  GameObject* widget = Box("LevelWidgetContainer", &at, Size{64, 64}, At{180, 484}, Anchor::BottomLeft());
  dialog->levelWidgetContainer = &widget->GetTransform();
  BuildScoreBar(*dialog, at);
  dialog->yourRewardTextView = TextViewOn(*Box("YourRewardText", &at, Size{290, 30}, At{180, 352}, Anchor::BottomLeft()), 22, kGold);

  GameObject* rewards = Box("Rewards", &at, Size{290, 170}, At{180, 262}, Anchor::BottomLeft());
  auto* container = rewards->AddComponent<BuiltDialogRewardsContainer>();
  container->rewardViewTemplate = std::string(RewardViewTemplate);
  // The seven kinds of icon share one template. To give a kind its own look, register another
  // template and set its name in that one field after this loop.
  for (std::string* icon : {&container->rewardItemIconSuperBundleTemplate, &container->rewardItemIconBoostTemplate,
                            &container->rewardItemIconLifeTemplate, &container->rewardItemIconLifeSlotTemplate,
                            &container->rewardItemIconPetSkinTemplate, &container->rewardItemIconPetRoomSlotTemplate,
                            &container->rewardItemIconDefaultTemplate})
    *icon = std::string(RewardIconTemplate);
  container->swoopLabelSprite = engine::Resources::LoadSprite("Sprites/UI/label_swoop");
  container->lastMoveLabelSprite = engine::Resources::LoadSprite("Sprites/UI/label_last_move");
  container->rewardAppearEffectTemplate = std::string(RewardAppearEffectTemplate);
  // Covers its parent exactly: 290 by 170, centred at 145, 85.
  GameObject* panel = Box("RewardPanel", &rewards->GetTransform(), Size{290, 170}, At{145, 85}, Anchor::BottomLeft());
  container->rewardPanelTransform = &panel->GetTransform();
  // A marker without a picture, near the top right corner of the reference rectangle. It hangs
  // under Content and not under Rewards, so its place does not depend on the rewards box.
  GameObject* dest = Box("RewardDest", &at, Size{10, 10}, At{320, 610}, Anchor::BottomLeft());
  container->rewardDestTransform = &dest->GetTransform();
  dialog->rewardsContainer = container;

  GameObject* prompt = Box("ContinueText", &at, Size{290, 26}, At{180, 140}, Anchor::BottomLeft());
  dialog->continueTextView = TextViewOn(*prompt, 16, Color::White());
  auto* promptAnimator = prompt->AddComponent<engine::Animator>();
  promptAnimator->SetController(ContinueTextController());
  // TextViewOn leaves the view's animator unset, so it is linked here; the animator must be on the
  // prompt for the hide trigger to reach it through the view.
  dialog->continueTextView->animator = promptAnimator;

  BuildEasterEgg(*dialog, at);
  // Built hidden: the owner has to activate the root before anything shows.
  root->SetActive(false);
  return root;
}

GameObject* BuildRewardDialogChests(engine::Transform* parent) {
  GameObject* root = Fill("RewardDialogChests", parent);
  auto* dialog = AddView<RewardDialogChests>(*root);
  // This shade has no button. It takes raycasts only to keep clicks from reaching what lies behind
  // the dialog; closing is left to the OK button.
  Picture(*Fill("Shade", &root->GetTransform()), "Sprites/blank_white", engine::ImageType::Simple, kShade)
      ->SetRaycastTarget(true);
  engine::Transform& at = Content(*root);

  // Three backgrounds share the centre 180, 320 and shrink by 20 each time, so each leaves a rim
  // of 10 around the next. The golden one comes first and lies at the back. It and the normal one
  // get views, so the dialog can handle them separately; the inner one is plain decoration.
  GameObject* doubled = Box("MultipliedBg", &at, Size{340, 420}, At{180, 320}, Anchor::BottomLeft());
  Picture(*doubled, "Sprites/UI/panel_dark", engine::ImageType::Sliced, kGold);
  dialog->multipliedBgView = AddView<framework::RectTransformView>(*doubled);
  GameObject* normal = Box("NormalBg", &at, Size{320, 400}, At{180, 320}, Anchor::BottomLeft());
  Picture(*normal, "Sprites/UI/panel", engine::ImageType::Sliced);
  dialog->normalBgView = AddView<framework::RectTransformView>(*normal);
  GameObject* inner = Box("InnerBg", &at, Size{300, 380}, At{180, 320}, Anchor::BottomLeft());
  Picture(*inner, "Sprites/UI/panel", engine::ImageType::Sliced);
  GameObject* badge = Box("MultipliedView", &at, Size{64, 64}, At{306, 500}, Anchor::BottomLeft());
  Picture(*badge, "Sprites/UI/badge_x2");
  dialog->multipliedView = AddView<framework::RectTransformView>(*badge);

  GameObject* prompt = Box("Text", &at, Size{270, 64}, At{180, 462}, Anchor::BottomLeft());
  dialog->text = Label(*prompt, 17, kInk);
  dialog->text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  // Lets the prompt carry markup tags inside its text.
  dialog->text->SetSupportRichText(true);

  for (int i = 0; i < RewardDialogChests::MaxRewards; ++i) {
    // Fills rows of three from the top left. The row comes from integer division, so i / 3 must be
    // computed before the cast: chest 4 is in column 1, row 1, at x 92 + 88 = 180 and y 370 - 100
    // = 270.
    const Vector2 place{92.0f + 88 * static_cast<float>(i % 3), 370.0f - 100 * static_cast<float>(i / 3)};
    GameObject* chestGo = Box("Chest" + std::to_string(i), &at, Size{80, 80}, At(place), Anchor::BottomLeft());
    auto* chest = AddView<ClickableRewardBox>(*chestGo);
    GameObject* box = Fill("ClickableBox", &chestGo->GetTransform());
    auto* boxView = AddView<framework::ButtonView>(*box);
    boxView->image = Picture(*box, "Sprites/UI/chest_closed");
    // Needed for the button on this object, as Picture leaves raycasts off.
    boxView->image->SetRaycastTarget(true);
    boxView->Button = box->AddComponent<engine::Button>();
    chest->ClickableBox = boxView;
    // Sits in the middle of the 80 by 80 chest, beside the clickable box and not inside it, so an
    // effect placed here does not vanish when the box is deactivated.
    GameObject* effect = Box("EffectContainer", &chestGo->GetTransform(), Size{10, 10}, At{40, 40}, Anchor::BottomLeft());
    chest->EffectContainer = AddView<framework::RectTransformView>(*effect);
    dialog->chests[static_cast<std::size_t>(i)] = chest;
  }
  // An empty rectangle around the first two rows: it spans 45 to 315 across and 220 to 420 up,
  // while those chests span 52 to 308 and 230 to 410. Keep it in step with the grid above.
  GameObject* cover = Box("ChestCover", &at, Size{270, 200}, At{180, 320}, Anchor::BottomLeft());
  dialog->chestCoverView = AddView<framework::RectTransformView>(*cover);

  // The clip moves the arrow inside its holder, which keeps the place.
  GameObject* pickup = Box("Pickup", &at, Size{32, 32}, At{92, 428}, Anchor::BottomLeft());
  GameObject* arrow = Box("Arrow", &pickup->GetTransform(), Size{32, 32}, At{16, 16}, Anchor::BottomLeft());
  // Centred anchors with a zero position make the arrow's resting place 0, the value at which
  // PickupClip starts and ends.
  RectOf(*arrow).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  RectOf(*arrow).SetAnchoredPosition({0, 0});
  Picture(*arrow, "Sprites/UI/pointer_down");
  auto* pickupView = AddView<framework::RectTransformView>(*pickup);
  // The animator gets no controller here; the dialog receives the clip itself below. It must sit
  // on the holder, because the clip's path starts from the animator's object.
  pickupView->animator = pickup->AddComponent<engine::Animator>();
  dialog->pickupView = pickupView;
  dialog->picupClip = PickupClip();

  GameObject* ok = Box("OkButton", &at, Size{130, 44}, At{180, 168}, Anchor::BottomLeft());
  auto* okImage = Picture(*ok, "Sprites/UI/button_green", engine::ImageType::Sliced);
  okImage->SetRaycastTarget(true);
  auto* okButton = ok->AddComponent<engine::Button>();
  okButton->SetTargetGraphic(okImage);
  dialog->okButton = okButton;
  GameObject* okLabel = Box("Text", &ok->GetTransform(), Size{110, 32}, At{65, 22}, Anchor::BottomLeft());
  dialog->okText = Label(*okLabel, 20, Color::White());
  dialog->okText->SetText("OK");
  root->SetActive(false);
  return root;
}

}  // namespace

// The order of the calls does not matter: the builders name other templates but create none of
// them while registering.
void RegisterAll() {
  engine::Templates::Register(std::string(BuiltDialogTemplate), BuildBuiltDialog);
  engine::Templates::Register(std::string(RewardViewTemplate), BuildRewardView);
  engine::Templates::Register(std::string(RewardIconTemplate), BuildRewardIcon);
  engine::Templates::Register(std::string(RewardAppearEffectTemplate), BuildRewardAppearEffect);
  engine::Templates::Register(std::string(HouselessLevelTemplate), BuildHouselessLevel);
  engine::Templates::Register(std::string(LevelNumberTemplate), BuildLevelNumber);
  engine::Templates::Register(std::string(RewardDialogChestsTemplate), BuildRewardDialogChests);
}

engine::Transform* BuildDialogCanvas(engine::Transform* parent) {
  GameObject* go = engine::RectTransform::CreateObject("WinDialogsCanvas", parent);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(kCanvasSortingOrder);
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->SetScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(kReference);
  // Halfway between following the width and following the height, so both count equally. A 720 ×
  // 1280 window is twice the reference in both and is drawn at scale 2.
  scaler->SetMatchWidthOrHeight(0.5f);
  return &go->GetTransform();
}

// Expects the template to be registered already. The builder leaves the root inactive, as it does
// for the chest dialog.
BuiltDialog* InstantiateBuiltDialog(engine::Transform* parent) {
  return engine::Templates::Instantiate<BuiltDialog>(BuiltDialogTemplate, parent);
}

RewardDialogChests* InstantiateRewardDialogChests(engine::Transform* parent) {
  return engine::Templates::Instantiate<RewardDialogChests>(RewardDialogChestsTemplate, parent);
}

}  // namespace win_dialogs
