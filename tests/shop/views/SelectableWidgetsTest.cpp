// The selectable widgets: the boost-pack widget's tap clip, settle step and
// availability pictures; the super-bundle widget's allowability, availability,
// selection and change; the owners' press-and-click flow through real taps;
// and a picture of both (GAME_TEST_SHOTS=DIR: selectable_widgets).

#include <gtest/gtest.h>

#include <vector>

#include "ShopViewsTestSupport.h"
#include "engine/motion/Animator.h"
#include "shop/views/SelectableWidgets.h"

namespace {

using namespace shop_views;
using BoostType = BoostsManager::BoostType;
namespace templates = SelectableWidgetTemplates;

// The boost dialog's way: press animates, release settles, a click selects
// the clicked widget and deselects the others.
class BoostDialog : public SelectableShopBoostWidget::IObserver {
 public:
  // A tap arrives as down, up, click. The press starts the clip, and the release asks for the
  // settle step before the click has changed any selection.
  void OnPointerDownItemWidget(SelectableShopBoostWidget& w) override { w.ShowSelectionAnimation(); }
  void OnPointerUpItemWidget(SelectableShopBoostWidget& w) override { w.ShowSelectionAfterAnimationsDone(); }
  void OnClickItemWidget(SelectableShopBoostWidget& clicked) override {
    for (SelectableShopBoostWidget* w : widgets) {
      // SetSelected changes the flag and leaves the pictures alone, so each widget is also asked
      // to settle. Asking all of them is what clears the picture of the one selected before.
      w->SetSelected(w == &clicked);
      w->ShowSelectionAfterAnimationsDone();
    }
  }
  void OnClickItemWidgetCounter(SelectableShopBoostWidget&) override {}
  // Borrowed pointers, added by BoostPack as each widget is made. A widget missing from this list
  // would not be deselected by a click on another.
  std::vector<SelectableShopBoostWidget*> widgets;
};

// Empty on purpose: the bundle tests call the widgets directly and send no taps.
class NoBundleReports : public SelectableSuperBundleWidget::IObserver {
 public:
  void OnPointerDownItemWidget(SelectableSuperBundleWidget&) override {}
  void OnPointerUpItemWidget(SelectableSuperBundleWidget&) override {}
  void OnClickItemWidget(SelectableSuperBundleWidget&) override {}
  void OnClickItemWidgetCounter(SelectableSuperBundleWidget&) override {}
};

class SelectableWidgetsTest : public shopviews_test::ShopViewsTest {
 protected:
  void SetUp() override {
    ShopViewsTest::SetUp();
  }
  SelectableShopBoostWidget* BoostPack(float x, int count) {
    auto* w = framework::ViewTemplates::Instantiate<SelectableShopBoostWidget>(templates::SelectableShopBoostWidget,
                                                                               &CanvasRoot());
    PlaceAt(*w->SceneObject(), x, 360);
    w->Init(&dialog);
    const framework::SpriteState state = ScreenState(BoostType::AddMoves);
    w->Change(BoostType::AddMoves, state, std::to_string(count), true, true);
    // The owner writes the bundle itself, and a later Change leaves it as written.
    w->SetShopItemBundleType(ShopItemBundleType::boost_add_moves_3);
    dialog.widgets.push_back(w);
    return w;
  }
  SelectableSuperBundleWidget* Bundle(SuperBundleType type, float x) {
    auto* w = framework::ViewTemplates::Instantiate<SelectableSuperBundleWidget>(
        templates::SelectableSuperBundleWidget, &CanvasRoot());
    PlaceAt(*w->SceneObject(), x, 130);
    w->Init(&bundleReports);
    // This short form of Change leaves the bundle deselected and not interactable, so a test that
    // needs it available calls ShowAvailability(true) itself.
    w->Change(type, ScreenState(type));
    w->ShowCount(2);
    return w;
  }
  // The pictures are switched in two ways, by alpha and by the active flag. An image with alpha 0
  // may still be active, so Alpha and Shown answer different questions.
  static float Alpha(const framework::ImageView* v) { return v->ColorAlpha(); }
  static bool Shown(const framework::View* v) { return v->SceneObject()->ActiveSelf(); }
  static const engine::AnimationClip* Playing(const framework::View& v) {
    return v.animator->HasPlayback() && !v.animator->IsPlaybackDone() ? v.animator->PlaybackClip().get() : nullptr;
  }

