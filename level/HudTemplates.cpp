/*
 * Builds the level HUD's object trees in code: the houseless builders' panel, the score star bar
 * and the particle burst for a star. The two panel builders place child rectangles, add components
 * to them and store references in the panel's fields, then hand the panel back to be run by its
 * own class. Rectangles, views, animators and clips are made whether or not the tree is drawn, so
 * a bare tree keeps the same geometry and clip lengths. The burst is registered as a template
 * instead, and its object is made when the template is asked for.
 */
#include "level/HudTemplates.h"

#include "level/HudBoxes.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/motion/Gradient.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/views/ParticleViews.h"
#include "level/LeftUIBuildersPanels.h"
#include "level/LeftUIScoreStarBarPanel.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Text.h"

namespace hud {
namespace {

engine::RectTransform& Rect(engine::GameObject& go) { return RectOf(go); }

// The object must already stand in its final place: its position at this moment is stored as the
// one to come back to. Moving the object after this call leaves that stored position unchanged.
template <typename V>
V* AddView(engine::GameObject& go) {
  auto* view = go.AddComponent<V>();
  // Resetting a view puts it back where it was built.
  view->InitialLocalPosition = go.GetTransform().LocalPosition();
  // For a type not derived from RectTransformView this block is not compiled at all, so such a
  // type needs neither rectTransform nor InitialAnchoredPosition.
  if constexpr (std::is_base_of_v<framework::RectTransformView, V>) {
    view->rectTransform = &Rect(go);
    const engine::Vector2 at = Rect(go).AnchoredPosition();
    view->InitialAnchoredPosition = {at.x, at.y, 0};
  }
  return view;
}

// The clip gets a name, a length and a loop flag, and no motion. The length matters to the panel:
// PlayBuilderSimultaniousAnimation leaves at once for a clip of zero or negative length instead of
// repeating it.
framework::ClipPtr MakeClip(const std::string& name, float seconds, bool loop) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = seconds;
  clip->loop = loop;
  return clip;
}

// The label hangs under a picture: both callers pass {18, -12} for a picture 36 wide, which is its
// middle, 12 below its lower edge. It has no text until ShowRemain or
// RewardItemContainerView::Init writes the number.
engine::Text* AddCount(engine::GameObject& parent, engine::Vector2 at) {
  engine::GameObject* go = Box("Count", &parent.GetTransform(), Size{40, 20}, At(at), Anchor::BottomLeft());
  auto* text = go->AddComponent<engine::Text>();
  text->SetFont("Fonts/Grobold");
  text->SetFontSize(16);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor({0.12f, 0.14f, 0.2f, 1});
  return text;
}

}  // namespace

