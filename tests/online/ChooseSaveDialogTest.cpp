// The choose-save dialog on a drawn portrait screen: which texts it shows for
// a cloud save of this device or another, which save sits on which side, a
// language change while it is open, and the answers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/views/ViewTemplates.h"
#include "online/save/ChooseSaveDialog.h"
#include "online/save/ChooseSaveDialogTemplates.h"
#include "tests/support/LanguageTestSupport.h"
#include "tests/support/DrawnCanvas.h"
#include "tests/support/GameTemplates.h"

namespace {

using online::ChooseSaveDialog;
using TextPlace = LanguageManager::TextPlace;

// One zone of ten levels, numbered from 1.
class TenLevels : public ISaveContent {
 public:
  std::vector<ZoneRef> GetAllZonesOrdered() const override {
    ZoneRef zone{0, 9, {}};
    for (int64_t id = 0; id < 10; ++id) zone.Levels.push_back({id, false});
    return {zone};
  }
  std::optional<int64_t> GetLastNonKingLevelId(int64_t) const override { return 9; }
  int64_t DefineGlobalLevelNumberById(int64_t id) const override { return id + 1; }
  int32_t GetChestIdByLevelId(int64_t) const override { return -1; }
};

// A save that has won the first `done` levels and holds `crystals`.
SaveData MakeSave(int64_t done, int32_t crystals) {
  SaveData save;
  save.SPlayerData.emplace();
  save.SPlayerData->Crystals = crystals;
  auto zone = SaveData::SaveZoneData::New();
  for (int64_t id = 0; id < done; ++id) {
    auto level = SaveData::SaveLevelData::New(id);
    level.IsDone = true;
    zone.LevelIdToSLevelData->insert_or_assign(id, level);
  }
  save.ZoneIdToSZoneData.emplace();
  save.ZoneIdToSZoneData->insert_or_assign(0, zone);
  return save;
}

class Answers : public ChooseSaveDialog::IObserver, public framework::ISoundPlayer {
 public:
  void OnClickChooseTheirsSave() override { calls.push_back("theirs"); }
  void OnClickChooseOursSave() override { calls.push_back("ours"); }
  void OnDialogShown() override { calls.push_back("shown"); }
  void PlayClickButtonSound() override { calls.push_back("click"); }
  void PlayBuySound(const PriceData&) override {}
  void PlayChoiceSound() override {}
  void PlayRewardSound() override {}
  std::vector<std::string> calls;
};

class ChooseSaveDialogTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 360, kHeight = 640;

  void SetUp() override {
    auto* canvas = test_support::StartDrawnCanvas(kWidth, kHeight, {0.25f, 0.4f, 0.55f, 1});
    ASSERT_NE(canvas, nullptr);
    dialog = engine::Templates::Instantiate<ChooseSaveDialog>(online::ChooseSaveDialogTemplates::Dialog,
                                                              &canvas->GetTransform());
    ASSERT_NE(dialog, nullptr);
    Body().SetContent(&content);
    dialog->Init(&Lang(), &answers, &answers);
    dialog->Hide();
  }
  void TearDown() override {
    engine::Engine::ResetInstance();
    test_support::RestoreGameTemplates();
  }
  static LanguageManager& Lang() { return LanguageManager::GetInstance(); }
  online::ChooseSaveContainerView& Body() { return *dialog->chooseSaveContainerView; }
  static std::string Text(TextPlace place) { return Lang().GetText(place, true); }
  static void Step() { engine::Engine::GetInstance().StepSeconds(1.0 / 60); }
  static void Shot(const std::string& name) { test_support::ShotOfEngine(name); }

  test_support::ShippedLanguages languages;
  TenLevels content;
  Answers answers;
  ChooseSaveDialog* dialog = nullptr;
};

TEST_F(ChooseSaveDialogTest, TheCloudSaveOfThisDeviceOrAnotherHasItsOwnTexts) {
  struct Case {
    bool sameDevice;
    TextPlace header, hint;
  };
  for (const Case& c : {Case{true, TextPlace::LM_SAVE_DETECTED_RETENTION, TextPlace::LM_SAVE_DETECTED_RETENTION_LOAD},
                        Case{false, TextPlace::LM_SAVE_DETECTED_DEVICE, TextPlace::LM_SAVE_DETECTED_DEVICE_LOAD}}) {
    SCOPED_TRACE(c.sameDevice);
    dialog->Show(c.sameDevice, {}, MakeSave(6, 40), false, MakeSave(2, 900));
    EXPECT_EQ(Body().headerText->Text(), Text(c.header));
    EXPECT_EQ(Body().loadText->Text(), Text(c.hint));
    EXPECT_EQ(Body().footerText->Text(), Text(TextPlace::LM_SAVE_DETECTED_DEVICE_WARNING));
    EXPECT_EQ(Body().closeButtonText->Text(), Text(TextPlace::LM_SAVE_DETECTED_DEVICE_BUT_CANCEL));
    EXPECT_EQ(Body().okButtonText->Text(), Text(TextPlace::LM_SAVE_DETECTED_DEVICE_BUT_LOAD));
  }
}

