/*
 * Builds the HUD bars, the stand-alone life and star widgets and the life widget's spark effect,
 * and registers them as templates. BuildBar does the common part of a bar: canvas, dark pill and a
 * scaled item widget whose counter is moved into the pill. The life and star builders then change
 * that result, adding the countdown or the sprite digits and progress slider. AddBounce and
 * AddStarCounter serve both the bars and the stand-alone widgets, so the two forms animate alike.
 * A widget's layout is recorded by RememberItemWidgetLayout, so it has to be recorded again after
 * each later change.
 */
#include "shop/views/HudBarTemplates.h"

#include <string>

#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/render/Texture.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "framework/fitters/Fitters.h"
#include "framework/fonts/SpriteFonts.h"
#include "framework/views/ParticleViews.h"
#include "framework/views/ViewTemplates.h"
#include "shop/views/HudItemBars.h"
#include "shop/views/ItemWidgetTemplates.h"
#include "shop/views/TemplateParts.h"

namespace shop_views::HudBarTemplates {

namespace {

namespace p = parts;
using engine::GameObject;
using engine::Transform;

// Pill, widget and hat label take their measures from this size, so a change here moves them
// together, but the fixed offsets further down do not follow.
constexpr engine::Vector2 kBarSize{230, 76};
constexpr float kWidgetScale = 0.72f;

// The bar's canvas and its dark pill, the widget on its left end with its
// counter moved into the pill.
template <typename Bar, typename W>
Bar* BuildBar(GameObject* go, const char* widgetName) {
  auto* canvas = go->AddComponent<engine::Canvas>();
  auto* bar = go->AddComponent<Bar>();
  bar->rectTransform = &p::Rect(go);
  bar->canvas = canvas;
  // The pill is 200 wide and shifted 15 right, so it covers -85 to 115 of a bar that runs from
  // -115 to 115: flush on the right, with 30 units left free for the icon.
  GameObject* back = p::UiObject("Back", &go->GetTransform(), {kBarSize.x - 30, kBarSize.y - 20}, {0.5f, 0.5f}, {15, 0});
  framework::ImageView* backView = p::AddImageView(back, p::Sprite("Sprites/UI/panel_dark"));
  backView->Image()->SetType(engine::ImageType::Sliced);
  backView->Image()->SetRaycastTarget(false);
  W* widget = CreateItemWidget<W>(widgetName, &go->GetTransform(), false, false);
  // Uses the widget's own rect where it is set and falls back to the object's transform otherwise.
  engine::RectTransform& rt = widget->RectTransform() ? *widget->RectTransform() : p::Rect(widget->SceneObject());
  rt.SetAnchors({0, 0.5f}, {0, 0.5f});
  // Half the bar's height from the left edge, so the icon has the same room to its left as above
  // and below.
  rt.SetAnchoredPosition({kBarSize.y / 2, 0});
  widget->SetLocalScale({kWidgetScale, kWidgetScale, 1});
  // The remembered scale has to match the live one, or a reset would bring the widget back at
  // another size.
  widget->InitialLocalScale = {kWidgetScale, kWidgetScale, 1};
  // The count sits in the pill, right of the icon.
  engine::RectTransform& counter = p::Rect(widget->counterTextButtonView->SceneObject());
  counter.SetAnchors({1, 0.5f}, {1, 0.5f});
  // In the widget's own units: at a scale of 0.72 the counter takes about 69 x 37 on the bar.
  counter.SetSizeDelta({96, 52});
  counter.SetAnchoredPosition({62, 0});
  // The counter's plate is made fully transparent, both now and in the colour it returns to, so
  // that only the number shows on the pill.
  widget->counterTextButtonView->image->SetColor({1, 1, 1, 0});
  widget->counterTextButtonView->initialColor = {1, 1, 1, 0};
  engine::Text& label = *widget->counterTextButtonView->TargetText;
  label.SetFontSize(44);
  // The fitter keeps its own upper bound, so it is raised together with the font size; otherwise
  // it could hold the text to the earlier maximum.
  if (auto* fitter = label.GetGameObject().GetComponent<framework::TextBoxFitter>()) fitter->MaxSize = 44;
  widget->counterTextButtonView->TargetText->SetAlignment(engine::TextAnchor::MiddleLeft);
  // Comes after all the changes above, so that they are part of the remembered layout.
  RememberItemWidgetLayout(widget);
  bar->ItemWidget = widget;
  return bar;
}

// "MM:SS" as two numbers and a colon.
framework::TimerTextView* BuildTimer(GameObject* go, int size) {
  // All measures follow the font size. At 26 each number box is 36.4 wide and centred 20.8 from
  // the middle, so the timer spans about 78 units. Minutes are right-aligned and seconds
  // left-aligned, which keeps both against the colon whatever the width of their digits.
  auto* timer = go->AddComponent<framework::TimerTextView>();
  GameObject* minutes = p::UiObject("Minutes", &go->GetTransform(), {size * 1.4f, size * 1.3f}, {0.5f, 0.5f}, {-size * 0.8f, 0});
  GameObject* colon = p::UiObject("Colon", &go->GetTransform(), {size * 0.5f, size * 1.3f});
  GameObject* seconds = p::UiObject("Seconds", &go->GetTransform(), {size * 1.4f, size * 1.3f}, {0.5f, 0.5f}, {size * 0.8f, 0});
  timer->MinutesText = p::AddLabelView(minutes, size, engine::TextAnchor::MiddleRight)->TargetText;
  // The colon never changes, so the timer keeps no pointer to it.
  p::AddLabelView(colon, size, engine::TextAnchor::MiddleCenter)->SetText(":");
  timer->SecondsText = p::AddLabelView(seconds, size, engine::TextAnchor::MiddleLeft)->TargetText;
  return timer;
}

GameObject* BuildCrystalBar(Transform* parent) {
  GameObject* go = p::UiObject("CrystalBar", parent, kBarSize);
  BuildBar<ItemBarView, CrystalWidget>(go, "CrystalWidget");
  return go;
}

// The animator goes on the widget's button, where LifeWidget::ShowChangeCount looks for it. The
// bounce needs both the clip and this animator.
void AddBounce(shop_views::LifeWidget* widget) {
  widget->bounceClip = engine::AnimationClip::Load(BounceClip);
  widget->buttonView->animator = widget->buttonView->SceneObject()->AddComponent<engine::Animator>();
}

GameObject* BuildLifeBar(Transform* parent) {
  GameObject* go = p::UiObject("LifeBar", parent, kBarSize);
  auto* bar = BuildBar<ItemBarView, shop_views::LifeWidget>(go, "LifeWidget");
  // The cast holds because BuildBar was called with LifeWidget just above.
  AddBounce(static_cast<shop_views::LifeWidget*>(bar->ItemWidget));
  // The lives count stays by the heart; the countdown fills the pill's right.
  engine::RectTransform& counter = p::Rect(bar->ItemWidget->counterTextButtonView->SceneObject());
  // Narrows the counter from 96 to 40 and moves it nearer the heart, which frees the pill's right
  // part for the countdown.
  counter.SetSizeDelta({40, 52});
  counter.SetAnchoredPosition({30, 0});
  // BuildBar has already recorded the wide counter, so the narrow one is recorded over it.
  RememberItemWidgetLayout(bar->ItemWidget);
  auto* regen = go->AddComponent<LifeRegenTimer>();
  // The label and the timer share one place, and only one is meant to show: the check mark while
  // nothing is counted, the timer while a count runs.
  GameObject* label = p::UiObject("TimerLabel", &go->GetTransform(), {100, 50}, {1, 0.5f}, {-62, 0});
  regen->timerLabelTextWidget = p::AddLabelView(label, 30, engine::TextAnchor::MiddleCenter, {0.6f, 1, 0.6f, 1});
  regen->timerLabelTextWidget->SetText("\u2713");
  GameObject* timer = p::UiObject("Timer", &go->GetTransform(), {110, 50}, {1, 0.5f}, {-62, 0});
  regen->timerTextViewWidget = BuildTimer(timer, 26);
  // The hat window's pair hangs under the bar.
  GameObject* hatLabel = p::UiObject("HatLabel", &go->GetTransform(), {kBarSize.x, 24}, {0.5f, 0}, {15, -10});
  regen->timerLabelTextHatWindow = p::AddLabelView(hatLabel, 18, engine::TextAnchor::MiddleCenter);
  GameObject* hatTimer = p::UiObject("HatTimer", &go->GetTransform(), {110, 30}, {0.5f, 0}, {15, -36});
  regen->timerTextViewHatWindow = BuildTimer(hatTimer, 20);
  // Puts the bar into its idle look: check mark shown, timer and hat pair hidden. It must follow
  // the assignments above, because Stop skips parts that are not set.
  regen->Stop();
  return go;
}

framework::SpriteFont* StarDigits(GameObject* go) {
  auto* font = go->AddComponent<framework::SpriteFont>();
  // Without the atlas the ten digits are still entered, each with a null sprite, so the alphabet
  // has the same characters either way.
  const auto atlas = engine::Resources::LoadAtlas("Sprites/ItemViews/star_digits");
  for (char16_t c = u'0'; c <= u'9'; ++c) {
    const std::string name = std::string("digit_") + static_cast<char>(c);
    font->alphabet.push_back({c, atlas ? atlas->GetSprite(name) : nullptr});
  }
  // Called once the alphabet is complete.
  font->Init();
  return font;
}

// Idle until "UpdateCounter", then one pulse of the star.
std::shared_ptr<const engine::AnimatorController> StarController() {
  // Built on the first call and then shared by every star widget; it is handed out as const
  // because a change would reach all of them.
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "star_widget";
    c->parameters = {{std::string(shop_views::StarWidget::UpdateCounterTrigger), engine::AnimatorParameterType::Trigger, 0}};
    c->states = {{"Idle", nullptr, 1},
                 {"UpdateCounter", engine::AnimationClip::Load("Animations/ItemWidgets/star_counter_update"), 1}};
    // States are linked by name, so the names here, in the state list and in defaultState must
    // agree. Only the way out of Idle waits for the trigger; the way back has no condition and so
    // needs no second call.
    c->transitions = {{"Idle", "UpdateCounter", {{std::string(shop_views::StarWidget::UpdateCounterTrigger)}}, false, 1},
                      {"UpdateCounter", "Idle", {}, true, 1}};
    c->defaultState = "Idle";
    return c;
  }();
  return controller;
}

void AddStarCounter(shop_views::StarWidget* widget) {
  // Placed under the counter button, so the digits move and scale along with it.
  GameObject* row = p::UiObject("StarCounter", widget->counterTextButtonView->Transform(), {90, 50});
  auto* text = row->AddComponent<framework::SpriteText>();
  text->Font = StarDigits(row);
  text->SetFontScale(1.0f);
  text->pixelSpacing = -26;  // the digits stand narrower than their cells
  widget->counterSpriteText = text;
  widget->animator = widget->SceneObject()->AddComponent<engine::Animator>();
  widget->animator->SetController(StarController());
}

// The bar is 30 higher than the others. The pill stays in the middle, from 25 to 81 of 106 units,
// which leaves the strip below it for the slider.
GameObject* BuildStarBar(Transform* parent) {
  GameObject* go = p::UiObject("StarBar", parent, {kBarSize.x, kBarSize.y + 30});
  auto* bar = BuildBar<StarBarView, shop_views::StarWidget>(go, "StarWidget");
  auto* widget = static_cast<shop_views::StarWidget*>(bar->ItemWidget);
  AddStarCounter(widget);
  // The sprite digits show the count, so the plain label is emptied to keep the number from
  // appearing twice.
  widget->counterTextButtonView->TargetText->SetText("");
  auto* slider = framework::ViewTemplates::Instantiate<framework::SliderView>(framework::ViewTemplates::SliderView,
                                                                               &go->GetTransform());
  // If the slider template gives nothing, progressSlider stays unset; StarBarView::UpdateProgress
  // checks for that and still writes the percentage.
  if (slider) {
    engine::RectTransform& rt = p::Rect(slider->SceneObject());
    rt.SetAnchors({0.5f, 0}, {0.5f, 0});
    rt.SetSizeDelta({150, 16});
    rt.SetAnchoredPosition({10, 8});
    bar->progressSlider = slider;
  }
  GameObject* percent = p::UiObject("Percent", &go->GetTransform(), {56, 24}, {1, 0}, {-22, 8});
  bar->progressSliderText = p::AddLabelView(percent, 18, engine::TextAnchor::MiddleLeft);
  GameObject* mark = p::UiObject("Exclamation", &go->GetTransform(), {26, 26}, {1, 1}, {-14, -14});
  p::AddImageView(mark, p::Sprite("Sprites/Builders/exclamation"));
  // Hidden until someone activates it through the bar's exclamation field.
  mark->SetActive(false);
  bar->exclamation = mark;
  return go;
}

GameObject* BuildLifeWidget(Transform* parent) {
  auto* widget = CreateItemWidget<shop_views::LifeWidget>("LifeWidget", parent, false, false);
  AddBounce(widget);
  return widget->SceneObject();
}

GameObject* BuildStarWidget(Transform* parent) {
  auto* widget = CreateItemWidget<shop_views::StarWidget>("StarWidget", parent, false, false);
  AddStarCounter(widget);
  widget->counterTextButtonView->TargetText->SetText("");
  return widget->SceneObject();
}

// A short burst of red sparks.
GameObject* BuildReduceEffect(Transform* parent) {
  GameObject* go = GameObject::Create("LifeWidgetReduceEffect", parent);
  auto* system = go->AddComponent<engine::ParticleSystem>(24);
  system->duration = 0.6f;
  system->startLifetime = 0.5f;
  system->startSpeed = 120;
  system->startSize = 10;
  system->startColor = engine::Color{0.95f, 0.25f, 0.25f, 1};
  // No steady stream: all sparks come from the single burst of 14 at time 0.
  system->emissionRate = 0;
  system->bursts = {{0, 14}};
  // LifeWidget starts the effect itself right after creating it.
  system->playOnAwake = false;
  system->colorOverLifetimeEnabled = true;
  // White leaves the red start colour as it is, so only the opacity falls to zero. Each spark
  // lives 0.5 s, which ends before the system's duration of 0.6 s.
  system->colorOverLifetime = engine::Gradient(engine::Color::White(), engine::Color{1, 1, 1, 0});
  auto* view = go->AddComponent<framework::ParticleSystemView>();
  view->particleSystem = system;
  view->particleRenderer = go->AddComponent<engine::ParticleSystemRenderer>();
  return go;
}

}  // namespace

void RegisterAll() {
  engine::Templates::Register(std::string(CrystalBar), BuildCrystalBar);
  engine::Templates::Register(std::string(LifeBar), BuildLifeBar);
  engine::Templates::Register(std::string(StarBar), BuildStarBar);
  engine::Templates::Register(std::string(LifeWidget), BuildLifeWidget);
  engine::Templates::Register(std::string(StarWidget), BuildStarWidget);
  // This path belongs to LifeWidget, which instantiates the effect when lives are lost.
  engine::Templates::Register(std::string(shop_views::LifeWidget::ReduceEffectTemplate), BuildReduceEffect);
}

}  // namespace shop_views::HudBarTemplates
