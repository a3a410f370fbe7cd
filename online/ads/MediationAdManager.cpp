/*
 * Drives the mediation SDK for rewarded videos, a single kind of ad that the placements share.
 * Initialize configures the SDK and then starts it; automatic caching is off, so Load has to
 * request each video. The listener callbacks keep the atomic flags up to date: loaded or failed
 * ends the loading, shown starts the show, finished notes the reward, and closed reports the
 * result to the owner. Because the video is shared, the loading flag answers for every placement
 * at once.
 */
#include "online/ads/MediationAdManager.h"

#include "engine/Log.h"

using namespace platform::ads;

namespace {

std::map<AdPlacement, std::string> PlacementIds() {
  // RewardedVideo has no id: it is never offered.
  return {{AdPlacement::LifeVideo, "LifeVideo"},
          {AdPlacement::LevelMenuTV, "LevelMenuTV"},
          {AdPlacement::MovesPackVideo, "MovesPackVideo"}};
}

// The kinds are bit flags, so one DisableNetwork call can cover all three.
constexpr int32_t kAllTypes = Interstitial | Banner | RewardedVideo;

}  // namespace

// The loops in Initialize stop at the closing nullptr, so it has to stay the last entry of both
// tables.
const char* const MediationAdManager::NonVideoNetworks[] = {
    "adcolony", "chartboost", "facebook", "ironsource", "tapjoy", "appodeal", "unity_ads", nullptr};
const char* const MediationAdManager::AllTypesNetworks[] = {
    "applovin", "inmobi", "inner-active", "mintegral", "mobvistaalphab", "mobvistacommon",
    "mobvistainterstitial", "mobvistainterstitialvideo", "mobvistamvdownloads", "mobvistamvjscommon",
    "mobvistamvnative", "mobvistanativeex", "mobvistaplayercommon", "mobvistareward", "mobvistavideocommon",
    "mobvistavideofeeds", "mobvistavideojs", "mopub", "my_target", "ogury", "openx", "pubnative", "smaato",
    "startapp", "vungle", "yandex-metrica", "yandex-mobileads", nullptr};

MediationAdManager::MediationAdManager(BaseAdsManager<AdPlacement>* owner, std::shared_ptr<IMediationSdk> sdk,
                                       std::string appKey)
    : BaseAdManager<AdPlacement>(owner, std::move(appKey), PlacementIds()), sdk_(std::move(sdk)) {}

MediationAdManager::~MediationAdManager() {
  // The SDK is shared and may outlive the adapter, so it must not keep a listener that is gone.
  if (sdk_) sdk_->SetRewardedVideoCallbacks(nullptr);
}

void MediationAdManager::Initialize() {
  if (!sdk_) return;
  // Leaving here keeps isInitialized_ false: the owner passes over this adapter when it looks for
  // an active one, and EnsureInitialize tries it again.
  if (GameId().empty()) {
    // Never the key itself in a log.
    engine::Log::Engine()->error("MediationAdManager: no application key in the ads settings; no ads");
    return;
  }
  for (const char* const* n = NonVideoNetworks; *n; ++n) sdk_->DisableNetwork(*n, Interstitial | Banner);
  for (const char* const* n = AllTypesNetworks; *n; ++n) sdk_->DisableNetwork(*n, kAllTypes);
  sdk_->SetTesting(IsTestMode());
  sdk_->SetLogLevel(IsTestMode() ? LogLevel::Verbose : LogLevel::None);
  for (int32_t type : {RewardedVideo, Interstitial, Banner}) {
    sdk_->SetAutoCache(type, false);
    sdk_->SetTriggerOnLoadedOnPrecache(type, false);
  }
  sdk_->DisableLocationPermissionCheck();
  sdk_->DisableWriteExternalStoragePermissionCheck();
  // The listener is in place before the SDK starts, so that an early callback is not missed.
  sdk_->SetRewardedVideoCallbacks(this);
  sdk_->Initialize(GameId(), RewardedVideo, false);
  // Hands over the last state that OnAppMuteStateChanged stored, which may have come before the
  // start.
  sdk_->MuteVideosIfCallsMuted(isMuted_);
  // Set last, so that IsInitialized turns true only after the whole set-up.
  isInitialized_ = true;
}

void MediationAdManager::OnAppMuteStateChanged(bool muted) {
  isMuted_ = muted;
  if (sdk_) sdk_->MuteVideosIfCallsMuted(muted);
}

void MediationAdManager::Load(AdPlacement placement, const std::string&) {
  if (!sdk_ || !AdsManager() || !AdsManager()->IsRewardVideoPlacement(placement)) return;
  // Raised before the request: if the SDK answered during Cache, setting it afterwards would undo
  // the callback's reset and leave the adapter loading for good.
  isLoading_ = true;
  sdk_->Cache(RewardedVideo);
}

bool MediationAdManager::IsReady(AdPlacement placement, const std::string& placementId) const {
  // Two separate questions: whether a video is loaded at all, and whether the SDK allows it for
  // this placement id.
  return sdk_ && AdsManager() && AdsManager()->IsRewardVideoPlacement(placement) && sdk_->IsLoaded(RewardedVideo) &&
         sdk_->CanShow(RewardedVideo, placementId);
}

void MediationAdManager::Show(AdPlacement placement, const std::string& placementId) {
  if (!sdk_ || !AdsManager() || !AdsManager()->IsRewardVideoPlacement(placement)) return;
  sdk_->Show(RewardedVideo, placementId);
}

void MediationAdManager::OnRewardedVideoLoaded(bool) { isLoading_ = false; }
void MediationAdManager::OnRewardedVideoFailedToLoad() { isLoading_ = false; }

void MediationAdManager::OnRewardedVideoShown() {
  isShowing_ = true;
  if (AdsManager()) AdsManager()->OnShowing();
}

// The reward is only noted here. The owner hears of it when the video closes, so each close gives
// one report.
void MediationAdManager::OnRewardedVideoFinished(double, const std::string&) { isRewarded_ = true; }

void MediationAdManager::OnRewardedVideoClosed(bool) {
  // Cleared before the report, so that the owner no longer sees a show in progress while it
  // handles the result.
  isShowing_ = false;
  // Reads and resets the flag in one atomic step, so the next show starts unrewarded. Finished
  // followed by closed gives Complete; closed alone gives Skip.
  const bool rewarded = isRewarded_.exchange(false);
  if (AdsManager()) AdsManager()->OnShowed(rewarded ? AdShowResult::Complete : AdShowResult::Skip);
}
