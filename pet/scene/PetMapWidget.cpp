/*
 * Shows a pet that lives in the world, out at x 1000, as images on the canvas, and swaps that
 * picture with a search countdown or a found chest as the save dictates. BuildLevelMenuPetWidget
 * makes the parts and fills the widget's references; Start then takes the meta controller, builds
 * the pet, applies its skin and picks up a stored search or rest. Both mirrors copy the same world
 * object, so one pet can appear large while it hatches and small on the button. The end of a
 * search comes in through the listener registered with the controller. meta_ stays null until
 * Start finds an initialised player and save data, and the search and rest steps do nothing
 * without it.
 */
#include "pet/scene/PetMapWidget.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/localisation/LanguageManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/Renderers.h"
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

// Two units are shown at a time: 3900 seconds give 1 hour and 05 minutes, 249 give 4 minutes and
// 09 seconds. Hours are not wrapped into days, so 90000 seconds show 25 hours.
std::string Countdown(int64_t seconds) {
  auto& lang = LanguageManager::GetInstance();
  const int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (h > 0) return fmt::format("{}{} {:02}{}", h, lang.GetText(TP::HOURS_SHORT, true), m, lang.GetText(TP::MINUTES_SHORT, true));
  return fmt::format("{}{} {:02}{}", m, lang.GetText(TP::MINUTES_SHORT, true), s, lang.GetText(TP::SECONDS_SHORT, true));
}
}  // namespace

// ---- WorldSpriteMirror ---------------------------------------------------------------------------

namespace {
// The defaults are the identity pose, which is what a sprite sitting on the root itself gets.
struct Pose2 {
  engine::Vector2 at{0, 0};
  float degrees = 0;
  engine::Vector2 scale{1, 1};
};
// Where `t` is in `root`'s frame (root's own place left out).
Pose2 PoseUnder(const engine::Transform& t, const engine::Transform* root) {
  // Walks from t up to root, and at each level scales the point, turns it, then adds that level's
  // position. A child at (1, 0) under a parent at (0, 3), scaled by 2 and turned 90 degrees,
  // becomes (2, 0), then (0, 2), and ends at (0, 5).
  Pose2 p;
  for (const engine::Transform* at = &t; at && at != root; at = at->Parent()) {
    const engine::Vector3 ls = at->LocalScale(), lp = at->LocalPosition();
    const float r = at->LocalEulerAngles().z * std::numbers::pi_v<float> / 180;
    const float x = p.at.x * ls.x, y = p.at.y * ls.y;
    p.at = {lp.x + x * std::cos(r) - y * std::sin(r), lp.y + x * std::sin(r) + y * std::cos(r)};
    p.degrees += at->LocalEulerAngles().z;
    p.scale = {p.scale.x * ls.x, p.scale.y * ls.y};
  }
  return p;
}
// Parents are collected before their children, and an inactive object drops its whole subtree.
// ActiveSelf is enough here because the caller has already checked the root with
// ActiveInHierarchy.
void Collect(engine::Transform& t, std::vector<engine::SpriteRenderer*>& out) {
  if (!t.GetGameObject().ActiveSelf()) return;
  if (auto* r = t.GetGameObject().GetComponent<engine::SpriteRenderer>(); r && r->Enabled() && r->GetSprite())
    out.push_back(r);
  for (engine::Transform* child : t.Children()) Collect(*child, out);
}
}  // namespace

