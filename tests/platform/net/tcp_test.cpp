// ctest-label: net
#include "platform/net/tcp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/test_http_server.h"

using plat::net::TcpClient;
using tvtest::TestHttpResponse;
using tvtest::TestHttpServer;

namespace {

// Reads a response header one character at a time up to the empty line, the way the
// data download does, leaving the body unread.
std::string readHeader(TcpClient& c) {
  // Characters gather in line and move to header only when the line is complete.
  std::string header, line;
  for (;;) {
    int ch = c.readByte();
    // On end of stream, error or timeout the complete lines so far are returned, without the
    // partial one.
    if (ch < 0) return header;
    if (ch == '\r') {
      c.readByte();  // the LF
      header += line + "\r\n";
      // The empty line is already part of the result, and returning here leaves the first body
      // byte as the next one to read.
      if (line.empty()) return header;
      line.clear();
    } else {
      line += static_cast<char>(ch);
    }
  }
}

// The condition is tried at least once and may have side effects, as the dropped connection test
// uses it to read data.
bool waitFor(const std::function<bool()>& cond) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

TEST(TcpClientTest, HeaderByteByByteThenBodyInBlocks) {
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  std::string body(25000, '\0');
  // The values wrap at 256, so index 37 gives 259, stored as 3. A lost or swapped byte then shows
  // in the comparison.
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
  server.route("/data/file.bin", TestHttpResponse::bytes(body));

  TcpClient c;
  ASSERT_TRUE(c.connect("127.0.0.1", server.port(), 5.0)) << c.error();
  // Asking the server to close after the answer is what lets the end of stream be checked below.
  ASSERT_TRUE(c.write("GET /data/file.bin HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
  std::string header = readHeader(c);
  // rfind with position 0 matches only at the start, so this tests for a prefix.
  EXPECT_EQ(header.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << header;
  EXPECT_NE(header.find("Content-Length: 25000\r\n"), std::string::npos);

  std::string got;
  char buf[10240];
  // The body is larger than the buffer, so it takes at least three reads, for example 10240, 10240
  // and 4520 bytes.
  while (got.size() < body.size()) {
    if (!c.dataAvailable()) {
      ASSERT_TRUE(waitFor([&] { return c.dataAvailable() || c.peerClosed(); }));
      continue;
    }
    long n = c.readAvailable(buf, sizeof buf);
    ASSERT_GT(n, 0);
    EXPECT_LE(n, 10240);
    got.append(buf, static_cast<size_t>(n));
  }
  EXPECT_EQ(got, body);
  // The server closed after the body: end of stream, reported, never blocking.
  EXPECT_TRUE(waitFor([&] { return c.peerClosed(); }));
  EXPECT_FALSE(c.dataAvailable());
  // A read at the end of the stream gives 0, unlike the -1 of a read that timed out.
  EXPECT_EQ(c.read(buf, sizeof buf), 0);
}

TEST(TcpClientTest, NoDataAvailableDoesNotBlock) {
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  TestHttpResponse stall;
  stall.mode = TestHttpResponse::Mode::StallBeforeHeaders;
  server.route("/stall", stall);
  TcpClient c;
  ASSERT_TRUE(c.connect("127.0.0.1", server.port(), 5.0));
  ASSERT_TRUE(c.write("GET /stall HTTP/1.1\r\nHost: x\r\n\r\n"));
  auto start = std::chrono::steady_clock::now();
  char buf[16];
  for (int i = 0; i < 100; ++i) {
    EXPECT_FALSE(c.dataAvailable());
    EXPECT_FALSE(c.peerClosed());
    // Here 0 means that nothing has arrived yet; peerClosed() is what tells this from a closed
    // connection.
    EXPECT_EQ(c.readAvailable(buf, sizeof buf), 0);
  }
  // The 100 rounds must take under a second together, so a round may average at most 10
  // milliseconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // A blocking read gives up after its (short) time-out.
  c.setReadTimeout(0.1);
  EXPECT_EQ(c.read(buf, sizeof buf), -1);
  // timedOut() gives the reason for the -1, which the return value alone does not.
  EXPECT_TRUE(c.timedOut());
  c.close();
  server.stop();
}

TEST(TcpClientTest, DroppedConnectionIsReported) {
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  TestHttpResponse cut = TestHttpResponse::bytes(std::string(4000, 'q'));
  cut.mode = TestHttpResponse::Mode::CloseMidBody;
  cut.faultAfter = 1500;
  server.route("/cut", cut);
  TcpClient c;
  ASSERT_TRUE(c.connect("127.0.0.1", server.port(), 5.0));
  ASSERT_TRUE(c.write("GET /cut HTTP/1.1\r\nHost: x\r\n\r\n"));
  std::string header = readHeader(c);
  ASSERT_NE(header.find("Content-Length: 4000"), std::string::npos);
  size_t got = 0;
  char buf[10240];
  // The reading is done inside the condition, so bytes are drained before each look at
  // peerClosed(). The exact count below needs peerClosed() to stay false while bytes are unread.
  ASSERT_TRUE(waitFor([&] {
    long n = c.readAvailable(buf, sizeof buf);
    if (n > 0) got += static_cast<size_t>(n);
    return c.peerClosed();
  }));
  EXPECT_EQ(got, 1500u);
  // Writing to a closed peer fails once the peer's reset is back, and never raises SIGPIPE.
  EXPECT_TRUE(waitFor([&] { return !c.write("more"); }));
}

TEST(TcpClientTest, ConnectFailuresAreValues) {
  TcpClient c;
  // A port nobody listens on: bind one and close it again.
  TestHttpServer s;
  // Starting the server yields a port that was free, and stopping it leaves that port without a
  // listener.
  ASSERT_TRUE(s.start());
  int port = s.port();
  s.stop();
  EXPECT_FALSE(c.connect("127.0.0.1", port, 2.0));
  EXPECT_NE(c.error(), "");
  // The top-level domain .invalid is reserved and never resolves, so this fails at the name
  // lookup.
  EXPECT_FALSE(c.connect("no-such-host.invalid", 80, 2.0));
  EXPECT_FALSE(c.connect("127.0.0.1", 0, 2.0));
  // After failed connects the client has no connection, and using it gives plain failure values.
  EXPECT_FALSE(c.write("x"));
  EXPECT_EQ(c.readByte(), -1);
}

}  // namespace
