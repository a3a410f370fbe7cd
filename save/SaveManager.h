#pragma once
// The save store: holds the current SaveData, reads it from "save.gd" in the
// data folder with repair of missing parts, rewrites the file after changes,
// turns the record into cipher bytes and back for the cloud copy, compares two
// saves and offers the typed accessors every area of the game uses.
//
// Main thread only; the file is written by one worker thread of the process,
// the writes in the order they were asked for. Docs: docs/save.md.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/LevelServices.h"
#include "save/ISaveContent.h"
#include "save/PlayerGameInfo.h"
#include "save/RateDialogType.h"
#include "save/SaveCryptographer.h"
#include "save/SaveData.h"
#include "save/SaveFileStore.h"
#include "shop/ShopItemBundle.h"

class SaveManager : public content::ISaveZoneSource {
 public:
  using Cryptographer = SaveCryptographer;
  using ItemBundleTable = framework::OrderedMap<ShopItemBundleType, ShopItemBundle>;

  static constexpr std::string_view FileName = "save.gd";
  static constexpr std::string_view ItemDataResource = "Shop/item_data";
  static constexpr std::string_view CatalogVersion = "catalog";
  static constexpr int32_t MissingTutorialStep = 52;

  // The store over engine::App::DataFolder() and the game's zone content.
  static SaveManager& GetInstance();
  static void ResetInstance();
  // The instance when one was made; none makes it.
  static SaveManager* ExistingInstance();

  explicit SaveManager(std::filesystem::path dataFolder, std::shared_ptr<ISaveContent> content = nullptr,
                       SaveCipherSettings cipherSettings = SaveCipherSettings::Load());
  // Waits for the writes asked for (the game's exit goes through here).
  ~SaveManager();
  SaveManager(const SaveManager&) = delete;
  SaveManager& operator=(const SaveManager&) = delete;

  // ---- data folder, collaborators ---------------------------------------------
  void SetDataFolder(std::filesystem::path folder);
  const std::filesystem::path& DataFolder() const { return store_.Folder(); }
  std::filesystem::path FilePath() const { return store_.MainPath(); }
  // After the writes in flight (tests set its hooks).
  SaveFileStore& FileStore();
  void SetContent(std::shared_ptr<ISaveContent> content) { content_ = std::move(content); }
  // Told every last save time the store learns (TaskManager::UpdateLastSaveTime
  // by default).
  void SetLastSaveTimeListener(std::function<void(int32_t)> listener) {
    lastSaveTimeListener_ = std::move(listener);
  }
  Cryptographer& Crypto() { return crypto_; }

  // ---- life cycle and file -----------------------------------------------------
  // Reads the save, after every write of the process in flight; a file whose
  // bytes do not decode is moved aside and the backup, else a new record, is
  // used (each logged). A save of a newer format, or one that cannot be read
  // at all (an I/O error after retries), is left as it is: a new record is
  // used and saving stays off (WritesBlockedReason). Writes nothing.
  void Load();
  // Serialises the current record and hands the bytes to the worker, which
  // writes them after the writes before; the file before becomes the backup.
  // A frame never waits for the disk. A write that fails
  // (the file cannot be read or written; the old save stays) is logged at
  // once and thrown by the next WaitForWrites. While writes are blocked it
  // logs and writes nothing; while a hold is open the write waits for the
  // last hold to close.
  void Save();
  // Returns once every write asked for has ended. Throws the first
  // std::system_error a write met since the last call.
  void WaitForWrites();
  // Every write of the process in flight ended (scene changes); throws nothing.
  static void WaitForAllWrites();
  // Why saves are not written (a newer game's save, a file that cannot be
  // read); none while saving works. Known after the writes in flight. The
  // next Load that reads clears it.
  const std::optional<std::string>& WritesBlockedReason();
  // Why the last Load could not read the save or its backup at all (an I/O
  // error after retries, not damage); the game stops rather than play on a
  // new record. None after a load that read, or found nothing to read.
  const std::optional<std::string>& ReadFailure() const { return readFailure_; }
  // Holds back writes: the Save() calls made while any hold is open become
  // one write when the last hold is released (an item grant with its journal
  // entry is one file write, not several).
  void HoldSaves() { ++saveHolds_; }
  // Writes once when this was the last hold and a save was asked for.
  void ReleaseSaves();
  bool IsSaveHeld() const { return saveHolds_ > 0; }
  // One record from the deciphered bytes. Throws save_format::SaveFormatError.
  static ::SaveData Load(std::span<const uint8_t> payload);
  static void EnsureSaveDataEntirety(std::optional<::SaveData>& saveData);

