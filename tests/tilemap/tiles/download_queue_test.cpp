// ctest-label: tiles
// The tile download queue and its jobs: one entry per URL, cancelling, the limit of
// simultaneous downloads, the online path against a local server (success, error
// answers, a stall, bodies that are no picture, retries) and the offline path.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "platform/device/application.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/net/http.h"
#include "support/peak_memory.h"
#include "support/scratch_dir.h"
#include "support/test_http_server.h"
#include "support/test_images.h"
#include "state/data_files.h"
#include "state/startup_state.h"
#include "support/tile_package_bytes.h"
#include "tilemap/io.h"
#include "tilemap/job.h"
#include "tilemap/tdl.h"
#include "tilemap/tile.h"
#include "tilemap/tile_pool.h"
#include "state/ma_map_fields.h"
#include "state/startup_state.h"
#include "state/data_folder.h"
#include "state/notices.h"

using Tilvar::Job;
using Tilvar::JobWait;
using Tilvar::JobWork;
using Tilvar::TDL;
using Tilvar::Tile;

namespace {

void resetAll() {
  plat::FrameLoop::resetForTest();
  TDL::tilesToLoad.clear();
  TDL::tilesLoading.clear();
  TDL::instance.reset();
  Tilvar::JM::instance.reset();
  TDL::TileEntry::defaultServerConnectionTimeout = 5;
  introStartState::pool.assign(150, {});
  for (int i = 0; i < Tilvar::kTilePoolSize; ++i)
    if (auto* slot = Tilvar::tilePoolSlot(i)) slot->reset();
  maMapMode::maxSimultaneousDownloads = 8;
  maMapMode::loadOffline = false;
  maMapMode::wifi = false;
  io::close();
  io::mp.clear();
  io::ccc = 0;
  const std::string p = tvtest::solidPng(8, 8, 7);
  io::bb.assign(p.begin(), p.end());
}

// A hidden tile object of pool slot `id` for tile (z, x, y), as the tile layer makes them.
Tile* makeTile(int id, int z = 12, int x = 2048, int y = 1400) {
  Tile* t = Tile::CreateTileTemplate(Tilvar::TileAddress(z, x, y));
  t->renderer()->setEnabled(false);
  t->id = id;
  t->iZoom = z;
  t->iX = x;
  t->iY = y;
  return t;
}

bool shown(const Tile* t) { return t->renderer()->enabled(); }

// The picture a tile shows: its material's main texture.
plat::Texture2D* shownTexture(const Tile* t) {
  return t->material ? t->material->mainTexture().get() : nullptr;
}

void frame() { plat::FrameLoop::step(); }

// Runs frames until `done` holds; between frames it gives the network a moment.
// False when it does not happen within `seconds` of real time.
template <class F>
bool runUntil(F done, double seconds = 10) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// An answer that never comes.
tvtest::TestHttpResponse stallingAnswer() {
  tvtest::TestHttpResponse r;
  r.mode = tvtest::TestHttpResponse::Mode::StallBeforeHeaders;
  return r;
}

class DownloadQueue : public ::testing::Test {
 protected:
  void SetUp() override { resetAll(); }
  void TearDown() override { resetAll(); }
  TDL& tdl() { return *TDL::Instance(); }
};

}  // namespace

TEST_F(DownloadQueue, SingletonsLiveOnHiddenObjectsKeptAcrossScenes) {
  TDL* t = TDL::Instance();
  Tilvar::JM* j = Tilvar::JM::Instance();
  EXPECT_EQ(t->sceneObject().name(), "td");
  EXPECT_EQ(j->sceneObject().name(), "jm");
  EXPECT_TRUE(t->sceneObject().keptAcrossScenes());
  EXPECT_TRUE(j->sceneObject().keptAcrossScenes());
  EXPECT_EQ(TDL::Instance(), t);
  EXPECT_EQ(t->MaxSimultaneousDownloads(), 8);
  plat::World::destroyImmediate(&t->sceneObject());
  EXPECT_FALSE(TDL::instance);
}

