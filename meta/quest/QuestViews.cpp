/*
 * Runs the quest views: the speaker, the dialog that goes through a quest's lines, the marks, the
 * quest button and the description dialog. In the quest dialog, Show and HideByAnimation set
 * animator parameters, the state machine reports each state entered, and those reports draw the
 * next line or finish the run. Taps go out to the quest manager's displayer, which decides what
 * follows. The button and the description dialog use routines instead, each under the one name
 * "show", so that a new request replaces the one still running.
 */
#include "meta/quest/QuestViews.h"

#include <utility>

#include "content/Level.h"
#include "content/ZoneManager.h"
#include "content/localisation/LanguageManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Canvas.h"
#include "framework/fonts/SpriteText.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/text/CompositeFormat.h"
#include "framework/services/CommonData.h"
#include "meta/StoryManager.h"
#include "meta/map/LevelWidgets.h"
#include "meta/quest/QuestManager.h"

namespace {

auto Log() { return engine::Log::Get("quests"); }

// Resets a part, gives it its sprite and turns and places it.
void DrawPart(framework::ImageView& part, const std::string& path, const QuestCharacterEmotionData& emotion,
              engine::Vector2 position) {
  // The same image views serve line after line, so whatever the last line left, a mirror turn
  // above all, is cleared before the new values go in.
  part.SetLocalPosition({0, 0, 0});
  part.SetLocalEulerAngles({0, 0, 0});
  part.SetLocalScale({1, 1, 1});
  part.SetColor(engine::Color::White());
  auto sprite = engine::Resources::LoadSprite(path);
  if (!sprite) Log()->error("quest speaker: no sprite '{}'", path);
  part.SetSprite(sprite);
  // A missing sprite hides just this part; the rest of the speaker is still drawn.
  part.SetActive(sprite != nullptr);
  if (emotion.IsMirror) part.SetLocalEulerAngles(QuestCharacterView::MirrorRotation);
  part.SetLocalPosition({position.x, position.y, 0});
}

// Falls back to the global language manager when there is no common data or it carries none, so
// the views have texts in both cases.
LanguageManager& Texts(CommonData* commonData) {
  return commonData && commonData->LanguageManager ? *commonData->LanguageManager : LanguageManager::GetInstance();
}

void ClickSound(CommonData* commonData) { framework::PlayDialogClickSound(commonData); }

}  // namespace

// ---- speaker -------------------------------------------------------------------------------------------

void QuestCharacterView::Init(const QuestManager& quests, const QuestDialogCharacterData& data) {
  const auto body = data.BodyEmotionData.Emotion;
  // The body is the origin of the figure. Head and hands are placed relative to it, at positions
  // that depend on the body's emotion as well as their own.
  DrawPart(*bodyImageView, quests.BodySpritePath(body), data.BodyEmotionData, {0, 0});
  DrawPart(*headImageView, quests.HeadSpritePath(data.CharacterType, data.HeadEmotionData.Emotion),
           data.HeadEmotionData,
           quests.GetCharacterHeadPosition(body, data.CharacterType, data.HeadEmotionData.Emotion));
  DrawPart(*handsImageView, quests.HandsSpritePath(data.HandsEmotionData.Emotion), data.HandsEmotionData,
           quests.GetCharacterHandsPosition(body, data.HandsEmotionData.Emotion));
  // The body's own offset moves the whole view, so head and hands travel with it and their
  // positions need no correction.
  const engine::Vector2 offset = quests.GetBodyOffset(body);
  SetLocalPosition({offset.x, offset.y, 0});
}

// ---- the quest dialog -------------------------------------------------------------------------------------

// ---- the dialog's state machine

