/*
 * Keeps each connection with one owner at a time and passes it round a loop: the accept thread
 * puts it in incoming_, one waiting thread collects bytes until a head is whole, a pool worker
 * answers it, and wait() sends it back for its next request. The mutex guards incoming_ alone; a
 * byte in a pipe gets the waiting thread out of poll. Whoever owns a connection must pass it on or
 * close its socket. Stopping goes in a fixed order: waiting thread, workers, then what is left in
 * incoming_.
 */
#include "tools/server/connections.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tvserver {

namespace {

using Clock = std::chrono::steady_clock;

// The library's accept loop hands each connection to its task queue; this one runs
// the hand-over at once on the accept thread, which only passes the connection on.
class AtOnce final : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {}
};

void closeSocket(int sock) {
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
}

// A short answer written without waiting (the connection is closed after it).
void refuse(int sock, const char* statusLine) {
  const std::string answer = std::string("HTTP/1.1 ") + statusLine + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  (void)::send(sock, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  closeSocket(sock);
}

// Time for poll to wait, held to 0..1000: 250 ms ahead gives 250, 3 s ahead gives 1000, and a time
// already past gives 0, since a negative value would make poll wait without end.
int millisecondsUntil(Clock::time_point t) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(ms, 0, 1000));
}

// Only s is folded, so `lower` must be in lower case already; the caller keeps at + n within s.
bool lowerEquals(const std::string& s, size_t at, size_t n, const char* lower) {
  if (std::strlen(lower) != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[at + i])) != lower[i]) return false;
  return true;
}

// Renames the Range header of the head (bytes [0, headEnd)) to kRangeHeader.
void renameRange(std::string& buffered, size_t headEnd) {
  // Starting at the first line end skips the request line. headEnd keeps the search out of a body
  // or a further request behind the head.
  size_t line = buffered.find("\r\n");
  while (line != std::string::npos && line + 2 < headEnd) {
    const size_t start = line + 2;
    const size_t end = buffered.find("\r\n", start);
    const size_t colon = buffered.find(':', start);
    // The colon found may belong to a later line, hence the check against end.
    if (colon != std::string::npos && colon < end && lowerEquals(buffered, start, colon - start, "range")) {
      // The new name is 9 bytes longer (14 for 5), so headEnd and the positions found above no
      // longer hold after this.
      buffered.replace(start, colon - start, kRangeHeader);
      return;
    }
    line = end;
  }
}

std::string addressText(const sockaddr_storage& a, int& port) {
  char text[INET6_ADDRSTRLEN] = "";
  if (a.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&a);
    inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (a.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&a);
    inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  return text;
}

// One request's bytes for the library: what the waiting thread read, then the
// socket, until the request's time is up; answers go straight to the socket.
class RequestStream final : public httplib::Stream {
 public:
  // Holds the buffer by reference: bytes the request leaves unread stay in the connection as the
  // start of its next one.
  RequestStream(int sock, std::string& buffered, Clock::time_point deadline, time_t writeSeconds)
      : sock_(sock), buffered_(buffered), deadline_(deadline), writeMs_(static_cast<int>(writeSeconds * 1000)) {}

  bool is_readable() const override {
    if (!buffered_.empty()) return true;
    pollfd p{sock_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
  }
  bool is_writable() const override {
    pollfd p{sock_, POLLOUT, 0};
    return ::poll(&p, 1, writeMs_) > 0 && (p.revents & POLLOUT);
  }
  // Buffered bytes come first to keep the order, and may be fewer than asked: with 4 left, a read
  // of 10 returns 4.
  ssize_t read(char* ptr, size_t size) override {
    if (!buffered_.empty()) {
      const size_t n = std::min(size, buffered_.size());
      std::memcpy(ptr, buffered_.data(), n);
      buffered_.erase(0, n);
      return static_cast<ssize_t>(n);
    }
    // A body: it too must arrive within the request's time.
    pollfd p{sock_, POLLIN, 0};
    // The deadline is a fixed point, so a trickle of bytes does not extend it: with 5 s in all and
    // 3 s gone, 2 s are left.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
    if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return -1;
    return ::recv(sock_, ptr, size, 0);
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    return ::send(sock_, ptr, size, MSG_NOSIGNAL);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage a{};
    socklen_t n = sizeof a;
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&a), &n) == 0) ip = addressText(a, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage a{};
    socklen_t n = sizeof a;
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&a), &n) == 0) ip = addressText(a, port);
  }
  socket_t socket() const override { return sock_; }

 private:
  int sock_;
  std::string& buffered_;
  Clock::time_point deadline_;
  int writeMs_;
};

}  // namespace

