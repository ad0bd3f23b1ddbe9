// The readers of the guide data files and the loading order of prepareData.
//
// Every reader parses its whole file into local values first and changes the store
// only when the file held what its counts say. A missing file leaves the store as
// the readers' rules say; a malformed one (too short for its counts, impossible
// counts, offsets outside the file) leaves the store as it was and is
// reported and flagged invalid, and the other files still load.
#include <algorithm>
#include <unordered_set>

#include "state/binary_reader.h"
#include "startup/data/data_file_io.h"
#include "startup/intro.h"
#include "startup/language_state.h"
#include "startup/data/local_pictures.h"
#include "startup/data/menu_xml.h"
#include "startup/data/mh_startup.h"
#include "startup/data/place_names.h"
#include "tilemap/tile_package.h"
#include "state/data_folder.h"

namespace {

// File number of a per-language file: the files come in the order el, en, fr, de
// from `first`, the language codes by index are el, en, de, fr.
int languageFile(int first, int languageIndex) {
  static constexpr int offset[4] = {0, 1, 3, 2};
  return first + offset[languageIndex];
}

// The current language when the data has texts in it, else -1.
int languageWithTexts() {
  int cur = gui1Shared::currentLaguage;
  return gui1Shared::hasTexts(cur) ? cur : -1;
}

std::string languageFileName(const char* stem, int languageIndex) {
  return std::string(stem) + intro::Language[languageIndex] + ".bin";
}

// Smallest record of "markers_common.bin": every field present, no offer fields,
// no further types, no extra bytes.
constexpr int64_t kMinMarkerRecord = 4 + 1 + 1 + 1 + 4 + 4 + 1 + 1 + 1 + 1 + 2 + 1 + 3 + 1;

// One record of "markers_common.bin" into `m`: every field the record carries is set
// and every other field it owns is reset, so a record of an earlier reading can be
// reused; `id`, `name`, `heart`, `mypoints` and `sLinks` belong to other readers
// and stay. `enabledCount` counts the enabled records so far; `importance` gets the
// raw importance byte.
void parseMarkerRecord(BinaryReader& r, intro::Markers& m, const intro::Date& today, int& enabledCount,
                       int& importance) {
  m.uid = r.readInt32();
  m.type = r.readByte();
  uint8_t k = r.readByte();
  if (k > 0) {
    m.extraType.assign(k, 0);
    for (int j = 1; j < k; ++j) m.extraType[j] = r.readByte();
  } else {
    m.extraType.clear();
  }
  m.isroute = r.readBool();
  m.lat = r.readFloat();
  m.lon = r.readFloat();
  m.iscommercial = r.readBool();
  m.comType = 0;
  m.cheap = false;
  m.radius = m.year = 0;
  m.month = m.day = 0;
  if (m.iscommercial) {
    m.comType = r.readByte();
    m.cheap = m.comType == 0;
    m.radius = r.readUInt16();
    m.year = r.readUInt16();
    m.month = r.readByte();
    m.day = r.readByte();
  }
  m.enable = r.readBool();
  // An offer ends after its end date; one that ends today is still shown. Dates
  // compare field by field, so an impossible date (day 31 of a short month) sorts
  // where its numbers put it instead of failing.
  if (m.iscommercial && m.day != 0 && m.month != 0 && m.year != 0) {
    intro::Date end{m.year, m.month, m.day};
    if (end < today) m.enable = false;
  }
  if (m.enable) ++enabledCount;
  m.tid = static_cast<uint16_t>(enabledCount - 1);
  m.importance = r.readByte();
  m.stars = std::min<uint8_t>(r.readByte(), 5);
  m.starcount = r.readUInt16();
  int v = r.readByte();
  importance = v;
  m.featured = v >= 100;
  m.realImportance = static_cast<uint8_t>((v >= 100 ? v - 100 : v) + 1);
  if (m.cheap) {
    m.realImportance = 0;
    m.stars = 0;
  }
  m.district = r.readByte();
  m.prefecture = r.readByte();
  m.province = r.readByte();
  uint8_t extra = r.readByte();
  if (extra > 0)
    r.readBytes(m.reserved, extra);
  else
    m.reserved.clear();
  m.elS.clear();
  m.enS.clear();
  m.ruS.clear();
  m.frS.clear();
  m.hasAnyGuide = false;
  m.NEW = false;
  m.top100 = false;
}

// The whole of "markers_common.bin" after its count `n`, only checked: the records,
// the list of new points and the guide blocks. False when the file does not hold
// what its counts say.
bool checkMarkCommon(BinaryReader& r, int32_t n) {
  if (!r.expectItems(n, kMinMarkerRecord)) return false;
  // The records' layout as parseMarkerRecord reads it, with the values skipped.
  for (int i = 0; i < n && r.ok(); ++i) {
    r.skip(4 + 1);  // uid, type
    const uint8_t k = r.readByte();
    if (k > 0) r.skip(k - 1);
    r.skip(1 + 4 + 4);                  // isroute, lat, lon
    if (r.readBool()) r.skip(1 + 2 + 2 + 1 + 1);  // the offer: type, radius, end date
    r.skip(1 + 1 + 1 + 2 + 1 + 1 + 1 + 1);  // enable, importance, stars, count, rank, places
    r.skip(r.readByte());               // the extra bytes
  }
  if (r.ok() && r.hasMore()) {
    int32_t c = r.readInt32();
    if (!r.expectItems(c, 4)) return false;
    r.skip(4 * int64_t(c));
  }
  while (r.ok() && r.hasMore()) {
    r.readInt32();
    int32_t m = r.readInt32();
    if (!r.expectItems(m, 1)) return false;
    for (int j = 0; j < m && r.ok(); ++j) r.readString7View();
  }
  return r.ok();
}

}  // namespace