std::shared_ptr<engine::AnimatorController> QuestDialogStateMachine::BuildController(
    std::string name, std::shared_ptr<const engine::AnimationClip> show,
    std::shared_ptr<const engine::AnimationClip> updateShow, std::shared_ptr<const engine::AnimationClip> updateHide,
    std::shared_ptr<const engine::AnimationClip> hide) {
  using engine::AnimatorCondition;
  // The path is Appear, AppearIdle, then either UpdateDisappear, UpdateAppear and back to
  // AppearIdle, or Disappear and DisappearIdle. Transitions with an exit time of 1 and no
  // condition fire when the state's clip has played to its end.
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = std::move(name);
  // The Bool stays set until Show clears it; the trigger is used up by the transition it starts.
  c->parameters.push_back({Base::ParameterDisappearAllowed, engine::AnimatorParameterType::Bool, 0});
  c->parameters.push_back({ParameterUpdateAllowed, engine::AnimatorParameterType::Trigger, 0});
  // No transition leaves Hidden or DisappearIdle. Show gets out of them by playing the appear
  // state directly.
  c->states.push_back({"Hidden", nullptr, 1});
  c->states.push_back({Base::AppearStateName, std::move(show), 1});
  c->states.push_back({Base::AppearIdleStateName, nullptr, 1});
  c->states.push_back({UpdateDisappearStateName, std::move(updateHide), 1});
  c->states.push_back({UpdateAppearStateName, std::move(updateShow), 1});
  c->states.push_back({Base::DisappearStateName, std::move(hide), 1});
  c->states.push_back({Base::DisappearIdleStateName, nullptr, 1});
  c->transitions.push_back({Base::AppearStateName, Base::AppearIdleStateName, {}, true, 1});
  // Hiding wins over a change asked for in the same frame.
  c->transitions.push_back({Base::AppearIdleStateName,
                            Base::DisappearStateName,
                            {{Base::ParameterDisappearAllowed, AnimatorCondition::Mode::If, 0}},
                            false,
                            1});
  c->transitions.push_back({Base::AppearIdleStateName,
                            UpdateDisappearStateName,
                            {{ParameterUpdateAllowed, AnimatorCondition::Mode::If, 0}},
                            false,
                            1});
  // Once a line change has begun it runs through, as hiding starts from AppearIdle alone. A hide
  // asked for at its start waits 0.15 s for the old line and 0.2 s for the new one before the 0.2
  // s fade begins.
  c->transitions.push_back({UpdateDisappearStateName, UpdateAppearStateName, {}, true, 1});
  c->transitions.push_back({UpdateAppearStateName, Base::AppearIdleStateName, {}, true, 1});
  c->transitions.push_back({Base::DisappearStateName, Base::DisappearIdleStateName, {}, true, 1});
  c->defaultState = "Hidden";
  return c;
}

// Call once per animator: each call registers the callbacks again. They capture this object, so it
// has to live as long as the animator can still enter states. Hidden is left out because nothing
// waits for it.
void QuestDialogStateMachine::Attach(engine::Animator& animator) {
  for (const char* name : {Base::AppearStateName, Base::AppearIdleStateName, Base::DisappearStateName,
                           Base::DisappearIdleStateName, UpdateDisappearStateName, UpdateAppearStateName}) {
    const std::string state = name;
    animator.OnStateEnter(state, [this, state] { OnStateEnter(state); });
  }
}

// The end of a state is read from the start of the one after it: entering AppearIdle means the
// appear clip is over. AppearIdle is also entered after each line change, so
// OnAppearAnimationStateExit comes more than once: a first line and two changes give three calls.
void QuestDialogStateMachine::OnStateEnter(std::string_view name) {
  if (!observer_) return;
  if (name == Base::AppearStateName) observer_->OnAppearAnimationStateEnter();
  else if (name == Base::AppearIdleStateName) observer_->OnAppearAnimationStateExit();
  else if (name == Base::DisappearStateName) observer_->OnDisappearAnimationStateEnter();
  else if (name == Base::DisappearIdleStateName) observer_->OnDisappearAnimationStateExit();
  else if (name == UpdateDisappearStateName) observer_->OnUpdateDisappearAnimationStateEnter();
  else if (name == UpdateAppearStateName) observer_->OnUpdateDisappearAnimationStateExit();
}

// ---- the quest dialog

void QuestDialogView::Init(CommonData* commonData) {
  commonData_ = commonData;
  ShowNextImageView();
  ClearData();
}

