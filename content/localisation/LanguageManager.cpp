/*
 * Holds the texts of one language at a time in a set of tables and answers lookups by id, place or
 * type from it. The first GetInstance call builds the manager: it takes the environment, picks the
 * language from the system or the stored preference and loads the tables through SetLanguage. A
 * later SetLanguage builds a new set aside, swaps it in, stores the choice if asked and then tells
 * the subscribers. Player and pet names are put into a text when it is read, not when it is
 * loaded, so a renamed pet shows up at the next lookup. The colour, id and rich text helpers are
 * static and work on their arguments alone.
 */
#include "content/localisation/LanguageManager.h"

#include "engine/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "content/localisation/LanguageTables.h"
#include "framework/utilities/Errors.h"

namespace {

// A function-local static exists from its first use on, whatever the order in which other
// translation units initialise their globals.
std::unique_ptr<LanguageManager>& InstanceStorage() {
  static std::unique_ptr<LanguageManager> instance;
  return instance;
}

std::optional<LanguageEnvironment>& EnvironmentOverride() {
  static std::optional<LanguageEnvironment> environment;
  return environment;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Bytes of the white-space character at s[i] (0 when there is none), counted
// as .NET's char.IsWhiteSpace counts it: the no-break space and the other
// Unicode spaces too, in UTF-8.
std::size_t SpaceAt(std::string_view s, std::size_t i) {
  if (i >= s.size()) return 0;
  // Reads past the end give 0, so a multi-byte character cut off by the end of the text matches
  // none of the cases below.
  const auto at = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
  const unsigned c = at(0);
  if (IsSpace(static_cast<char>(c))) return 1;
  if (c == 0xC2 && (at(1) == 0xA0 || at(1) == 0x85)) return 2;                     // U+00A0, U+0085
  if (c == 0xE1 && at(1) == 0x9A && at(2) == 0x80) return 3;                      // U+1680
  if (c == 0xE2 && at(1) == 0x80 && (at(2) <= 0x8A || at(2) == 0xA8 || at(2) == 0xA9 || at(2) == 0xAF) &&
      at(2) >= 0x80)
    return 3;                                                                      // U+2000..200A, 2028, 2029, 202F
  if (c == 0xE2 && at(1) == 0x81 && at(2) == 0x9F) return 3;                      // U+205F
  if (c == 0xE3 && at(1) == 0x80 && at(2) == 0x80) return 3;                      // U+3000
  return 0;
}

// Bytes of a white-space character that ends right before s[end], or 0.
std::size_t SpaceBefore(std::string_view s, std::size_t end) {
  // The width found must equal the width tried. For a text ending in C2 A0 the one-byte try sees
  // A0 alone and fails, and the two-byte try succeeds. For a text ending in " x" the two-byte try
  // finds a space of width 1, which does not reach the end, so nothing is trimmed.
  for (std::size_t w = 1; w <= 3 && w <= end; ++w)
    if (SpaceAt(s, end - w) == w) return w;
  return 0;
}

std::size_t SkipSpaces(std::string_view s, std::size_t i) {
  while (std::size_t w = SpaceAt(s, i)) i += w;
  return i;
}

std::string_view TrimView(std::string_view s) {
  s.remove_prefix(SkipSpaces(s, 0));
  while (std::size_t w = SpaceBefore(s, s.size())) s.remove_suffix(w);
  return s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Length of a marker "%\s*WORD\s*%" (WORD in any letter case) at `pos`, or 0.
std::size_t MatchNameMarker(std::string_view text, std::size_t pos, std::string_view word) {
  if (pos >= text.size() || text[pos] != '%') return 0;
  std::size_t i = pos + 1;
  while (i < text.size() && IsSpace(text[i])) ++i;
  // i is at most text.size() here, so the unsigned subtraction cannot wrap, and the comparison
  // loop below stays inside the text.
  if (text.size() - i < word.size()) return 0;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (Lower(text[i + k]) != Lower(word[k])) return 0;
  i += word.size();
  while (i < text.size() && IsSpace(text[i])) ++i;
  if (i >= text.size() || text[i] != '%') return 0;
  // Counts from the opening percent sign through the closing one: "% pet_name %" gives 1 + 1 + 8 +
  // 1 + 1 = 12.
  return i + 1 - pos;
}

}  // namespace

// Shared by every manager. While it is true, GetText puts the id or the place's name in brackets
// before the text, after names were replaced.
bool LanguageManager::showTextIdEnabled_ = false;

// ---- errors -------------------------------------------------------------------

LanguageManager::ParseRichTextException::ParseRichTextException(std::string message, int32_t textId,
                                                                 std::string text)
    : message_(std::move(message)), textId_(textId), text_(std::move(text)) {
  full_ = message_ + framework::FormatArgs(" -> [{0:000000}] '{1}'", textId_, text_);
}

// ---- instance -----------------------------------------------------------------

LanguageManager& LanguageManager::GetInstance() {
  auto& instance = InstanceStorage();
  if (!instance) {
    // Built aside: a construction that fails stores nothing.
    std::unique_ptr<LanguageManager> created(new LanguageManager());
    instance = std::move(created);
  }
  return *instance;
}

// References to the manager, and references it handed out into its tables, are dead after this.
// The next GetInstance call builds a new manager, and subscribers of the old one are not carried
// over.
void LanguageManager::ResetInstance() { InstanceStorage().reset(); }

// The constructor copies the environment, so this has to come before the first GetInstance call or
// be followed by ResetInstance to have an effect.
void LanguageManager::SetEnvironment(LanguageEnvironment environment) {
  EnvironmentOverride() = std::move(environment);
}

void LanguageManager::ResetEnvironment() { EnvironmentOverride().reset(); }

// GetInstance stores the manager only after this constructor returns. Code that runs from here
// must therefore use the object it is given: a nested GetInstance call would find no instance and
// start building another.
LanguageManager::LanguageManager()
    : tables_(std::make_unique<Tables>()),
      environment_(EnvironmentOverride() ? *EnvironmentOverride() : LanguageEnvironment::Default()) {
  LanguageISOCode lang = DefineSystemLanguageISOCode();
  if (environment_.ReadLanguagePreference) {
    if (auto stored = environment_.ReadLanguagePreference()) {
      // A stored number that is no language keeps the device's language.
      if (auto member = framework::EnumFromValue<LanguageISOCode>(*stored)) lang = *member;
      else engine::Log::Get("content")->warn("LanguageManager: stored language {} is unknown, using {}", *stored,
                        framework::EnumToString(lang));
    }
  }
  // Not saved: a language taken from the device stays a default, so a later change of the device's
  // language still counts at the next start.
  SetLanguage(lang, false);
}

LanguageManager::~LanguageManager() = default;

// ---- language -----------------------------------------------------------------

void LanguageManager::SetLanguage(LanguageISOCode lang, bool save) {
  // Loading goes first. If it throws, the tables, the current language and the stored preference
  // all keep their old values.
  LoadLanguage(lang, false);
  language_ = lang;
  if (save && environment_.StoreLanguagePreference)
    environment_.StoreLanguagePreference(static_cast<int32_t>(lang));
  // A subscriber may unsubscribe while being told; tell the ones of this moment.
  auto subscribers = languageChanged_;
  // The loop runs over the copy, so a subscriber removed by an earlier one is still called in this
  // round, and one added now waits for the next change.
  for (auto& [id, callback] : subscribers) {
    try {
      if (callback) callback();
    } catch (const std::exception& e) {
      engine::Log::Engine()->error("LanguageManager: language change subscriber failed: {}", e.what());
      // The first failure ends the round: later subscribers are not told. The exception stays
      // here, since the language has already changed and the caller has nothing to undo.
      break;
    } catch (...) {
      engine::Log::Engine()->error("LanguageManager: language change subscriber failed");
      break;
    }
  }
}

void LanguageManager::LoadLanguage(LanguageISOCode lang, bool check) {
  // The old tables stay in use until the new set is complete, so an exception while building
  // leaves them as they were.
  auto fresh = BuildTables(lang, check);
  tables_ = std::move(fresh);
}

// Writes nothing to tables_. The loader gets the manager and the fresh set separately, and a
// lookup through the manager still reads the current language while the fresh set is being filled.
std::unique_ptr<LanguageManager::Tables> LanguageManager::BuildTables(LanguageISOCode lang,
                                                                      bool check) const {
  auto tables = std::make_unique<Tables>();
  LanguageTablesLoader(*this, *tables, lang, check).LoadAll();
  return tables;
}

// An exception from one language leaves this method at once: its PASS line is not logged and the
// languages after it are not checked.
void LanguageManager::CheckLoadAllLanguages() {
  for (LanguageISOCode lang : framework::EnumValues<LanguageISOCode>()) {
    const std::string name = framework::EnumToString(lang);
    engine::Log::Engine()->info("Checking language {} ...", name);
    // Checked into scratch tables: the game keeps showing its own language.
    BuildTables(lang, true);
    engine::Log::Engine()->info("Checking language {} ... PASS", name);
  }
}

LanguageManager::SubscriptionId LanguageManager::AddLanguageChanged(Callback callback) {
  // The counter only goes up, so a removed id does not come to mean a later subscriber.
  SubscriptionId id = nextSubscription_++;
  languageChanged_.emplace_back(id, std::move(callback));
  return id;
}

void LanguageManager::RemoveLanguageChanged(SubscriptionId id) {
  auto it = std::find_if(languageChanged_.begin(), languageChanged_.end(),
                         [id](const auto& entry) { return entry.first == id; });
  // An unknown or already removed id is ignored, so removing twice does no harm.
  if (it != languageChanged_.end()) languageChanged_.erase(it);
}

void LanguageManager::ClearEventCallbacks() { languageChanged_.clear(); }

// Compares just the leading ASCII letters in lower case, so the region and encoding drop out:
// "fr_FR.UTF-8" gives "fr" and "Russian" gives "russian". An empty name or another language, such
// as "de_DE", falls back to English.
LanguageISOCode LanguageManager::LanguageFromSystemName(std::string_view systemLanguage) {
  std::string code;
  for (char c : TrimView(systemLanguage)) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) break;
    code.push_back(Lower(c));
  }
  if (code == "ru" || code == "rus" || code == "russian") return LanguageISOCode::ru;
  if (code == "fr" || code == "fra" || code == "fre" || code == "french") return LanguageISOCode::fr;
  return LanguageISOCode::en;
}

