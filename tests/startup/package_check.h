// Loads a built guide package through the start-up readers and checks the store
// against the counts the package's files declare, read here independently.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "guide_fixture.h"
#include "support/package_install.h"
#include "startup/intro.h"
#include "state/lang.h"
#include "startup/language_state.h"

namespace packagecheck {

using tvtest::int32At;

// A menu name as the menu shows it: words on lines of their own.
inline std::string menuName(std::string s) {
  // Hyphens turn into spaces first, so the loop below treats both alike: "Old-Town Hall" becomes
  // three lines, "Old", "Town" and "Hall".
  for (char& c : s)
    if (c == '-') c = ' ';
  std::string out;
  for (char c : s) {
    // A run of separators gives one line break, so "A - B" is "A\nB" and not "A\n\n\nB". A
    // separator at the very start still gives a break, because out is empty then.
    if (c == ' ' && !out.empty() && out.back() == '\n') continue;
    out += c == ' ' ? '\n' : c;
  }
  return out;
}

// A test calls load() first, because the checks compare the global store in intro, which load()
// fills, with the installed files. checkSecondRead() reads everything again, so it needs a store
// that is already filled.
class PackageTest : public fixture::GuideTest {
 protected:
  // Installs the package and reads the whole guide; false (test skipped) without it.
  bool load(const std::string& package) {
    // Tested before anything is installed, so a package that was not built leaves the folder and
    // the store untouched and the caller can skip.
    if (!std::filesystem::is_regular_file(package + "/data/crc.bin")) return false;
    std::string error;
    EXPECT_TRUE(tvtest::installPackage(package, root_, &error)) << error;
    // The language flags are global and may still be set by an earlier test in the same process.
    gui1Shared::la = {};
    intro::checkMapExists();
    // An ASSERT macro returns without a value and would not compile in a method returning bool, so
    // reading goes on even when this fails.
    EXPECT_TRUE(intro::dataExists);
    intro::extractmData(true, false);
    intro::prepareData(false);
    return true;
  }

  void checkStore() {
    // The expected counts come straight from the int32 values at fixed byte offsets in each file,
    // not through the readers under test.
    const std::string& d = intro::dataPath;
    // Point table, names, attributes, indexes.
    const int32_t points = int32At(d + "markers_common.bin", 0);
    // Without this, an empty store and a file declaring 0 points would agree and the comparisons
    // below would prove nothing.
    ASSERT_GT(points, 0);
    EXPECT_EQ(static_cast<int32_t>(intro::markers.size()), points);
    // A map holds each key once, so a size equal to the point count also shows that no two points
    // share a key.
    EXPECT_EQ(static_cast<int32_t>(intro::Mhash2.size()), points);
    EXPECT_EQ(int32At(d + "markernames_en.bin", 0), points);
    for (const auto& m : intro::markers) ASSERT_FALSE(m.name.empty()) << m.uid;
    EXPECT_EQ(static_cast<int32_t>(intro::att.size()), int32At(d + "attributes_common.bin", 0));
    for (const auto& a : intro::att) EXPECT_FALSE(a.name.empty()) << int(a.id);
    EXPECT_EQ(static_cast<int32_t>(intro::op.size()), int32At(d + "markers_Scommon.bin", 0));
    EXPECT_EQ(static_cast<int32_t>(intro::pop.size()), int32At(d + "photos_basic.idx", 0));
    // The header starts with five int32 values: four counts at bytes 0, 4, 8 and 12, then at 16 a
    // value that is compared with llpos itself and not with a size.
    const std::string sd = d + "markerSD_en.bin";
    EXPECT_EQ(static_cast<int32_t>(intro::sd.size()), int32At(sd, 0));
    EXPECT_EQ(static_cast<int32_t>(intro::_district.size()), int32At(sd, 4));
    EXPECT_EQ(static_cast<int32_t>(intro::_prefecture.size()), int32At(sd, 8));
    EXPECT_EQ(static_cast<int32_t>(intro::_province.size()), int32At(sd, 12));
    EXPECT_EQ(intro::llpos, int32At(sd, 16));
    EXPECT_FALSE(intro::district.empty());
    EXPECT_EQ(static_cast<int32_t>(intro::category.size()), int32At(d + "_mdata/menu/ginfo_en.bin", 0));
    size_t links = 0;
    // Links are stored per point but the file declares one total, so a link that reached no point
    // makes the sum fall short.
    for (const auto& m : intro::markers) links += m.sLinks.size();
    const std::string slinks = d + "_mdata/menu/slinks.bin";
    // The social links file is optional; a package without it gets no check of the sum.
    if (std::filesystem::exists(slinks)) {
      EXPECT_EQ(static_cast<int32_t>(links), int32At(slinks, 0));
    }
    // Every record and photo index entry belongs to a point.
    for (const auto& o : intro::op) EXPECT_TRUE(intro::Mhash2.count(o.id)) << o.id;
    for (const auto& p : intro::pop) EXPECT_TRUE(intro::Mhash2.count(p.id)) << p.id;

    // Texts of the menu file, in English.
    EXPECT_FALSE(lang::MAINMENU.empty());
    EXPECT_FALSE(lang::GOCAT.empty());
    EXPECT_EQ(lang::items[0], lang::MAINMENU);
    EXPECT_FALSE(intro::glang[0][0].empty());
  }

