// Each tutorial's step over its shipped level on the drawn board and HUD, in
// each language (GAME_TEST_SHOTS=DIR: tutorial_<step>_<lang>.png): the bubble
// and its text, the finger and the dimmed board with its openings.

#include <gtest/gtest.h>

#include <string>

#include "board_view/BoardOverlays.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "items/Item.h"
#include "engine/render/DrawSystem.h"
#include "engine/ui/Canvas.h"
#include "level/hints/HintFingerCtrl.h"
#include "level/hints/HintFingerOverHud.h"
#include "level/hud/LevelUIManager.h"
#include "level/hud/RequiredResourceView.h"
#include "level/scenario/ScenarioHintDialog.h"
#include "level/scenario/ScenarioManager.h"
#include "tests/support/DrawnScene.h"

namespace {

using Place = LanguageManager::TextPlace;

engine::Rect ScreenRect(engine::Transform& t) {
  engine::Vector3 c[4];
  static_cast<engine::RectTransform&>(t).GetWorldCorners(c);
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x), std::abs(c[2].y - c[0].y)};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  constexpr float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.XMax() <= outer.XMax() + e &&
         inner.YMax() <= outer.YMax() + e;
}

class TutorialPictures : public drawn_scene::DrawnSceneTest, public ::testing::WithParamInterface<LanguageISOCode> {
 protected:
  bool Draws() const override { return true; }
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
  std::string Lang() const { return framework::EnumToString(GetParam()); }
  LevelScenarioHud& Presenter() { return Parts().DrawnHud->TutorialPresenter(); }
  ScenarioHintDialog& Bubble() { return *Presenter().Displayer().Dialog(); }

  // Loads the level and steps until its scenario shows the bubble with that text.
  void OpenAt(int64_t levelId, Place place, std::optional<std::vector<SuperBundleType>> bundles = std::nullopt) {
    LanguageManager::GetInstance().SetLanguage(GetParam(), false);
    framework::AnimationManager::Instance().SetAnimationSpeed(drawn_scene::Speed::Normal, false);
    engine::Random::Seed(11);
    auto& current = CurrentLevel::GetInstance();
    current.Clear();
    current.Change(ZoneLevel(levelId), &Player::GetInstance().Inventory().SuperBundleMngr(), std::move(bundles),
                   nullptr);
    ASSERT_TRUE(engine::SceneManager::LoadScene(level_scene::kSceneName));
    Step(2);
    ASSERT_TRUE(level_scene::Current() && Parts().DrawnHud);
    ASSERT_TRUE(WaitFor(place)) << "no bubble of " << framework::EnumToString(place);
  }
  // The king levels that teach a boost show its button, though a king level
  // has no boosts otherwise: the player has something to tap.
  void ExpectButtonToTap(item_subtypes::BoostType type) {
    LevelBoostWidget* widget = Parts().DrawnHud->BoostWidget(type);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->GetGameObject().ActiveInHierarchy());
  }
  bool WaitFor(Place place) {
    for (int i = 0; i < 3000; ++i) {
      ScenarioHintDialog* bubble = Presenter().Displayer().Dialog();
      if (bubble && bubble->GetGameObject().ActiveSelf() && bubble->Text() == LanguageManager::GetInstance().GetText(place, true))
        return true;
      Step();
    }
    return false;
  }
  // Lets the finger and the fade move, checks the bubble and writes the picture.
  void Picture(const std::string& step, bool mustFit = true) {
    Step(40);
    ASSERT_TRUE(Bubble().Layout());
    if (mustFit) {
      // The frame and the character on the screen (the fitting's margin may not be).
      const engine::Rect screen{0, 0, kWidth, kHeight};
      EXPECT_TRUE(Inside(ScreenRect(*Bubble().frame), screen)) << step << ": the bubble leaves the screen";
      for (engine::Image* character : {Bubble().leftCharacterImageView.Get(), Bubble().rightCharacterImageView.Get()})
        if (character && character->GetGameObject().ActiveInHierarchy() && character->GetSprite()) {
          EXPECT_TRUE(Inside(ScreenRect(character->GetTransform()), screen)) << step << ": the character leaves the screen";
        }
    }
    Shot("tutorial_" + step + "_" + Lang());
  }
  LevelGameCtrl& TheCtrl() { return Ctrl(); }
};

TEST_P(TutorialPictures, Match) {
  OpenAt(0, Place::T_REQUIRED_RESOURCES_TAPE);
  Picture("match_goal");
  // The goal's count stays in sight: neither the bubble nor its pointer lies over it.
  RequiredResourceView* goal = Parts().DrawnHud->GoalView(ShapeType::Sand);
  ASSERT_TRUE(goal && goal->counterTextView);
  const engine::Rect count = ScreenRect(goal->counterTextView->GetTransform());
  EXPECT_FALSE(Overlap(count, ScreenRect(*Bubble().frame))) << "the bubble covers the goal's count";
  for (engine::RectTransform* cursor : Bubble().cursorViews)
    if (cursor && cursor->GetGameObject().ActiveInHierarchy()) {
      EXPECT_FALSE(Overlap(count, ScreenRect(*cursor))) << "the bubble's pointer covers the goal's count";
    }
  Presenter().AllScreenClickButton()->OnClick().Invoke();
  ASSERT_TRUE(WaitFor(Place::T_MATCH_COLLECT_HINT));
  EXPECT_TRUE(Presenter().HintFinger()->IsSwapping());
  auto* overlay = dynamic_cast<GridShadowOverlayCtrl*>(Presenter().ShadowOverlay());
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->CellMask(3, 2)->GetGameObject().ActiveSelf());
  EXPECT_TRUE(overlay->CellMask(4, 3)->GetGameObject().ActiveSelf()) << "the match's other pieces are shown";
  Picture("match_swap");
  // The finger over the HUD shows again on later rounds of its loop, as a
  // player who looks a few seconds later sees it.
  HintFingerOverHud* over = Presenter().FingerOverHud();
  ASSERT_NE(over, nullptr);
  Step(70);
  int shown = 0;
  for (int i = 0; i < 70; ++i, Step())
    if (over->Picture()->GetGameObject().ActiveInHierarchy() && over->Picture()->GetColor().a > 0.5f) ++shown;
  EXPECT_GT(shown, 20) << "the finger is gone after its first round";
}

