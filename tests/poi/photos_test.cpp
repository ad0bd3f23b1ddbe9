// ctest-label: pages
// The photos of a point: the first photo and the gallery from the photo packs and
// the downloaded files, the download of a photo from the photo service (a local
// test server and the project's own server), photo codes that would leave their
// folder, the list thumbnails with their cache file, and the bilinear scaling.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "mainscreen/ma.h"
#include "platform/codec/image.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/task.h"
#include "platform/native/dialogs.h"
#include "poi/photos.h"
#include "screens/sm.h"
#include "state/data_folder.h"
#include "state/mg_fields.h"
#include "state/mh_fields.h"
#include "state/notices.h"
#include "support/local_server.h"
#include "support/marker_rig.h"
#include "support/peak_memory.h"
#include "support/scratch_dir.h"
#include "support/test_http_server.h"
#include "support/test_images.h"

namespace {

using Tilvar::Marker;

// The same id is spelled out as text in the codes "1-77-k", the folder _photos/77/ and the cache
// file 77.png, so changing it here alone breaks those paths.
constexpr int kUid = 77;

// Runs short frames (1 ms of frame clock each, so that no download times out on
// the frame clock) until `done` holds or 20 s of real time have passed.
bool runUntil(const std::function<bool()>& done) {
  // The limit is real time, because the frame clock moves only when a frame is stepped. Each 1 ms
  // step that leaves the loop running is followed by a sleep of at least 1 ms, so the frame clock
  // does not run ahead of the real one.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    plat::FrameLoop::step(0.001);
    if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The condition is asked again instead of reporting why the loop ended, so one that became true
  // in the very last step still counts. It is called several times per round and must not change
  // anything.
  return done();
}
// Runs `frames` frames of `dt` seconds, stopping early when `done` holds.
bool runFrames(int frames, double dt, const std::function<bool()>& done) {
  // The condition is tested before each step, so one that already holds runs no frame. No real
  // time is waited for: 14 frames of 1.0 move the frame clock by 14 s at once.
  for (int i = 0; i < frames && !done(); ++i) plat::FrameLoop::step(dt);
  return done();
}

// The decoder's own result is not passed on; callers judge the file by the width and height of the
// returned image.
plat::codec::Image decodeFile(const std::string& path) {
  const std::string bytes = tvtest::ScratchDir::read(path);
  plat::codec::Image img;
  plat::codec::decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), img, plat::codec::kLargestPicture);
  return img;
}

