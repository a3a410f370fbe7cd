/*
 * Runs the inventory screen, with one button and one panel for each tab. InventoryView::Init
 * stores the services, creates the tab buttons and initialises the panels, which read those
 * services back through the view. The collections panel builds its house cards at Init, while the
 * Others panel rebuilds its item cards at each showing and then registers with the item stores.
 * The stores' reports drive the counts and the choice between use and buy. House and close clicks
 * travel up to the screen's observer.
 */
#include "shop/inventory/InventoryView.h"

#include <exception>

#include "content/localisation/LanguageManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/ui/Layout.h"
#include "framework/text/CompositeFormat.h"
#include "framework/utilities/UtilitiesResources.h"
#include "items/Inventory.h"
#include "items/Player.h"
#include "framework/services/CommonData.h"
#include "shop/ShopItemBundleUtils.h"

namespace {

std::shared_ptr<spdlog::logger> InventoryLog() { return engine::Log::Get("shop"); }

// A picture by its name under "Sprites/".
framework::SpritePtr Sprite(std::string_view name) {
  return engine::Resources::LoadSprite(framework::Utilities::SpritePath(name));
}

// Turns 0 to 255 channels into the engine's 0 to 1 range: 255 becomes 1, and 184 about 0.72.
engine::Color Rgba(int r, int g, int b, int a) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

}  // namespace

// ---- tab button -------------------------------------------------------------------------------------------------

void InventoryTabButtonView::Init(InventoryTabType type, const InventoryTabButtonSpriteSet& spriteSet,
                                  IObserver* observer) {
  type_ = type;
  if (buttonView) buttonView->SetSprite(spriteSet.ButtonSprite);
  if (iconImageView) iconImageView->SetSprite(spriteSet.IconSprite);
  observer_ = observer;
}

void InventoryTabButtonView::OnClick() {
  if (observer_) observer_->OnClickTab(*this);
}

void InventoryTabButtonView::SetOpened(bool value) {
  // An unchanged value leaves the views untouched, so the template has to start in the look that
  // matches isOpened_.
  if (value == isOpened_) return;
  if (openedView) openedView->SetActive(value);
  // The open tab hides its button, so it cannot be clicked again until another tab is opened.
  if (buttonView) buttonView->SetActive(!value);
  isOpened_ = value;
}

// ---- house card -------------------------------------------------------------------------------------------------

void InventoryCollectionHouseWidget::Init(InventoryView& view, const InventoryCollectionHouseData& data,
                                          IObserver* observer) {
  observer_ = observer;
  // May be null: the card then gets the look of a level that is not done, and no story text.
  level_ = data.Level;
  const LanguageManager* language = view.LanguageManager();
  // The enabled state is read again below to choose the colours, so it is set first.
  // houseButtonView is used without a test and has to be there, unlike the texts and the shape.
  houseButtonView->SetEnabled(data.IsZoneOpen);
  const LevelData* levelData = level_ ? level_->Data().get() : nullptr;
  if (levelData && levelData->BuildingFileName) houseButtonView->SetSprite(Sprite(*levelData->BuildingFileName));
  // A missing or dummy level counts as not done, even if the dummy reports itself done. Nothing
  // here takes the material or alpha back, so Init expects a fresh card, which the collections
  // panel gives it.
  if (!level_ || !level_->IsDone() || level_->IsDummy()) {
    houseButtonView->SetMaterial(colorFlashMaterial);
    houseButtonView->SetColorAlpha(NotDoneAlpha);
  }
  if (zoneNameTextView && language) zoneNameTextView->SetText(language->GetZoneNameText(data.ZoneId));
  // A closed zone ends here, with its name in the "off" colour, a blank shape and no story line.
  if (!data.IsZoneOpen) {
    if (zoneNameTextView) zoneNameTextView->SetTextColor(zoneNameOffTextColor);
    if (zonalShapeView) zonalShapeView->InitBlank();
    if (descriptionTextView) descriptionTextView->Hide();
    return;
  }
  const bool enabled = houseButtonView->Enabled();
  if (zoneNameTextView) zoneNameTextView->SetTextColor(enabled ? zoneNameOnTextColor : zoneNameOffTextColor);
  if (zonalShapeView) {
    // The shape shows the resource that the level requires. Without level data, a requirement or
    // an inventory to supply the picture, it is blank.
    if (levelData && levelData->KingReqiuredResourceData && view.Inventory()) {
      const auto& required = *levelData->KingReqiuredResourceData;
      zonalShapeView->Init(view.Inventory()->GetItemWidgetSpriteState(ItemSubtype(required.Type)), required.Required,
                           enabled);
    } else {
      zonalShapeView->InitBlank();
    }
  }
  if (!descriptionTextView || !language || !level_) return;
  // The lookup may throw for a level without a description. Catching it here costs the card its
  // story line, and the other cards are still built.
  try {
    const auto description = language->GetLevelDescriptionData(level_->Number());
    descriptionTextView->SetText(language->GetText(description->CardStoryDescription.TextId, true));
    descriptionTextView->Show();
  } catch (const std::exception& e) {
    InventoryLog()->error("Inventory: no story line for level {}: {}", level_->Number(), e.what());
    descriptionTextView->Hide();
  }
}

