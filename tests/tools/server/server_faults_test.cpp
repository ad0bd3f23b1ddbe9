// ctest-label: pack
// The deliberate faults, as the app's raw data client meets them: chosen by a
// query or per path in the settings file.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/local_server.h"
#include "support/scratch_dir.h"

namespace {

constexpr size_t kSize = 4000;
// Tests wait this long to see that nothing more comes from a stalled answer.
constexpr double kQuiet = 0.6;

struct Seen {
  int status = 0;
  long announced = -1;
  size_t bodyBytes = 0;
  bool closed = false;
  bool timedOut = false;
  std::string body;
};

Seen fetch(int port, const std::string& path) {
  const tvtest::RawExchange r = tvtest::exchange(port, tvtest::appRequest("127.0.0.1", path), kQuiet);
  Seen s;
  s.closed = r.closed;
  s.timedOut = r.timedOut;
  const size_t end = r.bytes.find("\r\n\r\n");
  if (end == std::string::npos) return s;
  const std::string header = r.bytes.substr(0, end + 2);
  s.status = std::atoi(header.c_str() + 9);
  s.announced = tvtest::announcedLength(header);
  s.body = r.bytes.substr(end + 4);
  s.bodyBytes = s.body.size();
  return s;
}

struct Case {
  const char* fault;
  int status;
  long announced;      // -1: not checked
  size_t bodyBytes;
  bool closed;         // the connection ends (false: it stays silent)
};

// What each fault does to a 4000-byte data file.
const Case kCases[] = {
    {"stall", 200, kSize, kSize / 2, false},
    {"close", 200, kSize, kSize / 2, true},
    {"long-body", 200, kSize, kSize + 25, true},
    {"short-body", 200, kSize + 16, kSize, true},
    {"error-page", 200, 25, 25, true},
    {"404", 404, -1, 14, true},
    {"500", 500, -1, 26, true},
};

void expectCase(const Seen& s, const Case& c) {
  EXPECT_EQ(s.status, c.status) << c.fault;
  if (c.announced >= 0) {
    EXPECT_EQ(s.announced, c.announced) << c.fault;
  }
  EXPECT_EQ(s.bodyBytes, c.bodyBytes) << c.fault;
  EXPECT_EQ(s.closed, c.closed) << c.fault;
  EXPECT_EQ(s.timedOut, !c.closed) << c.fault;
}

struct Package {
  tvtest::ScratchDir dir{"faults"};
  std::string file = std::string(kSize, 'd');
  Package() {
    dir.write("pkg/current.txt", "v1\n");
    dir.write("pkg/lang.bin", file);
    dir.write("pkg/crc.bin", "version\n");
  }
};

}  // namespace

TEST(ServerFaults, EachFaultByQuery) {
  Package pkg;
  pkg.dir.write("server.ini", "[server]\nstall_seconds = 20\n");
  tvtest::LocalServer server({"--root", pkg.dir.file("pkg"), "--settings", pkg.dir.file("server.ini")},
                             pkg.dir.file("server.log"));
  ASSERT_TRUE(server.ok()) << server.error();
  for (const Case& c : kCases) {
    const Seen s = fetch(server.port(), std::string("/tarvolen/data/v1/lang.bin?fault=") + c.fault);
    expectCase(s, c);
    if (std::string(c.fault) == "error-page") {
      EXPECT_GE(s.bodyBytes, 18u);
      EXPECT_LE(s.bodyBytes, 27u);
    }
    if (std::string(c.fault) == "404") {
      EXPECT_NE(s.body.find("404 Not Found"), std::string::npos);
    }
  }
  // Stalled before anything is sent.
  const Seen silent = fetch(server.port(), "/tarvolen/data/v1/lang.bin?fault=stall-header");
  EXPECT_TRUE(silent.timedOut);
  EXPECT_EQ(silent.status, 0);
  // An unknown fault is a bad request, and no fault leaves the file whole.
  EXPECT_EQ(fetch(server.port(), "/tarvolen/data/v1/lang.bin?fault=explode").status, 400);
  const Seen plain = fetch(server.port(), "/tarvolen/data/v1/lang.bin");
  EXPECT_EQ(plain.body, pkg.file);
  EXPECT_TRUE(plain.closed);
}

TEST(ServerFaults, FaultsPerPathFromTheSettingsFile) {
  Package pkg;
  std::string ini = "[server]\nstall_seconds = 20\n[faults]\n";
  for (const Case& c : kCases) ini += std::string("/tarvolen/data/v1/") + c.fault + ".bin = " + c.fault + "\n";
  pkg.dir.write("server.ini", ini);
  for (const Case& c : kCases) pkg.dir.write(std::string("pkg/") + c.fault + ".bin", pkg.file);
  tvtest::LocalServer server({"--root", pkg.dir.file("pkg"), "--settings", pkg.dir.file("server.ini")},
                             pkg.dir.file("server.log"));
  ASSERT_TRUE(server.ok()) << server.error();
  for (const Case& c : kCases) expectCase(fetch(server.port(), std::string("/tarvolen/data/v1/") + c.fault + ".bin"), c);
  // Other paths answer normally.
  EXPECT_EQ(fetch(server.port(), "/tarvolen/data/v1/lang.bin").body, pkg.file);
  EXPECT_EQ(fetch(server.port(), "/tarvolen/data/v1/crc.bin").body, "version\n");
}

// A server far away: every answer, whole, comes no earlier than the delay after the
// request.
TEST(ServerFaults, AnswersComeAfterTheDelayOfTheSettings) {
  Package pkg;
  pkg.dir.write("server.ini", "[server]\nanswer_delay_ms = 300\n");
  tvtest::LocalServer server({"--root", pkg.dir.file("pkg"), "--settings", pkg.dir.file("server.ini")},
                             pkg.dir.file("server.log"));
  ASSERT_TRUE(server.ok()) << server.error();
  for (const char* path : {"/tarvolen/data/v1/lang.bin", "/tarvolen/data/current.txt"}) {
    const auto start = std::chrono::steady_clock::now();
    const Seen s = fetch(server.port(), path);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(s.status, 200) << path;
    EXPECT_TRUE(s.closed) << path;
    EXPECT_GE(seconds, 0.3) << path;
  }
  EXPECT_EQ(fetch(server.port(), "/tarvolen/data/v1/lang.bin").body, pkg.file);
}
