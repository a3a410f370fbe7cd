/*
 * Runs the daily reward week and the gift dialog once their widgets exist. DailyRewardWindows
 * receives the reward data, spreads the items over the chests and shows the dialog; a tap on
 * today's chest then hands the stored rewards to the controller, opens the chest and brings up OK.
 * The gift dialog keeps a claim callback and runs it on the button click. Init must come before
 * the other calls on either dialog, since it supplies the player, and without one no item views
 * are made.
 */
#include "meta/daily/DailyDialogs.h"
#include "engine/motion/Animator.h"

#include <algorithm>
#include <array>
#include <utility>

#include "content/localisation/LanguageManager.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/sound/SoundManager.h"
#include "items/Player.h"
#include "framework/services/CommonData.h"
#include "meta/daily/DailyDialogTemplates.h"
#include "shop/views/ItemView.h"

namespace {

// Falls back to the global language manager when there is no common data or it has no manager, so
// texts can still be set on a dialog with null common data.
LanguageManager& Texts(CommonData* commonData) {
  return commonData && commonData->LanguageManager ? *commonData->LanguageManager : LanguageManager::GetInstance();
}

void Play(CommonData* commonData, framework::TypeAudio sound) {
  if (commonData && commonData->SoundManager) commonData->SoundManager->PlaySound(static_cast<int32_t>(sound), false, false);
}

// One item view per item under `parent`, from the crystal or the item template.
std::vector<GiftItemView*> MakeItemViews(Player& player, const std::vector<Item>& items, engine::Transform* parent) {
  std::vector<GiftItemView*> views;
  for (const Item& item : items) {
    auto* view = daily_views::InstantiateGiftItemView(ItemUtils::IsCrystal(item.Type), parent);
    // An item whose view can't be created is skipped, so the result can be shorter than `items`
    // and its indices need not match.
    if (!view) continue;
    view->Init(player, item);
    views.push_back(view);
  }
  return views;
}

}  // namespace

// ---- item views ------------------------------------------------------------------------------------------

void GiftItemView::Init(Player& player, const Item& item) {
  // A picture that can't be found costs only the picture: the error is logged, the image keeps the
  // sprite it had, and the count below is still set.
  try {
    const auto state = player.GetItemManager(item.Type).GetItemWidgetSpriteState(item.DefineSubtype());
    Image->SetSprite(shop_views::ItemViewUtils::ScreenSprite(state.Normal));
  } catch (const std::exception& e) {
    engine::Log::Get("daily")->error("gift item {}: no picture: {}", item.ToString(), e.what());
  }
  Text->SetActive(item.Count >= 2);
  Text->SetText(std::to_string(item.Count));
}

// ---- a day's chest ----------------------------------------------------------------------------------------

void DailyRewardChestView::AddRewards(const std::vector<GiftItemView*>& views) {
  if (views.size() == 1) {
    views.front()->SetParent(singleRewardContainer->Transform(), false);
    views.front()->SetLocalPosition({0, 0, 0});
    return;
  }
  for (std::size_t i = 0; i < views.size(); ++i) {
    if (i >= itemsContainers.size()) {
      // Views past the third have no container and are destroyed, otherwise they would stay where
      // they were created, under allItemsContainer. Of five views, those at 3 and 4 go. Only the
      // pictures are lost, because the dialog grants from its own item list.
      engine::Destroy(&views[i]->GetGameObject());
      continue;
    }
    views[i]->SetParent(itemsContainers[i]->Transform(), false);
    views[i]->SetLocalPosition({0, 0, 0});
    views[i]->SetLocalScale({rewardViewSizeMod, rewardViewSizeMod, 1});
  }
}

// Puts the chest into its open pose, with or without the opening clip. Collected days use (false,
// true), and today's chest uses (true, false).
void DailyRewardChestView::ShowRewards(bool anim, bool showCheckMark) {
  if (auto* a = animator.Get()) {
    if (anim)
      a->SetTrigger("Open");
    else
      a->ReleasePlayback();
  }
  // The open pose is taken at once; the clip only brings it in.
  lightImageView->Show();
  allItemsContainer->Show();
  chestImageView->Hide();
  // Clears the mark that Ready set, so the chest's click listener no longer reaches the dialog.
  ready_ = false;
  if (showCheckMark) checkMarkContainer->Show();
}

