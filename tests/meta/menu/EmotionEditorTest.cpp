// The emotion editor: its inputs kept across a restart and the reading of
// character and emotion texts.

#include <gtest/gtest.h>

#include <string>

#include "engine/World.h"
#include "MenuDialogsSupport.h"
#include "meta/menu/dialogs/EmotionEditor.h"
#include "meta/quest/QuestManager.h"
#include "meta/quest/QuestViews.h"

namespace menudialogs_test {
namespace {

using Part = QuestCharacterEmotionData;
using E = QuestCharacterEmotion;

// Start loads the scene and hands out a reference into it, so a test that restarts the device
// calls Start again and reads only through the new reference.
class EmotionEditorTest : public MenuDialogsTest {
 protected:
  // The base SetUp runs before the skip because googletest still calls TearDown for a skipped
  // test. GTEST_SKIP leaves the test body unrun.
  void SetUp() override {
    MenuDialogsTest::SetUp();
    // A developer scene: release builds do not register it.
    if (!engine::SceneManager::HasScene(menus::EmotionEditorSceneName)) GTEST_SKIP() << "no emotion editor in this build";
  }
  // The load is checked with EXPECT because ASSERT macros need a function that returns void. If
  // the load fails, the search below still runs and ends in the throw.
  menus::EmotionEditorUIManager& Start() {
    EXPECT_TRUE(engine::SceneManager::LoadScene(menus::EmotionEditorSceneName));
    Step(3);
    for (engine::GameObject* root : engine::World::Current().RootObjects())
      if (auto* ui = root->GetComponentInChildren<menus::EmotionEditorUIManager>()) return *ui;
    // A reference has no null to return, so a missing editor is thrown. Googletest reports the
    // exception as a failure of the test.
    throw std::runtime_error("no emotion editor");
  }
  // Type takes no field, so the tap before it decides where the text goes.
  void TypeInto(menus::TextInputField& field, const std::string& text) {
    Tap(field.GetTransform());
    Type(text);
  }
  // The button is found by its object name: renaming ApplyButton in the scene breaks these tests.
  void Apply(menus::EmotionEditorUIManager& ui) {
    Tap(ui.GetGameObject().FindChild("ApplyButton")->GetTransform());
  }
};

TEST_F(EmotionEditorTest, InputsStartEmptyAndHoldTheAppliedTextsAfterARestart) {
  auto& ui = Start();
  EXPECT_EQ(ui.characterInputField->GetText(), "");
  EXPECT_EQ(ui.emotionInputField->GetText(), "");
  EXPECT_FALSE(ui.characterView->GetGameObject().ActiveInHierarchy());
  TypeInto(*ui.characterInputField, "Patrick");
  // The parts stand in the order head, body, hands, split by a bar, and @m mirrors its own part
  // only. Here the head is Reg2 unmirrored, the body Pos1 mirrored, and the hands, not given, stay
  // Undefined.
  TypeInto(*ui.emotionInputField, "Reg2|Pos1@m");
  Apply(ui);
  auto& view = *ui.characterView;
  ASSERT_TRUE(view.GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(ui.Data().CharacterType, QuestCharacterType::Patrick);
  EXPECT_EQ(ui.Data().HeadEmotionData, (Part{E::Reg2, false}));
  EXPECT_EQ(ui.Data().BodyEmotionData, (Part{E::Pos1, true}));
  EXPECT_EQ(ui.Data().HandsEmotionData, (Part{E::Undefined, false}));
  EXPECT_EQ(ui.nameText->GetText(), "Patrick");
  // Drawn as a quest dialog draws its speaker: the parts' pictures from the
  // quest resources, only the mirrored part turned.
  ASSERT_NE(view.headImageView->Sprite(), nullptr);
  ASSERT_NE(view.bodyImageView->Sprite(), nullptr);
  EXPECT_EQ(view.bodyImageView->GetGameObject().GetTransform().LocalEulerAngles().y, 180);
  EXPECT_EQ(view.headImageView->GetGameObject().GetTransform().LocalEulerAngles().y, 0);

  RestartDevice();
  auto& again = Start();
  EXPECT_EQ(again.characterInputField->GetText(), "Patrick");
  EXPECT_EQ(again.emotionInputField->GetText(), "Reg2|Pos1@m");
}

// The cases fill these fields by position, so a new or moved field means changing each case below.
// A part written as {} is one the text does not give or whose name was not read.
struct ParseCase {
  const char* label;
  std::string character, emotion;
  QuestCharacterType type;
  Part head, body, hands;
  std::string warning;  // empty: none
};

class EmotionParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(EmotionParseTest, ReadsTheThreePartsAndFallsBackWithAWarning) {
  // The capture has to exist before the parse, or the warning would be missed.
  test_support::LogCapture log;
  const auto& c = GetParam();
  const auto data = QuestManager::ParseDialogCharacterData(c.character, c.emotion);
  EXPECT_EQ(data.CharacterType, c.type);
  EXPECT_EQ(data.HeadEmotionData, c.head);
  EXPECT_EQ(data.BodyEmotionData, c.body);
  EXPECT_EQ(data.HandsEmotionData, c.hands);
  // With no warning expected the log must be wholly empty, so an unrelated line fails the case
  // too. Otherwise a fragment of the warning is enough.
  if (c.warning.empty()) EXPECT_EQ(log.Text(), "");
  else EXPECT_TRUE(log.Contains(c.warning)) << log.Text();
}

// A part that fails to parse keeps its mirror flag: Happy@m gives Undefined with true. A fourth
// part is dropped without a warning. The label becomes the end of the test's name, so it must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, EmotionParseTest,
    ::testing::Values(
        ParseCase{"EmptyEmotion", "Eric", "", QuestCharacterType::Eric, {}, {}, {}, ""},
        ParseCase{"AllThree", "Elon", "Neg1@m|Reg7|Pos3@m", QuestCharacterType::Elon, {E::Neg1, true}, {E::Reg7, false},
                  {E::Pos3, true}, ""},
        ParseCase{"MisspeltCharacter", "Patric", "Reg1", QuestCharacterType::None, {E::Reg1, false}, {}, {},
                  "ParseDialogCharacterData: use default charType[None], fail to parse 'Patric'"},
        ParseCase{"MisspeltEmotion", "Shaman", "Reg1|Happy@m", QuestCharacterType::Shaman, {E::Reg1, false},
                  {E::Undefined, true}, {},
                  "ParseCharacterEmotionData: use default emotion[Undefined], fail to parse [Shaman][body]='Happy'"},
        ParseCase{"LetterCaseMatters", "eric", "reg1", QuestCharacterType::None, {}, {}, {}, "fail to parse 'eric'"},
        ParseCase{"ExtraPartsIgnored", "Monster", "MonReg1|MonReg2|MonReg3|MonReg4", QuestCharacterType::Monster,
                  {E::MonReg1, false}, {E::MonReg2, false}, {E::MonReg3, false}, ""}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace menudialogs_test