void InventoryCollectionHouseWidget::OnClickHouse() {
  if (observer_) observer_->OnClickCollectionHouse(*this);
}

// ---- cards ------------------------------------------------------------------------------------------------------

template <typename T, typename O, typename R>
void BaseInventoryItemWidget<T, O, R>::Init(InventoryView& view, T type, O* observer) {
  // Set before anything else, because InitWidget and the overrides it calls reach the player, the
  // inventory and the language through it.
  inventoryView_ = &view;
  shopItemBundleType_ = ShopItemBundleUtils::DefineShopItemBundleType(ItemSubtype(type));
  // The texts go before the widget: the moves pack's InitWidget takes the name written here as a
  // format and fills in its number.
  if (view.LanguageManager()) InitLanguage(type, *view.LanguageManager());
  InitWidget(type, observer);
}

// A failed lookup is logged and leaves texts null. Name and description are then blanked, so no
// placeholder from the template or text from an earlier kind stays on the card.
template <typename T, typename O, typename R>
void BaseInventoryItemWidget<T, O, R>::InitLanguage(T type, const ::LanguageManager& languageManager) {
  std::shared_ptr<const ItemLanguageData> texts;
  try {
    texts = languageManager.GetItemLanguageData(ItemSubtype(type));
  } catch (const std::exception& e) {
    InventoryLog()->error("Inventory: no texts for {}: {}", ItemSubtypeToString(ItemSubtype(type)), e.what());
  }
  if (nameTextView) nameTextView->SetText(texts && texts->Name ? *texts->Name : std::string());
  if (descriptionTextView) descriptionTextView->SetText(texts && texts->Description ? *texts->Description : std::string());
}

template <typename T, typename O, typename R>
void BaseInventoryItemWidget<T, O, R>::InitPriceData(const PriceData& priceData) {
  if (priceTextView) priceTextView->SetText(priceData.PriceToString());
}

// Creates the item's picture widget through the subclass, then gives it the observer and, last,
// its kind and sprites. If no widget could be made, the card keeps just its texts, and
// ItemWidget() has to be tested by callers.
template <typename T, typename O, typename R>
void BaseInventoryItemWidget<T, O, R>::InitWidget(T type, O* observer) {
  itemWidget_ = InstantiateItemWidget(type);
  if (!itemWidget_) return;
  itemWidget_->Init(observer);
  // Without a player the sprite state stays empty, and the widget is still given its kind.
  framework::SpriteState sprites;
  if (::Player* player = inventoryView_->Player()) {
    const ItemSubtype subtype(type);
    // The manager is looked up by the item's kind, so the same code serves boosts and stuff.
    sprites = shop_views::ItemViewUtils::ScreenSpriteState(
        player->DefineItemManager(subtype).GetItemWidgetSpriteState(subtype));
  }
  itemWidget_->Change(type, sprites);
}

