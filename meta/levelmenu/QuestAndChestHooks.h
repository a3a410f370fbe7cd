#pragma once
// What the map asks of the pieces it shows but does not own: the chest
// event's dialog (a record of what it was told, over the real dialog when
// the scene has one) and the pet's part in a quest's dialogs (the pet scene
// is not on the map yet: its null form goes on with the dialogs at once).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "meta/quest/QuestManager.h"

class ChestProgressDialog;
class Player;

namespace level_menu {

// How a quest step on the map ended; every step ends in one place.
using QuestStepKind = QuestManager::CompletedTask;

// The chest event's dialog as the map drives it. The base is its null form.
class ChestProgressDialog {
 public:
  virtual ~ChestProgressDialog() = default;

  // The chest the board scene asked to offer; -1 when none is due.
  int32_t CurrentChest = -1;

  // The OK action used until another is set. The chest id is left alone: the
  // scene start hands it over before the UI is set up.
  virtual void Init(std::function<void()> okAction) { okAction_ = std::move(okAction); }
  void SetOkAction(std::function<void()> okAction) { okAction_ = std::move(okAction); }
  virtual void Show(int32_t chestId, bool fromWidget);
  virtual void Hide() { shown_ = false; }
  // What a press on OK does.
  void OnClickOk() {
    if (auto action = okAction_) action();
  }
  bool IsShown() const { return shown_; }
  // The chests shown, in order.
  const std::vector<int32_t>& ShownChests() const { return shownChests_; }

 private:
  std::function<void()> okAction_;
  bool shown_ = false;
  std::vector<int32_t> shownChests_;
};

// The drawn dialog of the chest event behind the map's record: its OK is the
// record's OK, and it shows the chest of the id it is given.
class DrawnChestProgressDialog final : public ChestProgressDialog {
 public:
  DrawnChestProgressDialog(::ChestProgressDialog& view, Player& player) : view_(view), player_(player) {}
  void Init(std::function<void()> okAction) override;
  void Show(int32_t chestId, bool fromWidget) override;
  void Hide() override;
  ::ChestProgressDialog& View() { return view_; }

 private:
  ::ChestProgressDialog& view_;
  Player& player_;
};

// The pet's part in a quest's dialogs: hatching from its egg, the flight to
// its widget and the finger on the widget. Each answers when it is over.
class IQuestPet {
 public:
  virtual ~IQuestPet() = default;
  virtual void ShowPetHatching(std::function<void()> onHatched) = 0;
  virtual void ShowPetMoveToWidget(std::function<void()> onArrived) = 0;
  virtual void HintPetWidget() = 0;
};

// No pet on the map yet: each step is logged and over at once.
class NullQuestPet final : public IQuestPet {
 public:
  static NullQuestPet& Instance();
  void ShowPetHatching(std::function<void()> onHatched) override;
  void ShowPetMoveToWidget(std::function<void()> onArrived) override;
  void HintPetWidget() override;
};

}  // namespace level_menu
