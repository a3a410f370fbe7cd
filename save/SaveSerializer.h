#pragma once
// The save record's own binary encoding.
//
// A closed schema: only the game's record types can be read, each object
// carries its class name and every field its name and value kind, and a class
// name read from the bytes only selects among the types the field allows. The
// payload starts with a magic, the format version, the body length and a CRC32
// of the body, so damaged bytes are recognised before any record is built.
// Docs: docs/save.md.

#include <cstdint>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "save/SaveData.h"

namespace save_format {

inline constexpr uint16_t kFormatVersion = 1;
inline constexpr std::size_t kPayloadHeaderSize = 14;  // magic 4, version 2, length 4, crc 4

// The bytes do not hold a readable record.
class SaveFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes are a save of a later format version than this game reads: not
// damage, and never to be replaced by what this game would write.
class SaveVersionTooNewError : public SaveFormatError {
 public:
  SaveVersionTooNewError(uint16_t version, const std::string& message)
      : SaveFormatError(message), version_(version) {}
  uint16_t Version() const { return version_; }

 private:
  uint16_t version_;
};

struct SerializeOptions {
  // "Class.Field" names left out of the output, to make the files older
  // versions wrote (tests and tools only).
  std::set<std::string> omitFields;
};

std::vector<uint8_t> SerializeSaveData(const SaveData& data, const SerializeOptions& options = {});
// Throws SaveFormatError.
SaveData DeserializeSaveData(std::span<const uint8_t> payload);
// True when the payload's header, length and checksum hold (the body is not decoded).
bool HasIntactEnvelope(std::span<const uint8_t> payload);

uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace save_format
