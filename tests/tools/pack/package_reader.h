// Small independent readers of a guide package, for the package tests: each file
// is parsed straight from the layouts, with every count and offset checked against
// the bytes that are there.
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace packtest {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Turns the raw bytes of a guide package's files into plain structs that tests can compare. Bytes
// come from disk through readBytes or out of a 7z archive through unpack7z, and the format readers
// then walk them with a Cursor. The cursor remembers its first failed read, so a reader can run on
// through several fields and test the outcome once. Result structs start with `ok` false and set
// it on their last step, so an early return reports failure along with whatever was parsed so far;
// readGeneralInfo returns nullopt instead. No state is kept between calls.
inline bool readBytes(const fs::path& p, Bytes& out) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return false;
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return true;
}

// A bounds-checked little-endian cursor: any read past the end clears `ok`.
class Cursor {
 public:
  // The buffer is held by reference, so it must outlive the cursor and keep its size. A start
  // beyond the end is accepted here, but left() is then 0 and the first read fails.
  Cursor(const Bytes& b, size_t at = 0) : b_(b), at_(at) {}
  bool ok() const { return ok_; }
  size_t pos() const { return at_; }
  size_t left() const { return at_ <= b_.size() ? b_.size() - at_ : 0; }
  bool atEnd() const { return at_ == b_.size(); }
  // Moving to exactly the end is allowed, which leaves atEnd() true. A target beyond it clears
  // `ok` and leaves the position alone.
  void seek(size_t at) {
    if (at > b_.size()) ok_ = false;
    else at_ = at;
  }
  uint8_t u8() { return need(1) ? b_[at_++] : 0; }
  uint16_t u16() {
    if (!need(2)) return 0;
    uint16_t v = static_cast<uint16_t>(b_[at_] | (b_[at_ + 1] << 8));
    at_ += 2;
    return v;
  }
  // The bytes are gathered in an unsigned value, so shifting the top byte into bit 31 is well
  // defined, and the result does not depend on the host's byte order. For example 2C 01 00 00
  // gives 300, and FF FF FF FF gives -1.
  int32_t i32() {
    if (!need(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b_[at_ + i]) << (8 * i);
    at_ += 4;
    return static_cast<int32_t>(v);
  }
  float f32() {
    int32_t i = i32();
    float f;
    // Copying the bits reinterprets them without breaking the aliasing rules: 00 00 80 3F becomes
    // 0x3F800000, which is 1.0.
    std::memcpy(&f, &i, 4);
    return f;
  }
  std::string bytes(size_t n) {
    if (!need(n)) return {};
    std::string s(reinterpret_cast<const char*>(b_.data() + at_), n);
    at_ += n;
    return s;
  }
  // Reads a string whose length is stored seven bits to a byte, lowest group first, with the high
  // bit set while more bytes follow. AC 02 gives 44 + (2 << 7) = 300. If the input ends inside the
  // length, u8() returns 0, which ends the loop, and bytes() then returns an empty string because
  // `ok` is already cleared.
  std::string str7() {
    uint32_t n = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      const uint8_t c = u8();
      n |= static_cast<uint32_t>(c & 0x7f) << shift;
      if (!(c & 0x80)) return bytes(n);
    }
    // Five length bytes that all ask for another one are malformed, as five groups already cover
    // 32 bits.
    ok_ = false;
    return {};
  }
  std::string str32() {
    const int32_t n = i32();
    // A negative length has to be caught before the cast, which would turn it into a huge size.
    if (n < 0) {
      ok_ = false;
      return {};
    }
    return bytes(static_cast<size_t>(n));
  }

 private:
  // Every read passes through here before touching the buffer. Comparing n with left() rather than
  // adding it to the position keeps a huge n from wrapping round. Once `ok` is cleared, all later
  // reads fail too, returning zero or empty without moving.
  bool need(size_t n) {
    if (!ok_ || n > left()) {
      ok_ = false;
      return false;
    }
    return true;
  }
  const Bytes& b_;
  size_t at_;
  bool ok_ = true;
};

