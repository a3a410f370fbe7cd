#pragma once
// The developer scene "emotion_editor" (debug builds only, started with
// `game --scene emotion_editor`): type a quest character's name and an
// emotion text ("Reg2|Pos1@m": head, body, hands; "@m" mirrors a part),
// press Apply and the character is drawn with those parts. The last applied
// inputs are kept in the device preferences.
//
// The character is read and drawn as a quest dialog reads and draws its
// speaker (the quest store's rules, the quest dialogs' character view).

#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/fitters/Fitters.h"
#include "framework/services/CommonData.h"
#include "meta/menu/dialogs/TextInputField.h"
#include "meta/quest/QuestData.h"
#include "meta/quest/QuestTypes.h"

class QuestCharacterView;

namespace menus {

inline constexpr const char* EmotionEditorSceneName = "emotion_editor";

class EmotionEditorUIManager : public engine::Behaviour {
 public:
  static constexpr const char* CharacterKey = "EmotionEditorCharacter";
  static constexpr const char* EmotionKey = "EmotionEditorEmotion";

  // ---- designer-set
  engine::Ref<TextInputField> characterInputField;
  engine::Ref<TextInputField> emotionInputField;
  engine::Ref<QuestCharacterView> characterView;
  // The name of the character drawn.
  engine::Ref<engine::Text> nameText;

  void Init(CommonData* commonData);
  void TryLoadConfigs();
  void OnClickApply();
  void SaveConfigs();
  void UpdateEmotion(const std::string& characterTypeStr, const std::string& emotionStr);
  // What the last Apply read.
  const QuestDialogCharacterData& Data() const { return data_; }

 private:
  CommonData* commonData_ = nullptr;
  QuestDialogCharacterData data_;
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
