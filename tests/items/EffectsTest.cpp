// The simple item effects: what they ask of and tell the item handler.

#include <gtest/gtest.h>

#include "ItemsTestSupport.h"

namespace {

using Boost = BoostsManager::BoostType;
using Tool = ToolsManager::ToolType;

// Answers `answer` to every query and writes down every call.
class RecordingHandler : public NullItemHandler {
 public:
  // Each query is written down before it is answered, so a refused one shows up in the log as
  // well. The log keeps the call order, which the tests compare as a whole.
  bool GridContainsCellCtrlsForBoost(Boost type) override {
    calls.push_back("boost " + framework::EnumToString(type));
    return answer;
  }
  bool CanExecuteBoosterRecognizer(TurnStarter::TurnMode mode, const ItemSubtype& subtype) override {
    calls.push_back("recognizer " + framework::EnumToString(mode) + " " + ItemSubtypeToString(subtype));
    return answer;
  }
  void ActivateItem(const ItemSubtype& subtype) override { calls.push_back("activate " + ItemSubtypeToString(subtype)); }
  // Writes the number of moves too, since that number comes from the pack's data and not from the
  // caller.
  void ActivateMovesPack(ItemType type, int32_t moves) override {
    calls.push_back("moves " + framework::EnumToString(type) + " " + std::to_string(moves));
  }
  void ShowCantActivateItem(const ItemSubtype& subtype) override { calls.push_back("cant " + ItemSubtypeToString(subtype)); }
  // False makes the board refuse everything; an effect that still says yes has not asked.
  bool answer = true;
  std::vector<std::string> calls;
};

class Effects : public items_test::PlayerFixture {
 protected:
  RecordingHandler handler;
};

TEST_F(Effects, BoostAndToolAskTheBoard) {
  auto& boosts = player->Inventory().BoostsMng();
  auto& tools = player->Inventory().ToolsMng();
  // One of each is put in the inventory first, so the refusals below come from the handler and not
  // from an item the player lacks.
  boosts.AddItem(Boost::Dynamite, 1, false);
  tools.AddItem(Tool::Net, 1, false);
  handler.answer = false;
  // The count of 7 does not reach the handler: its query for a boost carries the type alone.
  EXPECT_FALSE(boosts.CanExecuteItemEffect(handler, Boost::Dynamite, 7));
  EXPECT_FALSE(tools.CanExecuteItemEffect(handler, Tool::Net, 1));
  boosts.ShowCantExecuteItemEffect(handler, Boost::Dynamite, 1);
  // Activation does not ask again. The log gets "activate Net" although the handler is still
  // answering false.
  tools.ExecuteItemEffect(handler, Tool::Net, 1);
  EXPECT_EQ(handler.calls, (std::vector<std::string>{"boost Dynamite", "recognizer Tool Net", "cant Dynamite", "activate Net"}));
  EXPECT_THROW(boosts.ExecuteDeferredItemEffect(handler, Boost::Dynamite, 1), NotSupportedException);
}

TEST_F(Effects, MovesPackActivatesItsContentMoves) {
  auto& stuff = player->Inventory().StuffMng();
  stuff.AddItem(ItemType::MovesPack_5, 1, false);
  // With the handler refusing everything, a true below shows that a moves pack needs no leave from
  // the board. The log confirms it: it holds the activation and no query.
  handler.answer = false;
  EXPECT_TRUE(stuff.CanExecuteItemEffect(handler, ItemType::MovesPack_5, 1));
  stuff.ExecuteItemEffect(handler, ItemType::MovesPack_5, 1);
  EXPECT_EQ(handler.calls, (std::vector<std::string>{"moves MovesPack_5 5"}));
  EXPECT_FALSE(stuff.CanExecuteItemEffect(handler, ItemType::PetHeal, 1));  // no controller, no effect
}

TEST_F(Effects, SuperBundlesCanAlwaysStart) {
  auto& bundles = player->Inventory().SuperBundleMngr();
  bundles.AddItem(SuperBundleType::PropellerXPropeller, 1, false);
  // As with the moves pack, a yes from a refusing handler means that the bundle was never put to
  // it.
  handler.answer = false;
  EXPECT_TRUE(bundles.CanExecuteItemEffect(handler, SuperBundleType::PropellerXPropeller, 1));
}

TEST_F(Effects, StartUseItemsStopsAtTheFirstUnusableItem) {
  player->Inventory().BoostsMng().AddItem(Boost::AddMoves, 1, false);
  player->SetItemHandler(&handler);
  // Only AddMoves is owned at first. The Dynamite in the middle stops the run, so the third item
  // is not looked at.
  std::vector<Item> items{ItemUtils::GenerateItem(Boost::AddMoves, 1), ItemUtils::GenerateItem(Boost::Dynamite, 1),
                          ItemUtils::GenerateItem(Boost::AddMoves, 1)};
  std::vector<std::string> outcome;
  auto run = [&] {
    player->StartUseItems([&] { outcome.push_back("success"); },
                          [&](const Item& i) { outcome.push_back("cantUse " + *i.Subtype); },
                          [&](const Item& i) { outcome.push_back("cantExecute " + *i.Subtype); }, &items);
  };
  run();
  EXPECT_EQ(outcome, (std::vector<std::string>{"cantUse Dynamite"}));
  // Ownership is tested before the board is asked, so Dynamite leaves no query. Nothing is
  // activated either, although AddMoves had passed.
  EXPECT_EQ(handler.calls, (std::vector<std::string>{"boost AddMoves"}));

  player->Inventory().BoostsMng().AddItem(Boost::Dynamite, 1, false);
  outcome.clear();
  handler.calls.clear();
  run();
  EXPECT_EQ(outcome, (std::vector<std::string>{"success"}));
  // Two passes: all three queries come before the first activation, so a refusal late in the list
  // cannot leave earlier items already used.
  EXPECT_EQ(handler.calls, (std::vector<std::string>{"boost AddMoves", "boost Dynamite", "boost AddMoves",
                                                     "activate AddMoves", "activate Dynamite", "activate AddMoves"}));

  handler.answer = false;
  outcome.clear();
  run();
  // The outcome is cantExecute and not cantUse, so AddMoves is still owned: activating through
  // this handler took nothing from the inventory. The first refusal ends the run with one
  // callback.
  EXPECT_EQ(outcome, (std::vector<std::string>{"cantExecute AddMoves"}));
}

TEST_F(Effects, APriceCheckIsABalanceTest) {
  player->CrystalCtrl().AddItem(ItemType::Crystal, 10, false);
  // Exactly the balance of 10 is enough, and 11 is one too many.
  std::vector<Item> price{ItemUtils::GenerateItem(ItemType::Crystal, 10)};
  bool ok = false;
  player->StartUseItems([&] { ok = true; }, nullptr, nullptr, &price);
  EXPECT_TRUE(ok);
  price[0].Count = 11;
  ok = false;
  // The failure callbacks are null, so a price that is too high must end quietly and without a
  // call through them.
  player->StartUseItems([&] { ok = true; }, nullptr, nullptr, &price);
  EXPECT_FALSE(ok);
  // Still 10 after one check that passed and one that failed: the test of the price does not pay
  // it.
  EXPECT_EQ(player->CrystalCtrl().Count(), 10);
}

}  // namespace