LanguageISOCode LanguageManager::DefineSystemLanguageISOCode() const {
  // An environment may leave this function unset; calling an empty std::function would throw.
  if (!environment_.SystemLanguage) return LanguageISOCode::en;
  return LanguageFromSystemName(environment_.SystemLanguage());
}

// The reference points into the current tables and is dead once a language is loaded again, even
// the same one. Copy what has to outlive that.
const framework::OrderedMap<int32_t, std::vector<std::string>>& LanguageManager::IntroTextByZoneIndex() const {
  return tables_->introTextByZoneIndex;
}

// ---- texts ----------------------------------------------------------------------

std::string LanguageManager::ResolveText(const Tables& tables, int32_t id, bool replaceNames) const {
  auto it = tables.langData.find(id);
  // A missing id gives an empty text, not an error.
  std::string text = it == tables.langData.end() ? std::string() : it->second;
  if (replaceNames) text = TryReplaceNames(text);
  if (showTextIdEnabled_) return "[" + std::to_string(id) + "] " + text;
  return text;
}

std::string LanguageManager::GetText(int32_t id, bool replaceNames) const {
  return ResolveText(*tables_, id, replaceNames);
}

std::string LanguageManager::GetText(TextPlace place, bool replaceNames) const {
  auto it = tables_->textData.find(place);
  std::string text = it == tables_->textData.end() ? std::string() : it->second;
  if (replaceNames) text = TryReplaceNames(text);
  if (showTextIdEnabled_) return "[" + framework::EnumToString(place) + "] " + text;
  return text;
}

