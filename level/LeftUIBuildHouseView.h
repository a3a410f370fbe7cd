#pragma once
// Parts of the house levels' left panel: the progress-step pictures, the
// panel record (the built part drawn over the unbuilt one) and the routines
// that show the built part, fill the progress and time the wheelbarrow
// builder's work and pauses. No level scene shows the panel.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "framework/collections/OrderedMap.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/View.h"

class LeftUIBuildHouseView : public framework::View {
 public:
  static constexpr float BuilderWheelbarrowWorkMinDelay = 2.5f;
  static constexpr float BuilderWheelbarrowWorkMaxDelay = 3.5f;
  static constexpr float BuilderWhellbarrowPauseMinDelay = 4.5f;
  static constexpr float BuilderWhellbarrowPauseMaxDelay = 7.5f;

  struct BuildingPanel {
    engine::Ref<framework::RectTransformView> Panel;
    engine::Ref<engine::Image> PositiveImage;  // the built part, over
    engine::Ref<engine::Image> NegativeImage;  // the unbuilt one
  };

  class StepBuildingCtrl {
   public:
    // From build progress to the building part's picture, in order.
    void Init(const framework::OrderedMap<float, std::string>& buildProgressToBuildingPartFileName);
    void Reset();
    bool IsChangeImage(float currentProgress);
    int32_t GetStepFromProgress(float progress) const;
    std::shared_ptr<engine::Sprite> GetCurrentImage() const;
    int32_t GetCountSteps() const { return countSteps_; }
    int32_t GetDirect() const { return direct_; }
    int32_t CurrentStep() const { return currentStep_; }

   private:
    int32_t currentStep_ = 0;
    int32_t countSteps_ = 0;
    std::vector<std::shared_ptr<engine::Sprite>> sprites_;
    std::vector<float> progressKeys_;
    int32_t direct_ = 0;
  };

  bool waitingBuilderWheelbarrowWorkDelay = false;
  bool waitingBuilderWheelbarrowPauseDelay = false;

  engine::Routine ShowPositiveBuildingImage(engine::Ref<engine::Image> positive, engine::Ref<engine::Image> negative);
  engine::Routine ShowProgressBuildingGainCoroutine(BuildingPanel panel, float progress);
  engine::Routine WaitBuilderWhellbarrowWorkDelay();
  engine::Routine WaitBuilderWhellbarrowPauseDelay();
};