namespace {

// True when the lookup maps every uid of the points to its first record and holds
// nothing else: what rebuilding it from the points would give. Reading the same data
// again then keeps the lookup as it is, without one allocation per point.
bool lookupMatchesPoints() {
  const auto& markers = intro::markers;
  size_t firsts = 0;
  for (size_t i = 0; i < markers.size(); ++i) {
    auto it = intro::Mhash2.find(markers[i].uid);
    if (it == intro::Mhash2.end() || it->second < 0) return false;
    const size_t j = static_cast<size_t>(it->second);
    if (j == i)
      ++firsts;
    else if (j > i || markers[j].uid != markers[i].uid)
      return false;
  }
  return firsts == intro::Mhash2.size();
}

// The lookup of the points, rebuilt unless it already matches them.
void indexPoints() {
  if (lookupMatchesPoints()) return;
  intro::Mhash2.clear();
  intro::Mhash2.reserve(intro::markers.size());
  for (size_t i = 0; i < intro::markers.size(); ++i)
    intro::Mhash2.emplace(intro::markers[i].uid, static_cast<int>(i));  // a uid given twice keeps its first record
}

}  // namespace

void intro::readMarkCommon() {
  const std::string path = datafolder::pathOfFile(kMarkCommon);
  BinaryReader r;
  if (!datafile::open(r, path)) {
    Mhash2.clear();
    return;
  }
  const int32_t n = r.readInt32();
  const int64_t first = r.position();
  if (!checkMarkCommon(r, n)) {
    datafile::reportMalformed(path, kMarkCommon);
    // The store stays as it was, with its lookup.
    indexPoints();
    return;
  }

  // The file holds what its counts say: its records are written over the store's
  // in place (fields filled by other readers and by the main scene survive a
  // second reading), straight from the reader's buffer.
  r.seek(first);
  markers.resize(static_cast<size_t>(n));
  std::vector<int> candidates;
  int enabledCount = 0;
  for (int i = 0; i < n; ++i) {
    int importance = 0;
    parseMarkerRecord(r, markers[i], dt1, enabledCount, importance);
    if (importance >= 81) candidates.push_back(i);
  }
  indexPoints();

  // The points new in this data version.
  latest.clear();
  if (r.hasMore()) {
    latest.resize(static_cast<size_t>(r.readInt32()));
    for (int& uid : latest) uid = r.readInt32();
  }

  // Guide blocks until the end of the file: texts 0..3 are the four languages,
  // further ones are read and dropped.
  while (r.hasMore()) {
    int32_t uid = r.readInt32();
    int32_t m = r.readInt32();
    auto it = Mhash2.find(uid);
    Markers* rec = it == Mhash2.end() ? nullptr : &markers[it->second];
    for (int j = 0; j < m; ++j) {
      std::string_view s = r.readString7View();
      if (!rec || j >= 4) continue;
      std::string* field[4] = {&rec->elS, &rec->enS, &rec->ruS, &rec->frS};
      field[j]->assign(s);
    }
    if (rec) rec->hasAnyGuide = true;
  }

  for (int uid : latest) {
    auto it = Mhash2.find(uid);
    if (it != Mhash2.end()) markers[it->second].NEW = true;
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](int a, int b) {
    return markers[a].realImportance > markers[b].realImportance;
  });
  size_t top = std::min<size_t>(100, candidates.size());
  for (size_t i = 0; i < top; ++i) markers[candidates[i]].top100 = true;
}

