/*
 * Runs the pet scene's screen: it builds the pet, the room with its slots, the carousel and the
 * dialogs, turns taps into calls on the scene's controller and shows what comes back. Init has to
 * come first, because it stores the controller, meta, sounds and shop that the handlers use
 * unchecked; OnSceneStart then starts observing the player, Update redraws, and Dispose releases
 * it all once. The room's containers describe what stands in each slot, and DrawRoom turns their
 * changes into scene objects. Skins and room objects share one carousel, and carouselKind_ decides
 * which panel gets its taps. Callbacks handed to fades and chests hold an engine Ref and test it,
 * since the scene may be gone when they run.
 */
#include <algorithm>
#include <cmath>

#include "content/Level.h"
#include "content/LevelServices.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/sound/SoundManager.h"
#include "items/Player.h"
#include "meta/ChestsManager.h"
#include "meta/menu/MenuBuilders.h"
#include "items/AnalyticsHelper.h"
#include "pet/scene/PetScene.h"
#include "save/SaveClock.h"
#include "save/SaveManager.h"
#include "shop/ShopManager.h"
#include "shop/views/ItemViewTemplates.h"

namespace pet_scene {

namespace {
std::shared_ptr<spdlog::logger> SceneLog() { return engine::Log::Get("PetScene"); }
using Status = PetState::PetStatus;
using TP = LanguageManager::TextPlace;
std::string Text(TP place) { return LanguageManager::GetInstance().GetText(place, true); }
std::string Text(int32_t id) { return LanguageManager::GetInstance().GetText(id, true); }
// Throws when no chest source is set. Both callers catch this: the next-level dialog then shows
// without a level, and StartLevel goes on with no next level.
std::shared_ptr<Level> MakeLevel(int64_t id, Player& player, SaveManager& save) {
  const content::IChestSource* chests = content::ChestSource();
  if (!chests) throw std::runtime_error("no chest source");
  return Level::CreateLevel(id, player.Inventory(), save, *chests);
}
void SetText(const engine::Ref<engine::Text>& label, const std::string& value) { menus::build::SetLabel(label, value); }
}  // namespace

// ---- RoomObjectButton ------------------------------------------------------------------------------

void RoomObjectButton::Init(const std::string& locationName, const ShopItemBundle& bundle, Player& player,
                            IPetSounds& sounds) {
  // The location name is also the key under which the scene files this button.
  location_ = locationName;
  bundle_ = bundle.Type;
  player_ = &player;
  sounds_ = &sounds;
  // The unlock item is taken from the front of the list just below, and reading the front of an
  // empty vector is undefined, so an empty bundle has to stop here.
  if (bundle.Items.empty()) throw std::invalid_argument("the slot bundle of " + locationName + " holds no item");
  // Owning the first item of the bundle is what counts as unlocked; further items are not looked
  // at.
  unlockRequiredItemSubtype_ = bundle.Items.front().DefineSubtype();
  cost_ = static_cast<int32_t>(bundle.PriceData.Price);
  // The price is paid in the bundle's currency: that is what it is compared with.
  currency_ = bundle.PriceData.Valuta == Valuta::Crystal ? ItemType::Crystal : ItemType::Star;
  UpdateButton(IsLockedForPlayer());
}

// A button without a player, meaning before Init, reads as locked. Otherwise a single owned unlock
// item is enough.
bool RoomObjectButton::IsLockedForPlayer() const {
  return !player_ || player_->GetItemCount(unlockRequiredItemSubtype_) <= 0;
}

// An exact match is enough: a cost of 3 is affordable with 3 in hand. Without a player nothing is.
bool RoomObjectButton::CanAfford() const { return player_ && player_->GetItemCount(ItemSubtype(currency_)) >= cost_; }

// Does nothing once MakeNotAvailable has run, because a later refresh would otherwise bring the
// lock or the open view back over the not-available one. No method here clears that flag.
void RoomObjectButton::UpdateButton(bool locked) {
  if (notAvail_) return;
  if (lockedView) lockedView->GetGameObject().SetActive(locked);
  if (unlockedView) unlockedView->GetGameObject().SetActive(!locked);
  if (notAvailView) notAvailView->GetGameObject().SetActive(false);
  if (readyEffect) readyEffect->GetGameObject().SetActive(CanAfford());
  locked_ = locked;
}

void RoomObjectButton::MakeNotAvailable() {
  if (lockedView) lockedView->GetGameObject().SetActive(false);
  if (unlockedView) unlockedView->GetGameObject().SetActive(false);
  if (readyEffect) readyEffect->GetGameObject().SetActive(false);
  if (notAvailView) notAvailView->GetGameObject().SetActive(true);
  notAvail_ = true;
}

// notAvail_ is tested first because locked_ keeps its last value from UpdateButton even after the
// button was made unavailable.
RoomObjectButton::State RoomObjectButton::GetState() const {
  if (notAvail_) return State::NotAvailable;
  return locked_ ? State::Locked : State::Unlocked;
}

bool RoomObjectButton::ReadyShown() const { return readyEffect && readyEffect->GetGameObject().ActiveSelf(); }

// Needs Init, since sounds_ is used unchecked, but works without a Listener: the click is then
// heard and nothing follows. The listener receives the lock state as last drawn, so the scene has
// to refresh its buttons after a purchase.
void RoomObjectButton::OnClick() {
  sounds_->PlaySound(framework::TypeAudio::CLICK_BUTTON_SOUND);
  if (!Listener) return;
  if (notAvail_)
    Listener->OnClickNotAvailableSlotButton();
  else
    Listener->OnRoomObejectChangeRequested(*this, bundle_, locked_);
}

// ---- the carousel widgets -----------------------------------------------------------------------------

void CarouselWidget::DrawLock(bool shown) {
  // The flag is stored even when the lock or the preview is not bound, so the widget's state does
  // not depend on its views.
  locked_ = shown;
  if (auto* l = lock.Get()) l->GetGameObject().SetActive(shown);
  // The colour tints the sprite: a locked preview turns dull, and white shows it in its own
  // colours again.
  if (auto* p = preview.Get()) p->SetColor(shown ? engine::Color{0.55f, 0.55f, 0.6f, 1} : engine::Color::White());
}

void CarouselWidget::DrawSelected(bool selected) {
  selected_ = selected;
  if (auto* f = frame.Get()) f->SetColor(selected ? engine::Color{1, 0.85f, 0.2f, 1} : engine::Color{1, 1, 1, 0.85f});
}

void CarouselWidget::DrawPreview(const PetSprite& sprite) {
  if (auto* p = preview.Get()) p->SetSprite(LoadPetSprite(sprite));
}

void CarouselWidget::DrawLine(const std::string& text) {
  line_ = text;
  SetText(price, text);
}

// A carousel widget is reused for different skins, so the price line and both unlock views are
// cleared before new information is shown.
void SkinWidget::HideUnlockViews() {
  view_.DrawLine("");
  if (auto* v = levelView_.Get()) v->Hide();
  if (auto* v = chestView_.Get()) v->Hide();
}

// A chest-only skin shows the chest; any other the level that gives it.
void SkinWidget::ShowUnlockInfo(int64_t levelNumber) {
  HideUnlockViews();
  // RewardBoxConstant stands in the level number's place to mean that the skin comes from a chest
  // and has no level.
  const bool chest = levelNumber == PetSkinUnlockManager::RewardBoxConstant;
  // A reference, not a copy: the view created below is stored in the member and reused. A widget
  // therefore creates its chest view and its level view only when first needed.
  engine::Ref<SkinUnlockedByView>& slot = chest ? chestView_ : levelView_;
  if (!slot) {
    engine::Transform* parent = view_.unlockInfoContainer.Get();
    // Without a container of its own, the view hangs on the widget itself.
    if (!parent) parent = &view_.GetGameObject().GetTransform();
    slot = engine::Ref<SkinUnlockedByView>(chest ? CreateUnlockedFromAChestView(parent) : CreateUnlockedByLevelView(parent));
  }
  if (auto* v = slot.Get()) {
    // The number is set before the view is shown, so a reused view does not appear with the
    // previous skin's level.
    v->Change({levelNumber});
    v->Show();
  }
}

// ---- PetSceneUIManager: set-up -------------------------------------------------------------------------

void PetSceneUIManager::FitCamera() {
  auto* scaler = cameraScaler.Get();
  auto* rect = sizeRectView.Get();
  // Without a scaler or a rectangle the camera keeps the size it has in the scene.
  if (!scaler || !rect) return;
  // The same rectangle is fitted twice, first with the envelope view and then with the shadow
  // overlay's sprite, or with null when there is no overlay.
  scaler->ScaleByRect(*rect, 1, cameraScalerEnvelopView.Get(), true, true);
  auto* shadow = shadowOverlayCtrl.Get();
  scaler->ScaleByRect(*rect, 1, shadow ? shadow->SpriteRenderer() : nullptr, true, true);
}

// Wires the scene in dependency order and keeps plain pointers to its arguments, so they have to
// outlive it. An unreadable skin or object table is logged and survived, but a room slot missing
// from the slot table throws out of here.
void PetSceneUIManager::Init(PetSceneCtrl& ctrl, GameMetaCtrl& meta, IPetSounds& sounds, IPetShop& petShop) {
  ctrl_ = &ctrl;
  meta_ = &meta;
  sounds_ = &sounds;
  petShop_ = &petShop;
  Player& player = meta.GetPlayer();
  // The camera is fitted before its position and size are remembered below. Those values are what
  // OnSkinChangeFinished restores, so remembering them earlier would bring back an unfitted
  // camera.
  FitCamera();
  if (auto* camera = sceneCamera.Get()) {
    initialCameraPosition_ = camera->GetTransform().Position();
    initialCameraSize_ = camera->OrthographicSize();
  }
  // ShowChest moves and scales this container to suit the chest. The home values let
  // ShowChestRewards put the pet back.
  if (auto* pc = petContainer.Get()) {
    petContainerHome_ = pc->LocalPosition();
    petContainerHomeScale_ = pc->LocalScale();
  }
  // The pet and its skins.
  if (auto* view = petView.Get()) {
    view->Init(&sounds, sceneCamera.Get(), true);
    // The helper shares endOfFrame_, the queue that Update flushes.
    skinHelper_.Init(*view, skinProvider_, spriteNames_, endOfFrame_);
  }
  try {
    skins_.LoadResource();
  } catch (const std::exception& e) {
    SceneLog()->error("The pet's skins cannot be read: {}", e.what());
  }
  try {
    roomObjects_.LoadResource();
  } catch (const std::exception& e) {
    SceneLog()->error("The room objects cannot be read: {}", e.what());
  }
  unlocks_.Init();
  // The skin carousel.
  for (auto* w : carouselWidgets) {
    // Each carousel widget is wrapped twice, once for skins and once for room objects, under the
    // same index. This works because one kind is on the carousel at a time.
    skinWidgets_.push_back(std::make_unique<SkinWidget>(*w));
    roomWidgets_.push_back(std::make_unique<RoomWidget>(*w));
  }
  std::vector<IPetSkinWidget*> skinWidgets;
  for (auto& w : skinWidgets_) skinWidgets.push_back(w.get());
  // The controller gets plain pointers to widgets owned by skinWidgets_. It is created before
  // skinPanel_.Init, which needs a reference to it.
  skinCtrl_ = std::make_unique<SkinSelectionCtrl>(
      skinWidgets, skinPanel_, player, skinHelper_, meta, unlocks_, [this] { OnSkinChangeFinished(); },
      [this] { ShowNextLevelDialog(Text(TP::P_FEATURE_NOT_READY)); });
  skinCtrl_->SetAnalyticsHelper(&ctrl.Analytics());
  skinPanel_.Init(*skinCtrl_, sounds, [this] { ctrl_->Scenario().OnSelectionDialogShown(PetSelectionPanel::Skin); });
  // The room, its saved decoration and its carousel.
  BuildRoomSlots();
  // BuildRoomSlots has run by now, so the slots' containers exist when the saved decorations are
  // placed in them.
  roomHelper_.Init(roomView_, roomObjects_, spriteNames_);
  for (const auto& [location, type] : meta.RoomLocationToRoomObject()) {
    // The try is inside the loop, so one decoration that cannot be drawn does not cost the others.
    try {
      roomHelper_.ChangeRoomObject(location, framework::EnumToString(type));
    } catch (const std::exception& e) {
      SceneLog()->error("The saved decoration of {} cannot be drawn: {}", location, e.what());
    }
  }
  // Draws the saved room at once. Update would not do it yet, as it skips drawing until inited_ is
  // set.
  DrawRoom();
  std::vector<IRoomObjectWidget*> roomWidgets;
  for (auto& w : roomWidgets_) roomWidgets.push_back(w.get());
  roomCtrl_ = std::make_unique<RoomObjectSelectionCtrl>(roomWidgets, *this, player, meta, petShop, roomObjects_,
                                                        roomHelper_, [this] { OnObjectChanged(); });
  roomCtrl_->SetAnalyticsHelper(&ctrl.Analytics());
  roomPanel_.Init(*roomCtrl_, sounds, [this] { ctrl_->Scenario().OnSelectionDialogShown(PetSelectionPanel::Decor); });
  // Needs the containers and slot objects from BuildRoomSlots, and meta_ and sounds_ from the top
  // of this method.
  CreateSlotButtons();
  // The level card, opened from the next-level dialog.
  cardHelper_ = std::make_unique<level_menu::LevelCardDisplayerHelper>(this, commonData, &player,
                                                                     shopConfirmDialogLife.Get(), this);
  cardHelper_->AdsManagerDisplayer = this;
  // The card's super-bundle tutorial runs here as on the map.
  if (auto* page = dialogsPage.Get(); page && !cardTutorials_)
    cardTutorials_ = std::make_unique<level_menu::MapTutorialPresenter>(*page);
  if (auto* presenter = cardTutorials_.get()) {
    cardHelper_->SetUpCardTutorials(presenter);
    // The function holds a plain pointer to the presenter, which cardTutorials_ owns, so the
    // presenter must not be replaced while the card helper is in use.
    cardHelper_->ResetHintFinger = [presenter] { presenter->ResetHintFinger(); };
  }
  if (auto* card = levelCardPanel.Get()) {
    card->Init(&player, commonData, this);
    card->GetGameObject().SetActive(false);
  }
  if (auto* next = nextLevelDialogView.Get()) {
    // The dialog keeps this function, so it holds a Ref and checks it before opening the level
    // card.
    engine::Ref<PetSceneUIManager> self(this);
    next->Init(commonData, [self](std::shared_ptr<::Level> level) {
      if (!self) return;
      if (auto* card = self->levelCardPanel.Get()) self->ShowLevelCard(*card, std::move(level), false);
    });
  }
  // CloseTopmost and ScreenMode judge by what is visible, so the panels have to start hidden for
  // the scene to begin in its normal mode with nothing to close.
  SetShown(searchWidget, false);
  SetShown(searchDialog, false);
  SetShown(decorationOverlay, false);
  SetShown(carousel, false);
  SetShown(messageDialog, false);
  SetShown(nextLevelDialog, false);
  SetShown(nameDialog, false);
  scenarioHints_ = std::make_unique<ScenarioHintFingerDisplayerHelper>(
      hintFingerCtrl.Get(), shadowOverlayCtrl.Get(), scenarioHintDialog.Get(), uiBlocker.Get(), nullptr, nullptr);
  if (auto* bubble = scenarioHintDialog.Get()) bubble->Init(commonData);
  SetShown(hintDialog, false);
  SetShown(screenClick, false);
  SetShown(blocker, false);
  SetShown(newSkinMark, false);
  SetShown(newRoomSlotMark, false);
  if (auto* widget = treasureSearchWidget.Get()) {
    engine::Ref<PetSceneUIManager> self(this);
    widget->Init(
        commonData,
        [self] {
          if (self) self->TryStartPetSearchForTreasures();
        },
        [self] {
          if (self) self->ShowRestHelp();
        });
  }
  if (auto* dialog = searchInProgressDialogView.Get()) dialog->Init(commonData);
  // The pet's name dialog reports to petNameObserver_ and not to the scene, whose own
  // OnNameInputFinished already handles the player's name.
  if (auto* dialog = petNameInputDialog.Get())
    dialog->Init(&meta.GetSaveManager(), &LanguageManager::GetInstance(), commonData, &petNameObserver_);
  SetText(searchDialogTitle, Text(SearchInProgressText));
  SetText(chestHint, Text(TapTheChestText));
  SetText(timerCaption, Text(StatusTimerText));
  if (auto* hint = chestHint.Get()) hint->GetGameObject().SetActive(false);
  ShowStatusTime();
  // The shop roles have to exist before the heal dialog below is given this scene as its shop
  // displayer.
  InitRoles(player);
  // The factory is filled here and lent by address to the chest in ShowChestRewards, so it has to
  // stay a member.
  itemViewFactory_ = shop_views::ItemViewFactory(&player, std::string(shop_views::ItemViewTemplates::ItemView),
                                                 std::string(shop_views::ItemViewTemplates::MovesPackItemView),
                                                 std::string(shop_views::ItemViewTemplates::BoosterItemView),
                                                 &LanguageManager::GetInstance());
  if (auto* heal = petHealConfirmDialog.Get()) {
    engine::Ref<PetSceneUIManager> self(this);
    // The buy click in OnClickPetHealButton only starts the purchase. Using the medicine on the
    // pet happens in this action.
    heal->SuccessAction = [self] {
      if (self) self->ctrl_->TryUsePetHealingItem();
    };
    heal->Init(&player, this, this, commonData);
  }
  // Set last on purpose: Update, OnBackButton and DisposeRoles check it, so if Init throws
  // halfway, none of them works on roles that were not set up.
  inited_ = true;
}

void PetSceneUIManager::BuildRoomSlots() {
  // The slots' places in the room, in world units, with their control points.
  struct Slot {
    RoomObjectSlotType Type;
    engine::Vector3 At;
    int Order;
  };
  const Slot slots[] = {{RoomObjectSlotType::Room1LeftCorner, {-2.55f, -0.55f, 0}, 4},
                        {RoomObjectSlotType::Room1ForwardWall, {-0.2f, 1.2f, 0}, 2},
                        {RoomObjectSlotType::Room1Center, {-1.6f, -2.0f, 0}, 8},
                        {RoomObjectSlotType::Room1Carpet, {1.7f, -3.7f, 0}, 16},
                        {RoomObjectSlotType::Room1Bed, {2.3f, -1.4f, 0}, 4}};
  // The parts are plain pointers into roomContainers_, so they are cleared before the containers
  // they point to are destroyed.
  roomMap_.parts.clear();
  roomContainers_.clear();
  for (const auto& slot : slots) {
    auto container = std::make_unique<RoomObjectContainerView>();
    // The slot type's name is the key shared by the slot table, slotObjects_, drawnRoom_ and
    // locationToButton_. Changing it in one place would break the lookups in the others.
    container->Name = framework::EnumToString(slot.Type);
    container->SortingOrder = slot.Order;
    container->ControlPointX = 0;
    // The control point is an offset from the slot's place; CreateSlotButtons adds it to position
    // the slot's button.
    container->ControlPointY = 0.2f;
    engine::GameObject* go = engine::GameObject::Create(container->Name, roomRoot.Get());
    go->GetTransform().SetLocalPosition(slot.At);
    slotObjects_[container->Name] = engine::Ref<engine::GameObject>(go);
    // The pointer is taken before the container is moved on the next line. Moving a unique_ptr
    // leaves the object where it is, so the pointer stays valid, while calling get() after the
    // move would give null.
    roomMap_.parts.push_back(container.get());
    roomContainers_.push_back(std::move(container));
  }
  // Runs once the list of parts is complete.
  roomMap_.Init();
}

// Draws what the room's containers hold; a slot is redrawn only when it changed.
void PetSceneUIManager::DrawRoom() {
  for (auto* container : roomMap_.parts) {
    // The signature is the children's names in order, such as "A;B;". Only names count, so a
    // change of place or scale alone does not cause a redraw. An empty slot gives an empty string,
    // which equals the fresh entry in drawnRoom_, so nothing is done for it.
    std::string signature;
    for (const auto& child : container->Children) signature += child->Name + ";";
    auto& drawn = drawnRoom_[container->Name];
    if (drawn == signature) continue;
    drawn = signature;
    auto* slot = slotObjects_[container->Name].Get();
    if (!slot) continue;
    for (engine::Transform* child : slot->GetTransform().Children())
      if (child->GetGameObject().Name() != "SlotButton") engine::Destroy(&child->GetGameObject());
    for (const auto& object : container->Children) {
      engine::GameObject* go = engine::GameObject::Create(object->Name, &slot->GetTransform());
      go->GetTransform().SetLocalPosition({object->LocalX, object->LocalY, 0});
      // The object is drawn 1.2 times larger in width and height: a scale of 0.5 becomes 0.6. Its
      // parts are children and grow with it, so they take their own scale unchanged.
      go->GetTransform().SetLocalScale({object->ScaleX * 1.2f, object->ScaleY * 1.2f, object->ScaleZ});
      for (const auto& part : object->Parts) {
        engine::GameObject* p = engine::GameObject::Create(part.Name, &go->GetTransform());
        p->GetTransform().SetLocalPosition({part.LocalX, part.LocalY, 0});
        p->GetTransform().SetLocalScale({part.ScaleX, part.ScaleY, part.ScaleZ});
        auto* r = p->AddComponent<engine::SpriteRenderer>(LoadPetSprite(part.Sprite));
        r->SetSortingOrder(part.SortingOrder);
      }
    }
  }
}

// Makes one button for each room slot. It hangs on the buttons' container and not on the slot, so
// decoration mode can show or hide all of them with one switch.
void PetSceneUIManager::CreateSlotButtons() {
  auto& holder = RoomLocationsInfoHolder::GetInstance();
  const auto sprite = [](const char* name) { return LoadPetSprite({UiAtlas, name}); };
  for (auto* container : roomMap_.parts) {
    const auto* info = holder.GetLocationsInfo().TryGet(container->Name);
    // A slot without an entry has neither a bundle to sell nor an unlock level, so set-up stops
    // instead of making a button that cannot work.
    if (!info) throw std::invalid_argument("the room slot " + container->Name + " has no entry in the slot table");
    engine::GameObject* go = engine::GameObject::Create("SlotButton", slotButtonsContainer.Get());
    auto* slot = slotObjects_[container->Name].Get();
    const engine::Vector3 at = slot ? slot->GetTransform().Position() : engine::Vector3{};
    // Placed in world space, since the button is not a child of its slot. For a slot at (-2.55,
    // -0.55) with the control point (0, 0.2), the button stands at (-2.55, -0.35).
    go->GetTransform().SetPosition({at.x + container->ControlPointX, at.y + container->ControlPointY, 0});
    go->GetTransform().SetLocalScale({0.75f, 0.75f, 1});
    auto* button = go->AddComponent<RoomObjectButton>();
    auto state = [go, &sprite](const char* name, int order) {
      engine::GameObject* s = engine::GameObject::Create(name, &go->GetTransform());
      auto* r = s->AddComponent<engine::SpriteRenderer>(sprite(name));
      r->SetSortingOrder(order);
      return r;
    };
    // The glow has order 60 and the state icons 61, so the icon is drawn on top of it.
    button->readyEffect = state("ready_glow", 60);
    button->readyEffect->GetTransform().SetLocalScale({1.3f, 1.3f, 1});
    button->lockedView = state("slot_locked", 61);
    button->unlockedView = state("slot_unlocked", 61);
    button->notAvailView = state("slot_not_available", 61);
    // The collider gives the button its area for taps.
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.55f);
    button->Init(container->Name, ShopManager::GetInstance().GetItemBundle(info->Bundle), meta_->GetPlayer(), *sounds_);
    // Set after Init, so the button does not report to the scene until it has its price and lock
    // state.
    button->Listener = this;
    locationToButton_.insert_or_assign(container->Name, button);
  }
  // Init has drawn each button as locked or unlocked only. This pass marks the ones whose unlock
  // level is not done yet.
  UpdateSlotButtons();
}

