// The backend client against answers our server never gives (a proxy, a
// captive portal, a broken server): each is a failed call with a clear
// error and the client goes on serving later calls. And against our server:
// what the client knows of one account's cloud files stays with it.

#include <map>

#include "ServerTestSupport.h"

namespace server_test {
namespace {

namespace route = backend_protocol::route;

// Answers each path with the status, type and body a test sets.
class BrokenHost {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string type = "application/json";
    // When empty, the reply carries no version header at all.
    std::string fileVersion;
  };
  static Reply JsonReply(int status, std::string body) { return Reply{status, std::move(body), "application/json", ""}; }
  static Reply FileReply(std::string bytes, std::string version) {
    return Reply{200, std::move(bytes), "application/octet-stream", std::move(version)};
  }

  // Handlers are registered before the server listens, and the port is any free one, so parallel
  // runs do not collide. The constructor returns only once the server is running; otherwise the
  // first request of a test could arrive too early.
  BrokenHost() {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      // The handler runs on the server's threads while the test may be calling Answer, so both
      // take the mutex before touching the replies.
      std::lock_guard lock(mutex_);
      auto it = replies_.find(req.path);
      // A path without an answer gives a bare 404, so a test has to set every route its calls
      // touch.
      if (it == replies_.end()) {
        res.status = 404;
        return;
      }
      res.status = it->second.status;
      if (!it->second.fileVersion.empty())
        res.set_header(std::string(backend_protocol::kFileVersionHeader), it->second.fileVersion);
      res.set_content(it->second.body, it->second.type);
    };
    server_.Post(".*", handler);
    server_.Get(".*", handler);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // stop() makes the listening call return, which lets the join finish. The join is required:
  // destroying a std::thread that is still joinable ends the program.
  ~BrokenHost() {
    server_.stop();
    thread_.join();
  }
  // Replaces any earlier answer for the path and holds until it is replaced again; it is not used
  // up by a request.
  void Answer(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  int port_ = 0;
  std::thread thread_;
};

class ClientAnswersTest : public ::testing::Test {
 protected:
  // The login answer must be in place before the client asks for it. An account id and a session
  // token are all it contains, and that is enough for a successful login.
  void SetUp() override {
    engine::Dispatcher::ResetInstance();
    host_.Answer(route::LoginDevice, BrokenHost::JsonReply(200, R"({"account_id":"A1","session_token":"t"})"));
    client_ = std::make_unique<BackendClient>(BackendSettings{host_.Url(), "title", 5, 5});
    auto login = Wait<LoginResult>([&](auto ok, auto err) {
      client_->LoginWithDevice(DeviceInfo{"d", "m", "os"}, true, CombinedInfoRequest{}, ok, err);
    });
    ASSERT_TRUE(login.Ok());
  }
  // The client goes first, then the dispatcher runs whatever is still queued, so no callback is
  // left over for the next test.
  void TearDown() override {
    client_.reset();
    engine::Dispatcher::GetInstance().RunPending();
  }

  Outcome<std::vector<CloudFile>> Files() {
    return Wait<std::vector<CloudFile>>(
        [&](auto ok, auto err) { client_->GetFiles(EntityKey{"A1", "title_player_account"}, ok, err); });
  }

  // A good file list again: the client still answers after a bad one.
  void ExpectStillServing() {
    // Besides checking that the client still works, this leaves version 3 known for save_game,
    // which the download test uses as its starting point.
    host_.Answer(route::FilesList,
                 BrokenHost::JsonReply(
                     200, R"({"files":[{"file_name":"save_game","size":4,"version":3,"download_url":"/f/save_game"}]})"));
    auto files = Files();
    ASSERT_TRUE(files.Ok()) << files.error->Message;
    EXPECT_EQ(client_->KnownFileVersion("save_game"), 3);
  }