// An empty string becomes id -1 and is looked up like any other id; a string that is no integer
// throws FormatException.
std::string LanguageManager::GetText(std::string_view idStr, bool replaceNames) const {
  return GetText(ParseTextId(idStr), replaceNames);
}

std::string LanguageManager::GetFormattedText(TextPlace place, bool replaceNames,
                                              std::span<const framework::FormatArg> args) const {
  // Names go into the format, not into what the arguments bring (a value
  // holding "%PET_NAME%" stays as it is); their braces are doubled, so a typed
  // name is never read as a format.
  const std::string format = GetText(place, false);
  return framework::FormatComposite(replaceNames ? ReplaceNames(format, true) : format, args);
}

std::string LanguageManager::GetColorFormattedText(TextPlace place, Colors colors, bool) const {
  // Colours go in before names, so a player name holding "%color0%" stays as typed. The text is
  // fetched without names for the same reason.
  return TryReplaceNames(FormatColorText(GetText(place, false), colors));
}

std::string LanguageManager::GetColorFormattedText(int32_t id, Colors colors, bool replaceNames) const {
  std::string coloured = FormatColorText(GetText(id, false), colors);
  return replaceNames ? TryReplaceNames(coloured) : coloured;
}

std::string LanguageManager::TryReplaceNames(const std::optional<std::string>& text) const {
  // No text gives an empty string, so callers need no check of their own.
  if (!text) return {};
  return ReplaceNames(*text, false);
}