TEST_P(TutorialPictures, Shift) {
  OpenAt(1, Place::T_SHIFT_SELECT);
  Picture("shift_button");
  TheCtrl().ShiftCtrl().Activate();
  ASSERT_TRUE(WaitFor(Place::T_SHIFT_MOVE));
  Picture("shift_move");
}

// Where a unit of the frame's draw order stands; -1 when it is not drawn.
int DrawIndex(const engine::DrawList& list, const engine::Canvas* canvas, const engine::Renderer* renderer) {
  for (std::size_t i = 0; i < list.units.size(); ++i) {
    const engine::DrawUnit& u = list.units[i];
    if ((canvas && u.canvas == canvas) || (renderer && u.renderer == renderer)) return static_cast<int>(i);
  }
  return -1;
}

// The finger taps the add-moves button: it is drawn over the HUD's canvases
// that hold the button, where the finger of the board's world stands.
TEST_P(TutorialPictures, AddMoves) {
  OpenAt(2, Place::T_MOLLY_HINT);
  Picture("add_moves");
  HintFingerCtrl* finger = Presenter().HintFinger();
  HintFingerOverHud* over = Presenter().FingerOverHud();
  ASSERT_TRUE(finger && over);
  ASSERT_TRUE(finger->IsTapping());
  ASSERT_TRUE(over->Picture()->GetGameObject().ActiveInHierarchy()) << "the finger shows above the HUD";
  const engine::DrawList list = engine::DrawSystem::Collect();
  const int fingerAt = DrawIndex(list, over->OwnCanvas(), nullptr);
  ASSERT_GE(fingerAt, 0);
  EXPECT_EQ(DrawIndex(list, nullptr, finger->SpriteRenderer()), -1) << "the world's finger is not drawn twice";
  auto* button = Parts().DrawnHud->BoostWidget(item_subtypes::BoostType::AddMoves);
  ASSERT_NE(button, nullptr);
  int hudCanvases = 0;
  for (engine::Transform* t = &button->GetTransform(); t; t = t->Parent())
    if (auto* canvas = t->GetGameObject().GetComponent<engine::Canvas>()) {
      const int at = DrawIndex(list, canvas, nullptr);
      if (at < 0) continue;
      ++hudCanvases;
      EXPECT_LT(at, fingerAt) << "a canvas holding the button is drawn over the finger";
    }
  EXPECT_GT(hudCanvases, 0);
  // The picture covers the button, as the finger tapping it does.
  const engine::Rect picture = ScreenRect(over->Picture()->GetTransform());
  const engine::Rect target = ScreenRect(button->GetTransform());
  const bool overlaps = picture.x < target.XMax() && target.x < picture.XMax() && picture.y < target.YMax() &&
                        target.y < picture.YMax();
  EXPECT_TRUE(overlaps) << "the finger is on the button";
  EXPECT_GT(over->Picture()->GetColor().a, 0.5f);
  // Gone with the finger.
  finger->Kill();
  Step();
  EXPECT_FALSE(over->Picture()->GetGameObject().ActiveInHierarchy());
}

TEST_P(TutorialPictures, Pinned) {
  OpenAt(5, Place::T_PINNED_CELL_HINT);
  Picture("pinned");
}

TEST_P(TutorialPictures, SuperBundle) {
  Player::GetInstance().SetItem(ItemUtils::GenerateItem(SuperBundleType::ScotchXFirework, 1));
  OpenAt(7, Place::T_SUPER_HINT_SIMPLE, std::vector<SuperBundleType>{SuperBundleType::ScotchXFirework});
  Picture("super_element");
}

TEST_P(TutorialPictures, RailsSuperBundle) {
  Player::GetInstance().SetItem(ItemUtils::GenerateItem(SuperBundleType::RailsXPropeller, 1));
  OpenAt(10008, Place::T_SUPER_HINT_SIMPLE, std::vector<SuperBundleType>{SuperBundleType::RailsXPropeller});
  Picture("rails_super_element");
}

TEST_P(TutorialPictures, Dynamite) {
  OpenAt(10, Place::T_JOE_BOOST_SELECT);
  ExpectButtonToTap(item_subtypes::BoostType::Dynamite);
  Picture("dynamite_button");
  TheCtrl().OnClickItemWidgetBoost(item_subtypes::BoostType::Dynamite);
  ASSERT_TRUE(WaitFor(Place::T_JOE_SHAPE_SELECT));
  Picture("dynamite_target");
}

TEST_P(TutorialPictures, GetResources) {
  OpenAt(11, Place::T_BILL_BOOST_SELECT);
  ExpectButtonToTap(item_subtypes::BoostType::GetResources);
  Picture("get_resources_button");
  TheCtrl().OnClickItemWidgetBoost(item_subtypes::BoostType::GetResources);
  ASSERT_TRUE(WaitFor(Place::T_BILL_SHAPE_SELECT));
  Picture("get_resources_target");
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialPictures,
                         ::testing::Values(LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru),
                         [](const auto& info) { return framework::EnumToString(info.param); });

}  // namespace
