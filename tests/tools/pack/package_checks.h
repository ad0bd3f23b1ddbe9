// The checks the package tests run on a built guide package: every file is read
// back with the small readers of package_reader.h. Included by one test file per
// package, each naming the package it checks.
#pragma once

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "platform/codec/image.h"
#include "tests/tools/pack/package_reader.h"
#include "support/tile_package_reader.h"

namespace packtest {

// Reads a finished guide package from the build directory and checks that its files agree with one
// another. Each test is a Package case whose parameter names the package folder; SetUp finds the
// folder and file(k) delivers numbered file k unpacked, which the readers of package_reader.h turn
// into structures. The point table, file 11, is the reference for many of the tests: names,
// records, descriptions and photo entries must follow its order, so entry i belongs to the same
// point in each of them. Menus, road graph and map tiles have tests of their own.
fs::path packageDir(const std::string& name) { return fs::path(TARVOLEN_BINARY_DIR) / name; }

// Fixture for the tests below. A test file that includes this header must instantiate the suite
// with a folder name, as INSTANTIATE_TEST_SUITE_P does for "monaco-package". The tests only read
// the package, so their order does not matter.
class Package : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    dir_ = packageDir(GetParam());
    // current.txt is taken as the sign that the package exists. Its absence skips the Monaco
    // tests, whose extract is optional, and fails the tests for any other package. In both cases
    // the test body does not run, so data_ is never used unset.
    if (!fs::exists(dir_ / "current.txt")) {
      if (GetParam() == "monaco-package")
        GTEST_SKIP() << "no Monaco package: " << TARVOLEN_SHARED_DATA << "/monaco.osm.pbf is absent";
      FAIL() << "the package " << dir_ << " was not built";
    }
    data_ = dir_ / "data";
  }
  // Data file k as the app installs it: plain, or unpacked from its archive.
  Bytes file(int k) {
    Bytes b;
    if (isArchive(k)) {
      Bytes z;
      EXPECT_TRUE(readBytes(data_ / (fileName(k) + ".7z"), z)) << fileName(k);
      Unpacked u = unpack7z(z);
      EXPECT_TRUE(u.ok && u.entries == 1 && u.name == fileName(k)) << fileName(k) << ".7z holds " << u.name;
      return u.data;
    }
    EXPECT_TRUE(readBytes(data_ / fileName(k), b)) << fileName(k);
    return b;
  }
  // The width and height are stored only on success and only where a pointer was given.
  static bool decodes(const uint8_t* p, size_t n, int* w = nullptr, int* h = nullptr) {
    plat::codec::Image img;
    if (!plat::codec::decodeImage(p, n, img, plat::codec::kLargestPicture)) return false;
    if (w) *w = img.width;
    if (h) *h = img.height;
    return true;
  }
  fs::path dir_, data_;
};