void PetSceneUIManager::UpdateSlotButtons() {
  auto& holder = RoomLocationsInfoHolder::GetInstance();
  for (const auto& [location, button] : locationToButton_) {
    const auto& info = holder.GetLocationInfo(location);
    // A slot opens only after its level is done, whatever the player owns. The other branch is
    // one-way for the button, because UpdateButton ignores an unavailable one.
    if (meta_->GetSaveManager().IsLevelDone(info.UnlockLevelId)) {
      button->GetGameObject().SetActive(true);
      button->UpdateButton(button->IsLockedForPlayer());
    } else {
      button->MakeNotAvailable();
    }
  }
}

RoomObjectButton* PetSceneUIManager::GetSlotButton(const std::string& location) const {
  auto* const* found = locationToButton_.TryGet(location);
  // Throws on an unknown location. Callers with a name that may not be a slot use SlotButtonFor,
  // which checks first.
  if (!found) throw std::invalid_argument("no slot button " + location);
  return *found;
}

void PetSceneUIManager::OnSceneStart() {
  if (auto* sound = framework::SoundManager::GetInstance()) sound->PlaySound(framework::TypeAudio::PET_MUSIC);
  // If a saved search still has time left, the pet is away, so it and its buttons are hidden at
  // once.
  if (meta_->GetSaveManager().GetPetSearchRemainTime() > 0) {
    if (auto* view = petView.Get()) view->GetGameObject().SetActive(false);
    SetShown(searchWidget, false);
    SetShown(petUIView, false);
  }
  // The pet appears only after its skin has been applied. By then a search may have begun, and the
  // check of searchMode_ keeps the pet from fading in during it.
  skinHelper_.ApplySkinOnPet(meta_->GetPet().CurrentSkin(), [self = engine::Ref<PetSceneUIManager>(this)] {
    if (!self) return;
    if (auto* view = self->petView.Get(); view && !self->searchMode_) view->FadeIn(false, {});
  });
  // Both marks come from saved state. They are cleared when the player opens decoration mode or
  // the skin selection.
  SetShown(newRoomSlotMark, meta_->GetSaveManager().NewRoomSlotsAvail());
  SetShown(newSkinMark, meta_->GetPlayer().HasNewPetSkin());
  ShopManager::GetInstance().CurrentShoppingPlace = ShoppingPlace::PetScene;
  Player& player = meta_->GetPlayer();
  player.CrystalCtrl().AddObserver(this);
  player.StarCtrl().AddObserver(this);
  player.LifeCtrl().AddObserver(this);
  // Tells DisposeRoles that there are observers to remove.
  observing_ = true;
  // The back key reaches the scene when no window of its own is over it.
  framework::WindowSet::GetInstance().Add(*this, *this);
}

