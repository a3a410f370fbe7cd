// Every text a dialog can show, in every language, fits its box: whole at a
// size down to the floor, or ended with an ellipsis at the floor; the buttons
// of a dialog sit centred on its panel and their labels read against their
// faces; and the dialogs drawn in each language (GAME_TEST_SHOTS=DIR).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/framework/views/ViewsTestSupport.h"
#include "content/localisation/LanguageManager.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/dialogs/WindowSet.h"
#include "framework/fitters/Fitters.h"
#include "framework/timers/TimerViews.h"
#include "framework/utilities/Enum.h"
#include "framework/views/ButtonViews.h"
#include "tests/support/LanguageTestSupport.h"
#include "tests/support/TextFitSupport.h"

namespace {
using namespace framework;
using engine::GameObject;
using TextPlace = LanguageManager::TextPlace;

// Names as long as players give them.
class Names : public LanguageManager::INamesProvider {
 public:
  std::optional<std::string> GetPetName() override { return "Bartholomew"; }
  std::optional<std::string> GetPlayerName() override { return "Alexandrina"; }
};

class DialogTextsTest : public viewtest::ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    LanguageManager::GetInstance().SetNamesProvider(&names_);
    WindowSet::ResetInstance();
  }
  void TearDown() override {
    // Done before the base fixture is torn down, so the set keeps no entry for a dialog of this
    // test.
    WindowSet::ResetInstance();
    ViewsTest::TearDown();
  }

  // Switches the one shared manager and returns it. A reference kept from an earlier call
  // therefore reads the new language too, so texts must be fetched before the next switch.
  LanguageManager& Language(LanguageISOCode code) {
    auto& lang = LanguageManager::GetInstance();
    lang.SetLanguage(code, false);
    return lang;
  }
  static std::string Code(LanguageISOCode code) { return framework::EnumToString(code); }

  // Every text id of the language's table.
  static std::vector<int32_t> TextIds(LanguageISOCode lang) {
    std::vector<int32_t> ids;
    for (const auto& [id, text] : test_support::ShippedLanguages::RawTexts(lang)) ids.push_back(id);
    return ids;
  }

  // The text as a dialog shows it: names, numbers, colours and the level
  // marker filled in.
  static std::string Shown(const LanguageManager& lang, int32_t id) {
    std::string text = lang.GetText(id, true);
    try {
      const std::array<FormatArg, 4> args{FormatArg(120), FormatArg(45), FormatArg(30), FormatArg(15)};
      // The assignment happens only if formatting succeeds. A text whose braces are not a valid
      // format throws and goes on as it was fetched.
      text = FormatComposite(text, args);
    } catch (const FormatException&) {
    }
    const std::array<engine::Color, 3> colours{engine::Color{0.83f, 0.18f, 0.18f, 1}, engine::Color{0.1f, 0.5f, 0.2f, 1},
                                               engine::Color{0.1f, 0.3f, 0.8f, 1}};
    text = LanguageManager::FormatColorText(text, colours);
    // Static, so the pattern is compiled once and not for each of the many texts.
    static const std::regex marker("%level%");
    return std::regex_replace(text, marker, "120");
  }

  // What is wrong with how `text` shows `given`, or nothing: whole, or
  // ended with an ellipsis at the floor after a start of the given text.
  std::string Check(engine::Text& text, const std::string& given, int floor, bool ellipsisAllowed) {
    std::string why = whole_.WhyNot(text);
    // Tested before the early return below: a text that is whole but too small still fails.
    if (text.FontSize() < floor) why += "below the floor; ";
    const std::string shown = test_support::VisibleText(text.GetText());
    const std::string full = test_support::VisibleText(given);
    if (shown == full) return why;
    const std::string& dots = test_support::kEllipsis;
    // The length test comes first because the sizes are unsigned: for a text shorter than the
    // ellipsis the subtraction would wrap round.
    const bool marked = shown.size() >= dots.size() && shown.compare(shown.size() - dots.size(), dots.size(), dots) == 0;
    if (!marked) return why + "changed without a sign; ";
    if (!ellipsisAllowed) why += "cut; ";
    // An ellipsis is right only after shrinking has been used up. A cut at size 14 with a floor of
    // 11 means the text could still have been made smaller.
    if (text.FontSize() != floor) why += "cut above the floor; ";
    // The ellipsis is left out of the comparison. "Buy fi" plus the ellipsis passes for "Buy five
    // moves", while "Buy mo" plus the ellipsis does not.
    if (full.compare(0, shown.size() - dots.size(), shown, 0, shown.size() - dots.size()) != 0)
      why += "not the start of the text; ";
    return why;
  }

  // Makes a new dialog under the canvas on each call, with no common data and no show or close
  // action. A test that calls it repeatedly has to destroy the earlier ones itself.
  MessageDialog& Message() {
    auto* dialog = ViewTemplates::Instantiate<MessageDialog>(DialogTemplates::MessageDialog, &CanvasRoot());
    dialog->Init(nullptr, nullptr, nullptr);
    return *dialog;
  }
  // Nothing is checked for null on the way, so the name must be that of a text button directly
  // under BackPanel.
  static engine::Text& Label(GameObject& dialog, const char* button) {
    return *dialog.FindChild(std::string("BackPanel/") + button)->GetComponent<TextButtonView>()->TargetText;
  }
  // Corners 0 and 2 lie opposite each other, so the mean of their x values is the centre whatever
  // the pivot or anchors are.
  static float CentreX(GameObject& go) {
    engine::Vector3 corners[4];
    static_cast<engine::RectTransform&>(go.GetTransform()).GetWorldCorners(corners);
    return (corners[0].x + corners[2].x) / 2;
  }

  // The face's colour under every pixel of a label's letters: the frame
  // drawn with the label and again without it.
  std::vector<engine::Color> FaceUnderLetters(engine::Text& label) {
    Frames(1);  // the canvas takes its place on the screen
    engine::Vector3 corners[4];
    static_cast<engine::RectTransform&>(label.GetTransform()).GetWorldCorners(corners);
    const int x0 = static_cast<int>(corners[0].x), y0 = static_cast<int>(corners[0].y);
    const int x1 = static_cast<int>(corners[2].x), y1 = static_cast<int>(corners[2].y);
    auto region = [&] {
      // A new frame is drawn on each call, otherwise the second reading would still show the
      // letters.
      Frames(1);
      std::vector<engine::Color> out;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) out.push_back(Pixel(x, y));
      return out;
    };
    const std::vector<engine::Color> lettered = region();
    // Kept as a copy, since the label is emptied next and must get its text back for the caller.
    const std::string text = label.GetText();
    label.SetText("");
    const std::vector<engine::Color> bare = region();
    label.SetText(text);
    std::vector<engine::Color> under;
    // Both readings walk the same rectangle in the same order, so index i is the same pixel in
    // each. Pixels that change by no more than the tolerance, such as the faintest letter edges,
    // are left out.
    for (std::size_t i = 0; i < bare.size(); ++i)
      if (!viewtest::Near(lettered[i], bare[i], 0.15f)) under.push_back(bare[i]);
    return under;
  }

  // Members are destroyed in reverse order of declaration, so standing before languages_ makes
  // this one go last.
  Names names_;  // outlives the language instance, which points at it
  test_support::ShippedLanguages languages_;
  test_support::WholeTextCheck whole_;
};

