/*
 * Encrypts and decrypts byte blocks by XOR with a repeating 16-byte key, and packs them into files
 * or square RGBA pictures. Twelve key bytes come from the pass phrase at construction; the other
 * four come from a random header stored in front of the data, so a reader rebuilds the key from
 * the block itself. Encrypting and decrypting both overwrite the shared header_ and key_, so calls
 * on one object must not overlap.
 */
#include "save/SaveCryptographer.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/AtomicFile.h"
#include "engine/render/RgbaPicture.h"

SaveCryptographer::SaveCryptographer(SaveCipherSettings settings)
    : settings_(std::move(settings)), random_(std::random_device{}()) {
  // Must precede the loop, which indexes the phrase without checks of its own.
  settings_.Validate();
  std::size_t slot = 0;
  for (std::size_t group = 0; group < 4; ++group) {
    if (static_cast<int32_t>(group) == settings_.HeaderGroup) continue;
    const int32_t offset = settings_.Offsets[slot++];
    for (std::size_t i = 0; i < 4; ++i) {
      std::size_t k = group * 4 + i;
      // With the default offset 29 for group 2, key byte 8 is phrase character 37. The header
      // group's bytes are left for SetHeaderGroup.
      key_[k] = static_cast<uint8_t>(settings_.PassPhrase[k + offset]);
    }
  }
}

// XOR is its own inverse, so this serves both directions. The output must hold at least as many
// bytes as the input.
void SaveCryptographer::XorWithKey(std::span<const uint8_t> in, std::span<uint8_t> out) const {
  static_assert(KeySize == 16);
  // Whole key blocks as two 64-bit words each: byte by byte, the possible
  // overlap of the key, the input and the output kept the loop narrow.
  uint64_t key[2];
  std::memcpy(key, key_.data(), KeySize);
  const uint8_t* src = in.data();
  uint8_t* dst = out.data();
  // For 40 bytes this is 32: two whole blocks go through the word loop, and the last 8 bytes use
  // key bytes 0 to 7.
  const std::size_t blocks = in.size() / KeySize * KeySize;
  for (std::size_t at = 0; at < blocks; at += KeySize) {
    uint64_t words[2];
    std::memcpy(words, src + at, KeySize);
    words[0] ^= key[0];
    words[1] ^= key[1];
    std::memcpy(dst + at, words, KeySize);
  }
  for (std::size_t i = blocks; i < in.size(); ++i) dst[i] = src[i] ^ key_[i - blocks];
}

// Call it after header_ is filled and before XorWithKey, or the data is combined with the previous
// block's key. By default, header bytes 9 to 12 become key bytes 4 to 7.
void SaveCryptographer::SetHeaderGroup() {
  const std::size_t first = static_cast<std::size_t>(settings_.HeaderGroup) * 4;
  for (std::size_t i = 0; i < 4; ++i)
    key_[first + i] = header_[static_cast<std::size_t>(settings_.HeaderByteStart) + i];
}

std::vector<uint8_t> SaveCryptographer::Encrypt(std::span<const uint8_t> inData) {
  // Drawn as int because the standard distribution does not accept 8-bit types; both bounds are
  // included.
  std::uniform_int_distribution<int> byte(HeaderByteMin, HeaderByteMax);
  for (auto& b : header_) b = static_cast<uint8_t>(byte(random_));
  SetHeaderGroup();
  std::vector<uint8_t> out(HeaderSize + inData.size());
  std::copy(header_.begin(), header_.end(), out.begin());
  XorWithKey(inData, std::span<uint8_t>(out).subspan(HeaderSize));
  return out;
}

std::optional<std::vector<uint8_t>> SaveCryptographer::Decrypt(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> out;
  if (!DecryptInto(bytes, out)) return std::nullopt;
  return out;
}

