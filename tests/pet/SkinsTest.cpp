// Skins: applying over a fake skeleton, the skin table, the skin store's new
// set and the unlock rule.

#include "content/ContentError.h"
#include "pet/PetSkinUnlockManager.h"
#include "pet/PetSkins.h"
#include "PetTestSupport.h"
#include "save/SaveManager.h"

namespace pet_test {
namespace {

// Adept sets offsets, hides a parent renderer and mirrors a part; Shaman names one part twice;
// Nobody is a type the enum lacks. Fields left out, such as the robe's sorting offset, exercise
// the defaults.
constexpr const char* kSkins = R"({"Collection": [
  {"Type": "NoSkin", "Nodes": []},
  {"Type": "Adept", "Nodes": [
    {"PartName": "Head", "SpriteName": "adept_hat", "OffsetX": 0.5, "OffsetY": -1, "SortingOrderOffset": 3},
    {"PartName": "Body", "SpriteName": "adept_robe", "DisableParentRenderer": true},
    {"PartName": "Tail", "SpriteName": "adept_tail", "Scale": 0.5, "MirrorX": true}]},
  {"Type": "Shaman", "Nodes": [
    {"PartName": "Head", "SpriteName": "first"},
    {"PartName": "Head", "SpriteName": "second", "MirrorY": true}]},
  {"Type": "Nobody", "Nodes": []}]})";

class SkinApplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table.Load(pet_content::ParseSkins(kSkins));
    helper.Init(view, table, sprites, frame);
  }
  // A member, so it is already capturing when SetUp loads the table and the unknown type is
  // logged.
  test_support::LogCapture log;
  FakePetView view;
  PetSkinTable table;
  NamingPetSpriteProvider sprites;
  // Holds end-of-frame work back until Flush, which lets a test look at the state before
  // completion.
  QueuedEndOfFrame frame;
  PetSkinHelper helper;
};

TEST_F(SkinApplyTest, NodesArePlacedSortedAndScaledInTheirContainers) {
  helper.ApplySkinOnPet(PetSkinType::Adept);
  auto& head = view.Part("Head");
  // Stops the test here if the hat is missing, since the next line indexes the children.
  ASSERT_EQ(head.Children.size(), 1u);
  const auto& hat = *head.Children[0];
  EXPECT_EQ(hat.Name, "adept_hat");
  EXPECT_EQ(hat.Sprite, (PetSprite{"Sprites/PetScene/Pet/Skins/pet_skin_Adept", "adept_hat"}));
  // Sorting is relative to the container: a node's offset is added to the order of the part it
  // hangs on.
  EXPECT_EQ(hat.SortingOrder, head.SortingOrder + 3);
  EXPECT_EQ(hat.LocalX, 0.5f);
  EXPECT_EQ(hat.LocalY, -1.0f);
  const auto& robe = *view.Part("Body").Children[0];
  EXPECT_EQ(robe.SortingOrder, view.Part("Body").SortingOrder + 1);  // the default offset
  EXPECT_FALSE(view.Part("Body").ParentRendererEnabled);
  const auto& tail = *view.Part("Tail").Children[0];
  // Scale 0.5 with MirrorX gives -0.5 on X and 0.5 on Y. Z stays at 1, so the scale is applied to
  // the two flat axes only.
  EXPECT_EQ(tail.ScaleX, -0.5f);
  EXPECT_EQ(tail.ScaleY, 0.5f);
  EXPECT_EQ(tail.ScaleZ, 1.0f);
}

