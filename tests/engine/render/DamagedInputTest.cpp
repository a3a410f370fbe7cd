// Outside bytes that reach the drawing code: damaged pictures, atlas
// descriptions and rich texts never crash, and what can be read is read.

#include <SDL_image.h>

#include <fstream>
#include <random>

#include "RenderTestSupport.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestSupport.h"

namespace {
using namespace engine;
using namespace rendertest;

std::string Mutate(std::string s, std::mt19937& rng) {
  std::uniform_int_distribution<int> kind(0, 2), byte(0, 255);
  if (s.empty()) return s;
  std::uniform_int_distribution<std::size_t> at(0, s.size() - 1);
  switch (kind(rng)) {
    case 0: s[at(rng)] = static_cast<char>(byte(rng)); break;  // flip a byte
    case 1: s.resize(at(rng)); break;                           // cut short
    default: s.insert(at(rng), 1, static_cast<char>(byte(rng))); break;
  }
  return s;
}

class DamagedFilesTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    old_ = Resources::Root();
    Resources::SetRoot(dir_.Path());
  }
  void TearDown() override {
    Resources::SetRoot(old_);
    Resources::UnloadUnused();
    EngineTest::TearDown();
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_.Path() / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_.Path() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  test_support::TempFolder dir_{"damaged"};
  std::filesystem::path old_;
};

TEST_F(DamagedFilesTest, MutatedPicturesAndAtlasDescriptionsNeverCrash) {
  auto tex = Picture(16, 16, kRed, {{0, 0, 8, 8, kGreen}});
  ASSERT_EQ(IMG_SavePNG(tex->Surface(), (dir_.Path() / "good.png").string().c_str()), 0);
  const std::string png = Read("good.png");
  const std::string atlas = R"({"pixelsPerUnit": 16, "sprites": [{"name": "a", "rect": [0, 0, 8, 8],
      "pivot": [0.5, 0.5], "border": [1, 1, 1, 1]}, {"name": "b", "rect": [8, 8, 8, 8]}]})";
  std::mt19937 rng(7);
  int loaded = 0;
  for (int i = 0; i < 150; ++i) {
    Resources::UnloadUnused();
    Write("A.png", i % 2 ? Mutate(png, rng) : png);
    Write("A.atlas.json", i % 2 ? atlas : Mutate(atlas, rng));
    if (auto a = Resources::LoadAtlas("A")) {
      ++loaded;
      for (const auto& s : a->Sprites()) {
        EXPECT_LE(s->TextureRect().XMax(), static_cast<float>(s->GetTexture()->Width()));
        EXPECT_LE(s->TextureRect().YMax(), static_cast<float>(s->GetTexture()->Height()));
      }
    }
    Resources::Unload("A");
  }
  EXPECT_GT(loaded, 0) << "some mutations leave a readable atlas";
}

TEST(RichTextFuzz, AnyTextParsesAndKeepsItsPlainCharacters) {
  const char alphabet[] = "<>/=#biBcolorsize 0123456789abcdefAF\"'&\n";
  std::mt19937 rng(11);
  std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2), len(0, 40);
  for (int i = 0; i < 2000; ++i) {
    std::string s;
    for (std::size_t n = len(rng); n > 0; --n) s += alphabet[pick(rng)];
    const auto runs = ParseRichText(s, 12);
    std::size_t total = 0;
    for (const auto& r : runs) total += r.text.size();
    ASSERT_LE(total, s.size()) << s;
    if (s.find('<') == std::string::npos) {
      ASSERT_EQ(total, s.size()) << "no tags: everything is text: " << s;
    }
  }
}

class TextEdgeTest : public DrawTest {};

TEST_F(TextEdgeTest, EmptyTextsAndEmptyBoxesDrawNothingAndDoNotFail) {
  for (Rect box : {Rect{0, 0, 0, 0}, Rect{10, 10, 1, 1}, Rect{0, 0, 100, 100}}) {
    for (const char* text : {"", " ", "\n\n", "<b></b>", "verylongwordthatcannotfitanywhere"}) {
      auto* go = RectTransform::CreateObject("t");
      auto& rt = static_cast<RectTransform&>(go->GetTransform());
      rt.SetSizeDelta({box.width, box.height});
      auto* t = go->AddComponent<Text>();
      t->SetText(text);
      t->SetResizeTextForBestFit(true);
      EXPECT_GE(t->PreferredWidth(), 0);
      EXPECT_GE(t->LineCount(), 0);
      Destroy(go);
    }
  }
  Frames(1);
}

}  // namespace
