// The inventory journal: the classes of kinds, how one change is cut into
// events within the server's limits, the events in the save, the reset events
// and the server inventory read as items.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "online/journal/InventoryEventManager.h"
#include "save/SaveCipherSettings.h"
#include "save/SaveManager.h"
#include "tests/support/NoZones.h"
#include "tests/support/TestSupport.h"

namespace {

using online::InventoryEventManager;
using Type = InventoryEventType;

// Unix seconds. An event's time is kNow x 10,000,000 + kEpochTicks = 638,855,968,000,000,000
// ticks.
constexpr int64_t kNow = 1'750'000'000;
// Ticks between 0001-01-01 and 1970-01-01.
constexpr int64_t kEpochTicks = 621355968000000000LL;

using test_support::NoZones;

// Crystals, stars and lives have no second name, so the type alone identifies them.
Item Crystals(int32_t count) { return Item(ItemType::Crystal, std::nullopt, count); }
Item Stars(int32_t count) { return Item(ItemType::Star, std::nullopt, count); }
Item Lives(int32_t count) { return Item(ItemType::Life, std::nullopt, count); }
// A boost needs its name as well. Two different boosts allow a change with several item kinds of
// the same type.
Item Boosts(int32_t count) { return Item(ItemType::Boost, "AddMoves", count); }
Item Dynamites(int32_t count) { return Item(ItemType::Boost, "Dynamite", count); }

// ---- the classes of kinds --------------------------------------------------------------

TEST(JournalKinds, ClassesFollowTheMemberNames) {
  using namespace InventoryEventUtils;
  // One column per class. They are not exclusive: a reset kind can also be a grant, a consume or a
  // revoke, and PurchaseReal is a purchase too. ResetEventId belongs to no class but the resets.
  struct Case {
    Type type;
    bool grant, consume, revoke, purchase, real, reset;
  };
  const Case cases[] = {
      {Type::GrantInitialize, true, false, false, false, false, false},
      {Type::GrantReset, true, false, false, false, false, true},
      {Type::GrantTreasuresFromPet, true, false, false, false, false, false},
      {Type::ConsumeLevel, false, true, false, false, false, false},
      {Type::ConsumeReset, false, true, false, false, false, true},
      {Type::RevokeReset, false, false, true, false, false, true},
      {Type::PurchaseIngame, false, false, false, true, false, false},
      {Type::PurchaseReal, false, false, false, true, true, false},
      {Type::ResetEventId, false, false, false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(framework::EnumToString(c.type));
    EXPECT_EQ(IsGrant(c.type), c.grant);
    EXPECT_EQ(IsConsume(c.type), c.consume);
    EXPECT_EQ(IsRevoke(c.type), c.revoke);
    EXPECT_EQ(IsPurchase(c.type), c.purchase);
    EXPECT_EQ(IsPurchaseReal(c.type), c.real);
    EXPECT_EQ(IsReset(c.type), c.reset);
    // Has no column of its own, because exactly one kind may answer true.
    EXPECT_EQ(IsResetEventId(c.type), c.type == Type::ResetEventId);
  }
}

// ---- cutting a change --------------------------------------------------------------------

struct Cost {
  // The three sums an event is measured by when a batch is put together. They are compared as a
  // whole, so a wrong sum and a wrong distribution of items both show up.
  int32_t requests, units, updates;
  std::vector<int32_t> counts;  // the counts of the part's items
  friend bool operator==(const Cost&, const Cost&) = default;
};

// GoogleTest finds this operator by argument-dependent lookup and prints readable costs when a
// comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Cost& c) {
  out << "{req " << c.requests << " units " << c.units << " upd " << c.updates << " counts";
  for (auto n : c.counts) out << ' ' << n;
  return out << '}';
}

// Reduces each part to its numbers, in order. A part without an item list gives empty counts, the
// same as one whose list is empty.
std::vector<Cost> Costs(const std::vector<InventoryEventData>& parts) {
  std::vector<Cost> out;
  for (const auto& p : parts) {
    Cost c{p.ExecuteRequestCount, p.ExecuteItemCount, p.ExecuteUpdatePlayerDataRequestCount, {}};
    if (p.Items)
      for (const auto& item : *p.Items) c.counts.push_back(item.Count);
    out.push_back(c);
  }
  return out;
}

// A change before it is cut: the split numbers and costs keep their defaults, and the cutting has
// to fill them in.
InventoryEventData Root(std::vector<Item> items, InventoryEventPayload payload = {}) {
  InventoryEventData root;
  root.Data = std::move(payload);
  root.Items = std::move(items);
  return root;
}

// The expected list gives one Cost per part, so its length also fixes the number of parts.
struct CutCase {
  const char* name;
  Type type;
  InventoryEventData root;
  std::vector<Cost> expected;
};

class JournalCutting : public ::testing::TestWithParam<CutCase> {};

TEST_P(JournalCutting, StaysWithinTheLimitsOfOneCall) {
  const auto& c = GetParam();
  const auto parts = InventoryEventManager::SplitEventDataByLimits(c.type, c.root);
  EXPECT_EQ(Costs(parts), c.expected);
  // Parts are numbered from 1 and each knows the total, so a change cut in three yields 1 of 3, 2
  // of 3 and 3 of 3.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(parts[i].SplitNumber, static_cast<int32_t>(i + 1));
    EXPECT_EQ(parts[i].SplitCount, static_cast<int32_t>(parts.size()));
    // Checked for each part on its own, since a sum that is right over the whole change could
    // still hide a part too large for one call.
    EXPECT_LE(parts[i].ExecuteRequestCount, InventoryEventManager::ExecuteRequestCountLimit);
    EXPECT_LE(parts[i].ExecuteItemCount, InventoryEventManager::ExecuteItemCountLimit);
    EXPECT_TRUE(parts[i].SplitItems.empty());
  }
}

