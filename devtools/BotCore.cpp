/*
 * Plays selected levels through the game's own scenes and records how each play ends. OnClickStart
 * begins the run and loads the level menu; from then on Update calls InspectScenes at intervals,
 * which starts the next level from the menu and, inside a level, looks for an end dialog, enforces
 * the time limit or launches the play routine. TryStartPlay chooses turns and feeds them to the
 * level, while AwaitResult and RecordUnfinished store the outcome. The flags transitionActive_ and
 * playRecorded_ link these parts: the first blocks further action while a level is being left, the
 * second keeps a play from being recorded twice.
 */
#include "devtools/BotCore.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "board/GridCtrl.h"
#include "content/ZoneDataManager.h"
#include "content/localisation/LanguageManager.h"
#include "devtools/BotLevelList.h"
#include "engine/FrameHooks.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/animation/AnimationManager.h"
#include "framework/services/ProcessComposer.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "level/CurrentLevel.h"
#include "level/LevelGameCtrl.h"
#include "level/hints/HintManager.h"
#include "level/scenario/ScenarioManager.h"
#include "match/BaseRecognizer.h"
#include "meta/menu/CoreScenes.h"
#include "meta/quest/QuestManager.h"
#include "online/KWPlugins.h"
#include "online/StartupServices.h"
#include "save/SaveManager.h"
#include "shop/ShopManager.h"

