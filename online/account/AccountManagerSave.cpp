// The account service's cloud copy of the save: upload, download, the
// decision which save wins, the install through a reset of the level menu
// and the player's choice.

#include <span>

#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "online/account/AccountManager.h"
#include "online/account/AccountSupport.h"
#include "save/SaveManager.h"

namespace online {

using namespace account_detail;

// ---- fileBlock -----------------------------------------------------------------------------------------

void AccountManager::RaiseFileBlock(uint64_t generation) {
  // The generation is the one the caller read when its operation began. If fileGeneration_ has
  // moved on since, nothing happens, so a late answer cannot touch the block of newer operations:
  // work begun under 3 neither raises nor lowers the block once the generation is 4.
  if (generation == fileGeneration_) fileBlock_.SetValue(true);
}

// Takes back as many raises as the operation holds at that point: 2 where a second request raised
// the block on top of the first, otherwise 1. Each ending must return exactly what was raised. One
// too few keeps the block up and the waiting operations never start; one too many opens it under a
// running request.
void AccountManager::LowerFileBlock(uint64_t generation, int times) {
  if (generation != fileGeneration_) return;
  for (int i = 0; i < times; ++i) fileBlock_.SetValue(false);
  // The queue is posted rather than run here, so the callback that lowered the block finishes its
  // own steps first. After an abort this gives the renewed UploadSave the first try at the block.
  if (!fileBlock_.Value() && !waitingFileOperations_.empty())
    engine::Dispatcher::GetInstance().Post(Guard([this] { RunWaitingFileOperations(); }));
}

void AccountManager::RunWaitingFileOperations() {
  // One at a time: each raises the block, and the next waits for its end.
  while (!fileBlock_.Value() && !waitingFileOperations_.empty()) {
    // Taken out of the list before it runs, because the operation may add to the same list and so
    // invalidate a reference into it. An operation that returns without raising the block, for
    // want of an entity for example, lets the loop go straight on to the next.
    auto next = std::move(waitingFileOperations_.front());
    waitingFileOperations_.erase(waitingFileOperations_.begin());
    next();
  }
}

// ---- upload ------------------------------------------------------------------------------------------------

void AccountManager::UploadSave(const PlayerInfo& info, std::function<void(const PlayerInfo&)> successAction) {
  // An upload is three requests: initiate, PUT and finalise. The raises held go 1 during the
  // initiate, 2 during the PUT, 1 during the delay, 2 during the finalise and 0 at the end. A
  // failed request is not reported to the caller; UploadFailed schedules the whole upload again
  // with the same successAction.
  auto* client = Backend();
  if (!client || !save_) return;
  auto& tasks = Tasks();
  if (fileBlock_.Value()) {
    Log()->debug("AccountManager UploadSave: file operations already in process, check pending operations");
    // A scheduled finalise means the PUT has ended and only the delay is running, with one raise
    // held. That upload is dropped in favour of the current save instead of being waited for.
    if (tasks.HasTask(TT::SOCIALITY_FINALIZE_FILE_UPLOADS)) {
      Log()->debug("AccountManager UploadSave: finalyze file operations pending, abort");
      tasks.CancelTask(TT::SOCIALITY_FINALIZE_FILE_UPLOADS);
      pendingFinalize_ = nullptr;
      AbortUpload(info, std::move(successAction));
    } else {
      // It starts once the running operation has ended, so its caller hears.
      waitingFileOperations_.push_back([this, info, successAction] { UploadSave(info, successAction); });
    }
    return;
  }
  // Spaces uploads out. Zero means none has been initiated yet; a stamp younger than the interval
  // sends the call to the retry timer. Both sides are 100-ns ticks, so 10,000,000 make one second.
  // The test comes before the raise, so there is nothing to lower on this exit.
  if (lastUpdateEntityTicks_ != 0 && Now() - lastUpdateEntityTicks_ < UpdateEntityIntervalTicks) {
    UploadFailed(info, std::move(successAction));
    return;
  }
  if (!entityKey_) {
    Log()->warn("AccountManager UploadSave: no entity of the account yet");
    UploadFailed(info, std::move(successAction));
    return;
  }
  // Read once and carried through all later steps, the finalise included, so that raises and
  // lowers refer to the same generation.
  const uint64_t generation = fileGeneration_;
  RaiseFileBlock(generation);
  client->InitiateFileUploads(
      *entityKey_, {SaveFileName},
      Guard([this, generation, info, successAction](std::vector<backend::FileUploadDetail> details) {
        Log()->debug("AccountManager UploadSave InitiateFileUploads: success");
        auto* client = Backend();
        // The backend is fetched anew because time has passed since the request. Only the first
        // raise is held here, hence the single lower.
        if (details.empty() || !client) {
          LowerFileBlock(generation);
          UploadFailed(info, successAction);
          return;
        }
        // Stamped when the server accepts the start, before the bytes go out, so an upload whose
        // PUT fails counts towards the interval too.
        lastUpdateEntityTicks_ = Now();
        // The save is read now and not when UploadSave was called, so progress made while the
        // upload waited or was retried goes up with it.
        const auto bytes = save_->Encrypt();
        RaiseFileBlock(generation);
        client->UploadFile(
            details.front().UploadUrl, std::string(bytes.begin(), bytes.end()),
            Guard([this, generation, info, successAction] {
              // Returns only the PUT's raise. The first one stays up through the delay, so a load
              // cannot start between the PUT and the finalise.
              LowerFileBlock(generation);
              pendingFinalize_ = [this, generation, info, successAction] {
                FinalizeUpload(generation, info, successAction);
              };
              Schedule(TT::SOCIALITY_FINALIZE_FILE_UPLOADS, pendingFinalize_, ScheduleFinalizeFileUploadsDelaySeconds);
            }),
            Guard([this, generation, info, successAction](const BackendError& e) {
              Log()->warn("AccountManager UploadSave PUT: {} {}", e.Code, e.Message);
              LowerFileBlock(generation, 2);
              UploadFailed(info, successAction);
            }));
      }),
      Guard([this, generation, info, successAction](const BackendError& e) {
        if (e.Is(backend::ErrorCode::FileOperationPending)) {
          // The server still holds an unfinished upload: drop it and start again.
          // The abort lowers the block for this request too.
          AbortUpload(info, successAction);
          return;
        }
        Log()->warn("AccountManager UploadSave InitiateFileUploads: {} {}", e.Code, e.Message);
        LowerFileBlock(generation);
        UploadFailed(info, successAction);
      }));
}

void AccountManager::UploadFailed(const PlayerInfo& info, std::function<void(const PlayerInfo&)> successAction) {
  // Upload and load retries share this task type, so the success of either one cancels it.
  Schedule(TT::SOCIALITY_ENSURE_SAVE, [this, info, successAction] { UploadSave(info, successAction); },
           ScheduleCheckInitializeLinksSeconds);
}

void AccountManager::FinalizeUpload(uint64_t generation, const PlayerInfo& info,
                                    std::function<void(const PlayerInfo&)> successAction) {
  auto* client = Backend();
  if (!client || !entityKey_) return;
  auto& tasks = Tasks();
  // Cleared before the request goes out: from here on an UploadSave finds no scheduled finalise
  // and queues behind this one instead of aborting it.
  tasks.CancelTask(TT::SOCIALITY_FINALIZE_FILE_UPLOADS);
  pendingFinalize_ = nullptr;
  RaiseFileBlock(generation);
  client->FinalizeFileUploads(
      *entityKey_, {SaveFileName},
      Guard([this, generation, info, successAction] {
        Tasks().CancelTask(TT::SOCIALITY_FINALIZE_FILE_UPLOADS);
        // Both raises are returned before successAction runs, so the action can begin another file
        // operation itself.
        LowerFileBlock(generation, 2);
        Tasks().CancelTask(TT::SOCIALITY_ENSURE_SAVE);
        if (successAction) successAction(info);
      }),
      Guard([this, generation, info, successAction](const BackendError& e) {
        if (e.Is(backend::ErrorCode::FileNotFound)) {
          // The bytes have not arrived yet: finalise again later.
          LowerFileBlock(generation);
          // One raise is still held, which is the same state as after the PUT. The round repeats
          // until the finalise succeeds or fails with a different error.
          pendingFinalize_ = [this, generation, info, successAction] {
            FinalizeUpload(generation, info, successAction);
          };
          Schedule(TT::SOCIALITY_FINALIZE_FILE_UPLOADS, pendingFinalize_, ScheduleCheckInitializeLinksSeconds);
          return;
        }
        Log()->warn("AccountManager UploadSave FinalizeFileUploads: {} {}", e.Code, e.Message);
        LowerFileBlock(generation, 2);
        Tasks().CancelTask(TT::SOCIALITY_FINALIZE_FILE_UPLOADS);
        UploadFailed(info, successAction);
      }));
}

void AccountManager::AbortUpload(const PlayerInfo& info, std::function<void(const PlayerInfo&)> successAction) {
  auto* client = Backend();
  if (!client || !entityKey_) return;
  const uint64_t generation = fileGeneration_;
  // The upload being dropped already holds one raise; this makes two, and both outcomes lower by
  // 2. Success starts the upload over from its first request.
  RaiseFileBlock(generation);
  client->AbortFileUploads(
      *entityKey_, {SaveFileName},
      Guard([this, generation, info, successAction] {
        LowerFileBlock(generation, 2);
        UploadSave(info, successAction);
      }),
      Guard([this, generation, info, successAction](const BackendError& e) {
        Log()->warn("AccountManager AbortFileUploads: {} {}", e.Code, e.Message);
        LowerFileBlock(generation, 2);
        UploadFailed(info, successAction);
      }));
}

// ---- download ------------------------------------------------------------------------------------------------

void AccountManager::LoadSave(std::function<void(std::optional<Bytes>)> successAction) {
  // The caller gets the bytes, or nullopt when the server lists no file of that name. A failed
  // request is not an answer: it schedules the load again.
  auto* client = Backend();
  if (!client) return;
  if (fileBlock_.Value()) {
    // Started when the running operation ends, so its caller always hears.
    waitingFileOperations_.push_back([this, successAction] { LoadSave(successAction); });
    return;
  }
  auto failed = [this, successAction] {
    Schedule(TT::SOCIALITY_ENSURE_SAVE, [this, successAction] { LoadSave(successAction); },
             ScheduleCheckInitializeLinksSeconds);
  };
  if (!entityKey_) {
    failed();
    return;
  }
  const uint64_t generation = fileGeneration_;
  RaiseFileBlock(generation);
  client->GetFiles(
      *entityKey_,
      Guard([this, generation, successAction, failed](std::vector<backend::CloudFile> files) {
        auto* client = Backend();
        // Points into files, which this callback holds by value, so it must not be used after the
        // callback returns.
        const backend::CloudFile* file = nullptr;
        for (const auto& f : files)
          if (f.FileName == SaveFileName) file = &f;
        if (!file || !client) {
          LowerFileBlock(generation);
          Tasks().CancelTask(TT::SOCIALITY_ENSURE_SAVE);
          if (successAction) successAction(std::nullopt);
          return;
        }
        RaiseFileBlock(generation);
        client->DownloadFile(
            file->DownloadUrl, Guard([this, generation, successAction](std::string bytes) {
              LowerFileBlock(generation, 2);
              Tasks().CancelTask(TT::SOCIALITY_ENSURE_SAVE);
              if (successAction) successAction(Bytes(bytes.begin(), bytes.end()));
            }),
            Guard([this, generation, failed](const BackendError& e) {
              Log()->warn("AccountManager LoadSave GET: {} {}", e.Code, e.Message);
              LowerFileBlock(generation, 2);
              failed();
            }));
      }),
      Guard([this, generation, failed](const BackendError& e) {
        Log()->warn("AccountManager LoadSave GetFiles: {} {}", e.Code, e.Message);
        LowerFileBlock(generation);
        failed();
      }));
}

// ---- the decision -------------------------------------------------------------------------------------------

void AccountManager::UploadAndFinish(const PlayerInfo& info) {
  // The login ends only once an upload has been finalised; failed tries leave it open until a
  // later one succeeds.
  UploadSave(info, [this](const PlayerInfo& uploaded) { OnAuthenticated(uploaded); });
}

void AccountManager::ResetUploadAndFinish(const PlayerInfo& info) {
  // The upload starts from the reset's callback, so the inventory is dealt with before the save
  // goes up.
  Sync().ResetInventory(info, Guard([this, info] { UploadAndFinish(info); }));
}

void AccountManager::CompareSaveOnLogined(const PlayerInfo& info, const std::optional<Bytes>& loadSaveBytes,
                                          bool relink, bool resetInventory) {
  if (!save_) return;
  if (!loadSaveBytes || loadSaveBytes->empty()) {
    if (resetInventory)
      ResetUploadAndFinish(info);
    else
      UploadAndFinish(info);
    return;
  }
  // With a zero save on the device there is nothing to lose, so the cloud save is installed
  // without asking the player.
  if (save_->IsZeroSave()) {
    TryApplySave(info, *loadSaveBytes, resetInventory);
    return;
  }
  auto cloud = std::make_shared<::SaveData>(save_->Decrypt(*loadSaveBytes));
  if (cloud->DeviceId.value_or(std::string()) != deviceId_) {
    TryShowChooseSaveDialog(false, info, cloud, resetInventory);
    return;
  }
  // A negative result is tested first, so the player is asked even when relink or resetInventory
  // is set. Otherwise either flag leads to an inventory reset and an upload, for 0 as well as for
  // a positive result. With neither flag, a positive result uploads and 0 ends the login without a
  // transfer.
  const int compare = save_->CompareSaveDataWith(cloud.get());
  if (compare < 0) {
    TryShowChooseSaveDialog(true, info, cloud, resetInventory);
  } else if (relink || resetInventory) {
    ResetUploadAndFinish(info);
  } else if (compare > 0) {
    UploadAndFinish(info);
  } else {
    OnAuthenticated(info);
  }
}

// ---- installing a save -----------------------------------------------------------------------------------------

void AccountManager::TryApplySave(const PlayerInfo& info, const Bytes& saveBytes, bool resetInventory) {
  if (displayer_) {
    ApplySaveAndResetDisplayer(info, saveBytes, resetInventory);
    return;
  }
  // Without a level menu the save is parked. The flag picks who collects it: true, when no core is
  // known, leaves it to OnDisplayerCoreAwaked; false leaves it to OnDisplayerSceneInited.
  applySaveRequest_ = ApplySaveRequest{displayerCore_ == nullptr, info, saveBytes, resetInventory};
}

void AccountManager::ApplySave(const Bytes& saveBytes) {
  if (!save_) return;
  ::SaveData data = save_->Decrypt(saveBytes);
  if (const ::SaveData* live = save_->SaveData()) {
    // The device keeps its own sound settings and advertisement state.
    data.SSettingsData = live->SSettingsData;
    data.SAdvertisementsData = live->SAdvertisementsData;
  }
  // Installed here, it is this device's save: uploaded with another device's
  // id, the next login would offer it against itself.
  data.DeviceId = deviceId_;
  // The edited data is encrypted again because DecryptAndLoad takes the encrypted form.
  const auto bytes = save_->Encrypt(data);
  save_->DecryptAndLoad(bytes);
}

void AccountManager::ApplySaveAndResetDisplayer(const PlayerInfo& info, const Bytes& saveBytes, bool resetInventory) {
  ApplySave(saveBytes);
  // Stored before GoToReset, so the request is in place whatever the reset sets off. The login is
  // not finished here, unlike in the core variant, which starts the upload itself.
  authenticatedAfterSynchronizeSaveRequest_ = AuthenticatedAfterSynchronizeSaveRequest{info, resetInventory};
  displayer_->GoToReset();
}

void AccountManager::ApplySaveAndResetDisplayerCore(const PlayerInfo& info, const Bytes& saveBytes,
                                                    bool resetInventory) {
  ApplySave(saveBytes);
  displayerCore_->RequestReset();
  if (resetInventory)
    ResetUploadAndFinish(info);
  else
    UploadAndFinish(info);
}

void AccountManager::OnDisplayerCoreAwaked(IDisplayerCore* displayerCore) {
  displayerCore_ = displayerCore;
  if (displayerCore_ && applySaveRequest_ && applySaveRequest_->ResetDisplayerCore) {
    // Moved out and cleared before it is used, so a further awake during the install cannot apply
    // the same save twice.
    auto request = std::move(*applySaveRequest_);
    applySaveRequest_.reset();
    ApplySaveAndResetDisplayerCore(request.InfoResultPayload, request.SaveBytes, request.ResetInventory);
  }
}

void AccountManager::OnDisplayerSceneInited(IDisplayer* displayer) {
  displayer_ = displayer;
  if (!displayer_) return;
  if (applySaveRequest_ && showChooseSaveDialogRequest_)
    Log()->error("ApplySaveRequest and ShowChooseSaveDialogRequest at the SAME TIME!");
  // An install wins over a waiting dialog and discards it, since the dialog's question concerns
  // the save being replaced. A request marked for the core is left alone here, and a waiting
  // dialog is then shown.
  if (applySaveRequest_ && !applySaveRequest_->ResetDisplayerCore) {
    auto request = std::move(*applySaveRequest_);
    applySaveRequest_.reset();
    showChooseSaveDialogRequest_.reset();
    ApplySaveAndResetDisplayer(request.InfoResultPayload, request.SaveBytes, request.ResetInventory);
  } else if (showChooseSaveDialogRequest_) {
    auto request = std::move(*showChooseSaveDialogRequest_);
    showChooseSaveDialogRequest_.reset();
    ShowChooseSaveDialog(request);
  }
}

void AccountManager::OnDisplayerSceneDestroyed(IDisplayer*) {
  // With both pointers null, a save that arrives between scenes is parked for the next core to
  // awake. Requests already parked are kept.
  displayer_ = nullptr;
  displayerCore_ = nullptr;
}

// ---- the player's choice ------------------------------------------------------------------------------------------

void AccountManager::TryShowChooseSaveDialog(bool isSameDevice, const PlayerInfo& info,
                                             std::shared_ptr<::SaveData> loadedSaveData, bool resetInventory) {
  // The shared pointer keeps the decrypted cloud save alive while the request waits for a scene.
  // Just one request is held, so a newer one replaces it.
  ShowChooseSaveDialogRequest request{isSameDevice, info, std::move(loadedSaveData), resetInventory};
  if (displayer_)
    ShowChooseSaveDialog(request);
  else
    showChooseSaveDialogRequest_ = std::move(request);
}

void AccountManager::ShowChooseSaveDialog(const ShowChooseSaveDialogRequest& request) {
  const ::SaveData* ours = save_ ? save_->SaveData() : nullptr;
  if (!displayer_ || !ours || !request.SaveData) return;
  displayer_->ShowChooseSaveDialog(request.IsSameDevice, request.InfoResultPayload, *request.SaveData,
                                   request.ResetInventory, *ours);
}

void AccountManager::TryChooseSave(bool theirs, const PlayerInfo& info, const ::SaveData& loadedSaveData,
                                   bool /*resetInventory: either answer rebuilds the server inventory*/) {
  if (!save_) return;
  // The chosen save is encrypted again because TryApplySave takes bytes, the form in which it can
  // also be parked until a scene is ready.
  if (theirs) {
    // The chosen save's holdings become the server's too: left as they are,
    // the server's (those of the save not chosen) would be taken over the
    // installed ones at the end of the login.
    TryApplySave(info, save_->Encrypt(loadedSaveData), true);
    return;
  }
  // The local save stays: the server inventory is rebuilt from it.
  ResetUploadAndFinish(info);
}

}  // namespace online
