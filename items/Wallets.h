#pragma once
// The crystal and star wallets: one count each, kept in the save's player
// record, the item store of its root kind, telling its observers of every
// change. The two are twins over WalletCtrl.

#include <cstdint>
#include <vector>

#include "items/IItemManager.h"

class Player;
class SaveManager;

class WalletCtrl : public PlainItemManager {
 public:
  WalletCtrl(const WalletCtrl&) = delete;
  WalletCtrl& operator=(const WalletCtrl&) = delete;

  // A saved value below 0 means the wallet was never stored: store 0.
  virtual void Initialize();
  void SaveChange(bool updateFile);
  // Held at 0 from below; returns the change applied. The save is written
  // before any observer is told.
  int32_t ChangeCount(int32_t changeValue, bool updateSave);
  int32_t Count() const { return count_; }
  bool CanUseItem(int32_t count) const { return count_ >= count; }

  void TakeItemSubtypeToCountTo(ItemSubtypeToCount& table) override;
  int32_t GetItemCount(const ItemSubtype&) override { return count_; }
  int32_t SetItem(const ItemSubtype& type, int32_t count, bool updateSave) override;
  int32_t AddItem(const ItemSubtype& type, int32_t count, bool updateSave) override;
  int32_t RemoveItem(const ItemSubtype& type, int32_t count, bool updateSave) override;
  // Up to the 32-bit limit.
  bool CanAdmitItem(const ItemSubtype& type, int32_t count) override;
  bool CanUseItem(const ItemSubtype&, int32_t count) override { return CanUseItem(count); }
  SpriteState GetItemWidgetSpriteState(const ItemSubtype&) override { return spriteState; }

 protected:
  WalletCtrl(Player& player, SaveManager& saveManager, ItemType kind);
  virtual int32_t& SavedCount() = 0;
  virtual void NotifyObservers() = 0;

  Player& player;
  SaveManager& saveManager;
  SpriteState spriteState;

 private:
  const ItemType kind_;
  int32_t count_ = 0;
};

// Keeps the observers of one wallet class, each once.
template <typename Observer>
class WalletObservers {
 public:
  void Add(Observer* observer) {
    for (auto* o : list_)
      if (o == observer) return;
    list_.push_back(observer);
  }
  void Remove(Observer* observer) { std::erase(list_, observer); }
  template <typename F>
  void ForEach(F&& call) const {
    auto current = list_;
    for (auto* o : current) call(*o);
  }

 private:
  std::vector<Observer*> list_;
};

class CrystalCtrl final : public WalletCtrl {
 public:
  static constexpr int32_t DefaultCrystals = 0;

  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnChangeCrystalCount(CrystalCtrl& ctrl) = 0;
  };

  CrystalCtrl(Player& player, SaveManager& saveManager);
  // Told the current count at once, then added.
  void AddObserver(IObserver* observer);
  void RemoveObserver(IObserver* observer) { observers_.Remove(observer); }

 protected:
  int32_t& SavedCount() override;
  void NotifyObservers() override;

 private:
  WalletObservers<IObserver> observers_;
};

class StarCtrl final : public WalletCtrl {
 public:
  static constexpr int32_t DefaultStars = 0;

  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnChangeStarCount(StarCtrl& ctrl) = 0;
  };

  StarCtrl(Player& player, SaveManager& saveManager);
  // Waits while the old meta game's save is still to be converted: that
  // conversion grants the stars instead.
  void Initialize() override;
  void AddObserver(IObserver* observer);
  void RemoveObserver(IObserver* observer) { observers_.Remove(observer); }

 protected:
  int32_t& SavedCount() override;
  void NotifyObservers() override;

 private:
  WalletObservers<IObserver> observers_;
};
