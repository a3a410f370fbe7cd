// The level widgets as the map builds them: the kind and picture chosen by
// the level's state, its button, number, stars and, on king levels, the
// crown with one slice per required resource; and the lock rule that gives
// each level of a zone its state.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "items/Inventory.h"
#include "items/Item.h"
#include "items/Player.h"
#include "MapSupport.h"
#include "meta/map/LevelWidgets.h"

namespace map_test {
namespace {

using map::BaseLevelWidget;

// Checks which widget a level gets and which levels are locked, mostly through tables of cases fed
// to parameterized tests. The widget cases build a Level by hand from a changed copy of the loaded
// level data, pass it to InstantiateLevelWidget and compare what comes back with the row. The
// crown tests look closer at the slices and counters for held against required amounts. The lock
// cases instead write done marks to the save and let CreateLevels work out the locks. The tests
// call LoadMap first, because the Zones, View and UI helpers reach into the running scene.
enum class Kind { Houseless, HouseExplore, HouseDone, KingExplore, KingDone };

// The fields up to timberHeld set up the level; those from kind on are what the widget must then
// show.
struct WidgetCase {
  const char* name;
  LevelType type;
  bool dummy, difficult, lockedByDone, done;
  int32_t stars;
  int32_t timberHeld;  // king levels ask for 40 Timber
  Kind kind;
  // Left empty, the sprite name is not compared at all, as for a locked house.
  std::string picture;  // the chip's sprite name, or the building's sprite
  bool pressable;
  bool numbered;
  int32_t starsShown, starsFull;
  // One of "empty", "collect" or "full"; a row without a crown also asserts that the widget has no
  // king helper.
  std::string crown;  // king levels
};

// GoogleTest prints the parameter through this operator, so a failure shows the case's name
// instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const WidgetCase& c) { return os << c.name; }

// Must stay above the table: objects in one source file are initialized in order of definition,
// and the rows build their picture names from this prefix.
const std::string kChip = "Zones/level_icon_chip";

// HousePlaceholder is both dummy and done and still expects the explore widget, so the placeholder
// flag wins over done. The king rows differ by the Timber held against the 40 required: 15 gives
// the "collect" crown and no press, 40 gives "full" and a pressable button.
const WidgetCase kWidgetCases[] = {
    {"HouselessPlaceholder", LevelType::Houseless, true, false, false, false, 0, 0, Kind::Houseless, kChip + "_dummy",
     false, false, 0, 0, ""},
    {"HouselessLocked", LevelType::Houseless, false, false, true, false, 0, 0, Kind::Houseless, kChip + "_locked",
     false, true, 0, 0, ""},
    {"HouselessLockedDifficult", LevelType::Houseless, false, true, true, false, 0, 0, Kind::Houseless,
     kChip + "_locked_difficult", false, true, 0, 0, ""},
    {"HouselessOpen", LevelType::Houseless, false, false, false, false, 0, 0, Kind::Houseless, kChip + "_unlocked",
     true, true, 3, 0, ""},
    {"HouselessOpenDifficult", LevelType::Houseless, false, true, false, false, 0, 0, Kind::Houseless,
     kChip + "_unlocked_difficult", true, true, 3, 0, ""},
    {"HouselessDoneTwoStars", LevelType::Houseless, false, false, false, true, 2, 0, Kind::Houseless,
     kChip + "_done", true, true, 3, 2, ""},
    {"HouselessDoneDifficult", LevelType::Houseless, false, true, false, true, 3, 0, Kind::Houseless,
     kChip + "_done_difficult", true, true, 3, 3, ""},
    {"PlotOpen", LevelType::Plot, false, false, false, false, 0, 0, Kind::Houseless, kChip + "_unlocked", true, true,
     3, 0, ""},
    {"HouseLocked", LevelType::House, false, false, true, false, 0, 0, Kind::HouseExplore, "", false, true, 0, 0, ""},
    {"HouseOpen", LevelType::House, false, false, false, false, 0, 0, Kind::HouseExplore, "Sprites/house_bakery", true,
     true, 0, 0, ""},
    {"HousePlaceholder", LevelType::House, true, false, false, true, 0, 0, Kind::HouseExplore, "", false, false, 0, 0,
     ""},
    {"HouseDone", LevelType::House, false, false, false, true, 3, 0, Kind::HouseDone, "Sprites/house_bakery", true,
     false, 3, 3, ""},
    // The previous level not done: the empty crown, resources or not.
    {"KingLockedByDone", LevelType::King, false, false, true, false, 0, 0, Kind::KingExplore, "", false, false, 0, 0,
     "empty"},
    {"KingShortOfResources", LevelType::King, false, false, false, false, 0, 15, Kind::KingExplore, "", false, false,
     0, 0, "collect"},
    {"KingWithResources", LevelType::King, false, false, false, false, 0, 40, Kind::KingExplore, "Sprites/king_tower",
     true, false, 0, 0, "full"},
    {"KingDone", LevelType::King, false, false, false, true, 3, 40, Kind::KingDone, "Sprites/king_tower", true, false,
     0, 0, "full"},
};

// A dynamic_cast also accepts classes derived from the one named, so this tests for the kind or a
// subtype of it.
bool IsKind(BaseLevelWidget& w, Kind kind) {
  switch (kind) {
    case Kind::Houseless: return dynamic_cast<map::HouselessLevel*>(&w) != nullptr;
    case Kind::HouseExplore: return dynamic_cast<map::HouseExploreLevel*>(&w) != nullptr;
    case Kind::HouseDone: return dynamic_cast<map::HouseDoneLevel*>(&w) != nullptr;
    case Kind::KingExplore: return dynamic_cast<map::KingExploreLevel*>(&w) != nullptr;
    case Kind::KingDone: return dynamic_cast<map::KingDoneLevel*>(&w) != nullptr;
  }
  return false;
}

// Returns null for a widget that is not a king's. ChosenByLevelState relies on that to tell kings
// from the rest, while the crown test dereferences the result directly and so must pass a king
// level.
map::KingLevelHelper* KingHelper(BaseLevelWidget& w) {
  if (auto* k = dynamic_cast<map::KingExploreLevel*>(&w)) return k->kingLevelHelper.Get();
  if (auto* k = dynamic_cast<map::KingDoneLevel*>(&w)) return k->kingLevelHelper.Get();
  return nullptr;
}

// The inventory key for Timber, looked up by name; amounts stored under it are expected to count
// towards a ShapeType::Timber requirement.
ItemSubtype Timber() { return ItemUtils::DefineItemSubtype(ItemType::Resource, std::string("Timber")); }

class LevelWidgetTest : public MapTest, public ::testing::WithParamInterface<WidgetCase> {
 protected:
  // A level of zone 0 (a king's slot for king levels) in the case's state.
  std::shared_ptr<Level> MakeLevel(const WidgetCase& c) {
    // The id picks which loaded level supplies the remaining data; the type is overwritten below,
    // so a Plot case also starts from level 3.
    const int64_t id = c.type == LevelType::King ? 10 : c.type == LevelType::House ? 6 : 3;
    // A copy, since the flags set below would otherwise change the level data that ZoneManager
    // hands out to others.
    auto data = std::make_shared<LevelData>(*ZoneManager::GetInstance().GetLevelData(id));
    data->Type = c.type;
    data->IsDummy = c.dummy;
    data->IsDifficult = c.difficult;
    if (c.type == LevelType::King) data->KingReqiuredResourceData = LevelData::RequiredResourceData{ShapeType::Timber, 40};
    // Has to come before the CanUseItem call below, which reads this amount.
    Player::GetInstance().Inventory().SetItem(Timber(), c.timberHeld, false);
    // The short circuit matters: the requirement is filled in above for kings only, so it must not
    // be dereferenced for other types. With 15 of 40 Timber the condition lock is set, with 40 it
    // is not, and a king already locked by the previous level never gets it.
    const bool lockedByCondition =
        c.type == LevelType::King && !c.lockedByDone && !Player::GetInstance().Inventory().CanUseItem(*data->KingReqiuredResourceData);
    return std::make_shared<Level>(0, data, c.lockedByDone, lockedByCondition, c.done, 0, c.stars);
  }
};

TEST_P(LevelWidgetTest, ChosenByLevelState) {
  const WidgetCase& c = GetParam();
  // Needed before Zones(), which dereferences the UI root, and that is null until the scene has
  // started.
  LoadMap();
  BaseLevelWidget* widget = Zones().InstantiateLevelWidget(MakeLevel(c), false, std::nullopt);
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(IsKind(*widget, c.kind));
  // Assertions that stop the test guard the pointers used afterwards; the other checks carry on,
  // so one run reports each mismatch of a case.
  ASSERT_TRUE(widget->Button);
  EXPECT_EQ(widget->Button->Interactable(), c.pressable);
  if (!c.picture.empty()) {
    EXPECT_EQ(widget->SpriteName(), c.picture);
  }
  // A building not yet reachable shows nothing of its own picture.
  if (c.kind == Kind::HouseExplore || c.kind == Kind::KingExplore) {
    EXPECT_EQ(widget->image->Enabled(), c.pressable);
  }
  // An unnumbered level must have no number text at all, not merely a blank one.
  EXPECT_EQ(widget->NumberText() != nullptr, c.numbered);
  if (c.numbered) {
    EXPECT_EQ(widget->NumberText()->Text(), std::to_string(widget->GetLevel()->Number()));
  }
  // A widget without stars, or without a panel for them, counts as 0 shown and 0 full. A done chip
  // with two stars gives 3 shown and 2 full.
  auto* starry = dynamic_cast<map::BaseStarryLevelWidget*>(widget);
  const int32_t shown = starry && starry->GetStarsPanel() ? starry->GetStarsPanel()->ShownCount() : 0;
  const int32_t full = starry && starry->GetStarsPanel() ? starry->GetStarsPanel()->FullCount() : 0;
  EXPECT_EQ(shown, c.starsShown);
  EXPECT_EQ(full, c.starsFull);
  if (auto* helper = KingHelper(*widget)) {
    EXPECT_EQ(helper->CrownKind(), c.crown);
  } else {
    EXPECT_TRUE(c.crown.empty());
  }
}

// The case name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Levels, LevelWidgetTest, ::testing::ValuesIn(kWidgetCases),
                         [](const ::testing::TestParamInfo<WidgetCase>& info) { return std::string(info.param.name); });

class LevelWidgetFontTest : public MapTest {};

// The open and locked chips are the ones the scene itself built from a save with nothing done;
// only the placeholder is made by hand.
TEST_F(LevelWidgetFontTest, LockedChipsTakeTheGreyFontAndTheGlowLeavesPlaceholders) {
  LoadMap();
  auto& host = *UI();
  // Level 0 open, level 1 locked (nothing done yet).
  auto* open = dynamic_cast<map::HouselessLevel*>(View().GetLevelWidget(0));
  auto* locked = dynamic_cast<map::HouselessLevel*>(View().GetLevelWidget(1));
  ASSERT_TRUE(open && locked);
  // Fonts are compared by pointer, so the chip must use the host's own font object and not an
  // equal copy.
  EXPECT_EQ(open->NumberText()->Font.Get(), host.spriteFontHarvest.Get());
  EXPECT_EQ(locked->NumberText()->Font.Get(), host.spriteFontHarvestGray.Get());
  EXPECT_TRUE(open->glowView->ActiveSelf());

  auto data = std::make_shared<LevelData>(*ZoneManager::GetInstance().GetLevelData(3));
  data->IsDummy = true;
  auto* dummy = dynamic_cast<map::HouselessLevel*>(
      Zones().InstantiateLevelWidget(std::make_shared<Level>(0, data, false, false, false, 0, 0), false, std::nullopt));
  ASSERT_NE(dummy, nullptr);
  EXPECT_FALSE(dummy->glowView->ActiveSelf());
}

class KingCrownTest : public MapTest {};

TEST_F(KingCrownTest, OneSliceBetweenTheMarginsFilledByWhatIsHeld) {
  LoadMap();
  Player::GetInstance().Inventory().SetItem(Timber(), 15, false);
  auto data = std::make_shared<LevelData>(*ZoneManager::GetInstance().GetLevelData(10));
  data->KingReqiuredResourceData = LevelData::RequiredResourceData{ShapeType::Timber, 40};
  // The lock by condition is passed as true by hand, matching the 15 held of 40 required; that is
  // the state in which the collecting crown appears.
  auto* widget = Zones().InstantiateLevelWidget(std::make_shared<Level>(0, data, false, true, false, 0, 0), false,
                                                std::nullopt);
  ASSERT_NE(widget, nullptr);
  auto* panel = KingHelper(*widget)->CollectPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->progressPanel->ChildCount(), 1);
  auto* slice = panel->progressPanel->GetChild(0)->GetGameObject().GetComponent<map::KingCrownEmptyProgress>();
  ASSERT_NE(slice, nullptr);
  // The margins are 0.1 on either side here, and a single resource takes the whole span between
  // them.
  EXPECT_FLOAT_EQ(slice->FillMinX(), 0.1f);
  EXPECT_FLOAT_EQ(slice->FillMaxX(), 0.9f);
  EXPECT_FLOAT_EQ(slice->Progress(), 15.0f / 40.0f);
  EXPECT_FLOAT_EQ(slice->progressImageView->FillAmount(), 15.0f / 40.0f);
  // The slice shows the filled part of its span: 0.1 to 0.1 + 0.8 x 15/40.
  auto& rt = static_cast<engine::RectTransform&>(slice->GetTransform());
  EXPECT_FLOAT_EQ(rt.AnchorMin().x, 0.1f);
  // 15/40 is 0.375, so the right anchor lands at 0.1 + 0.8 x 0.375 = 0.4.
  EXPECT_FLOAT_EQ(rt.AnchorMax().x, 0.1f + 0.8f * 15.0f / 40.0f);
  EXPECT_EQ(slice->progressImageView->GetColor(), map::KingCrownEmptyProgressPanel::ShapeTypeToColor(ShapeType::Timber));
  ASSERT_EQ(panel->shapesPanel->ChildCount(), 1);
  auto* shape = panel->shapesPanel->GetChild(0)->GetGameObject().GetComponent<map::KingCollectShapeView>();
  ASSERT_NE(shape, nullptr);
  // The counter shows what is still missing, 40 - 15, not what is held.
  EXPECT_EQ(shape->counterTextView->Text(), "25");
  EXPECT_FALSE(shape->doneView->ActiveSelf());
}