void intro::readMarkerNames() {
  int cur = languageWithTexts();
  if (cur < 0) return;
  const std::string path = datafolder::pathUnder(languageFileName("markernames_", cur));
  BinaryReader r;
  if (!datafile::open(r, path) || r.length() == 0) return;
  int32_t n = r.readInt32();
  if (r.ok() && n <= 0) return;
  // The whole file is checked first; only then are the names written into the store
  // (in file order, so a uid given twice keeps its last name), straight from the
  // reader's buffer into the names the points already have.
  const int64_t first = r.position();
  if (r.expectItems(n, 5))
    for (int i = 0; i < n && r.ok(); ++i) {
      r.readInt32();
      r.readString7View();
    }
  if (!r.ok()) {
    datafile::reportMalformed(path, languageFile(kNamesFirst, cur));
    return;
  }
  r.seek(first);
  for (int i = 0; i < n && r.ok(); ++i) {
    int32_t uid = r.readInt32();
    std::string_view name = r.readString7View();
    auto it = Mhash2.find(uid);
    if (it != Mhash2.end()) markers[it->second].name.assign(name);
  }
}

void intro::readAttCommon() {
  struct EmptyBar {
    ~EmptyBar() { std::vector<uint8_t>().swap(intro::bar); }
  } emptyBar;
  const std::string path = datafolder::pathOfFile(kAttCommon);
  BinaryReader r;
  if (!datafile::open(r, path)) return;
  int32_t n = r.readInt32();
  std::vector<std::pair<uint8_t, int>> entries;
  if (r.expectItems(n, 5)) {
    entries.resize(static_cast<size_t>(n));
    for (auto& [id, value] : entries) {
      id = r.readByte();
      value = r.readInt32();
    }
  }
  if (!r.ok()) {
    datafile::reportMalformed(path, kAttCommon);
    return;
  }
  att.resize(entries.size());
  pos.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    att[i].id = entries[i].first;
    pos[i] = entries[i].second;
  }
}

void intro::readAttLang() {
  int cur = languageWithTexts();
  if (cur < 0) return;
  const std::string path = datafolder::pathUnder(languageFileName("attributes_", cur));
  BinaryReader r;
  if (!datafile::open(r, path) || r.length() == 0) return;
  int32_t n = r.readInt32();
  std::vector<std::string> names;
  if (r.expectItems(n, 2)) {
    names.resize(static_cast<size_t>(n));
    for (std::string& name : names) {
      r.readByte();  // the attribute's id, repeated
      name = r.readString7();
    }
  }
  if (!r.ok()) {
    datafile::reportMalformed(path, languageFile(kAttLangFirst, cur));
    return;
  }
  // By position; names beyond the attribute table have no attribute to go to.
  size_t count = std::min(names.size(), att.size());
  for (size_t i = 0; i < count; ++i) att[i].name = std::move(names[i]);
}

