/*
 * Builds the shop screen's objects in code and registers each builder with engine::Templates under
 * its prefab path. The screen's builder makes the two pages with their empty pack containers and
 * gives the view the paths of the button, pack and goods templates as strings, so those pieces are
 * named there and not built with the screen. Pack builders share PackBase, which makes the card
 * and the empty places that a GoodsLayout describes. Views are mostly filled by WithRect, which
 * records what the object looks like at that moment, so sizes, positions, images and animators
 * have to be in place before it runs.
 */
#include "shop/screen/ShopScreenTemplates.h"

#include <string>
#include <type_traits>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/fitters/Fitters.h"
#include "framework/utilities/Enum.h"
#include "framework/views/ViewTemplates.h"
#include "shop/screen/ShopDonationView.h"
#include "shop/screen/ShopSuperBundleItemView.h"
#include "shop/views/TemplateParts.h"

namespace shop_screen {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using framework::ViewTemplates::Label;
using T = ShopItemBundleType;

constexpr Color kInk{0.24f, 0.16f, 0.08f, 1};
constexpr Color kBuyFace{0.36f, 0.52f, 0.36f, 1};

// The cast is unchecked: the object must carry a RectTransform, as those made by UiObject do.
engine::RectTransform& Rect(GameObject* go) { return static_cast<engine::RectTransform&>(go->GetTransform()); }

// Size and position are set against the anchors the object is created with. Callers that need
// other anchors set them afterwards and then give the position again.
GameObject* UiObject(const std::string& name, Transform* parent, Vector2 size, Vector2 position = {}) {
  GameObject* go = engine::RectTransform::CreateObject(name, parent);
  Rect(go).SetSizeDelta(size);
  Rect(go).SetAnchoredPosition(position);
  return go;
}

// Adds a new Image on each call, sliced by default so that panels and buttons of different sizes
// can share a sprite's borders. A caller that wants the picture whole switches the type back, as
// the close button does.
engine::Image* Art(GameObject* go, const char* sprite, Color color = Color::White()) {
  auto* image = go->AddComponent<engine::Image>(engine::Resources::LoadSprite(sprite));
  image->SetType(engine::ImageType::Sliced);
  image->SetColor(color);
  return image;
}

// Adds a view and wires it to what the object already has. An Animator or Image added later is not
// picked up, and a later move does not change the place recorded here, so call this after the
// object is set up.
template <typename V>
V* WithRect(GameObject* go) {
  auto* view = go->AddComponent<V>();
  view->rectTransform = &Rect(go);
  if (auto* animator = go->GetComponent<engine::Animator>()) view->animator = animator;
  // Decided at compile time, so views without an image or initialColor field, such as the page and
  // container views, can use the same helper.
  if constexpr (std::is_base_of_v<framework::ImageView, V>) {
    if (auto* image = go->GetComponent<engine::Image>()) {
      view->image = image;
      // Copies the tint already given to the image, so Art with its colour has to come first.
      view->initialColor = image->GetColor();
    }
  }
  // Where a reset puts it back.
  view->InitialLocalPosition = go->GetTransform().LocalPosition();
  const auto anchored = Rect(go).AnchoredPosition();
  view->InitialAnchoredPosition = {anchored.x, anchored.y, 0};
  return view;
}

// An empty label that its owner fills later. The font size is the starting size and minSize the
// lower bound given to the fitter; the fitter is attached last because it needs the finished
// label.
framework::TextView* TextPart(const std::string& name, Transform* parent, Vector2 size, Vector2 position, int fontSize,
                              Color color, int minSize = 10) {
  GameObject* go = UiObject(name, parent, size, position);
  auto* view = WithRect<framework::TextView>(go);
  view->TargetText = Label(go, "", fontSize, color);
  view->InitialTextColor = color;
  framework::TextBoxFitter::Attach(*view->TargetText, minSize);
  return view;
}

// A scale-in of the object itself: the clips of the screen and its containers.
framework::ClipPtr ScaleClip(const std::string& name, float from, float length) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = length;
  // Both axes get the same two keys, so the object keeps its proportions. With from 0.6 and length
  // 0.25 the scale is 0.6 at the start, 0.8 at 0.125 s and 1 at the end. The empty path aims the
  // curve at the animated object itself.
  for (const char* axis : {"localScale.x", "localScale.y"})
    clip->curves.push_back({"", "Transform", axis, engine::CurveInterpolation::Linear, {{0, from}, {length, 1}}});
  return clip;
}

