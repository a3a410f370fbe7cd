/*
 * Holds one count in memory and mirrors it into the field of the player record that SavedCount()
 * refers to. SetItem, AddItem and RemoveItem change it through ChangeCount, which clamps, stores
 * and then notifies. Initialize is a separate step after construction, because SavedCount() is
 * pure virtual in WalletCtrl and cannot be called from its constructor.
 */
#include "items/Wallets.h"

#include <limits>

#include "items/ItemSave.h"

WalletCtrl::WalletCtrl(Player& player, SaveManager& saveManager, ItemType kind)
    : player(player), saveManager(saveManager), kind_(kind) {}

void WalletCtrl::Initialize() {
  const int32_t saved = SavedCount();
  if (saved < 0) {
    SaveChange(true);
  } else {
    // Going through SetItem tells the observers of a loaded count that differs; false avoids
    // writing the file just read.
    SetItem(kind_, saved, false);
  }
}

void WalletCtrl::SaveChange(bool updateFile) {
  SavedCount() = count_;
  if (updateFile) saveManager.Save();
}

int32_t WalletCtrl::ChangeCount(int32_t changeValue, bool updateSave) {
  if (changeValue == 0) return 0;
  if (changeValue < 0) {
    if (count_ == 0) return 0;
    // Compared in 64 bits because the lowest int32_t has no positive counterpart. With 3 held and
    // a change of -5, 3 < 5 makes the change -3, and the count ends at 0.
    if (count_ < -int64_t{changeValue}) changeValue = -count_;
  }
  count_ += changeValue;
  SaveChange(updateSave);
  NotifyObservers();
  return changeValue;
}

void WalletCtrl::TakeItemSubtypeToCountTo(ItemSubtypeToCount& table) { table.insert_or_assign(ItemSubtype(kind_), count_); }

int32_t WalletCtrl::SetItem(const ItemSubtype&, int32_t count, bool updateSave) {
  // With 10 held and 4 asked the change is -6; the result is the count held afterwards, not the
  // change.
  ChangeCount(count - count_, updateSave);
  return count_;
}

// Negative grants and removals are refused: they would run the other way.
int32_t WalletCtrl::AddItem(const ItemSubtype& type, int32_t count, bool updateSave) {
  if (count < 0) return 0;
  return CanAdmitItem(type, count) ? ChangeCount(count, updateSave) : 0;
}

int32_t WalletCtrl::RemoveItem(const ItemSubtype&, int32_t count, bool updateSave) {
  if (count < 0) return 0;
  // All or nothing: with 3 held, a request for 5 removes 0, where ChangeCount would take the 3.
  // The minus turns the change into a positive amount removed.
  return count_ >= count ? -ChangeCount(-count, updateSave) : 0;
}

bool WalletCtrl::CanAdmitItem(const ItemSubtype&, int32_t count) {
  return int64_t{count_} + count <= std::numeric_limits<int32_t>::max();
}

CrystalCtrl::CrystalCtrl(Player& player, SaveManager& saveManager) : WalletCtrl(player, saveManager, ItemType::Crystal) {
  spriteState.Normal = ItemSprites::LoadSprite("crystal_poly");
}

void CrystalCtrl::AddObserver(IObserver* observer) {
  observer->OnChangeCrystalCount(*this);
  observers_.Add(observer);
}

int32_t& CrystalCtrl::SavedCount() { return item_save::PlayerRecord(saveManager).Crystals; }

void CrystalCtrl::NotifyObservers() {
  observers_.ForEach([this](IObserver& o) { o.OnChangeCrystalCount(*this); });
}

StarCtrl::StarCtrl(Player& player, SaveManager& saveManager) : WalletCtrl(player, saveManager, ItemType::Star) {
  spriteState.Normal = ItemSprites::LoadSprite("star_full");
  spriteState.Disabled = ItemSprites::LoadSprite("star_empty");
}

void StarCtrl::Initialize() {
  // Leaves count_ and the saved field untouched.
  if (saveManager.OldMetaProcessRequired()) return;
  WalletCtrl::Initialize();
}

void StarCtrl::AddObserver(IObserver* observer) {
  observer->OnChangeStarCount(*this);
  observers_.Add(observer);
}

int32_t& StarCtrl::SavedCount() { return item_save::PlayerRecord(saveManager).CollectedStars; }

void StarCtrl::NotifyObservers() {
  observers_.ForEach([this](IObserver& o) { o.OnChangeStarCount(*this); });
}
