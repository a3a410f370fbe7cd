/*
 * Runs a rewarded ad from offer to reward. ShowAdRequest checks the placement, fills the one
 * activeAd_ and opens the displayer's dialog, whose play action calls ShowAd to start the active
 * adapter. The adapter's reports are posted to the main thread, where the result becomes an event,
 * a completed ad is rewarded and the displayer is told. These later steps read activeAd_, so an
 * offer has to come before a show. The cooldown tables are filled in the constructor, can be
 * merged from JSON later and are guarded by cooldownMutex_. AdsChecker polls availability for the
 * registered dialogs.
 */
#include "online/ads/AdsManager.h"

#include "online/ads/AdCooldownData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Dispatcher.h"
#include "engine/JsonInteger.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "online/OnlineAnalytics.h"
#include "online/ads/AdsSettings.h"
#include "online/ads/MediationAdManager.h"
#include "platform/ads/MediationSdk.h"
#include "save/SaveClock.h"
#include "save/SaveManager.h"

namespace {

std::shared_ptr<spdlog::logger> Log() { return engine::Log::Engine(); }

std::optional<nlohmann::json> ParseArray(const std::string& json, const char* what) {
  // With exceptions off, malformed text gives a discarded value, which is not an array either, so
  // both kinds of bad input end in the same branch.
  auto doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_array()) {
    Log()->error("AdsManager {}: the text is not a JSON array; the earlier values stay", what);
    return std::nullopt;
  }
  return doc;
}

std::optional<AdPlacement> PlacementOf(const nlohmann::json& record) {
  const auto it = record.find("Placement");
  if (it == record.end() || !it->is_string()) return std::nullopt;
  return framework::EnumFromName<AdPlacement>(it->get<std::string>());
}

}  // namespace

// ---- the checker --------------------------------------------------------------------

void AdsChecker::RegisterAdsRequestDialog(IAdsRequestDialog* dialog) {
  // The list holds bare pointers and owns nothing: a dialog has to unregister before it is
  // destroyed.
  if (dialog && !IsRegistered(dialog)) dialogs_.push_back(dialog);
}

void AdsChecker::UnregisterAdsRequestDialog(IAdsRequestDialog* dialog) {
  dialogs_.erase(std::remove(dialogs_.begin(), dialogs_.end(), dialog), dialogs_.end());
}

bool AdsChecker::IsRegistered(const IAdsRequestDialog* dialog) const {
  return std::find(dialogs_.begin(), dialogs_.end(), dialog) != dialogs_.end();
}

void AdsChecker::Poll() {
  // A dialog may unregister itself while it is told.
  const auto dialogs = dialogs_;
  for (IAdsRequestDialog* dialog : dialogs) {
    // A dialog dropped earlier in this round is still in the copy and may be destroyed by now. The
    // lookup compares pointers only, so it never touches the object.
    if (!IsRegistered(dialog)) continue;
    int64_t cooldown = 0;
    const bool available = adsManager_.CanShowAdRequest(dialog->AdsRequestPlacement(), cooldown);
    dialog->SetAdvAviability(available, cooldown);
  }
}

// After a poll the wait is a full period again, with no overshoot carried over: at 0.5 s a frame
// the sixth frame brings 3 down to 0 and polls, and one 10 s frame still gives one poll. The
// countdown stands still while no dialog is registered.
void AdsChecker::Update(double unscaledSeconds) {
  if (dialogs_.empty() || !adsManager_.IsInitialized()) return;
  if (timeLeft_ > 0) {
    timeLeft_ -= unscaledSeconds;
    if (timeLeft_ > 0) return;
  }
  Poll();
  timeLeft_ = AdsCheckPeriod;
}

// ---- the service ----------------------------------------------------------------------