TEST_F(DownloadQueue, OneEntryPerUrlAndANullTileIsRefused) {
  Tile* a = makeTile(0);
  Tile* b = makeTile(1);
  EXPECT_TRUE(tdl().Get("u1", a).ok());
  EXPECT_TRUE(tdl().Get("u1", b).ok());  // the second tile gets nothing from this call
  ASSERT_EQ(TDL::tilesToLoad.size(), 1u);
  EXPECT_EQ(TDL::tilesToLoad[0]->tile.get(), a);

  maMapMode::maxSimultaneousDownloads = 0;  // nothing starts: the entry stays queued
  const Tilvar::Status st = tdl().Get("u2", nullptr);
  EXPECT_EQ(st.kind, Tilvar::Status::Kind::NullArgument);
  EXPECT_EQ(st.param, "tile");
  EXPECT_EQ(TDL::tilesToLoad.size(), 1u);

  // Also while the first one runs.
  maMapMode::loadOffline = true;
  frame();
  ASSERT_EQ(TDL::tilesLoading.size(), 1u);
  tdl().Get("u1", b);
  EXPECT_TRUE(TDL::tilesToLoad.empty());
}

TEST_F(DownloadQueue, CancellingAQueuedOrARunningEntry) {
  tvtest::TestHttpServer server;
  ASSERT_TRUE(server.start());
  server.route("/slow.png", stallingAnswer());

  tdl().MaxSimultaneousDownloads(1);
  Tile* a = makeTile(0);
  Tile* b = makeTile(1);
  tdl().Get(server.url("/slow.png"), a);
  tdl().Get("queued", b);
  frame();  // the first starts, the second waits
  ASSERT_EQ(TDL::tilesLoading.size(), 1u);
  std::shared_ptr<Job> job = TDL::tilesLoading[0]->job;
  ASSERT_TRUE(runUntil([&] { return server.requestCount("/slow.png") == 1; }));

  // A queued one only leaves the queue.
  tdl().Cancel("queued");
  EXPECT_TRUE(TDL::tilesToLoad.empty());
  EXPECT_EQ(TDL::tilesLoading.size(), 1u);

  // A running one is stopped: its request is aborted and no completion event follows.
  bool eventSeen = false;
  job->JobComplete.add([&](Job&, const Tilvar::JobEventArgs&) { eventSeen = true; });
  tdl().Cancel(server.url("/slow.png"));
  EXPECT_TRUE(TDL::tilesLoading.empty());
  EXPECT_TRUE(job->WasKilled());
  EXPECT_FALSE(job->Running());
  ASSERT_TRUE(runUntil([] { return plat::net::HttpSettings::activeTransfers() == 0; }));
  frame();
  EXPECT_TRUE(eventSeen);  // the handler the test added still hears of the end...
  EXPECT_FALSE(shown(a));  // ...but the queue's handler is gone and the tile got nothing
  server.stop();
}

TEST_F(DownloadQueue, TwentyQueuedWithEightAllowedStartEightThenOnePerEndedOne) {
  tvtest::TestHttpServer server;
  ASSERT_TRUE(server.start());
  // Each tile is answered only when the test opens its gate.
  std::mutex mu;
  std::condition_variable cv;
  std::set<std::string> open;
  bool stopping = false;
  const std::string png = tvtest::solidPng(4, 4, 99);
  server.setHandler([&](const tvtest::TestHttpRequest& r) -> std::optional<tvtest::TestHttpResponse> {
    std::unique_lock<std::mutex> lock(mu);
    cv.wait(lock, [&] { return stopping || open.count(r.path) != 0; });
    return tvtest::TestHttpResponse::bytes(png, "image/png");
  });
  auto release = [&](const std::string& path) {
    std::lock_guard<std::mutex> lock(mu);
    open.insert(path);
    cv.notify_all();
  };

  std::vector<Tile*> tiles;
  for (int i = 0; i < 20; ++i) {
    tiles.push_back(makeTile(i, 12, i, 0));
    tdl().Get(server.url("/t" + std::to_string(i) + ".png"), tiles.back());
  }
  frame();
  EXPECT_EQ(TDL::tilesLoading.size(), 8u);
  EXPECT_EQ(TDL::tilesToLoad.size(), 12u);
  EXPECT_EQ(TDL::tilesToLoad.front()->url, server.url("/t8.png"));  // in order of request

  // One ends: the next one starts on a following frame, and only one.
  release("/t3.png");
  ASSERT_TRUE(runUntil([&] { return TDL::tilesLoading.size() == 7; }));
  EXPECT_TRUE(shown(tiles[3]));
  EXPECT_EQ(TDL::tilesToLoad.size(), 12u);
  frame();
  EXPECT_EQ(TDL::tilesLoading.size(), 8u);
  EXPECT_EQ(TDL::tilesToLoad.size(), 11u);
  EXPECT_EQ(TDL::tilesLoading.back()->url, server.url("/t8.png"));

  for (int i = 0; i < 20; ++i) release("/t" + std::to_string(i) + ".png");
  ASSERT_TRUE(runUntil([] { return TDL::tilesLoading.empty() && TDL::tilesToLoad.empty(); }));
  for (Tile* t : tiles) EXPECT_TRUE(shown(t));
  {
    std::lock_guard<std::mutex> lock(mu);
    stopping = true;
    cv.notify_all();
  }
  server.stop();
}

