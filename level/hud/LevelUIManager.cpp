#include "level/hud/LevelUIManager.h"

#include <algorithm>
#include <string>

#include "board_view/DrawnGridView.h"
#include "content/Level.h"
#include "content/localisation/LanguageManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Templates.h"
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
#include "items/Player.h"
#include "level/CurrentLevel.h"
#include "level/HudBoxes.h"
#include "level/HudTemplates.h"
#include "level/LeftUIScoreStarBarPanel.h"
#include "level/LevelGameCtrl.h"

namespace {

using hud::AddImage;
using hud::Box;
using hud::RectOf;

engine::Image* AddPanel(engine::GameObject& go, const char* sprite) {
  return AddImage(go, sprite, engine::ImageType::Sliced);
}

engine::Text* AddText(engine::GameObject& go, int size, engine::Color color) {
  auto* text = go.AddComponent<engine::Text>();
  text->SetFont("Fonts/Grobold");
  text->SetFontSize(size);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(color);
  text->SetResizeTextForBestFit(true);
  text->SetResizeTextMinSize(10);
  text->SetResizeTextMaxSize(size);
  return text;
}

engine::Button* AddButton(engine::GameObject& go, const char* sprite) {
  auto* image = AddPanel(go, sprite);
  image->SetRaycastTarget(true);
  auto* button = go.AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  return button;
}

void PlayAudio(framework::TypeAudio type) {
  if (auto* sound = framework::SoundManager::GetInstance()) sound->PlaySound(type);
}

constexpr engine::Color kInk{0.16f, 0.11f, 0.05f, 1};

}  // namespace

LevelUIManager* LevelUIManager::Build(board_view::DrawnGridView* board, engine::Camera* camera) {
  engine::GameObject* root = engine::RectTransform::CreateObject("LevelUIManager");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->SetScaleMode(engine::ScaleMode::ConstantPixelSize);
  auto* hud = root->AddComponent<LevelUIManager>();
  hud->board_ = board;
  hud->camera_ = camera;
  hud->scaler_ = scaler;
  hud->BuildParts();
  return hud;
}

