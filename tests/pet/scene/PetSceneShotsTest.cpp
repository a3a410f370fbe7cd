// Pictures of the pet scene for a person to look at (GAME_TEST_SHOTS): every
// screen mode, each status, the chest fanned out, the decoration overlay, a
// skin tried on. Each case also checks what the picture should show.

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/Player.h"
#include "PetSceneTestSupport.h"

namespace pet_scene_test {
namespace {

// Runs the pet scene with drawing on and leaves pictures behind at the moments worth looking at. A
// case usually prepares the save first, then opens the scene, drives it with taps or direct UI
// calls, and checks its state around each picture. The order matters, since the scene takes its
// starting mode and tutorial step from what the save holds when it opens. Two clocks are in play:
// Run() steps frames for fades and flights, while Advance() moves the wall clock that the search
// countdown follows. The narrow-screen and parameterized fixtures build on the same set-up and
// change the screen size or the pet's timers.
class PetSceneShots : public PetSceneTest {
 protected:
  void SetUp() override {
    // Draws() answers with this flag, so it is raised before the base set-up runs; anything that
    // asks during that set-up must already get true.
    drawn = true;
    PetSceneTest::SetUp();
  }
  // Two levels won, the pet named and fed: the scene opens on the decoration step.
  void OpenAtTheDecorationStep() {
    MarkLevelDone(1);
    MarkLevelDone(2);
    // The decoration tutorial's own flag, which SettledPet() also sets, is left alone here.
    // Setting it would leave the scene with no decoration step to show.
    Save().SetPetTutorialDone(true);
    Save().SetPetName(std::string("Bublik"));
    Save().Save();
    Open();
    Run(1.5f);
  }
};

TEST_F(PetSceneShots, NormalModeShowsThePetItsButtonsAndTheSearchWidget) {
  SettledPet();
  Open();
  Run(1);
  EXPECT_EQ(UI().ScreenMode(), Mode::Normal);
  EXPECT_TRUE(Shown(UI().feedButton));
  EXPECT_TRUE(Shown(UI().searchWidget));
  Shot("pet_mode_normal");
  // The status banner's caption lies inside its band, clear of every edge,
  // and its words fit the caption.
  auto rectOf = [](engine::Transform& t) {
    // Corners 0 and 2 are opposite each other, so the minimum and the absolute difference give a
    // positive rect whichever comes first: (10, 20) and (110, 50) become x 10, y 20, width 100,
    // height 30.
    engine::Vector3 c[4];
    static_cast<engine::RectTransform&>(t).GetWorldCorners(c);
    return engine::Rect{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x),
                        std::abs(c[2].y - c[0].y)};
  };
  ASSERT_TRUE(UI().timerCaption && UI().timerWidget);
  const engine::Rect band = rectOf(UI().timerWidget->GetTransform());
  const engine::Rect caption = rectOf(UI().timerCaption->GetTransform());
  // The margin follows the band's height and serves the sides as well as the top: a band 50 high
  // asks for 3 units of clearance.
  const float margin = 0.06f * band.height;
  EXPECT_GE(caption.XMin() - band.XMin(), margin);
  EXPECT_GE(band.XMax() - caption.XMax(), margin);
  EXPECT_GE(band.YMax() - caption.YMax(), margin) << "the caption touches the band's top";
  // The text's preferred width is held against the caption's local rect, not its world corners,
  // because world corners also carry the scale of the parents. Half a unit is left for rounding.
  const engine::Rect local = static_cast<engine::RectTransform&>(UI().timerCaption->GetTransform()).GetRect();
  EXPECT_LE(UI().timerCaption->PreferredWidth(), local.width + 0.5f) << UI().timerCaption->GetText();
}

// A narrower screen than the room is drawn for: the decoration step's bubble,
// placed beside its button, is kept on the screen.
class NarrowPetSceneShots : public PetSceneShots {
 protected:
  // The bounds in the test below are written for this size, so the numbers there must change
  // together with it.
  engine::Vector2 ScreenSize() const override { return {540, 960}; }
};

TEST_F(NarrowPetSceneShots, TheDecorationStepsBubbleStaysOnTheScreen) {
  OpenAtTheDecorationStep();
  auto* bubble = UI().scenarioHintDialog.Get();
  ASSERT_NE(bubble, nullptr);
  ASSERT_TRUE(bubble->GetGameObject().ActiveInHierarchy()) << "the decoration step points at its button";
  // Its text is read whole; the frame's rim may touch the edge.
  ASSERT_NE(bubble->uiText, nullptr);
  engine::Vector3 corners[4];
  static_cast<engine::RectTransform&>(bubble->uiText->GetTransform()).GetWorldCorners(corners);
  for (const auto& c : corners) {
    EXPECT_GE(c.x, 0.0f);
    EXPECT_LE(c.x, 540.0f);
    EXPECT_GE(c.y, 0.0f);
    EXPECT_LE(c.y, 960.0f);
  }
  bubble->frame->GetWorldCorners(corners);
  for (const auto& c : corners) {
    // The frame may stick out by 16 units on either side, hence -16 and 540 + 16 = 556, while the
    // text inside it gets no such allowance.
    EXPECT_GE(c.x, -16.0f);
    EXPECT_LE(c.x, 556.0f);
  }
  Shot("pet_decoration_step_narrow");
}

// The decoration step lifts its button above the tutorial's blocker: it
// stays in the bottom row between the feed and skin buttons, on every screen
// shape, while the step lasts and once it is over.
class DecorationStepShapes : public PetSceneShots, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  engine::Vector2 ScreenSize() const override { return GetParam(); }
  static engine::Rect ScreenRect(const engine::Ref<engine::GameObject>& go) {
    engine::Vector3 c[4];
    static_cast<engine::RectTransform&>(go->GetTransform()).GetWorldCorners(c);
    return engine::Rect{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x),
                        std::abs(c[2].y - c[0].y)};
  }
  // Compares the decoration button with its two neighbours, which the step does not lift, so they
  // serve as the reference for the row. The tolerance is 1% of the screen's height: at 640 it is
  // 6.4, so with the feed button ending at x 100 the decoration button must start beyond 93.6.
  void ExpectInTheRow(const char* when) {
    const engine::Rect feed = ScreenRect(UI().feedButton), decor = ScreenRect(UI().decorButton),
                       skin = ScreenRect(UI().skinButton);
    const float tolerance = 0.01f * GetParam().y;
    EXPECT_NEAR(decor.Center().y, feed.Center().y, tolerance) << when;
    EXPECT_NEAR(decor.Center().y, skin.Center().y, tolerance) << when;
    EXPECT_NEAR(decor.width, feed.width, tolerance) << when << ": the lifted button keeps its size";
    EXPECT_GT(decor.XMin(), feed.XMax() - tolerance) << when;
    EXPECT_LT(decor.XMax(), skin.XMin() + tolerance) << when;
  }
};

