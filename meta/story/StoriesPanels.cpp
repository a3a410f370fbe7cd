/*
 * Fills a story panel for one level: first the plot or building images, then either a common story
 * on paper or the level's own picture and description. Init comes before Change, since it stores
 * the sprite provider and the common data and subscribes to language changes. Change remembers its
 * level, so that a language change can run it again. The base class decides what is visible, while
 * the card and win classes supply the matching sprites, layout and text.
 */
#include "meta/story/StoriesPanels.h"

#include <exception>

#include "content/ContentLog.h"
#include "content/Level.h"
#include "content/localisation/LanguageManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/fitters/Fitters.h"
#include "framework/project/ProjectUtilities.h"
#include "save/SaveManager.h"

namespace stories {

namespace {
constexpr const char* kPlotDoneFolder = "Done";
constexpr const char* kPlotInitFolder = "Init";

void SetShown(framework::View* view, bool shown) {
  // Accepts null, so callers can pass an optional view that the designer left unset.
  if (!view) return;
  if (shown) view->Show();
  else view->Hide();
}

void SetText(engine::Text* text, const std::string& value) {
  if (text) framework::TextBoxFitter::SetFittedText(*text, value);
}
}  // namespace

// ---- BaseStoriesPanel ---------------------------------------------------------------------------

StoryManager& BaseStoriesPanel::Stories() const {
  // The manager in the common data comes first; the global instance serves when the record or its
  // field is unset.
  if (commonData_ && commonData_->StoryManager) return *commonData_->StoryManager;
  return StoryManager::GetInstance();
}

LanguageManager& BaseStoriesPanel::Language() const {
  if (commonData_ && commonData_->LanguageManager) return *commonData_->LanguageManager;
  return LanguageManager::GetInstance();
}

std::shared_ptr<const LevelDescription> BaseStoriesPanel::Description(int64_t levelNumber) const {
  // A failed lookup gives a default-built description instead of null, so the subclasses can still
  // read a member from it and Change runs to its end.
  try {
    return Language().GetLevelDescriptionData(levelNumber);
  } catch (const std::exception& e) {
    content::Log()->error("No story layout for level {}: {}", levelNumber, e.what());
    return std::make_shared<LevelDescription>();
  }
}

void BaseStoriesPanel::Init(framework::ISpriteProvider* spriteProvider, CommonData* commonData) {
  spriteProvider_ = spriteProvider;
  commonData_ = commonData;
  if (auto* header = storyPaperHeaderTextView.Get())
    SetText(header, Language().GetText(LanguageManager::TextPlace::STORY_PAPER_HEADER, true));
  // Makes a repeated Init keep a single subscription. It must run before languageManager_ is
  // overwritten, because the old subscription has to be removed from the manager that issued it.
  Unsubscribe();
  // Kept apart from the record: the record may go with its scene before this panel does.
  languageManager_ = &Language();
  // The callback holds a bare pointer to this panel, so the subscription must end before the panel
  // does; OnDestroy sees to that.
  languageSubscription_ = languageManager_->AddLanguageChanged([this] { OnLanguageChanged(); });
}

void BaseStoriesPanel::Unsubscribe() {
  if (!languageSubscription_ || !languageManager_) return;
  languageManager_->RemoveLanguageChanged(*languageSubscription_);
  languageSubscription_.reset();
}

void BaseStoriesPanel::OnDestroy() {
  Unsubscribe();
  View::OnDestroy();
}

void BaseStoriesPanel::OnLanguageChanged() {
  if (auto* header = storyPaperHeaderTextView.Get())
    SetText(header, Language().GetText(LanguageManager::TextPlace::STORY_PAPER_HEADER, true));
  // Before the first Change there is no remembered level, and this call returns at once.
  Change(lastLevelData_);
}

// Takes a callable instead of a finished sprite, so that the load runs inside the try block below
// and its exception is caught there.
template <typename Load>
void BaseStoriesPanel::ShowStorySprite(Load load, float imageOffsetX) {
  auto* sprite = storySpriteView.Get();
  if (!sprite) return;
  std::shared_ptr<engine::Sprite> picture;
  try {
    picture = load();
  } catch (const std::exception& e) {
    // A sheet without its picture shows none rather than stopping the level start.
    content::Log()->error("Story picture: {}", e.what());
  }
  sprite->SetSprite(picture);
  SetShown(sprite, picture != nullptr);
  // The offset is added to the initial x, not the current one, so repeated calls do not add up: an
  // initial x of 10 with offset 5 gives 15 every time.
  sprite->SetLocalPositionX(sprite->InitialLocalPosition.x + imageOffsetX);
}

void BaseStoriesPanel::ShowPlot(const LevelData& data, int64_t levelNumber, bool done, bool building, bool plot) {
  auto* plotView = storyPlotView.Get();
  if (!plotView) return;
  SetShown(plotView, building || plot);
  auto* planImage = storyPlotPlanImageView.Get();
  auto* plotImage = storyPlotImageView.Get();
  if (!planImage || !plotImage) {
    content::Log()->error("Story panel '{}' has a plot view without its two images", GetGameObject().Name());
    return;
  }
  // A building shows its plan until the level is done and its finished picture afterwards. Without
  // a provider or a file name the image keeps the sprite it had.
  if (building) {
    SetShown(planImage, !done);
    SetShown(plotImage, done);
    if (done && spriteProvider_ && data.BuildingFileName)
      plotImage->SetSprite(spriteProvider_->ProvideSprite(*data.BuildingFileName, std::nullopt));
  } else if (plot) {
    SetShown(planImage, false);
    SetShown(plotImage, true);
    // Plot levels use the same image before and after completion; the done flag only selects the
    // folder part of the sprite name.
    if (spriteProvider_)
      plotImage->SetSprite(spriteProvider_->ProvideSprite(
          framework::ProjectUtilities::GenerateLevelPlotSpriteName(done ? kPlotDoneFolder : kPlotInitFolder,
                                                                   levelNumber),
          std::nullopt));
  }
}

StoryType BaseStoriesPanel::Change(const std::shared_ptr<LevelData>& levelData) {
  if (!levelData) return StoryType::Level;
  lastLevelData_ = levelData;
  // Two keys are in use: the global number finds the story, its layout and its pictures, while
  // saved progress is looked up by the level's Id.
  const int64_t n = Level::DefineGlobalLevelNumberById(levelData->Id);
  // Without common data or a save manager the level counts as not done.
  const bool done = commonData_ && commonData_->SaveManager && commonData_->SaveManager->IsLevelDone(levelData->Id);
  const bool building = levelData->Type == LevelType::House || levelData->Type == LevelType::King;
  const bool plot = levelData->Type == LevelType::Plot;
  ShowPlot(*levelData, n, done, building, plot);

  const StoryData& story = Stories().GetStoryData(n);
  const StoryDescription d = GetStoryDescription(n);
  if (story.Type != StoryType::Level) {
    SetShown(storyPaperView.Get(), true);
    if (auto* text = storyPaperTextView.Get()) {
      const StoryTextData& t = DefineStoryTextData(story);
      SetText(text, Language().GetColorFormattedText(t.TextId, t.Colors, true));
      text->SetColor(t.MainColor);
    }
    // The argument picks the overload: a story type loads the common picture, and the level number
    // in the other branch loads the level's own.
    ShowStorySprite([&] { return LoadStorySprite(story.Type); }, d.ImageOffsetX);
    SetShown(storyDescriptionView.Get(), false);
  } else {
    SetShown(storyPaperView.Get(), false);
    ShowStorySprite([&] { return LoadStorySprite(n); }, d.ImageOffsetX);
    if (auto* description = storyDescriptionView.Get()) {
      description->Show();
      description->SetWidth(d.TextWidth);
    }
    SetText(storyDescriptionTextView.Get(), Language().GetText(d.TextId, true));
  }
  // Must stay after ShowStorySprite, which shows the view whenever a picture loaded; this hides it
  // again for building and plot levels.
  SetImageActive(!building && !plot);
  return story.Type;
}

// A view with no picture stays hidden: it would draw an empty box.
void BaseStoriesPanel::SetImageActive(bool active) {
  if (auto* sprite = storySpriteView.Get()) SetShown(sprite, active && sprite->Sprite());
}

void BaseStoriesPanel::ResetAnimationInternals() {
  // The casts give the list one element type, as the three references point to different view
  // classes.
  for (framework::View* view :
       {static_cast<framework::View*>(storyPaperView.Get()), static_cast<framework::View*>(storySpriteView.Get()),
        static_cast<framework::View*>(storyDescriptionView.Get())})
    if (view) view->ResetLocalPosition();
  if (auto* sprite = storySpriteView.Get()) sprite->SetColor(sprite->InitialColor());
}

// ---- card and win variants ----------------------------------------------------------------------

std::shared_ptr<engine::Sprite> CardStoriesPanel::LoadStorySprite(int64_t levelNumber) {
  return Stories().LoadCardSprite(levelNumber);
}
std::shared_ptr<engine::Sprite> CardStoriesPanel::LoadStorySprite(StoryType type) {
  return Stories().LoadCardSprite(type);
}
// Returns a copy, because the shared pointer from Description is a temporary and may be the last
// owner of the record. The win variant does the same.
StoryDescription CardStoriesPanel::GetStoryDescription(int64_t levelNumber) {
  return Description(levelNumber)->CardStoryDescription;
}

std::shared_ptr<engine::Sprite> WinStoriesPanel::LoadStorySprite(int64_t levelNumber) {
  return Stories().LoadWinSprite(levelNumber);
}
std::shared_ptr<engine::Sprite> WinStoriesPanel::LoadStorySprite(StoryType type) {
  return Stories().LoadWinSprite(type);
}
StoryDescription WinStoriesPanel::GetStoryDescription(int64_t levelNumber) {
  return Description(levelNumber)->WinStoryDescription;
}

}  // namespace stories
