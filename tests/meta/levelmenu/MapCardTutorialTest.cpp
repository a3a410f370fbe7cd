// The level card's super-bundle tutorial on the map: the map's presenter
// lends the bundle, holds the card but for the bundle and the close button
// while the finger taps the bundle above the card, moves the finger to play
// once it is chosen, and gives everything back when the card closes.
// Pictures (GAME_TEST_SHOTS=DIR): map_card_tutorial_bundle_<lang>, map_card_tutorial_play_<lang>.

#include <algorithm>

#include "RoadSupport.h"
#include "engine/Input.h"
#include "engine/render/DrawSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "level/hints/HintFingerCtrl.h"
#include "level/hints/HintFingerOverHud.h"
#include "level/scenario/ScenarioHintDialog.h"
#include "level/scenario/UIBlocker.h"
#include "meta/levelmenu/LevelCardPanel.h"
#include "items/AnalyticsHelper.h"

namespace road_test {
namespace {

using S = SuperBundleType;

engine::Rect ScreenRect(engine::Transform& t) {
  engine::Vector3 c[4];
  static_cast<engine::RectTransform&>(t).GetWorldCorners(c);
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x), std::abs(c[2].y - c[0].y)};
}
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

class MapCardTutorial : public RoadTest, public ::testing::WithParamInterface<LanguageISOCode> {
 protected:
  bool Draws() const override { return true; }
  std::string Lang() const { return framework::EnumToString(GetParam()); }

  level_menu::MapTutorialPresenter& Presenter() { return *UI().TutorialPresenter(); }
  level_menu::LevelCardPanel& Card() { return *UI().levelCardPanel; }
  HintFingerOverHud& Finger() { return *Presenter().FingerPicture(); }
  bool Blocking() { return Presenter().Displayer().Blocker()->IsBlocking(); }
  int32_t Bundles(S type) {
    return Player::GetInstance().Inventory().SuperBundleMngr().GetItemCountWTemporaty(ItemSubtype{type});
  }
  // A player's tap on the screen.
  void TapAt(engine::Transform& part) {
    const engine::Vector2 at = ScreenRect(part).Center();
    engine::Input::EnqueuePointerDown(at);
    Step();
    engine::Input::EnqueuePointerUp(at);
    Step(20);
  }
  // The finger's picture is drawn after the card's canvas and lies on `target`.
  void ExpectFingerOver(engine::Transform& target) {
    ASSERT_TRUE(Finger().Picture()->GetGameObject().ActiveInHierarchy());
    const engine::DrawList list = engine::DrawSystem::Collect();
    int card = -1, finger = -1;
    for (std::size_t i = 0; i < list.units.size(); ++i) {
      if (list.units[i].canvas == Card().canvas.Get()) card = static_cast<int>(i);
      if (list.units[i].canvas == Finger().OwnCanvas()) finger = static_cast<int>(i);
    }
    ASSERT_GE(card, 0);
    EXPECT_GT(finger, card) << "the finger is drawn over the card";
    EXPECT_TRUE(Overlap(ScreenRect(Finger().Picture()->GetTransform()), ScreenRect(target)));
  }
};

TEST_P(MapCardTutorial, TheFingerLeadsFromTheLentBundleToPlay) {
  LanguageManager::GetInstance().SetLanguage(GetParam(), false);
  auto& ui = OpenMap();
  ASSERT_NE(ui.TutorialPresenter(), nullptr);
  AnalyticsHelper::GetInstance().ClearRecorded();
  ASSERT_EQ(Bundles(S::PropellerXPropeller), 0);
  // Level 15, where the propeller bundle unlocks.
  ui.ShowLevelCard(ZoneLevel(10004), false);
  Step(40);
  ASSERT_TRUE(Card().GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(Bundles(S::PropellerXPropeller), 1) << "one bundle lent";
  auto* bundle = Card().GetSuperBundleWidgetRectTransformView(S::PropellerXPropeller);
  ASSERT_NE(bundle, nullptr);
  EXPECT_TRUE(Blocking());
  EXPECT_TRUE(Presenter().Displayer().Finger()->IsTapping());
  ExpectFingerOver(bundle->GetTransform());
  ScenarioHintDialog* bubble = Presenter().Displayer().Dialog();
  ASSERT_TRUE(bubble->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(bubble->Text(), LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::T_SUPERBUNDLE_HINT, true));
  const engine::Rect screen{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
  const engine::Rect frame = ScreenRect(*bubble->frame);
  EXPECT_TRUE(frame.x >= -0.5f && frame.y >= -0.5f && frame.XMax() <= screen.XMax() + 0.5f &&
              frame.YMax() <= screen.YMax() + 0.5f)
      << "the bubble is fitted into the screen";
  bool shown = false;
  for (const auto& e : AnalyticsHelper::GetInstance().RecordedEvents())
    if (e.Name == "tutorial_shown")
      if (const auto* name = e.Body.TryGet("TutorialName"))
        shown |= std::get<AnalyticsEnumValue>(*name).Name == "SuperBundleSelection";
  EXPECT_TRUE(shown);
  Shot("map_card_tutorial_bundle_" + Lang());

  // The play button is under the blocker until the bundle is chosen.
  TapAt(Card().PlayButtonView->GetTransform());
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), menus::LevelMenuSceneName);
  EXPECT_TRUE(Card().GetGameObject().ActiveInHierarchy());
  TapAt(bundle->GetTransform());
  EXPECT_FALSE(bubble->GetGameObject().ActiveInHierarchy()) << "the bubble goes with the choice";
  ExpectFingerOver(Card().PlayButtonView->GetTransform());
  Shot("map_card_tutorial_play_" + Lang());

  Card().OnClickClose();
  Step(40);
  EXPECT_FALSE(Blocking());
  EXPECT_FALSE(Finger().Picture()->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(Bundles(S::PropellerXPropeller), 0) << "the lent bundle is taken back";
}

INSTANTIATE_TEST_SUITE_P(Languages, MapCardTutorial,
                         ::testing::Values(LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru),
                         [](const auto& info) { return framework::EnumToString(info.param); });

// A card tutorial whose bundle the level does not offer stays away: its
// finger would keep the card with play out of reach.
TEST_F(RoadTest, ACardTutorialOfABundleTheLevelDoesNotOfferShowsNothing) {
  auto& ui = OpenMap();
  auto level = MapLevel(1);
  ASSERT_EQ(level->Id(), 1);
  ASSERT_FALSE(level->Data()->AvailableSuperBundleTypes.contains(S::ScotchXFirework));
  ui.ShowLevelCard(level, false);
  Step(40);
  EXPECT_FALSE(ui.TutorialPresenter()->Displayer().Blocker()->IsBlocking());
  EXPECT_FALSE(ui.TutorialPresenter()->Displayer().Finger()->IsTapping());
  EXPECT_EQ(Player::GetInstance().Inventory().SuperBundleMngr().GetItemCountWTemporaty(ItemSubtype{S::ScotchXFirework}),
            0);
  EXPECT_TRUE(ui.levelCardPanel->IsPlayButtonInteractable());
}

}  // namespace
}  // namespace road_test
