// The chest offer dialog, the chest reward of a fixed chest, the daily reward
// week and the gift dialog from their templates, with the real rules behind
// them. GAME_TEST_SHOTS=DIR writes chest_progress, chest_reward, daily_day1,
// daily_day1_opened, daily_day7 and gift (each _en, _fr, _ru).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/level/dialogs/WinDialogsTestSupport.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/tasks/TaskManager.h"
#include "level/dialogs/RewardDialogChests.h"
#include "meta/ChestsManager.h"
#include "meta/chest/ChestDialogTemplates.h"
#include "meta/chest/ChestProgressDialog.h"
#include "meta/daily/DailyDialogTemplates.h"
#include "meta/daily/DailyDialogs.h"
#include "meta/daily/DailyRewards.h"
#include "save/SaveManager.h"

namespace quest_test {
namespace {

// Russian has to stay last: the gift test claims the starter pack in that pass, and a claimed pack
// is not offered again to a language after it.
constexpr LanguageISOCode kLanguages[] = {LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru};
constexpr int64_t kNoon = 1'750'075'200;  // a Monday, 12:00 UTC

// Records each change of the physics raycast block in order; the other two blocks are accepted and
// ignored.
class Gates : public ChestProgressDialog::IInputHandler {
 public:
  std::vector<bool> physics;
  void SetBlockInput(bool) override {}
  void SetBlockPhysicsRaycastInput(bool block) override { physics.push_back(block); }
  void SetBlockUIRaycastInput(bool) override {}
};

// Sits between the dialog and the real rules: it counts the grants and passes them on, so a test
// can check both how often the dialog asked and what the player received.
class Granting : public DailyRewardDialogView::IDailyRewardCtrl {
 public:
  explicit Granting(DailyRewards& rules) : rules_(rules) {}
  int grants = 0;
  void GiveRewardAndUpdateLoginData(std::vector<Item> items) override {
    ++grants;
    rules_.GiveRewardAndUpdateLoginData(std::move(items));
  }

 private:
  DailyRewards& rules_;
};

class MapDialogsTest : public win_dialogs_test::WinDialogsTest {
 protected:
  // These tests run on the game's singletons, so the chests manager is rebuilt for each test and
  // given the save manager before it loads its data.
  void SetUp() override {
    WinDialogsTest::SetUp();
    ChestsManager::ResetInstance();
    ChestsManager::GetInstance().SetSaveManager(&SaveManager::GetInstance());
    ChestsManager::GetInstance().LoadData();
    SaveManager::GetInstance().SetPlayerName("Alex");
    Player::GetInstance().EnsureName("Alex");
    LanguageManager::GetInstance().SetNamesProvider(&Player::GetInstance());
  }
  // The chests manager points at the save manager, so it goes before the base tears down.
  void TearDown() override {
    ChestsManager::ResetInstance();
    WinDialogsTest::TearDown();
  }
  Player& P() { return Player::GetInstance(); }
  SaveManager& S() { return SaveManager::GetInstance(); }
  void Done(int64_t levelId) { S().PutCurrentLevel({0, levelId}, {}, 100, 3, true); }