// An index of -1 means no line. A showed action still waiting is dropped here without being run.
void QuestDialogView::ClearData() {
  dialogDatas_.clear();
  currentQuestDialogDataIdx_ = -1;
  showedAction_ = nullptr;
  invokeShowedRequired_ = false;
}

// Gives null for an animator without a controller as well, so callers need one test to choose
// between the animated and the immediate way.
engine::Animator* QuestDialogView::Animator() const {
  return animator && animator->Controller() ? animator : nullptr;
}

// True while the dialog is up and not leaving. The Bool is checked besides the states because a
// hide may have been asked for while the animator is still idle or changing lines. Without an
// animator, being active is enough.
bool QuestDialogView::Showing() const {
  if (!GetGameObject().ActiveSelf()) return false;
  engine::Animator* anim = Animator();
  if (!anim) return true;
  using Base = QuestDialogStateMachine::Base;
  return !anim->IsInState(Base::DisappearStateName) && !anim->IsInState(Base::DisappearIdleStateName) &&
         !anim->IsInState("Hidden") && !anim->GetBool(Base::ParameterDisappearAllowed);
}

// Serves three cases: an index outside the lines ends the run, an active dialog changes its line,
// and an inactive one opens. The showed action is kept until HideByAnimation(true) ends the run.
void QuestDialogView::Show(const std::vector<QuestDialogData>& dialogs, int32_t idx,
                           std::function<void()> showedAction) {
  using Base = QuestDialogStateMachine::Base;
  engine::Animator* anim = Animator();
  // A dialog on its way out finishes first: a run that ended gets its action.
  if (GetGameObject().ActiveSelf() && !Showing()) OnDisappearAnimationStateExit();
  // HideByAnimation switched the button off when the last run ended.
  if (nextDialogButton && !nextDialogButton->Interactable()) nextDialogButton->SetInteractable(true);
  // The old run had to be finished above, before its action is overwritten here; otherwise that
  // action would be lost.
  dialogDatas_ = dialogs;
  currentQuestDialogDataIdx_ = idx;
  showedAction_ = std::move(showedAction);
  invokeShowedRequired_ = false;
  // With three lines the indexes 0 to 2 are shown, and 3 ends the run. The action is already
  // stored at this point, so it still gets its call.
  if (idx < 0 || idx >= static_cast<int32_t>(dialogDatas_.size())) {
    // No line left to show (every remaining one was skipped): the run ends.
    Log()->warn("quest dialog: line {} of {} asked for; the dialog ends", idx, dialogDatas_.size());
    HideByAnimation(true);
    return;
  }
  if (anim && GetGameObject().ActiveSelf()) {
    // The old line fades out; the new one is drawn once it has gone.
    lineChangePending_ = true;
    anim->SetTrigger(QuestDialogStateMachine::ParameterUpdateAllowed);
    return;
  }
  lineChangePending_ = false;
  // Drawn before the object becomes active, so the previous run's line does not appear first.
  PrepareLine();
  RectTransformView::Show();
  if (!anim) return;
  // Registers the callbacks the first time this animator is used and skips it on later openings.
  if (attachedAnimator_ != anim) {
    stateMachine_.Init(this);
    stateMachine_.Attach(*anim);
    attachedAnimator_ = anim;
  }
  // The last hide left this set. Uncleared, it would send the dialog into Disappear as soon as the
  // appear clip ended; a leftover trigger would replay a line change in the same way.
  anim->SetBool(Base::ParameterDisappearAllowed, false);
  anim->ResetTrigger(QuestDialogStateMachine::ParameterUpdateAllowed);
  anim->Play(Base::AppearStateName);
}

// The pending mark falls when the new line is drawn, so a tap counts again while that line is
// still fading in.
bool QuestDialogView::TakesTaps() const { return Showing() && !lineChangePending_; }

// Runs when the old line has faded to nothing, so the switch of texts and speakers is not seen.
// The index is checked because ClearData may have set it to -1 during the fade.
void QuestDialogView::OnUpdateDisappearAnimationStateExit() {
  lineChangePending_ = false;
  if (currentQuestDialogDataIdx_ >= 0 && currentQuestDialogDataIdx_ < static_cast<int32_t>(dialogDatas_.size()))
    PrepareLine();
}

