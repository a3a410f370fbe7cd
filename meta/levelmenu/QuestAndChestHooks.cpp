/*
 * Keeps the map's record of chest dialogs and passes it on to the drawn dialog, and answers quest
 * steps while there is no pet. The drawn form calls the base method first in Init, Show and Hide,
 * so the record is kept whichever form the map holds.
 */
#include "meta/levelmenu/QuestAndChestHooks.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "meta/ChestsManager.h"
#include "meta/chest/ChestProgressDialog.h"

namespace level_menu {

namespace {
std::shared_ptr<spdlog::logger> Log() { return engine::Log::Get("level_menu"); }
}  // namespace

void ChestProgressDialog::Show(int32_t chestId, bool fromWidget) {
  Log()->info("Chest dialog for chest {} ({})", chestId, fromWidget ? "from its widget" : "after a level");
  shown_ = true;
  // A chest shown twice is listed twice.
  shownChests_.push_back(chestId);
}

void DrawnChestProgressDialog::Init(std::function<void()> okAction) {
  ChestProgressDialog::Init(std::move(okAction));
  // The view is tied to OnClickOk, not to the action itself, so a later SetOkAction takes effect
  // without touching the view.
  view_.SetOkAction([this] { OnClickOk(); });
  view_.GetGameObject().SetActive(false);
}

void DrawnChestProgressDialog::Show(int32_t chestId, bool fromWidget) {
  ChestProgressDialog::Show(chestId, fromWidget);
  const auto& chest = ChestsManager::GetInstance().GetChestByChestId(chestId);
  // An Id of -1 is how the lookup answers for a chest it does not have.
  if (chest.Id == -1) {
    Log()->error("Chest {} is not in chests_info: its dialog is not shown", chestId);
    return;
  }
  view_.Show(chest, player_, fromWidget);
}

void DrawnChestProgressDialog::Hide() {
  ChestProgressDialog::Hide();
  view_.Hide();
}

NullQuestPet& NullQuestPet::Instance() {
  static NullQuestPet instance;
  return instance;
}

void NullQuestPet::ShowPetHatching(std::function<void()> onHatched) {
  Log()->info("A quest hatches the pet: no pet on the map yet");
  // Called before this method returns, so the caller must be ready for the answer at once.
  if (onHatched) onHatched();
}

void NullQuestPet::ShowPetMoveToWidget(std::function<void()> onArrived) {
  Log()->info("A quest brings the pet to its widget: no pet on the map yet");
  if (onArrived) onArrived();
}

void NullQuestPet::HintPetWidget() { Log()->info("A quest points at the pet widget: no pet on the map yet"); }

}  // namespace level_menu