// Can be called more than once: OnDestroy calls it too, and disposed_ is set before any work, so a
// repeated or nested call returns at once.
void PetSceneUIManager::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  if (auto* sound = framework::SoundManager::GetInstance()) sound->StopAllSound(true);
  if (auto* view = petView.Get()) view->Dispose();
  // The card was set up in Init, so it is told about the end only if Init completed.
  if (auto* card = levelCardPanel.Get(); card && inited_) card->OnDestroyScene();
  // A chest still on the screen loses its handler, so a late tap no longer reaches this scene.
  if (auto* c = chest_.Get()) c->OnClickAction = {};
  if (auto* widget = treasureSearchWidget.Get()) widget->OnSceneDestroyed();
  if (auto* dialog = searchInProgressDialogView.Get()) dialog->Dispose();
  framework::WindowSet::GetInstance().Remove(*this);
  DisposeRoles();
}

void PetSceneUIManager::OnDestroy() { Dispose(); }

// ---- frames

void PetSceneUIManager::Update() {
  // Work queued on endOfFrame_ since the last Update runs first, and it runs even before the scene
  // is set up.
  endOfFrame_.Flush();
  if (!inited_) return;
  // Cheap to call on every frame, since a slot whose names have not changed is skipped.
  DrawRoom();
  ShowStatusTime();
}


