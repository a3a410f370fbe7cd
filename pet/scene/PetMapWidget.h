#pragma once
// The pet's widget on the map: the pet's face, which steps aside while the
// pet searches for treasure (the search's countdown shows instead), the
// chest the search found, and the mark of a new skin or a new room slot.
// While the map is shown it runs the pet's search and rest tasks, so a
// search ends on the map as it would in the pet scene.

#include <cstdint>
#include <optional>
#include <string>

#include <functional>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "meta/levelmenu/QuestAndChestHooks.h"
#include "pet/Pet.h"
#include "pet/PetSkins.h"

class GameMetaCtrl;

namespace pet_scene {

class PetView;
class PetEggView;

// Draws a world object's sprites on a screen canvas: the map is all screen
// canvases, which cover the world, so its pet and egg live in the world (as
// in the pet scene, with their animators) and are shown through this. Each
// frame every active sprite under `source` gets an image, placed, turned,
// sized and coloured as the sprite is relative to `source`.
class WorldSpriteMirror final : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> source;
  // Screen units per world unit.
  float pixelsPerUnit = 50;

  void LateUpdate() override;
  // The images drawn last frame (inactive ones are spare).
  const std::vector<engine::Ref<engine::Image>>& Images() const { return images_; }
  int ShownImages() const;

 private:
  std::vector<engine::Ref<engine::Image>> images_;
};

class LevelMenuPetWidget final : public engine::Behaviour,
                                 public Pet::IPetSearchListener,
                                 public Pet::IPetRestListener,
                                 public level_menu::IQuestPet {
 public:
  // The pet itself is a world pet view shown through `petMirror`; the face
  // stands in while the pet is not shown.
  engine::Ref<engine::GameObject> petFace, searchView, chestView, exclamationView;
  engine::Ref<WorldSpriteMirror> petMirror;
  // Where the egg hatches: a mirror over the middle of the screen.
  engine::Ref<WorldSpriteMirror> hatchMirror;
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

  // ---- the quest's pet: the egg, the flight to the widget, the finger
  void ShowPetHatching(std::function<void()> onHatched) override;
  void ShowPetMoveToWidget(std::function<void()> onArrived) override;
  void HintPetWidget() override;

  PetView* MapPetView() const { return petView_.Get(); }
  PetEggView* Egg() const { return egg_.Get(); }
  bool PetShown() const;

  bool SearchShown() const { return Shown(searchView); }
  bool ChestShown() const { return Shown(chestView); }
  bool ExclamationShown() const { return Shown(exclamationView); }
  std::string SearchTimerText() const { return searchTimerText ? searchTimerText->GetText() : ""; }

 private:
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveSelf(); }
  static void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (auto* g = go.Get()) g->SetActive(shown);
  }

  void BuildPet();
  void ApplySkin();
  // Hidden while a search runs, and before the first pet tutorial unless the
  // third level is won.
  bool PetHidden() const;
  void ShowPet(bool shown);
  void LateUpdate() override;

  GameMetaCtrl* meta_ = nullptr;
  std::optional<int64_t> searchDeadline_;
  engine::Ref<engine::GameObject> world_;
  engine::Ref<PetView> petView_;
  engine::Ref<PetEggView> egg_;
  PetSkinTable skins_;
  NamingPetSpriteProvider spriteNames_;
  QueuedEndOfFrame endOfFrame_;
  PetSkinHelper skinHelper_;
  std::vector<engine::Tween> tweens_;
};

// Builds the widget's parts on the map's pet button (the face is the
// button's own picture, `face`).
LevelMenuPetWidget* BuildLevelMenuPetWidget(engine::GameObject& button, engine::GameObject* face);

}  // namespace pet_scene