TEST_P(Package, ServesEveryFileUnderItsServerNameWithAVersion) {
  Bytes check;
  ASSERT_TRUE(readBytes(dir_ / "current.txt", check));
  std::string folder(check.begin(), check.end());
  // Keeps what follows the last line feed, or the whole text when there is none: "x\ndata" gives
  // "data". A line feed at the very end would leave an empty name and fail the comparison.
  folder = folder.substr(folder.find_last_of('\n') == std::string::npos ? 0 : folder.find_last_of('\n') + 1);
  EXPECT_EQ(folder, "data");

  Bytes crc;
  ASSERT_TRUE(readBytes(data_ / "crc.bin", crc));
  std::vector<std::string> lines = split(std::string(crc.begin(), crc.end()), '\n');
  // Splitting at each line feed leaves an empty piece after the last one, so 122 ended lines give
  // 123 pieces. File numbers start at 1 and the version of file k is in lines[k - 1].
  ASSERT_EQ(lines.size(), 123u) << "122 lines, each ended by a line feed";
  EXPECT_EQ(lines.back(), "");
  for (int k = 1; k < 123; ++k) {
    const std::string& v = lines[static_cast<size_t>(k - 1)];
    EXPECT_GE(v.size(), 6u) << "version of file " << k;
    EXPECT_TRUE(fs::exists(data_ / (fileName(k) + (isArchive(k) ? ".7z" : "")))) << fileName(k);
    // The version names the unpacked length.
    EXPECT_EQ(v.substr(v.find('-') + 1), std::to_string(file(k).size())) << fileName(k);
  }
  // The point table and the records are offered both ways; both hold the same bytes.
  for (int k : {11, 12}) {
    Bytes plain, z;
    ASSERT_TRUE(readBytes(data_ / fileName(k), plain));
    ASSERT_TRUE(readBytes(data_ / (fileName(k) + ".7z"), z));
    EXPECT_EQ(unpack7z(z).data, plain) << fileName(k);
  }
  // No file anywhere in the package looks like a server error page.
  for (const auto& e : fs::recursive_directory_iterator(dir_)) {
    // Covers the whole package folder, archives and text files included, because the limit applies
    // to the size of a file as it is stored.
    if (!e.is_regular_file()) continue;
    const auto n = e.file_size();
    EXPECT_FALSE(n >= 18 && n <= 27) << e.path() << " is " << n << " bytes";
  }
  Bytes lang = file(1);
  // Four 32-bit numbers, one per language, each of which must be positive.
  ASSERT_EQ(lang.size(), 16u);
  Cursor c(lang);
  for (int l = 0; l < 4; ++l) { EXPECT_GT(c.i32(), 0) << "language " << l; }
  Bytes msg;
  ASSERT_TRUE(readBytes(dir_ / "tarvolen" / "messages.txt", msg));
  const std::string m(msg.begin(), msg.end());
  for (const char* tag : {"<id>", "<text-EL>", "<text-EN>", "<text-RU>", "<text-FR>", "<backColor>"})
    EXPECT_NE(m.find(tag), std::string::npos) << tag;
}

TEST_P(Package, PointTableNamesAndAttributesAgree) {
  MarkersCommon mc = readMarkersCommon(file(11));
  ASSERT_TRUE(mc.ok) << "counts and sizes of markers_common.bin disagree";
  ASSERT_FALSE(mc.recs.empty());
  std::set<int32_t> uids;
  for (const MarkerRec& r : mc.recs) {
    // insert reports false in second when the uid is already there, so a duplicate is caught on
    // the spot. The finished set then serves to check the guides.
    EXPECT_TRUE(uids.insert(r.uid).second) << "uid " << r.uid << " twice";
    EXPECT_TRUE(r.enable);
    EXPECT_GE(r.importance, 1);
    EXPECT_LE(r.importance, 7);
    EXPECT_LE(r.stars, 5);
    EXPECT_TRUE(std::isfinite(r.lat) && std::isfinite(r.lon));
    EXPECT_TRUE(r.reserved.size() == 11) << r.uid;
  }
  for (const auto& [uid, texts] : mc.guides) {
    EXPECT_TRUE(uids.count(uid));
    EXPECT_EQ(texts.size(), 4u);
  }
  // Files 7 to 10 hold the names, one file per language. They repeat the uid of each point in the
  // order of the point table, so a name can be taken by position.
  for (int k = 7; k <= 10; ++k) {
    NamesFile n = readNames(file(k));
    ASSERT_TRUE(n.ok) << fileName(k);
    ASSERT_EQ(n.names.size(), mc.recs.size()) << fileName(k);
    for (size_t i = 0; i < n.names.size(); ++i) {
      EXPECT_EQ(n.names[i].first, mc.recs[i].uid);
      EXPECT_FALSE(n.names[i].second.empty());
    }
  }
  // File 2 has the attribute ids without names; files 3 to 6 add the names in one language each.
  // The id lists must be equal including their order, since a name belongs to the id at the same
  // position.
  AttributesFile common = readAttributes(file(2), false);
  ASSERT_TRUE(common.ok);
  for (int k = 3; k <= 6; ++k) {
    AttributesFile a = readAttributes(file(k), true);
    ASSERT_TRUE(a.ok) << fileName(k);
    EXPECT_EQ(a.ids, common.ids);
    for (const std::string& s : a.names) { EXPECT_FALSE(s.empty()); }
  }
}

