// The pet scene's views in the real scene: gestures on the pet and their hit
// test, the emotions as states, the fades and what they keep, the egg's
// hooks, and the reward chest's fan-out with its timings.

#include <algorithm>

#include "PetSceneTestSupport.h"

namespace pet_scene_test {
namespace {

using pet_scene::PetView;
using pet_scene::PetSearchRewardChestView;

// Checks the pet, egg and reward chest views by driving them directly and recording what they
// report. Most cases open the settled scene, put a recording listener or sound sink in place,
// trigger a gesture, emotion, fade or reward show, and then step frames to just before or just
// after the moment something is due. The recorders keep calls in order, so comparing the whole
// list also catches a report that came twice, too early or not at all. The waits are built from
// the views' own duration constants where these exist, with small margins for the frame step. The
// placing of the chest's rewards is a plain calculation and is tested without a scene.
class RecordingSounds final : public IPetSounds {
 public:
  void PlaySound(framework::TypeAudio type) override { played.push_back(type); }
  int Count(framework::TypeAudio type) const { return static_cast<int>(std::count(played.begin(), played.end(), type)); }
  std::vector<framework::TypeAudio> played;
};

// Turns each callback into a word in one shared list, so a single comparison checks which reports
// came, how often and in what order. Gestures are recorded under the name of their interaction
// type.
class RecordingListener final : public IPetViewListener {
 public:
  void OnReshowed() override { calls.push_back("reshowed"); }
  void OnInteracted(InteractionType type) override { calls.push_back(framework::EnumToString(type)); }
  void OnFedingAnimationDone() override { calls.push_back("fed"); }
  void OnHealingAnimationDone() override { calls.push_back("healed"); }
  void OnBumpAnimationDone() override { calls.push_back("bumped"); }
  void OnCaressAnimationDone() override { calls.push_back("caressed"); }
  std::vector<std::string> calls;
};

class PetViewsTest : public PetSceneTest {
 protected:
  void OpenSettled() {
    SettledPet();
    Open();
    Run(0.6f);
  }
  // A point 0.4 above the view's position, which the tests use as a sure hit on the pet; points
  // off the pet are given as offsets from it.
  engine::Vector3 PetCentre() { return View().GetTransform().Position() + engine::Vector3{0, 0.4f, 0}; }
};

// ---- gestures

TEST_F(PetViewsTest, ATapOnThePetBumpsItAndATapBesideItDoesNothing) {
  OpenSettled();
  // The miss comes first, while the pet is still idle, so the bump seen afterwards can only come
  // from the second tap.
  TapWorld(PetCentre() + engine::Vector3{2.2f, 0.8f, 0});
  EXPECT_EQ(View().StateName(), PetView::IdleStateName);
  TapWorld(PetCentre());
  // Both sides are checked: the pet's status in the meta state and the state its view plays. They
  // must agree during the bump and again after it.
  EXPECT_EQ(Meta().GetPet().State().Status(), Status::Bump);
  EXPECT_EQ(View().StateName(), PetView::BumpStateName);
  Run(0.7f);
  EXPECT_EQ(View().StateName(), PetView::IdleStateName);
  EXPECT_EQ(Meta().GetPet().State().Status(), Status::Healthy) << "the bump's end gives the real status back";
}

TEST_F(PetViewsTest, ASwipeStartingOnThePetAndEndingElsewhereIsACaress) {
  OpenSettled();
  // Different press and release points make Press() send a move in between. Only the start lies on
  // the pet, so the gesture has to be recognised from there.
  Press(ScreenOf(PetCentre()), ScreenOf(PetCentre() + engine::Vector3{2.5f, 1.5f, 0}));
  EXPECT_EQ(View().StateName(), PetView::CaressStateName);
}

TEST_F(PetViewsTest, TheHitTestTriesTheEndThenTheStartOfTheFinger) {
  OpenSettled();
  const auto on = ScreenOf(PetCentre()), off = ScreenOf(PetCentre() + engine::Vector3{2.5f, 2.5f, 0});
  EXPECT_TRUE(View().HitsPet(on, off));
  EXPECT_TRUE(View().HitsPet(off, on));
  EXPECT_FALSE(View().HitsPet(off, off));
}

TEST_F(PetViewsTest, ATapDuringAFadeDoesNothing) {
  OpenSettled();
  RecordingListener listener;
  View().SetListener(&listener);
  View().FadeOut(false, {});
  // The gesture is tried right after this with no frame stepped in between, so the fade cannot
  // have ended by then.
  ASSERT_TRUE(View().FadingOut());
  EXPECT_FALSE(View().TryInteractBump(ScreenOf(PetCentre()), ScreenOf(PetCentre())));
  EXPECT_TRUE(listener.calls.empty());
}

TEST_F(PetViewsTest, AViewThatIsNotInteractableIgnoresGesturesAndPlaysNoSound) {
  OpenSettled();
  RecordingSounds sounds;
  RecordingListener listener;
  // The last argument turns interaction off. That silences more than gestures: the emotion played
  // below must not reach the sound sink either.
  View().Init(&sounds, UI().sceneCamera.Get(), false);
  View().SetListener(&listener);
  EXPECT_FALSE(View().TryInteractBump(ScreenOf(PetCentre()), ScreenOf(PetCentre())));
  View().PlayPetEmotion(EmotionType::Eat);
  EXPECT_TRUE(listener.calls.empty());
  EXPECT_TRUE(sounds.played.empty());
}

// ---- emotions

struct EmotionCase {
  const char* name;
  EmotionType emotion;
  // Also the key for StateDuration(), so it must be the animator's state name, which can differ
  // from the emotion's: Eat plays Feeding and Heal plays Healing.
  const char* state;
  const char* doneCall;  // what the state's end reports, "" for none
  framework::TypeAudio sound;
};

class PetViewEmotions : public PetViewsTest, public ::testing::WithParamInterface<EmotionCase> {};

TEST_P(PetViewEmotions, EachEmotionSetsItsIdAndPlaysItsState) {
  const auto& c = GetParam();
  OpenSettled();
  RecordingSounds sounds;
  RecordingListener listener;
  View().Init(&sounds, UI().sceneCamera.Get(), true);
  View().SetListener(&listener);
  View().PlayPetEmotion(c.emotion);
  // Read before any frame runs: the id is set within the call itself, even for a pose whose state
  // is reached only later.
  EXPECT_EQ(View().EmotionId(), static_cast<int>(c.emotion));
  // A reaction is played at once; a pose is reached by the animator's
  // transitions on its next step. The sound comes from the state's clip.
  Run(0.05f);
  EXPECT_EQ(View().StateName(), c.state);
  EXPECT_EQ(sounds.Count(c.sound), 1);
  // Waits past the state's end. A reaction must have reported exactly once and returned to idle by
  // then, while a pose such as Hungry has no end to report.
  Run(PetView::StateDuration(c.state) + 0.1f);
  if (*c.doneCall) {
    EXPECT_EQ(listener.calls, std::vector<std::string>{c.doneCall});
    EXPECT_EQ(View().StateName(), PetView::IdleStateName);
  } else {
    EXPECT_TRUE(listener.calls.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PetViewEmotions,
    ::testing::Values(EmotionCase{"Eat", EmotionType::Eat, "Feeding", "fed", framework::TypeAudio::PET_EATING_SOUND},
                      EmotionCase{"Heal", EmotionType::Heal, "Healing", "healed", framework::TypeAudio::PET_HEALING_SOUND},
                      EmotionCase{"Bump", EmotionType::Bump, "Bump", "bumped", framework::TypeAudio::PET_TAP_REACT_SOUND},
                      EmotionCase{"Caress", EmotionType::Caress, "Caress", "caressed",
                                  framework::TypeAudio::PET_SWIPE_REACT_SOUND},
                      EmotionCase{"Hungry", EmotionType::Hungry, "Hungry", "", framework::TypeAudio::PET_HUNGRY_SOUND},
                      EmotionCase{"Sick", EmotionType::Sick, "Sick", "", framework::TypeAudio::PET_SICK_SOUND}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PetViewsTest, TheMoodsAreTheAnimatorsStatesWithTheirClips) {
  OpenSettled();
  engine::Animator* animator = View().GetAnimator();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->Controller(), nullptr);
  for (const char* state : {PetView::IdleStateName, PetView::HungryStateName, PetView::SickStateName,
                            PetView::FeedingStateName, PetView::HealingStateName, PetView::BumpStateName,
                            PetView::CaressStateName}) {
    const engine::AnimatorState* s = animator->Controller()->FindState(state);
    ASSERT_NE(s, nullptr) << state;
    EXPECT_NE(s->clip, nullptr) << state;
  }
  // A bump's clip squashes the pet; its end gives the pose back.
  const engine::Vector3 before = View().GetTransform().LocalScale();
  View().PlayPetEmotion(EmotionType::Bump);
  Run(0.15f);
  // Taken 0.15 s in, while the clip is at work. The later check comes after about 0.75 s in all,
  // when the bump is over and the width must be back at 1.
  EXPECT_GT(View().GetTransform().LocalScale().x, before.x + 0.1f);
  Run(0.6f);
  EXPECT_NEAR(View().GetTransform().LocalScale().x, 1.0f, 0.02f);
}

TEST_F(PetViewsTest, AHungryPetBumpedGoesBackToItsHungryPose) {
  OpenSettled();
  RecordingListener listener;
  View().SetListener(&listener);
  View().PlayPetEmotion(EmotionType::Hungry);
  Run(0.1f);
  ASSERT_EQ(View().StateName(), PetView::HungryStateName);
  View().PlayPetEmotion(EmotionType::Bump);
  EXPECT_EQ(View().StateName(), PetView::BumpStateName);
  // Asked for while the bump is still playing. A pose is reached through the animator's
  // transitions, so this decides where the pet goes when the reaction ends; without it the id
  // would still be that of the bump.
  View().PlayPetEmotion(EmotionType::Hungry);  // what the pet asks at the bump's end
  Run(PetView::StateDuration(PetView::BumpStateName) + 0.1f);
  EXPECT_EQ(View().StateName(), PetView::HungryStateName);
}

TEST_F(PetViewsTest, AReactionCutShortByAnotherReportsNoEnd) {
  OpenSettled();
  RecordingListener listener;
  View().SetListener(&listener);
  View().PlayPetEmotion(EmotionType::Bump);
  Run(0.2f);
  // Only 0.2 s of the bump has played, so the caress replaces it before its end. The final
  // comparison of the whole list would also catch a "bumped" that arrived late.
  View().PlayPetEmotion(EmotionType::Caress);
  EXPECT_TRUE(listener.calls.empty());
  Run(PetView::StateDuration(PetView::CaressStateName) + 0.1f);
  EXPECT_EQ(listener.calls, std::vector<std::string>{"caressed"});
}

// ---- fades

TEST_F(PetViewsTest, FadingOutAHiddenViewNeverRunsItsAction) {
  OpenSettled();
  View().FadeOut(true, {});
  ASSERT_FALSE(View().GetGameObject().ActiveSelf());
  bool ran = false;
  // The action is dropped, not run at once or kept for later; half a second is longer than a fade
  // takes. Callers must not hang a needed next step on fading out a pet that may already be
  // hidden.
  View().FadeOut(false, [&] { ran = true; });
  Run(0.5f);
  EXPECT_FALSE(ran);
}

TEST_F(PetViewsTest, FadingInAVisibleViewRunsItsActionAtOnce) {
  OpenSettled();
  bool ran = false;
  View().FadeIn(false, [&] { ran = true; });
  // No frame is stepped before this check, so the action runs inside FadeIn() itself. A caller
  // must be ready for that before it makes the call.
  EXPECT_TRUE(ran);
  EXPECT_FALSE(View().FadingIn());
}

TEST_F(PetViewsTest, AFadeOutTakesTheAlphasToZeroAndTheFadeInBringsThemBack) {
  OpenSettled();
  bool out = false, in = false;
  View().FadeOut(false, [&] { out = true; });
  Run(0.1f);
  EXPECT_FALSE(View().AnimatorEnabled()) << "the states wait while the pet fades";
  const auto renderers = View().Renderers();
  EXPECT_LT(renderers.front()->GetColor().a, 1.0f);
  // With the 0.1 s before it this makes 0.4 s, past the fade's end: the action has run and the
  // object is inactive, which is the state the fade-in starts from.
  Run(0.3f);
  EXPECT_TRUE(out);
  EXPECT_FALSE(View().GetGameObject().ActiveSelf());
  View().FadeIn(false, [&] { in = true; });
  Run(0.4f);
  EXPECT_TRUE(in);
  for (auto* r : View().Renderers()) EXPECT_FLOAT_EQ(r->GetColor().a, 1.0f);
}

TEST_F(PetViewsTest, ABumpFadedOutResumesWhereItStoppedAndThePetIsAnnouncedAgain) {
  OpenSettled();
  RecordingListener listener;
  View().SetListener(&listener);
  View().PlayPetEmotion(EmotionType::Bump);
  Run(0.25f);
  const float at = View().StateTime();
  View().FadeOut(true, {});
  EXPECT_TRUE(View().HasSavedState());
  View().FadeIn(true, {});
  EXPECT_EQ(View().StateName(), PetView::BumpStateName);
  // Both fades are immediate and no frame passes between them, so the time must match almost
  // exactly; a bump started afresh would be back near 0. The list then holds "reshowed" alone,
  // since the bump has not ended.
  EXPECT_NEAR(View().StateTime(), at, 1e-4);
  EXPECT_EQ(listener.calls, std::vector<std::string>{"reshowed"});
}

TEST_F(PetViewsTest, AFadeInDuringAFadeOutContinuesFromTheCurrentAlphas) {
  OpenSettled();
  View().FadeOut(false, {});
  Run(0.1f);
  const float midway = View().Renderers().front()->GetColor().a;
  View().FadeIn(false, {});
  EXPECT_TRUE(View().FadingIn());
  EXPECT_FALSE(View().FadingOut());
  // Compared before the next frame, so turning the fade round must leave the alpha where it was; a
  // fade-in that began from a fixed value would show as a jump.
  EXPECT_NEAR(View().Renderers().front()->GetColor().a, midway, 0.05f);
  Run(0.4f);
  EXPECT_FLOAT_EQ(View().Renderers().front()->GetColor().a, 1.0f);
}

// ---- the egg

TEST_F(PetViewsTest, TheEggHatchesThenRisesAndReportsEachEnd) {
  OpenSettled();
  RecordingSounds sounds;
  std::vector<std::string> calls;
  auto* egg = pet_scene::CreateEgg(nullptr);
  ASSERT_NE(egg, nullptr);
  egg->Init(&sounds, [&] { calls.push_back("hatched"); }, [&] { calls.push_back("up"); });
  egg->Show();
  EXPECT_EQ(egg->StateName(), pet_scene::PetEggView::HatchingStateName);
  // Stops 0.2 s short of the hatching's end: the crack has been heard but nothing reported. The
  // next 0.3 s goes 0.1 s past the end and brings the first report, and the rise then brings the
  // second.
  Run(pet_scene::PetEggView::HatchingSeconds - 0.2f);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(sounds.Count(framework::TypeAudio::BLOCK_ICE_SOUND), 1) << "the shell cracks before it opens";
  Run(0.3f);
  EXPECT_EQ(calls, std::vector<std::string>{"hatched"});
  Run(pet_scene::PetEggView::UpSeconds + 0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"hatched", "up"}));
  EXPECT_EQ(sounds.Count(framework::TypeAudio::PET_SWIPE_REACT_SOUND), 1);
}

// ---- the chest's rewards

struct ArcCase {
  const char* name;
  int n;
  // Expected x of each reward in the order they are placed. The values fit a step of 6 / n: three
  // rewards lie 2 apart, four lie 1.5 apart, with the fourth going out to the left again at -3.
  std::vector<float> xs;
};

class ChestEndpoints : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ChestEndpoints, RewardsFanOutFromTheMiddleLeftThenRight) {
  const auto& c = GetParam();
  const engine::Vector2 minOffset{0, 1}, maxOffset{3, 2};
  float next = 0.9f;
  const auto points = PetSearchRewardChestView::Endpoints(c.n, 5, -2, minOffset, maxOffset, [&] {
    // The number source is handed in, so a fixed alternation 0.1, 0.9, 0.1 replaces chance and the
    // result can be repeated.
    next = next > 0.5f ? 0.1f : 0.9f;  // above, below, above ...
    return next;
  });
  // Must stop the test on a mismatch, because the loop reads the expected values with the same
  // index.
  ASSERT_EQ(points.size(), c.xs.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].x, c.xs[i], 1e-5) << i;
    // Measures the distance from the base height of -2 on either side, so with offsets from 1 to 2
    // a reward may lie between -1 and 0 or between -4 and -3.
    const float dy = std::abs(points[i].y - (-2));
    EXPECT_GE(dy, minOffset.y - 1e-5);
    EXPECT_LE(dy, maxOffset.y + 1e-5);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChestEndpoints,
                         ::testing::Values(ArcCase{"One", 1, {0}}, ArcCase{"Three", 3, {0, -2, 2}},
                                           ArcCase{"Four", 4, {0, -1.5f, 1.5f, -3}},
                                           ArcCase{"None", 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

class ChestTimings : public PetViewsTest {
 protected:
  // Init() comes before Show() so that the chest has its sound sink from the start. The sink is a
  // member of the fixture, not a local, and so lasts as long as the test does.
  PetSearchRewardChestView& MakeChest() {
    auto* go = engine::Templates::Instantiate(pet_scene::ChestTemplate, nullptr);
    chest = go->GetComponent<PetSearchRewardChestView>();
    chest->Init(&sounds);
    chest->Show();
    return *chest;
  }
  std::vector<Item> Items(int n) {
    std::vector<Item> items;
    // Counts start at 1 because an item with a count of 0 gets no view, which would upset the
    // number of views the tests expect.
    for (int i = 0; i < n; ++i) items.push_back(ItemUtils::GenerateItem(ItemType::Star, 1 + i));
    return items;
  }
  RecordingSounds sounds;
  PetSearchRewardChestView* chest = nullptr;
};

TEST_F(ChestTimings, ViewsCollapseTwoAndAHalfSecondsAfterArrivingAndTheChestEndsThreeSecondsAfterTheLast) {
  OpenSettled();
  auto& c = MakeChest();
  bool done = false;
  auto items = Items(2);
  items.push_back(ItemUtils::GenerateItem(ItemType::Crystal, 0));  // no view for a count of 0
  c.ShowRewards(items, [&] { done = true; });
  ASSERT_EQ(c.RewardViews().size(), 2u);
  EXPECT_EQ(sounds.Count(framework::TypeAudio::REWARD_SOUND), 1);
  // The lid, then the flights: the second starts 0.25 s after the first.
  Run(PetSearchRewardChestView::ShowRewardsSeconds + PetSearchRewardChestView::FlightSeconds + 0.05f);
  EXPECT_EQ(c.Targets().size(), 2u);
  EXPECT_NEAR(c.RewardViews()[0]->GetTransform().Position().x, c.Targets()[0].x, 1e-3);
  EXPECT_EQ(c.Collapsed(), 0);
  // Counted from the first landing, this run ends at about 2.55 s: the first view collapsed at
  // 2.5, the second is due at 2.75. The next run reaches 2.85 with both collapsed, and the last
  // reaches 3.35, past the chest's end at 3.25.
  Run(PetSearchRewardChestView::CollapseWait);
  EXPECT_EQ(c.Collapsed(), 1) << "the first view collapses 2.5 s after it lands";
  Run(0.3f);
  EXPECT_EQ(c.Collapsed(), 2);
  EXPECT_FALSE(done);
  Run(0.5f);
  EXPECT_TRUE(done) << "3 s after the last view lands";
  // One sound for each collapsed view, while the reward sound above is played once for the whole
  // chest.
  EXPECT_EQ(sounds.Count(framework::TypeAudio::BONUS_SOUND), 2);
}

TEST_F(ChestTimings, ATappedViewCollapsesAtOnceAndNotAgainLater) {
  OpenSettled();
  auto& c = MakeChest();
  c.ShowRewards(Items(1), {});
  Run(PetSearchRewardChestView::ShowRewardsSeconds + 0.5f);
  c.OnClickRewardItemView(0);
  EXPECT_EQ(c.Collapsed(), 1);
  // Past the moment its own collapse was due, before the chest ends.
  Run(PetSearchRewardChestView::FlightSeconds + PetSearchRewardChestView::CollapseWait - 0.3f);
  EXPECT_EQ(c.Collapsed(), 1);
  EXPECT_EQ(sounds.Count(framework::TypeAudio::BONUS_SOUND), 1);
}

TEST_F(ChestTimings, WithNoRewardViewTheChestEndsAfterOneAndAnEighthSeconds) {
  OpenSettled();
  auto& c = MakeChest();
  bool done = false;
  // The count is 3, so here it is the item's type that gives no view, unlike the zero count in the
  // earlier test.
  c.ShowRewards({ItemUtils::GenerateItem(ItemType::JunkItemMonster, 3)}, [&] { done = true; });
  EXPECT_TRUE(c.RewardViews().empty());
  // The end is due 1.125 s after the lid's part. This stops at about 1.0 s and the next run goes
  // to about 1.2 s, so the two checks enclose that moment.
  Run(PetSearchRewardChestView::ShowRewardsSeconds + 1.0f);
  EXPECT_FALSE(done);
  Run(0.2f);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace pet_scene_test
