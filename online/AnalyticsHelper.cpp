#include "online/AnalyticsHelper.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "framework/project/ProjectUtilities.h"
#include "save/SaveManager.h"
#include "shop/ValutaUtils.h"
#include "online/analytics/AnalyticsManager.h"

namespace {
std::unique_ptr<AnalyticsHelper>& Slot() {
  static std::unique_ptr<AnalyticsHelper> instance;
  return instance;
}
}  // namespace

AnalyticsHelper& AnalyticsHelper::GetInstance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<AnalyticsHelper>();
  return *slot;
}

void AnalyticsHelper::ResetInstance() { Slot().reset(); }

void AnalyticsHelper::EnqueueEvent(const std::string& eventName, AnalyticsBody body) {
  Record(eventName, body);
  if (sink_) {
    sink_(eventName, body);
    return;
  }
  online::AnalyticsManager::GetInstance().EnqueueWriteEvent(eventName, body);
}

void AnalyticsHelper::EnqueueEvent(const std::string& eventName, AnalyticsBody body, bool addCommonData) {
  if (addCommonData && player_ && saveManager_)
    framework::ProjectUtilities::AddAnalyticsCommonData(&body, *player_, *saveManager_, true);
  EnqueueEvent(eventName, std::move(body));
}

void AnalyticsHelper::EnqueueProcessPlayerInventoryEvent(InventoryEventType type, const PlayerEventData& data,
                                                         const std::vector<Item>& items, AnalyticsBody body) {
  if (saveManager_ && saveManager_->SaveData())
    body.try_emplace("LevelNumber", AnalyticsValue{saveManager_->GetPlayerExploredInfoLevelProgress()});
  body.insert_or_assign("Placement", AnalyticsValue{engine::SceneManager::ActiveSceneName()});
  body.insert_or_assign("Source", MakeAnalyticsEnumValue(type));
  struct DataValue {
    AnalyticsValue operator()(std::monostate) const { return {}; }
    AnalyticsValue operator()(int64_t v) const { return v; }
    AnalyticsValue operator()(AdPlacement v) const { return MakeAnalyticsEnumValue(v); }
    AnalyticsValue operator()(const ChestsManager::ChestInfo& v) const { return v.Id; }
    AnalyticsValue operator()(const Item& v) const { return std::vector<Item>{v}; }
    AnalyticsValue operator()(const PurchaseEventData& v) const {
      const auto& price = v.Bundle.PriceData;
      return AnalyticsPurchaseData{v.Price, std::get<AnalyticsEnumValue>(MakeAnalyticsEnumValue(v.Bundle.Type)),
                                   static_cast<double>(price.Price),
                                   ValutaUtils::DefineCurrencyCode(price.Valuta).value_or(framework::EnumToString(price.Valuta)),
                                   v.TransactionId.empty() ? std::nullopt : std::optional<std::string>(v.TransactionId)};
    }
  };
  body.insert_or_assign("Data", std::visit(DataValue{}, data));
  body.insert_or_assign("Items", AnalyticsValue{items});
  EnqueueEvent("item_event", std::move(body), true);
}

void AnalyticsHelper::EnqueueSessionStartEvent(const std::string& eventName) {
  AnalyticsBody body;
  for (const auto& [field, key] : {std::pair{"UTMSource", "utm_source"}, std::pair{"UTMMedium", "utm_medium"},
                                   std::pair{"UTMCampaign", "utm_campaign"}})
    body.insert_or_assign(field, AnalyticsValue{engine::Preferences::GetString(key, "NotSet")});
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueueLevelEvent(const std::string& eventName, int64_t levelNumber, AnalyticsBody body) {
  if (levelNumber > 0) body.insert_or_assign("LevelNumber", AnalyticsValue{levelNumber});
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueueShopDialogEvent(const std::string& eventName, AnalyticsBody body,
                                             int64_t exploredLevelProgress) {
  body.try_emplace("LevelNumber", AnalyticsValue{exploredLevelProgress});
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::AddRequiredResourcesData(AnalyticsBody& body, const RequiredResourceManager& goals) {
  int index = 1;
  for (const auto* goal : goals.RequiredResources())
    body.insert_or_assign(fmt::format("Target{}", index++), AnalyticsValue{goal->Remain()});
}

void AnalyticsHelper::Record(const std::string& eventName, const AnalyticsBody& body) {
  if (recorded_.size() >= RecordLimit) recorded_.pop_front();
  recorded_.push_back({eventName, body});
  engine::Log::Get("analytics")->debug("event {}", eventName);
}
