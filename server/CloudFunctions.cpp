// The cloud functions: A/B data, and the inventory journal's events applied
// to the server inventory, once per account and event number.

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "server/ApiSupport.h"
#include "server/Codec.h"

namespace server {
namespace {

// An event whose type is not listed here is refused. ProcessEvents then picks the action by the
// name's prefix, so a new Grant or Consume name needs no further code, while any other new name
// needs its own branch there. The size must match the list: a larger one would pad it with empty
// names, and an empty type would then be accepted.
constexpr std::array<std::string_view, 27> kEventTypes = {
    "GrantInitialize", "GrantOneTimeWin", "GrantOneAttemptDoneWin", "GrantZeroMovesLeftWin", "GrantWin",
    "GrantWinLife", "GrantFarm", "GrantChest", "GrantAdv", "GrantRoomSlotUnlock", "GrantRegenLife",
    "GrantPurchaseSlotLife", "GrantReset", "GrantStarterPackItem", "GrantDailyRewardItem", "GrantShare",
    "GrantStars", "GrantTreasuresFromPet", "ConsumeLevel", "ConsumeLife", "ConsumeReset", "ConsumeOther",
    "ConsumeStars", "RevokeReset", "PurchaseIngame", "PurchaseReal", "ResetEventId"};

// Most events one call may carry.
constexpr std::size_t kMaxEventsPerCall = 100;
// Counts list entries, not units; units are bounded by the caps in the config. With 100 events a
// call, at most 20000 listed items are read.
constexpr std::size_t kMaxItemsPerEvent = 200;

// What a grant, a consumption or a price names. The kind decides how it is stored, and the
// subtype, when there is one, becomes the item id: kind "A" with subtype "B" is stored as class
// "A", id "B", and without a subtype as class "A", id "A".
struct Item {
  std::string kind;
  std::string subtype;
  int64_t count = 0;
  std::string ItemId() const { return subtype.empty() ? kind : subtype; }
};

// One journal event after ReadEvent has checked it. The time matters only for ResetEventId, where
// it names the new epoch; price is set exactly for PurchaseIngame and revokeIds is filled only for
// RevokeReset.
struct Event {
  int64_t id = 0;
  std::string type;
  int64_t time = 0;
  int64_t updateRequests = 0;
  std::vector<Item> items;
  std::optional<Item> price;           // in-game purchase
  std::vector<std::string> revokeIds;  // RevokeReset
};

// Invalid is for input of the wrong shape, Refuse for readable input that asks for something the
// server does not accept. The readers below depend on neither returning: they go on to use a value
// right after its check, without an else.
[[noreturn]] void Invalid(const std::string& message) { throw ApiError(ErrorCode::InvalidRequest, message); }
[[noreturn]] void Refuse(const std::string& message) { throw ApiError(ErrorCode::InvalidGrant, message); }

// Reads a granted, consumed or price item. The result has a kind and subtype known to the config
// and a count from 0 to maxGrantCount, which Holdings takes as given.
Item ReadItem(const Json& j, const ServerConfig& config, const std::string& where) {
  if (!j.is_object()) Invalid(where + ": an item must be an object");
  Item item;
  // The conditional makes a temporary, either a copy of the member or null, and the reference
  // keeps it alive. A missing key thus fails the text check below instead of being indexed on a
  // const object.
  const Json& type = j.contains("Type") ? j["Type"] : Json();
  if (!type.is_string()) Invalid(where + ": an item needs a 'Type' text");
  item.kind = type.get<std::string>();
  if (j.contains("Subtype") && !j["Subtype"].is_null()) {
    if (!j["Subtype"].is_string()) Invalid(where + ": 'Subtype' must be a text");
    item.subtype = j["Subtype"].get<std::string>();
  }
  if (!j.contains("Count") || !j["Count"].is_number_integer()) Invalid(where + ": an item needs a whole 'Count'");
  // An unsigned value too large for int64_t wraps to a negative one, 18446744073709551615 to -1,
  // and is then caught by the negative check below.
  item.count = j["Count"].get<int64_t>();
  if (!config.IsKnownItem(item.kind, item.subtype))
    Refuse(where + ": unknown item kind '" + item.kind + (item.subtype.empty() ? "" : "/" + item.subtype) + "'");
  if (item.count < 0) Refuse(where + ": negative count " + std::to_string(item.count) + " of " + item.ItemId());
  if (item.count > config.maxGrantCount)
    Refuse(where + ": " + std::to_string(item.count) + " " + item.ItemId() + " is over the cap of " +
           std::to_string(config.maxGrantCount));
  return item;
}

// substr cuts the length to what s holds, so a text shorter than the prefix compares unequal
// rather than being read past its end.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Checks one event completely and writes nothing, so ProcessEvents can read a whole batch before
// it touches the database. The index is used for messages only, counted from 1.
Event ReadEvent(const Json& j, const ServerConfig& config, std::size_t index) {
  const std::string where = "event " + std::to_string(index + 1);
  if (!j.is_object()) Invalid(where + " must be an object");
  Event e;
  if (!j.contains("Id") || !j["Id"].is_number_integer()) Invalid(where + ": needs a whole 'Id'");
  e.id = j["Id"].get<int64_t>();
  // Event numbers are unsigned 32-bit values, 0 to 4294967295.
  if (e.id < 0 || e.id > 0xffffffffLL) Invalid(where + ": 'Id' is out of range");
  if (!j.contains("Type") || !j["Type"].is_string()) Invalid(where + ": needs a 'Type' text");
  e.type = j["Type"].get<std::string>();
  if (std::find(kEventTypes.begin(), kEventTypes.end(), e.type) == kEventTypes.end())
    Refuse(where + ": unknown event kind '" + e.type + "'");
  if (!j.contains("Time") || !j["Time"].is_number_integer()) Invalid(where + ": needs a whole 'Time'");
  e.time = j["Time"].get<int64_t>();
  // A missing Data, or one that is not an object, is read as an empty object, so the event simply
  // has no items. The local copy also keeps the iterator found below valid.
  const Json data = j.contains("Data") && j["Data"].is_object() ? j["Data"] : Json::object();
  if (auto count = data.find("ExecuteUpdatePlayerDataRequestCount");
      count != data.end() && count->is_number_integer()) {
    // The device counts in 32 bits (-1: not counted); a larger count is no
    // device's and would overflow the windows' sums.
    const bool inRange = count->is_number_unsigned()
                             ? count->get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                             : count->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                   count->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    // Each number form was compared in its own type: 18446744073709551615 taken as int64_t would
    // be -1, which the signed range admits.
    if (!inRange) Invalid(where + ": 'ExecuteUpdatePlayerDataRequestCount' is out of range");
    // Negative counts add nothing, so the sum over a batch cannot shrink.
    e.updateRequests = std::max<int64_t>(0, count->get<int64_t>());
  }
  if (data.contains("Items") && !data["Items"].is_null()) {
    if (!data["Items"].is_array()) Invalid(where + ": 'Items' must be a list");
    if (data["Items"].size() > kMaxItemsPerEvent) Invalid(where + ": too many items");
    for (const auto& item : data["Items"]) e.items.push_back(ReadItem(item, config, where));
  }
  // This is the Data nested inside the event's Data. Its shape depends on the type: a list of ids
  // for RevokeReset, a single item for PurchaseIngame, and unused otherwise.
  const Json payload = data.contains("Data") ? data["Data"] : Json();
  if (e.type == "RevokeReset") {
    if (!payload.is_array()) Invalid(where + ": a revoke carries a list of instance ids");
    for (const auto& id : payload) {
      if (!id.is_string() || id.get<std::string>().size() > 64) Invalid(where + ": instance ids must be short texts");
      e.revokeIds.push_back(id.get<std::string>());
    }
  } else if (e.type == "PurchaseIngame") {
    // A missing price arrives here as null and ReadItem throws, so ProcessEvents may dereference
    // the price of a PurchaseIngame without testing it.
    e.price = ReadItem(payload, config, where + " (price)");
  }
  // Each unit of a kind held one instance per unit is a row to write.
  int64_t instances = 0;
  for (const auto& item : e.items)
    if (config.nonStackable.contains(item.kind)) instances += item.count;
  // A price paid in single instances deletes one row per unit, so it counts too: items of 3 and 4
  // with a price of 2 make 9 rows.
  if (e.price && config.nonStackable.contains(e.price->kind)) instances += e.price->count;
  if (instances > config.maxInstancesPerEvent)
    Refuse(where + ": " + std::to_string(instances) + " single-instance items are over the cap of " +
           std::to_string(config.maxInstancesPerEvent) + " in one event");
  return e;
}

// Changes one account's holdings, which take three forms: a currency is a balance row, a
// non-stackable kind has one inventory row per unit, and anything else is one row whose
// remaining_uses is the amount. Totals are read, changed and written back, so a Query must see the
// writes deferred before it: two grants of 5 on a balance of 10 have to read 10 and then 15. It
// keeps references to the transaction and the config and must not outlive them.
class Holdings {
 public:
  Holdings(Transaction& tx, const ServerConfig& config, const std::string& accountId)
      : tx_(tx), config_(config), account_(accountId) {}

