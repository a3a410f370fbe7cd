/*
 * Creates a level's chip from a template and dresses it by the level's state: the done or not-done
 * sprite, and the number in the matching font. Create does all the set-up, and the button methods
 * then work on the finished widget.
 */
#include "level/dialogs/HouselessLevel.h"

#include "content/Level.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"

HouselessLevel* HouselessLevel::Create(const std::string& templatePath, engine::Transform* parent, const Level& level,
                                       const std::string& numberSpriteTextTemplate, framework::SpriteFont* spriteFont,
                                       framework::SpriteFont* spriteFontGray) {
  auto* widget = engine::Templates::Instantiate<HouselessLevel>(templatePath, parent);
  if (!widget) {
    engine::Log::Get("level")->error("The level widget template \"{}\" makes no level widget", templatePath);
    return nullptr;
  }
  if (engine::Image* chip = widget->chipImage.Get())
    chip->SetSprite(level.IsDone() ? widget->doneChipSprite : widget->notDoneChipSprite);
  // Without a designer-set container the number goes directly under the widget.
  engine::Transform* at = widget->numberContainer ? widget->numberContainer.Get() : &widget->GetTransform();
  // A failed number template is logged but not fatal: the widget is still returned, and
  // NumberText() gives null.
  if (auto* number = engine::Templates::Instantiate<framework::SpriteText>(numberSpriteTextTemplate, at)) {
    number->Font = level.IsDone() ? spriteFont : spriteFontGray;
    number->SetText(std::to_string(level.Number()));
    widget->numberText_ = number;
  } else {
    engine::Log::Get("level")->error("The number template \"{}\" makes no sprite text", numberSpriteTextTemplate);
  }
  return widget;
}

void HouselessLevel::SetButtonEnabled(bool enabled) {
  if (engine::Button* b = button.Get()) b->SetInteractable(enabled);
}

// A widget without a button reports false, and SetButtonEnabled does nothing on it.
bool HouselessLevel::IsButtonEnabled() const { return button && button->Interactable(); }
