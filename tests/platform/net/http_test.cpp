// ctest-label: net
#include "platform/net/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/codec/image.h"
#include "support/scratch_dir.h"
#include "support/test_http_server.h"
#include "support/test_images.h"

using plat::net::HttpOptions;
using plat::net::HttpRequest;
using tvtest::TestHttpResponse;
using tvtest::TestHttpServer;

namespace {

// The value r comes back as the first byte of the decoded pixels, so a test can tell by
// pixels()[0] which picture it received.
std::string pngBytes(int w, int h, uint8_t r) { return tvtest::solidPng(w, h, r); }

// Polls the way a frame loop does, without a time cap of its own beyond the test's.
void pollUntilDone(const HttpRequest& r) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!r.isDone() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // ASSERT_TRUE returns from this helper alone, which must therefore be void; after a timeout the
  // calling test still goes on to its own checks.
  ASSERT_TRUE(r.isDone());
}

class HttpTest : public ::testing::Test {
 protected:
  // Each test gets its own server, so routes and connection counts do not carry over. A failed
  // assertion here keeps the test body from running.
  void SetUp() override { ASSERT_TRUE(server.start()); }
  TestHttpServer server;
};

TEST_F(HttpTest, TextBytesAndImage) {
  // The length is given because the text holds zero bytes: without it the string would end at the
  // first one and be empty. The six bytes are 00, 01, ff, 7f, 00 and the letter z.
  std::string binary("\x00\x01\xff\x7f\x00z", 6);
  server.route("/t.txt", TestHttpResponse::text("hello\nworld\n"));
  server.route("/b.bin", TestHttpResponse::bytes(binary));
  server.route("/i.png", TestHttpResponse::bytes(pngBytes(3, 2, 200), "image/png"));

  // All three requests are started before the first is polled, so none depends on another having
  // been collected.
  HttpRequest t = HttpRequest::get(server.url("/t.txt"));
  HttpRequest b = HttpRequest::get(server.url("/b.bin"));
  HttpRequest i = HttpRequest::getImage(server.url("/i.png"), plat::codec::kLargestPicture);
  for (auto* r : {&t, &b, &i}) pollUntilDone(*r);

  EXPECT_EQ(t.error(), "");
  EXPECT_EQ(t.status(), 200);
  EXPECT_EQ(t.text(), "hello\nworld\n");
  EXPECT_EQ(b.bytes(), std::vector<uint8_t>(binary.begin(), binary.end()));
  EXPECT_EQ(b.contentLength(), 6u);

  auto tex = i.texture();
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 3);
  EXPECT_EQ(tex->height(), 2);
  EXPECT_EQ(tex->pixels()[0], 200);
  // A second texture decodes again from the bytes; an existing one can be refilled.
  plat::Texture2D pool(256, 256);
  // The 256 by 256 texture takes on the size of the picture, so its width becomes 3.
  EXPECT_TRUE(i.loadInto(pool));
  EXPECT_EQ(pool.width(), 3);
  // Text is not a picture: no texture, the texture is left as it was.
  EXPECT_FALSE(t.texture());
  // The width of 3 checked next is the one left by the successful load above; a failed load must
  // not resize the texture.
  EXPECT_FALSE(t.loadInto(pool));
  EXPECT_EQ(pool.width(), 3);
}

TEST_F(HttpTest, NotFoundIsAnErrorWithItsBody) {
  // No route is registered for this path, so the server answers with its own 404 page.
  HttpRequest r = HttpRequest::get(server.url("/missing.png"));
  pollUntilDone(r);
  EXPECT_EQ(r.status(), 404);
  // An HTTP error status sets error() but does not discard the body, which stays readable through
  // text().
  EXPECT_NE(r.error(), "");
  EXPECT_NE(r.text().find("404 Not Found"), std::string::npos);
  EXPECT_FALSE(r.texture());
}

TEST_F(HttpTest, StalledServerTimesOut) {
  TestHttpResponse stallHead;
  stallHead.mode = TestHttpResponse::Mode::StallBeforeHeaders;
  server.route("/stall", stallHead);
  TestHttpResponse stallBody = TestHttpResponse::bytes(std::string(1000, 'x'));
  stallBody.mode = TestHttpResponse::Mode::StallMidBody;
  // The server announces 1000 bytes, sends 100 and then goes silent with the connection open.
  stallBody.faultAfter = 100;
  server.route("/stall-body", stallBody);

  HttpOptions opt;
  // The limit is in seconds and far below the 20 seconds of pollUntilDone, so the request's own
  // timeout ends the wait.
  opt.stallTimeout = 0.3;
  HttpRequest a = HttpRequest::get(server.url("/stall"), opt);
  // This one stalls after part of the body has come, so the limit must also apply once data has
  // begun to flow.
  HttpRequest b = HttpRequest::get(server.url("/stall-body"), opt);
  pollUntilDone(a);
  pollUntilDone(b);
  EXPECT_NE(a.error().find("timed out"), std::string::npos) << a.error();
  EXPECT_NE(b.error().find("timed out"), std::string::npos) << b.error();
}