template <typename T, typename O, typename R>
void BaseInventoryItemWidget<T, O, R>::OnClickUse() {
  if (inventoryView_) inventoryView_->OnClickUse(shopItemBundleType_);
}

template <typename T, typename O, typename R>
void BaseInventoryItemWidget<T, O, R>::OnClickBuy() {
  if (inventoryView_) inventoryView_->OnClickBuy(shopItemBundleType_);
}

// The template's methods are defined in this source file, so each set of types used has to be
// instantiated here. A card with other type arguments needs its own line.
template class BaseInventoryItemWidget<BoostsManager::BoostType, shop_views::BoostWidget::IObserver,
                                       shop_views::BoostWidget>;
template class BaseInventoryItemWidget<ItemType, shop_views::ItemWidget::IObserver, shop_views::ItemWidget>;

void InventoryBoostWidget::InitWidget(BoostsManager::BoostType type, shop_views::BoostWidget::IObserver* observer) {
  // The base makes the boost's widget; the rest dresses the card around it. A kind without a
  // graphic set keeps the look of the template.
  BaseInventoryItemWidget::InitWidget(type, observer);
  const InventoryBoostWidgetGraphicSet* graphics = inventoryView_->BoostGraphicSet(type);
  if (!graphics) return;
  if (nameTextView) nameTextView->SetTextColor(graphics->NameTextColor);
  if (frameBackImageView) frameBackImageView->SetSprite(graphics->FrameBackSprite);
  if (frameImageView) frameImageView->SetSprite(graphics->FrameSprite);
  if (backImageView) backImageView->SetSprite(graphics->BackSprite);
}

void InventoryStuffWidget::InitLanguage(ItemType type, const ::LanguageManager& languageManager) {
  // The base writes name and description; stuff cards also have button labels to set.
  BaseInventoryItemWidget::InitLanguage(type, languageManager);
  if (UseButtonView) UseButtonView->SetText(languageManager.GetText(LanguageManager::TextPlace::SH_USE, true));
  if (BuyButtonView) BuyButtonView->SetText(languageManager.GetText(LanguageManager::TextPlace::SH_BUY, true));
}

// Looks for the widget's prefab in the inventory's own table first and then by name. Returns null
// when there is no container, no prefab, or no ItemWidget on the created object.
shop_views::ItemWidget* InventoryStuffWidget::InstantiateItemWidget(ItemType type) {
  if (!itemWidgetContainer) return nullptr;
  // Removes the widget of an earlier Init, so the container does not end up with two.
  itemWidgetContainer->DestroyChildren();
  ::Inventory* inventory = inventoryView_->Inventory();
  std::optional<framework::Utilities::PrefabTemplate> prefab;
  if (inventory) {
    // The lookup gives null for a kind the table lacks, and the search by name below takes over.
    if (const auto* known = inventory->TypeToItemWidgetPrefab().TryGet(type)) prefab = *known;
  }
  if (!prefab) {
    // No inventory, or one without this kind: the template by its name.
    std::string name = framework::EnumToString(type);
    // Generic kinds share one prefab, named by the part before the first underscore: "abc_12"
    // becomes "abc". A name without an underscore stays whole, since find then gives npos.
    if (ItemUtils::IsGenericExists(type)) name = name.substr(0, name.find('_'));
    prefab = framework::Utilities::LoadPrefab("ItemWidgets/item_widget_" + name);
  }
  engine::GameObject* go = prefab ? prefab->Instantiate(itemWidgetContainer->Transform()) : nullptr;
  auto* widget = go ? go->GetComponent<shop_views::ItemWidget>() : nullptr;
  if (!widget) {
    InventoryLog()->error("Inventory: no item widget template for {}", framework::EnumToString(type));
    // An object without the expected component is destroyed, so it does not stay in the container
    // as a widget nobody controls.
    if (go) engine::Destroy(go);
  }
  return widget;
}