void WorldSpriteMirror::LateUpdate() {
  std::vector<engine::SpriteRenderer*> sprites;
  // With no source, or an inactive one, the list stays empty and the loop below hides every image.
  if (auto* root = source.Get(); root && root->GetGameObject().ActiveInHierarchy()) Collect(*root, sprites);
  // The sort must be stable: sprites with equal sorting order keep their hierarchy order, so they
  // do not swap images and flicker from frame to frame.
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const auto* a, const auto* b) { return a->SortingOrder() < b->SortingOrder(); });
  // The pool only grows; spare images are switched off and used again later. Raycasts are off so
  // that the drawn pet does not catch touches meant for the button.
  while (images_.size() < sprites.size()) {
    engine::GameObject* go = engine::RectTransform::CreateObject("Sprite", &GetTransform());
    auto* image = go->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    images_.emplace_back(image);
  }
  // Runs over the images, not the sprites, so that leftovers from a frame with more sprites are
  // hidden too.
  for (std::size_t i = 0; i < images_.size(); ++i) {
    engine::Image* image = images_[i].Get();
    if (!image) continue;
    engine::GameObject& go = image->GetGameObject();
    if (i >= sprites.size()) {
      go.SetActive(false);
      continue;
    }
    const engine::SpriteRenderer& r = *sprites[i];
    const Pose2 p = PoseUnder(r.GetTransform(), source.Get());
    const engine::Vector2 size = r.GetSprite()->Size();
    auto* rect = static_cast<engine::RectTransform*>(&image->GetTransform());
    // Centred anchors put the source's origin at the middle of the mirror, whatever the mirror's
    // size.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The sprite's own pivot is used so that position and rotation refer to the same point as in
    // the world.
    rect->SetPivot(r.GetSprite()->Pivot());
    // A sprite 2 units wide at scale 0.5 and 48 pixels per unit becomes 48 wide. fabs keeps the
    // size positive when a scale is negative.
    rect->SetSizeDelta({size.x * std::fabs(p.scale.x) * pixelsPerUnit, size.y * std::fabs(p.scale.y) * pixelsPerUnit});
    rect->SetAnchoredPosition({p.at.x * pixelsPerUnit, p.at.y * pixelsPerUnit});
    rect->SetLocalEulerAngles({0, 0, p.degrees});
    image->SetSprite(r.GetSprite());
    image->SetColor(r.GetColor());
    go.SetActive(true);
  }
}

// Counts by ActiveSelf, so the number from the last pass still holds while the mirror's own object
// is switched off.
int WorldSpriteMirror::ShownImages() const {
  int n = 0;
  for (const auto& image : images_)
    if (image && image->GetGameObject().ActiveSelf()) ++n;
  return n;
}

// ---- the map's pet ---------------------------------------------------------------------------------

bool LevelMenuPetWidget::PetHidden() const {
  // Without the controller the pet counts as hidden. A remaining time of 0 or -1 does not hide it;
  // then either the finished tutorial or level index 2 being done is enough to show it.
  if (!meta_) return true;
  SaveManager& save = meta_->GetSaveManager();
  if (save.GetPetSearchRemainTime() > 0) return true;
  return !save.IsPetTutorialDone() && !save.IsLevelDone(2);
}

// Tells what is displayed now, not what the save calls for; PetHidden answers that.
bool LevelMenuPetWidget::PetShown() const {
  const auto* mirror = petMirror.Get();
  return mirror && mirror->GetGameObject().ActiveSelf() && petView_ && petView_->GetGameObject().ActiveSelf();
}

// The face is the opposite of the pet, except that neither shows while the search view is up.
// Callers that end a search must therefore hide the search view before calling this.
void LevelMenuPetWidget::ShowPet(bool shown) {
  if (auto* mirror = petMirror.Get()) mirror->GetGameObject().SetActive(shown);
  SetShown(petFace, !shown && !SearchShown());
}

// Needs meta_ to be set already, since it is used here without a check.
void LevelMenuPetWidget::BuildPet() {
  // Out of the camera's sight: the mirror draws it.
  engine::GameObject* world = engine::GameObject::Create("MapPetWorld");
  world->GetTransform().SetPosition({1000, 0, 0});
  world_ = engine::Ref<engine::GameObject>(world);
  PetView* view = BuildPetView(&world->GetTransform());
  petView_ = engine::Ref<PetView>(view);
  // Both mirrors read the same world object; which one is active decides where the pet or the egg
  // appears.
  if (auto* mirror = petMirror.Get()) mirror->source = engine::Ref<engine::Transform>(&world->GetTransform());
  if (auto* mirror = hatchMirror.Get()) mirror->source = engine::Ref<engine::Transform>(&world->GetTransform());
  Pet& pet = meta_->GetPet();
  pet.SetPetView(view);
  pet.Init(meta_->GetSaveManager(), NullPetSounds::Instance(), NullPetNotifications::Instance());
  // Not interactable: no sounds, no gestures.
  view->Init(nullptr, nullptr, false);
  // A failed skin load is only logged, so the pet and the rest of the widget are still set up.
  try {
    skins_.LoadResource();
  } catch (const std::exception& e) {
    engine::Log::Get("level_menu")->error("The pet's skins cannot be read: {}", e.what());
  }
  skinHelper_.Init(*view, skins_, spriteNames_, endOfFrame_);
}

