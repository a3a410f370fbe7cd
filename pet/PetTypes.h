#pragma once
// Pet enumerations shared by items, content reward tables and the save.

#include <cstdint>

#include "framework/utilities/Enum.h"

enum class PetSkinType : int32_t {
  NoSkin = 0,
  Adept = 1,
  Aristocrat = 2,
  Leperchaun = 3,
  Artist = 4,
  Shaman = 5,
  TheKing = 6,
};

enum class RoomObjectSlotType : int32_t {
  Room1LeftCorner = 0,
  Room1ForwardWall = 1,
  Room1Carpet = 2,
  Room1Center = 3,
  Room1Bed = 4,
};

enum class RoomObjectType : int32_t {
  Empty = 0,
  PlainBed = 1,
  CuteCornerBed = 2,
  ColorfulBed = 3,
  Fireplace = 4,
  BirdCage = 5,
  Plaything = 6,
  FoodProcessor = 7,
  RiceMachine = 8,
  Bowl = 9,
  Stairway1 = 10,
  Stairway2 = 11,
  Stairway3 = 12,
  Globe = 13,
  RockingChair = 14,
  Laptop = 15,
};

// The three pet tutorials, in the order the pet scene chains them.
enum class PetTutorialType : int32_t { Start = 0, Costume = 1, Decor = 2 };

class SaveManager;
class IPetNotifications;
class IPetStateListener;

// The pet's care state: hunger and sickness on absolute Unix deadlines (whole
// seconds, 64-bit) kept in the save, so they run on while the game is closed.
class PetState {
 public:
  enum class PetStatus : int32_t { Healthy = 0, Hungry = 1, Sick = 2, Bump = 3, Caress = 4 };

  static constexpr int64_t FeedToHungerSeconds = 97200;   // 27 h
  static constexpr int64_t FeedToSickSeconds = 108000;    // 30 h
  static constexpr int64_t HungryToSickSeconds = 10800;   // 3 h, also after a heal
  static constexpr int32_t MaxDaysSick = 2;

  void Init(SaveManager& saveManager, IPetNotifications& notifications);

  PetStatus Status() const { return status_; }
  // Records the replaced status in the save when it was a real one, so a
  // bump or caress keeps the status it interrupted.
  void SetStatus(PetStatus status);
  PetStatus PreviousStatus() const;
  void ApplyCurrentStatus(bool isInitCall);
  void OnTutorialDone(PetTutorialType type);

  int64_t GetHungerDelay() const;
  int64_t GetSickDelay() const;
  int32_t GetSickDays() const;
  int32_t GetPetHungerLevel() const;

  void Feed();
  void Heal();
  void Bump();
  void Weasel();
  void ApplyPreviousStatus();
  void Update(int64_t time);
  void TrySendPushNotification();

  int64_t HungerStartTimeSec = 0;
  int64_t SickStartTimeSec = 0;
  IPetStateListener* Listener = nullptr;
  bool IsHatched() const { return isHatched_; }

 private:
  void Changed(bool isInitCall);

  SaveManager* saveManager_ = nullptr;
  IPetNotifications* notifications_ = nullptr;
  bool isHatched_ = false;
  PetStatus status_ = PetStatus::Healthy;
};

GAME_ENUM_NAMES(PetSkinType, NoSkin, Adept, Aristocrat, Leperchaun, Artist, Shaman, TheKing)
GAME_ENUM_NAMES(RoomObjectSlotType, Room1LeftCorner, Room1ForwardWall, Room1Carpet, Room1Center,
                Room1Bed)
GAME_ENUM_NAMES(RoomObjectType, Empty, PlainBed, CuteCornerBed, ColorfulBed, Fireplace, BirdCage,
                Plaything, FoodProcessor, RiceMachine, Bowl, Stairway1, Stairway2, Stairway3, Globe,
                RockingChair, Laptop)
GAME_ENUM_NAMES(PetState::PetStatus, Healthy, Hungry, Sick, Bump, Caress)
GAME_ENUM_NAMES(PetTutorialType, Start, Costume, Decor)