void InventoryMovesPackWidget::InitWidget(ItemType type, shop_views::ItemWidget::IObserver* observer) {
  InventoryStuffWidget::InitWidget(type, observer);
  ::Inventory* inventory = inventoryView_->Inventory();
  // Holds no value without an inventory; the name then stays as InitLanguage wrote it.
  const auto effect = inventory ? inventory->StuffMng().GetItemEffectData(ItemSubtype(type)) : std::nullopt;
  if (nameTextView && effect && effect->Data) {
    // The name is a format of the pack's moves; one that does not format stays as it is.
    try {
      // The label's present text is the format: "{0} moves" with data that prints as 5 becomes "5
      // moves". The result has no placeholder left, so InitLanguage has to write the name anew
      // before each run.
      nameTextView->SetText(framework::FormatArgs(nameTextView->Text(), *effect->Data));
    } catch (const std::exception& e) {
      InventoryLog()->error("Inventory: the name of {} does not format: {}", framework::EnumToString(type), e.what());
    }
  }
  // The base may have failed to make a widget, and the calls below need one.
  if (!ItemWidget()) return;
  if (effect) ItemWidget()->ChangeItemEffectData(*effect);
  if (inventoryView_->LanguageManager()) ItemWidget()->ChangeLanguageData(*inventoryView_->LanguageManager());
}

// ---- panels -----------------------------------------------------------------------------------------------------

void BaseInventoryTabPanelView::Show() {
  // The panel is shown before its scroll range is measured.
  framework::View::Show();
  if (inventoryView_ && inventoryView_->TabsView && scrollHelper)
    inventoryView_->TabsView->MeasurePanelScroll(*scrollHelper, true, firstShow_);
  // Cleared after the measuring call, which gets true for the panel's first showing and false
  // afterwards.
  firstShow_ = false;
}

// The parent of the cards: the scroll helper's content when set, otherwise the panel itself.
engine::Transform& BaseInventoryTabPanelView::ContentTransform() {
  return scrollHelper && scrollHelper->content ? static_cast<engine::Transform&>(*scrollHelper->content)
                                               : *Transform();
}

void BaseInventoryTabPanelView::DestroyCards() {
  // A copy of the list, since removing children while walking the live one could upset the loop.
  const std::vector<engine::Transform*> children = ContentTransform().Children();
  for (engine::Transform* child : children) {
    child->GetGameObject().SetActive(false);  // out of the layout at once
    engine::Destroy(&child->GetGameObject());
  }
}

// Sets the content's width to hold the given number of cards. Without a rectangle or a grid it
// changes nothing.
void BaseInventoryTabPanelView::FitContent(std::size_t cards) {
  auto* content = dynamic_cast<engine::RectTransform*>(&ContentTransform());
  auto* grid = content ? content->GetGameObject().GetComponent<engine::GridLayoutGroup>() : nullptr;
  if (!grid) return;
  const int rows = grid->GetConstraint() == engine::GridLayoutGroup::Constraint::FixedRowCount
                       ? grid->ConstraintCount()
                       : 1;
  // Rounds up, so a half-filled column counts as a whole one: 5 cards in 2 rows give (5 + 2 - 1) /
  // 2 = 3 columns, and 0 cards give 0.
  const auto columns = static_cast<float>((cards + static_cast<std::size_t>(rows) - 1) / static_cast<std::size_t>(rows));
  const auto& padding = grid->GetPadding();
  // There is one gap fewer than columns. With the template's numbers, 3 columns take 6 + 6 + 3 x
  // 150 + 2 x 8 = 478. The max keeps an empty panel from getting a negative gap, so its width is
  // the padding, 12.
  const float width = padding.left + padding.right + columns * grid->CellSize().x +
                      std::max(0.0f, columns - 1) * grid->Spacing().x;
  content->SetSizeDelta({width, content->SizeDelta().y});
}

