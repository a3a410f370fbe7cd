/*
 * Fixes the text of the analytics vocabulary at compile time: one namespace of constants for event
 * names, one for body keys, and an array that lists the event names again for code that has to
 * walk or search them. There is no state and there are no functions, so no order of calls matters.
 * Using a constant instead of a literal turns a misspelled name into a compile error. The array
 * repeats the texts as literals and does not refer to the constants, so a new or renamed event
 * must be edited in both places. Body keys have no such list.
 */
#pragma once
// The names of the game's analytics events and of their body keys. Keys
// that end in "{0}" are formats: the blank is a member name or a number.

#include <array>
#include <string_view>

namespace online {

namespace AnalyticEventName {
// Each constant is a plain character pointer, so == between two of them, or with another const
// char*, compares addresses and not text. Make one side a std::string or std::string_view before
// comparing. The array's elements are string views, so a search there does compare text. Inline
// gives the program one shared definition of each constant, however many source files include the
// header.
inline constexpr const char* LaunchFirstTime = "launch_first_time";
inline constexpr const char* PolicyShow = "policy_show";
inline constexpr const char* PolicyAccepted = "policy_accepted";
inline constexpr const char* SessionStart = "session_start";
// A separate event from SessionStart, although its text contains "session_start". Match whole
// names: a substring search for "session_start" finds both.
inline constexpr const char* AmpSessionStart = "amp_session_start";
inline constexpr const char* MainMenuPlayClicked = "main_menu_play_clicked";
inline constexpr const char* IntroShown = "intro_shown";
inline constexpr const char* IntroCompleted = "intro_completed";
inline constexpr const char* ZoneOpen = "zone_open";
inline constexpr const char* ZoneClose = "zone_close";
inline constexpr const char* SaveDialogShown = "save_dialog_shown";
inline constexpr const char* SaveDialogPressed = "save_dialog_pressed";
inline constexpr const char* IntroDialogsShown = "intro_dialogs_shown";
inline constexpr const char* DoneDialogsShown = "done_dialogs_shown";
inline constexpr const char* DialogResumed = "dialog_resumed";
inline constexpr const char* QuestDialogOpen = "quest_dialog_open";
inline constexpr const char* NameShown = "name_shown";
inline constexpr const char* NameEntered = "name_entered";
inline constexpr const char* StartBundleDialogShown = "start_bundle_dialog_shown";
inline constexpr const char* StartBundleDialogPressed = "start_bundle_dialog_pressed";
inline constexpr const char* DailyRewardDialogShown = "daily_reward_dialog_shown";
inline constexpr const char* DailyRewardDialogPressed = "daily_reward_dialog_pressed";
inline constexpr const char* RateDialogShown = "rate_dialog_shown";
inline constexpr const char* RateDialogRated = "rate_dialog_rated";
inline constexpr const char* RateDialogLater = "rate_dialog_later";
inline constexpr const char* SettingsDialogShown = "settings_dialog_shown";
inline constexpr const char* LanguageChanged = "language_changed";
inline constexpr const char* CreditsDialogShown = "credits_dialog_shown";
inline constexpr const char* SoundConfigChanged = "sound_config_changed";
inline constexpr const char* ContactUsClicked = "contact_us_clicked";
inline constexpr const char* SettingsDialogClosed = "settings_dialog_closed";
// The body key FBButtonEvent differs from this identifier only in the case of one letter, and its
// text is "FBButtonEvent", not "fb_button_event". The namespace in front shows which of the two is
// meant.
inline constexpr const char* FbButtonEvent = "fb_button_event";
inline constexpr const char* LevelCardOpen = "level_card_open";
inline constexpr const char* LevelCardClose = "level_card_close";
inline constexpr const char* SuperbundleSelected = "superbundle_selected";
inline constexpr const char* SuperbundleDeselected = "superbundle_deselected";
inline constexpr const char* PlayButtonClicked = "play_button_clicked";
inline constexpr const char* LoadLevel = "load_level";
inline constexpr const char* FieldRendered = "field_rendered";
// The text is the identifier in lower case with an underscore between words, a pattern the whole
// event table follows. Position counts too: this is the 40th constant, so its text stands at index
// 39 of the array. Inserting a name higher up shifts that index, so an index is no stable
// identifier for an event, while the text is.
inline constexpr const char* LevelStarted = "level_started";
inline constexpr const char* NoMoreLives = "no_more_lives";
inline constexpr const char* BoosterSelected = "booster_selected";
inline constexpr const char* BoosterCancelled = "booster_cancelled";
inline constexpr const char* BoostersShopDialogShown = "boosters_shop_dialog_shown";
inline constexpr const char* BoostersShopDialogClosed = "boosters_shop_dialog_closed";
inline constexpr const char* PauseDialogShown = "pause_dialog_shown";
inline constexpr const char* PauseDialogClosed = "pause_dialog_closed";
inline constexpr const char* PauseDialogExitShown = "pause_dialog_exit_shown";
inline constexpr const char* PauseDialogExitPressed = "pause_dialog_exit_pressed";
// Contains the full text of SoundConfigChanged, "sound_config_changed", behind a "pause_" prefix.
// The two are separate events, so code that handles one does not cover the other unless it names
// both.
inline constexpr const char* PauseSoundConfigChanged = "pause_sound_config_changed";
inline constexpr const char* MovesEnded = "moves_ended";
inline constexpr const char* AddMovesDialogShown = "add_moves_dialog_shown";
inline constexpr const char* MovesBought = "moves_bought";
inline constexpr const char* LevelEnded = "level_ended";
inline constexpr const char* UnloadLevel = "unload_level";
inline constexpr const char* WinDialogShown = "win_dialog_shown";
inline constexpr const char* WinDialogTapped = "win_dialog_tapped";
inline constexpr const char* TutorialShown = "tutorial_shown";
inline constexpr const char* TutorialDone = "tutorial_done";
inline constexpr const char* EventChestDialogShown = "event_chest_dialog_shown";
inline constexpr const char* EventChestStarted = "event_chest_started";
inline constexpr const char* EventChestRewarded = "event_chest_rewarded";
// Easy to confuse with EventChestRewarded: "event_chest_rewarded" and "event_chest_reward_shown"
// share their first 18 characters, up to "reward", and part only after that.
inline constexpr const char* EventChestRewardShown = "event_chest_reward_shown";
inline constexpr const char* EventChestFailed = "event_chest_failed";
inline constexpr const char* AdsDialogShown = "ads_dialog_shown";
inline constexpr const char* AdsDialogPressed = "ads_dialog_pressed";
inline constexpr const char* AdsStarted = "ads_started";
inline constexpr const char* AdsCompleted = "ads_completed";
inline constexpr const char* AdsRewarded = "ads_rewarded";
inline constexpr const char* ShopDialogShown = "shop_dialog_shown";
inline constexpr const char* ShopDialogPaged = "shop_dialog_paged";
inline constexpr const char* ShopDialogClosed = "shop_dialog_closed";
inline constexpr const char* ShopDialogPressed = "shop_dialog_pressed";
// Begins with the whole text of ShopDialogPressed, so a prefix test for "shop_dialog_pressed" also
// accepts this event. Test for equality to tell them apart.
inline constexpr const char* ShopDialogPressedCallback = "shop_dialog_pressed_callback";
inline constexpr const char* LivesCircleDialogShown = "lives_circle_dialog_shown";
inline constexpr const char* LivesDialogShown = "lives_dialog_shown";
inline constexpr const char* LivesDialogPressed = "lives_dialog_pressed";
inline constexpr const char* LifeSlotsDialogShown = "life_slots_dialog_shown";
inline constexpr const char* LifeSlotsDialogPressed = "life_slots_dialog_pressed";
inline constexpr const char* ItemEvent = "item_event";
inline constexpr const char* ItemReceived = "item_received";
// Ends in "_show", as policy_show does, while names such as rate_dialog_shown end in "_shown". A
// filter built on the "_shown" suffix therefore passes over this event.
inline constexpr const char* ShareDialogShow = "share_dialog_show";
inline constexpr const char* ShareDialogPressed = "share_dialog_pressed";
inline constexpr const char* ShareDialogCancelled = "share_dialog_cancelled";
inline constexpr const char* ShareDialogCallback = "share_dialog_callback";
inline constexpr const char* PetSceneOpened = "pet_scene_opened";
inline constexpr const char* PetSceneClosed = "pet_scene_closed";
inline constexpr const char* BuildModeEnabled = "build_mode_enabled";
inline constexpr const char* BuildModeDisabled = "build_mode_disabled";
inline constexpr const char* PetHungry = "pet_hungry";
inline constexpr const char* PetDisease = "pet_disease";
inline constexpr const char* PetFeeding = "pet_feeding";
inline constexpr const char* PetHeal = "pet_heal";
inline constexpr const char* DecorUnlock = "decor_unlock";
inline constexpr const char* DecorDialog = "decor_dialog";
inline constexpr const char* DecorChanged = "decor_changed";
inline constexpr const char* SkinDialog = "skin_dialog";
inline constexpr const char* SkinChanged = "skin_changed";
inline constexpr const char* PetTutorialStart = "pet_tutorial_start";
// Contains "tutorial_done", the text of TutorialDone, but is its own event. The opening
// counterparts also differ in wording: "pet_tutorial_start" here against "tutorial_shown" there,
// so one cannot be formed from the other by adding "pet_".
inline constexpr const char* PetTutorialDone = "pet_tutorial_done";
inline constexpr const char* EventThStarted = "event_th_started";
inline constexpr const char* EventThCompleted = "event_th_completed";
// The last entry, at index 102 of the array. Because it is listed there, a search finds
// "unknown_event" like any other name. An event added to this table also needs its literal in the
// array and the array size raised from 103 to 104. With the size left at 103, the extra literal
// does not compile. With the size raised but the literal forgotten, it does compile, and the last
// element is an empty string view.
inline constexpr const char* UnknownEvent = "unknown_event";
}  // namespace AnalyticEventName

namespace AnalyticEventParameterName {
// Unlike event names, the texts of the keys keep the capitals of their identifiers, so "Progress"
// and "progress" are different keys. The text is the identifier itself, apart from the formats,
// which add a blank.
inline constexpr const char* Progress = "Progress";
inline constexpr const char* Crystals = "Crystals";
inline constexpr const char* PlayerStars = "PlayerStars";
inline constexpr const char* Lives = "Lives";
inline constexpr const char* LifeSlots = "LifeSlots";
// A format, not a finished key. Fill the blank before use: with 2 it gives "HasSuper2". Used as it
// stands, the key would carry the characters "{0}", and entries meant for different members would
// all get the same key.
inline constexpr const char* HasSuper = "HasSuper{0}";
inline constexpr const char* HasBooster = "HasBooster{0}";
inline constexpr const char* Page = "Page";
inline constexpr const char* ZoneId = "ZoneId";
inline constexpr const char* LevelNumber = "LevelNumber";
inline constexpr const char* QuestId = "QuestId";
inline constexpr const char* LevelId = "LevelId";
inline constexpr const char* Tries = "Tries";
inline constexpr const char* TotalMoves = "TotalMoves";
inline constexpr const char* MovesSpent = "MovesSpent";
inline constexpr const char* MovesLeft = "MovesLeft";
// Also the opening of "MovesSpent", "MovesLeft" and "MovesBoughtCount", so look this key up by its
// full text and not by prefix.
inline constexpr const char* Moves = "Moves";
inline constexpr const char* Duration = "Duration";
inline constexpr const char* Turn = "Turn";
inline constexpr const char* AvailSuperBundles = "AvailSuperBundles";
inline constexpr const char* Stars = "Stars";
inline constexpr const char* Score = "Score";
inline constexpr const char* EndType = "EndType";
inline constexpr const char* ItemType = "ItemType";
// This format and Collected put an underscore before the blank, which the other formats do not: 3
// gives "Used_3", while Taken gives "Taken3". Build the key from the constant, since the
// identifier alone does not show the underscore.
inline constexpr const char* Used = "Used_{0}";
inline constexpr const char* Collected = "Collected_{0}";
inline constexpr const char* Count = "Count";
inline constexpr const char* TransactionId = "TransactionId";
inline constexpr const char* TutorialName = "TutorialName";
inline constexpr const char* TutorialTimeSpent = "TutorialTimeSpent";
inline constexpr const char* ItemGotType = "ItemGotType";
inline constexpr const char* SoundEnabled = "SoundEnabled";
inline constexpr const char* SelectedDonationBundle = "SelectedDonationBundle";
inline constexpr const char* FBButtonEvent = "FBButtonEvent";
inline constexpr const char* FBButtonLocation = "FBButtonLocation";
inline constexpr const char* PlayerName = "PlayerName";
inline constexpr const char* MovesBoughtCount = "MovesBoughtCount";
inline constexpr const char* ChestId = "ChestId";
// The text matches the identifier letter for letter, double "o" included. Changing the spelling of
// the text creates a different key, and whatever looks for the present one no longer finds it.
inline constexpr const char* SaveChoosen = "SaveChoosen";
inline constexpr const char* NewName = "NewName";
inline constexpr const char* Skipped = "Skipped";
inline constexpr const char* Consecutive = "Consecutive";
inline constexpr const char* Total = "Total";
inline constexpr const char* Subtype = "Subtype";
inline constexpr const char* Iteration = "Iteration";
// With numbers in the blank, one filled key can begin another: 1 gives "Target1" and 10 gives
// "Target10". Code that reads these keys back has to compare the whole key or parse the full
// number.
inline constexpr const char* Target = "Target{0}";
inline constexpr const char* BoosterType = "BoosterType";
inline constexpr const char* Piece = "Piece";
inline constexpr const char* Replay = "Replay";
inline constexpr const char* FailCount = "FailCount";
inline constexpr const char* Doubled = "Doubled";
inline constexpr const char* PrevLanguage = "PrevLanguage";
inline constexpr const char* NewLanguage = "NewLanguage";
inline constexpr const char* Platform = "Platform";
inline constexpr const char* ShowResult = "ShowResult";
inline constexpr const char* Id = "Id";
inline constexpr const char* IsReplay = "IsReplay";
inline constexpr const char* CloseType = "CloseType";
inline constexpr const char* LevelDoneCount = "LevelDoneCount";
inline constexpr const char* LevelCount = "LevelCount";
inline constexpr const char* QuestEventDoneCount = "QuestEventDoneCount";
inline constexpr const char* QuestEventCount = "QuestEventCount";
inline constexpr const char* Taken = "Taken{0}";
inline constexpr const char* VideoId = "VideoId";
inline constexpr const char* Cost = "Cost";
inline constexpr const char* ForAds = "ForAds";
inline constexpr const char* Placement = "Placement";
inline constexpr const char* Callback = "Callback";
// A namespace does not shield a name from macros. X11 headers, for one, define Success and Status
// as macros, and including them before this header would break these declarations.
inline constexpr const char* Success = "Success";
inline constexpr const char* Cancelled = "Cancelled";
inline constexpr const char* Error = "Error";
inline constexpr const char* Source = "Source";
inline constexpr const char* Donation = "Donation";
inline constexpr const char* Data = "Data";
inline constexpr const char* Items = "Items";
inline constexpr const char* Currency = "Currency";
inline constexpr const char* Price = "Price";
inline constexpr const char* Status = "Status";
// Web links conventionally carry this campaign tag as "utm_source". The key here is "UTMSource",
// so a tag name taken from a link has to be mapped to the constant and not copied. The same goes
// for the campaign and medium keys. It is also distinct from the plain Source key.
inline constexpr const char* UTMSource = "UTMSource";
inline constexpr const char* UTMCampaign = "UTMCampaign";
inline constexpr const char* UTMMedium = "UTMMedium";
// The last of the seven formats among the keys; the others are HasSuper, HasBooster, Used,
// Collected, Target and Taken. The remaining keys are complete and can be used as they stand.
inline constexpr const char* Exp = "Exp{0}";
inline constexpr const char* FacebookConnected = "FacebookConnected";
inline constexpr const char* InstallDay = "InstallDay";
inline constexpr const char* InstallWeek = "InstallWeek";
inline constexpr const char* InstallMonth = "InstallMonth";
inline constexpr const char* InstallYear = "InstallYear";
inline constexpr const char* InstallDate = "InstallDate";
inline constexpr const char* HungryLevel = "HungryLevel";
inline constexpr const char* OnDay = "OnDay";
inline constexpr const char* Decor = "Decor";
// Legal as an identifier only because of its capital: C++ is case-sensitive and reserves the
// lower-case word.
inline constexpr const char* New = "New";
inline constexpr const char* Skin = "Skin";
}  // namespace AnalyticEventParameterName

// Every event name above, in the table's order.
inline constexpr std::array<std::string_view, 103> AllAnalyticEventNames{
    "launch_first_time",
    "policy_show",
    "policy_accepted",
    "session_start",
    "amp_session_start",
    "main_menu_play_clicked",
    "intro_shown",
    "intro_completed",
    "zone_open",
    "zone_close",
    "save_dialog_shown",
    "save_dialog_pressed",
    "intro_dialogs_shown",
    "done_dialogs_shown",
    "dialog_resumed",
    "quest_dialog_open",
    "name_shown",
    "name_entered",
    "start_bundle_dialog_shown",
    "start_bundle_dialog_pressed",
    "daily_reward_dialog_shown",
    "daily_reward_dialog_pressed",
    "rate_dialog_shown",
    "rate_dialog_rated",
    "rate_dialog_later",
    "settings_dialog_shown",
    "language_changed",
    "credits_dialog_shown",
    "sound_config_changed",
    "contact_us_clicked",
    "settings_dialog_closed",
    "fb_button_event",
    "level_card_open",
    "level_card_close",
    "superbundle_selected",
    "superbundle_deselected",
    "play_button_clicked",
    "load_level",
    "field_rendered",
    "level_started",
    "no_more_lives",
    "booster_selected",
    "booster_cancelled",
    "boosters_shop_dialog_shown",
    "boosters_shop_dialog_closed",
    "pause_dialog_shown",
    "pause_dialog_closed",
    "pause_dialog_exit_shown",
    "pause_dialog_exit_pressed",
    "pause_sound_config_changed",
    "moves_ended",
    "add_moves_dialog_shown",
    "moves_bought",
    "level_ended",
    "unload_level",
    "win_dialog_shown",
    "win_dialog_tapped",
    "tutorial_shown",
    "tutorial_done",
    "event_chest_dialog_shown",
    "event_chest_started",
    "event_chest_rewarded",
    "event_chest_reward_shown",
    "event_chest_failed",
    "ads_dialog_shown",
    "ads_dialog_pressed",
    "ads_started",
    "ads_completed",
    "ads_rewarded",
    "shop_dialog_shown",
    "shop_dialog_paged",
    "shop_dialog_closed",
    "shop_dialog_pressed",
    "shop_dialog_pressed_callback",
    "lives_circle_dialog_shown",
    "lives_dialog_shown",
    "lives_dialog_pressed",
    "life_slots_dialog_shown",
    "life_slots_dialog_pressed",
    "item_event",
    "item_received",
    "share_dialog_show",
    "share_dialog_pressed",
    "share_dialog_cancelled",
    "share_dialog_callback",
    "pet_scene_opened",
    "pet_scene_closed",
    "build_mode_enabled",
    "build_mode_disabled",
    "pet_hungry",
    "pet_disease",
    "pet_feeding",
    "pet_heal",
    "decor_unlock",
    "decor_dialog",
    "decor_changed",
    "skin_dialog",
    "skin_changed",
    "pet_tutorial_start",
    "pet_tutorial_done",
    "event_th_started",
    "event_th_completed",
    "unknown_event"};

}  // namespace online
