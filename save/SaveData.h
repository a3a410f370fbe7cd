#pragma once
// The one record of the player's whole progress. Every part is a plain record
// nested in SaveData; absent parts (std::nullopt) come from older files and are
// filled by SaveManager::EnsureSaveDataEntirety.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/collections/OrderedMap.h"
#include "items/BoostsManager.h"
#include "items/Item.h"
#include "items/ToolsManager.h"
#include "online/AnalyticsEventData.h"
#include "online/InventoryEvent.h"
#include "pet/PetTypes.h"
#include "save/AdPlacement.h"
#include "save/IngameEventType.h"
#include "save/PlayerGameInfo.h"

template <typename K, typename V>
using SaveTable = framework::OrderedMap<K, V>;

// A new record in an empty slot. Clang 14 does not count a record nested in
// SaveData that has member defaults as default-constructible for
// std::optional::emplace(); a conversion to a value-initialised record works on
// both compilers and builds it in place.
template <typename T>
void EmplaceNew(std::optional<T>& slot) {
  struct Make {
    operator T() const { return T{}; }  // NOLINT(google-explicit-constructor)
  };
  slot.emplace(Make{});
}

class SaveData {
 public:
  struct SavePartData {
    int64_t Id = 0;
    std::optional<SaveTable<ShapeType, int32_t>> TypeToGlobalLootCount;
    friend bool operator==(const SavePartData&, const SavePartData&) = default;
  };

  struct SaveLevelData {
    int64_t Id = 0;
    std::optional<SaveTable<int64_t, SavePartData>> PartIdToSPartData;
    int32_t MaxScore = 0;
    int32_t Stages = 0;
    bool IsDone = false;

    static SaveLevelData New(int64_t id);
    friend bool operator==(const SaveLevelData&, const SaveLevelData&) = default;
  };

  struct SaveZoneData {
    std::optional<SaveTable<int64_t, SaveLevelData>> LevelIdToSLevelData;
    bool IsExplored = false;
    bool IsDone = false;

    static SaveZoneData New();
    friend bool operator==(const SaveZoneData&, const SaveZoneData&) = default;
  };

  struct SaveQuestData {
    int32_t Version = 0;
    int32_t Id = -1;
    bool IntroShowed = false;
    bool DoneShowed = false;
    bool Done = false;
    friend bool operator==(const SaveQuestData&, const SaveQuestData&) = default;
  };

  struct SaveEventsData {
    IngameEventType Type = IngameEventType::Chest;
    std::optional<std::vector<int32_t>> CompletedEventParts = std::vector<int32_t>{};
    friend bool operator==(const SaveEventsData&, const SaveEventsData&) = default;
  };

  struct SaveEventPartData {
    IngameEventType Type = IngameEventType::Chest;
    int32_t PartId = 0;
    std::optional<std::vector<int64_t>> FinishedLevels = std::vector<int64_t>{};
    int32_t CollectedStages = 0;
    int32_t FinishedLevelsCount = 0;
    int32_t EndTimeStamp = 0;
    friend bool operator==(const SaveEventPartData&, const SaveEventPartData&) = default;
  };

  struct SaveStarterPackData {
    bool StartingPackRecieved = false;
    friend bool operator==(const SaveStarterPackData&, const SaveStarterPackData&) = default;
  };

  struct PlayerLoginData {
    int32_t LastLogin = -1;
    int32_t ConsecutiveLoginDays = 0;
    int32_t TotalLoginDays = 0;
    friend bool operator==(const PlayerLoginData&, const PlayerLoginData&) = default;
  };

  struct PlayerCreatedFlag {
    bool IsCreated = false;
    friend bool operator==(const PlayerCreatedFlag&, const PlayerCreatedFlag&) = default;
  };

  struct PlayerPetData {
    static constexpr int32_t HungryDelaySeconds = 97200;  // 27 hours
    static constexpr int32_t SickDelaySeconds = 108000;   // 30 hours

    // A new pet: hungry and sick times counted from now.
    PlayerPetData();
    struct Empty {};
    explicit PlayerPetData(Empty) {}