  // Currency is tested first, so a kind listed as a currency never reaches the inventory. The cap
  // is checked against the new total before the write in each branch.
  void Grant(const Item& item) {
    if (item.count == 0) return;
    if (auto code = Currency(item)) {
      const int64_t amount = Balance(*code) + item.count;
      CheckCap(amount, item);
      tx_.ExecuteDeferred("INSERT INTO balances (account_id, code, amount) VALUES ($1, $2, $3)"
                  " ON CONFLICT (account_id, code) DO UPDATE SET amount = excluded.amount",
                  {account_, *code, amount});
    } else if (config_.nonStackable.contains(item.kind)) {
      CheckCap(InstanceCount(item) + item.count, item);
      // Insert takes the uses first and the number of rows second. Five units become five rows of
      // one use here, but one row of five uses in the stacked branch below.
      Insert(item, 1, item.count);
    } else {
      auto rows = Instances(item, 1);
      if (rows.empty()) {
        CheckCap(item.count, item);
        Insert(item, item.count, 1);
      } else {
        // Row 0 is the first by instance id, the same row Consume takes from, so grants and uses
        // meet in one stack.
        const int64_t uses = AsInt(rows[0][1]) + item.count;
        CheckCap(uses, item);
        tx_.ExecuteDeferred("UPDATE inventory SET remaining_uses = $1 WHERE account_id = $2 AND instance_id = $3",
                    {uses, account_, AsText(rows[0][0])});
      }
    }
  }

