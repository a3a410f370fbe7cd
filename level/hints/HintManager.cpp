/*
 * Keeps the progress of two ordered tours and a set of one-off hints, and fills the dialogs passed
 * to it. The constructor reads the stored state, PutNextHint and PutAddHint change memory and
 * preferences together, and the show methods leave that state as it is. UNDEFINED as an arena's
 * next place means that its tour is over.
 */
#include "level/hints/HintManager.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <stdexcept>

#include "engine/Preferences.h"

namespace {

using HintPlace = LanguageManager::HintPlace;
using engine::Preferences;

// The order here is the order of the tour. A place other than START needs a row in PlaceToData, or
// ShowNextHint throws on reaching it.
constexpr std::array kLevelMenuPlaces{HintPlace::START,     HintPlace::LEVEL_TOKEN, HintPlace::LIVES,
                                      HintPlace::CRYSTALS,  HintPlace::INVENTORY,   HintPlace::HOME};
constexpr std::array kLevelCardPlaces{HintPlace::REQUIRED_RESOURCES, HintPlace::PLAY};

std::unique_ptr<HintManager>& Slot() {
  static std::unique_ptr<HintManager> instance;
  return instance;
}

HintDialogData Layout(engine::Vector2 position, engine::Vector2 size, HintCursor cursor, float cursorPosition) {
  HintDialogData data;
  data.position = position;
  data.size = size;
  data.cursor = cursor;
  data.cursorPosition = cursorPosition;
  return data;
}

// Positions are the frame's lower left corner, sizes are blend factors between MinSize and
// MaxSize. With the default anchors LIVES is 0.42 + 0.6489 * 0.48 = 0.731 wide and, its height
// factor being 0, 0.11 high.
const std::map<HintPlace, HintDialogData>& PlaceToData() {
  static const std::map<HintPlace, HintDialogData> table{
      {HintPlace::LEVEL_TOKEN, Layout({0.1959f, 0.4372f}, {0.5257f, 0}, HintCursor::LeftBottom, 0)},
      {HintPlace::LIVES, Layout({0.191f, 0.623f}, {0.6489f, 0}, HintCursor::LeftTop, 0)},
      {HintPlace::CRYSTALS, Layout({0.5133f, 0.54f}, {0.351f, 0.1518f}, HintCursor::Top, 0.5f)},
      {HintPlace::INVENTORY, Layout({0.3569f, 0.603f}, {0.4068f, 0}, HintCursor::RightTop, 0)},
      {HintPlace::HOME, Layout({0.4675f, 0.597f}, {0.433f, 0}, HintCursor::RightTop, 0)},
      {HintPlace::REQUIRED_RESOURCES, Layout({0.32f, 0.567f}, {0.433f, 0}, HintCursor::Top, 0.5f)},
      {HintPlace::PLAY, Layout({0.311f, 0.329f}, {0.433f, 0}, HintCursor::RightBottom, 0)},
  };
  return table;
}

template <typename E>
std::string Key(E value) {
  // Enumerator names make the keys, as in h_m_LIVES, so renaming one loses its stored value.
  // Arenas and places share the prefix and need distinct names.
  return std::string(HintManager::KeyPrefix) + framework::EnumToString(value);
}

}  // namespace

HintManager& HintManager::GetInstance() {
  auto& slot = Slot();
  // std::make_unique could not reach the private constructor.
  if (!slot) slot.reset(new HintManager());
  return *slot;
}

// References handed out earlier dangle after this, and the language manager set by Init is lost.
void HintManager::ResetInstance() { Slot().reset(); }

std::span<const HintPlace> HintManager::HintPlaces(HintArena arena) {
  if (arena == HintArena::LEVEL_MENU) return kLevelMenuPlaces;
  if (arena == HintArena::LEVEL_CARD) return kLevelCardPlaces;
  return {};
}

HintManager::HintManager() {
  // The player's switch survives a restart; a first run stores hints off.
  if (Preferences::HasKey(EnabledKey)) {
    enabled_ = Preferences::GetInt(EnabledKey) != 0;
  } else {
    enabled_ = false;
    Preferences::SetInt(EnabledKey, 0);
    Preferences::Save();
  }
  for (HintArena arena : framework::EnumMeta<HintArena>::Values) {
    auto places = HintPlaces(arena);
    const int32_t first = places.empty() ? 0 : static_cast<int32_t>(places.front());
    // The place is stored as a number, so renumbering HintPlace would change what saved progress
    // means. Without a stored value the tour starts at its first place.
    next_[Index(arena)] = static_cast<HintPlace>(Preferences::GetInt(Key(arena), first));
  }
  for (HintPlace place : framework::EnumMeta<HintPlace>::Values)
    if (Preferences::GetInt(Key(place)) == 1) showedAdd_.insert(place);
}

