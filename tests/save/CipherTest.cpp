/*
 * Pins down the bytes of an encrypted save: a 17-byte header that varies from write to write, then
 * the payload XORed with a repeating 16-byte key. Three groups of four key bytes come from the
 * pass phrase and one from the header, so a reader with the same settings can rebuild the key from
 * the bytes alone. The container tests wrap such a block in square image data with a length in
 * front. The remaining tests cover the settings parser, which must refuse values that do not fit
 * instead of converting them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <numeric>
#include <string>

#include "save/SaveCryptographer.h"
#include "save/SaveSerializer.h"
#include "SaveTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Counts up from start, which makes each byte's position recognisable; values wrap to 0 after 255.
std::vector<uint8_t> Bytes(std::size_t n, uint8_t start = 0) {
  std::vector<uint8_t> v(n);
  std::iota(v.begin(), v.end(), start);
  return v;
}

// Offsets are used up in order by the groups that are not the header group. With HeaderGroup 2,
// the third offset therefore belongs to group 3, key bytes 12 to 15.
TEST(SaveCipher, KeyTakesPassPhraseGroupsAndHeaderGroup) {
  SaveCipherSettings s;
  s.PassPhrase = std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456");  // 59
  s.Offsets = {1, 2, 3};
  s.HeaderGroup = 2;
  s.HeaderByteStart = 5;
  SaveCryptographer crypto(s);
  // Encrypting sets the key for this write, so Key() is read afterwards; an empty payload is
  // enough.
  auto out = crypto.Encrypt(Bytes(0));
  const auto& key = crypto.Key();
  // Group 0 offset 1, group 1 offset 2, group 3 offset 3.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(key[k], s.PassPhrase[k + 1]);
  // The offset is added to the position in the key, not in the group: bytes 4 to 7 take phrase
  // positions 6 to 9, "GHIJ".
  for (int k = 4; k < 8; ++k) EXPECT_EQ(key[k], s.PassPhrase[k + 2]);
  for (int k = 12; k < 16; ++k) EXPECT_EQ(key[k], s.PassPhrase[k + 3]);
  // HeaderByteStart 5 picks header bytes 5 to 8 for the group.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(key[8 + i], out[5 + i]);
}

TEST(SaveCipher, HeaderBytesAreInRangeAndPayloadUsesKeyCyclically) {
  SaveCryptographer crypto(SaveCipherSettings::Default());
  const auto plain = Bytes(40, 7);
  const auto out = crypto.Encrypt(plain);
  ASSERT_EQ(out.size(), 17u + 40u);
  for (int i = 0; i < 17; ++i) {
    EXPECT_GE(out[i], 20);
    EXPECT_LE(out[i], 249);
  }
  const auto& key = crypto.Key();
  // Forty bytes run through the key two and a half times; payload byte 16 meets key[0] again.
  for (std::size_t i = 0; i < 40; ++i) EXPECT_EQ(out[17 + i], plain[i] ^ key[i % 16]) << i;
}

// The payloads differ although the text is the same, because part of the key comes from the new
// header.
TEST(SaveCipher, TwoWritesDifferInHeaderAndPayloadAndBothReadBack) {
  save_test::ScopedClock clock;
  SaveCryptographer crypto(SaveCipherSettings::Default());
  const auto payload = save_format::SerializeSaveData(save_test::FullRecord());
  const auto a = crypto.Encrypt(payload);
  const auto b = crypto.Encrypt(payload);
  EXPECT_FALSE(std::equal(a.begin(), a.begin() + 17, b.begin()));
  EXPECT_FALSE(std::equal(a.begin() + 17, a.end(), b.begin() + 17));
  // A separate object has no key left over from writing, so it must derive each one from the
  // header it reads.
  SaveCryptographer reader(SaveCipherSettings::Default());
  EXPECT_TRUE(save_format::DeserializeSaveData(*reader.Decrypt(a)) == save_test::FullRecord());
  EXPECT_TRUE(save_format::DeserializeSaveData(*reader.Decrypt(b)) == save_test::FullRecord());
}

// Fewer than 17 bytes cannot hold the header and give no value. Exactly 17 give a present but
// empty payload, which the deserializer then refuses.
TEST(SaveCipher, ShortInputsGiveNoPayloadAndHeaderOnlyGivesEmpty) {
  SaveCryptographer crypto(SaveCipherSettings::Default());
  for (std::size_t n = 0; n < 17; ++n) EXPECT_FALSE(crypto.Decrypt(Bytes(n, 30)).has_value()) << n;
  auto exact = crypto.Decrypt(Bytes(17, 30));
  ASSERT_TRUE(exact.has_value());
  EXPECT_TRUE(exact->empty());
  EXPECT_THROW(save_format::DeserializeSaveData(*exact), save_format::SaveFormatError);
}

TEST(SaveCipher, OtherSettingsCannotReadTheBytes) {
  save_test::ScopedClock clock;
  SaveCipherSettings other = SaveCipherSettings::Default();
  // Moving one offset changes one key group. Decrypt still returns a payload, and the wrong key
  // shows only when the deserializer meets the garbled text.
  other.Offsets[0] += 1;
  const auto bytes = SaveCryptographer(SaveCipherSettings::Default()).Encrypt(save_format::SerializeSaveData(SaveData{}));
  auto payload = SaveCryptographer(other).Decrypt(bytes);
  ASSERT_TRUE(payload.has_value());
  EXPECT_THROW(save_format::DeserializeSaveData(*payload), save_format::SaveFormatError);
}

// The side is that of the smallest square of 4-byte pixels holding a 4-byte length and n bytes.
// For 32 that is 36 bytes, 9 pixels, side 3; one byte more needs a tenth pixel and side 4.
TEST(SaveCipher, ContainerSizes) {
  struct Case {
    std::size_t n;
    int side;
  };
  for (const Case c : {Case{32, 3}, Case{33, 4}, Case{100, 6}, Case{17, 3}, Case{1, 2}}) {
    EXPECT_EQ(SaveCryptographer::ContainerSide(c.n), c.side) << c.n;
  }
}

TEST(SaveCipher, ContainerCarriesLengthBlockAndPaddingFromTheBlock) {
  SaveCryptographer crypto(SaveCipherSettings::Default());
  // The first size fills its 36 bytes exactly and has no padding; the others leave 27 and 40 bytes
  // to pad.
  for (std::size_t textLength : {15u, 16u, 83u}) {  // blocks of 32, 33 and 100 bytes
    SCOPED_TRACE(textLength);
    const std::string text(textLength, 'x');
    int side = 0;
    const auto raw = crypto.EncryptToRawTextureData(text, side);
    const std::size_t n = textLength + 17;
    EXPECT_EQ(side, SaveCryptographer::ContainerSide(n));
    ASSERT_EQ(raw.size(), static_cast<std::size_t>(4 * side * side));
    // The length is stored high byte first and counts the encrypted block with its header, not the
    // text.
    EXPECT_EQ((raw[0] << 24) | (raw[1] << 16) | (raw[2] << 8) | raw[3], static_cast<int>(n));
    const std::vector<uint8_t> block(raw.begin() + 4, raw.begin() + 4 + n);
    for (std::size_t i = 4 + n; i < raw.size(); ++i)
      EXPECT_NE(std::find(block.begin(), block.end(), raw[i]), block.end()) << i;
    // The reader gets the padding too and must cut it off by the length.
    auto back = crypto.DecryptFromImage(raw);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(std::string(back->begin(), back->end()), text);
  }
}

TEST(SaveCipher, ContainerWithTooLongLengthPrefixGivesNothing) {
  SaveCryptographer crypto(SaveCipherSettings::Default());
  int side = 0;
  auto raw = crypto.EncryptToRawTextureData("{}", side);
  // The block is 19 bytes long, so the prefix now reads 0x7f000013: still positive as a signed
  // int, but far beyond the 36 bytes present.
  raw[0] = 0x7f;
  EXPECT_FALSE(crypto.DecryptFromImage(raw).has_value());
  // Two bytes are too few even for the prefix.
  EXPECT_FALSE(crypto.DecryptFromImage(std::vector<uint8_t>{0, 0}).has_value());
}

// Members absent from the JSON keep their defaults, while one bad member makes the whole text
// fail. Groups run from 0 to 3, and a header start of 14 would need bytes 14 to 17, one past the
// header.
TEST(SaveCipherSettings, JsonOverridesAndValidation) {
  auto s = SaveCipherSettings::FromJson(R"({"offsets": [0, 1, 2], "header_group": 0})");
  EXPECT_EQ(s.PassPhrase, SaveCipherSettings::Default().PassPhrase);
  EXPECT_EQ(s.Offsets, (std::array<int32_t, 3>{0, 1, 2}));
  EXPECT_EQ(s.HeaderGroup, 0);
  EXPECT_EQ(s.HeaderByteStart, SaveCipherSettings::Default().HeaderByteStart);
  const char* bad[] = {
      "not json",
      "[1, 2]",
      R"({"offsets": [1, 2]})",
      R"({"offsets": [0, 0, 100]})",
      R"({"header_group": 4})",
      R"({"header_byte_start": 14})",
      R"({"pass_phrase": "short"})",
      R"({"pass_phrase": 5})",
  };
  for (const char* text : bad) EXPECT_THROW(SaveCipherSettings::FromJson(text), std::invalid_argument) << text;
}

// Integer members out of range or not whole: each would have been cast to a
// valid setting (4294967297 and 1.9 to header group 1) or been undefined.
struct IntegerMemberCase {
  const char* json;
  // The name expected in the message; for an array element it includes the index.
  const char* member;
};
class CipherIntegerMembers : public ::testing::TestWithParam<IntegerMemberCase> {};

TEST_P(CipherIntegerMembers, AreRefusedWithTheMemberNamed) {
  // Caught by hand because the message is checked as well as the type.
  try {
    SaveCipherSettings::FromJson(GetParam().json);
    ADD_FAILURE() << GetParam().json << " was read";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find(std::string("\"") + GetParam().member + "\" must be a whole number"),
              std::string::npos)
        << e.what();
  }
}

// The large values hide a valid one in their low 32 bits: 4294967305 is 2^32 + 9 and 4294967336 is
// 2^32 + 40, so a narrowing cast would accept them.
INSTANTIATE_TEST_SUITE_P(
    Cases, CipherIntegerMembers,
    ::testing::Values(IntegerMemberCase{R"({"header_group": 4294967297})", "header_group"},
                      IntegerMemberCase{R"({"header_group": -4294967295})", "header_group"},
                      IntegerMemberCase{R"({"header_group": 1.9})", "header_group"},
                      IntegerMemberCase{R"({"header_group": 18446744073709551617})", "header_group"},
                      IntegerMemberCase{R"({"header_group": 1e300})", "header_group"},
                      IntegerMemberCase{R"({"header_byte_start": 4294967305})", "header_byte_start"},
                      IntegerMemberCase{R"({"offsets": [11, 29, 4294967336]})", "offsets[2]"},
                      IntegerMemberCase{R"({"offsets": [11.5, 29, 40]})", "offsets[0]"},
                      IntegerMemberCase{R"({"offsets": [11, true, 40]})", "offsets[1]"}),
    [](const auto& info) { return test_support::CaseName(info.index, info.param.json); });

// The value decides, not the spelling: 1.0 and 9e0 are whole, unlike 1.9 above.
TEST(SaveCipherSettings, WholeNumbersWrittenWithAPointStillRead) {
  auto s = SaveCipherSettings::FromJson(R"({"header_group": 1.0, "header_byte_start": 9e0})");
  EXPECT_EQ(s.HeaderGroup, 1);
  EXPECT_EQ(s.HeaderByteStart, 9);
}

// Changing the default settings or the fixture alone fails here; the two must change together.
TEST(SaveCipherSettings, TheFixtureFileStatesTheSharedDefault) {
  std::ifstream file(std::string(GAME_FIXTURES_DIR) + "/save/save_cipher.json");
  ASSERT_TRUE(file.good());
  std::string json((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(SaveCipherSettings::FromJson(json) == SaveCipherSettings::Default());
}

}  // namespace
