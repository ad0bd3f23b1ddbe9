// Helpers of the start-up tests: little-endian byte builders for data-file
// fixtures, a private data folder per test, and a reset of the guide data store.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/device/prefs.h"
#include "startup/intro.h"
#include "state/lang.h"
#include "startup/language_state.h"
#include "support/guide_store_reset.h"

namespace fixture {

// Little-endian bytes, written field by field.
class Bytes {
 public:
  Bytes& i32(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b_.push_back(static_cast<uint8_t>(u >> (8 * i)));
    return *this;
  }
  Bytes& u16(uint16_t v) {
    b_.push_back(static_cast<uint8_t>(v));
    b_.push_back(static_cast<uint8_t>(v >> 8));
    return *this;
  }
  Bytes& u8(int v) {
    b_.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  Bytes& boolean(bool v) { return u8(v ? 1 : 0); }
  Bytes& f32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return i32(static_cast<int32_t>(u));
  }
  // Length as a 7-bit variable-length count, then the bytes.
  Bytes& str7(const std::string& s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    do {
      uint8_t byte = n & 0x7F;
      n >>= 7;
      if (n) byte |= 0x80;
      b_.push_back(byte);
    } while (n);
    return raw(s);
  }
  Bytes& str32(const std::string& s) {
    i32(static_cast<int32_t>(s.size()));
    return raw(s);
  }
  Bytes& raw(const std::string& s) {
    b_.insert(b_.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& raw(const std::vector<uint8_t>& v) {
    b_.insert(b_.end(), v.begin(), v.end());
    return *this;
  }
  Bytes& append(const Bytes& o) { return raw(o.b_); }
  const std::vector<uint8_t>& data() const { return b_; }
  size_t size() const { return b_.size(); }

 private:
  std::vector<uint8_t> b_;
};

inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeText(const std::string& path, const std::string& text) {
  writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

inline std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One marker record of "markers_common.bin".
struct MarkerRec {
  int uid = 1;
  int type = 1;
  std::vector<uint8_t> extra;  // k = extra.size() + 1 when hasExtra
  bool hasExtra = false;
  bool isroute = false;
  float lat = 38.5f, lon = 24.5f;
  bool commercial = false;
  int comType = 1, radius = 0, year = 0, month = 0, day = 0;
  bool enable = true;
  int importance = 3, stars = 4, starcount = 7, rank = 50;
  int district = 0, prefecture = 0, province = 0;
  std::vector<uint8_t> reserved;

  void write(Bytes& b) const {
    b.i32(uid).u8(type);
    if (hasExtra) {
      b.u8(static_cast<int>(extra.size()) + 1);
      for (uint8_t e : extra) b.u8(e);
    } else {
      b.u8(0);
    }
    b.boolean(isroute).f32(lat).f32(lon).boolean(commercial);
    if (commercial) b.u8(comType).u16(static_cast<uint16_t>(radius)).u16(static_cast<uint16_t>(year)).u8(month).u8(day);
    b.boolean(enable).u8(importance).u8(stars).u16(static_cast<uint16_t>(starcount)).u8(rank);
    b.u8(district).u8(prefecture).u8(province).u8(static_cast<int>(reserved.size()));
    for (uint8_t r : reserved) b.u8(r);
  }
};

// "markers_common.bin" from records, optional new-points list and guide blocks.
inline Bytes markersFile(const std::vector<MarkerRec>& recs, const std::vector<int>* latest = nullptr,
                         const Bytes* guides = nullptr) {
  Bytes b;
  b.i32(static_cast<int>(recs.size()));
  for (const MarkerRec& r : recs) r.write(b);
  if (latest) {
    b.i32(static_cast<int>(latest->size()));
    for (int id : *latest) b.i32(id);
  }
  if (guides) b.append(*guides);
  return b;
}

// Sample files of every reader, with uids 1000 .. 1000 + n - 1, each well over 200
// bytes so that cuts in their first 200 bytes fall inside counted structures.
inline std::vector<MarkerRec> sampleRecords(int n) {
  std::vector<MarkerRec> recs(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    MarkerRec& r = recs[i];
    r.uid = 1000 + i;
    r.type = 1 + i % 4;
    r.hasExtra = i % 3 == 0;
    if (i % 5 == 0) r.extra = {static_cast<uint8_t>(i % 7), 2};
    r.commercial = i % 4 == 1;
    r.comType = i % 2;
    r.year = 2030;
    r.month = 1;
    r.day = 2;
    r.rank = (i * 53) % 256;
    r.reserved = std::vector<uint8_t>(static_cast<size_t>(i % 12), 1);
  }
  return recs;
}
inline Bytes sampleMarkersFile(int n) {
  std::vector<int> latest = {1000, 1001 + n / 2};
  Bytes guides;
  guides.i32(1002).i32(4).str7("el").str7("en").str7("ru").str7("fr");
  return markersFile(sampleRecords(n), &latest, &guides);
}
inline Bytes sampleNamesFile(int n) {
  Bytes b;
  b.i32(n);
  for (int i = 0; i < n; ++i) b.i32(1000 + i).str7("Point " + std::to_string(i));
  return b;
}
inline Bytes sampleAttCommon(int n) {
  Bytes b;
  b.i32(n);
  for (int i = 0; i < n; ++i) b.u8(i).i32(i * 10);
  return b;
}
inline Bytes sampleAttLang(int n) {
  Bytes b;
  b.i32(n);
  for (int i = 0; i < n; ++i) b.u8(i).str7("Attribute " + std::to_string(i));
  return b;
}
inline Bytes sampleScommon(int n) {
  Bytes b;
  b.i32(n);
  int start = 4 + 12 * n;
  for (int i = 0; i < n; ++i) b.i32(1000 + i).i32(start + 10 * i).i32(start + 10 * i + 6);
  for (int i = 0; i < n; ++i) b.raw("text..bin.");
  return b;
}
inline Bytes sampleSD(int n) {
  Bytes b;
  int indexEnd = 20 + 8 * n;
  int listOffset = indexEnd + 12 * n;
  b.i32(n).i32(2).i32(1).i32(1).i32(listOffset);
  for (int i = 0; i < n; ++i) b.i32(1000 + i).i32(indexEnd + 12 * i);
  for (int i = 0; i < n; ++i) b.raw("description.");
  b.str7("Town A, Quarter").str7("Village").str7("Region").str7("Island");
  return b;
}
inline Bytes samplePhotos(int n) {
  Bytes b;
  b.i32(n);
  for (int i = 0; i < n; ++i) {
    int num = i % 3;
    b.i32(1000 + i).u8(18 + i % 100).u8(num);
    if (num == 0) b.i32(0).i32(0);
    for (int j = 0; j < num; ++j) b.i32(100 + j).i32(1000 * j);
  }
  return b;
}
inline Bytes sampleGinfo(int n) {
  Bytes b;
  b.i32(n);
  for (int i = 0; i < n; ++i) b.u8(i).str32("Category " + std::to_string(i)).str32("About it.");
  return b;
}
inline Bytes sampleSlinks(int n) {
  Bytes b;
  b.i32(n);
  for (int i = 0; i < n; ++i) b.i32(1000 + i).str7("https://reviews.example/" + std::to_string(i));
  return b;
}

// The menu package "mdata.bin": the menu file, then the menu and marker sections.
struct PackageEntry {
  std::string name;
  std::string data;
};
inline Bytes package(const std::string& menuFile, const std::vector<PackageEntry>& menu,
                     const std::vector<PackageEntry>& markers) {
  Bytes b;
  b.str32(menuFile);
  for (const auto* section : {&menu, &markers}) {
    b.i32(static_cast<int>(section->size()));
    for (const PackageEntry& e : *section) b.str32(e.name).str32(e.data);
  }
  return b;
}

// A private data folder with the file table, a fresh preferences store and an
// empty guide store.
class GuideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tv_startup_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    resetStore();
    intro::dataPath = root_ + "/";
    for (const char* sub : {"_mdata/menu", "_mdata/markers", "_thumbsCache", "_wmsCache"})
      std::filesystem::create_directories(root_ + "/" + sub);
    plat::Prefs::open(root_ + "/prefs.xml");
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  std::string path(const std::string& name) const { return intro::dataPath + name; }
  void put(const std::string& name, const Bytes& b) const { writeFile(path(name), b.data()); }
  void putText(const std::string& name, const std::string& t) const { writeText(path(name), t); }

  static void resetStore() { tvtest::resetGuideStore(); }

  std::string root_;
};

}  // namespace fixture
