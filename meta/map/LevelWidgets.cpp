/*
 * Builds and dresses the level widgets of the zone map. Create copies a template, then Init stores
 * the level, observer and sprite provider and calls the virtual InitLocking, where the subclass
 * picks picture, interactability and crown from the level's state; stars and number follow. Input
 * goes the other way, from button or glow through the widget to its observer. King widgets hand
 * their crown to a helper, which reads a shared static inventory that has to be set before the
 * widgets are made. State is read when a widget is built, so a later change of the level doesn't
 * show by itself.
 */
#include "meta/map/LevelWidgets.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/motion/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/project/ProjectUtilities.h"
#include "framework/sprites/SpriteProvider.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "shop/views/ItemView.h"

namespace map {

namespace {

std::shared_ptr<spdlog::logger> Log() { return engine::Log::Get("map"); }

void DestroyChildrenOf(engine::Transform* parent) {
  // The child list is held in a local while the objects are destroyed, so the loop doesn't walk
  // the parent's own list as it changes.
  if (!parent) return;
  const std::vector<engine::Transform*> children = parent->Children();
  for (engine::Transform* child : children) engine::Destroy(&child->GetGameObject());
}

}  // namespace

// ---- StarsPanel

void StarsPanel::Change(int32_t count, bool showEmpty, const std::string& starTemplate, SpritePtr fullStar,
                        SpritePtr emptyStar, bool lightUpSpawn) {
  (void)lightUpSpawn;  // the map's stars are shown lit at once
  // The old stars go first, so a repeated call replaces the row instead of lengthening it.
  DestroyChildren();
  fullCount_ = std::clamp(count, 0, MaxStars);
  // With count 2 and showEmpty, three stars are made: indexes 0 and 1 full, index 2 empty. Without
  // showEmpty only the two full ones are made. A count of 5 is clamped to 3, a negative one to 0.
  shownCount_ = showEmpty ? MaxStars : fullCount_;
  for (int32_t i = 0; i < shownCount_; ++i) {
    auto* star = engine::Templates::Instantiate<engine::Image>(starTemplate, Transform());
    if (!star) return;
    star->SetSprite(i < fullCount_ ? fullStar : emptyStar);
  }
}

// ---- LevelExploreView

void LevelExploreView::Init(IObserver* observer) { observer_ = observer; }

// A click before Init has given an observer is ignored.
void LevelExploreView::OnClick() {
  if (observer_) observer_->OnClickGlow(*this);
}

// ---- BaseLevelWidget

BaseLevelWidget* BaseLevelWidget::Create(const std::string& widgetTemplate, engine::Transform* parent,
                                         std::shared_ptr<Level> level, IObserver* observer,
                                         framework::ISpriteProvider* spriteProvider, const Look& look) {
  auto* widget = engine::Templates::Instantiate<BaseLevelWidget>(widgetTemplate, parent);
  if (!widget) {
    Log()->error("The level widget template \"{}\" makes no level widget", widgetTemplate);
    return nullptr;
  }
  // Init has to come before the stars and the number, since both read level_.
  widget->Init(std::move(level), observer, spriteProvider);
  widget->InitStars(look.starsPanelTemplate, look.starImageTemplate, look.fullStar, look.emptyStar);
  widget->InitNumber(look.numberTextTemplate, look.doneFont, look.notDoneFont);
  return widget;
}

// The fields are set before InitLocking because the overrides read level_ and show sprites through
// the provider. Each call adds another click listener that captures this, so a widget should get
// Init once.
void BaseLevelWidget::Init(std::shared_ptr<Level> level, IObserver* observer,
                           framework::ISpriteProvider* spriteProvider) {
  level_ = std::move(level);
  observer_ = observer;
  if (Button) {
    Button->SetObserver(this);
    Button->OnClick().AddListener([this] { OnClick(); });
  }
  spriteProvider_ = spriteProvider;
  InitButton();
  InitLocking();
}

void BaseLevelWidget::PlayLevelDoneClip(framework::ClipPtr clip) { PlayAnimationBySpeedModInCoroutine(std::move(clip), 1); }

// A done level is only logged here; the chest is still attached when both it and the container
// exist.
void BaseLevelWidget::InitChest(engine::Transform* chest) {
  if (level_->IsDone())
    Log()->error("Trying to create chest on the done level. LevelId(Global):{}", level_->Number());
  if (chest && chestContainerView) chest->SetParent(chestContainerView.Get(), false);
}

// The button takes touches only where the picture is drawn; our images test
// their rectangle, so the threshold is kept for the hit test that reads it.
void BaseLevelWidget::InitButton() {}

void BaseLevelWidget::OnPointerDown(framework::EventfulButton&) {
  if (observer_) observer_->OnPointerDownLevelWidget(*this);
}

void BaseLevelWidget::OnPointerUp(framework::EventfulButton&) {
  if (observer_) observer_->OnPointerUpLevelWidget(*this);
}

void BaseLevelWidget::OnClick() {
  if (observer_) observer_->OnClickLevelWidget(*this);
}

// The name is remembered even when there is no image or provider to show it, so SpriteName tells
// what was asked for, not what is visible.
void BaseLevelWidget::ShowSprite(const std::string& name) {
  spriteName_ = name;
  if (image && spriteProvider_) image->SetSprite(spriteProvider_->ProvideSprite(name, std::nullopt));
}

// Loads straight from the resources, not through the sprite provider. When the picture is missing
// the image gets the blank sprite, while spriteName_ keeps the name that was asked for.
void BaseLevelWidget::ShowBuildingSprite() {
  const std::string name = "Sprites/" + level_->Data()->BuildingFileName.value_or("");
  spriteName_ = name;
  auto sprite = engine::Resources::LoadSprite(name);
  if (!sprite) Log()->error("Level {} names the building sprite \"{}\", which is missing", level_->Id(), name);
  if (image) image->SetSprite(sprite ? sprite : engine::Resources::LoadSprite("Sprites/blank"));
}

// The number hangs under its container, or directly under the widget when the template has none.
// On failure numberText_ stays unset, so NumberText returns none.
void BaseLevelWidget::PutNumber(const std::string& numberTextTemplate, framework::SpriteFont* font) {
  engine::Transform* at = numberContainerView ? numberContainerView.Get() : &GetTransform();
  auto* number = engine::Templates::Instantiate<framework::SpriteText>(numberTextTemplate, at);
  if (!number) {
    Log()->error("The number template \"{}\" makes no sprite text", numberTextTemplate);
    return;
  }
  number->Font = font;
  number->SetText(std::to_string(level_->Number()));
  numberText_ = number;
}

// ---- stars

void BaseStarryLevelWidget::InitStars(const std::optional<std::string>& starsPanelTemplate,
                                      const std::string& starImageTemplate, SpritePtr fullStar, SpritePtr emptyStar) {
  // CanInitStars is the subclass's veto and looks at level_, so this must run after Init.
  if (!starsPanelTemplate || !CanInitStars()) return;
  engine::Transform* at = passingContainerView ? passingContainerView.Get() : &GetTransform();
  auto* panel = engine::Templates::Instantiate<StarsPanel>(*starsPanelTemplate, at);
  if (!panel) {
    Log()->error("The stars panel template \"{}\" makes no stars panel", *starsPanelTemplate);
    return;
  }
  starsPanel = panel;
  // Empty stars are asked for too, so the row has three places whatever the result: Stages() of 1
  // gives one full star and two empty ones.
  panel->Change(level_->Stages(), true, starImageTemplate, std::move(fullStar), std::move(emptyStar), false);
}

// ---- buildings

void BaseBuildDoneLevel::InitLocking() { ShowBuildingSprite(); }

void KingDoneLevel::Init(std::shared_ptr<Level> level, IObserver* observer,
                         framework::ISpriteProvider* spriteProvider) {
  // The helper must know its widget before the base Init runs, because that call ends in
  // InitLocking, which makes the helper read the level through the widget pointer.
  if (kingLevelHelper) kingLevelHelper->Init(this);
  BaseBuildDoneLevel::Init(std::move(level), observer, spriteProvider);
}

void KingDoneLevel::InitLocking() {
  BaseBuildDoneLevel::InitLocking();
  if (kingLevelHelper) kingLevelHelper->InitLocking();
}

void BaseBuildExploreLevel::InitLocking() {
  // All three locks must be absent. The building sprite is loaded only then, so a locked building
  // keeps an empty SpriteName.
  const bool enabled = !level_->IsDummy() && !level_->IsLockedByDone() && !level_->IsLockedByCondition();
  if (Button) Button->SetInteractable(enabled);
  if (enabled) ShowBuildingSprite();
  // A locked building shows nothing of its own picture.
  if (image) image->SetEnabled(enabled);
}

// A glow click reaches the observer by its own callback, so it can be told apart from a click on
// the building.
void BaseBuildExploreLevel::OnClickGlow(LevelExploreView&) {
  if (observer_) observer_->OnClickLevelHouseGlow(*this);
}

void HouseExploreLevel::InitLocking() {
  BaseBuildExploreLevel::InitLocking();
  if (exploreView) {
    // The glow marks a level that is reachable but whose condition isn't met. The base call
    // enables the building only when the condition is met, so building and glow are never active
    // together.
    const bool glow = !level_->IsDummy() && !level_->IsLockedByDone() && level_->IsLockedByCondition();
    if (exploreView->Button) exploreView->Button->SetInteractable(glow);
    exploreView->SceneObject()->SetActive(glow);
    exploreView->Init(this);
  }
}

// The explore widget uses the not-done font in every state; doneFont is ignored. Placeholders get
// no number.
void HouseExploreLevel::InitNumber(const std::optional<std::string>& numberTextTemplate, framework::SpriteFont*,
                                   framework::SpriteFont* notDoneFont) {
  if (level_->IsDummy() || !numberTextTemplate) return;
  PutNumber(*numberTextTemplate, notDoneFont);
}

void KingExploreLevel::Init(std::shared_ptr<Level> level, BaseLevelWidget::IObserver* observer,
                            framework::ISpriteProvider* spriteProvider) {
  if (kingLevelHelper) kingLevelHelper->Init(this);
  BaseBuildExploreLevel::Init(std::move(level), observer, spriteProvider);
}

void KingExploreLevel::InitLocking() {
  BaseBuildExploreLevel::InitLocking();
  // King levels show unmet conditions with the crown, so the glow is switched off in every state
  // and never gets an observer.
  if (exploreView) {
    if (exploreView->Button) exploreView->Button->SetInteractable(false);
    exploreView->SceneObject()->SetActive(false);
  }
  if (kingLevelHelper) kingLevelHelper->InitLocking();
}

// ---- chips

std::string HouselessLevel::DefineChipName(const Level& level) {
  std::string name = framework::ProjectUtilities::ChipFileName;
  if (level.IsDummy()) return name + "_dummy";
  // Done is tested first, so a done level never gets the locked chip. A lock by condition alone
  // doesn't show: such a level gets "_unlocked". A done difficult level ends in "_done_difficult";
  // placeholders have returned already and take no difficulty suffix.
  name += level.IsDone() ? "_done" : level.IsLockedByDone() ? "_locked" : "_unlocked";
  if (level.Data()->IsDifficult) name += "_difficult";
  return name;
}

void HouselessLevel::InitLocking() {
  ShowSprite(DefineChipName(*level_));
  if (level_->IsDummy() && glowView) glowView->SetActive(false);
  // A level locked only by its condition stays clickable, so the observer has to handle that
  // press.
  if (Button) Button->SetInteractable(!level_->IsDummy() && !level_->IsLockedByDone());
}

void HouselessLevel::InitNumber(const std::optional<std::string>& numberTextTemplate, framework::SpriteFont* doneFont,
                                framework::SpriteFont* notDoneFont) {
  if (level_->IsDummy() || !numberTextTemplate) return;
  // The done font is also used for open levels that aren't done yet; only levels locked by done
  // take the other one.
  PutNumber(*numberTextTemplate, level_->IsLockedByDone() ? notDoneFont : doneFont);
}

void HouselessLevel::InitChest(engine::Transform* chest) {
  if (chest && chestContainerView) chest->SetParent(chestContainerView.Get(), false);
}

void HouselessLevel::InitPlot(const std::string& pictureTemplate, const PlotData& plotData) {
  if (level_->IsDummy() || !plotContainerView) return;
  plotContainerView->SetLocalScale({plotData.LocalScale, plotData.LocalScale, plotData.LocalScale});
  plotContainerView->SetLocalPosition({plotData.LocalX, plotData.LocalY, 0});
  // Both pictures are created whatever the state, and the folder serves as object name and as part
  // of the sprite path. Level number 12 asks for "Zones/Plots/Init/plot_12" and
  // "Zones/Plots/Done/plot_12".
  for (const char* folder : {"Init", "Done"}) {
    auto* picture = engine::Templates::Instantiate<engine::Image>(pictureTemplate, plotContainerView.Get());
    if (!picture) {
      Log()->error("The plot picture template \"{}\" makes no image", pictureTemplate);
      return;
    }
    picture->GetGameObject().SetName(folder);
    const std::string name = fmt::format("Zones/Plots/{}/plot_{}", folder, level_->Number());
    auto sprite = spriteProvider_ ? spriteProvider_->ProvideSprite(name, std::nullopt) : nullptr;
    picture->SetSprite(sprite);
    if (sprite) {
      // Our sprites keep their pivot as a fraction of their size already.
      static_cast<engine::RectTransform&>(picture->GetTransform()).SetPivot(sprite->Pivot());
      picture->SetNativeSize();
    }
    // True when folder and state agree: the "Done" picture on a done level, the "Init" one
    // otherwise. The other picture stays active with alpha 0, and the colour channels are left
    // alone.
    const bool shown = (folder == std::string("Done")) == level_->IsDone();
    engine::Color c = picture->GetColor();
    c.a = shown ? 1.0f : 0.0f;
    picture->SetColor(c);
  }
}

void HouselessLevel::PlayLevelDoneClip(framework::ClipPtr clip) {
  // isLevelDoneFirstTime is set by OnLevelDone, which therefore has to run before this. If the
  // controller can't be loaded, the clip is played in the ordinary way below.
  if (level_->Type() == LevelType::Plot && isLevelDoneFirstTime && animator) {
    if (auto controller = engine::AnimatorController::Load(FirstTimeDonePlotAnimCtrlPath)) {
      // The clip is replaced in a copy, so the controller that Load returned isn't altered for
      // others who use it.
      auto override = std::make_shared<engine::AnimatorController>(*controller);
      for (auto& state : override->states)
        if (state.clip && state.clip->name == LevelDoneAnimStateName) state.clip = clip;
      animator->SetController(override);
      return;
    }
  }
  BaseStarryLevelWidget::PlayLevelDoneClip(std::move(clip));
}

// ---- king's crown

engine::Color KingCrownEmptyProgressPanel::ShapeTypeToColor(ShapeType type) {
  // Turns 0 to 255 channels into the 0 to 1 range, so 220 becomes about 0.86, with full opacity.
  auto rgb = [](int r, int g, int b) { return engine::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1}; };
  switch (type) {
    case ShapeType::Timber: return rgb(220, 171, 0);
    case ShapeType::Dirt: return rgb(88, 93, 52);
    case ShapeType::Sand: return rgb(246, 193, 35);
    case ShapeType::Water: return rgb(0, 210, 239);
    case ShapeType::Stone: return rgb(161, 143, 134);
    case ShapeType::Bamboo: return rgb(172, 192, 32);
    case ShapeType::Brick: return rgb(220, 171, 0);
    default: return rgb(0, 0, 0);
  }
}

