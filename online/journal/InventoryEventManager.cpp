/*
 * Cuts changes of the player's holdings into journal events small enough for one cloud call, keeps
 * them in the save and sends them to the server in batches. A write appends the new events to the
 * list under lock_; sending copies events from the head into processingEvents_, and a success
 * removes those from the list. state_ lets one step run at a time: a step leaves Idle, and EndStep
 * returns to it and picks what runs next. Reload, reset and stop requests that arrive during a
 * step are held and served there.
 */
#include "online/journal/InventoryEventManager.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "engine/JsonInteger.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "framework/tasks/TaskManager.h"
#include "framework/utilities/UtilitiesCore.h"
#include "online/SocialityCheckTask.h"
#include "items/Player.h"
#include "save/SaveManager.h"

namespace online {

namespace {

auto Log() { return engine::Log::Get("journal"); }

// Ticks between 0001-01-01 and 1970-01-01: event times count from the former.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

using Parts = std::vector<InventoryEventData>;

// Collects the parts of one change. The root is held by reference, so it must outlive the cutter.
struct Cutter {
  const InventoryEventData& root;
  Parts parts;

  // The vector may reallocate here, which invalidates references and pointers to earlier parts.
  // The cutters therefore finish with the old part before they open another and replace their
  // pointer with the result.
  InventoryEventData& Open() {
    parts.push_back(InventoryEventManager::CreateSplittedData(root));
    return parts.back();
  }
  // A fresh part charged one request: the cost of carrying on a group there.
  InventoryEventData& OpenCharged() {
    auto& part = Open();
    // A continued part starts at 4 + 1 = 5 requests, which leaves 20 of the 25.
    part.ExecuteRequestCount += 1;
    return part;
  }
};

constexpr int32_t kRequestLimit = InventoryEventManager::ExecuteRequestCountLimit;
constexpr int32_t kUnitLimit = InventoryEventManager::ExecuteItemCountLimit;
constexpr int32_t kUnitsPerRequest = InventoryEventManager::OneRequestItemCountLimit;

// The limit itself is allowed: 24 requests and one more fit, 25 and one more do not.
bool RequestsFit(const InventoryEventData& part, int32_t more) {
  return part.ExecuteRequestCount + more <= kRequestLimit;
}
bool UnitsFit(const InventoryEventData& part, int32_t more) { return part.ExecuteItemCount + more <= kUnitLimit; }

// Crystals cost one request and one unit each, whatever their count; other
// items cost one request as a group, then a unit each up to the 25th unit of
// the part and a request for each unit beyond.
InventoryEventData* CutGrant(Cutter& cut, const std::vector<Item>& items, InventoryEventData* part) {
  // A part passed in is continued, so a purchase's goods can share the part its price was charged
  // to. The pointers refer into the caller's list, which stays unchanged during the cut.
  std::vector<const Item*> crystals, others;
  for (const auto& item : items) (item.Type == ItemType::Crystal ? crystals : others).push_back(&item);
  if (!part) part = &cut.Open();
  for (const Item* item : crystals) {
    // Crystals have no group request to repeat, hence Open and not OpenCharged. From the base of 4
    // requests a part takes 21 crystal entries, 4 + 21 = 25; the 22nd opens a new part.
    if (!RequestsFit(*part, 1) || !UnitsFit(*part, 1)) part = &cut.Open();
    part->ExecuteRequestCount += 1;
    part->ExecuteItemCount += 1;
    part->SplitItems.push_back(*item);
  }
  if (others.empty()) return part;
  // The group request is paid once per part and shared by all the other items in it.
  if (RequestsFit(*part, 1))
    part->ExecuteRequestCount += 1;
  else
    part = &cut.OpenCharged();
  int32_t placed = 0;  // units since the current part was opened
  // placed runs on across items, so they share the 25 cheap units: after 20 of one item, the next
  // item's 10 units cost 5 units and 5 requests.
  for (const Item* item : others) {
    int32_t inPart = 0;
    // A grant of 60 of one item starts at 4 + 1 = 5 requests. 25 go in as units and 20 more as
    // requests, which reaches 25 requests at 45 placed. The other 15 fit as units in a second
    // part.
    for (int32_t unit = 0; unit < item->Count;) {
      const bool asUnit = placed + 1 <= kUnitsPerRequest;
      const bool allowed = asUnit ? UnitsFit(*part, 1) : RequestsFit(*part, 1);
      if (allowed) {
        ++placed;
        (asUnit ? part->ExecuteItemCount : part->ExecuteRequestCount) += 1;
        ++inPart;
        ++unit;
        continue;
      }
      // The share placed so far is recorded before the part is left. unit is not advanced, so the
      // one that did not fit is tried again in the new part, where the cheap units start afresh.
      part->SplitItems.emplace_back(item->Type, item->Subtype, inPart);
      part = &cut.OpenCharged();
      placed = 0;
      inPart = 0;
    }
    if (inPart > 0) part->SplitItems.emplace_back(item->Type, item->Subtype, inPart);
  }
  return part;
}

// One request for the group, then two requests, a unit and a player-data
// update for every item; lives and life slots go one by one.
InventoryEventData* CutConsume(Cutter& cut, const std::vector<Item>& items, bool keepItems, InventoryEventData* part) {
  if (!part) part = &cut.Open();
  part->ExecuteRequestCount += 1;
  std::vector<Item> expanded;
  for (const auto& item : items) {
    // A stack costs the same whatever its count, so only non-stackable items are spread out: three
    // lives become three entries of count 1 and cost six requests, while a stack of 500 costs two.
    if (InventoryItemUtils::IsNonStackabaleItemSubtype(item.DefineSubtype())) {
      for (int32_t i = 0; i < item.Count; ++i) expanded.emplace_back(item.Type, item.Subtype, 1);
    } else {
      expanded.push_back(item);
    }
  }
  for (auto& item : expanded) {
    // A first part stands at 4 + 1 = 5 requests and holds ten entries, 5 + 10 * 2 = 25. The
    // eleventh opens a part that starts at 5 again, as the group's request is repeated there.
    if (!RequestsFit(*part, 2) || !UnitsFit(*part, 1)) part = &cut.OpenCharged();
    part->ExecuteRequestCount += 2;
    part->ExecuteItemCount += 1;
    part->ExecuteUpdatePlayerDataRequestCount += 1;
    // A purchase passes false: its price is charged here but travels in the payload, which leaves
    // SplitItems to the granted goods.
    if (keepItems) part->SplitItems.push_back(std::move(item));
  }
  return part;
}

// Two requests for the group, then the instance ids like a grant's units:
// each part carries its own run of ids as its payload.
void CutRevoke(Cutter& cut) {
  const auto* ids = std::get_if<std::vector<std::string>>(&cut.root.Data);
  auto* part = &cut.Open();
  part->ExecuteRequestCount += 2;
  // A payload that is no id list goes out unchanged in this one part.
  if (!ids) return;
  std::vector<std::string> carried;
  // 100 ids give three parts. The first starts at 4 + 2 = 6 requests and takes 25 ids as units and
  // 19 as requests, 44 in all; the second starts at 5 and takes 25 + 20 = 45; the last takes the
  // other 11.
  for (std::size_t i = 0; i < ids->size();) {
    const bool asUnit = static_cast<int32_t>(carried.size()) + 1 <= kUnitsPerRequest;
    const bool allowed = asUnit ? UnitsFit(*part, 1) : RequestsFit(*part, 1);
    if (allowed) {
      (asUnit ? part->ExecuteItemCount : part->ExecuteRequestCount) += 1;
      carried.push_back((*ids)[i++]);
      continue;
    }
    // The exchange leaves carried empty, which also restarts the count of cheap units, since its
    // size is that count. Id i is not consumed yet and goes into the new part.
    part->Data = std::exchange(carried, {});
    part = &cut.OpenCharged();
  }
  // An empty id list skips the loop, so its part keeps the payload copied from the root.
  if (!carried.empty()) part->Data = std::move(carried);
}

std::string PayloadText(const InventoryEventPayload& payload) {
  return std::visit(
      [](const auto& value) -> std::string {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return "null";
        } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
          return std::to_string(value);
        } else if constexpr (std::is_same_v<T, AdPlacement>) {
          return std::string(framework::EnumToString(value));
        } else if constexpr (std::is_same_v<T, ChestsManager::ChestInfo>) {
          return fmt::format("ChestInfo{{ Id={}}}", value.Id);
        } else if constexpr (std::is_same_v<T, Item>) {
          return value.ToString();
        } else {
          // Payload types without a branch of their own end here, so a type added to the variant
          // needs either a branch or a ToReadableString that accepts it.
          return framework::Utilities::ToReadableString(value);
        }
      },
      payload);
}

}  // namespace

