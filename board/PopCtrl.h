/*
 * Keeps one set of counters and limits per shape group, with the rules in the base class and only
 * the group named by each subclass. Init must run first: an unfilled controller has no registered
 * types and a total limit of 0, so it refuses every pop. Afterwards the event calls record what
 * happened and the const queries answer from the same two maps.
 */
#pragma once
// Spawn limits of the counted pieces, one controller per shape group: how many
// may stand on the board, how many per part session, how many may be
// collected, when and with which chance new ones are dealt, and on which spawn
// axes they enter.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/ShapeType.h"
#include "content/level_sections/PartTables.h"
#include "framework/collections/OrderedMap.h"

class Level;

class PopCtrlBase {
 public:
  struct PopCounter {
    // Pieces on the board now: raised by OnPush, lowered by OnRemove.
    int32_t Count = 0;
    int32_t LootCount = 0;
    // Starts from the stored count passed to Init, whereas LootCount starts at 0; OnLoot raises
    // both.
    int32_t GlobalLootCount = 0;
    // Raised by OnPush and not lowered by OnRemove; only Init or Clear starts it afresh.
    int32_t CountInSession = 0;
  };
  using GlobalLootCounts = framework::OrderedMap<ShapeType, int32_t>;

  virtual ~PopCtrlBase() = default;
  virtual ShapeGroup GetGroup() const = 0;
  // Used when the level gives no limit. At 0, a group without level data pops nothing.
  virtual int32_t GetDefMaxTotalCount() const { return 0; }
  virtual const std::vector<int32_t>& GetDefSpawnAxes() const;
  virtual const framework::OrderedMap<ShapeType, content::TypePopData>& GetDefGeneratedDataByType() const;

  // `groupPopData` may be none. A record outside the group throws ArgumentException.
  void Init(const content::GroupPopData* groupPopData, const GlobalLootCounts& typeToGlobalLootCount);
  // Drops all types, counts and limits but leaves the spawn axes, which Init assigns anew.
  void Clear();

  std::vector<ShapeType> RegisteredShapeTypes() const;
  template <typename Fn>
  void ForEachRegistered(Fn&& fn) const {
    // The callback must not call Init or Clear, which would change the map being walked.
    for (const auto& [type, data] : typeToGeneratedData_) fn(type);
  }
  bool IsRegistered(ShapeType type) const { return typeToCounter_.contains(type); }
  int32_t GetCount(ShapeType type) const;
  int32_t GetLootCount(ShapeType type) const;
  int32_t GetGlobalLootCount(ShapeType type) const;
  int32_t GetCountInSession(ShapeType type) const;
  int32_t GetMaxCount(ShapeType type) const;
  int32_t GetMaxLootCount(ShapeType type) const;
  int32_t GetMaxGlobalLootCount(ShapeType type) const;
  int32_t GetMaxCountInSession(ShapeType type) const;
  int32_t GetStepsPeriod(ShapeType type) const;
  float GetChance(ShapeType type) const;
  // Points into the map, so do not keep it across Init or Clear; null for an unregistered type.
  const content::TypePopData* GetGeneratedData(ShapeType type) const { return typeToGeneratedData_.TryGet(type); }
  int32_t GetTotalSteps(ShapeType type) const;
  int32_t GetStepNumber(ShapeType type) const;

  bool IsLootable(ShapeType type) const;
  bool ContainsLootable() const;
  bool CanPopInSession(ShapeType type) const;
  // Passes the full chance, so with a draw no higher than 1 only the limits decide.
  bool CanPop(ShapeType type) const { return CanPop(type, 1.0f); }
  bool CanPop(ShapeType type, float chance) const;

  void OnStep(bool isRefill);
  std::vector<ShapeType> GetDealingTypes(bool isRefill) const;
  // A registered type drawn uniformly; Undefined when none is registered.
  ShapeType GetRandomType() const;

  // False for an unregistered type, with nothing counted; OnRemove and OnLoot do the same.
  bool OnPush(ShapeType type);
  bool OnRemove(ShapeType type);
  // A type that is not lootable throws ArgumentException.
  bool OnLoot(ShapeType type);

  static bool ContainsLootable(ShapeGroup group, const Level& level);

  int32_t TotalCount() const { return totalCount_; }
  int32_t TotalPlayerStepNumber() const { return totalPlayerStepNumber_; }
  int32_t TotalRefillStepNumber() const { return totalRefillStepNumber_; }
  const std::vector<int32_t>& SpawnAxes() const { return spawnAxes_; }
  int32_t MaxTotalCount() const { return maxTotalCount_; }

 private:
  void SetData(const content::TypePopData& data, const GlobalLootCounts& typeToGlobalLootCount);

  int32_t totalCount_ = 0;
  int32_t totalPlayerStepNumber_ = 0;
  int32_t totalRefillStepNumber_ = 0;
  std::vector<int32_t> spawnAxes_;
  // Holds the same keys as typeToGeneratedData_, as SetData writes both.
  framework::OrderedMap<ShapeType, PopCounter> typeToCounter_;
  framework::OrderedMap<ShapeType, content::TypePopData> typeToGeneratedData_;
  int32_t maxTotalCount_ = 0;
};

class CrystalPopCtrl final : public PopCtrlBase {
 public:
  ShapeGroup GetGroup() const override { return ShapeGroup::Crystal; }
};
class GuidedPopCtrl final : public PopCtrlBase {
 public:
  ShapeGroup GetGroup() const override { return ShapeGroup::Guided; }
};
class BonusPopCtrl final : public PopCtrlBase {
 public:
  ShapeGroup GetGroup() const override { return ShapeGroup::Bonus; }
};
class AntibonusPopCtrl final : public PopCtrlBase {
 public:
  ShapeGroup GetGroup() const override { return ShapeGroup::Antibonus; }
};
class ResourcePopCtrl final : public PopCtrlBase {
 public:
  ShapeGroup GetGroup() const override { return ShapeGroup::Resource; }
};
