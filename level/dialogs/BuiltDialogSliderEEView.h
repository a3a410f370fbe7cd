#pragma once
// The boost character that pops up with a remark when the player drags the
// win dialog's filled score slider: a happy remark for a drag down, a grumpy
// one otherwise.

#include <cstdint>
#include <string>
#include <vector>

#include "content/localisation/LanguageManager.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/collections/OrderedMap.h"
#include "framework/views/View.h"
#include "items/StoreSubtypes.h"

namespace framework {
class ISpriteProvider;
class SoundManager;
}  // namespace framework

class BuiltDialogSliderEEView : public framework::View {
 public:
  using TextPlaces = framework::OrderedMap<item_subtypes::BoostType, std::vector<LanguageManager::TextPlace>>;
  static constexpr float ShowDuration = 1.35f;
  static const TextPlaces& BoostTypeToPositiveTextPlaces();
  static const TextPlaces& BoostTypeToNegativeTextPlaces();

  // ---- designer-set
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> text;
  float raise = 0;  // how far above the point it is shown, pixels

  // Some remark exists to be made.
  bool IsReady() const;
  // Draws a boost at random; shows it at `position` with one of its remarks
  // and hides it after ShowDuration of game time. A draw of no boost, or of
  // one without remarks, shows nothing.
  void ShowAppearing(engine::Vector3 position, bool isPositive, framework::ISpriteProvider* spriteProvider,
                     const LanguageManager* languageManager, framework::SoundManager* soundManager);

  // The boost of the last remark shown.
  item_subtypes::BoostType LastBoost() const { return lastBoost_; }
  int Appearances() const { return appearances_; }

 private:
  void KeepInsideParent();
  engine::Routine HideAfter(float seconds);

  item_subtypes::BoostType lastBoost_ = item_subtypes::BoostType::Undefined;
  int appearances_ = 0;
};
