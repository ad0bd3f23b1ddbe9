// ctest-label: startup
// The readers of the guide data files, against small fixtures written byte by byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "guide_fixture.h"
#include "startup/intro.h"

namespace {

using fixture::Bytes;
using fixture::MarkerRec;
using fixture::markersFile;

class GuideReaders : public fixture::GuideTest {
 protected:
  const intro::Markers& byUid(int uid) { return intro::markers.at(intro::Mhash2.at(uid)); }
};

TEST_F(GuideReaders, MarkerRecordFields) {
  std::vector<MarkerRec> recs(4);
  recs[0].uid = 10;  // k = 0: no further types
  recs[1].uid = 11;  // k = 1: one element, 0, no byte consumed
  recs[1].hasExtra = true;
  recs[2].uid = 12;  // k = 3
  recs[2].hasExtra = true;
  recs[2].extra = {7, 9};
  recs[2].reserved = {1, 5, 0, 6, 0, 100, 0, 0, 0, 3, 0};
  recs[2].stars = 9;
  recs[3].uid = 13;
  recs[3].isroute = true;
  recs[3].lat = 35.25f;
  recs[3].lon = -3.5f;
  put("markers_common.bin", markersFile(recs));
  intro::readMarkCommon();
  ASSERT_EQ(intro::markers.size(), 4u);
  EXPECT_TRUE(byUid(10).extraType.empty());
  EXPECT_EQ(byUid(11).extraType, std::vector<uint8_t>({0}));
  EXPECT_EQ(byUid(12).extraType, std::vector<uint8_t>({0, 7, 9}));
  EXPECT_EQ(byUid(12).stars, 5);
  EXPECT_EQ(byUid(12).reserved.size(), 11u);
  EXPECT_EQ(byUid(12).reserved[1], 5);
  EXPECT_TRUE(byUid(13).isroute);
  EXPECT_EQ(byUid(13).lat, 35.25f);
  EXPECT_EQ(byUid(13).lon, -3.5f);
  EXPECT_EQ(byUid(13).starcount, 7);
  EXPECT_EQ(byUid(13).importance, 3);
  EXPECT_EQ(intro::Mhash2.size(), 4u);
  EXPECT_EQ(byUid(13).tid, 3);
}

TEST_F(GuideReaders, RankOffersAndExpiry) {
  struct Case {
    const char* what;
    int rank;
    bool commercial;
    int comType, year, month, day, stars;
    bool enable, featured;
    int realImportance, starsAfter;
    bool candidate;
  };
  // Today is 2024-06-15.
  const Case cases[] = {
      {"rank 100", 100, false, 1, 0, 0, 0, 4, true, true, 1, 4, true},
      {"rank 99", 99, false, 1, 0, 0, 0, 4, true, false, 100, 4, true},
      {"rank 255", 255, false, 1, 0, 0, 0, 4, true, true, 156, 4, true},
      {"rank 80", 80, false, 1, 0, 0, 0, 4, true, false, 81, 4, false},
      {"cheap offer rank 90", 90, true, 0, 0, 0, 0, 4, true, false, 0, 0, true},
      {"offer ending yesterday", 10, true, 2, 2024, 6, 14, 3, false, false, 11, 3, false},
      {"offer ending today", 10, true, 2, 2024, 6, 15, 3, true, false, 11, 3, false},
      {"offer with day 0", 10, true, 2, 2000, 1, 0, 3, true, false, 11, 3, false},
      {"offer ending last year", 10, true, 2, 2023, 12, 31, 3, false, false, 11, 3, false},
  };
  std::vector<MarkerRec> recs;
  for (size_t i = 0; i < std::size(cases); ++i) {
    MarkerRec r;
    r.uid = 100 + static_cast<int>(i);
    r.rank = cases[i].rank;
    r.commercial = cases[i].commercial;
    r.comType = cases[i].comType;
    r.year = cases[i].year;
    r.month = cases[i].month;
    r.day = cases[i].day;
    r.stars = cases[i].stars;
    recs.push_back(r);
  }
  put("markers_common.bin", markersFile(recs));
  intro::readMarkCommon();
  ASSERT_EQ(intro::markers.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const intro::Markers& m = intro::markers[i];
    EXPECT_EQ(m.enable, c.enable);
    EXPECT_EQ(m.featured, c.featured);
    EXPECT_EQ(m.realImportance, c.realImportance);
    EXPECT_EQ(m.stars, c.starsAfter);
    EXPECT_EQ(m.cheap, c.commercial && c.comType == 0);
    EXPECT_EQ(m.top100, c.candidate);  // fewer than 100 candidates: all of them
  }
  // Enabled records are counted by tid; a disabled one carries the previous value.
  EXPECT_EQ(intro::markers[4].tid, 4);
  EXPECT_EQ(intro::markers[5].tid, 4);
  EXPECT_EQ(intro::markers[6].tid, 5);
}

TEST_F(GuideReaders, TopHundredTakesTheHighestRanks) {
  for (int candidates : {150, 40}) {
    SCOPED_TRACE(candidates);
    std::vector<MarkerRec> recs;
    for (int i = 0; i < candidates; ++i) {
      MarkerRec r;
      r.uid = i + 1;
      r.rank = 81 + (i % 150);  // 81 .. 230
      recs.push_back(r);
    }
    MarkerRec low;
    low.uid = 9999;
    low.rank = 80;
    recs.push_back(low);
    put("markers_common.bin", markersFile(recs));
    intro::markers.clear();
    intro::readMarkCommon();
    int top = 0;
    int lowestTop = 1000;
    for (const intro::Markers& m : intro::markers)
      if (m.top100) {
        ++top;
        lowestTop = std::min<int>(lowestTop, m.realImportance);
      }
    EXPECT_EQ(top, std::min(candidates, 100));
    EXPECT_FALSE(byUid(9999).top100);
    if (candidates == 150) {
      // The marked ones are the hundred highest real importances.
      std::vector<int> imp;
      for (int i = 0; i < candidates; ++i) imp.push_back(intro::markers[i].realImportance);
      std::sort(imp.rbegin(), imp.rend());
      EXPECT_EQ(lowestTop, imp[99]);
    }
  }
}

TEST_F(GuideReaders, NewPointsAndGuideBlocks) {
  std::vector<MarkerRec> recs(3);
  recs[0].uid = 1;
  recs[1].uid = 2;
  recs[2].uid = 3;
  std::vector<int> latest = {3, 77};  // 77 is no record
  Bytes guides;
  guides.i32(1).i32(6).str7("el").str7("en").str7("ru").str7("fr").str7("x").str7("y");
  guides.i32(55).i32(1).str7("nobody");  // a block of no record
  guides.i32(2).i32(2).str7("el2").str7("en2");
  put("markers_common.bin", markersFile(recs, &latest, &guides));
  intro::readMarkCommon();
  ASSERT_EQ(intro::markers.size(), 3u);
  EXPECT_EQ(byUid(1).elS, "el");
  EXPECT_EQ(byUid(1).frS, "fr");
  EXPECT_TRUE(byUid(1).hasAnyGuide);
  EXPECT_EQ(byUid(2).enS, "en2");  // the block after the six-text one starts right
  EXPECT_EQ(byUid(2).ruS, "");
  EXPECT_FALSE(byUid(3).hasAnyGuide);
  EXPECT_TRUE(byUid(3).NEW);
  EXPECT_FALSE(byUid(1).NEW);
  EXPECT_EQ(intro::latest, latest);

  // No new-points section at all, or a file ending right after it.
  put("markers_common.bin", markersFile(recs));
  intro::readMarkCommon();
  EXPECT_TRUE(intro::latest.empty());
  EXPECT_EQ(intro::markers.size(), 3u);
  put("markers_common.bin", markersFile(recs, &latest));
  intro::readMarkCommon();
  EXPECT_EQ(intro::latest.size(), 2u);
  EXPECT_FALSE(byUid(1).hasAnyGuide);
}

TEST_F(GuideReaders, SecondReadGivesTheSameStore) {
  std::vector<MarkerRec> recs(120);
  for (int i = 0; i < 120; ++i) {
    recs[i].uid = 500 + i;
    recs[i].rank = (i * 37) % 256;
    recs[i].commercial = i % 9 == 0;
    recs[i].comType = i % 2;
    recs[i].year = 2024;
    recs[i].month = 6;
    recs[i].day = 10 + i % 10;
  }
  std::vector<int> latest = {501, 502};
  Bytes guides;
  guides.i32(503).i32(4).str7("a").str7("b").str7("c").str7("d");
  put("markers_common.bin", markersFile(recs, &latest, &guides));
  put("markernames_en.bin", Bytes().i32(2).i32(500).str7("First").i32(501).str7("Second"));
  intro::readMarkCommon();
  intro::readMarkerNames();
  intro::markers[3].heart = true;
  intro::markers[3].id = 3;
  auto first = intro::markers;
  auto firstHash = intro::Mhash2;
  intro::readMarkCommon();
  EXPECT_EQ(intro::markers, first);  // names, favourites and ids kept, flags the same
  EXPECT_EQ(intro::Mhash2, firstHash);
  EXPECT_EQ(intro::markers[0].name, "First");
}

// The readers write a new file's records over the store's in place: nothing of the
// earlier file may show through (offer fields, further types, extra bytes, guide
// texts, new and top-hundred flags, photos), while the fields of other readers stay.
TEST_F(GuideReaders, ReadingOverAnEarlierStoreGivesWhatAFreshReadingGives) {
  std::vector<MarkerRec> rich(3), plain(2);
  for (int i = 0; i < 3; ++i) {
    rich[i].uid = 40 + i;
    rich[i].commercial = true;
    rich[i].comType = 1;
    rich[i].radius = 300;
    rich[i].year = 2099;
    rich[i].month = 5;
    rich[i].day = 4;
    rich[i].hasExtra = true;
    rich[i].extra = {8, 9};
    rich[i].reserved = {1, 2, 3};
    rich[i].rank = 120;
  }
  for (int i = 0; i < 2; ++i) plain[i].uid = 40 + i;
  std::vector<int> latest = {40, 41, 42};
  Bytes guides;
  for (int uid : latest) guides.i32(uid).i32(4).str7("el text").str7("en text").str7("ru text").str7("fr text");
  Bytes photosRich, photosPlain;
  photosRich.i32(2).i32(40).u8(18).u8(2).i32(10).i32(0).i32(20).i32(10);
  photosRich.i32(41).u8(19).u8(1).i32(5).i32(30);
  photosPlain.i32(2).i32(40).u8(0).u8(0).i32(-1).i32(-1);
  photosPlain.i32(41).u8(20).u8(1).i32(7).i32(8);

  put("markers_common.bin", markersFile(rich, &latest, &guides));
  put("photos_basic.idx", photosRich);
  intro::readMarkCommon();
  intro::readImageData();
  intro::markers[1].name = "kept";
  intro::markers[1].heart = true;
  intro::markers[1].id = 1;

  put("markers_common.bin", markersFile(plain));
  put("photos_basic.idx", photosPlain);
  intro::readMarkCommon();
  intro::readImageData();
  const auto over = intro::markers;
  const auto overHash = intro::Mhash2;
  const auto overPhotos = intro::pop;
  ASSERT_EQ(over.size(), 2u);
  EXPECT_EQ(over[1].name, "kept");
  EXPECT_TRUE(over[1].heart);

  intro::markers.clear();
  intro::pop.clear();
  intro::readMarkCommon();
  intro::readImageData();
  auto fresh = intro::markers;
  ASSERT_EQ(fresh.size(), over.size());
  for (size_t i = 0; i < fresh.size(); ++i) {  // what other readers own is kept
    fresh[i].name = over[i].name;
    fresh[i].heart = over[i].heart;
    fresh[i].id = over[i].id;
  }
  for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(over[i], fresh[i]) << "record " << i;
  EXPECT_EQ(overHash, intro::Mhash2);
  EXPECT_EQ(overPhotos, intro::pop);
  EXPECT_TRUE(overPhotos[0].pos.empty());
  EXPECT_EQ(overPhotos[1].siz, std::vector<int>({7}));
}

TEST_F(GuideReaders, NamesAttributesIndexes) {
  std::vector<MarkerRec> recs(2);
  recs[0].uid = 5;
  recs[1].uid = 6;
  put("markers_common.bin", markersFile(recs));
  intro::readMarkCommon();
  // Names by uid; a uid without a record is skipped. Language 3 reads the "fr" file.
  put("markernames_fr.bin", Bytes().i32(3).i32(6).str7("Six").i32(99).str7("none").i32(5).str7("Cinq"));
  gui1Shared::currentLaguage = 3;
  intro::readMarkerNames();
  EXPECT_EQ(intro::markers[0].name, "Cinq");
  EXPECT_EQ(intro::markers[1].name, "Six");
  // A language without texts skips the per-language files.
  gui1Shared::la[2] = false;
  gui1Shared::currentLaguage = 2;
  put("markernames_de.bin", Bytes().i32(1).i32(5).str7("Russian"));
  intro::readMarkerNames();
  EXPECT_EQ(intro::markers[0].name, "Cinq");
  gui1Shared::currentLaguage = 1;

  put("attributes_common.bin", Bytes().i32(3).u8(4).i32(40).u8(5).i32(50).u8(6).i32(60));
  intro::bar = {1, 2, 3};
  intro::readAttCommon();
  ASSERT_EQ(intro::att.size(), 3u);
  EXPECT_EQ(intro::att[1].id, 5);
  EXPECT_EQ(intro::pos, std::vector<int>({40, 50, 60}));
  EXPECT_TRUE(intro::bar.empty());
  put("attributes_en.bin", Bytes().i32(4).u8(4).str7("Parking").u8(5).str7("WiFi").u8(6).str7("Pool").u8(7).str7("Extra"));
  intro::readAttLang();
  EXPECT_EQ(intro::att[0].name, "Parking");
  EXPECT_EQ(intro::att[2].name, "Pool");
  EXPECT_EQ(intro::att.size(), 3u);

  Bytes sc;
  sc.i32(2).i32(5).i32(28).i32(30).i32(6).i32(32).i32(34).raw("recordsrec");
  put("markers_Scommon.bin", sc);
  intro::readScommon();
  ASSERT_EQ(intro::op.size(), 2u);
  EXPECT_EQ(intro::op[1].id, 6);
  EXPECT_EQ(intro::op[1].pos2, 34);

  // Photo index: a point with two photos (size first), one without (8 bytes dropped).
  Bytes photos;
  photos.i32(2).i32(5).u8(18).u8(2).i32(100).i32(0).i32(200).i32(100);
  photos.i32(6).u8(0).u8(0).i32(-1).i32(-1);
  put("photos_basic.idx", photos);
  intro::readImageData();
  ASSERT_EQ(intro::pop.size(), 2u);
  EXPECT_EQ(intro::pop[0].siz, std::vector<int>({100, 200}));
  EXPECT_EQ(intro::pop[0].pos, std::vector<int>({0, 100}));
  EXPECT_EQ(intro::pop[0].filenum, 18);
  EXPECT_EQ(intro::pop[1].id, 6);
  EXPECT_EQ(intro::pop[1].num, 0);
}

TEST_F(GuideReaders, DescriptionIndexAndPlaceNames) {
  Bytes sd;
  // Index of two descriptions, then their texts, then the place lists.
  const int indexEnd = 20 + 2 * 8;
  const std::string texts = "desc1desc2";
  const int listOffset = indexEnd + static_cast<int>(texts.size());
  sd.i32(2).i32(3).i32(1).i32(1).i32(listOffset);
  sd.i32(5).i32(indexEnd).i32(6).i32(indexEnd + 5).raw(texts);
  sd.str7("North , Beach,Hill").str7("Old Town").str7("hill").str7("alpha").str7("Zeta");
  put("markerSD_en.bin", sd);
  intro::readCommonSD();
  ASSERT_EQ(intro::sd.size(), 2u);
  EXPECT_EQ(intro::sd[1].pos, indexEnd + 5);
  EXPECT_EQ(intro::llpos, listOffset);
  EXPECT_EQ(intro::_district, std::vector<std::string>({"North , Beach,Hill", "Old Town", "hill"}));
  // Parts after the first, without blanks; two words without a comma joined; case-
  // insensitive order; each name once as written.
  EXPECT_EQ(intro::district, std::vector<std::string>({"Beach", "Hill", "hill", "OldTown"}));
  EXPECT_EQ(intro::prefecture, std::vector<std::string>({"alpha"}));
  EXPECT_EQ(intro::province, std::vector<std::string>({"Zeta"}));
}

// A second reading keeps the point lookup when the uids stand where they stood, and
// must otherwise give exactly the lookup a fresh reading builds: uids moved, gone,
// added or given twice, or a lookup changed by someone between the readings.
TEST_F(GuideReaders, TheLookupAfterASecondReadingIsTheFreshOne) {
  struct Case {
    const char* what;
    std::vector<int> before, after;
    bool strayEntry;  // an entry for no point added between the readings
  };
  const Case cases[] = {
      {"same uids", {5, 6, 7}, {5, 6, 7}, false},
      {"same uids, a stray entry", {5, 6, 7}, {5, 6, 7}, true},
      {"moved", {5, 6, 7}, {7, 5, 6}, false},
      {"one gone", {5, 6, 7}, {5, 6}, false},
      {"one added", {5, 6}, {5, 6, 7}, false},
      {"given twice later", {5, 6, 7}, {5, 6, 5}, false},
      {"given twice before", {5, 6, 5}, {5, 6, 7}, false},
      {"twice in both", {5, 5, 6}, {5, 6, 6}, false},
      {"one replaced", {5, 6, 7}, {5, 8, 7}, false},
  };
  auto file = [](const std::vector<int>& uids) {
    std::vector<MarkerRec> recs(uids.size());
    for (size_t i = 0; i < uids.size(); ++i) recs[i].uid = uids[i];
    return markersFile(recs);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put("markers_common.bin", file(c.before));
    intro::readMarkCommon();
    if (c.strayEntry) intro::Mhash2[99] = 0;
    put("markers_common.bin", file(c.after));
    intro::readMarkCommon();
    const auto again = intro::Mhash2;
    intro::markers.clear();
    intro::Mhash2.clear();
    intro::readMarkCommon();
    EXPECT_EQ(again, intro::Mhash2);
    for (size_t i = 0; i < c.after.size(); ++i) {
      const size_t first = static_cast<size_t>(
          std::find(c.after.begin(), c.after.end(), c.after[i]) - c.after.begin());
      EXPECT_EQ(intro::Mhash2.at(c.after[i]), static_cast<int>(first)) << c.after[i];
    }
  }
}

TEST_F(GuideReaders, GeneralInfoAndSocialLinks) {
  std::vector<MarkerRec> recs(2);
  recs[0].uid = 5;
  recs[1].uid = 6;
  put("markers_common.bin", markersFile(recs));
  intro::readMarkCommon();
  put("_mdata/menu/ginfo_en.bin",
      Bytes().i32(2).u8(3).str32("  Beaches \n").str32("\tSand and sea ").u8(4).str32("Museums").str32(""));
  intro::readGeneralInfo();
  ASSERT_EQ(intro::category.size(), 2u);
  EXPECT_EQ(intro::category[0].name, "Beaches");
  EXPECT_EQ(intro::category[0].description, "Sand and sea");
  EXPECT_EQ(intro::category[1].id, 4);

  intro::markers[0].sLinks = {"old"};
  put("_mdata/menu/slinks.bin", Bytes()
                                    .i32(5)
                                    .i32(5)
                                    .str7("https://reviews.example/a")
                                    .i32(5)
                                    .str7("https://maps.GooGle.com/x")
                                    .i32(6)
                                    .str7("https://social.example/b")
                                    .i32(5)
                                    .str7("https://social.example/c")
                                    .i32(42)
                                    .str7("https://nobody.example"));
  intro::readSlinks();
  EXPECT_EQ(intro::markers[0].sLinks,
            std::vector<std::string>({"https://reviews.example/a", "https://social.example/c"}));
  EXPECT_EQ(intro::markers[1].sLinks, std::vector<std::string>({"https://social.example/b"}));
}

TEST_F(GuideReaders, PrepareDataSkipsFilesMarkedAsRead) {
  std::vector<MarkerRec> recs(1);
  recs[0].uid = 5;
  put("markers_common.bin", markersFile(recs));
  put("attributes_common.bin", Bytes().i32(1).u8(4).i32(40));
  put("markers_Scommon.bin", Bytes().i32(1).i32(5).i32(16).i32(16));
  // Everything current except the point table: only it (and what always runs) is read.
  intro::sif.assign(123, true);
  intro::sif[11] = false;
  intro::prepareData(false);
  EXPECT_EQ(intro::markers.size(), 1u);
  EXPECT_TRUE(intro::att.empty());
  EXPECT_TRUE(intro::op.empty());
  // Nothing current: every reader runs.
  intro::sif.assign(123, false);
  intro::prepareData(false);
  EXPECT_EQ(intro::att.size(), 1u);
  EXPECT_EQ(intro::op.size(), 1u);
}

}  // namespace
