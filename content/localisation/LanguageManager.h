#pragma once
// Every text the player reads, in the current language.
//
// Texts are keyed by numeric id in the language's own text file; language-free
// tables ("Lang/text", "Lang/hints", "Stories/level_desc" ...) say which text
// serves which slot of the game. A language load builds every table anew and
// only replaces the current ones when all of them loaded, so a broken file
// never leaves the game half in one language and half in another.
//
// Names the player typed (the player's and the pet's) are put in last, after a
// format string has been filled and after colour markers, and in one pass, so
// a name holding braces or markers is shown as typed.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/QuestCharacterType.h"
#include "content/localisation/LanguageEnvironment.h"
#include "content/localisation/LanguageISOCode.h"
#include "content/localisation/LanguageRecords.h"
#include "engine/Math.h"
#include "framework/collections/OrderedMap.h"
#include "framework/text/CompositeFormat.h"
#include "framework/utilities/Enum.h"
#include "framework/utilities/UtilitiesResources.h"
#include "items/BoostsManager.h"
#include "items/Item.h"
#include "items/ItemType.h"
#include "items/ToolsManager.h"

class LanguageManager {
 public:
  // The interface text slots; "Lang/text" maps each to a text id.
  enum class TextPlace : int32_t {
    MM_CONTACT_US = 0,
    MM_SETTINGS = 1,
    MM_SETTINGS_HINTS_TOGGLE_BUTTON = 2,
    MM_ABOUT = 3,
    MM_ABOUT_TEXT = 4,
    MM_RESET_SAVE = 5,
    LC_REQUIRED_ZONAL_RES = 6,
    LC_CHOOSE_BOOSTERS = 7,
    LC_PLAY = 8,
    LM_ZONE_DONE = 9,
    LM_ZONE_DONE_TO_BE_CONTINUED = 10,
    LM_NOT_ENOUGH = 11,
    LM_NOT_ENOUGH_GLOBAL_STARS = 12,
    LM_NOT_ENOUGH_UNIQUE_SHAPES = 13,
    LM_USING_UNIQUE_SHAPES = 14,
    LM_GIFT_DIALOG_PROMPT = 15,
    LM_GIFT_DIALOG_OPEN = 16,
    LM_DAILY_REWARD_CHEST_OPEN = 17,
    LM_TIME_TO_NEXT_LIVE = 18,
    LM_RATE_PROMPT_1 = 19,
    LM_RATE_PROMPT_2 = 20,
    LM_ONE_TO_THREE_STARS_RATE = 21,
    LM_FOUR_TO_FIVE_STARS_RATE = 22,
    LM_SAVE_DETECTED_RETENTION = 23,
    LM_SAVE_DETECTED_DEVICE = 24,
    LM_SAVE_DETECTED_RETENTION_LOAD = 25,
    LM_SAVE_DETECTED_DEVICE_LOAD = 26,
    LM_SAVE_DETECTED_DEVICE_WARNING = 27,
    LM_SAVE_DETECTED_DEVICE_BUT_LOAD = 28,
    LM_SAVE_DETECTED_DEVICE_BUT_CANCEL = 29,
    LM_DAILY_REWARD_DAY = 30,
    LM_DAILY_REWARD_PROMPT = 31,
    LMS_BUILD_STAIRWAY_LEVEL = 32,
    LMS_BACK = 33,
    LM_PICKUP_PROMPT = 34,
    LM_NAME_INPUT_PROMPT = 35,
    LM_DOUBLE_THE_REWARD = 36,
    LM_REWARD_DOUBLED = 37,
    LM_PATCHNOTES_HEADER = 38,
    LM_PATCHNOTES_CONTENT = 39,
    L_MOVES = 40,
    L_PAUSE = 41,
    L_FAIL_MOVES = 42,
    L_FAIL_MOVES_REMAIN = 43,
    L_FAIL_MATCHES = 44,
    L_FAIL_TIME = 45,
    L_FAIL_QUIT = 46,
    L_FAIL_MOVES_BUY_MOVES = 47,
    L_FAIL_CONTINUE = 48,
    L_FAIL_EXIT = 49,
    L_REPLAY = 50,
    L_OPEN_CHEST_PROMPT = 51,
    L_WIN_FIRST_ATTEMPT = 52,
    L_WIN_ZERO_MOVES_LEFT = 53,
    L_WIN_YOUR_REWARD = 54,
    L_WIN_WELL_DONE = 55,
    L_COMBO_TWO = 56,
    L_COMBO_THREE = 57,
    L_COMBO_FOUR = 58,
    L_COMBO_FIVE = 59,
    L_COMBO_MORE = 60,
    I_COLLECT = 61,
    I_DEFERRED_USE = 62,
    SH_SHOP = 63,
    SH_CONNECTION = 64,
    SH_INITIALIZE_FAILED = 65,
    SH_CANT_ADMIT = 66,
    SH_CANT_ADMIT_PENDING = 67,
    SH_PENDING = 68,
    SH_PURCHASE_FAILED = 69,
    SH_HAT_SLOT = 70,
    SH_USE_ASK = 71,
    SH_USE = 72,
    SH_BUY = 73,
    SH_TAG_MOST_POPULAR = 74,
    SH_TAG_BEST_OFFER = 75,
    SH_TAG_GRAND = 76,
    NO_INTERNET = 77,
    ARE_YOU_SURE_TO_ACT = 78,
    ACTION_DONE = 79,
    LEVEL_NAME = 80,
    LEVEL_KING_NAME = 81,
    ADV_DESC = 82,
    ADV_NO_DESC = 83,
    ADV_REQUEST = 84,
    ADV_REQUEST_WITH_REWARD = 85,
    ADV_REQUEST_WITH_SINGLE_REWARD_CRYSTAL = 86,
    ADV_REQUEST_WITH_SINGLE_REWARD_HAT = 87,
    ADV_REQUEST_WITH_SINGLE_REWARD_MOVES = 88,
    BT_ASK_LIFE_FB_FRIEND = 89,
    BT_ASK_CRISTAL_FB_FRIEND = 90,
    T_PINNED_CELL_HINT = 91,
    T_MOLLY_HINT = 92,
    T_MATCH_COLLECT_HINT = 93,
    T_SUPER_HINT_SIMPLE = 94,
    T_SCOTCH_COLLECT_HINT = 95,
    T_SCOTCH_USE_HINT = 96,
    T_PROPELLER_COLLECT_HINT = 97,
    T_PROPELLER_USE_HINT = 98,
    T_ICE_HINT = 99,
    T_BILL_BOOST_SELECT = 100,
    T_BILL_SHAPE_SELECT = 101,
    T_SELECT_COLLECT_TOOL = 102,
    T_SELECT_COLLECT_SHAPE = 103,
    T_SELECT_DYNAMITESTICK = 104,
    T_SELECT_DYNAMITESTICK_SHAPE = 105,
    T_SELECT_MAGIC_WAND = 106,
    T_USE_MAGIC_WAND_STEP_1 = 107,
    T_USE_MAGIC_WAND_STEP_2 = 108,
    T_SHIFT_SELECT = 109,
    T_SHIFT_MOVE = 110,
    T_SHIFT_FILL = 111,
    T_REQUIRED_RESOURCES = 112,
    T_REQUIRED_RESOURCES_TAPE = 113,
    T_GULS = 114,
    T_BUILDERS = 115,
    T_BUILDERS_REWARD = 116,
    T_SELECT_FEATHER = 117,
    T_USE_FEATHER = 118,
    T_SNOWMAN_HINT = 119,
    T_SNOWMAN_STRONG_HINT = 120,
    T_CONE_HINT = 121,
    T_JOE_BOOST_SELECT = 122,
    T_JOE_SHAPE_SELECT = 123,
    T_GRAVITY_HINT = 124,
    T_VAR_GRAVITY_HINT = 125,
    T_BUILDING = 126,
    T_INVENTORY = 127,
    T_STARS_UPGRADE_HOUSE = 128,
    T_STARS_BEAT_LEVELS = 129,
    T_STARS_EARN_STARS = 130,
    T_STARS_MESSAGE = 131,
    T_STARS_TAP = 132,
    T_CHEST_WINDOW_HEADER = 133,
    T_CHEST_HINT_1 = 134,
    T_CHEST_HINT_2 = 135,
    T_CHEST_HINT_3 = 136,
    T_CHEST_HINT_4 = 137,
    T_CHEST_HINT_5 = 138,
    T_MONSTER = 139,
    T_MONSTER_NET = 140,
    T_CRYSTAL_2 = 141,
    T_KING_HINT_1 = 142,
    T_KING_HINT_2 = 143,
    T_KING_HINT_3 = 144,
    T_FIREWORK_1 = 145,
    T_FIREWORK_2 = 146,
    T_TROLLEY_1 = 147,
    T_MONSTER_HAT_NYA = 148,
    T_CARPET_1 = 149,
    T_CARPET_2 = 150,
    T_RAINBOW_1 = 151,
    T_RAINBOW_2 = 152,
    T_SUPERBUNDLE_HINT = 153,
    T_PET_HINT_HUNGRY = 154,
    T_PET_HINT_MAY_GET_SICK = 155,
    T_PET_DECOR_BUTTON = 156,
    T_PET_SLOT_BUTTON = 157,
    T_PET_DECOR_SELECTION = 158,
    T_PET_SKIN_BUTTON = 159,
    T_PET_SKIN_APPLIED = 160,
    FACEBOOK_LOG_IN = 161,
    FACEBOOK_LOG_OUT = 162,
    FACEBOOK_SHARE = 163,
    STORY_PAPER_HEADER = 164,
    USER_DEFAULT_NAME = 165,
    PET_DEFAULT_NAME = 166,
    USER_ID = 167,
    USER_CHANGE_NAME = 168,
    CLAIM = 169,
    LOADING = 170,
    TAP_TO_CONTINUE = 171,
    AVAILABLE_THROUGH = 172,
    TRY_LATER = 173,
    EE_BILL_P_0 = 174,
    EE_BILL_P_1 = 175,
    EE_BILL_P_2 = 176,
    EE_BILL_N_0 = 177,
    EE_BILL_N_1 = 178,
    EE_BILL_N_2 = 179,
    EE_MOLLY_P_0 = 180,
    EE_MOLLY_P_1 = 181,
    EE_MOLLY_P_2 = 182,
    EE_MOLLY_N_0 = 183,
    EE_MOLLY_N_1 = 184,
    EE_MOLLY_N_2 = 185,
    EE_JOE_P_0 = 186,
    EE_JOE_P_1 = 187,
    EE_JOE_P_2 = 188,
    EE_JOE_N_0 = 189,
    EE_JOE_N_1 = 190,
    EE_JOE_N_2 = 191,
    GDPR_UPDATE = 192,
    GDPR_TERMS_OF_USE = 193,
    GDPR_PRIVACY_POLICY = 194,
    GDPR_ACCEPT = 195,
    LM_STAIRWAY_NOT_READY = 196,
    PN_LIVES_REFILLED = 197,
    PN_RETENTION = 198,
    PN_MESSENGER_1 = 199,
    PN_MESSENGER_2 = 200,
    PN_MESSENGER_3 = 201,
    PN_MESSENGER_RETENTION_1 = 202,
    PN_MESSENGER_RETENTION_2 = 203,
    PN_PET_SICK = 204,
    PN_PET_HUNGRY = 205,
    PN_TREASURE_SEARCH_END = 206,
    PN_TREASURE_SEARCH_CONFIRM_TEXT_1 = 207,
    PN_TREASURE_SEARCH_CONFIRM_BUTTON = 208,
    PN_RESTING = 209,
    P_FEATURE_NOT_READY = 210,
    P_PET_NAME_INPUT_PROMPT = 211,
    P_TREASURE_SEARCH_BUTTON = 212,
    P_PET_MUST_BE_HEALTHY_TO_SEARCH = 213,
    P_REST_HELP_TEXT = 214,
    HOURS_SHORT = 215,
    MINUTES_SHORT = 216,
    SECONDS_SHORT = 217,
    FB_SAVE_WARNING = 218,
    FB_CONNECT_CAUSE = 219,
    LC_NO_BOOSTERS_OWNED = 220,
    LC_BOOSTERS_LATER = 221,
    LC_NO_BOOSTERS_HERE = 222,
  };

