#pragma once
// The save file cipher: 17 random header bytes, then the payload XORed with a
// repeating 16-byte key made of three pass-phrase groups and one group of four
// header bytes. The same cipher protects the shop bundle picture, whose raw
// pixels carry a length prefix, the enciphered JSON and random padding.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "save/SaveCipherSettings.h"

class SaveCryptographer {
 public:
  static constexpr std::size_t HeaderSize = SaveCipherSettings::HeaderSize;
  static constexpr std::size_t KeySize = SaveCipherSettings::KeySize;
  static constexpr uint8_t HeaderByteMin = 20;
  static constexpr uint8_t HeaderByteMax = 249;

  // Throws std::invalid_argument for settings that do not form a key.
  explicit SaveCryptographer(SaveCipherSettings settings = SaveCipherSettings::Load());

  // A new header, then the enciphered bytes.
  std::vector<uint8_t> Encrypt(std::span<const uint8_t> inData);
  // The payload; none when the input is shorter than the header.
  std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> bytes);
  // Decrypt into a buffer the caller keeps (its room is reused); false when
  // the input is shorter than the header.
  bool DecryptInto(std::span<const uint8_t> bytes, std::vector<uint8_t>& out);

  void EncryptToBinaryFile(const std::filesystem::path& filePath, std::span<const uint8_t> inData);
  std::optional<std::vector<uint8_t>> DecryptFromBinaryFile(const std::filesystem::path& filePath);

  // The bundle container of a text: 4·side² bytes.
  std::vector<uint8_t> EncryptToRawTextureData(std::string_view inText, int& texSide);
  // The deciphered text; none when the length prefix does not fit the data.
  std::optional<std::vector<uint8_t>> DecryptFromImage(std::span<const uint8_t> rawTextureData);
  // Writes the container as a side × side RGBA PNG. Throws std::runtime_error.
  void EncryptToImageFile(const std::filesystem::path& filePath, std::string_view inText);

  // Side of the square picture that holds an enciphered block of n bytes.
  static int ContainerSide(std::size_t n);

  void Seed(uint64_t seed) { random_.seed(seed); }
  const std::array<uint8_t, KeySize>& Key() const { return key_; }
  const std::array<uint8_t, HeaderSize>& Header() const { return header_; }
  const SaveCipherSettings& Settings() const { return settings_; }

 private:
  void SetHeaderGroup();
  void XorWithKey(std::span<const uint8_t> in, std::span<uint8_t> out) const;

  SaveCipherSettings settings_;
  std::array<uint8_t, HeaderSize> header_{};
  std::array<uint8_t, KeySize> key_{};
  std::mt19937_64 random_;
};
