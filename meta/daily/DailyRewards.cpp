/*
 * Decides when the daily reward and the starter pack are due, reads their contents from XML and
 * hands them to the displayer. For the daily reward, the last login time is compared with UTC
 * midnights, the login run is continued or restarted, and the reward of the resulting day is
 * looked up and shown; the items are granted later through GiveRewardAndUpdateLoginData. The
 * starter pack is shown until its received flag is set, and the claim callback sets the flag and
 * grants the items. Malformed or absent content is raised as ContentError.
 */
#include "meta/daily/DailyRewards.h"

#include <pugixml.hpp>

#include <chrono>

#include "content/ContentError.h"
#include "content/XmlRead.h"
#include "content/XmlUtilities.h"
#include "engine/Log.h"
#include "framework/project/ProjectUtilities.h"
#include "framework/tasks/TaskManager.h"
#include "items/ItemSave.h"
#include "items/Player.h"
#include "items/AnalyticsHelper.h"
#include "save/SaveManager.h"

namespace {

namespace xml = content::xml;

auto Log() { return engine::Log::Get("daily"); }

// Reads the <item> children of `parent`; having none gives an empty list, which both callers
// reject themselves. The subtype is optional, and the count must be at least 1.
std::vector<Item> ReadItems(pugi::xml_node parent) {
  std::vector<Item> items;
  for (pugi::xml_node node : xml::Children(parent, "item")) {
    const auto type = xml::ReadEnum<ItemType>(node, "type");
    std::optional<std::string> subtype;
    if (xml::Has(node, "subtype")) subtype = xml::ReadText(node, "subtype");
    const int32_t count = xml::ReadIntAtLeast(node, "count", 1);
    try {
      items.push_back(ItemUtils::GenerateItem(ItemUtils::DefineItemSubtype(type, subtype), count));
    } catch (const std::exception& e) {
      // Item creation knows nothing of the XML, so its exception is reported again against the
      // node it came from.
      xml::Fail(node, "subtype", e.what());
    }
  }
  return items;
}

// Parses `text` and returns what `read` makes of it, adding the file name to any read error. The
// document dies on return, so `read` has to return data of its own and not nodes of the document.
template <typename Fn>
auto ReadTable(std::string_view file, const std::string& text, Fn&& read) {
  xml::FileScope scope{std::string(file)};
  try {
    pugi::xml_document doc;
    xml::Parse(doc, text);
    return read(doc);
  } catch (const content::XmlReadError& e) {
    throw content::ContentError(std::string(file), e.what());
  }
}

std::string Resource(std::string_view path) {
  auto text = XmlUtilities::ReadXMLResourceContent(path);
  if (!text) throw content::ContentError(std::string(path), "the resource is missing");
  return *text;
}

// The start of the UTC day `days` after the one holding `timestamp`.
int64_t MidnightAfter(int64_t timestamp, int days) {
  using namespace std::chrono;
  // floor drops the time of day. For a timestamp of 100000 the day starts at 86400, so days = 1
  // gives 172800 and days = 2 gives 259200.
  const auto day = floor<std::chrono::days>(sys_seconds(seconds(timestamp)));
  return duration_cast<seconds>((day + std::chrono::days(days)).time_since_epoch()).count();
}

}  // namespace

DailyRewards::DailyRewards(Player& player, SaveManager& saveManager, IDisplayer& displayer)
    : player_(player), saveManager_(saveManager), displayer_(displayer) {}

std::vector<DailyRewards::DayRewards> DailyRewards::ReadDailyRewards(const std::string& text) {
  return ReadTable(DailyRewardsResource, text, [](pugi::xml_document& doc) {
    std::vector<DayRewards> days;
    // Days rise in file order from 1 (a day left out gets the one before), each with something to give.
    for (pugi::xml_node node : xml::SelectAll(doc, "/rewards/reward")) {
      const int32_t day = xml::ReadIntAtLeast(node, "day", 1);
      if (!days.empty() && day <= days.back().Day)
        xml::Fail(node, "day", "day " + std::to_string(day) + " follows day " + std::to_string(days.back().Day));
      auto items = ReadItems(node);
      if (items.empty()) xml::FailElement(node, "day " + std::to_string(day) + " has no <item>");
      days.push_back({day, std::move(items)});
    }
    // A successful read therefore has at least one day, which CalcDailyRewardInfo needs when it
    // takes the table's last row.
    if (days.empty()) throw content::XmlReadError("rewards: no <reward>");
    return days;
  });
}

std::vector<Item> DailyRewards::ReadStarterPack(const std::string& text) {
  return ReadTable(StarterPackResource, text, [](pugi::xml_document& doc) {
    pugi::xml_node root = doc.child("items");
    if (!root) throw content::XmlReadError("no root element <items>");
    auto items = ReadItems(root);
    if (items.empty()) xml::FailElement(root, "no <item>");
    return items;
  });
}

// Only the text is cached, and it is loaded on first use. Each call parses it again and returns a
// new table, so callers may keep or change theirs freely.
std::vector<DailyRewards::DayRewards> DailyRewards::DailyTable() {
  if (dailyRewardsXml_.empty()) dailyRewardsXml_ = Resource(DailyRewardsResource);
  return ReadDailyRewards(dailyRewardsXml_);
}