// The smallest font sizes accepted for the message box, the dialogs' button labels and the
// stand-alone text button. Check treats them as the only sizes at which a text may be cut.
constexpr int kMessageFloor = 11, kLabelFloor = 11, kTextButtonFloor = 12;

TEST_F(DialogTextsTest, EveryTextFitsTheMessageBoxAndTheTextButtonInEveryLanguage) {
  // One dialog and one button take every text in turn, so each text must also be fitted afresh,
  // whatever size the one before it was shrunk to.
  MessageDialog& dialog = Message();
  auto* button = ViewTemplates::Instantiate<TextButtonView>(ViewTemplates::TextButtonView, &CanvasRoot());
  for (LanguageISOCode code : framework::EnumValues<LanguageISOCode>()) {
    const LanguageManager& lang = Language(code);
    int texts = 0, messageCuts = 0, buttonCuts = 0;
    for (int32_t id : TextIds(code)) {
      const std::string text = Shown(lang, id);
      ++texts;
      dialog.Show(text, [] {}, true);
      // Check allows an ellipsis here, so a properly cut message passes this line. The count of
      // cuts below is what requires every message to be whole.
      EXPECT_EQ(Check(*dialog.messageText, text, kMessageFloor, true), "")
          << Code(code) << " " << id << " in the message box: " << dialog.messageText->GetText();
      // The comparison gives 0 or 1, so the sum is the number of texts the box changed.
      messageCuts += dialog.messageText->GetText() != text;
      button->SetText(text);
      EXPECT_EQ(Check(*button->TargetText, text, kTextButtonFloor, true), "")
          << Code(code) << " " << id << " on the text button: " << button->Text();
      buttonCuts += button->Text() != text;
    }
    // Guards against an empty or shortened table, with which the loop above would pass without
    // testing much.
    EXPECT_GT(texts, 300) << Code(code);
    EXPECT_EQ(messageCuts, 0) << Code(code) << ": every message shows whole";
    // Cuts on the text button are allowed, so their number is only printed for the reader.
    std::printf("%s: %d texts, %d ended with an ellipsis on the text button\n", Code(code).c_str(), texts, buttonCuts);
  }
}

