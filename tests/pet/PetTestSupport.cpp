/*
 * Builds the world the pet tests run in and reads back what the pet reported. SetUp takes a
 * player, scheduler and save from the base fixture and puts a meta controller over them; teardown
 * and restart drop that controller first. Time moves by advancing the manual clock, and due tasks
 * run on the tick that follows.
 */
#include "PetTestSupport.h"

#include "content/Level.h"

#include <algorithm>

#include "engine/Random.h"
#include "save/SaveManager.h"

// The items tests' player fixture, built into this executable as well.
#include "tests/items/ItemsTestSupport.cpp"  // NOLINT(bugprone-suspicious-include)

namespace pet_test {

std::vector<std::string> RecordingAnalytics::Names() const {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e.Name);
  return out;
}

int RecordingAnalytics::Count(const std::string& name) const {
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.Name == name; }));
}

// Searches from the newest event back; null when none has the name. The pointer is good only until
// another event is enqueued.
const PetAnalyticsEvent* RecordingAnalytics::Last(const std::string& name) const {
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if (it->Name == name) return &*it;
  return nullptr;
}

FakePetView::FakePetView(std::vector<std::string> partNames) {
  int order = 10;
  for (auto& name : partNames) {
    auto c = std::make_unique<PetPartContainer>();
    c->Name = name;
    c->SortingOrder = order;
    order += 10;
    // The skeleton gets a raw pointer; the part stays at its address when its owner moves into
    // containers.
    skeleton.parts.push_back(c.get());
    containers.push_back(std::move(c));
  }
  skeleton.Init();
}

PetPartContainer& FakePetView::Part(const std::string& name) { return *skeleton.PartIdToContainer.at(name); }

void PetFixture::SetUp() {
  PlayerFixture::SetUp();
  engine::Random::Seed(7);
  MakeMeta();
}

void PetFixture::TearDown() {
  meta.reset();
  PlayerFixture::TearDown();
}

void PetFixture::MakeMeta() {
  // Destroys the old controller before the new one is built, so two never share one save.
  meta.reset();
  meta = std::make_unique<GameMetaCtrl>(*player, *tasks, *env->save);
  meta->SetAnalyticsHelper(&analytics);
}

void PetFixture::InitPet() { meta->GetPet().Init(*env->save, sounds, notifications); }

void PetFixture::Advance(int64_t seconds) {
  env->clock->AdvanceSeconds(static_cast<double>(seconds));
  tasks->Tick();
}

int64_t PetFixture::Now() const { return framework::TaskManager::CurrentTimestamp(); }

void PetFixture::MarkLevelDone(int64_t number) {
  const int64_t levelId = Level::DefineLevelIdByGlobalNumber(number);
  env->save->UpdateAfterFinishLevel({levelId / 10000, levelId}, {}, 100, 1, true);
}

void PetFixture::RestartProcess() {
  meta.reset();
  Restart();
  MakeMeta();
}

}  // namespace pet_test