TEST_F(SkinApplyTest, ASecondSkinClearsTheFirstEverywhereAndRestoresRenderers) {
  helper.ApplySkinOnPet(PetSkinType::Adept);
  // Adept dresses Head, Body and Tail, Shaman just the Head. Body and Tail can therefore only come
  // out bare if clearing covers all containers and not merely those the new skin uses.
  helper.ApplySkinOnPet(PetSkinType::Shaman);
  EXPECT_TRUE(view.Part("Body").Children.empty());
  EXPECT_TRUE(view.Part("Tail").Children.empty());
  EXPECT_TRUE(view.Part("Body").ParentRendererEnabled);
  // Two nodes of one part: only the later one.
  ASSERT_EQ(view.Part("Head").Children.size(), 1u);
  EXPECT_EQ(view.Part("Head").Children[0]->Name, "second");
  // No Scale is given, so the default 1 is mirrored to -1.
  EXPECT_EQ(view.Part("Head").Children[0]->ScaleY, -1.0f);
  // NoSkin has no nodes, so applying it does nothing but clear and turn the parent renderers back
  // on.
  helper.ApplySkinOnPet(PetSkinType::NoSkin);
  for (auto* part : view.skeleton.parts) {
    EXPECT_TRUE(part->Children.empty()) << part->Name;
    EXPECT_TRUE(part->ParentRendererEnabled) << part->Name;
  }
}

TEST_F(SkinApplyTest, CompletionComesAfterTheViewsReportAtTheEndOfTheFrame) {
  std::vector<std::string> order;
  // The text records the view's counter at the moment of the callback. "done at 1" therefore
  // proves that the view had its report first; "done at 0" would mean the reverse order.
  helper.ApplySkinOnPet(PetSkinType::NoSkin, [&] { order.push_back("done at " + std::to_string(view.skinApplied)); });
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(view.skinApplied, 0);
  frame.Flush();
  EXPECT_EQ(order, std::vector<std::string>{"done at 1"});
}

TEST_F(SkinApplyTest, UnknownSkinsAreSkippedAndFallBackToNoSkin) {
  EXPECT_TRUE(log.Contains("Skin type Nobody not found"));
  // Four entries were read and Nobody was dropped, which leaves three; one bad entry does not stop
  // the others from loading.
  EXPECT_EQ(table.Skins().size(), 3u);
  // Adept goes on first, so an empty Head afterwards shows that the fallback really ran and did
  // not just leave the view alone.
  helper.ApplySkinOnPet(PetSkinType::Adept);
  helper.ApplySkinOnPet(PetSkinType::TheKing);  // not loaded: NoSkin
  EXPECT_TRUE(view.Part("Head").Children.empty());
}

TEST_F(SkinApplyTest, AViewWithTwoContainersOfOneNameIsAContentFault) {
  FakePetView twice({"Head"});
  PetPartContainer other;
  other.Name = "Head";
  twice.skeleton.parts.push_back(&other);
  // Parts are looked up by name, so a repeated name would make the target of a node ambiguous;
  // Init has to run again to see the added part.
  EXPECT_THROW(twice.skeleton.Init(), std::invalid_argument);
}

// ---- the store and the unlock rule ------------------------------------------------------------------

class SkinStoreTest : public PetFixture {
 protected:
  PetSkinItemManager& Store() { return player->Inventory().PetSkinItemMngr(); }
};

TEST_F(SkinStoreTest, SavingGrantsMarkSkinsNewAndOtherWaysDoNot) {
  Store().AddItem(PetSkinType::Adept, 1, false);
  EXPECT_FALSE(Store().IsNew(PetSkinType::Adept));
  // SetItem leaves the skin unmarked even when asked to save; of the calls here, just AddItem with
  // true marks it.
  Store().SetItem(PetSkinType::Artist, 1, true);
  EXPECT_FALSE(Store().IsNew(PetSkinType::Artist));
  Store().AddItem(PetSkinType::Adept, 1, true);  // owned already: new again
  EXPECT_TRUE(Store().IsNew(PetSkinType::Adept));
  EXPECT_TRUE(player->HasNewPetSkin());
  const auto file = env->FilePlayer();
  // Artist is absent although it is owned: the file lists marked skins, not owned ones.
  EXPECT_EQ(*file.PlayerPetData->NewSkins, std::vector{PetSkinType::Adept});
  Store().TryRemoveFromNewSkinList(PetSkinType::Adept);
  EXPECT_FALSE(player->HasNewPetSkin());
  // Removing a single mark is written out at once, unlike ResetNewPeetSkins further down.
  EXPECT_TRUE(env->FilePlayer().PlayerPetData->NewSkins->empty());
}

