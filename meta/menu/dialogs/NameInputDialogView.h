#pragma once
// The player-name dialog: a prompt, one input and OK. An empty name becomes
// the default name of the current language; the name is saved at once.

#include <string>

#include "content/localisation/LanguageManager.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "framework/views/View.h"
#include "framework/services/CommonData.h"
#include "meta/menu/dialogs/TextInputField.h"

class SaveManager;

namespace menus {

class NameInputDialogView : public framework::View {
 public:
  class INameInputObserver {
   public:
    virtual ~INameInputObserver() = default;
    virtual void OnNameInputFinished(const std::string& name, const std::string& defaultName) = 0;
    virtual void OnNameInputDialogShown() = 0;
  };

  // ---- designer-set
  engine::Ref<engine::Text> promptText;
  engine::Ref<TextInputField> inputField;
  engine::Ref<engine::Text> okButtonText;

  void Init(::SaveManager* saveManager, ::LanguageManager* languageManager, CommonData* commonData,
            INameInputObserver* observer);
  // Shows the field holding `defaultName`; the plain Show keeps its text.
  using framework::View::Show;
  void Show(const std::string& defaultName);
  void OnClickOk();
  void ClearInputField();
  void OnLanguageChanged();
  void OnDestroy() override;

 private:
  std::string DefaultName() const;

  ::SaveManager* saveManager_ = nullptr;
  ::LanguageManager* languageManager_ = nullptr;
  CommonData* commonData_ = nullptr;
  INameInputObserver* nameInputObserver_ = nullptr;
  LanguageManager::SubscriptionId languageSubscription_{};
  bool subscribed_ = false;
};

}  // namespace menus