// Shows the two largest units. 3725 seconds give 1 hour and 02 minutes, with the seconds dropped;
// 125 seconds give 2 minutes and 05 seconds. The second number is padded to two digits, and the
// unit letters come from the current language.
std::string PetSceneUIManager::Clock(int64_t seconds) const {
  const int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  auto& lang = LanguageManager::GetInstance();
  if (h > 0) return fmt::format("{}{} {:02}{}", h, lang.GetText(TP::HOURS_SHORT, true), m, lang.GetText(TP::MINUTES_SHORT, true));
  return fmt::format("{}{} {:02}{}", m, lang.GetText(TP::MINUTES_SHORT, true), s, lang.GetText(TP::SECONDS_SHORT, true));
}

// Gives 0 before the first timer update and after the deadline, so the label and the bar do not go
// negative.
int64_t PetSceneUIManager::StatusSecondsLeft() const {
  if (!sickDeadline_) return 0;
  return std::max<int64_t>(0, *sickDeadline_ - save_clock::NowSeconds64());
}

void PetSceneUIManager::ShowStatusTime() {
  const int64_t left = StatusSecondsLeft();
  // The cast makes the division fractional. With half of FullStatusSpan left, the bar is half
  // full.
  if (auto* fill = timerFill.Get()) fill->SetFillAmount(static_cast<float>(left) / FullStatusSpan);
  SetText(timerText, Clock(left));
}

std::string PetSceneUIManager::StarCounterText() const {
  const auto* widget = CounterWidget(ItemType::Star);
  return widget ? widget->CounterText() : "";
}

float PetSceneUIManager::CameraSizeNow() const {
  const auto* camera = sceneCamera.Get();
  return camera ? camera->OrthographicSize() : 0;
}

// The order settles overlaps. The room carousel fails the first test because of its kind and
// reports Decoration, as the overlay is still shown beneath it. A search outranks a rest.
PetSceneUIManager::Mode PetSceneUIManager::ScreenMode() const {
  if (CarouselShown() && carouselKind_ == PetSelectionPanel::Skin) return Mode::SkinSelection;
  if (Shown(decorationOverlay)) return Mode::Decoration;
  if (searchMode_) return Mode::Search;
  if (Shown(restView) && Shown(searchWidget)) return Mode::Rest;
  return Mode::Normal;
}

// ---- the pet's buttons and timer

void PetSceneUIManager::OnPetStatusChanged(Status status) {
  log_.push_back("status " + framework::EnumToString(status));
  // The hungry case leaves the decoration and skin buttons as they are, the sick case hides them,
  // and the default case brings them back. TryUnblockPetFeatures relies on that default case.
  switch (status) {
    case Status::Hungry:
      SetShown(feedButton, true);
      SetShown(healButton, false);
      SetSearchMark(false);
      break;
    case Status::Sick:
      SetShown(feedButton, false);
      SetShown(healButton, true);
      SetShown(decorButton, false);
      SetShown(skinButton, false);
      SetSearchMark(false);
      break;
    default:
      SetShown(feedButton, true);
      SetShown(healButton, false);
      SetShown(decorButton, true);
      SetShown(skinButton, true);
      SetSearchMark(true);
      break;
  }
}

// The search widget has a mark of its own; the separate mark object is used only when the widget
// is not bound.
void PetSceneUIManager::SetSearchMark(bool shown) {
  if (auto* widget = treasureSearchWidget.Get())
    widget->SetExclamationMarkVisible(shown);
  else
    SetShown(searchMark, shown);
}

void PetSceneUIManager::OnTimerUpdated(int64_t, int64_t sickDelay) {
  // The delay becomes a fixed point in time, so the display counts down by itself between updates.
  // At time 1000 a delay of 60 stores 1060, and 20 seconds later 40 are left. A negative delay
  // counts as 0.
  sickDeadline_ = save_clock::NowSeconds64() + std::max<int64_t>(0, sickDelay);
  ShowStatusTime();
}

void PetSceneUIManager::OnClickReturnToLevelMenuButton() {
  PlayClick();
  if (onBack) onBack();
}

void PetSceneUIManager::OnClickPetFeedButton() {
  PlayClick();
  ctrl_->TryFeedPet();
}

void PetSceneUIManager::OnClickPetHealButton() {
  // The medicine is bought and given at once.
  if (auto* heal = petHealConfirmDialog.Get()) heal->OnClickBuy();
  sounds_->PlaySound(framework::TypeAudio::MONSTER_SOUND);
}

// ---- the treasure search

void PetSceneUIManager::TryStartPetSearchForTreasures() {
  // Only the presence of the key matters; the stored value is not read.
  if (engine::Preferences::HasKey(SearchConfirmShownPrefName)) {
    ctrl_->TryStartSearchForTreasures();
    return;
  }
  // A new explanation each time, until a search has started from one.
  engine::Transform* parent = uiRoot.Get() ? uiRoot.Get() : &GetTransform();
  SearchConfirmationDialog* dialog = SearchConfirmationDialog::CreateInstance(parent);
  // If the explanation cannot be created, the search starts without it, so the player is not held
  // up.
  if (!dialog) {
    ctrl_->TryStartSearchForTreasures();
    return;
  }
  engine::Ref<PetSceneUIManager> self(this);
  dialog->Init(commonData, [self] {
    // Only an accepted start stops the explanation from coming back.
    if (self && self->ctrl_->TryStartSearchForTreasures()) {
      // Saved at once, so the choice does not depend on a later save.
      engine::Preferences::SetInt(SearchConfirmShownPrefName, 1);
      engine::Preferences::Save();
    }
  });
  dialog->GetGameObject().SetActive(true);
  // Two references to the same dialog: searchConfirmation_ receives the confirm and cancel clicks,
  // while confirmDialog lets CloseTopmost see whether it is shown.
  searchConfirmation_ = engine::Ref<SearchConfirmationDialog>(dialog);
  confirmDialog = engine::Ref<engine::GameObject>(&dialog->GetGameObject());
}

