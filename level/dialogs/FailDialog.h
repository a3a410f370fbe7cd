#pragma once
// The plain fail dialog: why the level stopped, a continue and an exit
// button. The level's UI manager shows it for no matches left and for a quit
// after the point of no return; the moves offer carries a form of it.

#include <vector>

#include "content/localisation/LanguageManager.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/View.h"
#include "match/GameStateCtrl.h"

class CommonData;

class FailDialog : public framework::View {
 public:
  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnClickContinueFailDialog(::FailReason reason) = 0;
    virtual void OnClickQuitFailDialog(::FailReason reason) = 0;
  };

  // Set on the template.
  std::vector<engine::Ref<framework::TextView>> ContinueButtonTextViews;
  engine::Ref<framework::TextView> descriptionTextView;
  engine::Ref<framework::TextView> exitButtonTextView;
  // Optional: the language's "level failed" words.
  engine::Ref<engine::Image> titleImage;

  // The description of a reason.
  static LanguageManager::TextPlace DescriptionTextPlace(::FailReason reason);

  virtual void Init(::CommonData* commonData, IObserver* observer);
  // The same reason again changes nothing.
  void SetFailReason(::FailReason reason);
  void Show() override;
  virtual void OnShowed();
  virtual void OnClickContinue();
  virtual void OnClickQuit();
  virtual void UpdateLanguage();
  virtual void UpdateLanguageContinueButton();

  ::FailReason FailReason() const { return failReason_; }
  ::CommonData* CommonData() const { return commonData_; }
  IObserver* Observer() const { return observer_; }

 protected:
  // The language's text, names put in; empty without a language.
  std::string Text(LanguageManager::TextPlace place) const;
  void PlaySound(int32_t typeAudio) const;
  // The continue text of that element; the null text view when missing.
  framework::ITextView& ContinueButtonTextView(size_t index) const;

 private:
  void SetDescription();
  void UpdateTitle();

  ::FailReason failReason_ = ::FailReason::Undefined;
  LanguageManager::TextPlace descriptionTextPlace_ = LanguageManager::TextPlace::L_FAIL_QUIT;
  ::CommonData* commonData_ = nullptr;
  IObserver* observer_ = nullptr;
};