void KingCrownEmptyProgressPanel::Init(const std::vector<LevelData::RequiredResourceData>& requiredResources,
                                       Inventory& inventory) {
  DestroyChildrenOf(shapesPanel.Get());
  DestroyChildrenOf(progressPanel.Get());
  // The span between the two pans is shared equally. With pans of 0.1 and two resources each slice
  // is 0.4 wide: 0.1 to 0.5, then 0.5 to 0.9. An empty list never enters the loop, so n is never
  // divided by when it is 0.
  const float n = static_cast<float>(requiredResources.size());
  const float left = progressPanelFillLeftPan, right = progressPanelFillRightPan;
  float x = left;
  for (const auto& required : requiredResources) {
    const ItemSubtype subtype =
        ItemUtils::DefineItemSubtype(ItemType::Resource, framework::EnumToString(required.Type));
    const int32_t have = inventory.GetItemCount(subtype);
    const engine::Color color = ShapeTypeToColor(required.Type);
    if (auto* shape = engine::Templates::Instantiate<KingCollectShapeView>(shapeCounterTemplate, shapesPanel.Get())) {
      // The counter gets what is still missing: 10 required and 4 held give 6. Holding more than
      // required makes it negative, which SetCounter treats as done.
      shape->Init(shop_views::ItemViewUtils::ScreenSprite(inventory.GetItemWidgetSpriteState(subtype).Normal), required.Required - have, true, 0);
      shape->SetCounterOutlineColor(color);
    }
    const float maxX = x + (1 - (left + right)) / n;
    if (auto* slice = engine::Templates::Instantiate<KingCrownEmptyProgress>(crownSliceTemplate, progressPanel.Get())) {
      // A requirement of zero counts as filled, which also avoids dividing by it. Surplus gives
      // more than 1 and is clamped in ShowProgress.
      const float progress = required.Required > 0 ? static_cast<float>(have) / static_cast<float>(required.Required) : 1;
      slice->Init(x, maxX, progress);
      slice->SetProgressImageColor(color);
    }
    x = maxX;
  }
}

