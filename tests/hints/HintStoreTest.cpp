// The hint tours in the preferences: a fresh install, the steps of a tour,
// the switch and what a restart keeps.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "HintsSupport.h"
#include "level/hints/HeadlessHintDialogs.h"

namespace {

using hintstest::HintsTest;
using Arena = HintManager::HintArena;
using Place = LanguageManager::HintPlace;

// Drives the HintManager singleton through its public calls and checks both its answers and what
// it leaves in engine::Preferences. A tour is one stored next place for each arena: PutNextHint
// moves it on, UNDEFINED ends it, and switching hints on sets it back to the arena's first place.
// Additional hints are kept apart from the tours, as one flag per place. Restart hands back a
// manager that has to answer from the stored values, so a check made after it tests persistence
// and not memory.
class HintStoreTest : public HintsTest {};

TEST_F(HintStoreTest, FreshInstallStoresHintsOffAndStartsBothToursAtTheirFirstPlace) {
  HintManager& hints = HintManager::GetInstance();
  EXPECT_FALSE(hints.IsEnabled());
  EXPECT_EQ(Stored(HintManager::EnabledKey), 0);
  // The two tours open at different places, so a reset has to choose the first place by arena.
  EXPECT_EQ(hints.NextHintPlace(Arena::LEVEL_MENU), Place::START);
  EXPECT_EQ(hints.NextHintPlace(Arena::LEVEL_CARD), Place::REQUIRED_RESOURCES);
  EXPECT_TRUE(hints.IsNextHintStart(Arena::LEVEL_MENU));
}

// The player's switch outlives the process; it used to be written off at every start.
TEST_F(HintStoreTest, HintsSwitchedOnStayOnAfterARestart) {
  HintManager::GetInstance().SetEnabled(true, true);
  EXPECT_EQ(Stored(HintManager::EnabledKey), 1);
  HintManager& again = Restart();
  EXPECT_TRUE(again.IsEnabled());
  EXPECT_EQ(Stored(HintManager::EnabledKey), 1);
  again.SetEnabled(false, true);
  EXPECT_FALSE(Restart().IsEnabled());
}

struct TourCase {
  const char* name;
  Arena arena;
  // May be a single late step: the stored place does not have to be reached first.
  std::vector<Place> advanced;  // PutNextHint calls, in order
  Place next;                   // the arena's next place after them
};

class HintTourTest : public HintsTest, public ::testing::WithParamInterface<TourCase> {};

TEST_P(HintTourTest, NextPlaceIsStoredAndSurvivesARestart) {
  const TourCase& c = GetParam();
  HintManager& hints = HintManager::GetInstance();
  // Needed before the steps below, because PutNextHint is ignored while hints are off.
  hints.SetEnabled(true, true);
  // The next place follows from the place passed in, not from the one stored. HOME alone on a
  // fresh menu tour therefore gives UNDEFINED, though the tour still stood at START.
  for (Place place : c.advanced) hints.PutNextHint(c.arena, place);
  EXPECT_EQ(hints.NextHintPlace(c.arena), c.next);
  EXPECT_EQ(hints.IsNextHintValid(c.arena), c.next != Place::UNDEFINED);
  const std::string key = std::string(HintManager::KeyPrefix) + framework::EnumToString(c.arena);
  // The place is stored as its enum number under the prefix plus the arena's name, so renumbering
  // Place or renaming an arena would change what existing preferences mean.
  EXPECT_EQ(Stored(key.c_str()), static_cast<int>(c.next));
  EXPECT_EQ(Restart().NextHintPlace(c.arena), c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Tours, HintTourTest,
    ::testing::Values(TourCase{"MenuFirstStep", Arena::LEVEL_MENU, {Place::START}, Place::LEVEL_TOKEN},
                      TourCase{"MenuThroughCrystals", Arena::LEVEL_MENU,
                               {Place::START, Place::LEVEL_TOKEN, Place::LIVES, Place::CRYSTALS}, Place::INVENTORY},
                      TourCase{"MenuLastEndsTour", Arena::LEVEL_MENU, {Place::HOME}, Place::UNDEFINED},
                      TourCase{"CardFirstStep", Arena::LEVEL_CARD, {Place::REQUIRED_RESOURCES}, Place::PLAY},
                      TourCase{"CardLastEndsTour", Arena::LEVEL_CARD, {Place::PLAY}, Place::UNDEFINED},
                      TourCase{"PlaceOfAnotherArenaEndsTour", Arena::LEVEL_CARD, {Place::LIVES}, Place::UNDEFINED}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintStoreTest, PutNextHintWhileOffChangesNothing) {
  HintManager& hints = HintManager::GetInstance();
  hints.PutNextHint(Arena::LEVEL_MENU, Place::START);
  EXPECT_EQ(hints.NextHintPlace(Arena::LEVEL_MENU), Place::START);
  // The ignored step must not even create the key; comparing the place alone would miss a write of
  // START.
  EXPECT_FALSE(engine::Preferences::HasKey("h_m_LEVEL_MENU"));
}

TEST_F(HintStoreTest, SwitchingOnRestartsToursAndForgetsAdditionalHintsSwitchingOffKeepsProgress) {
  // Progress is put straight into storage, so the manager can know it only by loading it. CRYSTALS
  // has two roles here: as the value under LEVEL_MENU it is a tour place, as a key of its own it
  // is the additional hint's flag, where 1 means already shown.
  engine::Preferences::SetInt("h_m_LEVEL_MENU", static_cast<int>(Place::CRYSTALS));
  engine::Preferences::SetInt("h_m_CRYSTALS", 1);
  engine::Preferences::Save();
  HintManager& hints = Restart();
  EXPECT_EQ(hints.NextHintPlace(Arena::LEVEL_MENU), Place::CRYSTALS);
  EXPECT_FALSE(hints.IsAddHintValid(Place::CRYSTALS));
  hints.SetEnabled(true, true);
  EXPECT_EQ(hints.NextHintPlace(Arena::LEVEL_MENU), Place::START);
  EXPECT_EQ(Stored("h_m_LEVEL_MENU"), static_cast<int>(Place::START));
  EXPECT_TRUE(hints.IsAddHintValid(Place::CRYSTALS));
  EXPECT_EQ(Stored("h_m_CRYSTALS"), 0);
  // One step after the reset makes the progress differ from START, so the last check can tell kept
  // progress from a second reset.
  hints.PutNextHint(Arena::LEVEL_MENU, Place::START);
  hints.SetEnabled(false, true);
  EXPECT_EQ(Stored(HintManager::EnabledKey), 0);
  EXPECT_EQ(Restart().NextHintPlace(Arena::LEVEL_MENU), Place::LEVEL_TOKEN);
}

TEST_F(HintStoreTest, AdditionalHintsAreRecordedWhetherHintsAreOnOrNot) {
  HintManager& hints = HintManager::GetInstance();
  EXPECT_FALSE(hints.IsAddHintValid(Place::UNDEFINED));
  EXPECT_TRUE(hints.IsAddHintValid(Place::CRYSTALS));
  hints.PutAddHint(Place::CRYSTALS);
  EXPECT_FALSE(hints.IsAddHintValid(Place::CRYSTALS));
  EXPECT_FALSE(Restart().IsAddHintValid(Place::CRYSTALS));
}

TEST_F(HintStoreTest, ShowNextHintFillsTheStartDialogOrTheBubble) {
  HintManager& hints = HintManager::GetInstance();
  HeadlessHintDialog bubble;
  HeadlessStartHintDialog start;
  // Both begin visible, so the call with hints off has to hide them and cannot pass by leaving
  // them alone.
  bubble.Visible = start.Visible = true;
  hints.ShowNextHint(Arena::LEVEL_MENU, &bubble, &start);
  EXPECT_FALSE(bubble.Visible || start.Visible) << "hints off: both hidden, nothing shown";
  hints.SetEnabled(true, true);
  // START goes to the start dialog; after the step below, LEVEL_TOKEN goes to the bubble and the
  // start dialog is hidden again.
  hints.ShowNextHint(Arena::LEVEL_MENU, &bubble, &start);
  EXPECT_TRUE(start.Visible);
  EXPECT_EQ(start.Place, Place::START);
  EXPECT_EQ(start.Text, LanguageManager::GetInstance().GetHintText(Place::START));
  hints.PutNextHint(Arena::LEVEL_MENU, Place::START);
  hints.ShowNextHint(Arena::LEVEL_MENU, &bubble, &start);
  EXPECT_FALSE(start.Visible);
  EXPECT_TRUE(bubble.Visible);
  EXPECT_EQ(bubble.Place, Place::LEVEL_TOKEN);
  EXPECT_EQ(bubble.Data.cursor, HintCursor::LeftBottom);
  EXPECT_FLOAT_EQ(bubble.Data.position.x, 0.1959f);
  // No dialog given: nothing to fill, and no crash.
  hints.ShowNextHint(Arena::LEVEL_MENU, nullptr, nullptr);
}

TEST_F(HintStoreTest, PlaceWithoutLayoutIsAnArgumentError) {
  // A try block instead of EXPECT_THROW, because the message is checked too. FAIL returns from the
  // test, so a call that throws nothing cannot pass.
  try {
    HintManager::GetDialogData(Place::START);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "There is no HintDialogData of START!");
  }
}

}  // namespace
