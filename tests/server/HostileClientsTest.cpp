// Requests no game client sends: bodies nested without end, declared
// lengths far over the limits, counts at the top of their type, members of
// the wrong type, grants built to hold the database. Each is refused with
// its error, quickly, and the server answers the next player.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <limits>

#include "server/ApiSupport.h"
#include "ServerProcess.h"
#include "ServerTestSupport.h"

namespace server_test {
namespace {

// What a raw exchange on one connection got back, and how long it took.
struct RawAnswer {
  // Stays 0 if no HTTP/1.1 status line came back, including when connecting or sending failed.
  int status = 0;
  // Null if the headers never ended, a discarded value if the body is not JSON; is_object() is
  // false for both.
  Json body;
  double seconds = 0;
};

// Sends `text` as it stands and reads until the server closes or 10 s pass.
RawAnswer Exchange(int port, const std::string& text) {
  RawAnswer answer;
  const auto start = std::chrono::steady_clock::now();
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The limit holds for each recv: a silent server makes it return -1, which ends the loop below.
  timeval timeout{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  std::string reply;
  // MSG_NOSIGNAL keeps a server that closes early from ending the test process with SIGPIPE. After
  // a partial send nothing is read, and the status stays 0.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size())) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      // 0 is a closed connection, a negative number an error or the timeout; what came before is
      // still parsed.
      if (n <= 0) break;
      reply.append(buffer, static_cast<std::size_t>(n));
      // One whole answer is enough: the server need not close.
      const auto headersEnd = reply.find("\r\n\r\n");
      const auto lengthAt = reply.find("Content-Length: ");
      // The length must stand before the blank line, so the same words in a body are not taken for
      // the header. 16 is the length of "Content-Length: " and 4 that of the blank line: with
      // headersEnd at 100 and a length of 40, the answer is whole at 144 bytes.
      if (headersEnd != std::string::npos && lengthAt != std::string::npos && lengthAt < headersEnd &&
          reply.size() >= headersEnd + 4 + std::stoul(reply.substr(lengthAt + 16)))
        break;
    }
  }
  ::close(fd);
  answer.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // "HTTP/1.1 " is 9 characters long, so the three digits start at index 9.
  if (reply.starts_with("HTTP/1.1 ")) answer.status = std::stoi(reply.substr(9, 3));
  if (const auto at = reply.find("\r\n\r\n"); at != std::string::npos)
    answer.body = Json::parse(reply.substr(at + 4), nullptr, false);
  return answer;
}

// Gives -1 for no answer at all and 0 for an answer without an error code, so a failed check tells
// the two apart.
int ErrorOf(const httplib::Result& res) {
  if (!res) return -1;
  const Json body = Json::parse(res->body, nullptr, false);
  return body.is_object() && body.contains("error") ? body["error"].value("code", 0) : 0;
}

// Sends request bodies as JSON or plain text through Raw, past the typed client calls, so that a
// test can put in values those calls would not build. Sessions come from RawLogin as bare tokens.
class HostileClientsTest : public ServerTest {
 protected:
  // A fresh device account's login answer.
  Json RawLogin(const std::string& device) {
    // The login also asks for the cooldown data, so a second login on the same device serves to
    // read the update windows back.
    auto res = Raw(backend_protocol::route::LoginDevice,
                   Json{{"title_id", server_->Config().titleId},
                        {"device_id", device},
                        {"create_account", true},
                        {"info_request", {{"read_only_keys", {"UpdatePlayerDataCooldownData"}}}}}
                       .dump());
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(res && res->status == 200);
    return res ? Json::parse(res->body, nullptr, false) : Json();
  }
  std::string NewToken() { return RawLogin(UniqueName("device-")).value("session_token", ""); }

  // Takes a bare token and returns the raw HTTP answer. Declaring it hides the base class's Script
  // overloads, and the using declaration below brings them back.
  httplib::Result Script(const std::string& token, const std::string& function, const Json& parameter) {
    return Raw(backend_protocol::route::CloudScript,
               Json{{"function_name", function}, {"function_parameter", parameter}}.dump(), token);
  }
  using ServerTest::Script;

