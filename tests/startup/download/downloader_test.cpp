// ctest-label: download
// The data-file client against a local server: the bytes on the wire, the header
// rules, and bodies that end early, run long or stall.
#include "startup/download/downloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "state/data_files.h"
#include "startup/download/version_lists.h"
#include "support/scratch_dir.h"
#include "support/test_http_server.h"

namespace fs = std::filesystem;
using tvtest::TestHttpResponse;

namespace {

// The tests point the downloader's shared settings at a local server and a scratch folder, then
// take a file through its steps. startNetDownload sends the request, judges the header and returns
// the announced length plus one, or 0 when it gives up. Repeated doNetDownload calls then bring in
// the body under a temporary name, and finishFile turns that into the data file. The transfer
// state outlives a test, so it is discarded between cases and at the end of each test.
class Downloader : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.start());
    introDataFiles::dataPath = dir_.str() + "/";
    downloader::port = server_.port();
    // Short, so that a stalled body fails after a fraction of a second.
    downloader::stallTimeout = 0.3;
    downloader::connectTimeout = 2.0;
  }
  // Runs before the fixture's members are destroyed, so the server and the scratch folder still
  // exist when the transfer is dropped.
  void TearDown() override { downloader::discard(); }
  std::string path(const std::string& name) const { return introDataFiles::dataPath + name; }

  // Runs the body to its end the way the download step does; true when complete.
  static bool runBody() {
    // The bound turns a transfer that neither completes nor fails into a false result instead of
    // an endless loop.
    for (int i = 0; i < 1000000; ++i) {
      // Asked before any fetching, so an empty body counts as complete without a single
      // doNetDownload call.
      if (downloader::complete()) return true;
      if (downloader::failed) return false;
      downloader::doNetDownload();
    }
    return false;
  }

  static TestHttpResponse raw(std::string bytes) {
    TestHttpResponse r;
    r.mode = TestHttpResponse::Mode::Raw;
    r.raw = std::move(bytes);
    return r;
  }

  tvtest::TestHttpServer server_;
  tvtest::ScratchDir dir_{"download"};
};

// Byte i is (i * 131 + 7) mod 256: 7, 138, 13 and so on. As 131 is odd, all 256 values occur
// before the pattern repeats, zero, CR and LF among them, so a client that treats the body as text
// shows up.
std::string bodyOf(size_t size) {
  std::string b(size, '\0');
  for (size_t i = 0; i < size; ++i) b[i] = static_cast<char>((i * 131 + 7) & 0xFF);
  return b;
}

}  // namespace

TEST_F(Downloader, SendsExactRequestAndStoresBody) {
  const std::string body = bodyOf(100000);
  std::string seen;
  // The handler only records the request; returning no response leaves the answer to the route set
  // below.
  server_.setHandler([&](const tvtest::TestHttpRequest& r) -> std::optional<TestHttpResponse> {
    seen = r.raw;
    return std::nullopt;
  });
  server_.route("/guide/v%201/pb%201.bin", TestHttpResponse::bytes(body));
  uint32_t cc = downloader::startNetDownload("127.0.0.1", "/guide/v 1/", "pb 1.bin");
  // 100000 bytes give 100001. The added one keeps 0 free to mean failure, even for an empty file.
  ASSERT_EQ(cc, body.size() + 1) << downloader::error;
  EXPECT_EQ(seen, "GET /guide/v%201/pb%201.bin HTTP/1.1\r\nHost: 127.0.0.1:" +
                      std::to_string(server_.port()) +
                      "\r\nUser-Agent: undefined\r\nConnection: close\r\n\r\n");
  // The body goes to the temporary name; the data file appears only when complete.
  EXPECT_TRUE(fs::exists(path(dataserver::partialName("pb 1.bin"))));
  EXPECT_FALSE(fs::exists(path("pb 1.bin")));
  ASSERT_TRUE(runBody()) << downloader::error;
  EXPECT_LE(downloader::read, static_cast<int32_t>(downloader::kBufferSize));
  // n counts the whole body, while read above may not exceed one buffer.
  EXPECT_EQ(downloader::n, static_cast<int64_t>(body.size()));
  ASSERT_TRUE(downloader::finishFile());
  EXPECT_EQ(tvtest::ScratchDir::read(path("pb 1.bin")), body);
  EXPECT_FALSE(fs::exists(path(dataserver::partialName("pb 1.bin"))));
}