TEST_F(KingCrownTest, EverySliceItsShareAndTheDoneMarkOnceNothingIsMissing) {
  LoadMap();
  auto& inventory = Player::GetInstance().Inventory();
  // More than the 40 required, to show that progress stops at 1 instead of reaching 50/40 = 1.25.
  inventory.SetItem(Timber(), 50, false);
  inventory.SetItem(ItemUtils::DefineItemSubtype(ItemType::Resource, std::string("Water")), 0, false);
  // Made straight from its template, without a level widget, so that the margins can be changed
  // before Init runs.
  auto* panel = engine::Templates::Instantiate<map::KingCrownEmptyProgressPanel>(map::MapTemplates::CrownCollect,
                                                                                  &View().GetTransform());
  ASSERT_NE(panel, nullptr);
  // Set before Init, which lays out the slices. The span runs from 0.2 to 1.0, and two resources
  // get 0.4 each: 0.2 to 0.6 and 0.6 to 1.0. The shares are equal although the amounts, 40 and 10,
  // are not.
  panel->progressPanelFillLeftPan = 0.2f;
  panel->progressPanelFillRightPan = 0.0f;
  panel->Init({{ShapeType::Timber, 40}, {ShapeType::Water, 10}}, inventory);
  ASSERT_EQ(panel->progressPanel->ChildCount(), 2);
  // Slices follow the order of the requirements given to Init: 0 is Timber, 1 is Water.
  auto slice = [&](int i) {
    return panel->progressPanel->GetChild(i)->GetGameObject().GetComponent<map::KingCrownEmptyProgress>();
  };
  EXPECT_FLOAT_EQ(slice(0)->FillMinX(), 0.2f);
  EXPECT_FLOAT_EQ(slice(0)->FillMaxX(), 0.6f);
  EXPECT_FLOAT_EQ(slice(1)->FillMinX(), 0.6f);
  EXPECT_FLOAT_EQ(slice(1)->FillMaxX(), 1.0f);
  EXPECT_FLOAT_EQ(slice(0)->Progress(), 1.0f);
  EXPECT_FLOAT_EQ(slice(1)->Progress(), 0.0f);
  auto shape = [&](int i) {
    return panel->shapesPanel->GetChild(i)->GetGameObject().GetComponent<map::KingCollectShapeView>();
  };
  EXPECT_TRUE(shape(0)->doneView->ActiveSelf());
  EXPECT_FALSE(shape(0)->counterTextView->SceneObject()->ActiveSelf());  // nothing missing: no count
  EXPECT_FALSE(shape(1)->doneView->ActiveSelf());
  EXPECT_EQ(shape(1)->counterTextView->Text(), "10");
  EXPECT_EQ(shape(1)->counterTextOutline->EffectColor(),
            map::KingCrownEmptyProgressPanel::ShapeTypeToColor(ShapeType::Water));
  // A shape outside the colour table is black.
  EXPECT_EQ(map::KingCrownEmptyProgressPanel::ShapeTypeToColor(ShapeType::Lego), (engine::Color{0, 0, 0, 1}));
}

