/*
 * Accepts HTTP connections and carries each through a loop of asynchronous steps: read a header,
 * hand over the request, write the answer, read the next header. A connection's steps run on its
 * own strand, so its state needs no mutex, and answers from other threads are posted there.
 * Pending operations and exchanges hold the connection by shared pointer; when the last one goes,
 * its address gets the slot back. Bind comes before Start or Run, which begin accepting. A
 * separate pool of threads runs queued jobs, so blocking work can stay off the I/O threads.
 */
#include "server/HttpServer.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

// The first match wins when a name is repeated. A header that is missing and one with an empty
// value both give an empty string.
std::string HttpRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (beast::iequals(key, name)) return value;
  return {};
}

namespace {

// Any code of the parser's enum leads to the same category object; bad_method is just a handle to
// reach it.
const beast::error_category& HttpErrors() { return http::make_error_code(http::error::bad_method).category(); }

}  // namespace

class HttpServer::Impl {
 public:
  Impl(HttpLimits limits, Handler handler, Streams streams, Refusal refusal)
      : limits_(std::move(limits)),
        handler_(std::move(handler)),
        streams_(std::move(streams)),
        refusal_(std::move(refusal)) {}

  class Connection;

  // Takes the first address the host resolves to. The socket listens from here on, so clients can
  // already queue in the kernel, but none is taken up before Accept.
  bool Bind(const std::string& host, int port, std::string& error) {
    try {
      tcp::resolver resolver(ioc_);
      const auto endpoints = resolver.resolve(host, std::to_string(port), tcp::resolver::passive);
      if (endpoints.empty()) throw std::runtime_error("no such address");
      const tcp::endpoint endpoint = *endpoints.begin();
      acceptor_.open(endpoint.protocol());
      acceptor_.set_option(net::socket_base::reuse_address(true));
      acceptor_.bind(endpoint);
      // A crowd of players connecting at once must not wait for retries.
      acceptor_.listen(net::socket_base::max_listen_connections);
      // Asked of the socket, not copied from the argument: with port 0 the system picks the port,
      // and this is where it becomes known.
      port_ = acceptor_.local_endpoint().port();
      return true;
    } catch (const std::exception& e) {
      // A failure after open leaves the acceptor open; closing it lets Bind be tried again with
      // another address.
      if (acceptor_.is_open()) acceptor_.close();
      error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + e.what();
      return false;
    }
  }

  void Accept();

  void StartThreads(int count) {
    // guard_ counts as outstanding work, so run() does not return while no connection has anything
    // pending.
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { ioc_.run(); });
  }

  void Stop() {
    // Stopping the context makes run() return without finishing pending operations. Their
    // handlers, and the connections these hold, stay in ioc_ until it is destroyed. The acceptor
    // is closed after the joins, when these threads can no longer touch it.
    guard_.reset();
    ioc_.stop();
    for (auto& thread : threads_)
      if (thread.joinable()) thread.join();
    threads_.clear();
    beast::error_code ignored;
    acceptor_.close(ignored);
  }

  // Whether the address may open one more connection; counted if so.
  bool Admit(const std::string& address) {
    std::lock_guard lock(countsMutex_);
    int& count = counts_[address];
    if (count >= limits_.maxConnectionsPerAddress) {
      // The lookup above creates a zero entry for a new address. With a limit of 0 it is refused
      // at once, and the entry must go or the map would grow by one for each refused address.
      if (count == 0) counts_.erase(address);
      return false;
    }
    ++count;
    return true;
  }

  // The counterpart of a successful Admit. The entry goes with its last connection, so the map
  // holds just the addresses now connected.
  void Leave(const std::string& address) {
    std::lock_guard lock(countsMutex_);
    auto it = counts_.find(address);
    if (it != counts_.end() && --it->second <= 0) counts_.erase(it);
  }

  HttpLimits limits_;
  Handler handler_;
  Streams streams_;
  Refusal refusal_;
  int port_ = 0;
  // Guards counts_: Admit runs on an I/O thread, while Leave runs on whichever thread drops the
  // last reference to a connection.
  std::mutex countsMutex_;
  std::map<std::string, int> counts_;
  std::vector<std::thread> threads_;
  // Destroyed before the counts: the connections it still holds leave them.
  net::io_context ioc_;
  // Engaged from construction, before any thread calls run(); Stop releases it.
  std::optional<net::executor_work_guard<net::io_context::executor_type>> guard_{net::make_work_guard(ioc_)};
  tcp::acceptor acceptor_{ioc_};
};