TEST_F(DialogTextsTest, ButtonAndTimerLabelsShowWholeInEveryLanguage) {
  MessageDialog& dialog = Message();
  auto* units = ViewTemplates::Instantiate<TwoTimeUnitsTimerView>(DialogTemplates::TwoTimeUnitsTimerView, &CanvasRoot());
  for (LanguageISOCode code : framework::EnumValues<LanguageISOCode>()) {
    const LanguageManager& lang = Language(code);
    DialogTemplates::LocaliseButtonTexts(dialog.GetGameObject(), lang);
    const std::string ok = lang.GetText(DialogTemplates::OkTextId, true);
    const std::string close = lang.GetText(DialogTemplates::CloseTextId, true);
    // Without this, a missing translation would match an equally empty label and pass.
    EXPECT_FALSE(ok.empty());
    EXPECT_EQ(Label(dialog.GetGameObject(), "OkButton").GetText(), ok);
    // No ellipsis is accepted on these labels: they have to fit whole at the floor size or above.
    EXPECT_EQ(Check(Label(dialog.GetGameObject(), "OkButton"), ok, kLabelFloor, false), "") << Code(code);
    EXPECT_EQ(Label(dialog.GetGameObject(), "CloseButton").GetText(), close);
    EXPECT_EQ(Check(Label(dialog.GetGameObject(), "CloseButton"), close, kLabelFloor, false), "") << Code(code);
    for (TextPlace unit : {TextPlace::HOURS_SHORT, TextPlace::MINUTES_SHORT, TextPlace::SECONDS_SHORT}) {
      const std::string text = lang.GetText(unit, true);
      // The same short unit goes to both places, and the check reads the first of them.
      units->UpdateTimeUnits({text, text});
      EXPECT_EQ(Check(*units->hourOrMinutesTimeUnit->TargetText, text, 9, false), "") << Code(code) << " " << text;
    }
  }
}