TEST_F(Downloader, RefusedAnswersCreateNothing) {
  const std::string body = "0123456789";
  struct Case {
    const char* name;
    std::string reply;
    uint32_t expect;
  };
  // Only the first reply is accepted, giving 10 + 1 = 11. 3000000000 would fit an unsigned 32-bit
  // number but lies above the signed limit of 2147483647, and it is refused.
  const Case cases[] = {
      {"lower.bin", "HTTP/1.1 200 ok\r\ncontent-length: 10\r\n\r\n" + body, 11},
      {"missing.bin", "HTTP/1.1 404 Not Found\r\nContent-Length: 10\r\n\r\n" + body, 0},
      {"nolength.bin", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body, 0},
      {"twospaces.bin", "HTTP/1.1 200 OK\r\nContent-Length:  10\r\n\r\n" + body, 0},
      {"cut.bin", "HTTP/1.1 200 OK\r\nContent-Len", 0},
      {"huge.bin", "HTTP/1.1 200 OK\r\nContent-Length: 3000000000\r\n\r\n" + body, 0},
  };
  for (const Case& c : cases) {
    server_.route(std::string("/d/") + c.name, raw(c.reply));
    EXPECT_EQ(downloader::startNetDownload("127.0.0.1", "/d/", c.name), c.expect) << c.name;
    // The temporary file may exist only after an accepted header, so a refusal leaves the folder
    // as it was.
    EXPECT_EQ(fs::exists(path(dataserver::partialName(c.name))), c.expect != 0) << c.name;
    EXPECT_FALSE(fs::exists(path(c.name))) << c.name;
    downloader::discard();
  }
  // No server at all.
  downloader::port = 1;
  // This file was accepted in the first case, so the 0 here comes from the connection and not from
  // the reply.
  EXPECT_EQ(downloader::startNetDownload("127.0.0.1", "/d/", "lower.bin"), 0u);
}

// A length of 0 is returned as 1, which sets it apart from a refusal. finishFile must still
// produce a file, though no body byte ever arrived.
TEST_F(Downloader, EmptyBodyCompletesAtOnce) {
  server_.route("/d/empty.bin", TestHttpResponse::bytes(""));
  ASSERT_EQ(downloader::startNetDownload("127.0.0.1", "/d/", "empty.bin"), 1u);
  EXPECT_TRUE(downloader::complete());
  ASSERT_TRUE(downloader::finishFile());
  EXPECT_TRUE(fs::exists(path("empty.bin")));
  EXPECT_EQ(fs::file_size(path("empty.bin")), 0u);
}

TEST_F(Downloader, BrokenBodiesFailAndKeepThePreviousFile) {
  const std::string body = bodyOf(50000);
  auto broken = [&](TestHttpResponse::Mode mode) {
    TestHttpResponse r = TestHttpResponse::bytes(body);
    r.mode = mode;
    // The faults that cut the body strike at 20000 of its 50000 bytes, well after an accepted
    // header.
    r.faultAfter = 20000;
    return r;
  };
  // Announces 50000 bytes; the case that runs long sends 11 more behind them.
  const std::string header =
      "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  struct Case {
    const char* name;
    TestHttpResponse reply;
  };
  const Case cases[] = {
      {"closed.bin", broken(TestHttpResponse::Mode::CloseMidBody)},
      {"stalled.bin", broken(TestHttpResponse::Mode::StallMidBody)},
      {"longer.bin", raw(header + body + "extra bytes")},
      {"stalledheader.bin", broken(TestHttpResponse::Mode::StallBeforeHeaders)},
  };
  downloader::connectTimeout = 0.3;
  for (const Case& c : cases) {
    // An older file under the final name shows whether a failed transfer touches it.
    std::ofstream(path(c.name), std::ios::binary) << "previous valid file";
    server_.route(std::string("/d/") + c.name, c.reply);
    uint32_t cc = downloader::startNetDownload("127.0.0.1", "/d/", c.name);
    // A reply that fails before its header is complete returns 0 and has no body to run; the error
    // text is expected either way.
    if (cc != 0) {
      EXPECT_FALSE(runBody()) << c.name;
      EXPECT_TRUE(downloader::failed) << c.name;
      // Even when called after a failure, finishFile has to refuse, or a broken body would replace
      // the previous file.
      EXPECT_FALSE(downloader::finishFile()) << c.name;
    }
    EXPECT_FALSE(downloader::error.empty()) << c.name;
    EXPECT_EQ(tvtest::ScratchDir::read(path(c.name)), "previous valid file") << c.name;
    EXPECT_FALSE(fs::exists(path(dataserver::partialName(c.name)))) << c.name;
    // Comes after the checks, so the temporary file must already be gone without the help of
    // discard.
    downloader::discard();
  }
}