class HttpServer::Impl::Connection final : public std::enable_shared_from_this<Connection> {
 public:
  // Expects the address to have been admitted already, since the destructor gives the slot back
  // unconditionally.
  Connection(Impl& server, tcp::socket socket, std::string address)
      : server_(server), stream_(std::move(socket)), address_(std::move(address)) {}
  ~Connection() { server_.Leave(address_); }

  void Begin() { ReadHeader(); }

  // The request in hand; the connection answers it, then reads the next.
  class Exchange final : public HttpExchange {
   public:
    Exchange(std::shared_ptr<Connection> connection, HttpRequest request)
        : connection_(std::move(connection)), request_(std::move(request)) {}
    const HttpRequest& Request() const override { return request_; }
    // Callable from any thread: the work is posted to the connection's strand. The lambda holds
    // its own reference to the connection, so the exchange may be gone before it runs.
    void ReadBody(std::function<void(const char*, std::size_t)> onPiece, std::function<void(bool)> done) override {
      auto connection = connection_;
      net::post(connection->stream_.get_executor(), [connection, onPiece = std::move(onPiece), done = std::move(done)] {
        connection->ReadPieces(onPiece, done);
      });
    }
    void Respond(HttpResponse response) override {
      auto connection = connection_;
      net::post(connection->stream_.get_executor(),
                [connection, response = std::move(response)]() mutable { connection->Answer(std::move(response)); });
    }

   private:
    std::shared_ptr<Connection> connection_;
    HttpRequest request_;
  };

 private:
  static constexpr std::size_t kPieceBytes = 64 * 1024;
  static constexpr std::size_t kHeaderBufferBytes = 4096;
  // With 64 KB pieces this is 16 full pieces before the connection waits again and others get the
  // thread.
  static constexpr std::size_t kTurnBytes = 1024 * 1024;  // read from one connection in one go

