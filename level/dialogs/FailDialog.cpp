/*
 * Shows why the level stopped and passes the player's choice, with the reason, to an observer.
 * Init supplies the services and fills the texts, SetFailReason picks the description, and Show
 * makes the view visible before calling the OnShowed hook. Text and sound go through small helpers
 * that tolerate a missing service, so the dialog still works without a language or sound.
 */
#include "level/dialogs/FailDialog.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/utilities/UtilitiesResources.h"
#include "engine/render/Texture.h"
#include "framework/sound/SoundManager.h"
#include "framework/views/NullViews.h"
#include "framework/services/CommonData.h"

using TextPlace = LanguageManager::TextPlace;

// Reasons without a text of their own, Undefined among them, get the quit text.
TextPlace FailDialog::DescriptionTextPlace(::FailReason reason) {
  switch (reason) {
    case ::FailReason::EndedMoves:
      return TextPlace::L_FAIL_MOVES;
    case ::FailReason::EndedMatches:
      return TextPlace::L_FAIL_MATCHES;
    case ::FailReason::EndedTime:
      return TextPlace::L_FAIL_TIME;
    default:
      return TextPlace::L_FAIL_QUIT;
  }
}

// The services are stored before UpdateLanguage, which reads them. That call is virtual, so
// whatever a derived class's language overrides use must be ready before it calls this Init.
void FailDialog::Init(::CommonData* commonData, IObserver* observer) {
  commonData_ = commonData;
  observer_ = observer;
  if (descriptionTextView) descriptionTextView->SetText("");
  UpdateLanguage();
}

void FailDialog::SetFailReason(::FailReason reason) {
  if (reason == failReason_) return;
  failReason_ = reason;
  descriptionTextPlace_ = DescriptionTextPlace(reason);
  SetDescription();
}

void FailDialog::Show() {
  View::Show();
  OnShowed();
}

void FailDialog::OnShowed() { PlaySound(static_cast<int32_t>(framework::TypeAudio::BOOST_MOLLY_SAD_SOUND)); }

void FailDialog::OnClickContinue() {
  PlaySound(framework::IButtonSoundPlayer::ClickButtonSound);
  if (observer_) observer_->OnClickContinueFailDialog(failReason_);
}

void FailDialog::OnClickQuit() {
  PlaySound(framework::IButtonSoundPlayer::ClickButtonSound);
  if (observer_) observer_->OnClickQuitFailDialog(failReason_);
}

void FailDialog::UpdateLanguage() {
  // Until a reason is set the description stays blank; otherwise the initial value of
  // descriptionTextPlace_ would show the quit text.
  if (failReason_ != ::FailReason::Undefined) SetDescription();
  if (exitButtonTextView) exitButtonTextView->SetText(Text(TextPlace::L_FAIL_EXIT));
  UpdateLanguageContinueButton();
  UpdateTitle();
}

void FailDialog::UpdateTitle() {
  if (!titleImage || !commonData_ || !commonData_->LanguageManager) return;
  try {
    const std::string path = commonData_->LanguageManager->GetSpritePath(LanguageManager::SpritePlace::L_FAIL);
    titleImage->SetSprite(engine::Resources::LoadSprite(framework::Utilities::SpritePath(path)));
  } catch (const std::exception& e) {
    // A language without the picture keeps the dialog usable.
    engine::Log::Get("level")->error("FailDialog: no title picture: {}", e.what());
    // Clears the picture, so a title in the previous language does not stay after a switch.
    titleImage->SetSprite(nullptr);
  }
}

void FailDialog::UpdateLanguageContinueButton() { ContinueButtonTextView(0).SetText(Text(TextPlace::L_FAIL_CONTINUE)); }

std::string FailDialog::Text(TextPlace place) const {
  if (!commonData_ || !commonData_->LanguageManager) return {};
  return commonData_->LanguageManager->GetText(place, true);
}

void FailDialog::PlaySound(int32_t typeAudio) const {
  if (commonData_ && commonData_->SoundManager) commonData_->SoundManager->PlaySound(typeAudio, false, false);
}

// A short list or an unset element gives the shared null view, so callers can write to the result
// without checking it.
framework::ITextView& FailDialog::ContinueButtonTextView(size_t index) const {
  if (index < ContinueButtonTextViews.size() && ContinueButtonTextViews[index]) return *ContinueButtonTextViews[index];
  return framework::NullTextView::Instance();
}

void FailDialog::SetDescription() {
  if (descriptionTextView) descriptionTextView->SetText(Text(descriptionTextPlace_));
}
