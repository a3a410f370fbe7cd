/*
 * Runs the intro videos as coroutines. The player's PlayRoutine prepares the screen and awaits the
 * video's Play, which goes through the start transition, the scenes and the final transition and
 * then reports to OnPlayingFinished. The two sides share isPlaying_: Skip clears it, the video's
 * routine tests it between its steps and gives up, and SkipRoutine does the ending instead. The
 * kinds of video differ by the steps they override. The player's Init must run before Play,
 * because it hands each video the player and the transition scenes.
 */
#include "meta/intro/IntroVideos.h"

#include <algorithm>

#include "content/localisation/LanguageManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/fitters/Fitters.h"
#include "framework/services/AppSettings.h"
#include "framework/sound/SoundManager.h"
#include "items/AnalyticsHelper.h"

namespace intro {

namespace {
auto Log() { return engine::Log::Get("intro"); }

constexpr float kFlashSeconds = 0.5f;

// A missing clip counts as zero seconds, so waits based on it end at once.
float Length(const framework::ClipPtr& clip) { return clip ? clip->Length() : 0.0f; }

// Does nothing without a sound manager. fadeIn matters only when playing; a stop ignores it.
void Sound(framework::TypeAudio type, bool play, bool fadeOut, bool fadeIn) {
  auto* sound = framework::SoundManager::GetInstance();
  if (!sound) return;
  if (play) sound->PlaySound(type, fadeOut, fadeIn);
  else sound->StopSound(type, fadeOut);
}

void SetAlpha(engine::Image* image, float alpha) {
  if (!image) return;
  auto color = image->GetColor();
  color.a = alpha;
  image->SetColor(color);
}

// The image's alpha from `from` to `to` over `seconds` of game time.
engine::Routine Fade(engine::Ref<engine::Image> image, float from, float to, float seconds) {
  // The capped ratio makes the last step land exactly on `to`: with frames of 0.2 s and a fade of
  // 0.5 s from 0 to 1, the alpha goes 0.4, 0.8, 1. With zero seconds the loop is skipped and the
  // image stays at `from`.
  float elapsed = 0;
  SetAlpha(image.Get(), from);
  while (elapsed < seconds) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::DeltaTime();
    SetAlpha(image.Get(), from + (to - from) * std::min(1.0f, elapsed / seconds));
  }
}
}  // namespace

// ---- AnimationScene -----------------------------------------------------------------------------

void AnimationScene::Show() {
  View::Show();
  if (auto* alternative = AlternativeView.Get()) alternative->Show();
}

void AnimationScene::Hide() {
  View::Hide();
  if (auto* alternative = AlternativeView.Get()) alternative->Hide();
}

// ---- AnimationVideoView -------------------------------------------------------------------------

void AnimationVideoView::Init(AnimationVideoPlayerView* videoPlayerView) {
  // Takes plain pointers to the transition scenes once, so the player's CloudsScene and GlowScene
  // have to be set before this.
  videoPlayerView_ = videoPlayerView;
  glowTransitionScene_ = videoPlayerView->GlowScene.Get();
  cloudsTransitionScene_ = videoPlayerView->CloudsScene.Get();
  commonData_ = videoPlayerView->CommonData();
}

void AnimationVideoView::RaiseEvent(const Event& action) {
  if (action) action();
}

void AnimationVideoView::Reset() {
  for (auto& scene : animationScenes)
    if (auto* s = scene.Get()) s->Hide();
}

// True when scene `index` is entered through the glow. Asking for index + 1 therefore tells how
// the current scene has to close.
bool AnimationVideoView::NeedGlowOutTransition(int index) const {
  return std::find(sceneIndexesToGlowTransition.begin(), sceneIndexesToGlowTransition.end(), index) !=
         sceneIndexesToGlowTransition.end();
}

float AnimationVideoView::SceneHoldSeconds(int index) const {
  const auto* scene = animationScenes.at(static_cast<std::size_t>(index)).Get();
  // The clouds' length is taken off even when the scene closes with the glow, so the two clips
  // should be equally long for the timing to hold. A scene clip shorter than the transition gives
  // 0, not a negative wait.
  const float clouds = cloudsTransitionScene_ ? Length(cloudsTransitionScene_->transitionCloudsIn) : 0.0f;
  return std::max(0.0f, (scene ? Length(scene->AnimationClip) : 0.0f) - clouds);
}

