/*
 * Builds the level menu scene in code and then runs it. The map, the digit fonts, the message
 * dialog and the cloud cover are made while the root object is switched off, and the host's fields
 * are filled before it is switched on. Start then readies the save and the player, hands templates
 * and services to a LevelMenuZones and shows the zone last saved. A pressed level goes from the
 * host to the zones side, which comes back through StartLevel with the level that follows it, and
 * the level scene is loaded.
 */
#include "meta/map/LevelMenuHost.h"

#include "content/ContentError.h"
#include "content/ZoneDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/animation/AnimationManager.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "level/CurrentLevel.h"
#include "level/LevelScene.h"
#include "meta/map/MapTemplates.h"
#include "meta/menu/LoadingViews.h"
#include "meta/menu/MainMenu.h"
#include "meta/menu/MenuScenes.h"
#include "save/SaveManager.h"

namespace map {

namespace {

std::shared_ptr<spdlog::logger> Log() { return engine::Log::Get("map"); }

// Does not own the host: Start sets it and OnDestroy clears it, so it is null until a host has
// started.
LevelMenuHost* current = nullptr;

// The cast is unchecked, so the object must carry a RectTransform, as those made by
// RectTransform::CreateObject do.
engine::RectTransform& Rect(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.GetTransform()); }

// The scene started on its own (a test, `--scene level_menu`): the save and
// the player as the main menu would have left them.
void EnsureIndependentLaunch() {
  auto& save = SaveManager::GetInstance();
  if (!save.SaveData()) save.Load();
  auto& player = Player::GetInstance();
  // A player that is already initialized is left alone; otherwise both managers are handed over
  // before Initialize runs.
  if (!player.IsInitialized()) {
    player.SetSaveManager(&save);
    player.SetTaskManager(&framework::TaskManager::GetInstance());
    player.Initialize();
    CurrentLevel::GetInstance().Init();
  }
}

framework::SpriteFont* BuildFont(engine::Transform* parent, const char* name, const char* atlas) {
  engine::GameObject* go = engine::RectTransform::CreateObject(name, parent);
  auto* font = go->AddComponent<framework::SpriteFont>();
  const auto sheet = engine::Resources::LoadAtlas(atlas);
  // Each digit is looked up by a sprite name that is the digit itself, such as "7". Without the
  // atlas the ten entries are still added, with null sprites.
  for (char c = '0'; c <= '9'; ++c) {
    const char glyph[] = {c, 0};
    font->alphabet.push_back({static_cast<char16_t>(c), sheet ? sheet->GetSprite(glyph) : nullptr});
  }
  font->blank = engine::Resources::LoadSprite("Sprites/blank");
  return font;
}

}  // namespace

LevelMenuHost* LevelMenuHost::Current() { return current; }