TEST_F(DownloadQueue, AnOnlineTileIsDecodedIntoItsPoolTexture) {
  tvtest::TestHttpServer server;
  ASSERT_TRUE(server.start());
  server.route("/12/2048/1400.png", tvtest::TestHttpResponse::bytes(tvtest::solidPng(256, 256, 120), "image/png"));
  server.route("/12/2049/1400.png", tvtest::TestHttpResponse::bytes(tvtest::solidJpeg(256, 256, 30), "image/jpeg"));
  Tile* t = makeTile(5);
  tdl().Get(server.url("/12/2048/1400.png"), t);
  ASSERT_TRUE(runUntil([&] { return shown(t); }));
  plat::Texture2D* tex = Tilvar::tilePoolSlot(5)->get();
  ASSERT_TRUE(tex);
  EXPECT_EQ(shownTexture(t), tex);
  EXPECT_EQ(tex->width(), 256);
  EXPECT_EQ(tex->wrapMode, plat::TextureWrap::Clamp);
  EXPECT_EQ(tex->pixels()[0], 120);
  EXPECT_EQ(originMark(*tex), 0);
  EXPECT_TRUE(maMapMode::wifi);
  EXPECT_TRUE(t->collider()->enabled());
  frame();
  EXPECT_TRUE(TDL::tilesLoading.empty());

  // The slot's next picture goes into the same texture.
  Tile* again = makeTile(5, 12, 2049, 1400);
  tdl().Get(server.url("/12/2049/1400.png"), again);
  ASSERT_TRUE(runUntil([&] { return shown(again); }));
  EXPECT_EQ(Tilvar::tilePoolSlot(5)->get(), tex);
  EXPECT_NEAR(tex->pixels()[0], 30, 4);
  server.stop();
}

