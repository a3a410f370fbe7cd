#pragma once
// A level's picture on the zone map: chips for houseless and plot levels,
// buildings for house and king levels, each chosen by the level's state
// (placeholder, locked, open, done), with its number, stars and, on king
// levels, the crown that tells whether the required resources are held.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/ShapeType.h"
#include "content/Level.h"
#include "engine/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "framework/collections/OrderedMap.h"
#include "framework/fonts/SpriteText.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ScreenViews.h"
#include "shop/views/ItemView.h"

class Inventory;
namespace framework {
class ISpriteProvider;
}

namespace map {

struct PlotData {
  float LocalX = 0;
  float LocalY = 0;
  float LocalScale = 1;
};

using SpritePtr = std::shared_ptr<engine::Sprite>;

// A row of stars, lit up to a count (the least form the map needs).
class StarsPanel : public framework::RectTransformView {
 public:
  // Rebuilds the row: `count` full stars, then empty ones up to three when
  // `showEmpty`. `starTemplate` is the object template of one star image.
  void Change(int32_t count, bool showEmpty, const std::string& starTemplate, SpritePtr fullStar, SpritePtr emptyStar,
              bool lightUpSpawn);
  int32_t FullCount() const { return fullCount_; }
  int32_t ShownCount() const { return shownCount_; }

  static constexpr int32_t MaxStars = 3;

 private:
  int32_t fullCount_ = 0;
  int32_t shownCount_ = 0;
};

class LevelExploreView : public framework::ButtonView {
 public:
  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnClickGlow(LevelExploreView& view) = 0;
  };
  void Init(IObserver* observer);
  void OnClick();

 private:
  IObserver* observer_ = nullptr;
};

class BaseLevelWidget : public framework::EventfulButtonView, public framework::EventfulButton::IObserver {
 public:
  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnPointerDownLevelWidget(BaseLevelWidget& widget) = 0;
    virtual void OnPointerUpLevelWidget(BaseLevelWidget& widget) = 0;
    virtual void OnClickLevelWidget(BaseLevelWidget& widget) = 0;
    virtual void OnClickLevelHouseGlow(BaseLevelWidget& widget) = 0;
  };

  // What Create gives the widget besides the level: the stars and the number.
  struct Look {
    std::optional<std::string> starsPanelTemplate;
    std::string starImageTemplate;
    SpritePtr fullStar, emptyStar;
    std::optional<std::string> numberTextTemplate;
    framework::SpriteFont* doneFont = nullptr;
    framework::SpriteFont* notDoneFont = nullptr;
  };

  // ---- designer-set
  engine::Ref<engine::Transform> numberContainerView, passingContainerView, questContainerView, effectContainerView,
      chestContainerView;

  // A copy of the widget template under `parent`, given `Init`, `InitStars`
  // and `InitNumber` in that order; none (logged) when the template makes no
  // level widget.
  static BaseLevelWidget* Create(const std::string& widgetTemplate, engine::Transform* parent,
                                 std::shared_ptr<Level> level, IObserver* observer,
                                 framework::ISpriteProvider* spriteProvider, const Look& look);

  virtual void Init(std::shared_ptr<Level> level, IObserver* observer, framework::ISpriteProvider* spriteProvider);
  virtual void OnLevelDone(bool firstTime) { isLevelDoneFirstTime = firstTime; }
  virtual void PlayLevelDoneClip(framework::ClipPtr clip);
  virtual void InitStars(const std::optional<std::string>& starsPanelTemplate, const std::string& starImageTemplate,
                         SpritePtr fullStar, SpritePtr emptyStar) {
    (void)starsPanelTemplate, (void)starImageTemplate, (void)fullStar, (void)emptyStar;
  }
  virtual void InitNumber(const std::optional<std::string>& numberTextTemplate, framework::SpriteFont* doneFont,
                          framework::SpriteFont* notDoneFont) {
    (void)numberTextTemplate, (void)doneFont, (void)notDoneFont;
  }
  // `chest`: the chest event's widget, put under the chest container.
  virtual void InitChest(engine::Transform* chest);
  virtual void InitPlot(const std::string& pictureTemplate, const PlotData& plotData) {
    (void)pictureTemplate, (void)plotData;
  }
  virtual void InitButton();
  virtual void InitLocking() {}

  void OnPointerDown(framework::EventfulButton& button) override;
  void OnPointerUp(framework::EventfulButton& button) override;
  void OnClick();

  const std::shared_ptr<Level>& GetLevel() const { return level_; }
  engine::Transform* NumberContainerView() const { return numberContainerView.Get(); }
  engine::Transform* PassingContainerView() const { return passingContainerView.Get(); }
  engine::Transform* QuestContainerView() const { return questContainerView.Get(); }
  engine::Transform* EffectContainerView() const { return effectContainerView.Get(); }
  engine::Transform* ChestContainerView() const { return chestContainerView.Get(); }
  // The number shown, none when the widget shows no number.
  framework::SpriteText* NumberText() const { return numberText_.Get(); }
  const std::string& SpriteName() const { return spriteName_; }

  bool isLevelDoneFirstTime = false;

 protected:
  // Shows the provider's sprite of that name (no atlas) and remembers it.
  void ShowSprite(const std::string& name);
  // The building's picture, "Sprites/" + the level's building file name.
  void ShowBuildingSprite();
  void PutNumber(const std::string& numberTextTemplate, framework::SpriteFont* font);

  std::shared_ptr<Level> level_;
  IObserver* observer_ = nullptr;
  framework::ISpriteProvider* spriteProvider_ = nullptr;
  engine::Ref<framework::SpriteText> numberText_;
  std::string spriteName_;
};

