/*
 * Fills the skin carousel and carries a choice from trial to the saved pet. Change notes the skin
 * to go back to, taps move currentSkin_ and the pet view, and only ApplySelectedObject changes the
 * pet itself and saves. A tap on a locked skin leaves the selection alone and just calls the
 * locked-skin callback. Apply and cancel both call onObjectChanged and then hide the panel.
 */
#include "pet/SkinSelection.h"

#include <algorithm>

#include "items/Player.h"
#include "pet/GameMetaCtrl.h"
#include "pet/PetSkinUnlockManager.h"

SkinSelectionCtrl::SkinSelectionCtrl(std::vector<IPetSkinWidget*> widgets, ObjectSelectionPanel& panel, Player& player,
                                     PetSkinHelper& skinHelper, GameMetaCtrl& meta, const PetSkinUnlockManager& unlocks,
                                     std::function<void()> onSkinChangeFinished, std::function<void()> onClickLockedSkin)
    : BaseObjectSelectionCtrl(std::move(widgets), std::move(onSkinChangeFinished)),
      panel_(panel),
      player_(player),
      skinHelper_(skinHelper),
      meta_(meta),
      unlocks_(unlocks),
      onClickLockedSkin_(std::move(onClickLockedSkin)) {
  UpdateObjectsList();
}

bool SkinSelectionCtrl::Owned(PetSkinType type) const { return player_.GetItemCount(type) >= 1; }

void SkinSelectionCtrl::Change(const ObjectSelectionParam& par) {
  // Set before the list is rebuilt, because ChangeWidget highlights the skin that equals
  // currentSkin_.
  currentSkin_ = startingSkin_ = par.Get<PetSkinType>(ParNameCurrentSkin);
  UpdateObjectsList();
}

void SkinSelectionCtrl::UpdateObjectsList() {
  std::vector<PetSkinType> owned{PetSkinType::NoSkin};
  std::vector<ComparableSkin> locked;
  for (PetSkinType type : framework::EnumValues<PetSkinType>()) {
    if (type == PetSkinType::NoSkin) continue;
    if (Owned(type)) {
      owned.push_back(type);
      continue;
    }
    // The two large keys sort behind ordinary levels: skins with level 30, a reward box, level 12
    // and 0 come out as 12, 30, reward box, 0. ChangeWidget asks for the number again, so these
    // keys never reach a widget.
    int64_t key = unlocks_.GetSkinUnlockLevelNumber(type);
    if (key == PetSkinUnlockManager::RewardBoxConstant)
      key = 2147483646;
    else if (key == 0)
      key = 2147483647;
    locked.push_back({type, key});
  }
  // A stable sort keeps enum order among skins with equal keys.
  std::stable_sort(locked.begin(), locked.end(),
                   [](const ComparableSkin& a, const ComparableSkin& b) { return a.CompareTo(b) < 0; });
  selectableObjects = owned;
  for (const auto& skin : locked) selectableObjects.push_back(skin.Skin);
  UpdateWidgets();
}

void SkinSelectionCtrl::ChangeWidget(IPetSkinWidget& widget, PetSkinType skinType) {
  const bool locked = skinType != PetSkinType::NoSkin && !Owned(skinType);
  widget.ShowLock(locked);
  widget.SetPreview({PetSkinHelper::MakePathToAtlas(framework::EnumToString(skinType)),
                     locked ? PetSkinPreviewImageLocked : PetSkinPreviewImage});
  // Cleared first, so a widget that changes skin does not keep the unlock hint of the one before.
  widget.HideUnlockViews();
  widget.Change(skinType);
  widget.Select(currentSkin_ == skinType);
  if (!locked) return;
  const int64_t n = unlocks_.GetSkinUnlockLevelNumber(skinType);
  if (n != 0) widget.ShowUnlockInfo(n);
}

void SkinSelectionCtrl::OnSkinSelected(PetSkinType type) {
  if (type != PetSkinType::NoSkin && player_.GetItemCount(type) <= 0) {
    if (onClickLockedSkin_) onClickLockedSkin_();
    return;
  }
  skinHelper_.ApplySkinOnPet(type);
  currentSkin_ = type;
  UpdateWidgets();
}

void SkinSelectionCtrl::ApplySelectedObject() {
  auto& store = player_.Inventory().PetSkinItemMngr();
  // Read before the skin leaves the new list, or the event below would lose the isNew flag.
  const bool isNew = currentSkin_ != PetSkinType::NoSkin && store.IsNew(currentSkin_);
  store.TryRemoveFromNewSkinList(currentSkin_);
  analytics_->Enqueue(
      {"skin_changed", {{"Skin", framework::EnumToString(currentSkin_)}, {"isNew", isNew ? "true" : "false"}}});
  meta_.GetPet().ChangeSkin(currentSkin_);
  meta_.Save(true);
  if (onObjectChanged) onObjectChanged();
  panel_.Hide();
}

void SkinSelectionCtrl::RevertSelectedObject() {
  // Trials only touched the pet view, so putting back the view is enough and nothing is saved.
  skinHelper_.ApplySkinOnPet(startingSkin_);
  if (onObjectChanged) onObjectChanged();
  panel_.Hide();
}

void SkinSelectionCtrl::OnPanelShown() { analytics_->Enqueue({"skin_dialog", {}}); }
