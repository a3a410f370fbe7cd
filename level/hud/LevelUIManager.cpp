/*
 * Builds the whole HUD of a level in code, ties it to the level, the player, the shop and the ads,
 * and passes events between them. Build creates the canvas and the parts without knowing the
 * level; Init then fills the shared services, hands them to the dialogs and lays the page out.
 * Clicks go from the widgets through this class to the level, while counts, goals and shift
 * changes come back through observer calls. LateUpdate repeats the layout when the screen or the
 * board changes, and OnDestroyScene takes the observers and displayers off again. Many parts are
 * optional, so most calls check their pointer first.
 */
#include "level/hud/LevelUIManager.h"

#include "meta/levelmenu/LevelMenuTemplates.h"
#include "shop/views/ItemViewTemplates.h"

#include "level/hints/HintDialog.h"
#include "level/hints/HintManager.h"
#include "meta/StoryManager.h"
#include "online/KWPlugins.h"
#include "level/hints/HintFingerCtrl.h"
#include "level/hints/HintTemplates.h"
#include "level/hints/StartHintDialog.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "board_view/DrawnGridView.h"
#include "content/Level.h"
#include "content/localisation/LanguageManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/dialogs/MessageDialog.h"
#include "engine/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "engine/motion/Tween.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "shop/ShopManager.h"
#include "save/SaveManager.h"
#include "items/Player.h"
#include "level/CurrentLevel.h"
#include "level/HudBoxes.h"
#include "level/HudTemplates.h"
#include "level/LeftUIBuildersPanels.h"
#include "level/LeftUIScoreStarBarPanel.h"
#include "level/LevelGameCtrl.h"
#include "level/dialogs/FailDialogTemplates.h"
#include "shop/dialogs/ShopConfirmDialogTemplates.h"
#include "shop/screen/ShopScreenTemplates.h"
#include "level/dialogs/WinDialogTemplates.h"
#include "framework/views/ViewTemplates.h"
#include "online/ads/AdsManager.h"
#include "level/hud/HudWidgetTemplates.h"
#include "shop/views/HudBarTemplates.h"
#include "shop/views/ItemView.h"
#include "shop/views/ItemWidgetTemplates.h"

namespace {

using hud::AddImage;
using hud::Anchor;
using hud::At;
using hud::Box;
using hud::Pivot;
using hud::Size;
using hud::RectOf;

engine::Image* AddPanel(engine::GameObject& go, const char* sprite) {
  return AddImage(go, sprite, engine::ImageType::Sliced);
}

// The given size is the upper limit: best fit may shrink a long text, down to 10. The text takes
// no raycasts, so it does not catch a press meant for something under it.
engine::Text* AddText(engine::GameObject& go, int size, engine::Color color) {
  auto* text = go.AddComponent<engine::Text>();
  text->SetFont("Fonts/Grobold");
  text->SetFontSize(size);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(color);
  text->SetResizeTextForBestFit(true);
  text->SetResizeTextMinSize(10);
  text->SetResizeTextMaxSize(size);
  text->SetRaycastTarget(false);
  return text;
}

engine::Button* AddButton(engine::GameObject& go, const char* sprite) {
  auto* image = AddPanel(go, sprite);
  // The button is pressed through its picture, so the picture has to take raycasts.
  image->SetRaycastTarget(true);
  auto* button = go.AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  return button;
}

// Plays nothing when there is no sound manager.
void PlayAudio(framework::TypeAudio type) {
  if (auto* sound = framework::SoundManager::GetInstance()) sound->PlaySound(type);
}


}  // namespace