// The local save sits beside the keep button and the cloud save beside the
// load button, each as the furthest level reached and its crystals.
TEST_F(ChooseSaveDialogTest, EachSaveSitsOnItsSide) {
  SaveData theirs = MakeSave(6, 40);
  dialog->Show(false, {}, theirs, true, MakeSave(2, 900));
  ASSERT_NE(Body().LevelCloseItemView(), nullptr);
  ASSERT_NE(Body().LevelOkItemView(), nullptr);
  EXPECT_EQ(Body().LevelCloseItemView()->NumberText()->Text(), "3");
  EXPECT_EQ(Body().LevelOkItemView()->NumberText()->Text(), "7");
  // The crystal counter pads short numbers to keep its column.
  auto crystals = [](shop_views::ItemView* view) {
    std::string text = view->counterTextView->Text();
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  };
  EXPECT_EQ(crystals(Body().CrystalCloseItemView()), "900");
  EXPECT_EQ(crystals(Body().CrystalOkItemView()), "40");
  EXPECT_TRUE(Body().CrystalCloseItemView()->counterTextView->SceneObject()->ActiveSelf());
  // What the answer needs is kept.
  ASSERT_TRUE(dialog->TheirsSaveData().has_value());
  EXPECT_EQ(*dialog->TheirsSaveData(), theirs);
  EXPECT_TRUE(dialog->ResetTheirsInventory());
  // A save that has won nothing shows the first level.
  dialog->Show(false, {}, MakeSave(0, 0), false, MakeSave(0, 0));
  EXPECT_EQ(Body().LevelOkItemView()->NumberText()->Text(), "1");
}

TEST_F(ChooseSaveDialogTest, EachButtonAnswersOnceAndHides) {
  for (const bool theirs : {true, false}) {
    answers.calls.clear();
    dialog->Show(true, {}, MakeSave(4, 1), false, MakeSave(1, 1));
    EXPECT_TRUE(dialog->SceneObject()->ActiveSelf());
    if (theirs)
      dialog->OnClickTheirs();
    else
      dialog->OnClickOurs();
    EXPECT_FALSE(dialog->SceneObject()->ActiveSelf());
    EXPECT_EQ(answers.calls, (std::vector<std::string>{"shown", "click", theirs ? "theirs" : "ours"}));
  }
}

// The footer and the buttons follow a language change at once; the header
// and the hint at the next showing.
TEST_F(ChooseSaveDialogTest, ALanguageChangeRelabelsTheButtonsAtOnce) {
  Lang().SetLanguage(LanguageISOCode::en, false);
  dialog->Show(false, {}, MakeSave(6, 40), false, MakeSave(2, 900));
  const std::string englishHeader = Body().headerText->Text();
  Lang().SetLanguage(LanguageISOCode::fr, false);
  EXPECT_EQ(Body().okButtonText->Text(), Text(TextPlace::LM_SAVE_DETECTED_DEVICE_BUT_LOAD));
  EXPECT_EQ(Body().footerText->Text(), Text(TextPlace::LM_SAVE_DETECTED_DEVICE_WARNING));
  EXPECT_EQ(Body().headerText->Text(), englishHeader);
  dialog->Show(false, {}, MakeSave(6, 40), false, MakeSave(2, 900));
  EXPECT_EQ(Body().headerText->Text(), Text(TextPlace::LM_SAVE_DETECTED_DEVICE));
  EXPECT_NE(Body().headerText->Text(), englishHeader);
}

// The dialog as drawn in each language, for a person to look at.
TEST_F(ChooseSaveDialogTest, PicturesInEveryLanguage) {
  for (LanguageISOCode code : {LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru}) {
    Lang().SetLanguage(code, false);
    dialog->Show(false, {}, MakeSave(7, 1250), false, MakeSave(3, 80));
    for (int i = 0; i < 3; ++i) Step();
    Shot("choose_save_" + std::string(framework::EnumToString(code)));
  }
}

}  // namespace