// ---- the lock rule

struct LockCase {
  const char* name;
  std::vector<int64_t> done;
  std::vector<int64_t> dummies;
  // Levels of that range not listed here must come out unlocked, so a row states both sides.
  std::vector<int64_t> locked;  // of levels 0 to 5
};

std::ostream& operator<<(std::ostream& os, const LockCase& c) { return os << c.name; }

// In the gap case levels 0 and 2 are done: 1 is open because 0 is done, 2 is locked although done
// itself because 1 is not, 3 is open after 2, and 4 and 5 are locked. With 0 done and 1 a
// placeholder, level 2 looks back to 0 and is open, while 3 is locked behind 2.
const LockCase kLockCases[] = {
    {"NothingDone", {}, {}, {1, 2, 3, 4, 5}},
    {"FirstTwoDone", {0, 1}, {}, {3, 4, 5}},
    {"AGapLocksWhatFollowsIt", {0, 2}, {}, {2, 4, 5}},
    // A placeholder is passed over: the level after it looks at the last real one.
    {"PlaceholderAfterADoneLevel", {0}, {1}, {3, 4, 5}},
    {"PlaceholderAfterAnOpenLevel", {}, {1}, {1, 2, 3, 4, 5}},
};

class LockRuleTest : public MapTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockRuleTest, LockedExactlyWhenTheLastRealLevelBeforeIsNotDone) {
  const LockCase& c = GetParam();
  LoadMap();
  // Copying the zone still shares its level objects, so the loop below copies each level before
  // changing its placeholder flag.
  auto zone = std::make_shared<ZoneData>(*ZoneManager::GetInstance().GetZone(0, true)->Data());
  std::vector<std::shared_ptr<LevelData>> levels;
  for (const auto& data : *zone->LevelsData) {
    auto copy = std::make_shared<LevelData>(*data);
    copy->IsDummy = std::find(c.dummies.begin(), c.dummies.end(), copy->Id) != c.dummies.end();
    levels.push_back(copy);
  }
  zone->LevelsData = levels;
  // The marks go into the save after the map has loaded but before CreateLevels, so they affect
  // the levels made here and not the map on screen.
  for (int64_t id : c.done) MarkDone(0, {id});
  const auto made = Zones().CreateLevels(*zone);
  for (int64_t id = 0; id <= 5; ++id) {
    const bool locked = std::find(c.locked.begin(), c.locked.end(), id) != c.locked.end();
    EXPECT_EQ(made.at(id)->IsLockedByDone(), locked) << "level " << id;
  }
  // Level 0 has no level before it to wait for, whatever the row says.
  EXPECT_FALSE(made.at(0)->IsLockedByDone()) << "the first level of a zone is never locked";
}

INSTANTIATE_TEST_SUITE_P(Zone, LockRuleTest, ::testing::ValuesIn(kLockCases),
                         [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace map_test