void PetSceneUIManager::ShowTreasureSearchWidget() {
  SetShown(searchWidget, true);
  log_.push_back("search widget");
}

void PetSceneUIManager::ActivateUISearchMode(int64_t seconds, bool immediately) {
  // Set before the fade starts, so a skin still being applied from OnSceneStart does not fade the
  // pet in again.
  searchMode_ = true;
  if (auto* dialog = searchInProgressDialogView.Get()) dialog->StartTimer(seconds);
  // Runs when the pet has faded out, or directly when there is no pet view. The buttons go and the
  // progress dialog appears only then.
  auto after = [self = engine::Ref<PetSceneUIManager>(this)] {
    if (!self) return;
    self->SetShown(self->searchWidget, false);
    self->SetShown(self->petUIView, false);
    if (auto* dialog = self->searchInProgressDialogView.Get()) dialog->ShowAppear();
  };
  if (auto* view = petView.Get())
    view->FadeOut(immediately, after);
  else
    after();
  log_.push_back("search " + std::to_string(seconds));
}

void PetSceneUIManager::DeactivateUISearchMode(std::function<void()> onComplete) {
  // The flag is cleared before the dialog has disappeared, so its old value is kept for the
  // callback. Without a search before it, the call brings the buttons back but does not fade the
  // pet in.
  const bool wasSearching = searchMode_;
  searchMode_ = false;
  engine::Ref<PetSceneUIManager> self(this);
  auto done = [self, wasSearching, onComplete = std::move(onComplete)] {
    if (!self) return;
    auto* view = self->petView.Get();
    if (view && wasSearching) view->FadeIn(false, {});
    // The caller's step runs before the pet's buttons come back.
    if (onComplete) onComplete();
    self->SetShown(self->petUIView, true);
  };
  log_.push_back("search over");
  auto* dialog = searchInProgressDialogView.Get();
  // Without the dialog there is no animation to wait for, so the closing steps run directly.
  if (!dialog) {
    done();
    return;
  }
  dialog->StopTimer();
  dialog->ShowDisappear(std::move(done));
}

void PetSceneUIManager::ActivateUIRestMode(int64_t seconds) {
  // Until the skin tutorial is done the widget is not brought up here, but its rest timer below
  // starts all the same.
  if (meta_->GetSaveManager().IsPetSkinTutorialDone()) SetShown(searchWidget, true);
  if (auto* widget = treasureSearchWidget.Get()) {
    widget->SetSearchViewVisible(false);
    widget->SetRestViewVisible(true);
    widget->StartRestTimer(seconds);
  }
  log_.push_back("rest " + std::to_string(seconds));
}

// Switches the widget back to its search face and stops the timer; whether the widget itself is
// shown stays as it was.
void PetSceneUIManager::DeactivateUIRestMode() {
  if (auto* widget = treasureSearchWidget.Get()) {
    widget->SetSearchViewVisible(true);
    widget->SetRestViewVisible(false);
    widget->StopRestTimer();
  }
}

void PetSceneUIManager::ShowRestHelp() { ShowNextLevelDialog(Text(TP::P_REST_HELP_TEXT)); }

// ---- the chest

void PetSceneUIManager::ShowChest(int32_t chestId, const SearchingTreasureHelper::ChestSprite& sprite) {
  engine::GameObject* go = engine::Templates::Instantiate(ChestTemplate, treasureChestContainer.Get());
  auto* chest = go ? go->GetComponent<PetSearchRewardChestView>() : nullptr;
  // Without a usable template the method returns before touching the pet or chest_, so the scene
  // stays as it was.
  if (!chest) {
    SceneLog()->error("No chest template {}", ChestTemplate);
    return;
  }
  chest->Init(sounds_);
  // The open picture is found by name in the same atlas: a chest sprite "box" needs a "box_open"
  // beside it.
  chest->SetChestSprites(LoadPetSprite({sprite.Atlas, sprite.Name}), LoadPetSprite({sprite.Atlas, sprite.Name + "_open"}));
  chest->OnClickAction = [self = engine::Ref<PetSceneUIManager>(this)] {
    if (self) self->OnClickChest();
  };
  chest->Show();
  chest_ = engine::Ref<PetSearchRewardChestView>(chest);
  if (auto* pc = petContainer.Get()) {
    // The chest view says where the pet stands beside it and how large it is. ShowChestRewards
    // undoes this afterwards.
    pc->SetLocalPosition(chest->PetContainerLocalPosition);
    pc->SetLocalScale(chest->PetContainerLocalScale);
  }
  if (auto* hint = chestHint.Get()) hint->GetGameObject().SetActive(true);
  log_.push_back("chest " + std::to_string(chestId));
}

void PetSceneUIManager::OnClickChest() {
  // A chest opens once: later taps on it (while it fans its rewards out) do nothing.
  auto* chest = chest_.Get();
  if (!chest || chest->Opened()) return;
  ctrl_->OnChestClicked();
}

void PetSceneUIManager::ShowChestRewards(const std::vector<Item>& items) {
  auto* chest = chest_.Get();
  if (!chest) return;
  if (auto* hint = chestHint.Get()) hint->GetGameObject().SetActive(false);
  // The chest needs the factory, the canvas and the camera to build and place the reward views, so
  // they are handed over before ShowRewards.
  chest->itemViewFactory = &itemViewFactory_;
  chest->rewardsCanvas = rewardsCanvas;
  chest->rewardsCamera = sceneCamera;
  chest->ShowRewards(items, [self = engine::Ref<PetSceneUIManager>(this)] {
    if (!self) return;
    auto* view = self->petView.Get();
    // Moves the pet home and fades it in. It is used as the end of a fade-out, so the jump from
    // the chest to the usual place is not seen.
    auto back = [self] {
      if (!self) return;
      if (auto* pc = self->petContainer.Get()) {
        pc->SetLocalPosition(self->petContainerHome_);
        pc->SetLocalScale(self->petContainerHomeScale_);
      }
      if (auto* v = self->petView.Get()) v->FadeIn(false, {});
    };
    // A pet that is already hidden needs no fade-out and is moved at once.
    if (view && view->GetGameObject().ActiveSelf())
      view->FadeOut(false, back);
    else
      back();
  });
  log_.push_back("rewards " + std::to_string(items.size()));
}

// ---- decoration mode

void PetSceneUIManager::OnClickEnterDecorationMode() {
  Record("build_mode_enabled");
  PlayClick();
  SetShown(petUIView, false);
  SetShown(newRoomSlotMark, false);
  // The saved flag is cleared together with the mark, otherwise OnSceneStart would show it again
  // on the next visit.
  meta_->GetSaveManager().SetNewRoomSlotsAvail(false);
  SetShown(decorationOverlay, true);
  // Read before the widget is hidden on the next line. LeaveDecorationMode brings it back only if
  // it was visible, so a widget hidden for another reason stays hidden.
  searchWidgetWasShown_ = Shown(searchWidget);
  SetShown(searchWidget, false);
  if (auto* buttons = slotButtonsContainer.Get()) buttons->GetGameObject().SetActive(true);
  // The player's stars and levels may have changed since the buttons were last drawn.
  UpdateSlotButtons();
  // The tutorial hears of this after the overlay and slot buttons are in place, so its next step
  // can point at them.
  ctrl_->Scenario().OnDecorOverlayShown();
  ctrl_->Scenario().OnDecorButtonClicked();
  if (auto* view = petView.Get()) view->FadeOut(true, {});
}

void PetSceneUIManager::OnClickHideDecorationOverlay() {
  PlayClick();
  LeaveDecorationMode();
}

