// Mutated level files: whatever the bytes, the readers answer with a content
// error or a level, never a crash.

#include <gtest/gtest.h>

#include <random>

#include "content/XMLZonesLoader.h"
#include "ContentTestSupport.h"

namespace {

using content_test::ContentTest;
using content_test::ScratchChain;

const char* const words_[] = {"Ice", "Bottom", "-3", "0", "9", "1,2,", "G3", "true", "NoSuch", "2147483648"};

// Works on its own copy, so the caller's text stays whole, and applies one to four edits. An edit
// that empties the text ends the loop, because indexing and inserting need a valid position.
std::string Mutate(std::string text, std::mt19937& rng) {
  // Yields 0 to n - 1. Zero is handled apart, since n - 1 would wrap round to the largest size_t.
  auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  const int steps = 1 + static_cast<int>(pick(4));
  for (int s = 0; s < steps && !text.empty(); ++s) {
    const std::size_t at = pick(text.size());
    switch (pick(7)) {
      case 0:  // flip a byte
        text[at] = static_cast<char>(text[at] ^ (1 << pick(8)));
        break;
      case 1:  // cut a stretch out
        text.erase(at, pick(64) + 1);
        break;
      case 2:  // repeat a stretch
        // substr returns a separate string, so the insert does not read from the text it is
        // shifting.
        text.insert(at, text.substr(at, pick(200) + 1));
        break;
      case 3:  // truncate
        text.resize(at);
        break;
      case 4: {  // a number becomes something else
        const char* words[] = {"-1", "99999999999", "x", "", "1e40", "7,", "-2147483648"};
        auto digit = text.find_first_of("0123456789", at);
        if (digit != std::string::npos) text.replace(digit, 1, words[pick(7)]);
        break;
      }
      case 5: {  // an attribute value swaps with another one
        auto q = text.find('"', at);
        auto r = q == std::string::npos ? q : text.find('"', q + 1);
        // With a="12", q is 2 and r is 5, so the two characters from index 3 are replaced. When
        // the search starts inside a value, the pair is a closing quote and the next opening one.
        if (r != std::string::npos) text.replace(q + 1, r - q - 1, words_[pick(std::size(words_))]);
        break;
      }
      default:  // drop one element's name
        if (auto lt = text.find('<', at); lt != std::string::npos) text.erase(lt + 1, pick(8));
        break;
    }
  }
  return text;
}

class LevelFuzz : public ContentTest {};

TEST_F(LevelFuzz, MutatedLevelFilesNeverCrashTheReaders) {
  ScratchChain chain;
  UseRoot(chain.Root());
  const std::string original = chain.Get("Zones/zone0/level00005.xml");
  std::mt19937 rng(20261227);
  int loaded = 0;
  int refused = 0;
  for (int i = 0; i < 400; ++i) {
    const std::string mutated = Mutate(original, rng);
    // Each round mutates the original again, so damage does not pile up over the rounds.
    chain.Put("Zones/zone0/level00005.xml", mutated);
    XMLZonesLoader loader("Zones");
    std::shared_ptr<LevelData> header;
    try {
      header = loader.LoadLevelHeader("Zones/zone0/level00005");
      loader.LoadLevelData(0, *header);
      ++loaded;
    } catch (const content::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("Zones/zone0/level00005"), std::string::npos) << e.what();
      ++refused;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "not a content error: " << e.what() << "\n" << mutated;
    }
  }
  // An exception of another kind raises neither counter, so the sum would fall short of 400. The
  // two checks below show that the mutations reach both outcomes.
  EXPECT_EQ(loaded + refused, 400);
  EXPECT_GT(refused, 0);
  EXPECT_GT(loaded, 0);
}

}  // namespace
