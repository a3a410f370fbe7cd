#pragma once
// What the level does when a chest of the chest reward dialog opens: the
// board's opening burst in the chest, a sound (the monster's for the junk
// item), the item's picture springing up where the chest stood, and the
// closed chest gone.

#include <vector>

#include "engine/Behaviour.h"
#include "level/dialogs/RewardDialogChests.h"

namespace board_view {
class DrawnGridView;
}
namespace framework {
class IButtonSoundPlayer;
}
namespace shop_views {
class IItemViewFactory;
class ItemView;
}  // namespace shop_views

class RewardChestOpener : public engine::Behaviour, public RewardDialogChests::IObserver {
 public:
  static constexpr float JumpUpSeconds = 0.1f;
  static constexpr float JumpDownSeconds = 0.2f;

  // ---- designer-set
  float jumpHeight = 16;  // pixels

  // None of them is required: without a board no burst, without a factory
  // no picture.
  void Init(board_view::DrawnGridView* gridView, shop_views::IItemViewFactory* itemViewFactory,
            framework::IButtonSoundPlayer* soundManager);

  void OnClickOnRewardChest(ClickableRewardBox& chestView, const std::vector<Item>& rewards, int chestIndex) override;

  // The picture made for each chest opened (none where the item has none).
  const std::vector<shop_views::ItemView*>& ItemViews() const { return itemViews_; }

 private:
  board_view::DrawnGridView* gridView_ = nullptr;
  shop_views::IItemViewFactory* itemViewFactory_ = nullptr;
  framework::IButtonSoundPlayer* soundManager_ = nullptr;
  std::vector<shop_views::ItemView*> itemViews_;
};