// Each of these leaves the tile without a picture, marks the entry failed and
// clears the Wi-Fi flag; the same URL can be asked for again and then succeeds.
TEST_F(DownloadQueue, FailedDownloadsLeaveTheTileEmptyAndCanBeRetried) {
  tvtest::TestHttpServer server;
  ASSERT_TRUE(server.start());
  TDL::TileEntry::defaultServerConnectionTimeout = 0.3f;  // the stall case

  const std::string png = tvtest::solidPng(16, 16, 200);
  tvtest::TestHttpResponse stall;
  stall.mode = tvtest::TestHttpResponse::Mode::StallMidBody;
  stall.body = png;
  stall.faultAfter = 10;
  struct Case {
    const char* what;
    tvtest::TestHttpResponse bad;
  };
  const std::vector<Case> cases = {
      {"a 404 answer", tvtest::TestHttpResponse::text("<h1>404 Not Found</h1>", 404, "Not Found")},
      {"a 200 page saying 404 Not Found", tvtest::TestHttpResponse::text("<h1>404 Not Found</h1>")},
      {"a picture followed by 404 Not Found", tvtest::TestHttpResponse::bytes(png + "404 Not Found", "image/png")},
      {"a 500 answer", tvtest::TestHttpResponse::text("oops", 500, "Internal Server Error")},
      {"a 204 without a picture", tvtest::TestHttpResponse::text("", 204, "No Content")},
      {"a body that is no picture", tvtest::TestHttpResponse::bytes("GIF89a....", "image/png")},
      {"a picture cut in half", tvtest::TestHttpResponse::bytes(png.substr(0, png.size() / 2), "image/png")},
      {"a stall", stall},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = "/case" + std::to_string(n) + ".png";
    Tile* t = makeTile(n++);
    server.route(path, c.bad);
    maMapMode::wifi = true;
    tdl().Get(server.url(path), t);
    frame();
    ASSERT_EQ(TDL::tilesLoading.size(), 1u);
    std::shared_ptr<TDL::TileEntry> entry = TDL::tilesLoading[0];
    ASSERT_TRUE(runUntil([] { return TDL::tilesLoading.empty(); }));
    EXPECT_TRUE(entry->error);
    EXPECT_FALSE(maMapMode::wifi);
    EXPECT_FALSE(shown(t));

    server.route(path, tvtest::TestHttpResponse::bytes(png, "image/png"));
    tdl().Get(server.url(path), t);
    ASSERT_TRUE(runUntil([&] { return shown(t); }));
    EXPECT_TRUE(maMapMode::wifi);
    EXPECT_EQ(shownTexture(t)->pixels()[0], 200);
    frame();
  }
  server.stop();
}

// A tile is drawn 256 x 256 (512 x 512 from servers of double-resolution tiles): a
// picture claiming more is refused from its header, online or in the package, and
// the user is told.
TEST_F(DownloadQueue, APictureLargerThanATileIsRefusedBeforeItIsDecoded) {
  tvtest::TestHttpServer server;
  ASSERT_TRUE(server.start());
  const struct {
    const char* name;
    std::string body;
    bool shown;
  } cases[] = {{"a JPEG of a few hundred bytes claiming 16384 x 16384", tvtest::claimingJpeg(16384, 16384), false},
               {"one side over 512", tvtest::claimingJpeg(513, 16), false},
               {"the other side over 512", tvtest::claimingJpeg(16, 513), false},
               {"512 x 512", tvtest::solidPng(512, 512, 40), true}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    notices::reset();
    const std::string path = "/big" + std::to_string(n) + ".png";
    server.route(path, tvtest::TestHttpResponse::bytes(c.body, "image/jpeg"));
    Tile* t = makeTile(n++);
    const size_t before = tvtest::peakResidentBytes();
    tdl().Get(server.url(path), t);
    frame();
    ASSERT_TRUE(runUntil([] { return TDL::tilesLoading.empty(); }));
    EXPECT_LT(tvtest::peakResidentBytes() - before, tvtest::kHostileGrowthBound);
    EXPECT_EQ(shown(t), c.shown);
    EXPECT_EQ(notices::take(), c.shown ? "" : "A map tile could not be shown.");
  }

  // The offline package: the placeholder stands for the refused tile.
  tvtest::ScratchDir dir("tdl-big");
  datafolder::set(dir.str());
  dir.write("map.bin", tvtest::packageBytes({{12, 2048, 1400, tvtest::claimingJpeg(16384, 16384)}}));
  io::loadMap("map.bin");
  maMapMode::loadOffline = true;
  notices::reset();
  Tile* packaged = makeTile(n, 12, 2048, 1400);
  const size_t before = tvtest::peakResidentBytes();
  tdl().Get(server.url("/12/2048/1400.png"), packaged);
  ASSERT_TRUE(runUntil([&] { return shown(packaged); }));
  EXPECT_LT(tvtest::peakResidentBytes() - before, tvtest::kHostileGrowthBound);
  EXPECT_EQ(originMark(*shownTexture(packaged)), 2);
  EXPECT_EQ(shownTexture(packaged)->pixels()[0], 7);
  EXPECT_EQ(notices::take(), "A map tile could not be shown.");
  server.stop();
}