// The ButtonView is filled by hand here, sharing one Image between the clickable button, its
// target graphic and the view.
GameObject* BuildBuyButton(Transform* parent) {
  GameObject* go = UiObject("ShopBuyButton", parent, {124, 36});
  auto* view = go->AddComponent<ShopBuyButton>();
  auto* image = Art(go, "Sprites/UI/button_green", kBuyFace);
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  view->button = go->AddComponent<framework::ButtonView>();
  view->button->rectTransform = &Rect(go);
  view->button->image = image;
  // Has to equal the colour handed to Art above, or a return to the initial colour would change
  // the button's look.
  view->button->initialColor = kBuyFace;
  view->button->Button = button;
  // The listener keeps a raw pointer to the view. Both components sit on the same object, and the
  // capture relies on them sharing its lifetime.
  button->OnClick().AddListener([view] { view->OnClick(); });
  GameObject* panel = UiObject("PricePanel", &go->GetTransform(), {112, 28});
  view->pricePanel = &Rect(panel);
  // With centred anchors and pivot the text covers -25 to 55 of a panel that runs from -56 to 56,
  // which leaves 31 units free on the left of the price.
  view->priceText = TextPart("PriceText", &panel->GetTransform(), {80, 28}, {15, 0}, 20, Color::White());
  return go;
}

// Where a pack's goods sit: the crystal panel and the super-bundle places.
struct GoodsLayout {
  Vector2 crystalPanelPosition;
  float superBundleY = 0;
  // One place is made for each entry, in this order; an empty list makes none.
  std::vector<float> superBundleXs;
};

// Shared by the container and the view put into it, so the two fit each other. Its height is also
// the side of the crystal icon.
constexpr Vector2 kCrystalPanelSize{110, 36};
constexpr float kSuperBundleSize = 36;

// The part every pack shares: the card, its canvas group, the whole card as
// a button, the buy button's place and the places of the goods.
template <typename W>
W* PackBase(GameObject* go, const GoodsLayout& layout) {
  // W has to offer the fields filled below and OnClickBuyButton; there is no common base named
  // here, so a missing one shows up as a compile error.
  auto* widget = go->AddComponent<W>();
  auto* image = Art(go, "Sprites/Shop/pack_back");
  widget->canvasGroup = go->AddComponent<engine::CanvasGroup>();
  auto* overlap = go->AddComponent<engine::Button>();
  overlap->SetTargetGraphic(image);
  widget->overlapBuyButton = go->AddComponent<framework::ButtonView>();
  widget->overlapBuyButton->rectTransform = &Rect(go);
  widget->overlapBuyButton->image = image;
  widget->overlapBuyButton->Button = overlap;
  // A tap anywhere on the card leads to the same call as buying, so the card works even away from
  // the buy button.
  overlap->OnClick().AddListener([widget] { widget->OnClickBuyButton(); });
  GameObject* buy = UiObject("BuyButtonContainer", &go->GetTransform(), {124, 36});
  // Anchored to the bottom centre so the button keeps its distance from the lower edge whatever
  // the card's height. With a centred pivot, 24 up and 36 high put it 6 to 42 units above that
  // edge.
  Rect(buy).SetAnchors({0.5f, 0}, {0.5f, 0});
  Rect(buy).SetAnchoredPosition({0, 24});
  widget->buyButtonContainer = &buy->GetTransform();
  GameObject* crystals =
      UiObject("CrystalPanelContainer", &go->GetTransform(), kCrystalPanelSize, layout.crystalPanelPosition);
  widget->crystalPanelContainer = &crystals->GetTransform();
  for (std::size_t i = 0; i < layout.superBundleXs.size(); ++i) {
    GameObject* slot = UiObject("SuperBundleContainer" + std::to_string(i), &go->GetTransform(),
                                {kSuperBundleSize, kSuperBundleSize}, {layout.superBundleXs[i], layout.superBundleY});
    // The order of this list follows superBundleXs, left to right in the layouts below.
    widget->superBundleContainerViews.push_back(&slot->GetTransform());
  }
  shop_views::parts::Stretch(go);
  return widget;
}

// Wide tagged packs: crystals on the left, super bundles to their right.
const GoodsLayout kTagPackGoods{{-78, 10}, 10, {28, 72, 116}};
// Narrow packs: crystals on top, super bundles in a row under them; under
// a tag both rows sit lower.
const GoodsLayout kPackGoods{{0, 44}, 4, {-48, 0, 48}};
// Both rows lie 12 lower than in kPackGoods (44 to 32 and 4 to -8), so the distance between them
// stays 40.
const GoodsLayout kNarrowTagPackGoods{{0, 32}, -8, {-48, 0, 48}};
// No super bundle places: the loop in PackBase does not run and the widget's list stays empty.
const GoodsLayout kCrystalPackGoods{{0, 12}, 0, {}};