std::string LanguageManager::ReplaceNames(const std::string& text, bool escapeBraces) const {
  // Without a provider the markers stay in the text as written.
  if (!namesProvider_) return text;
  std::optional<std::string> player = namesProvider_->GetPlayerName();
  std::optional<std::string> pet = namesProvider_->GetPetName();
  // The default name must be fetched without name replacement. With it, GetText would come back
  // here, find the pet still unnamed and recurse without end.
  if (!pet || pet->empty()) {
    // A pet not named yet goes by its default name, never by the marker.
    std::string fallback = GetText(TextPlace::PET_DEFAULT_NAME, false);
    pet = fallback.empty() ? std::nullopt : std::optional<std::string>(std::move(fallback));
  }
  // From here on a missing name leaves its marker in the text, while a player name that is present
  // but empty replaces the marker with nothing.
  if (!player && !pet) return text;
  // Both names are escaped before the scan, so the text's own format items stay active: in "{0}
  // for %PET_NAME%" with a pet named "{1}", only {0} takes an argument.
  if (escapeBraces) {
    if (player) player = framework::EscapeFormatBraces(*player);
    if (pet) pet = framework::EscapeFormatBraces(*pet);
  }
  // One pass over the text: what a name brings in is never searched again.
  std::string_view src = text;
  std::string out;
  out.reserve(src.size() + 16);
  std::size_t i = 0;
  while (i < src.size()) {
    // A percent sign that opens no marker is copied like any other character and the scan goes on
    // right after it. In "50% %PLAYER%" the first sign matches nothing and the second still starts
    // the marker.
    if (src[i] == '%') {
      if (player) {
        if (std::size_t n = MatchNameMarker(src, i, "PLAYER")) {
          out += *player;
          i += n;
          continue;
        }
      }
      if (pet) {
        if (std::size_t n = MatchNameMarker(src, i, "PET_NAME")) {
          out += *pet;
          i += n;
          continue;
        }
      }
    }
    out.push_back(src[i]);
    ++i;
  }
  return out;
}

