#pragma once
// The game's sounds by kind. This is the part the board needs: the sound
// kinds it names and one play call; music, channels and the mute preference
// join it with the sound subsystem.

#include <cstdint>
#include <vector>

#include "framework/utilities/Enum.h"

namespace framework {

enum class TypeAudio : int32_t {
  COLLAPSE_SOUND = 14,
  COLLAPSE_MOVE_SOUND = 15,
  COLLAPSE_SPECIAL_SOUND = 16,
  COLLAPSE_SPECIAL_CHILD_SOUND = 17,
  COLLAPSE_CRYSTAL_SOUND = 18,
  COLLAPSE_CRYSTAL_MOVE_SOUND = 19,
  COLLAPSE_GUL_SOUND = 20,
  FIREWORK_ROCKET_SOUND = 21,
  BOMB_SOUND = 22,
  BOMB_BIG_SOUND = 23,
  UNBLOCK_SOUND = 24,
  BLOCK_ICE_SOUND = 25,
  SCOTCH_RAILS_SOUND = 26,
  PROPELLER_SOUND = 27,
  TRY_STEP_SOUND = 28,
  GRAVITY_SOUND = 30,
};

class SoundManager {
 public:
  virtual ~SoundManager() = default;
  // Plays the sound of the kind on its channel; headless, it only counts.
  virtual void PlaySound(TypeAudio type, bool fadeOut, bool fadeIn) {
    (void)fadeOut;
    (void)fadeIn;
    played_.push_back(type);
  }
  // Every sound asked for, in order (what a headless run "heard").
  const std::vector<TypeAudio>& Played() const { return played_; }
  void ClearPlayed() { played_.clear(); }

 private:
  std::vector<TypeAudio> played_;
};

}  // namespace framework

GAME_ENUM_NAMES(framework::TypeAudio, COLLAPSE_SOUND, COLLAPSE_MOVE_SOUND, COLLAPSE_SPECIAL_SOUND,
                COLLAPSE_SPECIAL_CHILD_SOUND, COLLAPSE_CRYSTAL_SOUND, COLLAPSE_CRYSTAL_MOVE_SOUND, COLLAPSE_GUL_SOUND,
                FIREWORK_ROCKET_SOUND, BOMB_SOUND, BOMB_BIG_SOUND, UNBLOCK_SOUND, BLOCK_ICE_SOUND, SCOTCH_RAILS_SOUND,
                PROPELLER_SOUND, TRY_STEP_SOUND, GRAVITY_SOUND)