  void ReadHeader() {
    // A body's worth of buffer is not kept for an idle connection: a
    // thousand of them would hold 64 MB.
    if (buffer_.size() == 0 && buffer_.capacity() > kHeaderBufferBytes) buffer_.shrink_to_fit();
    // A parser serves one message, so each request gets a new one. buffer_ is kept, as it may
    // already hold the start of the next request.
    header_.emplace();
    header_->body_limit(server_.limits_.maxBodyBytes);
    bodyPending_ = false;
    stream_.expires_after(server_.limits_.headerTimeout);
    http::async_read_header(stream_, buffer_, *header_,
                            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
  }

  void OnHeader(beast::error_code ec) {
    // Must come before the general test below: both codes belong to the parser's category and
    // would otherwise be answered with 400 instead of 413.
    if (ec == http::error::bad_content_length || ec == http::error::body_limit) return Refuse(413);
    // end_of_stream is a client that closed between requests, so there is nobody to answer.
    // Timeouts and socket errors belong to other categories and also end in Close.
    if (ec.category() == HttpErrors() && ec != http::error::end_of_stream) return Refuse(400);
    if (ec) return Close();
    stream_.expires_never();
    const auto& head = header_->get();
    if (const auto length = header_->content_length(); length && *length > server_.limits_.maxBodyBytes)
      return Refuse(413);
    keepAlive_ = head.keep_alive();
    HttpRequest request;
    request.method = std::string(head.method_string());
    const std::string_view target = head.target();
    // Without a '?' find gives npos and substr keeps the whole target; "/a?b=1" becomes "/a".
    request.path = std::string(target.substr(0, target.find('?')));
    for (const auto& field : head) request.headers.emplace_back(field.name_string(), field.value());
    bodyPending_ = !header_->is_done();
    expectsContinue_ = bodyPending_ && beast::iequals(head[http::field::expect], "100-continue");
    // A request without a body goes straight to the handler, and streams_ is not asked. A streamed
    // one is handed over with its body still unread and bodyPending_ left true, which ReadPieces
    // and Answer rely on.
    if (!bodyPending_ || server_.streams_(request)) return Hand(std::move(request));
    Continue([self = shared_from_this(), request = std::move(request)]() mutable { self->ReadWhole(std::move(request)); });
  }

  // Tells a client that waits for it to send its body.
  template <typename Next>
  void Continue(Next next) {
    // Without the expectation next runs at once, on this call. The flag is cleared before the
    // write, so the interim answer is sent once per request.
    if (!expectsContinue_) return next();
    expectsContinue_ = false;
    static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    stream_.expires_after(server_.limits_.bodyTimeout);
    net::async_write(stream_, net::buffer(kContinue.data(), kContinue.size()),
                     [self = shared_from_this(), next = std::move(next)](beast::error_code ec, std::size_t) mutable {
                       if (ec) return self->Close();
                       next();
                     });
  }

  void ReadWhole(HttpRequest request) {
    // The reads take what room the buffer has: a small one would read a
    // body a few hundred bytes at a time.
    buffer_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(header_->content_length().value_or(kPieceBytes), kPieceBytes)));
    // The new parser takes over the parsed header and goes on with the body. header_ is spent
    // after this, until ReadHeader makes another.
    whole_.emplace(std::move(*header_));
    whole_->body_limit(server_.limits_.maxBodyBytes);
    stream_.expires_after(server_.limits_.bodyTimeout);
    http::async_read(stream_, buffer_, *whole_,
                     [self = shared_from_this(), request = std::move(request)](beast::error_code ec, std::size_t) mutable {
                       // A chunked body declares no length, so its size shows only while it is
                       // read; going over the limit is answered with 413 here.
                       if (ec == http::error::body_limit) return self->Refuse(413);
                       if (ec) return self->Close();
                       self->stream_.expires_never();
                       self->bodyPending_ = false;
                       request.body = std::move(self->whole_->get().body());
                       self->whole_.reset();
                       self->Hand(std::move(request));
                     });
  }

  void Hand(HttpRequest request) {
    // The exchange's reference keeps the connection alive while the handler works, when no socket
    // operation is pending to do so.
    server_.handler_(std::make_shared<Exchange>(shared_from_this(), std::move(request)));
  }

  void ReadPieces(std::function<void(const char*, std::size_t)> onPiece, std::function<void(bool)> done) {
    // Nothing is left to read: the body was absent, already read or broken. failed_ tells the last
    // case, so a second call after a failure reports false again.
    if (!bodyPending_) return done(!failed_);
    if (expectsContinue_)
      return Continue([self = shared_from_this(), onPiece = std::move(onPiece), done = std::move(done)]() mutable {
        self->ReadPieces(std::move(onPiece), std::move(done));
      });
    // True on the first call for a body; later rounds find one of the two set and go on with the
    // same deadline.
    if (!pieces_ && !rawLeft_) {
      // One deadline for the whole body, however its pieces come.
      bodyDeadline_ = std::chrono::steady_clock::now() + server_.limits_.bodyTimeout;
      if (const auto length = header_->content_length(); length && !header_->chunked()) {
        // Straight from the socket once it has bytes, into the I/O thread's
        // own piece: one copy less than the parser's, and no buffer held
        // by a connection while it waits.
        rawLeft_ = *length;
        // Reading the header may have pulled in body bytes, and more beyond them. With a length of
        // 100 and 300 bytes buffered, 100 go to onPiece, and the other 200 stay in buffer_ as the
        // start of the next request.
        const std::size_t buffered = std::min<std::size_t>(buffer_.size(), *rawLeft_);
        if (buffered > 0) onPiece(static_cast<const char*>(buffer_.data().data()), buffered);
        buffer_.consume(buffered);
        *rawLeft_ -= buffered;
      } else {
        piece_.resize(kPieceBytes);
        pieces_.emplace(std::move(*header_));
        pieces_->body_limit(server_.limits_.maxBodyBytes);
        buffer_.reserve(kPieceBytes);
      }
    }
    stream_.expires_at(bodyDeadline_);
    if (rawLeft_) return ReadRaw(std::move(onPiece), std::move(done));
    auto& body = pieces_->get().body();
    // The parser writes into piece_ and lowers body.size by what it used, so both are set anew for
    // each round.
    body.data = piece_.data();
    body.size = piece_.size();
    http::async_read(stream_, buffer_, *pieces_,
                     [self = shared_from_this(), onPiece = std::move(onPiece), done = std::move(done)](
                         beast::error_code ec, std::size_t) mutable {
                       // need_buffer means that piece_ is full, not that the read failed; the next
                       // round offers it again.
                       if (ec == http::error::need_buffer) ec = {};
                       // With 25536 bytes of the 65536 still free, 40000 have arrived.
                       const std::size_t got = self->piece_.size() - self->pieces_->get().body().size;
                       if (ec) {
                         self->BodyFailed();
                         return done(false);
                       }
                       if (got > 0) onPiece(self->piece_.data(), got);
                       if (!self->pieces_->is_done()) return self->ReadPieces(std::move(onPiece), std::move(done));
                       self->BodyRead(done);
                     });
  }

  // Waits until the socket is readable, takes what is there and calls itself again, until rawLeft_
  // reaches 0.
  void ReadRaw(std::function<void(const char*, std::size_t)> onPiece, std::function<void(bool)> done) {
    if (*rawLeft_ == 0) return BodyRead(done);
    auto& socket = stream_.socket();
    if (!bodyTimer_) {
      // The stream's own deadline covers its reads, not a wait.
      socket.non_blocking(true);
      bodyTimer_.emplace(stream_.get_executor());
      bodyTimer_->expires_at(bodyDeadline_);
      bodyTimer_->async_wait([self = shared_from_this()](beast::error_code ec) {
        // StopBodyTimer's cancel arrives here as an error and must not mark the body as late.
        if (ec) return;
        // The flag is needed besides the cancel: a wait that has already completed cannot be
        // cancelled and would report success.
        self->timedOut_ = true;
        self->stream_.socket().cancel(ec);
      });
    }
    socket.async_wait(tcp::socket::wait_read, [self = shared_from_this(), onPiece = std::move(onPiece),
                                               done = std::move(done)](beast::error_code ec) mutable {
      if (!ec && !self->timedOut_) {
        // Everything that waits, up to a share that leaves the thread to
        // the other connections: a wait per piece made a save take a turn
        // of the I/O threads for each 64 KB.
        thread_local std::vector<char> piece(kPieceBytes);
        // The thread's buffer can be shared by its connections because no wait happens inside this
        // loop; onPiece must be done with the bytes when it returns.
        for (std::size_t taken = 0; *self->rawLeft_ > 0 && taken < kTurnBytes;) {
          const std::size_t got = self->stream_.socket().read_some(
              net::buffer(piece.data(), std::min<std::size_t>(piece.size(), *self->rawLeft_)), ec);
          // The socket is empty for now: the error is cleared, so that the code below waits again
          // instead of failing the body. An early end of the stream is a real error and does fail
          // it.
          if (ec == net::error::would_block || ec == net::error::try_again) {
            ec = {};
            break;
          }
          if (ec) break;
          *self->rawLeft_ -= got;
          taken += got;
          onPiece(piece.data(), got);
        }
      }
      if (ec || self->timedOut_) {
        self->BodyFailed();
        return done(false);
      }
      self->ReadRaw(std::move(onPiece), std::move(done));
    });
  }

  // Returns to the state between bodies, so that the next body's first ReadPieces sets itself up
  // again. done comes last, when the state is already settled.
  void BodyRead(const std::function<void(bool)>& done) {
    StopBodyTimer();
    stream_.expires_never();
    bodyPending_ = false;
    pieces_.reset();
    rawLeft_.reset();
    piece_ = {};
    done(true);
  }

  // The connection cannot be read past a broken body.
  void BodyFailed() {
    StopBodyTimer();
    failed_ = true;
    bodyPending_ = false;
    // Makes the answer still to come the last one: Write then goes to Linger instead of
    // ReadHeader.
    keepAlive_ = false;
  }

  void StopBodyTimer() {
    if (!bodyTimer_) return;
    bodyTimer_->cancel();
    bodyTimer_.reset();
    timedOut_ = false;
    beast::error_code ignored;
    stream_.socket().non_blocking(false, ignored);
  }

  void Answer(HttpResponse response) {
    // A client waiting for "100 Continue" is told to send first, as ReadPieces does that. If the
    // rest fails to arrive, the answer is still written, and the connection then ends.
    if (bodyPending_) {
      // Read off unheard: left there it would be taken for the next request.
      auto self = shared_from_this();
      return ReadPieces([](const char*, std::size_t) {},
                        [self, response = std::move(response)](bool) mutable { self->Write(std::move(response)); });
    }
    Write(std::move(response));
  }

  void Refuse(int status) {
    keepAlive_ = false;
    // Cleared so the refused body is not read through; Linger deals with what the client goes on
    // sending.
    bodyPending_ = false;
    Write(server_.refusal_(status));
  }

  void Write(HttpResponse response) {
    failed_ = false;
    // Shared with the completion handler, since the message must outlive the asynchronous write.
    auto message = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(response.status), 11);
    message->set(http::field::content_type, response.contentType);
    // set replaces a field of the same name: a Content-Type among the headers overrides the one
    // above, and of a repeated name the last value stays.
    for (auto& [name, value] : response.headers) message->set(name, value);
    message->body() = std::move(response.body);
    message->keep_alive(keepAlive_);
    // Derives the Content-Length from the body, so it has to follow the body's assignment.
    message->prepare_payload();
    stream_.expires_after(server_.limits_.bodyTimeout);
    http::async_write(stream_, *message, [self = shared_from_this(), message](beast::error_code ec, std::size_t) {
      if (ec) return self->Close();
      if (!self->keepAlive_) return self->Linger();
      self->ReadHeader();
    });
  }

  // Sends the end and reads what the client still sends for a moment:
  // closed with unread bytes, the socket would reset and the client could
  // lose the answer.
  void Linger() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    // Set once and not renewed by Drain, so a client that keeps sending is cut off too. With a
    // header timeout of 10 s this gives 1 s; a timeout of 500 ms gives 500 ms.
    stream_.expires_after(std::min<std::chrono::milliseconds>(server_.limits_.headerTimeout, std::chrono::seconds(1)));
    Drain();
  }

  void Drain() {
    piece_.resize(4096);
    stream_.async_read_some(net::buffer(piece_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      // The client's own close arrives as an error as well, and is the usual way out of this loop.
      if (ec) return self->Close();
      self->Drain();
    });
  }

  void Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
  }

  // A plain reference: the Impl must outlive its connections.
  Impl& server_;
  beast::tcp_stream stream_;
  std::string address_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::empty_body>> header_;
  std::optional<http::request_parser<http::string_body>> whole_;
  std::optional<http::request_parser<http::buffer_body>> pieces_;
  std::vector<char> piece_;  // only while a body is read in pieces
  std::optional<std::uint64_t> rawLeft_;  // what the body still lacks, read without the parser
  std::chrono::steady_clock::time_point bodyDeadline_;
  std::optional<net::steady_timer> bodyTimer_;  // while a body is read straight from the socket
  bool timedOut_ = false;
  bool keepAlive_ = true;
  bool expectsContinue_ = false;
  bool bodyPending_ = false;
  bool failed_ = false;
};