void LevelUIManager::BuildParts() {
  const hud::HudMetrics metrics;
  engine::Transform& root = GetGameObject().GetTransform();

  safeRect_ = &RectOf(*Box("HudSafeRect", root, {0, 0}, {metrics.ReferenceWidth, 1280}, {0, 0}));
  const float w = metrics.ReferenceWidth;
  top_ = &RectOf(*Box("Top", *safeRect_, {0, 0}, {w, metrics.TopHeight}, {0, 0}));
  bottom_ = &RectOf(*Box("Bottom", *safeRect_, {0, 0}, {w, metrics.BottomHeight}, {0, 0}));
  AddPanel(top_->GetGameObject(), "Sprites/UI/panel_dark");
  AddPanel(bottom_->GetGameObject(), "Sprites/UI/panel_dark");

  // Top panel: star bar | moves | goals | level number and pause.
  starBar_ = hud::BuildScoreStarBar(top_, hud::StarBarLayout{}, true);
  RectOf(starBar_->GetGameObject()).SetAnchoredPosition({14, 8});
  engine::GameObject* moves = Box("MovesPanel", *top_, {165, 134}, {150, 150});
  AddPanel(*moves, "Sprites/UI/panel");
  movesText_ = AddText(*Box("Count", moves->GetTransform(), {75, 64}, {130, 80}), 64, kInk);
  scoreText_ = AddText(*Box("ScorePanel", *top_, {165, 30}, {150, 40}), 28, {1, 1, 1, 1});

  engine::GameObject* goals = Box("GoalsPanel", *top_, {450, 118}, {360, 170});
  AddPanel(*goals, "Sprites/UI/panel");

  engine::GameObject* level = Box("LevelName", *top_, {665, 190}, {96, 56});
  AddPanel(*level, "Sprites/UI/button_yellow");
  levelNameText_ = AddText(*Box("Text", level->GetTransform(), {48, 28}, {84, 44}), 34, kInk);
  engine::GameObject* pause = Box("PauseButton", *top_, {665, 86}, {88, 88});
  AddButton(*pause, "Sprites/UI/button_blue")->OnClick().AddListener([this] {
    if (level_) level_->OnClickPause();
  });
  AddImage(*Box("Glyph", pause->GetTransform(), {44, 44}, {56, 56}), "Sprites/UI/pause");

  // Bottom panel: crystals and mix | boosts | shift.
  engine::GameObject* crystals = Box("CrystalBar", *bottom_, {120, 136}, {200, 56});
  AddPanel(*crystals, "Sprites/UI/panel");
  AddImage(*Box("Icon", crystals->GetTransform(), {28, 28}, {48, 48}), "Sprites/Icons/crystal");
  crystalText_ = AddText(*Box("Count", crystals->GetTransform(), {116, 28}, {130, 44}), 30, kInk);
  mixButtonBackground_ = Box("MixButtonBackground", *bottom_, {120, 56}, {110, 88});
  AddPanel(*mixButtonBackground_, "Sprites/UI/panel_dark");
  engine::GameObject* mix = Box("MixButton", mixButtonBackground_->GetTransform(), {55, 44}, {96, 76});
  mixButton_ = AddButton(*mix, "Sprites/UI/button_green");
  mixButton_->OnClick().AddListener([this] {
    if (level_) level_->OnClickMixButton();
  });
  AddImage(*Box("Glyph", mix->GetTransform(), {48, 38}, {60, 60}), "Sprites/UI/mix");
  engine::GameObject* boosts = Box("BoostsPanel", *bottom_, {450, 88}, {372, 150});
  AddPanel(*boosts, "Sprites/UI/panel");
  Box("ShiftArea", *bottom_, {650, 88}, {120, 150});

  boosterFailText_ = AddText(*Box("BoosterFail", *safeRect_, {w / 2, 0}, {w - 40, 60}), 34, {1, 0.95f, 0.7f, 1});
  boosterFailText_->GetGameObject().SetActive(false);

  // Over everything but the dialogs: the blur of the level's end.
  engine::GameObject* blur = Box("StaticBluredScreen", root, {0, 0}, {1, 1}, {0, 0});
  RectOf(*blur).SetAnchors({0, 0}, {1, 1});
  RectOf(*blur).SetSizeDelta({0, 0});
  blur_ = AddImage(*blur, "Sprites/blank_white");
  blur_->SetColor({0.05f, 0.07f, 0.12f, 0.55f});
  blur->SetActive(false);
  // The hard hat of a lost level, cracking in two over the blur.
  engine::GameObject* hat = Box("HatPieces", *safeRect_, {w / 2, 700}, {256, 256});
  hatLeft_ = &RectOf(*Box("Left", hat->GetTransform(), {128, 128}, {256, 256}));
  hatRight_ = &RectOf(*Box("Right", hat->GetTransform(), {128, 128}, {256, 256}));
  AddImage(hatLeft_->GetGameObject(), "Sprites/UI/hat_half_left");
  AddImage(hatRight_->GetGameObject(), "Sprites/UI/hat_half_right");
  hat->SetActive(false);
  dialogs_ = &RectOf(*Box("DialogsUI", *safeRect_, {0, 0}, {w, 1280}, {0, 0}));

  auto* tasks = engine::RectTransform::CreateObject("LevelTasksDialog", dialogs_);
  tasksDialog_ = tasks->AddComponent<HeadlessTasksDialog>();

  // The general and the shop's message dialogs; an open one blocks the board.
  if (!engine::Templates::Has(framework::DialogTemplates::MessageDialog)) framework::DialogTemplates::RegisterAll();
  auto message = [this](const char* name) -> framework::MessageDialog* {
    engine::GameObject* go = engine::Templates::Instantiate(framework::DialogTemplates::MessageDialog, dialogs_);
    if (!go) return nullptr;
    go->SetName(name);
    RectOf(*go).SetAnchoredPosition({hud::HudMetrics{}.ReferenceWidth / 2, 640});
    auto* dialog = go->GetComponent<framework::MessageDialog>();
    dialog->Init(&commonData_, [this] { BlockBoard(true); }, [this] { BlockBoard(false); });
    go->SetActive(false);
    return dialog;
  };
  messageDialog_ = message("MessageDialog");
  shopMessageDialog_ = message("ShopMessageDialog");
  internetChecker_ = GetGameObject().AddComponent<InternetChecker>();
  if (shopMessageDialog_) shopMessageAdapter_ = std::make_unique<ShopMessageDialogAdapter>(*shopMessageDialog_);
  shopHelper_ = std::make_unique<ShopDisplayerHelper>(internetChecker_, shopMessageAdapter_.get(), nullptr,
                                                      &commonData_, nullptr);
}