  BoostDialog dialog;
  NoBundleReports bundleReports;
};

// ---- the boost-pack widget

TEST_F(SelectableWidgetsTest, BoostPackChangeKeepsTheBundleTheOwnerWrote) {
  SelectableShopBoostWidget* w = BoostPack(240, 3);
  EXPECT_EQ(w->ShopItemBundleType(), ShopItemBundleType::boost_add_moves_3);
  // A plain BoostWidget would look up boost_dynamite_1 here; this widget keeps boost_add_moves_3.
  w->Change(BoostType::Dynamite);
  EXPECT_EQ(w->ShopItemBundleType(), ShopItemBundleType::boost_add_moves_3);
}

TEST_F(SelectableWidgetsTest, BoostPackAvailabilityShowsItsPictures) {
  SelectableShopBoostWidget* w = BoostPack(240, 3);
  w->ShowAvailability(false);
  EXPECT_FALSE(w->Interactable());
  // One of the three pictures has alpha 1 and the other two 0; availability moves that 1 from the
  // disabled picture to the deselected one.
  EXPECT_EQ(Alpha(w->disabledImageView), 1);
  EXPECT_EQ(Alpha(w->deselectedImageView), 0);
  EXPECT_EQ(Alpha(w->selectedImageView), 0);
  w->SetSelected(true);
  w->ShowAvailability(true);
  EXPECT_TRUE(w->Interactable());
  EXPECT_EQ(Alpha(w->disabledImageView), 0);
  EXPECT_EQ(Alpha(w->deselectedImageView), 1);
  EXPECT_EQ(Alpha(w->selectedImageView), 0) << "the selected picture waits for ShowSelection";
}

TEST_F(SelectableWidgetsTest, APressAnimatesOnlyAWidgetNotYetSelected) {
  SelectableShopBoostWidget* w = BoostPack(240, 3);
  Frames(1);
  // The selected case goes first, while no clip has run, so a null result means that the press
  // started nothing.
  w->SetSelected(true);
  w->ShowSelectionAnimation();
  EXPECT_EQ(Playing(*w), nullptr);
  w->SetSelected(false);
  w->ShowSelectionAnimation();
  EXPECT_EQ(Playing(*w), w->tapSelectClip.get());
}

TEST_F(SelectableWidgetsTest, SettlingWaitsForTheTapClipThenShowsTheSelection) {
  SelectableShopBoostWidget* w = BoostPack(240, 3);
  w->ShowAvailability(true);
  Frames(1);
  w->ShowSelectionAnimation();
  Frames(3);
  ASSERT_LT(w->LocalScale().x, 1.0f) << "the tap clip shrinks the widget";
  w->SetSelected(true);
  // Called in the middle of the clip, so the selected picture must stay at 0 until the clip ends,
  // even though the flag is already set.
  w->ShowSelectionAfterAnimationsDone();
  EXPECT_EQ(Alpha(w->selectedImageView), 0);
  // Waits a full clip length although three frames have gone by, which carries the test past the
  // end of the clip and the settle step.
  Seconds(w->tapSelectClip->Length());
  EXPECT_EQ(Alpha(w->selectedImageView), 1);
  EXPECT_EQ(Alpha(w->deselectedImageView), 0);
  EXPECT_TRUE(engine::Approximately(w->LocalScale(), w->InitialLocalScale, 1e-4f));
  EXPECT_TRUE(engine::Approximately(w->selectedImageView->LocalScale(), {1, 1, 1}, 1e-4f));
  EXPECT_TRUE(engine::Approximately(w->counterTextButtonView->LocalPosition(),
                                    w->counterTextButtonView->InitialLocalPosition, 1e-4f));
  // Guards the position check above: if the initial position were the origin, a counter thrown
  // back to zero would pass unnoticed.
  EXPECT_NE(w->counterTextButtonView->InitialLocalPosition.x, 0) << "the counter stays on its corner";
}

TEST_F(SelectableWidgetsTest, WithNoClipPlayingTheSelectionShowsAtOnce) {
  SelectableShopBoostWidget* w = BoostPack(240, 3);
  w->SetSelected(true);
  w->ShowSelectionAfterAnimationsDone();
  // No frame runs between the call and this check, so the change must happen inside the call.
  EXPECT_EQ(Alpha(w->selectedImageView), 1);
}

TEST_F(SelectableWidgetsTest, TappingAPackSelectsItAndDeselectsTheOthers) {
  // Braced lists are evaluated left to right, so packs and dialog.widgets hold the widgets in the
  // same order.
  std::vector<SelectableShopBoostWidget*> packs = {BoostPack(90, 1), BoostPack(240, 3), BoostPack(390, 5)};
  for (auto* w : packs) w->ShowAvailability(true);
  Frames(1);
  Tap(240, 360);
  Seconds(0.5);
  EXPECT_FALSE(packs[0]->Selected());
  EXPECT_TRUE(packs[1]->Selected());
  EXPECT_EQ(Alpha(packs[1]->selectedImageView), 1);
  EXPECT_EQ(Alpha(packs[0]->selectedImageView), 0);
  // The second tap tests the change of choice: the middle pack loses its flag and its picture, and
  // the right one gains the picture.
  Tap(390, 360);
  Seconds(0.5);
  EXPECT_FALSE(packs[1]->Selected());
  EXPECT_EQ(Alpha(packs[1]->selectedImageView), 0);
  EXPECT_EQ(Alpha(packs[1]->deselectedImageView), 1);
  EXPECT_EQ(Alpha(packs[2]->selectedImageView), 1);
}

TEST_F(SelectableWidgetsTest, ResetPutsThePicturesBack) {
  SelectableShopBoostWidget* w = BoostPack(240, 3);
  w->SetSelected(true);
  // ShowSelection draws the state directly, without waiting for a clip, so the reset has a
  // selected picture to remove.
  w->ShowSelection();
  w->ResetInternals();
  EXPECT_EQ(Alpha(w->selectedImageView), 0);
  EXPECT_EQ(Alpha(w->deselectedImageView), 1);
  EXPECT_EQ(Alpha(w->disabledImageView), 0);
}

// ---- the super-bundle widget

TEST_F(SelectableWidgetsTest, AChangedBundleIsDeselectedAndNotInteractable) {
  SelectableSuperBundleWidget* w = Bundle(SuperBundleType::ScotchXFirework, 240);
  EXPECT_FALSE(w->Interactable());
  EXPECT_FALSE(w->Selected());
  EXPECT_EQ(Alpha(w->deselectedImageView), 1);
  // Super bundles have no shop bundle, so Undefined is the expected value here and not a sign of a
  // failed lookup.
  EXPECT_EQ(w->ShopItemBundleType(), ShopItemBundleType::Undefined);
  w->ShowAvailability(true);
  EXPECT_TRUE(w->Interactable());
}

TEST_F(SelectableWidgetsTest, ASelectedBundlePlaysTheDeselectClip) {
  SelectableSuperBundleWidget* w = Bundle(SuperBundleType::RailsXPropeller, 240);
  Frames(1);
  w->ShowSelectionAnimation();
  EXPECT_EQ(Playing(*w), w->tapSelectClip.get());
  // Lets the select clip run out first, so that the next press is judged by the flag alone.
  // Pressing a selected bundle plays the deselect clip, where a selected boost pack plays none.
  Seconds(0.5);
  w->SetSelected(true);
  w->ShowSelectionAnimation();
  EXPECT_EQ(Playing(*w), w->tapDeselectClip.get());
}

TEST_F(SelectableWidgetsTest, ADisallowedBundleShowsOnlyItsDisabledPictureAndIgnoresTheRest) {
  SelectableSuperBundleWidget* w = Bundle(SuperBundleType::PropellerXPropeller, 240);
  w->ShowAvailability(true);
  w->SetSelected(true);
  w->ShowSelection();
  w->ShowAllowability(false);
  // An ItemWidget that is not allowed disappears as a whole. This one stays in place to show its
  // disabled picture, and its button, counter and plus are hidden one by one.
  EXPECT_TRUE(w->SceneObject()->ActiveSelf()) << "the widget stays active";
  EXPECT_FALSE(w->Enabled());
  EXPECT_TRUE(Shown(w->disabledImageView));
  EXPECT_FALSE(Shown(w->buttonView));
  EXPECT_FALSE(Shown(w->counterTextButtonView));
  EXPECT_FALSE(Shown(w->plusButtonView));
  EXPECT_EQ(Alpha(w->deselectedImageView), 0);
  EXPECT_EQ(Alpha(w->selectedImageView), 0);
  w->ResetSelection();
  EXPECT_TRUE(w->Selected()) << "reset ignored while disallowed";
  w->ShowAvailability(false);
  EXPECT_FALSE(Shown(w->plusButtonView)) << "availability ignored while disallowed";
  EXPECT_TRUE(Shown(w->disabledImageView));
  // Allowing the bundle ends the state in which other calls are ignored. The availability call
  // after it is then obeyed, and the button is checked once both have run.
  w->ShowAllowability(true);
  w->ShowAvailability(true);
  EXPECT_FALSE(Shown(w->disabledImageView));
  EXPECT_TRUE(Shown(w->buttonView));
}

TEST_F(SelectableWidgetsTest, AnUnavailableBundleShowsThePlusInsteadOfTheCounter) {
  SelectableSuperBundleWidget* w = Bundle(SuperBundleType::ScotchXFirework, 240);
  w->ShowAvailability(false);
  EXPECT_TRUE(Shown(w->plusButtonView));
  EXPECT_FALSE(Shown(w->counterTextButtonView));
  EXPECT_EQ(Alpha(w->deselectedImageView), 1);
  // Drawing the selection touches the counter but leaves the plus alone, so the two can be on show
  // together after this call.
  w->ShowSelection();
  EXPECT_TRUE(Shown(w->counterTextButtonView)) << "a deselected bundle shows its counter again";
  EXPECT_TRUE(Shown(w->plusButtonView));
}

TEST_F(SelectableWidgetsTest, ASelectedBundleShowsTheCheckInsteadOfTheCounter) {
  SelectableSuperBundleWidget* w = Bundle(SuperBundleType::ScotchXFirework, 240);
  w->ShowAvailability(true);
  w->SetSelected(true);
  w->ShowSelection();
  EXPECT_TRUE(Shown(w->checkSignView));
  EXPECT_FALSE(Shown(w->counterTextButtonView));
  EXPECT_EQ(Alpha(w->selectedImageView), 1);
  // Clears the flag and redraws in one call: the check goes and the counter returns without a
  // separate ShowSelection.
  w->ResetSelection();
  EXPECT_FALSE(w->Selected());
  EXPECT_FALSE(Shown(w->checkSignView));
  EXPECT_TRUE(Shown(w->counterTextButtonView));
}

// ---- the picture

TEST_F(SelectableWidgetsTest, PictureOfBothWidgets) {
  std::vector<SelectableShopBoostWidget*> packs = {BoostPack(70, 1), BoostPack(185, 3), BoostPack(300, 5),
                                                   BoostPack(415, 10)};
  for (auto* w : packs) w->ShowAvailability(true);
  // The last pack is switched off after the loop has made all four available, so the picture holds
  // plain, selected and disabled packs side by side.
  packs[3]->ShowAvailability(false);
  packs[1]->SetSelected(true);
  packs[1]->ShowSelection();
  SelectableSuperBundleWidget* chosen = Bundle(SuperBundleType::ScotchXFirework, 90);
  chosen->ShowAvailability(true);
  chosen->SetSelected(true);
  chosen->ShowSelection();
  SelectableSuperBundleWidget* none = Bundle(SuperBundleType::PropellerXPropeller, 240);
  none->ShowCount(0);
  none->ShowAvailability(false);
  SelectableSuperBundleWidget* locked = Bundle(SuperBundleType::RailsXPropeller, 390);
  // The third bundle shows the disallowed state, next to a selected one and one with a count of 0.
  locked->ShowAllowability(false);
  Frames(2);
  Shot("selectable_widgets");
}

}  // namespace
