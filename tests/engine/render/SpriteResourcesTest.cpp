// Pictures, atlases and fonts from resource folders, and bad files.

#include <SDL_image.h>

#include <fstream>

#include "RenderTestSupport.h"
#include "engine/Resources.h"
#include "engine/ui/Font.h"
#include "tests/support/TestSupport.h"

namespace {
using namespace engine;
using namespace rendertest;

// Points the resource loader at a folder of its own for each test. The loader's root and cache are
// static, so they are put back and emptied afterwards.
class ResourceFilesTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    oldRoot_ = Resources::Root();
    Resources::SetRoot(dir_.Path());
    // Drops unheld cache entries left by earlier tests. Otherwise a picture of the same name could
    // be answered from the cache, and tests that count cached entries would start from a wrong
    // number.
    Resources::UnloadUnused();
  }
  void TearDown() override {
    Resources::SetRoot(oldRoot_);
    Resources::UnloadUnused();
    EngineTest::TearDown();
  }
  // Writes a picture whose left half is green and whose right half is red, so tests can tell
  // regions apart. The name may contain folders, which are created first.
  void WritePng(const std::string& rel, int w, int h) {
    std::filesystem::create_directories((dir_.Path() / rel).parent_path());
    auto tex = Picture(w, h, kRed, {{0, 0, w / 2, h, kGreen}});
    ASSERT_EQ(IMG_SavePNG(tex->Surface(), (dir_.Path() / rel).string().c_str()), 0);
  }
  void WriteText(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((dir_.Path() / rel).parent_path());
    // Binary mode keeps the bytes as given. In text mode Windows would change line ends, which
    // matters for the damaged PNG.
    std::ofstream(dir_.Path() / rel, std::ios::binary) << text;
  }
  test_support::TempFolder dir_{"sprites"};
  std::filesystem::path oldRoot_;
};

// The settings file shares the picture's path and name and ends in .sprite.json. At 20 pixels per
// unit the 40 × 20 picture measures 2 × 1 units. The border numbers start with the left side and
// end with the top.
TEST_F(ResourceFilesTest, SpriteReadsItsPictureAndSettingsBeside) {
  WritePng("UI/panel.png", 40, 20);
  WriteText("UI/panel.sprite.json", R"({"pixelsPerUnit": 20, "pivot": [0, 1], "border": [4, 5, 6, 7]})");
  auto s = Resources::LoadSprite("UI/panel");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->TextureRect(), Rect(0, 0, 40, 20));
  EXPECT_FLOAT_EQ(s->PixelsPerUnit(), 20);
  EXPECT_EQ(s->Pivot(), Vector2(0, 1));
  EXPECT_FLOAT_EQ(s->Border().left, 4);
  EXPECT_FLOAT_EQ(s->Border().top, 7);
  EXPECT_TRUE(Approximately(s->Size(), {2, 1}));
  // Compares pointers: the second load must give the very same object.
  EXPECT_EQ(Resources::LoadSprite("UI/panel"), s) << "cached";
}

// The sprite named b comes first in the file although a lies further left and sorts earlier by
// name, so only the file's own order can pass.
TEST_F(ResourceFilesTest, AtlasListsSpritesInOrderAndFindsOneByName) {
  WritePng("Pieces.png", 64, 32);
  WriteText("Pieces.atlas.json", R"({"pixelsPerUnit": 32, "sprites": [
      {"name": "b", "rect": [32, 0, 32, 32]},
      {"name": "a", "rect": [0, 0, 32, 32], "pivot": [0.5, 0]}]})");
  auto atlas = Resources::LoadAtlas("Pieces");
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->SpriteCount(), 2);
  EXPECT_EQ(atlas->Sprites()[0]->Name(), "b");
  EXPECT_EQ(atlas->Sprites()[1]->Name(), "a");
  EXPECT_EQ(atlas->GetSprite("a")->Pivot(), Vector2(0.5f, 0));
  EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
  // A picture region: the left half is green.
  EXPECT_TRUE(Near(atlas->GetSprite("a")->GetTexture()->PixelAt(1, 1), kGreen));
  EXPECT_EQ(Resources::LoadSprite("Pieces/b"), atlas->GetSprite("b")) << "one sprite of an atlas by path";
  // The sprite gives no value of its own, so the one at the top of the atlas file applies.
  EXPECT_FLOAT_EQ(atlas->GetSprite("b")->PixelsPerUnit(), 32);
}

// The second region would end at 20 + 16 = 36 in a picture 32 wide. Only that sprite is dropped:
// the atlas still loads with the valid one, and the log names both the file and the reason.
TEST_F(ResourceFilesTest, AtlasRegionOutsideThePictureIsAnErrorNamingTheFile) {
  WritePng("Bad.png", 32, 32);
  WriteText("Bad.atlas.json", R"({"sprites": [{"name": "ok", "rect": [0, 0, 16, 16]},
                                              {"name": "out", "rect": [20, 20, 16, 16]}]})");
  auto atlas = Resources::LoadAtlas("Bad");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->SpriteCount(), 1);
  EXPECT_EQ(atlas->GetSprite("out"), nullptr);
  EXPECT_TRUE(sink_->Contains("Bad.atlas.json"));
  EXPECT_TRUE(sink_->Contains("outside"));
}