// The single root entry of a 7z archive.
struct Unpacked {
  bool ok = false;
  // Counts the headers read. An archive that opens but holds nothing leaves `ok` true and this at
  // 0, so both need checking.
  int entries = 0;
  std::string name;
  Bytes data;
};
inline Unpacked unpack7z(const Bytes& archive) {
  Unpacked u;
  struct archive* a = archive_read_new();
  archive_read_support_format_7zip(a);
  archive_read_support_filter_all(a);
  if (archive_read_open_memory(a, archive.data(), archive.size()) == ARCHIVE_OK) {
    struct archive_entry* e;
    u.ok = true;
    while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
      ++u.entries;
      u.name = archive_entry_pathname(e);
      // Name and data are replaced for each entry, so with several entries the last one's remain
      // and `entries` shows that there were more.
      u.data.clear();
      char buf[65536];
      la_ssize_t n;
      while ((n = archive_read_data(a, buf, sizeof buf)) > 0) u.data.insert(u.data.end(), buf, buf + n);
      // libarchive returns 0 at the end of an entry's data and a negative value on an error, so
      // only the latter spoils the result.
      if (n < 0) u.ok = false;
    }
  }
  archive_read_free(a);
  return u;
}

// Maps a file's position in the package to its name; k must lie in 0 to 122. Positions 18 to 117
// are numbered from one, so 18 gives "pb1.bin" and 117 gives "pb100.bin", and 118 to 122 come from
// the second table.
inline std::string fileName(int k) {
  static const char* const fixed[] = {
      "crc.bin", "lang.bin", "attributes_common.bin", "attributes_el.bin", "attributes_en.bin", "attributes_fr.bin",
      "attributes_de.bin", "markernames_el.bin", "markernames_en.bin", "markernames_fr.bin", "markernames_de.bin",
      "markers_common.bin", "markers_Scommon.bin", "markerSD_el.bin", "markerSD_en.bin", "markerSD_fr.bin",
      "markerSD_de.bin", "photos_basic.idx"};
  if (k < 18) return fixed[k];
  if (k < 118) return "pb" + std::to_string(k - 17) + ".bin";
  static const char* const last[] = {"mdata.bin", "nodes.nbf", "ways.wbf", "cross.cbf", "map.bin"};
  return last[k - 118];
}
// The first range runs from markernames_el.bin to markerSD_de.bin, the second covers nodes.nbf,
// ways.wbf and cross.cbf. The numbers follow the tables in fileName, so a change of order there
// must be made here as well.
inline bool isArchive(int k) { return (k >= 7 && k <= 16) || (k >= 119 && k <= 121); }

// ---- the formats -------------------------------------------------------------

struct MarkerRec {
  int32_t uid = 0;
  uint8_t type = 0;
  std::vector<uint8_t> extra;
  bool isroute = false, commercial = false, enable = false;
  float lat = 0, lon = 0;
  uint8_t importance = 0, stars = 0, rank = 0, district = 0, prefecture = 0, province = 0;
  uint16_t starcount = 0;
  std::vector<uint8_t> reserved;
};
struct MarkersCommon {
  bool ok = false;
  std::vector<MarkerRec> recs;
  std::vector<int32_t> latest;
  // Keyed by uid; if a uid comes twice, the later list replaces the earlier.
  std::map<int32_t, std::vector<std::string>> guides;
};
inline MarkersCommon readMarkersCommon(const Bytes& b) {
  MarkersCommon m;
  Cursor c(b);
  const int32_t n = c.i32();
  // A record takes more than one byte, so a count above the file size cannot be true and is
  // refused before the loop.
  if (!c.ok() || n < 0 || static_cast<size_t>(n) > b.size()) return m;
  for (int32_t i = 0; i < n && c.ok(); ++i) {
    MarkerRec r;
    r.uid = c.i32();
    r.type = c.u8();
    const uint8_t k = c.u8();
    // The loop starts at 1, so the stored count is one more than the bytes that follow: 3 reads
    // two, while 0 and 1 read none.
    for (int j = 1; j < k; ++j) r.extra.push_back(c.u8());
    r.isroute = c.u8();
    r.lat = c.f32();
    r.lon = c.f32();
    r.commercial = c.u8();
    // These seven bytes are present only when the flag is set. Their values are dropped, but they
    // must be consumed or every later field would be read from the wrong place.
    if (r.commercial) {
      c.u8();
      c.u16();
      c.u16();
      c.u8();
      c.u8();
    }
    r.enable = c.u8();
    r.importance = c.u8();
    r.stars = c.u8();
    r.starcount = c.u16();
    r.rank = c.u8();
    r.district = c.u8();
    r.prefecture = c.u8();
    r.province = c.u8();
    const uint8_t rn = c.u8();
    for (int j = 0; j < rn; ++j) r.reserved.push_back(c.u8());
    m.recs.push_back(r);
  }
  // The tail is optional: a file that ends right after its records is complete.
  if (!c.atEnd() && c.ok()) {
    const int32_t cn = c.i32();
    for (int32_t i = 0; i < cn && c.ok(); ++i) m.latest.push_back(c.i32());
    // The guide lists have no count of their own and run to the end of the file.
    while (c.ok() && !c.atEnd()) {
      const int32_t uid = c.i32();
      const int32_t strings = c.i32();
      if (strings < 0) return m;
      std::vector<std::string> s;
      for (int32_t j = 0; j < strings && c.ok(); ++j) s.push_back(c.str7());
      m.guides[uid] = s;
    }
  }
  m.ok = c.ok() && c.atEnd();
  return m;
}