  // The server mirror may lag the device by a grant it has not heard of yet:
  // a consumption takes what there is and never goes below zero.
  void Consume(const Item& item) {
    if (item.count == 0) return;
    if (auto code = Currency(item)) {
      tx_.ExecuteDeferred("INSERT INTO balances (account_id, code, amount) VALUES ($1, $2, $3)"
                  " ON CONFLICT (account_id, code) DO UPDATE SET amount = excluded.amount",
                  {account_, *code, std::max<int64_t>(0, Balance(*code) - item.count)});
    } else if (config_.nonStackable.contains(item.kind)) {
      // The count serves as the row limit: with 2 held and 5 consumed, 2 rows come back and 2 are
      // deleted.
      for (const auto& row : Instances(item, item.count)) Delete(AsText(row[0]));
    } else {
      auto rows = Instances(item, 1);
      if (rows.empty()) return;
      // A stack used up is deleted rather than kept at zero, and the next Grant then inserts a new
      // row.
      const int64_t uses = AsInt(rows[0][1]) - item.count;
      if (uses <= 0) Delete(AsText(rows[0][0]));
      else
        tx_.ExecuteDeferred("UPDATE inventory SET remaining_uses = $1 WHERE account_id = $2 AND instance_id = $3",
                    {uses, account_, AsText(rows[0][0])});
    }
  }