// Every part gets the whole payload and the full base cost, because each becomes an event of its
// own. Only a revoke replaces the payload afterwards with its share. The items are left to the
// cutters.
InventoryEventData InventoryEventManager::CreateSplittedData(const InventoryEventData& root) {
  InventoryEventData part;
  part.Data = root.Data;
  part.ExecuteUpdatePlayerDataRequestCount = BaseUpdatePlayerDataRequestCount;
  part.ExecuteRequestCount = BaseRequestCount;
  part.ExecuteItemCount = 0;
  return part;
}

// Picks the cutter by event type and then numbers the parts. Each branch opens at least one part,
// so a change without items still yields an event.
std::vector<InventoryEventData> InventoryEventManager::SplitEventDataByLimits(InventoryEventType type,
                                                                              const InventoryEventData& root) {
  using namespace InventoryEventUtils;
  Cutter cut{root, {}};
  const std::vector<Item> noItems;
  const auto& items = root.Items ? *root.Items : noItems;
  if (IsPurchaseReal(type)) {
    cut.Open();
  } else if (IsGrant(type)) {
    CutGrant(cut, items, nullptr);
  } else if (IsConsume(type)) {
    CutConsume(cut, items, true, nullptr);
  } else if (IsRevoke(type)) {
    CutRevoke(cut);
  } else if (IsPurchase(type)) {
    std::vector<Item> price;
    if (const auto* item = std::get_if<Item>(&root.Data))
      price.push_back(*item);
    else
      Log()->error("An in-game purchase event without its price item");
    // The price is cut first, as the inner call's result is the part where the grant goes on.
    // After one stackable price item it stands at 4 + 1 + 2 = 7 requests and 1 unit, so 18
    // requests are left for the goods.
    CutGrant(cut, items, CutConsume(cut, price, false, nullptr));
  } else {
    cut.Open();
  }
  // The number of parts is known only now, hence a second pass. Numbers start at 1, so an uncut
  // change is part 1 of 1. Items receives what the cutter placed, and is an empty list where it
  // placed nothing.
  const auto count = static_cast<int32_t>(cut.parts.size());
  for (int32_t i = 0; i < count; ++i) {
    auto& part = cut.parts[static_cast<std::size_t>(i)];
    part.Items = std::move(part.SplitItems);
    part.SplitItems.clear();
    part.SplitNumber = i + 1;
    part.SplitCount = count;
  }
  // parts is a member of a local, which a plain return would copy; the move avoids that.
  return std::move(cut.parts);
}

