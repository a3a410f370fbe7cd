// The player's one road for grants, consumptions and purchases, against a
// recording journal; item admission; the login counters; a full save and
// reload of every kind.

#include <gtest/gtest.h>

#include "ItemsTestSupport.h"

namespace {

using Boost = BoostsManager::BoostType;
using Type = InventoryEventType;
using items_test::PlayerFixture;

// Starts each test from a player whose opening grants are already done, and keeps two witnesses of
// later events: the journal's entries and what a subscriber heard. Most tests here act on the
// player, then compare the two with its counts or with the record read back from the save file.
class PlayerRoad : public PlayerFixture {
 protected:
  // The base set-up must run first, since it provides the journal and the player. The journal is
  // emptied and the subscriber added only afterwards, so both lists start at zero and a test can
  // assert exact sizes.
  void SetUp() override {
    PlayerFixture::SetUp();
    journal->entries.clear();
    player->AddProcessInventoryEventHandler([this](Type t, const PlayerEventData& d, const std::vector<Item>& items) {
      heard.push_back({t, d, items});
    });
  }
  // Holds copies of the three handler arguments, so a test can compare them after the event call
  // has returned.
  struct Heard {
    Type type;
    PlayerEventData data;
    std::vector<Item> items;
  };
  std::vector<Heard> heard;
};

// Skips the clearing that PlayerRoad does, so the opening grants are still in the journal to be
// checked.
class NewPlayer : public PlayerFixture {};

// Slots come before lives because the slots set how many lives fit: 4 slots, then 4 lives. With
// lives full there is no regeneration task. After the restart the journal is empty and lives are
// still 4, so the opening grant is not repeated for a saved player.
TEST_F(NewPlayer, GrantsItsInitialLifeSlotsThenLivesOnce) {
  ASSERT_EQ(journal->Types(), (std::vector<Type>{Type::GrantInitialize, Type::GrantInitialize}));
  EXPECT_EQ(journal->entries[0].Items, (std::vector<Item>{Item(ItemType::LifeSlot, std::nullopt, 4)}));
  EXPECT_EQ(journal->entries[1].Items, (std::vector<Item>{Item(ItemType::Life, std::nullopt, 4)}));
  EXPECT_FALSE(tasks->HasTask(framework::Task::TaskType::LIFE_REGEN));
  Restart();
  EXPECT_TRUE(journal->entries.empty());
  EXPECT_EQ(player->LifeCtrl().GetLives(), 4);
}

// The grant writes the applied count back into the caller's vector: the life drops from 1 to 0
// because 4 of 4 are held, while the 5 crystals and 2 dynamites stay. Entries left at 0 are
// dropped from what the journal and the subscriber get.
TEST_F(PlayerRoad, AMixedGrantKeepsOnlyAppliedItemsInOrder) {
  std::vector<Item> items{ItemUtils::GenerateItem(ItemType::Crystal, 5), ItemUtils::GenerateItem(ItemType::Life, 1),
                          ItemUtils::GenerateItem(Boost::Dynamite, 2)};
  ASSERT_TRUE(player->GrantLevelItems(Type::GrantOneTimeWin, 12, items));
  EXPECT_EQ(items[1].Count, 0);  // lives are full
  // Built after the grant on purpose, so it carries the counts as the grant left them.
  const std::vector<Item> applied{items[0], items[2]};
  ASSERT_EQ(journal->entries.size(), 1u);
  EXPECT_EQ(journal->entries[0].Items, applied);
  EXPECT_EQ(journal->entries[0].Data, InventoryEventPayload(int64_t{12}));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].items, applied);
  EXPECT_EQ(env->FilePlayer().Crystals, 5);
  EXPECT_EQ(env->FilePlayer().BoostsData->at(Boost::Dynamite), 2);
}

// Three ways to have nothing applied: a life won or regenerated while lives are full, and chest
// items that the player does not take. The call answers false, and neither the journal nor the
// subscriber sees an empty event.
TEST_F(PlayerRoad, AGrantWhollyRefusedRecordsNothing) {
  EXPECT_FALSE(player->GrantLevelWinLifeItem(3));
  EXPECT_FALSE(player->GrantRegenLifeItem(1));
  std::vector<Item> junk{ItemUtils::GenerateItem(ItemType::JunkItemMonster, 1),
                         ItemUtils::GenerateItem(ItemType::EffectOneDynamit, 2)};
  EXPECT_FALSE(player->GrantChestItems(ChestsManager::ChestInfo{}, junk));
  EXPECT_EQ(junk[1].Count, 0);
  EXPECT_EQ(player->Inventory().GetItemCount(ShapeType::Snowman), 0);
  EXPECT_TRUE(journal->entries.empty());
  EXPECT_TRUE(heard.empty());
}