void HttpServer::Impl::Accept() {
  // The strand becomes the new socket's executor, which is what keeps one connection's handlers
  // from running at the same time on two I/O threads.
  acceptor_.async_accept(net::make_strand(ioc_), [this](beast::error_code ec, tcp::socket socket) {
    // Ends the loop once the acceptor is closed. Other errors concern one attempt, and accepting
    // goes on.
    if (ec == net::error::operation_aborted || !acceptor_.is_open()) return;
    if (!ec) {
      beast::error_code endpointError;
      const auto remote = socket.remote_endpoint(endpointError);
      // The address without its port, so all connections from one host share a count.
      const std::string address = endpointError ? std::string() : remote.address().to_string();
      // Over the address's share the connection is closed unheard.
      if (!endpointError && Admit(address)) {
        // Sends small answers at once instead of holding them back to be merged. A failure here is
        // ignored.
        socket.set_option(tcp::no_delay(true), endpointError);
        std::make_shared<Connection>(*this, std::move(socket), address)->Begin();
      }
    }
    Accept();
  });
}

HttpServer::HttpServer(HttpLimits limits, Handler handler, Streams streams, Refusal refusal)
    : impl_(std::make_unique<Impl>(std::move(limits), std::move(handler), std::move(streams), std::move(refusal))) {}

