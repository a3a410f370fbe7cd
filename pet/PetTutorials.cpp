/*
 * Runs three guided tours of the pet scene: first feeding, buying a room decoration and choosing a
 * skin. Each is a small state machine in which a scene event checks the current step, changes the
 * hints and the blocked controls, and moves to the next step. An event that arrives at another
 * step is ignored, so repeated or unrelated events do no harm to the sequence. What a step hides
 * or blocks, a later one has to restore, on to the last step, which reports the tutorial as done.
 */
#include "items/Player.h"
#include "pet/GameMetaCtrl.h"
#include "pet/PetScenario.h"
#include "pet/PetSave.h"
#include "save/SaveManager.h"

using TP = LanguageManager::TextPlace;

namespace {
constexpr HintCharacterType kCharacter = HintCharacterType::RedHatBoy;
constexpr engine::Vector3 kMaskScale{0, 0, 0};
}  // namespace

// ---- PetStartingTutorial ---------------------------------------------------------------------------

void PetStartingTutorial::OnInited() {
  Step(0);
  Ui().HideTimer();
}

void PetStartingTutorial::OnPetReady() {
  if (!At(0)) return;
  Ui().TryUnblockPetFeatures();
  Ui().ShowPetNameInputDialog(Scene().Meta().GetPet().Name());
  Scene().TryForceHealPet();
  Scene().Meta().GetPetCtrl().TryPlayEmotion(EmotionType::Hungry);
}

void PetStartingTutorial::OnPetNameEntered() {
  if (!At(0)) return;
  // Kept in a member because Advance places the next hint at the same spot.
  petPosition_ = Ui().PetPosition();
  Ui().BlockUI({pet_controls::FeedButton});
  Ui().ShowShadowOverlay(false);
  Ui().ShowShadowOverlayMask(MaskPlace, petPosition_, kMaskScale, false);
  StartFingerHintTap(Ui().PositionOf(pet_controls::FeedButton));
  OnTutorialStart(PetTutorialType::Start);
  ShowHint(petPosition_, HintOffset, HintSizeHungry, HintCursor::Bottom, 0.5f, kCharacter, TP::T_PET_HINT_HUNGRY,
           false, {}, false);
}

void PetStartingTutorial::OnFeedButtonClicked() {
  if (!At(0)) return;
  // The step is still 0 here, so this call takes the first branch of Advance.
  Advance();
  Ui().ShowTimer();
}

void PetStartingTutorial::Advance() {
  if (At(0)) {
    HideHint();
    HideFinger();
    // Closing this hint calls Advance again. By then the step has to be 1, so that the call takes
    // the second branch and ends the tutorial.
    ShowHint(petPosition_, HintOffset, HintSizeMaySick, HintCursor::Bottom, 0.5f, kCharacter,
             TP::T_PET_HINT_MAY_GET_SICK, false, [this] { Advance(); }, true);
    Step(1);
    Ui().ResetUIBlocker();
    Ui().HideShadowOverlayMask(MaskPlace);
  } else if (At(1)) {
    HideFinger();
    HideHint();
    Ui().HideShadowOverlay();
    Ui().TryBlockPetFeatures();
    Step(2);
    OnTutorialDone(PetTutorialType::Start);
  }
}

// ---- RoomDecorationTutorial ------------------------------------------------------------------------

void RoomDecorationTutorial::GrantSlotStarsOnce() {
  // Once per player: a tutorial left unfinished and started again does not
  // give its stars a second time.
  SaveManager& save = Scene().Meta().GetSaveManager();
  auto& granted = pet_save::Record(save).DecorTutorialStarsGranted;
  // A flag that is absent from the save counts as not granted.
  if (granted.value_or(false)) return;
  const auto price = static_cast<int32_t>(Scene().SlotPrice(TutorialLocation));
  Player& player = Scene().GetPlayer();
  const int32_t stars = player.GetItemCount(ItemType::Star);
  // The flag is set before the stars are granted because GrantStars saves: both then reach the
  // save together, and an interruption between them cannot lead to a second grant.
  granted = true;
  // Only the shortfall is given: with a price of 5 and 2 stars the player gets 3, and with 7 stars
  // nothing. In that second case the flag still has to be saved, hence the other branch.
  if (stars < price)
    player.GrantStars(price - stars);  // saves, with the flag
  else
    save.Save();
}

void RoomDecorationTutorial::OnPetReady() {
  if (!At(0)) return;
  // Comes before the player is led to the slot, so that the price can be paid when the selection
  // dialog opens.
  GrantSlotStarsOnce();
  Ui().BlockUI({pet_controls::DecorButtonView});
  Ui().ShowShadowOverlay(false);
  const engine::Vector3 button = Ui().PositionOf(pet_controls::DecorButtonView);
  ShowHint(button, HintOffset, HintSizeDecorButton.XY(), HintCursor::RightBottom, 0, kCharacter,
           TP::T_PET_DECOR_BUTTON, false, {}, false);
  StartFingerHintTap(button);
  Ui().TryUnblockPetFeatures();
  OnTutorialStart(PetTutorialType::Decor);
  Step(1);
}

