#pragma once
// The server's HTTP/1.1 transport: a few I/O threads wait on every
// connection at once (Boost.Beast over Boost.Asio), so a crowd of slow or
// idle clients holds sockets and buffers, never threads. Each request's
// header and body must arrive within their deadlines; a client address may
// hold only so many connections; a declared body over the limit is refused
// before any of it is read. The handler gets each request once its header
// (and, unless it streams the body, its body) is in, on an I/O thread: it
// must not block there, and answers from any thread through the exchange.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct HttpLimits {
  int ioThreads = 4;
  std::chrono::milliseconds headerTimeout{10000};  // a request's header, and the wait for it
  std::chrono::milliseconds bodyTimeout{30000};     // its body, and the answer's write
  int maxConnectionsPerAddress = 1024;
  std::size_t maxBodyBytes = 0;  // a larger declared body is refused at once
};

struct HttpRequest {
  std::string method;
  std::string path;  // without the query
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // empty when the handler streams it
  // The value of the header (names compare without case), or empty.
  std::string Header(std::string_view name) const;
};

struct HttpResponse {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

// One request on its connection. Any thread may answer; the connection
// reads its next request once the answer is written.
class HttpExchange {
 public:
  virtual ~HttpExchange() = default;
  virtual const HttpRequest& Request() const = 0;
  // Reads a streamed body piece by piece (onPiece on an I/O thread), then
  // done(true), or done(false) when it did not all arrive in time. An
  // answer given without it reads the body off the connection first, so
  // the client's next request is taken as itself.
  virtual void ReadBody(std::function<void(const char* data, std::size_t size)> onPiece,
                        std::function<void(bool whole)> done) = 0;
  virtual void Respond(HttpResponse response) = 0;
};

class HttpServer {
 public:
  using Handler = std::function<void(std::shared_ptr<HttpExchange>)>;
  // Whether the request's body is left to the handler (ReadBody) instead of
  // read before it is called.
  using Streams = std::function<bool(const HttpRequest&)>;

  // The answer to a request the transport refuses (400 malformed, 413 a
  // body over the limit); the connection closes after it.
  using Refusal = std::function<HttpResponse(int status)>;

  HttpServer(HttpLimits limits, Handler handler, Streams streams, Refusal refusal);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // False with the reason when the address cannot be bound.
  bool Bind(const std::string& host, int port, std::string& error);
  int Port() const;
  // Starts the I/O threads.
  void Start();
  // Runs one I/O thread on the caller (and the others) until Stop.
  void Run();
  // Closes every connection; the handlers' later answers go nowhere.
  void Stop();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// A fixed set of threads taking jobs in the order they came: the requests'
// database work, as many at once as the database has connections for.
class WorkerPool {
 public:
  explicit WorkerPool(int threads);
  ~WorkerPool();  // runs the queued jobs, then ends the threads
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  void Post(std::function<void()> job);
  // Before every queued job: the next step of a request already begun.
  void PostFirst(std::function<void()> job);
  void Stop();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace server
