/*
 * Builds the bot's developer scene in code: a camera, a screen canvas with the controls and the
 * level list, and a second canvas that carries the BotCore component. The controls keep no
 * settings themselves: they read from the bot's run and write back through BotCore's handlers. The
 * level list is filled through two templates, one making a zone's panel and one making a level's
 * toggle, and each keeps a running position in a shared counter. BotCore is made before the
 * controls because their listeners hold a reference to it, and it is given the list, the level
 * text and the level toggles once they exist.
 */
#include "devtools/BotScene.h"

#include <fmt/format.h>

#include <string>

#include "devtools/BotCore.h"
#include "devtools/BotLevelList.h"
#include "content/localisation/LanguageManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "meta/menu/MenuBuilders.h"
#include "meta/menu/MenuScenes.h"

namespace devtools {

namespace {

using namespace menus::build;

constexpr float kWidth = menus::ReferenceWidth;
// Each grid slot is a toggle plus its gap, 218 wide and 64 high. LevelToggle places by these
// numbers and ZonePanel computes its height from them, so both follow a change here.
constexpr int kColumns = 3;
constexpr float kToggleWidth = 210, kToggleHeight = 56, kToggleGap = 8;
constexpr float kZoneHeader = 70;

// Texts of the bot scene.
constexpr int32_t kTitleText = 9300, kBotLevelText = 9301, kPlaysText = 9302, kPassesText = 9303,
                  kAlmostWinText = 9304, kAllText = 9305, kNoneText = 9306, kStartText = 9307, kDumbText = 9308;

std::string Text(int32_t id) { return LanguageManager::GetInstance().GetText(id, true); }

// FittedText is given the font size and half of it, 30 and 15 for a setting's name.
engine::Text* Label(engine::Transform* parent, const std::string& name, Size size, At at, const std::string& text,
                    int fontSize, engine::Color color = kInk, Anchor anchor = Anchor::Centre()) {
  return FittedText(Box(name, parent, size, at, anchor), text, fontSize, fontSize / 2, color);
}

// A box with a check square on its left and a label.
engine::Toggle* CheckBox(engine::Transform* parent, const std::string& name, Size size, At at, Anchor anchor,
                         const std::string& text, int fontSize, engine::Ref<engine::Text>* label = nullptr) {
  // The parts are sized from the box's height. For 210 x 56 the square is 40 wide and centred at
  // 28, so it spans 8 to 48, and the check mark inside it is 26 wide. The caller can pass `label`
  // to get the text object back for changing later.
  GameObject* go = Box(name, parent, size, at, anchor);
  auto* face = Picture(go, "Sprites/UI/panel", true);
  // The face behind the square and the label takes the clicks, so the whole box can be pressed and
  // not just the square.
  face->SetRaycastTarget(true);
  auto* toggle = go->AddComponent<engine::Toggle>();
  toggle->SetTargetGraphic(face);
  GameObject* box = Box("Box", &go->GetTransform(), Size{size.h - 16, size.h - 16}, At{size.h / 2, 0}, Anchor{0, 0.5f});
  Picture(box, "Sprites/blank_white", false)->SetColor({0.85f, 0.82f, 0.74f, 1});
  GameObject* check = Box("Check", &box->GetTransform(), Size{size.h - 30, size.h - 30});
  auto* mark = Picture(check, "Sprites/blank_white", false);
  mark->SetColor({0.25f, 0.55f, 0.3f, 1});
  toggle->SetCheckGraphic(mark);
  // Starts unticked without raising the value event.
  toggle->SetIsOnWithoutNotify(false);
  // The label takes what the square leaves: for 210 x 56 it is 156 wide, from 50 to 206, which
  // leaves 4 free at the right edge.
  const float width = size.w - size.h + 2;
  engine::Text* text_ = Label(&go->GetTransform(), "Label", Size{width, size.h - 8}, At{size.h - 6 + width / 2, 0}, text, fontSize, kInk, Anchor{0, 0.5f});
  if (label) *label = engine::Ref<engine::Text>(text_);
  return toggle;
}

// Places the toggle with the given zero-based index in a three-column grid below the zone's
// header. Index 4 is row 1, column 1: its left edge is at 20 + 218 = 238 and its top at -(70 + 64)
// = -134, so its centre goes to (343, -162). The label stays empty here and is handed to the
// component to fill.
BotLevelSelectToggle* LevelToggle(engine::Transform& parent, int index) {
  const int row = index / kColumns, column = index % kColumns;
  const float x = 20 + column * (kToggleWidth + kToggleGap);
  const float y = -(kZoneHeader + row * (kToggleHeight + kToggleGap));
  engine::Ref<engine::Text> label;
  engine::Toggle* control = CheckBox(&parent, "LevelToggle", Size{kToggleWidth, kToggleHeight}, At{x + kToggleWidth / 2, y - kToggleHeight / 2}, Anchor{0, 1}, "", 18, &label);
  auto* toggle = control->GetGameObject().AddComponent<BotLevelSelectToggle>();
  toggle->Label = label;
  toggle->Control = control;
  return toggle;
}

// Makes one zone's panel with its top edge at `top`, then moves `top` below it for the next one.
// `top` starts at 0 and goes negative, as y grows upwards.
BotZoneContentPanel* ZonePanel(engine::Transform& parent, std::size_t levelCount, float& top) {
  // Rounds up, so a last row that is not full still gets its height: 7 levels take (7 + 2) / 3 = 3
  // rows, and the panel is 70 + 3 * 64 + 12 = 274 high.
  const int rows = static_cast<int>((levelCount + kColumns - 1) / kColumns);
  const float height = kZoneHeader + static_cast<float>(rows) * (kToggleHeight + kToggleGap) + 12;
  GameObject* go = Box("ZonePanel", &parent, Size{kWidth - 40, height}, At{0, top - height / 2}, Anchor{0.5f, 1});
  // Must come after the box is placed, which uses the old value. With a height of 274 the first
  // panel is centred at -137 and the next one starts at -286.
  top -= height + 12;
  Picture(go, "Sprites/UI/panel", true)->SetColor({0.93f, 0.9f, 0.82f, 1});
  auto* panel = go->AddComponent<BotZoneContentPanel>();
  panel->ZoneIdText = Label(&go->GetTransform(), "ZoneIdText", Size{260, 50}, At{150, -36}, "", 32, kInk, Anchor{0, 1});
  panel->Content = &go->GetTransform();
  auto* all = TextButton("AllButton", &go->GetTransform(), Size{130, 50}, At{-230, -36}, "Sprites/UI/button_green", kGreenFace, 26);
  all->SetText(Text(kAllText));
  auto* none = TextButton("NoneButton", &go->GetTransform(), Size{130, 50}, At{-90, -36}, "Sprites/UI/button_blue", kBlueFace, 26);
  none->SetText(Text(kNoneText));
  // The positions given above, -230 and -90, are meant from the panel's top right corner, so the
  // anchors are moved there.
  RectOf(all->GetGameObject()).SetAnchors({1, 1}, {1, 1});
  RectOf(none->GetGameObject()).SetAnchors({1, 1}, {1, 1});
  // The listeners capture this reference instead of the bare pointer and test it before each use.
  engine::Ref<BotZoneContentPanel> ref(panel);
  all->GetGameObject().GetComponent<engine::Button>()->OnClick().AddListener([ref] {
    if (ref) ref->ToggleAll(true);
  });
  none->GetGameObject().GetComponent<engine::Button>()->OnClick().AddListener([ref] {
    if (ref) ref->ToggleAll(false);
  });
  // The counter gives each toggle the next grid slot. It is shared because the template outlives
  // this call and copies of it must go on counting together. The panel's height is fixed from
  // `levelCount`, so the template is to be called once per level.
  auto count = std::make_shared<int>(0);
  panel->ToggleTemplate = [count](engine::Transform& content) { return LevelToggle(content, (*count)++); };
  return panel;
}

// A setting row: its name, its value and the buttons that change it by one.
void SettingRow(engine::Transform* parent, const std::string& name, const std::string& label, float y, const std::function<int32_t()>& read,
                const std::function<void(const std::string&)>& write, int32_t min) {
  // The objects are named from `name`, so a row called Plays gives PlaysName, PlaysValue, Plays-
  // and Plays+.
  Label(parent, name + "Name", Size{380, 56}, At{210, y}, label, 30, kInk, Anchor{0, 1});
  engine::Text* value = Label(parent, name + "Value", Size{110, 56}, At{470, y}, "", 32, kInk, Anchor{0, 1});
  // Reads the value afresh each time. It runs once while the row is built and again after a click
  // on one of the row's two buttons; a change made elsewhere does not refresh the text.
  auto show = [value = engine::Ref<engine::Text>(value), read] {
    if (value) SetLabel(value, std::to_string(read()));
  };
  show();
  // The first button steps by -1 and the end of the loop body turns the step to +1 for the second.
  // Each listener copies the step it was made with.
  int step = -1;
  for (const char* face : {"-", "+"}) {
    auto* button = TextButton(name + face, parent, Size{70, 56}, At{step < 0 ? 580.0f : 660.0f, y}, "Sprites/UI/button_blue", kBlueFace, 34);
    button->SetText(face);
    RectOf(button->GetGameObject()).SetAnchors({0, 1}, {0, 1});
    button->GetGameObject().GetComponent<engine::Button>()->OnClick().AddListener([read, write, show, step, min] {
      // Clamped at the bottom only: with a minimum of 1, pressing minus at 1 writes 1 again. The
      // value goes through `write` as text, and show() then reads back what was really stored.
      write(std::to_string(std::max(min, read() + step)));
      show();
    });
    step = 1;
  }
}

}  // namespace

void BuildBotScene() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor({0.2f, 0.24f, 0.3f, 1});

