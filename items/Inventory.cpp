/*
 * Counts the player's resources by shape type, creates the seven specialised stores, and loads
 * item sprites and widget templates. Construction reads the saved counts into resourceToCount_,
 * which is the working copy from then on; Save rebuilds the saved table from it. Calls that take
 * an item value first narrow it to a ShapeType, so values of other kinds never reach the counts.
 * The zonal set is not filled by the constructor: until LoadZonalResources runs, IsZonalResource
 * answers false.
 */
#include "items/Inventory.h"

#include <pugixml.hpp>

#include "engine/Log.h"
#include "items/ItemSave.h"

namespace {

std::shared_ptr<spdlog::logger> ItemsLog() { return engine::Log::Get("items"); }

std::string ResourceSpriteName(ShapeType type) { return "resource_" + framework::EnumToString(type); }

}  // namespace

Inventory::Inventory(SaveManager& saveManager)
    : saveManager_(saveManager),
      boostsMng_(std::make_unique<BoostsManager>(saveManager)),
      toolsMng_(std::make_unique<ToolsManager>(saveManager)),
      stuffMng_(std::make_unique<StuffManager>(saveManager)),
      superBundleMngr_(std::make_unique<SuperBundleManager>(saveManager)),
      petSkinItemMngr_(std::make_unique<PetSkinItemManager>(saveManager)),
      roomObjectSlotItemManager_(std::make_unique<::RoomObjectSlotItemManager>(saveManager)),
      roomObjectItemManager_(std::make_unique<::RoomObjectItemManager>(saveManager)) {
  LoadResourceSprites();
  InitResources();
  LoadItemWidgetPrefabs();
}

// Queries pass null as the operation and get a silent empty result, while SetItem and AddItem name
// themselves so that a refusal shows up in the log.
std::optional<ShapeType> Inventory::Resource(const ItemSubtype& type, const char* operation) const {
  if (const auto* shape = std::get_if<ShapeType>(&type)) return *shape;
  // A junk or effect count would otherwise land on the shape of the same number.
  if (operation)
    ItemsLog()->error("Inventory: {} of '{}' refused: only resources are counted here", operation,
                      ItemSubtypeToString(type));
  return std::nullopt;
}

void Inventory::LoadResourceSprites() {
  auto shapes = ItemSprites::LoadAtlas("shapes");
  for (ShapeType type : framework::EnumValues<ShapeType>())
    resourceSpriteStates_.insert_or_assign(type, SpriteState::NormalOnly(ItemSprites::Find(shapes, ResourceSpriteName(type))));
  // Monster is the one shape given a composite sprite; for the others
  // TryGetCompositeItemWidgetSpriteState falls back to the plain sprite.
  auto composite = ItemSprites::LoadAtlas("composite_shapes");
  compositeResourceSpriteState_.insert_or_assign(
      ShapeType::Monster, SpriteState::NormalOnly(ItemSprites::Find(composite, "resource_composite_Monster")));
  auto effects = ItemSprites::LoadAtlas("item_effects");
  itemEffectsSpriteStates_.insert_or_assign(
      ItemType::JunkItemMonster, SpriteState::NormalOnly(ItemSprites::Find(effects, "item_effect_JunkItemMonster")));
}

void Inventory::InitResources() {
  const auto& saved = item_save::PlayerRecord(saveManager_).ResourcesData;
  if (!saved) return;
  // The last argument must stay false: with true, AddItem would call Save, which empties the very
  // table this loop is walking.
  for (const auto& [type, count] : *saved) AddItem(type, count, false);
}

void Inventory::LoadItemWidgetPrefabs() {
  typeToItemWidgetPrefab_ = {};
  for (ItemType type : framework::EnumValues<ItemType>()) {
    std::string name = framework::EnumToString(type);
    // Kinds of one generic group share a template named by the part before the underscore: a name
    // like MovesPack_5 would be cut to MovesPack. A name without an underscore stays whole,
    // because find then returns npos and substr takes everything.
    if (ItemUtils::IsGenericExists(type)) name = name.substr(0, name.find('_'));
    if (auto prefab = framework::Utilities::LoadPrefab("ItemWidgets/item_widget_" + name))
      typeToItemWidgetPrefab_.insert_or_assign(type, *prefab);
  }
}

// Missing text or XML that does not parse leaves the set as it was. A repeated call adds to the
// set and does not clear it first.
void Inventory::LoadZonalResources() {
  auto text = framework::Utilities::LoadText("zonal_resources");
  if (!text) return;
  pugi::xml_document doc;
  if (!doc.load_buffer(text->data(), text->size())) return;
  for (const auto& res : doc.select_nodes("/zonal_resources/res"))
    zonalResources_.insert(framework::ParseEnum<ShapeType>(res.node().attribute("type").value()));
}