  BrokenHost host_;
  std::unique_ptr<BackendClient> client_;
};

struct BadAnswer {
  const char* name;
  int status;
  std::string body;
};

std::string BadAnswerName(const ::testing::TestParamInfo<BadAnswer>& info) { return info.param.name; }
// googletest finds this by argument-dependent lookup and prints the case name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const BadAnswer& answer, std::ostream* os) { *os << answer.name; }

// The base fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ClientBadAnswerTest : public ClientAnswersTest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(ClientBadAnswerTest, IsAFailedCallWithAClearError) {
  host_.Answer(route::FilesList, BrokenHost::JsonReply(GetParam().status, GetParam().body));
  auto files = Files();
  ASSERT_FALSE(files.Ok());
  EXPECT_EQ(files.Code(), static_cast<int>(ErrorCode::InternalError));
  // With an error status, the status must survive even though the body is useless. Rows with
  // status 200 fail on their content alone, so nothing is expected of their HttpStatus.
  if (GetParam().status != 200) {
    EXPECT_EQ(files.error->HttpStatus, GetParam().status);
  }
  EXPECT_NE(files.error->Message.find("unreadable"), std::string::npos) << files.error->Message;
  ExpectStillServing();
}

// Several numbers would look valid after a careless conversion: 4294968297 is 2^32 + 1001 and
// 1001.5 truncates to 1001. As a signed 64-bit number 18446744073709551615 becomes -1, the value
// KnownFileVersion gives for a file it knows nothing about.
INSTANTIATE_TEST_SUITE_P(
    Answers, ClientBadAnswerTest,
    ::testing::Values(BadAnswer{"ErrorNameNotText", 500, R"({"error":{"code":1,"name":5}})"},
                      BadAnswer{"ErrorCodeNotNumber", 500, R"({"error":{"code":"x"}})"},
                      BadAnswer{"ErrorCodeHuge", 500, R"({"error":{"code":1e300}})"},
                      BadAnswer{"ErrorCodeFraction", 409, R"({"error":{"code":1001.5}})"},
                      BadAnswer{"ErrorCodeOver32Bits", 409, R"({"error":{"code":4294968297}})"},
                      BadAnswer{"ErrorCodeNegative", 409, R"({"error":{"code":-1}})"},
                      BadAnswer{"ErrorMessageNotText", 409, R"({"error":{"code":1001,"message":[1]}})"},
                      BadAnswer{"ErrorWithoutCode", 409, R"({"error":{"message":"no"}})"},
                      BadAnswer{"VersionHuge", 200,
                                R"({"files":[{"file_name":"s","size":1,"version":1e300,"download_url":"/f/s"}]})"},
                      BadAnswer{"VersionOver64Bits", 200,
                                R"({"files":[{"file_name":"s","size":1,"version":18446744073709551615,"download_url":"/f/s"}]})"},
                      BadAnswer{"SizeNegative", 200,
                                R"({"files":[{"file_name":"s","size":-4,"version":1,"download_url":"/f/s"}]})"},
                      BadAnswer{"NameNotText", 200, R"({"files":[{"file_name":7,"size":1,"version":1,"download_url":"/f/s"}]})"},
                      BadAnswer{"FilesNotAList", 200, R"({"files":"none"})"},
                      BadAnswer{"NotAnObject", 200, R"([1,2])"},
                      BadAnswer{"NotJson", 200, R"({"files":)"}),
    BadAnswerName);

// The counterpart of the bad answers: on the same route, a readable record passes its code, name
// and message through unchanged, together with the HTTP status.
TEST_F(ClientAnswersTest, AWellFormedErrorRecordReachesTheCaller) {
  host_.Answer(route::FilesList,
               BrokenHost::JsonReply(404, R"({"error":{"code":1045,"name":"FileNotFound","message":"no such file"}})"));
  auto files = Files();
  ASSERT_FALSE(files.Ok());
  EXPECT_TRUE(files.error->Is(ErrorCode::FileNotFound));
  EXPECT_EQ(files.error->Name, "FileNotFound");
  EXPECT_EQ(files.error->Message, "no such file");
  EXPECT_EQ(files.error->HttpStatus, 404);
}

TEST_F(ClientAnswersTest, ADownloadWithAnUnreadableVersionFailsAndKeepsTheKnownVersion) {
  // Sets the known version to 3, the value each failed download below must leave alone.
  ExpectStillServing();
  // Text, a negative number, one too large for 64 bits, and an exponent. A parser that stops at
  // the first non-digit would take "1e3" for 1.
  for (const std::string version : {"abc", "-2", "99999999999999999999999", "1e3"}) {
    SCOPED_TRACE(version);
    host_.Answer("/f/save_game", BrokenHost::FileReply("bytes", version));
    auto bytes = Wait<std::string>([&](auto ok, auto err) { client_->DownloadFile("/f/save_game", ok, err); });
    ASSERT_FALSE(bytes.Ok());
    EXPECT_NE(bytes.error->Message.find("unreadable"), std::string::npos) << bytes.error->Message;
    EXPECT_EQ(client_->KnownFileVersion("save_game"), 3);
  }
  // The same path and bytes with a readable version succeed, so the header alone made the earlier
  // downloads fail. The known version moves from 3 to 5.
  host_.Answer("/f/save_game", BrokenHost::FileReply("bytes", "5"));
  auto bytes = Wait<std::string>([&](auto ok, auto err) { client_->DownloadFile("/f/save_game", ok, err); });
  ASSERT_TRUE(bytes.Ok());
  EXPECT_EQ(client_->KnownFileVersion("save_game"), 5);
}

// Unlike the tests above, these run against the real server, because they need accounts whose file
// versions really advance.
class ClientAccountsTest : public ServerTest {};

TEST_P(ClientAccountsTest, AnotherAccountsLoginForgetsTheKnownFileVersions) {
  const std::string first = UniqueName("device-");
  auto& client = NewClient();
  ASSERT_TRUE(Login(client, first, true).Ok());
  ASSERT_TRUE(UploadSave(client, "one").Ok());
  ASSERT_TRUE(UploadSave(client, "two").Ok());
  // Each upload raises the version by one, so two uploads give 2.
  ASSERT_EQ(client.KnownFileVersion("save_game"), 2);

  // The same account again keeps what it knew.
  ASSERT_TRUE(Login(client, first, false).Ok());
  EXPECT_EQ(client.KnownFileVersion("save_game"), 2);

  // Another account starts from nothing, and its first upload is its version 1.
  ASSERT_TRUE(Login(client, UniqueName("device-"), true).Ok());
  // -1 means that no version is known. Keeping the 2 would attach the first account's history to a
  // file the new account has not uploaded yet.
  EXPECT_EQ(client.KnownFileVersion("save_game"), -1);
  ASSERT_TRUE(UploadSave(client, "other").Ok());
  EXPECT_EQ(client.KnownFileVersion("save_game"), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, ClientAccountsTest, ::testing::Values("SQLite", "PostgreSQL"), StoreName);

}  // namespace
}  // namespace server_test
