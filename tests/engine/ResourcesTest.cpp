/*
 * Builds a small resource tree in a temporary folder, points the global resource root at it and
 * checks what LoadText finds there. The root is shared by the whole process, so the fixture saves
 * the old one first and puts it back before the folder is dropped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/Resources.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using engine::Resources;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = Resources::Root();
    folder_.emplace("engine_res");
    root_ = folder_->Path();
    fs::create_directories(root_ / "Zones/zone0");
    Write("Zones/zone0/Zone_Info.xml", "<Zone/>");
    Write("Lang/en.txt", "\xEF\xBB\xBFhello");
    Write("data.json", "[]");
    Resources::SetRoot(root_);
  }
  void TearDown() override {
    Resources::SetRoot(old_);
    folder_.reset();
  }
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel, std::ios::binary) << text;
  }
  std::optional<test_support::TempFolder> folder_;
  fs::path root_, old_;
};

TEST_F(ResourcesTest, TextByExtensionlessPath) {
  EXPECT_EQ(Resources::LoadText("Zones/zone0/Zone_Info"), "<Zone/>");
  EXPECT_EQ(Resources::LoadText("/Zones/zone0/Zone_Info"), "<Zone/>");  // leading slash tolerated
  EXPECT_EQ(Resources::LoadText("Lang/en"), "hello");                    // byte-order mark dropped
  EXPECT_EQ(Resources::LoadText("data"), "[]");
}

TEST_F(ResourcesTest, MissingOrEscapingPathsGiveNone) {
  // Covers a zone that SetUp did not create, an empty path, two paths that climb out of the root,
  // and a folder that exists but is not a file.
  const char* paths[] = {"Zones/zone9/Zone_Info", "", "../outside", "/../../etc/passwd", "Zones/zone0"};
  for (const char* p : paths) EXPECT_FALSE(Resources::LoadText(p)) << p;
}
