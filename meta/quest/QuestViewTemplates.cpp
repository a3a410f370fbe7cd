/*
 * Builds the object trees of the quest dialog, the quest description dialog, the quest button and
 * the level tap glow in code, and wires their views, click listeners and animation clips.
 * RegisterAll ties each builder to a template name, and the Instantiate functions ask for those
 * same names, so registration has to come first. The clips and the dialog's animator controller
 * are made once, on first use, and shared by all instances built later. Names matter here: the
 * clips find the objects they move by the names the builders give them.
 */
#include "meta/quest/QuestViewTemplates.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Canvas.h"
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

using Keys = std::initializer_list<std::pair<float, float>>;

// Makes a clip without curves. The length is given in seconds and not worked out from the keys
// added later, so the two have to be kept in step by hand.
std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = length;
  return clip;
}

// Keys are pairs of time in seconds and value. The path is relative to the object that carries the
// animator: empty means that object itself, "Panel" its child of that name.
void Curve(engine::AnimationClip& clip, const std::string& path, const std::string& component,
           const std::string& property, Keys keys) {
  engine::FloatCurve curve;
  curve.path = path;
  curve.component = component;
  curve.property = property;
  for (const auto& key : keys) curve.keys.push_back({key.first, key.second});
  clip.curves.push_back(std::move(curve));
}

// Gives x and y the same keys, so the part keeps its proportions; z is not touched.
void Scale(engine::AnimationClip& clip, const std::string& path, Keys keys) {
  for (const char* axis : {"localScale.x", "localScale.y"}) Curve(clip, path, "Transform", axis, keys);
}

// The parts of the dialog that change with the line: its panel and both speakers.
constexpr const char* kLineParts[] = {"Panel", "LeftCharacterPlace", "RightCharacterPlace"};

// Short fades, the line's parts fading apart from the shade behind them.
struct DialogClips {
  // DialogClips is filled by position, and all four fields have one type: a swapped pair would
  // still compile and play the wrong clip. The order is show, updateShow, updateHide, hide.
  std::shared_ptr<const engine::AnimationClip> show, updateShow, updateHide, hide;
};

// The show and hide clips drive the root's CanvasGroup and so take the shade along; the two update
// clips leave the root alone, which keeps the screen dimmed while one line replaces another.
const DialogClips& QuestDialogClips() {
  static const DialogClips clips = [] {
    auto show = Clip("QuestDialogShow", 0.25f);
    Curve(*show, "", "CanvasGroup", "alpha", {{0, 0}, {0.15f, 1}});
    // The panel overshoots: from 0.85 to 1.04 of its size at 0.18 s, then back to 1 at 0.25 s, the
    // end of the clip. The fade is already complete at 0.15 s.
    Scale(*show, "Panel", {{0, 0.85f}, {0.18f, 1.04f}, {0.25f, 1}});
    auto updateHide = Clip("QuestDialogUpdateHide", 0.15f);
    auto updateShow = Clip("QuestDialogUpdateShow", 0.2f);
    // These paths have to match what BuildQuestDialog creates, and each object needs a CanvasGroup
    // of its own for the alpha curve to act on.
    for (const char* part : kLineParts) {
      Curve(*updateHide, part, "CanvasGroup", "alpha", {{0, 1}, {0.15f, 0}});
      Curve(*updateShow, part, "CanvasGroup", "alpha", {{0, 0}, {0.2f, 1}});
    }
    Scale(*updateShow, "Panel", {{0, 0.96f}, {0.2f, 1}});
    auto hide = Clip("QuestDialogHide", 0.2f);
    Curve(*hide, "", "CanvasGroup", "alpha", {{0, 1}, {0.2f, 0}});
    Scale(*hide, "Panel", {{0, 1}, {0.2f, 0.9f}});
    return DialogClips{show, updateShow, updateHide, hide};
  }();
  return clips;
}

// Same four roles as the dialog's clips, but everything is a scale of the button itself, hence the
// empty paths.
const DialogClips& QuestButtonClips() {
  static const DialogClips clips = [] {
    auto show = Clip("QuestButtonShow", 0.3f);
    Scale(*show, "", {{0, 0}, {0.2f, 1.15f}, {0.3f, 1}});
    // The shrink ends at 0.6 and the following growth starts at 0.6. QuestButtonView::ShowRoutine
    // swaps the icon between the two, so the change happens without a jump in size.
    auto updateHide = Clip("QuestButtonUpdateHide", 0.15f);
    Scale(*updateHide, "", {{0, 1}, {0.15f, 0.6f}});
    auto updateShow = Clip("QuestButtonUpdateShow", 0.2f);
    Scale(*updateShow, "", {{0, 0.6f}, {0.14f, 1.1f}, {0.2f, 1}});
    auto hide = Clip("QuestButtonHide", 0.2f);
    Scale(*hide, "", {{0, 1}, {0.2f, 0}});
    return DialogClips{show, updateShow, updateHide, hide};
  }();
  return clips;
}

