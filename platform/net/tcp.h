// A TCP client socket with the reads of a network stream (POSIX sockets, IPv4).
//
// Connecting blocks for at most the given time-out. Reads either block (for at most
// the read time-out) or return at once; "data available" never blocks. A connection
// the peer closed or that broke is reported, never signalled (no SIGPIPE).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat::net {

class TcpClient {
 public:
  TcpClient() = default;
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;
  TcpClient(TcpClient&& o) noexcept;
  TcpClient& operator=(TcpClient&& o) noexcept;

  // Resolves `host` (a name or dotted address) and connects to `port`. Closes a
  // previous connection first. False with a message in error() on failure.
  bool connect(const std::string& host, int port, double timeoutSeconds = 10.0);
  bool isOpen() const { return fd_ >= 0; }

  // Writes all bytes (blocking, bounded by the write time-out). False when the
  // connection is closed or broken.
  bool write(const void* data, size_t size);
  bool write(const std::string& s) { return write(s.data(), s.size()); }

  // Blocking reads, each waiting at most readTimeout seconds for the first byte.
  // readByte: the byte 0..255, or -1 at end of stream, on error or time-out.
  int readByte();
  // read: 1..size bytes read, 0 at end of stream (the peer closed), -1 on error or
  // time-out (see timedOut()).
  long read(void* buffer, size_t size);

  // Non-blocking: the bytes already received, up to size; 0 when none are waiting
  // (or the stream ended: see peerClosed()), -1 on error.
  long readAvailable(void* buffer, size_t size);
  // True when received bytes are waiting to be read. Never blocks.
  bool dataAvailable();
  // True when the peer has closed the connection or it broke, and nothing received
  // is left to read. Never blocks.
  bool peerClosed();
  // Waits at most `seconds` until something can be read: received bytes, or the end
  // of the stream. False when the time ran out (or there is no connection).
  bool waitForData(double seconds) { return fd_ >= 0 && waitReadable(seconds); }

  void close();

  void setReadTimeout(double seconds) { readTimeout_ = seconds; }
  void setWriteTimeout(double seconds) { writeTimeout_ = seconds; }
  // The last read ended by its time-out.
  bool timedOut() const { return timedOut_; }
  const std::string& error() const { return error_; }

 private:
  bool waitReadable(double seconds);
  int fd_ = -1;
  double readTimeout_ = 10.0;
  double writeTimeout_ = 10.0;
  bool timedOut_ = false;
  bool eof_ = false;
  std::string error_;
};

}  // namespace plat::net