// The photo code keeps its state in the namespaces ma, mh, mg, sm and intro, which outlive a test.
// The fixture therefore puts the parts the tests depend on into a known state before each one, and
// offers helpers that build the inputs: pack() for photos in a pack, codes() for the downloadable
// ones, downloaded() for files already on disk.
class Photos : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data folder is the scratch folder, so pb1.bin, _photos and _thumbsCache all lie below
    // dir_ and the helpers can write and check them there.
    datafolder::set(dir_.str());
    intro::thumbsPath = dir_.str() + "/_thumbsCache/";
    std::filesystem::create_directories(intro::thumbsPath);
    // pack() writes its photos under this name and gives its index entry the same pack number,
    // which is how the entry leads to the file.
    intro::binN[intro::kFirstPack] = "pb1.bin";
    intro::pop.clear();
    // Ten empty slots; a filled one holds a texture, which is what slotsFilled() counts.
    intro::img.assign(10, {});
    rig_.addType(4);
    rig_.addPoint(kUid, 4, 1, 45);
    point_ = rig_.map->CreateMarker<Marker>("p", {1, 45}, plat::SceneObject::create("p"));
    // The uid ties the marker to the index entry from pack(), whose id is kUid too.
    point_->uid = kUid;
    ma::mak = plat::handleOf(point_);
    ma::istablet = false;
    ma::flickrImg.clear();
    ma::flickrCount = 0;
    // downloadEnded() reads these three flags, so a value left by an earlier test would end a wait
    // too early.
    ma::gettingFlickr = ma::gotFlickr = ma::flickrFailed = false;
    mh::flickrFull = false;
    mg::flco = 0;
  }
  void TearDown() override {
    // Tasks are stopped before the state they work on is cleared. A test may end with one still
    // running, for example after a failed assertion.
    mh::galleryTask.stop();
    plat::Tasks::stopAll();
    ma::mak.reset();
    intro::pop.clear();
    intro::img.assign(10, {});
  }

  // The photo pack with these pictures, and the point's index entry (`listed` photos).
  void pack(const std::vector<std::string>& photos, int listed = -1) {
    // Four bytes in front put the first photo at offset 4 instead of 0, so a reader that ignores
    // the positions gets the wrong bytes. Photos of 600 and 700 bytes get the positions 4 and 604.
    std::string bytes = "HEAD";
    intro::Pop p;
    p.id = kUid;
    p.filenum = intro::kFirstPack;
    // A negative `listed` means as many as there are photos. The count is stored in eight bits, so
    // it holds at most 255.
    p.num = static_cast<uint8_t>(listed < 0 ? photos.size() : static_cast<size_t>(listed));
    for (const std::string& ph : photos) {
      // The position is the length so far and has to be taken before the photo is appended.
      p.pos.push_back(static_cast<int>(bytes.size()));
      p.siz.push_back(static_cast<int>(ph.size()));
      bytes += ph;
    }
    dir_.write("pb1.bin", bytes);
    // The whole index is replaced, so the point never has two entries.
    intro::pop = {p};
  }
  // Makes "1-77-0!b", "1-77-1!b" and so on. The list and its count are set together, since the
  // code under test is given both.
  void codes(int n) {
    ma::flickrImg.clear();
    for (int k = 0; k < n; ++k) ma::flickrImg.push_back("1-77-" + std::to_string(k) + "!b");
    ma::flickrCount = n;
  }
  std::string folder() const { return dir_.str() + "/_photos/77/"; }
  // Needs codes() first, as it looks up code k. The file name keeps the whole code with its "!b"
  // ending.
  void downloaded(int k, const std::string& bytes) {
    dir_.write("_photos/77/" + ma::flickrImg[static_cast<size_t>(k)] + ".jpg", bytes);
  }
  static int slotsFilled() {
    int n = 0;
    for (const auto& t : intro::img) n += t ? 1 : 0;
    return n;
  }
  // Cleared gettingFlickr ends the wait as well as either result flag does. A test must set
  // gettingFlickr and clear the other two before it calls mg::getF, or the wait is over before the
  // download began.
  bool downloadEnded() const { return !ma::gettingFlickr || ma::gotFlickr || ma::flickrFailed; }

  // Declared before the rig, so it is destroyed after it and the folder outlasts the objects that
  // may use it.
  tvtest::ScratchDir dir_{"photos"};
  markerrig::Rig rig_;
  Marker* point_ = nullptr;
};

