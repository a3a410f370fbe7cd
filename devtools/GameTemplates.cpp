/*
 * Calls the registration function of each module in turn, from the shared framework views through
 * the board, level, shop and map to the pet, social and ad views. It holds no state and hands
 * nothing back: each module stores its own templates, and this list only fixes which modules take
 * part and in what order. A module with a new registration function has to be added here by hand,
 * as nothing finds it by itself.
 */
#include "devtools/GameTemplates.h"

#include "board_view/GridViewTemplates.h"
#include "board_view/PieceTemplates.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/views/ViewTemplates.h"
#include "level/HudTemplates.h"
#include "level/dialogs/FailDialogTemplates.h"
#include "level/dialogs/WinDialogTemplates.h"
#include "level/hud/HudWidgetTemplates.h"
#include "level/hud/LevelBoostWidget.h"
#include "level/hud/LevelToolWidget.h"
#include "meta/chest/ChestDialogTemplates.h"
#include "meta/daily/DailyDialogTemplates.h"
#include "meta/levelmenu/LevelMenuTemplates.h"
#include "meta/map/MapTemplates.h"
#include "meta/quest/QuestViewTemplates.h"
#include "online/ads/AdViews.h"
#include "online/save/ChooseSaveDialogTemplates.h"
#include "online/social/FacebookWidgets.h"
#include "pet/scene/PetScene.h"
#include "shop/dialogs/ShopConfirmDialogTemplates.h"
#include "shop/inventory/InventoryTemplates.h"
#include "shop/screen/ShopScreenTemplates.h"
#include "shop/views/HudBarTemplates.h"
#include "shop/views/ItemViewTemplates.h"
#include "shop/views/ItemWidgetTemplates.h"
#include "shop/views/SelectableWidgets.h"

namespace game_templates {

void RegisterAll() {
  // Lowest folder first, as the folders rank.
  framework::ViewTemplates::RegisterAll();
  framework::DialogTemplates::RegisterAll();
  board_view::PieceTemplates::RegisterAll();
  board_view::GridViewTemplates::RegisterAll();
  hud::RegisterWidgetTemplates();
  hud::RegisterStarAppearEffect();
  // These two widget classes each register a single template of their own, apart from the general
  // widget registration above, so each needs its own call.
  LevelBoostWidget::RegisterTemplate();
  LevelToolWidget::RegisterTemplate();
  win_dialogs::RegisterAll();
  fail_dialogs::RegisterAll();
  shop_views::ItemViewTemplates::RegisterAll();
  shop_views::ItemWidgetTemplates::RegisterAll();
  shop_views::HudBarTemplates::RegisterAll();
  shop_views::SelectableWidgetTemplates::RegisterAll();
  shop_screen::RegisterTemplates();
  shop_inventory::RegisterTemplates();
  shop_dialogs::RegisterTemplates();
  map::MapTemplates::RegisterAll();
  level_menu::RegisterTemplates();
  quest_views::RegisterAll();
  chest_views::RegisterAll();
  daily_views::RegisterAll();
  pet_scene::RegisterTemplates();
  facebook_widgets::RegisterAll();
  online::ChooseSaveDialogTemplates::RegisterAll();
  ad_views::RegisterAll();
}

}  // namespace game_templates