SpriteState Inventory::GetItemWidgetSpriteState(const ItemSubtype& type) {
  if (const auto* shape = std::get_if<ShapeType>(&type)) {
    if (const auto* state = resourceSpriteStates_.TryGet(*shape)) return *state;
  } else if (const auto* kind = std::get_if<ItemType>(&type)) {
    if (const auto* state = itemEffectsSpriteStates_.TryGet(*kind)) return *state;
  }
  return {};
}

SpriteState Inventory::TryGetCompositeItemWidgetSpriteState(const ItemSubtype& type) {
  const auto* shape = std::get_if<ShapeType>(&type);
  if (!shape) return {};
  if (const auto* state = compositeResourceSpriteState_.TryGet(*shape)) return *state;
  return GetItemWidgetSpriteState(type);
}

// A shape with no entry fails the check even when the required amount is 0.
bool Inventory::CanUseItem(const LevelData::RequiredResourceData& requiredResourceData) const {
  const int32_t* count = resourceToCount_.TryGet(requiredResourceData.Type);
  return count && *count >= requiredResourceData.Required;
}

// Zero counts are left out, so a shape absent from the saved table reads as 0 after loading. With
// updateFile false the player record in memory is still rewritten; only the write through the save
// manager is skipped.
void Inventory::Save(bool updateFile) {
  auto& saved = item_save::Table(item_save::PlayerRecord(saveManager_).ResourcesData);
  saved = {};
  for (ShapeType type : framework::EnumValues<ShapeType>()) {
    const int32_t* count = resourceToCount_.TryGet(type);
    if (count && *count > 0) saved.insert_or_assign(type, *count);
  }
  if (updateFile) saveManager_.Save();
}

void Inventory::TakeItemSubtypeToCountTo(ItemSubtypeToCount& table) {
  for (const auto& [type, count] : resourceToCount_) table.insert_or_assign(ItemSubtype(type), count);
}

int32_t Inventory::GetItemCount(const ItemSubtype& type) {
  auto shape = Resource(type, nullptr);
  if (!shape) return 0;
  const int32_t* count = resourceToCount_.TryGet(*shape);
  return count ? *count : 0;
}

int32_t Inventory::SetItem(const ItemSubtype& type, int32_t count, bool updateSave) {
  auto shape = Resource(type, "setting the count");
  if (!shape) return 0;
  // A negative count is stored as 0, so asking for -3 while 5 are held sets 0 and returns 0. When
  // the result equals the held count, the next line returns before any save, even if updateSave is
  // true.
  if (count < 0) count = 0;
  if (count == GetItemCount(type)) return count;
  resourceToCount_.insert_or_assign(*shape, count);
  if (updateSave) Save(true);
  return count;
}

int32_t Inventory::AddItem(const ItemSubtype& type, int32_t count, bool updateSave) {
  auto shape = Resource(type, "a grant");
  if (!shape) return 0;
  // Indexing creates a zero entry for a shape not yet counted, so the first grant needs no special
  // case.
  int32_t& held = resourceToCount_[*shape];
  // The sum is taken in 64 bits, so it cannot overflow before the clamp. With 5 held, adding -8
  // gives -3, which is clamped to 0, and the method returns -5, the real change.
  const int64_t sum = int64_t{held} + count;
  const int32_t before = held;
  held = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
  // With updateSave false the player record is not touched at all, unlike in RemoveItem, which
  // always refreshes the record and uses the flag only for the file.
  if (updateSave) Save(true);
  return held - before;
}

int32_t Inventory::RemoveItem(const ItemSubtype& type, int32_t count, bool updateSave) {
  // This check also guards the next line: once it passes, the value holds a ShapeType and its
  // entry exists, so neither std::get nor at can throw.
  if (!CanUseItem(type, count)) return 0;
  resourceToCount_.at(std::get<ShapeType>(type)) -= count;
  Save(updateSave);
  return count;
}

bool Inventory::CanAdmitItem(const ItemSubtype& type, int32_t) { return Resource(type, nullptr).has_value(); }

bool Inventory::CanUseItem(const ItemSubtype& type, int32_t count) {
  auto shape = Resource(type, nullptr);
  if (!shape) return false;
  const int32_t* held = resourceToCount_.TryGet(*shape);
  return held && *held >= count;
}