void LevelUIManager::BlockBoard(bool block) {
  if (level_) level_->SetBlockPhysicsRaycastInput(block);
}

engine::RectTransform* LevelUIManager::Part(const char* name) const {
  for (engine::RectTransform* panel : {top_, bottom_, safeRect_}) {
    if (!panel) continue;
    if (engine::GameObject* go = panel->GetGameObject().FindChild(name))
      return static_cast<engine::RectTransform*>(&go->GetTransform());
  }
  return nullptr;
}

engine::Rect LevelUIManager::ScreenRectOf(const char* name) const {
  engine::RectTransform* rt = Part(name);
  if (!rt || !rt->GetGameObject().ActiveInHierarchy()) return {};
  engine::Vector3 corners[4];
  rt->GetWorldCorners(corners);
  // Overlay canvas space is screen pixels.
  const float x0 = std::min(corners[0].x, corners[2].x), x1 = std::max(corners[0].x, corners[2].x);
  const float y0 = std::min(corners[0].y, corners[2].y), y1 = std::max(corners[0].y, corners[2].y);
  return {x0, y0, x1 - x0, y1 - y0};
}

void LevelUIManager::Init(LevelGameCtrl& level) {
  level_ = &level;
  commonData_.SoundManager = this;
  commonData_.LanguageManager = &LanguageManager::GetInstance();
  commonData_.ShopManager = &ShopManager::GetInstance();
  // From here on the shop shows itself through this scene.
  ShopManager::GetInstance().OnDisplayerSceneInited(this);
  const ::Level& current = level.Level();
  const LevelData& data = level.Data();
  levelNameText_->SetText(std::to_string(Level::DefineGlobalLevelNumberById(current.Id())));
  if (data.LevelScoreData) {
    starBar_->Init(*data.LevelScoreData, &commonData_);
    starBar_->Change(current.Score(), current.Stages());
  }
  if (level.IsKingLevel()) Part("BoostsPanel")->GetGameObject().SetActive(false);
  Lay();
}

void LevelUIManager::Lay() {
  const engine::Vector2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
  if (screen.x <= 0 || screen.y <= 0) return;
  board_view::DrawnGridView* board = board_.Get();
  const engine::Rect boardWorld =
      board && board->SpriteRenderer() ? board->SpriteRenderer()->Bounds() : engine::Rect{0, 0, 1, 1};
  layout_ = hud::LayOut(screen, engine::Screen::SafeArea(), {boardWorld.width, boardWorld.height});
  const float k = layout_.Scale;
  if (auto* scaler = scaler_.Get()) scaler->SetConstantScale(k);
  safeRect_->SetAnchoredPosition({layout_.Column.x / k, layout_.Column.y / k});
  safeRect_->SetSizeDelta({layout_.Column.width / k, layout_.Column.height / k});
  top_->SetAnchoredPosition({0, (layout_.Top.y - layout_.Column.y) / k});
  bottom_->SetAnchoredPosition({0, (layout_.Bottom.y - layout_.Column.y) / k});
  dialogs_->SetSizeDelta({layout_.Column.width / k, layout_.Column.height / k});
  static_cast<engine::RectTransform&>(boosterFailText_->GetGameObject().GetTransform())
      .SetAnchoredPosition({layout_.Column.width / k / 2, (layout_.Bottom.YMax() - layout_.Column.y) / k + 40});

  engine::Camera* camera = camera_.Get();
  if (!camera) return;
  if (board) {
    const hud::CameraPlacement place = hud::PlaceCamera(boardWorld, layout_.Board, screen);
    auto& t = camera->GetTransform();
    t.SetPosition({place.Centre.x, place.Centre.y, t.Position().z});
    camera->SetOrthographicSize(place.OrthographicSize);
  }
}