// The valid crystals stand before the unknown boost. A crystal count of 0 afterwards shows that
// the whole list is checked before the first item is applied, so a bad item late in the list
// cannot leave half a grant behind.
TEST_F(PlayerRoad, ABadItemRefusesTheWholeEventBeforeAnyChange) {
  std::vector<Item> items{ItemUtils::GenerateItem(ItemType::Crystal, 5), Item(ItemType::Boost, "NoSuchBoost", 1)};
  EXPECT_FALSE(player->GrantDailyRewardItems(items));
  EXPECT_EQ(player->CrystalCtrl().Count(), 0);
  EXPECT_TRUE(journal->entries.empty());
  EXPECT_TRUE(env->log.Contains("refused"));
}

// A consumption is all or nothing: with 3 stars held, asking for 4 takes none and records none,
// and asking for 2 leaves 1.
TEST_F(PlayerRoad, ConsumptionsRemoveOnlyWhatIsHeld) {
  player->GrantStars(3);
  // Drops the entry of the star grant, so that the one entry expected below belongs to the
  // successful consumption.
  journal->entries.clear();
  EXPECT_FALSE(player->ConsumeStars(4));
  EXPECT_TRUE(player->ConsumeStars(2));
  EXPECT_EQ(player->StarCtrl().Count(), 1);
  EXPECT_EQ(journal->Types(), std::vector<Type>{Type::ConsumeStars});
}

// Granting a slot starts a second event inside the first. Lives go from 4 of 4 to 5 of 5, and the
// inner life event reaches the journal before the starter pack event that caused it. Code that
// reads the journal in order must expect this nesting.
TEST_F(PlayerRoad, AnAddedSlotGrantsItsLifeFirst) {
  std::vector<Item> slot{ItemUtils::GenerateItem(ItemType::LifeSlot, 1)};
  ASSERT_TRUE(player->GrantStarterPackItems(slot));
  EXPECT_EQ(journal->Types(), (std::vector<Type>{Type::GrantPurchaseSlotLife, Type::GrantStarterPackItem}));
  EXPECT_EQ(player->LifeCtrl().GetMaxLives(), 5);
  EXPECT_EQ(player->LifeCtrl().GetLives(), 5);
}

TEST_F(PlayerRoad, APaidPurchaseIsRecordedWithItsPrice) {
  // Sets the balance directly, without a journal entry; the size check below counts on that.
  player->CrystalCtrl().SetItem(ItemType::Crystal, 100, false);
  ShopItemBundle bundle;
  bundle.Items = {ItemUtils::GenerateItem(Boost::AddMoves, 3)};
  Item price = ItemUtils::GenerateItem(ItemType::Crystal, 40);
  ASSERT_TRUE(player->PurchaseItems(Type::PurchaseIngame, price, bundle, "tx-1"));
  // The price is passed in and written back as what was really paid. Here all 40 were taken, so
  // 100 becomes 60 and the count stays 40; an unpaid purchase sets it to 0.
  EXPECT_EQ(price.Count, 40);
  EXPECT_EQ(player->CrystalCtrl().Count(), 60);
  ASSERT_EQ(journal->entries.size(), 1u);
  // The journal's payload is the price item alone, while the subscriber gets a PurchaseEventData
  // that also carries the transaction id.
  EXPECT_EQ(journal->entries[0].Data, InventoryEventPayload(price));
  ASSERT_EQ(heard.size(), 1u);
  const auto& purchase = std::get<PurchaseEventData>(heard[0].data);
  EXPECT_EQ(purchase.TransactionId, "tx-1");
  EXPECT_EQ(purchase.Price.Count, 40);
  EXPECT_EQ(heard[0].items, bundle.Items);
}

// With 10 crystals against a price of 40 nothing is taken, not even the 10 that are there. The
// price count comes back as 0, the amount paid, and payment is settled before any item is added.
TEST_F(PlayerRoad, AnUnpaidPurchaseAddsNothingAndRecordsNothing) {
  player->CrystalCtrl().SetItem(ItemType::Crystal, 10, false);
  ShopItemBundle bundle;
  bundle.Items = {ItemUtils::GenerateItem(Boost::AddMoves, 3)};
  Item price = ItemUtils::GenerateItem(ItemType::Crystal, 40);
  EXPECT_FALSE(player->PurchaseItems(Type::PurchaseIngame, price, bundle, "tx-2"));
  EXPECT_EQ(price.Count, 0);
  EXPECT_EQ(player->CrystalCtrl().Count(), 10);
  EXPECT_EQ(player->GetItemCount(Boost::AddMoves), 0);
  EXPECT_TRUE(journal->entries.empty());
  EXPECT_TRUE(heard.empty());
}

