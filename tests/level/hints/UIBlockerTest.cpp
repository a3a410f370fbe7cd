// The UI blocker: excepted elements are lifted above its panel where they
// stood, go back under their old parents at the same place on Unblock, and
// an element without a parent is refused with an error.

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "level/hints/HintTemplates.h"
#include "level/scenario/ScenarioHintFingerDisplayerHelper.h"
#include "level/scenario/UIBlocker.h"

namespace {

using engine::RectTransform;
using engine::Vector3;

class UIBlockerTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas_ = RectTransform::CreateObject("Canvas");
    canvas_->AddComponent<engine::Canvas>();
    auto& root = static_cast<RectTransform&>(canvas_->GetTransform());
    root.SetSizeDelta({360, 640});
    // A panel moved and scaled, as the HUD's are.
    panel_ = &static_cast<RectTransform&>(RectTransform::CreateObject("Panel", &root)->GetTransform());
    panel_->SetAnchoredPosition({40, -120});
    panel_->SetLocalScale({0.5f, 0.5f, 1});
    for (int i = 0; i < 2; ++i) {
      auto& element = static_cast<RectTransform&>(
          RectTransform::CreateObject(i == 0 ? "Play" : "Close", panel_)->GetTransform());
      element.SetAnchoredPosition({30.0f + 50 * i, 70});
      elements_.push_back(&element);
    }
    blocker_ = hints::BuildUIBlocker(root);
  }
  static void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
  }
  engine::GameObject* canvas_ = nullptr;
  RectTransform* panel_ = nullptr;
  std::vector<RectTransform*> elements_;
  UIBlocker* blocker_ = nullptr;
};

// Lifted before any frame has fitted the canvas to the screen (a scene's
// first steps), an element stands where it stood among its panel's elements
// once the screen is drawn, and goes back there.
TEST_F(UIBlockerTest, AnElementLiftedBeforeTheFirstFrameKeepsItsPlaceOnTheScreen) {
  // A fresh canvas's size, and a panel along the bottom of the screen.
  static_cast<RectTransform&>(canvas_->GetTransform()).SetSizeDelta({100, 100});
  panel_->SetAnchors({0.5f, 0}, {0.5f, 0});
  blocker_->Block();
  blocker_->Except(elements_[0]);
  canvas_->GetComponent<engine::Canvas>()->Prepare();
  const float step = 50 * panel_->LossyScale().x;
  ExpectNear(elements_[0]->Position(), elements_[1]->Position() - Vector3{step, 0, 0});
  blocker_->Unblock();
  EXPECT_NEAR(elements_[0]->AnchoredPosition().x, 30, 1e-3f);
  EXPECT_NEAR(elements_[0]->AnchoredPosition().y, 70, 1e-3f);
}

TEST_F(UIBlockerTest, ExceptedElementsKeepTheirWorldPlaceAboveThePanelAndGoBackOnUnblock) {
  // The canvas as a drawn frame has fitted it to the screen.
  canvas_->GetComponent<engine::Canvas>()->Prepare();
  const Vector3 play = elements_[0]->Position(), close = elements_[1]->Position();
  const Vector3 playScale = elements_[0]->LossyScale();
  blocker_->Block();
  blocker_->Except(elements_[0]);
  blocker_->Except(elements_[1]);
  EXPECT_TRUE(blocker_->IsBlocking());
  EXPECT_EQ(elements_[0]->Parent(), blocker_->exceptContainerTransform.Get());
  ExpectNear(elements_[0]->Position(), play);
  ExpectNear(elements_[1]->Position(), close);
  EXPECT_NEAR(elements_[0]->LossyScale().x, playScale.x, 1e-4f) << "same size on screen";
  blocker_->Unblock();
  EXPECT_FALSE(blocker_->IsBlocking());
  EXPECT_EQ(elements_[0]->Parent(), panel_);
  EXPECT_EQ(elements_[1]->Parent(), panel_);
  ExpectNear(elements_[0]->Position(), play);
  ExpectNear(elements_[1]->Position(), close);
  EXPECT_NEAR(elements_[0]->LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(UIBlockerTest, AnElementWithoutAParentIsRefused) {
  auto* loose = RectTransform::CreateObject("Loose");
  blocker_->Block();
  blocker_->Except(&loose->GetTransform());
  EXPECT_EQ(loose->GetTransform().Parent(), nullptr);
  EXPECT_EQ(blocker_->ExceptedCount(), 0u);
  EXPECT_TRUE(sink_->Contains("UIBlocker: Except transform must have a parent!"));
}

TEST_F(UIBlockerTest, BlockUIForgetsTheLastExceptionsFirst) {
  ScenarioHintFingerDisplayerHelper displayer(nullptr, nullptr, nullptr, blocker_, nullptr, nullptr);
  const std::vector<engine::Transform*> first{elements_[0]};
  displayer.BlockUI(&first);
  EXPECT_EQ(elements_[0]->Parent(), blocker_->exceptContainerTransform.Get());
  const std::vector<engine::Transform*> second{elements_[1]};
  displayer.BlockUI(7, &second);
  EXPECT_EQ(elements_[0]->Parent(), panel_) << "the earlier exception went back";
  EXPECT_EQ(elements_[1]->Parent(), blocker_->exceptContainerTransform.Get());
  EXPECT_EQ(displayer.UIBlokerSortingLayerID(), 7);
  displayer.ResetUIBlocker();
  EXPECT_EQ(elements_[1]->Parent(), panel_);
  EXPECT_EQ(displayer.UIBlokerSortingLayerID(), 0);
  EXPECT_FALSE(blocker_->IsBlocking());
}

}  // namespace