// The layout is a template argument so that each variant is a plain function taking only the
// parent, the form in which the builders are registered. It is passed by reference because a
// struct holding a filled vector cannot be a compile-time value; only the object's address is
// fixed, and its contents are read when the builder runs.
template <const GoodsLayout& Layout>
GameObject* BuildTagPack(Transform* parent) {
  // The starting size suits the wide pack; the narrow variant begins with it too and gets its room
  // from the stretch at the end of PackBase.
  GameObject* go = UiObject("DonationTagItemPackWidget", parent, {300, 100});
  auto* widget = PackBase<DonationTagItemPackWidget>(go, Layout);
  GameObject* tag = UiObject("Tag", &go->GetTransform(), {150, 26});
  Rect(tag).SetAnchors({0.5f, 1}, {0.5f, 1});
  // Measured from the card's top edge: with a centred pivot the 26 high tag reaches 9 units above
  // the edge and 17 below it.
  Rect(tag).SetAnchoredPosition({0, -4});
  Art(tag, "Sprites/Shop/tag_back");
  widget->tagText = TextPart("TagText", &tag->GetTransform(), {138, 22}, {}, 16, Color::White());
  return go;
}

GameObject* BuildPack(Transform* parent) {
  GameObject* go = UiObject("DonationItemPackWidget", parent, {146, 120});
  PackBase<DonationItemPackWidget>(go, kPackGoods);
  return go;
}

// A pack of crystals alone, with a background picture between the card and its goods.
GameObject* BuildCrystalPack(Transform* parent) {
  GameObject* go = UiObject("DonationCrystalItemPackWidget", parent, {146, 120});
  auto* widget = PackBase<DonationCrystalItemPackWidget>(go, kCrystalPackGoods);
  GameObject* back = UiObject("CrystalBackground", &go->GetTransform(), {}, {});
  shop_views::parts::Stretch(back, {12, 12});
  // Siblings are drawn in order, and PackBase has already added the button and crystal places.
  // Moving the background to the front of the list keeps it beneath them.
  back->GetTransform().SetSiblingIndex(0);
  // WithRect finds no Image yet, as Art adds it on the next line, so that line has to set the
  // view's image itself.
  widget->crystalBackgroundImage = WithRect<framework::ImageView>(back);
  widget->crystalBackgroundImage->image = Art(back, "Sprites/Shop/crystal_back_little");
  return go;
}

// A pack's crystals: the icon at the left, the count beside it. The view
// fills its container; the icon keeps its square.
GameObject* BuildCrystalItemView(Transform* parent) {
  namespace p = shop_views::parts;
  GameObject* go = UiObject("ShopCrystalItemView", parent, kCrystalPanelSize);
  auto* view = WithRect<shop_views::CrystalItemView>(go);
  GameObject* icon = UiObject("Icon", &go->GetTransform(), {kCrystalPanelSize.y, kCrystalPanelSize.y});
  Rect(icon).SetAnchors({0, 0.5f}, {0, 0.5f});
  // With anchor and pivot both at the left middle, position zero puts the icon's left edge on the
  // panel's left edge.
  Rect(icon).SetPivot({0, 0.5f});
  Rect(icon).SetAnchoredPosition({0, 0});
  view->image = icon->AddComponent<engine::Image>(nullptr);
  // The picture must not catch taps, since the whole card under it is a button.
  view->image->SetRaycastTarget(false);
  GameObject* counter = UiObject("Counter", &go->GetTransform(), {});
  Rect(counter).SetAnchors({0, 0}, {1, 1});
  // Starts 4 units after the 36 wide icon: in a 110 wide panel the count gets 70 units, and it
  // grows with the panel.
  Rect(counter).SetOffsetMin({kCrystalPanelSize.y + 4, 0});
  Rect(counter).SetOffsetMax({0, 0});
  // Centred: the compact counter pads a left- or right-aligned count.
  view->counterTextView = p::AddLabelView(counter, 24, engine::TextAnchor::MiddleCenter);
  return go;
}