  // ---- cloud copy ------------------------------------------------------------------
  std::vector<uint8_t> Encrypt();
  std::vector<uint8_t> Encrypt(const ::SaveData& saveData);
  // A repaired record; a new one (logged) when the bytes cannot be read.
  ::SaveData Decrypt(std::span<const uint8_t> bytes);
  // None (logged) when the bytes cannot be read.
  std::optional<::SaveData> TryDecrypt(std::span<const uint8_t> bytes);
  // Makes the bytes' record current and saves it. Bytes that cannot be read
  // leave the record and the file untouched and give false.
  bool DecryptAndLoad(std::span<const uint8_t> bytes);
  // 1 favours the current record, -1 the other, 0 neither.
  int CompareSaveDataWith(const ::SaveData* compareSaveData) const;
  bool IsZeroSave() const;
  bool IsFreshSave() const;

  // ---- snapshots and progress ------------------------------------------------------
  PlayerGameInfo GetPlayerGameInfo() const;
  PlayerEventsInfo GetPlayerEventsInfo() const;
  PlayerExploredInfo GetPlayerExploredInfo() const;
  int64_t GetPlayerExploredInfoLevelProgress() const;
  int64_t GetLastExploredNonKingLevelId(int32_t offset) const;
  static int64_t DefineLastExploredNonKingLevelId(const ::SaveData& saveData, int32_t offset,
                                                  const ISaveContent& content);
  static bool TryGetFirstNotDummyLevelId(std::size_t levelDataStartIdx, const ISaveContent::ZoneRef& zone,
                                         int32_t offset, int64_t& resultNotDummyLevelId);

  // ---- record -------------------------------------------------------------------------
  // The current record; null before the first Load or DecryptAndLoad.
  ::SaveData* SaveData() { return saveData_ ? &*saveData_ : nullptr; }
  const ::SaveData* SaveData() const { return saveData_ ? &*saveData_ : nullptr; }
  void SetSaveData(std::optional<::SaveData> saveData) { saveData_ = std::move(saveData); }

  int32_t PreviousGameVersion() const;  // throws std::logic_error without a value
  void SetPreviousGameVersion(int32_t version);
  bool OldMetaProcessRequired() const;
  void SetOldMetaProcessRequired(bool value);

  // ---- map ----------------------------------------------------------------------------
  void UpdateLastZoneId(int64_t zoneId);
  ::SaveData::SaveZoneData* GetSaveZoneData(int64_t zoneId, bool force);
  ::SaveData::SaveZoneData* GetRenewedSaveZoneData(int64_t zoneId, bool force) override;
  bool IsZoneExplored(int64_t zoneId);
  bool IsZoneDone(int64_t zoneId);
  void UpdateZoneExplored(int64_t zoneId, bool explored);
  int64_t GetLastZoneExploredId();

