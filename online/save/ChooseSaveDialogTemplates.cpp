/*
 * Builds the choose-save dialog and its level views in code and registers the builders as
 * templates. The templates nest by name: the dialog's body holds the names of its item views,
 * which it instantiates in Init, and the level view holds the name of its number, made on the
 * first SetCounter. RegisterAll must therefore run before the map scene's Start makes the dialog.
 */
#include "online/save/ChooseSaveDialogTemplates.h"

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "online/save/ChooseSaveDialog.h"
#include "shop/views/ItemViewTemplates.h"
#include "shop/views/TemplateParts.h"

namespace online::ChooseSaveDialogTemplates {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
namespace p = shop_views::parts;

constexpr Color kInk{0.24f, 0.16f, 0.08f, 1};
constexpr Color kKeepFace{0.2f, 0.45f, 0.75f, 1};
constexpr Color kLoadFace{0.36f, 0.52f, 0.36f, 1};
constexpr int kSortingOrder = 60;
// Distance of both columns from the panel's middle. At -74 and 74 the centres lie 148 apart, so
// the 136-wide buttons leave a gap of 12.
constexpr float kColumn = 74;

framework::TextView* Ink(const std::string& name, Transform* parent, Vector2 size, Vector2 position, int fontSize) {
  return p::Label(name, parent, size, position, fontSize, kInk);
}

// A button with its label; the label is what the dialog names.
framework::TextView* Button(const std::string& name, Transform* panel, float x, Color face,
                            std::function<void()> onClick) {
  auto* button = p::FaceButton(name, panel, {136, 50}, {x, -126}, "Sprites/UI/button_green", face, std::move(onClick));
  // The label is 12 narrower and 10 lower than the button's 136 by 50. Its text view is returned
  // instead of the button, because the body sets the text in the current language.
  GameObject* label = p::UiObject("Label", button->Transform(), {124, 40});
  return p::AddLabelView(label, 17, engine::TextAnchor::MiddleCenter);
}

Transform* Holder(const std::string& name, Transform* panel, Vector2 size, Vector2 position) {
  return &p::UiObject(name, panel, size, {0.5f, 0.5f}, position)->GetTransform();
}

GameObject* BuildDialog(Transform* parent) {
  GameObject* go = p::UiObject("ChooseSaveDialog", parent, {360, 640});
  p::Stretch(go);
  auto* canvas = go->AddComponent<engine::Canvas>();
  // Gives the dialog a sorting order of its own instead of its parent's.
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kSortingOrder);
  auto* dialog = go->AddComponent<ChooseSaveDialog>();

  // The shade takes every tap: the player must pick one of the two.
  GameObject* shade = p::UiObject("Shade", &go->GetTransform(), {});
  p::Stretch(shade);
  shade->AddComponent<engine::Image>(nullptr)->SetColor({0, 0, 0, 0.6f});

  GameObject* body = p::UiObject("ChooseSaveContainer", &go->GetTransform(), {320, 470});
  auto* container = body->AddComponent<ChooseSaveContainerView>();
  // Without this link the dialog would open with no save shown, since Init and Show skip a missing
  // body.
  dialog->chooseSaveContainerView = container;
  auto* back = body->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/UI/panel"));
  back->SetType(engine::ImageType::Sliced);
  Transform* panel = &body->GetTransform();

  container->headerText = Ink("Header", panel, {290, 56}, {0, 192}, 22);
  container->loadText = Ink("Load", panel, {290, 64}, {0, 130}, 16);
  // The left column is the local save, the right one the cloud save, matching the buttons below.
  // Level and crystal holders are 92 apart in height, so the 80-high views leave 12 between them.
  container->levelCloseContainer = Holder("LevelClose", panel, {80, 80}, {-kColumn, 52});
  container->crystalCloseContainer = Holder("CrystalClose", panel, {80, 80}, {-kColumn, -40});
  container->levelOkContainer = Holder("LevelOk", panel, {80, 80}, {kColumn, 52});
  container->crystalOkContainer = Holder("CrystalOk", panel, {80, 80}, {kColumn, -40});
  container->crystalSprite = engine::Resources::LoadSprite("Sprites/crystal_poly");
  // The buttons capture the bare dialog pointer; they are descendants of the dialog's own object.
  container->closeButtonText = Button("KeepButton", panel, -kColumn, kKeepFace, [dialog] { dialog->OnClickOurs(); });
  container->okButtonText = Button("LoadButton", panel, kColumn, kLoadFace, [dialog] { dialog->OnClickTheirs(); });
  container->footerText = Ink("Footer", panel, {290, 44}, {0, -190}, 15);
  // The crystal template belongs to the shop views and is not registered by RegisterAll. If it is
  // missing, the body logs an error and shows no crystals.
  container->crystalItemViewTemplate = std::string(shop_views::ItemViewTemplates::CrystalItemView);
  // In this namespace LevelItemView is the template's name; the class of the same name has to be
  // written online::LevelItemView, as the level builder does.
  container->levelItemViewTemplate = std::string(LevelItemView);

  // The font sits on an object under the panel, so it belongs to this dialog's tree. Digits are
  // all it is given here, as the level counter prints a plain whole number.
  GameObject* fontObject = engine::RectTransform::CreateObject("SpriteFontHarvest", panel);
  auto* font = fontObject->AddComponent<framework::SpriteFont>();
  font->FillDigits("Sprites/Fonts/harvest");
  container->spriteFontHarvest = font;
  return go;
}

// The level chip with the number over it.
GameObject* BuildLevelItemView(Transform* parent) {
  GameObject* go = p::UiObject("SaveLevelItemView", parent, {80, 80});
  auto* image = go->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/UI/level_chip"));
  // The chip is only a picture and takes no taps.
  image->SetRaycastTarget(false);
  auto* view = go->AddComponent<online::LevelItemView>();
  view->rectTransform = &p::Rect(go);
  view->image = image;
  GameObject* number = p::UiObject("Number", &go->GetTransform(), {64, 40}, {0.5f, 0.5f}, {0, 2});
  // An empty holder: SetCounter places the number inside it and shows it once the number exists.
  // Its offset of 2 moves the number without moving the chip.
  view->numberContainerView = number->AddComponent<framework::RectTransformView>();
  view->numberSpriteTextTemplate = std::string(LevelNumber);
  return go;
}

GameObject* BuildLevelNumber(Transform* parent) {
  GameObject* go = p::UiObject("SaveLevelNumber", parent, {});
  p::Stretch(go);
  auto* text = go->AddComponent<framework::SpriteText>();
  text->SetFontScale(0.9f);
  text->pixelSpacing = -2;
  return go;
}

}  // namespace

// The order of the three calls does not matter, because the names are looked up only when a
// template is instantiated.
void RegisterAll() {
  engine::Templates::Register(std::string(Dialog), BuildDialog);
  engine::Templates::Register(std::string(LevelItemView), BuildLevelItemView);
  engine::Templates::Register(std::string(LevelNumber), BuildLevelNumber);
}

}  // namespace online::ChooseSaveDialogTemplates
