/*
 * Runs the about window's endless credits scroll. Enabling the window refreshes the texts, follows
 * language changes and puts the content back at its designer position. The first run then waits
 * for the end of the frame to measure the box, while later ones start the tween at once from the
 * stored end points. Disabling and destroying share one teardown, which may run twice in a row.
 */
#include "meta/menu/dialogs/AboutDialog.h"

#include "framework/fitters/Fitters.h"

namespace menus {

using TP = LanguageManager::TextPlace;

void AboutDialog::Init(CommonData* commonData) {
  commonData_ = commonData;
  isFirstRun_ = true;
  if (auto* content = contentView.Get()) {
    designerPosition_ = content->AnchoredPosition();
    hasDesignerPosition_ = true;
  }
}

void AboutDialog::UpdateLanguage() {
  if (!commonData_ || !commonData_->LanguageManager) return;
  if (auto* t = headerText.Get()) framework::TextBoxFitter::SetFittedText(*t, commonData_->LanguageManager->GetText(TP::MM_ABOUT, true));
  if (auto* t = contentText.Get()) t->SetText(commonData_->LanguageManager->GetText(TP::MM_ABOUT_TEXT, true));
}

void AboutDialog::OnEnable() {
  UpdateLanguage();
  if (!followsLanguage_ && commonData_ && commonData_->LanguageManager) {
    languageSubscription_ = commonData_->LanguageManager->AddLanguageChanged([this] { UpdateLanguage(); });
    followsLanguage_ = true;
  }
  auto* content = contentView.Get();
  if (!content) return;
  // A scroll cut short leaves the content part way up, and the first move starts from wherever the
  // content stands.
  if (hasDesignerPosition_) content->SetAnchoredPosition(designerPosition_);
  if (isFirstRun_) {
    StartRoutine(FirstRunAfterLayout());
    return;
  }
  StartTween();
}

engine::Routine AboutDialog::FirstRunAfterLayout() {
  // The texts are laid out by the end of the frame.
  co_await engine::WaitForEndOfFrame{};
  FirstRun();
  StartTween();
  // Cleared only here, so a window disabled before the frame ends is measured on its next
  // enabling.
  isFirstRun_ = false;
}

void AboutDialog::FirstRun() {
  auto* content = contentView.Get();
  if (!content) return;
  // The box grows to the whole text, so that all of it scrolls by.
  if (auto* text = contentText.Get()) {
    const float height = text->PreferredHeightFor(content->GetRect().width);
    content->SetSizeDelta({content->SizeDelta().x, height});
  }
  startPosition_ = content->LocalPosition();
  // The content has to clear its own height, the box and the header: a text 1200 high in a box of
  // 800 under a header of 84 rises 2084.
  float rise = content->GetRect().height;
  if (auto* container = contentContainerView.Get()) rise += container->GetRect().height;
  if (auto* header = headerView.Get()) rise += header->GetRect().height;
  scrollPosition_ = {startPosition_.x, startPosition_.y + rise, startPosition_.z};
}

void AboutDialog::MakeTween() {
  auto* content = contentView.Get();
  if (!content) return;
  // The old sequence goes first, or two of them would move the same content.
  scrollLoopChain_.Kill();
  scrollLoopChain_ = engine::Tweens::NewSequence();
  // An even pace: the credits are read as they pass.
  scrollLoopChain_.Append(engine::Tweens::LocalMove(*content, scrollPosition_, ScrollTime).SetEase(engine::Ease::Linear))
      .AppendInterval(DelayBeforeReturn)
      .Append(engine::Tweens::LocalMove(*content, startPosition_, ReturnTime).SetEase(engine::Ease::Linear));
  scrollLoopChain_.SetLoops(-1);
  scrollLoopChain_.SetTarget(content);
}

void AboutDialog::StartTween() {
  MakeTween();
  scrollLoopChain_.Play();
}

void AboutDialog::Dispose() {
  if (followsLanguage_ && commonData_ && commonData_->LanguageManager)
    commonData_->LanguageManager->RemoveLanguageChanged(languageSubscription_);
  followsLanguage_ = false;
  StopAllRoutines();
  scrollLoopChain_.Kill();
  if (auto* content = contentView.Get()) engine::Tweens::KillAll(content);
}

void AboutDialog::OnDisable() { Dispose(); }

void AboutDialog::OnDestroy() { Dispose(); }

}  // namespace menus