  // Opens a new connection each time, so it shows that the server still accepts clients and not
  // just that an old connection lives.
  bool Healthy() {
    httplib::Client http(server_->Url());
    auto res = http.Get(backend_protocol::route::Health);
    return res && res->status == 200;
  }
};

// Nested(3) is "[[[]]]": balanced and valid JSON, so only its depth can be the reason for a
// refusal.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST_P(HostileClientsTest, ABodyNestedWithoutEndIsRefusedAndTheServerStaysUp) {
  const std::string title = server_->Config().titleId;
  const std::string token = NewToken();
  const std::string deep = Nested(110'000);
  struct Case {
    const char* name;
    const char* path;
    std::string body;
  };
  // The bodies are joined as text: as a Json value the nested part would make dump() recurse
  // through every level in the test itself. In the last case the outer object adds one level to
  // the kMaxBodyDepth arrays, which makes kMaxBodyDepth + 1.
  const std::vector<Case> cases = {
      {"Login", backend_protocol::route::LoginDevice,
       R"({"title_id":")" + title + R"(","device_id":"d1","create_account":true,"info_request":)" + deep + "}"},
      {"CloudScriptTest", backend_protocol::route::CloudScript,
       R"({"function_name":"Test","function_parameter":)" + deep + "}"},
      {"PlayerEvent", backend_protocol::route::PlayerEvent,
       R"({"name":"e","timestamp_ms":1,"body":{"x":)" + deep + "}}"},
      {"JustPastTheBound", backend_protocol::route::CloudScript,
       R"({"function_name":"Test","function_parameter":)" + Nested(server::kMaxBodyDepth) + "}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto res = Raw(c.path, c.body, token);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    EXPECT_EQ(ErrorOf(res), static_cast<int>(ErrorCode::InvalidRequest));
    // Asked after each case, so a server brought down by one body is reported under that case's
    // name.
    EXPECT_TRUE(Healthy());
  }
  // Nesting the game uses still passes.
  auto shallow = Raw(backend_protocol::route::CloudScript,
                     R"({"function_name":"Test","function_parameter":)" + Nested(8) + "}", token);
  ASSERT_TRUE(shallow);
  EXPECT_EQ(shallow->status, 200);
}

TEST_P(HostileClientsTest, AnInfoRequestMemberOfTheWrongTypeIsMalformed) {
  const std::string title = server_->Config().titleId;
  const std::string token = NewToken();
  struct Case {
    const char* name;
    const char* path;
    Json body;
  };
  // Everything but info_request is well formed and the device is new each time, which leaves the
  // member under test as the only ground for a 400.
  const auto login = [&](Json info) {
    return Json{{"title_id", title}, {"device_id", UniqueName("device-")}, {"create_account", true}, {"info_request", info}};
  };
  const std::vector<Case> cases = {
      {"LoginNumber", backend_protocol::route::LoginDevice, login({{"account_info", 1}})},
      {"LoginText", backend_protocol::route::LoginDevice, login({{"inventory", "yes"}})},
      {"LoginKeysNotAList", backend_protocol::route::LoginDevice,
       login({{"read_only_keys", "UpdatePlayerDataCooldownData"}})},
      {"LoginNotAnObject", backend_protocol::route::LoginDevice, login(5)},
      {"PlayerInfo", backend_protocol::route::PlayerInfo, Json{{"info_request", {{"account_info", 1}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto res = Raw(c.path, c.body.dump(), token);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    EXPECT_EQ(ErrorOf(res), static_cast<int>(ErrorCode::InvalidRequest));
  }
}

TEST_P(HostileClientsTest, ADeclaredLengthOverTheLimitIsRefusedAtOnce) {
  const std::string token = NewToken();
  // One byte more than the file limit plus 64 KiB, taken from the configuration so the case
  // follows a changed limit.
  const std::size_t overFile = server_->Config().maxFileBytes + 64 * 1024 + 1;
  struct Case {
    const char* name;
    std::string head;
  };
  // No case sends the body it declares, so the answer has to come from the headers alone. The
  // upload's name was never opened here, yet 413 is expected: the length is judged before the
  // name. The last length does not fit in 64 bits and must count as too large, not as malformed.
  const std::vector<Case> cases = {
      {"Upload", "PUT /v1/files/upload/0123abcd HTTP/1.1\r\nHost: t\r\nX-Session-Token: " + token +
                     "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(overFile) +
                     "\r\n\r\n"},
      {"GigabytePost", "POST /v1/login/device HTTP/1.1\r\nHost: t\r\nContent-Type: application/json\r\n"
                       "Content-Length: 1000000000\r\n\r\n{"},
      {"NotANumber", "POST /v1/login/device HTTP/1.1\r\nHost: t\r\nContent-Length: 99999999999999999999999\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RawAnswer answer = Exchange(server_->Port(), c.head);
    EXPECT_EQ(answer.status, 413);
    ASSERT_TRUE(answer.body.is_object());
    EXPECT_EQ(answer.body["error"]["code"], static_cast<int>(ErrorCode::RequestTooLarge));
    // Well under the 10 s receive timeout in Exchange, so a server that waits for the declared
    // body fails here.
    EXPECT_LT(answer.seconds, 2.0);
  }
}

TEST_P(HostileClientsTest, AnUpdateCountOutOfRangeIsRefusedAndTheWindowsStay) {
  // The name is kept because windows() logs in to this same account again.
  const std::string device = UniqueName("device-");
  const std::string token = RawLogin(device).value("session_token", "");
  // A valid grant first, so that there are windows to compare.
  ASSERT_EQ(Script(token, "ProcessInventoryEvent", GrantEvent(1, "Crystal", "", 1))->status, 200);
  // Each call is a new login, and the scripts below go on using the first token, so that token
  // must outlive the later logins.
  const auto windows = [&] { return RawLogin(device)["info"]["UserReadOnlyData"]; };
  const Json before = windows();
  // Without this, two answers that both lack the data would compare as equal.
  ASSERT_TRUE(before.contains("UpdatePlayerDataCooldownData"));
  // The top of the signed and of the unsigned 64-bit range, 2147483648 as the first value past a
  // signed 32-bit integer, and the lowest negative number.
  for (const Json& count : {Json(std::numeric_limits<int64_t>::max()), Json(std::numeric_limits<uint64_t>::max()),
                            Json(int64_t{1} << 31), Json(std::numeric_limits<int64_t>::min())}) {
    SCOPED_TRACE(count.dump());
    // Twice: the second would have wrapped the first's sum.
    for (int64_t id : {2, 3}) {
      // Ids 2 and 3 return for each count. The refusal is expected every time, so a refused event
      // must not be answered as one already processed.
      Json event = GrantEvent(id, "Crystal", "", 1);
      event["Data"]["ExecuteUpdatePlayerDataRequestCount"] = count;
      EXPECT_EQ(ErrorOf(Script(token, "ProcessInventoryEvent", event)), static_cast<int>(ErrorCode::InvalidRequest));
    }
  }
  EXPECT_EQ(windows(), before);
}

TEST_P(HostileClientsTest, SingleInstanceGrantsAreBoundedPerEvent) {
  auto& client = LoggedInClient();
  // Read from the configuration, so the amounts below sit exactly at and just over whatever cap is
  // set.
  const int64_t cap = server_->Config().maxInstancesPerEvent;
  // Ten events of a hundred thousand life slots: each within the grant cap,
  // together a million rows to write.
  Json events = Json::array();
  for (int64_t id = 1; id <= 10; ++id) events.push_back(GrantEvent(id, "LifeSlot", "", 100'000));
  EXPECT_EQ(Script(client, "ProcessInventoryEvents", Json{{"Events", events}}).Code(),
            static_cast<int>(ErrorCode::InvalidGrant));
  // The first item is at the cap and the second adds one more, cap + 1 in a single event: the
  // bound is on the event's sum, not on each item.
  Json split = GrantEvent(11, "LifeSlot", "", cap);
  split["Data"]["Items"].push_back(Json{{"Type", "LifeSlot"}, {"Subtype", nullptr}, {"Count", 1}});
  EXPECT_EQ(Script(client, "ProcessInventoryEvent", split).Code(), static_cast<int>(ErrorCode::InvalidGrant));
  // No part of a refused batch or event may have been stored.
  EXPECT_EQ(Uses(Inventory(client), "LifeSlot"), 0);

  // At the cap: every unit an instance, and a use takes exactly its count.
  ASSERT_TRUE(Script(client, "ProcessInventoryEvents",
                     Batch({GrantEvent(12, "LifeSlot", "", cap), GrantEvent(13, "LifeSlot", "", cap)}))
                  .Ok());
  // The two grants before it were each at the cap and came in one batch, so their sum of twice the
  // cap is allowed: the bound is per event.
  ASSERT_TRUE(Script(client, "ProcessInventoryEvent", GrantEvent(14, "LifeSlot", "", 3, "ConsumeOther")).Ok());
  const auto inv = Inventory(client);
  // Counts the instances themselves, not the sum of their uses. With a cap of 1,000, say, the two
  // grants make 2,000 and the use of 3 leaves 1,997.
  EXPECT_EQ(std::count_if(inv.Inventory.begin(), inv.Inventory.end(), [](auto& i) { return i.ItemId == "LifeSlot"; }),
            2 * cap - 3);
}

TEST_P(HostileClientsTest, ADatabaseFileRemovedUnderTheServerStopsItsWrites) {
  if (GetParam() != "SQLite") GTEST_SKIP() << "a file of SQLite's";
  const std::string token = NewToken();
  ASSERT_EQ(Script(token, "ProcessInventoryEvent", GrantEvent(1, "Crystal", "", 5))->status, 200);
  // On POSIX this removes only the name: a process with the file open can go on writing to it, and
  // those writes can no longer be reached by that path.
  std::filesystem::remove(folder_ / "backend.db");
  // Answered as stored, the grant would be lost at the next start.
  auto grant = Script(token, "ProcessInventoryEvent", GrantEvent(2, "Crystal", "", 5));
  ASSERT_TRUE(grant);
  EXPECT_EQ(grant->status, 500);
  EXPECT_EQ(ErrorOf(grant), static_cast<int>(ErrorCode::InternalError));
  // The store keeps the reason, and it names the file.
  EXPECT_NE(server_->Store().FatalError().find("backend.db"), std::string::npos);
  // Nothing after it is stored either, even once a file of that name is back.
  std::filesystem::copy_file(folder_ / "backend.db-wal", folder_ / "backend.db");
  // Id 3 is a new event, so the 500 comes from the store still refusing, not from a repeat.
  EXPECT_EQ(Script(token, "ProcessInventoryEvent", GrantEvent(3, "Crystal", "", 5))->status, 500);
}

TEST_P(HostileClientsTest, TheServerProcessStopsWhenItsDatabaseFileIsGone) {
  if (GetParam() != "SQLite") GTEST_SKIP() << "a file of SQLite's";
  // A database of its own, so removing it leaves the fixture's in-process server untouched.
  const auto db = folder_ / "process.db";
  ServerProcess process("sqlite:" + db.string());
  ASSERT_FALSE(process.Url().empty());
  httplib::Client http(process.Url());
  const auto login = http.Post(backend_protocol::route::LoginDevice,
                               Json{{"title_id", server_->Config().titleId}, {"device_id", "d"}, {"create_account", true}}.dump(),
                               "application/json");
  // Shows that the process could store an account while the file was there, so the later failure
  // comes from the removal.
  ASSERT_TRUE(login && login->status == 200);
  std::filesystem::remove(db);
  // Device "e" is new, so this login has an account to write and cannot be answered by reading
  // alone.
  const auto after = http.Post(backend_protocol::route::LoginDevice,
                               Json{{"title_id", server_->Config().titleId}, {"device_id", "e"}, {"create_account", true}}.dump(),
                               "application/json");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->status, 500);
  // The client gets its 500 first, then the process ends with code 1. The in-process server of the
  // test above stays up instead and goes on refusing.
  EXPECT_EQ(process.WaitExit(5), 1);
}

// The limits are checked on both stores; the two tests that remove a database file skip themselves
// on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Stores, HostileClientsTest, ::testing::Values("SQLite", "PostgreSQL"), StoreName);

}  // namespace
}  // namespace server_test