  // The daily rules with their two dialogs, fresh.
  struct Daily {
    // Plain pointers to views that live on the canvas. Drop() destroys them, and they must not be
    // used after that.
    DailyRewardDialogView* dialog = nullptr;
    GiftDialogView* gift = nullptr;
    // The order matters for destruction: ctrl refers to rules, and rules was given windows, so the
    // members are destroyed from the last to the first.
    std::unique_ptr<DailyRewardWindows> windows;
    std::unique_ptr<DailyRewards> rules;
    std::unique_ptr<Granting> ctrl;
  };
  // Both dialogs are hidden first, so that one found active later was shown by the rules.
  // Returning the struct by value keeps the links valid, because the objects refer to each other
  // on the heap and not to the struct's own members.
  Daily MakeDaily() {
    Daily d;
    d.dialog = daily_views::InstantiateDailyRewardDialog(canvas_);
    d.gift = daily_views::InstantiateGiftDialog(canvas_);
    d.dialog->Hide();
    d.gift->Hide();
    d.windows = std::make_unique<DailyRewardWindows>(*d.dialog, *d.gift, P());
    d.rules = std::make_unique<DailyRewards>(P(), S(), *d.windows);
    d.ctrl = std::make_unique<Granting>(*d.rules);
    d.dialog->Init(&common_, d.ctrl.get(), &P());
    d.gift->Init(&P(), &common_);
    return d;
  }
  // Removes the two views only; the rules and windows go when the Daily itself leaves its scope.
  static void Drop(Daily& d) {
    engine::Destroy(&d.dialog->GetGameObject());
    engine::Destroy(&d.gift->GetGameObject());
  }
  // Fixes the time at Monday noon, which the login times in the tests are counted back from.
  test_support::ScopedWallClock clock{kNoon};
};

TEST_F(MapDialogsTest, TheChestOfferNamesItsFinishLevelAndBlocksTheMapWhileOpen) {
  auto* dialog = chest_views::InstantiateChestProgressDialog(canvas_);
  ASSERT_NE(dialog, nullptr);
  Gates gates;
  int oks = 0;
  dialog->Init(nullptr, &gates, &common_, [&] { ++oks; });
  // Hiding a dialog that was never shown must not report an unblock; the list of six entries below
  // would otherwise start with an extra false.
  dialog->Hide();
  const auto& chest = ChestsManager::GetInstance().GetChestByChestId(0);
  for (LanguageISOCode lang : kLanguages) {
    SetLanguage(lang);
    dialog->Show(chest, P(), false);
    EXPECT_TRUE(dialog->Showing());
    // The finish level of chest 0 has id 4, and the player sees it as level 5, since shown levels
    // count from one.
    EXPECT_NE(dialog->text->Text().find(">5<"), std::string::npos) << dialog->text->Text();
    EXPECT_NE(dialog->text->Text().find("#FFC700FF"), std::string::npos) << "the gold of the prompts";
    Seconds(0.1);
    Shot("chest_progress_" + LangName(lang));
    dialog->Hide();
  }
  // Three languages with one Show() and one Hide() each give three pairs of block and unblock.
  EXPECT_EQ(gates.physics, (std::vector<bool>{true, false, true, false, true, false}));
  dialog->Hide();
  EXPECT_EQ(gates.physics.size(), 6u) << "a hidden dialog unblocks nothing more";
  dialog->OnClickOkButton();
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(sounds_.Count(framework::TypeAudio::CLICK_BUTTON_SOUND), 1);
}

TEST_F(MapDialogsTest, AFixedChestsRewardOpensInTheRewardDialog) {
  for (LanguageISOCode lang : kLanguages) {
    SetLanguage(lang);
    // Chest 0 holds a life, which would turn to junk at full lives, so lives are emptied in each
    // pass.
    P().SetItem(Item(ItemType::Life, std::nullopt, 0));
    // The same seed in each pass gives the same order of items, so the pictures differ only in
    // language.
    engine::Random::Seed(3);
    auto items = ChestsManager::GetInstance().DefineRewardItems(P(), 0, 1);
    // The fixed table has six entries, and fewer content groups would shorten the list.
    ASSERT_EQ(items.size(), std::min<std::size_t>(6, ChestsManager::GetInstance().ChestContentGroups().size()));
    auto* chests = win_dialogs::InstantiateRewardDialogChests(canvas_);
    ASSERT_NE(chests, nullptr);
    chests->Init(&LanguageManager::GetInstance(), &sounds_, nullptr, LanguageManager::TextPlace::L_OPEN_CHEST_PROMPT);
    chests->Show(items, [] {}, false);
    Seconds(0.2);
    Shot("chest_reward_" + LangName(lang));
    engine::Destroy(&chests->GetGameObject());
    Seconds(0.02);
  }
}

TEST_F(MapDialogsTest, TheDailyWeekOpensTodaysChestOnceAndChecksTheDaysBefore) {
  Done(DailyRewards::DailyRewardLevelId);
  for (LanguageISOCode lang : kLanguages) {
    SetLanguage(lang);
    // Three days away breaks the streak of 4, so the week starts at day 1. The login data is set
    // again in each pass because opening the chest changes it.
    P().LoginData().Set(static_cast<int32_t>(kNoon - 3 * 86400), 4, 9);
    auto day1 = MakeDaily();
    ASSERT_TRUE(day1.rules->TryGiveDailyReward());
    EXPECT_EQ(day1.dialog->CurrentDayOfWeek(), 1);
    EXPECT_TRUE(day1.dialog->dailyRewardChestViews[0]->IsReady());
    // The button stays locked until the chest has opened, so the dialog cannot be closed with the
    // reward still inside.
    EXPECT_FALSE(day1.dialog->okButtonView->Interactable());
    Seconds(0.1);
    Shot("daily_day1_" + LangName(lang));
    const int32_t crystals = P().GetItemCount(ItemType::Crystal);
    day1.dialog->OnClickTodayChest();
    // The end of the animation is reported by hand. Click and animation end together must grant
    // once, and only after both is the button checked as unlocked.
    day1.dialog->OnOpenAnimationDone();
    EXPECT_EQ(day1.ctrl->grants, 1) << "granted once";
    EXPECT_EQ(P().GetItemCount(ItemType::Crystal), crystals + 5);
    EXPECT_TRUE(day1.dialog->okButtonView->Interactable());
    Seconds(0.1);
    Shot("daily_day1_opened_" + LangName(lang));
    int oks = 0, after = 0;
    day1.windows->AfterDailyOk = [&] { ++oks; };
    day1.dialog->OnRewardGotAction = [&] { ++after; };
    day1.dialog->OnOkCliked();
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(day1.dialog->GetGameObject().ActiveSelf());
    Drop(day1);

    // Yesterday with a streak of 6 continues to day 7, so the six days before must all carry a
    // check mark.
    P().LoginData().Set(static_cast<int32_t>(kNoon - 86400), 6, 20);
    auto day7 = MakeDaily();
    ASSERT_TRUE(day7.rules->TryGiveDailyReward());
    EXPECT_EQ(day7.dialog->CurrentDayOfWeek(), 7);
    for (int i = 0; i < 6; ++i)
      EXPECT_TRUE(day7.dialog->dailyRewardChestViews[static_cast<std::size_t>(i)]->checkMarkContainer->GetGameObject()
                      .ActiveSelf())
          << "day " << i + 1;
    auto* seventh = day7.dialog->dailyRewardChestViews[6];
    // The container has one child of its own besides the item containers, hence the extra 1.
    EXPECT_EQ(seventh->allItemsContainer->Transform()->ChildCount(), 1u + DailyRewardChestView::ItemsContainers);
    EXPECT_EQ(seventh->itemsContainers[0]->Transform()->ChildCount(), 1u) << "several items: one per container";
    // Day 1 has a single item, which goes into the single reward container instead of the row of
    // containers used on day 7.
    EXPECT_EQ(day7.dialog->dailyRewardChestViews[0]->singleRewardContainer->Transform()->ChildCount(), 1u);
    Seconds(0.1);
    Shot("daily_day7_" + LangName(lang));
    Drop(day7);
    Seconds(0.02);
  }
}

// A week prepared while the map holds it back stays hidden until asked for,
// then comes up once with today's chest ready; nothing is granted meanwhile.
TEST_F(MapDialogsTest, AHeldBackWeekComesUpOnceWhenAskedFor) {
  Done(DailyRewards::DailyRewardLevelId);
  // Yesterday with a streak of 2 makes this day 3, which is the chest view at index 2.
  P().LoginData().Set(static_cast<int32_t>(kNoon - 86400), 2, 5);
  auto d = MakeDaily();
  d.dialog->TryShowDelayed();
  EXPECT_FALSE(d.dialog->GetGameObject().ActiveSelf()) << "nothing held back: nothing to show";
  // Has to be set before the reward is given. The rules still report the reward as given, but the
  // dialog only prepares the week and marks itself as delayed.
  d.dialog->IsDelayer = true;
  ASSERT_TRUE(d.rules->TryGiveDailyReward());
  EXPECT_FALSE(d.dialog->GetGameObject().ActiveSelf());
  EXPECT_TRUE(d.dialog->Delayed());
  EXPECT_EQ(d.dialog->CurrentDayOfWeek(), 3);
  EXPECT_EQ(d.ctrl->grants, 0);
  d.dialog->IsDelayer = false;
  d.dialog->TryShowDelayed();
  EXPECT_TRUE(d.dialog->GetGameObject().ActiveSelf());
  EXPECT_FALSE(d.dialog->Delayed());
  EXPECT_TRUE(d.dialog->dailyRewardChestViews[2]->IsReady());
  d.dialog->OnClickTodayChest();
  EXPECT_EQ(d.ctrl->grants, 1);
  d.dialog->OnOkCliked();
  // The delayed mark was cleared when the week came up, so asking again after closing must not
  // bring it back.
  d.dialog->TryShowDelayed();
  EXPECT_FALSE(d.dialog->GetGameObject().ActiveSelf()) << "shown once";
  Drop(d);
}

// WCAG contrast of two colours (1 to 21).
float Luminance(const engine::Color& c) {
  // Turns an sRGB channel from 0 to 1 into linear light: a straight line for very dark values and
  // a power curve above them. The weights below apply to linear light only and add up to 1, so
  // white gives 1 and black gives 0.
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
// The lighter colour always goes on top, so the order of the arguments does not matter. White on
// black gives 1.05 / 0.05 = 21, equal colours give 1, and the added 0.05 keeps black from dividing
// by zero.
float Contrast(const engine::Color& a, const engine::Color& b) {
  const float x = Luminance(a), y = Luminance(b);
  return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}
// The colours a text meets its background with: its own (or its rim's,
// when it has one) and every <color=#RRGGBBAA> run.
std::vector<engine::Color> InkOf(const engine::Text& text) {
  // An enabled rim lies between the letters and the background, so its colour is what has to stand
  // out, not the fill.
  const auto* rim = text.GetGameObject().GetComponent<engine::Outline>();
  std::vector<engine::Color> inks{rim && rim->Enabled() ? rim->EffectColor() : text.GetColor()};
  const std::string& s = text.GetText();
  for (std::size_t at = s.find("<color=#"); at != std::string::npos; at = s.find("<color=#", at + 1)) {
    // Skips the 8 characters of the opening tag and takes the six colour digits, leaving out the
    // alpha pair. For #FFC700FF this reads FFC700, that is 255, 199 and 0 before the division by
    // 255.
    const std::string hex = s.substr(at + 8, 6);
    const unsigned rgb = static_cast<unsigned>(std::stoul(hex, nullptr, 16));
    inks.push_back({static_cast<float>(rgb >> 16 & 255) / 255, static_cast<float>(rgb >> 8 & 255) / 255,
                    static_cast<float>(rgb & 255) / 255, 1});
  }
  return inks;
}

TEST_F(MapDialogsTest, TheGiftDialogShowsThePackAndClaimsItOnce) {
  Done(DailyRewards::StarterPackLevelId);
  for (LanguageISOCode lang : kLanguages) {
    SetLanguage(lang);
    auto d = MakeDaily();
    d.rules->TryGiveStarterPackToPlayer();
    ASSERT_TRUE(d.gift->GetGameObject().ActiveSelf());
    EXPECT_EQ(d.gift->giftsContainer->Transform()->ChildCount(), 3u);
    EXPECT_EQ(d.gift->claimButton->Text(), LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::CLAIM, true));
    // Every text drawn straight on the panel stands out from it.
    engine::GameObject* panel = d.gift->GetGameObject().FindChild("Panel");
    ASSERT_NE(panel, nullptr);
    const auto* picture = panel->GetComponent<engine::Image>();
    ASSERT_TRUE(picture && picture->ActiveSprite());
    const auto& sprite = *picture->ActiveSprite();
    const engine::Rect r = sprite.TextureRect();
    // Takes the pixel in the middle of the sprite's part of the texture as the panel's background
    // and multiplies it by the image's tint, since the tint changes the colour that is drawn. This
    // fits a panel whose middle is one plain colour.
    engine::Color paper = sprite.GetTexture()->PixelAt(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
    const engine::Color tint = picture->GetColor();
    paper = {paper.r * tint.r, paper.g * tint.g, paper.b * tint.b, 1};
    int texts = 0;
    for (const auto* text : panel->GetComponentsInChildren<engine::Text>()) {
      if (text->GetGameObject().GetComponentInParent<engine::Button>()) continue;  // on its own button
      ++texts;
      for (const engine::Color& ink : InkOf(*text))
        EXPECT_GE(Contrast(ink, paper), 4.5f) << text->GetGameObject().Name() << ": " << text->GetText();
    }
    // Without this the contrast checks would pass on a panel where no text was found.
    EXPECT_GT(texts, 0);
    Seconds(0.1);
    Shot("gift_" + LangName(lang));
    // Only the last language goes on to claim. The others drop the dialog unclaimed, so the pack
    // is still offered in the next pass.
    if (lang != LanguageISOCode::ru) {
      Drop(d);
      Seconds(0.02);
      continue;
    }
    const int32_t crystals = P().GetItemCount(ItemType::Crystal);
    // Clicks twice to show that the second click grants nothing: 20 crystals are added, not 40.
    d.gift->OnButtonClicked();
    d.gift->OnButtonClicked();
    EXPECT_EQ(P().GetItemCount(ItemType::Crystal), crystals + 20);
    EXPECT_FALSE(d.gift->GetGameObject().ActiveSelf());
  }
}

}  // namespace
}  // namespace quest_test
