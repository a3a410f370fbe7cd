#pragma once
// The level menu's side of the account service: a component of the map scene
// that registers the scene as the service's displayer, shows the
// choose-save dialog when the service asks and answers with the player's
// choice, reaches the scene reset the service asks for, and starts and
// stops the login check with the scene.

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "online/account/AccountManager.h"
#include "online/save/ChooseSaveDialog.h"

namespace framework {
class ISoundPlayer;
}

namespace online {

class AccountMenuLink final : public engine::Behaviour,
                              public AccountManager::IDisplayer,
                              public AccountManager::IDisplayerCore,
                              public ChooseSaveDialog::IObserver {
 public:
  // ---- set by the scene
  engine::Ref<engine::Transform> dialogParent;  // where the dialog is made
  framework::ISoundPlayer* soundPlayer = nullptr;
  std::function<void()> goToReset;     // the scene's reset road
  std::function<void()> requestReset;  // the next start runs as a reset start
  // The service to link; the process's one when none is set (tests).
  AccountManager* account = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- AccountManager::IDisplayer, IDisplayerCore
  bool IsChooseSaveDialogActive() const override;
  void ShowChooseSaveDialog(bool isSameDevice, const CombinedPlayerInfo& infoResultPayload, const ::SaveData& theirs,
                            bool resetInventory, const ::SaveData& ours) override;
  void GoToReset() override;
  void RequestReset() override;

  // ---- ChooseSaveDialog::IObserver
  void OnClickChooseTheirsSave() override;
  void OnClickChooseOursSave() override;
  void OnDialogShown() override;

  ChooseSaveDialog* Dialog() const { return dialog_.Get(); }

 private:
  AccountManager& Account() const { return account ? *account : AccountManager::GetInstance(); }
  void Answer(bool theirs);

  engine::Ref<ChooseSaveDialog> dialog_;
  bool registered_ = false;
};

}  // namespace online