void LevelMenuPetWidget::ApplySkin() {
  PetView* view = petView_.Get();
  if (!view || !meta_) return;
  const bool hidden = PetHidden();
  if (hidden) view->FadeOut(true, {});
  ShowPet(!hidden);
  // The callback may run after the widget is gone, so it holds a Ref and checks it instead of
  // using this.
  engine::Ref<LevelMenuPetWidget> self(this);
  skinHelper_.ApplySkinOnPet(meta_->GetPet().CurrentSkin(), [self] {
    if (!self || !self->meta_) return;
    SaveManager& save = self->meta_->GetSaveManager();
    // The same test as PetHidden turned round, read afresh because the save may have changed
    // before the callback runs.
    if (auto* v = self->petView_.Get(); v && (save.IsPetTutorialDone() || save.IsLevelDone(2)) &&
                                         save.GetPetSearchRemainTime() <= 0)
      v->FadeIn(false, {});
  });
}

// The skin helper was given this queue in BuildPet, and this is where it gets emptied.
void LevelMenuPetWidget::LateUpdate() { endOfFrame_.Flush(); }

void LevelMenuPetWidget::ShowPetHatching(std::function<void()> onHatched) {
  PetView* view = petView_.Get();
  engine::GameObject* world = world_.Get();
  // onHatched is called even when nothing can be shown, here and when no egg can be made, so a
  // caller waiting for it can go on.
  if (!view || !world) {
    if (onHatched) onHatched();
    return;
  }
  if (auto* old = egg_.Get()) engine::Destroy(&old->GetGameObject());
  PetEggView* egg = CreateEgg(&world->GetTransform());
  if (!egg) {
    engine::Log::Get("level_menu")->error("No egg to hatch the pet from");
    if (onHatched) onHatched();
    return;
  }
  egg_ = engine::Ref<PetEggView>(egg);
  engine::Ref<LevelMenuPetWidget> self(this);
  egg->Init(nullptr, std::move(onHatched), [self] {
    if (!self) return;
    PetEggView* e = self->egg_.Get();
    // The pet must go back under the world object before the egg is destroyed, or it would be
    // destroyed along with the egg as its child.
    if (auto* v = self->petView_.Get(); v && self->world_)
      v->GetTransform().SetParent(&self->world_->GetTransform(), false);
    if (auto* v = self->petView_.Get()) v->GetTransform().SetLocalPosition({0, 0, 0});
    if (e) engine::Destroy(&e->GetGameObject());
    self->egg_ = {};
  });
  // The pet waits in the shell and rises from it.
  view->GetTransform().SetParent(egg->PetViewContainer.Get(), false);
  view->GetTransform().SetLocalPosition({0, 0, 0});
  view->FadeIn(true, {});
  // ShowPet(false) brings the face back when no search is shown, so the face has to be hidden
  // after it, not before.
  ShowPet(false);
  SetShown(petFace, false);
  if (auto* mirror = hatchMirror.Get()) {
    // An earlier flight leaves this mirror shrunk and lying over the widget, so its scale and
    // place are reset.
    mirror->GetTransform().SetLocalScale({1, 1, 1});
    static_cast<engine::RectTransform&>(mirror->GetTransform()).SetAnchoredPosition({0, 0});
    mirror->GetGameObject().SetActive(true);
  }
  egg->Show();
}

