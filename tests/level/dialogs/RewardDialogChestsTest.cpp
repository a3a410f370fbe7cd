// The chest reward dialog: one chest per item (six at most), a tap opens a
// chest once, OK opens the rest and runs its action once after its pause,
// the doubled background. GAME_TEST_SHOTS=DIR writes chests_<state>_<lang>.

#include <gtest/gtest.h>

#include <vector>

#include "WinDialogsTestSupport.h"
#include "items/Item.h"
#include "level/dialogs/RewardChestOpener.h"
#include "level/dialogs/RewardDialogChests.h"
#include "shop/views/ItemView.h"
#include "shop/views/ItemViewTemplates.h"

namespace win_dialogs_test {
namespace {

// Notes each opening and hands it on to what the level does.
class ChestLog : public RewardDialogChests::IObserver {
 public:
  // The opening is noted before it is handed on, so the log is complete even with no next
  // observer. at() throws on an index outside the rewards, so a wrong index from the dialog can't
  // pass unnoticed.
  void OnClickOnRewardChest(ClickableRewardBox& chest, const std::vector<Item>& rewards, int index) override {
    opened.push_back(index);
    items.push_back(rewards.at(static_cast<std::size_t>(index)));
    if (next) next->OnClickOnRewardChest(chest, rewards, index);
  }
  // Not owned. Null means that openings are only recorded.
  RewardDialogChests::IObserver* next = nullptr;
  std::vector<int> opened;
  std::vector<Item> items;
};

// The kinds repeat after three, but the amount is i + 1, so no two items are equal. Items(4) gives
// AddMoves 1, Dynamite 2, GetResources 3 and AddMoves 4, and a logged item therefore tells which
// chest it came from.
std::vector<Item> Items(int n) {
  const item_subtypes::BoostType kinds[] = {item_subtypes::BoostType::AddMoves, item_subtypes::BoostType::Dynamite,
                                            item_subtypes::BoostType::GetResources};
  std::vector<Item> items;
  for (int i = 0; i < n; ++i) items.push_back(ItemUtils::GenerateItem(kinds[i % 3], i + 1));
  return items;
}

class RewardDialogChestsTest : public WinDialogsTest {
 protected:
  void SetUp() override {
    // The base comes first: it starts the player and sets up the language manager that the factory
    // below is given.
    WinDialogsTest::SetUp();
    factory_ = std::make_unique<shop_views::ItemViewFactory>(
        &Player::GetInstance(), std::string(shop_views::ItemViewTemplates::ItemView),
        std::string(shop_views::ItemViewTemplates::MovesPackItemView),
        std::string(shop_views::ItemViewTemplates::BoosterItemView), &LanguageManager::GetInstance());
    opener_ = engine::GameObject::Create("Level")->AddComponent<RewardChestOpener>();
    opener_->Init(nullptr, factory_.get(), &sounds_);
    // Puts the log between the dialog and the opener, so the tests see each opening while the real
    // item views are still made.
    log_.next = opener_;
  }
  // Makes a new dialog on each call and lets dialog_ point to it, so ChestShown looks at the
  // latest one. Init wires the log in as observer; Show is left to the test.
  RewardDialogChests& Dialog() {
    dialog_ = win_dialogs::InstantiateRewardDialogChests(canvas_);
    EXPECT_NE(dialog_, nullptr);
    dialog_->Init(&LanguageManager::GetInstance(), &sounds_, &log_, LanguageManager::TextPlace::L_OPEN_CHEST_PROMPT);
    return *dialog_;
  }
  bool ChestShown(int i) { return dialog_->chests[static_cast<std::size_t>(i)]->GetGameObject().ActiveSelf(); }