void InventoryEventManager::Initialize() {
  // Reloading now would replace the list under a running step, so the wish is noted and EndStep
  // carries it out.
  if (state_ != InventoryEventManagerState::Idle) {
    requestInitialize_ = true;
    return;
  }
  state_ = InventoryEventManagerState::Initialize;
  processingEvents_.clear();
  {
    std::lock_guard guard(lock_);
    events_.clear();
    LoadLocked();
  }
  // Resets read from the save belong to an earlier session. With the flag down,
  // TryProcessPendingEvents recognises them and starts a new reset instead of sending them.
  resetSessionTriggered_ = false;
  requestInitialize_ = false;
  state_ = InventoryEventManagerState::Idle;
}

// The caller must hold lock_. Without a save loaded_ stays false, so a later call tries again once
// a save is set.
void InventoryEventManager::LoadLocked() {
  if (!save_) return;
  events_ = save_->GetInventoryEvents();
  loaded_ = true;
}

void InventoryEventManager::ProcessEvent(InventoryEventType type, const InventoryEventPayload& data,
                                         const std::vector<Item>& items) {
  InventoryEventData root;
  root.Data = data;
  root.Items = items;
  ProcessEvent(type, std::move(root));
}

// The events are written to the save before sending is tried, so a change made offline or during
// another step waits in the journal.
void InventoryEventManager::ProcessEvent(InventoryEventType type, InventoryEventData root) {
  WriteEvent(type, root);
  TryProcessPendingEvents();
}