void InventoryCollectionsTabPanelView::Init(InventoryView& view) {
  // The base takes the view first; the click handler below needs it.
  BaseInventoryTabPanelView::Init(view);
  DestroyCards();
  // The old pointers go together with the cards that DestroyCards has just removed.
  houseWidgets_.clear();
  for (const auto& [levelId, data] : view.LevelIdToCollectionHouseData()) {
    auto* widget = engine::Templates::Instantiate<InventoryCollectionHouseWidget>(houseWidgetTemplate, &ContentTransform());
    if (!widget) continue;
    widget->Init(view, data, this);
    widget->Show();
    houseWidgets_.push_back(widget);
  }
  // Counts the cards really made; entries whose template gave nothing take no room.
  FitContent(houseWidgets_.size());
}

void InventoryCollectionsTabPanelView::OnClickCollectionHouse(InventoryCollectionHouseWidget& widget) {
  if (inventoryView_) inventoryView_->OnClickCollectionHouse(widget);
}

// The cards have to exist before Register, because the stores report the present counts during
// registration and those reports look the cards up.
void InventoryOthersTabPanelView::OnShowInventory() {
  BuildCards();
  Register();
}

// Rebuilds all cards from the inventory. It unregisters first, so the stores do not report to
// cards that are being destroyed.
void InventoryOthersTabPanelView::BuildCards() {
  Unregister();
  DestroyCards();
  ::Inventory* inventory = inventoryView_ ? inventoryView_->Inventory() : nullptr;
  // Cleared before the early return, so the maps hold no pointers to destroyed cards when there is
  // no inventory.
  stuffToInventoryWidget_.clear();
  boostToInventoryWidget_.clear();
  if (!inventory) return;
  for (ItemType kind : inventory->StuffMng().GetAllItemTypes()) {
    if (!ItemUtils::IsMovesPack(kind)) continue;  // the only stuff with a card
    auto* card = engine::Templates::Instantiate<InventoryMovesPackWidget>(inventoryMovesPackWidgetTemplate,
                                                                           &ContentTransform());
    if (!card) continue;
    card->Init(*inventoryView_, kind, nullptr);
    // The key is the kind the item widget reports for itself, or the asked kind when there is no
    // widget. Register observes these same keys, and the change handlers look cards up by them.
    stuffToInventoryWidget_.insert_or_assign(card->ItemWidget() ? card->ItemWidget()->Type() : kind, card);
    card->Show();
  }
  // Boost cards come after the moves packs in the same content, so they follow them in the grid.
  for (BoostsManager::BoostType kind : inventory->BoostsMng().GetAllItemTypes()) {
    auto* card = engine::Templates::Instantiate<InventoryBoostWidget>(inventoryBoostWidgetTemplate, &ContentTransform());
    if (!card) continue;
    card->Init(*inventoryView_, kind, nullptr);
    boostToInventoryWidget_.insert_or_assign(card->ItemWidget() ? card->ItemWidget()->Type() : kind, card);
    card->Show();
  }
  FitContent(stuffToInventoryWidget_.size() + boostToInventoryWidget_.size());
}

// The stores bring a new observer in step, so the cards show the counts at once.
void InventoryOthersTabPanelView::Register() {
  ::Inventory* inventory = inventoryView_ ? inventoryView_->Inventory() : nullptr;
  if (!inventory) return;
  // The maps supply the kinds, so the stores are asked to report just those that have a card.
  std::vector<ItemType> stuff;
  for (const auto& [kind, card] : stuffToInventoryWidget_) stuff.push_back(kind);
  std::vector<BoostsManager::BoostType> boosts;
  for (const auto& [kind, card] : boostToInventoryWidget_) boosts.push_back(kind);
  inventory->StuffMng().RegisterObserver(stuff, this);
  inventory->BoostsMng().RegisterObserver(boosts, this);
  registered_ = true;
}