void LevelUIManager::MeasureHudAndGridView() { Lay(); }

void LevelUIManager::LateUpdate() {
  Lay();
  if (counter_.ShowsSteps.value_or(true)) movesText_->SetText(counter_.Moves < 0 ? "" : std::to_string(counter_.Moves));
  else movesText_->SetText(counter_.Seconds < 0 ? "" : std::to_string(counter_.Seconds / 60) + ":" +
                                                          (counter_.Seconds % 60 < 10 ? "0" : "") +
                                                          std::to_string(counter_.Seconds % 60));
  if (level_ && level_->IsStarted()) scoreText_->SetText(std::to_string(level_->GameStateCtrl().ScoreCtrl().GetScore()));
  if (Player::GetInstance().IsInitialized())
    crystalText_->SetText(std::to_string(Player::GetInstance().CrystalCtrl().Count()));
}

void LevelUIManager::RegisterItems() {
  if (!level_) return;
  RegisterItemObservers(*level_);
  if (!level_->IsKingLevel() && !scoreObserved_) {
    level_->GameStateCtrl().ScoreCtrl().AddObserver(starBar_);
    scoreObserved_ = true;
  }
}

void LevelUIManager::UnregisterItems() {
  UnregisterItemObservers();
  if (level_ && scoreObserved_) level_->GameStateCtrl().ScoreCtrl().RemoveObserver(starBar_);
  scoreObserved_ = false;
}

void LevelUIManager::OnDestroyScene() {
  UnregisterItems();
  ShopManager::GetInstance().ResetDisplayer();
  if (starBar_) starBar_->Dispose();
}

void LevelUIManager::SetRequiredResources(const RequiredResourceManager::ResourceList& goals) {
  if (goals.size() > 4) throw std::invalid_argument("Max count of icons: 3");
  engine::RectTransform* panel = Part("GoalsPanel");
  for (auto& [type, slot] : goalSlots_) engine::Destroy(&slot->GetGameObject());
  goalSlots_.clear();
  const float step = 360.0f / static_cast<float>(std::max<std::size_t>(goals.size(), 1));
  float x = step / 2;
  for (const auto* goal : goals) {
    engine::GameObject* slot = Box("Goal", panel->GetTransform(), {x, 85}, {80, 130});
    AddImage(*Box("Icon", slot->GetTransform(), {40, 82}, {72, 72}), "Sprites/blank")
        ->SetSprite(board_ ? board_->ShapeSprite(goal->Type) : nullptr);
    AddText(*Box("Count", slot->GetTransform(), {40, 22}, {80, 40}), 34, kInk)->SetText(std::to_string(goal->CurrentRemain()));
    goalSlots_[goal->Type] = &RectOf(*slot);
    x += step;
  }
}

void LevelUIManager::ShowRequiredResourceRemain(const RequiredResourceManager::RequiredResource& goal, int32_t) {
  auto it = goalSlots_.find(goal.Type);
  if (it == goalSlots_.end()) return;
  if (engine::GameObject* count = it->second->GetGameObject().FindChild("Count"))
    count->GetComponent<engine::Text>()->SetText(std::to_string(std::max(goal.CurrentRemain(), 0)));
}

void LevelUIManager::ShowRequiredResourceAvailableState(ShapeType, bool) {}