std::string LanguageManager::ColorToHtml(const engine::Color& color) {
  auto channel = [](float v) {
    // NaN is caught before the clamp, which would pass it through, and std::lround has no defined
    // result for it. The clamp keeps the product within 0 to 255, which fits the two hex digits
    // written below.
    float c = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
    return static_cast<unsigned>(std::lround(c * 255.0f));
  };
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out = "#";
  // Order is red, green, blue, alpha: (1, 0.5, 0, 1) gives "#FF8000FF", where 0.5 becomes 127.5
  // and rounds up to 128, hex 80.
  for (float v : {color.r, color.g, color.b, color.a}) {
    unsigned c = channel(v);
    out.push_back(hex[(c >> 4) & 0xF]);
    out.push_back(hex[c & 0xF]);
  }
  return out;
}

std::string LanguageManager::FormatColorText(std::string_view text, Colors colors) {
  // With no colours the text comes back untouched, markers with inner spaces included.
  if (colors.empty()) return std::string(text);
  // Markers written with spaces inside the percent signs count too:
  // "% color0 %" becomes "%color0%"; the word keeps its letter case.
  std::string normal;
  normal.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '%') {
      std::size_t j = i + 1;
      while (j < text.size() && IsSpace(text[j])) ++j;
      static constexpr std::string_view word = "color";
      // Checked before the loop indexes text[j + k]; j is at most text.size(), so the subtraction
      // cannot wrap.
      bool isWord = text.size() - j >= word.size();
      for (std::size_t k = 0; isWord && k < word.size(); ++k)
        if (Lower(text[j + k]) != word[k]) isWord = false;
      if (isWord) {
        std::size_t w = j;
        j += word.size();
        std::size_t d = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        std::size_t digitsEnd = j;
        while (j < text.size() && IsSpace(text[j])) ++j;
        // Without the closing percent sign nothing was consumed, because i has not moved yet. The
        // sign is then copied as plain text and the scan resumes at the next character.
        if (j < text.size() && text[j] == '%') {
          normal.push_back('%');
          normal.append(text.substr(w, word.size()));
          // White space is accepted before the word and after the digits but not between them, so
          // "%color 0%" is no marker and stays as it is.
          normal.append(text.substr(d, digitsEnd - d));
          normal.push_back('%');
          i = j + 1;
          continue;
        }
      }
    }
    normal.push_back(text[i]);
    ++i;
  }
  for (std::size_t c = 0; c < colors.size(); ++c) {
    // The closing percent sign belongs to the marker, so index 1 does not match inside
    // "%color10%". The search is case-sensitive and has no leading zeros, so "%Color0%" and
    // "%color00%" stay in the text, as does an index beyond the given colours.
    const std::string marker = "%color" + std::to_string(c) + "%";
    const std::string code = ColorToHtml(colors[c]);
    std::string replaced;
    std::size_t pos = 0;
    while (true) {
      std::size_t hit = normal.find(marker, pos);
      if (hit == std::string::npos) break;
      // The result is built in a second string and pos moves past each hit, so an inserted code is
      // not searched in the same pass. Codes hold no percent sign, so they form no marker for a
      // later pass either.
      replaced.append(normal, pos, hit - pos);
      replaced += code;
      pos = hit + marker.size();
    }
    replaced.append(normal, pos, std::string::npos);
    normal = std::move(replaced);
  }
  return normal;
}

int32_t LanguageManager::ParseTextId(const std::optional<std::string>& idStr) {
  // No id at all is treated like an empty one, as -1.
  if (!idStr) return -1;
  return ParseTextId(std::string_view(*idStr));
}

int32_t LanguageManager::ParseTextId(std::string_view idStr) {
  // Only a truly empty string means -1. One made of white space passes this test, is trimmed to
  // nothing and throws below.
  if (idStr.empty()) return -1;
  std::string_view s = TrimView(idStr);
  // std::from_chars accepts a minus sign but no plus sign, so a leading plus is dropped first:
  // "+12" gives 12.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end pointer check rejects trailing characters, as in "12a", and ec reports a number
  // outside the int32 range, such as 2147483648.
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size())
    throw framework::FormatException("Text id '" + std::string(idStr) + "' is not an integer.");
  return value;
}

