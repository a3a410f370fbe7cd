// Clients that hold connections without finishing their requests: a crowd
// sending a header line now and then, bodies that stop coming, more
// connections from one address than it may hold. Each is cut off at its
// deadline or turned away, and the other players are answered meanwhile.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include "ServerTestSupport.h"

namespace server_test {
namespace {

using Clock = std::chrono::steady_clock;

// A raw connection to the server on loopback.
class RawConnection {
 public:
  explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~RawConnection() { ::close(fd_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Send(const std::string& text) {
    return connected_ && ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }

  // Whether the server closed the connection within the time (reading and
  // dropping whatever it answered first).
  bool ClosedWithin(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    char buffer[4096];
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) return true;
    }
  }

 private:
  int fd_;
  bool connected_ = false;
};

class SlowClientsTest : public ServerTest {
 protected:
  // The server again with small deadlines.
  void RestartWithDeadlines(int64_t headerMs, int64_t bodyMs, int perAddress) {
    auto config = TestConfig();
    config.headerTimeoutMs = headerMs;
    config.bodyTimeoutMs = bodyMs;
    config.maxConnectionsPerAddress = perAddress;
    RestartWith(std::move(config));
  }

  // A device login over a connection of its own; its time, or none when it
  // failed.
  std::optional<double> TimedLogin() {
    const auto start = Clock::now();
    httplib::Client http(server_->Url());
    http.set_read_timeout(30, 0);
    auto res = http.Post(backend_protocol::route::LoginDevice,
                         Json{{"title_id", server_->Config().titleId},
                              {"device_id", UniqueName("device-")},
                              {"create_account", true}}
                             .dump(),
                         "application/json");
    if (!res || res->status != 200) return std::nullopt;
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
};

// Each sends one header line every 2 s and never ends its header.
TEST_P(SlowClientsTest, ACrowdSendingHeadersSlowlyDoesNotStopTheOthersAnswers) {
  constexpr int kSlow = 320;
  RestartWithDeadlines(5000, 5000, 1000);
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < kSlow; ++i) {
    slow.push_back(std::make_unique<RawConnection>(server_->Port()));
    ASSERT_TRUE(slow.back()->Send("POST /v1/login/device HTTP/1.1\r\nHost: t\r\n"));
  }
  std::atomic<bool> stop{false};
  std::thread trickle([&] {
    for (int line = 0; !stop; ++line) {
      for (auto& c : slow) c->Send("X-Slow-" + std::to_string(line) + ": x\r\n");
      for (int i = 0; i < 20 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  // Logins beside them, while every slow one still holds its connection.
  double slowest = 0;
  for (int i = 0; i < 6; ++i) {
    const auto seconds = TimedLogin();
    ASSERT_TRUE(seconds.has_value()) << "login " << i;
    slowest = std::max(slowest, *seconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
  }
  stop = true;
  trickle.join();
  EXPECT_LT(slowest, 1.0);
  // The header's deadline ends them: a line now and then does not renew it.
  int closed = 0;
  for (auto& c : slow) closed += c->ClosedWithin(std::chrono::seconds(5)) ? 1 : 0;
  EXPECT_EQ(closed, kSlow);
}

struct Stalled {
  const char* name;
  std::string text;  // what the client sends before it goes quiet
};

TEST_P(SlowClientsTest, ARequestThatStopsComingIsCutAtItsDeadline) {
  RestartWithDeadlines(400, 400, 1000);
  const std::vector<Stalled> cases = {
      {"NoHeader", ""},
      {"HalfAHeader", "POST /v1/login/device HTTP/1.1\r\nHost: t\r\n"},
      {"HalfABody", "POST /v1/login/device HTTP/1.1\r\nHost: t\r\nContent-Length: 100\r\n\r\n{\"title_id\":"},
      {"HalfAnUpload", "PUT /v1/files/upload/0123abcd HTTP/1.1\r\nHost: t\r\nContent-Length: 100000\r\n\r\nxxxx"},
      {"AfterAnAnswer", "GET /v1/health HTTP/1.1\r\nHost: t\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawConnection connection(server_->Port());
    ASSERT_TRUE(c.text.empty() || connection.Send(c.text));
    const auto start = Clock::now();
    EXPECT_TRUE(connection.ClosedWithin(std::chrono::seconds(3)));
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - start).count(), 0.3);
  }
  EXPECT_TRUE(TimedLogin().has_value());
}

TEST_P(SlowClientsTest, AnAddressOverItsConnectionsIsTurnedAwayUntilOneCloses) {
  constexpr int kCap = 4;
  RestartWithDeadlines(10000, 10000, kCap);
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < kCap; ++i) held.push_back(std::make_unique<RawConnection>(server_->Port()));
  // Accepted connections are counted as the server takes them.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  RawConnection over(server_->Port());
  EXPECT_TRUE(over.ClosedWithin(std::chrono::seconds(2)));
  EXPECT_FALSE(TimedLogin().has_value());
  held.pop_back();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(TimedLogin().has_value());
}

INSTANTIATE_TEST_SUITE_P(Stores, SlowClientsTest, ::testing::Values("SQLite", "PostgreSQL"), StoreName);

}  // namespace
}  // namespace server_test