TEST_P(DecorationStepShapes, TheLiftedButtonStaysInTheBottomRow) {
  OpenAtTheDecorationStep();
  auto* bubble = UI().scenarioHintDialog.Get();
  ASSERT_TRUE(bubble && bubble->GetGameObject().ActiveInHierarchy()) << "the decoration step points at its button";
  // Confirms that the button hangs under another parent before the row is measured; otherwise the
  // check could pass on a button that was never moved.
  ASSERT_NE(UI().decorButton->GetTransform().Parent(), UI().petUIView->GetTransform().Parent())
      << "the step lifts its button";
  ExpectInTheRow("during the step");
  Shot("pet_decoration_step_" + std::to_string(static_cast<int>(GetParam().x)) + "x" +
       std::to_string(static_cast<int>(GetParam().y)));
  // Opening the overlay and hiding it again takes the scene past the step, so the second
  // measurement sees the button after it has been put back.
  Tap(UI().decorButton);
  Run(1.0f);
  UI().OnClickHideDecorationOverlay();
  Run(1.0f);
  ASSERT_TRUE(Shown(UI().decorButton));
  ExpectInTheRow("after the step");
}

// The sizes cover three shapes: 9:16 twice at different scales, the taller 3:7 of 270x630 and the
// wider 3:4 of 480x640.
INSTANTIATE_TEST_SUITE_P(Screens, DecorationStepShapes,
                         ::testing::Values(engine::Vector2{360, 640}, engine::Vector2{540, 960},
                                           engine::Vector2{270, 630}, engine::Vector2{480, 640}),
                         [](const ::testing::TestParamInfo<engine::Vector2>& info) {
                           // Test names must be unique and may not hold dots or spaces, so the
                           // float sizes are cast to whole numbers, giving names such as 360x640.
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });


