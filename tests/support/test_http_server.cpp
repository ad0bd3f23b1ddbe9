/*
 * Serves canned, handler-made or deliberately broken HTTP responses over loopback, with one accept
 * thread and one worker thread per connection. The accept thread records each socket and hands it
 * to a worker, which reads a request head, parses it, asks for a response and writes it, looping
 * while the connection stays open. One mutex guards the routes, handler, counts, socket list and
 * worker list that the test thread and the workers share. Shutdown runs in stages: the stop flag,
 * the accept thread, the sockets, then the workers.
 */
#include "test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace tvtest {

TestHttpResponse TestHttpResponse::text(std::string body, int status, std::string reason) {
  TestHttpResponse r;
  r.status = status;
  r.reason = std::move(reason);
  r.contentType = "text/plain; charset=utf-8";
  r.body = std::move(body);
  return r;
}

TestHttpResponse TestHttpResponse::bytes(std::string body, std::string contentType) {
  TestHttpResponse r;
  r.contentType = std::move(contentType);
  r.body = std::move(body);
  return r;
}

TestHttpServer::TestHttpServer() = default;
TestHttpServer::~TestHttpServer() { stop(); }

bool TestHttpServer::start() {
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) return false;
  int one = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd_, 64) != 0) {
    ::close(listenFd_);
    listenFd_ = -1;
    return false;
  }
  socklen_t len = sizeof addr;
  // Port 0 let the system choose, so the real number has to be read back before url() can use it.
  // The socket is already listening here, so a client that connects before the accept thread runs
  // waits in the backlog.
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  acceptThread_ = std::thread([this] { acceptLoop(); });
  return true;
}

void TestHttpServer::stop() {
  // A second call, such as the destructor's after an explicit stop, returns here. The flag is
  // never cleared, so one object serves one start and stop.
  if (stopping_.exchange(true)) return;
  stopCv_.notify_all();
  // Joined first: once the accept thread has ended, no socket or worker can be added behind the
  // steps below.
  if (acceptThread_.joinable()) acceptThread_.join();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (int fd : clientFds_) shutdown(fd, SHUT_RDWR);
  }
  // The dependable wake-up. A worker tests the flag while holding the mutex, so after the lock
  // above it is either already waiting and hears this, or will see the flag set and not wait.
  stopCv_.notify_all();
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Moved out and joined without the lock, because each worker takes the mutex once more as it
    // ends and would otherwise block the join forever.
    workers.swap(workers_);
  }
  for (auto& t : workers) t.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
}

std::string TestHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TestHttpServer::route(const std::string& path, TestHttpResponse response) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = std::move(response);
}

void TestHttpServer::setHandler(Handler handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  handler_ = std::move(handler);
}

int TestHttpServer::requestCount(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = counts_.find(path);
  return it == counts_.end() ? 0 : it->second;
}

void TestHttpServer::acceptLoop() {
  while (!stopping_.load()) {
    pollfd p{listenFd_, POLLIN, 0};
    int pr = poll(&p, 1, 20);
    if (pr <= 0) continue;
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    connections_.fetch_add(1);
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_.load()) {
      ::close(fd);
      break;
    }
    clientFds_.push_back(fd);
    workers_.emplace_back([this, fd] { serve(fd); });
  }
}

void TestHttpServer::stallUntilStopped() {
  stalled_.fetch_add(1);
  std::unique_lock<std::mutex> lock(mutex_);
  stopCv_.wait(lock, [this] { return stopping_.load(); });
}

TestHttpResponse TestHttpServer::respond(const TestHttpRequest& req) {
  Handler h;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    counts_[req.path]++;
    // Copied so that it runs without the mutex; a handler may then call route() or requestCount()
    // on this server without a deadlock.
    h = handler_;
  }
  total_.fetch_add(1);
  if (h) {
    if (auto r = h(req)) return *r;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = routes_.find(req.path);
  if (it != routes_.end()) return it->second;
  return TestHttpResponse::text("<html><body>404 Not Found</body></html>", 404, "Not Found");
}

