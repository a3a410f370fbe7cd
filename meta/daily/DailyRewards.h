#pragma once
// The daily login reward and the one-time starter pack: the day rules, the
// reward tables "daily_rewards" and "starter_pack", what is granted and what
// is saved. The map owns one and shows the windows through IDisplayer.
// Notes: docs/quests.md.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "items/Item.h"

class Player;
class SaveManager;

class DailyRewards {
 public:
  struct DailyRewardInfo {
    std::vector<Item> Rewards;                     // today's
    std::vector<std::vector<Item>> PreviousRewards;  // the earlier days of this week, in table order
  };
  struct DayRewards {
    int32_t Day = 0;
    std::vector<Item> Items;
  };

  class IDisplayer {
   public:
    virtual ~IDisplayer() = default;
    virtual void ShowDailyRewardWindow(const DailyRewardInfo& info) = 0;
    virtual void ShowGiftDialog(const std::vector<Item>& gifts, std::function<void()> onShown,
                                std::function<void()> onClaim) = 0;
  };

  static constexpr std::string_view DailyRewardsResource = "daily_rewards";
  static constexpr std::string_view StarterPackResource = "starter_pack";
  static constexpr int32_t DaysInWeek = 7;
  // The daily reward waits for the sixth level of the first zone; the pack for the first.
  static constexpr int64_t DailyRewardLevelId = 5;
  static constexpr int64_t StarterPackLevelId = 0;

  DailyRewards(Player& player, SaveManager& saveManager, IDisplayer& displayer);

  // Opens the window once a calendar day (UTC) while the run goes on or after
  // it broke; true when it did.
  bool TryGiveDailyReward();
  // Advances the login counters to today and picks today's and this week's rewards.
  DailyRewardInfo CalcDailyRewardInfo();
  // Today's chest is open: grants the items and saves the login record.
  void GiveRewardAndUpdateLoginData(std::vector<Item> items);
  void SaveLoginData();
  // The daily window's OK (analytics; the map then runs its what's-new check).
  void OnDailyRewardDialogOk() { SendLoginAnalytics("daily_reward_dialog_pressed"); }
  void TryGiveStarterPackToPlayer();
  // The pack not yet received and the first level done.
  bool IsStarterPackDue() const;
  // The rewards of the days before `currentDay`, as one list.
  std::vector<Item> GetPreviousRewards(int32_t currentDay);

  // The tables, read from their resources (content::ContentError when broken).
  static std::vector<DayRewards> ReadDailyRewards(const std::string& xml);
  static std::vector<Item> ReadStarterPack(const std::string& xml);
  // Replaces the resources (tests).
  void SetTables(std::string dailyRewardsXml, std::string starterPackXml) {
    dailyRewardsXml_ = std::move(dailyRewardsXml);
    starterPackXml_ = std::move(starterPackXml);
  }

 private:
  std::vector<DayRewards> DailyTable();
  void SendAnalytics(const std::string& name);
  // With "Consecutive" and "Total" of the login counters.
  void SendLoginAnalytics(const std::string& name);

  Player& player_;
  SaveManager& saveManager_;
  IDisplayer& displayer_;
  std::string dailyRewardsXml_;
  std::string starterPackXml_;
};