    std::optional<std::string> Name;
    // Unix seconds; 64-bit so that they run past 2038 (older saves wrote
    // 32-bit numbers, which read the same).
    int64_t HungryStartTime = 0;
    int64_t SickStartTime = 0;
    PetSkinType SelectedSkin = PetSkinType::NoSkin;
    std::optional<bool> IsPetTutorialDone;
    std::optional<bool> IsSkinTutorialDone;
    std::optional<bool> IsDecorTutorialDone;
    std::optional<std::vector<PetSkinType>> NewSkins;
    bool NewSlotsAvailable = false;
    PetState::PetStatus PreviousState = PetState::PetStatus::Healthy;
    std::optional<int64_t> SearchFinishedTime;
    int64_t PetRestFinishedTime = 0;
    std::optional<int32_t> FoundTreasureChestID;
    std::optional<SaveTable<int32_t, int32_t>> TreasureChestIdToWeight;
    // The decoration tutorial's stars were given (once per player, not per visit).
    std::optional<bool> DecorTutorialStarsGranted;

    friend bool operator==(const PlayerPetData&, const PlayerPetData&) = default;
  };

  // Stored field by field: a name the stored data lacks keeps its default.
  struct SavePlayerData {
    SavePlayerData();

    std::optional<std::string> PlayerName;
    int32_t RegenTimeStart = 0;
    int32_t LastSaveTime = 0;
    int32_t Crystals = -1;
    int32_t Lives = -1;
    int32_t MaxLives = -1;
    int32_t CollectedStars = -1;
    std::optional<SaveTable<ToolsManager::ToolType, int32_t>> ToolsData;
    std::optional<SaveTable<SuperBundleType, int32_t>> SuperBundlesData;
    std::optional<SaveTable<BoostsManager::BoostType, int32_t>> BoostsData;
    std::optional<SaveTable<ShapeType, int32_t>> ResourcesData;
    std::optional<SaveTable<ItemType, int32_t>> StuffData;
    std::optional<SaveQuestData> SQuestData;
    std::optional<SaveTable<IngameEventType, SaveEventsData>> EventsComplete;
    std::optional<SaveTable<IngameEventType, SaveEventPartData>> CurrentEventsStatus;
    std::optional<SaveStarterPackData> SStarterPackData;
    std::optional<::SaveData::PlayerLoginData> PlayerLoginData;
    std::optional<PlayerCreatedFlag> SPlayerCreatedFlag;
    std::optional<SaveTable<RoomObjectSlotType, int32_t>> RoomSlotsData;
    std::optional<SaveTable<RoomObjectSlotType, RoomObjectType>> RoomDecorationData;
    std::optional<SaveTable<RoomObjectType, int32_t>> RoomObjectsData;
    std::optional<SaveTable<PetSkinType, int32_t>> PetSkinsData;
    std::optional<::SaveData::PlayerPetData> PlayerPetData;

    // Fills the parts an older save lacks.
    void EnsureSaveDataEntirety();

    friend bool operator==(const SavePlayerData&, const SavePlayerData&) = default;
  };

  struct SaveSettingsData {
    bool SoundMute = false;
    friend bool operator==(const SaveSettingsData&, const SaveSettingsData&) = default;
  };

  struct SaveAccountData {
    std::optional<std::string> AccountId;
    friend bool operator==(const SaveAccountData&, const SaveAccountData&) = default;
  };

  struct SaveAdvertisementsData {
    std::optional<SaveTable<AdPlacement, int64_t>> PlacementToLastShowAdDateTicks =
        SaveTable<AdPlacement, int64_t>{};
    friend bool operator==(const SaveAdvertisementsData&, const SaveAdvertisementsData&) = default;
  };

  struct MetricsLastTutorialStep {
    int32_t LastTutorialStep = 0;
    friend bool operator==(const MetricsLastTutorialStep&, const MetricsLastTutorialStep&) = default;
  };

  // Kept as a list of pairs: its keys are whole event records.
  using AnalyticsEventDataTable =
      std::vector<std::pair<AnalyticsEventData, std::vector<AnalyticManagerType>>>;