// Reached both from the overlay's close button and from OnObjectChanged after a finished choice.
// It reverses OnClickEnterDecorationMode, apart from the mark for new slots, which stays cleared.
void PetSceneUIManager::LeaveDecorationMode() {
  Record("build_mode_disabled");
  SetShown(petUIView, true);
  SetShown(decorationOverlay, false);
  if (searchWidgetWasShown_) SetShown(searchWidget, true);
  if (auto* buttons = slotButtonsContainer.Get()) buttons->GetGameObject().SetActive(false);
  if (auto* view = petView.Get()) view->FadeIn(true, {});
}

void PetSceneUIManager::OnRoomObejectChangeRequested(RoomObjectButton& caller, ShopItemBundleType unlockBundle,
                                                     bool locked) {
  const int32_t cost = caller.Cost();
  // Only a locked slot needs stars to open the carousel. An unlocked one passes whatever the
  // player has.
  if (locked && !caller.CanAfford()) {
    OnNotEnoughStars();
    return;
  }
  // A slot with nothing in it yet opens the selection in free mode.
  const bool freeMode = !meta_->IsAnyObjectAtRoomLocation(caller.LocationName());
  UpdateSlotButtons();
  ObjectSelectionParam par;
  par.Add(RoomObjectSelectionCtrl::ParNameCaller, RoomSlotCaller{caller.LocationName(), cost});
  par.Add(RoomObjectSelectionCtrl::ParNameFreeMode, freeMode);
  par.Add(RoomObjectSelectionCtrl::ParNameBundle, unlockBundle);
  par.Add(RoomObjectSelectionCtrl::ParNameLocked, locked);
  // The kind is set before the panel is changed, because SetCancelButtonShown updates the shared
  // cancel button only for the panel of the current kind.
  carouselKind_ = PetSelectionPanel::Decor;
  roomPanel_.Change(par);
  // The slot buttons are put away while the carousel is open, so they take no taps behind it.
  if (auto* buttons = slotButtonsContainer.Get()) buttons->GetGameObject().SetActive(false);
  ShowCarousel(PetSelectionPanel::Decor);
  roomPanel_.Show();
  if (locked) OnRoomObjectSlotSelected(cost);
  log_.push_back("carousel " + caller.LocationName() + (freeMode ? " free" : "") + (locked ? " locked" : ""));
}

void PetSceneUIManager::OnClickNotAvailableSlotButton() { ShowNextLevelDialog(Text(TP::P_FEATURE_NOT_READY)); }

// Only a preview of the payment: with 5 stars and a cost of 2, the counter shows 3 and a change of
// -2, while the player's own count is not altered here.
void PetSceneUIManager::OnRoomObjectSlotSelected(int32_t cost) {
  const int32_t stars = meta_->GetPlayer().GetItemCount(ItemType::Star);
  if (auto* widget = CounterWidget(ItemType::Star)) {
    widget->ShowCount(stars - cost);
    widget->ShowChangeCount(stars - cost, -cost);
  }
}

// Goes back from the preview to the real count: with 5 stars and a refund of 2, the counter shows
// 5 and a change of 2.
void PetSceneUIManager::OnRoomObjectSlotRefunded(int32_t refund) {
  const int32_t stars = meta_->GetPlayer().GetItemCount(ItemType::Star);
  if (auto* widget = CounterWidget(ItemType::Star)) {
    widget->ShowCount(stars);
    widget->ShowChangeCount(stars, refund);
  }
}

void PetSceneUIManager::OnNotEnoughStars() {
  log_.push_back("not enough");
  if (auto* hint = starsHintDialog.Get()) hint->Show();
}

// Called when the room selection is finished. The carousel and the overlay close first, so the
// tutorial hears of it on the normal screen; the buttons are then refreshed for the new lock
// states, and the room is redrawn without waiting for Update.
void PetSceneUIManager::OnObjectChanged() {
  HideCarousel();
  UpdateProgressToNextRoomSlot();
  if (Shown(decorationOverlay)) LeaveDecorationMode();
  ctrl_->Scenario().OnRoomObjectSelectionFinished();
  UpdateSlotButtons();
  DrawRoom();
}

// ---- skin selection

void PetSceneUIManager::OnClickSelectSkin() {
  PlayClick();
  ObjectSelectionParam par;
  // The selection starts from the skin the pet is wearing.
  par.Add(SkinSelectionCtrl::ParNameCurrentSkin, meta_->GetPet().CurrentSkin());
  carouselKind_ = PetSelectionPanel::Skin;
  skinPanel_.Change(par);
  ShowCarousel(PetSelectionPanel::Skin);
  skinPanel_.Show();
  SetShown(petUIView, false);
  SetShown(newSkinMark, false);
  // The same field serves decoration mode. OnSkinChangeFinished reads it to decide whether the
  // widget returns.
  searchWidgetWasShown_ = Shown(searchWidget);
  SetShown(searchWidget, false);
  // Clears the player's new-skin state as well as the mark, so OnSceneStart does not show it
  // again.
  meta_->GetPlayer().ResetNewPeetSkins();
  if (auto* camera = sceneCamera.Get(); camera && petView.Get()) {
    const engine::Vector3 pet = petView->GetTransform().Position();
    // The camera moves onto the pet, a little above its origin, and keeps its starting depth; only
    // x and y follow the pet.
    camera->GetTransform().SetPosition({pet.x, pet.y + 0.6f, initialCameraPosition_.z});
    camera->SetOrthographicSize(initialCameraSize_ * CameraFocusMod);
  }
  ctrl_->Scenario().OnSkinButtonClicked();
}

// Ends the selection and puts back what OnClickSelectSkin changed: the carousel, the buttons, the
// search widget and the camera as it was when Init remembered it.
void PetSceneUIManager::OnSkinChangeFinished() {
  HideCarousel();
  SetShown(petUIView, true);
  if (searchWidgetWasShown_) SetShown(searchWidget, true);
  ctrl_->Scenario().OnSkinChangeFinished();
  if (auto* camera = sceneCamera.Get()) {
    camera->GetTransform().SetPosition(initialCameraPosition_);
    camera->SetOrthographicSize(initialCameraSize_);
  }
}

// ---- the carousel panel

IObjectSelectionCtrl* PetSceneUIManager::CarouselCtrl() const {
  // The two controllers have different types, so both are cast to their shared interface for the
  // conditional to have one type. The result is null until Init has created them.
  return carouselKind_ == PetSelectionPanel::Skin ? static_cast<IObjectSelectionCtrl*>(skinCtrl_.get())
                                                  : static_cast<IObjectSelectionCtrl*>(roomCtrl_.get());
}

bool PetSceneUIManager::CarouselShown() const { return Shown(carousel); }

void PetSceneUIManager::ShowCarousel(PetSelectionPanel kind) {
  // Stored before the refresh below, which reads it to choose the panel and the item count.
  carouselKind_ = kind;
  SetShown(carousel, true);
  RefreshCarouselChrome();
}

// Hides both panels, so callers need not know which one was open.
void PetSceneUIManager::HideCarousel() {
  SetShown(carousel, false);
  skinPanel_.Hide();
  roomPanel_.Hide();
}

void PetSceneUIManager::RefreshCarouselChrome() {
  ObjectSelectionPanel& panel = carouselKind_ == PetSelectionPanel::Skin ? skinPanel_ : roomPanel_;
  // The cancel button is shared, so its state is taken from the panel that is opening.
  SetShown(carouselCancel, panel.CancelButtonShown());
  // The arrows appear only when there are more items than fit at once; otherwise there is nothing
  // to scroll to.
  SetShown(carouselArrows, CarouselCtrl() && CarouselCtrl()->ItemCount() > ObjectSelectionPanel::MaxVisibleWidgets);
}

// This handler and the three below pass the tap to whichever panel carouselKind_ names.
void PetSceneUIManager::OnCarouselNext() {
  (carouselKind_ == PetSelectionPanel::Skin ? skinPanel_ : roomPanel_).OnClickNext();
}
void PetSceneUIManager::OnCarouselPrevious() {
  (carouselKind_ == PetSelectionPanel::Skin ? skinPanel_ : roomPanel_).OnClickPrevious();
}
void PetSceneUIManager::OnCarouselApply() {
  (carouselKind_ == PetSelectionPanel::Skin ? skinPanel_ : roomPanel_).OnClickApplyButton();
}
void PetSceneUIManager::OnCarouselCancel() {
  (carouselKind_ == PetSelectionPanel::Skin ? skinPanel_ : roomPanel_).OnClickCancelButton();
}
// The index is checked against the list of the current kind, so a tap on a widget beyond it does
// nothing except play the click.
void PetSceneUIManager::OnCarouselWidget(std::size_t index) {
  PlayClick();
  if (carouselKind_ == PetSelectionPanel::Skin) {
    if (index < skinWidgets_.size()) skinPanel_.OnWidgetClicked(*skinWidgets_[index]);
  } else if (index < roomWidgets_.size()) {
    roomPanel_.OnWidgetClicked(*roomWidgets_[index]);
  }
}

