/*
 * Builds the map's UI objects in code and registers each builder under a template path, so an
 * object tree comes into being when its path is instantiated. RegisterAll is the way in: it passes
 * through the Define functions, and they hand their lambdas to DefineUI, which makes the root
 * rectangle and lets the lambda fill it. The shared helpers add pictures, containers and views,
 * and store child pointers in the view's fields. Templates refer to one another by path only, so
 * the order of registration is free, but RegisterAll has to run before any of these paths is
 * looked up.
 */
#include "meta/map/MapTemplates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/layout/Layout.h"
#include "framework/views/ViewTemplates.h"
#include "meta/map/LevelWidgets.h"
#include "meta/map/ZoneMap.h"

namespace map {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using namespace framework::layout;

// Raycasts are switched off so that a decorative picture doesn't take clicks meant for a button
// around or beneath it. A null sprite gives an image with no sprite, as the star, plot and shape
// templates use.
engine::Image* Picture(GameObject& go, const char* sprite) {
  auto* image = go.AddComponent<engine::Image>(sprite ? engine::Resources::LoadSprite(sprite) : nullptr);
  image->SetRaycastTarget(false);
  return image;
}

// Adds the view and records the object's present position and scale as its initial values.
// Whatever places the root must therefore come before this call; a later move would leave the
// recorded values behind.
template <typename V>
V* AddView(GameObject& go) {
  auto* view = go.AddComponent<V>();
  view->InitialLocalPosition = go.GetTransform().LocalPosition();
  view->InitialLocalScale = go.GetTransform().LocalScale();
  // Chosen at compile time, because only views derived from RectTransformView have these two
  // fields.
  if constexpr (std::is_base_of_v<framework::RectTransformView, V>) {
    view->rectTransform = &RectOf(go);
    const Vector2 at = RectOf(go).AnchoredPosition();
    view->InitialAnchoredPosition = {at.x, at.y, 0};
  }
  return view;
}

// A screen-space template: its root is a rectangle under the parent.
void DefineUI(const char* path, const char* name, std::function<void(GameObject* root)> build) {
  // The stored lambda keeps the name as a bare pointer and runs long after this call, so the name
  // must be a string that lives on, such as a literal. The builder is copied into the lambda and
  // runs anew for each object made.
  engine::Templates::Register(path, [name, build](engine::Transform* parent) {
    GameObject* root = RectTransform::CreateObject(name, parent);
    build(root);
    return root;
  });
}

// A row of cells centred in its box.
void Row(GameObject& go, Vector2 cell, float spacing) {
  // One fixed row makes further cells widen the row instead of wrapping. The panel's width should
  // suit the cells: three cells of 40 with spacing 2 take 3 * 40 + 2 * 2 = 124 of the 130 in
  // StarsPanel.
  auto* grid = go.AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize(cell);
  grid->SetSpacing({spacing, 0});
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
  grid->SetConstraintCount(1);
  grid->SetChildAlignment(4);
}

// The containers every level widget has, placed for a picture of that size.
void Containers(GameObject& root, BaseLevelWidget& widget, Vector2 size, float passingY) {
  // Only the quest, effect and chest boxes follow the picture's size. For a 190 by 190 house the
  // quest box is centred at y 190 * 0.5 + 30 = 125, above the upper edge at 95, and the chest box
  // at (76, 76), near the upper right corner. The passing box's height is the caller's choice,
  // since houses have it below the picture and kings above.
  engine::Transform* t = &root.GetTransform();
  widget.numberContainerView = &Box("NumberContainer", t, Size{80, 50}, At{0, 2})->GetTransform();
  widget.passingContainerView = &Box("PassingContainer", t, Size{130, 44}, At{0, passingY})->GetTransform();
  widget.questContainerView = &Box("QuestContainer", t, Size{60, 60}, At{0, size.y * 0.5f + 30})->GetTransform();
  widget.effectContainerView = &Box("EffectContainer", t, Size(size), At{0, 0})->GetTransform();
  widget.chestContainerView = &Box("ChestContainer", t, Size{56, 56}, At{size.x * 0.4f, size.y * 0.4f})->GetTransform();
}

// The widget's own picture and button on its root.
template <typename W>
W* WidgetRoot(GameObject* root, Vector2 size) {
  RectOf(*root).SetSizeDelta(size);
  // Added directly and not through Picture, which would turn off the raycasts this image needs as
  // the button's target.
  auto* image = root->AddComponent<engine::Image>();
  auto* button = root->AddComponent<framework::EventfulButton>();
  button->SetTargetGraphic(image);
  // Comes after the size is set, so the view's initial values are read from a root that is already
  // laid out.
  auto* widget = AddView<W>(*root);
  widget->image = image;
  widget->Button = button;
  widget->animator = root->AddComponent<engine::Animator>();
  return widget;
}

// The fenced plot a building rises on: seen while the building is not.
void AddSite(GameObject& root, Vector2 size) {
  // For a 190 by 190 house this gives a plot of 133 by 133 centred 57 below the middle.
  Picture(*Box("Site", &root.GetTransform(), Size{size.x * 0.7f, size.y * 0.7f}, At{0, -size.y * 0.3f}),
          "Sprites/Map/building_site");
}

// Lays a clickable glow, a fifth larger than the widget, over it: 228 by 228 for a house. The glow
// has its own button, separate from the one WidgetRoot puts on the root.
void AddExploreGlow(BaseBuildExploreLevel& widget, GameObject& root, Vector2 size) {
  GameObject* glow = Box("ExploreView", &root.GetTransform(), Size{size.x * 1.2f, size.y * 1.2f}, At{0, 0});
  auto* image = Picture(*glow, "Sprites/Map/glow");
  // Picture turned raycasts off, and without them the glow's button would get no clicks.
  image->SetRaycastTarget(true);
  auto* button = glow->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  auto* view = AddView<LevelExploreView>(*glow);
  view->image = image;
  view->Button = button;
  // The listener holds a bare pointer to the view. That works because the button and the view sit
  // on the same object and go together.
  button->OnClick().AddListener([view] { view->OnClick(); });
  widget.exploreView = view;
}

// Call it after Containers: it copies widget.passingContainerView, which is still unset before
// that. The crown templates are passed on as paths, to be instantiated later.
KingLevelHelper* AddKingHelper(GameObject& root, BaseLevelWidget& widget) {
  auto* helper = root.AddComponent<KingLevelHelper>();
  helper->passingCollectContainerView = widget.passingContainerView;
  helper->collectPanelTemplate = MapTemplates::CrownCollect;
  helper->fullCrownTemplate = MapTemplates::CrownFull;
  helper->emptyCrownTemplate = MapTemplates::CrownEmpty;
  return helper;
}

// Picture sizes of the three kinds of widget. The site, the glow and several containers are
// derived from them, so changing one moves those parts too, while the passing heights given to
// Containers are separate numbers to adjust by hand.
constexpr Vector2 kChip{112, 112};
constexpr Vector2 kHouse{190, 190};
constexpr Vector2 kKing{170, 170};

void DefineWidgets() {
  DefineUI(MapTemplates::Houseless, "HouselessLevel", [](GameObject* root) {
    auto* widget = WidgetRoot<HouselessLevel>(root, kChip);
    // A small box that marks a point: the plot's content is centred on it and brings its own size.
    widget->plotContainerView = &Box("PlotContainer", &root->GetTransform(), Size{10, 10}, At{0, 0})->GetTransform();
    GameObject* glow = Box("Glow", &root->GetTransform(), Size{150, 150}, At{0, 0});
    Picture(*glow, "Sprites/Map/glow")->SetColor({1, 1, 1, 0.6f});
    widget->glowView = glow;
    Containers(*root, *widget, kChip, -62);
  });
  DefineUI(MapTemplates::HouseExplore, "HouseExploreLevel", [](GameObject* root) {
    auto* widget = WidgetRoot<HouseExploreLevel>(root, kHouse);
    AddSite(*root, kHouse);
    AddExploreGlow(*widget, *root, kHouse);
    Containers(*root, *widget, kHouse, -100);
    // Containers puts the number at y 2, in the middle of the picture. Here it moves to -104,
    // below the picture's lower edge at -95, clear of the explore glow's centre. The cast holds
    // because Box makes rectangles.
    static_cast<RectTransform*>(widget->numberContainerView.Get())->SetAnchoredPosition({0, -104});
  });
  DefineUI(MapTemplates::HouseDone, "HouseDoneLevel", [](GameObject* root) {
    auto* widget = WidgetRoot<HouseDoneLevel>(root, kHouse);
    Containers(*root, *widget, kHouse, -100);
  });
  DefineUI(MapTemplates::KingExplore, "KingExploreLevel", [](GameObject* root) {
    auto* widget = WidgetRoot<KingExploreLevel>(root, kKing);
    AddSite(*root, kKing);
    AddExploreGlow(*widget, *root, kKing);
    Containers(*root, *widget, kKing, 100);
    // Last on purpose, since the helper takes over the passing container that Containers has just
    // made.
    widget->kingLevelHelper = AddKingHelper(*root, *widget);
  });
  DefineUI(MapTemplates::KingDone, "KingDoneLevel", [](GameObject* root) {
    auto* widget = WidgetRoot<KingDoneLevel>(root, kKing);
    Containers(*root, *widget, kKing, 100);
    widget->kingLevelHelper = AddKingHelper(*root, *widget);
  });
}

void DefineParts() {
  DefineUI(MapTemplates::StarsPanel, "StarsPanel", [](GameObject* root) {
    RectOf(*root).SetSizeDelta({130, 44});
    Row(*root, {40, 40}, 2);
    AddView<StarsPanel>(*root);
  });
  DefineUI(MapTemplates::HouseStarsPanel, "HouseStarsPanel", [](GameObject* root) {
    RectOf(*root).SetSizeDelta({160, 52});
    Row(*root, {50, 50}, 4);
    AddView<StarsPanel>(*root);
  });
  DefineUI(MapTemplates::Star, "Star", [](GameObject* root) {
    RectOf(*root).SetSizeDelta({40, 40});
    Picture(*root, nullptr);
  });
  DefineUI(MapTemplates::LevelNumber, "LevelNumber", [](GameObject* root) {
    RectOf(*root).SetSizeDelta({80, 50});
    auto* text = AddView<framework::SpriteText>(*root);
    text->SetFontScale(0.9f);
    text->pixelSpacing = -14;
  });
  DefineUI(MapTemplates::PlotImage, "PlotImage", [](GameObject* root) {
    RectOf(*root).SetSizeDelta({128, 128});
    Picture(*root, nullptr);
  });
  DefineUI(MapTemplates::CrownFull, "CrownFull", [](GameObject* root) {
    RectOf(*root).SetSizeDelta({96, 96});
    Picture(*root, "Sprites/Map/crown_full");
  });
  DefineUI(MapTemplates::CrownEmpty, "CrownEmpty", [](GameObject* root) {
    RectOf(*root).SetSizeDelta({96, 96});
    Picture(*root, "Sprites/Map/crown_empty");
  });
  DefineUI(MapTemplates::CrownCollect, "CrownCollect", [](GameObject* root) {
    RectOf(*root).SetSizeDelta({96, 96});
    Picture(*root, "Sprites/Map/crown_empty");
    auto* panel = AddView<KingCrownEmptyProgressPanel>(*root);
    panel->progressPanelFillLeftPan = 0.1f;
    panel->progressPanelFillRightPan = 0.1f;
    // The panel gets paths for its slices and shapes and two empty containers to hold them, so
    // this template contains neither.
    panel->crownSliceTemplate = MapTemplates::CrownSlice;
    panel->shapeCounterTemplate = MapTemplates::CrownShape;
    panel->progressPanel = &Fill("ProgressPanel", &root->GetTransform())->GetTransform();
    GameObject* shapes = Box("ShapesPanel", &root->GetTransform(), Size{140, 56}, At{0, -62});
    Row(*shapes, {56, 56}, 4);
    panel->shapesPanel = &shapes->GetTransform();
  });
  DefineUI(MapTemplates::CrownSlice, "CrownSlice", [](GameObject* root) {
    // Anchors at the parent's corners with a zero size difference make the slice exactly as large
    // as the panel it is put into. The mask then clips the progress picture to that rectangle.
    RectOf(*root).SetAnchors({0, 0}, {1, 1});
    RectOf(*root).SetSizeDelta({0, 0});
    root->AddComponent<engine::RectMask2D>();
    auto* slice = AddView<KingCrownEmptyProgress>(*root);
    slice->progressImageView = Picture(*Fill("Progress", &root->GetTransform()), "Sprites/Map/crown_slice");
  });
  DefineUI(MapTemplates::CrownShape, "CrownShape", [](GameObject* root) {
    RectOf(*root).SetSizeDelta({56, 56});
    auto* view = AddView<KingCollectShapeView>(*root);
    view->image = Picture(*root, nullptr);
    GameObject* counter = Box("Counter", &root->GetTransform(), Size{60, 30}, At{14, -16});
    auto* text = AddView<framework::TextView>(*counter);
    text->TargetText = framework::ViewTemplates::Label(counter, "", 24, Color::White());
    text->InitialTextColor = Color::White();
    view->counterTextOutline = counter->AddComponent<engine::Outline>();
    view->counterTextOutline->SetEffectDistance({2, -2});
    view->counterTextView = text;
    GameObject* done = Box("Done", &root->GetTransform(), Size{30, 30}, At{16, -16});
    Picture(*done, "Sprites/UI/check");
    // The check mark sits on almost the same spot as the counter, so it starts hidden and the two
    // don't show together at first.
    done->SetActive(false);
    view->doneView = done;
  });
}

// The view turns the guide by flipping the root's x scale, and the body hangs 92 to the left of
// the root. A flip thus mirrors the offset as well: the body stands left of its point when facing
// right, and right of it when facing left.
void DefineGuide(const char* path, const char* sprite) {
  DefineUI(path, "Guide", [sprite](GameObject* root) {
    RectOf(*root).SetSizeDelta({20, 20});
    AddView<ZoneMapGuideView>(*root);
    // Drawn facing right and standing beside the point it walks to.
    Picture(*Box("Body", &root->GetTransform(), Size{120, 120}, At{-92, 36}), sprite);
  });
}

// The ground repeats upwards in tiles of about this height.
constexpr float GroundTileHeight = MapTemplates::ValleyHeight / 2;

// The span doesn't own the slots and is read each time a map is built, so it must refer to arrays
// that last as long as the program, as the static ones in MapTemplates do. The width and scroll
// lengths are the valley's for all three maps.
void DefineZoneMap(const char* path, const char* name, const char* groundSprite, float height,
                   std::span<const Vector2> slots) {
  DefineUI(path, name, [groundSprite, height, slots](GameObject* root) {
    RectTransform& rt = RectOf(*root);
    // With anchor and pivot at the bottom centre the map's local y runs from 0 at its foot up to
    // its height, which is the space the slots are written in.
    rt.SetAnchors({0.5f, 0}, {0.5f, 0});
    rt.SetPivot({0.5f, 0});
    rt.SetSizeDelta({MapTemplates::ValleyWidth, height});
    auto* view = AddView<ZoneMapView>(*root);
    view->StartScrollLength = MapTemplates::ValleyStartScrollLength;
    view->EndScrollLength = MapTemplates::ValleyEndScrollLength;
    // Rounds to a whole number of tiles, at least two, then stretches them to fill the height
    // without a gap. The coast's 4760 / 1350 is about 3.5 and gives 4 tiles of 1190; the peaks'
    // 4600 / 1350 is about 3.4 and gives 3 tiles of about 1533.
    const int tiles = std::max(2, static_cast<int>(std::lround(height / GroundTileHeight)));
    const float tile = height / static_cast<float>(tiles);
    for (int i = 0; i < tiles; ++i) {
      GameObject* ground = Box("Ground" + std::to_string(i), &root->GetTransform(), Size{MapTemplates::ValleyWidth, tile}, At{0, tile * (static_cast<float>(i) + 0.5f)});
      RectOf(*ground).SetAnchors({0.5f, 0}, {0.5f, 0});
      Picture(*ground, groundSprite);
    }
    // The road from slot to slot.
    GameObject* road = Fill("Road", &root->GetTransform());
    for (std::size_t i = 0; i + 1 < slots.size(); ++i) {
      const Vector2 from = slots[i], to = slots[i + 1];
      const float length = std::hypot(to.x - from.x, to.y - from.y);
      // About one dot per 44 units, rounded down. Two slots at the same point give 0 dots, so the
      // loop is skipped and t is never divided by zero.
      const int dots = static_cast<int>(length / 44);
      for (int d = 1; d < dots; ++d) {
        const float t = static_cast<float>(d) / static_cast<float>(dots);
        // Keeps the road 60 clear of both slots. The valley's first stretch is about 330 long and
        // has 7 steps of about 47: the dots at 47 and 283 are dropped, and those at 94, 141, 189
        // and 236 stay.
        if (t * length < 60 || (1 - t) * length < 60) continue;
        GameObject* dot = Box("Dot", &road->GetTransform(), Size{20, 20}, At{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        RectOf(*dot).SetAnchors({0.5f, 0}, {0.5f, 0});
        Picture(*dot, "Sprites/Map/path_dot");
      }
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
      GameObject* slot = Box("Level" + std::to_string(i), &root->GetTransform(), Size{10, 10}, At(slots[i]));
      RectOf(*slot).SetAnchors({0.5f, 0}, {0.5f, 0});
      // The position in this list is the level's index in its zone, by which PutLevelWidget finds
      // the slot, so the slots must be listed in level order.
      view->levelContainers.push_back(&slot->GetTransform());
    }
  });
}

}  // namespace

// Only stores the builders; no object is made here. The guide paths have to match the ones
// ZoneMapView::InitGuide puts together from its prefix and the guide type's name.
void MapTemplates::RegisterAll() {
  DefineZoneMap(ValleyMap, "ZoneMapValley", "Sprites/Map/valley_ground", ValleyHeight, ValleySlots);
  DefineZoneMap(CoastMap, "ZoneMapCoast", "Sprites/Map/coast_ground", CoastHeight, CoastSlots);
  DefineZoneMap(PeaksMap, "ZoneMapPeaks", "Sprites/Map/peaks_ground", PeaksHeight, PeaksSlots);
  DefineWidgets();
  DefineParts();
  DefineGuide(GuideDicky, "Sprites/Map/guide_dicky");
  DefineGuide(GuideBalloon, "Sprites/Map/guide_balloon");
}

}  // namespace map
