#include "SaveTestSupport.h"

namespace save_test {

SaveData FullRecord() {
  SaveData d;
  d.PreviousVersion = 42;
  d.PreviousMetaProcessRequired = true;
  d.LastZoneId = 3;
  d.LastLevelId = 30004;
  {
    auto zone = SaveData::SaveZoneData::New();
    zone.IsExplored = true;
    zone.IsDone = true;
    auto level = SaveData::SaveLevelData::New(30004);
    level.MaxScore = 12345;
    level.Stages = 3;
    level.IsDone = true;
    SaveData::SavePartData part{7, SaveTable<ShapeType, int32_t>{}};
    part.TypeToGlobalLootCount->try_emplace(ShapeType::Timber, 11);
    part.TypeToGlobalLootCount->try_emplace(ShapeType::Gold, 2);
    level.PartIdToSPartData->try_emplace(7, part);
    zone.LevelIdToSLevelData->try_emplace(30004, level);
    d.ZoneIdToSZoneData->try_emplace(3, zone);
    d.ZoneIdToSZoneData->try_emplace(1, SaveData::SaveZoneData::New());
  }
  auto& p = *d.SPlayerData;
  p.PlayerName = "Ann \xC3\xA9";
  p.RegenTimeStart = 100;
  p.LastSaveTime = 200;
  p.Crystals = 55;
  p.Lives = 4;
  p.MaxLives = 6;
  p.CollectedStars = 77;
  p.ToolsData->try_emplace(ToolsManager::ToolType::Net, 2);
  p.SuperBundlesData->try_emplace(SuperBundleType::RailsXPropeller, 1);
  p.BoostsData->try_emplace(BoostsManager::BoostType::Dynamite, 9);
  p.ResourcesData->try_emplace(ShapeType::Brick, 40);
  p.StuffData->try_emplace(ItemType::MovesPack_10, 3);
  p.SQuestData = SaveData::SaveQuestData{2, 5, true, false, true};
  p.EventsComplete->try_emplace(IngameEventType::Chest, SaveData::SaveEventsData{IngameEventType::Chest, std::vector<int32_t>{1, 4}});
  p.CurrentEventsStatus->try_emplace(
      IngameEventType::Dog, SaveData::SaveEventPartData{IngameEventType::Dog, 2, std::vector<int64_t>{10, 10001}, 3, 2, 999});
  p.SStarterPackData = SaveData::SaveStarterPackData{true};
  p.PlayerLoginData = SaveData::PlayerLoginData{5000, 3, 10};
  p.SPlayerCreatedFlag = SaveData::PlayerCreatedFlag{true};
  p.RoomSlotsData->try_emplace(RoomObjectSlotType::Room1Bed, 1);
  p.RoomDecorationData->try_emplace(RoomObjectSlotType::Room1Bed, RoomObjectType::ColorfulBed);
  p.RoomObjectsData->try_emplace(RoomObjectType::Globe, 1);
  p.PetSkinsData->try_emplace(PetSkinType::Leperchaun, 1);
  auto& pet = *p.PlayerPetData;
  pet.Name = "Rex";
  pet.HungryStartTime = 1;
  pet.SickStartTime = 2;
  pet.SelectedSkin = PetSkinType::Artist;
  pet.IsPetTutorialDone = true;
  pet.IsSkinTutorialDone = std::nullopt;
  pet.IsDecorTutorialDone = true;
  pet.NewSkins = std::vector<PetSkinType>{PetSkinType::Shaman, PetSkinType::TheKing};
  pet.NewSlotsAvailable = true;
  pet.PreviousState = PetState::PetStatus::Sick;
  pet.SearchFinishedTime = 3000;
  pet.PetRestFinishedTime = 4000;
  pet.FoundTreasureChestID = 8;
  pet.TreasureChestIdToWeight->try_emplace(1, 10);
  pet.TreasureChestIdToWeight->try_emplace(2, 20);
  d.SSettingsData->SoundMute = true;
  d.SAccountData->AccountId = "acc-1";
  d.SAdvertisementsData->PlacementToLastShowAdDateTicks->try_emplace(AdPlacement::LifeVideo, 638000000000000000LL);
  d.SPlayerAnalyticsData->SMetricsLastTutorialStep = SaveData::MetricsLastTutorialStep{17};
  {
    AnalyticsEventData event;
    event.EventName = "level_started";
    event.BinaryTimestamp = (int64_t{1} << 62) | 638000000000000000LL;
    event.Body.emplace();
    event.Body->try_emplace("level", int32_t{12});
    event.Body->try_emplace("ticks", int64_t{1} << 40);
    event.Body->try_emplace("ratio", 0.25);
    event.Body->try_emplace("first", true);
    event.Body->try_emplace("name", std::string("zone"));
    event.Body->try_emplace("placement", MakeAnalyticsEnumValue(AdPlacement::LevelMenuTV));
    event.Body->try_emplace("items", std::vector<Item>{Item(ItemType::Crystal, std::nullopt, 5)});
    event.Body->try_emplace("ids", std::vector<std::string>{"a", "b"});
    event.Body->try_emplace("none", std::monostate{});
    std::vector<AnalyticsEventData> queue{event, event};
    (*queue[1].Body)["level"] = int32_t{13};
    d.SPlayerAnalyticsData->AnalyticsEventDataQueues->try_emplace(AnalyticManagerType::Stream, queue);
    d.SPlayerAnalyticsData->AnalyticsEventDataQueues->try_emplace(AnalyticManagerType::Backend, std::vector<AnalyticsEventData>{});
    d.SPlayerAnalyticsData->AnalyticsEventDatas->push_back({event, {AnalyticManagerType::Metrics}});
  }
  d.SGameStats->LevelsAttempts->try_emplace(5, 3);
  d.SGameStats->LevelsTriesBeforeWin->try_emplace(5, 2);
  d.SGameStats->LevelsPassHistory->History = std::vector<bool>{true, false, false};
  d.ItemDataRawTextureData = std::vector<uint8_t>{0, 1, 2, 250, 255};
  {
    auto& journal = *d.SPlayerInventoryEventData;
    journal.LastEventId = 4000000000u;
    journal.LastSynchronizeTicks = 17000000000000000LL;
    InventoryEvent event;
    event.Id = 12;
    event.Type = InventoryEventType::GrantChest;
    event.Time = 638000000000000001LL;
    PlayerGameInfo info;
    info.Items = std::vector<Item>{Item(ItemType::Boost, "AddMoves", 2)};
    info.CollectedStars = 9;
    info.EventsInfo = PlayerEventsInfo{std::vector<PlayerCompletedEventInfo>{{IngameEventType::Chest, std::vector<int32_t>{3}}},
                                       std::vector<PlayerCurrentEventInfo>{{IngameEventType::Chest, 1, std::vector<int64_t>{5}}}};
    info.ExploredInfo = PlayerExploredInfo{1, 10005, 6};
    event.PlayerGameInfo = info;
    InventoryEventData data;
    ChestsManager::ChestInfo chest;
    chest.Id = 3;
    chest.StartLevelId = 10;
    chest.CanBeMultiplied = false;
    data.Data = chest;
    data.Items = std::vector<Item>{Item(ItemType::Crystal, std::nullopt, 10)};
    data.SplitNumber = 1;
    data.SplitCount = 2;
    data.ExecuteUpdatePlayerDataRequestCount = 3;
    data.ExecuteRequestCount = 4;
    data.ExecuteItemCount = 5;
    event.Data = data;
    journal.Events->push_back(event);
    InventoryEvent second = event;
    second.Id = 13;
    second.Type = InventoryEventType::GrantAdv;
    second.Data->Data = AdPlacement::MovesPackVideo;
    journal.Events->push_back(second);
    InventoryEvent third = event;
    third.Type = InventoryEventType::RevokeReset;
    third.Data->Data = std::vector<std::string>{"inst-1", "inst-2"};
    third.PlayerGameInfo.reset();
    journal.Events->push_back(third);
    InventoryEvent fourth = event;
    fourth.Type = InventoryEventType::PurchaseIngame;
    fourth.Data->Data = Item(ItemType::Crystal, std::nullopt, 30);
    journal.Events->push_back(fourth);
    InventoryEvent fifth = event;
    fifth.Type = InventoryEventType::ConsumeLevel;
    fifth.Data->Data = int64_t{17};
    journal.Events->push_back(fifth);
  }
  d.DeviceId = "device-xyz";
  d.SPlayerABData->RateAppDialogType = "Molly";
  return d;
}

}  // namespace save_test