// ---- messages, the next-level dialog and the level card

void PetSceneUIManager::ShowMessage(TP text) {
  SetText(messageText, Text(text));
  // Drops the action left by an earlier message, so this OK does not run it.
  messageOk_ = {};
  SetShown(messageDialog, true);
  log_.push_back("message " + framework::EnumToString(text));
}

void PetSceneUIManager::ShowNextLevelDialog(const std::string& message) {
  auto* dialog = nextLevelDialogView.Get();
  if (!dialog) {
    SceneLog()->error("No next-level dialog to say: {}", message);
    return;
  }
  // The level is loaded on the first showing and kept for later ones. If it cannot be made, the
  // dialog still shows its message, and the next showing tries again.
  if (!dialog->IsLevelSet()) {
    try {
      SaveManager& save = meta_->GetSaveManager();
      dialog->ChangeLevel(MakeLevel(save.GetLastExploredNonKingLevelId(0), meta_->GetPlayer(), save));
    } catch (const std::exception& e) {
      SceneLog()->warn("No level for the next-level dialog: {}", e.what());
    }
  }
  dialog->Show(message);
  log_.push_back("next level dialog");
}

void PetSceneUIManager::OnClickNextLevelDialogButton() {
  if (auto* dialog = nextLevelDialogView.Get()) dialog->OnClickNextLevel();
}

void PetSceneUIManager::ShowLevelCard(level_menu::LevelCardPanel& panel, std::shared_ptr<::Level> level, bool replay) {
  cardHelper_->ShowLevelCard(panel, std::move(level), replay);
}

namespace {
void CardEvent(const char* name, const level_menu::LevelCardPanel& panel) {
  AnalyticsBody body;
  // A panel without a level reports the number 0.
  body.insert_or_assign("LevelNumber", panel.Level() ? panel.Level()->Number() : int64_t{0});
  AnalyticsHelper::GetInstance().EnqueueEvent(name, std::move(body));
}
}  // namespace

void PetSceneUIManager::OnLevelCardShowing(level_menu::LevelCardPanel& panel) {
  CardEvent("level_card_open", panel);
  cardHelper_->OnLevelCardShowing(panel);
}
void PetSceneUIManager::OnLevelCardShowed(level_menu::LevelCardPanel& panel) { cardHelper_->OnLevelCardShowed(panel); }
void PetSceneUIManager::OnLevelCardSuperBundleSelected(level_menu::LevelCardPanel& panel, SuperBundleType type,
                                                       bool value) {
  cardHelper_->OnLevelCardSuperBundleSelected(panel, type, value);
}
void PetSceneUIManager::OnLevelCardClickPlay(level_menu::LevelCardPanel& panel,
                                             const std::vector<SuperBundleType>& selected) {
  // The event is queued before the helper acts on the click, while the panel still holds the level
  // being reported.
  CardEvent("play_button_clicked", panel);
  cardHelper_->OnLevelCardClickPlay(panel, selected);
}
void PetSceneUIManager::OnLevelCardHiding(level_menu::LevelCardPanel& panel) {
  CardEvent("level_card_close", panel);
  cardHelper_->OnLevelCardHiding(panel);
}
void PetSceneUIManager::OnLevelCardHidden(level_menu::LevelCardPanel& panel) { cardHelper_->OnLevelCardHidden(panel); }

// Clears the tutorial's bubble, finger and blocker before the level starts, then prepares the
// level after it. That one is optional: if it cannot be made, an empty pointer is passed on and
// the chosen level starts anyway.
void PetSceneUIManager::StartLevel(std::shared_ptr<::Level> level, const std::vector<SuperBundleType>& selected,
                                   level_menu::LevelCardPanel* levelCard) {
  ResetScenarioHintDialog();
  KillFinger();
  ResetUIBlocker();
  std::shared_ptr<Level> next;
  try {
    SaveManager& save = meta_->GetSaveManager();
    next = MakeLevel(save.GetLastExploredNonKingLevelId(1), meta_->GetPlayer(), save);
  } catch (const std::exception& e) {
    SceneLog()->info("No next level after {}: {}", level ? level->Id() : 0, e.what());
  }
  // The level is moved only here, because the log line above still reads its id.
  if (onStartLevel) onStartLevel(std::move(level), selected, std::move(next), levelCard);
}

// ---- the tutorials' display

void PetSceneUIManager::TryUnblockPetFeatures() {
  // Only the buttons are redrawn as for a healthy pet; the pet stays sick. TryBlockPetFeatures
  // brings the sick look back, and both do nothing for a pet that is not sick.
  if (meta_->GetPet().Sick()) OnPetStatusChanged(Status::Healthy);
}
void PetSceneUIManager::TryBlockPetFeatures() {
  if (meta_->GetPet().Sick()) OnPetStatusChanged(Status::Sick);
}

void PetSceneUIManager::ShowPetNameInputDialog(const std::optional<std::string>& name) {
  if (auto* dialog = petNameInputDialog.Get()) dialog->Show(name);
}

void PetSceneUIManager::ConfirmName() {
  if (auto* dialog = petNameInputDialog.Get()) dialog->OnClickOk();
}

// The pet and the save both get the name, and the save is written before the tutorial moves on, so
// a later step cannot start with the name unsaved.
void PetSceneUIManager::PetNameObserver::OnNameInputFinished(const std::string& name, const std::string&) {
  SaveManager& save = root_.meta_->GetSaveManager();
  root_.meta_->GetPet().SetName(name);
  save.SetPetName(name);
  save.Save();
  root_.ctrl_->Scenario().OnPetNameEntered();
}

void PetSceneUIManager::OnHintClicked() {
  // Runs a copy, because the action may call ResetScenarioHintDialog, which empties hintClick_,
  // and a function must not be destroyed while it runs.
  if (auto click = hintClick_) click();
  ctrl_->Scenario().OnHintDialogClicked();
}

void PetSceneUIManager::OnScreenClicked() {
  // Copied for the same reason: the action may call DisableAllScreenClick.
  if (auto click = screenClickAction_) click();
}

void PetSceneUIManager::OnClickMessageOk() {
  PlayClick();
  SetShown(messageDialog, false);
  // The stored action is emptied before it runs, so it runs once, and an action that sets a new
  // one does not have it wiped afterwards.
  if (auto ok = std::exchange(messageOk_, {})) ok();
}

// The explanation's buttons act through this reference; once the dialog is gone, the call does
// nothing.
void PetSceneUIManager::OnClickConfirmSearch() {
  if (auto* dialog = searchConfirmation_.Get()) dialog->OnClickConfirm();
}

void PetSceneUIManager::OnClickCancelSearch() {
  if (auto* dialog = searchConfirmation_.Get()) dialog->OnClickCancel();
}

void PetSceneUIManager::OnClickCloseNextLevelDialog() {
  if (auto* dialog = nextLevelDialogView.Get()) dialog->OnClickClose();
}

void PetSceneUIManager::PlaySound(int32_t typeAudio, bool fadeOut, bool fadeIn) {
  if (auto* sound = framework::SoundManager::GetInstance())
    sound->PlaySound(static_cast<framework::TypeAudio>(typeAudio), fadeOut, fadeIn);
}

void PetSceneUIManager::ShowTimer() { SetShown(timerWidget, true); }
void PetSceneUIManager::HideTimer() { SetShown(timerWidget, false); }

void PetSceneUIManager::BlockUI(const std::vector<std::string>& except) {
  // The request is recorded even when the method returns early below without blocking the screen.
  blocked_ = true;
  blockedExcept_ = except;
  auto* ui = uiBlocker.Get();
  if (!ui) return;
  // The exceptions of the previous step are dropped first, or its target would stay open in this
  // one.
  ui->ResetExcepted();
  // A slot of the room is a world object that no screen panel can lift: the
  // screen stays open for its step rather than shutting the player out.
  for (const auto& name : except)
    if (SlotButtonFor(name)) return;
  ui->Block();
  // The step's target keeps taking its taps.
  for (const auto& name : except)
    if (engine::Transform* control = ControlTransform(name)) ui->Except(control);
}
void PetSceneUIManager::ResetUIBlocker() {
  blocked_ = false;
  blockedExcept_.clear();
  if (auto* ui = uiBlocker.Get()) ui->Unblock();
}

