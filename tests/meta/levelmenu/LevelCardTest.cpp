// The level card over the real shop and player: its row for levels offering
// 0 to 3 bundles, the choice and its analytics, play with and without a life
// (bought or watched for), the texts, the refused start that leaves the card
// usable, and pictures (GAME_TEST_SHOTS=DIR: level_card_<lang>).

#include <gtest/gtest.h>

#include "LevelMenuTestSupport.h"
#include "level/CurrentLevel.h"
#include "meta/levelmenu/LevelCardDisplayerHelper.h"
#include "items/AnalyticsHelper.h"
#include "tests/support/TextFitSupport.h"

namespace levelmenu_test {
namespace {

using level_menu::LevelCardDisplayerHelper;
using level_menu::LevelCardPanel;
using S = SuperBundleType;

// The order counts: the row test taps in this order and compares the chosen list with
// RowCase::allowed element by element, so each allowed list has to follow it too. Other tests pick
// kinds by index, with kAll[0] being ScotchXFirework.
constexpr S kAll[] = {S::ScotchXFirework, S::PropellerXPropeller, S::RailsXPropeller};

// Ends the chain from the play button: a start is stored instead of run, so a test can check that
// it came, with which level and bundles, and equally that it has not come yet. No life is spent
// here.
class RecordingStarter : public level_menu::ILevelStarter {
 public:
  struct Start {
    std::shared_ptr<Level> level;
    std::vector<S> bundles;
    LevelCardPanel* card;
  };
  void StartLevel(std::shared_ptr<Level> level, const std::vector<S>& selected, LevelCardPanel* card) override {
    starts.push_back({std::move(level), selected, card});
  }
  std::vector<Start> starts;
};

// Puts the confirm dialog really on show, so the life dialog can be checked as active and its buy
// pressed, and counts the openings. A count of 0 after play means that no life was asked for.
class DialogShop : public shop_test::RecordingDisplayer {
 public:
  using RecordingDisplayer::RecordingDisplayer;
  void ShowShopConfirmDialog(IShopConfirmDialog& dialog) override {
    ++confirmShown;
    dialog.Show(nullptr);
  }
  void HideShopConfirmDialog(IShopConfirmDialog& dialog) override { dialog.Hide(nullptr); }
  int confirmShown = 0;
};

// Plays no ad. The completion action and the dispatched action go into separate queues that the
// test runs by hand, which makes each stage between the ad request and the level's start visible.
class RecordingAds : public AdsManager::IDisplayer {
 public:
  void ShowAdRequest(AdPlacement, std::function<void()> prePlay) override {
    // Calling an empty std::function throws std::bad_function_call, hence the check.
    if (prePlay) prePlay();
  }
  // Dropped, as no test here ends an ad early.
  void AddOnNotCompleteAction(std::function<void()>) override {}
  void AddOnCompleteAction(std::function<void()> action) override { onComplete.push_back(std::move(action)); }
  void DispatchAdAction(std::function<void()> action) override { dispatched.push_back(std::move(action)); }
  std::vector<std::function<void()>> onComplete, dispatched;
};

// The scene UI manager's part: every report goes to the helper.
class Host : public LevelCardPanel::IDisplayer {
 public:
  explicit Host(LevelCardDisplayerHelper& helper) : helper(helper) {}
  void ShowLevelCard(LevelCardPanel& p, std::shared_ptr<Level> level, bool replay) override {
    helper.ShowLevelCard(p, std::move(level), replay);
  }
  // The helper runs first and the counter goes up after it, so a count also says that the helper's
  // handler returned. The same holds for the other three counted reports.
  void OnLevelCardShowing(LevelCardPanel& p) override { helper.OnLevelCardShowing(p), ++showing; }
  void OnLevelCardShowed(LevelCardPanel& p) override { helper.OnLevelCardShowed(p), ++showed; }
  void OnLevelCardSuperBundleSelected(LevelCardPanel& p, S type, bool value) override {
    helper.OnLevelCardSuperBundleSelected(p, type, value);
  }
  void OnLevelCardClickPlay(LevelCardPanel& p, const std::vector<S>& selected) override {
    helper.OnLevelCardClickPlay(p, selected);
  }
  void OnLevelCardHiding(LevelCardPanel& p) override { helper.OnLevelCardHiding(p), ++hiding; }
  void OnLevelCardHidden(LevelCardPanel& p) override { helper.OnLevelCardHidden(p), ++hidden; }
  // Held by reference, so the helper has to outlive the host.
  LevelCardDisplayerHelper& helper;
  int showing = 0, showed = 0, hiding = 0, hidden = 0;
};

// Wires the card as a chain: the panel reports to the host, the host passes it to the helper, and
// the helper either calls the starter or opens the life dialog. Only the starter, the ads and the
// shop's displayer are doubles; panel, helper, dialog and player are the real ones.
class LevelCardTest : public LevelMenuTest {
 protected:
  void SetUp() override {
    LevelMenuTest::SetUp();
    shop.Instantiate();
    shop.OnDisplayerSceneInited(&shopShown);
    // The helper is a singleton, so events recorded before this point would otherwise turn up in
    // EventNames, which is compared as an exact list.
    AnalyticsHelper::GetInstance().ClearRecorded();
    lifeDialog = &Make<ShopConfirmDialogLife>(shop_dialogs::LifeDialogPrefab);
    lifeDialog->Init(&player, &shopShown, &sounds, &common);
    // Qualified, so that CanvasView's own Hide runs and not the one-argument Hide that DialogShop
    // calls on a dialog.
    lifeDialog->CanvasView::Hide();
    helper = std::make_unique<LevelCardDisplayerHelper>(&starter, &common, &player, lifeDialog, &shopShown);
    helper->AdsManagerDisplayer = &ads;
    host = std::make_unique<Host>(*helper);
    card = &Make<LevelCardPanel>(level_menu::LevelCardPrefab);
    // Two of each kind by default, so that whether a widget can be chosen depends on the level
    // alone. Tests about missing bundles set their own count afterwards.
    for (S type : kAll) SetBundles(type, 2);
    card->Init(&player, &common, host.get());
    card->CanvasView::Hide();
  }
  void TearDown() override {
    // MakeCardLevelCurrent writes into this singleton; without the reset the next test would start
    // with the level left by this one.
    CurrentLevel::ResetInstance();
    LevelMenuTest::TearDown();
  }
  // Opens by way of the host, so the helper takes part as it does in play. The half second lets
  // the card finish appearing: by then the showed report has come as well as the showing one.
  void Open(std::shared_ptr<Level> level, bool replay = false) {
    host->ShowLevelCard(*card, std::move(level), replay);
    Step(0.5);
  }
  shop_views::SelectableSuperBundleWidget& Widget(S type) {
    auto* w = card->GetSuperBundleWidgetRectTransformView(type);
    // Throwing fails the test with the kind's name, where a null reference would be undefined
    // behaviour.
    if (!w) throw std::runtime_error("no widget for " + framework::EnumToString(type));
    return *w;
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> out;
    for (const auto& e : AnalyticsHelper::GetInstance().RecordedEvents()) out.push_back(e.Name);
    return out;
  }

