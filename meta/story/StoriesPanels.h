#pragma once
// The panels that show a level's story: its own picture and text, or a
// common story on paper, or the house or plot of a building level. The card
// panel shows the card variant, the win panel the win variant.

#include <cstdint>
#include <memory>
#include <optional>

#include "content/LevelData.h"
#include "content/localisation/LanguageRecords.h"
#include "engine/ui/Text.h"
#include "framework/sprites/SpriteProvider.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/View.h"
#include "framework/services/CommonData.h"
#include "meta/StoryManager.h"

namespace stories {

class BaseStoriesPanel : public framework::View {
 public:
  // ---- designer-set (each optional, unless said)
  engine::Ref<framework::View> storyPaperView;
  engine::Ref<engine::Text> storyPaperHeaderTextView;
  engine::Ref<engine::Text> storyPaperTextView;
  engine::Ref<framework::ImageView> storySpriteView;
  engine::Ref<framework::View> storyPlotView;
  // Both required when storyPlotView is set.
  engine::Ref<framework::ImageView> storyPlotPlanImageView;
  engine::Ref<framework::ImageView> storyPlotImageView;
  // Required.
  engine::Ref<framework::RectTransformView> storyDescriptionView;
  engine::Ref<engine::Text> storyDescriptionTextView;

  void Init(framework::ISpriteProvider* spriteProvider, CommonData* commonData);
  // The story shown; Level (and nothing changes) without level data.
  StoryType Change(const std::shared_ptr<LevelData>& levelData);
  void SetImageActive(bool active);
  // The parts an animation moves back at their designer-set places.
  void ResetAnimationInternals();
  void OnLanguageChanged();
  void OnDestroy() override;

  CommonData* GetCommonData() const { return commonData_; }

 protected:
  virtual std::shared_ptr<engine::Sprite> LoadStorySprite(int64_t levelNumber) = 0;
  virtual std::shared_ptr<engine::Sprite> LoadStorySprite(StoryType type) = 0;
  virtual StoryDescription GetStoryDescription(int64_t levelNumber) = 0;
  virtual const StoryTextData& DefineStoryTextData(const StoryData& story) = 0;

  StoryManager& Stories() const;
  LanguageManager& Language() const;
  std::shared_ptr<const LevelDescription> Description(int64_t levelNumber) const;

 private:
  void ShowPlot(const LevelData& data, int64_t levelNumber, bool done, bool building, bool plot);
  // The picture at its designer-set x plus the offset; none on a content fault.
  template <typename Load>
  void ShowStorySprite(Load load, float imageOffsetX);
  void Unsubscribe();

  framework::ISpriteProvider* spriteProvider_ = nullptr;
  CommonData* commonData_ = nullptr;
  std::shared_ptr<LevelData> lastLevelData_;
  std::optional<uint64_t> languageSubscription_;
  LanguageManager* languageManager_ = nullptr;
};

class CardStoriesPanel : public BaseStoriesPanel {
 protected:
  std::shared_ptr<engine::Sprite> LoadStorySprite(int64_t levelNumber) override;
  std::shared_ptr<engine::Sprite> LoadStorySprite(StoryType type) override;
  StoryDescription GetStoryDescription(int64_t levelNumber) override;
  const StoryTextData& DefineStoryTextData(const StoryData& story) override { return story.CardTextData; }
};

class WinStoriesPanel : public BaseStoriesPanel {
 protected:
  std::shared_ptr<engine::Sprite> LoadStorySprite(int64_t levelNumber) override;
  std::shared_ptr<engine::Sprite> LoadStorySprite(StoryType type) override;
  StoryDescription GetStoryDescription(int64_t levelNumber) override;
  const StoryTextData& DefineStoryTextData(const StoryData& story) override { return story.WinTextData; }
};

}  // namespace stories
