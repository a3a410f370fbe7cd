// The settings window, the player-name dialog, the about window and the
// what's-new dialog on the main menu, driven by taps as a player would.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/sound/SoundManager.h"
#include "items/ItemSave.h"
#include "items/Player.h"
#include "level/hints/HintManager.h"
#include "MenuDialogsSupport.h"
#include "save/SaveManager.h"

namespace menudialogs_test {
namespace {

using menus::SettingsDialog;

// Finds a node below the root by its path and throws with the path in the message when it is
// missing, so a renamed node stops the test there instead of ending in a null dereference. Hidden
// nodes are found too: the language test asks for buttons that are inactive at that moment.
engine::Transform& Child(engine::Behaviour& root, const std::string& path) {
  engine::GameObject* go = root.GetGameObject().FindChild(path);
  if (!go) throw std::runtime_error("no " + path);
  return go->GetTransform();
}

// Reads the name from the save record, not from the dialog or the player. A record without a name
// gives "", so a missing name and an empty one look the same here.
std::string SavedName() { return item_save::PlayerRecord(SaveManager::GetInstance()).PlayerName.value_or(""); }

// The instance pointer is used unchecked, so a sound manager must exist before this is called.
bool Muted() { return framework::SoundManager::GetInstance()->IsMuted(); }

// Records each sound asked for with whether sound was muted at that moment.
class HeardSounds : public framework::IButtonSoundPlayer {
 public:
  // The mute state is sampled inside the call. That fixes the order of click and switch: true
  // means the click came while sound was off.
  void PlaySound(int32_t typeAudio, bool, bool) override { sounds.emplace_back(typeAudio, Muted()); }
  std::vector<std::pair<int32_t, bool>> sounds;
};

class SettingsDialogTest : public MenuDialogsTest {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it; the test then goes on
  // with the window closed.
  void OpenSettings() {
    Tap(Dialogs().settingsButton->GetTransform());
    ASSERT_TRUE(Shown(Settings()));
  }
  void TapIn(engine::Behaviour& root, const std::string& path) { Tap(Child(root, path)); }
  // Clears the name field letter by letter and types `name`.
  void Retype(const std::string& name) {
    // The length is taken once, before the field shrinks. It counts bytes: "Zoé" is 4 in UTF-8, so
    // one Backspace more than there are letters is pressed, and the last one meets an empty field.
    const std::size_t letters = Dialogs().nameInputDialog->inputField->GetText().size();
    for (std::size_t i = 0; i < letters; ++i) Press(engine::KeyCode::Backspace);
    if (!name.empty()) Type(name);
  }
};

// Changes the three settings through the window, then restarts and checks that each is read back
// from storage.
TEST_F(SettingsDialogTest, SoundLanguageAndNamePersistAcrossARestart) {
  Boot();
  OpenSettings();
  EXPECT_EQ(Count("settings_dialog_shown"), 1);
  ASSERT_FALSE(Muted());
  EXPECT_TRUE(Settings().soundToggleButton->IsOn());

  // The switch has one child per state. OnButton is the one to tap while sound is on; once muted,
  // OffButton is tapped to go back.
  TapIn(Settings(), "Panel/SoundToggleButton/OnButton");
  EXPECT_TRUE(Muted());
  EXPECT_FALSE(Settings().soundToggleButton->IsOn());
  EXPECT_EQ(engine::Preferences::GetInt(framework::SoundManager::MuteKey), 1);
  // The event carries the opposite of the stored key: muting writes 1 to the key and reports
  // SoundEnabled as false.
  EXPECT_EQ(std::get<bool>(LastBody("sound_config_changed")->at("SoundEnabled")), false);

  // English is current: the button shown names it, and a tap moves on to French.
  EXPECT_TRUE(Child(Settings(), "Panel/LanguageToggleButton/Fr").GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(Child(Settings(), "Panel/LanguageToggleButton/En").GetGameObject().ActiveInHierarchy());
  TapIn(Settings(), "Panel/LanguageToggleButton/Fr");
  EXPECT_EQ(LanguageManager::GetInstance().Language(), LanguageISOCode::fr);
  const auto changed = LastBody("language_changed");
  // Stops here if no event was sent, because the lines below dereference the optional.
  ASSERT_TRUE(changed);
  EXPECT_EQ(std::get<std::string>(changed->at("PrevLanguage")), "en");
  EXPECT_EQ(std::get<std::string>(changed->at("NewLanguage")), "fr");
  // The window follows the language at once.
  EXPECT_EQ(Settings().headerText->GetText(), LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::MM_SETTINGS, true));

  TapIn(Settings(), "Panel/NameChangeButton");
  auto& nameDialog = *Dialogs().nameInputDialog;
  ASSERT_TRUE(Shown(nameDialog));
  // The accented letter takes two bytes in UTF-8, so this also shows that the field, the save and
  // the player's name carry such text unharmed.
  Retype("Zoé");
  EXPECT_EQ(nameDialog.inputField->GetText(), "Zoé");
  TapIn(nameDialog, "Panel/OkButton");
  EXPECT_FALSE(Shown(nameDialog));
  EXPECT_EQ(SavedName(), "Zoé");
  // The texts that greet the player use the new name at once.
  EXPECT_EQ(Player::GetInstance().GetPlayerName(), std::optional<std::string>("Zoé"));

  // What is checked from here on can come only from stored data. References taken earlier, such as
  // nameDialog, belong to the menu before the restart, so the dialogs are fetched again.
  RestartDevice();
  Boot();
  EXPECT_TRUE(Muted());
  EXPECT_EQ(LanguageManager::GetInstance().Language(), LanguageISOCode::fr);
  EXPECT_EQ(SavedName(), "Zoé");
  OpenSettings();
  EXPECT_FALSE(Settings().soundToggleButton->IsOn());
  // French is current: the button offers Russian next.
  EXPECT_EQ(Settings().languageToggleButton->Index(), 0);
  // The name dialog starts from the kept name.
  TapIn(Settings(), "Panel/NameChangeButton");
  EXPECT_EQ(Dialogs().nameInputDialog->inputField->GetText(), "Zoé");
}

// A language switch reaches every text on screen at once, the menu's behind
// the window too, and the language button names the language now in use.
TEST_F(SettingsDialogTest, EveryTextOnScreenFollowsALanguageSwitchAndTheButtonNamesTheCurrentOne) {
  auto& menu = *Boot().uiMainMenu;
  OpenSettings();
  auto& lang = LanguageManager::GetInstance();
  // Gives the text of the first active state button. The node name is the language a tap leads to,
  // while its text is the current one: with English in use, node "Fr" is active and reads
  // "English". If no button is active the result is "", which matches no case.
  auto shownLanguage = [&]() -> std::string {
    for (const char* state : {"Ru", "En", "Fr"}) {
      auto& button = Child(Settings(), std::string("Panel/LanguageToggleButton/") + state);
      if (button.GetGameObject().ActiveInHierarchy())
        return button.GetGameObject().GetComponentInChildren<engine::Text>(true)->GetText();
    }
    return "";
  };
  // Returns after one tap. Without that the loop could tap twice: with French in use it taps "Ru",
  // the switch then shows "En", and the next turn would tap that as well.
  auto tapShownLanguage = [&] {
    for (const char* state : {"Ru", "En", "Fr"})
      if (Child(Settings(), std::string("Panel/LanguageToggleButton/") + state).GetGameObject().ActiveInHierarchy())
        return TapIn(Settings(), std::string("Panel/LanguageToggleButton/") + state);
  };
  // Taken before the first switch, because GetText answers in the language in use when it is
  // called.
  const std::string englishPlay = lang.GetText(LanguageManager::TextPlace::LC_PLAY, true);
  struct Case {
    LanguageISOCode language;
    const char* name;
  };
  EXPECT_EQ(shownLanguage(), "English");
  // The cases must follow the button's own cycle, English to French to Russian and back, since
  // each tap moves one place on from the language the previous turn left.
  for (const Case& c : {Case{LanguageISOCode::fr, "Français"}, Case{LanguageISOCode::ru, "Русский"},
                        Case{LanguageISOCode::en, "English"}}) {
    SCOPED_TRACE(c.name);
    tapShownLanguage();
    Step();
    ASSERT_EQ(lang.Language(), c.language);
    EXPECT_EQ(shownLanguage(), c.name);
    const std::string play = lang.GetText(LanguageManager::TextPlace::LC_PLAY, true);
    EXPECT_EQ(menu.GetMainPanel()->playButtonView->TargetText->GetText(), play);
    // The check above would also pass if both the button and the table had stayed English; this
    // rules that out. The English turn is left out because there the texts are equal.
    if (c.language != LanguageISOCode::en) {
      EXPECT_NE(play, englishPlay);
    }
    EXPECT_EQ(menu.facebookLoginCauseText->GetText(),
              lang.GetText(LanguageManager::TextPlace::FB_CONNECT_CAUSE, true));
  }
}

// The hints switch works on the hint store: off is kept, and switching on
// starts every tour again from its first hint.
TEST_F(SettingsDialogTest, TheHintsSwitchIsKeptAndSwitchingOnRestartsTheTours) {
  using Arena = HintManager::HintArena;
  // On when the menu starts: the switch shows the store's state from its set-up.
  HintManager::GetInstance().SetEnabled(true, true);
  Boot();
  auto& hints = HintManager::GetInstance();
  ASSERT_TRUE(hints.IsEnabled());
  const auto first = HintManager::HintPlaces(Arena::LEVEL_MENU);
  // The tour needs a second hint, so that moving past the first leaves another one to be next.
  ASSERT_GE(first.size(), 2u);
  // Moves the tour off its first hint. Only then does finding first[0] at the end prove a restart
  // and not a tour that never began.
  hints.PutNextHint(Arena::LEVEL_MENU, first[0]);
  ASSERT_NE(hints.NextHintPlace(Arena::LEVEL_MENU), first[0]);
  OpenSettings();
  EXPECT_TRUE(Settings().hintsToggleTextButton->IsOn());
  const std::string label = LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::MM_SETTINGS_HINTS_TOGGLE_BUTTON, true);
  EXPECT_EQ(Child(Settings(), "Panel/HintsToggleButton/OnButton").GetGameObject().GetComponentInChildren<engine::Text>(true)->GetText(), label);

