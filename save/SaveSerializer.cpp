/*
 * Turns a SaveData record into a byte payload and back. The payload is a header with magic,
 * version, length and checksum, then a table of names, then one tagged tree of values. The Schema
 * specialisations list the fields of each record type once, and the Writer, the Reader and the
 * field-name tables walk that same list, so the two directions cannot disagree about a record's
 * fields. Records and fields are stored by name index, which lets the Reader skip names it does
 * not know and leave fields the bytes lack at their starting value. Reading goes envelope first,
 * name table second, root record last, and a failure on the way is thrown and ends the whole read.
 */
#include "save/SaveSerializer.h"

#include <algorithm>
#include <bit>
#include <array>
#include <atomic>
#include <concepts>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include <fmt/format.h>

#include "board/ShapeType.h"

namespace save_format {
namespace {

// ---- value kinds ---------------------------------------------------------------

enum class Kind : uint8_t {
  // These numbers are the tag bytes inside stored saves. Changing or reusing one makes existing
  // saves decode wrongly, so a new kind takes the next free number.
  Null = 0,
  False = 1,
  True = 2,
  Int32 = 3,
  Int64 = 4,
  UInt32 = 5,
  Single = 6,
  Double = 7,
  String = 8,
  Bytes = 9,
  Enum = 10,
  List = 11,
  Map = 12,
  Object = 13,
};
// Tag() refuses bytes above this, so it has to follow when a kind is appended to the enumeration.
constexpr uint8_t kLastKind = static_cast<uint8_t>(Kind::Object);
constexpr std::array<uint8_t, 4> kMagic = {'G', 'S', 'A', 'V'};
// Bounds the recursion of Reader::Value and Reader::Skip, which share one counter, so that damaged
// bytes fail with an error instead of exhausting the stack.
constexpr int kMaxDepth = 48;
// A count is bounded by the bytes left, not by the memory one element takes:
// room is made ahead for at most this many, the rest as elements arrive.
constexpr std::size_t kMaxReserve = 1024;
// Negative, so that it cannot equal a field position, which counts from 0.
constexpr int16_t kNoField = -1;

[[noreturn]] void Fail(const std::string& message) { throw SaveFormatError(message); }

// The low seven bits of each of eight bytes, packed together (56 bits).
constexpr uint64_t Compact7(uint64_t x) {
  // Drops the continuation bit of each byte, then closes the gaps in three rounds: eight groups of
  // 7 bits become four of 14, two of 28 and one of 56. For the bytes AC 02 the word is 0x02AC, the
  // mask leaves 0x022C, and the first round gives 0x100 | 0x2C = 300.
  x &= 0x7f7f7f7f7f7f7f7fULL;
  x = ((x & 0x7f007f007f007f00ULL) >> 1) | (x & 0x007f007f007f007fULL);
  x = ((x & 0x3fff00003fff0000ULL) >> 2) | (x & 0x00003fff00003fffULL);
  return ((x & 0x0fffffff00000000ULL) >> 4) | (x & 0x000000000fffffffULL);
}
// Checks at compile time that the lowest byte supplies the lowest seven bits, the order in which
// Writer::VarU emits them.
static_assert(Compact7(0x0102030405060708ULL) ==
              ((1ULL << 49) | (2ULL << 42) | (3ULL << 35) | (4ULL << 28) | (5ULL << 21) | (6ULL << 14) | (7ULL << 7) | 8));

constexpr uint64_t LittleEndian(uint64_t v) {
  // A word copied from memory must have the first stored byte in its lowest bits. The search for
  // the stop bit and Compact7 both count from there, so big-endian machines swap.
  if constexpr (std::endian::native == std::endian::big) return __builtin_bswap64(v);
  return v;
}
// Kept out of line so that the checks on the reading path stay small.
template <typename... A>
[[noreturn, gnu::cold, gnu::noinline]] void Failf(fmt::format_string<A...> format, A&&... args) {
  Fail(fmt::format(format, std::forward<A>(args)...));
}

// ---- schema ----------------------------------------------------------------------

template <typename T>
struct Schema;

// The primary Schema template is declared but not defined, so a type counts as a record exactly
// when a SAVE_SCHEMA block exists for it.
template <typename T>
concept Record = requires { Schema<T>::Name; };

// Opens the specialisation and leaves off at the head of Each, so the braces that follow the macro
// are the body of Each. R is deduced because the Writer passes a const record and the Reader a
// mutable one.
#define SAVE_SCHEMA(Type, ClassName)                           \
  template <>                                                  \
  struct Schema<Type> {                                        \
    static constexpr std::string_view Name = ClassName;        \
    template <typename R, typename F>                          \
    static void Each(R& r, F&& f)
// Closes the struct opened by SAVE_SCHEMA. Whatever stands between the body of Each and this macro
// becomes a member of the Schema, which is how a KeepsDefaults flag is added.
#define SAVE_SCHEMA_END \
  }                     \
  ;

// The strings are the stored identity of a field, here and in the blocks below. Lines may be
// reordered freely, since reading matches by name, but a changed string makes the reader skip the
// value in existing saves. A member without a line here is neither written nor read.
SAVE_SCHEMA(Item, "Item") {
  f("Type", r.Type);
  f("Subtype", r.Subtype);
  f("Count", r.Count);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(ChestsManager::ChestInfo, "ChestsManager.ChestInfo") {
  f("Id", r.Id);
  f("StartLevelId", r.StartLevelId);
  f("FinishLevelId", r.FinishLevelId);
  f("TimeMinutes", r.TimeMinutes);
  f("CanBeMultiplied", r.CanBeMultiplied);
  f("MultiplierBundleType", r.MultiplierBundleType);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(AnalyticsEnumValue, "AnalyticsEnumValue") {
  f("TypeName", r.TypeName);
  f("Name", r.Name);
  f("Value", r.Value);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(AnalyticsPurchaseData, "AnalyticsPurchaseData") {
  f("PriceItem", r.PriceItem);
  f("BundleType", r.BundleType);
  f("Price", r.Price);
  f("Currency", r.Currency);
  f("TransactionId", r.TransactionId);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(AnalyticsEventData, "AnalyticsEventData") {
  f("Body", r.Body);
  f("EventName", r.EventName);
  f("BinaryTimestamp", r.BinaryTimestamp);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(PlayerCompletedEventInfo, "PlayerCompletedEventInfo") {
  f("Type", r.Type);
  f("CompletedPartIds", r.CompletedPartIds);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(PlayerCurrentEventInfo, "PlayerCurrentEventInfo") {
  f("Type", r.Type);
  f("PartId", r.PartId);
  f("FinishedLevels", r.FinishedLevels);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(PlayerEventsInfo, "PlayerEventsInfo") {
  f("CompletedEvents", r.CompletedEvents);
  f("CurrentEvents", r.CurrentEvents);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(PlayerExploredInfo, "PlayerExploredInfo") {
  f("ZoneId", r.ZoneId);
  f("LevelId", r.LevelId);
  f("LevelNumber", r.LevelNumber);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(PlayerGameInfo, "PlayerGameInfo") {
  f("Items", r.Items);
  f("CollectedStars", r.CollectedStars);
  f("StairwayLevel", r.StairwayLevel);
  f("EventsInfo", r.EventsInfo);
  f("ExploredInfo", r.ExploredInfo);
}
SAVE_SCHEMA_END

// SplitItems is a working list and stays out of the save.
SAVE_SCHEMA(InventoryEventData, "InventoryEventData") {
  f("Data", r.Data);
  f("Items", r.Items);
  f("SplitNumber", r.SplitNumber);
  f("SplitCount", r.SplitCount);
  f("ExecuteUpdatePlayerDataRequestCount", r.ExecuteUpdatePlayerDataRequestCount);
  f("ExecuteRequestCount", r.ExecuteRequestCount);
  f("ExecuteItemCount", r.ExecuteItemCount);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(InventoryEvent, "InventoryEvent") {
  f("Id", r.Id);
  f("Type", r.Type);
  f("Time", r.Time);
  f("PlayerGameInfo", r.PlayerGameInfo);
  f("Data", r.Data);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::SavePartData, "SaveData.SavePartData") {
  f("Id", r.Id);
  f("TypeToGlobalLootCount", r.TypeToGlobalLootCount);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::SaveLevelData, "SaveData.SaveLevelData") {
  f("Id", r.Id);
  f("PartIdToSPartData", r.PartIdToSPartData);
  f("MaxScore", r.MaxScore);
  f("Stages", r.Stages);
  f("IsDone", r.IsDone);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::SaveZoneData, "SaveData.SaveZoneData") {
  f("LevelIdToSLevelData", r.LevelIdToSLevelData);
  f("IsExplored", r.IsExplored);
  f("IsDone", r.IsDone);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::SaveQuestData, "SaveData.SaveQuestData") {
  f("Version", r.Version);
  f("Id", r.Id);
  f("IntroShowed", r.IntroShowed);
  f("DoneShowed", r.DoneShowed);
  f("Done", r.Done);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::SaveEventsData, "SaveData.SaveEventsData") {
  f("Type", r.Type);
  f("CompletedEventParts", r.CompletedEventParts);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::SaveEventPartData, "SaveData.SaveEventPartData") {
  f("Type", r.Type);
  f("PartId", r.PartId);
  f("FinishedLevels", r.FinishedLevels);
  f("CollectedStages", r.CollectedStages);
  f("FinishedLevelsCount", r.FinishedLevelsCount);
  f("EndTimeStamp", r.EndTimeStamp);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::SaveStarterPackData, "SaveData.SaveStarterPackData") {
  // The spelling is part of the stored data. With another string, the value in existing saves
  // would be passed over as an unknown field.
  f("StartingPackRecieved", r.StartingPackRecieved);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::PlayerLoginData, "SaveData.PlayerLoginData") {
  f("LastLogin", r.LastLogin);
  f("ConsecutiveLoginDays", r.ConsecutiveLoginDays);
  f("TotalLoginDays", r.TotalLoginDays);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::PlayerCreatedFlag, "SaveData.PlayerCreatedFlag") {
  f("IsCreated", r.IsCreated);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::PlayerPetData, "SaveData.PlayerPetData") {
  f("Name", r.Name);
  f("HungryStartTime", r.HungryStartTime);
  f("SickStartTime", r.SickStartTime);
  f("SelectedSkin", r.SelectedSkin);
  f("IsPetTutorialDone", r.IsPetTutorialDone);
  f("IsSkinTutorialDone", r.IsSkinTutorialDone);
  f("IsDecorTutorialDone", r.IsDecorTutorialDone);
  f("NewSkins", r.NewSkins);
  f("NewSlotsAvailable", r.NewSlotsAvailable);
  f("PreviousState", r.PreviousState);
  f("SearchFinishedTime", r.SearchFinishedTime);
  f("PetRestFinishedTime", r.PetRestFinishedTime);
  f("FoundTreasureChestID", r.FoundTreasureChestID);
  f("TreasureChestIdToWeight", r.TreasureChestIdToWeight);
  f("DecorTutorialStarsGranted", r.DecorTutorialStarsGranted);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::SavePlayerData, "SaveData.SavePlayerData") {
  f("PlayerName", r.PlayerName);
  f("RegenTimeStart", r.RegenTimeStart);
  f("LastSaveTime", r.LastSaveTime);
  f("Crystals", r.Crystals);
  f("Lives", r.Lives);
  f("MaxLives", r.MaxLives);
  f("CollectedStars", r.CollectedStars);
  f("ToolsData", r.ToolsData);
  f("SuperBundlesData", r.SuperBundlesData);
  f("BoostsData", r.BoostsData);
  f("ResourcesData", r.ResourcesData);
  f("StuffData", r.StuffData);
  f("SQuestData", r.SQuestData);
  f("EventsComplete", r.EventsComplete);
  f("CurrentEventsStatus", r.CurrentEventsStatus);
  f("SStarterPackData", r.SStarterPackData);
  f("PlayerLoginData", r.PlayerLoginData);
  f("SPlayerCreatedFlag", r.SPlayerCreatedFlag);
  f("RoomSlotsData", r.RoomSlotsData);
  f("RoomDecorationData", r.RoomDecorationData);
  f("RoomObjectsData", r.RoomObjectsData);
  f("PetSkinsData", r.PetSkinsData);
  f("PlayerPetData", r.PlayerPetData);
}
// A stored player record lacking a field keeps that field's default, so a
// save from an older version still loads.
static constexpr bool KeepsDefaults = true;
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::SaveSettingsData, "SaveData.SaveSettingsData") {
  f("SoundMute", r.SoundMute);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::SaveAccountData, "SaveData.SaveAccountData") {
  f("AccountId", r.AccountId);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::SaveAdvertisementsData, "SaveData.SaveAdvertisementsData") {
  f("PlacementToLastShowAdDateTicks", r.PlacementToLastShowAdDateTicks);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::MetricsLastTutorialStep, "SaveData.MetricsLastTutorialStep") {
  f("LastTutorialStep", r.LastTutorialStep);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::SavePlayerAnalyticsData, "SaveData.SavePlayerAnalyticsData") {
  f("SMetricsLastTutorialStep", r.SMetricsLastTutorialStep);
  f("AnalyticsEventDatas", r.AnalyticsEventDatas);
  f("AnalyticsEventDataQueues", r.AnalyticsEventDataQueues);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::LevelsPassHistory, "SaveData.LevelsPassHistory") {
  f("History", r.History);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::SaveGameStats, "SaveData.SaveGameStats") {
  f("LevelsAttempts", r.LevelsAttempts);
  f("LevelsTriesBeforeWin", r.LevelsTriesBeforeWin);
  f("LevelsPassHistory", r.LevelsPassHistory);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::SavePlayerInventoryEventData, "SaveData.SavePlayerInventoryEventData") {
  f("LastEventId", r.LastEventId);
  f("Events", r.Events);
  f("LastSynchronizeTicks", r.LastSynchronizeTicks);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::SavePlayerABData, "SaveData.SavePlayerABData") {
  f("RateAppDialogType", r.RateAppDialogType);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::SaveServerPurchaseData, "SaveData.SaveServerPurchaseData") {
  f("TransactionId", r.TransactionId);
  f("ItemId", r.ItemId);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData::SaveShopData, "SaveData.SaveShopData") {
  f("GrantedTransactionIds", r.GrantedTransactionIds);
  f("ServerUnconfirmedPurchases", r.ServerUnconfirmedPurchases);
}
SAVE_SCHEMA_END

SAVE_SCHEMA(SaveData, "SaveData") {
  f("PreviousVersion", r.PreviousVersion);
  f("PreviousMetaProcessRequired", r.PreviousMetaProcessRequired);
  f("LastZoneId", r.LastZoneId);
  f("LastLevelId", r.LastLevelId);
  f("ZoneIdToSZoneData", r.ZoneIdToSZoneData);
  f("SPlayerData", r.SPlayerData);
  f("SSettingsData", r.SSettingsData);
  f("SAccountData", r.SAccountData);
  f("SAdvertisementsData", r.SAdvertisementsData);
  f("SPlayerAnalyticsData", r.SPlayerAnalyticsData);
  f("SGameStats", r.SGameStats);
  f("ItemDataRawTextureData", r.ItemDataRawTextureData);
  f("SPlayerInventoryEventData", r.SPlayerInventoryEventData);
  f("DeviceId", r.DeviceId);
  f("SPlayerABData", r.SPlayerABData);
  f("SShopData", r.SShopData);
}
SAVE_SCHEMA_END

template <typename T>
constexpr bool KeepsDefaults() {
  // The flag is optional in a Schema. Without it the answer is false, and a record about to be
  // read has all its listed members reset, not just the optional ones.
  if constexpr (requires { Schema<T>::KeepsDefaults; }) {
    return Schema<T>::KeepsDefaults;
  } else {
    return false;
  }
}

// A small number per record and enumeration type, for the readers' per-type
// tables; all are drawn during static initialisation, so a reader sizes its
// tables once and looks nothing up lazily.
std::atomic<std::size_t>& RecordTypeCounter() {
  // A function-local static is ready at its first use, whatever order the initialisers of the
  // kRecordTypeId variables run in.
  static std::atomic<std::size_t> next{0};
  return next;
}
// The count is final only once static initialisation has ended. A Writer or Reader built before
// that could size its tables too small for an id drawn later.
std::size_t RecordTypeCount() { return RecordTypeCounter().load(); }
// Each type the variable is used with draws its own number. The numbers depend on initialisation
// order, so they serve as table indexes within one run and must not be stored.
template <typename T>
const std::size_t kRecordTypeId = RecordTypeCounter()++;

// Walks a value-initialised probe through Each to collect the names, so the index in this list
// equals the position of the field in Each. Writer slots and Reader field maps depend on that
// match. The list is built once per type, and its views point at string literals, which last as
// long as the program.
template <Record T>
const std::vector<std::string_view>& FieldNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    T probe{};
    Schema<T>::Each(probe, [&](std::string_view name, auto&) { out.push_back(name); });
    return out;
  }();
  return names;
}

// ---- type traits -------------------------------------------------------------------

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
struct IsPair : std::false_type {};
template <typename A, typename B>
struct IsPair<std::pair<A, B>> : std::true_type {};

// A vector of pairs satisfies IsVector as well, so the chains of type tests ask this one first.
// Otherwise the pairs would be taken for list elements, and a pair has no encoding of its own.
template <typename T>
struct IsPairVector : std::false_type {};
template <typename A, typename B>
struct IsPairVector<std::vector<std::pair<A, B>>> : std::true_type {};

template <typename T>
struct IsOrderedMap : std::false_type {};
template <typename K, typename V>
struct IsOrderedMap<framework::OrderedMap<K, V>> : std::true_type {};

template <typename T>
struct IsVariant : std::false_type {};
template <typename... A>
struct IsVariant<std::variant<A...>> : std::true_type {};

// The name is written next to the number and compared on reading, so renaming an enumeration makes
// the saves that hold its values fail to load.
template <typename E>
constexpr std::string_view EnumSaveName() {
  if constexpr (std::is_same_v<E, ShapeType>) {
    return "ShapeType";
  } else {
    return framework::EnumMeta<E>::QualifiedName;
  }
}

// Gives the kind byte that announces the elements of a list or table. It is a hint about the type,
// not about one value: flags are announced as True whatever they hold, and an optional is
// announced as the type inside it. The reader passes over it, except in ReadVariant, which picks a
// list alternative by it.
template <typename T>
constexpr Kind KindOf() {
  if constexpr (std::is_same_v<T, bool>) return Kind::True;
  else if constexpr (std::is_same_v<T, int32_t>) return Kind::Int32;
  else if constexpr (std::is_same_v<T, int64_t>) return Kind::Int64;
  else if constexpr (std::is_same_v<T, uint32_t>) return Kind::UInt32;
  else if constexpr (std::is_same_v<T, float>) return Kind::Single;
  else if constexpr (std::is_same_v<T, double>) return Kind::Double;
  else if constexpr (std::is_same_v<T, std::string>) return Kind::String;
  else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) return Kind::Bytes;
  else if constexpr (std::is_enum_v<T>) return Kind::Enum;
  else if constexpr (IsOptional<T>::value) return KindOf<typename T::value_type>();
  else if constexpr (IsPairVector<T>::value) return Kind::Map;
  else if constexpr (IsVector<T>::value) return Kind::List;
  else if constexpr (IsOrderedMap<T>::value) return Kind::Map;
  else if constexpr (Record<T>) return Kind::Object;
  else return Kind::Null;  // variants: each value carries its own kind
}

// ---- writer --------------------------------------------------------------------------

class Writer {
 public:
  // Keeps a reference to the options, so they must outlive the writer. Whether anything is omitted
  // is worked out once here, sparing the usual write the name lookups.
  explicit Writer(const SerializeOptions& options)
      : options_(options), omitting_(!options.omitFields.empty()), nameSlots_(RecordTypeCount()) {}

  // A view into the growing buffer, valid until the next write to this writer.
  std::span<const uint8_t> Body() const { return {body_.data(), used_}; }
  const std::vector<std::string_view>& Names() const { return names_; }

  [[gnu::always_inline]] void Byte(uint8_t b) { *Room(1) = b; ++used_; }
  void Tag(Kind k) { Byte(static_cast<uint8_t>(k)); }
  // Stores seven bits per byte, lowest first, with the high bit set on all but the last byte. 300
  // becomes AC 02: the low seven bits 0x2C with the high bit, then 300 >> 7 = 2. Ten bytes of room
  // cover the largest 64-bit value, so the loop needs no checks.
  [[gnu::always_inline]] void VarU(uint64_t v) {
    uint8_t* p = Room(10);
    uint8_t* const start = p;
    while (v >= 0x80) {
      *p++ = static_cast<uint8_t>(v | 0x80);
      v >>= 7;
    }
    *p++ = static_cast<uint8_t>(v);
    used_ += static_cast<std::size_t>(p - start);
  }
  // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
  // become 0, 1, 2, 3. Without it -1 would take ten bytes.
  void VarS(int64_t v) { VarU((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
  void Raw(const void* data, std::size_t size) {
    // An empty container may hand out a null data pointer, which memcpy must not be given even for
    // a size of zero.
    if (size == 0) return;
    std::memcpy(Room(size), data, size);
    used_ += size;
  }

  template <typename T>
  void Value(const T& v) {
    // A tag goes in front of every value, which is what lets the reader skip fields it does not
    // know. The order of the tests matters: byte vectors and vectors of pairs must be caught
    // before the general vector branch.
    if constexpr (std::is_same_v<T, bool>) {
      Tag(v ? Kind::True : Kind::False);
    } else if constexpr (std::is_same_v<T, int32_t>) {
      Tag(Kind::Int32);
      VarS(v);
    } else if constexpr (std::is_same_v<T, int64_t>) {
      Tag(Kind::Int64);
      VarS(v);
    } else if constexpr (std::is_same_v<T, uint32_t>) {
      Tag(Kind::UInt32);
      VarU(v);
    } else if constexpr (std::is_same_v<T, float>) {
      Tag(Kind::Single);
      uint32_t bits;
      std::memcpy(&bits, &v, 4);
      // Shifting the bits out puts the lowest byte first on any machine, in the order
      // Reader::Floating puts them together again.
      for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(bits >> (8 * i)));
    } else if constexpr (std::is_same_v<T, double>) {
      Tag(Kind::Double);
      uint64_t bits;
      std::memcpy(&bits, &v, 8);
      for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(bits >> (8 * i)));
    } else if constexpr (std::is_same_v<T, std::string>) {
      Tag(Kind::String);
      // The length goes first and no terminator follows, so text may hold zero bytes and can be
      // skipped without being scanned.
      VarU(v.size());
      Raw(v.data(), v.size());
    } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
      Tag(Kind::Bytes);
      VarU(v.size());
      Raw(v.data(), v.size());
    } else if constexpr (std::is_enum_v<T>) {
      Tag(Kind::Enum);
      // The enumeration's name index is followed by the number, not by the enumerator's name.
      // Renumbering enumerators therefore changes the meaning of existing saves.
      SlotName(Slots<T>(1)[0], EnumSaveName<T>());
      VarS(static_cast<int64_t>(v));
    } else if constexpr (IsOptional<T>::value) {
      // A present value is written without any wrapper, so a plain field and a filled optional
      // look the same in the bytes. A field can become optional and old saves still read.
      if (v) Value(*v);
      else Tag(Kind::Null);
    } else if constexpr (IsVariant<T>::value) {
      // A variant is stored as the alternative it holds, with nothing to say which one.
      // ReadVariant works that out from the kind, plus the element kind for lists and the class
      // name for records, so alternatives must differ in these.
      std::visit(
          [this](const auto& alt) {
            using A = std::decay_t<decltype(alt)>;
            if constexpr (std::is_same_v<A, std::monostate>) Tag(Kind::Null);
            else Value(alt);
          },
          v);
    } else if constexpr (IsPairVector<T>::value) {
      using P = typename T::value_type;
      // Layout of a table: tag, key kind, value kind, count, then tagged keys and values in turn.
      // An empty table takes four bytes. OrderedMap below uses the same layout, so either
      // container can read what the other wrote, as long as the keys are distinct when a map reads
      // them.
      Tag(Kind::Map);
      Byte(static_cast<uint8_t>(KindOf<typename P::first_type>()));
      Byte(static_cast<uint8_t>(KindOf<typename P::second_type>()));
      VarU(v.size());
      for (const auto& [key, value] : v) {
        Value(key);
        Value(value);
      }
    } else if constexpr (IsVector<T>::value) {
      using E = typename T::value_type;
      Tag(Kind::List);
      Byte(static_cast<uint8_t>(KindOf<E>()));
      VarU(v.size());
      // The cast hands Value a real E even where the vector yields something else for an element,
      // as std::vector<bool> may.
      for (auto&& e : v) Value(static_cast<const E&>(e));
    } else if constexpr (IsOrderedMap<T>::value) {
      Tag(Kind::Map);
      Byte(static_cast<uint8_t>(KindOf<typename T::key_type>()));
      Byte(static_cast<uint8_t>(KindOf<typename T::mapped_type>()));
      VarU(v.size());
      for (const auto& [key, value] : v) {
        Value(key);
        Value(value);
      }
    } else if constexpr (Record<T>) {
      Object(v);
    } else {
      static_assert(sizeof(T) == 0, "type has no save encoding");
    }
  }

  template <Record T>
  void Object(const T& record) {
    // Layout of a record: tag, class name index, number of fields, then a name index and a tagged
    // value for each field.
    Tag(Kind::Object);
    // Slot 0 holds the class name, slot i the i-th field's name.
    uint32_t* slots = Slots<T>(FieldNames<T>().size() + 1);
    SlotName(slots[0], Schema<T>::Name);
    std::size_t count = FieldNames<T>().size();
    // The count stands before the fields, so omitted ones are subtracted in a pass of their own. A
    // record of three fields with one omitted must announce 2, or the reader would take the
    // following bytes for a third field.
    if (omitting_) {
      Schema<T>::Each(record, [&](std::string_view field, const auto&) {
        if (Omitted(Schema<T>::Name, field)) --count;
      });
    }
    VarU(count);
    std::size_t position = 0;
    Schema<T>::Each(record, [&](std::string_view field, const auto& value) {
      // The position moves on before the omission test, so each later field still gets its own
      // slot. Returning before SlotName also keeps an omitted field's name from entering the table
      // on its account.
      uint32_t& slot = slots[++position];
      if (omitting_ && Omitted(Schema<T>::Name, field)) return;
      SlotName(slot, field);
      Value(value);
    });
  }

 private:
  // Marks a slot whose name has no table index yet. Real indexes count up from 0 and stay far
  // below it.
  static constexpr uint32_t kNoIndex = ~uint32_t{0};

  // A new name gets the current table size as its index, so the index equals its place in names_.
  // The map and the table hold views, which works because the names passed in are constants and
  // not temporary strings.
  [[gnu::noinline]] uint32_t NameIndex(std::string_view name) {
    auto [it, added] = nameIndex_.try_emplace(name, static_cast<uint32_t>(names_.size()));
    if (added) names_.push_back(name);
    return it->second;
  }
  // A type's names take their table index the first time the type is written
  // (the table order stays first use); later writes look nothing up.
  template <typename T>
  uint32_t* Slots(std::size_t count) {
    // The count matters on the first call for a type, when the slots are made. Later calls return
    // the same buffer, so it must be the same number each time.
    auto& slots = nameSlots_[kRecordTypeId<T>];
    if (slots.empty()) slots.assign(count, kNoIndex);
    return slots.data();
  }
  // Looks a name up on its first use and afterwards writes the remembered index. With nothing
  // omitted, the root class name "SaveData" gets index 0 and its first field, "PreviousVersion",
  // index 1.
  [[gnu::always_inline]] void SlotName(uint32_t& slot, std::string_view name) {
    if (slot == kNoIndex) [[unlikely]] slot = NameIndex(name);
    VarU(slot);
  }

  // The key is the class name, a dot and the field, and class names may hold dots themselves, as
  // in "SaveData.SavePlayerData.LastSaveTime". It formats a string per call, so callers test
  // omitting_ first.
  bool Omitted(std::string_view cls, std::string_view field) const {
    return options_.omitFields.contains(fmt::format("{}.{}", cls, field));
  }
  // Room for `n` more bytes at the end of the body; the buffer grows ahead of
  // the bytes written, so most values are stored without a size check per byte.
  [[gnu::always_inline]] uint8_t* Room(std::size_t n) {
    // Does not count the bytes as used: the caller advances used_ by what it stored. The pointer
    // holds until the next call, which may move the buffer.
    if (body_.size() - used_ < n) [[unlikely]] Grow(n);
    return body_.data() + used_;
  }
  [[gnu::noinline]] void Grow(std::size_t n) {
    // Doubling keeps the number of copies low, and the other two terms cover large values and the
    // first write. A full buffer of 4096 asked for 100000 more bytes grows to 104096, not to 8192.
    body_.resize(std::max({body_.size() * 2, used_ + n, std::size_t{4096}}));
  }

  const SerializeOptions& options_;
  const bool omitting_;
  std::vector<uint8_t> body_;  // bytes written: the first used_
  std::size_t used_ = 0;
  std::vector<std::string_view> names_;
  std::unordered_map<std::string_view, uint32_t> nameIndex_;
  // Per type (RecordTypeId): the name indexes of its names, or kNoIndex.
  // The buffers stay put when other types' slots are made.
  std::vector<std::vector<uint32_t>> nameSlots_;
};

// ---- reader --------------------------------------------------------------------------

class Reader {
 public:
  // Holds pointers into the payload and copies nothing, so the bytes must stay in place while the
  // reader is used. The per-type tables are sized here once and then indexed by kRecordTypeId.
  explicit Reader(std::span<const uint8_t> data)
      : p_(data.data()), end_(data.data() + data.size()), fieldMaps_(RecordTypeCount()),
        matchedName_(RecordTypeCount(), kNoName) {}

  std::size_t Remaining() const { return static_cast<std::size_t>(end_ - p_); }
  bool AtEnd() const { return p_ == end_; }

  [[gnu::always_inline]] uint8_t Byte() {
    if (p_ >= end_) [[unlikely]] Fail("unexpected end of save data");
    return *p_++;
  }
  // Gives the same results as reading byte by byte. Numbers of nine or ten bytes, and those that
  // begin within the last nine bytes of the data, go to VarULong.
  [[gnu::always_inline]] uint64_t VarU() {
    // Most numbers here (name indexes, small counts) take one byte, nearly
    // all the others at most eight: those come as one word, the stop bit
    // found without a test per byte.
    if (Remaining() >= 10) [[likely]] {
      // Ten bytes are known to be left, so neither this nor the eight-byte copy below can run past
      // the end.
      if (*p_ < 0x80) return *p_++;
      uint64_t word;
      std::memcpy(&word, p_, 8);
      word = LittleEndian(word);
      // A byte whose high bit is clear ends the number, and inverting turns such bits into ones.
      // The lowest one marks the last byte.
      const uint64_t stops = ~word & 0x8080808080808080ULL;
      if (stops != 0) [[likely]] {
        // For AC 02 the lowest stop bit is bit 15, so bits is 16: two bytes are kept and p_ moves
        // by 16 >> 3 = 2.
        const int bits = std::countr_zero(stops) + 1;  // through the last byte's stop bit
        // Clears the bytes that belong to the values after this number. When the number fills all
        // eight bytes nothing is cleared, and a shift by 64 would be undefined.
        const uint64_t kept = bits == 64 ? word : word & ((uint64_t{1} << bits) - 1);
        p_ += bits >> 3;
        return Compact7(kept);
      }
    }
    return VarULong();
  }
  [[gnu::noinline]] uint64_t VarULong() {
    // VarU comes here with ten bytes left only after finding no stop bit in the first eight. This
    // branch relies on that and takes all eight as part of the number, so it must not be called
    // directly for shorter ones.
    if (Remaining() >= 10) {
      // Nine or ten bytes.
      uint64_t word;
      std::memcpy(&word, p_, 8);
      word = LittleEndian(word);
      uint64_t v = Compact7(word);
      const uint8_t b8 = p_[8];
      // The first eight bytes gave bits 0 to 55, and the ninth adds bits 56 to 62.
      v |= static_cast<uint64_t>(b8 & 0x7f) << 56;
      if (!(b8 & 0x80)) {
        p_ += 9;
        return v;
      }
      const uint8_t b9 = p_[9];
      // Nine bytes carry 63 bits, so just the lowest bit of the tenth still fits. Bits 1 to 6
      // would be lost, and the high bit would ask for an eleventh byte.
      if (b9 & 0x7e) Fail("number too large");
      if (b9 & 0x80) Fail("number too long");
      v |= static_cast<uint64_t>(b9) << 63;
      p_ += 10;
      return v;
    }
    uint64_t v = 0;
    // Near the end of the data the bytes are taken one at a time, and Byte() throws when they run
    // out. The shift goes from 0 to 63 in steps of 7, ten bytes at most, with the same limits on
    // the tenth as above.
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t b = Byte();
      if (shift == 63 && (b & 0x7e)) Fail("number too large");
      v |= static_cast<uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    Fail("number too long");
  }
  [[gnu::always_inline]] int64_t VarS() {
    uint64_t u = VarU();
    // Undoes the folding of Writer::VarS: the lowest bit tells the sign. 5 gives 2 ^ -1 = -3, and
    // 4 gives 2 ^ 0 = 2.
    return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
  }
  // A length or count; each unit takes at least `unitSize` bytes of what is left.
  [[gnu::always_inline]] std::size_t Count(std::size_t unitSize) {
    uint64_t n = VarU();
    // Dividing what is left, rather than multiplying the count, cannot overflow for a huge number.
    // With 10 bytes left and a unit of 2, a count of 5 passes and 6 fails. Loops and reservations
    // that use the result are thereby bounded by the size of the save.
    if (n > Remaining() / unitSize) Failf("count {} exceeds the data left", n);
    return static_cast<std::size_t>(n);
  }
  // Returns a view into the payload, not a copy. The size is compared before the pointer moves, so
  // p_ cannot pass end_.
  std::span<const uint8_t> Take(std::size_t n) {
    if (n > Remaining()) Fail("unexpected end of save data");
    std::span<const uint8_t> out(p_, n);
    p_ += n;
    return out;
  }
  [[gnu::always_inline]] Kind Tag() {
    uint8_t b = Byte();
    // Checked before the cast, so code that switches on the result meets known kinds only.
    if (b > kLastKind) [[unlikely]] Failf("unknown value kind {}", b);
    return static_cast<Kind>(b);
  }

  // The names stay views into the payload, which outlives the reader.
  void ReadNameTable() {
    // Must run once, before any value is read: values refer to names by index, and the field maps
    // are sized by this table, which has to stay unchanged afterwards.
    std::size_t count = Count(1);
    names_.reserve(std::min(count, kMaxReserve));
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t len = Count(1);
      auto bytes = Take(len);
      names_.emplace_back(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
  }
  std::string_view Name() {
    uint64_t idx = VarU();
    if (idx >= names_.size()) Failf("name index {} out of range", idx);
    return names_[idx];
  }
  // Reads a name index and tells whether it names `expected`, the name of
  // type T; the index that matched is remembered per type.
  template <typename T>
  bool NameIs(std::string_view expected) {
    uint64_t idx = VarU();
    if (idx >= names_.size()) Failf("name index {} out of range", idx);
    // Remembered before the comparison, so that a caller can name what it found when this returns
    // false.
    lastName_ = static_cast<std::size_t>(idx);
    const std::size_t id = kRecordTypeId<T>;
    // The table does not change while reading, so an index that matched once matches again and the
    // text comparison is left out for the rest of a long list.
    if (matchedName_[id] == idx) return true;
    if (names_[idx] != expected) return false;
    matchedName_[id] = idx;
    return true;
  }

  // ---- typed reading ----

  template <typename T>
  void Value(T& out) {
    Kind k = Tag();
    Value(out, k);
  }

  template <typename T>
  void Value(T& out, Kind k) {
    if constexpr (IsOptional<T>::value) {
      // An absent value clears the optional even when the record's constructor had filled it.
      if (k == Kind::Null) {
        out.reset();
      } else {
        // Read in place: a failed read fails the whole record anyway.
        EmplaceEmpty(out);
        Value(*out, k);
      }
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>) {
      // Values that hold nothing else cannot nest, so they leave the depth count alone.
      Single(out, k);
    } else {
      // Only what holds values nests. A failure ends the reader, so the
      // count needs no unwinding.
      if (++depth_ > kMaxDepth) Fail("save data nested too deeply");
      Single(out, k);
      --depth_;
    }
  }

  template <typename T>
  void Single(T& out, Kind k) {
    if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
      // The common case in line: a signed number where one is stored.
      if (k == Kind::Int32 || k == Kind::Int64) [[likely]] {
        // The two signed kinds are interchangeable on reading as long as the value fits. 5 stored
        // as Int64 loads into an int32_t field, while 3000000000 fails.
        out = Narrow<T>(VarS());
        return;
      }
    }
    if constexpr (IsVariant<T>::value) {
      // A variant gets even the absent kind itself, because std::monostate may be one of its
      // alternatives.
      ReadVariant(out, k);
    } else {
      if (k == Kind::Null) {
        // Numbers, flags and enumerations take an absent value as zero, so a field that used to be
        // optional still loads. Texts, lists, tables and records have no such reading and fail.
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
          out = T{};
          return;
        } else {
          Fail("absent value where one is required");
        }
      }
      Plain(out, k);
    }
  }

  template <typename V>
  static void EmplaceEmpty(std::optional<V>& out) {
    // Prepares the value that reading then fills in. Fields missing from the bytes keep what is
    // set here, so a record is emptied after it is made. Otherwise the values of a new record
    // would pass for stored ones.
    if constexpr (requires { typename V::Empty; }) {
      out.emplace(typename V::Empty{});
    } else if constexpr (Record<V>) {
      EmplaceNew(out);
      if constexpr (KeepsDefaults<V>()) {
        ClearParts(*out);
      } else {
        Clear(*out);
      }
    } else {
      out.emplace();
    }
  }

  template <typename T>
  static T MakeEmpty() {
    // Must give the same starting state as EmplaceEmpty, so that a record lacking fields reads
    // alike in a list, in a table and in an optional.
    if constexpr (requires { typename T::Empty; }) {
      return T(typename T::Empty{});
    } else if constexpr (Record<T>) {
      T r{};
      if constexpr (KeepsDefaults<T>()) {
        ClearParts(r);
      } else {
        Clear(r);
      }
      return r;
    } else {
      return T{};
    }
  }

  // What MakeEmpty gives, built where a container constructs from it: no
  // temporary to move in and destroy, and no zeroing of the whole element
  // before its members are set (value-initialisation would do both).
  template <typename T>
  struct EmptyValue {
    operator T() const { return MakeEmpty<T>(); }  // NOLINT(google-explicit-constructor)
  };

  // A record that keeps its defaults still reads a part the bytes lack as
  // absent, so the repair step fills it the way it does for an older save
  // (which had, say, its starter pack already) rather than as a new player.
  template <Record T>
  static void ClearParts(T& r) {
    // Members that are not optional stay as constructed, which is the difference from Clear.
    Schema<T>::Each(r, [](std::string_view, auto& member) {
      using M = std::decay_t<decltype(member)>;
      if constexpr (IsOptional<M>::value) member.reset();
    });
  }

  template <Record T>
  static void Clear(T& r) {
    // Members that are not optional become M{}: zero for numbers, empty for texts and containers.
    // A record held directly gets its own constructor's values, since the walk does not go down
    // into it.
    Schema<T>::Each(r, [](std::string_view, auto& member) {
      using M = std::decay_t<decltype(member)>;
      if constexpr (IsOptional<M>::value) {
        member.reset();
      } else {
        member = M{};
      }
    });
  }

 private:
  // Used by Skip, which returns from many places, so the destructor takes the count back. Shares
  // depth_ with Value, which makes one limit hold for a skipped value inside a read one.
  struct DepthGuard {
    explicit DepthGuard(Reader& r) : reader(r) {
      if (++reader.depth_ > kMaxDepth) Fail("save data nested too deeply");
    }
    ~DepthGuard() { --reader.depth_; }
    Reader& reader;
  };

  // Accepts any whole-number kind and flags, so a field may change between these types and old
  // saves still load. The callers then check the range with Narrow.
  [[gnu::always_inline]] int64_t Integer(Kind k) {
    switch (k) {
      case Kind::Int32:
      case Kind::Int64: return VarS();
      // Unsigned values are stored without the sign folding and must be read the same way: a
      // stored 6 read with VarS would come out as 3.
      case Kind::UInt32: return static_cast<int64_t>(VarU());
      case Kind::False: return 0;
      case Kind::True: return 1;
      default: Failf("a number was expected, kind {}", static_cast<int>(k));
    }
  }

  // Falls back to whole numbers, so a field that was once an integer can be read into a
  // floating-point one.
  double Floating(Kind k) {
    if (k == Kind::Single) {
      auto b = Take(4);
      uint32_t bits = 0;
      // Puts the bytes together lowest first, whatever the machine's own order, then copies the
      // bits over unchanged.
      for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(b[i]) << (8 * i);
      float f;
      std::memcpy(&f, &bits, 4);
      return f;
    }
    if (k == Kind::Double) {
      auto b = Take(8);
      uint64_t bits = 0;
      for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(b[i]) << (8 * i);
      double d;
      std::memcpy(&d, &bits, 8);
      return d;
    }
    return static_cast<double>(Integer(k));
  }

  template <typename T>
  [[gnu::always_inline]] static T Narrow(int64_t v) {
    // Fails rather than cutting off high bits, which would load a wrong number without notice. For
    // uint32_t the range is 0 to 4294967295, so negative values fail too.
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        v > static_cast<int64_t>(std::numeric_limits<T>::max()))
      Failf("value {} does not fit its field", v);
    return static_cast<T>(v);
  }

  template <typename T>
  void Plain(T& out, Kind k) {
    if constexpr (std::is_same_v<T, bool>) {
      // Stricter than numbers: a stored 0 or 1 is not taken for a flag, although a stored flag is
      // accepted where a number is expected.
      if (k != Kind::True && k != Kind::False) Fail("a flag was expected");
      out = k == Kind::True;
    } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                         std::is_same_v<T, uint32_t>) {
      out = Narrow<T>(Integer(k));
    } else if constexpr (std::is_floating_point_v<T>) {
      out = static_cast<T>(Floating(k));
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (k != Kind::String) Fail("a text was expected");
      auto bytes = Take(Count(1));
      out.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
      if (k != Kind::Bytes) Fail("a byte array was expected");
      auto bytes = Take(Count(1));
      out.assign(bytes.begin(), bytes.end());
    } else if constexpr (std::is_enum_v<T>) {
      using U = std::underlying_type_t<T>;
      // With the enumeration kind the stored type name must match. A bare number is accepted as
      // well, so a field that was an integer can become an enumeration.
      if (k == Kind::Enum) {
        if (!NameIs<T>(EnumSaveName<T>()))
          Failf("enumeration {} where {} was expected", names_[lastName_], EnumSaveName<T>());
        // The check is on the range of the underlying type, not on the list of enumerators. A
        // number without an enumerator loads as it stands.
        out = static_cast<T>(Narrow<U>(VarS()));
      } else {
        out = static_cast<T>(Narrow<U>(Integer(k)));
      }
    } else if constexpr (IsPairVector<T>::value) {
      if (k != Kind::Map) Fail("a table was expected");
      using P = typename T::value_type;
      // The key and value kinds have to be consumed though they are not needed, since each key and
      // value has its own tag.
      Byte();
      Byte();
      // A pair takes at least two bytes, one tag each, so the count may not exceed half the bytes
      // left.
      std::size_t n = Count(2);
      out.clear();
      out.reserve(std::min(n, kMaxReserve));
      for (std::size_t i = 0; i < n; ++i) {
        auto key = MakeEmpty<std::remove_const_t<typename P::first_type>>();
        auto value = MakeEmpty<typename P::second_type>();
        Value(key);
        Value(value);
        out.emplace_back(std::move(key), std::move(value));
      }
    } else if constexpr (IsVector<T>::value) {
      if (k != Kind::List) Fail("a list was expected");
      using E = typename T::value_type;
      Byte();  // element kind: informative, each element carries its own
      std::size_t n = Count(1);
      out.clear();
      out.reserve(std::min(n, kMaxReserve));
      for (std::size_t i = 0; i < n; ++i) {
        if constexpr (std::is_same_v<E, bool>) {
          bool flag = false;  // a list of flags holds no element to read into
          Value(flag);
          out.push_back(flag);
        } else {
          // Read in place: nothing read inside touches this list.
          Value(out.emplace_back(EmptyValue<E>{}));
        }
      }
    } else if constexpr (IsOrderedMap<T>::value) {
      if (k != Kind::Map) Fail("a table was expected");
      Byte();
      Byte();
      std::size_t n = Count(2);
      out.clear();
      out.reserve(std::min(n, kMaxReserve));
      for (std::size_t i = 0; i < n; ++i) {
        // The key is read in full before the entry is made, because the map needs it to find the
        // place. The value is then read inside the map.
        auto key = MakeEmpty<typename T::key_type>();
        Value(key);
        auto [entry, added] = out.try_emplace(key, EmptyValue<typename T::mapped_type>{});
        // Without this, a second value would be read over the first. A table held as a vector of
        // pairs keeps repeated keys.
        if (!added) Fail("a table holds a key twice");
        // Read in place: nothing read inside touches this table.
        Value(entry->second);
      }
    } else if constexpr (Record<T>) {
      if (k != Kind::Object) Failf("a {} record was expected", Schema<T>::Name);
      // Compares the class name before any field is read, so a record of another type is refused
      // even when some field names agree.
      if (!NameIs<T>(Schema<T>::Name))
        Failf("record {} where {} was expected", names_[lastName_], Schema<T>::Name);
      Fields(out);
    } else {
      static_assert(sizeof(T) == 0, "type has no save encoding");
    }
  }

  // Fields after the class name: each stored name that the record has is read
  // into it; others are skipped; names it lacks keep their starting value.
  template <Record T>
  void Fields(T& out) {
    // A field takes at least a byte for the name index and a byte for the tag.
    std::size_t n = Count(2);
    // The map's buffer stays put when maps of other types are added.
    const int16_t* fields = fieldMaps_[FieldMap<T>()].data();
    for (std::size_t i = 0; i < n; ++i) {
      uint64_t idx = VarU();
      if (idx >= names_.size()) Failf("name index {} out of range", idx);
      Kind k = Tag();
      // The map has one entry per stored name, so the range check on idx covers this access too.
      const int16_t target = fields[idx];
      if (target == kNoField) {
        // The value must still be consumed, or its bytes would be taken for the next field's name
        // index.
        Skip(k);
        continue;
      }
      int16_t position = 0;
      // Each calls the lambda for all fields, and the one whose position equals the target reads.
      // This turns a position known at run time into a member whose type is known at compile time.
      Schema<T>::Each(out, [&](std::string_view, auto& member) {
        if (position++ == target) Value(member, k);
      });
    }
  }

  // Each stored name is compared with the type's field names once per read,
  // not once per object.
  template <Record T>
  std::size_t FieldMap() {
    const std::size_t id = kRecordTypeId<T>;
    auto& map = fieldMaps_[id];
    // An empty map means not built yet. Once a record's class name has been read the name table
    // holds at least one name, so a built map is not empty.
    if (map.empty()) {
      map.assign(names_.size(), kNoField);
      int16_t position = 0;
      for (std::string_view name : FieldNames<T>()) {
        // For Item, with "Type" stored at index 4 and "Count" at 7, map[4] becomes 0 and map[7]
        // becomes 2, and names that Item lacks stay at kNoField. The positions are those of
        // FieldNames, which follow Each.
        for (std::size_t i = 0; i < names_.size(); ++i)
          if (names_[i] == name && map[i] == kNoField) map[i] = position;
        ++position;
      }
    }
    return id;
  }

  template <typename... A>
  void ReadVariant(std::variant<A...>& out, Kind k) {
    using V = std::variant<A...>;
    // Reads an X if the variant has that alternative and says whether it did. The test is made at
    // compile time, so one switch serves variants with different alternatives, and false leads to
    // the error at the end.
    auto take = [&]<typename X>(std::type_identity<X>) {
      if constexpr ((std::is_same_v<X, A> || ...)) {
        X x = MakeEmpty<X>();
        Plain(x, k);
        // Assigned after the value has been read whole, so a failure leaves the variant as it was.
        out = std::move(x);
        return true;
      } else {
        return false;
      }
    };
    switch (k) {
      case Kind::Null:
        if constexpr ((std::is_same_v<std::monostate, A> || ...)) {
          out = std::monostate{};
          return;
        }
        break;
      case Kind::True:
      case Kind::False:
        if (take(std::type_identity<bool>{})) return;
        break;
      // The two integer kinds do not stand in for each other here. The alternative read back must
      // be the one written, since code that visits the variant can tell them apart.
      case Kind::Int32:
        if (take(std::type_identity<int32_t>{})) return;
        break;
      case Kind::Int64:
        if (take(std::type_identity<int64_t>{})) return;
        break;
      // Both widths load as double, as float is not tried as an alternative.
      case Kind::Double:
      case Kind::Single:
        if (take(std::type_identity<double>{})) return;
        break;
      case Kind::String:
        if (take(std::type_identity<std::string>{})) return;
        break;
      case Kind::Enum:
        if constexpr ((std::is_same_v<AdPlacement, A> || ...)) {
          if (take(std::type_identity<AdPlacement>{})) return;
        }
        break;
      case Kind::List: {
        // The element kind says which list it is.
        if (Remaining() < 1) Fail("unexpected end of save data");
        // Looks at the byte without consuming it, because Plain reads the element kind again. An
        // empty list carries it too, so an empty list of texts and an empty list of items stay
        // distinct.
        Kind elem = static_cast<Kind>(*p_);
        if (elem == Kind::String && take(std::type_identity<std::vector<std::string>>{})) return;
        if (elem == Kind::Object && take(std::type_identity<std::vector<Item>>{})) return;
        break;
      }
      case Kind::Object: {
        const uint8_t* mark = p_;
        std::string_view cls = Name();
        // Goes back to the class name, which Plain reads and checks itself.
        p_ = mark;
        bool done = false;
        (
            [&] {
              if constexpr (Record<A>) {
                // The fold goes through the alternatives in order and reads the first record type
                // whose class name matches. done keeps the later ones from reading on from the
                // moved position.
                if (!done && cls == Schema<A>::Name) {
                  A a = MakeEmpty<A>();
                  Plain(a, k);
                  out = std::move(a);
                  done = true;
                }
              }
            }(),
            ...);
        if (done) return;
        Failf("record {} is not allowed here", cls);
      }
      default: break;
    }
    (void)sizeof(V);
    Failf("value kind {} is not allowed here", static_cast<int>(k));
  }

  // Passes over a value of a field this version does not know.
  void Skip(Kind k) {
    // Must consume exactly the bytes Writer::Value produced for the kind, or everything after the
    // unknown field is misread. The content still has to be well formed: lengths, kinds and name
    // indexes are checked as in a normal read.
    DepthGuard guard(*this);
    switch (k) {
      case Kind::Null:
      case Kind::False:
      case Kind::True: return;
      case Kind::Int32:
      case Kind::Int64:
      // One call serves all three, as signed numbers differ in the meaning of the bits and not in
      // how the end is found.
      case Kind::UInt32: VarU(); return;
      case Kind::Single: Take(4); return;
      case Kind::Double: Take(8); return;
      case Kind::String:
      case Kind::Bytes: Take(Count(1)); return;
      case Kind::Enum:
        Name();
        VarS();
        return;
      case Kind::List: {
        Byte();
        std::size_t n = Count(1);
        for (std::size_t i = 0; i < n; ++i) Skip(Tag());
        return;
      }
      case Kind::Map: {
        Byte();
        Byte();
        std::size_t n = Count(2);
        // Keys and values are tagged alike, so n entries are 2 * n values in a row. Count(2) has
        // bounded n, so the product cannot overflow.
        for (std::size_t i = 0; i < 2 * n; ++i) Skip(Tag());
        return;
      }
      case Kind::Object: {
        Name();
        std::size_t n = Count(2);
        for (std::size_t i = 0; i < n; ++i) {
          Name();
          Skip(Tag());
        }
        return;
      }
    }
  }

  // Next byte to read. It stays at or before end_, which Remaining() relies on for its
  // subtraction.
  const uint8_t* p_;
  const uint8_t* end_;
  int depth_ = 0;
  std::vector<std::string_view> names_;
  // Per record type (RecordTypeId): stored name index -> field position, or
  // kNoField; built the first time the type is read.
  std::vector<std::vector<int16_t>> fieldMaps_;
  // Per type: the name index that held its class or enumeration name.
  std::vector<uint64_t> matchedName_;
  std::size_t lastName_ = 0;
  static constexpr uint64_t kNoName = ~uint64_t{0};
};

// Overwrites four bytes, lowest first, that must already exist in the vector.
void PutU32(std::vector<uint8_t>& out, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
// Does no bounds check of its own. OpenEnvelope compares the size with the header size before
// calling it.
uint32_t GetU32(std::span<const uint8_t> in, std::size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[at + i]) << (8 * i);
  return v;
}

// Checks magic, version, length and checksum; returns the body.
std::span<const uint8_t> OpenEnvelope(std::span<const uint8_t> payload) {
  // Comes first because the lines below read fixed places: magic at 0, version at 4, body length
  // at 6 and checksum at 10.
  if (payload.size() < kPayloadHeaderSize)
    Failf("save data too short ({} bytes)", payload.size());
  if (!std::equal(kMagic.begin(), kMagic.end(), payload.begin())) Fail("not a save record");
  uint16_t version = static_cast<uint16_t>(payload[4] | (payload[5] << 8));
  // Tested before length and checksum, so a later format may change what follows the version and
  // still be reported as too new rather than as damaged. The error type of its own lets a caller
  // tell the two cases apart.
  if (version > kFormatVersion)
    throw SaveVersionTooNewError(
        version, fmt::format("the save was written by a newer version of the game (save format {}; this "
                             "version reads up to {})",
                             version, kFormatVersion));
  if (version == 0) Fail("save format version 0 is not a save");
  uint32_t length = GetU32(payload, 6);
  // The length must match exactly, so both a file cut short and one with bytes added at the end
  // are refused.
  if (length != payload.size() - kPayloadHeaderSize)
    Fail(fmt::format("save data length {} does not match the {} bytes present", length,
                     payload.size() - kPayloadHeaderSize));
  auto body = payload.subspan(kPayloadHeaderSize);
  // The checksum covers the body and not the header. SerializeSaveData must compute it over the
  // same range.
  if (Crc32(body) != GetU32(payload, 10)) Fail("save data checksum mismatch");
  return body;
}

}  // namespace

std::vector<uint8_t> SerializeSaveData(const SaveData& data, const SerializeOptions& options) {
  Writer writer(options);
  // The record is written first, because which names the table needs is known only afterwards. In
  // the output the table still goes first, since the reader needs the names before the first
  // value.
  writer.Object(data);

  // Body = name table, then the root object.
  SerializeOptions none;
  // A second writer, used just for its number and byte encoding. It keeps a reference to the
  // options, so they are a named variable and not a temporary.
  Writer t(none);
  t.VarU(writer.Names().size());
  for (auto name : writer.Names()) {
    t.VarU(name.size());
    t.Raw(name.data(), name.size());
  }
  // Both views point into the writers' buffers, which hold still from here on because neither
  // writer is written to again.
  const auto table = t.Body();
  const auto record = writer.Body();
  const std::size_t bodySize = table.size() + record.size();
  // The header stores the length in 32 bits, so a larger body could not be described.
  if (bodySize > 0xFFFFFFFFu) Fail("save record too large");

  // Starts as a zeroed header. Magic and version are filled in at once, length and checksum after
  // the body has been appended.
  std::vector<uint8_t> out(kPayloadHeaderSize);
  out.reserve(kPayloadHeaderSize + bodySize);
  std::copy(kMagic.begin(), kMagic.end(), out.begin());
  out[4] = static_cast<uint8_t>(kFormatVersion & 0xFF);
  out[5] = static_cast<uint8_t>(kFormatVersion >> 8);
  out.insert(out.end(), table.begin(), table.end());
  out.insert(out.end(), record.begin(), record.end());
  PutU32(out, 6, static_cast<uint32_t>(bodySize));
  // Comes after the body is complete, since it is computed over all bytes behind the header.
  PutU32(out, 10, Crc32(std::span<const uint8_t>(out).subspan(kPayloadHeaderSize)));
  return out;
}

SaveData DeserializeSaveData(std::span<const uint8_t> payload) {
  // The envelope is checked before anything is decoded, so accidental damage normally shows as a
  // checksum error and not as odd values. The payload must stay in place during the call, while
  // the result holds copies.
  Reader reader(OpenEnvelope(payload));
  reader.ReadNameTable();
  // Starts from the empty state and not from a new game's record, so parts the save lacks can be
  // recognised as missing afterwards.
  SaveData data(SaveData::Empty{});
  reader.Value(data);
  // The record must use up the body completely. Bytes left over mean that data and decoder
  // disagree, even if the checksum matched.
  if (!reader.AtEnd()) Fail("trailing bytes after the save record");
  return data;
}

bool HasIntactEnvelope(std::span<const uint8_t> payload) {
  try {
    // Checks the header and the checksum without decoding the values, so a payload that passes can
    // still fail in DeserializeSaveData, for example on a value that does not fit its field.
    OpenEnvelope(payload);
    return true;
  } catch (const SaveFormatError&) {
    return false;
  }
}

}  // namespace save_format