TEST_F(HttpTest, ConnectionClosedMidBodyIsAnError) {
  TestHttpResponse cut = TestHttpResponse::bytes(std::string(5000, 'y'));
  cut.mode = TestHttpResponse::Mode::CloseMidBody;
  cut.faultAfter = 1000;
  server.route("/cut", cut);
  HttpRequest r = HttpRequest::get(server.url("/cut"));
  pollUntilDone(r);
  EXPECT_NE(r.error(), "");
  // contentLength() is the length announced in the header, 5000, and not the number of bytes that
  // arrived.
  EXPECT_EQ(r.contentLength(), 5000u);
  // Only an upper bound is checked: the server sends 1000 bytes, and how many of them a failed
  // request keeps is left open.
  EXPECT_LE(r.bytes().size(), 1000u);
}

TEST_F(HttpTest, SynchronousWaitNeedsNoFrames) {
  // Returning nullopt leaves the path to the registered routes, which is how /never below still
  // gets its stalled answer while this handler is installed.
  server.setHandler([](const tvtest::TestHttpRequest& req) -> std::optional<TestHttpResponse> {
    if (req.path != "/slow") return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return TestHttpResponse::text("folder1\n");
  });
  HttpRequest r = HttpRequest::get(server.url("/slow"));
  auto start = std::chrono::steady_clock::now();
  // Nothing steps a frame loop between get() and here, so wait() must see the transfer through by
  // itself.
  ASSERT_TRUE(r.wait(10.0));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(r.error(), "");
  EXPECT_EQ(r.text(), "folder1\n");

  // A request that cannot finish in time is abandoned and fails.
  TestHttpResponse stall;
  stall.mode = TestHttpResponse::Mode::StallBeforeHeaders;
  server.route("/never", stall);
  HttpRequest n = HttpRequest::get(server.url("/never"));
  // A wait that runs out does more than return false: it aborts the request, so the request counts
  // as done straight afterwards with the error "aborted".
  EXPECT_FALSE(n.wait(0.2));
  EXPECT_TRUE(n.isDone());
  EXPECT_EQ(n.error(), "aborted");
}

TEST_F(HttpTest, AbortedRequestDeliversNothing) {
  server.route("/done", TestHttpResponse::text("body"));
  HttpRequest finished = HttpRequest::get(server.url("/done"));
  // This request is complete before the loop below, while the other is still in flight, so abort()
  // is checked in both states.
  ASSERT_TRUE(finished.wait(10));
  TestHttpResponse stall;
  stall.mode = TestHttpResponse::Mode::StallBeforeHeaders;
  server.route("/hang", stall);
  HttpRequest running = HttpRequest::get(server.url("/hang"));

  for (auto* r : {&finished, &running}) {
    // Aborting also drops a result that had already arrived: the finished request loses its status
    // and its body.
    r->abort();
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "aborted");
    EXPECT_EQ(r->status(), 0);
    EXPECT_TRUE(r->bytes().empty());
    EXPECT_FALSE(r->texture());
  }
  // The transfer itself ends as well.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // isDone() turns true as soon as abort() returns, but the transfer behind it may take a little
  // longer to wind down, so the count is polled for up to five seconds.
  while (plat::net::HttpSettings::activeTransfers() > 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(plat::net::HttpSettings::activeTransfers(), 0u);
}

TEST_F(HttpTest, ManyRequestsShareConnections) {
  // The tile number doubles as the red value, 0 to 39, so an answer delivered to the wrong request
  // shows up in the pixel check below.
  for (int k = 0; k < 40; ++k) server.route("/tile/" + std::to_string(k), TestHttpResponse::bytes(pngBytes(4, 4, k)));
  std::vector<HttpRequest> reqs;
  for (int k = 0; k < 40; ++k) reqs.push_back(HttpRequest::getImage(server.url("/tile/" + std::to_string(k)), plat::codec::kLargestPicture));
  for (int k = 0; k < 40; ++k) {
    ASSERT_TRUE(reqs[k].wait(10));
    auto tex = reqs[k].texture();
    ASSERT_TRUE(tex) << k;
    EXPECT_EQ(tex->pixels()[0], k);
  }
  // With 40 requests, fewer than 40 connections means that at least one connection carried more
  // than one request.
  EXPECT_LT(server.connectionCount(), 40);
}