class BaseStarryLevelWidget : public BaseLevelWidget {
 public:
  void InitStars(const std::optional<std::string>& starsPanelTemplate, const std::string& starImageTemplate,
                 SpritePtr fullStar, SpritePtr emptyStar) override;
  virtual bool CanInitStars() const = 0;
  StarsPanel* GetStarsPanel() const { return starsPanel.Get(); }

  engine::Ref<StarsPanel> starsPanel;
};

class KingLevelHelper;

class BaseBuildDoneLevel : public BaseStarryLevelWidget {
 public:
  void InitLocking() override;
};

class HouseDoneLevel final : public BaseBuildDoneLevel {
 public:
  bool CanInitStars() const override { return !level_->IsDummy(); }
};

class KingDoneLevel final : public BaseBuildDoneLevel {
 public:
  engine::Ref<KingLevelHelper> kingLevelHelper;

  void Init(std::shared_ptr<Level> level, BaseLevelWidget::IObserver* observer,
            framework::ISpriteProvider* spriteProvider) override;
  void InitLocking() override;
  bool CanInitStars() const override { return false; }
};

class HouselessLevel : public BaseStarryLevelWidget {
 public:
  static constexpr const char* LevelDoneAnimStateName = "LevelDone";
  static constexpr const char* FirstTimeDonePlotAnimCtrlPath = "Animations/plot_level_first_time_done_ctrl";

  // ---- designer-set
  engine::Ref<engine::GameObject> glowView;
  engine::Ref<engine::Transform> plotContainerView;

  // The chip's sprite name for the level's state.
  static std::string DefineChipName(const Level& level);

  void InitLocking() override;
  void InitButton() override {}
  void InitNumber(const std::optional<std::string>& numberTextTemplate, framework::SpriteFont* doneFont,
                  framework::SpriteFont* notDoneFont) override;
  void InitChest(engine::Transform* chest) override;
  void InitPlot(const std::string& pictureTemplate, const PlotData& plotData) override;
  void PlayLevelDoneClip(framework::ClipPtr clip) override;
  bool CanInitStars() const override {
    return !level_->IsDummy() && !level_->IsLockedByDone() && !level_->IsLockedByCondition();
  }
};

class HouselessCardLevel final : public HouselessLevel {
 public:
  void InitChest(engine::Transform*) override {}
};

