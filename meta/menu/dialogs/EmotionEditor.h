#pragma once
// The developer scene "emotion_editor" (debug builds only, started with
// `game --scene emotion_editor`): type a quest character's name and an
// emotion text ("Reg2|Pos1@m": head, body, hands; "@m" mirrors a part),
// press Apply and the character is drawn with those parts. The last applied
// inputs are kept in the device preferences.
//
// Until the quest store and its character view are built, the parts are
// drawn as labelled plates in the character's colour; the reading rules are
// the quest dialogs' own.

#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/fitters/Fitters.h"
#include "meta/CommonData.h"
#include "meta/menu/dialogs/TextInputField.h"
#include "meta/quest/QuestTypes.h"

namespace menus {

inline constexpr const char* EmotionEditorSceneName = "emotion_editor";

struct EditorEmotionPart {
  QuestCharacterEmotion Emotion = QuestCharacterEmotion::Undefined;
  bool IsMirror = false;
  bool operator==(const EditorEmotionPart&) const = default;
};

struct EditorCharacterData {
  QuestCharacterType CharacterType = QuestCharacterType::None;
  EditorEmotionPart Head, Body, Hands;
};

// The speaker of a quest line from its two texts. An unreadable character
// is `None`, an unreadable emotion `Undefined`, each with a warning in the log.
EditorCharacterData ParseDialogCharacterData(const std::string& characterText, const std::string& emotionText);

// The drawn character: a head, a body and a hands plate, each with its label.
class EditorCharacterView : public engine::Behaviour {
 public:
  // Local rotation of a mirrored part, in degrees.
  static constexpr engine::Vector3 MirrorRotation{0, 180, 0};

  // ---- designer-set (head, body, hands)
  std::array<engine::Ref<engine::RectTransform>, 3> parts;
  std::array<engine::Ref<engine::Text>, 3> labels;
  engine::Ref<engine::Text> nameText;

  void Init(const EditorCharacterData& data);
  const EditorCharacterData& Data() const { return data_; }

 private:
  EditorCharacterData data_;
};

class EmotionEditorUIManager : public engine::Behaviour {
 public:
  static constexpr const char* CharacterKey = "EmotionEditorCharacter";
  static constexpr const char* EmotionKey = "EmotionEditorEmotion";

  // ---- designer-set
  engine::Ref<TextInputField> characterInputField;
  engine::Ref<TextInputField> emotionInputField;
  engine::Ref<EditorCharacterView> characterView;

  void Init(CommonData* commonData);
  void TryLoadConfigs();
  void OnClickApply();
  void SaveConfigs();
  void UpdateEmotion(const std::string& characterTypeStr, const std::string& emotionStr);

 private:
  CommonData* commonData_ = nullptr;
};

class CoreEmotionEditor : public engine::Behaviour {
 public:
  // ---- designer-set
  engine::Ref<framework::CameraScaler> cameraScaler;
  engine::Ref<engine::RectTransform> cameraScalerSizeView;
  engine::Ref<engine::RectTransform> hudSafeRect;
  engine::Ref<EmotionEditorUIManager> uiManager;

  void Start() override;
  void SetManagers();
  void FirstRun();

 private:
  CommonData commonData_;
};

// The scene's screen under `canvas`; the controller is the caller's.
EmotionEditorUIManager* BuildEmotionEditorUI(engine::Transform* canvas, engine::RectTransform*& safeRect);

}  // namespace menus
