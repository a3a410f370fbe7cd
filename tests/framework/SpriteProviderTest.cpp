// The sprite provider's caches, its blank fallback and sprite sheets, over
// the generated art.

#include <gtest/gtest.h>

#include "Fw2TestSupport.h"
#include "engine/render/Texture.h"
#include "framework/sprites/SpriteProvider.h"
#include "framework/utilities/Errors.h"

namespace {

using framework::SpriteProvider;

// The log capture is declared before the provider, so it is in place while the provider is built
// and outlives it.
class SpriteProviderTest : public fw2test::Fw2Test {
 protected:
  test_support::LogCapture log;
  SpriteProvider provider;
};

TEST_F(SpriteProviderTest, AMissingSpriteIsLookedForOnceAndReadsBlank) {
  auto blank = provider.ProvideBlankSprite();
  ASSERT_NE(blank, nullptr) << "the content holds Sprites/blank";
  log.Clear();
  EXPECT_EQ(provider.ProvideSprite("no_such_picture", std::nullopt), blank);
  const std::string first = log.Text();
  EXPECT_NE(first.find("no_such_picture"), std::string::npos);
  log.Clear();
  EXPECT_EQ(provider.ProvideSprite("no_such_picture", std::string()), blank) << "an empty atlas name is no atlas";
  EXPECT_EQ(log.Text().find("no_such_picture"), std::string::npos) << "not looked for again";
  // The two entries are the blank sprite and the missing name, which is cached with the blank as
  // its result. The request with the empty atlas name reused that entry.
  EXPECT_EQ(provider.CachedSpriteCount(), 2u);
}

TEST_F(SpriteProviderTest, SpritesAndAtlasSpritesAreCached) {
  auto a = provider.ProvideSprite("blank_white", std::nullopt);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(provider.ProvideSprite("blank_white", std::nullopt), a);
  auto ice = provider.ProvideSprite("ice_full", std::string("Sprites/blocker_ice"));
  ASSERT_NE(ice, nullptr);
  EXPECT_EQ(ice->Name(), "ice_full");
  EXPECT_EQ(provider.ProvideSprite("ice_half", std::string("Sprites/blocker_ice"))->Name(), "ice_half");
  // Two sprites from one sheet share a single atlas entry.
  EXPECT_EQ(provider.CachedAtlasCount(), 1u);
  // A name missing from an existing atlas falls back to the blank sprite, while a missing atlas
  // throws, and does so again on the next request.
  EXPECT_EQ(provider.ProvideSprite("ice_none", std::string("Sprites/blocker_ice")), provider.ProvideBlankSprite());
  EXPECT_THROW(provider.ProvideSprite("x", std::string("Sprites/no_atlas")), std::exception);
  EXPECT_THROW(provider.ProvideSprite("x", std::string("Sprites/no_atlas")), std::exception) << "every request fails";
}

TEST_F(SpriteProviderTest, SheetNamesIgnoreCase) {
  auto s = provider.ProvideSpriteFromSpritesheet("Ice_Full", "Sprites/blocker_ice");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(provider.ProvideSpriteFromSpritesheet("ICE_FULL", "Sprites/blocker_ice"), s);
  // Unlike ProvideSprite, the sheet lookup has no blank fallback: an unknown name throws.
  EXPECT_THROW(provider.ProvideSpriteFromSpritesheet("ice_gone", "Sprites/blocker_ice"), framework::KeyNotFoundException);
}

TEST_F(SpriteProviderTest, ItemStatesNeedAnItemStoreProvider) {
  // No item store provider was given to this one, so the request throws and does not return a
  // blank.
  EXPECT_THROW(provider.ProvideItemSpriteState(Item(ItemType::Star, std::nullopt, 1)),
               framework::NullReferenceException);
}

}  // namespace