  TapIn(Settings(), "Panel/HintsToggleButton/OnButton");
  EXPECT_FALSE(hints.IsEnabled());
  EXPECT_FALSE(Settings().hintsToggleTextButton->IsOn());
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::Preferences::GetInt(HintManager::EnabledKey, -1), 0);

  RestartDevice();
  Boot();
  OpenSettings();
  // The store is fetched anew after the restart rather than through the reference taken before it.
  EXPECT_FALSE(HintManager::GetInstance().IsEnabled());
  EXPECT_FALSE(Settings().hintsToggleTextButton->IsOn());
  TapIn(Settings(), "Panel/HintsToggleButton/OffButton");
  EXPECT_TRUE(HintManager::GetInstance().IsEnabled());
  EXPECT_TRUE(Settings().hintsToggleTextButton->IsOn());
  EXPECT_EQ(engine::Preferences::GetInt(HintManager::EnabledKey, -1), 1);
  EXPECT_EQ(HintManager::GetInstance().NextHintPlace(Arena::LEVEL_MENU), first[0]);
}

TEST_F(SettingsDialogTest, UnmutingPlaysTheClickAfterTheSoundIsBack) {
  menus::CoreMainMenu& menu = Boot();
  OpenSettings();
  HeardSounds heard;
  // Put in after the window is open, so the click that opened it is not recorded and the first tap
  // on the switch gives exactly one entry. It works only if buttons look the player up in the
  // common data when tapped.
  menu.GetCommonData()->SoundManager = &heard;
  TapIn(Settings(), "Panel/SoundToggleButton/OnButton");
  ASSERT_EQ(heard.sounds.size(), 1u);
  EXPECT_FALSE(heard.sounds[0].second) << "the mute click is played before muting";
  TapIn(Settings(), "Panel/SoundToggleButton/OffButton");
  EXPECT_FALSE(Muted());
  EXPECT_EQ(engine::Preferences::GetInt(framework::SoundManager::MuteKey, -1), 0);
  EXPECT_EQ(std::get<bool>(LastBody("sound_config_changed")->at("SoundEnabled")), true);
  ASSERT_EQ(heard.sounds.size(), 2u);
  EXPECT_EQ(heard.sounds[1].first, framework::IButtonSoundPlayer::ClickButtonSound);
  // Both entries say "not muted", but for opposite reasons: muting clicks first and then switches,
  // unmuting switches first and then clicks.
  EXPECT_FALSE(heard.sounds[1].second) << "the unmute click must be heard";
  EXPECT_TRUE(Settings().soundToggleButton->IsOn());
}