TEST_F(SkinStoreTest, ALoadedSkinIsOwnedAndNotNew) {
  items_test::Record(*env->save).PetSkinsData.emplace();
  // Put straight into the record, past the store, so ownership can only come from loading.
  items_test::Record(*env->save).PetSkinsData->insert_or_assign(PetSkinType::Shaman, 1);
  // Without this the restarted process would read a file that lacks the skin.
  env->save->Save();
  RestartProcess();
  EXPECT_EQ(player->GetItemCount(PetSkinType::Shaman), 1);
  EXPECT_FALSE(player->HasNewPetSkin());
}

TEST_F(SkinStoreTest, ClearingTheNewSetWritesNothing) {
  Store().AddItem(PetSkinType::Adept, 1, true);
  player->ResetNewPeetSkins();
  EXPECT_FALSE(player->HasNewPetSkin());
  // The set in memory is empty while the file still lists Adept, so a later load must not expect
  // the reset to have been kept.
  EXPECT_EQ(env->FilePlayer().PlayerPetData->NewSkins->size(), 1u);
}

TEST_F(SkinStoreTest, TheShippedSkinsDressOnlyTheViewsParts) {
  auto collection = pet_content::ParseSkins(pet_content::LoadResourceText("pet_skins"));
  std::set<std::string> types;
  FakePetView view;
  for (const auto& skin : collection.Collection) {
    PetSkinType type{};
    EXPECT_TRUE(framework::TryParseEnum(skin.Type, type)) << skin.Type;
    // The second part of insert's result is false for a repeat, so a type listed twice fails here.
    EXPECT_TRUE(types.insert(skin.Type).second) << skin.Type;
    for (const auto& node : skin.Nodes) EXPECT_TRUE(view.skeleton.PartIdToContainer.contains(node.PartName));
  }
  // With no repeats and every name parsed, equal counts mean that each enum value has exactly one
  // entry.
  EXPECT_EQ(types.size(), framework::EnumValues<PetSkinType>().size());
}

TEST(PetSkinUnlocks, LevelFirstThenChestThenNone) {
  ChestsManager::ChestContentGroup group;
  group.AddEntry({Item(ItemType::PetSkin, "Shaman", 1), 5});
  group.AddEntry({Item(ItemType::PetSkin, "Artist", 1), 5});
  // An entry without a subtype that is not a skin; Init has to pass over it.
  group.AddEntry({Item(ItemType::Crystal, std::nullopt, 5), 5});
  PetSkinUnlockManager unlocks;
  // Artist is both in the chest and at level 30, which shows that the level wins. Shaman has level
  // 0 and so gets the chest constant, and TheKing, found in neither, gets 0.
  unlocks.Init({group}, [](PetSkinType skin) { return skin == PetSkinType::Artist ? int64_t{30} : int64_t{0}; });
  EXPECT_EQ(unlocks.GetSkinUnlockLevelNumber(PetSkinType::Artist), 30);
  EXPECT_EQ(unlocks.GetSkinUnlockLevelNumber(PetSkinType::Shaman), PetSkinUnlockManager::RewardBoxConstant);
  EXPECT_EQ(unlocks.GetSkinUnlockLevelNumber(PetSkinType::TheKing), 0);
  unlocks.TryAddEntry(PetSkinType::Shaman, 12);  // the first entry wins
  EXPECT_EQ(unlocks.GetSkinUnlockLevelNumber(PetSkinType::Shaman), PetSkinUnlockManager::RewardBoxConstant);
}

}  // namespace
}  // namespace pet_test