  // The hint text slots ("Lang/hints").
  enum class HintPlace : int32_t {
    UNDEFINED = 0,
    START = 1,
    LEVEL_TOKEN = 2,
    LIVES = 3,
    CRYSTALS = 4,
    INVENTORY = 5,
    HOME = 6,
    REQUIRED_RESOURCES = 7,
    PLAY = 8,
  };

  // Pictures with text in them, one set per language.
  enum class SpritePlace : int32_t { L_FAIL = 0, L_BUILT = 1 };

  // Where the names put into texts come from (the player).
  class INamesProvider {
   public:
    virtual ~INamesProvider() = default;
    virtual std::optional<std::string> GetPetName() = 0;
    virtual std::optional<std::string> GetPlayerName() = 0;
  };

  // Unbalanced rich-text markup found by CheckRichTextSyntax.
  class ParseRichTextException : public std::exception {
   public:
    ParseRichTextException(std::string message, int32_t textId, std::string text);
    const char* what() const noexcept override { return full_.c_str(); }
    const std::string& Message() const { return message_; }
    int32_t TextId() const { return textId_; }
    const std::string& Text() const { return text_; }

   private:
    std::string message_;
    int32_t textId_;
    std::string text_;
    std::string full_;
  };

  using Callback = std::function<void()>;
  using SubscriptionId = uint64_t;
  using Colors = std::span<const engine::Color>;

