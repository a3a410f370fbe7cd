/*
 * Owns the live progress record, gives the game its getters and setters, and moves the record
 * between memory, the save file and the cloud copy. Load takes the main file, else the backup,
 * else a new record, and repairs it before it becomes the current one. Save enciphers the record
 * on the calling thread and posts the bytes to one background worker, which checks the present
 * file before replacing it. The worker reports back through writerBlocked_ and writeFailure_ under
 * writeMutex_; the file store and the bytes last known to be good have no lock, so the main thread
 * waits for the worker before it touches them. The Put methods change memory and leave the saving
 * to their caller.
 */
#include "save/SaveManager.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/tasks/TaskManager.h"
#include "engine/render/RgbaPicture.h"
#include "save/SaveClock.h"
#include "save/SaveSerializer.h"
#include "save/ShopBundleJson.h"

namespace {

// A static inside the function is made at first use, so the slot does not depend on the order in
// which other statics are initialised.
std::unique_ptr<SaveManager>& InstanceSlot() {
  static std::unique_ptr<SaveManager> instance;
  return instance;
}

std::shared_ptr<spdlog::logger> SaveLog() { return engine::Log::Get("save"); }

// The largest signed 32-bit value; the event id wraps there although its field is unsigned.
constexpr uint32_t kLastEventIdLimit = 2147483647u;

// A missing resource and a picture that cannot be read both give none. The result is the raw pixel
// bytes, the form in which DecryptFromImage takes the container.
std::optional<std::vector<uint8_t>> LoadItemDataPicture() {
  auto path = engine::Resources::Resolve(SaveManager::ItemDataResource, {".png"});
  if (!path) return std::nullopt;
  auto pixels = rgba_picture::Read(*path);
  if (!pixels) return std::nullopt;
  return std::move(pixels->Bytes);
}

// The one thread that writes saves, the jobs in the order posted. It is never
// destroyed: a save manager that outlives the statics still finds it. A forked
// child has no such thread and makes its own.
class SaveWriteWorker {
 public:
  // The thread starts with the first job and is detached, so the end of the process does not wait
  // for it. Whoever needs the writes finished has to call WaitIdle, as the destructor of
  // SaveManager does through WaitForAllWrites.
  void Post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    ++unfinished_;
    if (!started_) {
      started_ = true;
      std::thread([this] { Run(); }).detach();
    }
    wake_.notify_one();
  }
  // The worker is shared by the whole process, so this also waits for jobs of other managers and
  // for jobs posted during the wait.
  void WaitIdle() {
    // A job's own call (a test's hook) does not wait for itself.
    if (std::this_thread::get_id() == workerId_.load()) return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return unfinished_ == 0; });
  }

 private:
  void Run() {
    workerId_ = std::this_thread::get_id();
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return !jobs_.empty(); });
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      // The lock is free while a job runs, so that a Save on the main thread can queue its bytes
      // without waiting for the disk.
      lock.unlock();
      job();  // a job catches what it throws
      // Destroys the bytes the job captured outside the lock and before the count drops, so that a
      // woken waiter finds nothing of the job left.
      job = nullptr;
      lock.lock();
      if (--unfinished_ == 0) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  // Counts the queued jobs and the one that is running. The queue alone would not do for WaitIdle,
  // since it is already empty while the last job is still writing.
  int unfinished_ = 0;
  bool started_ = false;
  // Atomic because WaitIdle reads it without the mutex. Until the worker runs it holds the default
  // id, which matches no running thread.
  std::atomic<std::thread::id> workerId_{};
};

// Null until a first save is posted, and again in a forked child. WaitForAllWrites tests it
// directly, so waiting does not start a thread.
SaveWriteWorker*& WorkerSlot() {
  static SaveWriteWorker* worker = nullptr;
  return worker;
}

SaveWriteWorker& Worker() {
  // The fork handler is registered once per process and before the first worker is made, so a
  // worker's thread does not exist before its handler does.
  static std::once_flag forkHandler;
  std::call_once(forkHandler, [] {
    ::pthread_atfork(nullptr, nullptr, [] {
      // The parent's worker (and the lock it may hold) stays behind, still reachable.
      static std::vector<SaveWriteWorker*> parents;
      if (WorkerSlot()) parents.push_back(WorkerSlot());
      WorkerSlot() = nullptr;
    });
  });
  auto& slot = WorkerSlot();
  if (!slot) slot = new SaveWriteWorker;
  return *slot;
}

// Gives the sign CompareSaveDataWith returns: 1 when our value is the greater, -1 when the other
// is. Other 5 against ours 8 gives 1.
template <typename T>
int CompareBelowAbove(const T& other, const T& ours) {
  if (other < ours) return 1;
  if (other > ours) return -1;
  return 0;
}

}  // namespace

// ---- instance -------------------------------------------------------------------------

SaveManager& SaveManager::GetInstance() {
  // The instance is made without loading anything: until Load or DecryptAndLoad has run, Data
  // throws. The listener is set here and not in the constructor, so a manager made directly does
  // not report to the task manager.
  auto& slot = InstanceSlot();
  if (!slot) {
    slot = std::make_unique<SaveManager>(engine::App::DataFolder(), std::make_shared<ZoneSaveContent>());
    slot->SetLastSaveTimeListener([](int32_t time) { framework::TaskManager::GetInstance().UpdateLastSaveTime(time); });
  }
  return *slot;
}

void SaveManager::ResetInstance() { InstanceSlot().reset(); }

SaveManager* SaveManager::ExistingInstance() { return InstanceSlot().get(); }

// The worker gets a cipher of its own from the same settings, because a cipher object keeps its
// header and key as state and the main thread may encipher the next save while the worker
// deciphers the present file.
SaveManager::SaveManager(std::filesystem::path dataFolder, std::shared_ptr<ISaveContent> content,
                         SaveCipherSettings cipherSettings)
    : store_(std::move(dataFolder), std::string(FileName)),
      crypto_(std::move(cipherSettings)),
      content_(std::move(content)),
      itemDataLoader_(LoadItemDataPicture),
      writeCrypto_(crypto_.Settings()) {}

// The posted jobs hold a pointer to this object, so they have to end before its members are
// destroyed.
SaveManager::~SaveManager() {
  // The worker has logged what failed; nothing is left to throw to.
  WaitForAllWrites();
}

// The known bytes, the blocks and the kept failure all describe the old folder and are dropped
// with it. The record in memory stays, so a Save without a Load before it writes that record into
// the new folder.
void SaveManager::SetDataFolder(std::filesystem::path folder) {
  WaitForAllWrites();
  store_ = SaveFileStore(std::move(folder), std::string(FileName));
  knownGoodBytes_.reset();
  writesBlocked_.reset();
  writerStopped_ = false;
  std::lock_guard lock(writeMutex_);
  writerBlocked_.reset();
  writeFailure_ = nullptr;
}

// Waiting first keeps the caller and the worker from using the store together. That holds until
// the next Save, so the reference should not be used across one.
SaveFileStore& SaveManager::FileStore() {
  WaitForAllWrites();
  return store_;
}

const ISaveContent& SaveManager::Content() const {
  if (!content_) throw std::logic_error("SaveManager: no zone content was given");
  return *content_;
}

// ---- record parts ---------------------------------------------------------------------------

