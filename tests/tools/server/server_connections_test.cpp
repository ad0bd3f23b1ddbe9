// ctest-label: pack
// How the local server meets requests the app never sends: byte ranges (answered
// 206 with their Content-Range, 416 past the end, or ignored with a plain 200), and
// clients that send half a request and stop (they hold no other request, and are
// answered 408 once their time is up).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/net/tcp.h"
#include "support/local_server.h"
#include "support/scratch_dir.h"

namespace {

constexpr size_t kSize = 4000;

std::string bytesOfSize(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i * 7 % 26);
  return s;
}

struct Package {
  tvtest::ScratchDir dir{"srvconn"};
  std::string body = bytesOfSize(kSize);
  Package() {
    dir.write("pkg/current.txt", "v1\n");
    dir.write("pkg/lang.bin", body);
  }
  std::vector<std::string> args() const { return {"--root", dir.file("pkg")}; }
};

std::string request(const std::string& extraHeaders) {
  return "GET /tarvolen/data/lang.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "Connection: close\r\n\r\n";
}

// The value of header `name` (as the server writes it), "" when absent.
std::string headerValue(const std::string& header, const std::string& name) {
  const size_t at = header.find("\r\n" + name + ": ");
  if (at == std::string::npos) return "";
  const size_t from = at + name.size() + 4;
  return header.substr(from, header.find("\r\n", from) - from);
}

TEST(ServerConnections, RangesAreAnsweredWithTheirPartOrIgnored) {
  Package pkg;
  tvtest::LocalServer server(pkg.args(), pkg.dir.file("server.log"));
  ASSERT_TRUE(server.ok()) << server.error();
  const struct {
    const char* headers;
    int status;
    const char* contentRange;  // "" for none
    size_t from, length;       // the part of the file in the body
  } cases[] = {
      {"", 200, "", 0, kSize},
      {"Range: bytes=0-9\r\n", 206, "bytes 0-9/4000", 0, 10},
      {"Range: bytes=3990-\r\n", 206, "bytes 3990-3999/4000", 3990, 10},
      {"Range: bytes=3990-5000\r\n", 206, "bytes 3990-3999/4000", 3990, 10},
      {"Range: bytes=-5\r\n", 206, "bytes 3995-3999/4000", 3995, 5},
      {"Range: bytes=-9000\r\n", 206, "bytes 0-3999/4000", 0, kSize},
      {"range:  bytes=100-199\r\n", 206, "bytes 100-199/4000", 100, 100},
      {"Range: bytes=4000-\r\n", 416, "bytes */4000", 0, 0},
      {"Range: bytes=99999999999999999999999-\r\n", 416, "bytes */4000", 0, 0},
      {"Range: bytes=-0\r\n", 416, "bytes */4000", 0, 0},
      // Ignored: several ranges, another unit, what does not parse, an If-Range.
      {"Range: bytes=0-1,5-6\r\n", 200, "", 0, kSize},
      {"Range: items=0-1\r\n", 200, "", 0, kSize},
      {"Range: bytes=abc\r\n", 200, "", 0, kSize},
      {"Range: bytes=5-2\r\n", 200, "", 0, kSize},
      {"Range: bytes=0-9\r\nIf-Range: \"x\"\r\n", 200, "", 0, kSize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.headers);
    const tvtest::RawExchange r = tvtest::exchange(server.port(), request(c.headers));
    tvtest::HttpAnswer a;
    ASSERT_TRUE(tvtest::parseAnswer(r.bytes, a)) << r.bytes.substr(0, 200);
    EXPECT_EQ(a.status, c.status);
    EXPECT_EQ(headerValue(a.header, "Content-Range"), c.contentRange);
    EXPECT_EQ(a.header.find("multipart"), std::string::npos);
    if (c.status == 416) continue;
    EXPECT_EQ(tvtest::announcedLength(a.header), static_cast<long>(c.length));
    EXPECT_TRUE(a.body == pkg.body.substr(c.from, c.length)) << "the body is not bytes " << c.from << " + " << c.length;
  }
}

// More half-sent requests than the server has workers: whole requests that come
// after them are answered while they all still wait (a server whose requests may
// take a minute to arrive: none of them was answered or closed yet), and once their
// time is up (a server of one second) each is answered 408 and closed.
TEST(ServerConnections, HalfSentRequestsHoldNoOtherRequest) {
  Package pkg;
  const struct {
    int requestSeconds;
    bool waiting;  // the half-sent ones still wait after the whole ones' answers
  } cases[] = {{60, true}, {1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requestSeconds);
    const std::string settings = pkg.dir.file("server-" + std::to_string(c.requestSeconds) + ".ini");
    pkg.dir.write("server-" + std::to_string(c.requestSeconds) + ".ini",
                  "[server]\nrequest_seconds = " + std::to_string(c.requestSeconds) + "\n");
    std::vector<std::string> args = pkg.args();
    args.insert(args.end(), {"--settings", settings});
    tvtest::LocalServer server(args, pkg.dir.file("server.log"));
    ASSERT_TRUE(server.ok()) << server.error();
    std::vector<std::unique_ptr<plat::net::TcpClient>> slow;
    for (int i = 0; i < 80; ++i) {
      auto client = std::make_unique<plat::net::TcpClient>();
      ASSERT_TRUE(client->connect("127.0.0.1", server.port(), 5.0));
      ASSERT_TRUE(client->write("GET /tarvolen/data/lang.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
      slow.push_back(std::move(client));
    }
    for (int i = 0; i < 5; ++i) {
      const tvtest::HttpAnswer a = tvtest::httpGet(server.port(), "/tarvolen/data/current.txt");
      EXPECT_EQ(a.status, 200);
      EXPECT_EQ(a.body, "v1\n");
    }
    if (c.waiting) {
      int waiting = 0;
      for (auto& s : slow) waiting += !s->dataAvailable() && !s->peerClosed() ? 1 : 0;
      EXPECT_EQ(waiting, 80) << "half-sent requests were answered before the whole ones";
      continue;
    }
    int timedOut = 0;
    for (auto& s : slow) {
      s->setReadTimeout(15);
      std::string got;
      char buf[512];
      for (long n; (n = s->read(buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
      timedOut += got.rfind("HTTP/1.1 408 ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(timedOut, 80);
  }
}

}  // namespace