void KingCrownEmptyProgress::Init(float fillMinX, float fillMaxX, float progress) {
  fillMinX_ = fillMinX;
  fillMaxX_ = fillMaxX;
  // For a slice from 0.1 to 0.5 the left mask is filled to 0.9 and the right one to 0.5.
  if (leftMaskImage) leftMaskImage->SetFillAmount(1 - fillMinX);
  if (rightMaskImage) rightMaskImage->SetFillAmount(fillMaxX);
  ShowProgress(progress);
}

void KingCrownEmptyProgress::ShowProgress(float progress) {
  progress_ = std::clamp(progress, 0.0f, 1.0f);
  if (progressImageView) progressImageView->SetFillAmount(progress_);
  LayOut();
}

void KingCrownEmptyProgress::LayOut() {
  auto* own = dynamic_cast<engine::RectTransform*>(&GetTransform());
  auto* parent = own ? dynamic_cast<engine::RectTransform*>(own->Parent()) : nullptr;
  if (!own || !parent) return;
  const float width = parent->GetRect().width;
  // The right edge moves with progress: a slice from 0.1 to 0.5 at half progress reaches 0.3. With
  // zero size delta and position the rectangle lies exactly on its anchors.
  own->SetAnchors({fillMinX_, 0}, {fillMinX_ + (fillMaxX_ - fillMinX_) * progress_, 1});
  own->SetSizeDelta({0, 0});
  own->SetAnchoredPosition({0, 0});
  if (!progressImageView) return;
  // The picture keeps the whole crown's size and place; the slice's mask shows its part.
  auto& picture = static_cast<engine::RectTransform&>(progressImageView->GetTransform());
  // The slice starts at fillMinX_ of the parent, so the picture is shifted back by that distance.
  // In a parent 200 wide, a slice from 0.1 holds a picture 200 wide at -20, and the pictures of
  // all slices line up. The width is read here, so a resized parent needs another ShowProgress.
  picture.SetAnchors({0, 0}, {0, 1});
  picture.SetPivot({0, 0.5f});
  picture.SetSizeDelta({width, 0});
  picture.SetAnchoredPosition({-fillMinX_ * width, 0});
}

