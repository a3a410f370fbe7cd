// Every HUD widget on one portrait screen as the level shows them, to look
// at together (GAME_TEST_SHOTS=DIR: hud_layout_en, _fr, _ru).

#include <gtest/gtest.h>

#include <string>

#include "HudWidgetsSupport.h"
#include "engine/Resources.h"
#include "level/hud/CounterUI.h"
#include "level/hud/Exclamation.h"
#include "level/hud/GravityIndicator.h"
#include "level/hud/LevelShiftMoveWidget.h"
#include "level/hud/ScorePanel.h"

namespace {

using hudtest::HudTest;

// Draws the widgets together once per language and expects nothing by itself; the pictures are its
// result. Each pass sets the language, builds a fresh root with the widgets under it, gives them
// sample values, takes the shot and destroys the root. The language comes first because the
// counter reads its label when it is set up.
class HudLayoutTest : public HudTest {};

TEST_F(HudLayoutTest, Pictures) {
  for (LanguageISOCode code : hudtest::kLanguages) {
    Language(code);
    auto* root = engine::RectTransform::CreateObject("Hud", &Canvas());
    auto& area = static_cast<engine::RectTransform&>(root->GetTransform());
    // Anchors at opposite corners with no extra size stretch the root over the whole canvas.
    area.SetAnchors({0, 0}, {1, 1});
    area.SetSizeDelta({0, 0});
    engine::Transform& hud = root->GetTransform();
    engine::RectTransform* goals = hud::BuildGoalPanel(&hud);
    Place(*goals, {124, 596});
    const char* names[] = {"Timber", "Water", "Stone", "Sand"};
    for (int i = 0; i < 4; ++i) {
      RequiredResourceView* view = hud::BuildRequiredResourceView(
          goals->GetChild(i), engine::Resources::LoadSprite(std::string("Sprites/shapes/resource_") + names[i]));
      // The third goal is at zero and shows its mark, while the others show 10, 19 and 37.
      view->ShowRemain(i == 2 ? 0 : 10 + 9 * i, 0);
    }
    CounterUI& counter = Placed(hud::BuildCounterUI(&hud), {300, 590});
    counter.Init(common_);
    counter.SetStepCounter(17);
    Placed(hud::BuildScorePanel(&hud), {124, 548}).ShowScore(12450, 0);
    GravityIndicator& gravity = Placed(hud::BuildGravityIndicator(&hud), {300, 520});
    gravity.OnInited(GravityDirect::Left, true);
    gravity.gravityImageFill->Image()->SetFillAmount(0.6f);
    LevelShiftMoveWidget& shift = Placed(hud::BuildShiftMoveWidget(&hud), {320, 130});
    Frames(1);
    shift.Init(nullptr);
    shift.ShowProgress(0.7f);
    ExclamationCtrl& combo = Placed(hud::BuildExclamationCtrl(&hud), {180, 330});
    combo.ShowComboExclamation(4);
    // Far enough into the exclamation's show, which lasts about a second, to have it in the
    // picture.
    Seconds(0.4);
    Shot("hud_layout_" + framework::EnumToString(code));
    // The widgets hang under this root, so they go with it before the next language is drawn.
    engine::Destroy(root);
    Frames(1);
  }
}

}  // namespace
