#pragma once
// Guard tags of the level part sections (also carried by the content errors
// the sections raise).

namespace content::level_sections {

inline constexpr const char* kEffectsTag = "Effects";
inline constexpr const char* kFortuneDataTag = "FortuneData";
inline constexpr const char* kShapesGenerateDataTag = "ShapesGenerateData";
inline constexpr const char* kSettingShapesTag = "SettingShapes";
inline constexpr const char* kDiggedObjectsTag = "DiggedObjects";
inline constexpr const char* kPopupDataTag = "PopupData";

}  // namespace content::level_sections