// Board, camera and scaler are stored before BuildParts runs, because the parts built there
// already receive the board and the camera. The level is not known yet; Init brings it.
LevelUIManager* LevelUIManager::Build(board_view::DrawnGridView* board, engine::Camera* camera,
                                      engine::Transform* parent) {
  engine::GameObject* root = engine::RectTransform::CreateObject("LevelUIManager", parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  // The canvas scale is not derived from a reference resolution here: Lay computes it and sets it
  // on the scaler.
  scaler->SetScaleMode(engine::ScaleMode::ConstantPixelSize);
  auto* hud = root->AddComponent<LevelUIManager>();
  hud->board_ = board;
  hud->camera_ = camera;
  hud->scaler_ = scaler;
  hud->BuildParts();
  return hud;
}

namespace {

// The level tells where a reward goes in the board's world when a goal
// wants it; the builders' panel flies its reward on this canvas, to the
// goal's view.
class CanvasRewardFlight final : public KWRewardAnimationData::IKWRewardAnimationDataProvider {
 public:
  // Keeps a reference to the level's provider, not a copy, so the provider has to outlive this
  // object.
  CanvasRewardFlight(KWRewardAnimationData::IKWRewardAnimationDataProvider& level,
                     std::function<std::optional<engine::Vector3>(ShapeType)> goalAt)
      : level_(level), goalAt_(std::move(goalAt)) {}
  // Takes the level's flight data and replaces only the end point, and only for a resource that is
  // a shape. The end is the goal view's place when the level has such a goal, else the default
  // position. Other items keep the level's answer.
  KWRewardAnimationData GetRewardAnimationData(ItemType itemType, const ItemSubtype& subType,
                                               engine::Vector3 defaultPosition) override {
    KWRewardAnimationData data = level_.GetRewardAnimationData(itemType, subType, defaultPosition);
    if (const ShapeType* shape = std::get_if<ShapeType>(&subType); shape && itemType == ItemType::Resource) {
      data.EndPosition = defaultPosition;
      if (auto at = goalAt_(*shape)) data.EndPosition = *at;
    }
    return data;
  }

 private:
  KWRewardAnimationData::IKWRewardAnimationDataProvider& level_;
  std::function<std::optional<engine::Vector3>(ShapeType)> goalAt_;
};

}  // namespace

// Creates the parts in reference units, with the panels at provisional places that Lay corrects.
// The level is unknown at this time, so the click handlers look at level_ when they are pressed,
// and parts that depend on the level stay hidden or unbuilt until Init.
void LevelUIManager::BuildParts() {
  const hud::HudMetrics metrics;
  engine::Transform& root = GetGameObject().GetTransform();
  const float w = metrics.ReferenceWidth;
  // Each widget stands centred in a slot of its own, scaled to it.
  auto slot = [](const char* name, engine::Transform& parent, Size size, At at) {
    return &RectOf(*Box(name, &parent, size, at, Anchor::BottomLeft()));
  };
  // Scaled through their slot: a widget's own clips animate its own scale.
  auto scaled = [](engine::RectTransform* slot, float scale) {
    // The scale sits on the slot so that a clip which writes the widget's own scale does not undo
    // it.
    slot->SetLocalScale({scale, scale, 1});
    return slot;
  };

  // The height of 640 and the zero positions last only until the first Lay, which sets the
  // column's real place and size.
  safeRect_ = &RectOf(*Box("HudSafeRect", &root, Size{w, 640}, At{0, 0}, Anchor::BottomLeft(), Pivot{0, 0}));
  top_ = &RectOf(*Box("Top", safeRect_, Size{w, metrics.TopHeight}, At{0, 0}, Anchor::BottomLeft(), Pivot{0, 0}));
  bottom_ = &RectOf(*Box("Bottom", safeRect_, Size{w, metrics.BottomHeight}, At{0, 0}, Anchor::BottomLeft(), Pivot{0, 0}));
  AddPanel(top_->GetGameObject(), "Sprites/UI/panel_dark");
  AddPanel(bottom_->GetGameObject(), "Sprites/UI/panel_dark");

  // Top panel: moves and score | goals, level, gravity | pause and stars.
  counter_ = hud::BuildCounterUI(slot("MovesPanel", *top_, Size{104, 84}, At{60, 96}));
  scorePanel_ = hud::BuildScorePanel(slot("ScorePanel", *top_, Size{120, 40}, At{60, 26}));
  // Slot sizes are given before scaling: 232 units at 0.85 take about 197 on the panel.
  goalPanel_ = hud::BuildGoalPanel(scaled(slot("GoalsPanel", *top_, Size{232, 64}, At{214, 104}), 0.85f));
  levelNameText_ = AddText(*Box("LevelName", top_, Size{180, 24}, At{214, 52}, Anchor::BottomLeft()), 18, {1, 1, 1, 1});
  gravityIndicator_ = hud::BuildGravityIndicator(scaled(slot("GravityIndicator", *top_, Size{64, 64}, At{214, 22}), 0.5f));
  engine::GameObject* pause = Box("PauseButton", top_, Size{40, 40}, At{336, 124}, Anchor::BottomLeft());
  // The handler can be wired before Init, since it reads level_ at the moment of the click and
  // does nothing while that is null.
  AddButton(*pause, "Sprites/UI/button_blue")->OnClick().AddListener([this] {
    if (level_) level_->OnClickPause();
  });
  AddImage(*Box("Glyph", &pause->GetTransform(), Size{26, 26}, At{20, 20}, Anchor::BottomLeft()), "Sprites/UI/pause");
  engine::RectTransform* stars = scaled(&RectOf(*Box("StarBar", top_, Size{60, 220}, At{326, 8}, Anchor::BottomLeft(), Pivot{0, 0})), 0.4f);
  starBar_ = hud::BuildScoreStarBar(stars, hud::StarBarLayout{}, true);

  // Under the top panel, on a builders level only: the builders at their work.
  buildersStrip_ = &RectOf(*Box("BuildersStrip", safeRect_, Size{w, BuildersStripHeight}, At{0, 0}, Anchor::BottomLeft(), Pivot{0, 0}));
  engine::RectTransform* buildersSlot =
      scaled(&RectOf(*Box("LeftUI", buildersStrip_, Size{hud::HouselessPanelWidth, hud::HouselessPanelHeight}, At{5, 2},
                          Anchor::BottomLeft(), Pivot{0, 0})),
             BuildersPanelScale);
  buildersPanel_ = hud::BuildHouselessPanel(buildersSlot, true);
  // Hidden until Init finds events for the builders in the level's data.
  buildersStrip_->GetGameObject().SetActive(false);

  // Bottom panel: crystals and mix | boosts | shift.
  if (engine::GameObject* bar = engine::Templates::Instantiate(
          shop_views::HudBarTemplates::CrystalBar, scaled(slot("CrystalBar", *bottom_, Size{208, 72}, At{56, 86}), 0.5f)))
    crystalBar_ = bar->GetComponent<shop_views::ItemBarView>();
  mixButtonBackground_ = Box("MixButtonBackground", bottom_, Size{60, 48}, At{56, 36}, Anchor::BottomLeft());
  AddPanel(*mixButtonBackground_, "Sprites/UI/panel_dark");
  engine::GameObject* mix = Box("MixButton", &mixButtonBackground_->GetTransform(), Size{52, 40}, At{30, 24}, Anchor::BottomLeft());
  mixButton_ = AddButton(*mix, "Sprites/UI/button_green");
  // Like the pause button, this handler tests level_ when clicked, not when wired.
  mixButton_->OnClick().AddListener([this] {
    if (level_) level_->OnClickMixButton();
  });
  AddImage(*Box("Glyph", &mix->GetTransform(), Size{30, 30}, At{26, 20}, Anchor::BottomLeft()), "Sprites/UI/mix");
  engine::RectTransform* boosts = slot("BoostsPanel", *bottom_, Size{200, 80}, At{196, 55});
  AddPanel(boosts->GetGameObject(), "Sprites/UI/panel");
  // This is the order of the buttons from left to right. It does not depend on the order in which
  // a level lists its boosts.
  const item_subtypes::BoostType order[] = {item_subtypes::BoostType::GetResources,
                                            item_subtypes::BoostType::AddMoves, item_subtypes::BoostType::Dynamite};
  // The slots are centred at 36, 100 and 164. Each is 110 wide at scale 0.55, so about 60.5, which
  // leaves a gap of 3.5 between neighbours.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* go = engine::Templates::Instantiate(
        LevelBoostWidget::TemplatePath,
        scaled(slot(("Boost" + std::to_string(i)).c_str(), *boosts, Size{110, 110}, At{36.0f + 64 * i, 40}), 0.55f));
    // A slot is recorded only when its template gave a widget, so the loops over boostSlots_ need
    // no null check. A boost without a widget counts as unknown in InitBoosts.
    if (auto* widget = go ? go->GetComponent<LevelBoostWidget>() : nullptr) boostSlots_.emplace_back(order[i], widget);
  }
  // Only the place for the shift is made here; Init builds the widget when the level has a chosen
  // shift.
  shiftArea_ = scaled(slot("ShiftArea", *bottom_, Size{72, 196}, At{318, 55}), 0.5f);

  boosterFailText_ = AddText(*Box("BoosterFail", safeRect_, Size{w - 20, 30}, At{w / 2, 0}, Anchor::BottomLeft()), 18, {1, 0.95f, 0.7f, 1});
  boosterFailText_->GetGameObject().SetActive(false);

  // The combo exclamations, placed by the layout on the bottom panel: they
  // burst while a turn plays, when its buttons wait, and leave the board in sight.
  exclamations_ = hud::BuildExclamationCtrl(slot("Exclamations", *safeRect_, Size{200, 200}, At{w / 2, 50}));

  // Over everything but the dialogs: the blur of the level's end.
  engine::GameObject* blur = Box("StaticBluredScreen", &root, Size{1, 1}, At{0, 0}, Anchor::BottomLeft(), Pivot{0, 0});
  // Anchored to all four corners with no extra size, the blur covers the whole canvas, also
  // outside the safe area.
  RectOf(*blur).SetAnchors({0, 0}, {1, 1});
  RectOf(*blur).SetSizeDelta({0, 0});
  blur_ = AddImage(*blur, "Sprites/blank_white");
  blur_->SetColor({0.05f, 0.07f, 0.12f, 0.55f});
  blur->SetActive(false);

  // The dialogs: a portrait page centred in the column, scaled to fit it.
  dialogs_ = &RectOf(*Box("DialogsUI", safeRect_, Size{w, 640}, At{w / 2, 320}, Anchor::BottomLeft()));
  // The hard hat of a lost level, cracking in two over the blur.
  engine::GameObject* hat = Box("HatPieces", dialogs_, Size{128, 128}, At{w / 2, 380}, Anchor::BottomLeft());
  // Both halves share one box and one centre, so together they look like a whole hat until
  // ShowHatCrack moves them apart.
  hatLeft_ = &RectOf(*Box("Left", &hat->GetTransform(), Size{128, 128}, At{64, 64}, Anchor::BottomLeft()));
  hatRight_ = &RectOf(*Box("Right", &hat->GetTransform(), Size{128, 128}, At{64, 64}, Anchor::BottomLeft()));
  AddImage(hatLeft_->GetGameObject(), "Sprites/UI/hat_half_left");
  AddImage(hatRight_->GetGameObject(), "Sprites/UI/hat_half_right");
  hat->SetActive(false);

  // The goals dialog destroys itself after it has left, so later code reads this reference through
  // Get and checks it.
  tasksDialog_ = hud::BuildLevelTasksDialog(dialogs_);
  trailPool_ = hud::MakeGoalTrailPool(&GetGameObject().GetTransform());
  pauseDialog_ = hud::BuildPauseDialog(dialogs_);
  pauseDialog_->Init(commonData_);
  pauseDialog_->GetGameObject().SetActive(false);

  // The win and chest dialogs draw on a canvas of their own, over the HUD.
  winCanvas_ = win_dialogs::BuildDialogCanvas(GetTransform().Parent());
  builtDialog_ = win_dialogs::InstantiateBuiltDialog(winCanvas_);
  chestDialog_ = win_dialogs::InstantiateRewardDialogChests(winCanvas_);
  chestOpener_ = GetGameObject().AddComponent<RewardChestOpener>();

  // The moves offer is a part of the scene; the plain fail dialogs load on
  // need. Their templates are drawn on a page twice as fine as this one.
  failDialogs_ = &RectOf(*Box("FailDialogsUI", dialogs_, Size{2 * w, 1280}, At{w / 2, 320}, Anchor::BottomLeft()));
  // Half scale brings the page of 2w by 1280 back to w by 640, the size of the dialogs' page.
  failDialogs_->SetLocalScale({0.5f, 0.5f, 1});
  movesOffer_ = framework::ViewTemplates::Instantiate<ShopConfirmFailDialogMoves>(fail_dialogs::OfferTemplate, failDialogs_);

  // The boost packs' dialog on the fail dialogs' page; the shop screen, laid
  // out on the HUD's own page, over every dialog: the moves offer opens it.
  shopScreen_ = engine::Templates::Instantiate<ShopDonationView>(shop_screen::ShopDonationViewPrefab, dialogs_);
  if (shopScreen_) {
    // Ten above the moves offer, so that a shop opened from the offer is drawn over it.
    shopScreen_->InitialSortingOrder = fail_dialogs::OfferSortingOrder + 10;
    if (shopScreen_->canvas) shopScreen_->canvas->SetSortingOrder(shopScreen_->InitialSortingOrder);
  }
  boostPacks_ = engine::Templates::Instantiate<ShopConfirmMultipleDialog>(shop_dialogs::MultipleDialogPrefab, failDialogs_);
  // The replay card and the lives it offers when none is left, as on the map.
  levelCard_ = engine::Templates::Instantiate<level_menu::LevelCardPanel>(level_menu::LevelCardPrefab, dialogs_);
  livesDialog_ = engine::Templates::Instantiate<ShopConfirmDialogLife>(shop_dialogs::LifeDialogPrefab, dialogs_);
  // Cards and dialogs built here stay inactive until something asks for them.
  if (levelCard_) levelCard_->GetGameObject().SetActive(false);
  if (livesDialog_) livesDialog_->GetGameObject().SetActive(false);

  // The general and the shop's message dialogs; an open one blocks the board.
  auto message = [this](const char* name) -> framework::MessageDialog* {
    auto* dialog = framework::DialogTemplates::InstantiateMessageDialog(dialogs_, name, 1, LanguageManager::GetInstance());
    // A missing template gives null, and the users of both message dialogs check for that.
    if (!dialog) return nullptr;
    RectOf(dialog->GetGameObject()).SetAnchoredPosition({hud::HudMetrics{}.ReferenceWidth / 2, 640});
    dialog->Init(&commonData_, [this] { BlockBoard(true); }, [this] { BlockBoard(false); });
    return dialog;
  };
  messageDialog_ = message("MessageDialog");
  shopMessageDialog_ = message("ShopMessageDialog");
  internetChecker_ = GetGameObject().AddComponent<InternetChecker>();
  // The adapter comes before the helper, which is given a plain pointer to it. It stays null when
  // the shop's message dialog is missing.
  if (shopMessageDialog_) shopMessageAdapter_ = std::make_unique<ShopMessageDialogAdapter>(*shopMessageDialog_);
  // The helper does the shop's work for this scene. The displayer methods further down add the
  // blocking of the board and the level number, then forward to it.
  shopHelper_ = std::make_unique<ShopDisplayerHelper>(internetChecker_, shopMessageAdapter_.get(), shopScreen_,
                                                      &commonData_, nullptr);

  // The ad offer, the overlay over a show and the desktop video, above the rest.
  // Each sits in the middle of the page.
  auto adView = [this](const char* path) {
    // An ad view is switched off as soon as it is made. A template that cannot be made leaves its
    // pointer null.
    engine::GameObject* go = engine::Templates::Instantiate(path, dialogs_);
    if (go) go->SetActive(false);
    return go;
  };
  if (auto* go = adView(ad_views::AdDialogTemplate)) adDialog_ = go->GetComponent<AdDialog>();
  if (auto* go = adView(ad_views::AdLoadingTemplate)) adLoading_ = go->GetComponent<AdLoadingView>();
  if (auto* go = adView(ad_views::DesktopAdTemplate)) desktopAd_ = go->GetComponent<DesktopAdView>();
  AdsManagerDisplayerHelper::Parts adParts;
  adParts.internetChecker = internetChecker_;
  adParts.messageDialog = messageDialog_;
  adParts.adDialog = adDialog_;
  adParts.loadingView = adLoading_;
  adParts.desktopAdView = desktopAd_;
  adParts.commonData = &commonData_;
  // The dispatcher is added to this object, so it lives as long as the HUD does.
  adParts.dispatcher = GetGameObject().AddComponent<MainThreadDispatcher>();
  SetUpAdsHelper(std::move(adParts), nullptr);

  // The hint tour's dialogs on the dialogs' page, and the tutorials' presenter.
  hintDialog_ = hints::BuildHintDialog(*dialogs_, true);
  addHintDialog_ = hints::BuildHintDialog(*dialogs_, false);
  startHintDialog_ = hints::BuildStartHintDialog(*dialogs_);
  // Built last, since it is given this manager together with the root, the safe area, the board
  // and the camera.
  scenarioHud_ = std::make_unique<LevelScenarioHud>(*this, root, *safeRect_, board_.Get(), camera_.Get());
}