struct BadFileCase {
  const char* name;
  // The file to write before loading. An empty name means that nothing is written, for the cases
  // about missing files.
  const char* file;
  const char* bytes;
  const char* path;
  bool atlas;
  // A piece of text that the log must contain, here the file or path that a person would have to
  // look for.
  const char* logged;
};
class BadPictureTest : public ResourceFilesTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadPictureTest, GivesNoneAndALoggedReason) {
  const auto& c = GetParam();
  if (*c.file) WriteText(c.file, c.bytes);
  if (c.atlas) {
    // The atlas gets a valid picture, so in the cases with an atlas file its text alone can make
    // the load fail.
    WritePng("A.png", 8, 8);
    EXPECT_EQ(Resources::LoadAtlas(c.path), nullptr);
  } else {
    EXPECT_EQ(Resources::LoadSprite(c.path), nullptr);
  }
  EXPECT_TRUE(sink_->Contains(c.logged)) << c.logged;
}
const BadFileCase kBadFiles[] = {
    {"DamagedPng", "Broken.png", "\x89PNG\r\n\x1a\n not really", "Broken", false, "Broken.png"},
    {"EmptyPng", "Empty.png", "", "Empty", false, "Empty.png"},
    {"MissingSprite", "", "", "Nowhere/thing", false, "Nowhere/thing"},
    {"AtlasDataNotJson", "A.atlas.json", "{ nope", "A", true, "A.atlas.json"},
    {"AtlasWithoutSprites", "A.atlas.json", R"({"pixelsPerUnit": 10})", "A", true, "A.atlas.json"},
    {"MissingAtlas", "", "", "NoAtlas", true, "NoAtlas"},
};
INSTANTIATE_TEST_SUITE_P(Cases, BadPictureTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourceFilesTest, SpriteFromATextureRegionChecksTheRegion) {
  auto tex = Texture::Solid(16, 16, kRed);
  // 8 + 8 = 16 ends exactly on the picture's edge and is allowed. One pixel more, or a start at
  // -1, gives null.
  EXPECT_NE(Sprite::Create(tex, {8, 8, 8, 8}), nullptr);
  EXPECT_EQ(Sprite::Create(tex, {8, 8, 9, 8}), nullptr);
  EXPECT_EQ(Sprite::Create(tex, {-1, 0, 4, 4}), nullptr);
}

TEST_F(ResourceFilesTest, UnloadDropsCachedEntriesNobodyHolds) {
  WritePng("One.png", 4, 4);
  WritePng("Two.png", 4, 4);
  auto held = Resources::LoadSprite("One");
  // The result is not kept, so after this line only the cache holds the second sprite, while the
  // first one is also held by the test.
  Resources::LoadSprite("Two");
  EXPECT_EQ(Resources::CachedCount(), 2);
  Resources::UnloadUnused();
  EXPECT_EQ(Resources::CachedCount(), 1);
  // Unloading by name removes the entry even though the sprite is still held, unlike
  // UnloadUnused() above.
  Resources::Unload("One");
  EXPECT_EQ(Resources::CachedCount(), 0);
  EXPECT_NE(held->GetTexture(), nullptr) << "holders keep theirs";
  // The old sprite is still alive here, so the new one cannot happen to have the same address and
  // the comparison is meaningful.
  EXPECT_NE(Resources::LoadSprite("One"), held) << "a fresh load after unloading";
}

TEST_F(ResourceFilesTest, DesignFontsMapToDejaVuAndMissingFontsAreErrors) {
  auto grobold = Resources::LoadFont("Fonts/Grobold");
  ASSERT_NE(grobold, nullptr);
  EXPECT_NE(grobold->File().filename().string().find("DejaVu"), std::string::npos);
  // A name that maps to a file is not enough: the font must also open at a size and style.
  EXPECT_NE(grobold->Face(24, kFontBold), nullptr);
  EXPECT_EQ(Resources::LoadFont("Fonts/NoSuchFont"), nullptr);
  EXPECT_TRUE(sink_->Contains("Fonts/NoSuchFont"));
  // This file exists but is no font, so the failure comes from opening it, not from finding it.
  WriteText("Fonts/Broken.ttf", "not a font");
  EXPECT_EQ(Resources::LoadFont("Fonts/Broken"), nullptr);
  EXPECT_TRUE(sink_->Contains("Broken.ttf"));
}

TEST_F(ResourceFilesTest, ExtraRootsAreSearchedAfterTheMainOne) {
  test_support::TempFolder other("generated");
  auto tex = Picture(4, 4, kBlue);
  ASSERT_EQ(IMG_SavePNG(tex->Surface(), (other.Path() / "Gen.png").string().c_str()), 0);
  // The failed search must not be remembered, since the same name has to be found once the second
  // folder has been added.
  EXPECT_EQ(Resources::LoadSprite("Gen"), nullptr);
  // The fixture restores only the main root, so the test saves the extra ones itself. Clearing
  // removes them all together with the temporary folder, and they are then added again in their
  // old order.
  const auto before = Resources::ExtraRoots();
  Resources::AddRoot(other.Path());
  EXPECT_NE(Resources::LoadSprite("Gen"), nullptr);
  Resources::ClearExtraRoots();
  for (const auto& r : before) Resources::AddRoot(r);
}

}  // namespace