engine::Vector3 LevelUIManager::GetRequiredResourcePosition(ShapeType type) const {
  auto it = goalSlots_.find(type);
  engine::Camera* camera = camera_.Get();
  if (it == goalSlots_.end() || !camera) return {};
  // The slot's screen centre, where the board's world meets it.
  engine::Vector3 corners[4];
  it->second->GetWorldCorners(corners);
  const engine::Vector3 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
  engine::Vector3 world = camera->ScreenToWorldPoint(centre);
  world.z = 0;
  return world;
}

void LevelUIManager::SetActiveMixButton(bool active) { mixButtonBackground_->SetActive(active); }
void LevelUIManager::SetMixButtonInteractable(bool interactable) { mixButton_->SetInteractable(interactable); }
bool LevelUIManager::MixButtonInteractable() const { return mixButton_->Interactable(); }

void LevelUIManager::ShowCombo(int32_t) {}

float LevelUIManager::BoostAnimationRemain(item_subtypes::BoostType) const { return 0.0f; }

void LevelUIManager::ShowCantActivateBoost(item_subtypes::BoostType type) {
  if (!level_) return;
  level_->SetBlockUIRaycastInput(true);
  level_->SetBlockPhysicsRaycastInput(true);
  ShowBoosterFail(BoosterFailTextId);
  StartRoutine(UnblockInputLater(std::max(BoostAnimationRemain(type), BoosterFailSeconds)));
}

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
  if (!level_) co_return;
  level_->SetBlockUIRaycastInput(false);
  level_->SetBlockPhysicsRaycastInput(false);
}

void LevelUIManager::ShowFailDialog(FailReason) {}
// Until the map's level card is in the game, the replay card is a choice
// dialog: play the level again, or leave for the map.
void LevelUIManager::ShowLevelCard(const Level& level, bool) {
  if (!levelCard_) {
    if (!engine::Templates::Has(framework::DialogTemplates::MessageDialog)) framework::DialogTemplates::RegisterAll();
    engine::GameObject* go = engine::Templates::Instantiate(framework::DialogTemplates::MessageDialog, dialogs_);
    levelCard_ = go ? go->GetComponent<framework::MessageDialog>() : nullptr;
    if (!levelCard_) return;
    static_cast<engine::RectTransform&>(go->GetTransform()).SetAnchoredPosition({dialogs_->SizeDelta().x / 2, 640});
    levelCard_->Init(&commonData_, {}, [this] {
      if (level_ && !levelCardPlayed_) level_->GoToLevelMenu();
    });
  }
  auto& language = LanguageManager::GetInstance();
  framework::DialogTemplates::SetButtonTexts(levelCard_->GetGameObject(),
                                             language.GetText(LanguageManager::TextPlace::LC_PLAY, true),
                                             language.GetText(framework::DialogTemplates::CloseTextId, true));
  levelCardPlayed_ = false;
  levelCard_->Show(language.GetFormattedTextArgs(LanguageManager::TextPlace::LEVEL_NAME, true,
                                                 Level::DefineGlobalLevelNumberById(level.Id())),
                   [this] {
                     levelCardPlayed_ = true;
                     if (level_) level_->GoToRestartLevel(std::nullopt);
                   },
                   true);
}

float LevelUIManager::BlurScreen() {
  blur_->GetGameObject().SetActive(true);
  const engine::Color dim = blur_->GetColor();
  blur_->SetColor({dim.r, dim.g, dim.b, 0});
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
}

