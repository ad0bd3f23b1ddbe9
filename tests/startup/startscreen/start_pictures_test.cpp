// ctest-label: startscreen
// The start screen's pictures drawn once: the files the build drew for every device
// profile hold exactly what the screen would draw, and a file that is missing, broken
// or of another size is never used (the picture is drawn instead).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codec/image.h"
#include "platform/device/screen.h"
#include "startup/startscreen/gui1.h"
#include "startup/startscreen/start_screen_skin.h"
#include "support/scratch_dir.h"
#include "support/test_images.h"

namespace {

// Restores the folders the pictures are loaded from and written to.
class StartPictures : public ::testing::Test {
 protected:
  // Both folders are process-wide, so without this the next test would look for pictures in a
  // scratch folder that belonged to this one. It also runs after a failed ASSERT.
  void TearDown() override {
    startpictures::setPaintedFolder(painted_);
    startpictures::setWriteFolder(written_);
  }
  // Initialised when the fixture is built, before the test body can change either folder.
  const std::string painted_ = startpictures::paintedFolder();
  const std::string written_ = startpictures::writeFolder();
};

// The label travels with the handle so that a failed comparison can say which picture it was. The
// handle may be null.
struct Named {
  std::string name;
  plat::Handle<plat::Texture2D> tex;
};

// Every picture a supplied skin holds, by where it sits.
std::vector<Named> picturesOf(const gui1Skin& s) {
  // The order is fixed and nothing is left out, so entries with the same index in two lists are
  // the same picture. The skin must have been supplied, since mySkin1 is dereferenced below.
  std::vector<Named> out{{"logo", s.logo}, {"close icon", s.closeIcon}};
  for (size_t i = 0; i < s.langIcons.size(); ++i) out.push_back({"flag " + std::to_string(i), s.langIcons[i]});
  for (int i : {gui1Skin::kOptionsCurrentIcon, gui1Skin::kOptionsStaleIcon, gui1Skin::kQuitIcon})
    out.push_back({"icon " + std::to_string(i), s.scenes[static_cast<size_t>(i)].icon});
  plat::GUISkin& skin = *s.mySkin1;
  out.push_back({"button", skin.button.normal.background});
  out.push_back({"button hover", skin.button.hover.background});
  out.push_back({"button active", skin.button.active.background});
  out.push_back({"box", skin.box.normal.background});
  out.push_back({"toggle off", skin.toggle.normal.background});
  out.push_back({"toggle on", skin.toggle.onNormal.background});
  plat::GUIStyle* x = skin.findStyle("xButton");
  // A missing style adds a null entry instead of shortening the list; the caller's check then
  // reports it by its label.
  out.push_back({"xButton", x ? x->normal.background : nullptr});
  out.push_back({"xButton active", x ? x->active.background : nullptr});
  plat::GUIStyle* radio = skin.findStyle("RadioButton");
  out.push_back({"radio off", radio ? radio->normal.background : nullptr});
  return out;
}

// Each profile's skin is supplied twice, once from the files and once with loading switched off,
// and the two are compared picture by picture. The counters prove which way each skin was made;
// equal pixels alone would not.
TEST_F(StartPictures, EveryProfileLoadsExactlyWhatTheScreenWouldDraw) {
  ASSERT_FALSE(startpictures::paintedFolder().empty());
  for (const plat::ScreenProfile& p : plat::Screen::profiles()) {
    SCOPED_TRACE(p.name);
    // The button unit follows from the profile's screen size and is what supply() takes, so each
    // profile is checked with its own unit.
    const float bw = gui1::buttonUnit(static_cast<float>(p.width), static_cast<float>(p.height));
    // The counters run on through the whole process, so just the differences between two readings
    // mean anything.
    const startpictures::PictureCounts before = startpictures::pictureCounts();
    gui1Skin loaded;
    loaded.supply(bw);
    const startpictures::PictureCounts after = startpictures::pictureCounts();
    EXPECT_EQ(after.painted, before.painted) << "a picture had no file in " << startpictures::paintedFolder();
    // Rules out a supply() that did nothing, which would leave the painted count unchanged as
    // well.
    EXPECT_GT(after.loaded, before.loaded);

    // With no folder to load from, every picture is drawn. The folder is set back straight after,
    // or the next profile's first skin would be drawn too.
    startpictures::setPaintedFolder("");
    gui1Skin drawn;
    drawn.supply(bw);
    startpictures::setPaintedFolder(painted_);
    EXPECT_EQ(startpictures::pictureCounts().loaded, after.loaded);

    const std::vector<Named> a = picturesOf(loaded), b = picturesOf(drawn);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      // Both handles are dereferenced below, so a null one has to end the test here.
      ASSERT_TRUE(a[i].tex && b[i].tex) << a[i].name;
      EXPECT_EQ(a[i].tex->width(), b[i].tex->width()) << a[i].name;
      EXPECT_EQ(a[i].tex->height(), b[i].tex->height()) << a[i].name;
      EXPECT_TRUE(a[i].tex->pixels() == b[i].tex->pixels()) << a[i].name << " differs from its drawing";
      // Wrap mode and name are not part of the pixels, so a loaded picture could lose them
      // unnoticed without these two checks.
      EXPECT_EQ(a[i].tex->wrapMode, b[i].tex->wrapMode) << a[i].name;
      EXPECT_EQ(a[i].tex->name(), b[i].tex->name()) << a[i].name;
    }
  }
}