  Transform* canvas = menus::BuildMenuCanvas("BotCanvas", 0);
  GameObject* screen = FullScreen("BotScreen", canvas);
  Transform* root = &screen->GetTransform();
  Picture(screen, "Sprites/UI/panel", true);
  Label(root, "Title", Size{600, 70}, At{0, -60}, Text(kTitleText), 44, kInk, Anchor{0.5f, 1});

  // The overlay: kept across scene loads with the bot on it.
  Transform* overlayCanvas = menus::BuildMenuCanvas("BotOverlay", 50);
  GameObject* ui = FullScreen("UI", overlayCanvas);
  GameObject* botPanel = Box("BotPanel", &ui->GetTransform(), Size{110, 110}, At{70, 70}, Anchor{0, 0});
  GameObject* botImage = Box("BotImage", &botPanel->GetTransform(), Size{100, 100});
  Picture(botImage, "Sprites/UI/button_green", true)->SetColor(kGreenFace);
  GameObject* progress = Box("BotProgress", &botImage->GetTransform(), Size{60, 60});
  Picture(progress, "Sprites/blank_white", false)->SetColor({0.95f, 0.8f, 0.2f, 1});
  auto* bot = overlayCanvas->GetGameObject().AddComponent<BotCore>();
  engine::Ref<BotCore> botRef(bot);