struct NamesFile {
  bool ok = false;
  std::vector<std::pair<int32_t, std::string>> names;
};
inline NamesFile readNames(const Bytes& b) {
  NamesFile f;
  Cursor c(b);
  const int32_t n = c.i32();
  for (int32_t i = 0; i < n && c.ok(); ++i) {
    const int32_t uid = c.i32();
    // Braced initialisers are evaluated left to right, but the uid is read beforehand anyway, so
    // it precedes the string in the file order.
    f.names.push_back({uid, c.str7()});
  }
  // A count that is too small leaves bytes over and one that is too large runs past the end, so
  // both fail here. A negative count skips the loop and needs its own test.
  f.ok = c.ok() && c.atEnd() && n >= 0;
  return f;
}

struct AttributesFile {
  bool ok = false;
  std::vector<uint8_t> ids;
  std::vector<std::string> names;
};
// `names` selects the layout: an id followed by a string, or an id followed by a 32-bit value that
// is read only to step over it.
inline AttributesFile readAttributes(const Bytes& b, bool names) {
  AttributesFile f;
  Cursor c(b);
  const int32_t n = c.i32();
  for (int32_t i = 0; i < n && c.ok(); ++i) {
    f.ids.push_back(c.u8());
    if (names) f.names.push_back(c.str7());
    else c.i32();
  }
  f.ok = c.ok() && c.atEnd() && n >= 0;
  return f;
}

struct RecordIndex {
  // `pos` is where the record's text starts and `pos2` where the text ends and the binary block
  // begins, both counted from the start of the file.
  int32_t uid, pos, pos2;
};
struct Record {
  std::vector<std::string> fields;  // the text part split at "|"
  int32_t pathPoints = 0;
  std::vector<std::pair<float, float>> path;  // lat, lon of each own-path vertex
  std::vector<int32_t> linked;                // uids of the linked points
};
struct RecordsFile {
  bool ok = false;
  std::vector<RecordIndex> index;
  std::vector<Record> records;
};
// Keeps empty fields, so n separators always give n + 1 parts: "a||b" gives "a", "" and "b", and
// an empty string gives one empty part.
inline std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + 1) out.push_back(s.substr(from, at - from));
  out.push_back(s.substr(from));
  return out;
}
inline RecordsFile readRecords(const Bytes& b) {
  RecordsFile f;
  Cursor c(b);
  const int32_t n = c.i32();
  // An index entry is three 32-bit values, 12 bytes, so the count is checked against the space
  // before the entries are read.
  if (n < 0 || static_cast<size_t>(n) * 12 > c.left()) return f;
  for (int32_t i = 0; i < n; ++i) f.index.push_back({c.i32(), c.i32(), c.i32()});
  const size_t indexEnd = c.pos();
  // With two records the index ends at 4 + 2 * 12 = 28, where the first text must start. If that
  // text has 10 bytes and no path follows, the block is only its 4-byte count and the next record
  // must start at 42.
  size_t expect = indexEnd;
  for (const RecordIndex& r : f.index) {
    // Every record follows the one before, its text part then its block.
    if (r.pos < 0 || r.pos2 < r.pos || static_cast<size_t>(r.pos) != expect) return f;
    Cursor t(b, static_cast<size_t>(r.pos));
    Record rec;
    rec.fields = split(t.bytes(static_cast<size_t>(r.pos2 - r.pos)), '|');
    rec.pathPoints = t.i32();
    // The linked uids come after the path and are read only when there is one; otherwise the block
    // ends with the point count.
    if (rec.pathPoints > 0) {
      for (int32_t k = 0; k < rec.pathPoints && t.ok(); ++k) {
        const float lat = t.f32();
        rec.path.push_back({lat, t.f32()});
      }
      const uint16_t q = t.u16();
      for (int k = 0; k < q && t.ok(); ++k) rec.linked.push_back(t.i32());
    }
    if (!t.ok()) return f;
    // The next start is taken from where parsing stopped, so a gap or an overlap between records
    // is caught on the next round.
    expect = t.pos();
    f.records.push_back(rec);
  }
  f.ok = expect == b.size();
  return f;
}