void RoomDecorationTutorial::OnDecorOverlayShown() {
  if (!At(1)) return;
  // The block set for the decor button is lifted before the one for the slot button is set. The
  // shadow overlay stays up until the selection dialog is shown.
  Ui().ResetUIBlocker();
  const std::string slot = pet_controls::SlotButton(TutorialLocation);
  Ui().BlockUI({slot});
  const engine::Vector3 button = Ui().PositionOf(slot);
  ShowHint(button, HintOffset, HintSizeSlotButton.XY(), HintCursor::LeftBottom, 0, kCharacter, TP::T_PET_SLOT_BUTTON,
           false, {}, false);
  StartFingerHintTap(button);
  Step(2);
}

void RoomDecorationTutorial::OnSelectionDialogShown(PetSceneSelectionDialogType type) {
  // The dialog event is shared with other selection types, so the type is checked as well as the
  // step.
  if (type != PetSceneSelectionDialogType::Decor || !At(2)) return;
  Ui().ResetUIBlocker();
  Ui().HideShadowOverlay();
  HideFinger();
  // The player must apply an object; a player who cannot pay for the slot
  // keeps the way out instead of a dead end.
  const bool canPay = Scene().GetPlayer().GetItemCount(ItemType::Star) >=
                      static_cast<int32_t>(Scene().SlotPrice(TutorialLocation));
  if (canPay) Ui().SetCancelButtonShown(PetSelectionPanel::Decor, false);
  ShowHint(Ui().PositionOf(pet_controls::DecorPanelHintPlace), HintOffset, HintSizeApplyDecor.XY(),
           HintCursor::Bottom, 0.5f, kCharacter, TP::T_PET_DECOR_SELECTION, false, {}, false);
  Step(3);
}

void RoomDecorationTutorial::OnRoomObjectSelectionFinished() {
  if (!At(3)) return;
  // Shown again without asking whether it was hidden, which depended on the player's stars when
  // the dialog opened.
  Ui().SetCancelButtonShown(PetSelectionPanel::Decor, true);
  HideHint();
  Ui().TryBlockPetFeatures();
  Step(4);
  OnTutorialDone(PetTutorialType::Decor);
}

// ---- SkinSelectionTutorial -------------------------------------------------------------------------

void SkinSelectionTutorial::OnPetReady() {
  if (!At(0)) return;
  Ui().BlockUI({pet_controls::SkinButtonView});
  Ui().ShowShadowOverlay(false);
  const engine::Vector3 button = Ui().PositionOf(pet_controls::SkinButtonView);
  ShowHint(button, HintSkinButtonOffset, HintSizeSkinButton.XY(), HintCursor::RightBottom, 0, kCharacter,
           TP::T_PET_SKIN_BUTTON, false, {}, false);
  StartFingerHintTap(button);
  Ui().TryUnblockPetFeatures();
  OnTutorialStart(PetTutorialType::Costume);
  Step(1);
}

void SkinSelectionTutorial::OnSelectionDialogShown(PetSceneSelectionDialogType type) {
  if (type != PetSceneSelectionDialogType::Skin || !At(1)) return;
  Ui().ResetUIBlocker();
  Ui().HideShadowOverlay();
  HideFinger();
  HideHint();
  // Stays hidden through the skin change and the closing hint; Finish brings it back.
  Ui().SetCancelButtonShown(PetSelectionPanel::Skin, false);
  Step(2);
}

void SkinSelectionTutorial::OnSkinChangeFinished() {
  if (!At(2)) return;
  const engine::Vector3 pet = Ui().PetPosition();
  Ui().BlockUI({});
  Ui().ShowShadowOverlay(false);
  Ui().ShowShadowOverlayMask(MaskPlace, pet, kMaskScale, true);
  HideFinger();
  // The camera is back from the pet once the frame is drawn.
  Ui().PostEndOfFrame([this, pet, alive = std::weak_ptr<bool>(alive_)] {
    // The tutorial may be gone when the frame ends. The expiry test has to come first, because At
    // already reads the object through the captured pointer.
    if (alive.expired() || !At(3)) return;
    ShowHint(pet, HintSkinFinishLevelsOffset, HintSizeSkinFinishLevels.XY(), HintCursor::LeftBottom, 0, kCharacter,
             TP::T_PET_SKIN_APPLIED, false, [this] { Finish(); }, true);
  });
  // Set after the post but before the frame ends, so the posted action finds step 3 and shows its
  // hint.
  Step(3);
}

void SkinSelectionTutorial::Finish() {
  // Step 4 is set below, so a second call from the hint ends here and the tutorial is reported
  // once.
  if (!At(3)) return;
  Ui().SetCancelButtonShown(PetSelectionPanel::Skin, true);
  Ui().ResetUIBlocker();
  Ui().HideShadowOverlay();
  HideHint();
  Ui().TryBlockPetFeatures();
  Step(4);
  OnTutorialDone(PetTutorialType::Costume);
}
