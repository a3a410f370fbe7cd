/*
 * Holds the state of the level being played in one process-wide record and links the level's step
 * rules to the board. Change fills the record from a Level and attaches its rules through
 * StepsManager; play then adds loot, rewards and part counts, which Clear empties. Init has to run
 * before part counts can reach the save, since WritePartsToSave does nothing while SaveManager is
 * null.
 */
#include "level/CurrentLevel.h"

#include "content/Level.h"
#include "items/Item.h"
#include "items/SuperBundleManager.h"
#include "level/CurrentLevelLink.h"
#include "match/LevelStats.h"
#include "save/SaveManager.h"

namespace {
// A static inside the function is built at the first call, and the pointer lets ResetInstance drop
// the record and GetInstance build another.
std::unique_ptr<CurrentLevel>& Slot() {
  static std::unique_ptr<CurrentLevel> instance;
  return instance;
}
}  // namespace

CurrentLevel& CurrentLevel::GetInstance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<CurrentLevel>();
  return *slot;
}

// References taken from GetInstance() earlier dangle after this, and the next record has a null
// SaveManager until its Init runs.
void CurrentLevel::ResetInstance() { Slot().reset(); }

CurrentLevel::CurrentLevel()
    : levelStats_(std::make_unique<::LevelStats>()), stepsGameManager_(std::make_unique<StepsManager>(*this)) {}
// Defined here because the header only forward-declares LevelStats and StepsManager, and
// unique_ptr needs the complete types to delete them.
CurrentLevel::~CurrentLevel() = default;

void CurrentLevel::Init() {
  // The member shares its name with the class; lookup before "::" skips the member and finds the
  // class.
  SaveManager = &SaveManager::GetInstance();
  Score = -1;
  Stages = -1;
  CollectedStages = -1;
}

void CurrentLevel::Change(std::shared_ptr<::Level> level, SuperBundleManager* superBundleMng,
                          const std::optional<std::vector<SuperBundleType>>& selectedSuperBundles,
                          std::shared_ptr<::Level> nextLevel) {
  if (!level) throw std::invalid_argument("CurrentLevel.Change: no level");
  if (!level->Data()) throw std::invalid_argument("CurrentLevel.Change: the level has no data");
  // The choice is the one step that can refuse (a bundle the player lacks,
  // too many bundles); it goes first and is undone when it refuses.
  if (superBundleMng) {
    // Must be a copy: ChosenBundles() returns a reference to the set that the next call may
    // change.
    const auto before = superBundleMng->ChosenBundles();
    try {
      superBundleMng->ChooseSuperBundlesForLevel(selectedSuperBundles);
    } catch (...) {
      superBundleMng->SetChosenBundles(before);
      throw;
    }
  }
  Level = std::move(level);
  NextLevel = std::move(nextLevel);
  // Set before the loop, because PutCurrentPart stamps the current LevelId on each new part
  // record.
  LevelId = Level->Id();
  for (const auto& [id, part] : Level->PartIdToPart()) {
    auto record = PutCurrentPart(part.Id);
    // Counts are copied, so later changes during play do not alter the level's own part data.
    for (const auto& [type, count] : part.TypeToGlobalLootCount) record->TypeToGlobalLootCount.insert_or_assign(type, count);
  }
  Score = Level->Score();
  Stages = Level->Stages();
  // Comes last so that the rules' Init finds the record filled. A level without rules passes null,
  // which replaces the previous level's rules.
  stepsGameManager_->Init(Level->Data() ? Level->Data()->StepsCtrl : nullptr);
}

void CurrentLevel::Clear() {
  Level.reset();
  NextLevel.reset();
  LevelId = -1;
  PartIdToCurrentPart.clear();
  Score = 0;
  Stages = 0;
  CollectedStages = 0;
  IsDone = false;
  IsDoneFirstTime = false;
  RequestShowDoneZoneMessage = false;
  RequestedChestEventId = -1;
  requiredResourceManager_.Clear();
  TypeToSubtypeToLoot.clear();
  RewardTypeToRewards.clear();
  levelStats_->Clear();
}

// The map and the caller share the returned record, so counts the caller adds afterwards are seen
// by PartsForSave.
std::shared_ptr<CurrentLevel::CurrentPart> CurrentLevel::PutCurrentPart(int64_t partId) {
  auto part = std::make_shared<CurrentPart>();
  part->LevelId = LevelId;
  part->Id = partId;
  PartIdToCurrentPart.insert_or_assign(partId, part);
  return part;
}

void CurrentLevel::PutCurrentPart(std::shared_ptr<CurrentPart> part) {
  if (!part) return;
  // Read before the move: within one call the order of evaluating arguments is not fixed, so part
  // could already be empty.
  const int64_t id = part->Id;
  PartIdToCurrentPart.insert_or_assign(id, std::move(part));
}

