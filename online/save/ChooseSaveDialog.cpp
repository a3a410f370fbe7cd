/*
 * Shows two saves side by side and reports which one the player picked. Init binds the language
 * manager, sound and observer and lets the body build its four item views from templates; Show
 * stores the cloud side's data, fills the body and tells the observer. A click plays the sound,
 * hides the dialog and calls the observer, which reads the stored data back. In the body, "close"
 * members belong to the local save and "ok" members to the cloud save.
 */
#include "online/save/ChooseSaveDialog.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "save/SaveManager.h"

namespace online {

using TextPlace = LanguageManager::TextPlace;

void LevelItemView::SetCounter(framework::SpriteFont* spriteFont, int64_t count) {
  framework::View* container = numberContainerView.Get();
  engine::Transform* at = container ? container->Transform() : &GetTransform();
  // The number is made on the first call and reused afterwards, so later calls change only its
  // font and text. If the template fails, the container is not shown and the next call tries
  // again.
  if (!numberText_) {
    numberText_ = engine::Templates::Instantiate<framework::SpriteText>(numberSpriteTextTemplate, at);
    if (!numberText_) {
      engine::Log::Get("online")->error("The number template \"{}\" makes no sprite text", numberSpriteTextTemplate);
      return;
    }
  }
  numberText_->Font = spriteFont;
  numberText_->SetText(std::to_string(count));
  if (container) container->Show();
}

// ---- the body -------------------------------------------------------------------------------

template <typename T>
T* ChooseSaveContainerView::InstantiateSaveItemView(const std::string& templatePath, engine::Transform* container) {
  if (!container) return nullptr;
  // A copy of the child list, so destroying children cannot disturb the loop. Clearing the
  // container first keeps a repeated Init from stacking a second view on the old one.
  const auto children = container->Children();
  for (engine::Transform* child : children) engine::Destroy(&child->GetGameObject());
  T* view = engine::Templates::Instantiate<T>(templatePath, container);
  if (!view) engine::Log::Get("online")->error("The template \"{}\" makes no save item view", templatePath);
  return view;
}

void ChooseSaveContainerView::Init(const LanguageManager& languageManager) {
  OnLanguageChanged(languageManager);
  levelCloseItemView_ = InstantiateSaveItemView<LevelItemView>(levelItemViewTemplate, levelCloseContainer.Get());
  crystalCloseItemView_ =
      InstantiateSaveItemView<shop_views::ItemView>(crystalItemViewTemplate, crystalCloseContainer.Get());
  levelOkItemView_ = InstantiateSaveItemView<LevelItemView>(levelItemViewTemplate, levelOkContainer.Get());
  crystalOkItemView_ = InstantiateSaveItemView<shop_views::ItemView>(crystalItemViewTemplate, crystalOkContainer.Get());
  // Either view may be null, when its container is not set or its template fails; the other still
  // gets its sprite.
  for (shop_views::ItemView* view : {crystalCloseItemView_.Get(), crystalOkItemView_.Get()})
    if (view) view->Init(crystalSprite, 0, false, 0);
}

void ChooseSaveContainerView::OnLanguageChanged(const LanguageManager& languageManager) {
  // These four are only cached, because which header and load text applies depends on the
  // isSameDevice passed to Change; they reach the screen there. The footer and button texts have a
  // single form and are set at once.
  deviceHeaderTextStr_ = languageManager.GetText(TextPlace::LM_SAVE_DETECTED_DEVICE, true);
  deviceLoadTextStr_ = languageManager.GetText(TextPlace::LM_SAVE_DETECTED_DEVICE_LOAD, true);
  retentionHeaderTextStr_ = languageManager.GetText(TextPlace::LM_SAVE_DETECTED_RETENTION, true);
  retentionLoadTextStr_ = languageManager.GetText(TextPlace::LM_SAVE_DETECTED_RETENTION_LOAD, true);
  auto set = [&](framework::TextView* view, TextPlace place) {
    if (view) view->SetText(languageManager.GetText(place, true));
  };
  set(footerText.Get(), TextPlace::LM_SAVE_DETECTED_DEVICE_WARNING);
  set(closeButtonText.Get(), TextPlace::LM_SAVE_DETECTED_DEVICE_BUT_CANCEL);
  set(okButtonText.Get(), TextPlace::LM_SAVE_DETECTED_DEVICE_BUT_LOAD);
}

void ChooseSaveContainerView::Change(bool isSameDevice, const ::SaveData& theirs, const ::SaveData& ours) {
  if (headerText) headerText->SetText(isSameDevice ? retentionHeaderTextStr_ : deviceHeaderTextStr_);
  if (loadText) loadText->SetText(isSameDevice ? retentionLoadTextStr_ : deviceLoadTextStr_);
  // The local save fills the views beside the cancel button and the cloud save those beside the
  // load button. Swapping the two calls would show each save next to the button that picks the
  // other.
  ChangeSaveInfo(ours, levelCloseItemView_.Get(), crystalCloseItemView_.Get());
  ChangeSaveInfo(theirs, levelOkItemView_.Get(), crystalOkItemView_.Get());
}

void ChooseSaveContainerView::ChangeSaveInfo(const ::SaveData& saveData, LevelItemView* levelItemView,
                                             shop_views::ItemView* crystalItemView) {
  // Built on the first call and shared by all body views; it serves only where SetContent gave no
  // content. Content that was given is not owned and must outlive its use here.
  static const ZoneSaveContent gameContent;
  const ISaveContent& content = content_ ? *content_ : gameContent;
  const int64_t levelId = SaveManager::DefineLastExploredNonKingLevelId(saveData, 0, content);
  // The level id is not the number to show: the content translates it into the global level number
  // first.
  if (levelItemView) levelItemView->SetCounter(spriteFontHarvest.Get(), content.DefineGlobalLevelNumberById(levelId));
  // A save without player data counts as 0 crystals.
  const int32_t crystals = saveData.SPlayerData ? saveData.SPlayerData->Crystals : 0;
  if (crystalItemView) crystalItemView->SetCounter(crystals, false, 0);
}

// ---- the dialog -----------------------------------------------------------------------------

void ChooseSaveDialog::Init(LanguageManager* languageManager, framework::ISoundPlayer* soundPlayer,
                            IObserver* observer) {
  languageManager_ = languageManager;
  soundPlayer_ = soundPlayer;
  observer_ = observer;
  // Subscribes once, however often Init runs, so one language change does not refresh the body
  // twice. The handler captures this, which is why OnDestroy must remove it.
  if (languageManager_ && !languageSubscription_)
    languageSubscription_ = languageManager_->AddLanguageChanged([this] {
      if (chooseSaveContainerView) chooseSaveContainerView->OnLanguageChanged(*languageManager_);
    });
  if (chooseSaveContainerView) {
    if (languageManager_) chooseSaveContainerView->Init(*languageManager_);
    chooseSaveContainerView->Hide();
  }
}

void ChooseSaveDialog::Show(bool isSameDevice, const CombinedPlayerInfo& infoResultPayload, const ::SaveData& theirs,
                            bool resetTheirsInventory, const ::SaveData& ours) {
  framework::View::Show();
  // The payload and cloud save are copied, since the answer comes long after this call has
  // returned. The local save is only displayed and not kept, as the observer has no getter for it.
  infoResultPayload_ = infoResultPayload;
  theirsSaveData_ = theirs;
  resetTheirsInventory_ = resetTheirsInventory;
  if (chooseSaveContainerView) {
    chooseSaveContainerView->Change(isSameDevice, theirs, ours);
    chooseSaveContainerView->Show();
  }
  // Told last, when the getters and the body already hold the new data.
  if (observer_) observer_->OnDialogShown();
}

void ChooseSaveDialog::Answer(void (IObserver::*choice)()) {
  if (soundPlayer_) soundPlayer_->PlayClickButtonSound();
  // Hidden before the observer is called, so the service acts on the choice with the dialog
  // already put away. Hiding leaves the stored payload and save in place for the observer to read.
  Hide();
  if (observer_) (observer_->*choice)();
}

void ChooseSaveDialog::OnClickTheirs() { Answer(&IObserver::OnClickChooseTheirsSave); }
void ChooseSaveDialog::OnClickOurs() { Answer(&IObserver::OnClickChooseOursSave); }

void ChooseSaveDialog::OnDestroy() {
  if (languageManager_ && languageSubscription_) languageManager_->RemoveLanguageChanged(*languageSubscription_);
  // Cleared so that a second OnDestroy does not remove the same subscription again.
  languageSubscription_.reset();
}

}  // namespace online
