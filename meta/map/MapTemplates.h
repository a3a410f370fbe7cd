#pragma once
// The map's object templates as their designer lays them out: the zone maps
// with their level slots, the level widgets of each kind, stars, numbers,
// crowns, story pictures and the two guides. Laid out on the 720-wide
// portrait canvas.

#include "engine/Math.h"

namespace map {

struct MapTemplates {
  static constexpr const char* ValleyMap = "Prefabs/zone_map_valley";
  // The coast's map: a longer road over its own ground.
  static constexpr const char* CoastMap = "Prefabs/zone_map_coast";
  // The peaks' map: a taller climb with a slot for each of its twenty levels and two kings.
  static constexpr const char* PeaksMap = "Prefabs/zone_map_peaks";
  static constexpr const char* Houseless = "Prefabs/map_level_houseless";
  static constexpr const char* HouseExplore = "Prefabs/map_level_house_explore";
  static constexpr const char* HouseDone = "Prefabs/map_level_house_done";
  static constexpr const char* KingExplore = "Prefabs/map_level_king_explore";
  static constexpr const char* KingDone = "Prefabs/map_level_king_done";
  static constexpr const char* StarsPanel = "Prefabs/map_stars_panel";
  static constexpr const char* HouseStarsPanel = "Prefabs/map_house_stars_panel";
  static constexpr const char* Star = "Prefabs/map_star";
  static constexpr const char* LevelNumber = "Prefabs/map_level_number";
  static constexpr const char* PlotImage = "Prefabs/map_plot_image";
  static constexpr const char* CrownFull = "Prefabs/map_crown_full";
  static constexpr const char* CrownEmpty = "Prefabs/map_crown_empty";
  static constexpr const char* CrownCollect = "Prefabs/map_crown_collect";
  static constexpr const char* CrownSlice = "Prefabs/map_crown_slice";
  static constexpr const char* CrownShape = "Prefabs/map_crown_shape";
  static constexpr const char* GuideDicky = "Prefabs/level_menu_ui_guide_Dicky";
  static constexpr const char* GuideBalloon = "Prefabs/level_menu_ui_guide_Balloon";

  // The valley's map: its size and where its level slots are (map-local, from
  // the bottom centre).
  static constexpr float ValleyWidth = 720;
  static constexpr float ValleyHeight = 2700;
  static constexpr float ValleyStartScrollLength = 40;
  static constexpr float ValleyEndScrollLength = 60;
  static constexpr engine::Vector2 ValleySlots[] = {{-150, 260},  {120, 450},  {-110, 650}, {150, 850},
                                                    {-60, 1050},  {170, 1250}, {-120, 1470}, {130, 1690},
                                                    {-140, 1890}, {100, 2090}, {-150, 2340}, {150, 2440}};

  // The coast's map: twenty levels up a winding road, then its two king levels side by side.
  static constexpr float CoastHeight = 4760;
  static constexpr engine::Vector2 CoastSlots[] = {
      {-150, 260},  {120, 465},  {-110, 670},  {150, 875},  {-60, 1080}, {170, 1285}, {-120, 1490},
      {130, 1695},  {-140, 1900}, {100, 2105}, {-160, 2310}, {90, 2515}, {-100, 2720}, {160, 2925},
      {-40, 3130},  {150, 3335}, {-150, 3540}, {110, 3745}, {-120, 3950}, {140, 4155}, {-150, 4400},
      {150, 4500}};
  // The peaks: the road winds up from slot to slot; the last two are the kings'.
  static constexpr float PeaksHeight = 4600;
  static constexpr engine::Vector2 PeaksSlots[] = {
      {-150, 240},  {110, 420},   {-90, 610},   {160, 800},   {-40, 990},   {-190, 1170}, {60, 1340},  {200, 1520},
      {-20, 1700},  {-180, 1880}, {80, 2060},   {190, 2250},  {-60, 2430},  {-200, 2610}, {30, 2790}, {180, 2970},
      {-40, 3150},  {-190, 3330}, {70, 3510},   {170, 3700},  {-140, 3980}, {140, 4100}};

  // Registers every template once.
  static void RegisterAll();
};

}  // namespace map