// One row of the name test. The label becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct NameCase {
  const char* label;
  std::string typed;
  std::string kept;  // empty: the default name of the language
};

class NameDialogTest : public SettingsDialogTest, public ::testing::WithParamInterface<NameCase> {
 protected:
  // With French in use, the default name the dialog offers comes from the French texts.
  std::string Language() const override { return "fr"; }
};

TEST_P(NameDialogTest, ConfirmingKeepsTheTypedNameOrTheDefault) {
  Boot();
  OpenSettings();
  TapIn(Settings(), "Panel/NameChangeButton");
  const std::string defaultName = LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::USER_DEFAULT_NAME, true);
  // A fresh save holds no name: the dialog offers the default one.
  EXPECT_EQ(Dialogs().nameInputDialog->inputField->GetText(), defaultName);
  Retype(GetParam().typed);
  TapIn(*Dialogs().nameInputDialog, "Panel/OkButton");
  // For "Empty" kept is "", so the default name is expected in the save; for "Spaces" the inner
  // space must survive, giving "Jean Luc".
  const std::string expected = GetParam().kept.empty() ? defaultName : GetParam().kept;
  EXPECT_EQ(SavedName(), expected);
  // Written at once: a new process reads it.
  SaveManager::ResetInstance();
  // The reset dropped the save held in memory, so the name compared below has to come from
  // storage.
  SaveManager::GetInstance().Load();
  EXPECT_EQ(SavedName(), expected);
}

