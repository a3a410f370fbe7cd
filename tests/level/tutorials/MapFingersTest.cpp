// The finger displayer's map sequences: the first level's widget and the
// guide stay reachable over the blocked interface while the finger taps the
// widget's number; the quest button the same way.

#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "level/hints/HintFingerCtrl.h"
#include "level/hints/HintTemplates.h"
#include "level/scenario/ScenarioHintFingerDisplayerHelper.h"
#include "level/scenario/UIBlocker.h"

namespace {

using engine::RectTransform;

class MapFingersTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* canvas = RectTransform::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    root_ = &static_cast<RectTransform&>(canvas->GetTransform());
    root_->SetSizeDelta({360, 640});
    widget_ = Part("LevelWidget", root_, {60, -200});
    number_ = Part("Number", widget_, {0, 20});
    guide_ = Part("Guide", root_, {120, -260});
    quest_ = Part("QuestButton", root_, {-140, 280});
    blocker_ = hints::BuildUIBlocker(*root_);
    finger_ = hints::BuildHintFinger(root_, 40, 0);
    displayer_ = std::make_unique<ScenarioHintFingerDisplayerHelper>(finger_, nullptr, nullptr, blocker_, nullptr,
                                                                     nullptr);
  }
  static RectTransform* Part(const char* name, engine::Transform* parent, engine::Vector2 at) {
    auto& part = static_cast<RectTransform&>(RectTransform::CreateObject(name, parent)->GetTransform());
    part.SetSizeDelta({40, 40});
    part.SetAnchoredPosition(at);
    return &part;
  }
  bool Lifted(engine::Transform* part) const { return part->Parent() == blocker_->exceptContainerTransform.Get(); }

  RectTransform *root_ = nullptr, *widget_ = nullptr, *number_ = nullptr, *guide_ = nullptr, *quest_ = nullptr;
  UIBlocker* blocker_ = nullptr;
  HintFingerCtrl* finger_ = nullptr;
  std::unique_ptr<ScenarioHintFingerDisplayerHelper> displayer_;
};

TEST_F(MapFingersTest, TheFirstLevelsWidgetAndTheGuideStayReachableAndTheFingerTapsTheNumber) {
  // The map as a drawn frame has fitted it to the screen.
  root_->GetGameObject().GetComponent<engine::Canvas>()->Prepare();
  const engine::Vector3 widgetAt = widget_->Position();
  displayer_->ShowFirstLevelHintFinger(widget_, number_, guide_);
  EXPECT_TRUE(blocker_->IsBlocking());
  EXPECT_TRUE(Lifted(widget_));
  EXPECT_TRUE(Lifted(guide_));
  EXPECT_FALSE(Lifted(quest_));
  EXPECT_NEAR(widget_->Position().x, widgetAt.x, 1e-3f) << "lifted where it stood";
  EXPECT_TRUE(finger_->IsTapping());

  // A map without its guide: the widget alone.
  displayer_->ShowFirstLevelHintFinger(widget_, nullptr, nullptr);
  EXPECT_TRUE(Lifted(widget_));
  EXPECT_FALSE(Lifted(guide_)) << "the last block's exceptions are forgotten";
  EXPECT_TRUE(finger_->IsTapping());

  displayer_->ResetHintFinger();
  EXPECT_FALSE(blocker_->IsBlocking());
  EXPECT_FALSE(Lifted(widget_));
  EXPECT_FALSE(finger_->IsTapping());
}

TEST_F(MapFingersTest, TheQuestButtonAloneStaysReachable) {
  displayer_->ShowHintBookHintFinger(quest_);
  EXPECT_TRUE(blocker_->IsBlocking());
  EXPECT_TRUE(Lifted(quest_));
  EXPECT_FALSE(Lifted(widget_));
  EXPECT_TRUE(finger_->IsTapping());
}

}  // namespace