TEST_P(Package, RecordsAndDescriptionsLieInsideTheirFiles) {
  MarkersCommon mc = readMarkersCommon(file(11));
  ASSERT_TRUE(mc.ok);
  RecordsFile rf = readRecords(file(12));
  ASSERT_TRUE(rf.ok) << "an offset of markers_Scommon.bin lies outside its file";
  ASSERT_EQ(rf.index.size(), mc.recs.size());
  AttributesFile att = readAttributes(file(2), false);
  // Collected from the language-independent attribute file, to check the ids that the records
  // below refer to.
  std::set<int> attIds(att.ids.begin(), att.ids.end());
  PhotoIndex photos = readPhotoIndex(file(17));
  ASSERT_TRUE(photos.ok);
  std::vector<DescFile> desc;
  // Descriptions come as one file per language, each with a text for every point and its own lists
  // of districts, prefectures and provinces.
  for (int k = 13; k <= 16; ++k) {
    desc.push_back(readDescriptions(file(k)));
    ASSERT_TRUE(desc.back().ok) << "an offset of " << fileName(k) << " lies outside its file";
    ASSERT_EQ(desc.back().texts.size(), mc.recs.size());
    EXPECT_FALSE(desc.back().districts.empty());
    EXPECT_FALSE(desc.back().prefectures.empty());
    EXPECT_FALSE(desc.back().provinces.empty());
  }
  int walks = 0;
  for (size_t i = 0; i < rf.records.size(); ++i) {
    const MarkerRec& m = mc.recs[i];
    EXPECT_EQ(rf.index[i].uid, m.uid);
    const std::vector<std::string>& f = rf.records[i].fields;
    ASSERT_GE(f.size(), 2u);
    // The photo count n fixes the place of everything after it: f[0] is a link or empty, then come
    // n photo codes, two id lists and the comments, n + 5 fields in total. With n = 2 the codes
    // are f[2] and f[3], the lists f[4] and f[5], and the comments f[6].
    const int n = std::stoi(f[1]);
    ASSERT_GE(n, 1) << "every point has a photo";
    ASSERT_EQ(f.size(), static_cast<size_t>(n) + 5) << m.uid;
    // A record may list more codes than the pack holds photos, but not fewer.
    EXPECT_GE(n, static_cast<int>(photos.entries[i].photos.size())) << "a code for every pack photo";
    for (int k = 0; k < n; ++k) {
      // The code ends at the first ^ and consists of three parts joined by hyphens.
      const std::string code = split(f[2 + k], '^')[0];
      EXPECT_EQ(split(code, '-').size(), 3u) << code;
    }
    if (!f[0].empty()) { EXPECT_NE(f[0].find("http"), std::string::npos); }
    std::vector<int> codes;
    for (int part : {n + 2, n + 3}) {
      if (f[part].empty()) continue;
      for (const std::string& s : split(f[part], ',')) {
        const int id = std::stoi(s);
        // The first list may hold known attribute ids only. The second may also hold the contact
        // codes 66 to 71, and its ids are collected because the descriptions carry one text for
        // each of them.
        EXPECT_TRUE(attIds.count(id) || (part == n + 3 && id >= 66 && id <= 71)) << "id " << id;
        if (part == n + 3) codes.push_back(id);
      }
    }
    // Contact codes after every coded attribute, so codes and texts pair by position.
    for (size_t k = 1; k < codes.size(); ++k) { EXPECT_LT(codes[k - 1], codes[k]); }
    const std::vector<std::string> comments = split(f[n + 4], '^');
    EXPECT_TRUE(comments.back().empty()) << "every comment ends with ^";
    // The last piece is the empty one behind the final ^, so the loop stops before it. Each
    // comment has four parts separated by ~.
    for (size_t k = 0; k + 1 < comments.size(); ++k) { EXPECT_EQ(split(comments[k], '~').size(), 4u) << comments[k]; }
    // Only a walk's route point has an own path, of three vertices or more, and its
    // linked points are points of the guide.
    if (m.isroute) {
      ++walks;
      EXPECT_GE(rf.records[i].pathPoints, 3) << m.uid;
      // The bound applies to the sum of the latitude and longitude differences, in degrees: a
      // vertex 0.02 north and 0.02 east passes with 0.04, one 0.03 away in both fails with 0.06.
      for (const auto& [lat, lon] : rf.records[i].path)
        EXPECT_LT(std::abs(lat - m.lat) + std::abs(lon - m.lon), 0.05f) << "a vertex far from the route point " << m.uid;
      for (int32_t uid : rf.records[i].linked)
        EXPECT_TRUE(std::any_of(rf.index.begin(), rf.index.end(), [uid](const RecordIndex& r) { return r.uid == uid; }))
            << "a linked point " << uid << " of " << m.uid << " is no point";
      EXPECT_FALSE(rf.records[i].linked.empty()) << m.uid;
    } else {
      EXPECT_LE(rf.records[i].pathPoints, 0) << m.uid;
    }
    for (const DescFile& d : desc) {
      EXPECT_EQ(d.texts[i].first, m.uid);
      const std::string& t = d.texts[i].second;
      // The description proper ends at the first bar; behind it come the texts for the codes of
      // the second id list, separated by ^. With the codes 3 and 66 the part after the bar must
      // split into two texts. A point without codes must have no bar.
      const size_t bar = t.find('|');
      EXPECT_GT(bar == std::string::npos ? t.size() : bar, 0u) << "a description for " << m.uid;
      if (codes.empty()) { EXPECT_EQ(bar, std::string::npos); }
      else { EXPECT_EQ(split(t.substr(bar + 1), '^').size(), codes.size()) << m.uid; }
      // The three area numbers of a point are zero-based indices into the lists of each language
      // file, so they have to be smaller than the shortest of those lists.
      EXPECT_LT(m.district, d.districts.size());
      EXPECT_LT(m.prefecture, d.prefectures.size());
      EXPECT_LT(m.province, d.provinces.size());
    }
  }
  // The sample island has one walk (the islet's trail); an extract without walk tags none.
  EXPECT_EQ(walks, GetParam() == "sample-package" ? 1 : 0);
}