  // ---- levels -------------------------------------------------------------------------
  static ::SaveData::SaveLevelData* GetSaveLevelData(::SaveData::SaveZoneData* saveZoneData, int64_t lvlId,
                                                     bool force);
  ::SaveData::SaveLevelData* GetSaveLevelData(int64_t zoneId, int64_t lvlId, bool force);
  bool IsLevelDone(int64_t levelId) const;
  // A finished level's result; `parts` are (part id, loot table) pairs.
  struct LevelResult {
    int64_t ZoneId = 0;
    int64_t Id = 0;
  };
  using PartLoot = std::pair<int64_t, SaveTable<ShapeType, int32_t>>;
  void PutCurrentLevel(const LevelResult& level, const std::vector<PartLoot>& parts, int32_t score,
                       int32_t stages, bool isDone);
  // PutCurrentLevel, LastLevelId, Save (the level controller passes what
  // CurrentLevel holds).
  void UpdateAfterFinishLevel(const LevelResult& level, const std::vector<PartLoot>& parts, int32_t score,
                              int32_t stages, bool isDone);
  void PutCurrentParts(int64_t zoneId, int64_t lvlId, const std::vector<PartLoot>& parts);
  void UpdateCurrentParts(int64_t zoneId, int64_t lvlId, const std::vector<PartLoot>& parts);
  int32_t GetCompletedLevelsCount() const;
  void UpdateCompletedLevelsStars(int32_t stars);
  int64_t GetFinalDoneLevelId() const;
  bool IsChestCollected(int64_t levelId) const;

  // ---- level statistics ---------------------------------------------------------------
  void IncLevelAttempts(int64_t levelNumber);
  int32_t GetLevelAttempts(int64_t levelNumber) const;
  bool IsFirstAttemptToDoneLevel(int64_t levelNumber) const;  // throws without an entry
  void IncLevelTriesBeforeWin(int64_t levelNumber);
  void ResetTriesBeforeWin(int64_t levelNumber);
  void LogLevelsPassHistory(int64_t levelNumber, bool win);

  // ---- quests ---------------------------------------------------------------------------
  ::SaveData::SaveQuestData* GetSaveQuestData();
  bool IsQuestIntroShowed(int32_t questId) const;
  bool IsQuestDone(int32_t questId) const;
  void UpdateSaveQuestData(int32_t version, int32_t id, bool introShowed, bool doneShowed, bool done);

  // ---- player, settings, account, A/B ------------------------------------------------------
  void SetPlayerName(std::string name);
  void PutPlayerCrystals(int32_t crystals);
  void UpdatePlayerCrystals(int32_t crystals);
  void PutSettingsSoundMute(bool soundMute);
  void UpdateSettingsSoundMute(bool soundMute);
  std::optional<std::string> GetAccountId() const;
  void UpdateAccountId(std::optional<std::string> accountId);
  std::optional<std::string> GetDeviceId() const;
  void UpdateDeviceId(std::optional<std::string> deviceId);
  void SetRateAppDialogABType(std::optional<std::string> rateAppDialogType);
  RateDialogType GetRateAppDialogABType() const;

  // ---- ads ------------------------------------------------------------------------------
  bool IsAdPlacementCooldownPassed(AdPlacement placement, int64_t cooldownTicks, int64_t& cooldownLeftTicks) const;
  int64_t GetAdTimeDelayLeftTicks(AdPlacement placement, int64_t delayTicks) const;
  void UpdateLastShowAdPlacementTicks(AdPlacement placement, int64_t ticks);

  // ---- analytics, journal ---------------------------------------------------------------------
  // Taken whole: every event the hub queues passes through here, and a copy
  // of the queues for each one was most of the cost of queueing it.
  void UpdateAnalyticsEventDatas(framework::OrderedMap<AnalyticManagerType, std::vector<AnalyticsEventData>> queues);
  uint32_t GetInventoryEventLastId() const;
  uint32_t IncUpdateInventoryEventLastId();
  void ResetUpdateInventoryEventLastId();
  std::vector<InventoryEvent>& GetInventoryEvents();
  void UpdateInventoryEvents(const std::vector<InventoryEvent>& events);
  void UpdateInventoryLastSynchronizeTicks();

  // ---- shop ----------------------------------------------------------------------------------
  // Throws std::invalid_argument / std::runtime_error when neither copy reads.
  ItemBundleTable GetDummyItemBundleDatas();
  ShopItemBundlesData ReadDummyItemBundlesData(std::span<const uint8_t> bytes);
  void UpdateDummyItemBundleDatas(const ItemBundleTable& dummyItemBundleDatas);
  // The raw pixels of "Shop/item_data"; tests and tools may supply them instead.
  void SetItemDataResourceLoader(std::function<std::optional<std::vector<uint8_t>>()> loader) {
    itemDataLoader_ = std::move(loader);
  }