// When the hint tour stops, the added hint for the place named in the level's data gets its turn.
void LevelUIManager::OnStopShowHints() {
  if (level_) StartShowAddHint(level_->Data().AddHintPlace);
}

// Blocks only the physics raycasts, that is presses on the board. The raycasts of the UI have a
// switch of their own, which ShowCantActivateBoost also uses.
void LevelUIManager::BlockBoard(bool block) {
  if (level_) level_->SetBlockPhysicsRaycastInput(block);
}

// Looks in the top panel first, then the bottom one, then the whole safe area, and returns the
// first match or null. The cast relies on the found object having a RectTransform, as the boxes
// built here do.
engine::RectTransform* LevelUIManager::Part(const char* name) const {
  for (engine::RectTransform* panel : {top_, bottom_, safeRect_}) {
    if (!panel) continue;
    if (engine::GameObject* go = panel->GetGameObject().FindChild(name))
      return static_cast<engine::RectTransform*>(&go->GetTransform());
  }
  return nullptr;
}

// A missing or hidden part gives an empty rectangle. Otherwise the result is in screen pixels, as
// in the layout.
engine::Rect LevelUIManager::ScreenRectOf(const char* name) const {
  engine::RectTransform* rt = Part(name);
  if (!rt || !rt->GetGameObject().ActiveInHierarchy()) return {};
  engine::Vector3 corners[4];
  rt->GetWorldCorners(corners);
  // Overlay canvas space is screen pixels.
  const float x0 = std::min(corners[0].x, corners[2].x), x1 = std::max(corners[0].x, corners[2].x);
  // Corners 0 and 2 lie opposite each other. Taking the smaller and larger value keeps width and
  // height from going negative if a part is mirrored.
  const float y0 = std::min(corners[0].y, corners[2].y), y1 = std::max(corners[0].y, corners[2].y);
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// The centre of a shown part of the HUD, in its canvas's (screen) space.
std::optional<engine::Vector3> CentreOf(engine::Transform* transform) {
  // The cast also turns a null transform, or one that is no RectTransform, into null, so all three
  // cases end as no position.
  auto* rt = dynamic_cast<engine::RectTransform*>(transform);
  if (!rt || !rt->GetGameObject().ActiveInHierarchy()) return std::nullopt;
  engine::Vector3 corners[4];
  rt->GetWorldCorners(corners);
  // The middle of the diagonal is the centre: corners at (100, 40) and (180, 80) give (140, 60).
  return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

// Gives a place on the screen, or nothing when the target does not exist or is hidden. The caller
// has to handle the empty answer.
std::optional<engine::Vector3> LevelUIManager::RewardTargetPosition(RewardTarget target) const {
  switch (target) {
    case RewardTarget::CrystalBar:
      return crystalBar_ ? CentreOf(&crystalBar_->GetTransform()) : std::nullopt;
    case RewardTarget::BoardCentre: {
      // Before the first layout the board has no known rectangle on the screen, so there is no
      // centre to give.
      if (!laidOut_) return std::nullopt;
      const engine::Vector2 centre = layout_.Board.Center();
      return engine::Vector3{centre.x, centre.y, 0};
    }
    case RewardTarget::ShiftWidget:
      return shiftWidget_ ? CentreOf(&shiftWidget_->GetTransform()) : std::nullopt;
    case RewardTarget::MovesWidget:
      return counter_ ? CentreOf(&counter_->GetTransform()) : std::nullopt;
  }
  return std::nullopt;
}

// Binds the built parts to one level. The order matters: the shared services are filled first
// because the dialogs below are initialised with them, the builders' flag is set before the layout
// because it changes the top panel's height, and the layout comes last.
void LevelUIManager::Init(LevelGameCtrl& level) {
  level_ = &level;
  // This class serves as the sound service of the dialogs; its methods pass the calls on to the
  // sound manager.
  commonData_.SoundManager = this;
  commonData_.LanguageManager = &LanguageManager::GetInstance();
  commonData_.ShopManager = &ShopManager::GetInstance();
  // Every process manager but the quests, which the board never shows.
  commonData_.HintManager = &HintManager::GetInstance();
  commonData_.StoryManager = &StoryManager::GetInstance();
  commonData_.KWPlugins = &KWPlugins::GetInstance();
  // From here on the shop shows itself through this scene.
  ShopManager::GetInstance().OnDisplayerSceneInited(this);
  AdsManager::GetInstance().OnDisplayerSceneInited(this);
  commonData_.SaveManager = &SaveManager::GetInstance();
  // The ad offer is optional, like the crystal bar, the shop screen, the lives dialog, the level
  // card and the moves offer below. Each is set up only if its template could be made.
  if (adDialog_) adDialog_->Init(&commonData_, this);
  // Its label is in the player's language only once the services are known.
  counter_->Init(commonData_);
  const ::Level& current = level.Level();
  const LevelData& data = level.Data();
  auto& language = LanguageManager::GetInstance();
  levelNameText_->SetText(language.GetFormattedTextArgs(LanguageManager::TextPlace::LEVEL_NAME, true,
                                                        Level::DefineGlobalLevelNumberById(current.Id())));
  // The star bar needs the level's score limits. It is initialised with them before it is given
  // the current score and stages.
  if (data.LevelScoreData) {
    starBar_->Init(*data.LevelScoreData, &commonData_);
    starBar_->Change(current.Score(), current.Stages());
  }
  auto& player = Player::GetInstance();
  if (crystalBar_ && crystalBar_->ItemWidget) {
    crystalBar_->ItemWidget->Init(this);
    const ItemSubtype crystal{ItemType::Crystal};
    crystalBar_->ItemWidget->Change(ItemType::Crystal,
                                    shop_views::ItemViewUtils::ScreenSpriteState(
                                        player.DefineItemManager(crystal).GetItemWidgetSpriteState(crystal)));
    // Shows the starting count. Later changes arrive through OnChangeCrystalCount once
    // RegisterItems has added the observer.
    crystalBar_->ItemWidget->ShowCount(player.CrystalCtrl().Count());
  }
  pauseDialog_->SetObserver(this);
  hintDialog_->Init(this, &commonData_);
  addHintDialog_->Init(this, &commonData_);
  startHintDialog_->Init(this, this);
  // The controller works with the two dialogs that were initialised just above, the hint's own and
  // the one for added hints.
  HintController::Init(&HintManager::GetInstance(), hintDialog_, HintManager::HintArena::LEVEL_CARD, 0, addHintDialog_, 0);
  SetStartHintDialog(startHintDialog_);
  if (shopScreen_) {
    shopScreen_->Init(&player, this, this, &commonData_);
    shopScreen_->Hide();
  }
  if (boostPacks_) {
    boostPacks_->Init(&player, this, this, &commonData_);
    boostPacks_->SetListener(this);
    boostPacks_->Hide();
  }
  if (livesDialog_) {
    livesDialog_->Init(&player, this, this, &commonData_);
    livesDialog_->ShoppingPlace = ShoppingPlace::LivesDialog;
    // The lives dialog and the moves offer are the two dialogs here that are also given the ads
    // manager.
    livesDialog_->InitAdv(&AdsManager::GetInstance(), true);
    livesDialog_->GetGameObject().SetActive(false);
  }
  // Runs the replay card for this scene. The lives dialog goes in as a pointer that may be null,
  // and the OnLevelCard methods below forward to this helper.
  levelCardHelper_ = std::make_unique<level_menu::LevelCardDisplayerHelper>(this, &commonData_, &player, livesDialog_, this);
  levelCardHelper_->AdsManagerDisplayer = this;
  if (levelCard_) {
    levelCard_->Init(&player, &commonData_, this);
    levelCard_->GetGameObject().SetActive(false);
  }
  if (movesOffer_) {
    // The offer's tweens go into the HUD's own container, which OnDestroyScene disposes of.
    movesOffer_->TweenContainer = &tweens_;
    movesOffer_->Init(&player, this, this, &commonData_);
    movesOffer_->InitAdv(&AdsManager::GetInstance(), true);
    movesOffer_->SetObserver(this);
    movesOffer_->Hide();
  }
  // The provider and the factory are members because the built dialog and the chest opener receive
  // plain pointers to them.
  spriteProvider_ = std::make_unique<framework::SpriteProvider>(&player);
  itemViewFactory_ = std::make_unique<shop_views::ItemViewFactory>(
      &player, std::string(shop_views::ItemViewTemplates::ItemView),
      std::string(shop_views::ItemViewTemplates::MovesPackItemView),
      std::string(shop_views::ItemViewTemplates::BoosterItemView), &language);
  // The level comes in twice: as the data of the current level, and as the controller the dialog
  // talks to.
  builtDialog_->Init(current, &commonData_, board_.Get(), &player, spriteProvider_.get(), level,
                     framework::SoundManager::GetInstance());
  // The claimed rewards fly to where the level shows them.
  if (auto* rewards = builtDialog_->rewardsContainer.Get()) rewards->SetRewardAnimationDataProvider(&level);
  chestOpener_->Init(board_.Get(), itemViewFactory_.get(), this);
  chestDialog_->Init(&language, this, chestOpener_, LanguageManager::TextPlace::L_OPEN_CHEST_PROMPT);
  if (level.IsKingLevel()) {
    // No way into the shop from the crystal bar, and no boosts but those the
    // level lists: a king level that teaches a boost hands it out, and its
    // tutorial needs the button to tap.
    if (data.BoostTypes.empty()) Part("BoostsPanel")->GetGameObject().SetActive(false);
    else InitBoosts(data.BoostTypes);
    if (crystalBar_ && crystalBar_->ItemWidget && crystalBar_->ItemWidget->counterTextButtonView)
      crystalBar_->ItemWidget->counterTextButtonView->Hide();
  } else {
    // An ordinary level shows its listed boosts, and a shift widget only when a shift was chosen.
    // Without one shiftWidget_ stays null, and the shift methods do nothing.
    InitBoosts(data.BoostTypes);
    if (auto shift = level.ChosenShiftData()) {
      shiftWidget_ = hud::BuildShiftMoveWidget(shiftArea_);
      if (shiftWidget_) shiftWidget_->Init(this);
    }
  }
  // One part with a filled list of builder events is enough to show the strip; a list that exists
  // but is empty does not count.
  buildersShown_ = std::any_of(data.PartDataList.begin(), data.PartDataList.end(), [](const LevelData::PartData& part) {
    return part.EventsBuildersData && !part.EventsBuildersData->empty();
  });
  buildersStrip_->GetGameObject().SetActive(buildersShown_);
  if (buildersShown_) {
    // The panel gets a plain pointer, so the flight object is kept in a member. It asks for the
    // goal's view at each flight, as the goals are not set yet when it is made.
    buildersFlight_ = std::make_unique<CanvasRewardFlight>(level, [this](ShapeType type) -> std::optional<engine::Vector3> {
      RequiredResourceView* view = GoalView(type);
      if (!view) return std::nullopt;
      engine::Vector3 corners[4];
      static_cast<engine::RectTransform&>(view->GetTransform()).GetWorldCorners(corners);
      return engine::Vector3{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
    });
    buildersPanel_->Init(&player, board_.Get(), buildersFlight_.get(), this, current.ZoneId());
    buildersPanel_->Show();
  }
  // Forces a full layout even if the screen and the board are as before, because the builders'
  // strip may have changed the height of the top panel.
  laidOut_ = false;
  Lay();
}

void LevelUIManager::SetupBuildersItemEffectManager(KWRewardBuildersItemEffectManager& manager) {
  // On a level without builders the panel exists but was never initialised, so it is left alone.
  if (buildersShown_) buildersPanel_->SetupBuildersItemEffectManager(manager);
}

EventsOfBuildersCtrl::IViewObserver* LevelUIManager::BuildersView() { return BuildersPanel(); }

// Converts the centre of the order's picture from screen pixels to the board's world, with z set
// to 0 for the board's plane. Without a panel, picture or camera the result is the zero vector.
engine::Vector3 LevelUIManager::GetOrderForBuilderPosition() const {
  LeftUIHouselessView* panel = BuildersPanel();
  engine::Camera* camera = camera_.Get();
  if (!panel || !panel->requiredResourceView || !camera) return {};
  // Where the order's picture stands on screen, in the board's world.
  engine::Vector3 corners[4];
  static_cast<engine::RectTransform&>(panel->requiredResourceView->GetTransform()).GetWorldCorners(corners);
  engine::Vector3 world =
      camera->ScreenToWorldPoint({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0});
  world.z = 0;
  return world;
}

// Checks the whole list before it touches a widget, so a list with too many or unknown boosts
// throws and leaves the buttons unchanged. An empty list is allowed and hides the panel.
void LevelUIManager::InitBoosts(const std::vector<item_subtypes::BoostType>& types) {
  if (types.size() >= 4) throw std::invalid_argument("Max count of icons: 3");
  for (auto type : types) {
    const bool known = std::any_of(boostSlots_.begin(), boostSlots_.end(), [type](const auto& p) { return p.first == type; });
    if (!known) throw std::invalid_argument("There are unknown boost types!");
  }
  Part("BoostsPanel")->GetGameObject().SetActive(!types.empty());
  auto& boosts = Player::GetInstance().Inventory().BoostsMng();
  // Every slot is filled, not only the allowed ones. With a list of just Dynamite, the other two
  // buttons still get their type and sprite but no observer, no count and no entry in
  // boostToWidget_, so later count changes pass them by.
  for (auto& [type, widget] : boostSlots_) {
    const bool allowed = std::find(types.begin(), types.end(), type) != types.end();
    widget->Init(allowed ? this : nullptr);
    widget->Change(type, shop_views::ItemViewUtils::ScreenSpriteState(boosts.GetItemWidgetSpriteState(ItemSubtype{type})));
    widget->ShowAllowability(allowed);
    if (allowed) {
      boostToWidget_[type] = widget;
      widget->ShowCount(boosts.GetItemCount(ItemSubtype{type}));
    }
  }
}

// Places the HUD for the current screen and then moves the camera so that the board fits its share
// of it. It runs each frame, so it returns early when nothing has changed.
void LevelUIManager::Lay() {
  const engine::Vector2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
  // A window without a size would give a useless scale; the layout waits for a later frame.
  if (screen.x <= 0 || screen.y <= 0) return;
  board_view::DrawnGridView* board = board_.Get();
  const engine::Rect boardWorld =
      board && board->SpriteRenderer() ? board->SpriteRenderer()->Bounds() : engine::Rect{0, 0, 1, 1};
  // Only a new screen, safe area or board moves anything.
  const engine::Rect safe = engine::Screen::SafeArea();
  if (laidOut_ && screen == laidScreen_ && safe == laidSafe_ && boardWorld == laidBoard_) return;
  // The inputs are remembered before the work starts, and the comparison above uses them in the
  // next frame.
  laidOut_ = true;
  laidScreen_ = screen;
  laidSafe_ = safe;
  laidBoard_ = boardWorld;
  hud::HudMetrics metrics;
  // The strip's height is added to the top panel's, so the layout reserves room for both and the
  // board moves down by that much.
  const float strip = buildersShown_ ? BuildersStripHeight : 0.0f;
  metrics.TopHeight += strip;
  layout_ = hud::LayOut(screen, safe, {boardWorld.width, boardWorld.height}, metrics);
  // The layout is in screen pixels, but the canvas's children are placed in units of this scale.
  // At scale 2 a column 720 pixels wide is 360 units.
  const float k = layout_.Scale;
  if (auto* scaler = scaler_.Get()) scaler->SetConstantScale(k);
  const engine::Vector2 column{layout_.Column.width / k, layout_.Column.height / k};
  safeRect_->SetAnchoredPosition({layout_.Column.x / k, layout_.Column.y / k});
  safeRect_->SetSizeDelta(column);
  // The strip takes the lowest part of the reserved area and the panel stands above it, so the
  // panel is raised by the strip's height. With no strip both use the same base line.
  top_->SetAnchoredPosition({0, (layout_.Top.y - layout_.Column.y) / k + strip});
  buildersStrip_->SetAnchoredPosition({0, (layout_.Top.y - layout_.Column.y) / k});
  bottom_->SetAnchoredPosition({0, (layout_.Bottom.y - layout_.Column.y) / k});
  // The dialogs' page stays whole on a short column.
  const float page = std::min(1.0f, column.y / 640.0f);
  dialogs_->SetAnchoredPosition({column.x / 2, column.y / 2});
  dialogs_->SetLocalScale({page, page, 1});
  // A little below the panel's middle: the exclamation rises as it shows.
  const engine::Vector2 bottomCentre{(layout_.Bottom.Center().x - layout_.Column.x) / k,
                                     (layout_.Bottom.Center().y - layout_.Column.y) / k - 6};
  // The slot is moved, not the exclamation itself, whose own position is left to its animation.
  RectOf(exclamations_->GetGameObject().GetTransform().Parent()->GetGameObject()).SetAnchoredPosition(bottomCentre);
  RectOf(boosterFailText_->GetGameObject())
      .SetAnchoredPosition({column.x / 2, (layout_.Bottom.YMax() - layout_.Column.y) / k + 24});

  engine::Camera* camera = camera_.Get();
  // The HUD can be laid out without a board or a camera, but the camera cannot be placed without
  // both.
  if (!camera || !board) return;
  const hud::CameraPlacement place = hud::PlaceCamera(boardWorld, layout_.Board, screen);
  auto& t = camera->GetTransform();
  // Only x and y follow the layout; z stays, so the camera keeps its distance from the board.
  t.SetPosition({place.Centre.x, place.Centre.y, t.Position().z});
  camera->SetOrthographicSize(place.OrthographicSize);
}

void LevelUIManager::MeasureHudAndGridView() { Lay(); }

// Runs after the frame's ordinary updates, so the layout sees the size the board has at the end of
// them.
void LevelUIManager::LateUpdate() {
  Lay();
  // The ad dialogs' availability, polled in real time (also while time stands still).
  AdsManager::GetInstance().AdsChecker().Update(engine::Time::UnscaledDeltaTime());
}

// Adds the HUD to the item, score and crystal observers. The score bars join once, guarded by
// scoreObserved_, and not at all on a king level.
void LevelUIManager::RegisterItems() {
  if (!level_) return;
  RegisterItemObservers(*level_);
  if (!level_->IsKingLevel() && !scoreObserved_) {
    level_->GameStateCtrl().ScoreCtrl().AddObserver(starBar_);
    level_->GameStateCtrl().ScoreCtrl().AddObserver(scorePanel_);
    scoreObserved_ = true;
  }
  Player::GetInstance().CrystalCtrl().AddObserver(this);
}

// Undoes RegisterItems. The flag, not the kind of level, decides whether the score bars are
// removed, so a call without an earlier registration leaves the score alone.
void LevelUIManager::UnregisterItems() {
  UnregisterItemObservers();
  if (level_ && scoreObserved_) {
    level_->GameStateCtrl().ScoreCtrl().RemoveObserver(starBar_);
    level_->GameStateCtrl().ScoreCtrl().RemoveObserver(scorePanel_);
  }
  scoreObserved_ = false;
  // The player's data may not be initialised when this runs, and the crystal counter is reached
  // only if it is.
  if (Player::GetInstance().IsInitialized()) Player::GetInstance().CrystalCtrl().RemoveObserver(this);
}

// Takes the scene apart. The observers go first, so no count or score change reaches a part that
// is already disposed of; then the shop and the ads lose this displayer, and the tweens and
// widgets are closed.
void LevelUIManager::OnDestroyScene() {
  UnregisterItems();
  if (HintFingerCtrl* finger = scenarioHud_->HintFinger()) finger->DestroyTweens();
  ShopManager::GetInstance().ResetDisplayer();
  LeaveAdsManager();
  tweens_.Dispose();
  // Mirrors Init, which showed the panel under the same condition.
  if (buildersShown_) buildersPanel_->Hide();
  for (auto& [type, view] : goalViews_)
    if (RequiredResourceView* v = view.Get()) v->Dispose();
  if (shiftWidget_) shiftWidget_->OnDestroyScene();
  if (movesOffer_) movesOffer_->Dispose();
  if (livesDialog_) livesDialog_->Dispose();
  if (levelCard_) levelCard_->OnDestroyScene();
  if (scorePanel_) scorePanel_->Dispose();
  if (starBar_) starBar_->Dispose();
}

// Creates a view and a landing slot for each goal. It must run while the goals dialog still
// exists, since the views start there and fly to the slots when it leaves. Too many goals or a
// dialog already gone throws.
void LevelUIManager::SetRequiredResources(const RequiredResourceManager::ResourceList& goals) {
  if (goals.size() > static_cast<std::size_t>(hud::GoalPanelSlots)) throw std::invalid_argument("Max count of icons: 3");
  ::LevelTasksDialog* dialog = tasksDialog_.Get();
  if (!dialog) throw std::logic_error("the goals dialog is gone before the goals were set");
  // Must come before the goals are placed, because Init empties the dialog's map of views.
  dialog->Init(goalPanel_, &tweens_, trailPool_.get(), &commonData_);
  goalViews_.clear();
  // One landing slot per goal, centred in the HUD's goal panel.
  while (goalPanel_->ChildCount() > 0) {
    engine::Transform* child = goalPanel_->GetChild(goalPanel_->ChildCount() - 1);
    // Detaching lowers the child count at once, so the loop ends no matter when the object is
    // really destroyed.
    child->SetParent(nullptr, false);
    engine::Destroy(&child->GetGameObject());
  }
  // Centres the row: in a panel 200 wide with a spacing of 60, three goals stand at 40, 100 and
  // 160, and a single goal at 100.
  const float first = goalPanel_->SizeDelta().x / 2 - hud::GoalSlotSpacing * (static_cast<float>(goals.size()) - 1) / 2;
  int i = 0;
  for (const auto* goal : goals) {
    engine::GameObject* landing = engine::RectTransform::CreateObject("Slot" + std::to_string(i), goalPanel_);
    auto& rt = RectOf(*landing);
    // Anchored to the middle of the left edge, so the x computed above counts from the panel's
    // left side.
    rt.SetAnchors({0, 0.5f}, {0, 0.5f});
    rt.SetAnchoredPosition({first + hud::GoalSlotSpacing * static_cast<float>(i), 2});
    // Counted up before the skips below, so the next slot keeps its place even when a view could
    // not be made.
    ++i;
    RequiredResourceView* view =
        hud::BuildRequiredResourceView(dialogs_, board_ ? board_->ShapeSprite(goal->Type) : nullptr);
    if (!view) continue;
    // A view the dialog does not take is destroyed and not recorded, so no later update looks for
    // it.
    if (!hud::PlaceTaskGoal(*dialog, goal->Type, *view)) {
      engine::Destroy(&view->GetGameObject());
      continue;
    }
    goalViews_[goal->Type] = view;
    // Shows the starting amount with a delta of 0, as nothing has been collected by this call.
    view->ShowRemain(goal->CurrentRemain(), 0);
  }
  // The moves offer shows the same goals.
  if (movesOffer_) movesOffer_->InitRequiredResources(goalPanel_, trailPool_.get(), dialog->RequiredResourceToView());
}

// Returns null for a shape that is no goal of this level and for a view that has been destroyed.
// The methods that use it check for both in one test.
RequiredResourceView* LevelUIManager::GoalView(ShapeType type) const {
  auto it = goalViews_.find(type);
  return it == goalViews_.end() ? nullptr : it->second.Get();
}

ILevelTasksDialog& LevelUIManager::TasksDialog() {
  // A reference cannot be empty, so a dialog that has already destroyed itself is reported by an
  // exception.
  if (::LevelTasksDialog* dialog = tasksDialog_.Get()) return *dialog;
  throw std::logic_error("the goals dialog was asked for after it had gone");
}

void LevelUIManager::ShowRequiredResourceRemain(const RequiredResourceManager::RequiredResource& goal, int32_t delta) {
  if (RequiredResourceView* view = GoalView(goal.Type)) view->ShowRemain(goal.CurrentRemain(), delta);
}

void LevelUIManager::ShowRequiredResourceAvailableState(ShapeType type, bool available) {
  if (RequiredResourceView* view = GoalView(type)) view->SetIsAvailable(available);
}

// Without the goal's view or a camera the result is the zero vector, which a caller cannot tell
// from a goal that really stands there.
engine::Vector3 LevelUIManager::GetRequiredResourcePosition(ShapeType type) const {
  RequiredResourceView* view = GoalView(type);
  engine::Camera* camera = camera_.Get();
  if (!view || !camera) return {};
  // The view's screen centre (overlay canvas space is screen pixels) in the
  // board's world: where pieces flying to that goal land.
  engine::Vector3 corners[4];
  static_cast<engine::RectTransform&>(view->GetTransform()).GetWorldCorners(corners);
  const engine::Vector3 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
  engine::Vector3 world = camera->ScreenToWorldPoint(centre);
  world.z = 0;
  return world;
}

// Switches the background, which is the button's parent, so the frame and the button vanish
// together.
void LevelUIManager::SetActiveMixButton(bool active) { mixButtonBackground_->SetActive(active); }
void LevelUIManager::SetMixButtonInteractable(bool interactable) { mixButton_->SetInteractable(interactable); }
bool LevelUIManager::MixButtonInteractable() const { return mixButton_->Interactable(); }

void LevelUIManager::ShowCombo(int32_t matches) {
  if (exclamations_) exclamations_->ShowComboExclamation(matches);
}

// ---- the widgets' reports

void LevelUIManager::OnPointerDownItemWidget(LevelBoostWidget& widget) { widget.PlayTap(); }

void LevelUIManager::ActivateBoost(item_subtypes::BoostType type) {
  // The button's clip starts before the delayed activation is launched. A boost without an allowed
  // widget skips the clip but is still activated.
  if (LevelBoostWidget* widget = BoostWidget(type)) widget->PlayActivateAnim();
  ActivateBoostLater(*this, type);
}

void LevelUIManager::SetBoostActivation(item_subtypes::BoostType type, bool activated) {
  if (LevelBoostWidget* widget = BoostWidget(type)) widget->ShowActivation(activated);
}
void LevelUIManager::OnPointerUpItemWidget(LevelBoostWidget&) {}

// Plays the choice sound and the boost's own sound, then leaves the decision to the level. The
// sounds come even if the level refuses the boost.
void LevelUIManager::OnClickItemWidget(LevelBoostWidget& widget) {
  PlayChoiceSound();
  if (auto* sound = framework::SoundManager::GetInstance()) sound->PlayBoostSound(widget.Type());
  if (level_) level_->OnClickItemWidgetBoost(widget.Type());
}

// The boost packs dialog's shown and closed events are the level's analytics.
void LevelUIManager::OnShopConfirmMultipleDialogOpened(const ItemSubtype& itemType) {
  if (const auto* boost = std::get_if<item_subtypes::BoostType>(&itemType); boost && level_)
    level_->OnShopConfirmMultipleDialogOpened(*boost);
}

void LevelUIManager::OnShopConfirmMultipleDialogClosed(const ItemSubtype& itemType) {
  if (const auto* boost = std::get_if<item_subtypes::BoostType>(&itemType); boost && level_)
    level_->OnShopConfirmMultipleDialogClosed(*boost);
}

// Buy more of this boost.
void LevelUIManager::OnClickItemWidgetCounter(LevelBoostWidget& widget) {
  PlayClickButtonSound();
  if (!boostPacks_) return;
  // The one dialog serves each boost, so it is set to this button's type before it is shown.
  boostPacks_->Change(ItemSubtype{widget.Type()}, nullptr, nullptr);
  ShowShopConfirmDialog(*boostPacks_);
}

// The general item widgets react only to their counter; the other three reports are empty because
// the interface asks for them.
void LevelUIManager::OnPointerDownItemWidget(shop_views::ItemWidget&) {}
void LevelUIManager::OnPointerUpItemWidget(shop_views::ItemWidget&) {}
void LevelUIManager::OnClickItemWidget(shop_views::ItemWidget&) {}

void LevelUIManager::OnClickItemWidgetCounter(shop_views::ItemWidget& widget) {
  PlayClickButtonSound();
  // Only the crystal counter leads to the shop. Another item's counter just clicks.
  if (widget.Type() == ItemType::Crystal) ShowShopDonationDialog(false);
}

void LevelUIManager::OnChangeCrystalCount(CrystalCtrl& ctrl) {
  if (crystalBar_ && crystalBar_->ItemWidget) crystalBar_->ItemWidget->ShowCount(ctrl.Count());
}

void LevelUIManager::OnChangeItemCount(BoostCtrl& ctrl) {
  // A boost the level does not allow has no entry in the map, so its change is ignored. The two
  // methods below rely on the same rule.
  if (auto it = boostToWidget_.find(ctrl.Type); it != boostToWidget_.end()) it->second->ShowCount(ctrl.Count());
}

void LevelUIManager::OnChangeItemAvailability(BoostCtrl& ctrl) {
  if (auto it = boostToWidget_.find(ctrl.Type); it != boostToWidget_.end()) it->second->ShowAvailability(ctrl.Availabled());
}

void LevelUIManager::OnChangeItemEnable(BoostCtrl& ctrl) {
  if (auto it = boostToWidget_.find(ctrl.Type); it != boostToWidget_.end()) it->second->SetEnabled(ctrl.Enabled());
}

void LevelUIManager::OnClickShift() {
  PlayClickButtonSound();
  if (!level_) return;
  // The shift is activated first and then counted for the analytics, as one use.
  level_->ShiftCtrl().Activate();
  level_->EnqueueBoosterUsedEvent("Shift", std::nullopt, 1);
}

void LevelUIManager::OnClickContinuePauseDialog() {
  if (level_) level_->OnClickContinuePauseDialog();
}
void LevelUIManager::OnClickSoundOnPauseDialog() {
  if (level_) level_->OnClickSoundOnPauseDialog();
}
void LevelUIManager::OnClickSoundOffPauseDialog() {
  if (level_) level_->OnClickSoundOffPauseDialog();
}
void LevelUIManager::OnClickQuitPauseDialog() {
  if (level_) level_->OnClickQuitPauseDialog();
}
void LevelUIManager::OnClickReplayPauseDialog() {
  // Replay does not restart at once: it opens the level card, and StartLevel restarts when the
  // player presses play there.
  if (level_) level_->ShowReplayLevelCard();
}

// Seconds left of the button's running clip, or 0 when the boost has no allowed widget, the widget
// has no animator or nothing plays.
float LevelUIManager::BoostAnimationRemain(item_subtypes::BoostType type) const {
  auto it = boostToWidget_.find(type);
  if (it == boostToWidget_.end() || !it->second->animator) return 0.0f;
  return it->second->animator->IsPlaying() ? it->second->animator->TimeLeft() : 0.0f;
}

// Without an allowed AddMoves button there is no clip to wait for, so the delay is 0.
// UseClipDuration follows the same rule.
float LevelUIManager::AddMovesDelayDuration() const {
  auto it = boostToWidget_.find(item_subtypes::BoostType::AddMoves);
  return it == boostToWidget_.end() ? 0.0f : it->second->GetAddMovesDelayDuration();
}

float LevelUIManager::UseClipDuration() const {
  auto it = boostToWidget_.find(item_subtypes::BoostType::AddMoves);
  return it == boostToWidget_.end() ? 0.0f : it->second->GetUseClipDuration();
}

// Blocks both the UI and the board while the message is shown, and schedules the release of both.
void LevelUIManager::ShowCantActivateBoost(item_subtypes::BoostType type) {
  if (!level_) return;
  level_->SetBlockUIRaycastInput(true);
  level_->SetBlockPhysicsRaycastInput(true);
  ShowBoosterFail(BoosterFailTextId);
  // The longer of the two times counts: with 0.8 seconds left of the clip and a message of 2
  // seconds, input returns after 2.
  StartRoutine(UnblockInputLater(std::max(BoostAnimationRemain(type), BoosterFailSeconds)));
}

// Shows the text, starts the timer that hides it, and returns the time it stays, so a caller can
// wait for it.
float LevelUIManager::ShowBoosterFail(int32_t textId) {
  boosterFailText_->SetText(LanguageManager::GetInstance().GetText(textId, true));
  boosterFailText_->GetGameObject().SetActive(true);
  StartRoutine(HideBoosterFailLater(BoosterFailSeconds));
  return BoosterFailSeconds;
}

bool LevelUIManager::BoosterFailShown() const { return boosterFailText_->GetGameObject().ActiveSelf(); }

engine::Routine LevelUIManager::HideBoosterFailLater(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  boosterFailText_->GetGameObject().SetActive(false);
}

engine::Routine LevelUIManager::UnblockInputLater(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // The level is looked at again after the wait, as it was checked only before it.
  if (!level_) co_return;
  level_->SetBlockUIRaycastInput(false);
  level_->SetBlockPhysicsRaycastInput(false);
}

// Running out of moves leads to the shop's offer, and the other reasons to a plain dialog loaded
// when needed. The two are never both kept: the offer's path destroys the loaded dialog first.
void LevelUIManager::ShowFailDialog(FailReason reason) {
  if (!level_) return;
  if (reason == FailReason::EndedMoves) {
    if (FailDialog* loaded = failDialog_.Get()) engine::Destroy(&loaded->GetGameObject());
    failDialog_ = nullptr;
    if (!movesOffer_) return;
    auto& state = level_->GameStateCtrl();
    // The request indices from the game state tell the offer which of its steps to show, so this
    // comes before it opens.
    movesOffer_->Change(state.FailDialogMovesRequestIdx, state.FailDialogMovesBuyRequestIdx);
    ShowShopConfirmDialog(*movesOffer_);
    level_->EnqueueMovesDialogEvent("add_moves_dialog_shown", 0, false);
    return;
  }
  // The loaded dialog serves again when it is of the variant wanted.
  const std::string name = "fail_dialog_" + std::string(fail_dialogs::FailDialogVariant(reason));
  // Compares only the beginning of the name, so an instance whose name carries a suffix still
  // matches. A dialog of another variant is destroyed and cleared here, which makes the next step
  // load the right one.
  if (FailDialog* loaded = failDialog_.Get(); loaded && loaded->GetGameObject().Name().rfind(name, 0) != 0) {
    engine::Destroy(&loaded->GetGameObject());
    failDialog_ = nullptr;
  }
  if (!failDialog_.Get()) {
    engine::GameObject* go = engine::Templates::Instantiate(fail_dialogs::FailDialogPath(reason), failDialogs_);
    FailDialog* dialog = go ? go->GetComponent<FailDialog>() : nullptr;
    // A lost level without its dialog would leave the player stuck, so a missing template throws.
    if (!dialog) throw std::runtime_error("the fail dialog '" + name + "' is missing");
    dialog->Init(&commonData_, this);
    failDialog_ = dialog;
  }
  // Set on each showing, since a dialog kept from an earlier failure may still hold another
  // reason.
  failDialog_.Get()->SetFailReason(reason);
  failDialog_.Get()->Show();
}

void LevelUIManager::OnClickContinueFailDialog(FailReason reason) {
  // The offer takes its own purchase.
  if (reason == FailReason::EndedMoves || !level_) return;
  if (FailDialog* dialog = failDialog_.Get()) dialog->Hide();
  // The count of failed attempts starts again from 0; otherwise the resumed game would carry on
  // with the count that ended it.
  if (reason == FailReason::EndedMatches) level_->GameStateCtrl().FailedAttemptsToMakeAMatch = 0;
  level_->ResumeGame();
}

void LevelUIManager::OnClickQuitFailDialog(FailReason reason) {
  if (!level_) return;
  // The moves offer is not the loaded dialog, so with that reason nothing is hidden here. Only the
  // Quit reason reports the exit from the pause dialog.
  if (reason != FailReason::EndedMoves) {
    if (FailDialog* dialog = failDialog_.Get()) dialog->Hide();
    if (reason == FailReason::Quit) level_->EnqueuePauseDialogExitPressedEvent();
  }
  // Both ends are finished with the Replay reason, whatever reason opened the dialog.
  if (level_->IsKingLevel()) level_->FinishFailKingEnd(FailReason::Replay);
  else level_->FinishFailEnd(FailReason::Replay);
}

void LevelUIManager::OnGrantSuccessFailDialogMoves(int32_t cost, bool forAds, const std::vector<Item>& items) {
  if (level_) level_->StartUseFailDialogMovesItems(cost, forAds, items);
}
void LevelUIManager::ShowLevelCard(const Level& level, bool replay) {
  if (!levelCard_ || !levelCardHelper_) return;
  auto& current = CurrentLevel::GetInstance();
  std::shared_ptr<::Level> shown =
      current.Level && current.Level->Id() == level.Id() ? current.Level : std::make_shared<::Level>(level);
  // Cleared on each showing, so OnLevelCardHidden can tell a card closed without playing from one
  // closed by a start.
  levelCardPlayed_ = false;
  ShowLevelCard(*levelCard_, std::move(shown), replay);
}

void LevelUIManager::ShowLevelCard(level_menu::LevelCardPanel& panel, std::shared_ptr<::Level> level, bool replay) {
  levelCardHelper_->ShowLevelCard(panel, std::move(level), replay);
}
void LevelUIManager::OnLevelCardShowing(level_menu::LevelCardPanel& panel) { levelCardHelper_->OnLevelCardShowing(panel); }
void LevelUIManager::OnLevelCardShowed(level_menu::LevelCardPanel& panel) { levelCardHelper_->OnLevelCardShowed(panel); }
void LevelUIManager::OnLevelCardSuperBundleSelected(level_menu::LevelCardPanel& panel, SuperBundleType type,
                                                    bool value) {
  levelCardHelper_->OnLevelCardSuperBundleSelected(panel, type, value);
}
void LevelUIManager::OnLevelCardClickPlay(level_menu::LevelCardPanel& panel,
                                          const std::vector<SuperBundleType>& selected) {
  levelCardHelper_->OnLevelCardClickPlay(panel, selected);
}
void LevelUIManager::OnLevelCardHiding(level_menu::LevelCardPanel& panel) { levelCardHelper_->OnLevelCardHiding(panel); }
void LevelUIManager::OnLevelCardHidden(level_menu::LevelCardPanel& panel) {
  levelCardHelper_->OnLevelCardHidden(panel);
  // Closing the card without pressing play leaves the level, as it was already over or given up.
  // After a start the flag is set and the restart goes on undisturbed.
  if (level_ && !levelCardPlayed_) level_->GoToLevelMenu();
}

void LevelUIManager::StartLevel(std::shared_ptr<::Level>, const std::vector<SuperBundleType>& selectedSuperBundles,
                                level_menu::LevelCardPanel* levelCard) {
  // A second press on play is ignored, so the level restarts only once for each showing of the
  // card.
  if (levelCardPlayed_ || !level_) return;
  levelCardPlayed_ = true;
  if (levelCard) levelCard->DisablePlayButton();
  level_->GoToRestartLevel(selectedSuperBundles);
}

// Fades the dimming in over the HUD and returns how long that takes. The open dialogs are closed
// partway through, at BlurHideShare of that time.
float LevelUIManager::BlurScreen() {
  blur_->GetGameObject().SetActive(true);
  const engine::Color dim = blur_->GetColor();
  // Keeps the tint and starts from alpha 0, so a repeated call fades in again and does not begin
  // at the old end value.
  blur_->SetColor({dim.r, dim.g, dim.b, 0});
  // Unscaled time keeps the fade running while the game's time stands still; the closing of the
  // dialogs waits in real time for the same reason.
  engine::Tweens::AlphaTo(*blur_, BlurAlpha, BlurSeconds).SetUnscaled(true).Play();
  StartRoutine(CloseDialogsLater(BlurSeconds * BlurHideShare));
  return BlurSeconds;
}

// The dialogs a finished level leaves no room for; the lives dialog, the
// moves offer, a fail dialog and the level card stay.
engine::Routine LevelUIManager::CloseDialogsLater(float seconds) {
  co_await engine::WaitForSecondsRealtime(seconds);
  for (framework::MessageDialog* dialog : {messageDialog_, shopMessageDialog_})
    if (dialog && dialog->GetGameObject().ActiveSelf()) dialog->OnClickClose();
  if (boostPacks_ && boostPacks_->GetGameObject().ActiveSelf()) boostPacks_->Hide();
  // Goes through this class's own method, which also frees the board that opening the shop had
  // blocked.
  if (shopScreen_ && shopScreen_->IsShown()) HideShopDonationDialog();
}

// Starts the blur and, over it, the breaking hat, and returns the length of the crack. The blur's
// own time is not part of the result.
float LevelUIManager::ShowHatCrack() {
  BlurScreen();
  // A higher animation speed shortens the whole: at speed 2 each step takes half its time.
  const float d = HatCrackSeconds / framework::AnimationManager::Instance().AnimationSpeedMod();
  engine::GameObject& hat = hatLeft_->GetTransform().Parent()->GetGameObject();
  hat.SetActive(true);
  auto& hatRect = RectOf(hat);
  // The pose is reset in full before the sequence, so the hat starts whole again if this is played
  // more than once.
  hatRect.SetLocalScale({0.2f, 0.2f, 1});
  hatLeft_->SetLocalPosition({0, 0, 0});
  hatRight_->SetLocalPosition({0, 0, 0});
  hatLeft_->SetLocalEulerAngles({0, 0, 0});
  hatRight_->SetLocalEulerAngles({0, 0, 0});
  // Pops in, then splits apart, each half tipping outwards.
  auto crack = engine::Tweens::NewSequence();
  // The shares 0.35, 0.2 and 0.45 add up to 1, so the sequence lasts exactly d. With d at 2
  // seconds the hat is in after 0.7, breaks at 1.1 and ends at 2.
  crack.Append(engine::Tweens::Scale(hatRect, 1.0f, 0.35f * d).SetEase(engine::Ease::OutBack));
  crack.AppendInterval(0.2f * d);
  crack.Append(engine::Tweens::LocalMove(*hatLeft_, {-40, -30, 0}, 0.45f * d).SetEase(engine::Ease::OutQuad));
  // Joined to the left half's move, so both halves move and turn at the same time.
  crack.Join(engine::Tweens::LocalMove(*hatRight_, {40, -30, 0}, 0.45f * d).SetEase(engine::Ease::OutQuad));
  crack.Join(engine::Tweens::LocalRotate(*hatLeft_, {0, 0, 18}, 0.45f * d));
  crack.Join(engine::Tweens::LocalRotate(*hatRight_, {0, 0, -18}, 0.45f * d));
  crack.SetUnscaled(true).Play();
  PlayAudio(framework::TypeAudio::FAIL_SOUND);
  return d;
}

void LevelUIManager::PlayGravityJump(bool glow) {
  if (gravityIndicator_) gravityIndicator_->PlayJumpAnimation(glow);
}

void LevelUIManager::PlayRewardSound() { PlayAudio(framework::TypeAudio::REWARD_SOUND); }
void LevelUIManager::PlayClickButtonSound() { PlayAudio(framework::TypeAudio::CLICK_BUTTON_SOUND); }
void LevelUIManager::PlayChoiceSound() { PlayAudio(framework::TypeAudio::CHOICE_SOUND); }
// The sound service's interface passes the sound as a number, which is cast back to the enum here.
void LevelUIManager::PlaySound(int32_t typeAudio, bool fadeOut, bool fadeIn) {
  if (auto* sound = framework::SoundManager::GetInstance())
    sound->PlaySound(static_cast<framework::TypeAudio>(typeAudio), fadeOut, fadeIn);
}

// ---- the shop's displayer

bool LevelUIManager::CanProcessShopOperation() { return level_ && !level_->IsKingLevel(); }

void LevelUIManager::ProcessShopOperation(const ShopOperationData& operation) {
  shopHelper_->ProcessShopOperation(operation);
}

// The board is blocked before the dialog opens, so a press on the dialog cannot also reach a piece
// behind it. HideShopConfirmDialog frees it again.
void LevelUIManager::ShowShopConfirmDialog(IShopConfirmDialog& dialog) {
  BlockBoard(true);
  shopHelper_->ShowShopConfirmDialog(dialog);
}

void LevelUIManager::HideShopConfirmDialog(IShopConfirmDialog& dialog) {
  BlockBoard(false);
  shopHelper_->HideShopConfirmDialog(dialog);
}

void LevelUIManager::ShowShopDonationDialog(bool single) {
  BlockBoard(true);
  shopHelper_->ShowShopDonationDialog(single);
}

void LevelUIManager::HideShopDonationDialog() {
  BlockBoard(false);
  shopHelper_->HideShopDonationDialog();
}

void LevelUIManager::PlayBuySound(const PriceData& priceData) {
  if (auto* sound = framework::SoundManager::GetInstance()) sound->PlayBuySound(priceData);
}

// Adds the level's number to the event, or 0 when no level is bound, and replaces a value already
// stored under that key.
void LevelUIManager::EnqueueShopConfirmDialogEvent(const std::string& eventName, AnalyticsBody body) {
  body["LevelNumber"] = level_ ? level_->Level().Number() : 0;
  shopHelper_->EnqueueShopConfirmDialogEvent(eventName, std::move(body));
}

void LevelUIManager::EnqueueShopDonationDialogEvent(const std::string& eventName, const std::string& placement,
                                                    std::optional<AnalyticsBody> body) {
  // An event without a body gets an empty one, so the level number can be added in either case.
  AnalyticsBody filled = body ? std::move(*body) : AnalyticsBody{};
  filled["LevelNumber"] = level_ ? level_->Level().Number() : 0;
  shopHelper_->EnqueueShopDonationDialogEvent(eventName, placement, std::move(filled));
}

// ---- the ads' displayer

// Whatever the ad's end (watched, skipped, failed), the level's music comes back.
void LevelUIManager::OnSceneAdShowed() {
  if (level_)
    if (auto* sound = framework::SoundManager::GetInstance()) sound->ResumeLevelMusic(level_->Level().ZoneId(), true);
}

void LevelUIManager::AddSceneAdEventData(AnalyticsBody& body) {
  // Unlike the shop's events, an ad event without a level gets no number at all, not a 0.
  if (level_) body["LevelNumber"] = level_->Level().Number();
}

void LevelUIManager::ShowMessageDialog(LanguageManager::TextPlace textPlace, std::function<void()> onClickOkAction,
                                       bool onClickOkActionChoice) {
  // Turns the text's place into a string in the player's language and hands it to the overload
  // below.
  ShowMessageDialog(LanguageManager::GetInstance().GetText(textPlace, true), std::move(onClickOkAction),
                    onClickOkActionChoice);
}

void LevelUIManager::ShowMessageDialog(const std::string& msg, std::function<void()> onClickOkAction,
                                       bool onClickOkActionChoice) {
  // Without the dialog nothing is shown, and the action for OK is dropped without being called.
  if (messageDialog_) messageDialog_->Show(msg, std::move(onClickOkAction), onClickOkActionChoice);
}

void LevelUIManager::ShowCantAdmitMessageDialog(LanguageManager::TextPlace textPlace, const std::vector<Item>& items) {
  shopHelper_->ShowCantAdmitMessageDialog(textPlace, items);
}

void LevelUIManager::CheckInternet(std::function<void(bool reachable)> onComplete, bool resultImmediately) {
  shopHelper_->CheckInternet(std::move(onComplete), resultImmediately);
}

void LevelUIManager::OnChangeShiftProgress(float progress) {
  if (shiftWidget_) shiftWidget_->ShowProgress(progress);
}

void LevelUIManager::OnChangeShiftAvailability(bool available) {
  // Shown once the bar's fill settles.
  if (!shiftWidget_) return;
  // Only notes the request; the widget applies it when a ShowProgress call has moved the bar. An
  // availability sent after the bar has settled waits for the next progress.
  shiftWidget_->requestShowAvailability = true;
  shiftWidget_->requestAvailable = available;
}

void LevelUIManager::OnChangeShiftEnable(bool enabled) {
  if (shiftWidget_) shiftWidget_->SetEnabled(enabled);
}

void LevelUIManager::OnChangeShiftActivation(bool activated) {
  // The activation concerns the level, not the button, so it is passed on even when no shift
  // widget exists.
  if (level_) level_->OnChangeShiftActivation(activated);
}
