/*
 * Plays the opening of one reward chest when the chest dialog reports it as its observer.
 * OnClickOnRewardChest picks the item by the chest's index, then runs the burst, the sound, the
 * item's picture with its jump, and last hides the closed box. Each collaborator given to Init may
 * be null, and its step is then skipped.
 */
#include "level/dialogs/RewardChestOpener.h"

#include <algorithm>
#include <exception>

#include "board_view/DrawnGridView.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/motion/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/sound/SoundManager.h"
#include "framework/views/ButtonSound.h"
#include "framework/views/UtilitiesObjects.h"
#include "shop/views/ItemView.h"

namespace {

// The item's picture takes the chest's place at most the chest's size.
void FitInto(shop_views::ItemView& view, ClickableRewardBox& chest) {
  // The scale only ever shrinks: a 128 by 64 picture in a 96 by 96 chest gets min(1, 0.75, 1.5) =
  // 0.75, while a smaller picture stays at 1. An empty rectangle returns early, which also avoids
  // dividing by zero.
  auto* own = view.RectTransform();
  auto* place = dynamic_cast<engine::RectTransform*>(&chest.GetTransform());
  if (!own || !place) return;
  const engine::Rect a = own->GetRect(), b = place->GetRect();
  if (a.width <= 0 || a.height <= 0) return;
  const float scale = std::min({1.0f, b.width / a.width, b.height / a.height});
  view.SetLocalScale(scale);
}

}  // namespace

void RewardChestOpener::Init(board_view::DrawnGridView* gridView, shop_views::IItemViewFactory* itemViewFactory,
                             framework::IButtonSoundPlayer* soundManager) {
  gridView_ = gridView;
  itemViewFactory_ = itemViewFactory;
  soundManager_ = soundManager;
}

void RewardChestOpener::OnClickOnRewardChest(ClickableRewardBox& chestView, const std::vector<Item>& rewards,
                                             int chestIndex) {
  // Chest i shows reward i, so an index without a reward leaves everything untouched, the closed
  // box included.
  if (chestIndex < 0 || static_cast<std::size_t>(chestIndex) >= rewards.size()) return;
  const Item& item = rewards[static_cast<std::size_t>(chestIndex)];
  engine::Transform* effectContainer = chestView.EffectContainer ? chestView.EffectContainer->Transform() : nullptr;
  if (gridView_) {
    if (framework::IPooledParticleSystemView* burst = gridView_->GetRewardChestEffect())
      framework::Utilities::PlayEffectInContainer(*this, effectContainer, *burst, false, false);
  }
  const bool junk = ItemUtils::IsJunk(item.Type);
  if (soundManager_)
    soundManager_->PlaySound(
        static_cast<int32_t>(junk ? framework::TypeAudio::MONSTER_SOUND : framework::TypeAudio::BONUS_SOUND), false,
        false);
  shop_views::ItemView* view = nullptr;
  // Junk gets a picture even with a count of zero; other items need a positive count.
  if ((item.Count > 0 || junk) && itemViewFactory_) {
    try {
      view = itemViewFactory_->GenerateItemView(&chestView.GetTransform(), item);
    } catch (const std::exception& e) {
      // The chest still opens; only the picture of its item is missing.
      engine::Log::Get("level")->error("No picture for the chest item {}: {}", item.ToString(), e.what());
    }
  }
  if (view) {
    view->Show();
    FitInto(*view, chestView);
    engine::Transform& at = *view->Transform();
    // The resting place is read before the jump starts, so the second move brings the picture back
    // exactly there.
    const engine::Vector3 rest = at.LocalPosition();
    engine::Sequence jump = engine::Tweens::NewSequence();
    jump.Append(engine::Tweens::LocalMove(at, rest + engine::Vector3{0, jumpHeight, 0}, JumpUpSeconds));
    jump.Append(engine::Tweens::LocalMove(at, rest, JumpDownSeconds));
    jump.SetTarget(&at);
  }
  // A null is stored too, which keeps one entry per opened chest, in order of opening rather than
  // by chest index.
  itemViews_.push_back(view);
  // Only the box is hidden, not chestView, because the item's picture is a child of chestView.
  if (chestView.ClickableBox) chestView.ClickableBox->Hide();
}