void KingCrownEmptyProgress::SetProgressImageColor(engine::Color color) {
  if (progressImageView) progressImageView->SetColor(color);
}

void KingCollectShapeView::SetCounterOutlineColor(engine::Color color) {
  if (counterTextOutline) counterTextOutline->SetEffectColor(color);
}

void KingCollectShapeView::SetCounter(int32_t count, bool hideCount, int32_t hideCountLimit) {
  ItemView::SetCounter(count, hideCount, hideCountLimit);
  // The count is what is still missing, so zero or less means the requirement is met.
  if (doneView) doneView->SetActive(count <= 0);
}

// One inventory shared by all helpers and not owned here; it must outlive its use or be replaced
// through SetInventory.
Inventory* KingLevelHelper::inventory_ = nullptr;

void KingLevelHelper::InitLocking() {
  const Level& level = *levelWidget_->GetLevel();
  // The order matters: an unreachable level gets the empty crown even if its condition is unmet
  // too. Only a reachable one goes on to the collect or full crown.
  if (level.IsDummy() || level.IsLockedByDone()) InitEmptyCrown();
  else if (level.IsLockedByCondition()) InitCollectCrown();
  else InitFullCrown();
}

void KingLevelHelper::InitCollectCrown() {
  // The kind is set before the checks, so CrownKind says "collect" even when no panel could be
  // made; CollectPanel tells whether there is one.
  crownKind_ = "collect";
  const Level& level = *levelWidget_->GetLevel();
  if (!inventory_ || !level.Data()->KingReqiuredResourceData) {
    Log()->error("King level {} has no inventory or no required resource to show", level.Id());
    return;
  }
  engine::Transform* at = passingCollectContainerView ? passingCollectContainerView.Get()
                                                      : levelWidget_->PassingContainerView();
  auto* panel = engine::Templates::Instantiate<KingCrownEmptyProgressPanel>(collectPanelTemplate, at);
  if (!panel) return;
  collectPanel_ = panel;
  // The level names a single resource, so the list has one entry and its slice takes the whole
  // span between the pans, 0.1 to 0.9 by default.
  panel->Init({*level.Data()->KingReqiuredResourceData}, *inventory_);
}

void KingLevelHelper::InitCrown(const std::string& crownTemplate) {
  // The kind is derived by comparing template names, so any template other than fullCrownTemplate
  // is reported as "empty".
  crownKind_ = crownTemplate == fullCrownTemplate ? "full" : "empty";
  engine::Transform* at = levelWidget_->PassingContainerView();
  if (!engine::Templates::Instantiate(crownTemplate, at ? at : &levelWidget_->GetTransform()))
    Log()->error("The crown template \"{}\" cannot be built", crownTemplate);
}

}  // namespace map