// Makes this the chest that can be tapped. It may be called again for the same chest, as happens
// when a delayed dialog finally appears.
void DailyRewardChestView::Ready() {
  openButtonChest->SetInteractable(true);
  openButtonButton->SetInteractable(true);
  ready_ = true;
  if (auto* a = animator.Get()) {
    // A fresh copy per chest: its triggers are its own.
    if (auto controller = engine::AnimatorController::Load(AnimController))
      a->SetController(std::make_shared<engine::AnimatorController>(*controller));
    a->SetEnabled(true);
    // The trigger comes after the controller is set, since it is that controller's trigger that
    // has to be raised.
    a->SetTrigger("Ready");
  }
}

// Routes clip events by function name. The strings must match the names stored in the clip; any
// other event returns false as not handled here.
bool DailyRewardChestView::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.function == "OnOpenAnimationDone") {
    OnOpenAnimationDone();
    return true;
  }
  if (event.function == "UpdateButtonText") {
    UpdateButtonText();
    return true;
  }
  return false;
}

void DailyRewardChestView::OnOpenAnimationDone() {
  if (listener_) listener_->OnOpenAnimationDone();
}

void DailyRewardChestView::UpdateButtonText() {
  if (listener_) listener_->OnButtonTextUpdateRequired();
}

// ---- the daily reward dialog --------------------------------------------------------------------------------------

std::string DailyRewardDialogView::DayLabel(int day) const {
  return Texts(commonData_).GetFormattedTextArgs(LanguageManager::TextPlace::LM_DAILY_REWARD_DAY, true,
                                                 static_cast<int64_t>(day));
}

// Stores the collaborators, which are not owned and must outlive the dialog's use of them, and
// puts all seven chests into the look of a future day, with both buttons disabled. Show then
// changes only the days up to today.
void DailyRewardDialogView::Init(CommonData* commonData, IDailyRewardCtrl* ctrl, Player* player) {
  commonData_ = commonData;
  ctrl_ = ctrl;
  player_ = player;
  headerText->SetText(Texts(commonData_).GetText(LanguageManager::TextPlace::LM_DAILY_REWARD_PROMPT, true));
  for (int i = 0; i < DaysInWeek; ++i) {
    auto* chest = dailyRewardChestViews[static_cast<std::size_t>(i)];
    chest->SetText(DayLabel(i + 1));
    chest->SetAnimListener(this);
    chest->OpenButton().image->SetColor(futherRewardColor);
    chest->OpenButton().SetInteractable(false);
    chest->openButtonChest->SetInteractable(false);
  }
}

void DailyRewardDialogView::SetupRewards(const std::vector<Item>& rewards, int dayInWeek) {
  // An index outside 0 to 6 is ignored, so a list of rewards longer than the week can't reach past
  // the chest array.
  if (dayInWeek < 0 || dayInWeek >= DaysInWeek || !player_) return;
  auto* chest = dailyRewardChestViews[static_cast<std::size_t>(dayInWeek)];
  chest->AddRewards(MakeItemViews(*player_, rewards, chest->allItemsContainer->Transform()));
}

// Prepares the week for a login day counted from 1. When IsDelayer is set everything is prepared
// except the showing itself, and TryShowDelayed finishes the job.
void DailyRewardDialogView::Show(std::vector<Item> rewards, int loginDay) {
  delayed_ = IsDelayer;
  if (!delayed_) RectTransformView::Show();
  rewards_ = std::move(rewards);
  // Turns the running login day into a chest index from 0 to 6. Day 7 gives 6 and day 8 gives 0
  // again; day 9 gives 1, so one chest is shown as collected and currentDayOfWeek_ becomes 2. Zero
  // or a negative day counts as day 1, which keeps the remainder from going negative.
  const int d = ((std::max(loginDay, 1) - 1) % DaysInWeek);
  currentDayOfWeek_ = d + 1;
  for (int i = 0; i < d; ++i) {
    auto* chest = dailyRewardChestViews[static_cast<std::size_t>(i)];
    chest->ShowRewards(false, true);
    chest->OpenButton().image->SetColor(todayRewardGotColor);
  }
  auto* today = dailyRewardChestViews[static_cast<std::size_t>(d)];
  today->OpenButton().image->SetColor(todayRewardColor);
  today->Ready();
  // OK appears once today's chest is open.
  okButtonView->Hide();
  okButtonView->SetInteractable(false);
}

void DailyRewardDialogView::TryShowDelayed() {
  if (!delayed_) return;
  // Cleared before showing, so a second call returns at once and the dialog is not brought up
  // again.
  delayed_ = false;
  RectTransformView::Show();
  dailyRewardChestViews[static_cast<std::size_t>(currentDayOfWeek_ - 1)]->Ready();
}