// A pack's super bundle: the icon with its multiplier on the lower right.
GameObject* BuildSuperBundleItemView(Transform* parent) {
  namespace p = shop_views::parts;
  GameObject* go = UiObject("ShopSuperBundleItemView", parent, {kSuperBundleSize, kSuperBundleSize});
  auto* view = WithRect<ShopSuperBundleItemView>(go);
  view->image = go->AddComponent<engine::Image>(nullptr);
  view->image->SetRaycastTarget(false);
  // Measured from the lower right corner. With a centred pivot the 40 x 20 counter reaches 6 units
  // past the icon's right edge and 7 below its bottom, so it overlaps only part of the picture.
  GameObject* counter = p::UiObject("Counter", &go->GetTransform(), {40, 20}, {1, 0}, {-14, 3});
  view->counterTextView = p::AddLabelView(counter, 18, engine::TextAnchor::MiddleRight);
  return go;
}

DonationItemContainerView* Container(ShopDonationTabView* tab, T type, Vector2 size, Vector2 position) {
  GameObject* go =
      UiObject("Container_" + framework::EnumToString(type), &tab->SceneObject()->GetTransform(), size, position);
  // Added before WithRect, which hands it to the view; otherwise the container would have no
  // animator for its appearing clip.
  go->AddComponent<engine::Animator>();
  auto* view = WithRect<DonationItemContainerView>(go);
  // Tells the containers apart: the position in the tab's list follows the build order, while this
  // names the bundle type the container is for.
  view->DonationItemBundleType = type;
  tab->donationItemContainerViews.push_back(view);
  return view;
}

ShopDonationTabView* Tab(const std::string& name, Transform* parent, float x) {
  GameObject* go = UiObject(name, parent, {320, 500}, {x, -20});
  return WithRect<ShopDonationTabView>(go);
}