// A bare event costs 4 requests and 3 updates; granting boosts adds 1 request. Units past the 25th
// cost one request each, so 30 boosts take 5 + 5 = 10. A part limited to 25 requests has room for
// 20 such units, hence 45 boosts: 120 = 45 + 45 + 30. Each spent item adds 2 requests and 1
// update: ten single lives give 5 + 20 = 25 and 3 + 10 = 13, a whole stack only 7 and 4. Crystals
// count as one unit whatever their number, and so does a price: 10 goods + 1 = 11.
INSTANTIATE_TEST_SUITE_P(
    Changes, JournalCutting,
    ::testing::Values(
        CutCase{"CrystalsAreOneUnit", Type::GrantAdv, Root({Crystals(100)}), {{5, 1, 3, {100}}}},
        CutCase{"UnitsPastThe25thCostRequests", Type::GrantChest, Root({Boosts(30)}), {{10, 25, 3, {30}}}},
        CutCase{"ABigGrantTakesThreeCalls",
                Type::GrantDailyRewardItem,
                Root({Boosts(120)}),
                {{25, 25, 3, {45}}, {25, 25, 3, {45}}, {10, 25, 3, {30}}}},
        CutCase{"CrystalsAndBoostsShareACall",
                Type::GrantOneTimeWin,
                Root({Boosts(2), Crystals(50), Dynamites(3)}, int64_t{12}),
                {{6, 6, 3, {50, 2, 3}}}},
        CutCase{"LivesAreSpentOneByOne",
                Type::ConsumeOther,
                Root({Lives(30)}),
                {{25, 10, 13, std::vector<int32_t>(10, 1)},
                 {25, 10, 13, std::vector<int32_t>(10, 1)},
                 {25, 10, 13, std::vector<int32_t>(10, 1)}}},
        CutCase{"AStackIsSpentWhole", Type::ConsumeLevel, Root({Boosts(40)}, int64_t{3}), {{7, 1, 4, {40}}}},
        CutCase{"AStorePurchaseIsOneBareEvent", Type::PurchaseReal, Root({Boosts(500)}), {{4, 0, 3, {}}}},
        CutCase{"AnInGamePurchaseCountsThePriceButCarriesTheGoods",
                Type::PurchaseIngame,
                Root({Boosts(10)}, Crystals(120)),
                {{8, 11, 4, {10}}}},
        CutCase{"AnIdResetIsOneBareEvent", Type::ResetEventId, Root({}), {{4, 0, 3, {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JournalCutting, ARevokeCarriesEveryIdOnceInRuns) {
  std::vector<std::string> ids;
  // Distinct, ordered names, so a lost, doubled or swapped id shows in the comparison of the two
  // runs.
  for (int i = 1; i <= 50; ++i) ids.push_back("i" + std::to_string(i));
  InventoryEventData root;
  root.Data = ids;
  const auto parts = InventoryEventManager::SplitEventDataByLimits(Type::RevokeReset, root);
  ASSERT_EQ(parts.size(), 2u);
  const auto& first = std::get<std::vector<std::string>>(parts[0].Data);
  const auto& second = std::get<std::vector<std::string>>(parts[1].Data);
  // The first 44 ids use up the 25 requests of one call; the other 6 go into the second part. The
  // two ranges meet at 44, so together they hold each id once and in the original order.
  EXPECT_EQ(first, std::vector<std::string>(ids.begin(), ids.begin() + 44));
  EXPECT_EQ(second, std::vector<std::string>(ids.begin() + 44, ids.end()));
  // The counts are empty because a revoke names its instances in the payload and has no items.
  EXPECT_EQ(Costs(parts), (std::vector<Cost>{{25, 25, 3, {}}, {5, 6, 3, {}}}));
}

TEST(JournalCutting, EveryPartKeepsTheRootsPayload) {
  const auto parts =
      InventoryEventManager::SplitEventDataByLimits(Type::GrantOneTimeWin, Root({Boosts(120)}, int64_t{42}));
  ASSERT_EQ(parts.size(), 3u);
  // 120 boosts make three parts, and the payload is copied into each, not just the first, so every
  // part can be read without its neighbours.
  for (const auto& p : parts) EXPECT_EQ(p.Data, InventoryEventPayload{int64_t{42}});
}

// ---- the journal in the save ------------------------------------------------------------

class JournalFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    // Also builds the first store and journal, so SetUp and a simulated restart in the middle of a
    // test follow the same path.
    Reload();
  }
  void TearDown() override {
    // The journal keeps a raw pointer to the save and therefore goes first.
    journal.reset();
    save.reset();
    engine::Resources::SetRoot(previousRoot_);
  }
  // A new store over the folder, and a new journal over it.
  void Reload() {
    // Released before the store is replaced, so the old journal never outlives the save it points
    // to.
    journal.reset();
    save = std::make_unique<SaveManager>(folder.Path(), std::make_shared<NoZones>(), SaveCipherSettings::Default());
    save->Load();
    journal = std::make_unique<InventoryEventManager>();
    // Initialize is deliberately not called: the new journal has a save but has not read its
    // events yet, and some tests depend on that state.
    journal->SetSaveManager(save.get());
  }
  // Opens its own store each time, so the result is what reached the disk and not what the
  // fixture's store holds in memory.
  std::vector<InventoryEvent> SavedEvents() {
    SaveManager reader(folder.Path(), std::make_shared<NoZones>(), SaveCipherSettings::Default());
    reader.Load();
    return reader.GetInventoryEvents();
  }
  static std::vector<Type> Types(const std::vector<InventoryEvent>& events) {
    std::vector<Type> out;
    for (const auto& e : events) out.push_back(e.Type);
    return out;
  }

  test_support::LogCapture log;
  test_support::TempFolder folder{"journal_test"};
  // Fixes the time, so that the times of saved events can be compared exactly.
  test_support::ScopedWallClock clock{kNow};
  std::unique_ptr<SaveManager> save;
  std::unique_ptr<InventoryEventManager> journal;

 private:
  std::filesystem::path previousRoot_;
};

TEST_F(JournalFixture, EventsReachTheFileWithTheirIdsTimesAndSnapshots) {
  journal->ProcessEvent(Type::GrantAdv, AdPlacement{}, {Crystals(5)});
  // 120 boosts are cut into three parts, and with the ad grant before them the journal holds 1 + 3
  // = 4 events.
  journal->ProcessEvent(Type::GrantDailyRewardItem, {}, {Boosts(120)});

  const auto saved = SavedEvents();
  ASSERT_EQ(saved.size(), 4u);
  // Compares the events read back from disk with those in memory, so a field lost in saving fails
  // here even if no later check names it.
  EXPECT_EQ(saved, journal->Events());
  for (std::size_t i = 0; i < saved.size(); ++i) {
    // Ids are counted per event and not per change: the three parts of the daily reward get 2, 3
    // and 4.
    EXPECT_EQ(saved[i].Id, i + 1) << "one id per part, from the save's counter";
    EXPECT_EQ(saved[i].Time, kNow * 10'000'000 + kEpochTicks);
    EXPECT_TRUE(saved[i].PlayerGameInfo.has_value());
  }
  EXPECT_EQ(Types(saved), (std::vector<Type>{Type::GrantAdv, Type::GrantDailyRewardItem,
                                             Type::GrantDailyRewardItem, Type::GrantDailyRewardItem}));
  EXPECT_EQ(save->GetInventoryEventLastId(), 4u);
}

// A change written before the journal was read from the save keeps the
// events still waiting there.
TEST_F(JournalFixture, AWriteBeforeTheJournalIsReadKeepsTheWaitingEvents) {
  journal->ProcessEvent(Type::GrantStars, {}, {Stars(3)});
  // Stands for a restart: the first event is now only in the file, while the new journal's own
  // list is still empty.
  Reload();
  // The journal has to take in the saved events before it writes. Writing its own list alone would
  // replace the star grant of 3 with this one.
  journal->ProcessEvent(Type::GrantStars, {}, {Stars(4)});
  EXPECT_EQ(SavedEvents().size(), 2u);
}

TEST_F(JournalFixture, ConfirmedEventsLeaveTheJournalAndTheFile) {
  journal->ProcessEvent(Type::GrantStars, {}, {Stars(3)});
  journal->ProcessEvent(Type::GrantStars, {}, {Stars(4)});
  // Removes from the front, the oldest event first, and writes the shorter list to the save in the
  // same call.
  journal->RemoveConfirmed(1);
  const auto saved = SavedEvents();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].Id, 2u);
  // Only event 2 is left, so 5 is beyond the end; the journal is simply emptied.
  journal->RemoveConfirmed(5);
  EXPECT_TRUE(SavedEvents().empty());
}

TEST(JournalServerInventory, ReadsCountsClassesAndBalances) {
  test_support::LogCapture log;
  // Two instances of AddMoves add up: 3 + 2 = 5. Both the life slot and Dynamite come without
  // remaining uses, yet the slot counts 1 and the boost 0.
  const std::vector<ItemInstance> instances{
      {"AddMoves", "Boost", "a1", 3},  {"AddMoves", "Boost", "a2", 2}, {"LifeSlot", "LifeSlot", "s1", std::nullopt},
      {"Dynamite", "Boost", "d1", {}}, {"big_pack", "Donation", "p1", 1}, {"Teapot", "NoSuchClass", "x1", 1},
  };
  VirtualCurrencyAmounts balances;
  balances.insert_or_assign("CR", 40u);
  balances.insert_or_assign("ST", 0u);
  // A balance whose code is not known; it must be passed over without spoiling the others.
  balances.insert_or_assign("ZZ", 5u);
  const auto table = InventoryEventManager::ConvertServerInventory(instances, balances);

  // Tells a subtype that is absent from the table (nullopt) from one that is present with 0, which
  // a plain lookup by operator[] would blur.
  auto count = [&](const ItemSubtype& subtype) -> std::optional<int32_t> {
    const auto found = table.find(subtype);
    if (found == table.end()) return std::nullopt;
    return found->second.Count;
  };
  EXPECT_EQ(count(item_subtypes::BoostType::AddMoves), 5);
  EXPECT_EQ(count(item_subtypes::BoostType::Dynamite), 0) << "no remaining uses counts 0";
  EXPECT_EQ(count(ItemType::LifeSlot), 1) << "a life slot is never used up";
  EXPECT_EQ(count(ItemType::Crystal), 40);
  EXPECT_EQ(count(ItemType::Star), 0) << "a zero balance is still a balance";
  // The five are AddMoves, Dynamite, LifeSlot, Crystal and Star.
  EXPECT_EQ(table.size(), 5u) << "bundles, unknown classes and unknown codes add nothing";
  EXPECT_TRUE(log.Contains("Convert FAIL")) << log.Text();
}

// Adds a player, whose holdings a reset rebuilds from. No account is set, so the events stay in
// the journal and the file.
class JournalReset : public JournalFixture {
 protected:
  void SetUp() override {
    // The base must run first, since the player is given the save and the journal created there.
    JournalFixture::SetUp();
    player = std::make_unique<Player>();
    player->SetSaveManager(save.get());
    player->SetTaskManager(&tasks);
    player->SetInventoryEventManager(journal.get());
    journal->SetPlayer(player.get());
    // Comes after all the setters because the first grants already go through the journal into the
    // save.
    player->Initialize();
  }
  void TearDown() override {
    // The player points to the save and the journal, so it is released before the base class
    // releases them.
    player.reset();
    JournalFixture::TearDown();
  }
  framework::TaskManager tasks;
  std::unique_ptr<Player> player;
};

TEST_F(JournalReset, RebuildsTheServerInventoryFromTheLocalHoldings) {
  // An ordinary waiting event. The reset must drop it along with the player's first grants,
  // because the final grant already contains their effect.
  journal->ProcessEvent(Type::GrantStars, {}, {Stars(3)});
  CombinedPlayerInfo info;
  // The bundle has no counterpart among the local items, but its instance still has to be revoked.
  info.Inventory = {{"AddMoves", "Boost", "a1", 2}, {"big_pack", "Donation", "p1", 1}};
  info.VirtualCurrency.insert_or_assign("CR", 10u);
  info.VirtualCurrency.insert_or_assign("ST", 0u);
  bool done = false;
  // The callback has run by the time the call returns, so the file can be read immediately below.
  journal->WriteResetInventoryEvents(info, [&] { done = true; });
  EXPECT_TRUE(done);

  const auto events = SavedEvents();
  // The order matters: the server's instances and balances are cleared before the local holdings
  // are granted. With the grant earlier, the clearing would hit the new items too.
  ASSERT_EQ(Types(events), (std::vector<Type>{Type::ResetEventId, Type::RevokeReset, Type::ConsumeReset,
                                               Type::GrantReset}));
  for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].Id, i + 1) << "the counter starts again";
  // Every instance id the server reported, in its order, whether or not the item is known locally.
  EXPECT_EQ(std::get<std::vector<std::string>>(events[1].Data->Data), (std::vector<std::string>{"a1", "p1"}));
  // The server's balances are spent, not the player's: 10 crystals as reported, and the stars even
  // at 0.
  EXPECT_EQ(*events[2].Data->Items, (std::vector<Item>{Crystals(10), Stars(0)}));

  // The grant holds everything the player holds; a zero count carries no
  // unit, so only crystals (which go whole) keep theirs.
  const auto& granted = *events[3].Data->Items;
  std::vector<Item> expected;
  for (const auto& [subtype, count] : player->GetItemSubtypeToCount()) {
    const auto item = ItemUtils::GenerateItem(subtype, count);
    // For example, a boost held 0 times is left out, while 0 crystals would still be expected as
    // an item.
    if (count > 0 || item.Type == ItemType::Crystal) expected.push_back(item);
  }
  ASSERT_FALSE(expected.empty());
  // Equal sizes plus finding each expected item compare the two lists without relying on their
  // order.
  EXPECT_EQ(granted.size(), expected.size());
  for (const auto& item : expected)
    EXPECT_NE(std::find(granted.begin(), granted.end(), item), granted.end()) << item.ToString();
}

