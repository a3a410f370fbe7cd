#pragma once
// The chest reward dialog of a finished chest event: one closed chest per
// reward item (six at most). A tap opens a chest through the observer, which
// shows its item; OK opens the rest and, after a pause, runs the dialog's
// action. A second background marks a reward doubled by a multiplier.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "content/localisation/LanguageManager.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/View.h"
#include "items/Item.h"
#include "level/LevelHud.h"

namespace framework {
class IButtonSoundPlayer;
}

// One chest: the closed chest that is tapped and where its opening plays.
class ClickableRewardBox : public framework::View {
 public:
  // ---- designer-set
  engine::Ref<framework::ButtonView> ClickableBox;
  engine::Ref<framework::View> EffectContainer;
};

class RewardDialogChests : public framework::View, public IRewardDialogChests {
 public:
  static constexpr int MaxRewards = 6;
  static constexpr float PickupDelaySeconds = 1.0f;  // real time
  static constexpr float OpenRestDelaySeconds = 2.0f;  // real time
  static const engine::Color& PromptColor();

  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnClickOnRewardChest(ClickableRewardBox& chestView, const std::vector<Item>& rewards,
                                      int chestIndex) = 0;
  };

  // ---- designer-set
  std::array<engine::Ref<ClickableRewardBox>, MaxRewards> chests;
  engine::Ref<framework::View> normalBgView, multipliedBgView, multipliedView;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Button> okButton;
  engine::Ref<engine::Text> okText;
  engine::Ref<framework::View> pickupView;
  framework::ClipPtr picupClip;
  engine::Ref<framework::View> chestCoverView;

  // At level scene start; binds the chests' and OK's buttons once.
  void Init(const LanguageManager* languageManager, framework::IButtonSoundPlayer* soundManager, IObserver* observer,
            LanguageManager::TextPlace textPlace);

  // ---- IRewardDialogChests
  using View::Show;
  void Show(const std::vector<Item>& rewardItems, std::function<void()> onClickOkAction, bool isMultiplied) override;
  void Hide() override { View::Hide(); }

  void OnClickOnChest(int chestIndex);
  void OnClickOk();

  // ---- what it shows
  bool IsClicked(int chestIndex) const;
  bool IsOkClicked() const { return okClicked_; }
  const std::vector<Item>& RewardItems() const { return rewardItems_; }
  int PickupsPlayed() const { return pickupsPlayed_; }

 private:
  engine::Routine PlayPickupAfter(float realSeconds);
  void PlayClick();

  std::array<bool, MaxRewards> clicked_{};
  bool okClicked_ = false;
  bool bound_ = false;
  framework::IButtonSoundPlayer* soundManager_ = nullptr;
  IObserver* observer_ = nullptr;
  std::function<void()> onClickOkAction_;
  std::vector<Item> rewardItems_;
  int pickupsPlayed_ = 0;
};
