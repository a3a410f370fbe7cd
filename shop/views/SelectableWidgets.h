#pragma once
// Item widgets chosen by tapping: the boost-pack widget of the shop's
// multiple-choice dialog and the super-bundle widget of the level card. The
// owner decides what is selected; a widget shows it by swapping its state
// pictures, plays a tap clip while pressed and settles once the clip is done.

#include <string_view>

#include "engine/Routine.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ScreenViews.h"
#include "items/BoostsManager.h"
#include "items/ItemType.h"
#include "shop/views/ItemWidget.h"

namespace shop_views {

// What both selectable widgets share: the selected flag, the tap clips, the
// deselected and selected pictures and the settle step. R is the widget class.
template <typename T, typename R>
class SelectableItemWidget : public BaseItemWidget<T, ItemWidgetObserver<R>, R> {
 public:
  using IObserver = ItemWidgetObserver<R>;

  // ---- designer-set
  framework::ClipPtr tapSelectClip;
  framework::ClipPtr tapDeselectClip;
  framework::ImageView* disabledImageView = nullptr;
  framework::ImageView* deselectedImageView = nullptr;
  framework::ImageView* selectedImageView = nullptr;

  bool Selected() const { return selected_; }
  void SetSelected(bool value) { selected_ = value; }

  void SetDisabledSprite(framework::SpritePtr sprite) { disabledImageView->SetSprite(std::move(sprite)); }
  void SetDeselectedSprite(framework::SpritePtr sprite) { deselectedImageView->SetSprite(std::move(sprite)); }
  void SetSelectedSprite(framework::SpritePtr sprite) { selectedImageView->SetSprite(std::move(sprite)); }

  virtual void ShowSelectionAnimation() = 0;

  // Once the clip now playing on the widget has run out (in game time), or at
  // once when none plays.
  void ShowSelectionAfterAnimationsDone() {
    const float delay = this->animator ? this->GetAnimationRemainDuration() : 0;
    if (delay <= 0) {
      ShowSelection();
      return;
    }
    this->StartRoutine(ShowSelectionAfter(delay));
  }

  // Undoes the tap clip and shows the pictures of the selected state.
  void ShowSelection() {
    this->ResetLocalScale();
    deselectedImageView->ResetLocalScale();
    selectedImageView->ResetLocalScale();
    deselectedImageView->SetColorAlpha(selected_ ? 0.0f : 1.0f);
    selectedImageView->SetColorAlpha(selected_ ? 1.0f : 0.0f);
    OnShowSelection();
    this->buttonView->ResetLocalScale();
    this->counterTextButtonView->ResetLocalScale();
    this->counterTextButtonView->ResetLocalPosition();
  }

 protected:
  void SetThisReference() override { this->SetThisRef(static_cast<R*>(this)); }
  virtual void OnShowSelection() {}
  void PlayTap(const framework::ClipPtr& clip) {
    if (clip && this->animator) this->PlayAnimationBySpeedModInCoroutine(clip, 1);
  }

 private:
  engine::Routine ShowSelectionAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    ShowSelection();
  }
  bool selected_ = false;
};

class SelectableShopBoostWidget : public SelectableItemWidget<BoostsManager::BoostType, SelectableShopBoostWidget> {
 public:
  void ResetInternals() override;
  void ShowAvailability(bool available) override;
  // The select clip, unless already selected.
  void ShowSelectionAnimation() override;

 protected:
  // The owner writes the bundle itself.
  void OnChange() override {}
};

class SelectableSuperBundleWidget : public SelectableItemWidget<SuperBundleType, SelectableSuperBundleWidget> {
 public:
  // ---- designer-set
  framework::ButtonView* plusButtonView = nullptr;
  framework::ImageView* checkSignView = nullptr;

  // Enabled follows allowed; a disallowed widget shows only its disabled
  // picture (it stays active).
  void ShowAllowability(bool allowed) override;
  // Ignored while disallowed.
  void ShowAvailability(bool available) override;
  // Deselects, when allowed.
  void ResetSelection();
  // The deselect clip when selected, else the select clip.
  void ShowSelectionAnimation() override;
  virtual void ShowPlusButton() { plusButtonView->Show(); }
  virtual void HidePlusButton() { plusButtonView->Hide(); }

 protected:
  void OnShowSelection() override;
  // Not interactable and deselected until the owner shows its availability.
  void OnChange() override;
};

namespace SelectableWidgetTemplates {

inline constexpr std::string_view SelectableShopBoostWidget = "Prefabs/ItemWidgets/SelectableShopBoostWidget";
inline constexpr std::string_view SelectableSuperBundleWidget = "Prefabs/ItemWidgets/SelectableSuperBundleWidget";

void RegisterAll();

}  // namespace SelectableWidgetTemplates

}  // namespace shop_views