engine::Routine AnimationVideoView::Play() {
  Reset();
  ShowOpening();
  RaiseEvent(FirstTransitionStarted);
  co_await PlayStartTransition();
  // For a zone intro the clouds have just closed and begun to part here; for the first-time intro
  // the opening picture is already up.
  RaiseEvent(FirstSceneStarted);
  for (int i = 0; i < static_cast<int>(animationScenes.size()); ++i) {
    // Skip clears the flag while this routine is suspended. Leaving here keeps the next picture
    // from starting under the skip transition.
    if (!videoPlayerView_->IsPlaying()) co_return;
    currentSceneIndex_ = i;
    co_await PlayScene(i);
  }
  // A skip during the last scene has run the final steps already.
  if (!videoPlayerView_->IsPlaying()) co_return;
  // Raised before the final transition, while the closing cover of the last scene is still in
  // place.
  RaiseEvent(FinalSceneCompleted);
  co_await PlayFinalTransition();
  videoPlayerView_->OnPlayingFinished(FinalTransitionCompleted, false);
}

engine::Routine AnimationVideoView::PlayScene(int index) {
  // The opening clip is started but not awaited, so the pictures are swapped below in the same
  // step, while the cover is still closed. Scene 0 gets no clouds here: its start transition has
  // dealt with the opening.
  if (NeedGlowOutTransition(index)) {
    if (glowTransitionScene_) glowTransitionScene_->PlayAnimationBySpeedModInCoroutine(glowTransitionScene_->transitionGlowOut, 1.0f);
  } else if (index > 0 && cloudsTransitionScene_) {
    cloudsTransitionScene_->PlayAnimationBySpeedModInCoroutine(cloudsTransitionScene_->transitionCloudsOut, 1.0f);
  }
  if (index > 0)
    if (auto* previous = animationScenes[static_cast<std::size_t>(index - 1)].Get()) previous->Hide();
  if (!videoPlayerView_->IsPlaying()) co_return;
  if (auto* scene = animationScenes[static_cast<std::size_t>(index)].Get()) {
    scene->Show();
    scene->PlayAnimationBySpeedModInCoroutine(scene->AnimationClip, 1.0f);
  }
  co_await engine::WaitForSeconds(SceneHoldSeconds(index));
  // A skip during the hold must not be followed by a closing transition.
  if (!videoPlayerView_->IsPlaying()) co_return;
  // The cover is chosen by how the next scene opens. With glow scenes {2} and three pictures,
  // picture 0 closes with clouds, picture 1 with the glow, and picture 2 with clouds again, since
  // index 3 is not listed.
  if (NeedGlowOutTransition(index + 1)) {
    if (glowTransitionScene_) {
      glowTransitionScene_->PlayAnimationBySpeedModInCoroutine(glowTransitionScene_->transitionGlowIn, 1.0f);
      // Waits out the whole clip, so that the next PlayScene hides this picture only under full
      // white.
      co_await engine::WaitForSeconds(Length(glowTransitionScene_->transitionGlowIn));
    }
  } else if (cloudsTransitionScene_) {
    cloudsTransitionScene_->PlayAnimationBySpeedModInCoroutine(cloudsTransitionScene_->transitionCloudsIn, 1.0f);
    co_await engine::WaitForSeconds(Length(cloudsTransitionScene_->transitionCloudsIn));
  }
}

// The defaults just let one frame pass; both kinds of video below override all three.
engine::Routine AnimationVideoView::PlayStartTransition() { co_await engine::NextFrame{}; }
engine::Routine AnimationVideoView::PlayFinalTransition() { co_await engine::NextFrame{}; }
engine::Routine AnimationVideoView::PlaySkipTransition() { co_await engine::NextFrame{}; }

void AnimationVideoView::FillSubtitles(int32_t zoneIndex) {
  // Without common data or its language manager, the texts come from the global instance.
  const LanguageManager& language =
      commonData_ && commonData_->LanguageManager ? *commonData_->LanguageManager : LanguageManager::GetInstance();
  // Gives `lines` something to refer to when the zone has no texts; each field is then logged and
  // emptied.
  static const std::vector<std::string> kNone;
  const auto* found = language.IntroTextByZoneIndex().TryGet(zoneIndex);
  const std::vector<std::string>& lines = found ? *found : kNone;
  std::size_t k = 0;
  for (auto& scene : animationScenes) {
    if (!scene) continue;
    for (auto& field : scene->TextFields) {
      // A null field, like a null scene above, uses up no line: k moves on only for fields that
      // exist. Lines beyond the last field are ignored.
      if (!field) continue;
      if (k < lines.size()) {
        field->SetText(lines[k]);
      } else {
        // A content fault: the field stays empty rather than stopping the intro.
        Log()->error("Intro of zone {}: no subtitle line {} in the language's texts", zoneIndex, k);
        field->SetText("");
      }
      ++k;
    }
  }
}

engine::Routine AnimationVideoView::WhiteFlashIn() {
  engine::Ref<engine::Image> glow = videoPlayerView_->glowImage;
  // Fade changes only the alpha, so the colour has to be made white first. The image is left fully
  // white, and clearing it is up to the caller.
  if (auto* image = glow.Get()) image->SetColor({1, 1, 1, 0});
  co_await Fade(glow, 0, 1, kFlashSeconds);
}

