/*
 * Wraps one IPv4 TCP socket that stays non-blocking, so that each wait is a poll with its own
 * limit. connect() must succeed before data can flow; write() sends the whole block, while read()
 * returns what one receive gives. Failures come back as return values, and eof_ and timedOut_ tell
 * an ended stream from a wait that ran out. An object that was moved from owns no socket.
 */
#include "platform/net/tcp.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace plat::net {

namespace {

// 0.25 s gives 250, and values above 2,000,000 s are capped to fit an int. Zero and negatives give
// 0, so poll returns at once and is never told to wait for ever.
int toMs(double seconds) {
  if (seconds <= 0) return 0;
  double ms = seconds * 1000.0;
  return ms > 2e9 ? 2000000000 : static_cast<int>(ms + 0.5);
}

}  // namespace

TcpClient::~TcpClient() { close(); }

TcpClient::TcpClient(TcpClient&& o) noexcept { *this = std::move(o); }

TcpClient& TcpClient::operator=(TcpClient&& o) noexcept {
  if (this != &o) {
    close();
    fd_ = o.fd_;
    readTimeout_ = o.readTimeout_;
    writeTimeout_ = o.writeTimeout_;
    timedOut_ = o.timedOut_;
    eof_ = o.eof_;
    error_ = std::move(o.error_);
    // Ownership passes here; otherwise both objects would close the same descriptor.
    o.fd_ = -1;
  }
  return *this;
}

bool TcpClient::connect(const std::string& host, int port, double timeoutSeconds) {
  close();
  error_.clear();
  eof_ = false;
  timedOut_ = false;
  if (port <= 0 || port > 65535) {
    error_ = "bad port";
    return false;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* res = nullptr;
  std::string service = std::to_string(port);
  int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &res);
  if (rc != 0 || !res) {
    error_ = std::string("cannot resolve ") + host + ": " + gai_strerror(rc);
    return false;
  }
  // Counts from here, after the name lookup, and is shared by all addresses: with 5 s, a first
  // address that takes 3 s leaves 2 s for the next.
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(toMs(timeoutSeconds));
  for (addrinfo* ai = res; ai; ai = ai->ai_next) {
    // Non-blocking from the start and for good: every wait is a poll with its own
    // time-out, so the socket never needs switching (two system calls less a file).
    int fd = socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai->ai_protocol);
    if (fd < 0) continue;
    int r = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
    if (r != 0 && errno == EINPROGRESS) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                      deadline - std::chrono::steady_clock::now()).count();
      pollfd p{fd, POLLOUT, 0};
      int pr;
      do {
        pr = poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
      } while (pr < 0 && errno == EINTR);
      if (pr == 1) {
        // Writable means only that the attempt has ended; SO_ERROR tells how, and goes to errno
        // for the message below.
        int soErr = 0;
        socklen_t len = sizeof soErr;
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &soErr, &len);
        r = soErr == 0 ? 0 : -1;
        if (soErr) errno = soErr;
      } else {
        r = -1;
        errno = pr == 0 ? ETIMEDOUT : errno;
      }
    }
    if (r == 0) {
      int one = 1;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      fd_ = fd;
      break;
    }
    // Built before the close, which may change errno.
    error_ = std::string("cannot connect to ") + host + ":" + service + ": " + std::strerror(errno);
    ::close(fd);
  }
  freeaddrinfo(res);
  if (fd_ < 0 && error_.empty()) error_ = "cannot connect to " + host;
  return fd_ >= 0;
}

bool TcpClient::write(const void* data, size_t size) {
  if (fd_ < 0) {
    error_ = "not connected";
    return false;
  }
  const char* p = static_cast<const char*>(data);
  // The time-out starts anew for each part sent, and after a failure some of the data may already
  // be out.
  while (size > 0) {
    pollfd pf{fd_, POLLOUT, 0};
    int pr = poll(&pf, 1, toMs(writeTimeout_));
    if (pr < 0 && errno == EINTR) continue;
    if (pr <= 0) {
      error_ = pr == 0 ? "write timed out" : std::strerror(errno);
      return false;
    }
    // With MSG_NOSIGNAL a closed peer gives EPIPE here instead of a SIGPIPE, which by default ends
    // the process.
    ssize_t n = ::send(fd_, p, size, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      error_ = std::string("write failed: ") + std::strerror(errno);
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool TcpClient::waitReadable(double seconds) {
  pollfd pf{fd_, POLLIN, 0};
  int pr;
  do {
    pr = poll(&pf, 1, toMs(seconds));
  } while (pr < 0 && errno == EINTR);
  // Only sets the flag; read() clears it beforehand. An error or hang-up on the socket also counts
  // as readable, and the receive then reports it.
  if (pr == 0) timedOut_ = true;
  return pr > 0;
}

long TcpClient::read(void* buffer, size_t size) {
  timedOut_ = false;
  if (fd_ < 0) return -1;
  if (size == 0) return 0;
  // One deadline for the whole call, so wake-ups without data do not extend it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(toMs(readTimeout_));
  ssize_t n;
  for (;;) {
    const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    if (!waitReadable(left > 0 ? left : 0)) {
      if (timedOut_) error_ = "read timed out";
      return -1;
    }
    do {
      n = ::recv(fd_, buffer, size, 0);
    } while (n < 0 && errno == EINTR);
    // A readable socket may still have nothing (a segment dropped after the wake-up).
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    break;
  }
  if (n == 0) eof_ = true;
  if (n < 0) {
    error_ = std::string("read failed: ") + std::strerror(errno);
    eof_ = true;
  }
  return static_cast<long>(n);
}

int TcpClient::readByte() {
  unsigned char c = 0;
  long n = read(&c, 1);
  return n == 1 ? c : -1;
}

// For a non-zero size, 0 means either nothing yet or the end of the stream; eof_ is set only for
// the end.
long TcpClient::readAvailable(void* buffer, size_t size) {
  if (fd_ < 0) return -1;
  if (size == 0) return 0;
  ssize_t n;
  do {
    n = ::recv(fd_, buffer, size, MSG_DONTWAIT);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    error_ = std::string("read failed: ") + std::strerror(errno);
    eof_ = true;
    return -1;
  }
  if (n == 0) eof_ = true;
  return static_cast<long>(n);
}

bool TcpClient::dataAvailable() {
  if (fd_ < 0) return false;
  int n = 0;
  if (ioctl(fd_, FIONREAD, &n) != 0) return false;
  return n > 0;
}

bool TcpClient::peerClosed() {
  if (fd_ < 0) return true;
  if (eof_) return true;
  // Unread bytes come first: a peer that sent its last data and closed counts as open until that
  // is read.
  if (dataAvailable()) return false;
  pollfd pf{fd_, POLLIN, 0};
  if (poll(&pf, 1, 0) <= 0) return false;
  if (pf.revents & (POLLERR | POLLHUP)) return true;
  // Peeking leaves the byte in place if data came in since the check above.
  char c;
  ssize_t n = ::recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT);
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
    eof_ = true;
    return true;
  }
  return false;
}

void TcpClient::close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace plat::net