AdsManager::AdsManager(std::shared_ptr<platform::ads::IMediationSdk> sdk, std::string appKey)
    : BaseAdsManager<AdPlacement>(false), adsChecker_(*this), sdk_(std::move(sdk)) {
  // Virtual calls in a constructor reach this class's versions, so a subclass's overrides of the
  // two Init methods would not run here.
  InitPlacementCooldowns();
  InitPlacementItemCooldowns();
  activeAd_.Reset();
  if (sdk_) AddAdManager(std::make_unique<MediationAdManager>(this, sdk_, std::move(appKey)));
}

// The static's initialiser runs once, even with several threads calling. Nothing it calls may come
// back to GetInstance, since re-entering it is undefined behaviour.
AdsManager& AdsManager::GetInstance() {
  static AdsManager* instance = [] {
    const AdsSettings settings = AdsSettings::Load();
    std::shared_ptr<platform::ads::IMediationSdk> sdk;
    // Any other SDK name, or a missing app key, leaves `sdk` null, and the constructor then adds
    // no adapter.
    if (settings.Sdk == "desktop" && !settings.MediationAppKey.empty())
      sdk = std::make_shared<platform::ads::DesktopMediationSdk>(settings.DesktopVideoSeconds);
    // Lives for the process: SDK callbacks may come until the very end.
    auto* made = new AdsManager(sdk, settings.MediationAppKey);
    made->SetShowTimeLimitSeconds(settings.ShowTimeLimitSeconds);
    made->Initialize();
    return made;
  }();
  return *instance;
}

platform::ads::DesktopMediationSdk* AdsManager::DesktopSdk() const {
  // Null both without an SDK and over a different one, so callers have to check.
  return dynamic_cast<platform::ads::DesktopMediationSdk*>(sdk_.get());
}

Item AdsManager::GetRewardVideoRewardItem(AdPlacement placement) const {
  switch (placement) {
    case AdPlacement::RewardedVideo:
    case AdPlacement::LevelMenuTV:
      return ItemUtils::GenerateItem(ItemType::Crystal, 1);
    case AdPlacement::MovesPackVideo:
      return ItemUtils::GenerateItem(ItemType::MovesPack_5, 1);
    case AdPlacement::LifeVideo:
      return ItemUtils::GenerateItem(ItemType::Life, 1);
  }
  // A placement without a case above pays nothing, and IsRewardVideoPlacement then makes
  // ShowAdRequest refuse it. A new rewarded placement needs its case here.
  return NullItem::Instance;
}

bool AdsManager::IsRewardVideoPlacement(AdPlacement placement) const {
  return GetRewardVideoRewardItem(placement).Count > 0;
}

void AdsManager::OnAppMuteStateChanged(bool muted) {
  // Kept as well as passed on, so that OnAdManagerToggled can repeat it to the adapter active
  // after a switch.
  muted_ = muted;
  ActiveAdManager().OnAppMuteStateChanged(muted);
}

void AdsManager::OnAdManagerToggled() {
  BaseAdsManager<AdPlacement>::OnAdManagerToggled();
  ActiveAdManager().OnAppMuteStateChanged(muted_);
}

// ---- cooldowns ------------------------------------------------------------------------------

void AdsManager::InitPlacementCooldowns() {
  if (auto text = engine::Resources::LoadText(std::string(DataDirectoryPath) + "ad_placement_cooldowns"))
    SetPlacementCooldowns(*text);
  else
    Log()->warn("AdsManager: no resource {}ad_placement_cooldowns; every placement waits the default", DataDirectoryPath);
  // Locked only now because SetPlacementCooldowns takes the same mutex, which is not recursive:
  // holding it across that call would deadlock.
  std::lock_guard lock(cooldownMutex_);
  const auto rewarded = PlacementToCooldownTicks.find(AdPlacement::RewardedVideo);
  // Placements the resource leaves out wait as long as RewardedVideo. If it lists only
  // RewardedVideo with 5 minutes, the others get 3,000,000,000 ticks too; without that entry they
  // get 2 minutes. This is settled once, so a later merge for RewardedVideo does not move the
  // others.
  const int64_t fallback = rewarded == PlacementToCooldownTicks.end() ? DefaultCooldownTicks : rewarded->second;
  for (AdPlacement placement : framework::EnumValues<AdPlacement>())
    PlacementToCooldownTicks.try_emplace(placement, fallback);
}