TEST_F(DownloadQueue, ATileThatGoesWhileItsRequestRunsGetsNothing) {
  tvtest::TestHttpServer server;
  ASSERT_TRUE(server.start());
  server.route("/t.png", tvtest::TestHttpResponse::bytes(tvtest::solidPng(16, 16, 5), "image/png"));
  Tile* t = makeTile(3);
  tdl().Get(server.url("/t.png"), t);
  frame();
  plat::World::destroyImmediate(&t->sceneObject());  // its layer went with the scene
  ASSERT_TRUE(runUntil([] { return TDL::tilesLoading.empty(); }));
  EXPECT_EQ(server.requestCount("/t.png"), 1);
  EXPECT_FALSE(*Tilvar::tilePoolSlot(3));  // no texture was made for it
  server.stop();
}

TEST_F(DownloadQueue, OfflineModeReadsThePackageAndMakesNoRequest) {
  tvtest::ScratchDir dir("tdl");
  datafolder::set(dir.str());
  dir.write("map.bin", tvtest::packageBytes({{12, 2048, 1400, tvtest::solidPng(256, 256, 60)}}));
  io::loadMap("map.bin");
  tvtest::TestHttpServer server;
  ASSERT_TRUE(server.start());

  maMapMode::loadOffline = true;
  Tile* found = makeTile(0, 12, 2048, 1400);
  Tile* missing = makeTile(1, 12, 2048, 1401);
  tdl().Get(server.url("/12/2048/1400.png"), found);
  tdl().Get(server.url("/12/2048/1401.png"), missing);
  frame();  // started
  frame();  // waits one frame
  EXPECT_FALSE(shown(found));
  frame();  // read from the package
  ASSERT_TRUE(shown(found));
  ASSERT_TRUE(shown(missing));
  EXPECT_EQ(originMark(*shownTexture(found)), 1);
  EXPECT_EQ(shownTexture(found)->pixels()[0], 60);
  EXPECT_EQ(originMark(*shownTexture(missing)), 2);
  EXPECT_EQ(shownTexture(missing)->pixels()[0], 7);
  EXPECT_TRUE(TDL::tilesLoading.empty());
  EXPECT_EQ(server.totalRequests(), 0);
  server.stop();
}

TEST_F(DownloadQueue, KillAllStopsEveryRunningJob) {
  tvtest::TestHttpServer server;
  ASSERT_TRUE(server.start());
  server.route("/s.png", stallingAnswer());
  server.route("/s2.png", stallingAnswer());
  Tile* a = makeTile(0);
  Tile* b = makeTile(1);
  tdl().Get(server.url("/s.png"), a);
  tdl().Get(server.url("/s2.png"), b);
  frame();
  ASSERT_TRUE(runUntil([&] { return server.totalRequests() == 2; }));
  tdl().killall();
  // The completion events follow on the jobs' next resumption and empty the list.
  ASSERT_TRUE(runUntil([] { return TDL::tilesLoading.empty(); }));
  ASSERT_TRUE(runUntil([] { return plat::net::HttpSettings::activeTransfers() == 0; }));
  EXPECT_FALSE(shown(a));
  EXPECT_FALSE(shown(b));
  server.stop();
}

// ---- Jobs ----

namespace {

JobWork countingWork(std::vector<int>& steps, int n) {
  for (int i = 0; i < n; ++i) {
    steps.push_back(static_cast<int>(plat::Time::frameCount()));
    co_yield JobWait();
  }
  steps.push_back(static_cast<int>(plat::Time::frameCount()));
}

}  // namespace

