#pragma once
// The save cipher's settings: the pass phrase, the offsets of the three
// pass-phrase key groups and the key group that takes four header bytes.
//
// Every installation must use the same values (a save written on one device
// reads on another), so the shipped default below is the one value; a
// configuration resource "Config/save_cipher" (JSON) may restate it, for
// example for a build that must read another game edition's saves.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct SaveCipherSettings {
  static constexpr std::size_t KeySize = 16;
  static constexpr std::size_t HeaderSize = 17;
  static constexpr std::size_t GroupSize = 4;
  static constexpr std::string_view ResourcePath = "Config/save_cipher";

  std::string PassPhrase;
  // Offsets of the three pass-phrase groups, in key order (the header group skipped).
  std::array<int32_t, 3> Offsets{};
  int32_t HeaderGroup = 0;      // 0..3
  int32_t HeaderByteStart = 0;  // first of the four header bytes, 0..13

  // The shared default every reader and writer of saves and bundle pictures uses.
  static const SaveCipherSettings& Default();

  // Keys: "pass_phrase", "offsets" (three integers), "header_group",
  // "header_byte_start"; a missing key keeps the default. Throws
  // std::invalid_argument for bad JSON or values.
  static SaveCipherSettings FromJson(std::string_view text);
  // The configuration resource when present and valid, else the default (a bad
  // resource is logged).
  static SaveCipherSettings Load();

  // Throws std::invalid_argument when a key byte would fall outside the phrase.
  void Validate() const;

  friend bool operator==(const SaveCipherSettings&, const SaveCipherSettings&) = default;
};
