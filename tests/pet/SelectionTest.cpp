// The carousel and the skin selection on it.

#include "pet/PetSkinUnlockManager.h"
#include "PetTestSupport.h"
#include "pet/SkinSelection.h"
#include "save/SaveManager.h"

namespace pet_test {
namespace {

// A carousel over plain numbers: what the window shows.
enum class Num : int32_t { A, B, C, D, E, F, G };
struct NumWidget : ISelectionWidget {
  void SetShown(bool s) override { shown = s; }
  // Starts true, so a false seen later proves that the control called SetShown.
  bool shown = true;
  // Stays empty until ChangeWidget binds a candidate, which tells a widget that was never drawn
  // from one that was.
  std::optional<Num> value;
};
class NumCtrl : public BaseObjectSelectionCtrl<NumWidget, Num> {
 public:
  NumCtrl(std::vector<NumWidget*> w, int n) : BaseObjectSelectionCtrl(std::move(w), {}), n_(n) {}
  void OnPanelShown() override {}
  void SetCount(int n) {
    n_ = n;
    UpdateObjectsList();
  }
  int redraws = 0;

 protected:
  void UpdateObjectsList() override {
    // The list lives on between calls, so it is emptied first; otherwise going from 7 to 5 would
    // leave 12 entries. The widgets are refreshed last because they show what the list holds by
    // then.
    selectableObjects.clear();
    for (int i = 0; i < n_; ++i) selectableObjects.push_back(static_cast<Num>(i));
    UpdateWidgets();
  }
  void ChangeWidget(NumWidget& w, Num v) override {
    w.value = v;
    // Counts single widget draws, so an unchanged number means that no widget was touched.
    ++redraws;
  }

