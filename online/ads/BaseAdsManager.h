/*
 * Keeps one ad adapter active and decides when a placement may be offered or loaded. The active
 * pointer starts at the inert adapter, so calls through it need no null check, and
 * EnsureActiveAdManager moves it on to an adapter that is initialized. A placement has to be in
 * the active load list to be offered, and EnsureLoadAdPlacements walks the same list to request
 * what is not ready yet. Adapters report a show back through OnShowing and OnShowed, while the
 * derived service answers the cooldown questions.
 */
#pragma once
// The generic half of the rewarded-ad service: a list of ad network adapters
// with one active, the active load placements of the scene, the two cooldown
// tables, and the rules that decide whether a placement may be offered or
// needs loading. The concrete service supplies the cooldown rules.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "save/AdPlacement.h"

// Declared ahead because an adapter keeps a pointer to its owner.
template <typename P>
class BaseAdsManager;

// One ad network adapter: maps placements to the network's placement ids.
template <typename P>
class BaseAdManager {
 public:
  // The owner is not owned and has to outlive the adapter's use of it. It is null for the inert
  // adapter, which is why IsTestMode tests it first.
  BaseAdManager(BaseAdsManager<P>* owner, std::string gameId, std::map<P, std::string> placementIds)
      : owner_(owner), gameId_(std::move(gameId)), placementIds_(std::move(placementIds)) {}
  virtual ~BaseAdManager() = default;
  BaseAdManager(const BaseAdManager&) = delete;
  BaseAdManager& operator=(const BaseAdManager&) = delete;

  BaseAdsManager<P>* AdsManager() const { return owner_; }
  const std::string& GameId() const { return gameId_; }
  // The adapter's type name, as analytics reports the platform.
  virtual std::string TypeName() const = 0;

  virtual bool IsTestMode() const { return owner_ && owner_->IsTestMode(); }
  virtual bool IsInitialized() const = 0;
  virtual bool IsShowing() const = 0;
  virtual void OnAppMuteStateChanged(bool muted) = 0;
  virtual void Initialize() = 0;
  virtual bool IsLoading(P placement) const = 0;
  // The two-argument Show, IsReady and Load do the network's work, and the one-argument forms
  // below look up the id and call them. Overriding a two-argument form hides the one-argument form
  // of the same name, so a derived adapter needs using declarations to keep both callable.
  virtual void Show(P placement, const std::string& placementId) = 0;
  virtual bool IsReady(P placement, const std::string& placementId) const = 0;
  virtual void Load(P placement, const std::string& placementId) = 0;

  // A placement without an id is never ready; loading or showing it does nothing.
  bool IsReady(P placement) const {
    const std::string* id = PlacementId(placement);
    return id && IsReady(placement, *id);
  }
  void Load(P placement) {
    if (const std::string* id = PlacementId(placement)) Load(placement, *id);
  }
  void Show(P placement) {
    if (const std::string* id = PlacementId(placement)) Show(placement, *id);
  }
  // The pointer leads into the adapter's own map, which is filled by the constructor and not
  // changed afterwards, so it stays valid as long as the adapter lives.
  const std::string* PlacementId(P placement) const {
    auto it = placementIds_.find(placement);
    return it == placementIds_.end() ? nullptr : &it->second;
  }

 private:
  BaseAdsManager<P>* owner_;
  std::string gameId_;
  std::map<P, std::string> placementIds_;
};

// The inert adapter, active while no real one is ready.
template <typename P>
class NullAdManager final : public BaseAdManager<P> {
 public:
  using BaseAdManager<P>::IsReady;
  using BaseAdManager<P>::Load;
  using BaseAdManager<P>::Show;

  // One instance exists for each placement type. Its address serves as the mark for no real
  // adapter, which EnsureActiveAdManager compares against.
  static NullAdManager& Instance() {
    static NullAdManager instance;
    return instance;
  }
  std::string TypeName() const override { return "NullAdManager"; }
  bool IsTestMode() const override { return false; }
  bool IsInitialized() const override { return false; }
  bool IsShowing() const override { return false; }
  void OnAppMuteStateChanged(bool) override {}
  void Initialize() override {}
  bool IsLoading(P) const override { return false; }
  void Show(P, const std::string&) override {}
  bool IsReady(P, const std::string&) const override { return false; }
  void Load(P, const std::string&) override {}

 private:
  // The id map is empty, so the one-argument calls find no id and stop there.
  NullAdManager() : BaseAdManager<P>(nullptr, "null", {}) {}
};

template <typename P>
class BaseAdsManager {
 public:
  explicit BaseAdsManager(bool isTestMode) : isTestMode_(isTestMode) {}
  virtual ~BaseAdsManager() = default;
  BaseAdsManager(const BaseAdsManager&) = delete;
  BaseAdsManager& operator=(const BaseAdsManager&) = delete;

  bool IsTestMode() const { return isTestMode_; }
  BaseAdManager<P>& ActiveAdManager() const { return *active_; }
  const std::vector<std::unique_ptr<BaseAdManager<P>>>& AdManagers() const { return adManagers_; }
  const std::vector<P>& ActiveLoadPlacements() const { return activeLoadPlacements_; }
  void AddAdManager(std::unique_ptr<BaseAdManager<P>> adManager) { adManagers_.push_back(std::move(adManager)); }