// The speaker stands in a place of its own: its view moves by the body's offset within it.
QuestCharacterView* Speaker(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 offset) {
  // The suffix makes the name the fade curves look for: "LeftCharacter" gives
  // "LeftCharacterPlace". The anchor and offset stay on this outer object, because
  // QuestCharacterView::Init overwrites the position of the inner one.
  GameObject* place = parts::UiObject(name + "Place", parent, {160, 160}, anchor, offset);
  GameObject* go = parts::UiObject(name, &place->GetTransform(), {160, 160});
  // The three parts start without a sprite; QuestCharacterView::Init draws them for each line.
  auto* view = AddView<QuestCharacterView>(go);
  // Body first, hands over it, head on top.
  view->bodyImageView = parts::AddImageView(parts::UiObject("Body", &go->GetTransform(), {128, 128}), nullptr);
  view->handsImageView = parts::AddImageView(parts::UiObject("Hands", &go->GetTransform(), {128, 128}), nullptr);
  view->headImageView = parts::AddImageView(parts::UiObject("Head", &go->GetTransform(), {96, 96}), nullptr);
  return view;
}

// Children are created from back to front: the shade, the two speakers, then the panel, which
// covers the speakers where they overlap.
GameObject* BuildQuestDialog(engine::Transform* parent) {
  GameObject* root = parts::UiObject("QuestDialog", parent, {0, 0});
  parts::Stretch(root);
  root->AddComponent<engine::CanvasGroup>();
  auto* dialog = AddView<QuestDialogView>(root);
  // The whole screen takes the tap that shows the next line.
  auto* shadeImage = Shade(&root->GetTransform());
  GameObject* shade = &shadeImage->GetGameObject();
  shade->SetName("NextDialogButton");
  // The shade is both the dimming and the button, so the ButtonView is put together by hand here
  // from the image that already exists instead of through the Button helper.
  auto* next = shade->AddComponent<engine::Button>();
  next->SetTargetGraphic(shadeImage->image.Get());
  dialog->nextDialogButton = shade->AddComponent<framework::ButtonView>();
  dialog->nextDialogButton->rectTransform = &parts::Rect(shade);
  dialog->nextDialogButton->image = shadeImage->image.Get();
  dialog->nextDialogButton->Button = next;
  // The listener holds a plain pointer to the dialog. The button is a child of the dialog's own
  // root, so the two belong to one tree.
  next->OnClick().AddListener([dialog] { dialog->OnClickNext(); });

  // The speakers mirror each other: 86 units in from the left edge and 86 in from the right, both
  // 262 above the bottom.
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
  // Has to run after the labels, the indicator and the speakers' parts exist: it changes the
  // graphics it finds now, and one added below this loop would not be reached.
  for (GameObject* shown : {panel, placeOf(dialog->leftCharacterView), placeOf(dialog->rightCharacterView)})
    for (auto* graphic : shown->GetComponentsInChildren<engine::Graphic>(true)) graphic->SetRaycastTarget(false);
  // The panel and each speaker place get their own group beside the root's. A line change fades
  // these three, while showing and hiding fades the root with everything in it.
  dialog->changeContentCanvasGroup = panel->AddComponent<engine::CanvasGroup>();
  placeOf(dialog->leftCharacterView)->AddComponent<engine::CanvasGroup>();
  placeOf(dialog->rightCharacterView)->AddComponent<engine::CanvasGroup>();
  const DialogClips& clips = QuestDialogClips();
  dialog->showClip = clips.show;
  dialog->updateShowClip = clips.updateShow;
  dialog->updateHideClip = clips.updateHide;
  dialog->hideClip = clips.hide;
  // Built from the first dialog's clips and kept. That holds for later dialogs too, since
  // QuestDialogClips returns the same clips on every call.
  static const auto controller = QuestDialogStateMachine::BuildController("quest_dialog", clips.show, clips.updateShow,
                                                                          clips.updateHide, clips.hide);
  // The controller is what makes the dialog animate: QuestDialogView::Animator reports none for an
  // animator without one, and lines would then change without a fade.
  dialog->animator = root->AddComponent<engine::Animator>();
  dialog->animator->SetController(controller);
  return root;
}

// A story panel drawn as the story screen lays it out (picture over its
// text, or the paper of a common story), scaled down into a column.
template <typename P>
P* StoryColumn(const std::string& name, engine::Transform* parent, Vector2 offset) {
  // The column is laid out at full story size and shrunk as a whole: 600 x 1000 becomes 150 x 250,
  // and the text sizes 60 and 56 show as 15 and 14.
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
  // Records the place the picture was just given, {0, 200}, so this line has to follow the
  // creation of the object with its offset.
  pictureView->InitialLocalPosition = picture->GetTransform().LocalPosition();
  panel->storySpriteView = pictureView;
  GameObject* description = parts::UiObject("Description", at, {560, 400}, {0.5f, 0.5f}, {0, -290});
  panel->storyDescriptionView = AddView<framework::RectTransformView>(description);
  // The size of zero is only a start: the next step stretches the text over the whole description
  // box.
  auto* text = InkText(parts::UiObject("Text", &description->GetTransform(), {0, 0}), 60, engine::TextAnchor::MiddleCenter);
  parts::Stretch(&text->GetGameObject());
  panel->storyDescriptionTextView = text->TargetText.Get();
  return panel;
}