// Drawn in the HUD's own units, as its texts are, and one row high: the
// builders on the left, their speech panel beside them, so that the panel
// reads at this size in the strip under the top panel.
LeftUIHouselessView* BuildHouselessPanel(engine::Transform* parent, bool drawn, float clipSeconds) {
  // A zero pivot at a zero position lays the panel's own bottom-left corner on its parent's, so
  // the coordinates below run from 0 to 350 across and from 0 to 92 up.
  engine::GameObject* root = Box("LeftUIHouselessView", parent, Size{HouselessPanelWidth, HouselessPanelHeight}, At{0, 0},
                                 Anchor::BottomLeft(), Pivot{0, 0});
  auto* panel = AddView<LeftUIHouselessView>(*root);
  // Makes a placed child with a rectangle view and, when drawn, its picture. A null sprite marks a
  // container with nothing of its own to draw. The inner parent hides the function's, so a call
  // must say where its child hangs.
  auto view = [&](const std::string& name, engine::Transform& parent, Size size, At at,
                  const char* sprite) -> framework::View* {
    engine::GameObject* go = Box(name, &parent, size, at, Anchor::BottomLeft());
    // Going through std::string compares the characters; comparing two char pointers would compare
    // addresses. The panel picture is sliced so that its border is not stretched with the bubble.
    if (drawn && sprite) AddImage(*go, sprite, std::string(sprite) == "Sprites/UI/panel" ? engine::ImageType::Sliced
                                                                                       : engine::ImageType::Simple);
    return AddView<framework::RectTransformView>(*go);
  };
  // Posts and the spirit level behind the builders.
  for (int i = 0; i < 3; ++i) {
    // The posts stand at x 30, 90 and 150, the same places the three builders take further down.
    engine::GameObject* post = Box("Post" + std::to_string(i), &root->GetTransform(), Size{24, 48}, At{30.0f + 60 * i, 40}, Anchor::BottomLeft());
    // A bare panel leaves the post fields null, which LeftUIHouselessView::Init accepts: it skips
    // a decoration that has no image. The zone 1 pictures set here are replaced there for zone 2.
    engine::Image* image = drawn ? AddImage(*post, "Sprites/Zones/Zone_1/Builders/post00") : nullptr;
    (i == 0 ? panel->postImage0 : i == 1 ? panel->postImage1 : panel->postImage2) = image;
  }
  engine::GameObject* level = Box("SpiritLevel", &root->GetTransform(), Size{60, 24}, At{90, 12}, Anchor::BottomLeft());
  if (drawn) panel->spiritLevelImage = AddImage(*level, "Sprites/Zones/Zone_1/Builders/spiritLevel");
  // Parented to the level, so it moves along with it; {30, 12} is the middle of its 60 by 24. Init
  // turns it on in zone 2 and off in zone 1.
  panel->spiritLevelIndicatorImage = view("SpiritLevelIndicator", level->GetTransform(), Size{8, 8}, At{30, 12}, "Sprites/Builders/exclamation");

  const std::pair<const char*, const char*> builders[] = {{"BuilderHummer", "Sprites/Builders/builder_hummer"},
                                                          {"BuilderForeman", "Sprites/Builders/builder_foreman"},
                                                          {"BuilderSpiritLevel", "Sprites/Builders/builder_spirit_level"}};
  for (int i = 0; i < 3; ++i) {
    framework::View* builder = view(builders[i].first, root->GetTransform(), Size{40, 40}, At{30.0f + 60 * i, 40}, builders[i].second);
    // Needed on a bare panel too. The builder routines test for an animator and end without
    // playing when there is none, so the work loops would not run.
    builder->animator = builder->GetGameObject().AddComponent<engine::Animator>();
    (i == 0 ? panel->builderHummerView : i == 1 ? panel->builderForemanView : panel->builderSpiritLevelView) = builder;
  }
  // None of the clips loops by itself. Work clips repeat because PlayBuilderSimultaniousAnimation
  // plays them again and again, while like clips must end so that LikeThen can go on to the next
  // step.
  panel->builderHummerWorkClip = MakeClip("HummerWork", clipSeconds, false);
  panel->builderHummerPauseStartClip = MakeClip("HummerPauseStart", clipSeconds, false);
  panel->builderHummerPauseFinishClip = MakeClip("HummerPauseFinish", clipSeconds, false);
  panel->builderHummerLikeClip = MakeClip("HummerLike", clipSeconds, false);
  panel->builderForemanWorkClip = MakeClip("ForemanWork", clipSeconds, false);
  panel->builderForemanPauseClip = MakeClip("ForemanPause", clipSeconds, false);
  panel->builderForemanLikeClip = MakeClip("ForemanLike", clipSeconds, false);
  panel->builderSpiritLevelWorkClip = MakeClip("SpiritLevelWork", clipSeconds, false);
  panel->builderSpiritLevelPauseStartClip = MakeClip("SpiritLevelPauseStart", clipSeconds, false);
  panel->builderSpiritLevelPauseFinishClip = MakeClip("SpiritLevelPauseFinish", clipSeconds, false);
  panel->builderSpiritLevelLikeClip = MakeClip("SpiritLevelLike", clipSeconds, false);

  // The speech panel beside them.
  framework::View* quest = view("QuestPanel", root->GetTransform(), Size{170, 92}, At{265, 46}, nullptr);
  // PlayQuestPanel checks for this animator. Without it the order, hit and reward clips would be
  // skipped and their sequences would run on without waiting for them.
  quest->animator = quest->GetGameObject().AddComponent<engine::Animator>();
  panel->questPanelView = quest;
  framework::View* bubble = view("Bubble", quest->GetTransform(), Size{150, 84}, At{85, 46}, "Sprites/UI/panel");
  panel->bubbleImageView = bubble;
  framework::View* mission = view("MissionPanel", bubble->GetTransform(), Size{60, 70}, At{45, 42}, nullptr);
  panel->missionPanelView = mission;
  framework::View* required = view("RequiredResourceContainer", mission->GetTransform(), Size{60, 70}, At{30, 35}, nullptr);
  panel->requiredResourceContainerView = required;
  engine::GameObject* resource = Box("RequiredResource", &required->GetTransform(), Size{36, 36}, At{30, 44}, Anchor::BottomLeft());
  auto* order = AddView<OrderResourceView>(*resource);
  // The image starts without a sprite; NewOrder sets the ordered piece's picture when an order
  // comes in.
  order->image = resource->AddComponent<engine::Image>();
  if (drawn) order->countText = AddCount(*resource, {18, -12});
  panel->requiredResourceView = order;
  framework::View* rewardContainer = view("RewardContainer", bubble->GetTransform(), Size{60, 70}, At{110, 42}, nullptr);
  panel->rerwardItemContainerView = rewardContainer;
  engine::GameObject* reward = Box("RewardItem", &rewardContainer->GetTransform(), Size{36, 36}, At{30, 44}, Anchor::BottomLeft());
  auto* item = AddView<RewardItemContainerView>(*reward);
  item->itemImage = reward->AddComponent<engine::Image>();
  if (drawn) item->countText = AddCount(*reward, {18, -12});
  panel->rewardItemContainerView = item;
  panel->rewardItemTextView = view("RewardText", rewardContainer->GetTransform(), Size{50, 16}, At{30, 14}, nullptr);
  // The box has the same position as the reward's container, so it covers the reward. ShowReward
  // relies on this: it puts the item in place behind the box and then plays the collapse.
  panel->rewardBoxView = view("RewardBox", bubble->GetTransform(), Size{44, 44}, At{110, 42}, "Sprites/Builders/reward_box");
  panel->heartImageView = view("Heart", bubble->GetTransform(), Size{24, 24}, At{138, 72}, "Sprites/Builders/heart");
  // Hung from the quest panel and not from the bubble, because the two are switched separately:
  // ResetAnimations hides the bubble and shows this mark.
  panel->explamationImageView = view("Exclamation", quest->GetTransform(), Size{20, 20}, At{160, 82}, "Sprites/Builders/exclamation");
  panel->questPanelNewOrderClip = MakeClip("QuestNewOrder", clipSeconds, false);
  // PlayQuestPanelFluctationAnimation picks one of these at random each time round; more can be
  // added here without changing it.
  panel->questPanelFluctationClips = {MakeClip("QuestFluctation0", clipSeconds, false),
                                      MakeClip("QuestFluctation1", clipSeconds, false)};
  panel->questPanelHitClip = MakeClip("QuestHit", clipSeconds, false);
  panel->questPanelLastHitClip = MakeClip("QuestLastHit", clipSeconds, false);
  panel->questPanelRewardBoxClip = MakeClip("QuestRewardBox", clipSeconds, false);
  panel->questPanelRewardBoxCollapseClip = MakeClip("QuestRewardBoxCollapse", clipSeconds, false);
  panel->questPanelLikeClip = MakeClip("QuestLike", clipSeconds, false);
  return panel;
}

