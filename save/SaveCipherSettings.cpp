/*
 * Supplies the cipher's parameters, either built in or read from a JSON resource laid over the
 * built-in ones. Load reads the resource and hands its text to FromJson, which starts from
 * Default, replaces the members it finds and ends in Validate. Errors travel as
 * std::invalid_argument up to Load, which logs them and falls back to the default as a whole.
 */
#include "save/SaveCipherSettings.h"

#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/JsonInteger.h"
#include "engine/Log.h"
#include "engine/Resources.h"

const SaveCipherSettings& SaveCipherSettings::Default() {
  static const SaveCipherSettings settings = [] {
    SaveCipherSettings s;
    s.PassPhrase = "Tq7#Lm2!Rw9@Xc4$Vb6^Nz8&Hk3*Pj5(Gs1)Df0-Ya+Ue=Oi?Ml<Kr>Wq_Z";
    s.Offsets = {11, 29, 40};
    s.HeaderGroup = 1;
    s.HeaderByteStart = 9;
    return s;
  }();
  return settings;
}

void SaveCipherSettings::Validate() const {
  if (PassPhrase.empty()) throw std::invalid_argument("save cipher: empty pass phrase");
  for (unsigned char c : PassPhrase)
    if (c < 0x20 || c > 0x7e)
      throw std::invalid_argument("save cipher: the pass phrase must be printable ASCII");
  // Checked before the loop below: with a group outside 0..3 no group would be skipped, and the
  // fourth would read past the three offsets.
  if (HeaderGroup < 0 || HeaderGroup > 3)
    throw std::invalid_argument(fmt::format("save cipher: header group {} not in 0..3", HeaderGroup));
  // The start may be 13 at most: 13 + 4 = 17 just fits, 14 does not.
  if (HeaderByteStart < 0 || HeaderByteStart + static_cast<int>(GroupSize) > static_cast<int>(HeaderSize))
    throw std::invalid_argument(
        fmt::format("save cipher: header bytes from {} do not fit the header", HeaderByteStart));
  std::size_t slot = 0;
  for (int group = 0; group < 4; ++group) {
    if (group == HeaderGroup) continue;
    int32_t offset = Offsets[slot++];
    // A key group's four bytes sit in the phrase at their own key position plus the offset. With
    // the defaults, group 2 has offset 29 and takes characters 37 to 40. The sum is 64-bit so that
    // a huge offset from JSON cannot wrap and pass the check.
    int64_t first = int64_t{group} * 4 + offset;
    int64_t last = first + 3;
    if (offset < 0 || last >= static_cast<int64_t>(PassPhrase.size()))
      throw std::invalid_argument(fmt::format(
          "save cipher: offset {} of key group {} leaves the pass phrase of {} characters", offset,
          group, PassPhrase.size()));
  }
}

SaveCipherSettings SaveCipherSettings::FromJson(std::string_view text) {
  SaveCipherSettings s = Default();
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw std::invalid_argument(fmt::format("save cipher settings: {}", e.what()));
  }
  if (!j.is_object()) throw std::invalid_argument("save cipher settings: an object was expected");
  // An integer member out of range or not whole is a malformed file, not a
  // value to cast: 4294967307 and 11.9 are not 11.
  auto integer = [](const nlohmann::json& value, const std::string& member) {
    if (auto v = engine::JsonInteger<int32_t>(value)) return *v;
    throw std::invalid_argument(fmt::format("save cipher settings: \"{}\" must be {}, not {}", member,
                                            engine::JsonIntegerRange<int32_t>(), value.dump()));
  };
  // A wrong type for the phrase surfaces as a JSON exception and is rethrown as invalid_argument,
  // while the errors thrown by the integer helper pass through with their own text.
  try {
    if (j.contains("pass_phrase")) s.PassPhrase = j.at("pass_phrase").get<std::string>();
    if (j.contains("offsets")) {
      const auto& offsets = j.at("offsets");
      if (!offsets.is_array() || offsets.size() != 3)
        throw std::invalid_argument("save cipher settings: \"offsets\" must hold three integers");
      for (std::size_t i = 0; i < 3; ++i) s.Offsets[i] = integer(offsets[i], fmt::format("offsets[{}]", i));
    }
    if (j.contains("header_group")) s.HeaderGroup = integer(j.at("header_group"), "header_group");
    if (j.contains("header_byte_start")) s.HeaderByteStart = integer(j.at("header_byte_start"), "header_byte_start");
  } catch (const nlohmann::json::exception& e) {
    throw std::invalid_argument(fmt::format("save cipher settings: {}", e.what()));
  }
  // Last, because the members depend on each other: a header group of 0 instead of 1 hands the
  // first offset to group 1, moving its characters from 11..14 to 15..18.
  s.Validate();
  return s;
}

SaveCipherSettings SaveCipherSettings::Load() {
  auto text = engine::Resources::LoadText(ResourcePath);
  // An absent resource is the normal case and is not logged.
  if (!text) return Default();
  try {
    return FromJson(*text);
  } catch (const std::exception& e) {
    engine::Log::Get("save")->error("SaveCipherSettings: {}; the shared default is used", e.what());
    // One bad member discards the whole resource, so valid members are never mixed with defaults
    // after an error.
    return Default();
  }
}