// The single end of every hide, animated or not. The flag and the action are taken out first and
// the dialog is hidden before the action runs, because the action may call Show again: hiding
// afterwards would close the newly opened dialog.
void QuestDialogView::OnDisappearAnimationStateExit() {
  if (invokeShowedRequired_) {
    invokeShowedRequired_ = false;
    if (auto action = std::exchange(showedAction_, nullptr)) {
      Hide();
      action();
      return;
    }
  }
  Hide();
}

void QuestDialogView::PrepareLine() {
  // Both callers check the index beforehand; at() would throw on a bad one.
  const QuestDialogData& line = dialogDatas_.at(static_cast<std::size_t>(currentQuestDialogDataIdx_));
  auto& texts = Texts(commonData_);
  const QuestManager* quests = commonData_ ? commonData_->QuestManager : nullptr;
  // Both sides are cleared first, since the next speaker may stand on the other side from the
  // last.
  leftCharacterName->Hide();
  rightCharacterName->Hide();
  leftCharacterView->Hide();
  rightCharacterView->Hide();
  const bool right = line.AlignmentType == QuestAlignmentType::Right;
  if (!right && line.AlignmentType != QuestAlignmentType::Left && line.AlignmentType != QuestAlignmentType::Undefined)
    Log()->error("quest dialog {}: alignment {} is no side", line.Id, static_cast<int>(line.AlignmentType));
  framework::TextView& name = right ? *rightCharacterName : *leftCharacterName;
  QuestCharacterView& speaker = right ? *rightCharacterView : *leftCharacterView;
  text->SetAlignment(right ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft);
  const auto character = line.CharacterDialogData.CharacterType;
  auto nameData = texts.GetQuestCharacterLanguageData(character);
  name.SetText(framework::FormatArgs(CharacterNameFormatString, nameData && nameData->Name ? *nameData->Name : ""));
  const QuestCharacterData* characterData = quests ? quests->GetCharacterData(character) : nullptr;
  // Without character data the label keeps the colour it had.
  if (characterData) name.SetTextColor(characterData->Color);
  else Log()->error("quest dialog {}: the speaker {} has no colour", line.Id, framework::EnumToString(character));
  name.Show();
  if (quests) speaker.Init(*quests, line.CharacterDialogData);
  speaker.Show();
  auto lineText = texts.GetQuestDialogLanguageData(line.Id);
  text->SetText(texts.TryReplaceNames(lineText ? lineText->Text : std::nullopt));
}

// With invokeShowed the run is over and its showed action follows the fade; without it the dialog
// just leaves and the action is not called.
void QuestDialogView::HideByAnimation(bool invokeShowed) {
  if (invokeShowed && nextDialogButton) nextDialogButton->SetInteractable(false);
  invokeShowedRequired_ = invokeShowed;
  lineChangePending_ = false;
  engine::Animator* anim = Animator();
  // The fade is used only when its end will be reported: the object is active and the callbacks
  // are attached to this animator. Otherwise the showed action would wait for a state that is
  // never entered.
  if (anim && GetGameObject().ActiveInHierarchy() && attachedAnimator_ == anim) {
    // Drops a line change that has not started, so that hiding is the one request left.
    anim->ResetTrigger(QuestDialogStateMachine::ParameterUpdateAllowed);
    anim->SetBool(QuestDialogStateMachine::Base::ParameterDisappearAllowed, true);
    return;
  }
  // Nothing on screen to fade out: gone at once.
  OnDisappearAnimationStateExit();
}

void QuestDialogView::OnClickNext() {
  // A tap while the line changes or the dialog leaves would pass on a line
  // the player has not read, or run a line's action twice.
  if (!TakesTaps()) return;
  // The view does not advance by itself: it hands over the lines, the current index and the
  // action, and without a displayer the tap has no effect.
  const QuestManager* quests = commonData_ ? commonData_->QuestManager : nullptr;
  if (quests && quests->Displayer())
    quests->Displayer()->OnClickQuestDialogNext(dialogDatas_, currentQuestDialogDataIdx_, showedAction_);
}