INSTANTIATE_TEST_SUITE_P(Names, NameDialogTest,
                         ::testing::Values(NameCase{"Empty", "", ""}, NameCase{"Typed", "Zoé", "Zoé"},
                                           NameCase{"Spaces", "Jean Luc", "Jean Luc"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SettingsDialogTest, TheIdShowsTheDefaultUntilTheAccountHasOne) {
  Boot();
  OpenSettings();
  EXPECT_EQ(Settings().AccountId(), SettingsDialog::DefaultAccountId);
  EXPECT_EQ(Settings().idText->GetText(), "Player ID: ~");
  // Calls the window's handler directly, so no account has to sign in. An id replaces the default,
  // and an empty optional brings the default back.
  Settings().OnUpdateAccountId(std::string("A1B2"));
  EXPECT_EQ(Settings().idText->GetText(), "Player ID: A1B2");
  Settings().OnUpdateAccountId(std::nullopt);
  EXPECT_EQ(Settings().idText->GetText(), "Player ID: ~");
}

TEST_F(SettingsDialogTest, ContactAboutResetAndCloseButtons) {
  Boot();
  OpenSettings();
  TapIn(Settings(), "Panel/ContactUsButton");
  EXPECT_EQ(Count("contact_us_clicked"), 1);
  ASSERT_EQ(openedPages.size(), 1u);
  EXPECT_EQ(openedPages[0], "https://www.example.com/contacts");

  const auto before = Events().size();
  TapIn(Settings(), "Panel/ResetSaveButton");
  // Comparing the total catches an event of any name, which counting a single name would not.
  EXPECT_EQ(Events().size(), before) << "reset only clicks";
  EXPECT_TRUE(Shown(Settings()));

  TapIn(Settings(), "Panel/AboutButton");
  EXPECT_EQ(Count("credits_dialog_shown"), 1);
  EXPECT_TRUE(Shown(*Dialogs().aboutDialog));
  TapIn(*Dialogs().aboutDialog, "Panel/CloseButton");
  EXPECT_FALSE(Shown(*Dialogs().aboutDialog));
  // The about window lies over the settings window, and closing it must leave the one below open.
  EXPECT_TRUE(Shown(Settings()));

  TapIn(Settings(), "Panel/CloseButton");
  EXPECT_FALSE(Shown(Settings()));
  EXPECT_EQ(Count("settings_dialog_closed"), 1);
}

TEST_F(SettingsDialogTest, TheAboutTextScrollsUpPausesAndStartsAgainUntilHidden) {
  Boot();
  auto& about = *Dialogs().aboutDialog;
  Dialogs().OpenAbout();
  Step(2);
  ASSERT_TRUE(about.IsScrolling());
  auto& content = *about.contentView;
  const float top = about.StartPosition().y;
  EXPECT_GT(about.ScrollPosition().y - top, content.GetRect().height) << "the whole text passes by";
  // At 60 frames a second this is 12 seconds, half of a pass of about 24. The tolerance of 8
  // allows for the two frames already stepped.
  Step(60 * 12);
  const float halfway = content.LocalPosition().y;
  EXPECT_NEAR(halfway, top + (about.ScrollPosition().y - top) / 2, 8);
  // Now 1472 frames, about 24.5 seconds: just past the end of the pass and inside the pause.
  Step(60 * 12 + 30);
  EXPECT_NEAR(content.LocalPosition().y, about.ScrollPosition().y, 0.5) << "the pause at the end";
  // At 1532 frames, about 25.5 seconds, the pause must be over and a new pass only just begun.
  Step(60);
  EXPECT_LT(content.LocalPosition().y, top + 60) << "back to the top after the pause, scrolling again";
  about.Hide();
  EXPECT_FALSE(about.IsScrolling());
  // Shown again, it starts from the top.
  Dialogs().OpenAbout();
  // Checked before any frame is stepped, so opening itself must put the text back.
  EXPECT_EQ(content.LocalPosition().y, top);
  Step(2);
  EXPECT_TRUE(about.IsScrolling());
}

TEST_F(SettingsDialogTest, WhatsNewShowsThePatchNotesAndOkHidesIt) {
  Boot();
  auto& whatsNew = *Dialogs().whatsNewDialog;
  EXPECT_FALSE(Shown(whatsNew));
  Dialogs().OpenWhatsNew();
  ASSERT_TRUE(Shown(whatsNew));
  // The header is compared with an English literal, so this test relies on the fixture starting in
  // English.
  EXPECT_EQ(whatsNew.header->GetText(), "What's new");
  EXPECT_EQ(whatsNew.patchNotest->GetText(),
            LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::LM_PATCHNOTES_CONTENT, true));
  TapIn(whatsNew, "Panel/OkButton");
  EXPECT_FALSE(Shown(whatsNew));
}

TEST_F(SettingsDialogTest, TheSettingsButtonIsCoveredByThePrivacyWindowUntilAccepted) {
  // Has to come before Boot, because the menu decides at its start whether to show the privacy
  // window.
  engine::Preferences::DeleteKey(menus::PrivacyAcceptedKey);
  Boot();
  // The tap goes to whatever lies on top at the button's place, here the window's cover, so the
  // button never gets it.
  Tap(Dialogs().settingsButton->GetTransform());
  EXPECT_FALSE(Shown(Settings()));
}

}  // namespace
}  // namespace menudialogs_test