void intro::readScommon() {
  const std::string path = datafolder::pathOfFile(kScommon);
  BinaryReader r;
  if (!datafile::open(r, path)) return;
  int32_t n = r.readInt32();
  std::vector<Op> index;
  if (r.expectItems(n, 12)) {
    index.resize(static_cast<size_t>(n));
    for (Op& o : index) {
      o.id = r.readInt32();
      o.pos = r.readInt32();
      o.pos2 = r.readInt32();
    }
  }
  // The record texts follow the index; each record lies inside the file.
  bool inside = r.ok();
  for (const Op& o : index)
    if (o.pos < r.position() || o.pos > o.pos2 || o.pos2 > r.length()) inside = false;
  if (!inside) {
    datafile::reportMalformed(path, kScommon);
    return;
  }
  op = std::move(index);
}

void intro::readCommonSD() {
  struct SortLists {
    ~SortLists() {
      placenames::sortList(intro::district);
      placenames::sortList(intro::prefecture);
      placenames::sortList(intro::province);
    }
  } sortAtEnd;
  int cur = languageWithTexts();
  if (cur < 0) return;
  const std::string path = datafolder::pathUnder(languageFileName("markerSD_", cur));
  BinaryReader r;
  if (!datafile::open(r, path) || r.length() == 0) return;

  int32_t nSD = r.readInt32();
  int32_t counts[3];
  for (int32_t& c : counts) c = r.readInt32();
  int32_t listOffset = r.readInt32();
  std::vector<SD> index;
  std::vector<std::string> raw[3];
  bool good = r.expectItems(nSD, 8);
  if (good) {
    index.resize(static_cast<size_t>(nSD));
    for (SD& s : index) {
      s.id = r.readInt32();
      s.pos = r.readInt32();
    }
    // The descriptions lie between the index and the place-name lists.
    int64_t indexEnd = r.position();
    for (const SD& s : index)
      if (s.pos < indexEnd || s.pos > listOffset) good = false;
    good = good && r.ok() && listOffset >= indexEnd && r.seek(listOffset);
  }
  if (good) {
    int64_t total = int64_t(counts[0]) + counts[1] + counts[2];
    good = counts[0] >= 0 && counts[1] >= 0 && counts[2] >= 0 && r.expectItems(total, 1);
  }
  for (int l = 0; good && l < 3; ++l) {
    raw[l].resize(static_cast<size_t>(counts[l]));
    for (std::string& s : raw[l]) s = r.readString7();
    good = r.ok();
  }
  if (!good) {
    datafile::reportMalformed(path, languageFile(kSDFirst, cur));
    return;
  }
  sd = std::move(index);
  llpos = listOffset;
  std::vector<std::string>* rawLists[3] = {&_district, &_prefecture, &_province};
  std::vector<std::string>* sortedLists[3] = {&district, &prefecture, &province};
  for (int l = 0; l < 3; ++l) {
    *rawLists[l] = std::move(raw[l]);
    placenames::buildList(*rawLists[l], *sortedLists[l]);
  }
}

namespace {

// The records of the photo index after its count `n`: written into `out` (sized to
// `n`, its entries reused) when given, else only checked. False when the file does
// not hold what its counts say.
bool parsePhotoIndex(BinaryReader& r, int32_t n, std::vector<intro::Pop>* out) {
  intro::Pop scratch;
  int32_t filled = 0;
  while (r.hasMore()) {
    if (filled >= n) return false;  // more records than the count
    intro::Pop& p = out ? (*out)[static_cast<size_t>(filled)] : scratch;
    ++filled;
    p.id = r.readInt32();
    p.filenum = r.readByte();
    p.num = r.readByte();
    if (p.num > 0) {
      if (!r.expectItems(p.num, 8)) return false;
      // A point with photos names one of the photo packs.
      if (p.filenum < intro::kFirstPack || p.filenum > intro::kLastPack) return false;
      p.pos.resize(p.num);
      p.siz.resize(p.num);
      for (int j = 0; j < p.num; ++j) {
        p.siz[j] = r.readInt32();
        p.pos[j] = r.readInt32();
        if (p.siz[j] < 0 || p.pos[j] < 0) return false;
      }
    } else {
      p.pos.clear();
      p.siz.clear();
      r.skip(8);
    }
    if (!r.ok()) return false;
  }
  return r.ok() && filled == n;
}

}  // namespace