// The first visit's feeding step: the room in the shadow but for the pet,
// the bubble pointing at the pet, the finger on the bowl.
TEST_F(PetSceneShots, TheFeedingStepShadesTheRoomButThePetAndPointsAtTheBowl) {
  // No name and no tutorial flag is saved, so the visit begins with the name dialog, and
  // confirming it leads on to the feeding step.
  MarkLevelDone(1);
  Open();
  Run(0.5f);
  ASSERT_TRUE(Shown(UI().nameDialog));
  UI().ConfirmName();
  Run(1.5f);
  ASSERT_TRUE(UI().uiBlocker->IsBlocking());
  auto* overlay = UI().shadowOverlayCtrl.Get();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->GetGameObject().ActiveInHierarchy());
  EXPECT_NE(overlay->PlaceMask("Pet"), nullptr) << "the pet shows through its cut-out";
  auto* bubble = UI().scenarioHintDialog.Get();
  ASSERT_TRUE(bubble && bubble->GetGameObject().ActiveInHierarchy());
  ASSERT_TRUE(bubble->Layout().has_value()) << "the bubble is laid out from the step's data";
  EXPECT_FALSE(bubble->Text().empty());
  EXPECT_TRUE(UI().hintFingerCtrl->GetGameObject().ActiveInHierarchy());
  Shot("pet_tutorial_feeding");
}

TEST_F(PetSceneShots, SearchModeHidesThePetAndShowsTheCountdown) {
  SettledPet();
  SearchExplained();
  Open();
  Run(0.6f);
  Tap(UI().searchButton);
  Run(0.6f);
  // Two minutes and five seconds pass on the wall clock, so a search of fifteen minutes would show
  // 12:55. Only the first two characters are compared, which keeps the check independent of the
  // exact second.
  Advance(125);
  EXPECT_EQ(UI().ScreenMode(), Mode::Search);
  EXPECT_EQ(UI().searchDialogTimer->GetText().substr(0, 2), "12") << "12 minutes and some seconds left";
  Shot("pet_mode_search");
}

TEST_F(PetSceneShots, TheChestFansItsRewardsOutAndThenTheRestCountsDown) {
  SettledPet();
  SearchExplained();
  Open();
  Run(0.6f);
  Tap(UI().searchButton);
  Run(0.6f);
  // Stepping frames alone would not finish the search; Advance() moves the wall clock and ticks
  // the scheduler, and the chest is there afterwards.
  Advance(900);
  Run(0.6f);
  ASSERT_NE(UI().Chest(), nullptr);
  Shot("pet_chest_waiting");
  TapWorld(UI().Chest()->GetTransform().Position());
  Run(pet_scene::PetSearchRewardChestView::ShowRewardsSeconds + 1.6f);
  ASSERT_NE(UI().Chest(), nullptr);
  EXPECT_FALSE(UI().Chest()->RewardViews().empty());
  // Each reward shows as the game's item view, with its count.
  ASSERT_EQ(UI().Chest()->RewardItemViews().size(), UI().Chest()->RewardViews().size());
  for (const auto& view : UI().Chest()->RewardItemViews()) {
    ASSERT_TRUE(view);
    auto* item = view->GetComponentInChildren<shop_views::ItemView>();
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->Image()->ActiveSprite(), nullptr) << "every reward has a picture";
  }
  Shot("pet_chest_fanned_out");
  // Together with the 1.6 s above this makes 4.8 s since the lid's part ended, enough for the
  // flights, the collapses and the chest's own end, after which the rest begins.
  Run(3.2f);
  EXPECT_EQ(UI().ScreenMode(), Mode::Rest);
  Shot("pet_mode_rest");
}

