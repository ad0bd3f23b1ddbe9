// ctest-label: startup
// Every reader against truncated copies of its file and against impossible counts:
// no crash, no read past the end, the file reported as malformed, the store left as
// it was, the other files still loading.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "guide_fixture.h"
#include "startup/data/data_file_io.h"
#include "startup/intro.h"
#include "startup/language_state.h"

namespace {

using fixture::Bytes;

// The parts of the store the readers fill, in a comparable form.
struct Snapshot {
  std::vector<intro::Markers> markers;
  std::unordered_map<int, int> hash;
  std::vector<int> latest;
  std::vector<intro::Pop> pop;
  std::vector<intro::Op> op;
  std::vector<intro::SD> sd;
  int llpos = 0;
  std::vector<std::string> places[6];
  std::vector<std::pair<int, std::string>> att;
  std::vector<int> pos;
  std::vector<intro::Category> category;
  std::array<bool, 4> la{};

  static Snapshot take() {
    Snapshot s;
    s.markers = intro::markers;
    s.hash = intro::Mhash2;
    s.latest = intro::latest;
    s.pop = intro::pop;
    s.op = intro::op;
    s.sd = intro::sd;
    s.llpos = intro::llpos;
    s.places[0] = intro::district;
    s.places[1] = intro::prefecture;
    s.places[2] = intro::province;
    s.places[3] = intro::_district;
    s.places[4] = intro::_prefecture;
    s.places[5] = intro::_province;
    for (const auto& a : intro::att) s.att.emplace_back(a.id, a.name);
    s.pos = intro::pos;
    s.category = intro::category;
    s.la = gui1Shared::la;
    return s;
  }
  bool operator==(const Snapshot&) const = default;
};

struct ReaderCase {
  const char* name;
  std::string file;
  int fileNumber;  // -1: a file of the menu package
  Bytes full;
  void (*read)();
  bool emptySkipped;               // an empty file is skipped, not malformed
  std::vector<size_t> countOffsets;  // int32 counts to make impossible
};

// Offsets of the record count, the new-points count and the first guide block's
// text count in the sample markers file.
std::vector<size_t> markerCountOffsets() {
  size_t records = fixture::markersFile(fixture::sampleRecords(12)).size();
  return {0, records, records + 4 + 2 * 4 + 4};
}

std::vector<ReaderCase> readerCases() {
  return {
      {"point table", "markers_common.bin", 11, fixture::sampleMarkersFile(12), intro::readMarkCommon, false,
       markerCountOffsets()},
      {"names", "markernames_en.bin", 8, fixture::sampleNamesFile(20), intro::readMarkerNames, true, {0}},
      {"attributes", "attributes_common.bin", 2, fixture::sampleAttCommon(50), intro::readAttCommon, false, {0}},
      {"attribute names", "attributes_en.bin", 4, fixture::sampleAttLang(30), intro::readAttLang, true, {0}},
      {"record index", "markers_Scommon.bin", 12, fixture::sampleScommon(20), intro::readScommon, false, {0, 8}},
      {"description index", "markerSD_en.bin", 14, fixture::sampleSD(20), intro::readCommonSD, true,
       {0, 4, 8, 12, 16, 24}},
      {"photo index", "photos_basic.idx", 17, fixture::samplePhotos(30), intro::readImageData, false, {0}},
      {"categories", "_mdata/menu/ginfo_en.bin", -1, fixture::sampleGinfo(12), intro::readGeneralInfo, true,
       {0, 5}},
      {"social links", "_mdata/menu/slinks.bin", -1, fixture::sampleSlinks(12), intro::readSlinks, true, {0}},
      {"text counts", "lang.bin", 1, Bytes().i32(1).i32(2).i32(0).i32(3), gui1Shared::checkLanguages, false, {}},
  };
}

class ReaderFaults : public fixture::GuideTest {
 protected:
  // Installs every sample file and reads it, so the store holds good data.
  void loadGood() {
    for (const ReaderCase& c : readerCases()) put(c.file, c.full);
    gui1Shared::checkLanguages();
    gui1Shared::la = {true, true, true, true};
    intro::readMarkCommon();
    intro::readMarkerNames();
    intro::readAttCommon();
    intro::readAttLang();
    intro::readScommon();
    intro::readCommonSD();
    intro::readImageData();
    intro::readGeneralInfo();
    intro::readSlinks();
  }

  // Reads `bytes` as the case's file; true when the reader reported it malformed
  // and left the store as it was.
  void expectRefused(const ReaderCase& c, const std::vector<uint8_t>& bytes, bool expectReport) {
    loadGood();
    Snapshot before = Snapshot::take();
    if (c.read == intro::readSlinks)
      for (auto& m : before.markers) m.sLinks.clear();  // emptied first, always
    fixture::writeFile(path(c.file), bytes);
    intro::bins.assign(123, true);
    int reports = datafile::malformedReports();
    c.read();
    EXPECT_EQ(datafile::malformedReports() - reports, expectReport ? 1 : 0);
    if (c.fileNumber >= 0) {
      EXPECT_EQ(intro::bins[c.fileNumber], !expectReport);
    }
    EXPECT_TRUE(Snapshot::take() == before);
  }
};

TEST_F(ReaderFaults, TruncatedCopiesAreRefused) {
  for (const ReaderCase& c : readerCases()) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t>& full = c.full.data();
    ASSERT_GT(full.size(), 15u);
    for (size_t cut = 0; cut < 200 && cut < full.size(); cut += 7) {
      SCOPED_TRACE(cut);
      std::vector<uint8_t> part(full.begin(), full.begin() + static_cast<long>(cut));
      expectRefused(c, part, !(cut == 0 && c.emptySkipped));
    }
  }
}

TEST_F(ReaderFaults, ImpossibleCountsAreRefused) {
  for (const ReaderCase& c : readerCases()) {
    SCOPED_TRACE(c.name);
    for (size_t offset : c.countOffsets) {
      for (int32_t bad : {int32_t(0x7FFFFFFF), int32_t(-1), int32_t(0x40000000), int32_t(-2147483647 - 1)}) {
        SCOPED_TRACE(std::to_string(offset) + ": " + std::to_string(bad));
        std::vector<uint8_t> bytes = c.full.data();
        std::memcpy(&bytes[offset], &bad, 4);  // little-endian host
        bool skipped = c.emptySkipped && offset == 0 && bad < 0 && c.read == intro::readMarkerNames;
        expectRefused(c, bytes, !skipped);
      }
    }
  }
}

TEST_F(ReaderFaults, OtherFilesStillLoad) {
  for (const ReaderCase& c : readerCases()) put(c.file, c.full);
  putText("_mdata/menus.xml", "<menu/>");
  // The point table cut short: it is refused, the rest of the guide data loads.
  std::vector<uint8_t> cut = fixture::sampleMarkersFile(12).data();
  cut.resize(cut.size() / 2);
  fixture::writeFile(path("markers_common.bin"), cut);
  intro::prepareData(false);
  EXPECT_TRUE(intro::markers.empty());
  EXPECT_EQ(intro::att.size(), 50u);
  EXPECT_EQ(intro::att[3].name, "Attribute 3");
  EXPECT_EQ(intro::op.size(), 20u);
  EXPECT_EQ(intro::sd.size(), 20u);
  EXPECT_EQ(intro::pop.size(), 30u);
  EXPECT_EQ(intro::category.size(), 12u);
  EXPECT_FALSE(intro::bins[11]);
}

}  // namespace