// Grants the rewards and opens today's chest. It is reached both from the tap, through
// OnClickTodayChest, and from the chest's animation event, so it must stand being called twice.
// The tap does all the work and starts the "Open" trigger; an event arriving afterwards finds
// rewards_ empty and todayRewardOpened_ set, and returns.
void DailyRewardDialogView::OnOpenAnimationDone() {
  if (!rewards_.empty()) {
    // The list is emptied before the controller is called, so a repeated or nested call can't hand
    // over the same items again.
    auto items = std::exchange(rewards_, {});
    if (ctrl_) ctrl_->GiveRewardAndUpdateLoginData(std::move(items));
  }
  if (todayRewardOpened_) return;
  todayRewardOpened_ = true;
  okButtonView->Show();
  okButtonView->SetInteractable(true);
  dailyRewardChestViews[static_cast<std::size_t>(currentDayOfWeek_ - 1)]->ShowRewards(true, false);
}

void DailyRewardDialogView::OnButtonTextUpdateRequired() {
  dailyRewardChestViews[static_cast<std::size_t>(currentDayOfWeek_ - 1)]->SetText(DayLabel(currentDayOfWeek_));
}

void DailyRewardDialogView::OnOkCliked() {
  framework::PlayDialogClickSound(commonData_);
  // The dialog is hidden before the callbacks run, so whatever they open next doesn't share the
  // screen with it.
  Hide();
  if (OnOkClicked) OnOkClicked();
  if (OnRewardGotAction) OnRewardGotAction();
}

// ---- the gift dialog -------------------------------------------------------------------------------------------

void GiftDialogView::Init(Player* player, CommonData* commonData) {
  player_ = player;
  commonData_ = commonData;
  claimButton->SetText(Texts(commonData_).GetText(LanguageManager::TextPlace::CLAIM, true));
}

void GiftDialogView::Show(const std::vector<Item>& gifts, std::function<void()> onShownAction,
                          std::function<void()> onClaimAction) {
  RectTransformView::Show();
  // Runs as soon as the dialog is shown, before the prompt and the gifts are filled in, so the
  // callback must not count on them.
  if (onShownAction) onShownAction();
  const std::array<engine::Color, 1> colors{PromptColor};
  promptText->SetText(Texts(commonData_).GetColorFormattedText(LanguageManager::TextPlace::LM_GIFT_DIALOG_PROMPT,
                                                                colors, true));
  onClaimAction_ = std::move(onClaimAction);
  // Removes the item views of an earlier showing; without this the new gifts would be added to the
  // old ones in the row.
  giftsContainer->DestroyChildren();
  if (player_) MakeItemViews(*player_, gifts, giftsContainer->Transform());
  // The entrance is optional: with no animator or no clip the dialog simply stands there, complete
  // and usable.
  if (auto* anim = animator.Get())
    if (auto clip = engine::AnimationClip::Load(AppearClip)) anim->PlayClip(clip, 1.0f);
}

bool GiftDialogView::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.function == "PlayPopSound") {
    PlayPopSound();
    return true;
  }
  if (event.function == "PlayFlashSound") {
    PlayFlashSound();
    return true;
  }
  return false;
}

void GiftDialogView::OnButtonClicked() {
  framework::PlayDialogClickSound(commonData_);
  // Taking the callback out first makes a claim one-shot: a second click finds it empty. The local
  // copy also keeps the function alive while it runs.
  if (auto action = std::exchange(onClaimAction_, nullptr)) action();
  Hide();
}

void GiftDialogView::PlayPopSound() { Play(commonData_, framework::TypeAudio::COLLAPSE_SOUND); }
void GiftDialogView::PlayFlashSound() { Play(commonData_, framework::TypeAudio::FIREWORK_ROCKET_SOUND); }

// ---- the map's windows ---------------------------------------------------------------------------------------------

void DailyRewardWindows::ShowDailyRewardWindow(const DailyRewards::DailyRewardInfo& info) {
  for (std::size_t i = 0; i < info.PreviousRewards.size(); ++i)
    daily_.SetupRewards(info.PreviousRewards[i], static_cast<int>(i));
  daily_.SetupRewards(info.Rewards, static_cast<int>(info.PreviousRewards.size()));
  // AfterDailyOk is looked up when OK is clicked, so it may be set after the window is shown. The
  // lambda holds `this`, so this object has to live as long as the dialog can be clicked.
  daily_.OnOkClicked = [this] {
    if (AfterDailyOk) AfterDailyOk();
  };
  daily_.Show(info.Rewards, player_.LoginData().ConsecutiveLoginDays());
}

void DailyRewardWindows::ShowGiftDialog(const std::vector<Item>& gifts, std::function<void()> onShown,
                                        std::function<void()> onClaim) {
  gift_.Show(gifts, std::move(onShown), std::move(onClaim));
}
