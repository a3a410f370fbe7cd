/*
 * Builds and runs a screen on which a typed character and emotion are turned into a drawn quest
 * character. The controller fills a CommonData and passes its address to the UI manager, which
 * restores the last inputs. Apply saves both inputs, has QuestManager parse them and gives the
 * result to the character view. The UI manager keeps the pointer it was given, so the controller
 * has to live as long as the UI is used.
 */
#include "meta/menu/dialogs/EmotionEditor.h"

#include <string>

#include "content/localisation/LanguageManager.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/ui/Widgets.h"
#include "meta/menu/MenuBuilders.h"
#include "meta/menu/dialogs/DialogTexts.h"
#include "meta/quest/QuestManager.h"
#include "meta/quest/QuestViews.h"
#include "shop/views/TemplateParts.h"

namespace menus {

namespace {

using namespace menus::build;

std::string Message(int32_t id) { return LanguageManager::GetInstance().GetText(id, true); }

TextInputField* InputRow(const std::string& name, Transform* parent, float y, const std::string& label) {
  engine::Text* caption = FittedText(Box(name + "Label", parent, Size{560, 60}, At{0, y + 70}), label, 36, 20, Color::White());
  caption->SetAlignment(engine::TextAnchor::MiddleLeft);
  GameObject* go = Box(name, parent, Size{560, 84}, At{0, y});
  go->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/blank_white"))->SetColor({0.98f, 0.96f, 0.9f, 1});
  auto* field = go->AddComponent<TextInputField>();
  GameObject* text = Box("Text", &go->GetTransform(), Size{-24, -10});
  // With the anchors stretched to the parent's corners the size works as an inset: -24 and -10
  // leave 536 x 74 of the 560 x 84 field.
  RectOf(*text).SetAnchors({0, 0}, {1, 1});
  field->textComponent = FittedText(text, "", 38, 18, kInk);
  return field;
}

}  // namespace

// ---- the UI manager ------------------------------------------------------------------------------

void EmotionEditorUIManager::Init(CommonData* commonData) {
  commonData_ = commonData;
  TryLoadConfigs();
}

void EmotionEditorUIManager::TryLoadConfigs() {
  // A key that was never saved leaves its field as it was built.
  if (engine::Preferences::HasKey(CharacterKey) && characterInputField)
    characterInputField->SetText(engine::Preferences::GetString(CharacterKey));
  if (engine::Preferences::HasKey(EmotionKey) && emotionInputField)
    emotionInputField->SetText(engine::Preferences::GetString(EmotionKey));
}

void EmotionEditorUIManager::SaveConfigs() {
  if (characterInputField) engine::Preferences::SetString(CharacterKey, characterInputField->GetText());
  if (emotionInputField) engine::Preferences::SetString(EmotionKey, emotionInputField->GetText());
  engine::Preferences::Save();
}

void EmotionEditorUIManager::OnClickApply() {
  // Saved before parsing, so the inputs come back as typed next time, whatever the parser makes of
  // them.
  SaveConfigs();
  UpdateEmotion(characterInputField ? characterInputField->GetText() : std::string(),
                emotionInputField ? emotionInputField->GetText() : std::string());
}

void EmotionEditorUIManager::UpdateEmotion(const std::string& characterTypeStr, const std::string& emotionStr) {
  data_ = QuestManager::ParseDialogCharacterData(characterTypeStr, emotionStr);
  // This is the parsed type, not the typed text, so it shows how the input was read, even when
  // there is no view to draw.
  if (nameText) nameText->SetText(framework::EnumToString(data_.CharacterType));
  QuestCharacterView* view = characterView.Get();
  if (!view || !commonData_ || !commonData_->QuestManager) return;
  view->Init(*commonData_->QuestManager, data_);
  // The parent is the place that BuildEmotionEditorUI leaves inactive. It holds the name and the
  // parts, and is shown only once Init has set the view up.
  view->GetGameObject().GetTransform().Parent()->GetGameObject().SetActive(true);
}

// ---- the scene's controller ----------------------------------------------------------------------

void CoreEmotionEditor::Start() {
  if (cameraScaler && cameraScalerSizeView) cameraScaler->ScaleByRect(*cameraScalerSizeView, 1.0f, nullptr, true, true);
  if (auto* rect = hudSafeRect.Get()) framework::SafeAreaBounder::Bound(*rect);
  // The quest store is put into commonData_ before FirstRun hands out its address, as
  // UpdateEmotion draws nothing without it.
  SetManagers();
  FirstRun();
}

void CoreEmotionEditor::SetManagers() {
  // Only the quest store: its first call reads the quest files.
  commonData_ = CommonData();
  commonData_.QuestManager = &QuestManager::GetInstance();
}

void CoreEmotionEditor::FirstRun() {
  if (auto* ui = uiManager.Get()) ui->Init(&commonData_);
}

// safeRect is an output: it leaves pointing at the full-screen rect that holds the controls, the
// kind of rect CoreEmotionEditor::Start bounds to the safe area.
EmotionEditorUIManager* BuildEmotionEditorUI(Transform* canvas, engine::RectTransform*& safeRect) {
  GameObject* safe = FullScreen("HudSafeRect", canvas);
  safeRect = &RectOf(*safe);
  Transform* s = &safe->GetTransform();
  auto* ui = safe->AddComponent<EmotionEditorUIManager>();
  ui->characterInputField = InputRow("CharacterInputField", s, 460, Message(CharacterTextId));
  ui->emotionInputField = InputRow("EmotionInputField", s, 290, Message(EmotionTextId));
  auto* apply = TextButton("ApplyButton", s, Size{300, 96}, At{0, 160}, "Sprites/UI/button_green", kGreenFace, 40);
  apply->SetText(Message(ApplyTextId));
  // The raw pointer holds because the button is a child of the object that carries ui.
  apply->Button->OnClick().AddListener([ui] { ui->OnClickApply(); });

  // The speaker as a quest dialog stands it: a place of its own, the view
  // moved in it by the body's offset; body, hands over it, head on top.
  GameObject* place = Box("CharacterView", s, Size{560, 660}, At{0, -250});
  Transform* v = &place->GetTransform();
  ui->nameText = FittedText(Box("Name", v, Size{400, 64}, At{0, 290}), "", 40, 20, Color::White());
  GameObject* character = Box("Character", v, Size{480, 480}, At{0, -40});
  auto* view = character->AddComponent<QuestCharacterView>();
  // The calls below have to keep their order, as later children draw over earlier ones.
  auto part = [&](const char* name, Vector2 size) {
    return shop_views::parts::AddImageView(Box(name, &character->GetTransform(), Size(size), At{0, 0}), nullptr);
  };
  view->bodyImageView = part("Body", {384, 384});
  view->handsImageView = part("Hands", {384, 384});
  view->headImageView = part("Head", {288, 288});
  place->SetActive(false);
  ui->characterView = view;
  return ui;
}

}  // namespace menus