void HintManager::SetEnabled(bool value, bool save) {
  enabled_ = value;
  // Without save, the new value stays in memory and the tours keep their progress.
  if (save) Save();
}

void HintManager::Save() {
  Preferences::SetInt(EnabledKey, enabled_ ? 1 : 0);
  // Runs on every save with the switch on, so saving it on a second time restarts the tours again.
  // Saving it off keeps the progress.
  if (enabled_) {
    ResetHintArenaToNextHintPlace();
    ResetShowedAddHintPlaces();
  }
  Preferences::Save();
}

void HintManager::ResetHintArenaToNextHintPlace() {
  for (HintArena arena : framework::EnumMeta<HintArena>::Values) {
    auto places = HintPlaces(arena);
    next_[Index(arena)] = places.empty() ? HintPlace::UNDEFINED : places.front();
    Preferences::SetInt(Key(arena), static_cast<int32_t>(next_[Index(arena)]));
  }
}

void HintManager::ResetShowedAddHintPlaces() {
  for (HintPlace place : showedAdd_) Preferences::SetInt(Key(place), 0);
  showedAdd_.clear();
}

bool HintManager::IsAddHintValid(HintPlace place) const {
  return place != HintPlace::UNDEFINED && !showedAdd_.contains(place);
}

void HintManager::PutNextHint(HintArena arena, HintPlace place) {
  if (!enabled_) return;
  auto places = HintPlaces(arena);
  if (places.empty()) return;
  HintPlace next = HintPlace::UNDEFINED;
  // In the level menu LIVES is followed by CRYSTALS, while HOME, the last place, gives UNDEFINED
  // and ends the tour. A place that isn't in the arena's tour ends it too.
  if (place != places.back()) {
    for (std::size_t i = 0; i + 1 < places.size(); ++i)
      if (places[i] == place) next = places[i + 1];
  }
  next_[Index(arena)] = next;
  Preferences::SetInt(Key(arena), static_cast<int32_t>(next));
  Preferences::Save();
}

void HintManager::PutAddHint(HintPlace place) {
  showedAdd_.insert(place);
  Preferences::SetInt(Key(place), 1);
  Preferences::Save();
}

std::string HintManager::HintText(HintPlace place) const {
  const LanguageManager& language = languageManager_ ? *languageManager_ : LanguageManager::GetInstance();
  return language.GetHintText(place);
}

void HintManager::ShowNextHint(HintArena arena, IHintDialog* dialog, IStartHintDialog* startDialog) {
  // Hiding comes before the checks, so an old bubble goes away even when there is nothing to show
  // next.
  HideHints(dialog, startDialog);
  if (!enabled_ || !IsNextHintValid(arena)) return;
  const HintPlace place = NextHintPlace(arena);
  if (IsHintStart(place)) {
    if (!startDialog) return;
    startDialog->Change(place, HintText(place));
    startDialog->ShowAppearing();
  } else {
    if (!dialog) return;
    dialog->Change(place, GetDialogData(place), HintText(place));
    dialog->Show();
  }
}

// Brings back what the last Change put into the dialog, without refilling it.
void HintManager::ShowHints(HintArena arena, IHintDialog* dialog, IStartHintDialog* startDialog) {
  if (!enabled_ || !IsNextHintValid(arena)) return;
  if (IsNextHintStart(arena)) {
    if (startDialog) startDialog->ShowAppearing();
  } else if (dialog) {
    dialog->Show();
  }
}

void HintManager::HideHints(IHintDialog* dialog, IStartHintDialog* startDialog) {
  if (startDialog) startDialog->Hide();
  if (dialog) dialog->Hide();
}

void HintManager::ShowAddHint(IHintDialog* dialog, HintPlace place) {
  if (!dialog || !IsAddHintValid(place)) return;
  dialog->Change(place, GetDialogData(place), HintText(place));
  dialog->Show();
}

void HintManager::ShowAddHints(IHintDialog* dialog) {
  // A HintDialog not yet filled reports UNDEFINED and stays hidden, as does one whose hint
  // PutAddHint has already recorded.
  if (dialog && IsAddHintValid(dialog->HintPlace())) dialog->Show();
}

void HintManager::HideAddHints(IHintDialog* dialog) {
  if (dialog) dialog->Hide();
}

const HintDialogData& HintManager::GetDialogData(HintPlace place) {
  const auto& table = PlaceToData();
  auto it = table.find(place);
  // START ends up here as well: it has no bubble layout, because ShowNextHint sends it to the
  // start dialog.
  if (it == table.end())
    throw std::invalid_argument(fmt::format("There is no HintDialogData of {}!", framework::EnumToString(place)));
  return it->second;
}