// registered_ makes this callable at any time, also before the first Register, and a second call
// does nothing.
void InventoryOthersTabPanelView::Unregister() {
  if (!registered_) return;
  registered_ = false;
  ::Inventory* inventory = inventoryView_ ? inventoryView_->Inventory() : nullptr;
  if (!inventory) return;
  // Asks the store for its registered kinds and does not rely on the card maps, so the observer is
  // removed whatever those maps hold.
  inventory->StuffMng().UnregisterObserver(inventory->StuffMng().GetRegisteredItemTypes(), this);
  inventory->BoostsMng().UnregisterObserver(inventory->BoostsMng().GetRegisteredItemTypes(), this);
}

// Shows the new count and switches the card between its two buttons: a count of 3 shows "use", 0
// shows "buy". A kind without a card is ignored.
void InventoryOthersTabPanelView::OnChangeItemCount(ItemCtrl& ctrl) {
  InventoryStuffWidget* const* found = stuffToInventoryWidget_.TryGet(ctrl.Type);
  if (!found) return;
  InventoryStuffWidget* card = *found;
  if (card->ItemWidget()) card->ItemWidget()->ShowCount(ctrl.CountReal());
  const bool held = ctrl.CountReal() > 0;
  if (card->UseButtonView) card->UseButtonView->SetActive(held);
  if (card->BuyButtonView) card->BuyButtonView->SetActive(!held);
}

void InventoryOthersTabPanelView::OnChangeItemEnable(ItemCtrl& ctrl) {
  InventoryStuffWidget* const* found = stuffToInventoryWidget_.TryGet(ctrl.Type);
  // Enabling concerns using the item; the buy button is left alone.
  if (found && (*found)->UseButtonView) (*found)->UseButtonView->SetInteractable(ctrl.Enabled());
}

// Boost cards have no use and buy buttons to swap, so just the number changes.
void InventoryOthersTabPanelView::OnChangeItemCount(BoostCtrl& ctrl) {
  InventoryBoostWidget* const* found = boostToInventoryWidget_.TryGet(ctrl.Type);
  if (found && (*found)->ItemWidget()) (*found)->ItemWidget()->ShowCount(ctrl.CountReal());
}

// ---- the screen ---------------------------------------------------------------------------------------------------

void InventoryView::Init(::Player* player, ::Inventory* inventory,
                         framework::OrderedMap<int64_t, InventoryCollectionHouseData> levelIdToCollectionHouseData,
                         framework::ISoundPlayer* soundPlayer, CommonData* commonData, IObserver* observer) {
  // The view keeps plain pointers to these services and owns none of them; they have to stay valid
  // while the screen is in use.
  player_ = player;
  inventory_ = inventory;
  // Has to be in place before the panels are initialised below, since the collections panel builds
  // its cards from this map.
  levelIdToCollectionHouseData_ = std::move(levelIdToCollectionHouseData);
  soundPlayer_ = soundPlayer;
  observer_ = observer;
  languageManager_ = commonData ? commonData->LanguageManager : nullptr;

  tabTypeToButtonSpriteSet_.clear();
  // Each value of InventoryTabType needs an entry here, because the loop below fetches it with
  // at().
  tabTypeToButtonSpriteSet_.insert_or_assign(InventoryTabType::Collections,
                                             InventoryTabButtonSpriteSet{Sprite("Inventory/pocket02"),
                                                                         Sprite("Inventory/icon_pocket02")});
  tabTypeToButtonSpriteSet_.insert_or_assign(InventoryTabType::Others,
                                             InventoryTabButtonSpriteSet{Sprite("Inventory/pocket03"),
                                                                         Sprite("Inventory/icon_pocket03")});
  using B = BoostsManager::BoostType;
  // Name colour, frame back, ring and card plate by boost kind. A kind left out is allowed: the
  // card then keeps its template look.
  boostTypeToGraphicSet_.clear();
  boostTypeToGraphicSet_.insert_or_assign(
      B::GetResources, InventoryBoostWidgetGraphicSet{Rgba(255, 184, 30, 255), Sprite("Inventory/back_card_billy"),
                                                      Sprite("Inventory/frame_card_billy"),
                                                      Sprite("Inventory/plate_card_billy")});
  boostTypeToGraphicSet_.insert_or_assign(
      B::AddMoves, InventoryBoostWidgetGraphicSet{Rgba(255, 46, 208, 255), Sprite("Inventory/back_card_molly"),
                                                  Sprite("Inventory/frame_card_molly"),
                                                  Sprite("Inventory/plate_card_molly")});
  boostTypeToGraphicSet_.insert_or_assign(
      B::Dynamite, InventoryBoostWidgetGraphicSet{Rgba(255, 246, 0, 255), Sprite("Inventory/back_card_joe"),
                                                  Sprite("Inventory/frame_card_joe"), Sprite("Inventory/plate_card_joe")});

  // Init may run again, so the buttons of the earlier run are destroyed before new ones are made.
  for (auto* button : tabButtonViews_)
    if (button) engine::Destroy(&button->GetGameObject());
  tabButtonViews_.clear();
  std::size_t i = 0;
  for (InventoryTabType type : framework::EnumValues<InventoryTabType>()) {
    // The i-th tab type takes container i and panel i. The first missing one is logged and ends
    // the loop, so the tabs after it are not set up either.
    if (i >= tabButtonContainers.size() || i >= tabPanelViews.size() || !tabButtonContainers[i] || !tabPanelViews[i]) {
      InventoryLog()->error("Inventory: the screen has no tab container or panel for {}", framework::EnumToString(type));
      break;
    }
    auto* button = engine::Templates::Instantiate<InventoryTabButtonView>(tabButtonViewTemplate, tabButtonContainers[i].Get());
    if (button) {
      button->Init(type, tabTypeToButtonSpriteSet_.at(type), this);
      tabButtonViews_.push_back(button);
    }
    // Comes after the services are stored, as the panel reads them from this view.
    tabPanelViews[i]->Init(*this);
    ++i;
  }
}