// ---- IntroZone0 ---------------------------------------------------------------------------------

void IntroZone0::UpdateLanguage() { FillSubtitles(0); }

void IntroZone0::ShowOpening() {
  if (auto* first = animationScenes.empty() ? nullptr : animationScenes.front().Get()) first->Show();
}

// The first picture is up already: the music comes in over it, with no
// white screen before it. The clouds' scene is shown uncovered (its clouds
// off the screen, its veil clear), so that the clouds between the pictures
// can play on it.
engine::Routine IntroZone0::PlayStartTransition() {
  Sound(framework::TypeAudio::INTRO_0_MUSIC, true, false, true);
  if (cloudsTransitionScene_) cloudsTransitionScene_->Show();
  co_return;
}

engine::Routine IntroZone0::PlayFinalTransition() {
  // Awaited, so the music starts to fade only once the glow has covered the screen.
  if (glowTransitionScene_) co_await glowTransitionScene_->PlayAnimationBySpeedMod(glowTransitionScene_->transitionGlowIn, 0.5f);
  Sound(framework::TypeAudio::INTRO_0_MUSIC, false, true, false);
}

// The screen ends white; the music plays on into the map's loading.
engine::Routine IntroZone0::PlaySkipTransition() { co_await WhiteFlashIn(); }

// ---- ZoneIntro ----------------------------------------------------------------------------------

engine::Routine ZoneIntro::Play() {
  // Started before the base routine, so the music already plays during the opening clouds.
  Sound(framework::TypeAudio::LEVEL_0_MUSIC, true, true, true);
  co_await AnimationVideoView::Play();
}

void ZoneIntro::UpdateLanguage() { FillSubtitles(zoneId); }

engine::Routine ZoneIntro::PlayStartTransition() {
  if (!cloudsTransitionScene_) co_return;
  cloudsTransitionScene_->Show();
  // The closing is awaited but the parting is not: the routine returns as the clouds begin to
  // leave, and PlayScene(0) puts up the first picture behind them.
  co_await cloudsTransitionScene_->PlayAnimationBySpeedMod(cloudsTransitionScene_->transitionCloudsIn, 1.0f);
  cloudsTransitionScene_->PlayAnimationBySpeedModInCoroutine(cloudsTransitionScene_->transitionCloudsOut, 1.0f);
}

engine::Routine ZoneIntro::PlayFinalTransition() {
  // The last PlayScene has closed the clouds, so the picture goes away unseen before they part.
  if (auto* scene = animationScenes.empty() ? nullptr : animationScenes[static_cast<std::size_t>(currentSceneIndex_)].Get())
    scene->Hide();
  if (cloudsTransitionScene_)
    co_await cloudsTransitionScene_->PlayAnimationBySpeedMod(cloudsTransitionScene_->transitionCloudsOut, 1.0f);
  Sound(framework::TypeAudio::LEVEL_0_MUSIC, false, true, false);
}

engine::Routine ZoneIntro::PlaySkipTransition() {
  co_await WhiteFlashIn();
  // Hidden between the two fades, when the flash is fully white and covers the change.
  if (auto* scene = animationScenes.empty() ? nullptr : animationScenes[static_cast<std::size_t>(currentSceneIndex_)].Get())
    scene->Hide();
  co_await Fade(videoPlayerView_->glowImage, 1, 0, kFlashSeconds);
  // The fade ends on transparent white; this returns the image to the same state as Reset.
  if (auto* image = videoPlayerView_->glowImage.Get()) image->SetColor(engine::Color::Clear());
}

// ---- AnimationVideoPlayerView -------------------------------------------------------------------

void AnimationVideoPlayerView::Init(::CommonData* commonData, Player* /*player*/) {
  // Set before the loop, because each video copies CommonData() in its own Init.
  commonData_ = commonData;
  for (auto& video : videos)
    if (auto* v = video.Get()) v->Init(this);
  // Has to come before languageManager_ is replaced, as it removes the subscription from the old
  // manager. A second Init thus leaves no double subscription.
  Unsubscribe();
  // Kept apart from the record: the record may go with its scene before this view does.
  languageManager_ = commonData_ ? commonData_->LanguageManager : nullptr;
  if (languageManager_) languageSubscription_ = languageManager_->AddLanguageChanged([this] { UpdateLanguage(); });
  // The subscription reports changes only, so the current language is filled in here.
  UpdateLanguage();
}

void AnimationVideoPlayerView::UpdateLanguage() {
  for (auto& video : videos)
    if (auto* v = video.Get()) v->UpdateLanguage();
  if (auto* label = skipLabel.Get(); label && languageManager_ && skipTextId != 0)
    framework::TextBoxFitter::SetFittedText(*label, languageManager_->GetText(skipTextId, true));
}

