#pragma once
// The part containers of the pet's view (built by the pet scene), the names
// a skin node may give.

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 5> PetPartNames{"Tail", "Body", "LeftEar", "RightEar", "Head"};