// ---- quest marks ---------------------------------------------------------------------------------------------

void QuestEventView::Init(bool isDone) {
  // Exactly one of the two pictures is active after this.
  beforeView->SetActive(!isDone);
  afterView->SetActive(isDone);
}

// A mark without a container or template simply has no number. Each call instantiates another text
// in the container, so it belongs to the setup of a new mark.
void QuestEventView::InitLevelNumber(int64_t number, framework::SpriteFont* font) {
  if (!numberContainerView || numberTextTemplate.empty()) return;
  auto* text = engine::Templates::Instantiate<framework::SpriteText>(numberTextTemplate, numberContainerView->Transform());
  if (!text) {
    Log()->error("quest mark {}: the number template '{}' makes no sprite text", questId, numberTextTemplate);
    return;
  }
  text->Font = font;
  text->SetText(std::to_string(number));
}

// The done picture appears at once and the old one stays until the clip has ended. Without an
// animator, a clip or an active object the end state is set directly; the action is called on both
// ways.
void QuestEventView::ShowDone(std::function<void()> showedAction) {
  afterView->Show();
  if (animator && updateClip && GetGameObject().ActiveInHierarchy()) {
    StartRoutine(ShowDoneRoutine(std::move(showedAction)));
    return;
  }
  beforeView->Hide();
  if (showedAction) showedAction();
}

// The action is taken by value so that it lives in the routine's own frame; a reference would
// dangle once ShowDone has returned.
engine::Routine QuestEventView::ShowDoneRoutine(std::function<void()> showedAction) {
  co_await engine::PlayClipRoutine(engine::Ref<engine::Animator>(animator), updateClip, 1.0f);
  beforeView->Hide();
  if (showedAction) showedAction();
}

// ---- quest button ---------------------------------------------------------------------------------------------

void QuestButtonView::Init(const QuestManager* questManager, CommonData* commonData) {
  questManager_ = questManager;
  commonData_ = commonData;
}

void QuestButtonView::Show(const QuestData& questData, bool isDone, bool exclamation, bool animate) {
  questData_ = questData;
  isDone_ = isDone;
  // Read before Show activates the object, as afterwards it would be true every time. It decides
  // between the opening clip and the change of icon.
  const bool wasShown = GetGameObject().ActiveSelf();
  if (explamationView) explamationView->SetActive(exclamation);
  framework::ButtonView::Show();
  // Also stops a running hide, whose last step would otherwise switch the button off after it was
  // shown again.
  StopRoutine("show");
  StartRoutine("show", ShowRoutine(animate && animator, wasShown));
}

engine::Routine QuestButtonView::ShowRoutine(bool animate, bool wasShown) {
  // Loaded before the first wait, so the new icon is at hand when the old one has shrunk. A button
  // already shown takes 0.15 s to shrink and 0.2 s to grow back; a new one plays the 0.3 s show
  // clip.
  auto sprite = questManager_ ? engine::Resources::LoadSprite(questManager_->IconSpritePath(questData_.IconType))
                              : nullptr;
  const engine::Ref<engine::Animator> anim(animator);
  if (animate && wasShown && updateHideClip) co_await engine::PlayClipRoutine(anim, updateHideClip, 1.0f);
  if (questManager_) SetSprite(sprite);
  const auto& clip = wasShown ? updateShowClip : showClip;
  if (animate && clip) co_await engine::PlayClipRoutine(anim, clip, 1.0f);
}

void QuestButtonView::HideButton() {
  StopRoutine("show");
  // With nothing to play, or nobody to see it, the button goes at once.
  if (!animator || !hideClip || !GetGameObject().ActiveInHierarchy()) {
    Hide();
    return;
  }
  StartRoutine("show", HideRoutine());
}

engine::Routine QuestButtonView::HideRoutine() {
  co_await engine::PlayClipRoutine(engine::Ref<engine::Animator>(animator), hideClip, 1.0f);
  Hide();
}