// Lays out the bar, its threshold lines, the stars and the moving mark from the layout's size and
// shares. Bar children are measured from the bar's bottom and the stars from the panel's, so the
// two differ by barBottom.
LeftUIScoreStarBarPanel* BuildScoreStarBar(engine::Transform* parent, const StarBarLayout& layout, bool drawn) {
  constexpr float kBarWidth = 22, kStarSize = 30, kMarkSize = 16;
  engine::GameObject* root = engine::RectTransform::CreateObject("LeftUIScoreStarBarPanel", parent);
  Rect(*root).SetAnchors({0, 0}, {0, 0});
  Rect(*root).SetPivot({0, 0});
  Rect(*root).SetSizeDelta({layout.width, layout.height});
  auto* panel = root->AddComponent<LeftUIScoreStarBarPanel>();

  // The bar stands in the panel's left half, clear of its top and bottom by
  // half a star so the top star's animation stays inside the panel.
  const float barLeft = kMarkSize, barBottom = kStarSize * 0.75f;
  // With the default height of 220, barBottom is 22.5 and the bar is 220 - 45 = 175 high. A layout
  // height of 45 or less would leave no bar at all.
  const float barHeight = layout.height - 2 * barBottom;
  engine::GameObject* bar = Box("ProgressBar", &root->GetTransform(), Size{kBarWidth, barHeight}, At{barLeft, barBottom}, Anchor::BottomLeft(), Pivot{0, 0});
  panel->progressBarContainer = &Rect(*bar);
  if (drawn) {
    engine::GameObject* back = Box("Back", &bar->GetTransform(), Size{kBarWidth, barHeight}, At{0, 0}, Anchor::BottomLeft(), Pivot{0, 0});
    AddImage(*back, "Sprites/UI/bar_back", engine::ImageType::Sliced);
  }
  // The fill rectangle covers the whole bar at any score; progress is shown through the image's
  // fill amount, which starts at 0, an empty bar.
  engine::GameObject* fill = Box("Fill", &bar->GetTransform(), Size{kBarWidth, barHeight}, At{0, 0}, Anchor::BottomLeft(), Pivot{0, 0});
  if (drawn) {
    auto* image = AddImage(*fill, "Sprites/UI/bar_fill", engine::ImageType::Filled);
    image->SetFillMethod(engine::FillMethod::Vertical);
    image->SetFillOrigin(0);
    image->SetFillAmount(0);
    panel->progressBarImage = image;
  }

  for (std::size_t i = 0; i < layout.stagePoints.size(); ++i) {
    // A share of 0.6 on a bar 175 high gives 105. The line is placed at 105 inside the bar, the
    // star at 22.5 + 105 = 127.5 inside the panel, which is the same height on screen.
    const float y = layout.stagePoints[i] * barHeight;
    engine::GameObject* point =
        Box("StagePoint" + std::to_string(i), &bar->GetTransform(), Size{kBarWidth, 2}, At{kBarWidth / 2, y}, Anchor::BottomLeft());
    // Lines and stars are added in step, so index i in both lists means the same threshold. An
    // empty stagePoints leaves both lists empty.
    panel->stagePointContainers.emplace_back(&Rect(*point));
    engine::GameObject* star = Box("Star" + std::to_string(i), &root->GetTransform(), Size{kStarSize, kStarSize}, At{barLeft + kBarWidth + kStarSize / 2 + 2, barBottom + y}, Anchor::BottomLeft());
    panel->starContainers.emplace_back(&star->GetTransform());
  }
  // The mark keeps to the strip left of the bar: barLeft is one mark wide, and -8 is the middle of
  // that strip. It starts at the bar's foot, level with the empty fill.
  engine::GameObject* mark = Box("Mark", &bar->GetTransform(), Size{kMarkSize, kMarkSize}, At{-kMarkSize / 2, 0}, Anchor::BottomLeft());
  panel->MarkRectTransform = &Rect(*mark);
  if (drawn) {
    AddImage(*mark, "Sprites/UI/bar_mark");
    panel->emptyStarSprite = engine::Resources::LoadSprite("Sprites/UI/star_empty");
    panel->fullStarSprite = engine::Resources::LoadSprite("Sprites/UI/star_full");
  }
  return panel;
}