struct DescFile {
  bool ok = false;
  std::vector<std::pair<int32_t, std::string>> texts;  // uid, text
  std::vector<std::string> districts, prefectures, provinces;
};
inline DescFile readDescriptions(const Bytes& b) {
  DescFile f;
  Cursor c(b);
  // Separate declarators are initialised in order, so the values are read in the order written:
  // four counts, then the offset of the name lists.
  const int32_t n = c.i32(), nd = c.i32(), np = c.i32(), nv = c.i32(), list = c.i32();
  if (!c.ok() || n < 0 || nd < 0 || np < 0 || nv < 0 || static_cast<size_t>(n) * 8 > c.left()) return f;
  std::vector<std::pair<int32_t, int32_t>> idx;
  for (int32_t i = 0; i < n; ++i) idx.push_back({c.i32(), c.i32()});
  const size_t indexEnd = c.pos();
  if (list < static_cast<int32_t>(indexEnd) || static_cast<size_t>(list) > b.size()) return f;
  for (size_t i = 0; i < idx.size(); ++i) {
    const int32_t from = idx[i].second;
    // No text length is stored: a text ends where the next begins, and the last ends at the name
    // lists. With offsets 36 and 50 and lists at 60, the texts have 14 and 10 bytes.
    const int32_t to = i + 1 < idx.size() ? idx[i + 1].second : list;
    // These bounds keep both iterators below inside the buffer and require the offsets to be in
    // rising order.
    if (from < static_cast<int32_t>(indexEnd) || to < from || to > list) return f;
    f.texts.push_back({idx[i].first, std::string(b.begin() + from, b.begin() + to)});
  }
  Cursor l(b, static_cast<size_t>(list));
  for (int32_t i = 0; i < nd; ++i) f.districts.push_back(l.str7());
  for (int32_t i = 0; i < np; ++i) f.prefectures.push_back(l.str7());
  for (int32_t i = 0; i < nv; ++i) f.provinces.push_back(l.str7());
  f.ok = l.ok() && l.atEnd();
  return f;
}

struct PhotoEntry {
  int32_t uid;
  uint8_t filenum;
  std::vector<std::pair<int32_t, int32_t>> photos;  // size, offset
};
struct PhotoIndex {
  bool ok = false;
  int32_t count = 0;
  std::vector<PhotoEntry> entries;
};
inline PhotoIndex readPhotoIndex(const Bytes& b) {
  PhotoIndex p;
  Cursor c(b);
  // The stored count is only recorded; the loop is driven by the end of the data, so the two can
  // be compared.
  p.count = c.i32();
  while (c.ok() && !c.atEnd()) {
    PhotoEntry e;
    e.uid = c.i32();
    e.filenum = c.u8();
    const uint8_t num = c.u8();
    // An entry without photos still carries one size and offset pair, which must be skipped to
    // reach the next entry.
    if (num == 0) {
      c.i32();
      c.i32();
    }
    for (int i = 0; i < num; ++i) {
      const int32_t size = c.i32();
      e.photos.push_back({size, c.i32()});
    }
    p.entries.push_back(e);
  }
  p.ok = c.ok() && c.atEnd();
  return p;
}

