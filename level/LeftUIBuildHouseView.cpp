/*
 * Picks the house picture that matches the build progress and runs the timed parts of showing it.
 * StepBuildingCtrl turns progress into a step and remembers the last one, so a caller asks
 * IsChangeImage first and then takes GetCurrentImage. The routines look their images up again
 * after a wait, since an image may be gone by then.
 */
#include "level/LeftUIBuildHouseView.h"

#include "engine/Random.h"
#include "engine/Resources.h"
#include "framework/animation/AnimationManager.h"

using StepBuildingCtrl = LeftUIBuildHouseView::StepBuildingCtrl;

// Keys and sprites share an index. The step search stops at the first larger key, so the map has
// to yield its keys in ascending order.
void StepBuildingCtrl::Init(const framework::OrderedMap<float, std::string>& map) {
  currentStep_ = 0;
  direct_ = 0;
  countSteps_ = static_cast<int32_t>(map.size());
  sprites_.clear();
  progressKeys_.clear();
  for (const auto& [progress, fileName] : map) {
    sprites_.push_back(engine::Resources::LoadSprite(fileName));
    progressKeys_.push_back(progress);
  }
}

void StepBuildingCtrl::Reset() {
  currentStep_ = 0;
  direct_ = 0;
}

int32_t StepBuildingCtrl::GetStepFromProgress(float progress) const {
  int32_t counted = 0;
  for (float key : progressKeys_) {
    if (key > progress) break;
    ++counted;
  }
  return counted > 0 ? counted - 1 : 0;
}

// True once per change of step. Init starts at step 0, so the first picture is not reported as a
// change.
bool StepBuildingCtrl::IsChangeImage(float currentProgress) {
  direct_ = 0;
  const int32_t step = GetStepFromProgress(currentProgress);
  if (step == currentStep_) return false;
  direct_ = step > currentStep_ ? 1 : -1;
  currentStep_ = step;
  return true;
}

std::shared_ptr<engine::Sprite> StepBuildingCtrl::GetCurrentImage() const {
  const auto at = static_cast<std::size_t>(currentStep_);
  // An empty picture list gives null.
  return at < sprites_.size() ? sprites_[at] : nullptr;
}

namespace {

void SetAlpha(engine::Image& image, float alpha) {
  engine::Color c = image.GetColor();
  c.a = alpha;
  image.SetColor(c);
}

float Between(float min, float max) { return min + engine::Random::Value() * (max - min); }

}  // namespace

engine::Routine LeftUIBuildHouseView::ShowPositiveBuildingImage(engine::Ref<engine::Image> positive,
                                                               engine::Ref<engine::Image> negative) {
  if (!positive) co_return;
  SetAlpha(*positive, 0.3f);
  // Tenths counted in whole numbers, so the last step lands on 1 exactly.
  for (int tenths = 3; tenths <= 10; ++tenths) {
    SetAlpha(*positive, tenths / 10.0f);
    co_await engine::WaitForSeconds(framework::AnimationManager::Instance().OpacityChangeShowBuildingFrameDelay());
    if (!positive) co_return;
  }
  // Done at full opacity, when the built part already covers the one beneath.
  if (negative) negative->SetSprite(positive->GetSprite());
}

engine::Routine LeftUIBuildHouseView::ShowProgressBuildingGainCoroutine(BuildingPanel panel, float progress) {
  while (engine::Image* image = panel.PositiveImage.Get()) {
    if (image->FillAmount() >= progress || image->FillAmount() >= 1) break;
    // One hundredth per fixed update: going from 0 to 0.5 takes about 50 updates. A target above 1
    // still ends at a full image.
    image->SetFillAmount(image->FillAmount() + 0.01f);
    co_await engine::WaitForFixedUpdate();
  }
}

engine::Routine LeftUIBuildHouseView::WaitBuilderWhellbarrowWorkDelay() {
  // Stays true if the routine is stopped during the wait.
  waitingBuilderWheelbarrowWorkDelay = true;
  co_await engine::WaitForSeconds(Between(BuilderWheelbarrowWorkMinDelay, BuilderWheelbarrowWorkMaxDelay));
  waitingBuilderWheelbarrowWorkDelay = false;
}

engine::Routine LeftUIBuildHouseView::WaitBuilderWhellbarrowPauseDelay() {
  waitingBuilderWheelbarrowPauseDelay = true;
  co_await engine::WaitForSeconds(Between(BuilderWhellbarrowPauseMinDelay, BuilderWhellbarrowPauseMaxDelay));
  waitingBuilderWheelbarrowPauseDelay = false;
}
