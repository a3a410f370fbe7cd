#pragma once
// What using one item of a boost, tool, super bundle or moves pack does. The
// effect never acts on the board itself: it asks the running scene through
// IItemHandler.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "items/IItemHandler.h"
#include "items/Item.h"

// Deferred execution of these effects does not exist.
class NotSupportedException : public std::logic_error {
 public:
  NotSupportedException() : std::logic_error("") {}
  explicit NotSupportedException(const std::string& message) : std::logic_error(message) {}
};

class BaseItemEffect {
 public:
  explicit BaseItemEffect(std::optional<ItemEffectData> effectData = std::nullopt)
      : EffectData(std::move(effectData)) {}
  virtual ~BaseItemEffect() = default;

  virtual bool CanExecute(IItemHandler&, int32_t) { return true; }
  virtual bool CanExecuteDeferred(IItemHandler&, int32_t) { return true; }
  virtual void ShowCantExecute(IItemHandler&, int32_t) {}
  virtual void ShowCantExecuteDeferred(IItemHandler&, int32_t) {}
  virtual void Execute(IItemHandler& handler, int32_t count) = 0;
  virtual void ExecuteDeferred(IItemHandler& handler, int32_t count) = 0;

  const std::optional<ItemEffectData> EffectData;
};

// Shared by the three booster effects: a subtype the handler shows or activates.
template <typename T>
class SubtypeItemEffect : public BaseItemEffect {
 public:
  explicit SubtypeItemEffect(T type) : type(type) {}
  void ShowCantExecute(IItemHandler& handler, int32_t) override { handler.ShowCantActivateItem(type); }
  void Execute(IItemHandler& handler, int32_t) override { handler.ActivateItem(type); }
  void ExecuteDeferred(IItemHandler&, int32_t) override { throw NotSupportedException(); }

 protected:
  T type;
};

class BoostEffect final : public SubtypeItemEffect<item_subtypes::BoostType> {
 public:
  using SubtypeItemEffect::SubtypeItemEffect;
  bool CanExecute(IItemHandler& handler, int32_t) override { return handler.GridContainsCellCtrlsForBoost(type); }
};

class ToolEffect final : public SubtypeItemEffect<item_subtypes::ToolType> {
 public:
  using SubtypeItemEffect::SubtypeItemEffect;
  bool CanExecute(IItemHandler& handler, int32_t) override {
    return handler.CanExecuteBoosterRecognizer(TurnStarter::TurnMode::Tool, type);
  }
};

// The level puts the bundle's pair of specials wherever the board has room,
// and has no recognizer check for bundles: it can always start.
class SuperBundleEffect final : public SubtypeItemEffect<SuperBundleType> {
 public:
  using SubtypeItemEffect::SubtypeItemEffect;
};

class MovesPackEffect final : public BaseItemEffect {
 public:
  explicit MovesPackEffect(ItemEffectData data) : BaseItemEffect(std::move(data)) {}
  void Execute(IItemHandler& handler, int32_t) override {
    handler.ActivateMovesPack(ItemUtils::DefineRootItemType(EffectData->Type), EffectData->Data.value_or(0));
  }
  void ExecuteDeferred(IItemHandler&, int32_t) override { throw NotSupportedException(); }
};