TEST_F(Photos, TheGalleryFromThePacksAndTheDownloadedFiles) {
  const std::string a = tvtest::solidJpeg(40, 30, 10), b = tvtest::solidJpeg(40, 30, 90);
  struct Case {
    const char* name;
    // Selects the parts that run: in the cases below 0 loads the first photo only, 5 loads
    // nothing, 1 runs the gallery task alone, and 3 does both.
    int bo;
    std::vector<std::string> packPhotos;
    int codes;
    std::vector<int> files;  // codes with a downloaded file
    // Compared with sm::imgCount and with the number of filled texture slots. They differ when a
    // photo has a page but no picture.
    int pages, slots;
    int photos;           // ma::texLength, from which the downloads count on
    bool indexed = true;  // the point has a photo index entry
  };
  // With one pack photo the downloads count from code 1, so files 1 to 4 give 1 + 4 = 5 pages;
  // without pack photos they count from code 0. An undecodable photo in the middle keeps its page,
  // 3 pages with 2 slots, while an undecodable first photo as the only one leaves 0 pages.
  const Case cases[] = {
      {"1 pack photo and 4 downloaded of 5 codes", 3, {a}, 5, {1, 2, 3, 4}, 5, 5, 5},
      {"bo 0: the first photo only", 0, {a, b}, 2, {}, 2, 1, 2},
      {"bo 5: neither", 5, {a, b}, 2, {}, 0, 0, 0},
      {"bo 1: the gallery task only", 1, {a}, 3, {1, 2}, 2, 2, 2},
      {"three pack photos", 2, {a, b, a}, 3, {}, 3, 3, 3},
      {"a pack photo that does not decode is skipped", 3, {a, "not a picture", b}, 3, {}, 3, 2, 3},
      {"a first photo that does not decode", 3, {"junk"}, 1, {}, 0, 0, 1},
      {"no pack photos, two downloaded", 3, {}, 3, {0, 1}, 2, 2, 2, false},
      {"an index entry listing no photos, two downloaded", 3, {}, 3, {0, 1}, 2, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files of the previous case would otherwise be counted as downloads of this one.
    std::filesystem::remove_all(folder());
    pack(c.packPhotos);
    // pack() always installs an entry, so the case without one has to remove it afterwards.
    if (!c.indexed) intro::pop.clear();
    codes(c.codes);
    for (int k : c.files) downloaded(k, b);
    mh::retrievePhotos(c.bo);
    runUntil([] { return mh::galleryTask.done(); });
    EXPECT_EQ(sm::imgCount, c.pages);
    EXPECT_EQ(slotsFilled(), c.slots);
    EXPECT_EQ(ma::texLength, c.photos);
    EXPECT_TRUE(mh::bar.empty());
  }
}

// The pack photo takes the place of code 0, so code 1 is the first download looked for. Its empty
// file makes the retrieval drop what follows: the good file of code 2 is deleted as well, and only
// the pack photo is counted.
TEST_F(Photos, ADownloadWhoseFirstFileIsEmptyIsDeleted) {
  pack({tvtest::solidJpeg(8, 8, 1)});
  codes(3);
  downloaded(1, "");
  downloaded(2, tvtest::solidJpeg(8, 8, 2));
  mh::retrievePhotos(3);
  runUntil([] { return mh::galleryTask.done(); });
  EXPECT_FALSE(std::filesystem::exists(folder() + ma::flickrImg[2] + ".jpg"));
  EXPECT_EQ(sm::imgCount, 1);
}

// The first three parts of a code become the path, with "@" separating like "-". "1@2-3-4" thus
// gives 1/2/3 and drops the 4, "!b" turns into "_b" before the extension, a first part "live"
// selects the other server, and fewer than three parts give an empty address.
TEST_F(Photos, Repl6) {
  // This base ends in a slash and the live one does not; the expected addresses depend on that
  // difference.
  maServiceAddresses::photoServer = "http://photos.test/p/";
  maServiceAddresses::photoServerLive = "http://live.test";
  const struct {
    const char* code;
    const char* url;
  } cases[] = {{"12-3456-789_ab", "http://photos.test/p/12/3456/789_ab.jpg"},
               {"12-3456-789_ab!b", "http://photos.test/p/12/3456/789_ab_b.jpg"},
               {"1@2-3-4", "http://photos.test/p/1/2/3.jpg"},
               {"live-5-6", "http://live.test/live/5/6.jpg"},
               {"only-two", ""}};
  for (const auto& c : cases) EXPECT_EQ(mh::repl6(c.code), c.url) << c.code;
}

TEST_F(Photos, APhotoIsRequestedWithoutItsSizeSuffixOnAPhone) {
  tvtest::TestHttpServer server;
  ASSERT_TRUE(server.start());
  std::vector<std::string> asked;
  server.setHandler([&](const tvtest::TestHttpRequest& r) -> std::optional<tvtest::TestHttpResponse> {
    asked.push_back(r.path);
    return tvtest::TestHttpResponse::bytes(tvtest::solidJpeg(64, 48, 200), "image/jpeg");
  });
  maServiceAddresses::photoServer = server.url("/photos/");
  const struct {
    bool tablet;
    const char* path;
  } cases[] = {{false, "/photos/12/3456/789_ab.jpg"}, {true, "/photos/12/3456/789_ab_b.jpg"}};
  for (const auto& c : cases) {
    std::filesystem::remove_all(folder());
    asked.clear();
    ma::istablet = c.tablet;
    // Index 0 only fills the place of the first photo. The batch starts at index 1, and the second
    // argument of mg::getF is the end of the batch, one past its last index.
    ma::flickrImg = {"a-b-c", "12-3456-789_ab!b"};
    ma::flickrCount = 2;
    mg::flco = 1;
    ma::gettingFlickr = true;
    ma::gotFlickr = ma::flickrFailed = false;
    mg::getF(1, 2);
    ASSERT_TRUE(runUntil([this] { return downloadEnded(); }));
    EXPECT_TRUE(ma::gotFlickr);
    EXPECT_TRUE(mh::flickrFull);
    EXPECT_EQ(mg::flco, 2);
    // The whole list is compared, so a second request for the same photo would fail the test too.
    EXPECT_EQ(asked, std::vector<std::string>{c.path});
    // Only the request drops the size suffix on a phone. The stored file is named after the full
    // code on both devices, as the gallery looks it up by that name.
    const plat::codec::Image img = decodeFile(folder() + "12-3456-789_ab!b.jpg");
    EXPECT_EQ(img.width, 64);
    EXPECT_EQ(img.height, 48);
  }
}

TEST_F(Photos, APhotoFromTheProjectServer) {
  std::filesystem::create_directories(dir_.file("pkg"));
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the server starts on the folder.
  std::ofstream(dir_.file("pkg/current.txt")) << "v1\n";
  tvtest::LocalServer server({"--root", dir_.file("pkg")});
  ASSERT_TRUE(server.ok()) << server.error();
  maServiceAddresses::photoServer = server.url("/photos/");
  codes(3);
  mg::flco = 1;
  ma::gettingFlickr = true;
  mg::getF(1, 3);
  // downloadEnded() would not do here: after a photo that is not the last, gettingFlickr stays set
  // and neither result flag is raised. The advanced counter mg::flco is the sign that photo 1 is
  // finished.
  ASSERT_TRUE(runUntil([] { return mg::flco == 2 || ma::flickrFailed; }));
  EXPECT_FALSE(ma::flickrFailed);
  // Not the batch's last photo: the batch goes on.
  EXPECT_FALSE(ma::gotFlickr);
  EXPECT_TRUE(ma::gettingFlickr);
  EXPECT_GT(decodeFile(folder() + "1-77-1!b.jpg").width, 0);
  // Index 2 is the last one below 3, so this call completes the batch and raises gotFlickr.
  mg::getF(2, 3);
  ASSERT_TRUE(runUntil([this] { return downloadEnded(); }));
  EXPECT_TRUE(ma::gotFlickr);
  EXPECT_EQ(mg::flco, 3);
}

TEST_F(Photos, FailedDownloadsWriteNothing) {
  tvtest::TestHttpServer server;
  ASSERT_TRUE(server.start());
  tvtest::TestHttpResponse stall;
  // The server takes the request and sends nothing back, so only the time limit on the download's
  // side can end it.
  stall.mode = tvtest::TestHttpResponse::Mode::StallBeforeHeaders;
  server.route("/photos/1/77/1.jpg", stall);
  server.route("/photos/1/77/2.jpg", tvtest::TestHttpResponse::bytes("<html>not a picture</html>", "text/html"));
  server.route("/photos/1/77/3.jpg", tvtest::TestHttpResponse::text("gone", 404, "Not Found"));
  server.route("/photos/1/77/4.jpg", tvtest::TestHttpResponse::bytes(tvtest::solidJpeg(8, 8, 3)));
  maServiceAddresses::photoServer = server.url("/photos/");
  codes(5);
  // A file that is there already stays as it was when its download fails.
  downloaded(2, "older");
  const struct {
    int i;
    const char* name;
  } cases[] = {{2, "an answer that is no picture"}, {3, "a 404"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ma::gettingFlickr = true;
    ma::flickrFailed = false;
    // The counter moves on only after a success, so it must still hold this index after the
    // failure.
    mg::flco = c.i;
    mg::getF(c.i, 5);
    ASSERT_TRUE(runUntil([this] { return downloadEnded(); }));
    EXPECT_TRUE(ma::flickrFailed);
    EXPECT_FALSE(ma::gettingFlickr);
    EXPECT_EQ(mg::flco, c.i);
  }
  EXPECT_EQ(tvtest::ScratchDir::read(folder() + ma::flickrImg[2] + ".jpg"), "older");
  EXPECT_FALSE(std::filesystem::exists(folder() + ma::flickrImg[3] + ".jpg"));

  // A stall: the download gives up after 15 s of frame time, not before.
  ma::gettingFlickr = true;
  ma::flickrFailed = false;
  mg::getF(1, 5);
  // This wait steps no frames. The request reaches the server while the frame clock stands still,
  // so the 15 s are still whole when the counting below begins.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (server.stalledCount() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_GT(server.stalledCount(), 0);
  // 14 s stay one second under the limit; the 3 further frames below bring the total to 17 s and
  // pass it.
  EXPECT_FALSE(runFrames(14, 1.0, [] { return ma::flickrFailed; }));
  // The progress dialog names the photo and the batch's last one while it waits.
  const plat::native::ProgressState& progress = plat::native::Dialogs::instance().progress();
  EXPECT_TRUE(progress.shown);
  // Index 1 of a batch that ends before 5, so the last index shown is 4.
  EXPECT_EQ(progress.title, "1/4");
  EXPECT_EQ(progress.message, "");
  EXPECT_TRUE(runFrames(3, 1.0, [] { return ma::flickrFailed; }));
  EXPECT_FALSE(progress.shown);
  EXPECT_FALSE(std::filesystem::exists(folder() + ma::flickrImg[1] + ".jpg"));
}

// Every file of the point's download folder (the stored photos and anything a
// download left behind).
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  // With an error code a missing folder gives an empty list instead of an exception. The tests
  // remove the folder first, and a refused download need not create it again.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  return names;
}

// Decoding 16384 x 16384 at four bytes a pixel would take 1 GiB, although the body has only a few
// hundred bytes. The growth of the peak memory therefore shows whether the size was checked before
// the pixels were allocated.
TEST_F(Photos, AnAnswerClaimingMoreThanAPhotoIsRefusedFromItsHeaderAndNotStored) {
  tvtest::TestHttpServer server;
  ASSERT_TRUE(server.start());
  maServiceAddresses::photoServer = server.url("/photos/");
  const struct {
    const char* name;
    std::string body;
  } cases[] = {{"a JPEG of a few hundred bytes claiming 16384 x 16384", tvtest::claimingJpeg(16384, 16384)},
               {"one side over the limit", tvtest::claimingJpeg(4097, 16)},
               {"the other side over the limit", tvtest::claimingJpeg(16, 4097)}};
  codes(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Keeps the body small, so that a refusal can only come from the claimed size and not from the
    // length of the answer.
    ASSERT_LT(c.body.size(), 1000u);
    server.route("/photos/1/77/1.jpg", tvtest::TestHttpResponse::bytes(c.body, "image/jpeg"));
    std::filesystem::remove_all(folder());
    ma::gettingFlickr = true;
    ma::flickrFailed = ma::gotFlickr = false;
    mg::flco = 1;
    const size_t before = tvtest::peakResidentBytes();
    mg::getF(1, 2);
    ASSERT_TRUE(runUntil([this] { return downloadEnded(); }));
    EXPECT_LT(tvtest::peakResidentBytes() - before, tvtest::kHostileGrowthBound);
    // The caller shows the failed download's message; nothing is in the folder.
    EXPECT_TRUE(ma::flickrFailed);
    EXPECT_FALSE(ma::gotFlickr);
    EXPECT_EQ(mg::flco, 1);
    EXPECT_EQ(filesIn(folder()), std::vector<std::string>{});
  }
}

TEST_F(Photos, ADownloadedPhotoIsStoredNoLargerThanTheGalleryShowsIt) {
  tvtest::TestHttpServer server;
  ASSERT_TRUE(server.start());
  maServiceAddresses::photoServer = server.url("/photos/");
  // The phone's screen is 720 x 1280: a photo is drawn fitted into it, upright or
  // turned, whichever shows it larger.
  const struct {
    // 3000 x 1000 is larger when turned: min(1280/3000, 720/1000) is about 0.427, giving 1280 x
    // 427. 2000 x 3000 fits upright with min(720/2000, 1280/3000) = 0.36, giving 720 x 1080.
    // Photos that already fit, such as 64 x 48, are not enlarged.
    int w, h;        // the photo served
    int sw, sh;      // the photo stored
  } cases[] = {{3000, 1000, 1280, 427}, {2000, 3000, 720, 1080}, {1280, 720, 1280, 720}, {64, 48, 64, 48}};
  codes(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    server.route("/photos/1/77/1.jpg", tvtest::TestHttpResponse::bytes(tvtest::solidJpeg(c.w, c.h, 90), "image/jpeg"));
    std::filesystem::remove_all(folder());
    ma::gettingFlickr = true;
    ma::flickrFailed = ma::gotFlickr = false;
    mg::flco = 1;
    mg::getF(1, 2);
    ASSERT_TRUE(runUntil([this] { return downloadEnded(); }));
    ASSERT_TRUE(ma::gotFlickr);
    const plat::codec::Image stored = decodeFile(folder() + ma::flickrImg[1] + ".jpg");
    EXPECT_EQ(stored.width, c.sw);
    EXPECT_EQ(stored.height, c.sh);
    // Exactly one file: nothing temporary may remain beside the stored photo.
    EXPECT_EQ(filesIn(folder()), std::vector<std::string>{ma::flickrImg[1] + ".jpg"});
  }
}

TEST_F(Photos, PackPhotosClaimingTooMuchAreNeitherDecodedNorShownAndTheUserIsTold) {
  const std::string hostile = tvtest::claimingJpeg(16384, 16384), good = tvtest::solidJpeg(40, 30, 10);
  // Notices are shared state; clearing them before each part makes sure that the text taken
  // afterwards comes from that part.
  notices::reset();
  // The first photo of the page.
  pack({hostile, good});
  codes(2);
  size_t before = tvtest::peakResidentBytes();
  mh::retrievePhotos(3);
  runUntil([] { return mh::galleryTask.done(); });
  EXPECT_LT(tvtest::peakResidentBytes() - before, tvtest::kHostileGrowthBound);
  // The refused photo leaves its own slot empty and the next one stays in slot 1, so pictures keep
  // the places of their index entries.
  EXPECT_EQ(intro::img[0].get(), nullptr);
  ASSERT_TRUE(intro::img[1]);
  EXPECT_EQ(intro::img[1]->width(), 40);
  EXPECT_EQ(notices::take(), "A photo could not be shown.");
  // A later photo of the gallery.
  notices::reset();
  pack({good, hostile});
  before = tvtest::peakResidentBytes();
  mh::retrievePhotos(3);
  runUntil([] { return mh::galleryTask.done(); });
  EXPECT_LT(tvtest::peakResidentBytes() - before, tvtest::kHostileGrowthBound);
  EXPECT_EQ(slotsFilled(), 1);
  EXPECT_EQ(notices::take(), "A photo could not be shown.");
  // The list thumbnail made from the first photo: none, and no cache file.
  notices::reset();
  pack({hostile});
  // A marker that has a thumbnail is skipped, so it must be empty for the retrieval to do
  // anything.
  point_->thumb = {};
  before = tvtest::peakResidentBytes();
  mh::retrieveThumb(point_, 100);
  // No thumbnail will appear here, so the test waits for the tasks to run out instead.
  runUntil([] { return plat::Tasks::count() == 0; });
  EXPECT_LT(tvtest::peakResidentBytes() - before, tvtest::kHostileGrowthBound);
  EXPECT_EQ(point_->thumb.get(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(intro::thumbsPath + "77.png"));
  EXPECT_EQ(notices::take(), "A list picture could not be shown.");
}

TEST_F(Photos, CodesThatWouldLeaveTheirFolderAreRefused) {
  tvtest::TestHttpServer server;
  ASSERT_TRUE(server.start());
  // Any request would be answered with a good picture, so a code that got through would show up as
  // a successful download.
  server.setHandler([](const tvtest::TestHttpRequest&) -> std::optional<tvtest::TestHttpResponse> {
    return tvtest::TestHttpResponse::bytes(tvtest::solidJpeg(8, 8, 3));
  });
  maServiceAddresses::photoServer = server.url("/photos/");
  // Parent folders, slashes, an absolute path, an empty code, a backslash and a line break: the
  // check must hold for the file name as well as for the address.
  const char* bad[] = {"..-x-y", "a/b-c-d", "/etc/x-1-2", "..", "", "a\\b-c-d", "x-y-z\n"};
  for (const char* code : bad) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(mh::photoCodeSafe(code));
    EXPECT_EQ(mh::photoFile(folder(), code), "");
    ma::flickrImg = {"1-77-0", code};
    ma::flickrCount = 2;
    ma::gettingFlickr = true;
    ma::flickrFailed = false;
    mg::getF(1, 2);
    ASSERT_TRUE(runUntil([this] { return downloadEnded(); }));
    EXPECT_TRUE(ma::flickrFailed);
  }
  // The refusal comes before the network: none of the codes led to a request.
  EXPECT_EQ(server.totalRequests(), 0);
  EXPECT_TRUE(mh::photoCodeSafe("12-3456-789_ab!b"));
}

TEST_F(Photos, ThumbnailsFitTheirBox) {
  // The longer side gets the box size and the other follows: 400 x 200 in a box of 100 is scaled
  // by 0.25 to 100 x 50.
  const struct { int w, h, tw, th; } cases[] = {{400, 200, 100, 50}, {200, 400, 50, 100}, {300, 300, 100, 100}};
  for (const auto& c : cases) {
    pack({tvtest::solidJpeg(c.w, c.h, 120)});
    // The cache file is named after the point, so the one from the previous case has to go before
    // another photo is tried.
    std::filesystem::remove(intro::thumbsPath + "77.png");
    point_->thumb = {};
    mh::retrieveThumb(point_, 100);
    ASSERT_TRUE(runUntil([this] { return static_cast<bool>(point_->thumb); }));
    EXPECT_EQ(point_->thumb->width(), c.tw);
    EXPECT_EQ(point_->thumb->height(), c.th);
    const plat::codec::Image cached = decodeFile(intro::thumbsPath + "77.png");
    EXPECT_EQ(cached.width, c.tw);
    EXPECT_EQ(cached.height, c.th);
  }
  // A marker with a thumbnail, an own pin and a point without pack photos get none.
  auto kept = point_->thumb;
  mh::retrieveThumb(point_, 60);
  runUntil([] { return plat::Tasks::count() == 0; });
  // The very same texture is expected, even though a smaller box was asked for.
  EXPECT_EQ(point_->thumb, kept);
  point_->thumb = {};
  // The positions and sizes stay in the entry; the count alone decides that there is no pack
  // photo.
  intro::pop[0].num = 0;
  mh::retrieveThumb(point_, 60);
  runUntil([] { return plat::Tasks::count() == 0; });
  EXPECT_EQ(point_->thumb.get(), nullptr);
}

TEST_F(Photos, AListThumbnailLeavesTheOpenPointsPhotoCountAlone) {
  // The open page counts 4 photos (1 pack photo, 3 downloaded) while the list behind
  // it still loads the thumbnail of a row with one pack photo.
  pack({tvtest::solidJpeg(40, 20, 70)});
  ma::texLength = 4;
  point_->thumb = {};
  mh::retrieveThumb(point_, 100);
  // Waiting for the tasks as well gives a late write to ma::texLength the chance to happen before
  // it is checked.
  ASSERT_TRUE(runUntil([this] { return static_cast<bool>(point_->thumb) && plat::Tasks::count() == 0; }));
  EXPECT_EQ(ma::texLength, 4);
}

TEST_F(Photos, TheThumbnailCacheFile) {
  const std::string photo = tvtest::solidJpeg(400, 200, 30);
  const std::string cache = intro::thumbsPath + "77.png";
  // The length matches the photo's, so the length comparison lets this file pass and only the
  // failed decoding can cause the rebuild.
  std::string sameLengthJunk(photo.size(), 'x');
  const struct {
    const char* name;
    std::string cached;
    // 100 means the photo was scaled into the box; 400 means the cached picture was used without
    // scaling.
    int width;  // of the thumbnail
    bool rewritten;
  } cases[] = {{"a cache file of another length is rebuilt", tvtest::solidJpeg(10, 10, 1), 100, true},
               {"an undecodable cache file is rebuilt", sameLengthJunk, 100, true},
               {"a cache file of the photo's length is taken as it is", photo, 400, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pack({photo});
    dir_.write("_thumbsCache/77.png", c.cached);
    point_->thumb = {};
    mh::retrieveThumb(point_, 100);
    ASSERT_TRUE(runUntil([this] { return static_cast<bool>(point_->thumb) && plat::Tasks::count() == 0; }));
    EXPECT_EQ(point_->thumb->width(), c.width);
    // The file's bytes are compared with what was planted, so an accepted cache file must also be
    // left untouched.
    EXPECT_EQ(tvtest::ScratchDir::read(cache) != c.cached, c.rewritten);
    if (c.rewritten) EXPECT_EQ(decodeFile(cache).width, 100);
  }
}

// Output pixel x samples at u = x / 4, not (x + 0.5) / 4, while the two source texels have their
// centres at 0.25 and 0.75. Rows count from the top but v from the bottom, so row y samples at v =
// (3 - y) / 4.
TEST_F(Photos, ScaleTextureSamplesBilinearlyWithoutAHalfPixelOffset) {
  // 2 x 2: red, green on the bottom row, blue, white on the top row.
  plat::Texture2D src(2, 2);
  src.setPixel(0, 1, plat::Color::red());
  src.setPixel(1, 1, plat::Color::green());
  src.setPixel(0, 0, plat::Color::blue());
  src.setPixel(1, 0, plat::Color::white());
  // Clamping repeats the border texel outside the centres, which is why u = 0 gives pure red
  // below.
  src.wrapMode = plat::TextureWrap::Clamp;
  auto out = mh::ScaleTexture(src, 4, 4);
  ASSERT_EQ(out->width(), 4);
  ASSERT_EQ(out->height(), 4);
  // Bottom row (y 3 from the top): u = 0, 0.25 sample red; 0.75 green; 0.5 between.
  EXPECT_EQ(out->getPixel(0, 3), plat::Color::red());
  EXPECT_EQ(out->getPixel(1, 3), plat::Color::red());
  EXPECT_EQ(out->getPixel(3, 3), plat::Color::green());
  const plat::Color mid = out->getPixel(2, 3);
  EXPECT_NEAR(mid.r, 0.5f, 0.01f);
  EXPECT_NEAR(mid.g, 0.5f, 0.01f);
  // Left column, v = 0.75 from the bottom: blue.
  EXPECT_EQ(out->getPixel(0, 0), plat::Color::blue());
  // Repeat wrapping: u = 0 lies half-way between the last and the first texel (here
  // on the bottom row, v = 0.25).
  src.wrapMode = plat::TextureWrap::Repeat;
  auto wrapped = mh::ScaleTexture(src, 4, 4);
  // u = 0.25 and v = 0.25 hit the centre of the red texel exactly, so wrapping changes nothing
  // here.
  EXPECT_EQ(wrapped->getPixel(1, 2), plat::Color::red());
  // Half green from the right end and half red from the left, with no share of the top row.
  const plat::Color edge = wrapped->getPixel(0, 2);
  EXPECT_NEAR(edge.r, 0.5f, 0.01f);
  EXPECT_NEAR(edge.g, 0.5f, 0.01f);
  EXPECT_NEAR(edge.b, 0.0f, 0.01f);
  // v = 0 lies half-way between the top and the bottom row.
  const plat::Color corner = wrapped->getPixel(1, 3);
  EXPECT_NEAR(corner.r, 0.5f, 0.01f);
  EXPECT_NEAR(corner.b, 0.5f, 0.01f);
  // One colour per output pixel, 4 x 4 = 16, from the latest call; this has to be checked before
  // the next scaling.
  EXPECT_EQ(mh::cols.size(), 16u);
  // A box below one pixel still gives a picture.
  EXPECT_EQ(mh::ScaleTexture(src, 0, 3)->width(), 1);
}

}  // namespace
