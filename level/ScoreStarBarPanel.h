#pragma once
// The star bar: a progress bar filled through the score scale, one star per
// threshold that lights with a scale-and-colour animation when the shown
// score reaches it, and a mark for the best score saved so far. The bar
// runs along one axis, which gives its geometry and where the mark rides;
// subclasses give how the fill is drawn, the animation values and what a
// lit star adds.

#include <cstdint>
#include <memory>
#include <vector>

#include "content/LevelData.h"
#include "engine/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/tweens/TweenContainer.h"
#include "framework/views/View.h"
#include "level/ScoreStarBarScale.h"

class CommonData;

class ScoreStarBarPanel : public framework::View {
 public:
  // Which way the bar fills: up the screen or across it.
  enum class Axis { Vertical, Horizontal };

  struct UpdateProgressData {
    float Duration = 0;  // the whole star animation, seconds
    engine::Vector3 ScaleDown{1, 1, 1};
    engine::Vector3 ScaleUp{1, 1, 1};
    engine::Vector3 ScaleNormal{1, 1, 1};
    float ScaleDownDurationMod = 0;         // shares of Duration
    float ScaleUpDurationMod = 0;
    float ColorDownScaleUpDurationMod = 0;  // shares of the scale-up time
    float ColorUpScaleUpDurationMod = 0;
  };

  // ---- designer-set
  engine::Ref<engine::RectTransform> progressBarContainer;
  std::vector<engine::Ref<engine::Transform>> starContainers;              // one per star
  std::vector<engine::Ref<engine::RectTransform>> stagePointContainers;   // one per threshold
  std::shared_ptr<engine::Sprite> emptyStarSprite;
  std::shared_ptr<engine::Sprite> fullStarSprite;
  engine::Ref<engine::RectTransform> MarkRectTransform;

  // Builds the scale; once per owner.
  void Init(const LevelData::ScoreData& scoreData, CommonData* commonData);
  // Fresh star images (full for the first `savedStages`) and the mark at the
  // saved score; the fill is left as it is.
  void Change(int32_t savedScore, int32_t savedStages);

  float DefineNormalizedFillAmount(int32_t score) const { return scale_.DefineNormalizedFillAmount(score); }
  int32_t DefineScore(float fill) const { return scale_.DefineScore(fill); }

  void UpdateProgressByScore(int32_t score) { UpdateProgress(score, DefineNormalizedFillAmount(score)); }
  void UpdateProgressByFillAmount(float fill) { UpdateProgress(DefineScore(fill), fill); }
  void UpdateProgress(int32_t score, float fill);

  void Reset() { tweenContainer_.Dispose(); }
  virtual void Dispose() { tweenContainer_.Dispose(); }
  void OnDestroy() override;

  // ---- what the bar holds
  Axis BarAxis() const { return axis_; }
  const ScoreStarBarScale& Scale() const { return scale_; }
  float FullProgressUIExtent() const { return fullProgressUIExtent_; }
  int32_t SavedScore() const { return savedScore_; }
  int32_t AchievedStageNumber() const { return achievedStageNumber_; }
  // The star image each holder shows (the incoming one while a star lights).
  engine::Image* StarImage(std::size_t stageIdx) const;
  bool IsStarFull(std::size_t stageIdx) const;
  const UpdateProgressData& ProgressData() const { return updateProgressData_; }
  framework::TweenContainer& Tweens() { return tweenContainer_; }
  CommonData* Common() const { return commonData_; }
  // Where the mark stands, kept also when nothing is drawn.
  float MarkFillAmount() const { return markFill_; }

 protected:
  explicit ScoreStarBarPanel(Axis axis) : axis_(axis) {}

  // The bar's length along its axis, and a threshold's place on it.
  float DefineProgressUIFullExtent(engine::RectTransform& progressBarContainer) const;
  float DefineProgressUIZeroMargin(engine::RectTransform& stagePointContainer) const;
  virtual UpdateProgressData DefineUpdateProgressData() = 0;
  // Moves the mark along the axis to `fill` of the bar.
  void UpdateMarkUIFillAmount(float fill);
  virtual void UpdateProgressUIFillAmount(float fill) = 0;
  virtual void OnBeginPlayColorUpStage(engine::Transform& /*starContainer*/, float /*colorUpDuration*/) {}
  virtual void OnCompletePlayColorUpStage(engine::Transform& /*starContainer*/) {}

 private:
  engine::Image* CreateStarImage(engine::Transform& holder, bool full);
  void PlayColorUpStage(std::size_t stageIdx);

  Axis axis_;
  LevelData::ScoreData scoreData_;
  CommonData* commonData_ = nullptr;
  float markFill_ = 0;
  ScoreStarBarScale scale_;
  float fullProgressUIExtent_ = 0;
  int32_t savedScore_ = 0;
  int32_t achievedStageNumber_ = 0;
  std::vector<engine::Ref<engine::Image>> starImages_;
  UpdateProgressData updateProgressData_;
  framework::TweenContainer tweenContainer_;
};