 private:
  int n_;
};

class CarouselTest : public ::testing::Test {
 protected:
  // Hands out pointers into the fixture's own array; the controls are locals of the tests and so
  // die before the widgets do.
  std::vector<NumWidget*> Widgets() { return {&w[0], &w[1], &w[2]}; }
  std::array<NumWidget, 3> w;
  RecordingSounds sounds;
};

TEST_F(CarouselTest, RightArrowMovesTheWindowToTheLastCandidateAndStops) {
  NumCtrl ctrl(Widgets(), 7);
  ObjectSelectionPanel panel;
  panel.Init(ctrl, sounds);
  panel.Change({});
  EXPECT_TRUE(panel.ArrowsShown());
  std::vector<int32_t> starts;
  for (int i = 0; i < 5; ++i) {
    panel.OnClickNext();
    starts.push_back(ctrl.CurrentObjectIndex());
  }
  // Seven candidates over three widgets leave 7 - 3 = 4 as the last start, so the fifth click
  // stays at 4. It still plays its sound, hence five sounds for four moves.
  EXPECT_EQ(starts, (std::vector<int32_t>{1, 2, 3, 4, 4}));
  // From start 4 the widgets show E, F and G.
  EXPECT_EQ(w[2].value, Num::G);
  EXPECT_EQ(sounds.played.size(), 5u);
}

TEST_F(CarouselTest, ExactlyAsManyCandidatesAsWidgetsNeverMoves) {
  NumCtrl ctrl(Widgets(), 3);
  ObjectSelectionPanel panel;
  panel.Init(ctrl, sounds);
  panel.Change({});
  EXPECT_FALSE(panel.ArrowsShown());
  panel.OnClickNext();
  // The last start is 3 - 3 = 0, so the first window is also the final one.
  EXPECT_EQ(ctrl.CurrentObjectIndex(), 0);
  // Read after the next click, so the comparison covers the previous click alone.
  const int redraws = ctrl.redraws;
  panel.OnClickPrevious();  // at the start: no redraw, the sound still plays
  EXPECT_EQ(ctrl.redraws, redraws);
  EXPECT_EQ(sounds.played.size(), 2u);
}

TEST_F(CarouselTest, AShrinkingListPullsTheWindowBack) {
  NumCtrl ctrl(Widgets(), 7);
  ctrl.Init();
  for (int i = 0; i < 4; ++i) ctrl.NextObject();
  ctrl.SetCount(5);
  // Four steps put the start at 4. With five candidates the last start is 5 - 3 = 2, so the window
  // moves back two and its first widget shows C.
  EXPECT_EQ(ctrl.CurrentObjectIndex(), 2);
  EXPECT_EQ(w[0].value, Num::C);
}

TEST_F(CarouselTest, FewerCandidatesThanWidgetsHideTheSpareWidgets) {
  NumCtrl ctrl(Widgets(), 2);
  ctrl.Init();
  EXPECT_TRUE(w[0].shown);
  EXPECT_TRUE(w[1].shown);
  EXPECT_FALSE(w[2].shown);
  EXPECT_FALSE(w[2].value.has_value());
  // With two candidates for three widgets there is nowhere to move. The empty list that follows
  // must then hide the two widgets still in use.
  ctrl.NextObject();
  ctrl.SetCount(0);
  for (auto& widget : w) EXPECT_FALSE(widget.shown);
}

TEST(SelectionParam, AddRefusesARepeatAndSetReplaces) {
  ObjectSelectionParam p;
  p.Add("x", 1).Set("x", 2);
  EXPECT_EQ(p.Get<int>("x"), 2);
  // Add refuses a key that is present whatever its value, so a caller that means to overwrite has
  // to use Set.
  EXPECT_THROW(p.Add("x", 3), std::invalid_argument);
  EXPECT_THROW(p.Get<int>("missing"), std::invalid_argument);
}

// ---- skins --------------------------------------------------------------------------------------------

class SkinSelectionTest : public PetFixture {
 protected:
  void SetUp() override {
    PetFixture::SetUp();
    InitPet();
    // The pet and the skin helper get the same view, so a try-on and a real change show up on the
    // same parts.
    meta->GetPet().SetPetView(&view);
    // Only three skins are in this table, yet the tests expect seven in the carousel: the
    // candidates do not come from here.
    table.Load(pet_content::ParseSkins(R"({"Collection": [{"Type": "NoSkin"},
      {"Type": "Adept", "Nodes": [{"PartName": "Head", "SpriteName": "hat"}]},
      {"Type": "Shaman", "Nodes": [{"PartName": "Body", "SpriteName": "robe"}]}]})"));
    helper.Init(view, table, sprites, frame);
    ChestsManager::ChestContentGroup group;
    group.AddEntry({Item(ItemType::PetSkin, "Leperchaun", 1), 5});
    // Level 0 stands for no unlock by level. Leperchaun then falls back to the chest group above,
    // while Artist and TheKing are left with no way at all.
    unlocks.Init({group}, [](PetSkinType s) {
      if (s == PetSkinType::Adept) return int64_t{40};
      if (s == PetSkinType::Aristocrat) return int64_t{12};
      if (s == PetSkinType::Shaman) return int64_t{6};
      return int64_t{0};
    });
    ctrl = std::make_unique<SkinSelectionCtrl>(
        std::vector<IPetSkinWidget*>{&w[0], &w[1], &w[2]}, panel, *player, helper, *meta, unlocks,
        [this] { ++finished; }, [this] { ++lockedTaps; });
    ctrl->SetAnalyticsHelper(&analytics);
    panel.Init(*ctrl, sounds);
  }
  // Hands over the skin from the model, not from the view, so a skin that was only tried on is not
  // taken for the current one.
  void Open() {
    ObjectSelectionParam p;
    p.Add(SkinSelectionCtrl::ParNameCurrentSkin, meta->GetPet().CurrentSkin());
    panel.Change(p);
    panel.Show();
  }
  // The last argument marks the skin as new, which the apply test relies on.
  void Grant(PetSkinType s) { player->Inventory().PetSkinItemMngr().AddItem(s, 1, true); }