// Bad records are skipped one by one, so a single mistake does not cost the rest of the table.
std::vector<AdPlacementCooldownData> ReadPlacementCooldowns(const nlohmann::json& array) {
  std::vector<AdPlacementCooldownData> records;
  if (!array.is_array()) return records;
  for (const auto& record : array) {
    if (!record.is_object()) continue;
    const auto placement = PlacementOf(record);
    const auto minutes = record.find("CooldownMinutes");
    if (!placement || minutes == record.end()) continue;
    // Minutes that would overflow as ticks are refused with the rest.
    const auto value = engine::JsonInteger<int64_t>(*minutes, 0, INT64_MAX / AdsManager::TicksPerMinute);
    if (!value) {
      Log()->warn("AdsManager: a cooldown of {} skipped: {}", framework::EnumToString(*placement),
                  engine::JsonIntegerRefusal<int64_t>("CooldownMinutes", *minutes, 0,
                                                      INT64_MAX / AdsManager::TicksPerMinute));
      continue;
    }
    records.push_back({*placement, *value});
  }
  return records;
}

std::vector<AdPlacementItemCooldownData> ReadPlacementItemCooldowns(const nlohmann::json& array) {
  std::vector<AdPlacementItemCooldownData> records;
  if (!array.is_array()) return records;
  for (const auto& record : array) {
    if (!record.is_object()) continue;
    const auto placement = PlacementOf(record);
    const auto entries = record.find("ItemCooldownDatas");
    if (!placement || entries == record.end() || !entries->is_array() || entries->empty()) continue;
    AdPlacementItemCooldownData data{*placement, {}};
    for (const auto& entry : *entries) {
      if (!entry.is_object()) continue;
      const auto type = entry.find("Type");
      const auto count = entry.find("CooldownCount");
      if (type == entry.end() || !type->is_string() || count == entry.end()) continue;
      const auto value = engine::JsonInteger<int32_t>(*count, 0, INT32_MAX);
      if (!value) {
        Log()->warn("AdsManager: an item cooldown of {} skipped: {}", framework::EnumToString(*placement),
                    engine::JsonIntegerRefusal<int32_t>("CooldownCount", *count, 0, INT32_MAX));
        continue;
      }
      // The type name is taken as it stands; SetPlacementItemCooldowns checks whether it names an
      // item.
      data.ItemCooldownDatas.push_back({type->get<std::string>(), *value});
    }
    records.push_back(std::move(data));
  }
  return records;
}

// Parses and reads before taking the lock, so other threads wait only for the merge. Placements
// the text does not name keep their times.
void AdsManager::SetPlacementCooldowns(const std::string& json) {
  const auto doc = ParseArray(json, "SetPlacementCooldowns");
  if (!doc) return;
  const auto records = ReadPlacementCooldowns(*doc);
  std::lock_guard lock(cooldownMutex_);
  // The reader's upper bound, 15,372,286,728 minutes, keeps this product within int64_t. When a
  // placement is listed twice, the later record wins.
  for (const auto& record : records) PlacementToCooldownTicks[record.Placement] = record.CooldownMinutes * TicksPerMinute;
}

void AdsManager::InitPlacementItemCooldowns() {
  // A missing resource needs no warning: an empty table simply sets no item limit.
  if (auto text = engine::Resources::LoadText(std::string(DataDirectoryPath) + "ad_placement_item_cooldowns"))
    SetPlacementItemCooldowns(*text);
  std::lock_guard lock(cooldownMutex_);
  for (AdPlacement placement : framework::EnumValues<AdPlacement>())
    PlacementToItemTypeToCooldownCount.try_emplace(placement);
}