// The payment of 4 succeeds but the life does not fit, and the purchase still counts as done. Its
// entry has an empty item list and the price of 4, unlike a grant, which leaves no entry when
// nothing was applied.
TEST_F(PlayerRoad, APaidPurchaseOfRefusedItemsIsStillRecorded) {
  player->CrystalCtrl().SetItem(ItemType::Crystal, 10, false);
  ShopItemBundle bundle;
  bundle.Items = {ItemUtils::GenerateItem(ItemType::Life, 1)};  // lives are full
  Item price = ItemUtils::GenerateItem(ItemType::Crystal, 4);
  ASSERT_TRUE(player->PurchaseItems(Type::PurchaseIngame, price, bundle, "tx-3"));
  ASSERT_EQ(journal->entries.size(), 1u);
  EXPECT_TRUE(journal->entries[0].Items.empty());
  EXPECT_EQ(std::get<Item>(journal->entries[0].Data).Count, 4);
}

TEST_F(PlayerRoad, ASubscribersFaultIsLoggedAndTheEventStillJournalled) {
  // Added after the fixture's own handler, so both are subscribed during the first grant. The
  // exception must not leave GrantStars, which still answers true.
  player->AddProcessInventoryEventHandler([](Type, const PlayerEventData&, const std::vector<Item>&) {
    throw std::runtime_error("widget gone");
  });
  EXPECT_TRUE(player->GrantStars(2));
  EXPECT_EQ(journal->entries.size(), 1u);
  EXPECT_TRUE(env->log.Contains("Player Exception OnProcessInventoryEvent!\nwidget gone"));
  player->ClearEventCallbacks();
  EXPECT_TRUE(player->GrantStars(2));
  // The second grant was not heard, so clearing the callbacks removed the fixture's handler
  // together with the throwing one.
  EXPECT_EQ(heard.size(), 1u);
}

// An event kind that is neither a grant nor a consumption on this road is refused with a log line
// naming it. A grant kind without an item list is refused too, and neither call leaves a journal
// entry.
TEST_F(PlayerRoad, KindsThatAreNeitherAreRefused) {
  std::vector<Item> items{ItemUtils::GenerateItem(ItemType::Crystal, 1)};
  EXPECT_FALSE(player->TryProcessInventoryEvent(Type::RevokeReset, std::monostate{}, &items));
  EXPECT_TRUE(env->log.Contains("InventoryEventType 'RevokeReset' must be handled!"));
  EXPECT_FALSE(player->TryProcessInventoryEvent(Type::GrantAdv, std::monostate{}, nullptr));
  EXPECT_TRUE(journal->entries.empty());
}

TEST_F(PlayerRoad, OneEventIsOneFileWrite) {
  int writes = 0;
  // Counts saves through the listener for the last save time, set after the start so that earlier
  // writes are not counted.
  env->save->SetLastSaveTimeListener([&](int32_t) { ++writes; });
  std::vector<Item> items{ItemUtils::GenerateItem(ItemType::Crystal, 1), ItemUtils::GenerateItem(Boost::AddMoves, 1),
                          ItemUtils::GenerateItem(ItemType::LifeSlot, 1)};
  ASSERT_TRUE(player->GrantDailyRewardItems(items));  // with the slot's own inner event
  // Two events, the daily reward and the life event of its slot, yet only one write: saving is
  // held until the outer event ends. The last check makes sure that the hold is released again.
  EXPECT_EQ(journal->entries.size(), 2u);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(env->FilePlayer().Crystals, 1);
  EXPECT_EQ(env->FilePlayer().MaxLives, 5);
  EXPECT_FALSE(env->save->IsSaveHeld());
}

// A skin can be held once, so a count of 2 is refused even while none is owned, and a count of 1
// is refused once it is. Crystals have no such limit.
TEST_F(PlayerRoad, UniqueItemsAreAdmittedOnceAtATime) {
  EXPECT_TRUE(player->CanAdmitItem(PetSkinType::Shaman, 1));
  EXPECT_FALSE(player->CanAdmitItem(PetSkinType::Shaman, 2));
  EXPECT_TRUE(env->log.Contains("Passing a count of a unique item which is greater than 1 for Shaman"));
  std::vector<Item> skin{ItemUtils::GenerateItem(PetSkinType::Shaman, 1)};
  player->GrantTreasuresFromPet(skin);
  EXPECT_FALSE(player->CanAdmitItem(PetSkinType::Shaman, 1));
  EXPECT_TRUE(player->CanAdmitItem(ItemType::Crystal, 5));
}