  FakePetView view;
  PetSkinTable table;
  NamingPetSpriteProvider sprites;
  QueuedEndOfFrame frame;
  PetSkinHelper helper;
  PetSkinUnlockManager unlocks;
  ObjectSelectionPanel panel;
  std::array<HeadlessPetSkinWidget, 3> w;
  std::unique_ptr<SkinSelectionCtrl> ctrl;
  int finished = 0, lockedTaps = 0;
};

TEST_F(SkinSelectionTest, OwnedFirstThenLockedByLevelThenChestThenNoWay) {
  Open();
  // NoSkin leads as owned. The level skins follow by rising level, 6, 12 and 40, then the chest
  // skin, then the two that cannot be unlocked.
  EXPECT_EQ(ctrl->SelectableObjects(),
            (std::vector{PetSkinType::NoSkin, PetSkinType::Shaman, PetSkinType::Aristocrat, PetSkinType::Adept,
                         PetSkinType::Leperchaun, PetSkinType::Artist, PetSkinType::TheKing}));
  EXPECT_FALSE(w[0].Locked);  // NoSkin is never locked
  EXPECT_TRUE(w[0].Selected);
  EXPECT_TRUE(w[1].Locked);
  EXPECT_EQ(w[1].Preview.Name, "Preview_locked");
  EXPECT_EQ(w[1].UnlockInfo, 6);
  Grant(PetSkinType::Adept);
  Open();
  // Once owned, Adept moves from index 3 to index 1, ahead of every locked skin.
  EXPECT_EQ(ctrl->SelectableObjects()[1], PetSkinType::Adept);
  EXPECT_EQ(analytics.Count("skin_dialog"), 2);
}

TEST_F(SkinSelectionTest, NoWayToUnlockShowsTheLockAndNoUnlockInfo) {
  Open();
  // Seven skins over three widgets: four steps reach the last window, which holds Leperchaun,
  // Artist and TheKing.
  for (int i = 0; i < 4; ++i) panel.OnClickNext();
  ASSERT_EQ(w[2].Type(), PetSkinType::TheKing);
  EXPECT_TRUE(w[2].Locked);
  EXPECT_FALSE(w[2].UnlockInfo.has_value());
  EXPECT_EQ(w[0].UnlockInfo, PetSkinUnlockManager::RewardBoxConstant);  // Leperchaun: chests only
  EXPECT_FALSE(w[1].UnlockInfo.has_value());
}

TEST_F(SkinSelectionTest, TryOnThenCancelPutsTheViewBackAndSavesNothing) {
  Grant(PetSkinType::Adept);
  Open();
  // Adept is the only owned skin besides NoSkin, so it sits in the second widget.
  panel.OnWidgetClicked(w[1]);
  EXPECT_EQ(view.Part("Head").Children.size(), 1u);  // worn on the view
  EXPECT_TRUE(w[1].Selected);
  EXPECT_EQ(meta->GetPet().CurrentSkin(), PetSkinType::NoSkin);  // not on the model
  panel.OnClickCancelButton();
  EXPECT_TRUE(view.Part("Head").Children.empty());
  EXPECT_EQ(env->FilePlayer().PlayerPetData->SelectedSkin, PetSkinType::NoSkin);
  EXPECT_EQ(analytics.Count("skin_changed"), 0);
  // The finish callback runs on cancel too, not just on apply.
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(panel.Shown());
}

TEST_F(SkinSelectionTest, ApplyWearsAndSavesTheSkinAndClearsItsNewMark) {
  Grant(PetSkinType::Adept);
  Open();
  panel.OnWidgetClicked(w[1]);
  panel.OnClickApplyButton();
  EXPECT_EQ(meta->GetPet().CurrentSkin(), PetSkinType::Adept);
  EXPECT_EQ(env->FilePlayer().PlayerPetData->SelectedSkin, PetSkinType::Adept);
  ASSERT_TRUE(analytics.Last("skin_changed"));
  // The second field tells whether the skin was new. It is "true" although the mark is gone
  // afterwards, so it has to be read before the mark is cleared.
  EXPECT_EQ(analytics.Last("skin_changed")->Body[1].second, "true");
  EXPECT_FALSE(player->HasNewPetSkin());
  Open();
  panel.OnWidgetClicked(w[0]);
  panel.OnClickApplyButton();
  EXPECT_EQ(analytics.Last("skin_changed")->Body[1].second, "false");  // NoSkin is never new
}

TEST_F(SkinSelectionTest, TappingALockedSkinOnlyCallsBack) {
  Open();
  panel.OnWidgetClicked(w[1]);
  EXPECT_EQ(lockedTaps, 1);
  EXPECT_TRUE(w[0].Selected);
  EXPECT_TRUE(view.Part("Body").Children.empty());
}

TEST_F(SkinSelectionTest, ReopeningKeepsTheWindowWhereItWas) {
  Open();
  panel.OnClickNext();
  panel.OnClickNext();
  Open();
  // Opening rebuilds the list but does not reset the start index; two steps before, still 2 after.
  EXPECT_EQ(ctrl->CurrentObjectIndex(), 2);
}

}  // namespace
}  // namespace pet_test