// True means only that a full header was present; whether the contents make sense is for the
// caller to judge. Exactly 17 bytes give an empty result, and fewer leave the output untouched.
// The output must not own the input bytes, since resizing could move them.
bool SaveCryptographer::DecryptInto(std::span<const uint8_t> bytes, std::vector<uint8_t>& out) {
  if (bytes.size() < HeaderSize) return false;
  std::copy(bytes.begin(), bytes.begin() + HeaderSize, header_.begin());
  SetHeaderGroup();
  out.resize(bytes.size() - HeaderSize);
  XorWithKey(bytes.subspan(HeaderSize), out);
  return true;
}

void SaveCryptographer::EncryptToBinaryFile(const std::filesystem::path& filePath,
                                            std::span<const uint8_t> inData) {
  auto bytes = Encrypt(inData);
  std::ofstream file(filePath, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this one test covers opening and
  // writing.
  if (!file) throw std::runtime_error(fmt::format("cannot write {}", filePath.string()));
}

std::optional<std::vector<uint8_t>> SaveCryptographer::DecryptFromBinaryFile(
    const std::filesystem::path& filePath) {
  auto text = engine::AtomicFile::Read(filePath);
  // An unreadable file and one shorter than the header give the same empty answer.
  if (!text) return std::nullopt;
  return Decrypt(std::span(reinterpret_cast<const uint8_t*>(text->data()), text->size()));
}

int SaveCryptographer::ContainerSide(std::size_t n) {
  // One pixel for the length and ceil(n / 4) for the block, in the smallest square.
  const std::size_t pixels = (n + 3) / 4 + 1;
  // For a block of 17 bytes, 5 pixels plus 1 for the length make 6, so the side is 3.
  std::size_t side = 1;
  while (side * side < pixels) ++side;
  return static_cast<int>(side);
}

std::vector<uint8_t> SaveCryptographer::EncryptToRawTextureData(std::string_view inText,
                                                                int& texSide) {
  auto block = Encrypt(std::span(reinterpret_cast<const uint8_t*>(inText.data()), inText.size()));
  const std::size_t n = block.size();
  // The length is stored in four bytes, highest first.
  if (n > 0xFFFFFFFFu) throw std::length_error("bundle text too large for its container");
  texSide = ContainerSide(n);
  std::vector<uint8_t> out(static_cast<std::size_t>(texSide) * texSide * 4);
  out[0] = static_cast<uint8_t>(n >> 24);
  out[1] = static_cast<uint8_t>(n >> 16);
  out[2] = static_cast<uint8_t>(n >> 8);
  out[3] = static_cast<uint8_t>(n);
  std::copy(block.begin(), block.end(), out.begin() + 4);
  // The block holds at least its 17-byte header, so n - 1 cannot wrap even for empty text.
  std::uniform_int_distribution<std::size_t> pick(0, n - 1);
  // Fills the unused tail with bytes picked from the block. For n = 17 and side 3 that is bytes 21
  // to 35 of 36; the stored length keeps readers out of them.
  for (std::size_t i = 4 + n; i < out.size(); ++i) out[i] = block[pick(random_)];
  return out;
}

std::optional<std::vector<uint8_t>> SaveCryptographer::DecryptFromImage(
    std::span<const uint8_t> rawTextureData) {
  if (rawTextureData.size() < 4) return std::nullopt;
  const uint64_t n = (uint64_t{rawTextureData[0]} << 24) | (uint64_t{rawTextureData[1]} << 16) |
                     (uint64_t{rawTextureData[2]} << 8) | uint64_t{rawTextureData[3]};
  // Subtracting is possible only because sizes below 4 have already returned. A length under 17
  // passes here and is refused by Decrypt.
  if (n > rawTextureData.size() - 4) return std::nullopt;
  return Decrypt(rawTextureData.subspan(4, static_cast<std::size_t>(n)));
}

void SaveCryptographer::EncryptToImageFile(const std::filesystem::path& filePath,
                                           std::string_view inText) {
  int side = 0;
  auto raw = EncryptToRawTextureData(inText, side);
  rgba_picture::WritePng(filePath, side, side, raw);
}