TEST_F(PetSceneShots, DecorationOverlayShowsEverySlotsState) {
  SettledPet(5);
  Player::GetInstance().GrantStars(35);
  Open();
  Run(0.6f);
  Tap(UI().decorButton);
  Run(0.3f);
  EXPECT_EQ(UI().ScreenMode(), Mode::Decoration);
  Shot("pet_mode_decoration");
  TapWorld(UI().GetSlotButton("Room1Carpet")->GetTransform().Position());
  Run(0.3f);
  EXPECT_TRUE(UI().CarouselShown());
  Shot("pet_decoration_carousel");
  UI().OnCarouselApply();
  Run(0.5f);
  // Asks the game's meta state rather than the picture, so it proves that applying the carousel
  // really placed an object.
  EXPECT_TRUE(Meta().IsAnyObjectAtRoomLocation("Room1Carpet"));
  Shot("pet_room_with_carpet");
}

TEST_F(PetSceneShots, SkinSelectionFocusesOnThePetWearingTheTriedSkin) {
  SettledPet();
  std::vector<Item> skins{ItemUtils::GenerateItem(ItemType::PetSkin, 1)};
  skins.front().Subtype = "TheKing";
  Player::GetInstance().GrantInitializeItems(skins);
  Open();
  Run(0.6f);
  Tap(UI().skinButton);
  Run(0.3f);
  EXPECT_EQ(UI().ScreenMode(), Mode::SkinSelection);
  UI().SkinPanel();
  // 99 stands for "not found". The loop can settle only on index 1, and only if that widget exists
  // and is active; otherwise the assertion stops the test before the index is used.
  std::size_t king = 99;
  for (std::size_t i = 0; i < UI().carouselWidgets.size(); ++i)
    if (UI().carouselWidgets[i]->GetGameObject().ActiveSelf() && i == 1) king = i;
  ASSERT_NE(king, 99u);
  UI().OnCarouselWidget(king);
  Run(0.3f);
  Shot("pet_mode_skin_selection");
  UI().OnCarouselApply();
  Run(0.5f);
  EXPECT_EQ(Meta().GetPet().CurrentSkin(), PetSkinType::TheKing);
  EXPECT_EQ(UI().ScreenMode(), Mode::Normal);
  Shot("pet_wearing_the_king");
}

struct StatusShot {
  const char* name;
  // Seconds from now until hunger and sickness begin; a negative value means that it has already
  // begun.
  int64_t hungryIn, sickIn;
  Status expected;
};

class PetSceneStatusShots : public PetSceneShots, public ::testing::WithParamInterface<StatusShot> {};

TEST_P(PetSceneStatusShots, EachStatusAsThePlayerSeesIt) {
  const auto& c = GetParam();
  SettledPet();
  // Written after SettledPet(), which sets both times itself and would overwrite them, and before
  // Open(), so that the scene starts with the case's status.
  pet_save::Record(Save()).HungryStartTime = Now() + c.hungryIn;
  pet_save::Record(Save()).SickStartTime = Now() + c.sickIn;
  Open();
  Run(1);
  EXPECT_EQ(Meta().GetPet().State().Status(), c.expected);
  Shot(std::string("pet_status_") + c.name);
}

// In the Sick case both times have passed, hunger 20000 s ago and sickness 60 s ago, and sickness
// is expected to win. In the Hungry case sickness is still 10000 s away.
INSTANTIATE_TEST_SUITE_P(Cases, PetSceneStatusShots,
                         ::testing::Values(StatusShot{"Healthy", 97200, 108000, Status::Healthy},
                                           StatusShot{"Hungry", -60, 10000, Status::Hungry},
                                           StatusShot{"Sick", -20000, -60, Status::Sick}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PetSceneShots, TheEggHatchingInTheRoom) {
  SettledPet();
  Open();
  Run(0.5f);
  // The pet is hidden at once, without a gradual fade, so that the egg stands alone in the
  // picture.
  View().FadeOut(true, {});
  auto* egg = pet_scene::CreateEgg(UI().petContainer.Get());
  ASSERT_NE(egg, nullptr);
  egg->Init(nullptr, {}, {});
  egg->Show();
  Run(1.3f);
  Shot("pet_egg_cracking");
  // Guards the 1.3 s wait above: if the hatching became shorter than that, the picture would no
  // longer show a cracking egg and this would fail.
  EXPECT_EQ(egg->StateName(), pet_scene::PetEggView::HatchingStateName);
}

}  // namespace
}  // namespace pet_scene_test
