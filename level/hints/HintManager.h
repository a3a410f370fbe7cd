#pragma once
// The first-run hint tours: per arena the place shown next, the one-off
// additional hints already shown, the on/off switch and the layout of each
// tour bubble. Progress lives in the device preferences, so a tour resumes
// where the player left it. It shows nothing itself: a scene's hint
// controller hands it the scene's dialogs and it fills and shows them.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "content/localisation/LanguageManager.h"
#include "framework/utilities/Enum.h"
#include "level/hints/HintTypes.h"

// A bubble of the tour or of the additional hints.
class IHintDialog {
 public:
  virtual ~IHintDialog() = default;
  virtual void Change(LanguageManager::HintPlace place, const HintDialogData& data, const std::string& text) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // The bubble's "keep showing hints" toggle exists and is on.
  virtual bool IsEnabled() const = 0;
  virtual LanguageManager::HintPlace HintPlace() const = 0;
};

// The full dialog of the tour's first place.
class IStartHintDialog {
 public:
  virtual ~IStartHintDialog() = default;
  virtual void Change(LanguageManager::HintPlace place, const std::string& text) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Shows with the appearing clip; answers its length (0 when already shown or appearing).
  virtual float ShowAppearing() = 0;
};

class HintManager {
 public:
  using HintPlace = LanguageManager::HintPlace;
  enum class HintArena : int32_t { LEVEL_MENU = 0, LEVEL_CARD = 1 };

  static constexpr const char* KeyPrefix = "h_m_";
  static constexpr const char* EnabledKey = "h_m_enabled";

  static HintManager& GetInstance();
  // Forgets the instance (tests: the next use reads the preferences again).
  static void ResetInstance();

  void Init(LanguageManager* languageManager) { languageManager_ = languageManager; }

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool value, bool save);
  // Writes the switch; switched on, both tours restart and the shown
  // additional hints are forgotten.
  void Save();

  static bool IsHintStart(HintPlace place) { return place == HintPlace::START; }
  bool IsNextHintStart(HintArena arena) const { return NextHintPlace(arena) == HintPlace::START; }
  bool IsNextHintValid(HintArena arena) const { return NextHintPlace(arena) != HintPlace::UNDEFINED; }
  bool IsAddHintValid(HintPlace place) const;
  HintPlace NextHintPlace(HintArena arena) const { return next_[Index(arena)]; }
  const std::set<HintPlace>& ShowedAddHintPlaces() const { return showedAdd_; }

  void PutNextHint(HintArena arena, HintPlace place);
  void PutAddHint(HintPlace place);

  void ShowNextHint(HintArena arena, IHintDialog* dialog, IStartHintDialog* startDialog);
  void ShowHints(HintArena arena, IHintDialog* dialog, IStartHintDialog* startDialog);
  static void HideHints(IHintDialog* dialog, IStartHintDialog* startDialog);
  void ShowAddHint(IHintDialog* dialog, HintPlace place);
  void ShowAddHints(IHintDialog* dialog);
  static void HideAddHints(IHintDialog* dialog);

  // Raises std::invalid_argument for a place without a layout.
  static const HintDialogData& GetDialogData(HintPlace place);
  // The tour of an arena, in order.
  static std::span<const HintPlace> HintPlaces(HintArena arena);

 private:
  HintManager();
  static std::size_t Index(HintArena arena) { return static_cast<std::size_t>(arena); }
  std::string HintText(HintPlace place) const;
  void ResetHintArenaToNextHintPlace();
  void ResetShowedAddHintPlaces();

  bool enabled_ = false;
  LanguageManager* languageManager_ = nullptr;
  std::array<HintPlace, 2> next_{};
  std::set<HintPlace> showedAdd_;
};

GAME_ENUM_NAMES(HintManager::HintArena, LEVEL_MENU, LEVEL_CARD)