TEST_F(PlayerRoad, EveryKindSurvivesASaveAndReload) {
  std::vector<Item> items{
      ItemUtils::GenerateItem(ItemType::Crystal, 7),
      ItemUtils::GenerateItem(ItemType::Star, 6),
      ItemUtils::GenerateItem(ItemType::LifeSlot, 2),
      ItemUtils::GenerateItem(Boost::GetResources, 1),
      ItemUtils::GenerateItem(ToolsManager::ToolType::Feather, 2),
      ItemUtils::GenerateItem(SuperBundleType::RailsXPropeller, 3),
      ItemUtils::GenerateItem(ShapeType::Stone, 4),
      ItemUtils::GenerateItem(ItemType::MovesPack_5, 1),
      ItemUtils::GenerateItem(ItemType::MovesPack_10, 2),
      ItemUtils::GenerateItem(ItemType::MovesPack_20, 3),
      ItemUtils::GenerateItem(ItemType::MovesPack_50, 4),
      ItemUtils::GenerateItem(ItemType::ChestRewardMultiplier, 1),
      ItemUtils::GenerateItem(ItemType::PetHeal, 1),
      ItemUtils::GenerateItem(PetSkinType::Artist, 1),
      ItemUtils::GenerateItem(RoomObjectSlotType::Room1Bed, 1),
      ItemUtils::GenerateItem(RoomObjectType::Globe, 1),
  };
  ASSERT_TRUE(player->GrantDailyRewardItems(items));
  // Checks that the slot count was applied in full, because line by line comparison with the
  // reloaded player depends on these counts.
  EXPECT_EQ(items[2].Count, 2);
  const auto before = player->GetItemSubtypeToCount();
  Restart();
  // The boost record gains the zero counts of the boosts never owned.
  auto after = player->GetItemSubtypeToCount();
  // Walks the counts from before the restart, since the later map may hold more keys. A subtype
  // lost in the save makes at() throw, which fails the test as well.
  for (const auto& [subtype, count] : before) EXPECT_EQ(after.at(subtype), count) << ItemSubtypeToString(subtype);
  items[2].Count = 6;  // the slots granted on top of the first four
  for (const auto& item : items) EXPECT_EQ(player->GetItemCount(item.DefineSubtype()), item.Count) << item.ToString();
  // Each of the two added slots brought its life: 4 + 2 = 6.
  EXPECT_EQ(player->LifeCtrl().GetLives(), 6);
}

// A temporary tool can be used until it is reset, and SetItem answers the count it has set, here
// 9. None of these calls goes through an event, so the journal stays empty.
TEST_F(PlayerRoad, TemporaryItemsBypassTheRoad) {
  player->AddTemporaryItem(ItemType::Tool, ToolsManager::ToolType::Net, 1);
  EXPECT_TRUE(player->Inventory().ToolsMng().CanUseItem(ToolsManager::ToolType::Net, 1));
  player->ResetTemporaryItem(ItemType::Tool, ToolsManager::ToolType::Net);
  EXPECT_FALSE(player->Inventory().ToolsMng().CanUseItem(ToolsManager::ToolType::Net, 1));
  EXPECT_EQ(player->SetItem(ItemUtils::GenerateItem(ItemType::Crystal, 9)), 9);
  EXPECT_TRUE(journal->entries.empty());
}

TEST(PlayerLogin, CountersAndNames) {
  // Declared before the player, so the save manager that the player is given outlives it.
  items_test::ItemsEnvironment env;
  Player player;
  player.SetSaveManager(env.save.get());
  player.EnsureName("x");
  EXPECT_EQ(player.Name(), "x");
  // The name is set in memory only; the save record has none at this point.
  EXPECT_FALSE(items_test::Record(*env.save).PlayerName);
  auto& login = player.LoginData();
  login.Init(*env.save);
  login.Set(86400, 7, 20);
  // The run of days stands at 7 and the argument is 7, so it starts over at 1 instead of reaching
  // 8, while the total goes from 20 to 21.
  login.IncLogins(7);
  EXPECT_EQ(login.ConsecutiveLoginDays(), 1);
  EXPECT_EQ(login.TotalLoginDays(), 21);
  login.Save();
  EXPECT_EQ(env.FilePlayer().PlayerLoginData->TotalLoginDays, 21);
  // 86400 seconds is one day after the epoch, hence the 2nd of January. The last login is still
  // the value given to Set, as IncLogins changes just the counters.
  EXPECT_EQ(login.ToString(), "PlayerLoginDate:{\nLastLogin:1970-01-02 00:00:00\nConsecutiveDays:1\nTotalDays:21\n}");
}

}  // namespace
