#pragma once
// Texts of the menu dialogs read by their id (messages 181-186, 190-192 of the
// language files).

#include <cstdint>

namespace menus {

inline constexpr int32_t SoundTextId = 181;
inline constexpr int32_t LanguageTextId = 182;
inline constexpr int32_t LaterTextId = 183;
inline constexpr int32_t CharacterTextId = 184;
inline constexpr int32_t EmotionTextId = 185;
inline constexpr int32_t ApplyTextId = 186;
inline constexpr int32_t OnTextId = 190;
inline constexpr int32_t OffTextId = 191;
inline constexpr int32_t ShareTextId = 192;
// Each language's name in itself, the same whatever the current language
// (so a player lost in a language reads their own), in the order ru, en, fr.
inline constexpr const char* LanguageOwnNames[3] = {"Русский", "English", "Français"};

}  // namespace menus
