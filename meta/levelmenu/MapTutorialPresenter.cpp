/*
 * Builds the blocker, the bubble, the finger and the finger's picture on the given page, then
 * hands them to a helper that does the displaying. The helper gets the presenter as its listener,
 * so word of a shown super-bundle finger comes back here and goes out as an analytics event.
 */
#include "meta/levelmenu/MapTutorialPresenter.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "items/Player.h"
#include "level/hints/HintFingerCtrl.h"
#include "level/hints/HintFingerOverHud.h"
#include "level/hints/HintTemplates.h"
#include "level/scenario/AbstractScenario.h"
#include "level/scenario/ScenarioHintDialog.h"
#include "level/scenario/UIBlocker.h"
#include "items/AnalyticsHelper.h"

namespace level_menu {

MapTutorialPresenter::MapTutorialPresenter(engine::RectTransform& page) {
  UIBlocker* blocker = hints::BuildUIBlocker(page);
  // The orders stack as blocker 44, finger 46 and bubble 47. Each is also stored as
  // InitialSortingOrder, so the two values of a part must be changed together.
  blocker->canvas->SetSortingOrder(BlockerSortingOrder);
  blocker->InitialSortingOrder = BlockerSortingOrder;
  blocker->Unblock();
  ScenarioHintDialog* bubble = hints::BuildScenarioHintDialog(page);
  bubble->Init(nullptr);
  bubble->canvas->SetSortingOrder(FingerSortingOrder + 1);
  bubble->InitialSortingOrder = FingerSortingOrder + 1;
  // The finger moves among the card's parts, whose world is the screen's
  // pixels; only its picture over the dialogs is drawn.
  const float width = FingerScreenWidth * static_cast<float>(engine::Screen::Width());
  HintFingerCtrl* finger = hints::BuildHintFinger(nullptr, width, 0);
  finger->SetSortingOrder(FingerSortingOrder);
  finger->InitialSortingOrder = FingerSortingOrder;
  finger_ = finger;
  fingerPicture_ = HintFingerOverHud::Build(page, FingerSortingOrder, *finger, nullptr);
  displayer_ = std::make_unique<ScenarioHintFingerDisplayerHelper>(finger, nullptr, bubble, blocker, &page, this);
}

MapTutorialPresenter::~MapTutorialPresenter() = default;

void MapTutorialPresenter::DestroyFingerTweens() {
  // The finger is held by a Ref, so one already destroyed gives null here and nothing is done.
  if (HintFingerCtrl* finger = finger_.Get()) finger->DestroyTweens();
}

void MapTutorialPresenter::OnTutorialFingerShownSuperbundle(int64_t levelNumber) {
  AnalyticsBody body;
  body.insert_or_assign("LevelNumber", AnalyticsValue{levelNumber});
  body.insert_or_assign("TutorialName", MakeAnalyticsEnumValue(AbstractScenario::TutorialType::SuperBundleSelection));
  AnalyticsHelper::GetInstance().EnqueueEvent("tutorial_shown", std::move(body));
}

}  // namespace level_menu
