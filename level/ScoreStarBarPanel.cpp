/*
 * Measures the bar and its threshold markers, turns scores into a fill through the scale, and
 * lights stars as the shown score passes thresholds. Init has to run before Change or any progress
 * update, because both need the scale and the star animation uses the values fetched there. Change
 * sets the saved baseline, and updates then light only stages above it. The star animations are
 * registered in one tween container, from which each removes itself on completion.
 */
#include "level/ScoreStarBarPanel.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/motion/Tween.h"

void ScoreStarBarPanel::Init(const LevelData::ScoreData& scoreData, CommonData* commonData) {
  scoreData_ = scoreData;
  commonData_ = commonData;
  fullProgressUIExtent_ = progressBarContainer ? DefineProgressUIFullExtent(*progressBarContainer) : 0.0f;
  std::vector<float> positions;
  // A missing container still adds a position, so that position i keeps belonging to threshold i.
  for (const auto& container : stagePointContainers)
    positions.push_back(container ? DefineProgressUIZeroMargin(*container) : 0.0f);
  // Without thresholds the scale is built from an empty list and every score maps to fill 0.
  scale_ = ScoreStarBarScale(fullProgressUIExtent_, positions, scoreData.ScoreToStageIdx.value_or(std::vector<int32_t>{}));
  tweenContainer_.Dispose();
  // Fetched here and not in the constructor, where a subclass's override could not yet be called.
  updateProgressData_ = DefineUpdateProgressData();
}

float ScoreStarBarPanel::DefineProgressUIFullExtent(engine::RectTransform& container) const {
  return axis_ == Axis::Vertical ? container.GetRect().height : container.GetRect().width;
}

// The anchored position is taken directly as the distance from the bar's start, so the markers
// must be anchored to that end.
float ScoreStarBarPanel::DefineProgressUIZeroMargin(engine::RectTransform& stagePointContainer) const {
  const engine::Vector2 at = stagePointContainer.AnchoredPosition();
  return axis_ == Axis::Vertical ? at.y : at.x;
}

void ScoreStarBarPanel::UpdateMarkUIFillAmount(float fill) {
  // Stored before the null check, so MarkFillAmount answers without a mark object.
  markFill_ = fill;
  engine::RectTransform* mark = MarkRectTransform.Get();
  if (!mark) return;
  const engine::Vector2 at = mark->AnchoredPosition();
  // On a bar 400 long, a fill of 0.25 puts the mark at 100; its coordinate across the bar is kept.
  const float along = FullProgressUIExtent() * fill;
  mark->SetAnchoredPosition(axis_ == Axis::Vertical ? engine::Vector2{at.x, along} : engine::Vector2{along, at.y});
}

engine::Image* ScoreStarBarPanel::CreateStarImage(engine::Transform& holder, bool full) {
  engine::GameObject* go = engine::RectTransform::CreateObject(full ? "StarFull" : "StarEmpty", &holder);
  auto& rt = static_cast<engine::RectTransform&>(go->GetTransform());
  // Full-stretch anchors with zero offsets make the image fill its holder, so old and new star
  // overlap exactly and scale together with the holder.
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetOffsetMin({0, 0});
  rt.SetOffsetMax({0, 0});
  auto* image = go->AddComponent<engine::Image>();
  image->SetSprite(full ? fullStarSprite : emptyStarSprite);
  return image;
}

void ScoreStarBarPanel::Change(int32_t savedScore, int32_t savedStages) {
  savedScore_ = savedScore;
  achievedStageNumber_ = savedStages;
  starImages_.clear();
  for (std::size_t i = 0; i < starContainers.size(); ++i) {
    engine::Transform* holder = starContainers[i].Get();
    if (!holder) {
      // An empty entry keeps the image indexes in step with the holders.
      starImages_.emplace_back();
      continue;
    }
    // Walks a copy of the child list, since destroying children may change the original.
    for (engine::Transform* child : std::vector<engine::Transform*>(holder->Children()))
      engine::Destroy(&child->GetGameObject());
    starImages_.emplace_back(CreateStarImage(*holder, static_cast<int32_t>(i) < savedStages));
  }
  UpdateMarkUIFillAmount(DefineNormalizedFillAmount(savedScore));
}

engine::Image* ScoreStarBarPanel::StarImage(std::size_t stageIdx) const {
  return stageIdx < starImages_.size() ? starImages_[stageIdx].Get() : nullptr;
}

bool ScoreStarBarPanel::IsStarFull(std::size_t stageIdx) const {
  const engine::Image* image = StarImage(stageIdx);
  // Compares sprites and not colours, so a star counts as full from the start of its animation,
  // while still transparent. The null test keeps two unset sprites from passing as a full star.
  return image && fullStarSprite && image->GetSprite() == fullStarSprite;
}

