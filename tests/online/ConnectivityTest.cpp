// The connectivity probe against a real HTTP server on loopback: its
// starting delay, the platform's reachability, the statuses and bodies that
// count as reachable, the 3 s limit with a late answer, and independent
// overlapping checks. The callback comes once, on the main thread.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "online/InternetChecker.h"
#include "online/connectivity/InternetCheckBehaviour.h"
#include "online/connectivity/NetworkReachability.h"
#include "tests/support/TestSupport.h"

namespace {

using online::connectivity::InternetCheckBehaviour;

// A small web host: /ok, /empty (204), /299, /error (500) and /slow, which
// answers only when the test lets it.
class TestHost {
 public:
  // The routes are set before the listening thread starts. The constructor returns only once the
  // server runs, so a test's first request can't come too early and the destructor has a running
  // server to stop.
  TestHost() {
    server_.Get("/ok", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content(std::string(200, 'x'), "text/html");
    });
    server_.Get("/empty", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.status = 204;
    });
    server_.Get("/299", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.status = 299;
      res.set_content("body", "text/plain");
    });
    server_.Get("/error", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.status = 500;
      res.set_content("broken", "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      std::unique_lock lock(mutex_);
      slowArrived_ = true;
      changed_.notify_all();
      // This wait has no time limit and holds its server thread until Release, so the destructor
      // must release before it stops and joins.
      changed_.wait(lock, [&] { return released_; });
      res.set_content("late page", "text/html");
    });
    // The system picks a free port, so the tests need no fixed one. It is known before the thread
    // starts, which lets Url read it without the lock.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TestHost() {
    Release();
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Gives up quietly after 20 s, so a request that never came shows up only in the checks that
  // follow.
  void WaitForSlowRequest() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(20), [&] { return slowArrived_; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  // Atomic because the handlers count on the server's threads while the test reads on its own.
  std::atomic<int> hits{0};

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool slowArrived_ = false;
  bool released_ = false;
};

struct Answers {
  int count = 0;
  bool last = false;
  std::thread::id thread;
};

class ConnectivityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::ResetInstance();
    checker = engine::GameObject::Create("Checker")->AddComponent<InternetChecker>();
  }
  // The address and the reachability override are static and would leak into the next test. The
  // engine is reset here, while the host, a member of the fixture, still runs.
  void TearDown() override {
    InternetChecker::SetAddress({});
    online::connectivity::SetReachabilityOverride({});
    engine::Engine::ResetInstance();
  }
  // The address is set just before the start, so two calls in a row give two probes different
  // pages. The callback keeps a reference to `answers`, which must therefore live as long as
  // frames are stepped.
  InternetCheckBehaviour* Check(const std::string& path, Answers& answers, bool immediately = true) {
    InternetChecker::SetAddress(host.Url(path));
    return checker->StartCheck(
        [&answers](bool reachable) {
          ++answers.count;
          answers.last = reachable;
          answers.thread = std::this_thread::get_id();
        },
        immediately);
  }
  // Frames until every answer came (a guard of 20 s of real time).
  void FramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      engine::Engine::GetInstance().StepFrames(1);
      // Frames alone pass faster than a loopback request, so each one leaves the network threads a
      // millisecond of real time.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal check inside a helper ends only the helper; the calling test goes on with its next
    // line.
    ASSERT_TRUE(done()) << "no answer came";
  }

  test_support::LogCapture log;
  TestHost host;
  InternetChecker* checker = nullptr;
};

struct PageCase {
  const char* name;
  const char* path;
  bool reachable;
};

class ConnectivityPages : public ConnectivityTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(ConnectivityPages, OnlyAGoodStatusWithABodyCountsAsReachable) {
  Answers answers;
  Check(GetParam().path, answers);
  FramesUntil([&] { return answers.count > 0; });
  EXPECT_EQ(answers.last, GetParam().reachable);
  EXPECT_EQ(answers.thread, std::this_thread::get_id()) << "answered on the main thread";
  // Five more frames give a second answer the chance to appear, which the count would then show.
  engine::Engine::GetInstance().StepFrames(5);
  EXPECT_EQ(answers.count, 1);
}