// Works in two passes, brackets first and then equals signs: "< color = red >x< / color >" becomes
// "<color = red >x</color >" and then "<color=red >x</color >".
std::string LanguageManager::TrimAndFixRichText(std::string_view text) {
  std::string_view s = TrimView(text);
  // No white space after an opening bracket, around a closing tag's slash or
  // around an equals sign; white space before ">" stays.
  std::string a;
  a.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    a.push_back(s[i]);
    if (s[i] == '<') {
      std::size_t j = SkipSpaces(s, i + 1);
      if (j < s.size() && s[j] == '/') {
        a.push_back('/');
        j = SkipSpaces(s, j + 1);
      }
      // The loop's own ++i follows, so this continues at j. As j is at least i + 1, the index
      // never moves back.
      i = j - 1;
    }
  }
  std::string out;
  out.reserve(a.size());
  for (std::size_t i = 0; i < a.size();) {
    if (std::size_t w = SpaceAt(a, i)) {
      std::size_t j = SkipSpaces(a, i);
      // The run of white space is dropped only when an equals sign follows it. This pass does not
      // look at brackets, so "a = b" in plain text becomes "a=b" too.
      if (j < a.size() && a[j] == '=') {
        i = j;
        continue;
      }
      // Copies the whole character, w bytes, so a multi-byte space is never split. The rest of the
      // run is handled by the next rounds.
      out.append(a, i, w);
      i += w;
    } else if (a[i] == '=') {
      out.push_back('=');
      i = SkipSpaces(a, i + 1);
    } else {
      out.push_back(a[i]);
      ++i;
    }
  }
  return out;
}

// Compares counts only and does not pair tags: "<b>x</b>" has 2 opening brackets, 2 closing ones
// and 1 slash, and passes. Slashes outside tags count too, so "1/2" without a tag throws.
void LanguageManager::CheckRichTextSyntax(int32_t textId, std::string_view text) {
  std::size_t start = 0, close = 0, flag = 0;
  for (char c : text) {
    if (c == '<') ++start;
    else if (c == '>') ++close;
    else if (c == '/') ++flag;
  }
  if (start != close) throw ParseRichTextException("Start and close char count missmatch", textId, std::string(text));
  // Each tag has to be closed by another, so the number of tags is even. This runs before the
  // slash check, which halves the count and would otherwise round an odd one down.
  if (close % 2 != 0)
    throw ParseRichTextException("Start char count not multiple of two", textId, std::string(text));
  if (flag != close / 2)
    throw ParseRichTextException("Start char half count and close flag char count missmatch", textId,
                                 std::string(text));
}

// ---- slot tables ------------------------------------------------------------------

std::string LanguageManager::GetHintText(HintPlace place) const {
  auto it = tables_->hintData.find(place);
  if (it == tables_->hintData.end()) return "NoText_" + framework::EnumToString(place);
  // The table holds the texts as written; the names go in here, once.
  return TryReplaceNames(it->second);
}

std::string LanguageManager::GetZoneNameText(int64_t zoneId) const {
  auto it = tables_->zoneDescriptionData.find(zoneId);
  // A zone without an entry and an entry without a name both give an empty text. The entry pointer
  // is dereferenced unchecked, so the table must hold no null entries.
  if (it == tables_->zoneDescriptionData.end() || !it->second->Name) return {};
  return *it->second->Name;
}

std::shared_ptr<const LevelDescription> LanguageManager::GetLevelDescriptionData(int64_t levelNumber) const {
  auto it = tables_->levelDescriptionData.find(levelNumber);
  // The caller shares ownership, so the description stays valid after a language change but keeps
  // the language it was loaded in. Ask again after a change.
  if (it != tables_->levelDescriptionData.end()) return it->second;
  // Key -1 holds the default description, used for every level without one of its own.
  it = tables_->levelDescriptionData.find(-1);
  if (it != tables_->levelDescriptionData.end()) return it->second;
  throw framework::KeyNotFoundException("There is no level description for level " +
                                        std::to_string(levelNumber) + " and no default one.");
}

