// The hint tours in the preferences: a fresh install, the steps of a tour,
// the switch and what a restart keeps; the tour bubble kept on the canvas.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "HintsSupport.h"
#include "level/hints/HeadlessHintDialogs.h"
#include "level/hints/HintDialog.h"

namespace {

using hintstest::HintsTest;
using Arena = HintManager::HintArena;
using Place = LanguageManager::HintPlace;

// Checks what HintManager keeps in the preferences and how the tour bubble is laid out on the
// canvas. The store tests change the manager, read the raw keys with Stored, and often call
// Restart to rebuild manager and preferences from what was saved, which tells stored state from
// state held only in memory. The layout tests need no engine fixture: they pass anchors and dialog
// data to LayOutHintBubble and examine the rectangles it returns. Table-driven cases cover the
// tour steps and the canvas edges.
class HintStoreTest : public HintsTest {};

TEST_F(HintStoreTest, FreshInstallStoresHintsOffAndStartsBothToursAtTheirFirstPlace) {
  HintManager& hints = HintManager::GetInstance();
  EXPECT_FALSE(hints.IsEnabled());
  // Stored gives -1 for a missing key, so 0 shows that the switch was really written and not just
  // assumed to be off.
  EXPECT_EQ(Stored(HintManager::EnabledKey), 0);
  EXPECT_EQ(hints.NextHintPlace(Arena::LEVEL_MENU), Place::START);
  EXPECT_EQ(hints.NextHintPlace(Arena::LEVEL_CARD), Place::REQUIRED_RESOURCES);
  EXPECT_TRUE(hints.IsNextHintStart(Arena::LEVEL_MENU));
}

// The player's switch outlives the process; it used to be written off at every start.
TEST_F(HintStoreTest, HintsSwitchedOnStayOnAfterARestart) {
  HintManager::GetInstance().SetEnabled(true, true);
  EXPECT_EQ(Stored(HintManager::EnabledKey), 1);
  // Restart resets the instance, so from here on use the reference it returns, not one taken
  // earlier.
  HintManager& again = Restart();
  EXPECT_TRUE(again.IsEnabled());
  EXPECT_EQ(Stored(HintManager::EnabledKey), 1);
  again.SetEnabled(false, true);
  EXPECT_FALSE(Restart().IsEnabled());
}

// One walk through a tour that starts from a fresh install: the places put in order and where the
// tour must stand afterwards. UNDEFINED as the next place means the tour is over.
struct TourCase {
  const char* name;
  Arena arena;
  std::vector<Place> advanced;  // PutNextHint calls, in order
  Place next;                   // the arena's next place after them
};

class HintTourTest : public HintsTest, public ::testing::WithParamInterface<TourCase> {};

TEST_P(HintTourTest, NextPlaceIsStoredAndSurvivesARestart) {
  const TourCase& c = GetParam();
  HintManager& hints = HintManager::GetInstance();
  hints.SetEnabled(true, true);
  // The step follows from the place passed in, not from the one stored: putting HOME on a tour
  // still at START ends it at once. Hints must be on, or the calls change nothing.
  for (Place place : c.advanced) hints.PutNextHint(c.arena, place);
  EXPECT_EQ(hints.NextHintPlace(c.arena), c.next);
  EXPECT_EQ(hints.IsNextHintValid(c.arena), c.next != Place::UNDEFINED);
  // Builds the arena's key from its enum name, for instance h_m_LEVEL_CARD.
  const std::string key = std::string(HintManager::KeyPrefix) + framework::EnumToString(c.arena);
  EXPECT_EQ(Stored(key.c_str()), static_cast<int>(c.next));
  EXPECT_EQ(Restart().NextHintPlace(c.arena), c.next);
}

// LIVES belongs to the menu tour, so in the card arena it has no successor and the result is
// UNDEFINED, the same as after the last place.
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
  // Not even the unchanged place is written, so the key stays absent.
  EXPECT_FALSE(engine::Preferences::HasKey("h_m_LEVEL_MENU"));
}

TEST_F(HintStoreTest, SwitchingOnRestartsToursAndForgetsAdditionalHintsSwitchingOffKeepsProgress) {
  engine::Preferences::SetInt("h_m_LEVEL_MENU", static_cast<int>(Place::CRYSTALS));
  engine::Preferences::SetInt("h_m_CRYSTALS", 1);
  // Restart drops the preferences held in memory, so the values set above have to be saved before
  // it.
  engine::Preferences::Save();
  HintManager& hints = Restart();
  EXPECT_EQ(hints.NextHintPlace(Arena::LEVEL_MENU), Place::CRYSTALS);
  EXPECT_FALSE(hints.IsAddHintValid(Place::CRYSTALS));
  // Turning hints on resets both kinds of progress: the menu tour goes from CRYSTALS back to START
  // and the additional hint's mark from 1 to 0.
  hints.SetEnabled(true, true);
  EXPECT_EQ(hints.NextHintPlace(Arena::LEVEL_MENU), Place::START);
  EXPECT_EQ(Stored("h_m_LEVEL_MENU"), static_cast<int>(Place::START));
  EXPECT_TRUE(hints.IsAddHintValid(Place::CRYSTALS));
  EXPECT_EQ(Stored("h_m_CRYSTALS"), 0);
  // Moves the tour on to LEVEL_TOKEN, so that progress kept by switching off can be told from a
  // tour that was reset to START.
  hints.PutNextHint(Arena::LEVEL_MENU, Place::START);
  hints.SetEnabled(false, true);
  EXPECT_EQ(Stored(HintManager::EnabledKey), 0);
  EXPECT_EQ(Restart().NextHintPlace(Arena::LEVEL_MENU), Place::LEVEL_TOKEN);
}