float LevelUIManager::ShowHatCrack() {
  BlurScreen();
  const float d = HatCrackSeconds / framework::AnimationManager::Instance().AnimationSpeedMod();
  engine::GameObject& hat = hatLeft_->GetTransform().Parent()->GetGameObject();
  hat.SetActive(true);
  auto& hatRect = RectOf(hat);
  hatRect.SetLocalScale({0.2f, 0.2f, 1});
  hatLeft_->SetLocalPosition({0, 0, 0});
  hatRight_->SetLocalPosition({0, 0, 0});
  hatLeft_->SetLocalEulerAngles({0, 0, 0});
  hatRight_->SetLocalEulerAngles({0, 0, 0});
  // Pops in, then splits apart, each half tipping outwards.
  auto crack = engine::Tweens::NewSequence();
  crack.Append(engine::Tweens::Scale(hatRect, 1.0f, 0.35f * d).SetEase(engine::Ease::OutBack));
  crack.AppendInterval(0.2f * d);
  crack.Append(engine::Tweens::LocalMove(*hatLeft_, {-40, -30, 0}, 0.45f * d).SetEase(engine::Ease::OutQuad));
  crack.Join(engine::Tweens::LocalMove(*hatRight_, {40, -30, 0}, 0.45f * d).SetEase(engine::Ease::OutQuad));
  crack.Join(engine::Tweens::LocalRotate(*hatLeft_, {0, 0, 18}, 0.45f * d));
  crack.Join(engine::Tweens::LocalRotate(*hatRight_, {0, 0, -18}, 0.45f * d));
  crack.SetUnscaled(true).Play();
  PlayAudio(framework::TypeAudio::FAIL_SOUND);
  return d;
}

void LevelUIManager::PlayRewardSound() { PlayAudio(framework::TypeAudio::REWARD_SOUND); }
void LevelUIManager::PlayClickButtonSound() { PlayAudio(framework::TypeAudio::CLICK_BUTTON_SOUND); }
void LevelUIManager::PlayChoiceSound() { PlayAudio(framework::TypeAudio::CHOICE_SOUND); }
void LevelUIManager::PlaySound(int32_t typeAudio, bool fadeOut, bool fadeIn) {
  if (auto* sound = framework::SoundManager::GetInstance())
    sound->PlaySound(static_cast<framework::TypeAudio>(typeAudio), fadeOut, fadeIn);
}

// ---- the shop's displayer

bool LevelUIManager::CanProcessShopOperation() { return level_ && !level_->IsKingLevel(); }

void LevelUIManager::ProcessShopOperation(const ShopOperationData& operation) {
  shopHelper_->ProcessShopOperation(operation);
}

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

void LevelUIManager::EnqueueShopConfirmDialogEvent(const std::string& eventName, AnalyticsBody body) {
  body["LevelNumber"] = level_ ? level_->Level().Number() : 0;
  shopHelper_->EnqueueShopConfirmDialogEvent(eventName, std::move(body));
}

void LevelUIManager::EnqueueShopDonationDialogEvent(const std::string& eventName, const std::string& placement,
                                                    std::optional<AnalyticsBody> body) {
  AnalyticsBody filled = body ? std::move(*body) : AnalyticsBody{};
  filled["LevelNumber"] = level_ ? level_->Level().Number() : 0;
  shopHelper_->EnqueueShopDonationDialogEvent(eventName, placement, std::move(filled));
}

void LevelUIManager::ShowMessageDialog(LanguageManager::TextPlace textPlace, std::function<void()> onClickOkAction,
                                       bool onClickOkActionChoice) {
  ShowMessageDialog(LanguageManager::GetInstance().GetText(textPlace, true), std::move(onClickOkAction),
                    onClickOkActionChoice);
}

void LevelUIManager::ShowMessageDialog(const std::string& msg, std::function<void()> onClickOkAction,
                                       bool onClickOkActionChoice) {
  if (messageDialog_) messageDialog_->Show(msg, std::move(onClickOkAction), onClickOkActionChoice);
}

void LevelUIManager::ShowCantAdmitMessageDialog(LanguageManager::TextPlace textPlace, const std::vector<Item>& items) {
  shopHelper_->ShowCantAdmitMessageDialog(textPlace, items);
}

void LevelUIManager::CheckInternet(std::function<void(bool reachable)> onComplete, bool resultImmediately) {
  shopHelper_->CheckInternet(std::move(onComplete), resultImmediately);
}

void LevelUIManager::OnChangeShiftActivation(bool activated) {
  if (level_) level_->OnChangeShiftActivation(activated);
}