void LevelMenuHost::Start() {
  current = this;
  EnsureIndependentLaunch();
  KingLevelHelper::SetInventory(&Player::GetInstance().Inventory());
  // The services below carry only a bare pointer to the provider. It is declared before zones_, so
  // it is destroyed after it.
  spriteProvider_ = std::make_unique<framework::SpriteProvider>();
  if (auto* dialog = messageDialog.Get()) {
    dialog->Init(nullptr, nullptr, nullptr);
    dialog->Hide();
  }

  LevelMenuZones::WidgetTemplates templates;
  templates.houseless = MapTemplates::Houseless;
  templates.houseExplore = MapTemplates::HouseExplore;
  templates.houseDone = MapTemplates::HouseDone;
  templates.kingExplore = MapTemplates::KingExplore;
  templates.kingDone = MapTemplates::KingDone;
  templates.plotImage = MapTemplates::PlotImage;
  const auto full = engine::Resources::LoadSprite("Sprites/UI/star_full");
  const auto empty = engine::Resources::LoadSprite("Sprites/UI/star_empty");
  templates.houselessLook = {MapTemplates::StarsPanel, MapTemplates::Star, full, empty, MapTemplates::LevelNumber,
                             spriteFontHarvest.Get(), spriteFontHarvestGray.Get()};
  // No stars panel and no star sprites: a house still to be built gets only a number template,
  // with the dim font.
  templates.houseExploreLook = {std::nullopt, "", nullptr, nullptr, MapTemplates::LevelNumber, nullptr,
                                spriteFontHarvestGrayDim.Get()};
  // The other way round: a finished house has a stars panel but no number template, so it needs no
  // fonts.
  templates.houseDoneLook = {MapTemplates::HouseStarsPanel, MapTemplates::Star, full, empty, std::nullopt, nullptr,
                             nullptr};

  LevelMenuZones::Services services;
  services.saveManager = &SaveManager::GetInstance();
  services.player = &Player::GetInstance();
  services.inventory = &Player::GetInstance().Inventory();
  services.chests = content::ChestSource();
  services.spriteProvider = spriteProvider_.get();
  // May be null; a switch with clouds then changes the zone at once.
  services.cloudCover = cloudCover.Get();

  // The order matters: the controller's Init takes a pointer to the zones side, and the plot data
  // must be there before Change, which creates the level widgets that read it.
  zones_ = std::make_unique<LevelMenuZones>(*zoneMapCtrl, *this, services, std::move(templates));
  zoneMapCtrl->Init(zones_.get(), nullptr, &framework::AnimationManager::Instance());
  zones_->LoadPlotData();
  const int64_t lastZone = SaveManager::GetInstance().SaveData()->LastZoneId;
  try {
    zones_->Change(lastZone, true);
  } catch (const content::ContentError& e) {
    // A save naming a zone we do not ship: show the first one.
    Log()->error("Zone {} cannot be shown ({}); the first zone is shown", lastZone, e.what());
    // Change throws for a zone it cannot get before it replaces its current zone, so the second
    // call still counts as the first zone shown. With 0 saved there is no other zone to fall back
    // on, and the error is only logged.
    if (lastZone != 0) zones_->Change(0, true);
  }
}

void LevelMenuHost::OnDestroy() {
  // A newer host may have started before this one is destroyed; its pointer must then stay.
  if (current == this) current = nullptr;
}

void LevelMenuHost::OnClickLevelWidget(BaseLevelWidget& widget) {
  // The id is noted first, so a press is recorded even if the level then fails to start.
  clickedLevelIds_.push_back(widget.GetLevel()->Id());
  zones_->StartLevel(widget.GetLevel());
}

void LevelMenuHost::OnClickLevelHouseGlow(BaseLevelWidget& widget) {
  // A press on the glow is only recorded; it does not start the level.
  clickedLevelIds_.push_back(widget.GetLevel()->Id());
}

void LevelMenuHost::StartLevel(const std::shared_ptr<Level>& level, const std::shared_ptr<Level>& nextLevel) {
  try {
    // The level's full data is loaded before the level becomes the current one. If either step
    // throws, the player stays on the map and the level scene is not loaded.
    ZoneDataManager::EnsureLevelDataFullLoad(*level);
    CurrentLevel::GetInstance().Change(level, &Player::GetInstance().Inventory().SuperBundleMngr(), std::nullopt,
                                       nextLevel);
  } catch (const std::exception& e) {
    Log()->error("Level {} cannot be started: {}", level->Id(), e.what());
    return;
  }
  // Where the level scene is not registered, the current level is still set but the map stays on
  // screen.
  if (engine::SceneManager::HasScene(level_scene::kSceneName)) engine::SceneManager::LoadScene(level_scene::kSceneName);
}

void LevelMenuHost::ShowMessage(LanguageManager::TextPlace textPlace) {
  if (auto* dialog = messageDialog.Get())
    dialog->Show(LanguageManager::GetInstance().GetText(textPlace, true), nullptr, false);
}