TEST_F(StartPictures, OnlyAFileOfExactlyTheAskedSizeIsUsed) {
  const tvtest::ScratchDir dir("startpictures");
  constexpr int kSize = 12;
  // The file name is made from the asked size, so the wrong-sized pictures below sit under the
  // right name and can be told apart by their content alone.
  const std::string file = startpictures::fileName("logo", kSize, kSize);
  struct Case {
    const char* what;
    std::string bytes;  // empty: no file
    bool used;
  };
  // The sizes miss by a single pixel, 13 x 12 and 12 x 11. The cut copy keeps 40 bytes: a PNG's
  // signature and header chunk take 33, so it still declares 12 x 12 but its image data is
  // incomplete.
  const Case cases[] = {
      {"no file", "", false},
      {"a picture of the asked size", tvtest::solidPng(kSize, kSize, 7), true},
      {"one pixel too wide", tvtest::solidPng(kSize + 1, kSize, 7), false},
      {"one pixel too low", tvtest::solidPng(kSize, kSize - 1, 7), false},
      {"cut short", tvtest::solidPng(kSize, kSize, 7).substr(0, 40), false},
      {"no picture at all", "not a picture", false},
  };
  startpictures::setPaintedFolder(dir.str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the file of the case before; remove() on a file that is not there just returns false.
    std::filesystem::remove(dir.file(file));
    if (!c.bytes.empty()) dir.write(file, c.bytes);
    bool drew = false;
    // The callback is the fallback drawing. Its flag shows whether it ran, and its blue has a red
    // value of 0, unlike the file's 7.
    plat::Handle<plat::Texture2D> tex = startpictures::picture("logo", kSize, kSize, [&] {
      drew = true;
      return plat::makeAsset<plat::Texture2D>(kSize, kSize, plat::Color(0, 0, 1, 1));
    });
    ASSERT_TRUE(tex);
    EXPECT_EQ(drew, !c.used);
    EXPECT_EQ(tex->width(), kSize);
    EXPECT_EQ(tex->height(), kSize);
    if (c.used) EXPECT_EQ(tex->wrapMode, plat::TextureWrap::Clamp);
    // The file's picture is red 7, the drawn one blue.
    EXPECT_EQ(tex->pixels()[0], c.used ? 7 : 0);
  }
}

TEST_F(StartPictures, TheBuildToolWritesWhatItDrawsAndReportsAFailedWrite) {
  const tvtest::ScratchDir dir("startpictures");
  // The channels are exact in 8 bits (0.2 is 51, 0.4 is 102), so the PNG round trip loses nothing.
  // The one red pixel sits in a corner, so a flipped or mirrored copy would differ.
  auto draw = [] {
    auto t = plat::makeAsset<plat::Texture2D>(5, 3, plat::Color(0.2f, 0.4f, 0.6f, 0.8f));
    t->setPixel(4, 2, plat::Color(1, 0, 0, 1));
    return t;
  };
  // Reading and writing share one folder, so the old file is there to be loaded if writing did not
  // take precedence.
  startpictures::setPaintedFolder(dir.str());
  // A file already there is drawn over while writing, never loaded.
  dir.write(startpictures::fileName("box", 5, 3), tvtest::solidPng(5, 3, 9));
  startpictures::setWriteFolder(dir.str());
  const int failures = startpictures::pictureCounts().writeFailures;
  plat::Handle<plat::Texture2D> written = startpictures::picture("box", 5, 3, draw);
  EXPECT_EQ(startpictures::pictureCounts().writeFailures, failures);

  // With writing off, the same call loads the file just written. Its fallback draws a plain
  // picture without the red corner, so equal pixels below mean the file was used.
  startpictures::setWriteFolder("");
  plat::Handle<plat::Texture2D> loaded =
      startpictures::picture("box", 5, 3, [] { return plat::makeAsset<plat::Texture2D>(5, 3); });
  EXPECT_TRUE(loaded->pixels() == written->pixels());
  // Compared with a fresh drawing too: had the old file been loaded and written back, the check
  // above would still pass.
  EXPECT_TRUE(loaded->pixels() == draw()->pixels());

  // The parent folder does not exist, so the write fails. That adds one to the failure count, and
  // the caller still gets the drawn picture.
  startpictures::setWriteFolder(dir.file("missing/folder"));
  plat::Handle<plat::Texture2D> kept = startpictures::picture("box", 5, 3, draw);
  EXPECT_EQ(startpictures::pictureCounts().writeFailures, failures + 1);
  EXPECT_TRUE(kept->pixels() == draw()->pixels());
}

}  // namespace