TEST_F(DownloadQueue, AJobStepsItsWorkOncePerResumptionAndReportsItsEnd) {
  frame();  // frame 0
  std::vector<int> steps;
  auto owner = std::make_shared<int>(42);
  std::vector<std::pair<bool, void*>> events;
  std::shared_ptr<Job> job = Job::Create(countingWork(steps, 2), owner);
  job->JobComplete.add([&](Job&, const Tilvar::JobEventArgs& e) { events.push_back({e.WasKilled, e.Owner.get()}); });
  EXPECT_TRUE(job->Running());
  EXPECT_TRUE(steps.empty());  // the job first waits a frame
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FALSE(events[0].first);
  EXPECT_EQ(events[0].second, owner.get());
  EXPECT_FALSE(job->Running());

  // Paused, the work is not stepped; a child job runs after the work.
  steps.clear();
  std::vector<int> childSteps;
  std::shared_ptr<Job> parent = Job::Create(countingWork(steps, 1), {});
  parent->AddChildJob(Job::Create(countingWork(childSteps, 0), {}, false));
  parent->Pause();
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_TRUE(steps.empty());
  parent->Unpause();
  for (int i = 0; i < 6; ++i) frame();
  ASSERT_EQ(steps.size(), 2u);
  ASSERT_EQ(childSteps.size(), 1u);
  EXPECT_GT(childSteps[0], steps[1]);
  EXPECT_FALSE(parent->Running());

  // Killed: not stepped again, and the event says so on the next resumption.
  steps.clear();
  events.clear();
  std::shared_ptr<Job> killed = Job::Create(countingWork(steps, 5), owner);
  killed->JobComplete.add([&](Job&, const Tilvar::JobEventArgs& e) { events.push_back({e.WasKilled, e.Owner.get()}); });
  frame();
  frame();
  killed->Kill();
  EXPECT_TRUE(events.empty());
  frame();
  frame();
  EXPECT_EQ(steps.size(), 2u);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0].first);
}

TEST_F(DownloadQueue, ADelayedKillWaitsItsSecondsAndSparesAJobThatEnded) {
  frame();
  struct Case {
    const char* what;
    float delay;       // seconds of the delayed kill
    int workSteps;     // steps the work would take
    bool expectKilled;
    int maxSteps;      // steps the work may have taken by its end
  };
  // At 30 frames a second 0.2 s is 6 frames.
  const Case cases[] = {
      {"a long job is killed after the delay", 0.2f, 100, true, 9},
      {"a job that ends first is not killed", 0.5f, 2, false, 3},
      {"no delay kills at once", 0, 100, true, 1},
      {"a delay that is no number kills at once", std::numeric_limits<float>::quiet_NaN(), 100, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> steps;
    std::vector<bool> events;
    std::shared_ptr<Job> job = Job::Create(countingWork(steps, c.workSteps), {});
    job->JobComplete.add([&](Job&, const Tilvar::JobEventArgs& e) { events.push_back(e.WasKilled); });
    job->Kill(c.delay);
    if (c.delay > 0) {
      frame();
      frame();
      EXPECT_TRUE(events.empty() == job->Running());
    }
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], c.expectKilled);
    EXPECT_FALSE(job->Running());
    EXPECT_LE(steps.size(), static_cast<size_t>(c.maxSteps));
    if (c.expectKilled && c.delay > 0) EXPECT_GE(steps.size(), 4u);  // it ran until the delay was over
  }
}

TEST_F(DownloadQueue, ChildJobsMadeFromWorkRunAfterTheParentUnlessRemoved) {
  frame();
  auto owner = std::make_shared<int>(7);
  std::vector<int> parentSteps, firstSteps, secondSteps;
  std::vector<void*> childOwners;
  std::shared_ptr<Job> parent = Job::Create(countingWork(parentSteps, 1), owner);
  std::shared_ptr<Job> first = parent->CreateAndAddChildJob(countingWork(firstSteps, 1));
  std::shared_ptr<Job> second = parent->CreateAndAddChildJob(countingWork(secondSteps, 0));
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(first->Running());  // made, not started
  EXPECT_EQ(parent->ChildJobCount(), 2u);
  first->JobComplete.add([&](Job&, const Tilvar::JobEventArgs& e) { childOwners.push_back(e.Owner.get()); });

  EXPECT_TRUE(parent->RemoveChildJob(second));
  EXPECT_FALSE(parent->RemoveChildJob(second));  // no longer there
  EXPECT_FALSE(parent->RemoveChildJob(nullptr));
  EXPECT_EQ(parent->ChildJobCount(), 1u);

  for (int i = 0; i < 12; ++i) frame();
  EXPECT_FALSE(parent->Running());
  ASSERT_EQ(parentSteps.size(), 2u);
  ASSERT_EQ(firstSteps.size(), 2u);
  EXPECT_GT(firstSteps[0], parentSteps[1]);  // the child starts after the work
  EXPECT_TRUE(secondSteps.empty());          // the removed child never ran
  ASSERT_EQ(childOwners.size(), 1u);
  EXPECT_EQ(childOwners[0], owner.get());    // the child carries the parent's owner
}