  // Text ids of the level screen's "cannot use now" messages.
  static constexpr int32_t ToolsFail = 177;
  static constexpr int32_t BoostsFail = 178;
  static constexpr std::string_view LanguageDir = "Lang/";
  static constexpr std::string_view LanguagePreferenceKey = "language";

  // The manager; the first call chooses the language and loads it. A failed
  // first load keeps no instance, so the next call tries again.
  static LanguageManager& GetInstance();
  // Drops the instance (tests, scene reset of the whole process).
  static void ResetInstance();
  // Device access used by instances created from now on.
  static void SetEnvironment(LanguageEnvironment environment);
  static void ResetEnvironment();

  // When on, every text carries its key in front ("[12] ", "[MM_SETTINGS] ").
  static bool ShowTextIdEnabled() { return showTextIdEnabled_; }
  static void SetShowTextIdEnabled(bool enabled) { showTextIdEnabled_ = enabled; }

  LanguageISOCode Language() const { return language_; }
  // Loads `lang`, makes it current, stores it when `save`, notifies.
  void SetLanguage(LanguageISOCode lang, bool save);
  // Rebuilds every table from the resources of `lang`; with `check` every
  // text's markup is checked. Does not change Language() and does not notify.
  void LoadLanguage(LanguageISOCode lang, bool check);