// Unlike the quest dialog this one gets no animator; QuestDescriptionDialogView fades its two
// halves with tweens.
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
  // The two halves that fade while the dialog turns to another quest.
  GameObject* before = parts::UiObject("Before", at, {0, 0});
  parts::Stretch(before);
  // By position the "top" group is the left half and the "bottom" group the right one. Both are
  // stretched over the panel, so anchors inside them count from the panel's own edges.
  dialog->topCanvasGroup = before->AddComponent<engine::CanvasGroup>();
  GameObject* after = parts::UiObject("After", at, {0, 0});
  parts::Stretch(after);
  dialog->bottomCanvasGroup = after->AddComponent<engine::CanvasGroup>();
  dialog->cardStoriesPanel =
      StoryColumn<stories::CardStoriesPanel>("CardStoriesPanel", &before->GetTransform(), {-80, -30});
  dialog->winStoriesPanel = StoryColumn<stories::WinStoriesPanel>("WinStoriesPanel", &after->GetTransform(), {80, -30});
  // Takes the same place as the win story, {80, -30}, and the same shown size of 150 x 250.
  // QuestDescriptionDialogView::Change lets at most one of the two be seen.
  GameObject* level = parts::UiObject("LevelContainer", &after->GetTransform(), {150, 250}, {0.5f, 0.5f}, {80, -30});
  dialog->levelContainer = AddView<framework::RectTransformView>(level);
  GameObject* widgetPlace = parts::UiObject("LevelWidgetContainer", &level->GetTransform(), {0, 0});
  // Map widgets are drawn for the 720-wide map; the page is half that.
  widgetPlace->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  dialog->levelWidgetContainer = &widgetPlace->GetTransform();
  // The arrows hang from the panel and not from a fading half, so they stay in view while the
  // quest changes. SetTouches does not reach them either; ShowQuest switches them off itself.
  GameObject* prev = parts::UiObject("PrevButton", at, {44, 44}, {0, 0}, {36, 34});
  dialog->prevButton = Button(prev, "Sprites/Quests/arrow_prev");
  dialog->prevButton->Button->OnClick().AddListener([dialog] { dialog->OnClickPrev(); });
  GameObject* next = parts::UiObject("NextButton", at, {44, 44}, {1, 0}, {-36, 34});
  dialog->nextButton = Button(next, "Sprites/Quests/arrow_next");
  dialog->nextButton->Button->OnClick().AddListener([dialog] { dialog->OnClickNext(); });
  // Inside the panel's corner: the panel nearly fills a narrow page.
  GameObject* close = parts::UiObject("CloseButton", at, {40, 40}, {1, 1}, {-24, -24});
  dialog->closeButton = Button(close, "Sprites/UI/close");
  dialog->closeButton->Button->OnClick().AddListener([dialog] { dialog->OnClickClose(); });
  return root;
}

// The image starts without a sprite: the icon depends on the quest and is set by
// QuestButtonView::ShowRoutine.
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
  const DialogClips& clips = QuestButtonClips();
  view->showClip = clips.show;
  view->updateShowClip = clips.updateShow;
  view->updateHideClip = clips.updateHide;
  view->hideClip = clips.hide;
  // No controller here, in contrast to the dialog: the view plays its clips one by one through
  // PlayClipRoutine.
  view->animator = go->AddComponent<engine::Animator>();
  return go;
}

GameObject* BuildLevelTapEffect(engine::Transform* parent) {
  GameObject* go = parts::UiObject("LevelTapEffect", parent, {0, 0});
  parts::Stretch(go, {-12, -12});
  auto* glow = go->AddComponent<engine::Image>(parts::Sprite("Sprites/UI/star_glow"));
  glow->SetColor({1, 1, 1, 0.65f});
  // The glow lies over the widget it accents, so it must not catch the tap meant for that widget.
  glow->SetRaycastTarget(false);
  return go;
}

}  // namespace

// A builder missing from this list cannot be reached by its template name, as the builders
// themselves are local to this file.
void RegisterAll() {
  engine::Templates::Register(std::string(LevelTapEffectTemplate), BuildLevelTapEffect);
  engine::Templates::Register(std::string(QuestDialogTemplate), BuildQuestDialog);
  engine::Templates::Register(std::string(QuestDescriptionDialogTemplate), BuildQuestDescriptionDialog);
  engine::Templates::Register(std::string(QuestButtonTemplate), BuildQuestButton);
}

// The view type asked for here and in the two functions below is the one the matching builder puts
// on its root object.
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