namespace devtools {

namespace {
std::shared_ptr<spdlog::logger> Log() { return engine::Log::Get("bot"); }

// Kept per process and not per bot, so that loading the bot scene again does not prepare the
// services a second time.
bool firstRun = true;
BotCore* current = nullptr;
// The object of the bot that survives scene loads.
engine::Ref<engine::GameObject> persistentOverlay;

// While the bot plays, its frames write the save at most once each: a turn
// and a level's end ask for a dozen saves within one frame, and each one
// serialised the whole save. Held from the frame's input to its end, so a
// scene load, which runs between frames, always finds the save written.
int holdHook = 0, releaseHook = 0;
// True between a hold and its release, which keeps the two calls on SaveManager paired.
bool savesHeld = false;

void ReleaseFrameSaves() {
  if (!savesHeld) return;
  // Cleared before the release, so a failing save does not leave the flag set and the next frame
  // can hold again.
  savesHeld = false;
  try {
    SaveManager::GetInstance().ReleaseSaves();
  } catch (const std::exception& e) {
    Log()->error("The frame's save was not written: {}", e.what());
  }
}

void HoldSavesPerFrame(bool on) {
  // A nonzero `holdHook` means the hooks are installed, so asking for the state already in force
  // does nothing.
  if (on == (holdHook != 0)) return;
  if (on) {
    holdHook = engine::FrameHooks::Add(engine::FrameStage::Input, [] {
      if (savesHeld) return;
      SaveManager::GetInstance().HoldSaves();
      savesHeld = true;
    });
    releaseHook = engine::FrameHooks::Add(engine::FrameStage::Destruction, ReleaseFrameSaves);
    return;
  }
  engine::FrameHooks::Remove(std::exchange(holdHook, 0));
  engine::FrameHooks::Remove(std::exchange(releaseHook, 0));
  // Saves may be held at this moment, as when the run ends in the middle of a frame. The hook that
  // would have released them has just been removed, so they are released here.
  ReleaseFrameSaves();
}

int32_t ParseInt(const std::string& text) {
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Refuses trailing characters, an empty text and numbers beyond int32_t; "3000000000" fails
  // through `ec`.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    throw std::invalid_argument(fmt::format("'{}' is not a whole number", text));
  return value;
}
}  // namespace

BotCore::BotCore() : scenes_(MakeGameBotScenes()) {}
BotCore::~BotCore() = default;

std::function<void(BotCore&)> BotCore::OnStarted;

BotCore* BotCore::Current() { return current; }

void BotCore::ResetProcessFlags() {
  // Comes first so that saves still held are released and the frame hooks removed before the rest
  // is forgotten.
  HoldSavesPerFrame(false);
  firstRun = true;
  current = nullptr;
  persistentOverlay = {};
  OnStarted = nullptr;
}

void BotCore::Start() {
  // The list and the settings on every start: a bot scene loaded again shows
  // them as the first did. The services are prepared once.
  LoadLevelsAndConfiguration();
  if (firstRun) {
    PrepareServices();
    firstRun = false;
    Log()->info("Default bot mode {}", framework::EnumToString(run_.Settings.Level));
  }
  ResetOverlay();
  // Comes last because the callback may press start at once, as the command-line job does, and
  // needs the configuration, services and overlay in place.
  if (OnStarted) OnStarted(*this);
}

void BotCore::OnDestroy() {
  // A newer bot may already have taken over through ResetOverlay; the older one's destruction must
  // then leave its pointer and its save hooks alone.
  if (current == this) {
    current = nullptr;
    HoldSavesPerFrame(false);
  }
}

// Includes dummy levels, which the command line's list of playable levels leaves out.
std::vector<int64_t> BotCore::CollectLevelIds() {
  std::vector<int64_t> ids;
  for (const auto& zone : BotLevelListPanel::CollectZones())
    if (zone->LevelsData)
      for (const auto& level : *zone->LevelsData) ids.push_back(level->Id);
  return ids;
}

void BotCore::LoadLevelsAndConfiguration() {
  std::vector<std::shared_ptr<ZoneManager::Zone::ZoneData>> zones;
  try {
    zones = BotLevelListPanel::CollectZones();
  } catch (const std::exception& e) {
    Log()->error("The zones cannot be read: {}", e.what());
  }
  run_.LoadConfiguration();
  // The toggles are cleared without notification, so their handlers do not run. SetBotLevel then
  // switches on the matching one, if a level was stored.
  for (auto& toggle : botLevelToggles)
    if (auto* t = toggle.Get()) t->SetIsOnWithoutNotify(false);
  if (run_.HasBotLevel) SetBotLevel(run_.Settings.Level);
  std::vector<int64_t> ids;
  for (const auto& zone : zones)
    if (zone->LevelsData)
      for (const auto& level : *zone->LevelsData) ids.push_back(level->Id);
  if (run_.DropLevelsNotIn(ids)) run_.SaveConfiguration();
  if (auto* panel = levelListPanel.Get()) {
    panel->SetBot(this);
    const auto selected = run_.SelectedLevelIds();
    panel->Init(zones, std::set<int64_t>(selected.begin(), selected.end()));
  }
}

void BotCore::PrepareServices() {
  // The services as the main menu's first run would have them; online only
  // when the bot's job asked for it.
  framework::Process().EnsureComposed();
}

void BotCore::ResetOverlay() {
  engine::GameObject& mine = GetGameObject();
  // A bot object kept from an earlier load is destroyed, so that two bots do not act at the same
  // time. The check against `mine` covers a repeated call by the same object.
  if (auto* old = persistentOverlay.Get(); old && old != &mine) engine::Destroy(old);
  persistentOverlay = engine::Ref<engine::GameObject>(&mine);
  if (!mine.GetTransform().Parent()) engine::DontDestroyOnLoad(&mine);
  current = this;
  busy_ = false;
  if (engine::Transform* image = mine.GetTransform().Find("UI/BotPanel/BotImage")) {
    engine::Transform* progress = image->Find("BotProgress");
    busyIndicator_ = engine::Ref<engine::GameObject>(progress ? &progress->GetGameObject() : nullptr);
  }
  if (auto* indicator = busyIndicator_.Get()) indicator->SetActive(false);
  // Drops a play routine left from before, so the watch starts with none running.
  StopPlay();
  watch_ = true;
}

// ---- the controls

void BotCore::SetBotLevel(BotLevel level) {
  run_.Settings.Level = level;
  run_.HasBotLevel = true;
  Log()->info("Bot level {}", framework::EnumToString(level));
  static const std::pair<const char*, engine::Color> kLooks[] = {
      {"Туп", {0.3f, 0.85f, 0.3f, 1}}, {"Норм", {0.95f, 0.85f, 0.2f, 1}}, {"Умн", {0.95f, 0.3f, 0.25f, 1}}};
  // The level's numeric value indexes both `kLooks` and `botLevelToggles`, so a new level needs an
  // entry in each at the same position.
  const auto index = static_cast<std::size_t>(level);
  if (auto* text = botLevelText.Get()) {
    text->SetText(kLooks[index].first);
    text->SetColor(kLooks[index].second);
  }
  // Set without notification, because the toggle's handler would call SetBotLevel again.
  if (auto* toggle = botLevelToggles[index].Get()) toggle->SetIsOnWithoutNotify(true);
}
void BotCore::SetBotLevelDumb(bool on) {
  // Switching a toggle off changes nothing; the level is set by the one that goes on.
  if (on) SetBotLevel(BotLevel::Dumb);
}
void BotCore::SetBotLevelNormal(bool on) {
  if (on) SetBotLevel(BotLevel::Normal);
}
void BotCore::SetBotLevelSmart(bool on) {
  if (on) SetBotLevel(BotLevel::Smart);
}
// ParseInt throws before the assignment, so a text that is not a whole number leaves the old
// setting in these three handlers.
void BotCore::OnRepeatCountChanged(const std::string& text) { run_.Settings.PlaysPerLevel = ParseInt(text); }
void BotCore::OnGlobalRepeatCountChanged(const std::string& text) { run_.Settings.ExtraPasses = ParseInt(text); }
void BotCore::OnRemainCountChanged(const std::string& text) { run_.Settings.RemainPercent = ParseInt(text); }

void BotCore::OnLevelSelectToggle(int64_t levelId, bool on) {
  if (on) run_.AddBotTask(levelId);
  else run_.RemoveBotTask(levelId);
}

std::optional<std::string> BotCore::OnClickStart() {
  // Refused before anything is changed: neither the run nor the save hooks have been started at
  // this point.
  if (auto problem = run_.SettingsProblem()) {
    Log()->error("The bot cannot start: {}", *problem);
    return problem;
  }
  run_.Start(std::chrono::system_clock::now());
  HoldSavesPerFrame(true);
  finishedTold_ = false;
  run_.SaveConfiguration();
  // No level is started here. InspectScenes does that once the menu reports that it is ready.
  scenes_->LoadScene(kLevelMenuScene);
  return std::nullopt;
}

void BotCore::OnClickBotMenu() { scenes_->LoadScene(kSceneName); }

// ---- the scene watch

void BotCore::Update() {
  if (auto* indicator = busyIndicator_.Get(); indicator && indicator->ActiveSelf() != busy_) indicator->SetActive(busy_);
  if (!watch_) return;
  // Unscaled time, because the bot changes the time scale while the inspection interval and the
  // play limit are meant in real seconds.
  const float dt = engine::Time::UnscaledDeltaTime();
  accumulated_ += dt;
  // Counted on every watched frame, before the interval check below returns, so the limit sees the
  // whole time spent in the level scene.
  if (scenes_->ActiveScene() == kLevelScene) playSeconds_ += dt;
  if (accumulated_ < InvokeInspectLoadScenesRepeatRate) return;
  accumulated_ = 0.0f;
  InspectScenes();
}

void BotCore::InspectScenes() {
  const std::string scene = scenes_->ActiveScene();
  if (scene == kLevelMenuScene) {
    if (!scenes_->MenuReadyForBot()) return;
    StopPlay();
    // Back in the menu with nothing recorded and no result routine still waiting, the level was
    // left in some other way. It is recorded now, before StartNextLevel resets the flag.
    if (!playRecorded_ && !resultHandle_.IsRunning()) RecordUnfinished("the level went back to the menu without a result");
    StartNextLevel();
    // The ready mark is used up after one start, so that a later inspection of the same menu does
    // not start another level.
    scenes_->ClearMenuReady();
  } else if (scene == kLevelScene) {
    if (CheckFinish()) return;
    if (run_.CurrentTask() && playSeconds_ > PlayLimitSeconds) {
      // A level that never ends would hold the run for ever.
      RecordUnfinished(fmt::format("the level did not end within {} s", PlayLimitSeconds));
      StopPlay();
      // From here CheckFinish returns true at once, so neither a second record nor a new play
      // routine follows while the scene is being left. StartNextLevel clears the flag.
      transitionActive_ = true;
      scenes_->LeaveLevel();
      return;
    }
    // Reached on each inspection of a running level; LaunchPlay does nothing while the routine
    // runs and starts a new one if it has ended.
    LaunchPlay();
  }
}

void BotCore::StartNextLevel() {
  // Loops because a level may fail to start; it is then recorded as unfinished and the next one is
  // tried.
  for (;;) {
    auto next = run_.NextLevel([] { Player::GetInstance().GrantRegenLifeItem(1); });
    if (!next) {
      // `finishedTold_` makes sure OnFinished is called once per run, even if the menu is
      // inspected again afterwards.
      if (run_.Finished() && !finishedTold_) {
        finishedTold_ = true;
        HoldSavesPerFrame(false);
        Log()->info("The bot's run is over");
        if (OnFinished) OnFinished(run_);
      }
      return;
    }
    engine::Time::SetTimeScale(BotTimeScale);
    if (PlaySeed) {
      // The counter is raised after use: a level's first play gets number 0 and its second gets 1.
      // The seed thus depends on the level and its own repetition, not on which other levels came
      // before.
      const std::uint64_t seed = SeedOfPlay(*PlaySeed, *next, playsByLevel_[*next]++);
      engine::Random::Seed(seed);
      engine::Random::LookAhead().Seed(seed);
      random_.Seed(seed);
    }
    // The state of the previous play is reset before StartLevel. `playRecorded_` stays false until
    // a result or a failure is stored for this play.
    transitionActive_ = false;
    failDialogClicked_ = false;
    playSeconds_ = 0.0f;
    playRecorded_ = false;
    if (scenes_->StartLevel(*next)) return;
    RecordUnfinished(fmt::format("level {} could not be started", *next));
  }
}

// Answers true when the level is being left, in which case InspectScenes does nothing more. Win
// dialog and level card lead to a result; the fail dialog is merely clicked away.
bool BotCore::CheckFinish() {
  if (transitionActive_) return true;
  LevelGameCtrl* level = scenes_->Level();
  if (!level) return false;
  engine::Ref<LevelGameCtrl> ref(level);
  if (scenes_->WinDialogShown()) {
    // The result is taken before the click leaves the level.
    resultHandle_ = StartRoutine(AwaitResult(ref));
    scenes_->ContinueWinDialog();
    if (scenes_->RewardChestsShown()) scenes_->ClickRewardChestsOk();
  } else if (scenes_->FailDialogShown() && !failDialogClicked_) {
    // Nothing is recorded here. The result is taken in the level card branch on a later
    // inspection, so the flag prevents a second click and the false keeps the transition open.
    scenes_->QuitFailDialog();
    failDialogClicked_ = true;
    return false;
  } else if (scenes_->LevelCardShown() && !scenes_->LevelCardMoving()) {
    // As with the win dialog, the routine starts before the card is closed, while the level still
    // exists.
    resultHandle_ = StartRoutine(AwaitResult(ref));
    scenes_->CloseLevelCard();
  } else {
    return false;
  }
  transitionActive_ = true;
  return true;
}

engine::Routine BotCore::AwaitResult(engine::Ref<LevelGameCtrl> level) {
  // The first step runs at once: a level that has ended is recorded before
  // the dialog's click takes its scene away.
  auto ended = [level] { return !level || level->GameStateCtrl().IsGameStateEnd(); };
  if (!ended()) co_await engine::WaitUntil(ended);
  // The reference can become empty during the wait, because the scene may be unloaded before the
  // game reaches its end.
  if (!level) {
    RecordUnfinished("the level went before its game reached its end");
    co_return;
  }
  auto& state = level->GameStateCtrl();
  // Set before Record, so that a failing Record is not followed by an "unfinished" entry for the
  // same play.
  playRecorded_ = true;
  // A king level ends on its clock with the game's result left at a win; it
  // is won only when the king's house was built in time.
  const bool kingUnbuilt = level->IsKingLevel() && level->KingProgress() < level->KingNeedProgress();
  // With a king's progress of 3 out of 5 needed, a stored win is recorded as a fail. The state
  // text below still shows the original result and gets a note when the two differ.
  const GameResult result = kingUnbuilt ? GameResult::Fail : state.Result;
  try {
    run_.Record(result, state.ToString() + (result == state.Result ? "" : " (king's house not built: Fail)"));
  } catch (const std::exception& e) {
    Log()->error("{}", e.what());
    if (OnError) OnError(e.what());
  }
  Progress();
}

void BotCore::RecordUnfinished(const std::string& reason) {
  Log()->warn("Play stopped: {}", reason);
  playRecorded_ = true;
  // Null when the play is given up outside a level scene, as in the menu; the state text is then
  // empty.
  LevelGameCtrl* level = scenes_->Level();
  try {
    run_.RecordUnfinished(reason, level ? level->GameStateCtrl().ToString() : std::string());
  } catch (const std::exception& e) {
    Log()->error("{}", e.what());
    if (OnError) OnError(e.what());
  }
  Progress();
}

void BotCore::Progress() {
  if (OnProgress) OnProgress(run_);
}

// ---- the play

void BotCore::LaunchPlay() {
  if (playHandle_.IsRunning()) return;
  playHandle_ = StartRoutine(TryStartPlay());
}

void BotCore::StopPlay() {
  playHandle_.Stop();
  playHandle_ = {};
}

std::vector<GridPosition> BotCore::FindAndFillShapesMatchHitPositions(LevelGameCtrl& level) {
  std::vector<GridPosition> hits;
  auto turns = TurnInspector::GetProfitTurns(level.GridCtrl(), &level);
  if (!turns.empty()) {
    // SelectTurn is given just the number of turns and answers an index, so the sorted order is
    // what gives the bot level its meaning.
    SortTurns(turns);
    const auto& chosen = turns[SelectTurn(turns.size(), run_.Settings.Level, random_)];
    hits.assign(chosen.HitPositions().begin(), chosen.HitPositions().end());
  } else if (!level.GameStateCtrl().IsGameStateEnd()) {
    // No turn is available: the board is mixed if the button allows it, otherwise an end dialog
    // may be up. `hits` stays empty either way, so the caller searches again later.
    if (scenes_->MixButtonInteractable()) level.OnClickMixButton();
    else CheckFinish();
  }
  return hits;
}

std::uint64_t BotCore::SeedOfPlay(std::uint64_t seed, int64_t levelId, int32_t play) {
  // splitmix64 over the three, so that neighbouring levels and plays get unrelated streams.
  std::uint64_t z = seed ^ (static_cast<std::uint64_t>(levelId) * 0x9E3779B97F4A7C15ull) ^
                    (static_cast<std::uint64_t>(static_cast<std::uint32_t>(play)) << 40);
  // Both the shifts with xor and the odd multipliers are reversible, so different inputs give
  // different seeds. Play 0 and play 1 of one level differ in bit 40 before mixing and therefore
  // cannot collide.
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

bool BotCore::IsTimedLevel(const LevelGameCtrl& level) {
  const LevelData& data = level.Data();
  // For an ordinary level the first part decides: no available steps means it is timed. A level
  // without parts counts as not timed.
  return level.IsKingLevel() || (!data.PartDataList.empty() && data.PartDataList.front().AvailableSteps <= 0);
}

engine::Routine BotCore::TryStartPlay() {
  engine::Ref<LevelGameCtrl> level(scenes_->Level());
  if (!level) co_return;
  // The setting is a percentage and the level wants a fraction: 15 becomes 0.15.
  level->GameStateCtrl().BotMaxDifferenceAlmostWin = static_cast<float>(run_.Settings.RemainPercent) / 100.0f;
  // The level's start puts the time scale back to 1.
  const bool timed = IsTimedLevel(*level);
  // Timed levels play at normal speed, the others at the bot's faster or slower `BotTimeScale`.
  engine::Time::SetTimeScale(timed ? 1.0f : BotTimeScale);
  TurnStarter& starter = level->Starter();
  starter.DefaultSimpleMode = TurnStarter::TurnMode::Bot;
  starter.ResetMode();
  framework::AnimationManager::Instance().SetAnimationSpeed(framework::AnimationManager::AnimationSpeed::BotSuperfast,
                                                           false);
  level->SetHintMatchEnabled(false);
  starter.TouchEnabled = false;
  busy_ = true;
  co_await engine::WaitForSeconds(WaitStartSatandbyDuration);
  busy_ = false;
  std::vector<GridPosition> hits;
  for (;;) {
    // The level may be gone after any wait, so the reference is tested again before it is used.
    if (!level) co_return;
    // Switched off again whenever something in the level has turned hint matching back on.
    if (level->HintMatchEnabled()) level->SetHintMatchEnabled(false);
    if (level->Starter().UpToAcceptInput()) {
      co_await engine::WaitForEndOfFrame{};
      if (!level) co_return;
      busy_ = true;
      hits = FindAndFillShapesMatchHitPositions(*level);
      // The pause lies between finding a turn and making it; timed levels have a pause length of
      // their own.
      co_await engine::WaitForSeconds(timed ? TimedLevelTurnPauseSeconds : FindShapesMatchHoldbackDuration);
      busy_ = false;
      if (!level) co_return;
    }
    // Fetched anew in each round, because the reference taken before the loop must not be used
    // once the level may have gone.
    TurnStarter& turnStarter = level->Starter();
    // Asked again because the pause may have changed the state. If input is not accepted now, a
    // later round searches afresh instead of relying on these hits.
    if (turnStarter.UpToAcceptInput() && !hits.empty()) {
      Log()->debug("Making turn!");
      auto& grid = level->GridCtrl().Model();
      for (const auto& p : hits)
        if (!turnStarter.Recognizer || !turnStarter.Recognizer->TryAddHit(*grid.Get(p.Row, p.Column), nullptr, nullptr))
          throw std::invalid_argument("Illegal hit in arms of Vestrabin!");
      // Emptied so that the same turn is not made again if the next search finds nothing.
      hits.clear();
      turnStarter.TouchEnabled = true;
      // Set before the wait below, which ends when the state is Initial and would otherwise pass
      // at once.
      turnStarter.State = TurnStarter::TurnState::Hits;
      level->OnTurnHitting();
      auto processed = [level] { return !level || level->Starter().State == TurnStarter::TurnState::Initial; };
      co_await engine::WaitUntil(processed);
    } else {
      co_await engine::WaitForSeconds(WaitRecognizerSatandbyDuration);
    }
  }
}

}  // namespace devtools