// Takes the next id from the save's counter, so parts must be passed in their order. Without a
// save the id is 0 and the player's game info stays at its default.
InventoryEvent InventoryEventManager::GenerateEvent(InventoryEventType type, InventoryEventData part) {
  InventoryEvent event;
  event.Id = save_ ? save_->IncUpdateInventoryEventLastId() : 0;
  event.Type = type;
  // The clock's ticks are shifted from 1970 to year 1: 719162 days of 864000000000 ticks make
  // 621355968000000000.
  event.Time = engine::WallClock::UtcTicks() + kUnixEpochTicks;
  if (save_) event.PlayerGameInfo = save_->GetPlayerGameInfo();
  event.Data = std::move(part);
  return event;
}

void InventoryEventManager::WriteEvent(InventoryEventType type, const InventoryEventData& root) {
  auto parts = SplitEventDataByLimits(type, root);
  std::vector<InventoryEvent> made;
  made.reserve(parts.size());
  for (auto& part : parts) made.push_back(GenerateEvent(type, std::move(part)));
  // The lock covers the append and the save together, so all parts of a change enter the journal
  // in one update.
  std::lock_guard guard(lock_);
  // A write before the journal was read must not replace the saved events.
  if (!loaded_) LoadLocked();
  for (auto& event : made) events_.push_back(std::move(event));
  ReplaceSavedJournal();
}

// Writes the whole list, not a difference. The caller must hold lock_ so that the list cannot
// change meanwhile.
void InventoryEventManager::ReplaceSavedJournal() {
  if (save_) save_->UpdateInventoryEvents(events_);
}

void InventoryEventManager::WriteResetInventoryEvents(const CombinedPlayerInfo& info,
                                                      const std::function<void()>& onSuccess) {
  if (save_) save_->ResetUpdateInventoryEventLastId();
  {
    // The lock ends with this block because WriteEvent takes it again, and a std::mutex must not
    // be locked twice by one thread.
    std::lock_guard guard(lock_);
    events_.clear();
    // Marks the empty list as loaded; otherwise the next WriteEvent would read the old events back
    // from the save.
    loaded_ = true;
  }
  // The grant below carries the goods of purchases the server has not
  // confirmed: confirmed afterwards, they would count twice there.
  if (auto* record = save_ ? save_->SaveData() : nullptr;
      record && record->SShopData && record->SShopData->ServerUnconfirmedPurchases)
    record->SShopData->ServerUnconfirmedPurchases->clear();
  // The order is part of the reset: the id reset comes first, then the revoke and consumption that
  // empty the server's side, then the grant. A grant written earlier would be followed by the
  // removals.
  WriteEvent(InventoryEventType::ResetEventId, InventoryEventData{});

  if (!info.Inventory.empty()) {
    std::vector<std::string> ids;
    ids.reserve(info.Inventory.size());
    for (const auto& instance : info.Inventory) ids.push_back(instance.ItemInstanceId);
    InventoryEventData revoke;
    revoke.Data = std::move(ids);
    WriteEvent(InventoryEventType::RevokeReset, revoke);
  }

  // Only crystals and stars are consumed, as balances have no instance id that the revoke above
  // could name.
  std::vector<Item> balances;
  for (const auto& [subtype, item] : ConvertServerInventory(info.Inventory, info.VirtualCurrency))
    if (item.Type == ItemType::Crystal || item.Type == ItemType::Star) balances.push_back(item);
  if (!balances.empty()) {
    InventoryEventData consume;
    consume.Items = std::move(balances);
    WriteEvent(InventoryEventType::ConsumeReset, consume);
  }

  if (player_) {
    InventoryEventData grant;
    grant.Items.emplace();
    for (const auto& [subtype, count] : player_->GetItemSubtypeToCount())
      grant.Items->push_back(ItemUtils::GenerateItem(subtype, count));
    WriteEvent(InventoryEventType::GrantReset, grant);
  }
  if (onSuccess) onSuccess();
}

