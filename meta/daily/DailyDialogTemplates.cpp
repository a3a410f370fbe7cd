/*
 * Builds the widget trees of the two daily dialogs and of a single gift item in code, and
 * registers each builder under the template name that the Instantiate functions look up.
 * RegisterAll has to run before any of those functions is called. A builder creates the objects,
 * stores pointers to the parts in the fields of the view it adds, and connects clicks to the
 * dialog's own methods. Texts, items and the state of the week are filled in later, through the
 * views' Init and Show.
 */
#include "meta/daily/DailyDialogTemplates.h"
#include "engine/motion/Animator.h"

#include "engine/Templates.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "meta/daily/DailyDialogs.h"
#include "meta/quest/DialogParts.h"

namespace daily_views {
namespace {

using namespace meta_parts;
using engine::GameObject;
using engine::Vector2;

// The root stays 56 by 56 whatever iconSize is, which matches the cell size of the gift dialog's
// row. The picture starts without a sprite, and GiftItemView::Init sets it.
GameObject* BuildGiftItem(engine::Transform* parent, float iconSize) {
  GameObject* go = parts::UiObject("GiftItemView", parent, {56, 56});
  auto* view = AddView<GiftItemView>(go);
  view->Image = parts::AddImageView(parts::UiObject("Image", &go->GetTransform(), {iconSize, iconSize}), nullptr);
  view->Text = parts::AddLabelView(parts::UiObject("Text", &go->GetTransform(), {40, 24}, {1, 0}, {-14, 8}), 18,
                                   engine::TextAnchor::MiddleRight);
  return go;
}

// Builds one day's chest in its closed pose. `day` counts from 1 and only names the object; the
// caller keeps the chest's place in the week by its array index.
DailyRewardChestView* BuildChest(engine::Transform* parent, int day, Vector2 place, DailyRewardDialogView* dialog) {
  GameObject* go = parts::UiObject("Day" + std::to_string(day), parent, {74, 104}, {0.5f, 1}, place);
  auto* chest = AddView<DailyRewardChestView>(go);
  chest->animator = go->AddComponent<engine::Animator>();
  auto* at = &go->GetTransform();
  chest->lightImageView =
      parts::AddImageView(parts::UiObject("Light", at, {70, 70}, {0.5f, 1}, {0, -36}), parts::Sprite("Sprites/UI/star_glow"));
  // The glow, the rewards and the check mark all start hidden. DailyRewardChestView::ShowRewards
  // turns this round, showing them and hiding the closed chest.
  chest->lightImageView->Hide();
  GameObject* image = parts::UiObject("Chest", at, {60, 60}, {0.5f, 1}, {0, -36});
  chest->openButtonChest = Button(image, "Sprites/UI/chest_closed");
  // The chest picture and the chest button are one view, so hiding chestImageView when the chest
  // opens also takes the button away.
  chest->chestImageView = chest->openButtonChest;
  // The listener is attached to all seven chests, and IsReady lets only the one marked by Ready
  // through to the dialog. The captured raw pointers hold because the chest sits in the dialog's
  // own object tree.
  chest->openButtonChest->Button->OnClick().AddListener([dialog, chest] {
    if (chest->IsReady()) dialog->OnClickTodayChest();
  });
  GameObject* all = parts::UiObject("AllItems", at, {70, 70}, {0.5f, 1}, {0, -36});
  chest->allItemsContainer = AddView<framework::RectTransformView>(all);
  chest->singleRewardContainer = AddView<framework::RectTransformView>(parts::UiObject("Single", &all->GetTransform(), {1, 1}));
  // Offsets for two or three rewards: two side by side above, the third centred below. The array
  // needs as many entries as ItemsContainers, because the loop indexes it with the same counter.
  const Vector2 slots[] = {{-16, 12}, {16, 12}, {0, -14}};
  for (int i = 0; i < DailyRewardChestView::ItemsContainers; ++i)
    chest->itemsContainers[static_cast<std::size_t>(i)] = AddView<framework::RectTransformView>(
        parts::UiObject("Items" + std::to_string(i), &all->GetTransform(), {1, 1}, {0.5f, 0.5f}, slots[i]));
  chest->allItemsContainer->Hide();
  GameObject* check = parts::UiObject("CheckMark", at, {28, 28}, {1, 1}, {-10, -12});
  chest->checkMarkContainer = AddView<framework::RectTransformView>(check);
  parts::AddImageView(check, parts::Sprite("Sprites/UI/check"));
  chest->checkMarkContainer->Hide();
  GameObject* label = parts::UiObject("DayButton", at, {72, 28}, {0.5f, 0}, {0, 14});
  chest->openButtonButton = parts::AddTextButtonView(label, parts::Sprite("Sprites/UI/button_grey"), 14);
  chest->openButtonButton->image->SetType(engine::ImageType::Sliced);
  // The button tints its target graphic, so it has to point at the label's own image, the one
  // whose colour the dialog changes by day state.
  chest->openButtonButton->Button->SetTargetGraphic(chest->openButtonButton->image.Get());
  return chest;
}

// Builds the week dialog with its header, seven chests and OK button. The order in
// dailyRewardChestViews is the order of the days, which the dialog's index arithmetic relies on.
GameObject* BuildDailyRewardDialog(engine::Transform* parent) {
  GameObject* root = parts::UiObject("DailyRewardDialog", parent, {0, 0});
  parts::Stretch(root);
  auto* dialog = AddView<DailyRewardDialogView>(root);
  Shade(&root->GetTransform());
  GameObject* panel = Panel("Panel", &root->GetTransform(), {344, 400}, {0.5f, 0.5f}, {0, 10});
  auto* at = &panel->GetTransform();
  dialog->headerText = InkText(parts::UiObject("Header", at, {290, 56}, {0.5f, 1}, {0, -40}), 20,
                               engine::TextAnchor::MiddleCenter);
  for (int i = 0; i < DailyRewardDialogView::DaysInWeek; ++i) {
    const bool top = i < 4;
    // Four chests go in the upper row and three in the lower, both 80 apart and centred. For i = 0
    // to 3, x is -120, -40, 40 and 120; for i = 4 to 6 it is -80, 0 and 80. The step leaves 6
    // between chests 74 wide, and the rows are 116 apart for a height of 104.
    const float x = top ? -120.0f + 80 * static_cast<float>(i) : -80.0f + 80 * static_cast<float>(i - 4);
    dialog->dailyRewardChestViews[static_cast<std::size_t>(i)] =
        BuildChest(at, i + 1, {x, top ? -134.0f : -250.0f}, dialog);
  }
  GameObject* ok = parts::UiObject("OkButton", at, {130, 44}, {0.5f, 0}, {0, 36});
  dialog->okButtonView = LabelButton(ok, "OK");
  dialog->okButtonView->Button->OnClick().AddListener([dialog] { dialog->OnOkCliked(); });
  return root;
}

GameObject* BuildGiftDialog(engine::Transform* parent) {
  GameObject* root = parts::UiObject("GiftDialog", parent, {0, 0});
  parts::Stretch(root);
  auto* dialog = AddView<GiftDialogView>(root);
  dialog->animator = root->AddComponent<engine::Animator>();
  Shade(&root->GetTransform());
  GameObject* panel = Panel("Panel", &root->GetTransform(), {320, 300}, {0.5f, 0.5f}, {0, 10});
  auto* at = &panel->GetTransform();
  dialog->promptText = InkText(parts::UiObject("Prompt", at, {270, 80}, {0.5f, 1}, {0, -58}), 18,
                               engine::TextAnchor::MiddleCenter);
  // GiftDialogView::Show sets a colour-formatted prompt, and its colour markup would appear as
  // plain characters without rich text.
  dialog->promptText->TargetText->SetSupportRichText(true);
  GameObject* gifts = parts::UiObject("Gifts", at, {280, 80}, {0.5f, 0.5f}, {0, -10});
  // The group places the item views, so GiftDialogView::Show only has to parent them here. With
  // one fixed row, four gifts take 4 * 56 + 3 * 12 = 260 of the 280 width; a fifth would need 328
  // and stick out on the sides.
  auto* row = gifts->AddComponent<engine::GridLayoutGroup>();
  row->SetCellSize({56, 56});
  row->SetSpacing({12, 0});
  row->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
  row->SetConstraintCount(1);
  row->SetChildAlignment(4);  // middle centre
  dialog->giftsContainer = AddView<framework::RectTransformView>(gifts);
  GameObject* claim = parts::UiObject("ClaimButton", at, {150, 44}, {0.5f, 0}, {0, 38});
  dialog->claimButton = LabelButton(claim, "Claim");
  dialog->claimButton->Button->OnClick().AddListener([dialog] { dialog->OnButtonClicked(); });
  return root;
}

}  // namespace

void RegisterAll() {
  engine::Templates::Register(std::string(DailyRewardDialogTemplate), BuildDailyRewardDialog);
  engine::Templates::Register(std::string(GiftDialogTemplate), BuildGiftDialog);
  // The two item templates share one builder and differ only in icon size, so lambdas supply the
  // argument that the plain one-parameter builder form has no room for.
  engine::Templates::Register(std::string(GiftItemTemplate), [](engine::Transform* p) { return BuildGiftItem(p, 44); });
  engine::Templates::Register(std::string(GiftCrystalTemplate), [](engine::Transform* p) { return BuildGiftItem(p, 38); });
}

DailyRewardDialogView* InstantiateDailyRewardDialog(engine::Transform* parent) {
  return engine::Templates::Instantiate<DailyRewardDialogView>(DailyRewardDialogTemplate, parent);
}
GiftDialogView* InstantiateGiftDialog(engine::Transform* parent) {
  return engine::Templates::Instantiate<GiftDialogView>(GiftDialogTemplate, parent);
}
GiftItemView* InstantiateGiftItemView(bool crystal, engine::Transform* parent) {
  return engine::Templates::Instantiate<GiftItemView>(crystal ? GiftCrystalTemplate : GiftItemTemplate, parent);
}

}  // namespace daily_views