  // The bot level.
  Label(root, "BotLevelName", Size{200, 56}, At{120, -150}, Text(kBotLevelText), 30, kInk, Anchor{0, 1});
  auto* group = screen->AddComponent<engine::ToggleGroup>();
  GameObject* levelBack = Box("BotLevelBack", root, Size{130, 64}, At{-85, -60}, Anchor{1, 1});
  Picture(levelBack, "Sprites/blank_white", false)->SetColor({0.15f, 0.16f, 0.2f, 1});
  engine::Text* levelText = Label(&levelBack->GetTransform(), "BotLevelText", Size{110, 56}, At{0, 0}, "", 34, engine::Color::White());
  // Listed in the order of the enum's values 0, 1 and 2. The text ids below and the bot's toggle
  // array both depend on this order.
  const std::pair<const char*, BotLevel> levels[] = {
      {"Dumb", BotLevel::Dumb}, {"Normal", BotLevel::Normal}, {"Smart", BotLevel::Smart}};
  std::vector<engine::Ref<engine::Toggle>> levelToggles;
  float x = 305;
  for (const auto& [name, level] : levels) {
    // The names' text ids follow the enum: 9308 for Dumb, 9309 for Normal and 9310 for Smart. A
    // new bot level needs its text at the next id.
    engine::Toggle* toggle = CheckBox(root, std::string(name) + "Toggle", Size{140, 56}, At{x, -150}, Anchor{0, 1}, Text(kDumbText + static_cast<int32_t>(level)), 22);
    toggle->SetGroup(group);
    x += 150;
    // Handles being switched off as well as on, and passes `on` along so that the bot can tell
    // them apart.
    toggle->OnValueChanged().AddListener([botRef, level = level](bool on) {
      if (!botRef) return;
      if (level == BotLevel::Dumb) botRef->SetBotLevelDumb(on);
      if (level == BotLevel::Normal) botRef->SetBotLevelNormal(on);
      if (level == BotLevel::Smart) botRef->SetBotLevelSmart(on);
    });
    levelToggles.emplace_back(toggle);
  }

