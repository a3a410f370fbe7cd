// The plain fail dialog: the description per reason, the template variants,
// the buttons reaching the observer; pictures of both variants
// (GAME_TEST_SHOTS=DIR: fail_dialog_matches_en ... fail_dialog_quit_ru).

#include <gtest/gtest.h>

#include "FailDialogsSupport.h"

namespace fail_test {
namespace {

using TextPlace = LanguageManager::TextPlace;

// Looks the text up in the language set at the time of the call, so an expected value is only
// right if the dialog was written in the same language.
std::string TextOf(TextPlace place) { return LanguageManager::GetInstance().GetText(place, true); }

// One row ties a reason to its text and to the ending of its template's path: "quit" stands for
// FailDialogs/fail_dialog_quit.
struct ReasonCase {
  FailReason reason;
  TextPlace description;
  const char* variant;
};

class FailDialogReasons : public FailDialogsTest, public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(FailDialogReasons, TheDescriptionAndTheTemplateFollowTheReason) {
  const ReasonCase& c = GetParam();
  EXPECT_EQ(fail_dialogs::FailDialogPath(c.reason), std::string("FailDialogs/fail_dialog_") + c.variant);
  FailDialog& dialog = PlainDialog(c.reason);
  // PlainDialog uses the reason only to choose the template, so the description stays empty until
  // SetFailReason is called.
  EXPECT_EQ(dialog.descriptionTextView->Text(), "") << "no reason yet";
  dialog.SetFailReason(c.reason);
  EXPECT_EQ(dialog.FailReason(), c.reason);
  EXPECT_EQ(dialog.descriptionTextView->Text(), TextOf(c.description));
  EXPECT_EQ(dialog.exitButtonTextView->Text(), TextOf(TextPlace::L_FAIL_EXIT));
  EXPECT_EQ(dialog.ContinueButtonTextViews.at(0)->Text(), TextOf(TextPlace::L_FAIL_CONTINUE));
}

// Only EndedMatches has a template of its own, and Replay shares both text and template with Quit.
// Test names come from the reason, which differs in each row, as gtest needs unique names.
INSTANTIATE_TEST_SUITE_P(
    EveryReason, FailDialogReasons,
    ::testing::Values(ReasonCase{FailReason::EndedMoves, TextPlace::L_FAIL_MOVES, "quit"},
                      ReasonCase{FailReason::EndedMatches, TextPlace::L_FAIL_MATCHES, "matches"},
                      ReasonCase{FailReason::EndedTime, TextPlace::L_FAIL_TIME, "quit"},
                      ReasonCase{FailReason::Quit, TextPlace::L_FAIL_QUIT, "quit"},
                      ReasonCase{FailReason::Replay, TextPlace::L_FAIL_QUIT, "quit"}),
    [](const auto& info) { return framework::EnumToString(info.param.reason); });

TEST_F(FailDialogsTest, TheSameReasonAgainDoesNotRewriteTheDescription) {
  FailDialog& dialog = PlainDialog(FailReason::Quit);
  dialog.SetFailReason(FailReason::EndedMatches);
  // A marker no reason would write: if it survives the second call, the description was not
  // written again.
  dialog.descriptionTextView->SetText("kept");
  dialog.SetFailReason(FailReason::EndedMatches);
  EXPECT_EQ(dialog.descriptionTextView->Text(), "kept");
  // A different reason must still get through, so the skip depends on the reason and not on the
  // text having been set once.
  dialog.SetFailReason(FailReason::Quit);
  EXPECT_EQ(dialog.descriptionTextView->Text(), TextOf(TextPlace::L_FAIL_QUIT));
}

// The whole list of sounds is compared, so an extra or missing one fails too: the sad sound from
// Show, then one click per button. Both journal lines must carry the reason given to
// SetFailReason.
TEST_F(FailDialogsTest, TheButtonsReachTheObserverWithTheReasonAfterTheClickSound) {
  FailDialog& dialog = PlainDialog(FailReason::EndedMatches);
  dialog.SetFailReason(FailReason::EndedMatches);
  dialog.Show();
  EXPECT_TRUE(dialog.GetGameObject().ActiveSelf());
  EXPECT_EQ(sounds.played, std::vector<int32_t>{Sound(framework::TypeAudio::BOOST_MOLLY_SAD_SOUND)});
  Click(dialog.GetGameObject(), "Panel/ContinueButton");
  Click(dialog.GetGameObject(), "Panel/ExitButton");
  EXPECT_EQ(journal, (Journal{"continue EndedMatches", "quit EndedMatches"}));
  const int32_t click = Sound(framework::TypeAudio::CLICK_BUTTON_SOUND);
  EXPECT_EQ(sounds.played, (std::vector<int32_t>{Sound(framework::TypeAudio::BOOST_MOLLY_SAD_SOUND), click, click}));
}

TEST_F(FailDialogsTest, ALanguageChangeRewritesEveryText) {
  FailDialog& dialog = PlainDialog(FailReason::Quit);
  dialog.SetFailReason(FailReason::EndedTime);
  LanguageManager::GetInstance().SetLanguage(LanguageISOCode::ru, false);
  // The dialog is told of the new language by this call; the reason set before has to be kept, as
  // the description is built from it again.
  dialog.UpdateLanguage();
  EXPECT_EQ(dialog.descriptionTextView->Text(), "Время вышло!");
  EXPECT_EQ(dialog.exitButtonTextView->Text(), "Сдаться");
  EXPECT_EQ(dialog.titleImage->GetSprite(), engine::Resources::LoadSprite("Sprites/Lang/ru/level_fail"));
}

TEST_F(FailDialogsTest, PicturesOfBothVariantsInEveryLanguage) {
  for (FailReason reason : {FailReason::EndedMatches, FailReason::Quit}) {
    FailDialog& dialog = PlainDialog(reason);
    dialog.SetFailReason(reason);
    // One dialog serves all the languages, so the later pictures also show that a switch leaves
    // nothing of the previous language behind.
    for (LanguageISOCode lang : {LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru}) {
      LanguageManager::GetInstance().SetLanguage(lang, false);
      dialog.UpdateLanguage();
      dialog.Show();
      ASSERT_NE(dialog.titleImage->GetSprite(), nullptr) << framework::EnumToString(lang);
      Seconds(0.05);
      Shot(std::string("fail_dialog_") + std::string(fail_dialogs::FailDialogVariant(reason)) + "_" +
           framework::EnumToString(lang));
    }
    // The old variant is removed, and a short step run, before the next one is made, so that it
    // cannot show up in the next pictures.
    engine::Destroy(&dialog.GetGameObject());
    Seconds(0.02);
  }
}

}  // namespace
}  // namespace fail_test