  // The change notification, called in subscription order.
  SubscriptionId AddLanguageChanged(Callback callback);
  void RemoveLanguageChanged(SubscriptionId id);
  void ClearEventCallbacks();

  // Not owned; the provider must outlive its use here.
  INamesProvider* NamesProvider() const { return namesProvider_; }
  void SetNamesProvider(INamesProvider* provider) { namesProvider_ = provider; }

  // Intro lines per zone index, in file order.
  const framework::OrderedMap<int32_t, std::vector<std::string>>& IntroTextByZoneIndex() const;

  std::string GetText(int32_t id, bool replaceNames) const;
  std::string GetText(TextPlace place, bool replaceNames) const;
  std::string GetText(std::string_view idStr, bool replaceNames) const;

  // The place's text used as a composite format ("{0}", "{1:D2}" ...); names
  // are put in after the arguments. A broken text raises FormatException.
  std::string GetFormattedText(TextPlace place, bool replaceNames,
                               std::span<const framework::FormatArg> args) const;
  template <typename... Args>
  std::string GetFormattedTextArgs(TextPlace place, bool replaceNames, Args&&... args) const {
    const std::array<framework::FormatArg, sizeof...(Args)> list{
        framework::FormatArg(std::forward<Args>(args))...};
    return GetFormattedText(place, replaceNames, list);
  }

  // Colour markers %color0%, %color1% ... filled; names always put in, last.
  std::string GetColorFormattedText(TextPlace place, Colors colors, bool replaceNames) const;
  // Colour markers filled; names put in (last) only when `replaceNames`.
  std::string GetColorFormattedText(int32_t id, Colors colors, bool replaceNames) const;