  RecordingStarter starter;
  // Built from the base fixture's shop, which exists already because base classes are constructed
  // before members.
  DialogShop shopShown{shop};
  RecordingAds ads;
  ShopConfirmDialogLife* lifeDialog = nullptr;
  // The helper keeps the addresses of the starter, the displayer and the ads. Members are
  // destroyed in reverse order, so declaring it after them, and the host after it, lets each user
  // go before what it uses.
  std::unique_ptr<LevelCardDisplayerHelper> helper;
  std::unique_ptr<Host> host;
  // Not owned by the fixture. One test destroys the card's object, and from then on this pointer
  // must not be used.
  LevelCardPanel* card = nullptr;
};

// ---- the row, for levels offering 0 to 3 bundles

struct RowCase {
  const char* name;
  // In the order of kAll, see there.
  std::vector<S> allowed;
};

class LevelCardRowTest : public LevelCardTest, public ::testing::WithParamInterface<RowCase> {};

// For the case Two, ScotchXFirework is tapped, PropellerXPropeller is only checked to be off, and
// RailsXPropeller is tapped; play must then hand over exactly those two in that order. With None
// the three widgets are still there, all off, and play starts the level with an empty list.
TEST_P(LevelCardRowTest, OnlyTheLevelsBundlesCanBeChosenAndPlayHandsOverTheChoice) {
  const auto& allowed = GetParam().allowed;
  Open(MakeLevel(7, 8, allowed));
  ASSERT_EQ(card->superBundlePanel->Widgets().size(), 3u) << "one widget per kind the content enables";
  for (S type : kAll) {
    const bool offered = std::find(allowed.begin(), allowed.end(), type) != allowed.end();
    auto& w = Widget(type);
    EXPECT_EQ(w.Enabled(), offered) << framework::EnumToString(type);
    EXPECT_EQ(w.Interactable(), offered) << framework::EnumToString(type);
    // A tap on a widget the level does not offer never reaches the card.
    if (offered) card->superBundlePanel->OnClickItemWidget(w);
  }
  card->OnClickPlay();
  // An assertion that stops the test, since the lines below index the first start.
  ASSERT_EQ(starter.starts.size(), 1u) << "the player has lives";
  EXPECT_EQ(starter.starts[0].level->Id(), 7);
  EXPECT_EQ(starter.starts[0].bundles, allowed);
  EXPECT_EQ(starter.starts[0].card, card);
  EXPECT_EQ(shopShown.confirmShown, 0);
}

INSTANTIATE_TEST_SUITE_P(Bundles, LevelCardRowTest,
                         ::testing::Values(RowCase{"None", {}}, RowCase{"One", {S::PropellerXPropeller}},
                                           RowCase{"Two", {S::ScotchXFirework, S::RailsXPropeller}},
                                           RowCase{"Three", {S::ScotchXFirework, S::PropellerXPropeller,
                                                             S::RailsXPropeller}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelCardTest, ABundleThePlayerHasNoneOfShowsThePlusAndStaysUnchosen) {
  SetBundles(S::RailsXPropeller, 0);
  Open(MakeLevel(7, 8, {kAll[0], kAll[1], kAll[2]}));
  auto& w = Widget(S::RailsXPropeller);
  EXPECT_FALSE(w.Interactable());
  EXPECT_TRUE(w.plusButtonView->SceneObject()->ActiveSelf());
  // Bought while the card is open: the widget follows the count.
  SetBundles(S::RailsXPropeller, 3);
  // There is no Step in between: the widget has to take the new count within the SetBundles call
  // itself.
  EXPECT_TRUE(w.Interactable());
  EXPECT_EQ(w.CounterText(), "3");
}

// Three taps give three events and three choice sounds: on and off for one widget, then on for
// another, which is still chosen when the next card comes.
TEST_F(LevelCardTest, ChoosingAndUnchoosingWritesBothEventsAndTheNextCardStartsClear) {
  Open(MakeLevel(7, 8, {kAll[0], kAll[1], kAll[2]}));
  auto& w = Widget(S::ScotchXFirework);
  card->superBundlePanel->OnClickItemWidget(w);
  EXPECT_TRUE(w.Selected());
  card->superBundlePanel->OnClickItemWidget(w);
  EXPECT_FALSE(w.Selected());
  card->superBundlePanel->OnClickItemWidget(Widget(S::PropellerXPropeller));
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"superbundle_selected", "superbundle_deselected",
                                                    "superbundle_selected"}));
  const auto& body = AnalyticsHelper::GetInstance().RecordedEvents().front().Body;
  // The number shown to the player, 8, and not the level's id, 7.
  EXPECT_EQ(body.at("LevelNumber"), AnalyticsValue(int64_t{8}));
  EXPECT_EQ(body.at("ItemType"), MakeAnalyticsEnumValue(S::ScotchXFirework));
  EXPECT_TRUE(body.contains("LifeSlots"));
  EXPECT_EQ(buttonSounds.Count(framework::TypeAudio::CHOICE_SOUND), 3);
  // Another level's card starts with nothing chosen.
  host->ShowLevelCard(*card, MakeLevel(9, 10, {kAll[0], kAll[1]}), false);
  // Checked without a Step, so the clearing has to happen inside ShowLevelCard and not at the end
  // of an animation.
  EXPECT_TRUE(card->superBundlePanel->SelectedSuperBundles().empty());
  EXPECT_FALSE(Widget(S::PropellerXPropeller).Selected());
}

TEST_F(LevelCardTest, TheCardAppearsReportsAndDisappearsThroughItsStates) {
  Open(MakeLevel(7, 8, {}));
  EXPECT_TRUE(Active(card));
  EXPECT_EQ(host->showing, 1);
  EXPECT_EQ(host->showed, 1);
  // Set while the card is up and back to Undefined once it is gone, so the place does not stick to
  // the card after closing.
  EXPECT_EQ(shop.CurrentShoppingPlace, ShoppingPlace::LevelCard);
  card->OnClickClose();
  Step(0.5);
  EXPECT_FALSE(Active(card));
  EXPECT_EQ(host->hiding, 1);
  EXPECT_EQ(host->hidden, 1);
  EXPECT_EQ(shop.CurrentShoppingPlace, ShoppingPlace::Undefined);
  // The total over one opening and one closing.
  EXPECT_EQ(buttonSounds.Count(framework::TypeAudio::POP_UP_DIALOG_SOUND), 2);
}

TEST_F(LevelCardTest, TheTextsFollowTheLevelTheReplayAndTheLanguage) {
  Open(MakeLevel(7, 12, {kAll[0]}));
  EXPECT_EQ(card->levelNameText->Text(), "Level 12");
  EXPECT_EQ(card->chooseBoostersText->Text(), "Pick your boosters");
  EXPECT_EQ(card->playButtonText->Text(), "PLAY");
  // Shown again over the open card, with no closing and no Step: the texts have to be set by the
  // call itself.
  host->ShowLevelCard(*card, MakeLevel(7, 12, {kAll[0]}, true), true);
  EXPECT_EQ(card->playButtonText->Text(), "REPLAY");
  Language(LanguageISOCode::ru);
  // Only the language changes here; the open card rewrites its texts, and it keeps both the level
  // number and the replay wording.
  EXPECT_EQ(card->levelNameText->Text(), "Уровень 12");
  EXPECT_EQ(card->playButtonText->Text(), "ПЕРЕИГРАТЬ");
  EXPECT_EQ(card->chooseBoostersText->Text(), "Выбери бустеры");
}

TEST_F(LevelCardTest, ACardGoneWithItsSceneHearsNoMoreOfTheCounts) {
  Open(MakeLevel(7, 8, {kAll[0]}));
  // The short Step after this lets the destruction take effect before the counts change.
  engine::Destroy(&card->GetGameObject());
  Step(0.05);
  // The store outlives the card: a count change must reach no panel.
  SetBundles(S::ScotchXFirework, 5);
  SetBundles(S::ScotchXFirework, 0);
  // The real check is getting this far: a panel still listening would have been called on a
  // destroyed object. The count merely shows that both changes went through.
  EXPECT_EQ(player.GetItemCount(ItemSubtype(S::ScotchXFirework)), 0);
}

// ---- the tutorial of a level's card

class RecordingScenario : public level_menu::ILevelCardScenario {
 public:
  bool IsTutorial() const override { return true; }
  void OnShowing(LevelCardPanel&) override { calls += 'S'; }
  void OnShowed(LevelCardPanel&) override { calls += 's'; }
  // The scenario asks for no bundle to be chosen beforehand, so a plus in the record comes from
  // the test's own tap.
  bool IsSelectSuperBundleDefaultRequired() const override { return false; }
  void OnSuperBundleSelected(LevelCardPanel&, S, bool value) override { calls += value ? '+' : '-'; }
  void OnHiding(LevelCardPanel&) override { calls += 'H'; }
  void OnHidden(LevelCardPanel&) override { calls += 'h'; }
  // One letter per report in order of arrival: S showing, s showed, + chosen, - unchosen, H
  // hiding, h hidden. "Ss+Hh" is thus one whole visit with one choice.
  std::string calls;
};

TEST_F(LevelCardTest, ATutorialRidesOnTheCardOfItsLevelOnlyUntilTheLevelIsDone) {
  auto tutorial = std::make_shared<RecordingScenario>();
  helper->SetScenario(15, tutorial);
  Open(MakeLevel(15, 15, {kAll[0]}));
  card->superBundlePanel->OnClickItemWidget(Widget(S::ScotchXFirework));
  card->OnClickClose();
  Step(0.5);
  EXPECT_EQ(tutorial->calls, "Ss+Hh");
  // Another level's card, and a replay of the done level, run no tutorial.
  Open(MakeLevel(16, 16, {kAll[0]}));
  card->OnClickClose();
  Step(0.5);
  Open(MakeLevel(15, 15, {kAll[0]}, true), true);
  card->superBundlePanel->OnClickItemWidget(Widget(S::ScotchXFirework));
  card->OnClickClose();
  Step(0.5);
  // Unchanged after two more visits, although the last one was to the same level and included a
  // choice.
  EXPECT_EQ(tutorial->calls, "Ss+Hh");
  EXPECT_EQ(host->showing, 3) << "the card appears anew each time";
  EXPECT_EQ(host->hidden, 3);
}

// ---- play without a life

TEST_F(LevelCardTest, WithoutALifeTheLifeOfferOpensAndBuyingStartsTheChosenLevel) {
  SetLives(0);
  // Enough crystals for the life, so that the buy goes through.
  player.CrystalCtrl().SetItem(ItemSubtype(ItemType::Crystal), 500, false);
  Open(MakeLevel(7, 8, {kAll[0], kAll[1]}));
  card->superBundlePanel->OnClickItemWidget(Widget(S::PropellerXPropeller));
  card->OnClickPlay();
  EXPECT_TRUE(starter.starts.empty());
  EXPECT_EQ(shopShown.confirmShown, 1);
  EXPECT_TRUE(Active(lifeDialog));
  lifeDialog->OnClickBuy();
  // Still 1 after the start, because the recording starter takes no life.
  EXPECT_EQ(player.LifeCtrl().GetLives(), 1);
  ASSERT_EQ(starter.starts.size(), 1u);
  EXPECT_EQ(starter.starts[0].level->Id(), 7);
  // The choice made before the life dialog opened has to survive it.
  EXPECT_EQ(starter.starts[0].bundles, std::vector<S>{S::PropellerXPropeller});
}

// Three stages, run one by one: the pre-play action registers a completion action, that one hands
// the start to the dispatcher, and only the dispatched action starts the level. The choice made on
// the card travels through all of them.
TEST_F(LevelCardTest, WithoutALifeTheAdStartsTheLevelOnlyOnceItHasCompleted) {
  SetLives(0);
  Open(MakeLevel(7, 8, {kAll[0]}));
  card->superBundlePanel->OnClickItemWidget(Widget(S::ScotchXFirework));
  card->OnClickPlay();
  ASSERT_TRUE(lifeDialog->AdsRequestPrePlayAction);
  lifeDialog->AdsRequestPrePlayAction();
  EXPECT_TRUE(starter.starts.empty()) << "nothing before the ad's end";
  ASSERT_EQ(ads.onComplete.size(), 1u);
  ads.onComplete[0]();
  EXPECT_TRUE(starter.starts.empty()) << "the start waits for the dispatcher";
  ASSERT_EQ(ads.dispatched.size(), 1u);
  ads.dispatched[0]();
  ASSERT_EQ(starter.starts.size(), 1u);
  EXPECT_EQ(starter.starts[0].bundles, std::vector<S>{S::ScotchXFirework});
}

// ---- the start: a refusal leaves the card usable and the record as it was

TEST_F(LevelCardTest, ARefusedStartLeavesTheRecordAsItWasAndThePlayButtonOn) {
  Open(MakeLevel(7, 8, {kAll[0], kAll[1]}));
  auto& bundles = player.Inventory().SuperBundleMngr();
  auto& record = CurrentLevel::GetInstance();
  // The record is shared by the whole process; starting from a cleared one gives the null level,
  // zero score and empty parts below their meaning.
  record.Init();
  record.Clear();
  // A copy, since auto drops the reference, so it stays as it was whatever the calls below do.
  const auto before = bundles.ChosenBundles();
  // Spent elsewhere after it was chosen on the card.
  card->superBundlePanel->OnClickItemWidget(Widget(S::ScotchXFirework));
  // The panel keeps the bundle chosen although none is left, which is what makes the start fail;
  // the tap further down takes that choice off.
  SetBundles(S::ScotchXFirework, 0);
  EXPECT_FALSE(level_menu::MakeCardLevelCurrent(card, record, card->Level(), &bundles,
                                                card->superBundlePanel->SelectedSuperBundles(), nullptr));
  EXPECT_TRUE(card->IsPlayButtonInteractable()) << "the card can be played again";
  EXPECT_EQ(record.Level, nullptr);
  EXPECT_EQ(record.Score, 0);
  EXPECT_TRUE(record.PartIdToCurrentPart.empty());
  EXPECT_EQ(bundles.ChosenBundles().size(), before.size());
  EXPECT_NE(log.Text().find("could not start"), std::string::npos);

  // Unchosen, the same card starts the level; the button then stays off.
  card->superBundlePanel->OnClickItemWidget(Widget(S::ScotchXFirework));
  card->superBundlePanel->OnClickItemWidget(Widget(S::PropellerXPropeller));
  EXPECT_TRUE(level_menu::MakeCardLevelCurrent(card, record, card->Level(), &bundles,
                                               card->superBundlePanel->SelectedSuperBundles(), nullptr));
  EXPECT_FALSE(card->IsPlayButtonInteractable());
  ASSERT_NE(record.Level, nullptr);
  EXPECT_EQ(record.Level->Id(), 7);
  EXPECT_TRUE(bundles.ChosenBundles().contains(S::PropellerXPropeller));
}

TEST_F(LevelCardTest, ALevelWithoutDataIsRefusedBeforeAnythingIsChosen) {
  auto& bundles = player.Inventory().SuperBundleMngr();
  auto& record = CurrentLevel::GetInstance();
  record.Init();
  record.Clear();
  auto level = MakeLevel(7, 8, {kAll[0]});
  level->SetData(nullptr);
  // The player does own this bundle, two from SetUp, so the missing data is the reason for the
  // refusal. The bundle list is passed directly and the card is not opened.
  EXPECT_FALSE(level_menu::MakeCardLevelCurrent(card, record, level, &bundles, {S::ScotchXFirework}, nullptr));
  EXPECT_EQ(record.Level, nullptr);
  EXPECT_TRUE(bundles.ChosenBundles().empty());
}

// ---- the line above the row: an invitation only when a bundle can be picked

struct LineCase {
  const char* name;
  // Tells the two empty rows apart: with nothing allowed, level 12 says there are no boosters on
  // this level, while level 2 says they open up later.
  int64_t number;
  std::vector<S> allowed;
  // Given to every kind, also those the level does not allow: NotOnThisLevel owns two of each and
  // still gets no invitation.
  int32_t owned;
  const char* en;
  const char* fr;
};

class LevelCardLineTest : public LevelCardTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LevelCardLineTest, SaysPickOnlyWhenABundleCanBePicked) {
  const auto& c = GetParam();
  for (S type : kAll) SetBundles(type, c.owned);
  Open(MakeLevel(7, c.number, c.allowed));
  EXPECT_EQ(card->chooseBoostersText->Text(), c.en);
  Language(LanguageISOCode::fr);
  EXPECT_EQ(card->chooseBoostersText->Text(), c.fr);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, LevelCardLineTest,
    ::testing::Values(LineCase{"Owned", 12, {S::ScotchXFirework}, 2, "Pick your boosters", "Choisis tes boosters"},
                      LineCase{"NoneOwned", 12, {S::ScotchXFirework}, 0, "You have no boosters yet",
                               "Tu n'as pas encore de boosters"},
                      LineCase{"NotOnThisLevel", 12, {}, 2, "No boosters on this level",
                               "Pas de boosters dans ce niveau"},
                      LineCase{"BeforeTheFirstUnlock", 2, {}, 2, "Boosters open up on later levels",
                               "Les boosters arrivent aux niveaux suivants"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelCardTest, TheLineInvitesOnceABundleIsBoughtWithTheCardOpen) {
  for (S type : kAll) SetBundles(type, 0);
  Open(MakeLevel(7, 12, {S::ScotchXFirework}));
  EXPECT_EQ(card->chooseBoostersText->Text(), "You have no boosters yet");
  SetBundles(S::ScotchXFirework, 1);
  // The line is read after a short Step, whereas the widget's own count is checked elsewhere
  // without one.
  Step(0.05);
  EXPECT_EQ(card->chooseBoostersText->Text(), "Pick your boosters");
}

// ---- pictures

TEST_F(LevelCardTest, Pictures) {
  // With none of this kind left, the picture holds three states at once: a chosen widget, one with
  // the plus and one the level does not offer.
  SetBundles(S::RailsXPropeller, 0);
  for (LanguageISOCode code : shop_test::kShotLanguages) {
    Language(code);
    Open(MakeLevel(7, 27, {S::ScotchXFirework, S::RailsXPropeller}));
    card->superBundlePanel->OnClickItemWidget(Widget(S::ScotchXFirework));
    Step(0.5);
    Shot("level_card_" + std::string(framework::EnumToString(code)));
    // Closed each time, so every language is pictured from a freshly opened card; otherwise the
    // tap above would meet a card that is still up.
    card->OnClickClose();
    Step(0.5);
  }
}

TEST_F(LevelCardTest, PictureOfACardBeforeAnyBundleUnlocks) {
  test_support::WholeTextCheck whole;
  for (LanguageISOCode code : shop_test::kShotLanguages) {
    Language(code);
    Open(MakeLevel(1, 2, {}));
    engine::Text& line = *card->chooseBoostersText->TargetText;
    EXPECT_EQ(line.GetText(), LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::LC_BOOSTERS_LATER, true));
    // WhyNot gives a reason when the line is not shown whole, so an empty string is the pass. It
    // runs per language because the length of the text differs.
    EXPECT_EQ(whole.WhyNot(line), "") << framework::EnumToString(code);
    Shot("level_card_locked_" + std::string(framework::EnumToString(code)));
    card->OnClickClose();
    Step(0.5);
  }
}

}  // namespace
}  // namespace levelmenu_test