TEST_F(DownloadQueue, MapServerTilesAreKeptInTheTileCacheFolderAndReadFromThere) {
  tvtest::ScratchDir dir{"wmsdl"};
  const std::string cache = dir.str() + "/_wmsCache/";
  std::filesystem::create_directories(cache);
  introDataFiles::wmsPath = cache;
  introTileCache::wmsFile.clear();
  introTileCache::wmsSize.clear();
  maMapMode::isWMS = true;
  const std::string picture = tvtest::solidPng(256, 256, 120);
  tvtest::TestHttpServer server;
  ASSERT_TRUE(server.start());
  server.route("/wms/a", tvtest::TestHttpResponse::bytes(picture, "image/png"));
  server.route("/wms/b", tvtest::TestHttpResponse::bytes(picture, "image/png"));

  struct Case {
    const char* what;
    bool useCache;
    const char* path;
    int x;
    bool expectStored;
  };
  const Case cases[] = {
      {"kept while the cache is on", true, "/wms/a", 2048, true},
      {"not kept while it is off", false, "/wms/b", 2049, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    introTileCache::wmsUseCache = c.useCache;
    Tile* t = makeTile(3, 12, c.x, 1400);
    tdl().Get(server.url(c.path), t);
    ASSERT_EQ(TDL::tilesToLoad.size(), 1u);
    const std::string fp = cache + Tilvar::TileAddress(12, c.x, 1400) + ".jpg";
    EXPECT_EQ(TDL::tilesToLoad.front()->fp, fp);
    ASSERT_TRUE(runUntil([&] { return shown(t); }));
    EXPECT_EQ(std::filesystem::exists(fp), c.expectStored);
    if (c.expectStored) EXPECT_EQ(tvtest::ScratchDir::read(fp), picture);
  }
  // A picture larger than a tile is neither shown nor kept (nor listed).
  server.route("/wms/c", tvtest::TestHttpResponse::bytes(tvtest::claimingJpeg(16384, 16384), "image/jpeg"));
  introTileCache::wmsUseCache = true;
  Tile* big = makeTile(5, 12, 2050, 1400);
  tdl().Get(server.url("/wms/c"), big);
  frame();
  ASSERT_TRUE(runUntil([] { return TDL::tilesToLoad.empty() && TDL::tilesLoading.empty(); }));
  EXPECT_FALSE(shown(big));
  EXPECT_FALSE(std::filesystem::exists(cache + Tilvar::TileAddress(12, 2050, 1400) + ".jpg"));
  EXPECT_EQ(introTileCache::wmsFile, std::vector<std::string>{"12.2048.1400"});
  EXPECT_EQ(introTileCache::wmsSize, std::vector<int>{static_cast<int>(picture.size())});

  // With the server gone the kept picture is still read, and not listed twice.
  server.stop();
  frame();
  Tile* again = makeTile(4, 12, 2048, 1400);
  tdl().Get(server.url("/wms/a"), again);
  ASSERT_TRUE(runUntil([&] { return shown(again); }));
  EXPECT_EQ(Tilvar::tilePoolSlot(4)->get()->pixels()[0], 120);
  EXPECT_EQ(introTileCache::wmsFile.size(), 1u);

  // Outside the mode no cache path is formed.
  maMapMode::isWMS = false;
  frame();
  Tile* plain = makeTile(5, 12, 2050, 1400);
  tdl().Get(server.url("/x"), plain);
  ASSERT_EQ(TDL::tilesToLoad.size(), 1u);
  EXPECT_EQ(TDL::tilesToLoad.front()->fp, "");
  TDL::tilesToLoad.clear();
  introTileCache::wmsUseCache = true;
  introTileCache::wmsFile.clear();
  introTileCache::wmsSize.clear();
  introDataFiles::wmsPath.clear();
}