std::string LanguageManager::GetSpritePath(SpritePlace place) const {
  auto it = tables_->spriteData.find(place);
  // Throws where the text getters return an empty string, so a place without a sprite has to be
  // handled by the caller.
  if (it == tables_->spriteData.end())
    throw framework::KeyNotFoundException("There is no localised sprite for " + framework::EnumToString(place));
  return it->second;
}

namespace {
// Shared by the boost, tool and item tables. A missing key throws, so a returned pointer is null
// only if the table itself holds a null.
template <typename Map, typename Key>
std::shared_ptr<const ItemLanguageData> FindItemData(const Map& map, Key key) {
  auto it = map.find(key);
  if (it == map.end())
    throw framework::KeyNotFoundException("There is no ItemLanguageData for '" + framework::EnumToString(key) + "'");
  return it->second;
}
}  // namespace

std::shared_ptr<const ItemLanguageData> LanguageManager::GetBoostLanguageData(BoostsManager::BoostType type) const {
  return FindItemData(tables_->boostData, type);
}

std::shared_ptr<const ItemLanguageData> LanguageManager::GetToolLanguageData(ToolsManager::ToolType type) const {
  return FindItemData(tables_->toolData, type);
}

std::shared_ptr<const ItemLanguageData> LanguageManager::GetItemLanguageData(ItemType type) const {
  return FindItemData(tables_->itemData, type);
}

std::shared_ptr<const ItemLanguageData> LanguageManager::GetItemLanguageData(const ItemSubtype& value) const {
  // Only these three alternatives have tables; a value of another kind falls through to the
  // exception below.
  if (auto* tool = std::get_if<ToolsManager::ToolType>(&value)) return GetToolLanguageData(*tool);
  if (auto* boost = std::get_if<BoostsManager::BoostType>(&value)) return GetBoostLanguageData(*boost);
  if (auto* item = std::get_if<ItemType>(&value)) return GetItemLanguageData(*item);
  // The names are picked by the variant's index and must stand in the order of ItemSubtype's
  // alternatives. The assertion below catches a changed number of alternatives, not a changed
  // order.
  static constexpr const char* kTypeNames[] = {"ItemType",       "ToolType",    "SuperBundleType",
                                               "BoostType",      "ShapeType",   "PetSkinType",
                                               "RoomObjectSlotType", "RoomObjectType"};
  static_assert(std::size(kTypeNames) == std::variant_size_v<ItemSubtype>);
  throw framework::ArgumentException(std::string("There are no ItemLanguageData for object '") +
                                     kTypeNames[value.index()] + "'");
}

std::shared_ptr<const QuestCharacterLanguageData> LanguageManager::GetQuestCharacterLanguageData(
    QuestCharacterType type) const {
  auto it = tables_->questCharacterData.find(type);
  // A type without an entry gives a new default-constructed object on each call, so the caller can
  // read it without a null check.
  if (it == tables_->questCharacterData.end()) return std::make_shared<QuestCharacterLanguageData>();
  return it->second;
}

std::shared_ptr<const QuestDescription> LanguageManager::GetQuestDescription(int32_t questId) const {
  auto it = tables_->questDescriptionData.find(questId);
  // An unknown quest gives a default-constructed description, not an exception as with items and
  // sprites.
  if (it == tables_->questDescriptionData.end()) return std::make_shared<QuestDescription>();
  return it->second;
}

std::shared_ptr<const QuestDialogLanguageData> LanguageManager::GetQuestDialogLanguageData(int32_t dialogId) const {
  auto it = tables_->questDialogData.find(dialogId);
  // An unknown dialog is answered the same way, so a result alone does not show whether the dialog
  // has texts; its fields have to be looked at.
  if (it == tables_->questDialogData.end()) return std::make_shared<QuestDialogLanguageData>();
  return it->second;
}
