/*
 * Draws a random boost and, if it has remarks for the asked mood, pops the view up near a point
 * with the boost's picture, text and sound, then hides it after a delay. The remarks come from two
 * constant tables keyed by boost, one per mood. The requested position is set first and then
 * corrected to lie inside the parent; a routine started last does the hiding.
 */
#include "level/dialogs/BuiltDialogSliderEEView.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/Routine.h"
#include "framework/sound/SoundManager.h"
#include "framework/sprites/SpriteProvider.h"
#include "shop/views/ItemView.h"

using item_subtypes::BoostType;
using TP = LanguageManager::TextPlace;

// Built on the first call and shared from then on. A boost without an entry has no remark, so
// drawing it shows nothing.
const BuiltDialogSliderEEView::TextPlaces& BuiltDialogSliderEEView::BoostTypeToPositiveTextPlaces() {
  static const TextPlaces table{{BoostType::GetResources, {TP::EE_BILL_P_0, TP::EE_BILL_P_1, TP::EE_BILL_P_2}},
                                {BoostType::AddMoves, {TP::EE_MOLLY_P_0, TP::EE_MOLLY_P_1, TP::EE_MOLLY_P_2}},
                                {BoostType::Dynamite, {TP::EE_JOE_P_0, TP::EE_JOE_P_1, TP::EE_JOE_P_2}}};
  return table;
}

// Has the same three boosts as the positive table, so the chance of an appearance does not depend
// on the mood.
const BuiltDialogSliderEEView::TextPlaces& BuiltDialogSliderEEView::BoostTypeToNegativeTextPlaces() {
  static const TextPlaces table{{BoostType::GetResources, {TP::EE_BILL_N_0, TP::EE_BILL_N_1, TP::EE_BILL_N_2}},
                                {BoostType::AddMoves, {TP::EE_MOLLY_N_0, TP::EE_MOLLY_N_1, TP::EE_MOLLY_N_2}},
                                {BoostType::Dynamite, {TP::EE_JOE_N_0, TP::EE_JOE_N_1, TP::EE_JOE_N_2}}};
  return table;
}

bool BuiltDialogSliderEEView::IsReady() const {
  for (const TextPlaces* table : {&BoostTypeToPositiveTextPlaces(), &BoostTypeToNegativeTextPlaces()})
    for (const auto& [boost, places] : *table)
      if (!places.empty()) return true;
  return false;
}

void BuiltDialogSliderEEView::ShowAppearing(engine::Vector3 position, bool isPositive,
                                            framework::ISpriteProvider* spriteProvider,
                                            const LanguageManager* languageManager,
                                            framework::SoundManager* soundManager) {
  // Every boost value, the "no boost" one included, is drawn alike.
  auto& random = engine::Random::Cosmetic();
  // The upper bound is exclusive, so the + 1 is what lets Undefined itself be drawn.
  const auto key = static_cast<BoostType>(random.Range(0, static_cast<int>(BoostType::Undefined) + 1));
  if (key == BoostType::Undefined) return;
  const TextPlaces& table = isPositive ? BoostTypeToPositiveTextPlaces() : BoostTypeToNegativeTextPlaces();
  const auto* places = table.TryGet(key);
  if (!places || places->empty()) return;

  // The returns above leave the view untouched, so a draw that shows nothing changes neither
  // LastBoost nor Appearances.
  Show();
  SetPosition(position);
  KeepInsideParent();
  lastBoost_ = key;
  ++appearances_;
  if (engine::Image* picture = image.Get(); picture && spriteProvider) {
    try {
      picture->SetSprite(shop_views::ItemViewUtils::ScreenSprite(spriteProvider->ProvideItemSpriteState(ItemSubtype{key}).Normal));
    } catch (const std::exception&) {
      // A boost without a picture still makes its remark.
    }
  }
  // With three remarks the index is 0, 1 or 2; the empty list was ruled out above.
  const TP place = (*places)[static_cast<std::size_t>(random.Range(0, static_cast<int>(places->size())))];
  if (engine::Text* remark = text.Get(); remark && languageManager)
    remark->SetText(languageManager->GetText(place, true));
  if (soundManager) soundManager->PlayBoostSound(key);
  StartRoutine(HideAfter(ShowDuration));
}

void BuiltDialogSliderEEView::KeepInsideParent() {
  auto* rt = dynamic_cast<engine::RectTransform*>(&GetTransform());
  auto* parent = rt ? dynamic_cast<engine::RectTransform*>(rt->Parent()) : nullptr;
  if (!parent) return;
  // Above the point, and whole inside the parent's rectangle.
  const engine::Rect area = parent->GetRect();
  const engine::Rect own = rt->GetRect();
  const engine::Vector2 size{own.width, own.height};
  engine::Vector3 at = rt->LocalPosition();
  at.y += raise;
  // Half the view's size is kept on either side, which takes the local position as the view's
  // centre. In a parent from -200 to 200, a view 100 wide is held between -150 and 150. The view
  // must not be larger than the parent, because std::clamp needs a low bound that is not above the
  // high one.
  at.x = std::clamp(at.x, area.x + size.x / 2, area.x + area.width - size.x / 2);
  at.y = std::clamp(at.y, area.y + size.y / 2, area.y + area.height - size.y / 2);
  rt->SetLocalPosition(at);
}

engine::Routine BuiltDialogSliderEEView::HideAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  Hide();
}
