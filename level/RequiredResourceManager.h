#pragma once
// The goals of the level part being played: per goal shape type, how many
// pieces are required and how many have arrived. Pieces on their way to the
// goal counter are locked against their goal, so that a collapse never sends
// more than the goal still needs; they count once they arrive.

#include <cstdint>
#include <string>
#include <vector>

#include "board/CellEffectType.h"
#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"
#include "framework/utilities/Enum.h"
#include "match/CollapseData.h"

class RequiredResourceManager {
 public:
  // How a goal reacts when new blockers of its kind appear: Constant and
  // Filling count them as collected, Variable grows the required count.
  enum class RequiredType : int32_t { Constant = 0, Filling = 1, Variable = 2 };

  // One goal.
  struct RequiredResource {
    ::ShapeType Type = ::ShapeType::Undefined;
    int32_t Required = 0;
    RequiredResourceManager::RequiredType RequiredType = RequiredResourceManager::RequiredType::Constant;
    int32_t HaveCount = 0;
    // The removals flying to this goal, by identity; each record outlives
    // its flight (the collapse keeps it until its wave has arrived).
    framework::OrderedSet<const CollapseData*> LockCollapseDatas;
    // Share of this goal's Required in the sum over all goals.
    float Weight = 0.0f;

    // What the goal still needs, flying pieces counted as delivered.
    int32_t Remain() const { return Required - HaveCount - static_cast<int32_t>(LockCollapseDatas.size()); }
    // What the goal counter shows.
    int32_t CurrentRemain() const { return Required - HaveCount; }
  };

  using RequiredResourcesMap = framework::OrderedMap<ShapeType, RequiredResource>;
  // The goals in table order; valid until the next InitPartData.
  using ResourceList = std::vector<const RequiredResource*>;

  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnChangeRequiredResourceAvailability(ShapeType type, bool available) = 0;
    // delta > 0: pieces just counted as collected; delta < 0: the required
    // count grew by -delta.
    virtual void OnChangeRequiredResource(const RequiredResource& resource, int32_t delta,
                                          const ResourceList& resources) = 0;
  };

  RequiredResourceManager() = default;
  RequiredResourceManager(const RequiredResourceManager&) = delete;
  RequiredResourceManager& operator=(const RequiredResourceManager&) = delete;

  void Init(IObserver* observer) { observer_ = observer; }

  // Replaces the goal table by the level part's goal list (a
  // LevelData::PartData; that record names RequiredType itself, hence the
  // template). A type listed twice throws std::invalid_argument, as does a
  // negative required count; the old table is then kept.
  template <typename PartData>
  void InitPartData(const PartData& partData) {
    RequiredResourcesMap table;
    for (const auto& data : partData.ReqiuredResourceDatas) AddGoalTo(table, data.Type, data.Required, data.RequiredType);
    requiredResources_ = std::move(table);
    RecalculateWeights();
  }

  ResourceList RequiredResources() const;
  const RequiredResourcesMap& RequiredResourcesData() const { return requiredResources_; }
  // Throws std::out_of_range for a type without goal.
  const RequiredResource& GetRequiredResource(ShapeType type) const;

  bool NeedRequiredResource(ShapeType type) const;
  bool TryLockResource(ShapeType type, const CollapseData& collapseData);
  // Counts the arrived pieces among the given records that are locked.
  void UnlockResources(const CollapseDataList& collapseDatas);
  // Counts up to `value` pieces (never more than Remain, never below 0) and
  // reports that number. Throws std::out_of_range for a type without goal.
  void DecrRequiredResource(ShapeType type, int32_t value);
  bool TryDecrRequiredResource(ShapeType type, int32_t value);
  // Throws std::out_of_range for a type without goal.
  void IncrRequiredResource(ShapeType type, int32_t value);
  bool IsRequiredResourcesDone() const;
  // A new play of the same goals: nothing has arrived; flying pieces stay locked.
  void Reset();

  bool CanCollectResource(ShapeType type) const { return collectableTypes_.contains(type); }
  void AddType(ShapeType type) { collectableTypes_.insert(type); }
  void RemoveType(ShapeType type) { collectableTypes_.erase(type); }
  void Clear() { collectableTypes_.clear(); }
  const framework::OrderedSet<ShapeType>& CollectableTypes() const { return collectableTypes_; }
  void SetAvailable(ShapeType type, bool available);

  // New blockers of a goal's kind appeared on the board.
  void ChangeEffectRequiredResource(CellEffectType cellEffectType, int32_t count);

 private:
  static void AddGoalTo(RequiredResourcesMap& table, ShapeType type, int32_t required, RequiredType requiredType);
  RequiredResource& Goal(ShapeType type);
  void RecalculateWeights();
  void Report(const RequiredResource& resource, int32_t delta) const;

  RequiredResourcesMap requiredResources_;
  IObserver* observer_ = nullptr;
  framework::OrderedSet<ShapeType> collectableTypes_;
};
GAME_ENUM_NAMES(RequiredResourceManager::RequiredType, Constant, Filling, Variable)
