// ctest-label: pages
// ctest-fixtures: sample-package
// Every point of the sample island's package opens with its record and description:
// its photo codes, the texts of its codes paired with them, its contact fields, and
// its first photo from the photo packs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "mainscreen/mh_main.h"
#include "poi/photos.h"
#include "poi/records.h"
#include "screens/sm.h"
#include "startup/language_state.h"
#include "state/binary_reader.h"
#include "state/data_folder.h"
#include "support/marker_rig.h"
#include "support/package_install.h"
#include "support/scratch_dir.h"

namespace {

TEST(SamplePackageRecords, EveryPointOpensWithItsRecordAndDescription) {
  const std::string package = tvtest::builtPackage("sample-package");
  // The presence of data/crc.bin tells whether the package was built; without it the test skips
  // instead of failing.
  if (!std::filesystem::is_regular_file(package + "/data/crc.bin")) GTEST_SKIP() << "the sample package was not built";
  tvtest::ScratchDir dir("records-package");
  plat::Prefs::open(dir.file("prefs.xml"));
  std::string error;
  ASSERT_TRUE(tvtest::installPackage(package, dir.str(), &error)) << error;
  datafolder::set(dir.str());
  gui1Shared::currentLaguage = 1;
  ASSERT_TRUE(tvtest::readInstalledGuide(dir.str(), error)) << error;
  // The rig is built after the guide has been read, so the package's tables are copied first and
  // put back afterwards. createMarkers then works on the package's points whatever the rig's
  // constructor did to these globals.
  const auto markers = intro::markers;
  const auto types = intro::mo;
  const auto hash = intro::mhash1;
  markerrig::Rig rig(-180, 180, 60);
  intro::markers = markers;
  intro::mo = types;
  intro::mhash1 = hash;
  rig.app->createMarkers();
  ma::msCbr = std::make_shared<BinaryReader>();
  ASSERT_TRUE(ma::msCbr->open(datafolder::pathOfFile(intro::kScommon)));
  ma::msDbr = std::make_shared<BinaryReader>();
  ASSERT_TRUE(ma::msDbr->open(datafolder::pathUnder("markerSD_en.bin")));

  int opened = 0, coded = 0, contacts = 0;
  for (const auto& h : rig.map->markers) {
    Tilvar::Marker* m = h.get();
    if (!m || m->cd || m->custom) continue;
    SCOPED_TRACE(m->sceneObject().name());
    ma::mak = h;
    mh::fillImagesAndDescription(0, false);
    ++opened;
    ASSERT_GE(ma::flickrCount, 1);
    // The code is made of the point's uid and the photo's index: uid 12 gives "1-12-0!b", then
    // "1-12-1!b".
    for (int k = 0; k < ma::flickrCount; ++k)
      EXPECT_EQ(ma::flickrImg[static_cast<size_t>(k)], "1-" + std::to_string(m->uid) + "-" + std::to_string(k) + "!b");
    EXPECT_FALSE(ma::hasDescription.empty());
    // Texts and codes are paired by index, so the two lists must have the same length.
    ASSERT_EQ(ma::customtext.size(), ma::customAttributes.size());
    for (const std::string& t : ma::customtext) EXPECT_FALSE(t.empty());
    coded += static_cast<int>(ma::customAttributes.size());
    contacts += !ma::hasTel.empty() || !ma::hasWeb.empty() || !ma::hasEmail.empty();
    if (!ma::booking.empty()) EXPECT_NE(ma::booking.find("http"), std::string::npos);
    EXPECT_GE(sm::imgCount, 1);
    EXPECT_TRUE(intro::img[0]);
  }
  // The totals guard against an empty pass: with no marker opened, or no codes or contacts in the
  // package, the checks in the loop would prove nothing.
  EXPECT_GT(opened, 0);
  EXPECT_GT(coded, 0);
  EXPECT_GT(contacts, 0);
  // The readers and the selected marker are globals that outlive the test, so they are let go
  // before the rig and the scratch folder leave scope.
  mh::closeStreams();
  ma::mak.reset();
}

}  // namespace
