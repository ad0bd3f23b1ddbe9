// ctest-label: texts
// The menu package, the category menu tree and the marker types.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "guide_fixture.h"
#include "platform/codec/image.h"
#include "platform/device/prefs.h"
#include "startup/intro.h"
#include "state/lang.h"
#include "startup/language_state.h"
#include "startup/data/mh_startup.h"

namespace {

namespace fs = std::filesystem;
using fixture::Bytes;
using fixture::MarkerRec;

// A PNG of `width` x 1 pixels: the width tells which file a texture came from.
std::vector<uint8_t> png(int width) {
  // The height is fixed at 1 and every byte of every pixel is 200, so only the width tells two
  // pictures apart.
  plat::codec::Image img;
  img.width = width;
  img.height = 1;
  img.rgba.assign(static_cast<size_t>(width) * 4, 200);
  std::vector<uint8_t> out;
  plat::codec::encodePng(img, out);
  return out;
}

// A null handle gives -1, which no real picture has, so a texture that failed to load shows up as
// a wrong number instead of a null access.
int width(const plat::Handle<plat::Texture2D>& t) { return t ? t->width() : -1; }

// Each test writes its points and a menus.xml, calls intro::readMenu and then checks the static
// tree (ls) and type list (mo) of intro. The points have to be read first, because a menu entry
// gets a type only when there are points for it.
class Menu : public fixture::GuideTest {
 protected:
  // Points: 1 and 2 of type 7 (new), 3 of type 12, 4 of type 5 (new).
  void points() {
    std::vector<MarkerRec> recs(4);
    int types[] = {7, 7, 12, 5};
    for (int i = 0; i < 4; ++i) {
      recs[i].uid = i + 1;
      recs[i].type = types[i];
    }
    // These are uids, not types. Point 3 is left out, so type 12 has points but no new ones, while
    // type 7 has two and type 5 has one.
    std::vector<int> latest = {1, 2, 4};
    put("markers_common.bin", fixture::markersFile(recs, &latest));
    intro::readMarkCommon();
  }
  void icon(const std::string& name, int width) { fixture::writeFile(path("_mdata/markers/" + name), png(width)); }
  // Replaces the whole file, so a test can call it again before another readMenu to try a second
  // menu.
  void menu(const std::string& body) {
    putText("_mdata/menus.xml", "<?xml version=\"1.0\"?>\n<menus>" + body + "</menus>");
  }
  // mhash1 maps a type id to its position in mo. The result points into mo, so look it up again
  // after another readMenu.
  static const intro::mObject* type(int id) {
    auto it = intro::mhash1.find(id);
    return it == intro::mhash1.end() ? nullptr : &intro::mo[it->second];
  }
};

TEST_F(Menu, MarkerIdsCreateShareAndReferTypes) {
  points();
  icon("0.png", 1);
  icon("_0.png", 2);
  icon("7.png", 8);
  icon("_7.png", 9);
  icon("12.png", 13);
  icon("_12.png", 14);
  // There is no 40.png, and no icon at all for 30 or 41, so whatever those types show beyond this
  // file must come from type 7.
  icon("_40.png", 42);
  icon("5.png", 6);
  icon("_5.png", 7);
  menu("<custom><en>My  own-pins</en></custom>"
       "<level1><en>Old-Town  Beach</en><plt>old.png</plt><markerid>12</markerid><img>a.png</img></level1>"
       "<level1><en>Food</en><ct>1</ct><img>food.png</img>"
       "  <list><sub/><en>Taverns</en><markerid>12|7</markerid><img>t.png</img></list>"
       "  <list><sub/><en>Cafes</en><markerid>30|7</markerid><latlon> 38.25, 24.5 </latlon><img>c.png</img>"
       "    <items><sub/><en>Bars</en><markerid>7</markerid><img>b.png</img></items></list>"
       "</level1>"
       "<level1><en>Refer</en><markerid>40|7</markerid><img>r.png</img></level1>"
       "<level1><en>Refer2</en><markerid>41|7</markerid><img>r2.png</img></level1>"
       "<level1><en>Nothing</en><markerid>99|98</markerid><img>n.png</img></level1>"
       "<level1><en>Zero</en><markerid>0</markerid><img>z.png</img></level1>"
       "<level1><en>Five</en><markerid>5</markerid><img>f.png</img></level1>");
  intro::readMenu();

  ASSERT_EQ(intro::ls.size(), 7u);
  // The hyphen and the double space each turn into one line break. The own-pins name below has
  // both as well and keeps them.
  EXPECT_EQ(intro::ls[0].levelName[1], "Old\nTown\nBeach");
  EXPECT_EQ(intro::ls[0].levelPlat, "file:///" + intro::dataPath + "_mdata/menu/old.png");
  EXPECT_EQ(intro::ls[0].levelTex, "file:///" + intro::dataPath + "_mdata/menu/a.png");

  // Types in order of creation: own pins, 12, 30 (icons of 7), 7, 40, 41, 5.
  std::vector<int> ids;
  for (const auto& m : intro::mo) ids.push_back(m.id);
  EXPECT_EQ(ids, std::vector<int>({0, 12, 30, 7, 40, 41, 5}));
  // uid is the position in mo, not the marker id: type 12 has uid 1 here.
  for (size_t u = 0; u < intro::mo.size(); ++u) EXPECT_EQ(intro::mo[u].uid, static_cast<int>(u));
  EXPECT_EQ(intro::mo[0].markername[1], "My  own-pins");  // taken unchanged
  // The custom block gives only a name, so the own-pins type falls back to the default background.
  // Type 12 takes the plt of the entry that created it.
  EXPECT_EQ(intro::mo[0].plt, "file:///" + intro::dataPath + "_mdata/menu/DEFAULT_back.png");
  EXPECT_EQ(width(type(12)->tex), 13);
  EXPECT_EQ(type(12)->plt, "file:///" + intro::dataPath + "_mdata/menu/old.png");
  // "12|7" found type 12 and created nothing; "30|7" loaded the icons of 7.
  EXPECT_EQ(type(30)->refid, 7);
  // No 30.png was written, so widths 8 and 9 can only be 7.png and _7.png.
  EXPECT_EQ(width(type(30)->tex), 8);
  EXPECT_EQ(width(type(30)->stex), 9);
  EXPECT_EQ(type(30)->markername[1], "Cafes");
  // The blanks around both numbers of the latlon text do no harm.
  EXPECT_FLOAT_EQ(type(30)->lat, 38.25f);
  EXPECT_FLOAT_EQ(type(30)->lon, 24.5f);
  // "40|7" shares the icon of 7 and has a small icon of its own; "41|7" shares both.
  EXPECT_TRUE(type(40)->tex == type(30)->tex);
  EXPECT_EQ(width(type(40)->stex), 42);
  // The handles themselves are compared, not the widths: the later types hold the same texture,
  // not a second copy loaded from the same file.
  EXPECT_TRUE(type(41)->tex == type(30)->tex);
  EXPECT_TRUE(type(41)->stex == type(30)->stex);
  // Type 30 was the first to borrow from 7 and carries refid 7. Type 40 names 7 too, but takes the
  // textures already loaded and stays at 0.
  EXPECT_EQ(type(40)->refid, 0);
  // A type without points and without a referenced type with points: the entry keeps
  // its marker, no type is made, and the next new type takes its name slot.
  EXPECT_TRUE(intro::ls[4].levelHasMarker);
  EXPECT_EQ(intro::ls[4].mid, 99);
  EXPECT_EQ(type(99), nullptr);
  // Type 5 is the seventh type made, hence uid 6. The refused 99 used up no number.
  EXPECT_EQ(type(5)->uid, 6);
  EXPECT_EQ(type(5)->markername[1], "Five");
  EXPECT_TRUE(type(5)->present);
  EXPECT_TRUE(type(5)->filter);
  EXPECT_EQ(width(type(5)->tex), 6);
  // "0" is the own-pins type.
  EXPECT_EQ(intro::mo[0].markername[1], "My  own-pins");
  EXPECT_EQ(width(intro::mo[0].tex), 1);

  // The filter entry lists the types of its entries; its own picture is missing.
  EXPECT_TRUE(intro::ls[1].hasct);
  // A pair such as "30|7" adds only its first id. The 7 in this list comes from the Bars entry one
  // level further down.
  EXPECT_EQ(intro::ls[1].ct, std::vector<int>({12, 30, 7}));
  EXPECT_EQ(intro::fco, 3);
  EXPECT_EQ(intro::filt.size(), 3u);
  EXPECT_FALSE(intro::ls[1].tex);
  ASSERT_EQ(intro::ls[1].lsB.size(), 2u);
  EXPECT_EQ(intro::ls[1].lsB[1].lsC.size(), 1u);
  EXPECT_EQ(intro::ls[1].lsB[1].lsC[0].levelName[1], "Bars");
  EXPECT_FLOAT_EQ(intro::ls[1].lsB[1].lat, 38.25f);
  // Follows the points, not the menu: their types 7, 7, 12, 5 with the repeat dropped.
  EXPECT_EQ(intro::idtable, std::vector<int>({7, 12, 5}));
  // Type 7 is listed once although several entries refer to it. 98, which has no points, is not
  // listed.
  EXPECT_EQ(intro::reftable, std::vector<int>({7}));
}

// The order of the tags inside an entry matters. A type given before ct stays out of the entry's
// own filter list, a type given after it goes in, and ct has to be exactly "1": with a leading
// blank the entry is no filter.
TEST_F(Menu, FilterEntriesAndTheirOwnType) {
  points();
  fixture::writeFile(path("_mdata/menu/f.png"), png(5));
  menu("<level1><en>Own type before ct</en><markerid>7</markerid><ct>1</ct><img>f.png</img>"
       "  <list><sub/><en>L2</en><markerid>12</markerid><img>x.png</img>"
       "    <items><sub/><en>L3</en><markerid>5</markerid><img>y.png</img></items></list></level1>"
       "<level1><en>ct first</en><ct>1</ct><markerid>12</markerid><img>g.png</img></level1>"
       "<level1><en>ct with a blank</en><ct> 1</ct><markerid>5</markerid><img>h.png</img></level1>");
  intro::readMenu();
  EXPECT_EQ(intro::ls[0].ct, std::vector<int>({12, 5}));
  EXPECT_EQ(width(intro::ls[0].tex), 5);  // the filter picture is loaded
  EXPECT_EQ(intro::ls[1].ct, std::vector<int>({12}));
  EXPECT_FALSE(intro::ls[2].hasct);
  // The lengths of both lists added up, 2 + 1. Type 12 is in both and counts twice.
  EXPECT_EQ(intro::fco, 3);
}

TEST_F(Menu, NewPointsAreCountedOncePerEntry) {
  points();  // new: two of type 7, one of type 5
  menu("<level1><en>A</en><img>a.png</img>"
       "  <list><sub/><en>B</en><img>b.png</img>"
       "    <items><sub/><en>C</en><markerid>7</markerid><img>c.png</img></items></list></level1>"
       "<level1><en>D</en><img>d.png</img>"
       "  <list><sub/><en>E</en><markerid>5</markerid><img>e.png</img>"
       "    <items><sub/><en>F</en><markerid>7</markerid><img>f.png</img></items></list></level1>"
       "<level1><en>G</en><markerid>7</markerid><img>g.png</img>"
       "  <list><sub/><en>H</en><markerid>5</markerid><img>h.png</img></list></level1>");
  intro::readMenu();
  // A has no type and takes the 2 new points of C. B shows the same 2, but they are not added
  // again, which would give 4.
  EXPECT_EQ(intro::ls[0].NEW, 2);
  EXPECT_EQ(intro::ls[0].lsB[0].NEW, 2);
  EXPECT_EQ(intro::ls[0].lsB[0].lsC[0].NEW, 2);
  // D has no type either, so it adds the 1 of E and the 2 of F.
  EXPECT_EQ(intro::ls[1].NEW, 3);
  // E has a type of its own and stays at 1, although F below it has 2.
  EXPECT_EQ(intro::ls[1].lsB[0].NEW, 1);
  EXPECT_EQ(intro::ls[1].lsB[0].lsC[0].NEW, 2);
  EXPECT_EQ(intro::ls[2].NEW, 2);  // an entry with a type keeps its own count
}

TEST_F(Menu, EntriesCountedNotNested) {
  points();
  // The first level1 has no "img": the second one's properties land on the same
  // entry, and the last entry keeps empty names.
  menu("<level1><en>First</en></level1><level1><el>Δεύτερο</el><img>b.png</img></level1>"
       "<level1><en>Third-one</en><img>c.png</img></level1>");
  intro::readMenu();
  // Three level1 tags make three entries, but filling moves on to the next entry only at an img.
  // With two img tags, entries 0 and 1 are filled and entry 2 stays blank.
  ASSERT_EQ(intro::ls.size(), 3u);
  EXPECT_EQ(intro::ls[0].levelName[1], "First");
  // Slot 0 holds the Greek name and slot 1 the English one.
  EXPECT_EQ(intro::ls[0].levelName[0], "Δεύτερο");
  EXPECT_EQ(intro::ls[1].levelName[1], "Third\none");
  EXPECT_EQ(intro::ls[2].levelName[1], "");
}

TEST_F(Menu, MaxMenuNeverShrinks) {
  points();
  std::string big;
  for (int i = 0; i < 5; ++i) big += "<level1><en>E" + std::to_string(i) + "</en><img>e.png</img></level1>";
  big += "<level1><en>Many</en><img>m.png</img><l>";
  // One enclosing element holds all eight: second-level entries are counted by their sub tags, not
  // by the element around them.
  for (int i = 0; i < 8; ++i) big += "<sub/><en>S</en><img>s.png</img>";
  big += "</l></level1>";
  menu(big);
  intro::readMenu();
  ASSERT_EQ(intro::ls[5].lsB.size(), 8u);
  EXPECT_EQ(intro::maxMenu, 8);  // the longest list of any level
  menu("<level1><en>Only</en><img>o.png</img></level1>");
  intro::readMenu();
  EXPECT_EQ(intro::ls.size(), 1u);
  // The second menu has a single entry, yet the 8 of the first one stays, and menuTex keeps a slot
  // for each.
  EXPECT_EQ(intro::maxMenu, 8);
  EXPECT_EQ(intro::menuTex.size(), 8u);
  // The test writes no pictures, but each slot still holds a texture one pixel wide, not a null
  // handle.
  for (const auto& t : intro::menuTex) EXPECT_EQ(width(t), 1);
}

TEST_F(Menu, WithoutAMenuFileTheTreeIsEmpty) {
  points();
  // A good menu is read first so that there is a tree and a type list to clear. Otherwise the
  // empty checks below would prove nothing.
  menu("<level1><en>A</en><img>a.png</img></level1>");
  intro::readMenu();
  ASSERT_EQ(intro::ls.size(), 1u);
  lang::OK = "Greek OK";
  putText("_mdata/menus.xml", "<menus><level1><en>broken");
  intro::readMenu();
  EXPECT_TRUE(intro::ls.empty());
  // Even the own-pins type is gone, while idtable below is still filled because it comes from the
  // points.
  EXPECT_TRUE(intro::mo.empty());
  EXPECT_TRUE(intro::mhash1.empty());
  EXPECT_EQ(intro::idtable, std::vector<int>({7, 12, 5}));
  EXPECT_EQ(lang::OK, "Greek OK");
}

// One changed byte in the unpacked menu file: the file is unpacked again from its
// package and read, so the map keeps its points. When the package's own copy does
// not parse either, the package counts as not installed (the start screen offers to
// download it again).
TEST_F(Menu, AMenuFileThatDoesNotParseIsUnpackedAgainFromItsPackage) {
  points();
  // Kept as one exact string, because the repaired file is compared with it byte by byte.
  const std::string good =
      "<?xml version=\"1.0\"?>\n<menus><level1><en>A</en><markerid>7</markerid><img>a.png</img></level1>"
      "<level1><en>B</en><markerid>12</markerid><img>b.png</img></level1></menus>\n";
  put("mdata.bin", fixture::package(good, {}, {}));
  // `at` counts from the start of the first match of `find`. In "</menus>" offset 3 is the "e", so
  // the tag becomes "</mxnus>"; in "<en>" offset 3 is the closing bracket.
  const struct {
    const char* name;
    const char* find;
    size_t at;
    char to;
  } cases[] = {{"an element's name", "<level1", 2, '\x01'},
               {"a closing tag", "</menus>", 3, 'x'},
               {"an opening tag's end", "<en>", 3, '\x01'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string damaged = good;
    damaged[damaged.find(c.find) + c.at] = c.to;
    putText("_mdata/menus.xml", damaged);
    intro::bins[118] = true;
    intro::readMenu();
    EXPECT_EQ(intro::ls.size(), 2u);
    EXPECT_TRUE(type(7));
    EXPECT_TRUE(type(12));
    const std::vector<uint8_t> now = fixture::readFile(path("_mdata/menus.xml"));
    // The file on disk is replaced too, not just the tree in memory, so the next read finds a good
    // file.
    EXPECT_EQ(std::string(now.begin(), now.end()), good);
    EXPECT_TRUE(intro::bins[118]);
  }
  // The package's own menu file damaged too.
  std::string damaged = good;
  damaged[damaged.find("</menus>") + 3] = 'x';
  put("mdata.bin", fixture::package(damaged, {}, {}));
  // The unpacked copy is damaged as well, since it is a copy that does not parse that sends
  // readMenu to the package.
  putText("_mdata/menus.xml", damaged);
  intro::bins[118] = true;
  // Both flags are set beforehand, so finding them false afterwards shows that readMenu cleared
  // them.
  intro::dataExists = true;
  intro::readMenu();
  EXPECT_TRUE(intro::ls.empty());
  EXPECT_FALSE(intro::bins[118]);
  EXPECT_FALSE(intro::dataExists);
}

TEST_F(Menu, ReadsTextsCategoriesAndLinksOfThePackage) {
  points();
  put("_mdata/menu/ginfo_en.bin", Bytes().i32(1).u8(3).str32("Beaches").str32("Sand"));
  // One record, for the point with uid 3. Uids start at 1 here, so its link is expected in
  // markers[2].
  put("_mdata/menu/slinks.bin", Bytes().i32(1).i32(3).str7("https://x.example"));
  menu("<application><NEARME><en>Near me</en></NEARME></application>");
  intro::readMenu();
  EXPECT_EQ(lang::NEARME, "Near me");
  // The item list gets the new text as well, not only the single field.
  EXPECT_EQ(lang::items[1], "Near me");
  ASSERT_EQ(intro::category.size(), 1u);
  EXPECT_EQ(intro::markers[2].sLinks, std::vector<std::string>({"https://x.example"}));
}

TEST_F(Menu, FiltersFromThePreferences) {
  points();
  menu("<level1><en>A</en><markerid>7</markerid><img>a.png</img></level1>"
       "<level1><en>B</en><markerid>12</markerid><img>b.png</img></level1>");
  // The number in the key is the position in mo, not the marker id: 0 is own pins, 1 is type 7 and
  // 2 is type 12. Types without a stored key come up switched on.
  plat::Prefs::setInt("flt1", 0);
  intro::readMenu();  // the flags come back as soon as the types exist
  EXPECT_TRUE(intro::mo[0].filter);
  EXPECT_FALSE(intro::mo[1].filter);
  EXPECT_TRUE(intro::mo[2].filter);
  // Changed in memory only, so readFilters has to put the stored 0 back.
  intro::mo[1].filter = true;
  mh::readFilters();
  EXPECT_FALSE(intro::mo[1].filter);
  intro::mo[2].filter = false;
  mh::storeFilters();
  // The default of -1 tells a missing key from a stored 0. flt0 had no key before, so storeFilters
  // writes the types that are on as well.
  EXPECT_EQ(plat::Prefs::getInt("flt0", -1), 1);
  EXPECT_EQ(plat::Prefs::getInt("flt2", -1), 0);

  intro::markers[0].heart = true;
  // Left over from the point with uid 2, which has no heart now. Its key is removed, not set to 0,
  // while markers[0] (uid 1) gets f1.
  plat::Prefs::setInt("f2", 1);
  mh::storeHeartAndPoints2();
  EXPECT_EQ(plat::Prefs::getInt("f1"), 1);
  EXPECT_FALSE(plat::Prefs::hasKey("f2"));
}

// ---- the menu package ---------------------------------------------------------

using fixture::package;

// These tests call intro::extractmData directly and judge it mainly by the files it leaves in the
// data folder.
class MenuPackage : public fixture::GuideTest {
 protected:
  std::string read(const std::string& rel) {
    auto bytes = fixture::readFile(path(rel));
    return std::string(bytes.begin(), bytes.end());
  }
  // Every file of the data folder.
  std::vector<std::string> filesUnder() {
    // Lists files only, so empty folders do not show up. The result is sorted because directory
    // iteration has no fixed order and the checks compare whole lists.
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root_))
      if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root_).string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(MenuPackage, UnpacksMenuFilePicturesAndIcons) {
  std::string back(reinterpret_cast<const char*>(png(3).data()), png(3).size());
  // _7.png has no contents on purpose: a length of zero is valid and still has to create the file.
  put("mdata.bin", package("<menus/>", {{"DEFAULT_back.png", back}, {"ginfo_en.bin", "xyz"}},
                           {{"7.png", "icon7"}, {"_7.png", ""}}));
  intro::extractmData(false, false);
  EXPECT_EQ(read("_mdata/menus.xml"), "<menus/>");
  EXPECT_EQ(read("_mdata/menu/ginfo_en.bin"), "xyz");
  EXPECT_EQ(read("_mdata/markers/7.png"), "icon7");
  EXPECT_TRUE(fs::exists(path("_mdata/markers/_7.png")));
  EXPECT_TRUE(intro::bar.empty());
  // Width 3 is the DEFAULT_back.png packed above.
  EXPECT_EQ(width(intro::bim), 3);  // the start-screen background
  EXPECT_TRUE(gui1Shared::bimLoaded);

  // Without force, files present are kept; with force every file is written again.
  putText("_mdata/menu/ginfo_en.bin", "local");
  putText("_mdata/menus.xml", "<local/>");
  intro::extractmData(false, false);
  EXPECT_EQ(read("_mdata/menu/ginfo_en.bin"), "local");
  EXPECT_EQ(read("_mdata/menus.xml"), "<local/>");
  intro::extractmData(true, false);
  EXPECT_EQ(read("_mdata/menu/ginfo_en.bin"), "xyz");
  EXPECT_EQ(read("_mdata/menus.xml"), "<menus/>");
}

TEST_F(MenuPackage, EmptySections) {
  put("mdata.bin", package("<m/>", {}, {{"3.png", "three"}}));
  intro::extractmData(true, false);
  EXPECT_EQ(read("_mdata/markers/3.png"), "three");  // nMarker right behind nMenu
  fs::remove_all(path("_mdata"));
  put("mdata.bin", package("<m/>", {}, {}));
  intro::extractmData(true, false);
  EXPECT_EQ(filesUnder(), std::vector<std::string>({"_mdata/menus.xml", "mdata.bin"}));
  EXPECT_FALSE(intro::bim);
  EXPECT_FALSE(gui1Shared::bimLoaded);
}

TEST_F(MenuPackage, RefusesNamesOutsideItsFoldersAndBadLengths) {
  // The last name is built with an explicit length, because the constructor would otherwise stop
  // at the zero byte and leave a harmless "nul".
  const std::vector<std::string> badNames = {"../escape.png", "a/b.png", "..", ".", "x\\y.png", "",
                                             "/etc/passwd", "a/../b.png", std::string("nul\0x", 5)};
  for (const std::string& name : badNames) {
    SCOPED_TRACE(name);
    fs::remove_all(path("_mdata"));
    // The good picture stands before the bad name. The folder must still end up with nothing but
    // the package, so every name has to be checked before the first file is written.
    put("mdata.bin", package("<m/>", {{"fine.png", "1"}, {name, "evil"}}, {}));
    intro::extractmData(true, false);
    EXPECT_EQ(filesUnder(), std::vector<std::string>({"mdata.bin"}));
  }
  // Dots inside a bare name are a name like any other.
  for (const std::string& name : {std::string("ok..png"), std::string("..hidden.png"),
                                  std::string("a...png"), std::string(".x.png")}) {
    SCOPED_TRACE(name);
    fs::remove_all(path("_mdata"));
    put("mdata.bin", package("<m/>", {{"fine.png", "1"}, {name, "kept"}}, {}));
    intro::extractmData(true, false);
    EXPECT_EQ(read("_mdata/menu/" + name), "kept");
    EXPECT_EQ(read("_mdata/menu/fine.png"), "1");
  }
  // Lengths past the end of the file, negative or huge, and cut copies.
  Bytes good = package("<menus/>", {{"a.png", "aaaa"}}, {{"1.png", "1111"}});
  std::vector<std::vector<uint8_t>> bad;
  // Cuts of 0, 7, 14 and so on bytes, each shorter than the whole, so no complete package gets
  // into the list.
  for (size_t cut = 0; cut < good.size(); cut += 7)
    bad.emplace_back(good.data().begin(), good.data().begin() + static_cast<long>(cut));
  // With 4-byte lengths these are the size of the menu file (0), the number of pictures after its
  // 8 bytes (12), the length of the name "a.png" (16) and, 4 + 5 bytes later, the length of its
  // contents (25).
  for (size_t offset : {size_t(0), size_t(12), size_t(16), size_t(25)}) {
    // 1000 looks reasonable by itself but is more than this small package holds, so a check for
    // negative or huge values alone would not catch it.
    for (int32_t v : {int32_t(-1), int32_t(0x7FFFFFFF), int32_t(1000)}) {
      std::vector<uint8_t> b = good.data();
      // Copied bytewise because an offset such as 25 is not aligned for an int32_t.
      std::memcpy(&b[offset], &v, 4);
      bad.push_back(b);
    }
  }
  for (const auto& bytes : bad) {
    // Clears what an earlier round may have left, so a file found below was written by this one.
    fs::remove_all(path("_mdata"));
    fixture::writeFile(path("mdata.bin"), bytes);
    // Set again in each round, because the previous one has just cleared it.
    intro::bins[118] = true;
    intro::extractmData(true, false);
    EXPECT_FALSE(fs::exists(path("_mdata/menus.xml")));
    EXPECT_FALSE(fs::exists(path("_mdata/menu/a.png")));
    EXPECT_FALSE(intro::bins[118]);
  }
}

}  // namespace