  // The menu tree against the menu file, walked here by its nesting.
  void checkMenu() {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((intro::dataPath + "_mdata/menus.xml").c_str()));
    std::vector<pugi::xml_node> groups;
    for (pugi::xpath_node n : doc.select_nodes("//level1")) groups.push_back(n.node());
    // Has to stop here on a mismatch, since the loop below uses the same index g for groups and
    // for ls.
    ASSERT_EQ(intro::ls.size(), groups.size());
    // Type 0 is expected among the made types even when no menu entry names it.
    std::set<int> types{0};
    std::set<int> pointTypes;
    for (const auto& m : intro::markers) pointTypes.insert(m.type);
    auto noteType = [&](const pugi::xml_node& entry) {
      std::string id = entry.child("markerid").text().as_string();
      if (id.empty()) return;
      // The type is the number before the first bar: "12|7" gives 12. Without a bar, find()
      // returns npos and substr() keeps the whole text.
      int t = std::stoi(id.substr(0, id.find('|')));
      // A type that no point has is left out, because the comparison with mo below expects types
      // that are in use.
      if (pointTypes.count(t)) types.insert(t);
    };
    for (size_t g = 0; g < groups.size(); ++g) {
      SCOPED_TRACE(g);
      noteType(groups[g]);
      size_t entries = 0;
      for (pugi::xml_node e : groups[g].children()) {
        // Children without a "sub" are not menu entries. They must not advance the counter, or
        // entries would no longer line up with lsB.
        if (!e.child("sub")) continue;
        // Guards the index in the next line; surplus entries in lsB are caught after the loop.
        ASSERT_LT(entries, intro::ls[g].lsB.size());
        const auto& l2 = intro::ls[g].lsB[entries];
        EXPECT_EQ(l2.levelName[1], menuName(e.child("en").text().as_string()));
        EXPECT_FALSE(l2.levelTex.empty());
        noteType(e);
        size_t subs = 0;
        for (pugi::xml_node s : e.child("items").children())
          if (std::string(s.name()) == "sub") ++subs;
        // An entry's items can name types directly, beside its subs. These add to the expected
        // types but not to the lsC count.
        for (pugi::xml_node s : e.child("items").children("markerid")) {
          std::string id = s.text().as_string();
          int t = std::stoi(id.substr(0, id.find('|')));
          if (pointTypes.count(t)) types.insert(t);
        }
        EXPECT_EQ(l2.lsC.size(), subs);
        ++entries;
      }
      EXPECT_EQ(intro::ls[g].lsB.size(), entries);
      EXPECT_EQ(intro::ls[g].NEW, 0);  // the builder marks no point as new
    }
    std::set<int> made;
    for (const auto& m : intro::mo) {
      made.insert(m.id);
      EXPECT_TRUE(m.present) << m.id;
      // Asserted, not expected, because the width is read through the handle next.
      ASSERT_TRUE(m.tex) << m.id;
      EXPECT_EQ(m.tex->width(), 64) << m.id;
      ASSERT_TRUE(m.stex) << m.id;
      EXPECT_EQ(m.stex->width(), 32) << m.id;
    }
    // Equality works both ways: a type used by the menu but not made fails, and so does a made
    // type that nothing asked for.
    EXPECT_EQ(made, types);
    EXPECT_EQ(intro::mhash1.size(), intro::mo.size());
    EXPECT_GE(intro::maxMenu, static_cast<int>(groups.size()));
    EXPECT_EQ(intro::menuTex.size(), static_cast<size_t>(intro::maxMenu));
    EXPECT_TRUE(intro::bim);  // the start-screen background of the package
  }

  // A second reading in the same process gives the same store.
  void checkSecondRead() {
    // These are copies. References would see the store being refilled and compare it with itself.
    auto markers = intro::markers;
    auto pop = intro::pop;
    auto sd = intro::sd;
    size_t types = intro::mo.size();
    intro::prepareData(false);
    // A plain truth check keeps a failure from printing the whole vectors.
    EXPECT_TRUE(intro::markers == markers);
    EXPECT_TRUE(intro::pop == pop);
    EXPECT_TRUE(intro::sd == sd);
    EXPECT_EQ(intro::mo.size(), types);
  }
};

}  // namespace packagecheck
