/*
 * Tests how resources are found and loaded, how strings and bytes become streams, and how prefabs
 * are instantiated. Fake sprite and atlas loaders write each requested path to a shared list,
 * which shows what prefix a helper added. Text is read from a temporary folder that the fixture
 * makes the resource root and later swaps back. The prefab tests run on the engine fixture and
 * register their own template.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Templates.h"
#include "framework/utilities/Errors.h"
#include "framework/utilities/Utilities.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/GameTemplates.h"

namespace U = framework::Utilities;

namespace {
// Both fake loaders append to this one list. It lives as long as the process, so SetUp has to
// clear it or paths from an earlier test would show up in the comparison.
std::vector<std::string>& Asked() {
  static std::vector<std::string> asked;
  return asked;
}

struct FakeSprite {
  std::string name;
};
struct FakeAtlas {
  std::vector<FakeSprite> GetSprites() const { return {{"a"}, {"b"}}; }
  std::shared_ptr<FakeSprite> GetSprite(std::string_view name) const {
    if (name == "a") return std::make_shared<FakeSprite>(FakeSprite{"a"});
    return nullptr;
  }
};
}  // namespace

// A store that knows sprites and atlases at a few paths.
template <>
struct framework::Utilities::ResourceTraits<FakeSprite> {
  // Specializations must be declared in a namespace that encloses the template, so they stand
  // outside the unnamed namespace. They also have to come before the first use that would
  // instantiate the general form.
  static std::shared_ptr<FakeSprite> Load(std::string_view path) {
    Asked().emplace_back(path);
    return path == "Sprites/Inventory/pocket02" ? std::make_shared<FakeSprite>(FakeSprite{"pocket02"}) : nullptr;
  }
};
template <>
struct framework::Utilities::ResourceTraits<FakeAtlas> {
  static std::shared_ptr<FakeAtlas> Load(std::string_view path) {
    Asked().emplace_back(path);
    return path == "Sprites/chests" ? std::make_shared<FakeAtlas>() : nullptr;
  }
};

namespace {
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Asked().clear();
    folder.emplace("fw_resources_test");
    root = folder->Path();
    std::filesystem::create_directories(root / "Zones/zone0");
    std::ofstream(root / "Zones/zone0/Zone_Info.xml") << "<zone id=\"0\"/>";
    previous = engine::Resources::Root();
    engine::Resources::SetRoot(root);
  }
  void TearDown() override {
    // The root goes back to its old value before the folder is dropped, so the engine does not
    // point to a folder that is gone.
    engine::Resources::SetRoot(previous);
    folder.reset();
  }
  // Being optional lets the folder be created in SetUp and given up at a chosen moment in
  // TearDown.
  std::optional<test_support::TempFolder> folder;
  std::filesystem::path root, previous;
};
}  // namespace

TEST_F(ResourcesTest, PrefixesFollowTheKindOfResource) {
  auto sprite = U::LoadSprite<FakeSprite>("Inventory/pocket02");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->name, "pocket02");
  // LoadSprite puts "Sprites/" in front of its argument, but the atlas path here is taken as
  // given.
  auto fromAtlas = U::LoadSpriteFromAtlas<FakeAtlas>("a", "Sprites/chests");
  ASSERT_NE(fromAtlas, nullptr);
  EXPECT_EQ(U::LoadSpriteFromAtlas<FakeAtlas>("zzz", "Sprites/chests"), nullptr);
  EXPECT_EQ(U::LoadSpriteFromAtlas<FakeAtlas>("a", "Sprites/none"), nullptr);
  U::LoadResource<FakeSprite>("Raw/path");
  // The atlas path appears twice because each call asks the loader again, even for a sprite the
  // atlas lacks.
  EXPECT_EQ(Asked(), (std::vector<std::string>{"Sprites/Inventory/pocket02", "Sprites/chests", "Sprites/chests",
                                               "Sprites/none", "Raw/path"}));
  EXPECT_EQ(U::SpritePath("x"), "Sprites/x");
  EXPECT_EQ(U::AnimationPath("x"), "Animations/x");
  EXPECT_EQ(U::PrefabPath("x"), "Prefabs/x");
}

TEST_F(ResourcesTest, AtlasSprites) {
  // The old content is there to show that a failed load clears the output and does not leave stale
  // sprites behind.
  std::optional<std::vector<FakeSprite>> sprites = std::vector<FakeSprite>{{"old"}};
  EXPECT_FALSE((U::TryLoadSpritesFromAtlas<FakeAtlas, FakeSprite>("missing", sprites)));
  EXPECT_FALSE(sprites.has_value());
  // This helper does add the prefix: "chests" is found although the loader knows just
  // "Sprites/chests". The extra parentheses keep the comma between the template arguments from
  // splitting the macro argument.
  EXPECT_TRUE((U::TryLoadSpritesFromAtlas<FakeAtlas, FakeSprite>("chests", sprites)));
  ASSERT_TRUE(sprites.has_value());
  EXPECT_EQ(sprites->size(), 2u);
}

TEST_F(ResourcesTest, TextLoadsByFullPath) {
  // The path is given without its extension, while the file on disk is Zone_Info.xml.
  EXPECT_EQ(U::LoadText("Zones/zone0/Zone_Info"), std::optional<std::string>("<zone id=\"0\"/>"));
  EXPECT_EQ(U::LoadText("Zones/zone9/Zone_Info"), std::nullopt);
  auto text = U::LoadResource<std::string>("Zones/zone0/Zone_Info");
  ASSERT_NE(text, nullptr);
  // The pointer is passed by reference and set to null, so the caller cannot go on using it.
  U::UnloadResource(text);
  EXPECT_EQ(text, nullptr);
  U::UnloadUnusedResources();
  struct Unknown {};
  EXPECT_EQ(U::LoadResource<Unknown>("Zones/zone0/Zone_Info"), nullptr) << "a kind the store cannot load";
}

TEST(Streams, StartAtZeroAndReadBack) {
  auto s = U::GenerateStreamFromString("héllo\nworld");
  std::string line;
  std::getline(s, line);
  EXPECT_EQ(line, "héllo");
  std::vector<std::uint8_t> bytes{0, 1, 2, 255};
  auto b = U::GenerateStreamFromBytes(bytes);
  // This iterator reads raw characters and skips no whitespace, and the 0 byte does not end the
  // text. The extra parentheses stop the line from being parsed as a function declaration.
  std::string all((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
  ASSERT_EQ(all.size(), 4u);
  // Plain char may be signed, in which case 255 would compare as -1 without the cast.
  EXPECT_EQ(static_cast<unsigned char>(all[3]), 255);
  EXPECT_EQ(all[0], '\0');
}

namespace {
struct Marker : engine::Behaviour {};
class PrefabTest : public fwtest::EngineTest {
 protected:
  void TearDown() override {
    // Takes back the template registered by the test, since the registry outlives it. The base
    // TearDown has to be called by hand because this override replaces it.
    test_support::RestoreGameTemplates();
    fwtest::EngineTest::TearDown();
  }
};
}  // namespace

TEST_F(PrefabTest, InstantiatesUnderTheParent) {
  // The template is registered under its full path, while the helpers below are given "Box" and
  // add "Prefabs/" themselves.
  engine::Templates::Register("Prefabs/Box", [](engine::Transform* parent) {
    auto* go = engine::GameObject::Create("Box", parent);
    go->AddComponent<Marker>();
    return go;
  });
  ASSERT_TRUE(U::LoadPrefab("Box").has_value());
  EXPECT_FALSE(U::LoadPrefab("Nope").has_value());
  Marker* m = U::LoadInstantiatePrefab<Marker>("Box", &hostObject->GetTransform());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetGameObject().GetTransform().Parent(), &hostObject->GetTransform());
  // LoadPrefab reports an unknown name with an empty optional, but instantiating one throws.
  EXPECT_THROW(U::LoadInstantiatePrefab<Marker>("Nope", nullptr), framework::NullReferenceException);
}