ItemSubtypeToItem InventoryEventManager::ConvertServerInventory(const std::vector<ItemInstance>& instances,
                                                                const VirtualCurrencyAmounts& balances) {
  ItemSubtypeToItem table;
  auto classOf = [](const ItemInstance& e) -> const std::string& { return e.ItemClass; };
  auto idOf = [](const ItemInstance& e) -> const std::string& { return e.ItemId; };
  const auto nonBundles = InventoryItemUtils::GenerateItemSubtypeStrToNonBundleInventoryItem(instances, classOf, idOf);
  for (const auto& instance : instances) {
    if (InventoryItemUtils::IsBundleItem(std::string_view(instance.ItemClass))) continue;
    // An item that is not non-consumable and has no remaining uses given counts 0.
    const int32_t count =
        InventoryItemUtils::IsNonConsumableItem(instance.ItemId) ? 1 : instance.RemainingUses.value_or(0);
    InventoryItemUtils::ConvertInventoryItemTo(instance.ItemId, count, nonBundles, classOf, table);
  }
  InventoryItemUtils::ConvertInventoryVirtualCurrenciesTo(balances, table);
  return table;
}

std::vector<InventoryEvent> InventoryEventManager::Events() {
  std::lock_guard guard(lock_);
  if (!loaded_) LoadLocked();
  return events_;
}

void InventoryEventManager::RemoveConfirmed(std::size_t count) {
  std::lock_guard guard(lock_);
  if (!loaded_) LoadLocked();
  // The count is capped at the list's size: 5 confirmed with 3 pending removes 3.
  events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(std::min(count, events_.size())));
  ReplaceSavedJournal();
}

// ---- synchronisation ------------------------------------------------------------------

namespace {
using State = InventoryEventManagerState;
using Cooldown = UpdatePlayerDataCooldownData;
}  // namespace

// Works on the caller's own count and start, so asking for the rest also restarts an expired
// window. With limit 10, count 4, start 1000 and length 100, time 1100 is still inside and leaves
// 6; time 1101 sets the count to 0 and the start to 1101 and leaves 10.
int32_t InventoryEventManager::DefineUpdateCountLeft(int32_t& count, int32_t limit, int64_t now, int64_t& start,
                                                     int64_t length) {
  if (now - start <= length) return limit - count;
  count = 0;
  start = now;
  return limit;
}

int32_t InventoryEventManager::DefineUpdateCountInSecondsLeft(int64_t now) {
  return DefineUpdateCountLeft(cooldown_.UpdateCountInSeconds, Cooldown::SecondsUpdatePlayerDataRequestCountLimit, now,
                               cooldown_.LastUpdateInSecondsTicks, Cooldown::UpdatePlayerDataCooldownSecondsLimitTicks);
}

int32_t InventoryEventManager::DefineUpdateCountInMinutesLeft(int64_t now) {
  return DefineUpdateCountLeft(cooldown_.UpdateCountInMinutes, Cooldown::MinutesUpdatePlayerDataRequestCountLimit, now,
                               cooldown_.LastUpdateInMinutesTicks, Cooldown::UpdatePlayerDataCooldownMinutesLimitTicks);
}

int32_t InventoryEventManager::DefineUpdateCountInHoursLeft(int64_t now) {
  return DefineUpdateCountLeft(cooldown_.UpdateCountInHours, Cooldown::HoursUpdatePlayerDataRequestCountLimit, now,
                               cooldown_.LastUpdateInHoursTicks, Cooldown::UpdatePlayerDataCooldownHoursLimitTicks);
}

bool InventoryEventManager::TryParseTo(const std::string& json, UpdatePlayerDataCooldownData& record) {
  if (json.empty()) return false;
  // With exceptions turned off, malformed text gives a discarded value, which is no object either,
  // so the check below catches both cases.
  const auto parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_object()) {
    Log()->error("UpdatePlayerDataCooldownData is no JSON object: {}", json);
    return false;
  }
  // Counts and ticks are never negative; one bad member refuses the whole
  // value, so the windows never hold half of an answer.
  UpdatePlayerDataCooldownData read = record;
  std::optional<std::string> refusal;
  // Reads one member into the copy. A missing name keeps the old value, and after the first
  // refusal the remaining members are skipped, so the log names the first bad one.
  auto take = [&](const char* name, auto& field) {
    using Field = std::decay_t<decltype(field)>;
    const auto found = parsed.find(name);
    if (refusal || found == parsed.end()) return;
    if (auto v = engine::JsonInteger<Field>(*found, 0, std::numeric_limits<Field>::max()))
      field = *v;
    else
      refusal = engine::JsonIntegerRefusal<Field>(name, *found, 0, std::numeric_limits<Field>::max());
  };
  take("UpdateCountInSeconds", read.UpdateCountInSeconds);
  take("LastUpdateInSecondsTicks", read.LastUpdateInSecondsTicks);
  take("UpdateCountInMinutes", read.UpdateCountInMinutes);
  take("LastUpdateInMinutesTicks", read.LastUpdateInMinutesTicks);
  take("UpdateCountInHours", read.UpdateCountInHours);
  take("LastUpdateInHoursTicks", read.LastUpdateInHoursTicks);
  if (refusal) {
    Log()->error("UpdatePlayerDataCooldownData refused: {}", *refusal);
    return false;
  }
  record = read;
  return true;
}