  // Puts the player's and the pet's names in for %PLAYER% and %PET_NAME%.
  std::string TryReplaceNames(const std::optional<std::string>& text) const;
  // The same; with escapeBraces the names' braces are doubled for a format.
  std::string ReplaceNames(const std::string& text, bool escapeBraces) const;

  static std::string FormatColorText(std::string_view text, Colors colors);
  // "#RRGGBBAA" of a colour.
  static std::string ColorToHtml(const engine::Color& color);
  // -1 for none or empty; otherwise a decimal 32-bit integer (FormatException).
  static int32_t ParseTextId(const std::optional<std::string>& idStr);
  static int32_t ParseTextId(std::string_view idStr);
  static int32_t ParseTextId(const char* idStr) { return idStr ? ParseTextId(std::string_view(idStr)) : -1; }
  static int32_t ParseTextId(const std::string& idStr) { return ParseTextId(std::string_view(idStr)); }
  static std::string TrimAndFixRichText(std::string_view text);
  static void CheckRichTextSyntax(int32_t textId, std::string_view text);

  // Loads every language with the markup check; the current tables stay.
  void CheckLoadAllLanguages();
  LanguageISOCode DefineSystemLanguageISOCode() const;
  static LanguageISOCode LanguageFromSystemName(std::string_view systemLanguage);

  // ---- the slot tables -------------------------------------------------------
  // "NoText_" + the member name when the hint has no text.
  std::string GetHintText(HintPlace place) const;
  std::string GetZoneNameText(int64_t zoneId) const;
  // The level's story, else the default entry (KeyNotFoundException without one).
  std::shared_ptr<const LevelDescription> GetLevelDescriptionData(int64_t levelNumber) const;
  std::string GetSpritePath(SpritePlace place) const;
  // The localised picture at "Sprites/" + its path (KeyNotFoundException
  // without an entry; none when the picture is missing).
  template <typename TSprite>
  std::shared_ptr<TSprite> GetSprite(SpritePlace place) const {
    return framework::Utilities::LoadSprite<TSprite>(GetSpritePath(place));
  }
  std::shared_ptr<const ItemLanguageData> GetBoostLanguageData(BoostsManager::BoostType type) const;
  std::shared_ptr<const ItemLanguageData> GetToolLanguageData(ToolsManager::ToolType type) const;
  std::shared_ptr<const ItemLanguageData> GetItemLanguageData(ItemType type) const;
  // Tools, boosts and root item types have texts; any other kind raises
  // framework::ArgumentException.
  std::shared_ptr<const ItemLanguageData> GetItemLanguageData(const ItemSubtype& value) const;
  std::shared_ptr<const QuestCharacterLanguageData> GetQuestCharacterLanguageData(QuestCharacterType type) const;
  std::shared_ptr<const QuestDescription> GetQuestDescription(int32_t questId) const;
  std::shared_ptr<const QuestDialogLanguageData> GetQuestDialogLanguageData(int32_t dialogId) const;

  struct Tables;
  friend class LanguageTablesLoader;

  ~LanguageManager();
  LanguageManager(const LanguageManager&) = delete;
  LanguageManager& operator=(const LanguageManager&) = delete;

 private:
  LanguageManager();

  std::unique_ptr<Tables> BuildTables(LanguageISOCode lang, bool check) const;
  std::string ResolveText(const Tables& tables, int32_t id, bool replaceNames) const;

  LanguageISOCode language_ = LanguageISOCode::en;
  INamesProvider* namesProvider_ = nullptr;
  std::vector<std::pair<SubscriptionId, Callback>> languageChanged_;
  SubscriptionId nextSubscription_ = 1;
  std::unique_ptr<Tables> tables_;
  LanguageEnvironment environment_;

  static bool showTextIdEnabled_;
};