::SaveData& SaveManager::Data() {
  if (!saveData_) throw std::logic_error("SaveManager: no save record is loaded");
  return *saveData_;
}
const ::SaveData& SaveManager::Data() const {
  if (!saveData_) throw std::logic_error("SaveManager: no save record is loaded");
  return *saveData_;
}
::SaveData::SavePlayerData& SaveManager::Player() { return Data().SPlayerData.value(); }
// value() throws when the part is absent. A record that went through EnsureSaveDataEntirety has
// its player, pet and statistics parts, which is why the accessors do not test for them.
const ::SaveData::SavePlayerData& SaveManager::Player() const { return Data().SPlayerData.value(); }
::SaveData::PlayerPetData& SaveManager::Pet() { return Player().PlayerPetData.value(); }
const ::SaveData::PlayerPetData& SaveManager::Pet() const { return Player().PlayerPetData.value(); }
::SaveData::SaveGameStats& SaveManager::Stats() { return Data().SGameStats.value(); }

// ---- load and save ------------------------------------------------------------------------------

void SaveManager::LogLoadError(const std::string& error) const {
  SaveLog()->error("SaveManager Error loading save data!\n{}", error);
}

void SaveManager::NotifyLastSaveTime(int32_t time) const {
  if (lastSaveTimeListener_) lastSaveTimeListener_(time);
}

::SaveData SaveManager::Load(std::span<const uint8_t> payload) {
  return save_format::DeserializeSaveData(payload);
}

