/*
 * Fills a row of stars with images made from a template, can light the full ones up one after
 * another, and runs the stars hint and the next-level dialog. Change builds the row and must come
 * before ShowStarsLightUp, which only animates stars that already have a full image. A star
 * spawned for lighting up starts at alpha 0, and ShownFullCount leaves it out until its alpha
 * rises.
 */
#include "meta/levelmenu/StarsPanel.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "framework/views/ViewTemplates.h"
#include "framework/services/CommonData.h"
#include "meta/levelmenu/ViewSound.h"

namespace level_menu {

using TextPlace = LanguageManager::TextPlace;

// ---- one star

void StarView::Init(framework::ImageView*& slot, std::string_view starImageTemplate, const char* objectName,
                    const framework::SpritePtr& sprite, bool lightUpSpawn) {
  // The slot is emptied before anything can fail, so with no sprite or a bad template it ends null
  // and never points at the destroyed image.
  if (slot) engine::Destroy(&slot->GetGameObject());
  slot = nullptr;
  if (!sprite) return;
  auto* image = framework::ViewTemplates::Instantiate<framework::ImageView>(starImageTemplate, Transform());
  if (!image) {
    engine::Log::Get("level_menu")->error("The star template '{}' makes no image", starImageTemplate);
    return;
  }
  image->GetGameObject().SetName(objectName);
  image->SetSprite(sprite);
  image->SetColorAlpha(lightUpSpawn ? 0.0f : 1.0f);
  slot = image;
}

// Fills only the slot of the wanted state and leaves the other as it was, which is why
// StarsPanel::Change calls Reset first.
void StarView::Init(std::string_view starImageTemplate, const framework::SpritePtr& fullSprite,
                    const framework::SpritePtr& emptySprite, bool full, bool lightUpSpawn) {
  if (full)
    Init(FullImageView, starImageTemplate, StarFullGOName, fullSprite, lightUpSpawn);
  else
    Init(EmptyImageView, starImageTemplate, StarEmptyGOName, emptySprite, lightUpSpawn);
}

void StarView::Reset() {
  engine::Transform* t = Transform();
  // Counting down keeps the indexes still to visit valid even if a child leaves the list at once.
  // The two slots point at such children, so they are cleared below.
  for (int i = t->ChildCount() - 1; i >= 0; --i) engine::Destroy(&t->GetChild(i)->GetGameObject());
  EmptyImageView = nullptr;
  FullImageView = nullptr;
  ResetLocalPosition();
  ResetLocalScale();
}

// ---- the row

void StarsPanel::Change(int count, bool showEmpty, std::string_view starImageTemplate,
                        const framework::SpritePtr& fullSprite, const framework::SpritePtr& emptySprite,
                        bool lightUpSpawn) {
  for (std::size_t i = 0; i < StarViews.size(); ++i) {
    StarView* star = StarViews[i];
    if (!star) continue;
    // With count 2, indexes 0 and 1 are full and those from 2 on are empty. A count of zero or
    // less makes all of them empty, and one above the row's size makes all of them full.
    const bool full = static_cast<int>(i) < count;
    star->Reset();
    star->Init(starImageTemplate, fullSprite, emptySprite, full, lightUpSpawn);
    // The star's parent is switched, not the star, so whatever else sits under that parent
    // disappears with an unshown empty star.
    if (engine::Transform* parent = star->Parent()) parent->GetGameObject().SetActive(full || showEmpty);
  }
}

void StarsPanel::ShowStarsLightUp(std::string_view starImageTemplate, const framework::SpritePtr& emptySprite,
                                  framework::ClipPtr appearClip, std::string_view appearEffectTemplate,
                                  std::function<void()> begin, std::function<void()> complete) {
  // A light-up still running is stopped first, so two sequences never light the same row.
  lightUp_.Kill();
  lightUp_ = engine::Tweens::NewSequence();
  for (std::size_t i = 0; i < StarViews.size(); ++i) {
    const int index = static_cast<int>(i);
    // The work hangs on the start of each delay: star 0 begins at once, star 1 after one
    // StarAppearDelay, star 2 after two. The last delay runs out before complete is called. The
    // template names are copied into strings because the views passed in may no longer be valid
    // when a later star's turn comes.
    lightUp_.Append(engine::Tweens::Delay(StarAppearDelay).OnStart(
        [this, index, image = std::string(starImageTemplate), emptySprite, appearClip,
         effect = std::string(appearEffectTemplate), begin] {
          ShowStarLightUp(index, image, emptySprite, appearClip, effect, begin);
        }));
  }
  lightUp_.OnComplete([this, complete = std::move(complete)] {
    // Cleared before complete runs, so a new light-up started from that callback is not wiped
    // afterwards.
    lightUp_ = {};
    if (complete) complete();
  });
  lightUp_.SetTarget(this);
  lightUp_.Play();
}

void StarsPanel::ShowStarLightUp(int starIndex, std::string_view starImageTemplate,
                                 const framework::SpritePtr& emptySprite, const framework::ClipPtr& appearClip,
                                 std::string_view appearEffectTemplate, const std::function<void()>& begin) {
  if (starIndex < 0 || starIndex >= static_cast<int>(StarViews.size())) return;
  StarView* star = StarViews[static_cast<std::size_t>(starIndex)];
  // An empty star is skipped here, yet its delay still passes in the sequence. As begin comes
  // after this test, it is called once for each star really lit, not once per row.
  if (!star || !star->FullImageView) return;
  if (begin) begin();
  // Puts an empty image, at alpha 0, beside the full one, so the star has both images while the
  // clip plays.
  star->Init(star->EmptyImageView, starImageTemplate, StarView::StarEmptyGOName, emptySprite, true);
  if (!appearEffectTemplate.empty()) {
    if (engine::GameObject* effect = engine::Templates::Instantiate(appearEffectTemplate, star->Transform())) {
      effect->SetName(StarAppearEffectGOName);
      if (auto* effectCanvas = effect->GetComponent<engine::Canvas>()) {
        // Without the override a nested canvas follows its parent canvas and ignores its own layer
        // and order. The effect takes both from this panel.
        effectCanvas->SetOverrideSorting(true);
        effectCanvas->SetSortingLayerID(SortingLayerID());
        effectCanvas->SetSortingOrder(SortingOrder());
      }
      if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
  }
  if (appearClip) star->PlayAnimationBySpeedModInCoroutine(appearClip, 1);
}

int StarsPanel::ShownFullCount() const {
  int count = 0;
  for (const StarView* star : StarViews) {
    // ActiveInHierarchy also leaves out stars whose parent Change switched off.
    if (!star || !star->FullImageView || !star->SceneObject()->ActiveInHierarchy()) continue;
    if (star->FullImageView->ColorAlpha() > 0) ++count;
  }
  return count;
}

void StarsPanel::OnDestroy() {
  // The sequence's callbacks hold this panel, so it must be stopped before the panel goes.
  lightUp_.Kill();
  CanvasView::OnDestroy();
}

// ---- the hint

void StarsHintDialog::Init(::CommonData* commonData) {
  language_.Follow(commonData, [this](const LanguageManager& language) { OnLanguageChanged(language); });
}

void StarsHintDialog::OnLanguageChanged(const LanguageManager& language) {
  // To add a text, add a pair of view and place here; a view the designer left unset is skipped.
  const std::pair<framework::TextView*, TextPlace> texts[] = {
      {upgradeHouseHintView, TextPlace::T_STARS_UPGRADE_HOUSE}, {earnStarsHintView, TextPlace::T_STARS_EARN_STARS},
      {beatLevelsHintView, TextPlace::T_STARS_BEAT_LEVELS},     {tapHintView, TextPlace::T_STARS_TAP},
      {messageTextView, TextPlace::T_STARS_MESSAGE}};
  for (const auto& [view, place] : texts)
    if (view) view->SetText(language.GetText(place, true));
}

// ---- the next level

void NextLevelDialog::Init(::CommonData* commonData, std::function<void(std::shared_ptr<::Level>)> startLevelAction) {
  commonData_ = commonData;
  startLevelAction_ = std::move(startLevelAction);
}

void NextLevelDialog::Show(const std::string& message) {
  if (messageText) messageText->SetText(message);
  if (buttonText && commonData_ && commonData_->LanguageManager)
    buttonText->SetText(commonData_->LanguageManager->GetText(TextPlace::PN_TREASURE_SEARCH_CONFIRM_BUTTON, true));
  // Named with its class because the Show taking a message hides the base one.
  framework::View::Show();
}

void NextLevelDialog::OnClickClose() {
  PlayViewSound(commonData_, framework::TypeAudio::CLICK_BUTTON_SOUND);
  Hide();
}

void NextLevelDialog::OnClickNextLevel() {
  PlayViewSound(commonData_, framework::TypeAudio::CLICK_BUTTON_SOUND);
  // The dialog closes before the level is checked, so the press ends it even when there is no
  // level to open.
  Hide();
  if (!level_) {
    engine::Log::Get("level_menu")->error("The next-level dialog has no level to open");
    return;
  }
  if (startLevelAction_) startLevelAction_(level_);
}

}  // namespace level_menu