// A refused value leaves the current windows as they were.
void InventoryEventManager::EnsureUpdatePlayerDataCooldownData(const CombinedPlayerInfo& info) {
  for (const auto& [key, value] : info.ReadOnlyData)
    if (key == CooldownDataKey) TryParseTo(value, cooldown_);
}

bool InventoryEventManager::ContainsPendingEvents() {
  std::lock_guard guard(lock_);
  if (!loaded_) LoadLocked();
  return !events_.empty();
}

bool InventoryEventManager::CanSynchronizeInventory() { return !ContainsPendingEvents() && state_ == State::Idle; }

void InventoryEventManager::RecordSynchronizeTime() {
  if (save_) save_->UpdateInventoryLastSynchronizeTicks();
}

void InventoryEventManager::EndStep(const std::function<void()>& followUp) {
  // Idle must come first: the actions below check the state and would return or be deferred again.
  // Only one of the three runs. A stop goes before a reload, which then waits for the next
  // EndStep, and either one drops the step's follow-up.
  state_ = State::Idle;
  if (requestStop_) {
    requestStop_ = false;
    // The slot is emptied before the call, so an action that defers another one does not have it
    // wiped.
    auto action = std::exchange(stopSuccessAction_, {});
    if (action) action();
  } else if (requestInitialize_) {
    Initialize();
  } else if (followUp) {
    followUp();
  }
}

void InventoryEventManager::ScheduleRetry() {
  if (!tasks_) return;
  // The task may fire after the manager is gone. The weak token expires with alive_, so this is
  // not touched then.
  std::weak_ptr<bool> alive = alive_;
  tasks_->ScheduleTask(std::make_shared<SocialityCheckTask>(
                           framework::Task::TaskType::SOCIALITY_INVENTORY_PENDING_EVENTS,
                           [this, alive] {
                             if (alive.lock()) TryProcessPendingEvents();
                           },
                           PendingEventsRetrySeconds),
                       framework::DuplicateTaskReaction::IGNORE);
}