// Turns every standard exception of the reader into an error text. A save from a newer game is
// reported apart from damage, because the callers leave such a file in place but move a damaged
// one aside. The Reading argument names the cipher and the payload buffer to work with, so that
// the worker can pass its own pair.
std::optional<::SaveData> SaveManager::ReadBytes(Reading reading, std::span<const uint8_t> bytes, std::string& error,
                                                 bool* tooNew) {
  if (!reading.Crypto.DecryptInto(bytes, reading.Payload)) {
    error = fmt::format("save data of {} bytes is shorter than its {}-byte header", bytes.size(),
                        Cryptographer::HeaderSize);
    return std::nullopt;
  }
  try {
    return Load(reading.Payload);
  } catch (const save_format::SaveVersionTooNewError& e) {
    if (tooNew) *tooNew = true;
    error = e.what();
    return std::nullopt;
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

SaveManager::FileLoad SaveManager::LoadFile(const std::filesystem::path& path) {
  // The room of the bytes an earlier load kept is reused.
  std::vector<uint8_t> bytes = std::move(spareBytes_);
  try {
    if (!store_.Read(path, bytes)) {
      FileLoad result;
      result.Error = fmt::format("no save file {}", path.string());
      return result;
    }
  } catch (const std::exception& e) {
    FileLoad result;
    result.State = FileState::IoError;
    result.Error = e.what();
    return result;
  }
  return Decode(MainReading(), path, std::move(bytes));
}

SaveManager::FileLoad SaveManager::Decode(Reading reading, const std::filesystem::path& path,
                                          std::vector<uint8_t> bytes) {
  FileLoad result;
  // The enciphered bytes travel with the result, because Load keeps them as the known good
  // contents and the worker takes their buffer back for its next read.
  result.Bytes = std::move(bytes);
  std::string error;
  bool tooNew = false;
  result.Data = ReadBytes(reading, result.Bytes, error, &tooNew);
  if (result.Data) {
    result.State = FileState::Ok;
  } else {
    result.State = tooNew ? FileState::TooNew : FileState::Unreadable;
    result.Error = fmt::format("{}: {}", path.string(), error);
  }
  return result;
}

// From here on Save refuses to write, until Load or SetDataFolder clears the reason.
void SaveManager::BlockWrites(std::string reason) {
  SaveLog()->error("SaveManager: {}", reason);
  writesBlocked_ = std::move(reason);
}

void SaveManager::Load() {
  // Saves already asked for are finished first, so the file read below is the newest one. It also
  // leaves no write under way when the stale temporary files are removed.
  WaitForAllWrites();
  {
    std::lock_guard lock(writeMutex_);
    // Logged when it happened; the file as it is now is what counts.
    writeFailure_ = nullptr;
    writerBlocked_.reset();
  }
  writerStopped_ = false;
  std::optional<::SaveData> data;
  writesBlocked_.reset();
  readFailure_.reset();
  store_.RemoveStaleTempFiles();
  // The old bytes are passed on for the room of their buffer; as known good contents they no
  // longer count, since the file may have changed.
  if (knownGoodBytes_) spareBytes_ = std::move(*knownGoodBytes_);
  knownGoodBytes_.reset();
  // A file that is not damage (a newer game's save, bytes that cannot be read
  // now) is left as it is, and nothing is written over it or its backup.
  auto keep = [this](const FileLoad& file) {
    if (file.State == FileState::TooNew) {
      BlockWrites(fmt::format("this version of the game cannot read the save: {}. The file is kept; "
                              "progress is not saved until a version that reads it is used.",
                              file.Error));
      return true;
    }
    if (file.State == FileState::IoError) {
      BlockWrites(fmt::format("the save could not be read ({}). Nothing was changed; progress is not "
                              "saved until it can be read.",
                              file.Error));
      readFailure_ = fmt::format("the save could not be read: {}", file.Error);
      return true;
    }
    return false;
  };
  FileLoad main = LoadFile(store_.MainPath());
  if (main.State == FileState::Ok) {
    data = std::move(main.Data);
    // Kept so that the next write can recognise an unchanged file by comparing bytes instead of
    // deciphering and parsing it again.
    knownGoodBytes_ = std::move(main.Bytes);
  } else if (keep(main)) {
    // The backup is not tried in this case. The data stays empty, and the game goes on with a new
    // record that lives in memory and is not written.
    LogLoadError(main.Error);
  } else {
    // No save file is the normal first start, not a fault.
    if (main.State != FileState::Missing) LogLoadError(main.Error);
    // A failed move is logged and does not stop the start of the game. The worker meets the same
    // unreadable file before its next write and tries to move it again.
    auto moveAside = [this](const std::filesystem::path& path) {
      try {
        auto aside = store_.MoveAside(path);
        SaveLog()->warn("SaveManager: the unreadable save {} was kept as {}", path.filename().string(),
                        aside.filename().string());
      } catch (const std::exception& e) {
        SaveLog()->error("SaveManager: the unreadable save could not be moved aside: {}", e.what());
      }
    };
    if (main.State == FileState::Unreadable) moveAside(store_.MainPath());

    FileLoad backup = LoadFile(store_.BackupPath());
    if (backup.State == FileState::Ok) {
      // The known good bytes stay unset, as they stand for the main file. With that file missing
      // or moved aside, the next write makes no backup, so the backup loaded here is not replaced
      // by something worse.
      data = std::move(backup.Data);
      if (main.State == FileState::Missing) SaveLog()->warn("SaveManager: {}", main.Error);
      SaveLog()->warn("SaveManager: the backup save {} was loaded", store_.BackupPath().filename().string());
    } else if (keep(backup)) {
      LogLoadError(backup.Error);
    } else {
      if (backup.State == FileState::Unreadable) {
        LogLoadError(backup.Error);
        moveAside(store_.BackupPath());
      }
      if (main.State == FileState::Missing && backup.State == FileState::Missing)
        SaveLog()->info("SaveManager: {}; a new save record is started", main.Error);
      else
        SaveLog()->warn("SaveManager: no readable save or backup; a new save record is started");
    }
  }
  if (!data && writesBlocked_) SaveLog()->warn("SaveManager: a new save record is used and not saved");
  // The repair has to come first, because the next line reads the player part without a test.
  EnsureSaveDataEntirety(data);
  NotifyLastSaveTime(data->SPlayerData->LastSaveTime);
  // The record is exchanged last, so an exception further up leaves the previous one in use.
  // Pointers and references into the old record end here.
  saveData_ = std::move(data);
}

// Holds nest, and a release without a hold is ignored. Ten calls of Save under two holds lead to
// one write, asked for when the second hold is released; without a call of Save in between there
// is none.
void SaveManager::ReleaseSaves() {
  if (saveHolds_ == 0) return;
  if (--saveHolds_ > 0 || !heldSavePending_) return;
  heldSavePending_ = false;
  Save();
}

// The record is serialised and enciphered before this returns, so later changes cannot slip into a
// write already asked for. An error of the write itself is not thrown here: it is logged and kept
// for WaitForWrites.
void SaveManager::Save() {
  if (saveHolds_ > 0) {
    heldSavePending_ = true;
    return;
  }
  auto& player = Player();
  // Brings over a block the worker has found since the last save, so that the test below sees it.
  TakeWriterNews();
  if (writesBlocked_) {
    SaveLog()->error("SaveManager: the save is not written: {}", *writesBlocked_);
    return;
  }
  const int32_t now = save_clock::NowSeconds();
  // A clock that went back leaves the stored time alone.
  if (now >= player.LastSaveTime) {
    // The stamp is set before the record is enciphered, so the file carries the time of its own
    // save.
    player.LastSaveTime = now;
    NotifyLastSaveTime(now);
  }
  // The bytes go with the job: each save is one write, in the order asked.
  Worker().Post([this, bytes = Encrypt(Data())]() mutable { WriteNext(std::move(bytes)); });
}

// Throws the first failure since the last call and clears it, so a failure is reported once. It is
// taken out under the lock and thrown after the lock is released.
void SaveManager::WaitForWrites() {
  WaitForAllWrites();
  TakeWriterNews();
  std::exception_ptr failure;
  {
    std::lock_guard lock(writeMutex_);
    std::swap(failure, writeFailure_);
  }
  if (failure) std::rethrow_exception(failure);
}

void SaveManager::WaitForAllWrites() {
  if (WorkerSlot()) WorkerSlot()->WaitIdle();
}

// Waits for the queue before it answers, since a pending write may be the one that finds a reason.
// The call can take as long as the writes do.
const std::optional<std::string>& SaveManager::WritesBlockedReason() {
  WaitForAllWrites();
  TakeWriterNews();
  return writesBlocked_;
}

// A reason the main thread already has wins over the worker's, which is then dropped; both stop
// the writing just the same.
void SaveManager::TakeWriterNews() {
  std::lock_guard lock(writeMutex_);
  if (writerBlocked_ && !writesBlocked_) writesBlocked_ = std::move(writerBlocked_);
  writerBlocked_.reset();
}

// Runs on the worker, where an exception that got out would end the process. The first failure is
// kept for WaitForWrites and later ones are only logged; the next queued save is still tried.
void SaveManager::WriteNext(std::vector<uint8_t> bytes) {
  try {
    Write(std::move(bytes));
  } catch (const std::exception& e) {
    SaveLog()->error("SaveManager: the save could not be written, the save before it is kept: {}", e.what());
    std::lock_guard lock(writeMutex_);
    if (!writeFailure_) writeFailure_ = std::current_exception();
  }
}

// Runs on the worker for each posted save. What the present file turns out to be decides between
// replacing it with a backup, replacing it without one, and not writing at all.
void SaveManager::Write(std::vector<uint8_t> bytes) {
  // A newer game's save found by an earlier write: the writes asked for
  // before the main thread learnt of it are not written either.
  if (writerStopped_) return;
  // The present file becomes the backup only when it reads: one damaged since
  // this store last read or wrote it must not replace a good backup.
  bool keepBackup = false;
  FileLoad present = PresentFile();
  switch (present.State) {
    case FileState::Ok: keepBackup = true; break;
    case FileState::Unreadable: {
      // Never overwrite a file that could not be read: it may still be mended by hand.
      auto aside = store_.MoveAside(store_.MainPath());
      SaveLog()->warn("SaveManager: the unreadable save was kept as {} before writing",
                      aside.filename().string());
      break;
    }
    case FileState::TooNew: {
      // Stops the saves still in the queue at once, without waiting for the main thread to collect
      // the reason set below.
      writerStopped_ = true;
      std::string reason = fmt::format("a newer version of the game wrote the save ({}); it is kept and not "
                                       "written over",
                                       present.Error);
      SaveLog()->error("SaveManager: {}", reason);
      std::lock_guard lock(writeMutex_);
      writerBlocked_ = std::move(reason);
      return;
    }
    case FileState::IoError:
      // Thrown so that WriteNext records the failure. No block is set, unlike for a newer save,
      // because a read error may pass and the next save tries again.
      throw std::system_error(std::make_error_code(std::errc::io_error),
                              fmt::format("SaveManager: the present save could not be read, nothing was "
                                          "written: {}",
                                          present.Error));
    case FileState::Missing: break;
  }
  presentBytes_ = std::move(present.Bytes);
  store_.Write(bytes, keepBackup);
  // Set only after the store has written. If that throws, the old bytes stay as the measure, and
  // the next PresentFile compares the file with them or decodes it.
  knownGoodBytes_ = std::move(bytes);
}

SaveManager::FileLoad SaveManager::PresentFile() {
  // The worker's buffer, reused between writes.
  std::vector<uint8_t> bytes = std::move(presentBytes_);
  FileLoad result;
  try {
    if (!store_.Read(store_.MainPath(), bytes)) {
      result.Error = fmt::format("no save file {}", store_.MainPath().string());
      return result;
    }
  } catch (const std::exception& e) {
    result.State = FileState::IoError;
    result.Error = e.what();
    return result;
  }
  // Equal bytes have been read or written by this manager before, so the costly decoding is
  // skipped. This is the usual path when nothing else touches the file.
  if (knownGoodBytes_ && bytes == *knownGoodBytes_) {
    result.State = FileState::Ok;
    result.Bytes = std::move(bytes);
    return result;
  }
  result = Decode({writeCrypto_, writePayload_}, store_.MainPath(), std::move(bytes));
  // The record is not needed, only whether it reads; freed here, on the thread that made it.
  result.Data.reset();
  return result;
}

// Makes a new record when there is none, else adds the absent parts. Later code dereferences these
// parts without a test, so a record has to pass through here before it becomes the current one.
void SaveManager::EnsureSaveDataEntirety(std::optional<::SaveData>& saveData) {
  if (!saveData) saveData.emplace();
  auto& d = *saveData;
  // emplace(T{}) where Clang 14 sees no default constructor through optional.
  if (!d.PreviousVersion) d.PreviousVersion = 0;
  if (!d.ZoneIdToSZoneData) d.ZoneIdToSZoneData.emplace();
  if (d.SPlayerData) {
    // Must be read before the next line, which creates the missing pet record and with it removes
    // the sign of an old save. It overwrites the stored flag too: a second run finds the pet and
    // sets false.
    d.PreviousMetaProcessRequired = !d.SPlayerData->PlayerPetData.has_value();
    d.SPlayerData->EnsureSaveDataEntirety();
  } else {
    d.SPlayerData.emplace();
  }
  if (!d.SSettingsData) EmplaceNew(d.SSettingsData);
  if (!d.SAccountData) d.SAccountData.emplace();
  if (!d.SAdvertisementsData) {
    EmplaceNew(d.SAdvertisementsData);
  } else if (!d.SAdvertisementsData->PlacementToLastShowAdDateTicks) {
    d.SAdvertisementsData->PlacementToLastShowAdDateTicks.emplace();
  }
  if (!d.SPlayerAnalyticsData) {
    EmplaceNew(d.SPlayerAnalyticsData);
  } else {
    auto& a = *d.SPlayerAnalyticsData;
    if (!a.AnalyticsEventDataQueues) a.AnalyticsEventDataQueues.emplace();
    // An older record without the step gets a marker of its own, whereas a new player's record
    // starts at step 0.
    if (!a.SMetricsLastTutorialStep) a.SMetricsLastTutorialStep = ::SaveData::MetricsLastTutorialStep{MissingTutorialStep};
  }
  if (!d.SGameStats) {
    EmplaceNew(d.SGameStats);
  } else {
    auto& s = *d.SGameStats;
    if (!s.LevelsAttempts) s.LevelsAttempts.emplace();
    if (!s.LevelsTriesBeforeWin) s.LevelsTriesBeforeWin.emplace();
    if (!s.LevelsPassHistory) s.LevelsPassHistory.emplace();
  }
  if (!d.SPlayerInventoryEventData) EmplaceNew(d.SPlayerInventoryEventData);
  if (!d.SPlayerABData) d.SPlayerABData.emplace();
  if (!d.SShopData) {
    EmplaceNew(d.SShopData);
  } else if (!d.SShopData->GrantedTransactionIds) {
    d.SShopData->GrantedTransactionIds.emplace();
  }
}

// ---- cloud copy -----------------------------------------------------------------------------------

std::vector<uint8_t> SaveManager::Encrypt() { return Encrypt(Data()); }

// The cipher puts new random header bytes in front on each call, so two results for an unchanged
// record normally differ. Comparing enciphered bytes does not tell whether two records are equal.
std::vector<uint8_t> SaveManager::Encrypt(const ::SaveData& saveData) {
  return crypto_.Encrypt(save_format::SerializeSaveData(saveData));
}

// Leaves the current record alone and gives back a repaired copy. None means that the bytes could
// not be read, and the cause has been logged.
std::optional<::SaveData> SaveManager::TryDecrypt(std::span<const uint8_t> bytes) {
  std::string error;
  auto data = ReadBytes(MainReading(), bytes, error);
  if (!data) {
    LogLoadError(error);
    return std::nullopt;
  }
  EnsureSaveDataEntirety(data);
  return data;
}

::SaveData SaveManager::Decrypt(std::span<const uint8_t> bytes) {
  // TryDecrypt has repaired what it read; a second repair would clear the
  // old-meta flag the first one set.
  auto data = TryDecrypt(bytes);
  // Unreadable bytes give a new record here. A caller that has to tell the two apart needs
  // TryDecrypt.
  if (!data) EnsureSaveDataEntirety(data);
  return std::move(*data);
}

// The downloaded record becomes the current one only after it was read and repaired. True means
// that it is in use, not that it is on disk: while saves are held or blocked, Save does not write
// it.
bool SaveManager::DecryptAndLoad(std::span<const uint8_t> bytes) {
  auto data = TryDecrypt(bytes);
  if (!data) {
    SaveLog()->error("SaveManager: the downloaded save could not be read; the current save is kept");
    return false;
  }
  NotifyLastSaveTime(data->SPlayerData->LastSaveTime);
  saveData_ = std::move(data);
  Save();
  return true;
}

// A positive result means that our save is ahead, a negative one that the other is, and 0 that
// they match in what is compared. No other save counts as being behind.
int SaveManager::CompareSaveDataWith(const ::SaveData* compareSaveData) const {
  if (!compareSaveData) return 1;
  const auto& other = *compareSaveData;
  const auto& ours = Data();
  // Two saves that both lack a device id are equal here and count as coming from one device.
  const bool sameDevice = other.DeviceId == ours.DeviceId;
  if (sameDevice) {
    auto lastId = [](const ::SaveData& d) {
      return d.SPlayerInventoryEventData ? d.SPlayerInventoryEventData->LastEventId : 0u;
    };
    auto journal = [](const ::SaveData& d) -> std::size_t {
      return d.SPlayerInventoryEventData && d.SPlayerInventoryEventData->Events
                 ? d.SPlayerInventoryEventData->Events->size()
                 : 0;
    };
    // Event ids are counted within one save line, so they are compared only for the same device.
    // Other 12 against ours 15 gives 1, and the journal sizes are not looked at.
    if (int c = CompareBelowAbove(lastId(other), lastId(ours))) return c;
    // At an equal id, the save with fewer unconfirmed events synchronised later.
    if (journal(other) > journal(ours)) return 1;
    if (journal(other) < journal(ours)) return -1;
  }
  const auto& content = Content();
  // Progress on the map decides first, then crystals, then lives, each only when the one before is
  // equal. For another device at the same level with 50 crystals against our 80 the result is 1,
  // whatever the lives are.
  int r = CompareBelowAbove(DefineLastExploredNonKingLevelId(other, 0, content),
                            DefineLastExploredNonKingLevelId(ours, 0, content));
  auto crystals = [](const ::SaveData& d) { return d.SPlayerData ? d.SPlayerData->Crystals : 0; };
  auto lives = [](const ::SaveData& d) { return d.SPlayerData ? d.SPlayerData->Lives : 0; };
  if (r == 0) r = CompareBelowAbove(crystals(other), crystals(ours));
  if (r == 0) r = CompareBelowAbove(lives(other), lives(ours));
  // At the same journal position this device's own save is its latest state:
  // what differs came without events (the holdings taken from the server), so
  // it is uploaded rather than offered against an older copy of itself.
  if (sameDevice && r != 0) return 1;
  return r;
}

// True without a record, or when the record shows no results, no journal, no explored level, no
// crystals, exactly 4 lives and empty tables. A record straight from the constructor has -1
// crystals and -1 lives and is therefore not a zero save.
bool SaveManager::IsZeroSave() const {
  if (!saveData_) return true;
  const auto& d = *saveData_;
  const auto& stats = *d.SGameStats;
  if (stats.LevelsPassHistory && stats.LevelsPassHistory->History && !stats.LevelsPassHistory->History->empty())
    return false;
  const auto& journal = *d.SPlayerInventoryEventData;
  if (journal.LastSynchronizeTicks != 0) return false;
  if (journal.LastEventId != 0) return false;
  if (journal.Events && !journal.Events->empty()) return false;
  if (DefineLastExploredNonKingLevelId(d, 0, Content()) != 0) return false;
  const auto& p = *d.SPlayerData;
  if (p.Crystals != 0) return false;
  if (p.Lives != 4) return false;
  auto nonEmpty = [](const auto& table) { return table && !table->empty(); };
  if (nonEmpty(p.ToolsData) || nonEmpty(p.RoomSlotsData) || nonEmpty(p.RoomObjectsData) ||
      nonEmpty(p.PetSkinsData) || nonEmpty(p.SuperBundlesData) || nonEmpty(p.BoostsData) ||
      nonEmpty(p.ResourcesData) || nonEmpty(p.StuffData))
    return false;
  return true;
}

// Fewer than four recorded results count as fresh. LogLevelsPassHistory skips levels that were won
// before, so replaying those does not move a player past this limit.
bool SaveManager::IsFreshSave() const {
  if (!saveData_) return true;
  const auto& history = saveData_->SGameStats->LevelsPassHistory;
  return !history || !history->History || history->History->size() < 4;
}

// ---- snapshots ----------------------------------------------------------------------------------------

PlayerGameInfo SaveManager::GetPlayerGameInfo() const {
  const auto& p = Player();
  PlayerGameInfo info;
  std::vector<Item> items;
  items.push_back(ItemUtils::GenerateItem(ItemType::Crystal, p.Crystals));
  // Types the player does not own are listed with a count of 0, so the list has an entry for each
  // defined type and not just for the stored ones.
  for (auto type : framework::EnumValues<SuperBundleType>()) {
    if (type == SuperBundleType::Undefined) continue;
    const int32_t* count = p.SuperBundlesData ? p.SuperBundlesData->TryGet(type) : nullptr;
    items.push_back(ItemUtils::GenerateItem(type, count ? *count : 0));
  }
  for (auto type : framework::EnumValues<BoostsManager::BoostType>()) {
    if (type == BoostsManager::BoostType::Undefined) continue;
    const int32_t* count = p.BoostsData ? p.BoostsData->TryGet(type) : nullptr;
    items.push_back(ItemUtils::GenerateItem(type, count ? *count : 0));
  }
  items.push_back(ItemUtils::GenerateItem(ItemType::Life, p.Lives));
  items.push_back(ItemUtils::GenerateItem(ItemType::LifeSlot, p.MaxLives));
  info.Items = std::move(items);
  info.CollectedStars = p.CollectedStars;
  info.EventsInfo = GetPlayerEventsInfo();
  info.ExploredInfo = GetPlayerExploredInfo();
  return info;
}

PlayerEventsInfo SaveManager::GetPlayerEventsInfo() const {
  const auto& p = Player();
  PlayerEventsInfo info;
  // Both lists are created first, so an absent table gives an empty list and not a missing one.
  info.CompletedEvents.emplace();
  info.CurrentEvents.emplace();
  if (p.EventsComplete)
    for (const auto& [type, events] : *p.EventsComplete)
      info.CompletedEvents->push_back(PlayerCompletedEventInfo{
          events.Type, events.CompletedEventParts.value_or(std::vector<int32_t>{})});
  if (p.CurrentEventsStatus)
    for (const auto& [type, part] : *p.CurrentEventsStatus)
      info.CurrentEvents->push_back(PlayerCurrentEventInfo{
          part.Type, part.PartId, part.FinishedLevels.value_or(std::vector<int64_t>{})});
  return info;
}

PlayerExploredInfo SaveManager::GetPlayerExploredInfo() const {
  const auto& content = Content();
  const int64_t id = DefineLastExploredNonKingLevelId(Data(), 0, content);
  PlayerExploredInfo info;
  info.ZoneId = content.DefineZoneIdById(id);
  info.LevelId = id;
  info.LevelNumber = content.DefineGlobalLevelNumberById(id);
  return info;
}

int64_t SaveManager::GetPlayerExploredInfoLevelProgress() const { return GetPlayerExploredInfo().LevelNumber; }

int64_t SaveManager::GetLastExploredNonKingLevelId(int32_t offset) const {
  return DefineLastExploredNonKingLevelId(Data(), offset, Content());
}

// Walks the zones in order, steps over the levels that are done and returns the one where the
// player stands, or one further on by the offset. While no level is done the result is 0. With
// levels 1 to 5, none of them a dummy, 4 the last non-king level, and 1 and 2 done, offset 0 gives
// 3 and offset 1 gives 4.
int64_t SaveManager::DefineLastExploredNonKingLevelId(const ::SaveData& saveData, int32_t offset,
                                                      const ISaveContent& content) {
  int64_t lastDone = -1;
  const auto zones = content.GetAllZonesOrdered();
  if (zones.empty()) return 0;
  for (const auto& zone : zones) {
    const ::SaveData::SaveZoneData* zoneRecord =
        saveData.ZoneIdToSZoneData ? saveData.ZoneIdToSZoneData->TryGet(zone.Id) : nullptr;
    // A zone without a record has not been entered. After earlier progress its first level that is
    // not a dummy is next; a zone made of dummies alone gives the last done level instead.
    if (!zoneRecord) {
      if (lastDone == -1) return 0;
      int64_t found = -1;
      return TryGetFirstNotDummyLevelId(0, zone, offset, found) ? found : lastDone;
    }
    auto levelRecord = [&](int64_t id) -> const ::SaveData::SaveLevelData* {
      return zoneRecord->LevelIdToSLevelData ? zoneRecord->LevelIdToSLevelData->TryGet(id) : nullptr;
    };
    std::size_t k = 0;
    for (; k < zone.Levels.size(); ++k) {
      const auto& level = zone.Levels[k];
      const auto* record = levelRecord(level.Id);
      // A level above the last non-king id does not count as passed even when it is done, so
      // lastDone does not move onto it.
      const bool passed = record && record->IsDone && level.Id <= zone.LastNonKingLevelId;
      if (!passed) break;
      lastDone = level.Id;
    }
    if (k == zone.Levels.size()) continue;
    const auto* stopped = levelRecord(zone.Levels[k].Id);
    // The walk stopped at a done level, which by the test above can only be one behind the last
    // non-king level. This zone is finished, and the next one decides.
    if (stopped && stopped->IsDone) continue;
    if (lastDone == -1) return 0;
    int64_t found = -1;
    return TryGetFirstNotDummyLevelId(k, zone, offset, found) ? found : 0;
  }
  return lastDone;
}

// Dummy levels are skipped and do not use up the offset, and a negative offset counts as 0. With
// levels 7, 8 as a dummy, 9 and 10, offset 0 gives 7, offset 1 gives 9, and offset 5 stops at the
// last candidate, 10.
bool SaveManager::TryGetFirstNotDummyLevelId(std::size_t levelDataStartIdx, const ISaveContent::ZoneRef& zone,
                                             int32_t offset, int64_t& resultNotDummyLevelId) {
  int32_t n = std::max(offset, 0);
  resultNotDummyLevelId = -1;
  for (std::size_t i = levelDataStartIdx; i < zone.Levels.size(); ++i) {
    if (zone.Levels[i].IsDummy) continue;
    resultNotDummyLevelId = zone.Levels[i].Id;
    if (--n < 0) break;
  }
  return resultNotDummyLevelId != -1;
}

// ---- version --------------------------------------------------------------------------------------------

int32_t SaveManager::PreviousGameVersion() const {
  if (!Data().PreviousVersion) throw std::logic_error("SaveManager: the save holds no previous version");
  return *Data().PreviousVersion;
}
void SaveManager::SetPreviousGameVersion(int32_t version) { Data().PreviousVersion = version; }
bool SaveManager::OldMetaProcessRequired() const { return Data().PreviousMetaProcessRequired; }
void SaveManager::SetOldMetaProcessRequired(bool value) { Data().PreviousMetaProcessRequired = value; }

// ---- map --------------------------------------------------------------------------------------------------

void SaveManager::UpdateLastZoneId(int64_t zoneId) {
  Data().LastZoneId = zoneId;
  Save();
}

::SaveData::SaveZoneData* SaveManager::GetSaveZoneData(int64_t zoneId, bool force) {
  // The pointer leads into the current record, so it must not be kept across a Load. Without force
  // an unknown zone gives null and the table is not extended.
  auto& zones = Data().ZoneIdToSZoneData;
  if (!zones) zones.emplace();
  if (auto* zone = zones->TryGet(zoneId)) return zone;
  if (!force) return nullptr;
  return &zones->try_emplace(zoneId, ::SaveData::SaveZoneData::New()).first->second;
}

::SaveData::SaveZoneData* SaveManager::GetRenewedSaveZoneData(int64_t zoneId, bool force) {
  // The done flag of a zone follows from its last non-king level and is brought up to date when it
  // is asked for. A plain query can therefore cause a save and, with force, add zone and level
  // records.
  auto* zone = GetSaveZoneData(zoneId, force);
  if (!zone) return nullptr;
  auto lastNonKing = Content().GetLastNonKingLevelId(zoneId);
  // Without a last non-king level there is nothing to derive the flag from, and the stored one
  // stands.
  if (!lastNonKing) return zone;
  const auto* level = GetSaveLevelData(zone, *lastNonKing, force);
  const bool done = level && level->IsDone;
  // Saves only when the flag changes, since these queries may run often.
  if (zone->IsDone != done) {
    zone->IsDone = done;
    Save();
  }
  return zone;
}

// With force the pointer is not null, so it is used without a test. The price is that asking about
// an unknown zone creates its record.
bool SaveManager::IsZoneExplored(int64_t zoneId) { return GetRenewedSaveZoneData(zoneId, true)->IsExplored; }
bool SaveManager::IsZoneDone(int64_t zoneId) { return GetRenewedSaveZoneData(zoneId, true)->IsDone; }

void SaveManager::UpdateZoneExplored(int64_t zoneId, bool explored) {
  GetSaveZoneData(zoneId, true)->IsExplored = explored;
  Save();
}

int64_t SaveManager::GetLastZoneExploredId() {
  // The ids are copied first, so that the zone table is not being walked while
  // GetRenewedSaveZoneData works on it. The result is -1 when no zone is explored.
  std::vector<int64_t> ids;
  if (Data().ZoneIdToSZoneData)
    for (const auto& [id, zone] : *Data().ZoneIdToSZoneData) ids.push_back(id);
  int64_t last = -1;
  for (int64_t id : ids)
    if (GetRenewedSaveZoneData(id, true)->IsExplored) last = std::max(last, id);
  return last;
}

// ---- levels -------------------------------------------------------------------------------------------------

::SaveData::SaveLevelData* SaveManager::GetSaveLevelData(::SaveData::SaveZoneData* saveZoneData, int64_t lvlId,
                                                         bool force) {
  // Accepts null so that the overload below can pass on a zone that was not found.
  if (!saveZoneData) return nullptr;
  auto& levels = saveZoneData->LevelIdToSLevelData;
  if (levels)
    if (auto* level = levels->TryGet(lvlId)) return level;
  if (!force) return nullptr;
  if (!levels) levels.emplace();
  return &levels->try_emplace(lvlId, ::SaveData::SaveLevelData::New(lvlId)).first->second;
}

::SaveData::SaveLevelData* SaveManager::GetSaveLevelData(int64_t zoneId, int64_t lvlId, bool force) {
  return GetSaveLevelData(GetSaveZoneData(zoneId, force), lvlId, force);
}

// Looks the level up without creating records, and anything missing on the way counts as not done.
bool SaveManager::IsLevelDone(int64_t levelId) const {
  const auto& zones = Data().ZoneIdToSZoneData;
  if (!zones) return false;
  const auto* zone = zones->TryGet(Content().DefineZoneIdById(levelId));
  if (!zone || !zone->LevelIdToSLevelData) return false;
  const auto* level = zone->LevelIdToSLevelData->TryGet(levelId);
  return level && level->IsDone;
}

namespace {

// The given parts replace the stored ones, they are not merged. Duplicates are looked for before
// anything is changed, so the exception leaves the stored parts of the level as they were.
void ReplaceParts(::SaveData::SaveLevelData& level, const std::vector<SaveManager::PartLoot>& parts) {
  std::unordered_set<int64_t> seen;
  for (const auto& [id, loot] : parts)
    if (!seen.insert(id).second)
      throw std::invalid_argument("An item with the same key has already been added. Key: " + std::to_string(id));
  SaveTable<int64_t, ::SaveData::SavePartData> table;
  for (const auto& [id, loot] : parts) table.try_emplace(id, ::SaveData::SavePartData{id, loot});
  level.PartIdToSPartData = std::move(table);
}

}  // namespace

void SaveManager::PutCurrentLevel(const LevelResult& level, const std::vector<PartLoot>& parts, int32_t score,
                                  int32_t stages, bool isDone) {
  auto* zone = GetSaveZoneData(level.ZoneId, true);
  auto* record = GetSaveLevelData(zone, level.Id, true);
  ReplaceParts(*record, parts);
  // An unfinished run stores its parts and nothing else; score, stages and the done flags wait for
  // a finished one.
  if (!isDone) return;
  // A replay can raise the best values but not lower them: 900 points after 1200 leave 1200.
  record->MaxScore = std::max(record->MaxScore, score);
  record->Stages = std::max(record->Stages, stages);
  if (!record->IsDone) {
    record->IsDone = true;
    // Finishing the last non-king level finishes the zone, by the same rule GetRenewedSaveZoneData
    // uses.
    if (!zone->IsDone && Content().GetLastNonKingLevelId(level.ZoneId) == level.Id) zone->IsDone = true;
  }
}

void SaveManager::UpdateAfterFinishLevel(const LevelResult& level, const std::vector<PartLoot>& parts,
                                         int32_t score, int32_t stages, bool isDone) {
  PutCurrentLevel(level, parts, score, stages, isDone);
  // Set for unfinished runs as well: it tells which level was played last, not which was won.
  Data().LastLevelId = level.Id;
  Save();
}

void SaveManager::PutCurrentParts(int64_t zoneId, int64_t lvlId, const std::vector<PartLoot>& parts) {
  ReplaceParts(*GetSaveLevelData(zoneId, lvlId, true), parts);
}

void SaveManager::UpdateCurrentParts(int64_t zoneId, int64_t lvlId, const std::vector<PartLoot>& parts) {
  PutCurrentParts(zoneId, lvlId, parts);
  Save();
}

int32_t SaveManager::GetCompletedLevelsCount() const {
  int32_t count = 0;
  if (Data().ZoneIdToSZoneData)
    for (const auto& [zoneId, zone] : *Data().ZoneIdToSZoneData)
      if (zone.LevelIdToSLevelData)
        for (const auto& [id, level] : *zone.LevelIdToSLevelData) count += level.IsDone ? 1 : 0;
  return count;
}

// Overwrites the stages of the done levels, so it can lower them too. It changes memory only and
// asks for no save.
void SaveManager::UpdateCompletedLevelsStars(int32_t stars) {
  if (Data().ZoneIdToSZoneData)
    for (auto& [zoneId, zone] : *Data().ZoneIdToSZoneData)
      if (zone.LevelIdToSLevelData)
        for (auto& [id, level] : *zone.LevelIdToSLevelData)
          if (level.IsDone) level.Stages = stars;
}

// The highest id among the done levels of all zones, king levels included, or -1 when there are
// none.
int64_t SaveManager::GetFinalDoneLevelId() const {
  int64_t last = -1;
  if (Data().ZoneIdToSZoneData)
    for (const auto& [zoneId, zone] : *Data().ZoneIdToSZoneData)
      if (zone.LevelIdToSLevelData)
        for (const auto& [id, level] : *zone.LevelIdToSLevelData)
          if (level.IsDone) last = std::max(last, id);
  return last;
}

bool SaveManager::IsChestCollected(int64_t levelId) const {
  const int32_t chestId = Content().GetChestIdByLevelId(levelId);
  // A level without a chest has nothing left to collect and therefore counts as collected.
  if (chestId == -1) return true;
  const auto& events = Player().EventsComplete;
  if (!events) return false;
  const auto* chest = events->TryGet(IngameEventType::Chest);
  if (!chest || !chest->CompletedEventParts) return false;
  const auto& parts = *chest->CompletedEventParts;
  return std::find(parts.begin(), parts.end(), chestId) != parts.end();
}

// ---- level statistics ------------------------------------------------------------------------------------------

void SaveManager::IncLevelAttempts(int64_t levelNumber) {
  ++(*Stats().LevelsAttempts)[levelNumber];
  Save();
}

int32_t SaveManager::GetLevelAttempts(int64_t levelNumber) const {
  const auto* count = Data().SGameStats->LevelsAttempts->TryGet(levelNumber);
  return count ? *count : 0;
}

// The level needs an entry already, so IncLevelAttempts has to come first; at does not create one.
bool SaveManager::IsFirstAttemptToDoneLevel(int64_t levelNumber) const {
  return Data().SGameStats->LevelsAttempts->at(levelNumber) == 1;
}

void SaveManager::IncLevelTriesBeforeWin(int64_t levelNumber) {
  ++(*Stats().LevelsTriesBeforeWin)[levelNumber];
  Save();
}

void SaveManager::ResetTriesBeforeWin(int64_t levelNumber) {
  // Erases the entry instead of storing 0, and LogLevelsPassHistory takes its absence as a reason
  // to record nothing.
  Stats().LevelsTriesBeforeWin->erase(levelNumber);
  Save();
}

void SaveManager::LogLevelsPassHistory(int64_t levelNumber, bool win) {
  // To get a win into the history, this has to run before ResetTriesBeforeWin removes the tries.
  // With 3 attempts and 3 tries the result is recorded; after the reset, the next round has 4
  // attempts against 1 try and is skipped.
  auto& stats = Stats();
  const auto* attempts = stats.LevelsAttempts->TryGet(levelNumber);
  const auto* tries = stats.LevelsTriesBeforeWin->TryGet(levelNumber);
  // Only levels never won so far: every attempt was a try before a win.
  if (!attempts || !tries || *attempts != *tries) return;
  auto& history = stats.LevelsPassHistory->History;
  if (!history) history.emplace();
  // At 20 entries the oldest result makes room, so the end of the list is the newest one, as
  // DefineLastSequence expects.
  if (history->size() >= ::SaveData::LevelsPassHistory::Capacity) history->erase(history->begin());
  history->push_back(win);
  Save();
}

// ---- quests ------------------------------------------------------------------------------------------------------

::SaveData::SaveQuestData* SaveManager::GetSaveQuestData() { return &Player().SQuestData.value(); }

// Quest ids rise over time, so a quest below the current one counts as already shown. With quest 7
// current, 5 gives true, 7 gives the stored flag and 8 gives false; -1 stands for no quest.
bool SaveManager::IsQuestIntroShowed(int32_t questId) const {
  if (questId == -1) return false;
  const auto& quest = Player().SQuestData.value();
  if (questId < quest.Id) return true;
  return questId == quest.Id && quest.IntroShowed;
}

bool SaveManager::IsQuestDone(int32_t questId) const {
  if (questId == -1) return false;
  const auto& quest = Player().SQuestData.value();
  if (questId < quest.Id) return true;
  return questId == quest.Id && quest.Done;
}

void SaveManager::UpdateSaveQuestData(int32_t version, int32_t id, bool introShowed, bool doneShowed, bool done) {
  // Replaces the whole record, so the flags of the previous quest do not carry over to the new id.
  Player().SQuestData = ::SaveData::SaveQuestData{version, id, introShowed, doneShowed, done};
  Save();
}

// ---- player, settings, account, A/B -------------------------------------------------------------------------------

void SaveManager::SetPlayerName(std::string name) {
  Player().PlayerName = std::move(name);
  Save();
}
// Lets a caller change several values and save once, whereas UpdatePlayerCrystals saves right
// away.
void SaveManager::PutPlayerCrystals(int32_t crystals) { Player().Crystals = crystals; }
void SaveManager::UpdatePlayerCrystals(int32_t crystals) {
  PutPlayerCrystals(crystals);
  Save();
}
void SaveManager::PutSettingsSoundMute(bool soundMute) { Data().SSettingsData->SoundMute = soundMute; }
void SaveManager::UpdateSettingsSoundMute(bool soundMute) {
  PutSettingsSoundMute(soundMute);
  Save();
}
std::optional<std::string> SaveManager::GetAccountId() const { return Data().SAccountData->AccountId; }
void SaveManager::UpdateAccountId(std::optional<std::string> accountId) {
  Data().SAccountData->AccountId = std::move(accountId);
  Save();
}
std::optional<std::string> SaveManager::GetDeviceId() const { return Data().DeviceId; }
void SaveManager::UpdateDeviceId(std::optional<std::string> deviceId) {
  Data().DeviceId = std::move(deviceId);
  Save();
}

void SaveManager::SetRateAppDialogABType(std::optional<std::string> rateAppDialogType) {
  auto& ab = *Data().SPlayerABData;
  // Setting the same value again does not cause a write.
  if (ab.RateAppDialogType == rateAppDialogType) return;
  ab.RateAppDialogType = std::move(rateAppDialogType);
  Save();
}

RateDialogType SaveManager::GetRateAppDialogABType() const {
  RateDialogType type = RateDialogType::Default;
  const auto& text = Data().SPlayerABData->RateAppDialogType;
  // Absent text and text that names no known dialog type both fall back to Default, so a stored
  // value this game does not know does no harm.
  if (!text || !framework::TryParseEnum(*text, type)) return RateDialogType::Default;
  return type;
}

// ---- ads --------------------------------------------------------------------------------------------------------------

bool SaveManager::IsAdPlacementCooldownPassed(AdPlacement placement, int64_t cooldownTicks,
                                              int64_t& cooldownLeftTicks) const {
  cooldownLeftTicks = 0;
  const auto* last = Data().SAdvertisementsData->PlacementToLastShowAdDateTicks->TryGet(placement);
  if (!last) return true;
  // With the last ad at 1000, a cooldown of 500 and the clock at 1200, 300 ticks are left and the
  // result is false; from 1500 on it is true with 0 left. A placement without a stored time has
  // passed its cooldown.
  const int64_t d = *last + cooldownTicks - save_clock::NowLocalTicks();
  cooldownLeftTicks = std::max<int64_t>(d, 0);
  return d < 1;
}

int64_t SaveManager::GetAdTimeDelayLeftTicks(AdPlacement placement, int64_t delayTicks) const {
  const auto* last = Data().SAdvertisementsData->PlacementToLastShowAdDateTicks->TryGet(placement);
  if (!last) return 0;
  return std::max<int64_t>(0, (save_clock::NowLocalTicks() - *last) - delayTicks);
}

void SaveManager::UpdateLastShowAdPlacementTicks(AdPlacement placement, int64_t ticks) {
  // The cooldown check measures this value against the local clock, so the ticks passed in have to
  // come from the same clock.
  Data().SAdvertisementsData->PlacementToLastShowAdDateTicks->insert_or_assign(placement, ticks);
  Save();
}

// ---- analytics, journal ---------------------------------------------------------------------------------------------

void SaveManager::UpdateAnalyticsEventDatas(
    framework::OrderedMap<AnalyticManagerType, std::vector<AnalyticsEventData>> queues) {
  Data().SPlayerAnalyticsData->AnalyticsEventDataQueues = std::move(queues);
  Save();
}

uint32_t SaveManager::GetInventoryEventLastId() const { return Data().SPlayerInventoryEventData->LastEventId; }

uint32_t SaveManager::IncUpdateInventoryEventLastId() {
  auto& journal = *Data().SPlayerInventoryEventData;
  // After 2147483647 the next id is 0; below that it grows by one.
  journal.LastEventId = journal.LastEventId >= kLastEventIdLimit ? 0 : journal.LastEventId + 1;
  Save();
  return journal.LastEventId;
}

void SaveManager::ResetUpdateInventoryEventLastId() {
  Data().SPlayerInventoryEventData->LastEventId = 0;
  Save();
}

// Gives access to the live journal. Changes made through the reference reach the file only with a
// later Save.
std::vector<InventoryEvent>& SaveManager::GetInventoryEvents() {
  auto& events = Data().SPlayerInventoryEventData->Events;
  if (!events) events.emplace();
  return *events;
}

void SaveManager::UpdateInventoryEvents(const std::vector<InventoryEvent>& events) {
  Data().SPlayerInventoryEventData->Events = events;
  Save();
}

void SaveManager::UpdateInventoryLastSynchronizeTicks() {
  // This stamp is in Unix ticks, while the ad times are local ticks, so the two must not be
  // compared with each other.
  Data().SPlayerInventoryEventData->LastSynchronizeTicks = save_clock::NowUnixTicks();
  Save();
}

// ---- shop --------------------------------------------------------------------------------------------------------------

ShopItemBundlesData SaveManager::ReadDummyItemBundlesData(std::span<const uint8_t> bytes) {
  auto text = crypto_.DecryptFromImage(bytes);
  if (!text) throw std::invalid_argument("shop bundle container: its length prefix exceeds its data");
  return shop_bundle_json::Parse(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
}

// Chooses between the copy of the shop bundles in the save and the one shipped as a resource, and
// returns the choice as a table by type. A readable saved copy is preferred; the resource steps in
// when that copy is absent, unreadable or may be replaced.
SaveManager::ItemBundleTable SaveManager::GetDummyItemBundleDatas() {
  auto resource = itemDataLoader_ ? itemDataLoader_() : std::nullopt;
  auto& saved = Data().ItemDataRawTextureData;
  std::optional<ShopItemBundlesData> bundles;

  auto takeResource = [&]() {
    if (!resource) throw std::runtime_error(fmt::format("the resource {} is missing", ItemDataResource));
    // Parsed before it is stored, so a resource that cannot be read throws and leaves the saved
    // copy as it was.
    bundles = ReadDummyItemBundlesData(*resource);
    saved = *resource;
    Save();
  };

  if (!saved) {
    takeResource();
  } else {
    std::optional<ShopItemBundlesData> savedBundles;
    try {
      savedBundles = ReadDummyItemBundlesData(*saved);
    } catch (const std::exception& e) {
      SaveLog()->error("SaveManager: the saved shop bundle copy cannot be read ({}); the resource is used", e.what());
    }
    if (!savedBundles) {
      // An unreadable saved copy is replaced for good by the resource. If that is missing or
      // unreadable as well, the exception goes to the caller.
      takeResource();
    } else if (resource) {
      std::optional<ShopItemBundlesData> resourceBundles;
      try {
        resourceBundles = ReadDummyItemBundlesData(*resource);
      } catch (const std::exception& e) {
        SaveLog()->error("SaveManager: the resource {} cannot be read ({}); the saved copy is used",
                         ItemDataResource, e.what());
      }
      // A saved copy that carries CatalogVersion is kept even when the resource has another
      // version, unless the save came from the time before pets. Equal versions are not exchanged
      // either, which spares a save on every call.
      const bool replaceable = savedBundles->version != CatalogVersion || Data().PreviousMetaProcessRequired;
      if (resourceBundles && replaceable && savedBundles->version != resourceBundles->version) {
        bundles = std::move(*resourceBundles);
        saved = *resource;
        Save();
      } else {
        bundles = std::move(savedBundles);
      }
    } else {
      bundles = std::move(savedBundles);
    }
  }

  ItemBundleTable table;
  // Each type may occur once; a second bundle of the same type throws instead of replacing the
  // first.
  for (const auto& bundle : bundles->data)
    if (!table.try_emplace(bundle.Type, bundle).second)
      throw std::invalid_argument(
          fmt::format("An item with the same key has already been added. Key: {}", framework::EnumToString(bundle.Type)));
  return table;
}

void SaveManager::UpdateDummyItemBundleDatas(const ItemBundleTable& dummyItemBundleDatas) {
  ShopItemBundlesData data;
  // With this version on it, GetDummyItemBundleDatas keeps the stored copy over the resource, as
  // long as the old-meta flag is not set.
  data.version = std::string(CatalogVersion);
  for (const auto& [type, bundle] : dummyItemBundleDatas) data.data.push_back(bundle);
  int side = 0;
  Data().ItemDataRawTextureData = crypto_.EncryptToRawTextureData(shop_bundle_json::Write(data), side);
  Save();
}

// ---- pet ------------------------------------------------------------------------------------------------------------------

PetState::PetStatus SaveManager::GetPreviuosPetState() const { return Pet().PreviousState; }
// Changes memory only; the state reaches the file with the next save asked for elsewhere.
void SaveManager::SetPreviousPetState(PetState::PetStatus status) { Pet().PreviousState = status; }
// The three tutorial flags are optional in the file, and the repair gives them a value, so value()
// does not throw on a repaired record.
bool SaveManager::IsPetTutorialDone() const { return Pet().IsPetTutorialDone.value(); }
bool SaveManager::IsPetSkinTutorialDone() const { return Pet().IsSkinTutorialDone.value(); }
bool SaveManager::IsPetDecorTutorialDone() const { return Pet().IsDecorTutorialDone.value(); }
void SaveManager::SetPetTutorialDone(bool value) {
  Pet().IsPetTutorialDone = value;
  Save();
}
void SaveManager::SetPetSkinTutorialDone(bool value) {
  Pet().IsSkinTutorialDone = value;
  Save();
}
void SaveManager::SetPetDecorTutorialDone(bool value) {
  Pet().IsDecorTutorialDone = value;
  Save();
}
// Like the previous state, the name is set without a save, so the caller has to ask for one.
void SaveManager::SetPetName(std::optional<std::string> name) { Pet().Name = std::move(name); }
bool SaveManager::NewRoomSlotsAvail() const { return Pet().NewSlotsAvailable; }
void SaveManager::SetNewRoomSlotsAvail(bool value) {
  Pet().NewSlotsAvailable = value;
  Save();
}
void SaveManager::SetPetSearchFinishedTime(int64_t timestamp) {
  Pet().SearchFinishedTime = timestamp;
  Save();
}
int64_t SaveManager::GetPetSearchRemainTime() const {
  const int64_t finished = Pet().SearchFinishedTime.value();
  // -1 has to be caught before the subtraction, or a search that was not started would look like
  // one that has ended. The result 0 means ended, a positive one gives the seconds left.
  if (finished == -1) return -1;
  return std::max<int64_t>(0, finished - save_clock::NowSeconds64());
}
void SaveManager::SetPetRestTime(int64_t timestamp) {
  Pet().PetRestFinishedTime = timestamp;
  Save();
}
int64_t SaveManager::GetPetRestRemainTime() const {
  // No marker is needed here: the initial 0 lies in the past and gives 0, the same as a rest that
  // is over.
  return std::max<int64_t>(0, Pet().PetRestFinishedTime - save_clock::NowSeconds64());
}
std::optional<int32_t> SaveManager::GetFoundTreasureChestId() const { return Pet().FoundTreasureChestID; }
void SaveManager::SetFoundTreasureChestId(int32_t value, bool updateSave) {
  Pet().FoundTreasureChestID = value;
  // With updateSave false the caller can join this with other changes and save them together.
  if (updateSave) Save();
}
void SaveManager::ResetFoundTreasureChestId(bool updateSave) {
  Pet().FoundTreasureChestID.reset();
  if (updateSave) Save();
}