  // ---- pet ------------------------------------------------------------------------------------
  PetState::PetStatus GetPreviuosPetState() const;
  void SetPreviousPetState(PetState::PetStatus status);
  bool IsPetTutorialDone() const;
  bool IsPetSkinTutorialDone() const;
  bool IsPetDecorTutorialDone() const;
  void SetPetTutorialDone(bool value);
  void SetPetSkinTutorialDone(bool value);
  void SetPetDecorTutorialDone(bool value);
  void SetPetName(std::optional<std::string> name);
  bool NewRoomSlotsAvail() const;
  void SetNewRoomSlotsAvail(bool value);
  void SetPetSearchFinishedTime(int64_t timestamp);
  int64_t GetPetSearchRemainTime() const;
  void SetPetRestTime(int64_t timestamp);
  int64_t GetPetRestRemainTime() const;
  std::optional<int32_t> GetFoundTreasureChestId() const;
  void SetFoundTreasureChestId(int32_t value, bool updateSave);
  void ResetFoundTreasureChestId(bool updateSave);

 private:
  // Unreadable: bytes read that do not decode. TooNew: a newer game's save.
  // IoError: the bytes could not be read at all.
  enum class FileState { Missing, Ok, Unreadable, TooNew, IoError };
  struct FileLoad {
    FileState State = FileState::Missing;
    std::optional<::SaveData> Data;
    std::string Error;
    std::vector<uint8_t> Bytes;
  };

  // A cipher and the buffers a read uses: the main thread's, or the worker's.
  struct Reading {
    Cryptographer& Crypto;
    std::vector<uint8_t>& Payload;
  };
  Reading MainReading() { return {crypto_, payload_}; }
  static FileLoad Decode(Reading reading, const std::filesystem::path& path, std::vector<uint8_t> bytes);
  FileLoad LoadFile(const std::filesystem::path& path);
  // ---- on the worker
  FileLoad PresentFile();
  void WriteNext(std::vector<uint8_t> bytes);
  void Write(std::vector<uint8_t> bytes);
  // ---- on the main thread: what the worker found, taken over
  void TakeWriterNews();
  static std::optional<::SaveData> ReadBytes(Reading reading, std::span<const uint8_t> bytes, std::string& error,
                                             bool* tooNew = nullptr);
  void BlockWrites(std::string reason);
  void LogLoadError(const std::string& error) const;
  void NotifyLastSaveTime(int32_t time) const;
  const ISaveContent& Content() const;

  ::SaveData& Data();
  const ::SaveData& Data() const;
  ::SaveData::SavePlayerData& Player();
  const ::SaveData::SavePlayerData& Player() const;
  ::SaveData::PlayerPetData& Pet();
  const ::SaveData::PlayerPetData& Pet() const;
  ::SaveData::SaveGameStats& Stats();

  SaveFileStore store_;
  Cryptographer crypto_;
  std::shared_ptr<ISaveContent> content_;
  std::function<void(int32_t)> lastSaveTimeListener_;
  std::function<std::optional<std::vector<uint8_t>>()> itemDataLoader_;
  std::optional<::SaveData> saveData_;
  // The bytes of the save file as this store last read or wrote them whole: a
  // file still equal to them may become the backup without decoding it again.
  // The worker's while writes are in flight.
  std::optional<std::vector<uint8_t>> knownGoodBytes_;
  // Between the main thread and the worker, under writeMutex_.
  std::mutex writeMutex_;
  std::exception_ptr writeFailure_;
  std::optional<std::string> writerBlocked_;
  // The worker's own.
  Cryptographer writeCrypto_;
  std::vector<uint8_t> writePayload_;
  std::vector<uint8_t> presentBytes_;
  bool writerStopped_ = false;
  std::optional<std::string> writesBlocked_;
  std::optional<std::string> readFailure_;
  int saveHolds_ = 0;
  bool heldSavePending_ = false;
  // Deciphered bytes of the last read, kept for the room they hold.
  std::vector<uint8_t> payload_;
  std::vector<uint8_t> spareBytes_;
};