  // Removes the row and lowers the stored count together. RETURNING supplies the class and id
  // whose count must drop; an instance id that is unknown, already deleted or held by another
  // account returns no row, so the count stays as it is.
  void Delete(const std::string& instanceId) {
    for (const auto& row : tx_.Query("DELETE FROM inventory WHERE account_id = $1 AND instance_id = $2"
                                     " RETURNING item_class, item_id",
                                     {account_, instanceId}))
      tx_.ExecuteDeferred("UPDATE instance_counts SET count = count - 1 WHERE account_id = $1 AND item_class = $2 AND item_id = $3",
                  {account_, AsText(row[0]), AsText(row[1])});
  }

  // For currencies named by code in the catalogue. These amounts have not been through ReadItem,
  // so the sign is checked here as well as the cap.
  void GrantCurrency(const std::string& code, int64_t amount, const std::string& what) {
    const int64_t total = Balance(code) + amount;
    if (amount < 0 || total > config_.maxHolding) Refuse(what + ": the balance of " + code + " would pass the cap");
    tx_.ExecuteDeferred("INSERT INTO balances (account_id, code, amount) VALUES ($1, $2, $3)"
                " ON CONFLICT (account_id, code) DO UPDATE SET amount = excluded.amount",
                {account_, code, total});
  }

 private:
  // Only the kind is looked up; a subtype makes no difference to a currency.
  std::optional<std::string> Currency(const Item& item) const {
    auto it = config_.currencies.find(item.kind);
    if (it == config_.currencies.end()) return std::nullopt;
    return it->second;
  }
  int64_t Balance(const std::string& code) {
    auto rows = tx_.Query("SELECT amount FROM balances WHERE account_id = $1 AND code = $2", {account_, code});
    return rows.empty() ? 0 : AsInt(rows[0][0]);
  }
  // The first `limit` instances: a grant or use reads what it changes, not
  // everything the account holds.
  std::vector<SqlRow> Instances(const Item& item, int64_t limit) {
    // The fixed order makes repeated calls pick the same rows. Class and id are both matched,
    // since two kinds could share a subtype text.
    return tx_.Query("SELECT instance_id, remaining_uses FROM inventory WHERE account_id = $1 AND item_id = $2"
                     " AND item_class = $3 ORDER BY instance_id LIMIT $4",
                     {account_, item.ItemId(), item.kind, limit});
  }
  // Kept beside the instances: counting them would cost what the account
  // holds, on every grant.
  int64_t InstanceCount(const Item& item) {
    auto rows = tx_.Query("SELECT count FROM instance_counts WHERE account_id = $1 AND item_class = $2 AND item_id = $3",
                          {account_, item.kind, item.ItemId()});
    return rows.empty() ? 0 : AsInt(rows[0][0]);
  }
  // Adds the rows and raises instance_counts once by their number, so 3 new rows mean a single
  // step of 3. Any other code that adds or removes inventory rows must keep that count in step,
  // because InstanceCount trusts it for the cap.
  void Insert(const Item& item, int64_t uses, int64_t instances) {
    for (int64_t i = 0; i < instances; ++i)
      tx_.ExecuteDeferred("INSERT INTO inventory (account_id, instance_id, item_id, item_class, remaining_uses)"
                  " VALUES ($1, $2, $3, $4, $5)",
                  {account_, RandomHex(8), item.ItemId(), item.kind, uses});
    tx_.ExecuteDeferred("INSERT INTO instance_counts (account_id, item_class, item_id, count) VALUES ($1, $2, $3, $4)"
                " ON CONFLICT (account_id, item_class, item_id) DO UPDATE SET count = instance_counts.count + excluded.count",
                {account_, item.kind, item.ItemId(), instances});
  }
  // Reaching the cap exactly is allowed: with a cap of 100, a total of 100 passes and 101 is
  // refused. A refusal can come after earlier items of the batch were written, so undoing those is
  // up to whoever owns the transaction.
  void CheckCap(int64_t total, const Item& item) const {
    if (total > config_.maxHolding)
      Refuse("holding " + std::to_string(total) + " " + item.ItemId() + " would pass the cap of " +
             std::to_string(config_.maxHolding));
  }