// Stores a recipe, not an object, so the call has to come before the first request for this
// template. The lambda captures nothing and can be run any number of times.
void RegisterStarAppearEffect() {
  engine::Templates::Register(LeftUIScoreStarBarPanel::StarAppearEffectTemplate, [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("StarAppearEffect", parent);
    auto* system = go->AddComponent<engine::ParticleSystem>(32);
    system->duration = 0.1f;
    system->startLifetime = 0.5f;
    system->startSpeed = 3;
    system->startSize = 0.3f;
    system->startColor = engine::Color{1, 0.85f, 0.3f, 1};
    // No steady stream: the particles come from the burst at time 0 alone, and with a lifetime of
    // half a second they are gone half a second after the start.
    system->emissionRate = 0;
    system->bursts = {{0, 16}};
    // The effect stays still after it is made, until its user starts it.
    system->playOnAwake = false;
    system->colorOverLifetimeEnabled = true;
    // White at both ends with alpha going from 1 to 0, so the particles fade out without a change
    // of hue.
    system->colorOverLifetime = engine::Gradient(engine::Color::White(), engine::Color{1, 1, 1, 0});
    auto* renderer = go->AddComponent<engine::ParticleSystemRenderer>();
    auto* view = go->AddComponent<framework::ParticleSystemView>();
    view->particleSystem = system;
    view->particleRenderer = renderer;
    view->InitialSortingLayerID = LeftUIScoreStarBarPanel::StarEffectSortingLayerId;
    return go;
  });
}

}  // namespace hud