void AdsManager::SetPlacementItemCooldowns(const std::string& json) {
  const auto doc = ParseArray(json, "SetPlacementItemCooldowns");
  if (!doc) return;
  const auto records = ReadPlacementItemCooldowns(*doc);
  std::lock_guard lock(cooldownMutex_);
  for (const auto& record : records) {
    auto& table = PlacementToItemTypeToCooldownCount[record.Placement];
    for (const auto& entry : record.ItemCooldownDatas) {
      ItemType root{};
      std::optional<ItemSubtype> subtype;
      // `root` and `subtype` serve only as a check here. The table keeps the text key, and
      // IsPlacementItemCooldownsPassed resolves it again.
      if (!ItemUtils::TryDefineItemRootAndSubtype(entry.Type, root, subtype)) {
        Log()->warn("AdsManager SetPlacementItemCooldowns: unknown item '{}' skipped", entry.Type);
        continue;
      }
      // Merges item by item: a new count replaces the old one, but leaving an item out does not
      // remove its limit.
      table[entry.Type] = entry.CooldownCount;
    }
  }
}

int64_t AdsManager::PlacementCooldownTicks(AdPlacement placement) const {
  std::lock_guard lock(cooldownMutex_);
  const auto it = PlacementToCooldownTicks.find(placement);
  return it == PlacementToCooldownTicks.end() ? DefaultCooldownTicks : it->second;
}

// Returns a copy so that the caller can walk it without holding the lock.
std::map<std::string, int32_t> AdsManager::PlacementItemCooldowns(AdPlacement placement) const {
  std::lock_guard lock(cooldownMutex_);
  const auto it = PlacementToItemTypeToCooldownCount.find(placement);
  return it == PlacementToItemTypeToCooldownCount.end() ? std::map<std::string, int32_t>{} : it->second;
}

bool AdsManager::IsPlacementCooldownPassed(AdPlacement placement, int64_t& cooldownLeftTicks) {
  cooldownLeftTicks = 0;
  // Without a save store there is no record of the last show, so the placement counts as ready.
  if (!saveManager_) return true;
  return saveManager_->IsAdPlacementCooldownPassed(placement, PlacementCooldownTicks(placement), cooldownLeftTicks);
}

void AdsManager::UpdateLastShowPlacementTicks(AdPlacement placement, int64_t ticks) {
  if (saveManager_) saveManager_->UpdateLastShowAdPlacementTicks(placement, ticks);
}

bool AdsManager::IsPlacementItemCooldownsPassed(AdPlacement placement) {
  const auto table = PlacementItemCooldowns(placement);
  if (table.empty() || !player_) return true;
  for (const auto& [key, largest] : table) {
    ItemType root{};
    std::optional<ItemSubtype> subtype;
    if (!ItemUtils::TryDefineItemRootAndSubtype(key, root, subtype)) continue;
    // The limit itself still passes: with an entry of 3, a player holding 3 may be offered the ad
    // and one holding 4 may not. One item over its limit blocks the whole placement.
    if (player_->GetItemCount(subtype ? *subtype : ItemSubtype{root}) > largest) return false;
  }
  return true;
}

// ---- the offer and the show -----------------------------------------------------------------------