void LevelMenuPetWidget::ShowPetMoveToWidget(std::function<void()> onArrived) {
  WorldSpriteMirror* from = hatchMirror.Get();
  WorldSpriteMirror* to = petMirror.Get();
  // Runs at the end of the flight, or at once when there is nothing to fly. onArrived is called
  // even if the widget no longer exists.
  auto arrive = [self = engine::Ref<LevelMenuPetWidget>(this), onArrived] {
    if (self) {
      if (auto* h = self->hatchMirror.Get()) h->GetGameObject().SetActive(false);
      self->ShowPet(true);
    }
    if (onArrived) onArrived();
  };
  if (!from || !to || !from->GetGameObject().ActiveSelf()) {
    arrive();
    return;
  }
  // Along an arc to the widget, shrinking to the widget's size.
  const engine::Vector3 start = from->GetTransform().Position(), end = to->GetTransform().Position();
  // The control point is the midpoint pushed sideways by 0.47 of the distance. From (0, 0) to
  // (100, -200) the midpoint (50, -100) moves by (-94, -47) to (-44, -147).
  const engine::Vector3 control{(start.x + end.x) / 2 + (end.y - start.y) * 0.47f,
                                (start.y + end.y) / 2 - (end.x - start.x) * 0.47f, start.z};
  // With the builder's values this is 48 / 150 = 0.32, so the large picture lands at exactly the
  // small mirror's size and the switch between them does not jump.
  const float s = to->pixelsPerUnit / from->pixelsPerUnit;
  // Only the move carries the completion, so arrive runs once. Both tweens are kept so that
  // OnDestroy can kill them.
  tweens_.push_back(engine::Tweens::MovePath(from->GetTransform(), control, end, 0.8f)
                        .SetEase(engine::Ease::InOutExpo)
                        .OnComplete(arrive));
  tweens_.push_back(engine::Tweens::Scale(from->GetTransform(), engine::Vector3{s, s, 1}, 0.8f));
}

void LevelMenuPetWidget::HintPetWidget() {
  level_menu::NullQuestPet::Instance().HintPetWidget();
}

void LevelMenuPetWidget::Start() {
  Player& player = Player::GetInstance();
  if (!player.IsInitialized() || !SaveManager::GetInstance().SaveData()) return;
  meta_ = &player.GameMetaCtrl();
  // The search view goes off before ApplySkin because ShowPet looks at it to decide about the
  // face. The stored search is handled after the skin, so its countdown replaces the pet shown by
  // then.
  SetShown(searchView, false);
  SetShown(chestView, false);
  BuildPet();
  ApplySkin();
  UpdateExclamation();
  TryProcessPetSearch();
  TryProcessPetRest();
}

void LevelMenuPetWidget::OnDestroy() {
  for (auto& t : tweens_) t.Kill();
  tweens_.clear();
  if (auto* view = petView_.Get()) {
    view->Dispose();
    // The view is cleared only if it is still this one; another owner may have set its own since.
    // The listeners below are compared for the same reason.
    if (meta_ && meta_->GetPet().PetView() == view) meta_->GetPet().SetPetView(nullptr);
  }
  // The world object is not a child of the widget, so it would outlive it without this.
  if (auto* world = world_.Get()) engine::Destroy(world);
  if (!meta_) return;
  if (&meta_->PetSearchListener() == this) meta_->SetPetSearchListenerDummy();
  if (&meta_->PetRestListener() == this) meta_->SetPetRestListenerDummy();
  meta_ = nullptr;
}

void LevelMenuPetWidget::Update() {
  if (!searchDeadline_) return;
  // The time left is worked out from a fixed deadline, so slow frames add no drift. Reaching zero
  // only freezes the text at 0; OnPetSearchDone ends the search.
  const int64_t left = std::max<int64_t>(0, *searchDeadline_ - save_clock::NowSeconds64());
  menus::build::SetLabel(searchTimerText, Countdown(left));
}