GAME_ENUM_NAMES(LanguageManager::TextPlace, MM_CONTACT_US, MM_SETTINGS,
               MM_SETTINGS_HINTS_TOGGLE_BUTTON, MM_ABOUT, MM_ABOUT_TEXT, MM_RESET_SAVE,
               LC_REQUIRED_ZONAL_RES, LC_CHOOSE_BOOSTERS, LC_PLAY, LM_ZONE_DONE,
               LM_ZONE_DONE_TO_BE_CONTINUED, LM_NOT_ENOUGH, LM_NOT_ENOUGH_GLOBAL_STARS,
               LM_NOT_ENOUGH_UNIQUE_SHAPES, LM_USING_UNIQUE_SHAPES, LM_GIFT_DIALOG_PROMPT,
               LM_GIFT_DIALOG_OPEN, LM_DAILY_REWARD_CHEST_OPEN, LM_TIME_TO_NEXT_LIVE,
               LM_RATE_PROMPT_1, LM_RATE_PROMPT_2, LM_ONE_TO_THREE_STARS_RATE,
               LM_FOUR_TO_FIVE_STARS_RATE, LM_SAVE_DETECTED_RETENTION, LM_SAVE_DETECTED_DEVICE,
               LM_SAVE_DETECTED_RETENTION_LOAD, LM_SAVE_DETECTED_DEVICE_LOAD,
               LM_SAVE_DETECTED_DEVICE_WARNING, LM_SAVE_DETECTED_DEVICE_BUT_LOAD,
               LM_SAVE_DETECTED_DEVICE_BUT_CANCEL, LM_DAILY_REWARD_DAY, LM_DAILY_REWARD_PROMPT,
               LMS_BUILD_STAIRWAY_LEVEL, LMS_BACK, LM_PICKUP_PROMPT, LM_NAME_INPUT_PROMPT,
               LM_DOUBLE_THE_REWARD, LM_REWARD_DOUBLED, LM_PATCHNOTES_HEADER,
               LM_PATCHNOTES_CONTENT, L_MOVES, L_PAUSE, L_FAIL_MOVES, L_FAIL_MOVES_REMAIN,
               L_FAIL_MATCHES, L_FAIL_TIME, L_FAIL_QUIT, L_FAIL_MOVES_BUY_MOVES, L_FAIL_CONTINUE,
               L_FAIL_EXIT, L_REPLAY, L_OPEN_CHEST_PROMPT, L_WIN_FIRST_ATTEMPT,
               L_WIN_ZERO_MOVES_LEFT, L_WIN_YOUR_REWARD, L_WIN_WELL_DONE, L_COMBO_TWO,
               L_COMBO_THREE, L_COMBO_FOUR, L_COMBO_FIVE, L_COMBO_MORE, I_COLLECT, I_DEFERRED_USE,
               SH_SHOP, SH_CONNECTION, SH_INITIALIZE_FAILED, SH_CANT_ADMIT, SH_CANT_ADMIT_PENDING,
               SH_PENDING, SH_PURCHASE_FAILED, SH_HAT_SLOT, SH_USE_ASK, SH_USE, SH_BUY,
               SH_TAG_MOST_POPULAR, SH_TAG_BEST_OFFER, SH_TAG_GRAND, NO_INTERNET,
               ARE_YOU_SURE_TO_ACT, ACTION_DONE, LEVEL_NAME, LEVEL_KING_NAME, ADV_DESC,
               ADV_NO_DESC, ADV_REQUEST, ADV_REQUEST_WITH_REWARD,
               ADV_REQUEST_WITH_SINGLE_REWARD_CRYSTAL, ADV_REQUEST_WITH_SINGLE_REWARD_HAT,
               ADV_REQUEST_WITH_SINGLE_REWARD_MOVES, BT_ASK_LIFE_FB_FRIEND,
               BT_ASK_CRISTAL_FB_FRIEND, T_PINNED_CELL_HINT, T_MOLLY_HINT, T_MATCH_COLLECT_HINT,
               T_SUPER_HINT_SIMPLE, T_SCOTCH_COLLECT_HINT, T_SCOTCH_USE_HINT,
               T_PROPELLER_COLLECT_HINT, T_PROPELLER_USE_HINT, T_ICE_HINT, T_BILL_BOOST_SELECT,
               T_BILL_SHAPE_SELECT, T_SELECT_COLLECT_TOOL, T_SELECT_COLLECT_SHAPE,
               T_SELECT_DYNAMITESTICK, T_SELECT_DYNAMITESTICK_SHAPE, T_SELECT_MAGIC_WAND,
               T_USE_MAGIC_WAND_STEP_1, T_USE_MAGIC_WAND_STEP_2, T_SHIFT_SELECT, T_SHIFT_MOVE,
               T_SHIFT_FILL, T_REQUIRED_RESOURCES, T_REQUIRED_RESOURCES_TAPE, T_GULS, T_BUILDERS,
               T_BUILDERS_REWARD, T_SELECT_FEATHER, T_USE_FEATHER, T_SNOWMAN_HINT,
               T_SNOWMAN_STRONG_HINT, T_CONE_HINT, T_JOE_BOOST_SELECT, T_JOE_SHAPE_SELECT,
               T_GRAVITY_HINT, T_VAR_GRAVITY_HINT, T_BUILDING, T_INVENTORY, T_STARS_UPGRADE_HOUSE,
               T_STARS_BEAT_LEVELS, T_STARS_EARN_STARS, T_STARS_MESSAGE, T_STARS_TAP,
               T_CHEST_WINDOW_HEADER, T_CHEST_HINT_1, T_CHEST_HINT_2, T_CHEST_HINT_3,
               T_CHEST_HINT_4, T_CHEST_HINT_5, T_MONSTER, T_MONSTER_NET, T_CRYSTAL_2,
               T_KING_HINT_1, T_KING_HINT_2, T_KING_HINT_3, T_FIREWORK_1, T_FIREWORK_2,
               T_TROLLEY_1, T_MONSTER_HAT_NYA, T_CARPET_1, T_CARPET_2, T_RAINBOW_1, T_RAINBOW_2,
               T_SUPERBUNDLE_HINT, T_PET_HINT_HUNGRY, T_PET_HINT_MAY_GET_SICK, T_PET_DECOR_BUTTON,
               T_PET_SLOT_BUTTON, T_PET_DECOR_SELECTION, T_PET_SKIN_BUTTON, T_PET_SKIN_APPLIED,
               FACEBOOK_LOG_IN, FACEBOOK_LOG_OUT, FACEBOOK_SHARE, STORY_PAPER_HEADER,
               USER_DEFAULT_NAME, PET_DEFAULT_NAME, USER_ID, USER_CHANGE_NAME, CLAIM, LOADING,
               TAP_TO_CONTINUE, AVAILABLE_THROUGH, TRY_LATER, EE_BILL_P_0, EE_BILL_P_1,
               EE_BILL_P_2, EE_BILL_N_0, EE_BILL_N_1, EE_BILL_N_2, EE_MOLLY_P_0, EE_MOLLY_P_1,
               EE_MOLLY_P_2, EE_MOLLY_N_0, EE_MOLLY_N_1, EE_MOLLY_N_2, EE_JOE_P_0, EE_JOE_P_1,
               EE_JOE_P_2, EE_JOE_N_0, EE_JOE_N_1, EE_JOE_N_2, GDPR_UPDATE, GDPR_TERMS_OF_USE,
               GDPR_PRIVACY_POLICY, GDPR_ACCEPT, LM_STAIRWAY_NOT_READY, PN_LIVES_REFILLED,
               PN_RETENTION, PN_MESSENGER_1, PN_MESSENGER_2, PN_MESSENGER_3,
               PN_MESSENGER_RETENTION_1, PN_MESSENGER_RETENTION_2, PN_PET_SICK, PN_PET_HUNGRY,
               PN_TREASURE_SEARCH_END, PN_TREASURE_SEARCH_CONFIRM_TEXT_1,
               PN_TREASURE_SEARCH_CONFIRM_BUTTON, PN_RESTING, P_FEATURE_NOT_READY,
               P_PET_NAME_INPUT_PROMPT, P_TREASURE_SEARCH_BUTTON, P_PET_MUST_BE_HEALTHY_TO_SEARCH,
               P_REST_HELP_TEXT, HOURS_SHORT, MINUTES_SHORT, SECONDS_SHORT, FB_SAVE_WARNING,
               FB_CONNECT_CAUSE, LC_NO_BOOSTERS_OWNED, LC_BOOSTERS_LATER, LC_NO_BOOSTERS_HERE)
GAME_ENUM_NAMES(LanguageManager::HintPlace, UNDEFINED, START, LEVEL_TOKEN, LIVES, CRYSTALS, INVENTORY,
                HOME, REQUIRED_RESOURCES, PLAY)
GAME_ENUM_NAMES(LanguageManager::SpritePlace, L_FAIL, L_BUILT)