void QuestButtonView::OnClick() { ClickSound(commonData_); }

// ---- quest description -----------------------------------------------------------------------------------------

void QuestDescriptionDialogView::Init(const QuestManager* questManager, CommonData* commonData,
                                      framework::ISpriteProvider* spriteProvider,
                                      InstantiateLevelWidgetFunc instantiateLevelWidget) {
  questManager_ = questManager;
  commonData_ = commonData;
  instantiateLevelWidgetFunc_ = std::move(instantiateLevelWidget);
  if (cardStoriesPanel) cardStoriesPanel->Init(spriteProvider, commonData);
  if (winStoriesPanel) winStoriesPanel->Init(spriteProvider, commonData);
}

// A level without data is logged and becomes null here, so an exception from bad content does not
// break the routine that fills the dialog.
std::shared_ptr<LevelData> QuestDescriptionDialogView::DoneLevelData(const QuestData& quest) const {
  try {
    return ZoneManager::GetInstance().GetLevelData(Level::DefineLevelIdByGlobalNumber(quest.DoneLevelNumber));
  } catch (const std::exception& e) {
    Log()->error("quest {}: its done level {} has no data: {}", quest.Id, quest.DoneLevelNumber, e.what());
    return nullptr;
  }
}

// Starts at the given id itself and follows the chain until a quest's level has a story. With 5 ->
// 6 -> 7 and a story at 7 alone, StoryQuest(5, true) gives 7. The result is -1 when the chain runs
// out.
int32_t QuestDescriptionDialogView::StoryQuest(int32_t id, bool forward) const {
  // The chain is short; the bound only guards a content loop.
  for (int guard = 0; questManager_ && id != -1 && guard < 10000; ++guard) {
    const QuestData& quest = questManager_->GetQuestData(id);
    // A record with another id means the one asked for was not found, so the search ends there.
    if (quest.Id != id) return -1;
    if (StoryManager::GetInstance().IsLevelStory(quest.DoneLevelNumber)) return id;
    id = forward ? quest.NextId : quest.PrevId;
  }
  return -1;
}

// Clears the remembered level id together with the widget, so the next Change does not take the
// old level for the current one.
void QuestDescriptionDialogView::DropLevelWidget() {
  if (levelWidget_) engine::Destroy(&levelWidget_->GetGameObject());
  levelWidget_ = nullptr;
  levelWidgetLevelId_ = -1;
}

void QuestDescriptionDialogView::Show(const QuestData& questData, bool isDone) {
  // Copied because the routine uses the quest after a wait, when the caller's reference may no
  // longer be valid.
  questData_ = questData;
  isDone_ = isDone;
  const bool wasOpen = GetGameObject().ActiveSelf();
  RectTransformView::Show();
  StopRoutine("show");
  StartRoutine("show", ShowRoutine(wasOpen));
}

void QuestDescriptionDialogView::SetTouches(bool on) {
  for (engine::CanvasGroup* group : {topCanvasGroup, bottomCanvasGroup})
    if (group) group->SetBlocksRaycasts(on);
}

engine::Routine QuestDescriptionDialogView::ShowRoutine(bool wasOpen) {
  // Fades of an interrupted turn are stopped first, or they would go on pulling at the same alpha
  // values.
  for (auto& fade : fades_) fade.Kill();
  fades_.clear();
  SetTouches(false);
  // An open dialog fades out for UpdateDuration, changes its content unseen and fades in for the
  // same time. One that was closed is filled without either fade.
  if (wasOpen) {
    for (engine::CanvasGroup* group : {topCanvasGroup, bottomCanvasGroup})
      if (group) fades_.push_back(engine::Tweens::AlphaTo(*group, 0.0f, UpdateDuration));
    co_await engine::WaitForSeconds{UpdateDuration};
  }
  Change();
  // Touches come back as soon as the content is right, before the fade in is over.
  SetTouches(true);
  if (wasOpen) {
    fades_.clear();
    for (engine::CanvasGroup* group : {topCanvasGroup, bottomCanvasGroup})
      if (group) fades_.push_back(engine::Tweens::AlphaTo(*group, 1.0f, UpdateDuration));
    co_await engine::WaitForSeconds{UpdateDuration};
  }
}