void LevelMenuPetWidget::TryProcessPetSearch() {
  if (!meta_) return;
  // Registered before the early return, so that a search started later reports here as well.
  meta_->SetPetSearchListener(this);
  const int64_t remaining = meta_->GetSaveManager().GetPetSearchRemainTime();
  // -1 means there is no search to show, while 0 is one that has ended and still has to be
  // settled, so it goes on to OnPetSearchDone.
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

// Reached from the controller's task and straight from TryProcessPetSearch for a search that ended
// earlier. Without a rolled chest only the countdown is removed.
void LevelMenuPetWidget::OnPetSearchDone() {
  if (!meta_) return;
  const auto chest = SearchingTreasureHelper::TryRollTreasureChestIdAndUpdateSave(meta_->GetSaveManager(), *meta_);
  if (chest)
    ShowPetSearchResult(*chest);
  else
    HidePetSearchUI();
}

void LevelMenuPetWidget::ShowPetSearchUI(int64_t searchRemainTimeSec) {
  // The search view comes first so that ShowPet(false), called once the fade ends, leaves the face
  // hidden.
  ShowSearchView();
  StartSearchTimer(searchRemainTimeSec);
  SetShown(petFace, false);
  // The pet is away searching.
  if (auto* view = petView_.Get()) view->FadeOut(false, [self = engine::Ref<LevelMenuPetWidget>(this)] {
    if (self) self->ShowPet(false);
  });
}

void LevelMenuPetWidget::HidePetSearchUI() {
  StopSearchTimer();
  // Has to come before ShowPet, which would otherwise keep the face hidden in the branch where the
  // pet stays away.
  HideSearchView();
  // Back from its search.
  if (auto* view = petView_.Get(); view && !PetHidden()) {
    ShowPet(true);
    view->FadeIn(false, {});
  } else {
    ShowPet(false);
  }
}

void LevelMenuPetWidget::ShowPetSearchResult(int32_t rolledChestId) {
  HidePetSearchUI();
  const auto sprite = SearchingTreasureHelper::GetChestSpriteById(rolledChestId);
  ShowChest(sprite.Atlas, sprite.Name);
}

void LevelMenuPetWidget::StartSearchTimer(int64_t seconds) {
  // Negative times count as 0. Started with 90 at clock 1000, the deadline is 1090, and at 1030
  // the label shows 1 minute and 00 seconds.
  searchDeadline_ = save_clock::NowSeconds64() + std::max<int64_t>(0, seconds);
  // Writes the label at once, so it is not blank or stale until the next frame.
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
  // Either reason alone sets the mark. It is worked out on call, not each frame, so a change in
  // the save shows only after another call.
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
  // The pet stands on the button, its feet near the bottom edge.
  GameObject* pet = Box("PetMirror", t, Size{132, 132}, At{0, -30});
  auto* mirror = pet->AddComponent<WorldSpriteMirror>();
  mirror->pixelsPerUnit = 48;
  widget->petMirror = engine::Ref<WorldSpriteMirror>(mirror);
  pet->SetActive(false);
  // The egg hatches in the middle of the screen, over the quest's dialog.
  if (engine::Transform* hud = t->Parent()) {
    // A zero-sized box is enough, because the mirror places its images around the centre and sizes
    // them from the sprites.
    GameObject* hatch = Box("PetHatchMirror", hud, Size{0, 0}, At{0, -60}, Anchor{0.5f, 0.5f});
    auto* big = hatch->AddComponent<WorldSpriteMirror>();
    big->pixelsPerUnit = 150;
    widget->hatchMirror = engine::Ref<WorldSpriteMirror>(big);
    hatch->SetActive(false);
  }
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
  // Anchored to the button's top right corner and moved 10 units inwards on both axes.
  GameObject* mark = Box("ExclamationMark", t, Size{48, 48}, At{-10, -10}, Anchor{1, 1});
  mark->AddComponent<engine::Image>(LoadPetSprite({UiAtlas, "exclamation"}))->SetRaycastTarget(false);
  widget->exclamationView = engine::Ref<engine::GameObject>(mark);
  // The parts start hidden, and Start and the search steps bring up what the save calls for.
  search->SetActive(false);
  chest->SetActive(false);
  mark->SetActive(false);
  return widget;
}

}  // namespace pet_scene