ConnectionServer::ConnectionServer(size_t workers, double requestSeconds)
    : workers_(std::make_unique<httplib::ThreadPool>(workers)),
      requestTime_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(requestSeconds))) {
  new_task_queue = [] { return new AtOnce(); };
  int fds[2];
  // Non-blocking at both ends: the drain loop ends on an empty pipe and wake() cannot hang on a
  // full one. Without a pipe the descriptors stay -1, which poll skips, and the one-second limit
  // in waitLoop() still gets new connections noticed.
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
  }
}

ConnectionServer::~ConnectionServer() {
  shutdown();
  if (wakeRead_ >= 0) ::close(wakeRead_);
  if (wakeWrite_ >= 0) ::close(wakeWrite_);
}

void ConnectionServer::shutdown() {
  // Only the first call does the work, so the destructor may call this again.
  if (stopping_.exchange(true)) return;
  wake();
  // Uses up the flag, or waits for a start in progress, so that no waiting thread can start after
  // the joinable() test.
  std::call_once(started_, [] {});
  if (waiter_.joinable()) waiter_.join();
  // The waiting thread enqueues work, so it has to be joined before the pool ends.
  workers_->shutdown();
  std::lock_guard<std::mutex> lock(mutex_);
  for (Connection& c : incoming_) closeSocket(c.sock);
  incoming_.clear();
}

bool ConnectionServer::process_and_close_socket(socket_t sock) {
  if (stopping_) {
    closeSocket(sock);
    return false;
  }
  // The waiting thread starts with the first connection, once the server's settings
  // (the keep-alive time-out) are made.
  std::call_once(started_, [this] { waiter_ = std::thread([this] { waitLoop(); }); });
  Connection c;
  c.sock = sock;
  c.readySince = Clock::now();
  wait(std::move(c));
  return true;
}

void ConnectionServer::wait(Connection c) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Tested under the lock because shutdown() sets stopping_ before it locks and empties
    // incoming_: a connection is either queued in time for that or closed here.
    if (stopping_) {
      closeSocket(c.sock);
      return;
    }
    incoming_.push_back(std::move(c));
  }
  wake();
}

void ConnectionServer::wake() {
  if (wakeWrite_ < 0) return;
  // The result can be ignored: a full pipe already holds a wake-up.
  const char b = 1;
  (void)::write(wakeWrite_, &b, 1);
}