HttpServer::~HttpServer() { Stop(); }

bool HttpServer::Bind(const std::string& host, int port, std::string& error) {
  return impl_->Bind(host, port, error);
}

int HttpServer::Port() const { return impl_->port_; }

void HttpServer::Start() {
  impl_->Accept();
  impl_->StartThreads(std::max(1, impl_->limits_.ioThreads));
}

void HttpServer::Run() {
  impl_->Accept();
  // The caller is one of the I/O threads: with ioThreads 4, three are started, and with 1 none.
  impl_->StartThreads(std::max(1, impl_->limits_.ioThreads) - 1);
  impl_->ioc_.run();
}

void HttpServer::Stop() { impl_->Stop(); }

// ---- the database workers -----------------------------------------------------

class WorkerPool::Impl {
 public:
  // At least one thread is started, even for 0 or less, so posted jobs are not left waiting for
  // ever.
  explicit Impl(int threads) {
    for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { Work(); });
  }

  void Post(std::function<void()> job, bool first) {
    {
      std::lock_guard lock(mutex_);
      // Jobs put in front run in reverse order among themselves: with A and B queued, posting C
      // and then D first gives D, C, A, B.
      if (first) jobs_.push_front(std::move(job));
      else jobs_.push_back(std::move(job));
    }
    ready_.notify_one();
  }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      // Set under the lock, or a worker that has just found nothing to do could miss the wake-up
      // and sleep on, blocking the join. A job must not call Stop, as a thread cannot join itself.
      stopping_ = true;
    }
    ready_.notify_all();
    for (auto& thread : threads_)
      if (thread.joinable()) thread.join();
    // A second Stop, such as the destructor's after an explicit one, finds no threads and does
    // nothing.
    threads_.clear();
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ready_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      // The wait ends with an empty queue only when stopping, so jobs still queued are run before
      // the thread leaves.
      if (jobs_.empty()) return;
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      // Released while the job runs: the other workers can take jobs meanwhile, and the job itself
      // can post more without a deadlock.
      lock.unlock();
      job();
      job = nullptr;  // what it held goes before the next wait
      lock.lock();
    }
  }

  // Guards jobs_ and stopping_.
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

WorkerPool::WorkerPool(int threads) : impl_(std::make_unique<Impl>(threads)) {}
WorkerPool::~WorkerPool() { Stop(); }
void WorkerPool::Post(std::function<void()> job) { impl_->Post(std::move(job), false); }
void WorkerPool::PostFirst(std::function<void()> job) { impl_->Post(std::move(job), true); }
void WorkerPool::Stop() { impl_->Stop(); }

}  // namespace server