TEST_P(Package, EveryPhotoDecodes) {
  MarkersCommon mc = readMarkersCommon(file(11));
  PhotoIndex idx = readPhotoIndex(file(17));
  ASSERT_TRUE(idx.ok);
  ASSERT_EQ(idx.count, static_cast<int32_t>(mc.recs.size()));
  ASSERT_EQ(idx.entries.size(), mc.recs.size());
  // Several points can share one photo file. Keeping the unpacked bytes by file number avoids
  // unpacking the same archive for each of them.
  std::map<int, Bytes> packs;
  size_t decoded = 0;
  for (size_t i = 0; i < idx.entries.size(); ++i) {
    const PhotoEntry& e = idx.entries[i];
    EXPECT_EQ(e.uid, mc.recs[i].uid);
    // Photo files are numbered 18 to 117. This is asserted first because the number is used right
    // away to fetch the file.
    ASSERT_GE(e.filenum, 18);
    ASSERT_LE(e.filenum, 117);
    if (!packs.count(e.filenum)) packs[e.filenum] = file(e.filenum);
    const Bytes& pack = packs[e.filenum];
    for (const auto& [size, offset] : e.photos) {
      ASSERT_GT(size, 0);
      ASSERT_GE(offset, 0);
      // Size and offset are signed. They are checked for their sign before the casts, since a
      // negative value would become a huge unsigned one, and the range is checked before a pointer
      // into the pack is formed.
      ASSERT_LE(static_cast<size_t>(offset) + static_cast<size_t>(size), pack.size()) << "photo of " << e.uid;
      EXPECT_TRUE(decodes(pack.data() + offset, static_cast<size_t>(size))) << "photo of " << e.uid;
      ++decoded;
    }
  }
  EXPECT_GE(decoded, mc.recs.size());
}