  Transaction& tx_;
  const ServerConfig& config_;
  std::string account_;
};

// The journal's rate windows as the server counts them, returned with every
// login as read-only data.
void CountUpdateRequests(Transaction& tx, const std::string& accountId, int64_t requests) {
  auto rows = tx.Query("SELECT cooldown_data FROM accounts WHERE id = $1", {accountId});
  Json windows = Json::object();
  // Parsing without exceptions gives a discarded value for damaged text. That is not an object, so
  // the next line starts again with empty windows.
  if (!rows.empty() && !AsText(rows[0][0]).empty()) windows = Json::parse(AsText(rows[0][0]), nullptr, false);
  if (!windows.is_object()) windows = Json::object();
  const int64_t now = NowUnixTicks();
  // The two names are keys in the stored JSON, and the length is in 100-ns ticks, 10000000 to the
  // second. The three windows are therefore 15 seconds, 5 minutes and 1 hour long.
  struct Window {
    const char* count;
    const char* start;
    int64_t length;
  };
  for (const Window& w : {Window{"UpdateCountInSeconds", "LastUpdateInSecondsTicks", 150'000'000LL},
                          Window{"UpdateCountInMinutes", "LastUpdateInMinutesTicks", 3'000'000'000LL},
                          Window{"UpdateCountInHours", "LastUpdateInHoursTicks", 36'000'000'000LL}}) {
    const int64_t start = windows.value(w.start, int64_t{0});
    int64_t count = windows.value(w.count, int64_t{0});
    // A window runs from the first count after the previous one ran out and does not slide. A
    // missing start reads as 0, so a new account opens its windows now.
    if (now - start > w.length) {
      windows[w.start] = now;
      count = 0;
    }
    // A count stored before counts were bounded may be near the top.
    windows[w.count] = count > std::numeric_limits<int64_t>::max() - requests ? std::numeric_limits<int64_t>::max()
                                                                              : count + requests;
  }
  tx.ExecuteDeferred("UPDATE accounts SET cooldown_data = $1 WHERE id = $2", {windows.dump(), accountId});
}

// Applies a batch in list order and reports how many events were new and how many had been applied
// before. The order matters, because a reset changes the epoch for the events after it.
Json ProcessEvents(Transaction& tx, const ServerConfig& config, const std::string& accountId, const Json& list) {
  if (!list.is_array() || list.empty()) Invalid("the batch holds no events");
  if (list.size() > kMaxEventsPerCall) Invalid("a batch holds at most " + std::to_string(kMaxEventsPerCall) + " events");
  // Every event is read before any is applied: one bad event changes nothing.
  std::vector<Event> events;
  for (std::size_t i = 0; i < list.size(); ++i) events.push_back(ReadEvent(list[i], config, i));

  auto rows = tx.Query("SELECT journal_epoch FROM accounts WHERE id = $1", {accountId});
  int64_t epoch = rows.empty() ? 0 : AsInt(rows[0][0]);
  Holdings holdings(tx, config, accountId);
  int64_t applied = 0, duplicates = 0, updateRequests = 0;
  for (const Event& e : events) {
    // A reset starts the journal's numbering again: its first event, told
    // apart by its time, opens a new epoch of event numbers.
    if (e.type == "ResetEventId" && e.time != epoch) {
      // With epoch 0 and event 1 already applied, a reset with time 500 and id 1 is recorded as
      // (500, 1) and counts as new. Sent again, its time equals the stored epoch, nothing is
      // opened, and the insert below finds it a duplicate.
      epoch = e.time;
      tx.ExecuteDeferred("UPDATE accounts SET journal_epoch = $1 WHERE id = $2", {epoch, accountId});
    }
    // The insert is the duplicate test, so it runs at once for its row count instead of being
    // deferred. The record and the holdings changes share one transaction and have to be committed
    // together, or a retry could lose or repeat an event.
    if (tx.Execute("INSERT INTO applied_events (account_id, epoch, event_id, event_type, applied_at)"
                   " VALUES ($1, $2, $3, $4, $5) ON CONFLICT (account_id, epoch, event_id) DO NOTHING",
                   {accountId, epoch, e.id, e.type, NowSeconds()}) == 0) {
      ++duplicates;  // a retry after a lost answer
      continue;
    }
    ++applied;
    // Reached only by new events, so a retried batch does not count its requests twice.
    updateRequests += e.updateRequests;
    if (StartsWith(e.type, "Grant")) {
      for (const auto& item : e.items) holdings.Grant(item);
    } else if (StartsWith(e.type, "Consume")) {
      for (const auto& item : e.items) holdings.Consume(item);
    } else if (e.type == "RevokeReset") {
      for (const auto& id : e.revokeIds) holdings.Delete(id);
    } else if (e.type == "PurchaseIngame") {
      // The price leaves before the goods arrive, so a purchase that trades within one kind is
      // checked against the cap with the price already gone.
      holdings.Consume(*e.price);
      for (const auto& item : e.items) holdings.Grant(item);
    }
    // PurchaseReal: the goods come with the store's confirmation, once per
    // transaction; ResetEventId changes no holding.
  }
  // One write for the whole batch; 100 events of at most 2147483647 each fit easily in 64 bits.
  if (updateRequests > 0) CountUpdateRequests(tx, accountId, updateRequests);
  return Json{{"applied", applied}, {"duplicates", duplicates}};
}

// A stable segment per account and experiment, by the segments' weights.
Json PlayerABData(Transaction& tx, const std::string& accountId, const Json& names) {
  if (!names.is_array()) Invalid("the parameter must be a list of experiment names");
  Json out = Json::array();
  for (const auto& name : names) {
    if (!name.is_string()) Invalid("experiment names must be texts");
    auto rows = tx.Query("SELECT body FROM ab_experiments WHERE name = $1", {name.get<std::string>()});
    // An experiment the database does not know is left out of the answer, which can therefore be
    // shorter than the list of names.
    if (rows.empty()) continue;
    const Json experiment = Json::parse(AsText(rows[0][0]));
    const Json& segments = experiment["segments"];
    int64_t total = 0;
    for (const auto& s : segments) total += s["weight"].get<int64_t>();
    uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    // The experiment name is part of the hashed text, so an account's place in one experiment does
    // not fix its place in another. No choice is stored: changing the weights or the order of the
    // segments can move accounts.
    for (char c : accountId + "/" + name.get<std::string>()) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    int64_t pick = static_cast<int64_t>(hash % static_cast<uint64_t>(total));
    for (const auto& s : segments) {
      // Walks the segments until the pick falls below zero. With weights 50, 30 and 20 a pick of
      // 65 goes to 15 and then -15, which selects the second; a weight of 0 is never selected.
      pick -= s["weight"].get<int64_t>();
      if (pick < 0) {
        out.push_back(Json{{"Type", name}, {"SegmentId", s["id"]}, {"Data", s["data"]}});
        break;
      }
    }
  }
  return out;
}

// The caller owns the parsed body through holder, and the returned pointer is valid only while
// holder lives unchanged. Null means the configured catalogue version has no such item.
const Json* CatalogItem(Transaction& tx, const ServerConfig& config, const std::string& itemId, Json& holder) {
  auto rows = tx.Query("SELECT body FROM catalog_items WHERE catalog_version = $1 AND item_id = $2",
                       {config.catalogVersion, itemId});
  if (rows.empty()) return nullptr;
  holder = Json::parse(AsText(rows[0][0]));
  return &holder;
}

}  // namespace

Json RunCloudFunction(Transaction& tx, const ServerConfig& config, const std::string& accountId,
                      const std::string& name, const Json& parameter) {
  if (name == "GetPlayerABData") return PlayerABData(tx, accountId, parameter);
  // A single event is wrapped in a list of one, so both calls share the same checks, duplicate
  // test and answer.
  if (name == "ProcessInventoryEvent") return ProcessEvents(tx, config, accountId, Json::array({parameter}));
  if (name == "ProcessInventoryEvents") {
    if (!parameter.is_object() || !parameter.contains("Events")) Invalid("the parameter needs 'Events'");
    return ProcessEvents(tx, config, accountId, parameter["Events"]);
  }
  if (name == "Test") return Json{{"echo", parameter}};
  throw ApiError(ErrorCode::UnknownFunction, "no cloud function '" + name + "'");
}

// The goods come from the catalogue body, not from the request. The item is looked up before the
// transaction id is claimed, so an unknown item leaves no purchase row.
Json ConfirmPurchase(Transaction& tx, const ServerConfig& config, const std::string& accountId,
                     const std::string& transactionId, const std::string& itemId) {
  Json holder;
  const Json* item = CatalogItem(tx, config, itemId, holder);
  if (!item) throw ApiError(ErrorCode::UnknownItem, "the catalogue has no item '" + itemId + "'");
  // The claim on the transaction id comes before any grant, and zero inserted rows means it was
  // taken earlier. The stored account and item then tell a repeat of this purchase from a
  // different one.
  if (tx.Execute("INSERT INTO purchases (transaction_id, account_id, item_id, at) VALUES ($1, $2, $3, $4)"
                 " ON CONFLICT (transaction_id) DO NOTHING",
                 {transactionId, accountId, itemId, NowSeconds()}) == 0) {
    auto rows = tx.Query("SELECT account_id, item_id FROM purchases WHERE transaction_id = $1", {transactionId});
    if (rows.empty() || AsText(rows[0][0]) != accountId || AsText(rows[0][1]) != itemId)
      throw ApiError(ErrorCode::TransactionAlreadyClaimed, "the transaction was already used for another purchase");
    // The same purchase again (an answer lost on the way): nothing more.
    return Json{{"granted", false}, {"already_processed", true}};
  }
  Holdings holdings(tx, config, accountId);
  const Json bundle = item->value("Bundle", Json::object());
  // Each entry grants one unit, so an id listed twice grants two. An unknown id throws after the
  // claim was inserted; the claim must be rolled back with the rest for a later attempt to
  // succeed.
  for (const auto& id : bundle.value("BundledItems", Json::array())) {
    auto kind = config.KindOfItemId(id.get<std::string>());
    if (!kind) throw ApiError(ErrorCode::UnknownItem, "the bundle holds an unknown item '" + id.get<std::string>() + "'");
    // The subtype stays empty when the id is the kind itself, so ItemId gives back the catalogue's
    // id in both cases.
    holdings.Grant(Item{*kind, *kind == id.get<std::string>() ? "" : id.get<std::string>(), 1});
  }
  const Json currencies = bundle.value("BundledVirtualCurrencies", Json::object());
  for (const auto& [code, amount] : currencies.items())
    holdings.GrantCurrency(code, amount.get<int64_t>(), itemId);
  return Json{{"granted", true}, {"already_processed", false}};
}

}  // namespace server