  void Initialize() {
    for (auto& adManager : adManagers_) adManager->Initialize();
  }
  // Can be called repeatedly: adapters that are already initialized are left alone, and one that
  // could not start gets another try.
  void EnsureInitialize() {
    for (auto& adManager : adManagers_)
      if (!adManager->IsInitialized()) adManager->Initialize();
  }
  // With the list empty CanShowAdRequest answers false for every placement, until the scene adds
  // its own again.
  void ResetActiveLoadPlacements() { activeLoadPlacements_.clear(); }
  // Duplicates are kept. For a repeated placement NeedLoad is simply asked again, and it says no
  // while the adapter reports that it is loading.
  void AddActiveLoadPlacements(P placement) { activeLoadPlacements_.push_back(placement); }
  // A real adapter is kept once it is active; only the inert one is replaced. Both branches lead
  // to loading, since OnAdManagerToggled calls EnsureLoadAdPlacements by default.
  void EnsureActiveAdManager() {
    if (active_ == &NullAdManager<P>::Instance())
      ToggleAdManager();
    else
      EnsureLoadAdPlacements();
  }

  // Checks in order, stopping at the first that fails; the ticks left are
  // only filled in once the first three hold.
  virtual bool CanShowAdRequest(P placement, int64_t& cooldownLeftTicks) {
    cooldownLeftTicks = 0;
    const BaseAdManager<P>& active = *active_;
    if (!active.IsInitialized() || active.IsShowing()) return false;
    if (!IsActiveLoadPlacement(placement)) return false;
    // This check fills in the ticks left, so a caller can show the remaining wait when the answer
    // is false for this reason.
    if (!IsPlacementCooldownPassed(placement, cooldownLeftTicks)) return false;
    if (!IsPlacementItemCooldownsPassed(placement)) return false;
    return active.IsReady(placement);
  }
  bool CanShowAdRequest(P placement) {
    int64_t ignored = 0;
    return CanShowAdRequest(placement, ignored);
  }

  // The time cooldown does not hold loading back.
  bool NeedLoad(P placement) {
    const BaseAdManager<P>& active = *active_;
    // An ad may thus be fetched while its time cooldown still runs and be ready when that ends.
    // The item cooldown does hold loading back, and a placement that is ready or loading is not
    // requested twice.
    return active.IsInitialized() && IsPlacementItemCooldownsPassed(placement) && !active.IsReady(placement) &&
           !active.IsLoading(placement);
  }
  void EnsureLoadAdPlacements() {
    for (P placement : activeLoadPlacements_)
      if (NeedLoad(placement)) active_->Load(placement);
  }
  BaseAdManager<P>& GetNextInitializedAdManager() {
    // The bound limits the search to one round. With three adapters and the index at 0, the
    // default order tries 1, 2 and then 0 again.
    for (size_t i = 0; i < adManagers_.size(); ++i) {
      BaseAdManager<P>& next = GetNextAdManager();
      if (next.IsInitialized()) return next;
    }
    return NullAdManager<P>::Instance();
  }
  void ToggleAdManager() {
    // When no adapter is initialized this sets the inert one, so a later EnsureActiveAdManager
    // searches again.
    active_ = &GetNextInitializedAdManager();
    OnAdManagerToggled();
  }

  virtual bool IsRewardVideoPlacement(P placement) const = 0;
  // The adapter's reports; possibly off the main thread.
  virtual void OnShowing() = 0;
  virtual void OnShowed(AdShowResult result) = 0;

 protected:
  virtual void InitPlacementCooldowns() = 0;
  virtual bool IsPlacementCooldownPassed(P placement, int64_t& cooldownLeftTicks) = 0;
  virtual void UpdateLastShowPlacementTicks(P placement, int64_t ticks) = 0;
  virtual void InitPlacementItemCooldowns() = 0;
  virtual bool IsPlacementItemCooldownsPassed(P placement) = 0;
  virtual BaseAdManager<P>& GetNextAdManager() {
    if (adManagers_.empty()) return NullAdManager<P>::Instance();
    // The index moves before it is used: with two adapters the first call gives number 1 and the
    // second number 0. With a single adapter it stays at 0. The empty list is handled above,
    // because a remainder by zero is undefined.
    adManagerIdx_ = (adManagerIdx_ + 1) % static_cast<int32_t>(adManagers_.size());
    return *adManagers_[static_cast<size_t>(adManagerIdx_)];
  }
  virtual void OnAdManagerToggled() { EnsureLoadAdPlacements(); }

  bool IsActiveLoadPlacement(P placement) const {
    for (P active : activeLoadPlacements_)
      if (active == placement) return true;
    return false;
  }

  std::map<P, int64_t> PlacementToCooldownTicks;
  std::map<P, std::map<std::string, int32_t>> PlacementToItemTypeToCooldownCount;

 private:
  bool isTestMode_;
  std::vector<std::unique_ptr<BaseAdManager<P>>> adManagers_;
  int32_t adManagerIdx_ = 0;
  // Not owning and not null: it points either at an element of adManagers_ or at the static inert
  // adapter.
  BaseAdManager<P>* active_ = &NullAdManager<P>::Instance();
  std::vector<P> activeLoadPlacements_;
};
