// The server's settings: a member out of range, not whole or of the wrong
// type stops the start with the member's name; the shipped files load.

#include <fstream>

#include "ServerTestSupport.h"

namespace server_test {
namespace {

// Each test works on its own temporary copy of the shipped Backend folder. A row names one member
// of server.json and a value it must not have; the test writes that value into the copy and
// expects Load to throw an error quoting the member's name. A separate test loads the copy
// unchanged, which shows that the refusals come from the changed member and not from the copy.
struct BadSetting {
  const char* name;
  const char* member;
  Json value;
};

// The parameter exists only in TEST_P tests. TheShippedSettingsLoad is a TEST_F and must not call
// GetParam.
class ServerConfigTest : public ::testing::TestWithParam<BadSetting> {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / UniqueName("server_config_");
    // Copying without options takes the files directly in the folder but does not descend into
    // subfolders.
    std::filesystem::copy(std::filesystem::path(GAME_TEST_ASSETS_DIR) / "Backend", folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Changes or adds one member and keeps the rest. The file is parsed completely before it is
  // reopened for writing, which empties it. The temporary output stream closes at the end of its
  // statement, so Load sees the finished file.
  void Set(const std::string& member, const Json& value) {
    std::ifstream in(folder_ / "server.json");
    Json settings = Json::parse(in);
    settings[member] = value;
    std::ofstream(folder_ / "server.json") << settings.dump();
  }

  std::filesystem::path folder_;
};

TEST_F(ServerConfigTest, TheShippedSettingsLoad) {
  const auto config = server::ServerConfig::Load(folder_);
  EXPECT_EQ(config.catalogVersion, "4");
  EXPECT_GT(config.maxInstancesPerEvent, 0);
  // No social network can prove its tokens to this server yet.
  EXPECT_FALSE(config.socialVerifier);
}

TEST_P(ServerConfigTest, ABadMemberIsRefusedByName) {
  Set(GetParam().member, GetParam().value);
  try {
    server::ServerConfig::Load(folder_);
    // Reached only when Load accepted the bad value.
    ADD_FAILURE() << "loaded";
  } catch (const std::runtime_error& e) {
    // The quotes around the name demand the whole member name, so a longer name that merely
    // contains it does not match.
    EXPECT_NE(std::string(e.what()).find(std::string("'") + GetParam().member + "'"), std::string::npos) << e.what();
  }
}

// The rows mix wrong types, fractions and values beyond either end of a range. 1e30 and the
// largest uint64_t do not fit a signed 64-bit integer, so they must be caught before any
// conversion. The catalogue version 4 is refused as a number although the text "4" is the shipped
// value.
INSTANTIATE_TEST_SUITE_P(
    Members, ServerConfigTest,
    ::testing::Values(BadSetting{"ThreadsHuge", "io_threads", Json(1e30)},
                      BadSetting{"ThreadsFraction", "io_threads", Json(2.5)},
                      BadSetting{"ThreadsZero", "io_threads", Json(0)},
                      BadSetting{"HeaderDeadlineZero", "header_timeout_ms", Json(0)},
                      BadSetting{"BodyDeadlineText", "body_timeout_ms", Json("30 s")},
                      BadSetting{"PerAddressCapNegative", "max_connections_per_address", Json(-1)},
                      BadSetting{"LifetimeHuge", "session_ttl_seconds", Json(1e300)},
                      BadSetting{"LifetimeText", "session_ttl_seconds", Json("1 day")},
                      BadSetting{"RequestBytesNegative", "max_request_bytes", Json(-1)},
                      BadSetting{"FileBytesTooLarge", "max_file_bytes", Json(std::numeric_limits<uint64_t>::max())},
                      BadSetting{"GrantCapNegative", "max_grant_count", Json(-5)},
                      BadSetting{"HoldingCapAtTheTop", "max_holding", Json(std::numeric_limits<int64_t>::max())},
                      BadSetting{"InstancesZero", "max_instances_per_event", Json(0)},
                      BadSetting{"CatalogPath", "catalog_version", Json("../../etc/passwd")},
                      BadSetting{"CatalogEmpty", "catalog_version", Json("")},
                      BadSetting{"CatalogNumber", "catalog_version", Json(4)},
                      BadSetting{"FileNameSlash", "file_names", Json::array({"save/game"})},
                      BadSetting{"TitleNumber", "title_id", Json(7)}),
    [](const ::testing::TestParamInfo<BadSetting>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace server_test