class HouselessWinLevel final : public HouselessLevel {
 public:
  void InitChest(engine::Transform*) override {}
};

class BaseBuildExploreLevel : public BaseLevelWidget, public LevelExploreView::IObserver {
 public:
  // ---- designer-set
  engine::Ref<LevelExploreView> exploreView;

  void InitLocking() override;
  void OnClickGlow(LevelExploreView& view) override;
};

class HouseExploreLevel final : public BaseBuildExploreLevel {
 public:
  void InitLocking() override;
  void InitNumber(const std::optional<std::string>& numberTextTemplate, framework::SpriteFont* doneFont,
                  framework::SpriteFont* notDoneFont) override;
};

class KingExploreLevel final : public BaseBuildExploreLevel {
 public:
  engine::Ref<KingLevelHelper> kingLevelHelper;

  void Init(std::shared_ptr<Level> level, BaseLevelWidget::IObserver* observer,
            framework::ISpriteProvider* spriteProvider) override;
  void InitLocking() override;
};

// One resource's slice of the king's crown.
class KingCrownEmptyProgress : public framework::RectTransformView {
 public:
  // ---- designer-set
  engine::Ref<engine::Image> leftMaskImage, rightMaskImage, progressImageView;

  void Init(float fillMinX, float fillMaxX, float progress);
  void ShowProgress(float progress);
  void SetProgressImageColor(engine::Color color);
  float FillMinX() const { return fillMinX_; }
  float FillMaxX() const { return fillMaxX_; }
  float Progress() const { return progress_; }

 private:
  // The slice clips the crown's picture to the filled part of its span.
  void LayOut();
  float fillMinX_ = 0, fillMaxX_ = 1, progress_ = 0;
};

// The counter of one required resource, with a mark once none is missing.
class KingCollectShapeView : public shop_views::ItemView {
 public:
  // ---- designer-set
  engine::Ref<engine::Outline> counterTextOutline;
  engine::Ref<engine::GameObject> doneView;

  void SetCounterOutlineColor(engine::Color color);
  void SetCounter(int32_t count, bool hideCount, int32_t hideCountLimit) override;
};

// The crown of a reachable king level whose resources are not all held.
class KingCrownEmptyProgressPanel : public framework::RectTransformView {
 public:
  // ---- designer-set
  engine::Ref<engine::Transform> shapesPanel, progressPanel;
  float progressPanelFillLeftPan = 0.1f;
  float progressPanelFillRightPan = 0.1f;
  std::string crownSliceTemplate;
  std::string shapeCounterTemplate;

  static engine::Color ShapeTypeToColor(ShapeType type);

  void Init(const std::vector<LevelData::RequiredResourceData>& requiredResources, Inventory& inventory);
};

class KingLevelHelper : public engine::Behaviour {
 public:
  // ---- designer-set
  engine::Ref<engine::Transform> passingCollectContainerView;
  std::string collectPanelTemplate;
  std::string fullCrownTemplate;
  std::string emptyCrownTemplate;

  // The inventory the collection panel reads (the player's in the game).
  static void SetInventory(Inventory* inventory) { inventory_ = inventory; }

  void Init(BaseLevelWidget* levelWidget) { levelWidget_ = levelWidget; }
  void InitLocking();
  void InitEmptyCrown() { InitCrown(emptyCrownTemplate); }
  void InitCollectCrown();
  void InitFullCrown() { InitCrown(fullCrownTemplate); }
  void InitCrown(const std::string& crownTemplate);

  // Which crown the widget shows: "empty", "collect" or "full"; empty before InitLocking.
  const std::string& CrownKind() const { return crownKind_; }
  KingCrownEmptyProgressPanel* CollectPanel() const { return collectPanel_.Get(); }

 private:
  static Inventory* inventory_;
  BaseLevelWidget* levelWidget_ = nullptr;
  std::string crownKind_;
  engine::Ref<KingCrownEmptyProgressPanel> collectPanel_;
};

}  // namespace map
