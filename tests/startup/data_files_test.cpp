// ctest-label: startup
// The data-file table, the validity rule, the data folders, the font sizes and the
// review request.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "guide_fixture.h"
#include "platform/device/application.h"
#include "platform/device/prefs.h"
#include "startup/intro.h"
#include "platform/native/dialogs.h"
#include "screens/mailbox.h"

namespace {

namespace fs = std::filesystem;
using plat::Prefs;

TEST(DataFileTable, NamesEveryFileByNumber) {
  // Downloaded pieces sit at their own number plus 17: pb1.bin is entry 18 and pb100.bin entry
  // 117. Later tests rely on these fixed positions.
  intro::fillFileTable();
  ASSERT_EQ(intro::binN.size(), 123u);
  EXPECT_EQ(intro::binN[0], "crc.bin");
  EXPECT_EQ(intro::binN[1], "lang.bin");
  EXPECT_EQ(intro::binN[6], "attributes_de.bin");
  EXPECT_EQ(intro::binN[9], "markernames_fr.bin");
  EXPECT_EQ(intro::binN[12], "markers_Scommon.bin");
  EXPECT_EQ(intro::binN[16], "markerSD_de.bin");
  EXPECT_EQ(intro::binN[17], "photos_basic.idx");
  EXPECT_EQ(intro::binN[18], "pb1.bin");
  EXPECT_EQ(intro::binN[117], "pb100.bin");
  EXPECT_EQ(intro::binN[118], "mdata.bin");
  EXPECT_EQ(intro::binN[119], "nodes.nbf");
  EXPECT_EQ(intro::binN[121], "cross.cbf");
  EXPECT_EQ(intro::binN[122], "map.bin");
  EXPECT_EQ(intro::Language[2], "de");
  EXPECT_EQ(intro::_Language[2], "ru");
}

class Validity : public fixture::GuideTest {
 protected:
  // Every data file present with a matching preference.
  void installAll() {
    // The preference stored under a file's name is its length plus one, so a one-byte file is
    // matched by 2.
    for (int k = 0; k < 123; ++k) {
      putText(intro::binN[k], "x");
      Prefs::setInt(intro::binN[k], 2);
    }
  }
  void resize(int k, size_t bytes, int pref) {
    putText(intro::binN[k], std::string(bytes, 'y'));
    Prefs::setInt(intro::binN[k], pref);
  }
};

// Each case spoils at most one file of a full set, then checks its flag, the overall flag and
// whether the file is still on disk.
TEST_F(Validity, AppliesTheLengthRuleToEveryFile) {
  struct Case {
    const char* what;
    int file;
    size_t bytes;
    int pref;  // < 0: no preference
    bool valid;
  };
  // Lengths 18 to 27 are refused even when the preference matches; 17 and 28 are the nearest
  // accepted neighbours. Two rows of 20 bytes still pass: file 40 because it has no preference,
  // and file 0 although its preference of 5 does not match.
  const Case cases[] = {
      {"length + 1", 11, 100, 101, true},
      {"one byte longer", 11, 101, 101, false},
      {"error page size with a matching preference", 12, 20, 21, false},
      {"18 bytes", 12, 18, 19, false},
      {"27 bytes", 12, 27, 28, false},
      {"17 bytes", 12, 17, 18, true},
      {"28 bytes", 12, 28, 29, true},
      {"no preference", 40, 20, -1, true},
      {"version list of error page size", 0, 20, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The check deletes invalid files, so the full set is written again before each case;
    // otherwise one case's loss would make the next one fail.
    installAll();
    resize(c.file, c.bytes, c.pref);
    // resize has just stored the negative number, so the key is removed here to test an absent
    // preference rather than a wrong one.
    if (c.pref < 0) Prefs::deleteKey(intro::binN[c.file]);
    intro::checkMapExists();
    EXPECT_EQ(intro::bins[c.file], c.valid);
    EXPECT_EQ(intro::dataExists, c.valid);
    EXPECT_EQ(fs::exists(path(intro::binN[c.file])), c.valid);  // invalid files are deleted
    // One bad file clears the overall flag but must leave the flags of the other 122 set.
    for (int k = 0; k < 123; ++k) {
      if (k != c.file) {
        ASSERT_TRUE(intro::bins[k]) << k;
      }
    }
  }
  installAll();
  // Entry 24 is pb7.bin (7 + 17). Its preference stays behind, so the missing file alone makes the
  // set incomplete.
  fs::remove(path("pb7.bin"));
  intro::checkMapExists();
  EXPECT_FALSE(intro::bins[24]);
  EXPECT_FALSE(intro::dataExists);
}

TEST_F(Validity, FoldersAreMadeAndThumbnailsPurged) {
  // The root has to be set before getMapPath, which builds the other paths from it.
  plat::Application::setPersistentDataPath(root_);
  putText("_thumbsCache/12.png", "a");
  putText("_thumbsCache/13.jpg", "b");
  intro::getMapPath();
  EXPECT_EQ(intro::dataPath, root_ + "/");
  EXPECT_EQ(intro::wmsPath, root_ + "/_wmsCache/");
  EXPECT_EQ(intro::thumbsPath, root_ + "/_thumbsCache/");
  EXPECT_EQ(intro::customPath, root_ + "/_photos/custom/");
  for (const char* sub : {"_wmsCache", "_thumbsCache", "_photos/custom", "_mdata/menu", "_mdata/markers"})
    EXPECT_TRUE(fs::is_directory(root_ + "/" + sub)) << sub;
  // The purge empties the thumbnail folder but keeps the folder itself.
  EXPECT_TRUE(fs::is_empty(intro::thumbsPath));
}

TEST(FontSizes, FollowDensityDiagonalAndSmallerSide) {
  struct Case {
    const char* what;
    int w, h;
    float dpi;
    bool phone;
    int fsize;
  };
  // A density of 0 gives no usable diagonal, so the phone flag decides: 720 by 1280 yields 29 on a
  // phone and 33 otherwise.
  const Case cases[] = {
      {"320 dpi five-inch phone", 720, 1280, 320, true, 29},
      {"160 dpi ten-inch tablet", 1280, 800, 160, true, 22},
      {"no density on a phone: infinite diagonal", 720, 1280, 0, true, 29},
      {"no density, 1440 px side", 1440, 2560, 0, true, 34},
      {"no density, not a phone, 480 px", 480, 800, 0, false, 22},
      {"no density, not a phone, 720 px", 720, 1280, 0, false, 33},
      {"no density, not a phone, 1080 px", 1080, 1920, 0, false, 40},
      {"no density, not a phone, 1440 px", 1440, 2560, 0, false, 45},
      {"no density, 320 px", 240, 320, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(intro::defaultFontSize(c.w, c.h, c.dpi, c.phone, nullptr), c.fsize);
  }
  // The diagonal is returned through an optional pointer, null in the loop above. Here it is
  // sqrt(720² + 1280²) / 320, about 1468.6 / 320 = 4.59 inches.
  float diag = 0;
  intro::defaultFontSize(720, 1280, 320, true, &diag);
  EXPECT_NEAR(diag, 4.59f, 0.01f);
}

class ReviewRequest : public fixture::GuideTest {
 protected:
  void SetUp() override {
    fixture::GuideTest::SetUp();
    // The dialog instance and the listener's answers are shared by the whole process, so they are
    // cleared to keep one test's prompts and replies out of the next.
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
    NativeDialogListener::reset();
  }
  // Store-review prompts opened so far.
  static int reviewPrompts() {
    // The count covers the whole history, so callers compare it with an earlier value.
    int n = 0;
    for (const auto& d : plat::native::Dialogs::instance().history())
      if (d.kind == plat::native::DialogKind::ReviewPrompt) {
        EXPECT_EQ(d.title, lang::ASK1);
        EXPECT_EQ(d.message, lang::ASK2);
        ++n;
      }
    return n;
  }
};

TEST_F(ReviewRequest, AsksOnTheThirdStartAndNeverAfterTheFourth) {
  struct Start {
    int counter;
    bool fired;
    bool asknAfter;
  };
  // The member and the stored counter differ on the first start: the member reads 0 while 1 is
  // saved. The fourth start writes askn without any answer having been given.
  const Start starts[] = {{0, false, false}, {2, false, false}, {3, true, false}, {4, false, true}};
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s + 1);
    // A fresh controller stands for a new start of the app; the count reaches it through the
    // preferences.
    intro controller;
    controller.countStart();
    EXPECT_EQ(controller.askCounter, starts[s].counter);
    EXPECT_EQ(Prefs::getInt("askCounter"), s + 1);
    EXPECT_EQ(controller.askFired, starts[s].fired);
    EXPECT_EQ(Prefs::hasKey("askn"), starts[s].asknAfter);
    int before = reviewPrompts();
    // The request waits 39 frames and opens on the 40th, which also clears askFired. On starts
    // that did not fire, the same 40 frames open nothing.
    for (int f = 0; f < 39; ++f) controller.reviewFrame();
    EXPECT_EQ(reviewPrompts(), before);
    controller.reviewFrame();  // the 40th frame
    EXPECT_EQ(reviewPrompts(), before + (starts[s].fired ? 1 : 0));
    EXPECT_FALSE(controller.askFired);
  }
  // Saved to disk, not only in memory.
  Prefs::open(Prefs::path());
  EXPECT_EQ(Prefs::getInt("askCounter"), 4);
}

TEST_F(ReviewRequest, LaterAsksAgainOnTheThirdFollowingStart) {
  intro controller;
  // Seeding 2 makes the next start the third one, which fires the request.
  Prefs::setInt("askCounter", 2);
  controller.countStart();
  ASSERT_TRUE(controller.askFired);
  NativeDialogListener::ask_later = true;  // the prompt's answer, as the mailbox holds it
  // An answer is handled in the very next frame, without the 40-frame wait. "Later" is consumed
  // and sets the counter back to 0, so three more starts count 1, 2, 3 and fire again.
  controller.reviewFrame();
  EXPECT_FALSE(NativeDialogListener::ask_later);
  EXPECT_FALSE(Prefs::hasKey("askn"));
  EXPECT_EQ(Prefs::getInt("askCounter"), 0);
  for (int s = 0; s < 3; ++s) controller.countStart();
  EXPECT_TRUE(controller.askFired);

  // Refusing stores askn as 1, whereas "later" left that key absent.
  NativeDialogListener::ask_dont = true;
  controller.reviewFrame();
  EXPECT_EQ(Prefs::getInt("askn"), 1);
}

}  // namespace