TEST_P(Package, MenuPackageParsesAndNamesOnlyWhatItHolds) {
  MenuPackage mp = readMenuPackage(file(118));
  ASSERT_TRUE(mp.ok) << "counts and sizes of mdata.bin disagree";
  for (const auto* section : {&mp.menu, &mp.markers})
    for (const auto& [name, data] : *section) {
      // Entries must be plain file names: a slash or two dots could lead out of the folder that
      // they are unpacked to.
      EXPECT_EQ(name.find('/'), std::string::npos) << name;
      EXPECT_EQ(name.find(".."), std::string::npos) << name;
      if (name.size() > 4 && name.substr(name.size() - 4) == ".png") {
        EXPECT_TRUE(decodes(data.data(), data.size())) << name;
      }
    }
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_buffer(mp.menuXml.data(), mp.menuXml.size())) << "menus.xml does not parse";
  MarkersCommon mc = readMarkersCommon(file(11));
  std::set<int> types;
  for (const MarkerRec& r : mc.recs) types.insert(r.type);
  int level1 = 0, withMarkers = 0;
  // Gathers each markerid found in the menus. It is compared with the types of the points in both
  // directions further down, so a new point type needs a menu entry and a menu entry needs points.
  std::set<int> menuTypes;
  for (pugi::xpath_node n : doc.select_nodes("//level1")) {
    ++level1;
    pugi::xml_node l1 = n.node();
    EXPECT_TRUE(l1.child("el") && l1.child("en") && l1.child("ru") && l1.child("fr"));
    std::string img = l1.child_value("img");
    EXPECT_TRUE(mp.menu.count(img)) << img;
    EXPECT_TRUE(mp.menu.count(l1.child_value("plt"))) << l1.child_value("plt");
    // Looks at the children and grandchildren of each element below level1, because img and
    // markerid occur at both depths. A picture named at either depth must be in the package.
    for (pugi::xml_node e = l1.first_child(); e; e = e.next_sibling())
      for (pugi::xml_node p = e.first_child(); p; p = p.next_sibling()) {
        const std::string nm = p.name();
        if (nm == "img") { EXPECT_TRUE(mp.menu.count(p.child_value())) << p.child_value(); }
        if (nm == "markerid") menuTypes.insert(std::stoi(p.child_value()));
        for (pugi::xml_node q = p.first_child(); q; q = q.next_sibling()) {
          const std::string qn = q.name();
          if (qn == "img") { EXPECT_TRUE(mp.menu.count(q.child_value())) << q.child_value(); }
          if (qn == "markerid") menuTypes.insert(std::stoi(q.child_value()));
        }
      }
    // An image name that contains "top" is accepted only if it is exactly top100.png.
    if (img.find("top") != std::string::npos) { EXPECT_EQ(img, "top100.png"); }
    withMarkers += l1.child("ct") ? 1 : 0;
  }
  EXPECT_GE(level1, 3);
  EXPECT_GE(withMarkers, 1);
  for (int t : menuTypes) {
    EXPECT_TRUE(types.count(t)) << "menu type " << t << " has no points";
    // Each type needs two marker pictures, one with an underscore in front: type 12 needs 12.png
    // and _12.png. Type 0 is checked separately below and needs no points.
    EXPECT_TRUE(mp.markers.count(std::to_string(t) + ".png") && mp.markers.count("_" + std::to_string(t) + ".png")) << t;
  }
  for (int t : types) { EXPECT_TRUE(menuTypes.count(t)) << "points of type " << t << " are in no menu"; }
  EXPECT_TRUE(mp.markers.count("0.png") && mp.markers.count("_0.png"));
  EXPECT_TRUE(doc.select_node("//custom/en"));
  pugi::xml_node app = doc.select_node("//application").node();
  ASSERT_TRUE(app);
  int keys = 0;
  // The counter advances together with the node, so keys ends up as the number of children of the
  // application element. Adding or removing a text in the menus means changing the expected number
  // below.
  for (pugi::xml_node k = app.first_child(); k; k = k.next_sibling(), ++keys)
    for (const char* l : {"el", "en", "ru", "fr"}) { EXPECT_TRUE(k.child(l)) << k.name() << " " << l; }
  EXPECT_EQ(keys, 175);
  EXPECT_STREQ(app.child("WELCOME").child_value("en"), "Welcome to Tarvolen");
  int tones = 0;
  for (pugi::xml_node t = doc.select_node("//tones").node().first_child(); t; t = t.next_sibling(), ++tones)
    EXPECT_EQ(split(t.child_value(), ',').size(), 2u);
  EXPECT_EQ(tones, 7);
  for (const char* f : {"DEFAULT_back.png", "MAIN_back.png", "slinks.bin"}) { EXPECT_TRUE(mp.menu.count(f)) << f; }
  for (const char* code : {"el", "en", "de", "fr"}) {
    const std::string name = std::string("ginfo_") + code + ".bin";
    ASSERT_TRUE(mp.menu.count(name)) << name;
    auto cats = readGeneralInfo(mp.menu[name]);
    ASSERT_TRUE(cats) << name;
    std::set<int> ids;
    for (const Category& c : *cats) ids.insert(c.id);
    // One-way check: the general information may describe more categories than the menus use, but
    // a type in the menus must not be missing from it.
    for (int t : menuTypes) { EXPECT_TRUE(ids.count(t)) << name << " lacks type " << t; }
  }
  // The file is a count followed by that many pairs of a uid and a string. The reads must stay in
  // this order because each moves the cursor on.
  Cursor sl(mp.menu["slinks.bin"]);
  std::set<int32_t> uids;
  for (const MarkerRec& r : mc.recs) uids.insert(r.uid);
  const int32_t links = sl.i32();
  // Testing ok() as well ends the loop when the data runs out, so a count that is too large cannot
  // keep it going.
  for (int32_t i = 0; i < links && sl.ok(); ++i) {
    EXPECT_TRUE(uids.count(sl.i32()));
    // rfind with position 0 can match only at the beginning, so this asks whether the address
    // starts with http.
    EXPECT_EQ(sl.str7().rfind("http", 0), 0u);
  }
  // The pairs must use up the file exactly; bytes left over fail just like missing ones.
  EXPECT_TRUE(sl.ok() && sl.atEnd());
}