  // The settings.
  GameObject* settings = Box("Settings", root, Size{kWidth, 220}, At{0, -190}, Anchor{0.5f, 1});
  // With the pivot at the top, the -190 is the box's upper edge, so the 220 high box ends at -410,
  // just above the level list.
  RectOf(*settings).SetPivot({0.5f, 1});
  // The rows read the settings straight from this object inside the bot, while changes go through
  // the bot's handlers. Plays have a minimum of 1; extra passes and the percentage may go down to
  // 0.
  auto& run = bot->Run();
  SettingRow(&settings->GetTransform(), "Plays", Text(kPlaysText), -40, [&run] { return run.Settings.PlaysPerLevel; },
             [botRef](const std::string& t) { if (botRef) botRef->OnRepeatCountChanged(t); }, 1);
  SettingRow(&settings->GetTransform(), "Passes", Text(kPassesText), -104, [&run] { return run.Settings.ExtraPasses; },
             [botRef](const std::string& t) { if (botRef) botRef->OnGlobalRepeatCountChanged(t); }, 0);
  SettingRow(&settings->GetTransform(), "AlmostWin", Text(kAlmostWinText), -168, [&run] { return run.Settings.RemainPercent; },
             [botRef](const std::string& t) { if (botRef) botRef->OnRemainCountChanged(t); }, 0);

  // The level list.
  GameObject* list = FullScreen("LevelList", root);
  // Leaves 140 free at the bottom for the Start button, which reaches up to 118, and 420 at the
  // top for the title, the bot levels and the settings.
  RectOf(*list).SetOffsetMin({0, 140});
  RectOf(*list).SetOffsetMax({0, -420});
  // Every zone's levels are taller than the screen: the list scrolls inside
  // its own clipped area.
  list->AddComponent<engine::RectMask2D>();
  // Starts with no height and hangs from the top edge, so it grows downwards as zone panels are
  // added.
  GameObject* content = Box("Content", &list->GetTransform(), Size{kWidth, 0}, At{0, 0}, Anchor{0.5f, 1}, Pivot{0.5f, 1});
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  scroll->SetHorizontal(false);
  scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
  scroll->SetViewport(&RectOf(*list));
  scroll->SetContent(&RectOf(*content));
  auto* panel = list->AddComponent<BotLevelListPanel>();
  panel->Content = &content->GetTransform();
  // The upper edge of the next zone panel, shared with the template because it must last after
  // this function returns.
  auto top = std::make_shared<float>(0.0f);
  panel->ZonePanelTemplate = [top, contentRect = &RectOf(*content)](engine::Transform& parent, std::size_t count) {
    BotZoneContentPanel* zone = ZonePanel(parent, count, *top);
    // The content must cover the panels made so far or the list could not scroll to the last of
    // them. After one panel 274 high, `top` is -286 and the content is 286 high.
    contentRect->SetSizeDelta({kWidth, -*top});
    return zone;
  };
  // These members are set only now, after AddComponent has returned, so the bot cannot use them
  // while it is being constructed.
  bot->levelListPanel = panel;
  bot->botLevelText = levelText;
  for (std::size_t i = 0; i < levelToggles.size(); ++i) bot->botLevelToggles[i] = levelToggles[i];

  auto* start = TextButton("StartButton", root, Size{300, 96}, At{0, 70}, "Sprites/UI/button_green", kGreenFace, 44);
  RectOf(start->GetGameObject()).SetAnchors({0.5f, 0}, {0.5f, 0});
  start->SetText(Text(kStartText));
  start->GetGameObject().GetComponent<engine::Button>()->OnClick().AddListener([botRef] {
    if (botRef) botRef->OnClickStart();
  });
}

// Must run before the scene is asked for by this name.
void RegisterBotScene() { engine::SceneManager::RegisterScene(BotCore::kSceneName, BuildBotScene); }

}  // namespace devtools