// Children are added from back to front: shade, background, close button, pages and, on top of
// all, the loading panel. Reordering them changes what covers what.
GameObject* BuildShopDonationView(Transform* parent) {
  GameObject* go = UiObject("ShopDonationView", parent, {360, 640});
  shop_views::parts::Stretch(go);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(40);
  go->AddComponent<engine::Animator>();
  auto* view = WithRect<ShopDonationView>(go);
  view->canvas = canvas;
  // Must match the sorting order set on the canvas above, as it is the value the view remembers as
  // its start.
  view->InitialSortingOrder = 40;
  Transform* t = &go->GetTransform();

  GameObject* shade = UiObject("Shade", t, {});
  shop_views::parts::Stretch(shade);
  // No sprite, just a flat black at 55 percent that dims what lies behind the screen.
  shade->AddComponent<engine::Image>(nullptr)->SetColor({0, 0, 0, 0.55f});

  GameObject* back = UiObject("Background", t, {340, 600});
  Art(back, "Sprites/UI/panel");
  view->backgroundImageView = WithRect<framework::ImageView>(back);
  view->titleTextView = TextPart("Title", &back->GetTransform(), {220, 40}, {0, 268}, 28, kInk);

  GameObject* close = UiObject("CloseButton", t, {40, 40}, {152, 282});
  auto* closeImage = Art(close, "Sprites/UI/close");
  // Undoes the slicing set by Art, so the icon is drawn as one picture.
  closeImage->SetType(engine::ImageType::Simple);
  auto* closeButton = close->AddComponent<engine::Button>();
  closeButton->SetTargetGraphic(closeImage);
  closeButton->OnClick().AddListener([view] { view->OnClickClose(); });
  // The button's image is already there, so the view takes both it and its colour.
  view->closeButtonView = WithRect<framework::ImageView>(close);

  // The pages sit side by side; paging moves the recommended one away.
  GameObject* pages = UiObject("Pages", t, {320, 520}, {0, -10});
  // Clips the pages to this 320 wide window, which hides a page that has been moved aside.
  pages->AddComponent<engine::RectMask2D>();
  view->recommendedTabView = Tab("RecommendedTab", &pages->GetTransform(), 0);
  // The two wide packs stand above a pair of narrow ones. Each of the pair is 146 wide at -77 and
  // 77, covering -150 to -4 and 4 to 150, so together they are as wide as the 300 unit packs.
  Container(view->recommendedTabView, T::most_popular_pack, {300, 100}, {0, 180});
  Container(view->recommendedTabView, T::best_offer_pack, {300, 100}, {0, 70});
  Container(view->recommendedTabView, T::little_crystal_pack, {146, 120}, {-77, -60});
  Container(view->recommendedTabView, T::normal_crystal_pack, {146, 120}, {77, -60});
  GameObject* more = UiObject("MoreButton", &view->recommendedTabView->SceneObject()->GetTransform(), {150, 40},
                              {0, -180});
  more->AddComponent<engine::Animator>();
  auto* moreImage = Art(more, "Sprites/UI/button_blue", {0.2f, 0.45f, 0.75f, 1});
  auto* moreButton = more->AddComponent<engine::Button>();
  moreButton->SetTargetGraphic(moreImage);
  moreButton->OnClick().AddListener([view] { view->OnClickMore(); });
  TextPart("Label", &more->GetTransform(), {120, 32}, {}, 24, Color::White())->SetText("\u00bb");
  // Kept apart from the pack containers: the button belongs to the page but has no bundle type.
  // Its Animator was added earlier so that the view has it.
  view->recommendedTabView->additionalContainerViews.push_back(WithRect<framework::ImageView>(more));

  // Starts to the left of the recommended page. A 320 wide page lies fully outside the equally
  // wide window once it is at least 320 away.
  view->moreTabView = Tab("MoreTab", &pages->GetTransform(), -ShopDonationView::PagedAwayX);
  const T moreTypes[] = {T::little_super_bundle_pack, T::normal_super_bundle_pack, T::big_super_bundle_pack,
                         T::grand_pack,         T::big_crystal_pack,         T::grand_crystal_pack};
  // Two columns filled row by row: index 3 goes to the right column of row 1 at y 10, index 4 to
  // the left column of row 2 at y -140. Rows are 150 apart and 140 high, leaving 10 between them.
  // The 6 must follow the length of moreTypes.
  for (int i = 0; i < 6; ++i)
    Container(view->moreTabView, moreTypes[i], {146, 140},
              {i % 2 == 0 ? -77.0f : 77.0f, 160.0f - 150.0f * static_cast<float>(i / 2)});

  GameObject* loading = UiObject("ConnectionLoading", t, {300, 130});
  Art(loading, "Sprites/UI/panel_dark");
  view->connectionLoadingView = WithRect<framework::ImageView>(loading);
  view->connectionLoadingTextView =
      TextPart("Text", &loading->GetTransform(), {272, 104}, {}, 18, Color::White(), 11);

  view->buyButtonPrefab = std::string(BuyButtonPrefab);
  // Values are template paths, which have to be registered by RegisterTemplates below. Keys that
  // need the same shape share a path, and only the grand pack takes the narrow tagged one.
  view->packWidgetPrefabs = {{"most_popular", std::string(TagPackPrefab)},
                             {"best_offer", std::string(TagPackPrefab)},
                             {"grand", std::string(NarrowTagPackPrefab)},
                             {"little_super_bundle", std::string(PackPrefab)},
                             {"super_bundle", std::string(PackPrefab)},
                             {"crystal", std::string(CrystalPackPrefab)}};
  view->crystalItemViewPrefab = std::string(CrystalItemViewPrefab);
  view->superBundleItemViewPrefab = std::string(SuperBundleItemViewPrefab);
  view->blankSprite = engine::Resources::LoadSprite("Sprites/blank");
  view->littleCrystalBackgroundSprite = engine::Resources::LoadSprite("Sprites/Shop/crystal_back_little");
  view->normalCrystalBackgroundSprite = engine::Resources::LoadSprite("Sprites/Shop/crystal_back_normal");
  view->bigCrystalBackgroundSprite = engine::Resources::LoadSprite("Sprites/Shop/crystal_back_big");
  view->grandCrystalBackgroundSprite = engine::Resources::LoadSprite("Sprites/Shop/crystal_back_grand");
  // The whole screen grows only slightly, from 0.92, while the containers start at 0.6 and so pop
  // in more visibly.
  view->appearingClip = ScaleClip("shop_appearing", 0.92f, 0.2f);
  view->recommendedContainerAppearingClip = ScaleClip("shop_container_appearing", 0.6f, 0.25f);
  view->moreAppearingClip = ScaleClip("shop_more_appearing", 0.96f, 0.2f);
  return go;
}

}  // namespace

// The two tagged packs are the same builder instantiated with different layouts; each needs its
// own path, since a path stands for one builder.
void RegisterTemplates() {
  engine::Templates::Register(std::string(ShopDonationViewPrefab), BuildShopDonationView);
  engine::Templates::Register(std::string(BuyButtonPrefab), BuildBuyButton);
  engine::Templates::Register(std::string(TagPackPrefab), BuildTagPack<kTagPackGoods>);
  engine::Templates::Register(std::string(NarrowTagPackPrefab), BuildTagPack<kNarrowTagPackGoods>);
  engine::Templates::Register(std::string(PackPrefab), BuildPack);
  engine::Templates::Register(std::string(CrystalPackPrefab), BuildCrystalPack);
  engine::Templates::Register(std::string(CrystalItemViewPrefab), BuildCrystalItemView);
  engine::Templates::Register(std::string(SuperBundleItemViewPrefab), BuildSuperBundleItemView);
}

}  // namespace shop_screen