void BuildLevelMenuScene() {
  // Widgets are created from these templates by name as soon as Start shows a zone, so they are
  // registered first.
  MapTemplates::RegisterAll();
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor({0.36f, 0.55f, 0.3f, 1});

  engine::Transform* canvas = menus::BuildMenuCanvas("LevelMenuCanvas", 0);
  engine::GameObject* root = engine::RectTransform::CreateObject("LevelMenu", canvas);
  Rect(*root).SetAnchors({0, 0}, {1, 1});
  Rect(*root).SetSizeDelta({0, 0});
  // Start dereferences zoneMapCtrl and reads the fonts, the dialog and the cover, so the root
  // stays off until all of them are set.
  root->SetActive(false);

  // The scroll view takes a drag anywhere on the map.
  engine::GameObject* scroll = engine::RectTransform::CreateObject("ZoneMapScroll", &root->GetTransform());
  Rect(*scroll).SetAnchors({0, 0}, {1, 1});
  Rect(*scroll).SetSizeDelta({0, 0});
  auto* catcher = scroll->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/blank_white"));
  // Alpha 0 keeps the catcher invisible; it is there for input only.
  catcher->SetColor({1, 1, 1, 0});
  auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
  engine::GameObject* container = engine::RectTransform::CreateObject("ZoneMapContainer", &scroll->GetTransform());
  // Anchored to the bottom edge with its pivot there too: the width follows the scroll view, and a
  // change of height moves only the top edge.
  Rect(*container).SetAnchors({0, 0}, {1, 0});
  Rect(*container).SetPivot({0.5f, 0});
  Rect(*container).SetSizeDelta({0, menus::ReferenceHeight});
  scrollRect->SetContent(&Rect(*container));
  scrollRect->SetViewport(&Rect(*scroll));
  auto* ctrl = scroll->AddComponent<ZoneMapCtrl>();
  ctrl->scrollRect = scrollRect;
  ctrl->zoneMapContainer = &Rect(*container);
  ctrl->trigerScrollLength = 120;

  auto* host = root->AddComponent<LevelMenuHost>();
  host->zoneMapCtrl = ctrl;
  engine::GameObject* fonts = engine::RectTransform::CreateObject("Fonts", &root->GetTransform());
  host->spriteFontHarvest = BuildFont(&fonts->GetTransform(), "SpriteFontHarvest", "Sprites/Fonts/harvest");
  host->spriteFontHarvestGray =
      BuildFont(&fonts->GetTransform(), "SpriteFontHarvestGray", "Sprites/Fonts/harvest_gray");
  // Uses the same atlas as the gray font, but is a component of its own.
  host->spriteFontHarvestGrayDim =
      BuildFont(&fonts->GetTransform(), "SpriteFontHarvestGrayDim", "Sprites/Fonts/harvest_gray");

  // Another scene may have registered the dialog templates already, so they are registered only
  // when missing.
  if (!engine::Templates::Has(framework::DialogTemplates::MessageDialog)) framework::DialogTemplates::RegisterAll();
  if (engine::GameObject* dialog = engine::Templates::Instantiate(framework::DialogTemplates::MessageDialog, canvas)) {
    // The dialog is drawn for a 240-unit-wide screen.
    dialog->GetTransform().SetLocalScale({3, 3, 1});
    framework::DialogTemplates::LocaliseButtonTexts(*dialog, LanguageManager::GetInstance());
    host->messageDialog = dialog->GetComponent<framework::MessageDialog>();
  }
  host->cloudCover = menus::BuildResetLoadingView(menus::BuildMenuCanvas("LevelMenuCoverCanvas", 100));
  // The cover stays off until a zone switch with clouds asks for it.
  if (auto* cover = host->cloudCover.Get()) cover->GetGameObject().SetActive(false);
  root->SetActive(true);
}

void Register() { engine::SceneManager::RegisterScene(menus::LevelMenuSceneName, BuildLevelMenuScene); }

}  // namespace map
