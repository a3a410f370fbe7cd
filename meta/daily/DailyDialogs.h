#pragma once
// The map's dialogs of items received outside a level: the daily reward week
// (seven chests, the collected days checked, today's ready to open) and the
// gift dialog with its claim button.

#include <array>
#include <functional>
#include <vector>

#include "engine/motion/AnimationClip.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ScreenViews.h"
#include "items/Item.h"
#include "meta/daily/DailyRewards.h"

class CommonData;
class Player;

class GiftItemView : public framework::RectTransformView {
 public:
  framework::ImageView* Image = nullptr;
  framework::TextView* Text = nullptr;

  // The item's widget picture; the count only from 2 on.
  void Init(Player& player, const Item& item);
};

class DailyRewardChestView : public framework::RectTransformView, public engine::AnimationEventReceiver {
 public:
  class IListener {
   public:
    virtual ~IListener() = default;
    virtual void OnOpenAnimationDone() = 0;
    virtual void OnButtonTextUpdateRequired() = 0;
  };
  static constexpr int ItemsContainers = 3;

  // ---- template
  float rewardViewSizeMod = 0.7f;
  framework::ImageView* lightImageView = nullptr;
  framework::ImageView* chestImageView = nullptr;
  framework::RectTransformView* checkMarkContainer = nullptr;
  framework::RectTransformView* allItemsContainer = nullptr;
  framework::RectTransformView* singleRewardContainer = nullptr;
  std::array<framework::RectTransformView*, ItemsContainers> itemsContainers{};
  framework::ButtonView* openButtonChest = nullptr;
  framework::TextButtonView* openButtonButton = nullptr;

  framework::TextButtonView& OpenButton() { return *openButtonButton; }
  void SetText(const std::string& value) { openButtonButton->SetText(value); }
  void SetAnimListener(IListener* listener) { listener_ = listener; }
  void AddRewards(const std::vector<GiftItemView*>& views);
  void ShowRewards(bool anim, bool showCheckMark);
  void Ready();
  bool IsReady() const { return ready_; }
  // The open animation's events.
  void OnOpenAnimationDone();
  void UpdateButtonText();
  bool OnAnimationEvent(const engine::AnimationEvent& event) override;
  // The chest's animator states: "Ready" for today's, "Open" when it opens.
  static constexpr const char* AnimController = "Animations/Menus/daily_chest";

 private:
  IListener* listener_ = nullptr;
  bool ready_ = false;
};

class DailyRewardDialogView : public framework::RectTransformView, public DailyRewardChestView::IListener {
 public:
  using framework::RectTransformView::Show;
  class IDailyRewardCtrl {
   public:
    virtual ~IDailyRewardCtrl() = default;
    virtual void GiveRewardAndUpdateLoginData(std::vector<Item> items) = 0;
  };
  static constexpr int DaysInWeek = DailyRewards::DaysInWeek;

  // ---- template
  framework::TextView* headerText = nullptr;
  std::array<DailyRewardChestView*, DaysInWeek> dailyRewardChestViews{};
  framework::TextButtonView* okButtonView = nullptr;
  engine::Color futherRewardColor{0.55f, 0.55f, 0.6f, 1};
  engine::Color todayRewardColor{0.13f, 0.55f, 0.2f, 1};
  engine::Color todayRewardGotColor{0.9f, 0.65f, 0.1f, 1};

  std::function<void()> OnOkClicked;
  std::function<void()> OnRewardGotAction;
  // Set by the map while another dialog is up: Show then prepares the week
  // but waits for TryShowDelayed.
  bool IsDelayer = false;

  void Init(CommonData* commonData, IDailyRewardCtrl* ctrl, Player* player);
  void SetupRewards(const std::vector<Item>& rewards, int dayInWeek);
  void Show(std::vector<Item> rewards, int loginDay);
  void OnOkCliked();
  // A week held back by IsDelayer comes up now, today's chest ready again;
  // nothing when none is held back.
  void TryShowDelayed();
  bool Delayed() const { return delayed_; }
  // Today's chest tapped: it opens (the end of its open animation).
  void OnClickTodayChest() { OnOpenAnimationDone(); }
  void OnOpenAnimationDone() override;
  void OnButtonTextUpdateRequired() override;
  int CurrentDayOfWeek() const { return currentDayOfWeek_; }
  bool TodayRewardOpened() const { return todayRewardOpened_; }

 private:
  std::string DayLabel(int day) const;

  CommonData* commonData_ = nullptr;
  IDailyRewardCtrl* ctrl_ = nullptr;
  Player* player_ = nullptr;
  std::vector<Item> rewards_;
  bool todayRewardOpened_ = false;
  bool delayed_ = false;
  int currentDayOfWeek_ = 1;
};

class GiftDialogView : public framework::RectTransformView, public engine::AnimationEventReceiver {
 public:
  static constexpr const char* AppearClip = "Animations/Menus/gift_appear";
  using framework::RectTransformView::Show;
  // A deep amber: the greeting reads on the cream panel (6:1 and more).
  static constexpr engine::Color PromptColor{0.58f, 0.27f, 0, 1};
  // ---- template
  framework::RectTransformView* giftsContainer = nullptr;
  framework::TextView* promptText = nullptr;
  framework::TextButtonView* claimButton = nullptr;

  void Init(Player* player, CommonData* commonData);
  void Show(const std::vector<Item>& gifts, std::function<void()> onShownAction, std::function<void()> onClaimAction);
  void OnButtonClicked();
  void PlayPopSound();
  void PlayFlashSound();
  // The appear clip's events: the pop and the flash.
  bool OnAnimationEvent(const engine::AnimationEvent& event) override;

 private:
  Player* player_ = nullptr;
  CommonData* commonData_ = nullptr;
  std::function<void()> onClaimAction_;
};

// The map's side of the daily reward and the starter pack, over the two dialogs.
class DailyRewardWindows : public DailyRewards::IDisplayer {
 public:
  DailyRewardWindows(DailyRewardDialogView& daily, GiftDialogView& gift, Player& player)
      : daily_(daily), gift_(gift), player_(player) {}
  // After the daily window's OK (the what's-new check).
  std::function<void()> AfterDailyOk;

  void ShowDailyRewardWindow(const DailyRewards::DailyRewardInfo& info) override;
  void ShowGiftDialog(const std::vector<Item>& gifts, std::function<void()> onShown,
                      std::function<void()> onClaim) override;

 private:
  DailyRewardDialogView& daily_;
  GiftDialogView& gift_;
  Player& player_;
};