TEST_F(HintStoreTest, AdditionalHintsAreRecordedWhetherHintsAreOnOrNot) {
  HintManager& hints = HintManager::GetInstance();
  EXPECT_FALSE(hints.IsAddHintValid(Place::UNDEFINED));
  EXPECT_TRUE(hints.IsAddHintValid(Place::CRYSTALS));
  // Hints are still off here, as on any fresh install, and the record is made all the same.
  hints.PutAddHint(Place::CRYSTALS);
  EXPECT_FALSE(hints.IsAddHintValid(Place::CRYSTALS));
  EXPECT_FALSE(Restart().IsAddHintValid(Place::CRYSTALS));
}

TEST_F(HintStoreTest, ShowNextHintFillsTheStartDialogOrTheBubble) {
  HintManager& hints = HintManager::GetInstance();
  HeadlessHintDialog bubble;
  HeadlessStartHintDialog start;
  // Both begin visible, so that hiding them is a change the test can see.
  bubble.Visible = start.Visible = true;
  hints.ShowNextHint(Arena::LEVEL_MENU, &bubble, &start);
  EXPECT_FALSE(bubble.Visible || start.Visible) << "hints off: both hidden, nothing shown";
  hints.SetEnabled(true, true);
  // START goes to the start dialog and later places go to the bubble; each call also hides the
  // dialog it does not use.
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

// START is shown by the start dialog and has no bubble layout. The exception is caught by hand
// because its message, with the place's name in it, is checked too.
TEST_F(HintStoreTest, PlaceWithoutLayoutIsAnArgumentError) {
  try {
    HintManager::GetDialogData(Place::START);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "There is no HintDialogData of START!");
  }
}

}  // namespace

namespace {

// Layout rectangles are fractions of the canvas, 0 to 1 on both axes; the small tolerance absorbs
// float rounding at the edges.
bool InCanvas(const engine::Rect& r) {
  constexpr float e = 1e-4f;
  return r.XMin() >= -e && r.YMin() >= -e && r.XMax() <= 1 + e && r.YMax() <= 1 + e;
}

// Every tour place's bubble lies on the canvas, however far its layout
// reaches past the edge (the map's crystals and home places reach past the
// right one).
TEST(HintBubbleFit, EveryTourBubbleLiesOnTheCanvas) {
  const HintBubbleAnchors anchors;
  for (Place place : {Place::LEVEL_TOKEN, Place::LIVES, Place::CRYSTALS, Place::INVENTORY, Place::HOME,
                      Place::REQUIRED_RESOURCES, Place::PLAY}) {
    const HintBubbleLayout layout = LayOutHintBubble(anchors, HintManager::GetDialogData(place));
    EXPECT_TRUE(InCanvas(layout.Back)) << framework::EnumToString(place);
  }
}

struct FitCase {
  const char* Name;
  engine::Vector2 Position;
  engine::Vector2 Shift;  // expected move of the whole bubble
};

// Lets the test framework print a case by its name instead of its raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.Name; }

class HintBubbleFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(HintBubbleFitTest, MovesTheWholeBubbleByItsOverflowOnly) {
  const FitCase& c = GetParam();
  HintBubbleAnchors anchors;
  // Equal limits pin the bubble at 0.5 by 0.2 whatever size the dialog data asks for, so the
  // expected shifts can be worked out by hand.
  anchors.MinSize = anchors.MaxSize = {0.5f, 0.2f};
  HintDialogData data = HintManager::GetDialogData(Place::LIVES);
  // A reference bubble that needs no shift: it spans 0.25 to 0.75 across and 0.4 to 0.6 up. The
  // offsets of its parts are what the shifted bubble is compared with below.
  const HintBubbleLayout inside = LayOutHintBubble(anchors, [&] {
    HintDialogData d = data;
    d.position = {0.25f, 0.4f};
    return d;
  }());
  data.position = c.Position;
  const HintBubbleLayout layout = LayOutHintBubble(anchors, data);
  EXPECT_TRUE(InCanvas(layout.Back));
  EXPECT_NEAR(layout.Back.width, 0.5f, 1e-5f);
  // The move equals the overflow and no more. At x = 0.7 the bubble would end at 1.2, so it shifts
  // by -0.2 and starts at 0.5.
  EXPECT_NEAR(layout.Back.x, c.Position.x + c.Shift.x, 1e-5f);
  EXPECT_NEAR(layout.Back.y, c.Position.y + c.Shift.y, 1e-5f);
  // The parts keep their places on the frame.
  EXPECT_NEAR(layout.Cursor.x - layout.Back.x, inside.Cursor.x - inside.Back.x, 1e-5f);
  EXPECT_NEAR(layout.Text.y - layout.Back.y, inside.Text.y - inside.Back.y, 1e-5f);
  // Had only the frame been moved, cursor, text and character would have been left behind and
  // these differences would change.
  EXPECT_NEAR(layout.RightCharacter.x - layout.Back.x, inside.RightCharacter.x - inside.Back.x, 1e-5f);
}

// The corner case overflows on both axes, -0.05 across and -0.1 up, and each axis is corrected on
// its own.
INSTANTIATE_TEST_SUITE_P(
    Edges, HintBubbleFitTest,
    ::testing::Values(FitCase{"Inside", {0.25f, 0.4f}, {0, 0}}, FitCase{"PastTheRight", {0.7f, 0.4f}, {-0.2f, 0}},
                      FitCase{"PastTheLeft", {-0.1f, 0.4f}, {0.1f, 0}}, FitCase{"PastTheTop", {0.25f, 0.9f}, {0, -0.1f}},
                      FitCase{"PastTheBottomLeftCorner", {-0.05f, -0.1f}, {0.05f, 0.1f}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