  // The opener gets a raw pointer to this factory. TearDown resets the engine while the fixture's
  // members still exist, so the factory outlives the opener.
  std::unique_ptr<shop_views::ItemViewFactory> factory_;
  RewardChestOpener* opener_ = nullptr;
  RewardDialogChests* dialog_ = nullptr;
  ChestLog log_;
  int oks_ = 0;
};

TEST_F(RewardDialogChestsTest, FourItemsShowFourChestsAndATapOpensOneOnce) {
  RewardDialogChests& dialog = Dialog();
  const auto items = Items(4);
  dialog.Show(items, [this] { ++oks_; }, false);
  for (int i = 0; i < RewardDialogChests::MaxRewards; ++i) {
    EXPECT_EQ(ChestShown(i), i < 4) << "chest " << i;
    // Chests without an item count as clicked from the start. With four items that is 4 and 5,
    // which keeps a tap or OK from opening them.
    EXPECT_EQ(dialog.IsClicked(i), i >= 4) << "chest " << i;
  }
  dialog.OnClickOnChest(1);
  // The taps that must do nothing: the same chest again, the hidden chest 5, and -1 and 6 on
  // either side of the range 0 to 5. A single click sound shows that they are refused before the
  // sound.
  dialog.OnClickOnChest(1);
  dialog.OnClickOnChest(5);
  dialog.OnClickOnChest(-1);
  dialog.OnClickOnChest(6);
  EXPECT_EQ(log_.opened, std::vector<int>{1});
  EXPECT_EQ(log_.items, std::vector<Item>{items[1]});
  EXPECT_EQ(sounds_.Count(framework::TypeAudio::CLICK_BUTTON_SOUND), 1);
}

TEST_F(RewardDialogChestsTest, AnOpenedChestShowsItsItemWhereTheChestStood) {
  RewardDialogChests& dialog = Dialog();
  std::vector<Item> items = Items(3);
  // Replaced before Show, so chest 1 holds the junk item when it is opened further down.
  items[1] = ItemUtils::GenerateItem(ItemType::JunkItemMonster, 1);
  dialog.Show(items, [] {}, false);
  dialog.OnClickOnChest(0);
  ClickableRewardBox& chest = *dialog.chests[0];
  EXPECT_FALSE(chest.ClickableBox->GetGameObject().ActiveSelf()) << "the closed chest goes";
  ASSERT_EQ(opener_->ItemViews().size(), 1u);
  shop_views::ItemView* view = opener_->ItemViews()[0];
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(view->Transform()->Parent(), &chest.GetTransform());
  EXPECT_EQ(view->Sprite(), shop_views::ItemViewUtils::ScreenSprite(
                                shop_views::ItemViewUtils::GetItemSprite(Player::GetInstance(), items[0])));
  EXPECT_NE(view->Sprite(), nullptr);
  EXPECT_EQ(sounds_.Count(framework::TypeAudio::BONUS_SOUND), 1);
  // It springs up and settles where it was.
  const engine::Vector3 rest = view->Transform()->LocalPosition();
  Seconds(RewardChestOpener::JumpUpSeconds);
  // At the end of the upward part the view is near its top, so it has to be more than one unit
  // above its rest.
  EXPECT_GT(view->Transform()->LocalPosition().y, rest.y + 1);
  Seconds(RewardChestOpener::JumpDownSeconds + 0.05);
  EXPECT_NEAR(view->Transform()->LocalPosition().y, rest.y, 1e-3f);
  // The junk item: the monster's sound, and its picture too.
  dialog.OnClickOnChest(1);
  EXPECT_EQ(sounds_.Count(framework::TypeAudio::MONSTER_SOUND), 1);
  ASSERT_EQ(opener_->ItemViews().size(), 2u);
  EXPECT_NE(opener_->ItemViews()[1], nullptr);
}

TEST_F(RewardDialogChestsTest, OkOpensTheRestInOrderAndLeavesAfterItsPauseOnce) {
  RewardDialogChests& dialog = Dialog();
  dialog.Show(Items(4), [this] { ++oks_; }, false);
  dialog.OnClickOnChest(2);
  dialog.OnClickOk();
  // The tapped chest 2 comes first, then OK opens the others in ascending order and skips it.
  EXPECT_EQ(log_.opened, (std::vector<int>{2, 0, 1, 3}));
  // Checks on both sides of the pause: a tenth of a second before its end nothing has run, a tenth
  // after it the action has run once.
  Seconds(RewardDialogChests::OpenRestDelaySeconds - 0.1);
  EXPECT_EQ(oks_, 0);
  Seconds(0.2);
  EXPECT_EQ(oks_, 1);
  dialog.OnClickOk();
  // Longer than the pause, so a second run started by the repeated OK would have shown up by now.
  Seconds(3);
  EXPECT_EQ(oks_, 1);
  EXPECT_EQ(log_.opened.size(), 4u);
}

TEST_F(RewardDialogChestsTest, WithEveryChestOpenOkLeavesAtOnce) {
  RewardDialogChests& dialog = Dialog();
  dialog.Show(Items(2), [this] { ++oks_; }, false);
  dialog.OnClickOnChest(0);
  dialog.OnClickOnChest(1);
  // The pause is there to let the player see chests that OK itself opens. None are left, so the
  // action runs within this call and the clock isn't stepped.
  dialog.OnClickOk();
  EXPECT_EQ(oks_, 1);
}

TEST_F(RewardDialogChestsTest, TheButtonsOpenTheChestsAndOk) {
  RewardDialogChests& dialog = Dialog();
  dialog.Show(Items(3), [this] { ++oks_; }, false);
  // Goes through the buttons' own events, where the other tests call the handlers directly, so
  // this one fails if a button isn't connected.
  dialog.chests[2]->ClickableBox->Button->OnClick().Invoke();
  EXPECT_EQ(log_.opened, std::vector<int>{2});
  dialog.okButton->OnClick().Invoke();
  Seconds(2.1);
  EXPECT_EQ(oks_, 1);
}

TEST_F(RewardDialogChestsTest, MoreThanSixItemsStillMakeSixChests) {
  RewardDialogChests& dialog = Dialog();
  dialog.Show(Items(8), [this] { ++oks_; }, false);
  dialog.OnClickOk();
  // Of eight items the last two, 6 and 7, get no chest and don't reach the observer.
  EXPECT_EQ(log_.opened, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// Adds the bool parameter to the fixture without changing it.
class Doubled : public RewardDialogChestsTest, public testing::WithParamInterface<bool> {};

TEST_P(Doubled, TheSecondBackgroundShowsExactlyWhenDoubled) {
  RewardDialogChests& dialog = Dialog();
  const bool doubled = GetParam();
  dialog.Show(Items(3), [] {}, doubled);
  EXPECT_EQ(dialog.normalBgView->GetGameObject().ActiveSelf(), !doubled);
  EXPECT_EQ(dialog.multipliedBgView->GetGameObject().ActiveSelf(), doubled);
  EXPECT_EQ(dialog.multipliedView->GetGameObject().ActiveSelf(), doubled);
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, Doubled, testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Doubled") : std::string("Plain"); });

TEST_F(RewardDialogChestsTest, ThePointerNodsOneSecondAfterTheDialogOpens) {
  RewardDialogChests& dialog = Dialog();
  dialog.Show(Items(1), [] {}, false);
  // Steps to 0.9 s and then to 1.1 s, so the nod has to start between the two.
  Seconds(0.9);
  EXPECT_EQ(dialog.PickupsPlayed(), 0);
  Seconds(0.2);
  EXPECT_EQ(dialog.PickupsPlayed(), 1);
}

TEST_F(RewardDialogChestsTest, ThePromptIsTheLanguagesText) {
  RewardDialogChests& dialog = Dialog();
  // The prompt is set by Init, so it can be checked without showing the dialog.
  EXPECT_EQ(dialog.text->GetText(),
            LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::L_OPEN_CHEST_PROMPT, true));
}

// ---- pictures

class ChestPictures : public RewardDialogChestsTest, public testing::WithParamInterface<LanguageISOCode> {};

TEST_P(ChestPictures, ClosedOpenedDoubled) {
  if (!Draws()) GTEST_SKIP() << "GAME_TEST_SHOTS is not set";
  const LanguageISOCode lang = GetParam();
  SetLanguage(lang);
  const std::string suffix = "_" + LangName(lang);
  RewardDialogChests& dialog = Dialog();
  dialog.Show(Items(5), [] {}, false);
  // Past the one-second mark, so the pointer's nod has begun when the picture is taken.
  Seconds(1.3);
  Shot("chests_closed" + suffix);
  dialog.OnClickOnChest(0);
  dialog.OnClickOnChest(3);
  Seconds(0.5);
  Shot("chests_opened" + suffix);
  engine::Destroy(&dialog.GetGameObject());
  // One frame lets the first dialog leave the canvas before the second is built and drawn there.
  Frames(1);
  RewardDialogChests& doubled = Dialog();
  doubled.Show(Items(6), [] {}, true);
  Seconds(0.5);
  Shot("chests_doubled" + suffix);
}

// The language names become part of the test names, so one language can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Languages, ChestPictures,
                         testing::Values(LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru),
                         [](const auto& info) { return framework::EnumToString(info.param); });

}  // namespace
}  // namespace win_dialogs_test
