#pragma once
// The chest's offer and progress dialog on the map: which level must be won
// to take the chest home, and the multiplier that doubles its reward.

#include <functional>

#include "engine/Math.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ScreenViews.h"
#include "meta/ChestsManager.h"

class CommonData;
class Player;
class ShopConfirmDialogChestMultiplier;
class ShopDisplayerHelper;

class ChestProgressDialog : public framework::RectTransformView {
 public:
  using framework::RectTransformView::Show;
  // The map's input gates.
  class IInputHandler {
   public:
    virtual ~IInputHandler() = default;
    virtual void SetBlockInput(bool block) = 0;
    virtual void SetBlockPhysicsRaycastInput(bool block) = 0;
    virtual void SetBlockUIRaycastInput(bool block) = 0;
  };
  static constexpr engine::Color PromptColor{1, 0.78f, 0, 1};

  // ---- template
  framework::ButtonView* ClickableAreaButton = nullptr;
  framework::TextView* text = nullptr;
  framework::TextButtonView* okButton = nullptr;
  // The multiplier offer; none leaves the dialog without it.
  ShopConfirmDialogChestMultiplier* chestMultiplierBuyView = nullptr;

  void Init(ShopDisplayerHelper* shopDisplayerHelper, IInputHandler* inputHandler, CommonData* commonData,
            std::function<void()> okAction);
  int32_t CurrentChest() const { return currentChest_; }
  void SetCurrentChest(int32_t chest) { currentChest_ = chest; }
  void SetOkAction(std::function<void()> action) { okAction_ = std::move(action); }
  bool Showing() const { return showing_; }

  // From the chest on the map (the event runs) or as the offer after the
  // start level's win.
  void Show(const ChestsManager::ChestInfo& chest, Player& player, bool isFromChestView);
  void Hide() override;
  void OnClickOkButton();
  void OnClickChestWiget();
  void SetInteractable(bool value) { ClickableAreaButton->SetInteractable(value); }

 private:
  bool MultiplierShown() const;

  ShopDisplayerHelper* shopDisplayerHelper_ = nullptr;
  IInputHandler* inputHandler_ = nullptr;
  CommonData* commonData_ = nullptr;
  std::function<void()> okAction_;
  bool showing_ = false;
  int32_t currentChest_ = -1;
};