void InventoryEventManager::TryProcessPendingEvents() {
  if (!account_ || !account_->IsAuthenticated() || state_ != State::Idle) return;
  // This call does the work of a waiting retry, so that task is dropped.
  if (tasks_) tasks_->CancelTask(framework::Task::TaskType::SOCIALITY_INVENTORY_PENDING_EVENTS);
  if (!ContainsPendingEvents()) {
    // An empty journal counts as synchronised, so the time is recorded without a call.
    RecordSynchronizeTime();
    return;
  }
  state_ = State::ProcessEvents;
  const int64_t now = framework::TaskManager::CurrentTimestampTicks();
  // What is left in the three windows; the loop below takes each event's cost from it.
  int32_t s = DefineUpdateCountInSecondsLeft(now);
  int32_t m = DefineUpdateCountInMinutesLeft(now);
  int32_t h = DefineUpdateCountInHoursLeft(now);
  bool earlierReset = false;
  processingEvents_.clear();
  {
    std::lock_guard guard(lock_);
    const auto& head = events_.front();
    // An event without split data goes alone, without the sums below.
    if (!head.Data || !head.Data->IsSplitted()) {
      processingEvents_.push_back(head);
    } else {
      int32_t requests = 0, units = 0;
      for (const auto& event : events_) {
        const bool reset = InventoryEventUtils::IsReset(event.Type);
        // A reset is sent only while the flag says this session wrote it. The first other event
        // lowers the flag, so a reset met after that leads to a new reset.
        if (reset && !resetSessionTriggered_) {
          earlierReset = true;
          break;
        }
        if (resetSessionTriggered_ && !reset) resetSessionTriggered_ = false;
        const InventoryEventData cost = event.Data.value_or(InventoryEventData{});
        requests += cost.ExecuteRequestCount;
        units += cost.ExecuteItemCount;
        s -= cost.ExecuteUpdatePlayerDataRequestCount;
        m -= cost.ExecuteUpdatePlayerDataRequestCount;
        h -= cost.ExecuteUpdatePlayerDataRequestCount;
        // The batch limits may be reached but not passed: six events at the base cost make 24
        // requests, and a seventh would make 28. Each window must also keep at least one request.
        if (requests > BatchRequestCountLimit || units > BatchItemCountLimit || s < 1 || m < 1 || h < 1) break;
        processingEvents_.push_back(event);
      }
    }
  }
  if (earlierReset) {
    // Reset events a past session left are never sent: a new reset from the
    // server's current data replaces them.
    Log()->info("The journal starts with the reset of an earlier session: resetting again");
    processingEvents_.clear();
    // EndStep makes the state Idle before ResetInventory runs; otherwise the reset would be
    // deferred. Once the new events are written, sending starts again.
    EndStep([this] { ResetInventory(std::nullopt, [this] { TryProcessPendingEvents(); }); });
    return;
  }
  // A part cut here fits the batch limits on its own, so for such a part an empty batch means a
  // spent window, and waiting helps.
  if (processingEvents_.empty()) {
    EndStep([this] { ScheduleRetry(); });
    return;
  }
  // The use is counted when the batch goes out, not when the answer comes, so a failed batch
  // counts too.
  cooldown_.UpdateCountInSeconds = Cooldown::SecondsUpdatePlayerDataRequestCountLimit - s;
  cooldown_.UpdateCountInMinutes = Cooldown::MinutesUpdatePlayerDataRequestCountLimit - m;
  cooldown_.UpdateCountInHours = Cooldown::HoursUpdatePlayerDataRequestCountLimit - h;
  std::weak_ptr<bool> alive = alive_;
  account_->ExecuteProcessInventoryEvents(
      processingEvents_,
      [this, alive] {
        if (alive.lock()) OnCloudScriptSuccessExecuted();
      },
      [this, alive] {
        if (alive.lock()) OnCloudScriptErrorExecuted();
      });
}

void InventoryEventManager::OnCloudScriptSuccessExecuted() {
  {
    std::lock_guard guard(lock_);
    // The batch is the journal's head: nothing else removes events while it is out.
    std::erase_if(events_, [&](const InventoryEvent& event) {
      // The id alone is not enough, because a reset sets the counter back and ids repeat. Events
      // appended while the batch was out match nothing here and stay.
      return std::any_of(processingEvents_.begin(), processingEvents_.end(), [&](const InventoryEvent& sent) {
        return sent.Id == event.Id && sent.Time == event.Time && sent.Type == event.Type;
      });
    });
    ReplaceSavedJournal();
  }
  processingEvents_.clear();
  RecordSynchronizeTime();
  EndStep([this] {
    if (ContainsPendingEvents())
      TryProcessPendingEvents();
    else if (account_)
      account_->EnsureLogin(true);
  });
}

// The events stay; the batch goes again after the same 15 s as the other
// calls' retries, so a lost connection never leaves them waiting for the
// next change or login.
void InventoryEventManager::OnCloudScriptErrorExecuted() {
  Log()->warn("A journal batch of {} events failed; sending again in {} s", processingEvents_.size(),
              PendingEventsRetrySeconds);
  processingEvents_.clear();
  EndStep([this] { ScheduleRetry(); });
}

// A missing save, record, shop data or list counts as no debt.
bool InventoryEventManager::OwesServerPurchases() const {
  const auto* record = save_ ? save_->SaveData() : nullptr;
  return record && record->SShopData && record->SShopData->ServerUnconfirmedPurchases &&
         !record->SShopData->ServerUnconfirmedPurchases->empty();
}

