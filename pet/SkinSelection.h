/*
 * Declares the skin carousel's controller, the widget contract it drives and a widget that only
 * records what it was told. The controller pushes a skin, its lock state and its preview into a
 * widget, and reads the skin back through Type() when the widget is selected. It holds the panel,
 * the player, the skin helper, the meta controller and the unlock data by reference, so they must
 * outlive it.
 */
#pragma once
// The skin carousel: owned skins first, then locked ones by how soon they
// unlock; a tap tries a skin on the pet view, apply makes the pet wear it,
// cancel puts the view back.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "pet/ObjectSelection.h"
#include "pet/PetSkins.h"
#include "pet/PetTypes.h"

class GameMetaCtrl;
class Pet;
class PetSkinUnlockManager;
class Player;

class IPetSkinWidget : public ISelectionWidget {
 public:
  virtual PetSkinType Type() const = 0;
  // Type() has to return the skin last passed here, because a selection is resolved through it.
  virtual void Change(PetSkinType type) = 0;
  virtual void ShowLock(bool show) = 0;
  virtual void Select(bool value) = 0;
  virtual void SetPreview(const PetSprite& sprite) = 0;
  virtual void HideUnlockViews() = 0;
  // The level that unlocks the skin, or RewardBoxConstant for a chest.
  virtual void ShowUnlockInfo(int64_t levelNumber) = 0;
};

// The widget's state without drawing.
class HeadlessPetSkinWidget final : public IPetSkinWidget {
 public:
  void SetShown(bool shown) override { Shown = shown; }
  PetSkinType Type() const override { return type; }
  void Change(PetSkinType t) override { type = t; }
  void ShowLock(bool show) override { Locked = show; }
  void Select(bool value) override { Selected = value; }
  void SetPreview(const PetSprite& sprite) override { Preview = sprite; }
  // An empty UnlockInfo means that no unlock hint is showing.
  void HideUnlockViews() override { UnlockInfo.reset(); }
  void ShowUnlockInfo(int64_t levelNumber) override { UnlockInfo = levelNumber; }

  bool Shown = true;
  bool Locked = false;
  bool Selected = false;
  PetSprite Preview;
  std::optional<int64_t> UnlockInfo;

 private:
  PetSkinType type = PetSkinType::NoSkin;
};

class SkinSelectionCtrl final : public BaseObjectSelectionCtrl<IPetSkinWidget, PetSkinType> {
 public:
  static constexpr const char* ParNameCurrentSkin = "CurrentSkin";
  static constexpr const char* PetSkinPreviewImage = "Preview";
  static constexpr const char* PetSkinPreviewImageLocked = "Preview_locked";

  struct ComparableSkin {
    PetSkinType Skin;
    int64_t LevelNumber;
    // By the level that unlocks the skin, lowest first.
    int CompareTo(const ComparableSkin& other) const {
      // The values are compared rather than subtracted, since a 64-bit difference may not fit the
      // int result. Levels 12 and 30 give -1, and equal levels give 0.
      return LevelNumber < other.LevelNumber ? -1 : (LevelNumber > other.LevelNumber ? 1 : 0);
    }
  };

  // Both callbacks may be empty, as the controller tests them before each call.
  SkinSelectionCtrl(std::vector<IPetSkinWidget*> widgets, ObjectSelectionPanel& panel, Player& player,
                    PetSkinHelper& skinHelper, GameMetaCtrl& meta, const PetSkinUnlockManager& unlocks,
                    std::function<void()> onSkinChangeFinished, std::function<void()> onClickLockedSkin);

  // Null selects the NullPetAnalytics instance, so analytics_ is never null and events can be
  // queued without a check.
  void SetAnalyticsHelper(IPetAnalytics* analytics) { analytics_ = analytics ? analytics : &NullPetAnalytics::Instance(); }
  void Change(const ObjectSelectionParam& par) override;
  void OnPanelShown() override;
  void OnSkinSelected(PetSkinType type);
  PetSkinType CurrentSkin() const { return currentSkin_; }

 protected:
  void UpdateObjectsList() override;
  void ChangeWidget(IPetSkinWidget& widget, PetSkinType skinType) override;
  void OnObjectSelected(IPetSkinWidget& widget) override { OnSkinSelected(widget.Type()); }
  void ApplySelectedObject() override;
  void RevertSelectedObject() override;

 private:
  bool Owned(PetSkinType type) const;

  IPetAnalytics* analytics_ = &NullPetAnalytics::Instance();
  PetSkinType currentSkin_ = PetSkinType::NoSkin;
  // The skin that cancel puts back. Only Change sets it, so neither a tap nor apply moves it.
  PetSkinType startingSkin_ = PetSkinType::NoSkin;
  ObjectSelectionPanel& panel_;
  Player& player_;
  PetSkinHelper& skinHelper_;
  GameMetaCtrl& meta_;
  const PetSkinUnlockManager& unlocks_;
  std::function<void()> onClickLockedSkin_;
};
