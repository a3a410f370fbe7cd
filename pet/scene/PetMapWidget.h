#pragma once
// The pet's widget on the map: the pet's face, which steps aside while the
// pet searches for treasure (the search's countdown shows instead), the
// chest the search found, and the mark of a new skin or a new room slot.
// While the map is shown it runs the pet's search and rest tasks, so a
// search ends on the map as it would in the pet scene.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "pet/Pet.h"

class GameMetaCtrl;

namespace pet_scene {

class LevelMenuPetWidget final : public engine::Behaviour,
                                 public Pet::IPetSearchListener,
                                 public Pet::IPetRestListener {
 public:
  engine::Ref<engine::GameObject> petFace, searchView, chestView, exclamationView;
  engine::Ref<engine::Text> searchTimerText;
  engine::Ref<engine::Image> chestImage;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The search's state as the save holds it: the countdown while it runs,
  // the found chest once it has ended.
  void TryProcessPetSearch();
  void TryProcessPetRest();
  void OnPetSearchDone() override;
  // The map has nothing to show for the end of a rest.
  void OnPetRestDone() override {}

  void ShowPetSearchUI(int64_t searchRemainTimeSec);
  void HidePetSearchUI();
  void ShowPetSearchResult(int32_t rolledChestId);
  void UpdateExclamation();

  // The widget's own parts.
  void StartSearchTimer(int64_t seconds);
  void StopSearchTimer() { searchDeadline_.reset(); }
  void ShowSearchView() { SetShown(searchView, true); }
  void HideSearchView() { SetShown(searchView, false); }
  void ShowChest(const std::string& atlas, const std::string& sprite);

  bool SearchShown() const { return Shown(searchView); }
  bool ChestShown() const { return Shown(chestView); }
  bool ExclamationShown() const { return Shown(exclamationView); }
  std::string SearchTimerText() const { return searchTimerText ? searchTimerText->GetText() : ""; }

 private:
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveSelf(); }
  static void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (auto* g = go.Get()) g->SetActive(shown);
  }

  GameMetaCtrl* meta_ = nullptr;
  std::optional<int64_t> searchDeadline_;
};

// Builds the widget's parts on the map's pet button (the face is the
// button's own picture, `face`).
LevelMenuPetWidget* BuildLevelMenuPetWidget(engine::GameObject& button, engine::GameObject* face);

}  // namespace pet_scene
