#pragma once
// The what's-new dialog shown after an update: a header, the patch notes
// and OK.

#include "content/localisation/LanguageManager.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "framework/views/View.h"
#include "framework/services/CommonData.h"

namespace menus {

class WhatsNewDialogView : public framework::View {
 public:
  // ---- designer-set
  engine::Ref<engine::Text> header;
  engine::Ref<engine::Text> patchNotest;
  engine::Ref<engine::Text> okButtonText;

  void Init(::LanguageManager* langManager, CommonData* commonData);
  void Show() override;
  void OnClickOk();

 private:
  ::LanguageManager* langManager_ = nullptr;
  CommonData* commonData_ = nullptr;
};

}  // namespace menus
