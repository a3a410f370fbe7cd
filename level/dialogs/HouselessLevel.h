#pragma once
// A level's chip as the map shows it, here in its least form: the chip
// picture, its button and the level's number in a picture font (gold for a
// done level, grey otherwise). The win dialog shows it with its button off.

#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/fonts/SpriteText.h"
#include "framework/views/ScreenViews.h"

class Level;
namespace framework {
class ISpriteProvider;
}

class HouselessLevel : public framework::RectTransformView {
 public:
  // ---- designer-set
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> chipImage;
  engine::Ref<engine::Transform> numberContainer;
  std::shared_ptr<engine::Sprite> doneChipSprite, notDoneChipSprite;

  // Builds the widget from `templatePath` under `parent` and shows `level` on
  // it; none (with a logged error) when the template makes no such widget.
  static HouselessLevel* Create(const std::string& templatePath, engine::Transform* parent, const Level& level,
                                const std::string& numberSpriteTextTemplate, framework::SpriteFont* spriteFont,
                                framework::SpriteFont* spriteFontGray);

  void SetButtonEnabled(bool enabled);
  bool IsButtonEnabled() const;
  framework::SpriteText* NumberText() const { return numberText_.Get(); }

 private:
  engine::Ref<framework::SpriteText> numberText_;
};