struct MenuPackage {
  bool ok = false;
  std::string menuXml;
  std::map<std::string, Bytes> menu, markers;
};
inline MenuPackage readMenuPackage(const Bytes& b) {
  MenuPackage m;
  Cursor c(b);
  m.menuXml = c.str32();
  // Both sections share one layout and follow each other in the file, menu first. A repeated name
  // within a section keeps the later data.
  for (auto* section : {&m.menu, &m.markers}) {
    const int32_t n = c.i32();
    for (int32_t i = 0; i < n && c.ok(); ++i) {
      const std::string name = c.str32();
      const std::string data = c.str32();
      (*section)[name] = Bytes(data.begin(), data.end());
    }
  }
  m.ok = c.ok() && c.atEnd();
  return m;
}

struct Category {
  uint8_t id;
  std::string name, description;
};
inline std::optional<std::vector<Category>> readGeneralInfo(const Bytes& b) {
  Cursor c(b);
  const int32_t n = c.i32();
  std::vector<Category> out;
  for (int32_t i = 0; i < n && c.ok(); ++i) {
    Category k;
    k.id = c.u8();
    k.name = c.str32();
    k.description = c.str32();
    out.push_back(k);
  }
  // A file with a count of zero and nothing after it is valid and gives an empty list, unlike
  // nullopt.
  if (!c.ok() || !c.atEnd()) return std::nullopt;
  return out;
}

struct RoadFiles {
  bool ok = false;
  std::vector<std::pair<float, float>> nodes;
  struct Way {
    bool oneway;
    std::vector<int32_t> nodes;
    uint8_t type, priority;
  };
  std::vector<Way> ways;
  std::vector<int32_t> roundabouts;
  struct Edge {
    int32_t to;
    uint8_t valid;
    float distance;
    uint8_t factor;
    int32_t way;
  };
  std::map<int32_t, std::vector<Edge>> crossings;
  // Set when an id occurs more than once in the crossings file; the edges of the repeats are
  // appended to the same list.
  bool duplicateCrossing = false;
};
inline RoadFiles readRoads(const Bytes& nodes, const Bytes& ways, const Bytes& cross) {
  RoadFiles r;
  Cursor n(nodes);
  const int32_t nn = n.i32();
  if (nn < 0 || static_cast<size_t>(nn) * 8 > n.left()) return r;
  for (int32_t i = 0; i < nn; ++i) {
    const float lat = n.f32();
    r.nodes.push_back({lat, n.f32()});
  }
  Cursor w(ways);
  const int32_t nw = w.i32();
  for (int32_t i = 0; i < nw && w.ok(); ++i) {
    RoadFiles::Way way;
    way.oneway = w.u8();
    const int32_t k = w.i32();
    // Four bytes per node must still be there. This stops a false count before the inner loop,
    // which does not test the cursor itself.
    if (k < 0 || static_cast<size_t>(k) * 4 > w.left()) return r;
    for (int32_t j = 0; j < k; ++j) way.nodes.push_back(w.i32());
    way.type = w.u8();
    way.priority = w.u8();
    r.ways.push_back(way);
  }
  // The roundabouts follow the ways in the same file, so the way loop must have consumed exactly
  // its own bytes.
  const int32_t nr = w.i32();
  for (int32_t i = 0; i < nr && w.ok(); ++i) r.roundabouts.push_back(w.i32());
  Cursor c(cross);
  const int32_t nc = c.i32();
  for (int32_t i = 0; i < nc && c.ok(); ++i) {
    const int32_t id = c.i32();
    const int32_t k = c.i32();
    // An edge takes 4 + 1 + 4 + 1 + 4 = 14 bytes.
    if (k < 0 || static_cast<size_t>(k) * 14 > c.left()) return r;
    // This has to come before the lookup below, because operator[] creates the entry and count()
    // would then always find it.
    if (r.crossings.count(id)) r.duplicateCrossing = true;
    auto& edges = r.crossings[id];
    for (int32_t j = 0; j < k; ++j) {
      RoadFiles::Edge e;
      e.to = c.i32();
      e.valid = c.u8();
      e.distance = c.f32();
      e.factor = c.u8();
      e.way = c.i32();
      edges.push_back(e);
    }
  }
  r.ok = n.ok() && w.ok() && w.atEnd() && c.ok() && c.atEnd() && nw >= 0 && nr >= 0 && nc >= 0;
  return r;
}

}  // namespace packtest
