/*
 * Builds the settings, about, name and what's new windows in code and joins their buttons to the
 * dialogs' handlers. Each builder makes a dimmed root with a panel, fills the dialog's references
 * and returns the component; nearly all texts start empty and are set by the dialogs.
 * BuildMenuDialogs calls the builders in an order that decides what draws on top, and the
 * MenuDialogs component keeps the results. Its Init has to follow the build: it passes the shared
 * services on and hides the windows, after which the Open calls show them.
 */
#include "meta/menu/dialogs/MenuDialogs.h"

#include <string>

#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/views/ViewTemplates.h"
#include "meta/menu/MenuBuilders.h"
#include "meta/menu/dialogs/DialogTexts.h"
#include "items/AnalyticsHelper.h"

namespace menus {

namespace {

using namespace menus::build;

// A full-screen window root whose dim cover takes every touch meant for the
// screen below, with its panel.
template <typename T>
T* WindowRoot(const std::string& name, Transform* canvas, Vector2 panelSize, GameObject*& panel) {
  // The component sits on the dimmed root, not on the panel, so the dialog and its cover are one
  // object. The panel goes back to the caller, who places the widgets on it.
  GameObject* go = DimmedScreen(name, canvas);
  auto* view = go->AddComponent<T>();
  panel = Panel(&go->GetTransform(), Size(panelSize));
  return view;
}

engine::Text* Heading(Transform* panel, float y) {
  return FittedText(Box("HeaderText", panel, Size{460, 84}, At{0, y}), "", 56, 28, kInk);
}

// The centre lies 54 units in from the panel's top and right edges. On a 640 x 1000 panel that is
// (266, 446), which leaves 12 units between the 84 unit button and each edge.
engine::Button* CloseCross(Transform* panel, Vector2 panelSize) {
  GameObject* go = Box("CloseButton", panel, Size{84, 84}, At{panelSize.x / 2 - 54, panelSize.y / 2 - 54});
  auto* image = go->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/UI/close"));
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  return button;
}

framework::TextButtonView* WideButton(const std::string& name, Transform* panel, float y, Color face,
                                      const char* sprite = "Sprites/UI/button_blue") {
  return TextButton(name, panel, Size{460, 92}, At{0, y}, sprite, face, 40);
}

// A two-state toggle: "OnButton" shows while it is on, "OffButton" while it is off.
template <typename Toggle>
Toggle* TwoStateToggle(const std::string& name, Transform* parent, Size size, At at,
                       framework::TextButtonView*& on, framework::TextButtonView*& off) {
  GameObject* go = Box(name, parent, size, at);
  auto* toggle = go->AddComponent<Toggle>();
  // Both states fill the same box, so just one may show at a time. The caller gets both back to
  // bind opposite handlers to them.
  on = TextButton("OnButton", &go->GetTransform(), size, At{0, 0}, "Sprites/UI/button_green", kGreenFace, 38);
  off = TextButton("OffButton", &go->GetTransform(), size, At{0, 0}, "Sprites/UI/button_grey", kGreyFace, 38);
  return toggle;
}

// At x -160 a label 250 wide spans -285 to -35, which keeps it clear of the 220 wide toggles at x
// 150, spanning 40 to 260.
engine::Text* RowLabel(const std::string& name, Transform* panel, float y) {
  engine::Text* label = FittedText(Box(name, panel, Size{250, 80}, At{-160, y}), "", 40, 22, kInk);
  label->SetAlignment(engine::TextAnchor::MiddleLeft);
  return label;
}

NameInputDialogView* BuildNameInputDialog(Transform* canvas) {
  GameObject* panel = nullptr;
  constexpr Vector2 kPanel{600, 470};
  auto* dialog = WindowRoot<NameInputDialogView>("NameInputDialog", canvas, kPanel, panel);
  Transform* p = &panel->GetTransform();
  dialog->promptText = FittedText(Box("PromptText", p, Size{520, 110}, At{0, 150}), "", 44, 22, kInk);
  GameObject* fieldObject = Box("InputField", p, Size{500, 96}, At{0, 20});
  auto* back = fieldObject->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/blank_white"));
  back->SetColor({0.98f, 0.96f, 0.9f, 1});
  auto* field = fieldObject->AddComponent<TextInputField>();
  // Stretched anchors turn the size into an inset: the 500 x 96 field leaves 470 x 84 for the
  // text.
  GameObject* text = Box("Text", &fieldObject->GetTransform(), Size{-30, -12});
  RectOf(*text).SetAnchors({0, 0}, {1, 1});
  field->textComponent = FittedText(text, "", 42, 20, kInk);
  // The hint takes the same inset as the text, so it stands where the typed name will appear.
  GameObject* hint = Box("Placeholder", &fieldObject->GetTransform(), Size{-30, -12});
  RectOf(*hint).SetAnchors({0, 0}, {1, 1});
  field->placeholder = FittedText(hint, "", 42, 20, {0.55f, 0.5f, 0.45f, 1});
  dialog->inputField = field;
  auto* ok = TextButton("OkButton", p, Size{300, 100}, At{0, -140}, "Sprites/UI/button_green", kGreenFace, 44);
  dialog->okButtonText = ok->TargetText.Get();
  ok->Button->OnClick().AddListener([dialog] { dialog->OnClickOk(); });
  return dialog;
}

// nameDialog may be null here, as BuildMenuDialogs sets that reference once the name dialog
// exists. about is captured by the about button's listener, so it has to be built before this
// call.
SettingsDialog* BuildSettingsDialog(Transform* canvas, NameInputDialogView* nameDialog, AboutDialog* about) {
  GameObject* panel = nullptr;
  constexpr Vector2 kPanel{640, 1000};
  auto* settings = WindowRoot<SettingsDialog>("SettingsDialog", canvas, kPanel, panel);
  Transform* p = &panel->GetTransform();
  settings->headerText = Heading(p, 420);
  CloseCross(p, kPanel)->OnClick().AddListener([settings] {
    settings->PlayClickButtonSound();
    settings->Hide();
  });

  settings->soundLabel = RowLabel("SoundLabel", p, 330);
  framework::TextButtonView *soundOn = nullptr, *soundOff = nullptr;
  settings->soundToggleButton =
      TwoStateToggle<framework::ToggleTextButton>("SoundToggleButton", p, Size{220, 90}, At{150, 330}, soundOn, soundOff);
  soundOn->Button->OnClick().AddListener([settings] { settings->OnClickSoundOn(); });
  soundOff->Button->OnClick().AddListener([settings] { settings->OnClickSoundOff(); });

  settings->languageLabel = RowLabel("LanguageLabel", p, 235);
  GameObject* languages = Box("LanguageToggleButton", p, Size{220, 90}, At{150, 235});
  auto* languageToggle = languages->AddComponent<framework::MultipleToggleButton>();
  // The index doubles as the LanguageISOCode value, so this order, that of LanguageOwnNames and
  // that of the enum have to agree.
  const char* names[] = {"Ru", "En", "Fr"};
  for (int i = 0; i < 3; ++i) {
    // The label comes from one step back round the ring: for i = 0 the index is 2, so "Ru" reads
    // "Français" and a tap passes code 0; for i = 1 it is 0, so "En" reads "Русский" and passes
    // code 1. Adding 2 rather than taking 1 away keeps the index from going negative.
    auto* state = TextButton(names[i], &languages->GetTransform(), Size{220, 90}, At{0, 0}, "Sprites/UI/button_blue",
                             kBlueFace, 38);
    // Shown while the language before it is current, it names that one;
    // a tap moves on to its own.
    state->SetText(LanguageOwnNames[(i + 2) % 3]);
    const auto code = static_cast<LanguageISOCode>(i);
    // The code is copied into the listener, which runs long after the loop variable is gone.
    state->Button->OnClick().AddListener([settings, code] { settings->OnClickLanguageButton(code); });
    // Added in code order, so the button at position i belongs to code i.
    languageToggle->buttons.push_back(state);
  }
  settings->languageToggleButton = languageToggle;

  // The hints switch: one label, the state shown by the button's colour.
  framework::TextButtonView *hintsOn = nullptr, *hintsOff = nullptr;
  settings->hintsToggleTextButton =
      TwoStateToggle<framework::ToggleTextButton>("HintsToggleButton", p, Size{460, 90}, At{0, 140}, hintsOn, hintsOff);
  hintsOn->Button->OnClick().AddListener([settings] { settings->OnClickHintsOn(); });
  hintsOff->Button->OnClick().AddListener([settings] { settings->OnClickHintsOff(); });

  settings->idText = FittedText(Box("IdText", p, Size{560, 64}, At{0, 62}), "", 34, 18, kInk);
  auto* name = WideButton("NameChangeButton", p, -15, kBlueFace);
  settings->nameChangeButtonText = name->TargetText.Get();
  name->Button->OnClick().AddListener([settings] { settings->OnClickNameChangeButton(); });
  auto* contact = WideButton("ContactUsButton", p, -112, kBlueFace);
  settings->contactUsButtonText = contact->TargetText.Get();
  contact->Button->OnClick().AddListener([settings] { settings->OnClickContactUsButton(); });
  auto* aboutButton = WideButton("AboutButton", p, -209, kBlueFace);
  settings->aboutButtonText = aboutButton->TargetText.Get();
  // The settings handler runs first, then the about window opens. Without an about dialog the
  // button runs the handler alone.
  aboutButton->Button->OnClick().AddListener([settings, about] {
    settings->OnClickAbout();
    if (about) about->Show();
  });
  // Between about and reset: the social log-in widget's place.
  auto* reset = WideButton("ResetSaveButton", p, -412, kGreyFace, "Sprites/UI/button_grey");
  settings->resetSaveButtonText = reset->TargetText.Get();
  reset->Button->OnClick().AddListener([settings] { settings->OnClickReset(); });
  // The Facebook widget between the about and the reset buttons, drawn at the panel's scale.
  if (auto* widget = engine::Templates::Instantiate<LogFacebookWidget>(facebook_widgets::LogTemplate, p)) {
    // The cast relies on the template being a UI object, whose transform is a RectTransform.
    auto& rt = static_cast<engine::RectTransform&>(widget->GetGameObject().GetTransform());
    // The middle of the gap: the 92 high buttons at -209 and -412 leave -255 to -366 free, 111
    // units. At a scale of 1.6 a widget up to 69 units high fits in.
    rt.SetAnchoredPosition({0, -310});
    rt.SetLocalScale({1.6f, 1.6f, 1});
    settings->logFacebookWidget = widget;
  }
  settings->nameInputDialog = nameDialog;
  return settings;
}

AboutDialog* BuildAboutDialog(Transform* canvas) {
  GameObject* panel = nullptr;
  constexpr Vector2 kPanel{640, 1000};
  auto* about = WindowRoot<AboutDialog>("AboutDialog", canvas, kPanel, panel);
  Transform* p = &panel->GetTransform();
  about->headerText = Heading(p, 420);
  // AboutDialog::FirstRun adds this rect's height to the scroll distance.
  about->headerView = &RectOf(about->headerText->GetGameObject());
  CloseCross(p, kPanel)->OnClick().AddListener([about] { about->Hide(); });
  GameObject* container = Box("ContentContainer", p, Size{560, 800}, At{0, -50});
  // Clips the credits to the box; without it they would scroll over the header and out of the
  // panel.
  container->AddComponent<engine::RectMask2D>();
  about->contentContainerView = &RectOf(*container);
  GameObject* content = Box("Content", &container->GetTransform(), Size{0, 800});
  // Stretched across the container and hung from its top edge. With the pivot at the top as well,
  // a new height grows the box downwards, so FirstRun can resize it without moving the first line.
  RectOf(*content).SetAnchors({0, 1}, {1, 1});
  RectOf(*content).SetPivot({0.5f, 1});
  RectOf(*content).SetAnchoredPosition({0, 0});
  about->contentView = &RectOf(*content);
  engine::Text* text = framework::ViewTemplates::Label(content, "", 36, kInk);
  text->SetAlignment(engine::TextAnchor::UpperCenter);
  // Lines wrap at the box's width but are not cut at its height, since the text may be longer than
  // the 800 units set here.
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  about->contentText = text;
  return about;
}

// No cross is added, so OK is the one way out that this builder binds.
WhatsNewDialogView* BuildWhatsNewDialog(Transform* canvas) {
  GameObject* panel = nullptr;
  constexpr Vector2 kPanel{600, 600};
  auto* dialog = WindowRoot<WhatsNewDialogView>("WhatsNewDialog", canvas, kPanel, panel);
  Transform* p = &panel->GetTransform();
  dialog->header = Heading(p, 220);
  dialog->patchNotest = FittedText(Box("PatchNotes", p, Size{520, 260}, At{0, 20}), "", 38, 20, kInk);
  auto* ok = TextButton("OkButton", p, Size{300, 100}, At{0, -205}, "Sprites/UI/button_green", kGreenFace, 44);
  dialog->okButtonText = ok->TargetText.Get();
  ok->Button->OnClick().AddListener([dialog] { dialog->OnClickOk(); });
  return dialog;
}

}  // namespace

// Each reference is tested before use, so a scene may lack some of the dialogs or the button.
void MenuDialogs::Init(CommonData* commonData, framework::IMessageDisplayer* messageDisplayer,
                       online::AccountManager* accountManager, ::AnalyticsHelper* analyticsHelper) {
  if (auto* about = aboutDialog.Get()) {
    // Init records the content's position as the designer's, so it has to run before a scroll has
    // moved it.
    about->Init(commonData);
    about->Hide();
  }
  if (auto* settings = settingsDialog.Get()) {
    settings->Init(accountManager, messageDisplayer, analyticsHelper, commonData);
    settings->Hide();
  }
  // The name dialog is just hidden: its own Init needs an observer, which is not among the
  // arguments here.
  if (auto* name = nameInputDialog.Get()) name->Hide();
  if (auto* whatsNew = whatsNewDialog.Get()) {
    whatsNew->Init(commonData ? commonData->LanguageManager : nullptr, commonData);
    whatsNew->Hide();
  }
  if (auto* button = settingsButton.Get(); button && !buttonBound_) {
    // The flag keeps a repeated Init from adding the listener again, which would run OpenSettings
    // twice for one tap.
    button->OnClick().AddListener([this] { OpenSettings(); });
    buttonBound_ = true;
  }
}

// The about and name dialogs need no call here, as they drop their language subscriptions in
// OnDestroy.
void MenuDialogs::OnDestroyScene() {
  if (auto* settings = settingsDialog.Get()) settings->OnDestroyScene();
}

void MenuDialogs::OpenSettings() {
  if (auto* settings = settingsDialog.Get()) {
    settings->PlayClickButtonSound();
    settings->Show();
  }
}

void MenuDialogs::OpenAbout() {
  if (auto* about = aboutDialog.Get()) about->Show();
}

void MenuDialogs::OpenWhatsNew() {
  if (auto* whatsNew = whatsNewDialog.Get()) whatsNew->Show();
}

// defaultName goes into the field as text the player can edit; when it is empty, the placeholder
// carries the language's default name instead.
void MenuDialogs::OpenNameInput(const std::string& defaultName) {
  if (auto* name = nameInputDialog.Get()) name->Show(defaultName);
}

MenuDialogs* BuildMenuDialogs(Transform* canvas, Transform* safeRect) {
  GameObject* root = FullScreen("MenuDialogs", canvas);
  auto* dialogs = root->AddComponent<MenuDialogs>();
  Transform* t = &root->GetTransform();
  if (safeRect) {
    // Anchor 1, 1 ties the button to the top right corner, so the offset of -86 counts left and
    // down from there on a screen of any size.
    GameObject* go = Box("SettingsButton", safeRect, Size{112, 112}, At{-86, -86}, Anchor{1, 1});
    auto* image = go->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/Menus/settings_button"));
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    dialogs->settingsButton = button;
  }
  // Later siblings draw on top: the about and name dialogs open over the settings.
  auto* whatsNew = BuildWhatsNewDialog(t);
  auto* about = BuildAboutDialog(t);
  // The about dialog had to be built first for this call to capture it, and the name dialog does
  // not exist yet, hence the null.
  auto* settings = BuildSettingsDialog(t, nullptr, about);
  // Settings was added after about and would cover it. This leaves the order what's new, settings,
  // about, and the name dialog built next lands on top.
  about->GetTransform().SetAsLastSibling();
  auto* name = BuildNameInputDialog(t);
  settings->nameInputDialog = name;
  dialogs->whatsNewDialog = whatsNew;
  dialogs->aboutDialog = about;
  dialogs->settingsDialog = settings;
  dialogs->nameInputDialog = name;
  return dialogs;
}

}  // namespace menus
