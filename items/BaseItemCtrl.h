/*
 * Keeps one subtype's state and pushes each change to its observers. Count changes end in
 * OnCountChanged, which reports the count and then derives availability from the sum of both
 * counts; flags go through SetFlag, which reports only a real change. Callbacks receive the
 * concrete controller through thisRef, so the derived class has to store itself, as the macro's
 * constructor does, before an observer is added.
 */
#pragma once
// The controller of one subtype in a generic item store: a real count (saved),
// a temporary count (never saved, spent first), three flags, the subtype's
// effect and the observers told of every change.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "items/IItemCtrl.h"
#include "items/ItemEffects.h"

class SaveManager;

// T is the type of the subtype key and R the concrete controller class, so observers get an R&
// without a cast.
template <typename T, typename R>
class BaseItemCtrl : public IItemCtrl {
 public:
  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnChangeItemCount(R& ctrl) = 0;
    virtual void OnChangeItemAvailability(R& ctrl) = 0;
    virtual void OnChangeItemActivation(R& ctrl) = 0;
    virtual void OnChangeItemEnable(R& ctrl) = 0;
  };

  // Everything false; Reset does nothing.
  class NewBaseItemCtrlNull final : public IItemCtrl {
   public:
    bool Availabled() const override { return false; }
    bool Activated() const override { return false; }
    bool Enabled() const override { return false; }
    void Reset() override {}
  };
  // One shared instance per T and R pair. It is returned as IItemCtrl, so callers can use the
  // flags and Reset but no counts.
  static IItemCtrl& Null() {
    static NewBaseItemCtrlNull instance;
    return instance;
  }

  BaseItemCtrl(T type, SaveManager&) : Type(type) {}
  BaseItemCtrl(const BaseItemCtrl&) = delete;
  BaseItemCtrl& operator=(const BaseItemCtrl&) = delete;

  const T Type;
  std::shared_ptr<BaseItemEffect> Effect;

  int32_t CountReal() const { return count; }
  int32_t Count() const { return Sum(count, temporaryCount); }
  int32_t TemporaryCount() const { return temporaryCount; }

  bool Availabled() const override { return availabled; }
  bool Activated() const override { return activated; }
  bool Enabled() const override { return enabled; }
  void SetAvailabled(bool value) { SetFlag(availabled, value, &IObserver::OnChangeItemAvailability); }
  void SetActivated(bool value) { SetFlag(activated, value, &IObserver::OnChangeItemActivation); }
  void SetEnabled(bool value) { SetFlag(enabled, value, &IObserver::OnChangeItemEnable); }

  // The effect is set first, so observers called by the steps after it already see the new one.
  // Only the count chosen by `real` is replaced; the other keeps its value. Any earlier activation
  // is cleared last.
  void Init(int32_t initCount, bool real, std::shared_ptr<BaseItemEffect> effect) {
    Effect = std::move(effect);
    SetCount(initCount, real);
    SetEnabled(true);
    Reset();
  }

  void SetCount(int32_t value, bool real) {
    (real ? count : temporaryCount) = value;
    // Observers hear of the count even when the same value is set again.
    OnCountChanged();
  }
  // Held within 32 bits; returns the change applied.
  int32_t AddCount(int32_t value, bool real) {
    int32_t& target = real ? count : temporaryCount;
    const int32_t before = target;
    // Near the limit only part of the value fits: 2147483645 plus 5 stops at 2147483647, and 2 is
    // returned.
    target = Sum(target, value);
    OnCountChanged();
    return target - before;
  }
  // The temporary count goes first; the store has checked the total.
  void SubCount(int32_t value) {
    // With 3 temporary and 10 real, taking 2 leaves 1 and 10, while taking 5 leaves 0 and 8.
    // Nothing here stops the real count from going below zero, so the total must be checked before
    // the call.
    if (temporaryCount >= value) {
      temporaryCount -= value;
    } else {
      count -= value - temporaryCount;
      temporaryCount = 0;
    }
    OnCountChanged();
  }
  // The real count stays, so the item remains available if that count is above zero.
  void ResetTemporary() {
    temporaryCount = 0;
    OnCountChanged();
  }

  void Activate() { SetActivated(true); }
  void Reset() override { SetActivated(false); }

  // The new observer is brought in step before it joins.
  void AddObserver(IObserver* observer) {
    R& self = *thisRef;
    // Adding an observer again repeats these four calls but does not list it twice.
    observer->OnChangeItemCount(self);
    observer->OnChangeItemAvailability(self);
    observer->OnChangeItemActivation(self);
    observer->OnChangeItemEnable(self);
    if (std::find(observers.begin(), observers.end(), observer) == observers.end()) observers.push_back(observer);
  }
  // The list holds plain pointers it does not own, so an observer must be removed before it is
  // destroyed.
  void RemoveObserver(IObserver* observer) { std::erase(observers, observer); }

 protected:
  virtual void SetThisReference(R* self) = 0;
  void StoreThisReference(R* self) { thisRef = self; }

  // The count is reported before availability is updated, so inside OnChangeItemCount,
  // Availabled() can still give the old answer while Count() gives the new one.
  void OnCountChanged() {
    Notify(&IObserver::OnChangeItemCount);
    SetAvailabled(Count() > 0);
  }

 private:
  static int32_t Sum(int32_t a, int32_t b) {
    // Adding in 64 bits keeps the sum from overflowing before it is clamped.
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  }
  void SetFlag(bool& flag, bool value, void (IObserver::*callback)(R&)) {
    if (flag == value) return;
    // Stored before the callbacks, so observers that read the flag see its new value.
    flag = value;
    Notify(callback);
  }
  // A copy, so that the walk is over before an observer's exception leaves.
  void Notify(void (IObserver::*callback)(R&)) {
    // Observers may also add or remove themselves in a callback: the walk goes over the copy, and
    // the change counts from the next notification.
    auto current = observers;
    for (auto* observer : current) (observer->*callback)(*thisRef);
  }

  R* thisRef = nullptr;
  int32_t count = 0;
  int32_t temporaryCount = 0;
  bool availabled = false;
  bool activated = false;
  bool enabled = false;
  std::vector<IObserver*> observers;

  template <typename, typename>
  friend class BaseItemManager;
};

// The controllers of this subsystem add nothing to the base.
#define GAME_DECLARE_ITEM_CTRL(Name, T)                                  \
  class Name final : public BaseItemCtrl<T, Name> {                     \
   public:                                                               \
    Name(T type, SaveManager& saveManager) : BaseItemCtrl(type, saveManager) { \
      SetThisReference(this);                                            \
    }                                                                    \
                                                                         \
   protected:                                                            \
    void SetThisReference(Name* self) override { StoreThisReference(self); } \
  };