void ConnectionServer::waitLoop() {
  std::vector<Connection> waiting;
  std::vector<pollfd> fds;
  const auto keepAlive = std::chrono::seconds(keep_alive_timeout_sec_);
  // A kept-alive connection with nothing of its next request yet may idle for the
  // keep-alive time; a request begun (or a new connection's first) has its full time.
  auto deadlineOf = [&](const Connection& c) {
    // With 5 s and a keep-alive of 1 s, a silent connection ends after 1 s; a first byte at 0.9 s
    // moves the limit to 5 s after readySince, not after that byte.
    return c.readySince + (c.served > 0 && c.buffered.empty() ? keepAlive : requestTime_);
  };
  while (!stopping_) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (Connection& c : incoming_) waiting.push_back(std::move(c));
      incoming_.clear();
    }
    // The longest waiting ones go first when too many wait.
    while (waiting.size() > kMaxWaiting) {
      refuse(waiting.front().sock, "503 Service Unavailable");
      waiting.erase(waiting.begin());
    }
    // A pipelined request may already be whole in what was read.
    fds.assign(1, pollfd{wakeRead_, POLLIN, 0});
    Clock::time_point soonest = Clock::now() + std::chrono::seconds(1);
    for (const Connection& c : waiting) {
      // fds[i + 1] belongs to waiting[i], so waiting must keep its order until the loop below is
      // done.
      fds.push_back(pollfd{c.sock, POLLIN, 0});
      soonest = std::min(soonest, deadlineOf(c));
    }
    // poll does not report bytes already taken from the socket, so a whole head in a buffer must
    // not wait for new ones.
    const bool anyWhole = std::any_of(waiting.begin(), waiting.end(), [](const Connection& c) {
      return c.buffered.find("\r\n\r\n") != std::string::npos;
    });
    ::poll(fds.data(), fds.size(), anyWhole ? 0 : millisecondsUntil(soonest));
    if (fds[0].revents & POLLIN) {
      char drain[64];
      while (::read(wakeRead_, drain, sizeof drain) > 0) {
      }
    }
    std::vector<Connection> still;
    still.reserve(waiting.size());
    for (size_t i = 0; i < waiting.size(); ++i) {
      Connection& c = waiting[i];
      bool gone = false;
      if (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) {
        char buf[16 * 1024];
        // One read a round; what remains shows up in the next poll. MSG_DONTWAIT keeps one socket
        // from holding up all the others.
        const ssize_t n = ::recv(c.sock, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
          c.buffered.append(buf, static_cast<size_t>(n));
        } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
          closeSocket(c.sock);  // the client went away
          gone = true;
        }
      }
      if (gone) continue;
      // Searches the whole buffer, as the blank line may arrive split over two reads. A whole head
      // is served before size and time are looked at.
      const size_t head = c.buffered.find("\r\n\r\n");
      if (head != std::string::npos) {
        renameRange(c.buffered, head + 4);
        // std::function may copy its callable; the shared pointer keeps all copies on one
        // Connection.
        auto whole = std::make_shared<Connection>(std::move(c));
        workers_->enqueue([this, whole] { serve(whole); });
      } else if (c.buffered.size() > kMaxHead) {
        refuse(c.sock, "431 Request Header Fields Too Large");
      } else if (Clock::now() >= deadlineOf(c)) {
        if (c.served > 0 && c.buffered.empty())
          closeSocket(c.sock);  // an idle kept-alive connection ends
        else
          refuse(c.sock, "408 Request Timeout");
      } else {
        still.push_back(std::move(c));
      }
    }
    waiting.swap(still);
  }
  for (Connection& c : waiting) closeSocket(c.sock);
}

void ConnectionServer::serve(std::shared_ptr<Connection> c) {
  // Counts this request too: with a limit of 5, the fifth finds served at 4 and is the last.
  const bool last = stopping_ || static_cast<size_t>(c->served + 1) >= keep_alive_max_count_;
  bool closed = false;
  bool ok = false;
  {
    // Counted from readySince, so time spent queued for a worker is part of the request's time.
    RequestStream stream(c->sock, c->buffered, c->readySince + requestTime_, write_timeout_sec_);
    ok = process_request(stream, last, closed, [&stream](httplib::Request& req) {
      stream.get_remote_ip_and_port(req.remote_addr, req.remote_port);
      stream.get_local_ip_and_port(req.local_addr, req.local_port);
    });
  }
  ++c->served;
  if (!ok || closed || last || stopping_) {
    closeSocket(c->sock);
    return;
  }
  // Restarts the clock for the next request; bytes already buffered for it move along.
  c->readySince = Clock::now();
  wait(std::move(*c));
}

}  // namespace tvserver
