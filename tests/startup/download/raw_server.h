// A raw-socket HTTP server on 127.0.0.1 for the data-file client's tests. It keeps
// the exact bytes of every request and answers each path with scripted bytes, which
// may stop part way (then stall or close) to play a broken server.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dltest {

// A listening thread accepts connections and gives each its own worker, which reads one request,
// logs it, picks the reply and closes the connection after sending. A scripted route comes first,
// then a file from the served folder, then a 404. Routes, folder and logs are shared with the
// test's thread under one mutex, so they can be changed while the server runs. All waits are short
// and look at a stop flag, which lets the destructor end every thread.
struct RawReply {
  enum class After { Close, Stall };
  std::string bytes;            // header and body, sent as they are
  // The default exceeds any reply's length, so everything is sent; a cut of 10 sends ten bytes,
  // even if that ends inside the header.
  size_t cut = std::string::npos;  // send only this many bytes, then `after`
  // Stall has an effect only when cut is set; a reply without a cut is closed after its last byte.
  After after = After::Close;
};

// "HTTP/1.1 200 OK" with a single-space Content-Length and the body.
inline RawReply okReply(const std::string& body) {
  return {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
          "\r\nConnection: close\r\n\r\n" + body};
}

class RawServer {
 public:
  RawServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname reads back below, so several
    // servers can run side by side.
    a.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 64);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // Started last, because loop polls the listening socket at once.
    thread_ = std::thread([this] { loop(); });
  }
  ~RawServer() {
    // The order matters: the flag ends loop, loop joins its workers, and only then is the
    // listening socket closed, when no thread uses it.
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  int port() const { return port_; }

  void route(const std::string& path, RawReply reply) {
    std::lock_guard<std::mutex> l(m_);
    routes_[path] = std::move(reply);
  }
  // Paths without a route are served from this folder ("%20" read as a blank).
  void serveFolder(const std::string& root) {
    std::lock_guard<std::mutex> l(m_);
    root_ = root;
  }
  void clearRoute(const std::string& path) {
    std::lock_guard<std::mutex> l(m_);
    // The path then falls back to the served folder, or to the 404.
    routes_.erase(path);
  }
  // Paths asked for, in order.
  std::vector<std::string> paths() const {
    std::lock_guard<std::mutex> l(m_);
    return paths_;
  }
  void clearLog() {
    std::lock_guard<std::mutex> l(m_);
    requests_.clear();
    paths_.clear();
  }
  std::vector<std::string> requests() const {
    std::lock_guard<std::mutex> l(m_);
    return requests_;
  }

 private:
  void loop() {
    // Touched by this thread alone, so it needs no lock; finished workers stay here until the
    // server stops.
    std::vector<std::thread> workers;
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // Waits at most 20 ms, so that stop_ is noticed even when no client connects.
      if (::poll(&p, 1, 20) <= 0) continue;
      int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      workers.emplace_back([this, c] { serve(c); });
    }
    for (auto& w : workers) w.join();
  }

  void serve(int c) {
    std::string req;
    char buf[4096];
    while (req.find("\r\n\r\n") == std::string::npos && !stop_) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      ssize_t r = ::recv(c, buf, sizeof buf, 0);
      // A client that leaves early is still logged, with whatever part of its request arrived.
      if (r <= 0) break;
      req.append(buf, static_cast<size_t>(r));
    }
    std::string path;
    size_t sp = req.find(' ');
    // The text between the first two blanks: in "GET /d/a.bin HTTP/1.1" they are at 3 and 12,
    // which gives the 8 characters of "/d/a.bin".
    if (sp != std::string::npos) path = req.substr(sp + 1, req.find(' ', sp + 1) - sp - 1);
    RawReply reply{"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"};
    {
      std::lock_guard<std::mutex> l(m_);
      // Logged before any reply byte goes out, so a client that has its answer can rely on finding
      // its request in the log.
      requests_.push_back(req);
      paths_.push_back(path);
      auto it = routes_.find(path);
      if (it != routes_.end()) {
        // Copied, so that sending needs no lock and a stalled reply does not block the test's
        // calls.
        reply = it->second;
      } else if (!root_.empty() && path.find("..") == std::string::npos) {
        std::string file = path;
        for (size_t p = file.find("%20"); p != std::string::npos; p = file.find("%20", p))
          file.replace(p, 3, " ");
        std::ifstream in(root_ + file, std::ios::binary);
        if (in) reply = okReply(std::string((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>()));
      }
    }
    size_t n = std::min(reply.cut, reply.bytes.size());
    size_t sent = 0;
    while (sent < n) {
      // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a connection
      // closed by the client into an error return; the signal sent otherwise would by default end
      // the test process.
      ssize_t w = ::send(c, reply.bytes.data() + sent, n - sent, MSG_NOSIGNAL);
      if (w <= 0) break;
      sent += static_cast<size_t>(w);
    }
    // Keeps the connection open and silent until the server is destroyed, so the client has to end
    // the wait by its own timeout.
    if (reply.cut != std::string::npos && reply.after == RawReply::After::Stall)
      while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::shutdown(c, SHUT_RDWR);
    ::close(c);
  }

  int fd_ = -1;
  int port_ = 0;
  // Atomic because the threads read it without holding m_.
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex m_;
  std::map<std::string, RawReply> routes_;
  std::vector<std::string> requests_;
  std::vector<std::string> paths_;
  std::string root_;
};

}  // namespace dltest