void ScoreStarBarPanel::UpdateProgress(int32_t score, float fill) {
  const int32_t number = scoreData_.DefineStageNumber(score);
  UpdateProgressUIFillAmount(fill);
  // The mark stays at the saved score until that is beaten, then rides with the fill. savedScore_
  // itself changes only in Change.
  if (score > savedScore_) UpdateMarkUIFillAmount(fill);
  const auto stars = static_cast<int32_t>(stagePointContainers.size());
  // A falling score lowers the fill but never puts out a lit star.
  if (number <= achievedStageNumber_ || number > stars) return;
  // Every star the score reached lights, also those one update jumps over:
  // a bar past two thresholds never shows the first star empty.
  const int32_t from = achievedStageNumber_;
  // Raised before the animations start, so the next update does not light the same stars again.
  // Going from 1 to 3 plays stages 2 and 3, which are indexes 1 and 2.
  achievedStageNumber_ = number;
  for (int32_t stage = from + 1; stage <= number; ++stage) PlayColorUpStage(static_cast<std::size_t>(stage - 1));
}

// Runs the holder through three scalings in a row: down, up, back to normal. The colour change
// starts between the first two, so the old star fades out and the new one in while the holder
// grows.
void ScoreStarBarPanel::PlayColorUpStage(std::size_t stageIdx) {
  if (stageIdx >= starContainers.size() || !starContainers[stageIdx]) return;
  engine::Transform& holder = *starContainers[stageIdx];
  // Before the first Change there are no image entries to index.
  if (starImages_.size() < starContainers.size()) starImages_.resize(starContainers.size());
  engine::Image* outgoing = starImages_[stageIdx].Get();
  engine::Image* incoming = CreateStarImage(holder, true);
  incoming->SetColor({1, 1, 1, 0});
  // Recorded at once, so StarImage returns the incoming image; the outgoing one stays reachable
  // only through outRef.
  starImages_[stageIdx] = incoming;

  const UpdateProgressData& d = updateProgressData_;
  const float downTime = d.ScaleDownDurationMod * d.Duration;
  const float upTime = d.ScaleUpDurationMod * d.Duration;
  // The last step gets what the other two leave: with Duration 1 and shares 0.2 and 0.3 it takes
  // 0.5. Shares adding up to more than 1 give 0, not a negative time.
  const float normalTime = std::max(0.0f, (1 - d.ScaleDownDurationMod - d.ScaleUpDurationMod) * d.Duration);
  engine::Ref<engine::Image> outRef(outgoing), inRef(incoming);
  engine::Ref<engine::Transform> holderRef(&holder);

  // Runs after this function has returned, so it holds its own copy of the animation values and
  // re-reads the references, which may have become empty.
  auto colorTweens = [this, outRef, inRef, holderRef, upTime, d] {
    if (engine::Image* out = outRef.Get()) {
      engine::Tween fade = engine::Tweens::ColorTo(*out, engine::Color{1, 1, 1, 0}, d.ColorDownScaleUpDurationMod * upTime);
      fade.OnComplete([this, fade, outRef] {
        tweenContainer_.RemoveTween(fade, std::nullopt);
        // The old image is destroyed only once its fade has finished.
        if (engine::Image* image = outRef.Get()) engine::Destroy(&image->GetGameObject());
      });
      tweenContainer_.AddTween(fade, std::nullopt);
    }
    if (engine::Image* in = inRef.Get()) {
      const float colorUpTime = d.ColorUpScaleUpDurationMod * upTime;
      engine::Tween show = engine::Tweens::ColorTo(*in, engine::Color{1, 1, 1, 1}, colorUpTime);
      show.OnStart([this, holderRef, colorUpTime] {
        if (engine::Transform* h = holderRef.Get()) OnBeginPlayColorUpStage(*h, colorUpTime);
      });
      show.OnComplete([this, show, holderRef] {
        tweenContainer_.RemoveTween(show, std::nullopt);
        if (engine::Transform* h = holderRef.Get()) OnCompletePlayColorUpStage(*h);
      });
      tweenContainer_.AddTween(show, std::nullopt);
    }
  };

  engine::Sequence chain = engine::Tweens::NewSequence();
  chain.Append(engine::Tweens::Scale(holder, d.ScaleDown, downTime));
  chain.AppendCallback(colorTweens);
  chain.Append(engine::Tweens::Scale(holder, d.ScaleUp, upTime));
  chain.Append(engine::Tweens::Scale(holder, d.ScaleNormal, normalTime));
  chain.SetTarget(&holder);
  chain.OnComplete([this, chain] { tweenContainer_.RemoveTween(chain, std::nullopt); });
  tweenContainer_.AddTween(chain, std::nullopt);
}

// The tween callbacks use this panel, so the container is disposed before the base class finishes.
void ScoreStarBarPanel::OnDestroy() {
  Dispose();
  View::OnDestroy();
}
