/*
 * Turns items into icons with optional counters, and converts the stores' named sprites into
 * drawable ones. The factory asks the item's store for sprite and effect data, instantiates the
 * template for the item's kind, then fills the view in a fixed order: sprite and count, effect
 * data, language. Subclasses alter only steps of that path, such as how the count is written. The
 * sprite lookup and upper-casing helpers are static and keep no item state, so widgets without an
 * item view can call them too.
 */
#include "shop/views/ItemView.h"

#include <array>
#include <stdexcept>

#include "content/localisation/LanguageManager.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/render/Texture.h"
#include "framework/animation/AnimationManager.h"
#include "framework/text/CompositeFormat.h"
#include "framework/utilities/Enum.h"
#include "shop/views/ItemViewTemplates.h"

namespace shop_views {

// ---- ItemView

void ItemView::Init(ScreenSpritePtr sprite, int32_t count, bool hideCount, int32_t hideCountLimit) {
  // A view without an image drops the sprite but still gets its counter.
  if (image) SetSprite(std::move(sprite));
  SetCounter(count, hideCount, hideCountLimit);
}

void ItemView::SetCounter(int32_t count, bool hideCount, int32_t hideCountLimit) {
  framework::TextView* counter = counterTextView.Get();
  if (!counter) return;
  // With a limit of 1, a count of 1 hides the label and 2 shows it; with a limit of 0, a count of
  // 1 already shows. With hideCount false the limit has no effect.
  if (hideCount && count <= hideCountLimit) {
    counter->Hide();
    return;
  }
  // The virtual call lets a subclass change the wording without repeating the hiding rule. The
  // text is set before the label is shown, so a label that was hidden does not reappear with its
  // old count.
  counter->SetText(PrepareCounterText(count));
  counter->Show();
}

void ItemView::SetCounterTextColor(engine::Color color) {
  if (framework::TextView* counter = counterTextView.Get()) counter->SetTextColor(color);
}

// Empty by default, so the factory can hand effect data to a view of whatever kind without asking
// what it shows.
void ItemView::ChangeItemEffectData(const ItemEffectData&) {}

void ItemView::ChangeLanguageData(const LanguageManager&) {}

std::string ItemView::PrepareCounterText(int32_t count) const { return std::to_string(count); }

// ---- CrystalItemView, PlusItemView, MovesPackView

std::string CrystalItemView::PrepareCounterText(int32_t count) const {
  const framework::TextView* counter = counterTextView.Get();
  // The two-argument overload needs an alignment even when the view has no label, hence the
  // centred fallback.
  return PrepareCounterText(count, counter ? counter->Alignment() : engine::TextAnchor::MiddleCenter);
}

std::string CrystalItemView::PrepareCounterText(int64_t count, engine::TextAnchor alignment) {
  return framework::AnimationManager::PrepareCounterText(count, alignment, MaxCounterTextSymbols, CounterPadWidth);
}

std::string PlusItemView::PrepareCounterText(int32_t count) const {
  return framework::FormatArgs(CounterFormatStr, std::to_string(count));
}

void MovesPackView::ChangeItemEffectData(const ItemEffectData& data) {
  ItemViewUtils::ShowMovesCount(movesCountTextView.Get(), data);
}

void MovesPackView::ChangeLanguageData(const LanguageManager& languageManager) {
  ItemViewUtils::ShowMovesLabel(movesTextView.Get(), languageManager);
}

// ---- ItemViewFactory

ItemView* ItemViewFactory::GenerateItemView(engine::Transform* parent, const Item& item) {
  if (!itemManagerProvider) throw std::logic_error("ItemViewFactory: no item store provider");
  // Store and subtype are looked up before the view is instantiated, so an exception here leaves
  // no object under the parent.
  IItemManager& store = itemManagerProvider->GetItemManager(item.Type);
  const ItemSubtype subtype = item.DefineSubtype();
  ItemView* view = InstantiateItemView(item.Type, parent);
  // The limit of 1 leaves a single item as a bare icon; in the plain view a stack of 3 reads "3".
  view->Init(ItemViewUtils::ScreenSprite(ItemViewUtils::GetItemSprite(store, subtype)), item.Count, true, 1);
  if (auto data = store.GetItemEffectData(subtype)) view->ChangeItemEffectData(*data);
  if (languageManager) view->ChangeLanguageData(*languageManager);
  return view;
}

const std::string& ItemViewFactory::TemplateFor(ItemType type) const {
  switch (type) {
    case ItemType::MovesPack_5:
    case ItemType::MovesPack_10:
    case ItemType::MovesPack_20:
    case ItemType::MovesPack_50:
      return movesPackItemViewTemplate;
    case ItemType::Tool:
    case ItemType::SuperBundle:
    case ItemType::Boost:
      return boosterItemViewTemplate;
    // A kind not listed above gets the plain template, so a new kind that needs its own layout
    // must be added here. The result refers to a field of the factory and is valid only as long as
    // the factory is.
    default:
      return itemViewTemplate;
  }
}

ItemView* ItemViewFactory::InstantiateItemView(ItemType type, engine::Transform* parent) const {
  const std::string& path = TemplateFor(type);
  engine::GameObject* root = engine::Templates::Instantiate(path, parent);
  ItemView* view = root ? root->GetComponent<ItemView>() : nullptr;
  if (!view) {
    // The object already hangs under the parent, so it is destroyed before the throw; otherwise a
    // failed call would leave it in the scene.
    if (root) engine::Destroy(root);
    throw std::logic_error("ItemViewFactory: the template '" + path + "' for " + framework::EnumToString(type) +
                           " makes no item view");
  }
  return view;
}

// ---- ItemViewUtils

SpriteRef ItemViewUtils::GetItemSprite(IItemManager& itemManager, const ItemSubtype& subtype) {
  return GetItemSpriteState(itemManager, subtype).Normal;
}

SpriteRef ItemViewUtils::GetItemSprite(IItemManagerProvider& provider, const Item& item) {
  return GetItemSprite(provider.GetItemManager(item.Type), item.DefineSubtype());
}

SpriteState ItemViewUtils::GetItemSpriteState(IItemManagerProvider& provider, const Item& item) {
  return GetItemSpriteState(provider.GetItemManager(item.Type), item.DefineSubtype());
}

SpriteState ItemViewUtils::GetItemSpriteState(IItemManager& itemManager, const ItemSubtype& subtype) {
  return itemManager.GetItemWidgetSpriteState(subtype);
}

SpriteState ItemViewUtils::GetItemSpriteState(IItemManagerProvider& provider, const ItemSubtype& subtype) {
  return GetItemSpriteState(provider.DefineItemManager(subtype), subtype);
}

ScreenSpritePtr ItemViewUtils::ScreenSprite(const SpriteRef& sprite) {
  if (!sprite || sprite->Name.empty()) return nullptr;
  const std::string path = "Sprites/" + sprite->Name;
  // A loose .png is preferred to an atlas sprite of the same name, and once one resolves the
  // atlases are not searched.
  if (engine::Resources::Resolve(path, {".png"})) return engine::Resources::LoadSprite(path);
  // The stores name atlas sprites without their atlas.
  static const std::array<const char*, 5> kItemAtlases = {"boosts", "superbundles", "shapes", "composite_shapes",
                                                          "item_effects"};
  // The order decides when two atlases hold the same name: the first match wins. An atlas that
  // does not load is skipped, and the search goes on.
  for (const char* atlasName : kItemAtlases) {
    const auto atlas = engine::Resources::LoadAtlas(std::string("Sprites/") + atlasName);
    if (!atlas) continue;
    if (auto found = atlas->GetSprite(sprite->Name)) return found;
  }
  return nullptr;
}

framework::SpriteState ItemViewUtils::ScreenSpriteState(const SpriteState& state) {
  return {ScreenSprite(state.Normal), ScreenSprite(state.Highlighted), ScreenSprite(state.Pressed),
          ScreenSprite(state.Disabled)};
}

void ItemViewUtils::ShowMovesCount(framework::TextView* movesCountTextView, const ItemEffectData& data) {
  // Missing data clears the label instead of leaving the previous pack's number.
  if (movesCountTextView) movesCountTextView->SetText(data.Data ? std::to_string(*data.Data) : "");
}

void ItemViewUtils::ShowMovesLabel(framework::TextView* movesTextView, const LanguageManager& languageManager) {
  if (movesTextView) movesTextView->SetText(ToUpper(languageManager.GetText(LanguageManager::TextPlace::L_MOVES, false)));
}

namespace {

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t c) {
  // The limits are what one, two and three bytes can carry: 7, 11 and 16 bits. For 0x416 the
  // two-byte branch gives 0xC0 | 0x10 = 0xD0 and 0x80 | 0x16 = 0x96.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t UpperOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  // 0xF7 is the division sign, which sits among the letters but has no upper case.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // Latin-1: é, à, ç ...
  if (c == 0xFF) return 0x178;                             // ÿ
  if (c == 0x153) return 0x152;                            // œ
  if (c >= 0x430 && c <= 0x44F) return c - 32;             // а..я
  // These letters lie 80 above their capitals, not 32: ё 0x451 becomes Ё 0x401.
  if (c >= 0x450 && c <= 0x45F) return c - 80;             // ё ...
  return c;
}

}  // namespace