  struct SavePlayerAnalyticsData {
    std::optional<::SaveData::MetricsLastTutorialStep> SMetricsLastTutorialStep =
        ::SaveData::MetricsLastTutorialStep{};
    std::optional<AnalyticsEventDataTable> AnalyticsEventDatas = AnalyticsEventDataTable{};
    std::optional<SaveTable<AnalyticManagerType, std::vector<AnalyticsEventData>>>
        AnalyticsEventDataQueues = SaveTable<AnalyticManagerType, std::vector<AnalyticsEventData>>{};
    friend bool operator==(const SavePlayerAnalyticsData&, const SavePlayerAnalyticsData&) = default;
  };

  struct LevelsPassHistory {
    static constexpr std::size_t Capacity = 20;
    LevelsPassHistory() : History(std::vector<bool>{}) { History->reserve(Capacity); }
    struct Empty {};
    explicit LevelsPassHistory(Empty) {}

    std::optional<std::vector<bool>> History;

    // The last result and how many equal results end the history.
    void DefineLastSequence(bool& passCheckValue, int32_t& sequenceCount) const;
    // +n after n wins in a row, -n after n failures, 0 when empty.
    int32_t DefineDifficulty() const;
    // "{W>F>F>}", "{I}" when empty.
    std::string ToString() const;
    friend bool operator==(const LevelsPassHistory&, const LevelsPassHistory&) = default;
  };

  struct SaveGameStats {
    std::optional<SaveTable<int64_t, int32_t>> LevelsAttempts = SaveTable<int64_t, int32_t>{};
    std::optional<SaveTable<int64_t, int32_t>> LevelsTriesBeforeWin = SaveTable<int64_t, int32_t>{};
    std::optional<::SaveData::LevelsPassHistory> LevelsPassHistory = ::SaveData::LevelsPassHistory{};
    friend bool operator==(const SaveGameStats&, const SaveGameStats&) = default;
  };

  struct SavePlayerInventoryEventData {
    uint32_t LastEventId = 0;
    std::optional<std::vector<InventoryEvent>> Events = std::vector<InventoryEvent>{};
    int64_t LastSynchronizeTicks = 0;
    friend bool operator==(const SavePlayerInventoryEventData&,
                           const SavePlayerInventoryEventData&) = default;
  };

  struct SavePlayerABData {
    std::optional<std::string> RateAppDialogType;
    friend bool operator==(const SavePlayerABData&, const SavePlayerABData&) = default;
  };

  // The store transactions whose goods were granted: a store that hands one
  // over again, even after a restart, gets it confirmed, not granted twice.
  // A granted store purchase the server has not yet confirmed (its goods
  // reach the server inventory with the confirmation).
  struct SaveServerPurchaseData {
    std::optional<std::string> TransactionId;
    std::optional<std::string> ItemId;
    friend bool operator==(const SaveServerPurchaseData&, const SaveServerPurchaseData&) = default;
  };
  struct SaveShopData {
    std::optional<std::vector<std::string>> GrantedTransactionIds = std::vector<std::string>{};
    std::optional<std::vector<SaveServerPurchaseData>> ServerUnconfirmedPurchases =
        std::vector<SaveServerPurchaseData>{};
    friend bool operator==(const SaveShopData&, const SaveShopData&) = default;
  };

  // A new record: every part present.
  SaveData();
  // A record with every field empty, as the reader starts from.
  struct Empty {};
  explicit SaveData(Empty) {}

  std::optional<int32_t> PreviousVersion;
  bool PreviousMetaProcessRequired = false;
  int64_t LastZoneId = 0;
  int64_t LastLevelId = 0;
  std::optional<SaveTable<int64_t, SaveZoneData>> ZoneIdToSZoneData;
  std::optional<SavePlayerData> SPlayerData;
  std::optional<SaveSettingsData> SSettingsData;
  std::optional<SaveAccountData> SAccountData;
  std::optional<SaveAdvertisementsData> SAdvertisementsData;
  std::optional<SavePlayerAnalyticsData> SPlayerAnalyticsData;
  std::optional<SaveGameStats> SGameStats;
  std::optional<std::vector<uint8_t>> ItemDataRawTextureData;
  std::optional<SavePlayerInventoryEventData> SPlayerInventoryEventData;
  std::optional<std::string> DeviceId;
  std::optional<SavePlayerABData> SPlayerABData;
  std::optional<SaveShopData> SShopData;

  friend bool operator==(const SaveData&, const SaveData&) = default;
};
