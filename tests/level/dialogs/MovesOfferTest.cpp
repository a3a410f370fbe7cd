// The out-of-moves offer: the order of its offers with and without an ad,
// the level play's counters, the price and moves texts, buying with enough
// and too few crystals, the ad road, the refused Change, the panel's
// disappear queue; pictures of both modes (GAME_TEST_SHOTS=DIR:
// moves_offer_ad_en ... moves_offer_buy_ru).

#include <gtest/gtest.h>

#include <stdexcept>

#include "FailDialogsSupport.h"
#include "engine/Resources.h"
#include "framework/views/ViewErrors.h"

namespace fail_test {
namespace {

using Bundle = ShopItemBundleType;
using TextPlace = LanguageManager::TextPlace;

// Asks the language manager at the moment of the check, so an expected text follows the language
// that is set then and no wording is fixed in the tests.
std::string TextOf(TextPlace place) { return LanguageManager::GetInstance().GetText(place, true); }

// One offer as it stands right after a Change. The defaulted equality compares pack and mode
// together, so whole sequences of offers can be compared as vectors.
struct Offered {
  Bundle bundle;
  bool ad;
  friend bool operator==(const Offered&, const Offered&) = default;
};

// gtest finds this operator through the namespace of Offered, so it has to stay beside the type.
// Without it a failed comparison of sequences would print bytes instead of pack names.
std::ostream& operator<<(std::ostream& out, const Offered& o) {
  return out << framework::EnumToString(o.bundle) << (o.ad ? " ad" : " buy");
}

class MovesOfferTest : public FailDialogsTest {
 protected:
  // Makes several offers in a row and notes each one. Change moves the fixture's two counters
  // forward through references and nothing here resets them, so a second call continues the same
  // level play: one call with 1 and one with 2 leave requestIdx at 3.
  std::vector<Offered> OfferTimes(ShopConfirmFailDialogMoves& offer, int times) {
    std::vector<Offered> out;
    for (int i = 0; i < times; ++i) {
      offer.Change(requestIdx, buyRequestIdx);
      out.push_back({offer.ItemBundleType, offer.IsAdsRequestShowing()});
    }
    return out;
  }
  FailDialogMoves& Panel(ShopConfirmFailDialogMoves& offer) { return *offer.failDialogMoves; }
  bool Shown(ShopConfirmFailDialogMoves& offer) { return offer.GetGameObject().ActiveSelf(); }
  // The panel disappears and the queued actions run.
  static void Disappear() { Seconds(fail_dialogs::DisappearSeconds + 0.1); }
};

TEST_F(MovesOfferTest, WithAnAdTheFirstOfferIsTheAdThenTheTwoPacksTheLastOneRepeating) {
  ShopConfirmFailDialogMoves& offer = Offer();
  // The ad uses up a request but no purchase. Over the four calls requestIdx runs 0, 1, 2, 3 while
  // buyRequestIdx stays at 0 for the ad and the first pack, then is 1 and 2; the third purchase
  // finds no third pack and repeats the second.
  EXPECT_EQ(OfferTimes(offer, 4), (std::vector<Offered>{{Bundle::moves_pack_first, true},
                                                        {Bundle::moves_pack_first, false},
                                                        {Bundle::moves_pack_second, false},
                                                        {Bundle::moves_pack_second, false}}));
  EXPECT_EQ(requestIdx, 4);
  EXPECT_EQ(buyRequestIdx, 3) << "the ad offer is no purchase offer";
  EXPECT_EQ(ads.asked.front(), AdPlacement::MovesPackVideo);
  EXPECT_EQ(ads.asked.size(), 1u) << "only the first offer asks for an ad";
}

TEST_F(MovesOfferTest, WithoutAnAdAtTheFirstOfferTheAdIsNeverOfferedInThatPlay) {
  ShopConfirmFailDialogMoves& offer = Offer();
  // Has to come before the first Change, because that call is the one that asks the ads service.
  ads.available = false;
  EXPECT_EQ(OfferTimes(offer, 1), (std::vector<Offered>{{Bundle::moves_pack_first, false}}));
  // Ads come back after the first offer, which shows that the ad depends on being the first
  // request of the play and not only on what the service can show now. Every request here is a
  // purchase, so both counters end at 3.
  ads.available = true;
  EXPECT_EQ(OfferTimes(offer, 2), (std::vector<Offered>{{Bundle::moves_pack_second, false},
                                                        {Bundle::moves_pack_second, false}}));
  EXPECT_EQ(requestIdx, 3);
  EXPECT_EQ(buyRequestIdx, 3);
}

TEST_F(MovesOfferTest, TheOfferJoinsNoAdChecker) {
  ShopConfirmFailDialogMoves& offer = Offer();
  // A registered dialog gets its availability from the checker's polls, which could turn an ad
  // into a purchase in the middle of an offer. This offer's mode is decided in Change instead.
  EXPECT_FALSE(ads.AdsChecker().IsRegistered(&offer));
  EXPECT_EQ(offer.AdsRequestPlacement(), AdPlacement::MovesPackVideo);
  EXPECT_EQ(Panel(offer).AdsRequestPlacement, AdPlacement::MovesPackVideo);
}

TEST_F(MovesOfferTest, TheViewsAndTextsFollowTheOffer) {
  ShopConfirmFailDialogMoves& offer = Offer();
  FailDialogMoves& panel = Panel(offer);
  EXPECT_TRUE(panel.buyView->ActiveSelf()) << "the purchase view until an offer is made";
  EXPECT_FALSE(panel.advView->ActiveSelf());
  EXPECT_EQ(panel.descriptionTextView->Text(), TextOf(TextPlace::L_FAIL_MOVES));
  EXPECT_EQ(panel.remainDescriptionText->GetText(), TextOf(TextPlace::L_FAIL_MOVES_REMAIN));
  // The button's texts go by index: 0 is the caption, 1 the number of moves and 2 the description
  // of the ad.
  EXPECT_EQ(panel.ContinueButtonTextViews.at(0)->Text(), TextOf(TextPlace::L_MOVES));
  EXPECT_EQ(panel.ContinueButtonTextViews.at(2)->Text(), TextOf(TextPlace::ADV_DESC));

  offer.Change(requestIdx, buyRequestIdx);  // the ad
  EXPECT_FALSE(panel.buyView->ActiveSelf());
  EXPECT_TRUE(panel.advView->ActiveSelf());
  // The caption and the count are the same text objects in both modes, so each switch has to place
  // them again for the view that is now shown.
  EXPECT_EQ(panel.ContinueButtonTextViews.at(0)->AnchoredPosition(), engine::Vector3(panel.advMovesTextPosition));
  EXPECT_EQ(panel.ContinueButtonTextViews.at(0)->LocalScale(), panel.advMovesTextScale);
  EXPECT_EQ(panel.ContinueButtonTextViews.at(1)->Text(), "Moves: +5");

  offer.Change(requestIdx, buyRequestIdx);  // moves_pack_first
  EXPECT_TRUE(panel.buyView->ActiveSelf());
  EXPECT_FALSE(panel.advView->ActiveSelf());
  EXPECT_EQ(panel.ContinueButtonTextViews.at(1)->AnchoredPosition(), engine::Vector3(panel.buyCountTextPosition));
  // The expected price comes from the shop's own bundle, so new prices in the shop data don't
  // break the test.
  EXPECT_EQ(offer.PriceTextView->Text(), shop.GetItemBundle(Bundle::moves_pack_first).PriceData.PriceToString());
  EXPECT_EQ(panel.ContinueButtonTextViews.at(1)->Text(), "Moves: +5");

  offer.Change(requestIdx, buyRequestIdx);  // moves_pack_second
  EXPECT_EQ(offer.PriceTextView->Text(), shop.GetItemBundle(Bundle::moves_pack_second).PriceData.PriceToString());
  EXPECT_EQ(panel.ContinueButtonTextViews.at(1)->Text(), "Moves: +10");
  // The comparison above would also hold for two empty strings, so the price text is checked for
  // content as well.
  EXPECT_FALSE(offer.PriceTextView->Text().empty());
}

TEST_F(MovesOfferTest, BuyingWithEnoughCrystalsPaysAndReportsOnceThePanelHasGone) {
  ShopConfirmFailDialogMoves& offer = Offer();
  // Ads are switched off before the offer is shown, so the very first offer is already a purchase.
  ads.available = false;
  player.SetItem(Item(ItemType::Crystal, {}, 500));
  ShowOffer(offer);
  ASSERT_TRUE(Shown(offer));
  const ShopItemBundle bundle = shop.GetItemBundle(Bundle::moves_pack_first);
  const int32_t price = static_cast<int32_t>(bundle.PriceData.Price);
  // Drops what showing the offer has logged, so the journal below holds only the steps after the
  // click.
  journal.clear();

  Click(offer.GetGameObject(), "FailDialogMoves/ContinueButton");
  // The crystals are taken at the click itself, while the grant is reported only when the panel
  // has gone. With 500 crystals and a price p, 500 - p are left before any frame has run.
  EXPECT_EQ(Count(ItemType::Crystal), 500 - price);
  EXPECT_EQ(shop.CurrentShoppingPlace, ShoppingPlace::LevelFail);
  EXPECT_EQ(journal, Journal{"hide asked"}) << "the report waits for the panel";
  EXPECT_TRUE(Shown(offer));
  // The flag stays set while the panel disappears and is cleared by the hide, so the next show
  // starts without it.
  EXPECT_TRUE(Panel(offer).ContinueClicked());

  Disappear();
  // The order matters: the grant is reported between the request to hide and the pop, and it
  // carries the price that was paid and the word for a purchase.
  EXPECT_EQ(journal, (Journal{"hide asked", "grant " + std::to_string(price) + " buy", "pop"}));
  EXPECT_EQ(observer.granted, bundle.Items);
  EXPECT_FALSE(Shown(offer));
  EXPECT_FALSE(Panel(offer).ContinueClicked());
  EXPECT_EQ(Panel(offer).QueuedDisappearedActions(), 0u);
  EXPECT_EQ(offer.SuccessAction, nullptr) << "actions are dropped on hide";
}

TEST_F(MovesOfferTest, TooFewCrystalsOpenTheShopAndLeaveTheOfferOpenWithNothingQueued) {
  ShopConfirmFailDialogMoves& offer = Offer();
  ads.available = false;
  // Ten crystals are fewer than the first pack costs, so the purchase fails and the amount has to
  // stay at ten.
  player.SetItem(Item(ItemType::Crystal, {}, 10));
  ShowOffer(offer);
  journal.clear();
  Click(offer.GetGameObject(), "FailDialogMoves/ContinueButton");
  EXPECT_EQ(shopDisplayer.donationShown, std::vector<bool>{false});
  EXPECT_EQ(Count(ItemType::Crystal), 10);
  // Waits as long as a real disappearance would take. An action queued by mistake would run in
  // this time and show up in the journal.
  Disappear();
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(Shown(offer));
  EXPECT_EQ(Panel(offer).QueuedDisappearedActions(), 0u);
}

TEST_F(MovesOfferTest, AWatchedAdGrantsThePackForNothingAfterThePanelHasGone) {
  ShopConfirmFailDialogMoves& offer = Offer();
  player.SetItem(Item(ItemType::Crystal, {}, 500));
  ShowOffer(offer);
  ASSERT_TRUE(offer.IsAdsRequestShowing());
  journal.clear();
  sounds.played.clear();

  Click(offer.GetGameObject(), "FailDialogMoves/ContinueButton");
  EXPECT_EQ(ads.shown, std::vector<AdPlacement>{AdPlacement::MovesPackVideo});
  EXPECT_EQ(sounds.played, std::vector<int32_t>{Sound(framework::TypeAudio::CLICK_BUTTON_SOUND)});
  // Finishing the ad and acting on it are two steps: the result arrives here, but the reaction is
  // held back until the dispatched work runs. Only then is the panel asked to hide.
  ads.Finish(true);
  EXPECT_TRUE(journal.empty()) << "nothing before the ad screen has closed";
  ads.RunDispatched();
  EXPECT_EQ(journal, Journal{"hide asked"});
  Disappear();
  // The grant goes through the same queue as a purchase, but with a price of 0 and the reward
  // sound ahead of it.
  EXPECT_EQ(journal, (Journal{"hide asked", "reward sound", "grant 0 ad", "pop"}));
  EXPECT_EQ(observer.granted, shop.GetItemBundle(Bundle::moves_pack_first).Items);
  EXPECT_EQ(Count(ItemType::Crystal), 500) << "the ad costs nothing";
  EXPECT_FALSE(Shown(offer));
}

TEST_F(MovesOfferTest, AnAdNotWatchedToTheEndTurnsTheOfferIntoThePurchaseOfTheSamePack) {
  ShopConfirmFailDialogMoves& offer = Offer();
  ShowOffer(offer);
  Click(offer.GetGameObject(), "FailDialogMoves/ContinueButton");
  // No dispatched work and no frame has to run here: the offer changes its mode within this call.
  // The pack stays the same because no new request is made.
  ads.Finish(false);
  EXPECT_FALSE(offer.IsAdsRequestShowing());
  EXPECT_TRUE(Panel(offer).buyView->ActiveSelf());
  EXPECT_EQ(offer.ItemBundleType, Bundle::moves_pack_first);
  EXPECT_TRUE(Shown(offer));
  EXPECT_TRUE(ads.onComplete.empty()) << "the ad's callbacks are gone";
}

TEST_F(MovesOfferTest, ExitGivesUpOnlyAfterThePanelHasGoneAndTheGoalsLeaveWithTheTape) {
  ShopConfirmFailDialogMoves& offer = Offer();
  ShowOffer(offer);
  journal.clear();
  Click(offer.GetGameObject(), "FailDialogMoves/ExitButton");
  // Giving up uses the same queue as buying, so the click alone only asks to hide; the quit is
  // reported later, before the pop.
  EXPECT_EQ(journal, Journal{"hide asked"});
  EXPECT_FALSE(Panel(offer).ContinueClicked());
  Disappear();
  EXPECT_EQ(journal, (Journal{"hide asked", "quit EndedMoves", "pop"}));
  EXPECT_FALSE(Shown(offer));
}

TEST_F(MovesOfferTest, HidingAnOfferThatNeverAppearedDoesNotWaitForADisappearance) {
  ShopConfirmFailDialogMoves& offer = Offer();
  offer.Change(requestIdx, buyRequestIdx);
  // A real action is set so that the null check below proves the hide cleared it and not that it
  // was empty from the start.
  offer.SuccessAction = [] {};
  // The offer was made but not shown, so there is no animation to wait for. Both entries are in
  // the journal without a single step of the clock.
  shopDisplayer.HideShopConfirmDialog(offer);
  EXPECT_EQ(journal, (Journal{"hide asked", "pop"}));
  EXPECT_EQ(offer.SuccessAction, nullptr);
  EXPECT_EQ(Panel(offer).QueuedDisappearedActions(), 0u);
}

TEST_F(MovesOfferTest, TheThreeArgumentChangeIsRefused) {
  ShopConfirmFailDialogMoves& offer = Offer();
  // A try block is used instead of a throw assertion because the message is checked too: it names
  // the overload that callers have to use.
  try {
    offer.Change(Bundle::moves_pack_first, nullptr, nullptr);
    FAIL() << "no error";
  } catch (const framework::NotImplementedException& e) {
    EXPECT_STREQ(e.what(), "There are no support for this. Use Change(requestIdx, buyRequestIdx)");
  }
  // Undefined is the value before any offer, so the refusal has to come before the first
  // assignment to the dialog.
  EXPECT_EQ(offer.ItemBundleType, Bundle::Undefined) << "nothing changed";
}

TEST_F(MovesOfferTest, DisappearActionsRunOnceInTheOrderAdded) {
  ShopConfirmFailDialogMoves& offer = Offer();
  ShowOffer(offer);
  FailDialogMoves& panel = Panel(offer);
  // Each name is captured as a pointer to a string literal, which outlives the loop, so the queued
  // actions can still read it when they run.
  for (const char* name : {"first", "second", "third"}) panel.AddOnDisappearedAction([this, name] {
    journal.push_back(name);
  });
  journal.clear();
  panel.ShowDisappear();
  // Shorter than the disappearance, so the actions have to be still waiting.
  Seconds(0.05);
  EXPECT_TRUE(journal.empty()) << "still disappearing";
  Disappear();
  EXPECT_EQ(journal, (Journal{"first", "second", "third"}));
  EXPECT_EQ(panel.QueuedDisappearedActions(), 0u);
  // The next show and hide run only what they queue.
  journal.clear();
  shopDisplayer.ShowShopConfirmDialog(offer);
  Seconds(fail_dialogs::AppearSeconds + 0.1);
  shopDisplayer.HideShopConfirmDialog(offer);
  Disappear();
  // Had the queue kept its old actions, the three names would appear again between these entries.
  EXPECT_EQ(journal, (Journal{"lift", "hide asked", "pop"}));
}

// The level's goal counters in the HUD's goal panel, handed to the offer.
class MovesOfferGoalsTest : public MovesOfferTest {
 protected:
  ShopConfirmFailDialogMoves& OfferWithGoals() {
    ShopConfirmFailDialogMoves& offer = Offer();
    hudPanel = hud::BuildGoalPanel(&Canvas());
    hudPanel->SetAnchoredPosition({0, 560});
    trails = hud::MakeGoalTrailPool(&Canvas());
    const char* pictures[] = {"Sprites/Icons/star", "Sprites/Icons/life", "Sprites/Icons/moves"};
    const ShapeType types[] = {ShapeType::Timber, ShapeType::Dirt, ShapeType::Crystal};
    // The three goals start on the HUD's children 0 to 2 and show 7, 8 and 9 as what remains.
    for (int i = 0; i < 3; ++i) {
      auto* view = hud::BuildRequiredResourceView(hudPanel->GetChild(i), engine::Resources::LoadSprite(pictures[i]));
      view->ShowRemain(7 + i, 0);
      goals.emplace(types[i], view);
    }
    // Comes last, when the panel, the trail pool and all the goals exist. The pool is passed as a
    // raw pointer and stays owned by the fixture.
    offer.InitRequiredResources(hudPanel, trails.get(), goals);
    return offer;
  }
  // Every goal sits on the i-th child of `panel`.
  void ExpectGoalsOn(engine::Transform& panel) {
    int i = 0;
    // The slot index counts along the container's own order, so the check holds only if the offer
    // hands out its slots in that order.
    for (auto& [type, view] : goals) {
      const engine::Vector3 slot = panel.GetChild(i++)->Position();
      EXPECT_TRUE(engine::Approximately(view->Position(), slot, 0.05f)) << framework::EnumToString(type);
    }
  }
  // Seconds to wait for the goals to arrive. It is an upper bound for the flight, not its exact
  // length.
  static constexpr double kFlight = 3;
  engine::RectTransform* hudPanel = nullptr;
  std::unique_ptr<RequiredResourceView::TrailPool> trails;
  FailDialogMoves::RequiredResourceViews goals;
};

TEST_F(MovesOfferGoalsTest, TheGoalsFlyIntoTheOfferAndBackToTheHudAfterAPurchase) {
  ShopConfirmFailDialogMoves& offer = OfferWithGoals();
  EXPECT_EQ(Panel(offer).RequiredResourceSlots(), 3u);
  ads.available = false;
  player.SetItem(Item(ItemType::Crystal, {}, 500));
  ShowOffer(offer);
  Seconds(kFlight);
  ExpectGoalsOn(*Panel(offer).requiredResourcesTransform);
  Shot("moves_offer_goals_en");
  Click(offer.GetGameObject(), "FailDialogMoves/ContinueButton");
  Disappear();
  Seconds(kFlight);
  // After a purchase the play goes on, so the goals have to be back on the HUD and not on the
  // closed offer.
  ExpectGoalsOn(*hudPanel);
}

TEST_F(MovesOfferGoalsTest, AfterAnExitTheGoalsLeaveWithTheTape) {
  ShopConfirmFailDialogMoves& offer = OfferWithGoals();
  ShowOffer(offer);
  Seconds(kFlight);
  // Taken once the goals have landed and before the click, so it can show that moving the row
  // under the tape doesn't shift it in the world.
  const engine::Vector3 slots = Panel(offer).requiredResourcesTransform->Position();
  Click(offer.GetGameObject(), "FailDialogMoves/ExitButton");
  Disappear();
  Seconds(kFlight);
  EXPECT_EQ(Panel(offer).requiredResourcesTransform->Parent(), Panel(offer).requiredResourcesTapeTransform.Get());
  EXPECT_TRUE(engine::Approximately(Panel(offer).requiredResourcesTransform->Position(), slots, 0.01f))
      << "the world position is kept";
  ExpectGoalsOn(*Panel(offer).requiredResourcesTransform);
}

TEST_F(MovesOfferTest, PicturesOfBothModesInEveryLanguage) {
  ShopConfirmFailDialogMoves& offer = Offer();
  for (bool ad : {true, false}) {
    for (LanguageISOCode lang : {LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru}) {
      LanguageManager::GetInstance().SetLanguage(lang, false);
      Panel(offer).UpdateLanguage();
      // Local counters make each of the six rounds the same offer again instead of moving on.
      // Request 0 gives the ad and request 1 the purchase; with buy at 0 both show the first pack.
      int32_t request = ad ? 0 : 1, buy = 0;
      offer.Change(request, buy);
      shopDisplayer.ShowShopConfirmDialog(offer);
      Seconds(fail_dialogs::AppearSeconds + 0.1);
      ASSERT_EQ(offer.IsAdsRequestShowing(), ad);
      Shot(std::string("moves_offer_") + (ad ? "ad_" : "buy_") + framework::EnumToString(lang));
      offer.Hide();
    }
  }
}

}  // namespace
}  // namespace fail_test