std::string ItemViewUtils::ToUpper(std::string_view text) {
  std::string out;
  // No mapped letter takes more bytes in upper case, so the output never outgrows this
  // reservation.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte.
    int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      out += text[i++];  // not UTF-8: kept as it is
      continue;
    }
    // The mask strips the length bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. For ж
    // (D0 B6), 0xD0 leaves 0x10, and the loop makes 0x10 << 6 | 0x36 = 0x436.
    char32_t c = length == 1 ? b : (b & (0x7F >> length));
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((cont & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (cont & 0x3F);
    }
    // Only the lead byte is copied, and the next byte is then read as a possible start of its own.
    // So D0 followed by "a" gives D0 and "A", and no following text is swallowed.
    if (!valid) {
      out += text[i++];
      continue;
    }
    AppendUtf8(out, UpperOf(c));
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// ---- ZonalShapeView

void ZonalShapeView::Init(const SpriteState& spriteState, int32_t count, bool available) {
  if (ItemView* item = shapeItemView.Get()) {
    // Undoes the hiding done by InitBlank, so one view can switch between blank and filled.
    item->Show();
    // The limit of 0 hides only an empty count, unlike the factory's 1, so a single resource still
    // shows "1".
    item->Init(ItemViewUtils::ScreenSprite(spriteState.Normal), count, true, 0);
    item->SetCounterTextColor(available ? counterOnTextColor : counterOffTextColor);
  }
  if (framework::ImageView* plate = counterImageView.Get()) plate->SetSprite(available ? counterOnSprite : counterOffSprite);
}

void ZonalShapeView::InitBlank() {
  // Hides the icon along with its counter; the plate keeps its current sprite.
  if (ItemView* item = shapeItemView.Get()) item->Hide();
}

}  // namespace shop_views