bool InventoryEventManager::TrySynchronizeInventory(const CombinedPlayerInfo& info) {
  if (ContainsPendingEvents()) {
    TryProcessPendingEvents();
    return false;
  }
  if (state_ != State::Idle) return false;
  // The server lacks the goods of purchases it has not confirmed yet: its
  // holdings would take them from the player. The next login tries again.
  if (OwesServerPurchases()) return false;
  // Stop, reset and reload requests made while the items are set are deferred until EndStep.
  state_ = State::SynchronizeInventory;
  auto table = ConvertServerInventory(info.Inventory, info.VirtualCurrency);
  if (player_) {
    // What the player holds and the server does not list is entered with count 0, so that SetItem
    // clears it. With 3 of one item held locally and only 5 of another on the server, the first
    // becomes 0 and the second 5.
    for (const auto& [subtype, count] : player_->GetItemSubtypeToCount())
      if (table.find(subtype) == table.end()) table.insert_or_assign(subtype, ItemUtils::GenerateItem(subtype, 0));
    for (const auto& [subtype, item] : table) player_->SetItem(item);
  }
  EndStep([this] { TryProcessPendingEvents(); });
  return true;
}

// There is a single slot, shared by stop and reset, so of several actions deferred during one step
// the last one runs.
void InventoryEventManager::RunOrDefer(std::function<void()> action) {
  if (state_ != State::Idle) {
    stopSuccessAction_ = std::move(action);
    requestStop_ = true;
    return;
  }
  requestStop_ = false;
  action();
}

void InventoryEventManager::WriteResetAndEnd(const CombinedPlayerInfo& info, const std::function<void()>& onSuccess) {
  // No callback is passed here: onSuccess has to wait for EndStep, since a follow-up that sends
  // needs the Idle state.
  WriteResetInventoryEvents(info, {});
  EndStep(onSuccess);
}

void InventoryEventManager::ResetInventory(std::optional<CombinedPlayerInfo> info, std::function<void()> onSuccess) {
  RunOrDefer([this, info = std::move(info), onSuccess = std::move(onSuccess)] {
    // Raised before the events are written, so the next send takes these resets as this session's
    // own.
    resetSessionTriggered_ = true;
    state_ = State::Reset;
    if (info) {
      WriteResetAndEnd(*info, onSuccess);
    } else if (account_) {
      std::weak_ptr<bool> alive = alive_;
      account_->TryGetPlayerCombinedInfo([this, alive, onSuccess](const CombinedPlayerInfo& fresh) {
        // The answer may arrive late, so the events are written only if the manager still exists
        // and is still in the reset.
        if (alive.lock() && state_ == State::Reset) WriteResetAndEnd(fresh, onSuccess);
      });
    }
  });
}

// During a step the callback takes the place of the step's follow-up, so no further batch starts
// before it runs.
void InventoryEventManager::StopProcessing(std::function<void()> onSuccess) {
  RunOrDefer([onSuccess = std::move(onSuccess)] {
    if (onSuccess) onSuccess();
  });
}

std::string UpdatePlayerDataCooldownData::ToString() const {
  return fmt::format(
      "UpdatePlayerDataCooldownData{{ UpdateCountInSeconds={} LastUpdateInSecondsTicks={} UpdateCountInMinutes={} "
      "LastUpdateInMinutesTicks={} UpdateCountInHours={} LastUpdateInHoursTicks={}}}",
      UpdateCountInSeconds, LastUpdateInSecondsTicks, UpdateCountInMinutes, LastUpdateInMinutesTicks,
      UpdateCountInHours, LastUpdateInHoursTicks);
}

std::string ToString(const InventoryEventData& data) {
  const std::vector<Item> none;
  return fmt::format(
      "InventoryEventData{{ Data={} Items={} SplitNumber={} SplitCount={} ExecutePlayerDataRequestCount={} "
      "ExecuteRequestCount={} ExecuteItemCount={}}}",
      PayloadText(data.Data), data.Items ? framework::Utilities::ToReadableString(*data.Items) : "{null}",
      data.SplitNumber, data.SplitCount, data.ExecuteUpdatePlayerDataRequestCount, data.ExecuteRequestCount,
      data.ExecuteItemCount);
}

std::string ToString(const InventoryEvent& event) {
  return fmt::format("InventoryEvent{{ Id={} Type={} Data={}}}", event.Id, framework::EnumToString(event.Type),
                     event.Data ? ToString(*event.Data) : "null");
}

}  // namespace online