// 299 comes with a body and still counts as unreachable, so neither a body nor a status in the
// 200s is enough by itself.
INSTANTIATE_TEST_SUITE_P(Statuses, ConnectivityPages,
                         ::testing::Values(PageCase{"Ok200WithBody", "/ok", true},
                                           PageCase{"NoContent204", "/empty", false},
                                           PageCase{"Status299", "/299", false},
                                           PageCase{"ServerError500", "/error", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Expects nothing to listen on port 1 of loopback, so the connection itself fails and there is no
// status to judge.
TEST_F(ConnectivityTest, NoServerAtTheAddressIsUnreachable) {
  Answers answers;
  InternetChecker::SetAddress("http://127.0.0.1:1/");
  checker->CheckInternet([&](bool reachable) { ++answers.count, answers.last = reachable; }, true);
  FramesUntil([&] { return answers.count > 0; });
  EXPECT_FALSE(answers.last);
}

TEST_F(ConnectivityTest, WaitsFiveSecondsOfFramesUnlessAskedForTheAnswerAtOnce) {
  Answers now, later;
  Check("/ok", now, true);
  EXPECT_EQ(now.count, 0) << "never inside the call";
  FramesUntil([&] { return now.count > 0; });
  EXPECT_EQ(host.hits, 1);

  Check("/ok", later, false);
  // 4.8 s of engine time stays just short of the 5 s delay. The real sleep after it lets a request
  // sent too early reach the host and be counted; the frames of FramesUntil then cover the
  // remaining 0.2 s.
  engine::Engine::GetInstance().StepSeconds(4.8);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(host.hits, 1) << "no request within the first 5 s";
  EXPECT_EQ(later.count, 0);
  FramesUntil([&] { return later.count > 0; });
  EXPECT_TRUE(later.last);
  EXPECT_EQ(host.hits, 2);
}

TEST_F(ConnectivityTest, WithoutANetworkTheAnswerIsFalseWithoutARequest) {
  online::connectivity::SetReachabilityOverride([] { return false; });
  Answers answers;
  Check("/ok", answers);
  FramesUntil([&] { return answers.count > 0; });
  EXPECT_FALSE(answers.last);
  EXPECT_EQ(host.hits, 0);
  // The start line is logged only when a request goes out, while the result line is logged for
  // this answer too.
  EXPECT_FALSE(log.Contains("INTERNET CHECK start check"));
  EXPECT_TRUE(log.Contains("INTERNET CHECK check result=false [")) << log.Text();
}

TEST_F(ConnectivityTest, ASlowHostIsUnreachableAfterThreeSecondsAndItsLateAnswerIsNotUsed) {
  test_support::ScopedWallClock clock{1'750'000'000};
  Answers answers;
  Check("/slow", answers);
  engine::Engine::GetInstance().StepFrames(1);
  // The request must have reached the host before the clock moves, so that the limit runs out on a
  // request under way.
  host.WaitForSlowRequest();
  EXPECT_TRUE(log.Contains("INTERNET CHECK start check [")) << log.Text();
  clock->AdvanceSeconds(2.9);
  engine::Engine::GetInstance().StepFrames(3);
  EXPECT_EQ(answers.count, 0) << "still within 3 s";
  // 2.9 s and 0.1 s make exactly 3 s, and the next frame answers: the limit itself already counts
  // as too late.
  clock->AdvanceSeconds(0.1);
  engine::Engine::GetInstance().StepFrames(1);
  ASSERT_EQ(answers.count, 1);
  EXPECT_FALSE(answers.last);
  // Lets the late page arrive after the answer was given. The count must stay at 1 and the answer
  // false, though the page has a good status and a body.
  host.Release();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  engine::Engine::GetInstance().StepFrames(5);
  EXPECT_EQ(answers.count, 1);
  EXPECT_FALSE(answers.last);
}

// No frame runs between the two starts, and the second replaces the static address. The first
// probe still reaches /ok, so each keeps the address it was started with.
TEST_F(ConnectivityTest, OverlappingChecksAreIndependentProbesThatGoAway) {
  Answers good, bad;
  auto* first = Check("/ok", good);
  auto* second = Check("/empty", bad);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first, second);
  EXPECT_EQ(checker->GetGameObject().GetTransform().Children().size(), 2u);
  FramesUntil([&] { return good.count > 0 && bad.count > 0; });
  EXPECT_TRUE(good.last);
  EXPECT_FALSE(bad.last);
  engine::Engine::GetInstance().StepFrames(1);
  EXPECT_TRUE(checker->GetGameObject().GetTransform().Children().empty()) << "each probe destroyed itself";
}

TEST_F(ConnectivityTest, WithoutABackendAddressTheLocalGameCountsAsReachable) {
  InternetChecker::SetAddress({});
  ASSERT_TRUE(InternetChecker::Address().empty()) << "no backend in this test";
  Answers answers;
  // No probe object is made, hence the null result, yet the callback still comes in a later frame
  // as it does with a probe.
  EXPECT_EQ(checker->StartCheck([&](bool r) { ++answers.count, answers.last = r; }, true), nullptr);
  EXPECT_EQ(answers.count, 0) << "never inside the call";
  FramesUntil([&] { return answers.count > 0; });
  EXPECT_TRUE(answers.last);
}

}  // namespace