// The page backgrounds lie behind a page's title bar and rows, which scroll over
// all of them: they carry no text or figure of their own, so every pixel row is one
// colour (a top-to-bottom gradient).
TEST_P(Package, PageBackgroundsAreGradientsWithoutText) {
  MenuPackage mp = readMenuPackage(file(118));
  ASSERT_TRUE(mp.ok);
  int backgrounds = 0;
  for (const auto& [name, data] : mp.menu) {
    // "_back.png" has nine characters. The length is tested first because substr would throw for a
    // start position beyond the end of a shorter name.
    if (name.size() < 9 || name.substr(name.size() - 9) != "_back.png") continue;
    ++backgrounds;
    plat::codec::Image img;
    ASSERT_TRUE(plat::codec::decodeImage(data.data(), data.size(), img, plat::codec::kLargestPicture)) << name;
    int worstRow = -1, worst = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 1; x < img.width; ++x)
        for (int c = 0; c < 3; ++c) {
          const size_t i = (static_cast<size_t>(y) * img.width + x) * 4 + c;
          // Each pixel is compared with the first one of its row, not with its neighbour, so a
          // slow drift across the row is caught too. A pixel takes four bytes, which makes i - 4 *
          // x the same colour channel at x = 0. Alpha is not compared.
          const int d = std::abs(img.rgba[i] - img.rgba[i - 4 * static_cast<size_t>(x)]);
          if (d > worst) {
            worst = d;
            worstRow = y;
          }
        }
    // A difference of 2 out of 255 in a channel is tolerated.
    EXPECT_LE(worst, 2) << name << ": row " << worstRow << " is not one colour";
  }
  EXPECT_GE(backgrounds, 3);  // the default and main pictures and at least one group's
}

