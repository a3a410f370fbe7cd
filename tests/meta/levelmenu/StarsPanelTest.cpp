// The stars panel (the counts a level widget shows, the win celebration's
// lighting up), the stars hint and the next-level dialog, with pictures
// (GAME_TEST_SHOTS=DIR: stars_panel, stars_hint_<lang>, next_level_dialog_<lang>).

#include <gtest/gtest.h>

#include "LevelMenuTestSupport.h"
#include "engine/Resources.h"
#include "meta/levelmenu/StarsPanel.h"

namespace levelmenu_test {
namespace {

using level_menu::NextLevelDialog;
using level_menu::StarsHintDialog;
using level_menu::StarsPanel;

// Fixture with the two star sprites and one panel built from the prefab in SetUp. Tests fill the
// panel through Change and read it back through Row, so an expectation on all slots is one short
// string.
class StarsPanelTest : public LevelMenuTest {
 protected:
  void SetUp() override {
    LevelMenuTest::SetUp();
    full = engine::Resources::LoadSprite(level_menu::StarFullSprite);
    empty = engine::Resources::LoadSprite(level_menu::StarEmptySprite);
    panel = &Make<StarsPanel>(level_menu::StarsPanelPrefab);
  }
  void Change(int count, bool showEmpty, bool withEmptySprite = true, bool lightUpSpawn = false) {
    // A null empty sprite goes in when withEmptySprite is false, as in the celebration, where only
    // achieved stars are shown.
    panel->Change(count, showEmpty, level_menu::StarImagePrefab, full, withEmptySprite ? empty : nullptr, lightUpSpawn);
  }
  // Per slot: '.' hidden slot, 'F' full star, 'E' empty star, ' ' shown slot with nothing.
  std::string Row() const {
    std::string out;
    for (const auto* star : panel->StarViews) {
      // The slot is the star view's parent object. ActiveSelf reads the slot's own flag, so hiding
      // the whole panel would not turn the slots into dots.
      if (!star->Parent()->GetGameObject().ActiveSelf()) {
        out += '.';
      } else if (star->FullImageView) {
        // A small 'f' is a full image that exists but has zero alpha: a star spawned for lighting
        // up and not lit yet. Two such stars and a hidden slot read "ff.".
        out += star->FullImageView->ColorAlpha() > 0 ? 'F' : 'f';
      } else {
        out += star->EmptyImageView ? 'E' : ' ';
      }
    }
    return out;
  }
  // Counts direct children with the given name, each match adding one; deeper descendants are not
  // searched.
  static int Children(const level_menu::StarView* star, const std::string& name) {
    int n = 0;
    engine::Transform* t = star->Transform();
    for (int i = 0; i < t->ChildCount(); ++i) n += t->GetChild(i)->GetGameObject().Name() == name;
    return n;
  }