// Accepts the location with or without the prefix: "SlotButton:X" and "X" both look for X. Returns
// null for a name that is no slot, where GetSlotButton would throw.
RoomObjectButton* PetSceneUIManager::SlotButtonFor(const std::string& control) const {
  const std::string_view prefix = "SlotButton:";
  const std::string location = control.starts_with(prefix) ? control.substr(prefix.size()) : control;
  // Any other control name is no slot.
  return locationToButton_.contains(location) ? GetSlotButton(location) : nullptr;
}

engine::Transform* PetSceneUIManager::ControlTransform(const std::string& control) const {
  // The tutorials name the decoration and skin buttons by their views.
  const std::pair<const char*, const engine::Ref<engine::GameObject>*> named[] = {
      {"FeedButton", &feedButton},         {"HealButton", &healButton},   {"DecorButton", &decorButton},
      {"DecorButtonView", &decorButton},   {"SkinButton", &skinButton},   {"SkinButtonView", &skinButton},
      {"SearchButton", &searchButton},     {"BackButton", &backButton}};
  // A name whose button is not bound in the scene is passed over and ends as null.
  for (const auto& [name, ref] : named)
    if (control == name && ref->Get()) return &ref->Get()->GetTransform();
  if (control.starts_with("Widget") && !carouselWidgets.empty()) {
    // Reads the number after "Widget" and keeps it between 0 and 2: "Widget2" gives 2, "Widget7"
    // also gives 2, and "Widget" without a number gives 0.
    const std::size_t i = static_cast<std::size_t>(std::clamp(std::atoi(control.c_str() + 6), 0, 2));
    // The carousel may have fewer than three widgets, so the index is checked against the list as
    // well.
    if (i < carouselWidgets.size()) return &carouselWidgets[i]->GetGameObject().GetTransform();
  }
  return nullptr;
}
void PetSceneUIManager::ShowShadowOverlay(bool byAlpha) {
  if (scenarioHints_) scenarioHints_->ShowShadowOverlay(byAlpha);
}
void PetSceneUIManager::HideShadowOverlay() {
  if (scenarioHints_) scenarioHints_->HideShadowOverlay();
}

void PetSceneUIManager::ShowShadowOverlayMask(const std::string& place, engine::Vector3 position,
                                              engine::Vector3 scale, bool atEndOfFrame) {
  // A cut-out of no size would hide nothing: the pet's own size stands in.
  if (scale.x <= 0 || scale.y <= 0) scale = PetMaskScale;
  engine::Ref<ShadowOverlayCtrl> overlay = shadowOverlayCtrl;
  // Holds its own Ref and copies of the values, since it may run at the end of the frame, after
  // this call has returned and the overlay may be gone.
  auto show = [overlay, place, position, scale] {
    if (auto* o = overlay.Get()) o->ShowMask(place, scale, position);
  };
  if (atEndOfFrame)
    PostEndOfFrame(show);
  else
    show();
}

void PetSceneUIManager::HideShadowOverlayMask(const std::string& place) {
  if (auto* overlay = shadowOverlayCtrl.Get()) overlay->HideMask(place);
}

void PetSceneUIManager::FingerTap(engine::Vector3 position, float localScaleMod) {
  if (auto* f = hintFingerCtrl.Get()) f->Tap(position, localScaleMod);
}
void PetSceneUIManager::KillFinger() {
  if (auto* f = hintFingerCtrl.Get()) f->Kill();
}

void PetSceneUIManager::ShowScenarioHintDialog(const HintDialogData& data, TP textPlace, std::function<void()> onClick) {
  // Kept here as well as behind the bubble, so a tap and the back key take the same path. An empty
  // action marks a bubble that does not wait for a tap, and CloseTopmost lets the key pass it.
  hintClick_ = std::move(onClick);
  // The tutorials place their bubbles in the room's world; the bubble's
  // canvas is the screen's, whose world unit is a pixel.
  HintDialogData screen = data;
  if (const auto* camera = sceneCamera.Get()) {
    const engine::Vector3 at = camera->WorldToScreenPoint({data.position.x, data.position.y, 0});
    screen.position = {at.x, at.y};
    // Offsets have no position of their own, so they are only scaled: 2 units at 100 pixels per
    // unit become 200 pixels.
    screen.positionOffset = data.positionOffset * camera->PixelsPerUnit();
    // The bubble stays on the screen, whatever its width: a step's offset
    // is drawn for the widest room.
    const engine::Rect view = data.adjust ? data.adjustToRect : camera->WorldViewRect();
    const engine::Vector3 a = camera->WorldToScreenPoint({view.XMin(), view.YMin(), 0});
    const engine::Vector3 b = camera->WorldToScreenPoint({view.XMax(), view.YMax(), 0});
    const float margin = 8;
    screen.adjust = true;
    // The smaller corner and the absolute size are taken, so the result does not depend on which
    // corner comes first. Corners at 0 and 1080 with a margin of 8 give a start of 8 and a length
    // of 1064.
    screen.adjustToRect = {std::min(a.x, b.x) + margin, std::min(a.y, b.y) + margin,
                           std::fabs(b.x - a.x) - 2 * margin, std::fabs(b.y - a.y) - 2 * margin};
  }
  engine::Ref<PetSceneUIManager> self(this);
  // Without a camera the data is passed on unconverted.
  if (scenarioHints_) scenarioHints_->ShowScenarioHintDialog(screen, textPlace, [self] {
    if (self) self->OnHintClicked();
  });
}
void PetSceneUIManager::ResetScenarioHintDialog() {
  if (scenarioHints_) scenarioHints_->ResetScenarioHintDialog();
  // With the action gone, the back key no longer treats the bubble as waiting for a tap.
  hintClick_ = {};
}

engine::Rect PetSceneUIManager::HudSafeRect() const {
  const auto* camera = sceneCamera.Get();
  return camera ? camera->WorldViewRect() : engine::Rect{};
}

// One action at a time: a new call replaces the earlier one, and DisableAllScreenClick removes it.
// The second argument is not used.
void PetSceneUIManager::EnableAllScreenClick(std::function<void()> action, bool) {
  screenClickAction_ = std::move(action);
  SetShown(screenClick, true);
}
void PetSceneUIManager::DisableAllScreenClick() {
  screenClickAction_ = {};
  SetShown(screenClick, false);
}

engine::Vector3 PetSceneUIManager::ScreenToWorld(const engine::GameObject& ui) const {
  const auto* camera = sceneCamera.Get();
  if (!camera) return {};
  // The object has to be a UI element, as the cast to RectTransform is not checked. The const is
  // removed only to reach the transform, which is read and not changed.
  auto& rect = static_cast<engine::RectTransform&>(const_cast<engine::GameObject&>(ui).GetTransform());
  engine::Vector3 corners[4];
  rect.GetWorldCorners(corners);
  // Corners 0 and 2 lie opposite each other, so their average is the centre: (100, 50) and (300,
  // 150) give (200, 100).
  const engine::Vector3 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
  engine::Vector3 w = camera->ScreenToWorldPoint(centre);
  // The point is put on the room's plane, whatever depth the camera conversion returned.
  w.z = 0;
  return w;
}

// Tries a room slot first, then a button on the screen. A name that is neither gives the pet's
// position, so a tutorial has a place to point at even for an unknown control.
engine::Vector3 PetSceneUIManager::PositionOf(const std::string& control) const {
  if (RoomObjectButton* slot = SlotButtonFor(control)) return slot->GetTransform().Position();
  // The buttons live on the screen: their world point is taken through the camera.
  if (engine::Transform* button = ControlTransform(control)) return ScreenToWorld(button->GetGameObject());
  return PetPosition();
}

engine::Vector3 PetSceneUIManager::PetPosition() const {
  const auto* view = petView.Get();
  // Without a pet view the origin is returned.
  return view ? view->GetTransform().Position() : engine::Vector3{};
}

void PetSceneUIManager::SetCancelButtonShown(PetSelectionPanel panel, bool shown) {
  (panel == PetSelectionPanel::Skin ? skinPanel_ : roomPanel_).SetCancelButtonShown(shown);
  // Both panels share this one button, so it changes at once only for the panel on the carousel.
  // The other panel's setting is read by RefreshCarouselChrome when that panel opens.
  if (panel == carouselKind_) SetShown(carouselCancel, shown);
}

}  // namespace pet_scene