TEST_F(HttpTest, OversizedTextureRefused) {
  HttpOptions opt;
  opt.maxBodyBytes = 64 * 1024 * 1024 + 1;  // a caller cannot lift the texture limit
  // The body is ten bytes over the texture limit, so it is the size that gets it refused, before
  // its content matters.
  server.route("/huge", TestHttpResponse::bytes(std::string(plat::net::kMaxTextureBytes + 10, 'z')));
  HttpRequest r = HttpRequest::getImage(server.url("/huge"), plat::codec::kLargestPicture, opt);
  ASSERT_TRUE(r.wait(20));
  EXPECT_EQ(r.error(), "response too large");
  EXPECT_FALSE(r.texture());
}

TEST(HttpLocalTest, FileAndAssetUrls) {
  tvtest::ScratchDir dir("http");
  // The space in the directory name goes into the URLs unescaped, so local paths must work without
  // percent encoding.
  std::string path = dir.write("a b/data.txt", "local text");
  dir.write("assets/1/3.png", pngBytes(2, 2, 9));
  plat::net::HttpSettings::setAssetDir(dir.file("assets"));

  // As path begins with a slash, these give three slashes, four slashes, and the host name
  // localhost; all must reach the same file.
  for (const std::string& url : {"file://" + path, "file:///" + path, "file://localhost" + path}) {
    HttpRequest r = HttpRequest::get(url);
    ASSERT_TRUE(r.wait(5)) << url;
    EXPECT_EQ(r.error(), "") << url;
    EXPECT_EQ(r.text(), "local text") << url;
  }
  // The rest of the URL is looked up below the asset directory set above, here as assets/1/3.png.
  HttpRequest asset = HttpRequest::getImage(plat::net::HttpSettings::assetUrlBase() + "1/3.png", plat::codec::kLargestPicture);
  ASSERT_TRUE(asset.wait(5));
  auto tex = asset.texture();
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->pixels()[0], 9);

  HttpRequest missing = HttpRequest::get("file://" + dir.file("nope.png"));
  // wait() returns true for a request that ended in failure too; it reports completion, and
  // error() tells the outcome.
  ASSERT_TRUE(missing.wait(5));
  EXPECT_NE(missing.error(), "");
  EXPECT_FALSE(missing.texture());
}

TEST(HttpLocalTest, RefusedUrlsFailAtOnce) {
  plat::net::HttpSettings::setAssetDir("/nonexistent-assets");
  for (const char* url : {"ftp://example.org/x", "gopher://h/", "javascript:alert(1)", "data:text/plain,hi",
                          "not a url", "", "jar:file:///app.apk!/assets/../../etc/passwd", "file:relative"}) {
    HttpRequest r = HttpRequest::get(url);
    // There is no wait before this check: a refused URL must leave get() already done, with its
    // error set.
    EXPECT_TRUE(r.isDone()) << url;
    EXPECT_NE(r.error(), "") << url;
    EXPECT_TRUE(r.bytes().empty()) << url;
  }
}

}  // namespace

#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"

namespace {

// The request is taken by value, so the suspended task holds its own handle to it. The two
// pointers refer to the test's locals, which must outlive the task.
plat::Task fetch(HttpRequest req, std::string* out, int64_t* resumedAt) {
  co_await req;
  *resumedAt = plat::Time::frameCount();
  *out = req.text();
}

TEST_F(HttpTest, ResumableTaskAwaitsTheRequest) {
  plat::FrameLoop::resetForTest();
  server.setHandler([](const tvtest::TestHttpRequest& req) -> std::optional<TestHttpResponse> {
    if (req.path != "/current.txt") return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return TestHttpResponse::text("a\nb\n");
  });
  auto* owner = plat::SceneObject::create("owner")->addComponent<plat::Component>();
  std::string text;
  // Frame counts are not negative, so -1 marks a task that has not resumed yet and keeps the loop
  // below running.
  int64_t resumedAt = -1;
  HttpRequest req = HttpRequest::get(server.url("/current.txt"));
  owner->startTask(fetch(req, &text, &resumedAt));
  int64_t doneSeen = -1;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (resumedAt < 0 && std::chrono::steady_clock::now() < until) {
    // This is read before the step because the transfer can end while the frame runs; reading it
    // afterwards would not tell the two cases apart.
    bool doneBefore = req.isDone();
    plat::FrameLoop::step();
    // The first frame that began with the request done, or the frame the task
    // resumed in when the transfer ended during that frame, before its task pass.
    if ((doneBefore || resumedAt >= 0) && doneSeen < 0) doneSeen = plat::Time::frameCount();
    // If the request was still open when the frame began and the task resumed in that frame, the
    // request must be done by now.
    if (!doneBefore) {
      EXPECT_TRUE(resumedAt < 0 || req.isDone());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(text, "a\nb\n");
  EXPECT_GT(resumedAt, 1);  // it waited for frames while the request ran
  // The task may not lag: if the request was done before frame 21 began, doneSeen is 21 and the
  // task must have resumed by frame 21.
  EXPECT_LE(resumedAt, doneSeen);
  plat::FrameLoop::resetForTest();
}

}  // namespace
