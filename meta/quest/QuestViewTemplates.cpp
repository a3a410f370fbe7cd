#include "meta/quest/QuestViewTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "meta/quest/DialogParts.h"
#include "meta/quest/QuestViews.h"
#include "meta/story/StoriesPanels.h"
#include "shop/views/TemplateParts.h"

namespace quest_views {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace parts = shop_views::parts;

using namespace meta_parts;

// The speaker stands in a place of its own: its view moves by the body's offset within it.
QuestCharacterView* Speaker(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 offset) {
  GameObject* place = parts::UiObject(name + "Place", parent, {160, 160}, anchor, offset);
  GameObject* go = parts::UiObject(name, &place->GetTransform(), {160, 160});
  auto* view = AddView<QuestCharacterView>(go);
  // Body first, hands over it, head on top.
  view->bodyImageView = parts::AddImageView(parts::UiObject("Body", &go->GetTransform(), {128, 128}), nullptr);
  view->handsImageView = parts::AddImageView(parts::UiObject("Hands", &go->GetTransform(), {128, 128}), nullptr);
  view->headImageView = parts::AddImageView(parts::UiObject("Head", &go->GetTransform(), {96, 96}), nullptr);
  return view;
}

GameObject* BuildQuestDialog(engine::Transform* parent) {
  GameObject* root = parts::UiObject("QuestDialog", parent, {0, 0});
  parts::Stretch(root);
  auto* dialog = AddView<QuestDialogView>(root);
  // The whole screen takes the tap that shows the next line.
  auto* shadeImage = Shade(&root->GetTransform());
  GameObject* shade = &shadeImage->GetGameObject();
  shade->SetName("NextDialogButton");
  auto* next = shade->AddComponent<engine::Button>();
  next->SetTargetGraphic(shadeImage->image.Get());
  dialog->nextDialogButton = shade->AddComponent<framework::ButtonView>();
  dialog->nextDialogButton->rectTransform = &parts::Rect(shade);
  dialog->nextDialogButton->image = shadeImage->image.Get();
  dialog->nextDialogButton->Button = next;
  next->OnClick().AddListener([dialog] { dialog->OnClickNext(); });

  dialog->leftCharacterView = Speaker("LeftCharacter", &root->GetTransform(), {0, 0}, {86, 262});
  dialog->rightCharacterView = Speaker("RightCharacter", &root->GetTransform(), {1, 0}, {-86, 262});

  GameObject* panel = Panel("Panel", &root->GetTransform(), {344, 170}, {0.5f, 0}, {0, 120});
  auto* leftName = parts::UiObject("LeftName", &panel->GetTransform(), {200, 30}, {0, 1}, {112, -22});
  dialog->leftCharacterName = parts::AddLabelView(leftName, 20, engine::TextAnchor::MiddleLeft);
  auto* rightName = parts::UiObject("RightName", &panel->GetTransform(), {200, 30}, {1, 1}, {-112, -22});
  dialog->rightCharacterName = parts::AddLabelView(rightName, 20, engine::TextAnchor::MiddleRight);
  dialog->text = InkText(parts::UiObject("Text", &panel->GetTransform(), {312, 104}, {0.5f, 0.5f}, {0, -12}), 17,
                         engine::TextAnchor::MiddleLeft);
  GameObject* indicator = parts::UiObject("NextImage", &panel->GetTransform(), {24, 24}, {1, 0}, {-20, 18});
  dialog->nextImageView = parts::AddImageView(indicator, parts::Sprite("Sprites/Quests/next_indicator"));
  // The panel and the speakers only show: a tap on them goes through to the
  // screen's next button, as a player taps the line they are reading.
  auto placeOf = [](QuestCharacterView* view) { return &view->GetGameObject().GetTransform().Parent()->GetGameObject(); };
  for (GameObject* shown : {panel, placeOf(dialog->leftCharacterView), placeOf(dialog->rightCharacterView)})
    for (auto* graphic : shown->GetComponentsInChildren<engine::Graphic>(true)) graphic->SetRaycastTarget(false);
  return root;
}

// A story panel drawn as the story screen lays it out (picture over its
// text, or the paper of a common story), scaled down into a column.
template <typename P>
P* StoryColumn(const std::string& name, engine::Transform* parent, Vector2 offset) {
  constexpr float kScale = 0.25f;
  GameObject* go = parts::UiObject(name, parent, {600, 1000}, {0.5f, 0.5f}, offset);
  go->GetTransform().SetLocalScale({kScale, kScale, 1});
  auto* panel = go->AddComponent<P>();
  engine::Transform* at = &go->GetTransform();
  GameObject* paper = parts::UiObject("Paper", at, {600, 1000});
  auto* paperView = parts::AddImageView(paper, parts::Sprite("Sprites/Stories/paper"));
  panel->storyPaperView = paperView;
  auto* paperText = InkText(parts::UiObject("PaperText", &paper->GetTransform(), {540, 420}, {0.5f, 0.5f}, {0, -260}),
                            56, engine::TextAnchor::MiddleCenter);
  panel->storyPaperTextView = paperText->TargetText.Get();
  GameObject* picture = parts::UiObject("Picture", at, {560, 560}, {0.5f, 0.5f}, {0, 200});
  auto* pictureView = parts::AddImageView(picture, nullptr);
  pictureView->InitialLocalPosition = picture->GetTransform().LocalPosition();
  panel->storySpriteView = pictureView;
  GameObject* description = parts::UiObject("Description", at, {560, 400}, {0.5f, 0.5f}, {0, -290});
  panel->storyDescriptionView = AddView<framework::RectTransformView>(description);
  auto* text = InkText(parts::UiObject("Text", &description->GetTransform(), {0, 0}), 60, engine::TextAnchor::MiddleCenter);
  parts::Stretch(&text->GetGameObject());
  panel->storyDescriptionTextView = text->TargetText.Get();
  return panel;
}

GameObject* BuildQuestDescriptionDialog(engine::Transform* parent) {
  GameObject* root = parts::UiObject("QuestDescriptionDialog", parent, {0, 0});
  parts::Stretch(root);
  auto* dialog = AddView<QuestDescriptionDialogView>(root);
  Shade(&root->GetTransform());
  GameObject* panel = Panel("Panel", &root->GetTransform(), {340, 420}, {0.5f, 0.5f}, {0, 10});
  auto* at = &panel->GetTransform();
  dialog->titleText = parts::AddLabelView(parts::UiObject("Title", at, {260, 40}, {0.5f, 1}, {0, -32}), 24,
                                          engine::TextAnchor::MiddleCenter);
  dialog->levelNameText = parts::AddLabelView(parts::UiObject("LevelName", at, {200, 30}, {0.5f, 1}, {0, -66}), 20,
                                              engine::TextAnchor::MiddleCenter, {1, 0.84f, 0.3f, 1});
  // Before (the card story) on the left; the level, or after its win the
  // win story, on the right.
  dialog->cardStoriesPanel = StoryColumn<stories::CardStoriesPanel>("CardStoriesPanel", at, {-80, -30});
  dialog->winStoriesPanel = StoryColumn<stories::WinStoriesPanel>("WinStoriesPanel", at, {80, -30});
  GameObject* level = parts::UiObject("LevelContainer", at, {150, 250}, {0.5f, 0.5f}, {80, -30});
  dialog->levelContainer = AddView<framework::RectTransformView>(level);
  GameObject* widgetPlace = parts::UiObject("LevelWidgetContainer", &level->GetTransform(), {0, 0});
  // Map widgets are drawn for the 720-wide map; the page is half that.
  widgetPlace->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  dialog->levelWidgetContainer = &widgetPlace->GetTransform();
  GameObject* prev = parts::UiObject("PrevButton", at, {44, 44}, {0, 0}, {36, 34});
  dialog->prevButton = Button(prev, "Sprites/Quests/arrow_prev");
  dialog->prevButton->Button->OnClick().AddListener([dialog] { dialog->OnClickPrev(); });
  GameObject* next = parts::UiObject("NextButton", at, {44, 44}, {1, 0}, {-36, 34});
  dialog->nextButton = Button(next, "Sprites/Quests/arrow_next");
  dialog->nextButton->Button->OnClick().AddListener([dialog] { dialog->OnClickNext(); });
  GameObject* close = parts::UiObject("CloseButton", at, {40, 40}, {1, 1}, {-8, -8});
  dialog->closeButton = Button(close, "Sprites/UI/close");
  dialog->closeButton->Button->OnClick().AddListener([dialog] { dialog->OnClickClose(); });
  return root;
}

GameObject* BuildQuestButton(engine::Transform* parent) {
  GameObject* go = parts::UiObject("QuestButton", parent, {64, 64}, {0, 1}, {48, -120});
  auto* image = go->AddComponent<engine::Image>();
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  auto* view = go->AddComponent<QuestButtonView>();
  view->rectTransform = &parts::Rect(go);
  view->image = image;
  view->Button = button;
  button->OnClick().AddListener([view] { view->OnClick(); });
  GameObject* mark = parts::UiObject("Exclamation", &go->GetTransform(), {22, 22}, {1, 1}, {-4, -4});
  view->explamationView = parts::AddImageView(mark, parts::Sprite("Sprites/Quests/exclamation"));
  return go;
}

GameObject* BuildLevelTapEffect(engine::Transform* parent) {
  GameObject* go = parts::UiObject("LevelTapEffect", parent, {0, 0});
  parts::Stretch(go, {-12, -12});
  auto* glow = go->AddComponent<engine::Image>(parts::Sprite("Sprites/UI/star_glow"));
  glow->SetColor({1, 1, 1, 0.65f});
  glow->SetRaycastTarget(false);
  return go;
}

}  // namespace

void RegisterAll() {
  engine::Templates::Register(std::string(LevelTapEffectTemplate), BuildLevelTapEffect);
  engine::Templates::Register(std::string(QuestDialogTemplate), BuildQuestDialog);
  engine::Templates::Register(std::string(QuestDescriptionDialogTemplate), BuildQuestDescriptionDialog);
  engine::Templates::Register(std::string(QuestButtonTemplate), BuildQuestButton);
}

QuestDialogView* InstantiateQuestDialog(engine::Transform* parent) {
  return engine::Templates::Instantiate<QuestDialogView>(QuestDialogTemplate, parent);
}
QuestDescriptionDialogView* InstantiateQuestDescriptionDialog(engine::Transform* parent) {
  return engine::Templates::Instantiate<QuestDescriptionDialogView>(QuestDescriptionDialogTemplate, parent);
}
QuestButtonView* InstantiateQuestButton(engine::Transform* parent) {
  return engine::Templates::Instantiate<QuestButtonView>(QuestButtonTemplate, parent);
}

}  // namespace quest_views
