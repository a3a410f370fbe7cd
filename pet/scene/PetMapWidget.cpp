#include "pet/scene/PetMapWidget.h"

#include <algorithm>

#include "content/localisation/LanguageManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "items/Player.h"
#include "meta/menu/MenuBuilders.h"
#include "pet/GameMetaCtrl.h"
#include "pet/SearchingTreasureHelper.h"
#include "pet/scene/PetScene.h"
#include "pet/scene/PetViews.h"
#include "save/SaveClock.h"
#include "save/SaveManager.h"

namespace pet_scene {

namespace {
using TP = LanguageManager::TextPlace;

std::string Countdown(int64_t seconds) {
  auto& lang = LanguageManager::GetInstance();
  const int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (h > 0) return fmt::format("{}{} {:02}{}", h, lang.GetText(TP::HOURS_SHORT, true), m, lang.GetText(TP::MINUTES_SHORT, true));
  return fmt::format("{}{} {:02}{}", m, lang.GetText(TP::MINUTES_SHORT, true), s, lang.GetText(TP::SECONDS_SHORT, true));
}
}  // namespace

void LevelMenuPetWidget::Start() {
  Player& player = Player::GetInstance();
  if (!player.IsInitialized() || !SaveManager::GetInstance().SaveData()) return;
  meta_ = &player.GameMetaCtrl();
  SetShown(searchView, false);
  SetShown(chestView, false);
  UpdateExclamation();
  TryProcessPetSearch();
  TryProcessPetRest();
}

void LevelMenuPetWidget::OnDestroy() {
  if (!meta_) return;
  if (&meta_->PetSearchListener() == this) meta_->SetPetSearchListenerDummy();
  if (&meta_->PetRestListener() == this) meta_->SetPetRestListenerDummy();
  meta_ = nullptr;
}

void LevelMenuPetWidget::Update() {
  if (!searchDeadline_) return;
  const int64_t left = std::max<int64_t>(0, *searchDeadline_ - save_clock::NowSeconds64());
  menus::build::SetLabel(searchTimerText, Countdown(left));
}

void LevelMenuPetWidget::TryProcessPetSearch() {
  if (!meta_) return;
  meta_->SetPetSearchListener(this);
  const int64_t remaining = meta_->GetSaveManager().GetPetSearchRemainTime();
  if (remaining == -1) return;
  ShowPetSearchUI(remaining);
  if (remaining <= 0)
    OnPetSearchDone();
  else
    meta_->TryStartPetSearchTask(remaining);
}

void LevelMenuPetWidget::TryProcessPetRest() {
  if (!meta_) return;
  meta_->SetPetRestListener(this);
  const int64_t remaining = meta_->GetSaveManager().GetPetRestRemainTime();
  if (remaining <= 0) return;
  engine::Log::Get("level_menu")->info("Some rest is in progress.");
  meta_->TryStartOrRestartPetRestTask(remaining);
}

void LevelMenuPetWidget::OnPetSearchDone() {
  if (!meta_) return;
  const auto chest = SearchingTreasureHelper::TryRollTreasureChestIdAndUpdateSave(meta_->GetSaveManager(), *meta_);
  if (chest)
    ShowPetSearchResult(*chest);
  else
    HidePetSearchUI();
}

void LevelMenuPetWidget::ShowPetSearchUI(int64_t searchRemainTimeSec) {
  ShowSearchView();
  StartSearchTimer(searchRemainTimeSec);
  SetShown(petFace, false);
}

void LevelMenuPetWidget::HidePetSearchUI() {
  StopSearchTimer();
  HideSearchView();
  SetShown(petFace, true);
}

void LevelMenuPetWidget::ShowPetSearchResult(int32_t rolledChestId) {
  HidePetSearchUI();
  const auto sprite = SearchingTreasureHelper::GetChestSpriteById(rolledChestId);
  ShowChest(sprite.Atlas, sprite.Name);
}

void LevelMenuPetWidget::StartSearchTimer(int64_t seconds) {
  searchDeadline_ = save_clock::NowSeconds64() + std::max<int64_t>(0, seconds);
  Update();
}

void LevelMenuPetWidget::ShowChest(const std::string& atlas, const std::string& sprite) {
  if (auto* image = chestImage.Get()) {
    image->SetSprite(LoadPetSprite({atlas, sprite}));
    image->SetRaycastTarget(false);
  }
  SetShown(chestView, true);
}

void LevelMenuPetWidget::UpdateExclamation() {
  const bool mark = meta_ && (meta_->GetSaveManager().NewRoomSlotsAvail() || meta_->GetPlayer().HasNewPetSkin());
  SetShown(exclamationView, mark);
}

LevelMenuPetWidget* BuildLevelMenuPetWidget(engine::GameObject& button, engine::GameObject* face) {
  using namespace menus::build;
  engine::Transform* t = &button.GetTransform();
  // On a child: the button's door hides the widget, and with it these steps,
  // until the pet has hatched.
  GameObject* root = Box("PetWidgetView", t, Size{132, 132}, At{0, 0});
  auto* widget = root->AddComponent<LevelMenuPetWidget>();
  if (face) widget->petFace = engine::Ref<engine::GameObject>(face);
  GameObject* search = Box("SearchView", t, Size{132, 132}, At{0, 0});
  auto* icon = Box("Icon", &search->GetTransform(), Size{96, 96}, At{0, 14})
                   ->AddComponent<engine::Image>(LoadPetSprite({UiAtlas, "search"}));
  icon->SetRaycastTarget(false);
  GameObject* timer = Box("SearchTimer", &search->GetTransform(), Size{200, 44}, At{0, -62});
  widget->searchTimerText = engine::Ref<engine::Text>(FittedText(timer, "", 30, 16, Color::White()));
  widget->searchView = engine::Ref<engine::GameObject>(search);
  GameObject* chest = Box("ChestView", t, Size{90, 80}, At{40, 40});
  widget->chestImage = engine::Ref<engine::Image>(chest->AddComponent<engine::Image>());
  widget->chestView = engine::Ref<engine::GameObject>(chest);
  GameObject* mark = Box("ExclamationMark", t, Size{48, 48}, At{-10, -10}, Anchor{1, 1});
  mark->AddComponent<engine::Image>(LoadPetSprite({UiAtlas, "exclamation"}))->SetRaycastTarget(false);
  widget->exclamationView = engine::Ref<engine::GameObject>(mark);
  search->SetActive(false);
  chest->SetActive(false);
  mark->SetActive(false);
  return widget;
}

}  // namespace pet_scene