void AdsManager::ShowAdRequest(AdPlacement placement, std::function<void()> prePlayAction) {
  if (!CanShowAdRequest(placement) || !IsRewardVideoPlacement(placement)) return;
  const Item reward = GetRewardVideoRewardItem(placement);
  // Checked before the offer, so the player does not watch an ad for a reward there is no room
  // for. The message appears only if the displayer can also show messages; the cast gives null
  // otherwise, and for no displayer.
  if (player_ && !player_->CanAdmitItem(reward.DefineSubtype(), reward.Count)) {
    if (auto* messages = dynamic_cast<framework::IMessageDisplayer*>(displayer_))
      messages->ShowCantAdmitMessageDialog(LanguageManager::TextPlace::SH_CANT_ADMIT, {reward});
    return;
  }
  // Clears the previous offer, so ShowResult reads Fail until this ad's own result arrives.
  activeAd_.Reset();
  activeAd_.Id = static_cast<int32_t>(framework::TaskManager::CurrentTimestamp());
  activeAd_.Platform = ActiveAdManager().TypeName();
  activeAd_.Placement = placement;
  activeAd_.RewardItem = reward;
  if (displayer_)
    displayer_->ShowAdDialog(activeAd_, [this] { ShowAd(); }, std::move(prePlayAction), nullptr);
}

void AdsManager::ShowAd() {
  // Lets OnShowedOnMainThread see that a show was running even if the displayer has gone by then.
  // The overlay and the start event come before the adapter is started, so they precede its
  // reports.
  showInProgress_ = true;
  if (displayer_) displayer_->ShowAdLoading();
  EnqueueAdEvent("ads_started", std::nullopt);
  ActiveAdManager().Show(activeAd_.Placement);
}

void AdsManager::OnShowing() {
  // Maybe the SDK's thread: nothing is touched before the main thread.
  engine::Dispatcher::GetInstance().Post([this] { OnShowingOnMainThread(); });
}

void AdsManager::OnShowingOnMainThread() {
  if (displayer_)
    displayer_->OnAdShowing(activeAd_);
  else
    UpdateLastShowPlacementTicks(activeAd_.Placement, save_clock::NowLocalTicks());
}

void AdsManager::OnShowed(AdShowResult result) {
  // The process's dispatcher, not the scene's: a reward earned while its
  // scene went is still granted and journalled.
  engine::Dispatcher::GetInstance().Post([this, result] { OnShowedOnMainThread(result); });
}

void AdsManager::OnShowedOnMainThread(AdShowResult result) {
  // Set first, because the events and the displayer below are handed activeAd_.
  activeAd_.ShowResult = result;
  EnqueueAdEvent("ads_completed", std::string(framework::EnumToString(result)));
  if (displayer_) {
    displayer_->HideAdLoading();
  } else if (showInProgress_) {
    // The scene left during the show, so no overlay is there to let game time run again. A report
    // without a running show leaves the time scale alone.
    engine::Time::SetTimeScale(1);
  }
  showInProgress_ = false;
  if (result == AdShowResult::Complete) {
    EnqueueAdEvent("ads_rewarded", std::nullopt);
    // A copy goes to the player, so activeAd_ still holds the offered reward when the displayer
    // gets it.
    Item reward = activeAd_.RewardItem;
    if (player_)
      player_->GrantAdvItem(activeAd_.Placement, reward);
    else
      Log()->error("AdsManager: a completed ad with no player to reward");
  }
  // Told after the grant, so whatever the displayer does now finds the reward already handled.
  if (displayer_) displayer_->OnAdShowed(activeAd_);
  ToggleAdManager();
}

// Goes through the displayer when there is one, so the scene can add its own data to the body.
void AdsManager::EnqueueAdEvent(const std::string& eventName, std::optional<std::string> result) {
  if (displayer_)
    displayer_->EnqueueAdEvent(eventName, activeAd_, std::move(result), {});
  else
    EnqueueAdEventBody(eventName, activeAd_, std::move(result), {});
}

// Static, so the default IDisplayer::EnqueueAdEvent can use it without an instance. The leading
// `::` below picks the free function; without it the name would find the private member instead.
void AdsManager::EnqueueAdEventBody(const std::string& eventName, const AdData& ad, std::optional<std::string> result,
                                    AnalyticsBody extra) {
  ::EnqueueAdEvent(AnalyticsHelper::GetInstance(), eventName, ad, std::move(result), std::move(extra));
}