// A point's page puts its online-photos and full-screen buttons over the bottom
// corners of the photo: the photos keep their texts (title, counter) off those
// corners, so the caption band's ends are its plain colour.
TEST_P(Package, PhotosKeepTheirTextsOffTheCornersUnderThePageButtons) {
  PhotoIndex idx = readPhotoIndex(file(17));
  ASSERT_TRUE(idx.ok);
  std::map<int, Bytes> packs;
  int checked = 0;
  for (const PhotoEntry& e : idx.entries) {
    // Enough photos have been looked at by then. The count is tested between points and not
    // between photos, so the photos of the last point can take it past 60.
    if (checked >= 60) break;
    if (!packs.count(e.filenum)) packs[e.filenum] = file(e.filenum);
    const Bytes& pack = packs[e.filenum];
    for (const auto& [size, offset] : e.photos) {
      plat::codec::Image img;
      if (offset < 0 || size <= 0 || static_cast<size_t>(offset) + static_cast<size_t>(size) > pack.size() ||
          !plat::codec::decodeImage(pack.data() + offset, static_cast<size_t>(size), img, plat::codec::kLargestPicture))
        continue;  // EveryPhotoDecodes reports those
      ++checked;
      // The band's rows but its edges, over the outer fifth of each side.
      for (const auto& [x0, x1] : {std::pair{0, img.width / 5}, std::pair{img.width - img.width / 5, img.width}}) {
        int lo = 255 * 3, hi = 0;
        // These are 36 rows: the lowest 40 without the last 4.
        for (int y = img.height - 40; y < img.height - 4; ++y)
          for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            // Brightness is the plain sum of red, green and blue, from 0 to 765. lo and hi start
            // at the opposite ends, so the first pixel sets both.
            lo = std::min(lo, p[0] + p[1] + p[2]);
            hi = std::max(hi, p[0] + p[1] + p[2]);
          }
        // A spread below 120 of 765 still counts as plain colour, which leaves room for
        // compression noise.
        EXPECT_LT(hi - lo, 120) << "photo of " << e.uid << ": text in its band between x " << x0 << " and " << x1;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

// The navigation bar draws an instruction and its distance one right after the
// other ("Turn left" + "92 m"), so every instruction text of every language ends
// with the one space between them.
TEST_P(Package, InstructionTextsEndWithTheSpaceBeforeTheDistance) {
  MenuPackage mp = readMenuPackage(file(118));
  ASSERT_TRUE(mp.ok);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_buffer(mp.menuXml.data(), mp.menuXml.size()));
  const pugi::xml_node app = doc.select_node("//application").node();
  ASSERT_TRUE(app);
  for (const char* key :
       {"NSTRAIGHT", "NSMALLLEFT", "NSMALLRIGHT", "NSLEFT", "NSRIGHT", "NLEFT", "NRIGHT", "NCYCLE", "NEND"})
    for (const char* lang : {"el", "en", "ru", "fr"}) {
      // pugixml gives an empty string for a missing key or language. The length check below
      // therefore reports a missing text, and it also has to come first because the last line
      // reads the second character from the end.
      const std::string text = app.child(key).child_value(lang);
      SCOPED_TRACE(std::string(key) + " " + lang + ": \"" + text + "\"");
      ASSERT_GE(text.size(), 2u);
      EXPECT_EQ(text.back(), ' ');
      // Together with the line above this demands exactly one space: "Turn left " passes, while
      // the same text with two spaces fails.
      EXPECT_NE(text[text.size() - 2], ' ');
    }
}

TEST_P(Package, RoadGraphIsConsistent) {
  RoadFiles r = readRoads(file(119), file(120), file(121));
  ASSERT_TRUE(r.ok) << "counts and sizes of the road files disagree";
  // The crossings are keyed by node id and cannot show that an id came twice in the file, so the
  // reader reports that separately.
  EXPECT_FALSE(r.duplicateCrossing);
  const int32_t n = static_cast<int32_t>(r.nodes.size());
  EXPECT_GE(n, 151);
  for (const auto& [lat, lon] : r.nodes) { EXPECT_TRUE(std::isfinite(lat) && std::isfinite(lon)); }
  ASSERT_FALSE(r.ways.empty());
  // Crossings: nodes on two or more ways, at either end of a way, or twice in one way.
  std::map<int32_t, int> waysThrough;
  std::set<int32_t> expected;
  for (const RoadFiles::Way& w : r.ways) {
    ASSERT_GE(w.nodes.size(), 2u);
    EXPECT_NE(w.type, 0);
    std::set<int32_t> seen;
    for (size_t i = 0; i < w.nodes.size(); ++i) {
      const int32_t id = w.nodes[i];
      ASSERT_TRUE(id >= 0 && id < n) << "way node " << id << " out of range";
      if (i > 0) { EXPECT_NE(id, w.nodes[i - 1]) << "repeated node"; }
      // insert fails on the second visit within the same way. In the closed ring {7,8,9,7} this
      // makes node 7 a crossing.
      if (!seen.insert(id).second) expected.insert(id);
    }
    for (int32_t id : seen)
      if (++waysThrough[id] >= 2) expected.insert(id);
    expected.insert(w.nodes.front());
    expected.insert(w.nodes.back());
    // A way whose type lacks bit 1 must not be one-way.
    if (!(w.type & 1)) { EXPECT_FALSE(w.oneway); }
  }
  for (int32_t ri : r.roundabouts) { EXPECT_TRUE(ri >= 0 && ri < static_cast<int32_t>(r.ways.size())); }
  std::set<int32_t> actual;
  for (const auto& [id, edges] : r.crossings) {
    actual.insert(id);
    ASSERT_TRUE(id >= 0 && id < n);
    for (const RoadFiles::Edge& e : edges) {
      ASSERT_TRUE(e.to >= 0 && e.to < n);
      ASSERT_TRUE(e.way >= 0 && e.way < static_cast<int32_t>(r.ways.size()));
      EXPECT_TRUE(std::isfinite(e.distance) && e.distance >= 0);
      const auto& wn = r.ways[static_cast<size_t>(e.way)].nodes;
      // An edge has to run along the way it names, so both its crossing and its target must be
      // among that way's nodes.
      EXPECT_NE(std::find(wn.begin(), wn.end(), id), wn.end());
      EXPECT_NE(std::find(wn.begin(), wn.end(), e.to), wn.end());
    }
  }
  // Comparing the whole sets finds a crossing that is missing from the file as well as one that
  // should not be there.
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(expected.count(0), 0u) << "node 0 stands for none and must not be a crossing";
}

TEST_P(Package, EveryTileDecodes) {
  Bytes map;
  ASSERT_TRUE(readBytes(data_ / "map.bin", map));
  const std::string bytes(map.begin(), map.end());
  std::vector<tvtest::PackageTile> tiles;
  std::string why;
  ASSERT_TRUE(tvtest::readPackage(bytes, tiles, why)) << "map.bin: " << why;
  std::set<int> zooms;
  for (const tvtest::PackageTile& t : tiles) {
    plat::codec::Image img;
    EXPECT_TRUE(tvtest::decodeTile(bytes, t, img)) << t.z << "/" << t.x << "/" << t.y;
    EXPECT_EQ(img.width, 256);
    EXPECT_EQ(img.height, 256);
    zooms.insert(t.z);
  }
  // A package without tiles is accepted. As soon as there are tiles, each zoom from 7 to 18 must
  // occur at least once.
  if (!tiles.empty()) {
    // Zooms 7 to 16 over the region, 17 and 18 inside the town boxes.
    std::set<int> expected;
    for (int z = 7; z <= 18; ++z) expected.insert(z);
    EXPECT_EQ(zooms, expected);
  }
  size_t folderTiles = 0;
  // Without a tiles folder the count stays 0 and matches only an empty map.bin. Each regular file
  // in the folder counts as a tile, so a stray file there would break the equality at the end.
  if (fs::exists(dir_ / "tiles"))
    for (const auto& e : fs::recursive_directory_iterator(dir_ / "tiles"))
      if (e.is_regular_file()) {
        ++folderTiles;
        Bytes t;
        ASSERT_TRUE(readBytes(e.path(), t));
        EXPECT_TRUE(decodes(t.data(), t.size())) << e.path();
      }
  EXPECT_EQ(folderTiles, tiles.size());
}

}  // namespace packtest
