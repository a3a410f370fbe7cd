#pragma once
// The menu dialogs of a scene (settings, about, player name, what's new),
// built under the scene's canvas and kept together so the scene's UI root
// initialises them at scene start and lets them go at its end. The scene
// opens them with the Open... calls (the main menu's settings button opens
// the settings window).

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/views/ButtonViews.h"
#include "framework/services/CommonData.h"
#include "meta/menu/dialogs/AboutDialog.h"
#include "meta/menu/dialogs/NameInputDialogView.h"
#include "meta/menu/dialogs/SettingsDialog.h"
#include "meta/menu/dialogs/WhatsNewDialogView.h"

class AnalyticsHelper;
namespace online {
class AccountManager;
}

namespace menus {

class MenuDialogs : public engine::Behaviour {
 public:
  // ---- designer-set
  engine::Ref<SettingsDialog> settingsDialog;
  engine::Ref<AboutDialog> aboutDialog;
  engine::Ref<NameInputDialogView> nameInputDialog;
  engine::Ref<WhatsNewDialogView> whatsNewDialog;
  // The scene's button that opens the settings window (optional).
  engine::Ref<engine::Button> settingsButton;

  // At scene start: every dialog initialised and hidden.
  void Init(CommonData* commonData, framework::IMessageDisplayer* messageDisplayer,
            online::AccountManager* accountManager, ::AnalyticsHelper* analyticsHelper);
  void OnDestroyScene();

  void OpenSettings();
  void OpenAbout();
  void OpenWhatsNew();
  // The name dialog on its own, as a quest asks for the player's name.
  void OpenNameInput(const std::string& defaultName);

 private:
  bool buttonBound_ = false;
};

// Builds the dialogs under `canvas` and the settings button in the top
// right corner of `safeRect` (none when it is null), laid out for the
// 720 x 1280 reference screen.
MenuDialogs* BuildMenuDialogs(engine::Transform* canvas, engine::Transform* safeRect);

}  // namespace menus