// Returns true when a reward window was shown. Before the required level is done it leaves the
// login data untouched, so no run starts building up early.
bool DailyRewards::TryGiveDailyReward() {
  if (!saveManager_.IsLevelDone(DailyRewardLevelId)) return false;
  auto& login = player_.LoginData();
  const int64_t now = framework::TaskManager::CurrentTimestamp();
  const int64_t last = login.LastLoginTime();
  // The two midnights after the last login bound the day on which the run continues. With a last
  // login at 100000 they are 172800 and 259200: now = 150000 is still the same day and gives
  // nothing, 180000 continues the run, and 300000 breaks it.
  const int64_t firstMidnight = MidnightAfter(last, 1);
  const int64_t secondMidnight = MidnightAfter(last, 2);
  bool due = false;
  if (now > firstMidnight && now < secondMidnight) {
    Log()->info("{}", login.ToString());
    due = true;
  } else if (now > secondMidnight) {
    // The run is broken and starts again at day 1; the day itself is
    // counted once, when the reward is worked out.
    login.SetConsecutiveLoginDays(0);
    Log()->info("{}", login.ToString());
    due = true;
  }
  // Set even when no reward is due, and only after both midnights were worked out from the old
  // value.
  login.SetLastLoginTime(static_cast<int32_t>(now));
  if (!due) return false;
  // CalcDailyRewardInfo advances the run, so the event sent on the next line reports the new day
  // counts.
  displayer_.ShowDailyRewardWindow(CalcDailyRewardInfo());
  SendLoginAnalytics("daily_reward_dialog_shown");
  return true;
}

// Counts today's login and collects the rewards to show. It changes the login data, so it must run
// once per due day; a second call would count another login.
DailyRewards::DailyRewardInfo DailyRewards::CalcDailyRewardInfo() {
  const auto table = DailyTable();
  auto& login = player_.LoginData();
  login.IncLogins(static_cast<int32_t>(table.size()));
  const int32_t today = login.ConsecutiveLoginDays();
  // First day of the seven-day week that holds today. Day 7 gives 7 - 6 = 1, day 8 gives 8 - 0 =
  // 8, and day 9 gives 9 - 1 = 8, so on day 9 only day 8 is listed as previous.
  const int32_t weekStart = today - (today - 1) % DaysInWeek;
  DailyRewardInfo info;
  const DayRewards* todays = nullptr;
  for (const auto& day : table) {
    if (day.Day == today) {
      todays = &day;
      break;
    }
    if (day.Day >= weekStart && day.Day < today) info.PreviousRewards.push_back(day.Items);
  }
  if (!todays) todays = &table.back();
  // Copies the items, because `todays` points into the local table, which is gone after the
  // return.
  info.Rewards = todays->Items;
  return info;
}

void DailyRewards::GiveRewardAndUpdateLoginData(std::vector<Item> items) {
  player_.GrantDailyRewardItems(items);
  SaveLoginData();
}

void DailyRewards::SaveLoginData() { player_.LoginData().Save(); }

void DailyRewards::SendLoginAnalytics(const std::string& name) {
  AnalyticsBody body;
  body.emplace("Consecutive", static_cast<int64_t>(player_.LoginData().ConsecutiveLoginDays()));
  body.emplace("Total", static_cast<int64_t>(player_.LoginData().TotalLoginDays()));
  framework::ProjectUtilities::AddAnalyticsCommonData(&body, player_, saveManager_, false);
  AnalyticsHelper::GetInstance().EnqueueEvent(name, std::move(body));
}

void DailyRewards::SendAnalytics(const std::string& name) {
  AnalyticsBody body;
  framework::ProjectUtilities::AddAnalyticsCommonData(&body, player_, saveManager_, false);
  AnalyticsHelper::GetInstance().EnqueueEvent(name, std::move(body));
}

// A save without a starter pack record counts as not received, so the pack is due as soon as the
// level is done.
bool DailyRewards::IsStarterPackDue() const {
  const auto& pack = item_save::PlayerRecord(saveManager_).SStarterPackData;
  return !(pack && pack->StartingPackRecieved) && saveManager_.IsLevelDone(StarterPackLevelId);
}

void DailyRewards::TryGiveStarterPackToPlayer() {
  auto received = [this] {
    const auto& pack = item_save::PlayerRecord(saveManager_).SStarterPackData;
    return pack && pack->StartingPackRecieved;
  };
  if (!IsStarterPackDue()) return;
  if (starterPackXml_.empty()) starterPackXml_ = Resource(StarterPackResource);
  auto items = ReadStarterPack(starterPackXml_);
  displayer_.ShowGiftDialog(
      items, [this] { SendAnalytics("start_bundle_dialog_shown"); },
      [this, items, received]() mutable {
        // Checked again at the click, since the flag may have been set between showing the dialog
        // and claiming.
        if (received()) return;
        // The flag and the items reach the file in one write: a grant cut
        // short leaves the pack to be offered again.
        saveManager_.HoldSaves();
        auto& pack = item_save::PlayerRecord(saveManager_).SStarterPackData;
        // The record is optional and may not exist yet, so it is created before the flag is
        // written through it.
        if (!pack) pack = ::SaveData::SaveStarterPackData{};
        pack->StartingPackRecieved = true;
        player_.GrantStarterPackItems(items);
        saveManager_.Save();
        saveManager_.ReleaseSaves();
        SendAnalytics("start_bundle_dialog_pressed");
      });
}

// Joins the items of every table day before currentDay into one list. Unlike CalcDailyRewardInfo
// it isn't limited to the current week: for day 9 it takes days 1 to 8. A first day yields an
// empty list.
std::vector<Item> DailyRewards::GetPreviousRewards(int32_t currentDay) {
  std::vector<Item> items;
  for (const auto& day : DailyTable()) {
    if (day.Day == currentDay) break;
    if (day.Day < currentDay) items.insert(items.end(), day.Items.begin(), day.Items.end());
  }
  return items;
}