namespace {

bool sendAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    // MSG_NOSIGNAL turns a write to a connection the client has closed into an error return
    // instead of a SIGPIPE that ends the test process.
    ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Splits at the first and last space: "GET /a?b=1 HTTP/1.1" gives target "/a?b=1", path "/a" and
// query "b=1". A repeated header keeps its last value.
bool parseRequest(const std::string& head, TestHttpRequest& req) {
  size_t lineEnd = head.find("\r\n");
  std::string first = head.substr(0, lineEnd);
  size_t a = first.find(' ');
  size_t b = first.rfind(' ');
  if (a == std::string::npos || b == a) return false;
  req.method = first.substr(0, a);
  req.target = first.substr(a + 1, b - a - 1);
  size_t q = req.target.find('?');
  req.path = req.target.substr(0, q);
  req.query = q == std::string::npos ? "" : req.target.substr(q + 1);
  size_t pos = lineEnd + 2;
  while (pos < head.size()) {
    size_t e = head.find("\r\n", pos);
    if (e == std::string::npos) e = head.size();
    std::string line = head.substr(pos, e - pos);
    size_t c = line.find(':');
    if (c != std::string::npos) {
      std::string v = line.substr(c + 1);
      v.erase(0, v.find_first_not_of(' '));
      req.headers[lower(line.substr(0, c))] = v;
    }
    pos = e + 2;
  }
  return true;
}

}  // namespace

void TestHttpServer::serve(int fd) {
  std::string buf;
  char chunk[4096];
  bool keepOpen = true;
  while (keepOpen && !stopping_.load()) {
    size_t end;
    while ((end = buf.find("\r\n\r\n")) == std::string::npos) {
      ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        keepOpen = false;
        break;
      }
      buf.append(chunk, static_cast<size_t>(n));
    }
    if (!keepOpen) break;
    std::string head = buf.substr(0, end);
    TestHttpRequest req;
    req.raw = buf.substr(0, end + 4);
    // Only this request's head is removed; bytes that arrived after it stay for the next round.
    buf.erase(0, end + 4);
    if (!parseRequest(head, req)) break;
    TestHttpResponse r = respond(req);
    if (r.mode == TestHttpResponse::Mode::Raw) {
      sendAll(fd, r.raw.data(), r.raw.size());
      break;
    }
    if (r.mode == TestHttpResponse::Mode::StallBeforeHeaders) {
      stallUntilStopped();
      break;
    }
    bool close = lower(req.headers["connection"]) == "close" || r.mode != TestHttpResponse::Mode::Normal;
    std::string out = "HTTP/1.1 " + std::to_string(r.status) + " " + r.reason + "\r\n";
    out += "Content-Type: " + r.contentType + "\r\n";
    out += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    for (auto& [k, v] : r.headers) out += k + ": " + v + "\r\n";
    out += close ? "Connection: close\r\n\r\n" : "\r\n";
    if (r.mode == TestHttpResponse::Mode::Normal) {
      out += r.body;
      if (!sendAll(fd, out.data(), out.size())) break;
      keepOpen = !close;
      continue;
    }
    // Content-Length above states the full body, so with 1000 bytes and faultAfter 300 the client
    // is left 700 short. A faultAfter past the end sends the whole body.
    out += r.body.substr(0, std::min(r.faultAfter, r.body.size()));
    sendAll(fd, out.data(), out.size());
    if (r.mode == TestHttpResponse::Mode::StallMidBody) stallUntilStopped();
    break;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taken off the list before the close, since the system may give the number to a new socket,
    // which stop() would then shut down by mistake.
    clientFds_.erase(std::remove(clientFds_.begin(), clientFds_.end(), fd), clientFds_.end());
  }
  ::close(fd);
}

}  // namespace tvtest