void InventoryView::Show() {
  framework::View::Show();
  // Each showing starts at the first tab, whichever was open before.
  if (!tabButtonViews_.empty()) OpenTab(tabButtonViews_.front()->Type());
  // All panels are told, not just the open one, so the Others panel has its cards and counts
  // before its tab is opened.
  for (auto* panel : tabPanelViews)
    if (panel) panel->OnShowInventory();
}

void InventoryView::Hide() {
  framework::View::Hide();
  for (auto* panel : tabPanelViews)
    if (panel) panel->OnHideInventory();
}

// Opens the tab of the given type and closes the others. Button i belongs to panel i, and a button
// without a panel still changes its look.
void InventoryView::OpenTab(InventoryTabType type) {
  for (std::size_t i = 0; i < tabButtonViews_.size() && i < tabPanelViews.size(); ++i) {
    const bool opened = tabButtonViews_[i]->Type() == type;
    tabButtonViews_[i]->SetOpened(opened);
    if (!tabPanelViews[i]) continue;
    if (opened) tabPanelViews[i]->Show();
    else tabPanelViews[i]->Hide();
  }
}

void InventoryView::OnDestroyScene() {
  for (auto* panel : tabPanelViews)
    if (panel) panel->OnDestroyScene();
}

void InventoryView::OnClickTab(InventoryTabButtonView& tabButton) {
  if (soundPlayer_) soundPlayer_->PlayChoiceSound();
  OpenTab(tabButton.Type());
}

void InventoryView::OnClickUse(::ShopItemBundleType) {
  if (soundPlayer_) soundPlayer_->PlayClickButtonSound();
}

void InventoryView::OnClickBuy(::ShopItemBundleType) {
  if (soundPlayer_) soundPlayer_->PlayClickButtonSound();
}

void InventoryView::OnClickCollectionHouse(InventoryCollectionHouseWidget& widget) {
  if (observer_) observer_->OnClickInventoryCollectionHouse(widget);
}

// The screen does not hide itself; what a close click leads to is up to the observer.
void InventoryView::OnClickClose() {
  if (observer_) observer_->OnClickInventoryClose();
}