// Contrast of two colours as the web's accessibility rules count it.
double Luminance(engine::Color c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
// The order of the colours does not matter, since the lighter one always goes on top of the
// fraction. Equal colours give 1, black and white give 1.05 / 0.05 = 21.
double Contrast(engine::Color a, engine::Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(DialogTextsTest, TheMessageDialogBuilderNamesScalesLocalisesAndHidesTheDialog) {
  // A language is chosen explicitly and its own texts are the expected values, so the labels must
  // come from the manager that was passed in.
  const LanguageManager& lang = Language(LanguageISOCode::ru);
  MessageDialog* dialog = DialogTemplates::InstantiateMessageDialog(&CanvasRoot(), "ShopMessageDialog", 3, lang);
  ASSERT_NE(dialog, nullptr);
  GameObject& go = dialog->GetGameObject();
  EXPECT_EQ(go.Name(), "ShopMessageDialog");
  EXPECT_FALSE(go.ActiveSelf()) << "hidden until shown";
  EXPECT_FLOAT_EQ(go.GetTransform().LocalScale().x, 3);
  EXPECT_EQ(Label(go, "OkButton").GetText(), lang.GetText(DialogTemplates::OkTextId, true));
  EXPECT_EQ(Label(go, "CloseButton").GetText(), lang.GetText(DialogTemplates::CloseTextId, true));
}

TEST_F(DialogTextsTest, ButtonLabelsReadAgainstTheirFacesAndALoneOkIsCentred) {
  MessageDialog& dialog = Message();
  GameObject& go = dialog.GetGameObject();
  static_cast<engine::RectTransform&>(go.GetTransform()).SetAnchoredPosition({0, 0});
  // An OK action together with a choice brings up both buttons, which the row test below needs.
  dialog.Show("", [] {}, true);
  GameObject& panel = *go.FindChild("BackPanel");
  GameObject& ok = *go.FindChild("BackPanel/OkButton");
  GameObject& close = *go.FindChild("BackPanel/CloseButton");
  // Both distances are measured from the panel's centre. With the panel at 100 and OK at 60, close
  // has to be at 140, give or take half a pixel.
  EXPECT_NEAR(CentreX(ok) - CentreX(panel), CentreX(panel) - CentreX(close), 0.5f) << "OK and close share the row";
  EXPECT_LT(CentreX(ok), CentreX(close));
  // The widest labels of the three languages.
  DialogTemplates::SetButtonTexts(go, "OK", Language(LanguageISOCode::ru).GetText(DialogTemplates::CloseTextId, true));
  for (const char* button : {"OkButton", "CloseButton"}) {
    engine::Text& label = Label(go, button);
    const auto face = FaceUnderLetters(label);
    // With no letter pixels the loop below would never run and the worst value would stay at its
    // start, so the contrast test would pass on nothing.
    EXPECT_GT(face.size(), 20u) << button << ": the letters are drawn";
    // Starts above 21, the greatest contrast there can be, so the first pixel always replaces it.
    double worst = 100;
    for (engine::Color c : face) worst = std::min(worst, Contrast(c, label.GetColor()));
    // The lowest value over all letter pixels counts, because a face with light and dark parts may
    // be readable on average and still swallow some letters. 4.5 is the usual web minimum for text
    // of normal size.
    EXPECT_GE(worst, 4.5) << button << ": the label against the lightest part of its face under the letters";
  }
  auto* textButton = ViewTemplates::Instantiate<TextButtonView>(ViewTemplates::TextButtonView, &CanvasRoot());
  Place(textButton->GetGameObject(), 20, 140, {160, 50});
  // This switches the shared manager to French; the dialog's labels above were already set and
  // measured.
  textButton->SetText(Language(LanguageISOCode::fr).GetText(TextPlace::MM_RESET_SAVE, true));
  double worst = 100;
  for (engine::Color c : FaceUnderLetters(*textButton->TargetText))
    worst = std::min(worst, Contrast(c, textButton->TextColor()));
  EXPECT_GE(worst, 4.5) << "the text button's label against its face";
  engine::Destroy(&textButton->GetGameObject());

  // No action and no choice: the close button goes away and OK has to move from its side of the
  // row to the middle.
  dialog.Show("", nullptr, false);
  EXPECT_FALSE(close.ActiveSelf());
  EXPECT_NEAR(CentreX(ok), CentreX(panel), 0.5f) << "a lone OK sits in the middle";

  auto* confirm = DialogTemplates::BuildConfirmDialog<int>(&CanvasRoot());
  confirm->Init(nullptr);
  GameObject& confirmPanel = *confirm->GetGameObject().FindChild("BackPanel");
  GameObject& confirmOk = *confirm->GetGameObject().FindChild("BackPanel/OkButton");
  confirm->HideCloseButton();
  EXPECT_NEAR(CentreX(confirmOk), CentreX(confirmPanel), 0.5f) << "the confirm dialog's lone OK too";
  // Centring must be undone when the close button returns: OK goes back to the left by more than
  // 10 pixels.
  confirm->ShowCloseButton();
  EXPECT_LT(CentreX(confirmOk), CentreX(confirmPanel) - 10);
}

// ---- pictures: each dialog in each language, with the longest message

TEST_F(DialogTextsTest, ShotDialogsInEveryLanguage) {
  for (LanguageISOCode code : framework::EnumValues<LanguageISOCode>()) {
    const LanguageManager& lang = Language(code);
    camera->SetBackgroundColor({0.5f, 0.7f, 0.9f, 1});
    // Each language gets its own dialogs, destroyed at the end of the pass so they don't show up
    // in the next language's pictures.
    MessageDialog& dialog = Message();
    static_cast<engine::RectTransform&>(dialog.GetGameObject().GetTransform()).SetAnchoredPosition({0, 0});
    DialogTemplates::LocaliseButtonTexts(dialog.GetGameObject(), lang);
    // The texts of a TextPlace are found in the table at 1000 plus its value, and Shown takes such
    // a table id.
    dialog.Show(Shown(lang, 1000 + static_cast<int32_t>(TextPlace::LM_SAVE_DETECTED_DEVICE_LOAD)), [] {}, true);
    Frames(1);
    Shot("dialog_message_" + Code(code));

    // The longest text of the table: the one shrunk the most.
    std::string longest;
    for (int32_t id : TextIds(code)) {
      const std::string text = Shown(lang, id);
      // Length is taken from the visible text, so markup does not win the contest. It is counted
      // in bytes, which is enough for a ranking within one language. On a tie the first text found
      // stays.
      if (test_support::VisibleText(text).size() > test_support::VisibleText(longest).size()) longest = text;
    }
    dialog.Show(longest, nullptr, false);
    Frames(1);
    Shot("dialog_longest_" + Code(code));
    // The about window's text, far too long for a message: cut with a sign.
    dialog.Show(lang.GetText(TextPlace::MM_ABOUT_TEXT, true), nullptr, false);
    Frames(1);
    // Check accepts whole texts as well, so the next line asks for the ellipsis itself: this text
    // must really be cut.
    EXPECT_EQ(Check(*dialog.messageText, lang.GetText(TextPlace::MM_ABOUT_TEXT, true), kMessageFloor, true), "");
    EXPECT_NE(dialog.messageText->GetText().find(test_support::kEllipsis), std::string::npos) << Code(code);
    Shot("dialog_ellipsis_" + Code(code));
    // Hidden first, or it would still be in the confirm dialog's picture.
    dialog.Hide();

    camera->SetBackgroundColor({0.3f, 0.5f, 0.3f, 1});
    auto* confirm = DialogTemplates::BuildConfirmDialog<int>(&CanvasRoot());
    confirm->Init(nullptr);
    DialogTemplates::LocaliseButtonTexts(confirm->GetGameObject(), lang);
    confirm->SetMessageText(Shown(lang, 1000 + static_cast<int32_t>(TextPlace::L_FAIL_QUIT)));
    confirm->HideCloseButton();
    Frames(1);
    Shot("dialog_confirm_" + Code(code));
    confirm->Hide();

    // Text buttons with the main menu's labels: two words, a long one, three.
    camera->SetBackgroundColor({0.12f, 0.12f, 0.16f, 1});
    const TextPlace labels[] = {TextPlace::MM_SETTINGS, TextPlace::MM_RESET_SAVE, TextPlace::LM_SAVE_DETECTED_DEVICE_BUT_LOAD};
    std::vector<TextButtonView*> buttons;
    for (int i = 0; i < 3; ++i) {
      auto* button = ViewTemplates::Instantiate<TextButtonView>(ViewTemplates::TextButtonView, &CanvasRoot());
      // The three buttons stand under each other at heights 140, 80 and 20, which leaves 10
      // between buttons 50 high.
      Place(button->GetGameObject(), 20, 140.0f - 60 * i, {160, 50});
      // Only the first label is put together from two texts, settings and about, to get one with a
      // space in it; the others are used as they are.
      button->SetText(i == 0 ? lang.GetText(labels[0], true) + " " + lang.GetText(TextPlace::MM_ABOUT, true)
                             : lang.GetText(labels[i], true));
      buttons.push_back(button);
    }
    Frames(1);
    Shot("text_buttons_" + Code(code));
    for (auto* button : buttons) engine::Destroy(&button->GetGameObject());
    engine::Destroy(&dialog.GetGameObject());
    engine::Destroy(&confirm->GetGameObject());
    // One more frame passes before the next language begins, so the destroyed views are gone from
    // the canvas.
    Frames(1);
  }
}

}  // namespace
