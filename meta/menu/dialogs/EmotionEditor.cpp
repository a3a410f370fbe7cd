#include "meta/menu/dialogs/EmotionEditor.h"

#include <fmt/format.h>

#include <string_view>
#include <vector>

#include "content/localisation/LanguageManager.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/ui/Widgets.h"
#include "meta/menu/MenuBuilders.h"
#include "meta/menu/dialogs/DialogTexts.h"

namespace menus {

namespace {

using namespace menus::build;

auto Log() { return engine::Log::Get("quests"); }

constexpr const char* kPartNames[3] = {"head", "body", "hands"};

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

EditorEmotionPart ParsePart(std::string_view text, QuestCharacterType character, const char* partName) {
  EditorEmotionPart part;
  const auto tokens = Split(text, '@');
  if (auto emotion = framework::EnumFromName<QuestCharacterEmotion>(tokens.front())) {
    part.Emotion = *emotion;
  } else {
    Log()->warn("ParseCharacterEmotionData: use default emotion[{}], fail to parse [{}][{}]='{}'",
                framework::EnumToString(QuestCharacterEmotion::Undefined), framework::EnumToString(character), partName,
                tokens.front());
  }
  for (std::string_view token : tokens)
    if (token == "m") part.IsMirror = true;
  return part;
}

// A character's plate colour: the look of each one apart.
Color CharacterColor(QuestCharacterType type) {
  static constexpr Color kColors[] = {{0.55f, 0.55f, 0.58f, 1}, {0.33f, 0.55f, 0.85f, 1}, {0.38f, 0.7f, 0.42f, 1},
                                      {0.85f, 0.55f, 0.25f, 1}, {0.6f, 0.4f, 0.8f, 1},   {0.75f, 0.35f, 0.35f, 1},
                                      {0.3f, 0.3f, 0.35f, 1}};
  const auto index = static_cast<std::size_t>(type);
  return index < std::size(kColors) ? kColors[index] : kColors[0];
}

std::string Message(int32_t id) { return LanguageManager::GetInstance().GetText(id, true); }

TextInputField* InputRow(const std::string& name, Transform* parent, float y, const std::string& label) {
  engine::Text* caption = FittedText(Box(name + "Label", parent, Size{560, 60}, At{0, y + 70}), label, 36, 20, Color::White());
  caption->SetAlignment(engine::TextAnchor::MiddleLeft);
  GameObject* go = Box(name, parent, Size{560, 84}, At{0, y});
  go->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/blank_white"))->SetColor({0.98f, 0.96f, 0.9f, 1});
  auto* field = go->AddComponent<TextInputField>();
  GameObject* text = Box("Text", &go->GetTransform(), Size{-24, -10});
  RectOf(*text).SetAnchors({0, 0}, {1, 1});
  field->textComponent = FittedText(text, "", 38, 18, kInk);
  return field;
}

}  // namespace

EditorCharacterData ParseDialogCharacterData(const std::string& characterText, const std::string& emotionText) {
  EditorCharacterData data;
  if (auto type = framework::EnumFromName<QuestCharacterType>(characterText)) {
    data.CharacterType = *type;
  } else {
    Log()->warn("ParseDialogCharacterData: use default charType[{}], fail to parse '{}'",
                framework::EnumToString(QuestCharacterType::None), characterText);
  }
  if (emotionText.empty()) return data;
  const auto parts = Split(emotionText, '|');
  EditorEmotionPart* slots[3] = {&data.Head, &data.Body, &data.Hands};
  for (std::size_t i = 0; i < 3 && i < parts.size(); ++i) *slots[i] = ParsePart(parts[i], data.CharacterType, kPartNames[i]);
  return data;
}

// ---- the character view --------------------------------------------------------------------------

void EditorCharacterView::Init(const EditorCharacterData& data) {
  data_ = data;
  const EditorEmotionPart* slots[3] = {&data.Head, &data.Body, &data.Hands};
  for (std::size_t i = 0; i < 3; ++i) {
    if (auto* part = parts[i].Get()) {
      part->SetLocalEulerAngles(slots[i]->IsMirror ? MirrorRotation : engine::Vector3{0, 0, 0});
      if (auto* image = part->GetGameObject().GetComponent<engine::Image>()) image->SetColor(CharacterColor(data.CharacterType));
    }
    SetLabel(labels[i], fmt::format("{}: {}{}", kPartNames[i], framework::EnumToString(slots[i]->Emotion),
                                    slots[i]->IsMirror ? " @m" : ""));
  }
  SetLabel(nameText, framework::EnumToString(data.CharacterType));
  GetGameObject().SetActive(true);
}

// ---- the UI manager ------------------------------------------------------------------------------

void EmotionEditorUIManager::Init(CommonData* commonData) {
  commonData_ = commonData;
  TryLoadConfigs();
}

void EmotionEditorUIManager::TryLoadConfigs() {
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
  SaveConfigs();
  UpdateEmotion(characterInputField ? characterInputField->GetText() : std::string(),
                emotionInputField ? emotionInputField->GetText() : std::string());
}

void EmotionEditorUIManager::UpdateEmotion(const std::string& characterTypeStr, const std::string& emotionStr) {
  const EditorCharacterData data = ParseDialogCharacterData(characterTypeStr, emotionStr);
  if (auto* view = characterView.Get()) view->Init(data);
}

// ---- the scene's controller ----------------------------------------------------------------------

void CoreEmotionEditor::Start() {
  if (cameraScaler && cameraScalerSizeView) cameraScaler->ScaleByRect(*cameraScalerSizeView, 1.0f, nullptr, true, true);
  if (auto* rect = hudSafeRect.Get()) framework::SafeAreaBounder::Bound(*rect);
  SetManagers();
  FirstRun();
}

void CoreEmotionEditor::SetManagers() {
  // The quest store joins the record here once it is built.
  commonData_ = CommonData();
}

void CoreEmotionEditor::FirstRun() {
  if (auto* ui = uiManager.Get()) ui->Init(&commonData_);
}

EmotionEditorUIManager* BuildEmotionEditorUI(Transform* canvas, engine::RectTransform*& safeRect) {
  GameObject* safe = FullScreen("HudSafeRect", canvas);
  safeRect = &RectOf(*safe);
  Transform* s = &safe->GetTransform();
  auto* ui = safe->AddComponent<EmotionEditorUIManager>();
  ui->characterInputField = InputRow("CharacterInputField", s, 460, Message(CharacterTextId));
  ui->emotionInputField = InputRow("EmotionInputField", s, 290, Message(EmotionTextId));
  auto* apply = TextButton("ApplyButton", s, Size{300, 96}, At{0, 160}, "Sprites/UI/button_green", kGreenFace, 40);
  apply->SetText(Message(ApplyTextId));
  apply->Button->OnClick().AddListener([ui] { ui->OnClickApply(); });

  GameObject* viewObject = Box("CharacterView", s, Size{560, 660}, At{0, -250});
  auto* view = viewObject->AddComponent<EditorCharacterView>();
  Transform* v = &viewObject->GetTransform();
  view->nameText = FittedText(Box("Name", v, Size{400, 64}, At{0, 290}), "", 40, 20, Color::White());
  const float ys[3] = {160, -40, -220};
  const Vector2 sizes[3] = {{200, 160}, {320, 200}, {420, 110}};
  for (std::size_t i = 0; i < 3; ++i) {
    GameObject* part = Box(std::string(kPartNames[i]), v, Size(sizes[i]), At{0, ys[i]});
    Picture(part, "Sprites/UI/panel_dark", true)->SetColor(CharacterColor(QuestCharacterType::None));
    view->parts[i] = &RectOf(*part);
    // The label is no child of the plate, so a mirrored plate keeps it readable.
    view->labels[i] = FittedText(Box(std::string(kPartNames[i]) + "Label", v, Size{sizes[i].x - 20, 60}, At{0, ys[i]}), "",
                                 32, 16, Color::White());
  }
  viewObject->SetActive(false);
  ui->characterView = view;
  return ui;
}

}  // namespace menus