void QuestDescriptionDialogView::Change() {
  const QuestData& questData = questData_;
  const bool isDone = isDone_;
  auto& texts = Texts(commonData_);
  const int64_t levelNumber = questData.DoneLevelNumber;
  levelNameText->SetText(texts.GetFormattedTextArgs(LanguageManager::TextPlace::LEVEL_NAME, true, levelNumber));
  auto description = texts.GetQuestDescription(questData.Id);
  if (titleText) titleText->SetText(texts.TryReplaceNames(description ? description->Name : std::nullopt));
  const std::shared_ptr<LevelData> levelData = DoneLevelData(questData);
  if (cardStoriesPanel) cardStoriesPanel->Change(levelData);

  // The arrows skip quests without a story, so they may jump over several quests at once.
  nextButtonQuestId_ = StoryQuest(questData.NextId, true);
  prevButtonQuestId_ = StoryQuest(questData.PrevId, false);
  const bool nextReached = nextButtonQuestId_ != -1 && questManager_ &&
                           questManager_->IsQuestIntroShowed(nextButtonQuestId_);
  // The next arrow stays visible at half alpha until the intro of its quest has been shown; the
  // previous arrow disappears when no story quest lies before this one.
  nextButton->SetInteractable(nextReached);
  nextButton->SetColorAlpha(nextReached ? 1.0f : 0.5f);
  prevButton->SetActive(prevButtonQuestId_ != -1);
  prevButton->SetInteractable(prevButtonQuestId_ != -1);

  const int64_t levelId = levelData ? levelData->Id : -1;
  // The widget is kept when the same open level is shown again, and dropped when the quest is done
  // or its level differs.
  if (levelWidget_ && (isDone || levelWidgetLevelId_ != levelId)) DropLevelWidget();
  if (isDone || !levelData) {
    if (levelContainer) levelContainer->Hide();
    if (winStoriesPanel) {
      winStoriesPanel->Change(levelData);
      // Without level data neither the level nor the win story is shown on the right half.
      winStoriesPanel->GetGameObject().SetActive(levelData != nullptr);
    }
  } else {
    if (!levelWidget_ && instantiateLevelWidgetFunc_) {
      levelWidget_ = instantiateLevelWidgetFunc_(levelId, true, std::nullopt);
      // If no widget was made the id stays -1, and the next Change tries again.
      levelWidgetLevelId_ = levelWidget_ ? levelId : -1;
      if (levelWidget_ && levelWidgetContainer) {
        // The false keeps the widget's own local transform, so the container's scale of one half
        // takes effect on it.
        levelWidget_->GetTransform().SetParent(levelWidgetContainer, false);
        levelWidget_->GetTransform().SetLocalPosition({0, 0, 0});
      }
    }
    if (levelContainer) levelContainer->Show();
    if (winStoriesPanel) winStoriesPanel->GetGameObject().SetActive(false);
  }
}

void QuestDescriptionDialogView::ShowQuest(int32_t id) {
  ClickSound(commonData_);
  // Both arrows are off during the fade, so a quick second tap cannot turn another page; Change
  // sets them again for the new quest.
  nextButton->SetInteractable(false);
  prevButton->SetInteractable(false);
  if (!questManager_ || id == -1) return;
  Show(questManager_->GetQuestData(id), questManager_->IsQuestDone(id));
}

void QuestDescriptionDialogView::OnClickNext() {
  if (nextButton->Interactable()) ShowQuest(nextButtonQuestId_);
}
void QuestDescriptionDialogView::OnClickPrev() {
  if (prevButton->Interactable()) ShowQuest(prevButtonQuestId_);
}

// Closes at once, without a fade. The level widget stays and is reused if the dialog reopens on
// the same open level.
void QuestDescriptionDialogView::OnClickClose() {
  ClickSound(commonData_);
  Hide();
}
