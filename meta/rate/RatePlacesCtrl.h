#pragma once
// Where the game asks the player to rate it: after the levels and from the
// dialogs listed in the content file "rate_places".
//
//   <rate_places>
//     <rate_place id="4" type="Level"/>
//     <rate_place id="1" type="Dialog"/>
//   </rate_places>

#include <cstdint>
#include <set>
#include <string>

#include "framework/utilities/Enum.h"

class Player;

class RatePlacesCtrl {
 public:
  enum class RatePlaceType : int32_t { Level = 0, Dialog = 1 };

  static constexpr const char* ResourceName = "rate_places";

  // The table, read on first use. A missing or broken file raises
  // content::ContentError naming the file and the entry, and is read again
  // on the next use.
  static RatePlacesCtrl& GetI();
  // At start-up: reads the table; a broken one is logged as a content error
  // and the game goes on with no rate places. False when it was broken.
  static bool LoadOrReport();
  // Forgets the table (tests, the reset road).
  static void ResetInstance();

  // The table in `text`; raises content::ContentError as GetI does.
  static RatePlacesCtrl Parse(const std::string& text);

  bool CheckLevel(const Player& player, int64_t levelId) const;
  bool CheckDialog(const Player& player, int64_t dialogId) const;

  const std::set<int64_t>& LevelPlaces() const { return levelPlaces_; }
  const std::set<int64_t>& DialogPlaces() const { return dialogPlaces_; }

 private:
  std::set<int64_t> levelPlaces_;
  std::set<int64_t> dialogPlaces_;
};

GAME_ENUM_NAMES(RatePlacesCtrl::RatePlaceType, Level, Dialog)