void intro::readImageData() {
  const std::string path = datafolder::pathOfFile(kPhotoIndex);
  BinaryReader r;
  if (!datafile::open(r, path)) return;
  int32_t n = r.readInt32();
  // A record is at least uid, pack, count and one size/offset pair (or the two
  // dropped values of a point without photos). The whole index is checked before
  // the store's entries are overwritten in place.
  const int64_t first = r.position();
  if (!r.expectItems(n, 14) || !parsePhotoIndex(r, n, nullptr)) {
    datafile::reportMalformed(path, kPhotoIndex);
    return;
  }
  r.seek(first);
  pop.resize(static_cast<size_t>(n));
  parsePhotoIndex(r, n, &pop);
}

std::string intro::getString(BinaryReader& reader) { return reader.readString32(); }

void intro::readGeneralInfo() {
  int cur = languageWithTexts();
  if (cur < 0) return;
  const std::string path = datafolder::pathUnder("_mdata/menu/" + languageFileName("ginfo_", cur));
  BinaryReader r;
  if (!datafile::open(r, path) || r.length() == 0) return;
  int32_t n = r.readInt32();
  std::vector<Category> cats;
  if (r.expectItems(n, 9)) {
    cats.resize(static_cast<size_t>(n));
    for (Category& c : cats) {
      c.id = r.readByte();
      c.name = datafile::trim(getString(r));
      c.description = datafile::trim(getString(r));
      if (!r.ok()) break;
    }
  }
  if (!r.ok()) {
    datafile::reportMalformed(path, -1);
    return;
  }
  category = std::move(cats);
}

void intro::readSlinks() {
  for (Markers& m : markers) m.sLinks.clear();
  const std::string path = datafolder::pathUnder("_mdata/menu/slinks.bin");
  BinaryReader r;
  if (!datafile::open(r, path) || r.length() == 0) return;
  int32_t n = r.readInt32();
  std::vector<std::pair<int, std::string>> links;
  if (r.expectItems(n, 5)) {
    for (int i = 0; i < n && r.ok(); ++i) {
      int32_t uid = r.readInt32();
      std::string url = r.readString7();
      if (datafile::lowerAscii(url).find("google") != std::string::npos) continue;
      auto it = Mhash2.find(uid);
      if (it != Mhash2.end()) links.emplace_back(it->second, std::move(url));
    }
  }
  if (!r.ok()) {
    datafile::reportMalformed(path, -1);
    return;
  }
  for (auto& [index, url] : links) markers[index].sLinks.push_back(std::move(url));
}

void intro::prepareData(bool force) {
  auto pending = [](int first, int last) {
    for (int k = first; k <= last; ++k)
      if (!sif[k]) return true;
    return false;
  };
  // The pictures of the menu load together, and the menu file is parsed once.
  localpics::Batch pictures;
  menuxml::Reuse menuFile;
  mh::readCrc();
  readLang();
  readAppLanguage();
  if (pending(kAttCommon, kAttCommon)) readAttCommon();
  if (pending(kAttLangFirst, kAttLangFirst + 3)) readAttLang();
  if (pending(kMarkCommon, kMarkCommon)) readMarkCommon();
  if (pending(kNamesFirst, kNamesFirst + 3)) readMarkerNames();
  if (pending(kSDFirst, kSDFirst + 3)) readCommonSD();
  if (pending(kScommon, kScommon)) readScommon();
  if (pending(kMenuPackage, kMenuPackage)) extractmData(force, false);
  if (pending(kPhotoIndex, kPhotoIndex)) readImageData();
  if (!force || pending(kMenuPackage, kMenuPackage)) readMenu();
  if (pending(kMap, kMap)) tilepackage::load(binN[kMap]);
  if (pending(kNodes, kCross)) readRoads();
}
