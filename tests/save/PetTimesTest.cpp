// The pet's saved times grew from 32 to 64 bits: a save written with 32-bit
// times reads the same, and a time past 2038 survives a round trip.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "save/SaveData.h"
#include "save/SaveSerializer.h"

namespace {

using save_format::DeserializeSaveData;
using save_format::SerializeSaveData;

const std::filesystem::path kOldSave = std::filesystem::path(GAME_FIXTURES_DIR) / "save" / "pet_times_32bit.bin";

// The four times get offsets 1 to 4 from the base, so two swapped fields would show as wrong
// values. The casts take their type from the record's own fields, which lets the same helper
// compile with 32-bit and 64-bit times.
SaveData::PlayerPetData PetWithTimes(int64_t base) {
  SaveData::PlayerPetData pet;
  pet.HungryStartTime = static_cast<decltype(pet.HungryStartTime)>(base + 1);
  pet.SickStartTime = static_cast<decltype(pet.SickStartTime)>(base + 2);
  pet.SearchFinishedTime = static_cast<decltype(pet.PetRestFinishedTime)>(base + 3);
  pet.PetRestFinishedTime = static_cast<decltype(pet.PetRestFinishedTime)>(base + 4);
  return pet;
}

SaveData WithPet(const SaveData::PlayerPetData& pet) {
  SaveData data;
  data.SPlayerData.emplace();
  data.SPlayerData->PlayerPetData = pet;
  return data;
}

TEST(PetTimes, ASaveWithThirtyTwoBitTimesReadsTheSame) {
  // The fixture was written by the build that kept these times in 32 bits.
  if (std::getenv("GAME_WRITE_PET_FIXTURE")) {
    // The largest time here, 2'000'000'004, still fits below the 32-bit limit of 2'147'483'647.
    // The bytes take the field widths of the build that runs this, so writing them from a 64-bit
    // build would leave only a plain round trip to test.
    const auto bytes = SerializeSaveData(WithPet(PetWithTimes(2'000'000'000)));
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is opened again for reading.
    std::ofstream(kOldSave, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
  }
  std::ifstream in(kOldSave, std::ios::binary);
  ASSERT_TRUE(in) << kOldSave;
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const SaveData read = DeserializeSaveData(bytes);
  ASSERT_TRUE(read.SPlayerData && read.SPlayerData->PlayerPetData);
  const auto& pet = *read.SPlayerData->PlayerPetData;
  EXPECT_EQ(pet.HungryStartTime, 2'000'000'001);
  EXPECT_EQ(pet.SickStartTime, 2'000'000'002);
  EXPECT_EQ(pet.SearchFinishedTime, 2'000'000'003);
  EXPECT_EQ(pet.PetRestFinishedTime, 2'000'000'004);
}

// Cut to 32 signed bits, 4'102'444'801 would come back as -192'522'495, so a narrow step in either
// the writer or the reader fails here.
TEST(PetTimes, TimesPast2038SurviveARoundTrip) {
  const int64_t later = 4'102'444'800;  // 2100-01-01
  const auto pet = PetWithTimes(later);
  const SaveData read = DeserializeSaveData(SerializeSaveData(WithPet(pet)));
  ASSERT_TRUE(read.SPlayerData && read.SPlayerData->PlayerPetData);
  EXPECT_EQ(read.SPlayerData->PlayerPetData->HungryStartTime, later + 1);
  EXPECT_EQ(read.SPlayerData->PlayerPetData->PetRestFinishedTime, later + 4);
}

}  // namespace
