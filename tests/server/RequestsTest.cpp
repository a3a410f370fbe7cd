// Malformed and oversized requests get a clear error and change nothing;
// title data, the catalogue and A/B data come from the shipped files.

#include "ServerTestSupport.h"

namespace server_test {
namespace {

// Checks refusals from two sides: raw login bodies that a typed client call could not produce, and
// client calls with a bad size, name or value. A refusal must carry its specific error code, and
// where something could have changed, a later login or download shows that it did not. The
// remaining test reads title data, catalogue and A/B answers, where unknown names are left out
// instead of failing the call. The suite runs once per store.
class RequestsTest : public ServerTest {};

// A raw request and the two things its answer must carry: the HTTP status and the code in the JSON
// error body.
struct BadRequest {
  const char* name;
  const char* path;
  std::string body;
  int status;
  ErrorCode code;
};

TEST_P(RequestsTest, AMalformedRequestIsRefusedAndCreatesNothing) {
  // The title is the running server's own, so a row that names it is refused for its one fault and
  // not for a wrong title.
  const std::string title = server_->Config().titleId;
  const std::string device = UniqueName("device-");
  // The last row's padding alone is as long as the request limit, so the JSON around it takes the
  // body over. It gets 413, while the others, small but malformed, get 400.
  const std::vector<BadRequest> cases = {
      {"NotJson", backend_protocol::route::LoginDevice, "{\"device_id\": ", 400, ErrorCode::InvalidRequest},
      {"NotAnObject", backend_protocol::route::LoginDevice, "[1, 2]", 400, ErrorCode::InvalidRequest},
      {"NoDevice", backend_protocol::route::LoginDevice,
       Json{{"title_id", title}, {"create_account", true}}.dump(), 400, ErrorCode::InvalidRequest},
      {"DeviceNotText", backend_protocol::route::LoginDevice,
       Json{{"title_id", title}, {"device_id", 12}, {"create_account", true}}.dump(), 400, ErrorCode::InvalidRequest},
      {"FlagNotBool", backend_protocol::route::LoginDevice,
       Json{{"title_id", title}, {"device_id", device}, {"create_account", "yes"}}.dump(), 400,
       ErrorCode::InvalidRequest},
      {"DeviceTooLong", backend_protocol::route::LoginDevice,
       Json{{"title_id", title}, {"device_id", std::string(500, 'd')}, {"create_account", true}}.dump(), 400,
       ErrorCode::InvalidRequest},
      {"Oversized", backend_protocol::route::LoginDevice,
       Json{{"title_id", title}, {"device_id", device}, {"create_account", true},
            {"padding", std::string(server_->Config().maxRequestBytes, 'x')}}
           .dump(),
       413, ErrorCode::RequestTooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto res = Raw(c.path, c.body);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    // With exceptions turned off, a body that is not JSON parses to a discarded value. The next
    // check then fails and prints the body instead of throwing.
    const Json body = Json::parse(res->body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << res->body;
    EXPECT_EQ(body["error"]["code"], static_cast<int>(c.code));
    EXPECT_FALSE(body["error"]["message"].get<std::string>().empty());
  }
  // None of them made the account.
  EXPECT_EQ(Login(NewClient(), device, false).Code(), static_cast<int>(ErrorCode::AccountNotFound));
}

TEST_P(RequestsTest, AnOversizedSaveIsRefusedAndTheCloudSaveStays) {
  auto& client = LoggedInClient();
  ASSERT_TRUE(UploadSave(client, "kept").Ok());
  // One byte past the limit is the smallest save that has to be refused.
  auto big = UploadSave(client, std::string(server_->Config().maxFileBytes + 1, 's'));
  ASSERT_TRUE(big.error);
  EXPECT_EQ(big.error->Code, static_cast<int>(ErrorCode::RequestTooLarge));
  // Gives up the refused upload before reading back, so that it is not left pending.
  ASSERT_TRUE(WaitDone([&](auto ok, auto err) { client.AbortFileUploads(EntityOf(client), {"save_game"}, ok, err); }).Ok());
  EXPECT_EQ(*DownloadSave(client).value, "kept");
  // The first save made version 1, and the refused one must not move the client's known version.
  EXPECT_EQ(client.KnownFileVersion("save_game"), 1);
}

TEST_P(RequestsTest, AnUnknownFileOrFunctionIsNamedInTheError) {
  auto& client = LoggedInClient();
  auto file = Wait<std::vector<FileUploadDetail>>(
      [&](auto ok, auto err) { client.InitiateFileUploads(EntityOf(client), {"other_file"}, ok, err); });
  EXPECT_EQ(file.Code(), static_cast<int>(ErrorCode::InvalidRequest));
  // The message has to contain the file's name, not just the code.
  EXPECT_NE(file.error->Message.find("other_file"), std::string::npos);
  auto function = Script(client, "GrantMeEverything", Json::object());
  EXPECT_EQ(function.Code(), static_cast<int>(ErrorCode::UnknownFunction));
}

TEST_P(RequestsTest, TitleDataCatalogueAndABDataComeFromTheShippedFiles) {
  auto& client = LoggedInClient();
  // The unknown key in the middle is skipped without an error, and the other two come back in the
  // order asked, so positions 0 and 1 can be checked.
  auto title = Wait<std::vector<std::pair<std::string, std::string>>>([&](auto ok, auto err) {
    client.GetTitleData({"RateAppDialog", "NoSuchKey", "AdPlacementCooldowns"}, ok, err);
  });
  ASSERT_TRUE(title.Ok());
  ASSERT_EQ(title.value->size(), 2u);
  EXPECT_EQ(title.value->at(0), std::make_pair(std::string("RateAppDialog"), std::string("Default")));
  EXPECT_EQ(title.value->at(1).first, "AdPlacementCooldowns");

  auto catalog = Wait<std::vector<CatalogEntry>>([&](auto ok, auto err) { client.GetCatalogItems("4", ok, err); });
  ASSERT_TRUE(catalog.Ok());
  ASSERT_EQ(catalog.value->size(), server_->Config().catalog.size());
  EXPECT_EQ(catalog.value->front().ItemId, "little_crystal_pack");
  ASSERT_TRUE(catalog.value->front().Bundle);
  EXPECT_EQ(catalog.value->front().Bundle->BundledVirtualCurrencies.front(), std::make_pair(std::string("CR"), int64_t{100}));
  // Another catalogue version gives a successful, empty list, not an error.
  auto other = Wait<std::vector<CatalogEntry>>([&](auto ok, auto err) { client.GetCatalogItems("3", ok, err); });
  ASSERT_TRUE(other.Ok());
  EXPECT_TRUE(other.value->empty());

  const Json names = Json::array({"RateAppDialog", "AdMovesPackVideoCooldown", "Unknown"});
  auto ab = Script(client, "GetPlayerABData", names);
  ASSERT_TRUE(ab.Ok());
  const Json& result = ab.value->FunctionResult;
  // Three names are asked for and two answered, as with title data: "Unknown" has no entry.
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result[0]["Type"], "RateAppDialog");
  // Only the types are checked, because the values depend on the segment drawn for this player.
  EXPECT_TRUE(result[0]["Data"].is_string());
  EXPECT_TRUE(result[0]["SegmentId"].is_string());
  // A player stays in the segment once drawn.
  EXPECT_EQ(Script(client, "GetPlayerABData", names).value->FunctionResult, result);
}

TEST_P(RequestsTest, APlayerEventIsKeptAndABadOneRefused) {
  auto& client = LoggedInClient();
  auto write = [&](const std::string& name, Json body, int64_t at) {
    return WaitDone([&](auto ok, auto err) { client.WritePlayerEvent(name, std::move(body), at, ok, err); });
  };
  EXPECT_TRUE(write("level_started", Json{{"LevelNumber", 3}}, 1'750'000'000'000).Ok());
  // Each row breaks a single rule: an empty name, an array as body, a negative time, or a body
  // with 9000 characters in one value.
  struct Bad {
    const char* label;
    std::string name;
    Json body;
    int64_t at;
  };
  for (const auto& c : {Bad{"NoName", "", Json::object(), 0}, Bad{"BodyNotAnObject", "e", Json::array({1}), 0},
                        Bad{"NegativeTime", "e", Json::object(), -5},
                        Bad{"BodyTooLong", "e", Json{{"x", std::string(9000, 'x')}}, 0}}) {
    SCOPED_TRACE(c.label);
    auto answer = write(c.name, c.body, c.at);
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->Code, static_cast<int>(ErrorCode::InvalidRequest));
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, RequestsTest, ::testing::Values("SQLite", "PostgreSQL"), StoreName);

}  // namespace
}  // namespace server_test