// The player's own grants go through the journal into the file.
TEST_F(JournalReset, APlayersGrantIsJournalled) {
  std::vector<Item> items{Crystals(25)};
  // Goes through the player and not the journal, which shows that the link set up in SetUp is
  // used.
  ASSERT_TRUE(player->GrantStarterPackItems(items));
  const auto events = SavedEvents();
  ASSERT_FALSE(events.empty());
  // The player's first grants are in the file as well, so the new event is looked for at the end.
  EXPECT_EQ(events.back().Type, Type::GrantStarterPackItem);
  EXPECT_EQ(*events.back().Data->Items, (std::vector<Item>{Crystals(25)}));
}

TEST(JournalText, NamesTheFields) {
  InventoryEvent event;
  event.Id = 7;
  event.Type = Type::GrantAdv;
  // Not cut, so the split numbers and costs print as their default, -1.
  event.Data = Root({Crystals(2)});
  const auto text = online::ToString(event);
  // Fragments are searched for one at a time, so the order of the fields is free. The leading
  // space keeps a name from matching the tail of a longer one.
  for (const char* part : {"InventoryEvent{", " Id=7", " Type=GrantAdv", " Data=InventoryEventData{", " Items={",
                           " SplitNumber=-1", " ExecuteItemCount=-1"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
}

}  // namespace