  framework::SpritePtr full, empty;
  StarsPanel* panel = nullptr;
};

struct CountCase {
  const char* name;
  int count;
  bool showEmpty;
  const char* row;
};

// Runs one body over the CountCase rows, with the fixture's fresh panel for each.
class StarsPanelCounts : public StarsPanelTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(StarsPanelCounts, FullStarsThenEmptyOnesOrHiddenSlots) {
  const auto& c = GetParam();
  // Whatever the panel showed before goes.
  Change(3, true);
  Change(c.count, c.showEmpty);
  // Row follows the view pointers, not the children, so it is already right here while the
  // replaced images still hang under the stars.
  EXPECT_EQ(Row(), c.row);
  // The old images go at the end of the frame.
  Step(1.0 / 60);
  // At most one, not exactly one: a star in a hidden slot may have no image at all. Two would mean
  // that an image from the first Change survived the frame.
  for (const auto* star : panel->StarViews) EXPECT_LE(star->Transform()->ChildCount(), 1);
  // The shown count is capped at the three slots, so a count of 5 reads back as 3.
  EXPECT_EQ(panel->ShownFullCount(), std::min(c.count, 3));
}

// The pairs with equal counts differ only in showEmpty: for two stars the third slot is 'E' with
// it and '.' without it.
INSTANTIATE_TEST_SUITE_P(Counts, StarsPanelCounts,
                         ::testing::Values(CountCase{"NoneHidden", 0, false, "..."}, CountCase{"NoneEmpty", 0, true, "EEE"},
                                           CountCase{"TwoWithEmpty", 2, true, "FFE"},
                                           CountCase{"TwoAlone", 2, false, "FF."},
                                           CountCase{"AllThree", 3, false, "FFF"},
                                           CountCase{"MoreThanSlots", 5, true, "FFF"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StarsPanelTest, FilledImagesCarryTheNamesTheClipsAddress) {
  Change(1, true);
  EXPECT_EQ(panel->StarViews[0]->FullImageView->GetGameObject().Name(), "full");
  EXPECT_EQ(panel->StarViews[1]->EmptyImageView->GetGameObject().Name(), "empty");
  EXPECT_EQ(panel->StarViews[0]->FullImageView->Sprite(), full);
}

TEST_F(StarsPanelTest, TheCelebrationLightsTheHiddenStarsUpOneByOne) {
  // The win: only the achieved stars, hidden until they light up.
  Change(2, false, false, true);
  EXPECT_EQ(Row(), "ff.");
  int begun = 0, completed = 0;
  panel->ShowStarsLightUp(level_menu::StarImagePrefab, nullptr, nullptr, level_menu::StarAppearEffectPrefab,
                          [&] { ++begun; }, [&] { ++completed; });
  // Half a delay lands between the first star's start and the second's, so exactly one begin
  // callback is expected.
  Step(StarsPanel::StarAppearDelay / 2);
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(Children(panel->StarViews[0], "effect"), 1);
  EXPECT_EQ(Children(panel->StarViews[1], "effect"), 0) << "the second waits a fifteenth of a second";
  Step(0.5);
  EXPECT_EQ(begun, 2) << "the third slot has no full star";
  // Completion is reported once for the whole run, not once per star.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Children(panel->StarViews[1], "effect"), 1);
  EXPECT_EQ(Children(panel->StarViews[2], "effect"), 0);
}

TEST_F(StarsPanelTest, LightingUpAPanelWithoutFullStarsOnlyCompletes) {
  Change(0, true);
  int begun = 0, completed = 0;
  panel->ShowStarsLightUp(level_menu::StarImagePrefab, empty, nullptr, level_menu::StarAppearEffectPrefab,
                          [&] { ++begun; }, [&] { ++completed; });
  Step(0.1);
  // Completion keeps its timing even with nothing to light: 0.1 s is past one delay of a fifteenth
  // of a second but short of two, so the run is still going.
  EXPECT_EQ(completed, 0) << "after every star's turn";
  Step(0.5);
  EXPECT_EQ(begun, 0);
  EXPECT_EQ(completed, 1);
  for (const auto* star : panel->StarViews) EXPECT_EQ(Children(star, "effect"), 0);
}

TEST_F(StarsPanelTest, OutOfRangeStarsAreIgnored) {
  Change(3, true);
  int begun = 0;
  // Valid indexes are 0 to 2, so 3 and -1 are the nearest ones outside. All three stars are full,
  // which leaves the index as the only reason for nothing to begin.
  panel->ShowStarLightUp(3, level_menu::StarImagePrefab, empty, nullptr, "", [&] { ++begun; });
  panel->ShowStarLightUp(-1, level_menu::StarImagePrefab, empty, nullptr, "", [&] { ++begun; });
  EXPECT_EQ(begun, 0);
}

TEST_F(StarsPanelTest, PictureOfTheCounts) {
  for (int count = 0; count <= 3; ++count) {
    auto& row = Make<StarsPanel>(level_menu::StarsPanelPrefab);
    // Rows are spaced 110 apart from the top: counts 0 to 3 sit at y = 210, 100, -10 and -120.
    static_cast<engine::RectTransform*>(row.Transform())->SetAnchoredPosition({0, 210.0f - 110.0f * count});
    row.Change(count, true, level_menu::StarImagePrefab, full, empty, false);
  }
  // The fixture's own panel is hidden so that only the four rows are in the picture.
  panel->SetActive(false);
  Step(0.1);
  Shot("stars_panel");
}

// ---- the hint

TEST_F(StarsPanelTest, TheHintWritesItsFiveTextsAndRewritesThemForANewLanguage) {
  auto& hint = Make<StarsHintDialog>(level_menu::StarsHintDialogPrefab);
  hint.Init(&common);
  EXPECT_EQ(hint.messageTextView->Text(), LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::T_STARS_MESSAGE, true));
  // A literal, so that the check does not merely compare the language manager with itself.
  EXPECT_EQ(hint.tapHintView->Text(), "Tap to go on");
  for (LanguageISOCode code : shop_test::kShotLanguages) {
    // Init is not called again, so the new texts below can come only from the hint reacting to the
    // change.
    Language(code);
    const auto& lang = LanguageManager::GetInstance();
    using P = LanguageManager::TextPlace;
    EXPECT_EQ(hint.upgradeHouseHintView->Text(), lang.GetText(P::T_STARS_UPGRADE_HOUSE, true));
    EXPECT_EQ(hint.earnStarsHintView->Text(), lang.GetText(P::T_STARS_EARN_STARS, true));
    EXPECT_EQ(hint.beatLevelsHintView->Text(), lang.GetText(P::T_STARS_BEAT_LEVELS, true));
    EXPECT_EQ(hint.tapHintView->Text(), lang.GetText(P::T_STARS_TAP, true));
    EXPECT_EQ(hint.messageTextView->Text(), lang.GetText(P::T_STARS_MESSAGE, true));
    Step(0.05);
    Shot("stars_hint_" + std::string(framework::EnumToString(code)));
  }
  // Called by hand to end the hint's link to the language. The check after it needs the last of
  // kShotLanguages to have a tap text other than the English one, since that text stays on the
  // hint.
  hint.OnSceneDestroyed();
  Language(LanguageISOCode::en);
  EXPECT_NE(hint.tapHintView->Text(), "Tap to go on") << "no longer following the language";
}

// ---- the next-level dialog

class NextLevelDialogTest : public LevelMenuTest {
 protected:
  void SetUp() override {
    LevelMenuTest::SetUp();
    dialog = &Make<NextLevelDialog>(level_menu::NextLevelDialogPrefab);
    // The callback stands in for opening the card: it only records the level it is given.
    dialog->Init(&common, [this](std::shared_ptr<Level> level) { opened.push_back(std::move(level)); });
    // Starts hidden, so a visible dialog in a test is the result of Show.
    dialog->Hide();
  }
  std::string Message() const {
    return LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::T_STARS_MESSAGE, true);
  }
  NextLevelDialog* dialog = nullptr;
  std::vector<std::shared_ptr<Level>> opened;
};

TEST_F(NextLevelDialogTest, ShowsTheMessageAndOpensTheStoredLevelsCard) {
  auto level = MakeLevel(12, 13, {});
  dialog->ChangeLevel(level);
  EXPECT_TRUE(dialog->IsLevelSet());
  dialog->Show(Message());
  EXPECT_TRUE(Active(dialog));
  EXPECT_EQ(dialog->messageText->Text(), Message());
  EXPECT_EQ(dialog->buttonText->Text(), "Off you go!");
  dialog->OnClickNextLevel();
  EXPECT_FALSE(Active(dialog));
  // An ASSERT, because opened[0] on an empty vector would be undefined behaviour.
  ASSERT_EQ(opened.size(), 1u);
  // Compares shared pointers: the very object passed to ChangeLevel must come back, not an equal
  // copy.
  EXPECT_EQ(opened[0], level);
  EXPECT_EQ(buttonSounds.Count(framework::TypeAudio::CLICK_BUTTON_SOUND), 1);
}

TEST_F(NextLevelDialogTest, CloseOnlyHidesAndWithoutALevelNothingOpens) {
  EXPECT_FALSE(dialog->IsLevelSet());
  dialog->Show(Message());
  dialog->OnClickClose();
  EXPECT_FALSE(Active(dialog));
  dialog->Show(Message());
  // With no level stored, the button still hides the dialog, but it logs the lack and does not
  // call the callback.
  dialog->OnClickNextLevel();
  EXPECT_FALSE(Active(dialog));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(log.Contains("no level"));
}

TEST_F(NextLevelDialogTest, Pictures) {
  dialog->ChangeLevel(MakeLevel(12, 13, {}));
  for (LanguageISOCode code : shop_test::kShotLanguages) {
    Language(code);
    // The text is built again on each pass because Show takes a finished string, which has to be
    // fetched after the language switch.
    dialog->Show(LanguageManager::GetInstance().GetFormattedTextArgs(LanguageManager::TextPlace::LEVEL_NAME, true, 13) +
                 "\n" + Message());
    Step(0.05);
    Shot("next_level_dialog_" + std::string(framework::EnumToString(code)));
  }
}

}  // namespace
}  // namespace levelmenu_test