void AnimationVideoPlayerView::Start() {
  // A showing started before the first frame keeps its pictures.
  if (isPlaying_) return;
  for (auto& video : videos)
    if (auto* v = video.Get()) v->Reset();
  Reset();
}

void AnimationVideoPlayerView::Reset() {
  if (auto* clouds = CloudsScene.Get()) clouds->Hide();
  // The videos never show the glow scene themselves, only play clips on it. Its image stays clear
  // until one runs.
  if (auto* glow = GlowScene.Get()) glow->Show();
  if (auto* image = glowImage.Get()) image->SetColor(engine::Color::Clear());
}

void AnimationVideoPlayerView::Unsubscribe() {
  // Clearing the token below makes a repeated call harmless, as when OnDestroy follows an Init
  // that found no manager.
  if (languageManager_ && languageSubscription_) languageManager_->RemoveLanguageChanged(*languageSubscription_);
  languageSubscription_.reset();
}

void AnimationVideoPlayerView::OnDestroy() { Unsubscribe(); }

bool AnimationVideoPlayerView::Play(int index, int32_t id) {
  if (index < 0 || index >= static_cast<int>(videos.size()) || !videos[static_cast<std::size_t>(index)]) {
    Log()->error("Video player '{}' has no video {}", GetGameObject().Name(), index);
    return false;
  }
  return Play(videos[static_cast<std::size_t>(index)].Get(), id);
}

bool AnimationVideoPlayerView::Play(AnimationVideoView* videoView, int32_t id) {
  // A null video is refused without a log, unlike a bad index above.
  if (!videoView) return false;
  return StartRoutine(PlayRoutine(videoView, id)).IsRunning();
}

engine::Routine AnimationVideoPlayerView::PlayRoutine(AnimationVideoView* videoView, int32_t id) {
  currentId_ = id;
  AnalyticsBody body;
  if (id != NoVideoId) body.insert_or_assign("VideoId", AnalyticsValue{id});
  AnalyticsHelper::GetInstance().EnqueueEvent("intro_shown", std::move(body), true);
  Reset();
  // Must be true before the video's Play, which otherwise returns ahead of its first scene.
  isPlaying_ = true;
  currentVideoView_ = videoView;
  // The shared pointer is held until OnPlayingFinished, so the timeout is restored on the manager
  // that was changed here.
  sleepTimeout_ = commonData_ ? commonData_->SleepTimeoutManager : nullptr;
  if (sleepTimeout_) sleepTimeout_->SetTimeout(framework::AppSettings::NeverSleep, true);
  // The first frame drawn already shows the video's opening.
  videoView->Show();
  videoView->Reset();
  videoView->ShowOpening();
  co_await engine::WaitForEndOfFrame{};
  co_await videoView->Play();
  // Reached after the video has called OnPlayingFinished, so on a normal ending its listener still
  // sees IsPlaying() as true; after a skip it sees false.
  isPlaying_ = false;
}

void AnimationVideoPlayerView::OnPlayingFinished(std::function<void()> action, bool skipped) {
  AnalyticsBody body;
  // Read before the id is reset below. Id 0 is a real video and is sent; only NoVideoId leaves the
  // field out.
  if (currentId_ != NoVideoId) body.insert_or_assign("VideoId", AnalyticsValue{currentId_});
  body.insert_or_assign("Skipped", AnalyticsValue{skipped});
  AnalyticsHelper::GetInstance().EnqueueEvent("intro_completed", std::move(body), true);
  currentId_ = NoVideoId;
  if (sleepTimeout_) sleepTimeout_->TrySetPreviousTimeout(framework::AppSettings::SystemSetting);
  sleepTimeout_.reset();
  // Comes last, so the listener finds the id cleared and the sleep setting put back. `action` is a
  // copy, so the listener may replace the video's event while it runs.
  if (action) action();
}

void AnimationVideoPlayerView::Skip() {
  if (!isPlaying_ || !currentVideoView_) return;
  // Cleared first, so a second tap during the skip transition is ignored by the check above.
  isPlaying_ = false;
  AnimationVideoView::RaiseEvent(currentVideoView_->FinalSceneCompleted);
  StartRoutine(SkipRoutine());
}

engine::Routine AnimationVideoPlayerView::SkipRoutine() {
  // Kept in a local, so the closing event comes from the skipped video even if the member changes
  // during the await.
  AnimationVideoView* video = currentVideoView_;
  co_await video->PlaySkipTransition();
  // The video's own routine ends here; the clips it started on its scenes play out.
  StopAllRoutines();
  // This routine was started on the same player and is among those just stopped, so no await may
  // come between the stop and this call.
  OnPlayingFinished(video->FinalTransitionCompleted, true);
}

}  // namespace intro