int32_t CurrentLevel::DefineStageNumber() const {
  if (!Level || !Level->Data() || !Level->Data()->LevelScoreData) return 0;
  return Level->Data()->LevelScoreData->DefineStageNumber(Score);
}

void CurrentLevel::AddRewards(LevelRewardType type, const std::vector<Item>& rewards) {
  // The index creates an empty list for a new type; repeated calls append and keep duplicates.
  auto& list = RewardTypeToRewards[type];
  list.insert(list.end(), rewards.begin(), rewards.end());
}

void CurrentLevel::AddLoot(const Item& item) {
  auto& bySubtype = TypeToSubtypeToLoot[item.Type];
  const std::string key = item.Subtype.value_or("");
  // The filed item is changed in place, so holders of its pointer see the sum: 2 filed and 3 added
  // give 5.
  if (auto* filed = bySubtype.TryGet(key)) {
    (*filed)->Count += item.Count;
    return;
  }
  // Files a copy, leaving the caller's item independent of later additions.
  bySubtype.insert_or_assign(key, std::make_shared<Item>(item));
}

std::vector<std::pair<int64_t, SaveTable<ShapeType, int32_t>>> CurrentLevel::PartsForSave() const {
  std::vector<SaveManager::PartLoot> parts;
  for (const auto& [id, part] : PartIdToCurrentPart) {
    SaveTable<ShapeType, int32_t> table;
    for (const auto& [type, count] : part->TypeToGlobalLootCount) table.insert_or_assign(type, count);
    parts.emplace_back(id, std::move(table));
  }
  return parts;
}

void CurrentLevel::WritePartsToSave(bool updateSave) {
  if (!SaveManager || !Level) return;
  const auto parts = PartsForSave();
  if (updateSave)
    SaveManager->UpdateCurrentParts(Level->ZoneId(), Level->Id(), parts);
  else
    SaveManager->PutCurrentParts(Level->ZoneId(), Level->Id(), parts);
}

void CurrentLevel::CurrentPart::PutGlobalLootCount(ShapeType type, int32_t globalLootCount, bool updateSave) {
  TypeToGlobalLootCount.insert_or_assign(type, globalLootCount);
  // Goes through the process-wide record and writes its whole set of parts, so a part that is not
  // filed in PartIdToCurrentPart keeps its count but does not reach the save.
  GetInstance().WritePartsToSave(updateSave);
}

// ---- the step rules' link

void CurrentLevel::StepsManager::Init(std::shared_ptr<IStepsCtrl> stepsCtrl) {
  stepsCtrl_ = std::move(stepsCtrl);
  // The rules get a raw pointer to this link and call back through it, so it must stay alive while
  // they use it.
  if (stepsCtrl_) stepsCtrl_->Init(this);
}

void CurrentLevel::StepsManager::FirstRun() {
  if (stepsCtrl_) stepsCtrl_->FirstRun();
}

void CurrentLevel::StepsManager::OnPlayerStep(TurnStarter::TurnMode mode, bool tryStep) {
  if (stepsCtrl_) stepsCtrl_->OnPlayerStep(mode, tryStep);
}

void CurrentLevel::StepsManager::OnProcessCombo(int matchesCount) {
  if (stepsCtrl_) stepsCtrl_->OnProcessCombo(matchesCount);
}

void CurrentLevel::StepsManager::OnProcessSuperCombo(int matchesCount) {
  if (stepsCtrl_) stepsCtrl_->OnProcessSuperCombo(matchesCount);
}

void CurrentLevel::StepsManager::SetRequiredResource(ShapeType type, int32_t countAvailable) {
  // The count is reduced to a yes or no: 5 and 1 both mark the resource available, 0 does not.
  owner_.RequiredResourceManager().SetAvailable(type, countAvailable != 0);
}

bool CurrentLevel::StepsManager::TryPushPopToStackForGrid(ShapeGroup group) {
  // Without an observer the answer is false, the same as a refusal; the three overloads below
  // follow this rule too.
  return StackObserver && StackObserver->TryPushPopToStackForGrid(group);
}
bool CurrentLevel::StepsManager::TryPushPopToStackForGrid(ShapeGroup group, float chance) {
  return StackObserver && StackObserver->TryPushPopToStackForGrid(group, chance);
}
bool CurrentLevel::StepsManager::TryPushPopToStackForGrid(ShapeType type) {
  return StackObserver && StackObserver->TryPushPopToStackForGrid(type);
}
bool CurrentLevel::StepsManager::TryPushPopToStackForGrid(ShapeType type, float chance) {
  return StackObserver && StackObserver->TryPushPopToStackForGrid(type, chance);
}
void CurrentLevel::StepsManager::PushToStackForGrid(ShapeType type, bool shapeFromPopCtrl,
                                                    std::vector<int32_t> spawnAxes) {
  // With no result to return, a push without an observer is dropped silently.
  if (StackObserver) StackObserver->PushToStackForGrid(type, shapeFromPopCtrl, std::move(spawnAxes));
}
