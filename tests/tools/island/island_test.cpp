// ctest-label: pack
// link-libraries: LibArchive::LibArchive
// ctest-fixtures: sample-package
// The made-up sample island: what the OSM file holds, and what its package makes of it.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <set>

#include "support/scratch_dir.h"
#include "tests/tools/pack/package_reader.h"

using namespace packtest;

namespace {

// Generates a synthetic OSM island with the tarvolen-island tool and tests its geometry, tags and
// names, then checks the package built from it. One Island is filled on first use by island() and
// shared by the first three tests, which read its parsed document and node table. The helpers tag,
// ring and inside turn the XML into tag values, coordinate lists and point-in-polygon answers. The
// last test does not use that object: it reads the sample-package folder in the build directory,
// which must be there before it runs.
struct Island {
  std::string xml;
  pugi::xml_document doc;
  std::map<long long, std::pair<double, double>> nodes;  // id -> lat, lon
};

const Island& island() {
  // Built by the first test that asks for it and never deleted, so the references handed out stay
  // valid until the process ends. The checks inside are EXPECT because ASSERT needs a function
  // that returns void.
  static Island* built = [] {
    auto* is = new Island;
    const tvtest::ScratchDir scratch("island");
    const fs::path& dir = scratch.path();
    const std::string tool = std::string(TARVOLEN_BINARY_DIR) + "/tools/island/tarvolen-island";
    for (const char* name : {"a.osm", "b.osm"}) {
      const int status = std::system((tool + " " + (dir / name).string()).c_str());
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Bytes a, b;
    readBytes(dir / "a.osm", a);
    readBytes(dir / "b.osm", b);
    EXPECT_TRUE(a == b) << "two runs wrote different islands";
    is->xml.assign(a.begin(), a.end());
    EXPECT_TRUE(is->doc.load_buffer(is->xml.data(), is->xml.size()));
    for (pugi::xml_node n : is->doc.child("osm").children("node"))
      is->nodes[n.attribute("id").as_llong()] = {n.attribute("lat").as_double(), n.attribute("lon").as_double()};
    return is;
  }();
  return *built;
}

std::string tag(pugi::xml_node obj, const char* key) {
  for (pugi::xml_node t : obj.children("tag"))
    if (std::string(t.attribute("k").value()) == key) return t.attribute("v").value();
  return "";
}

std::vector<std::pair<double, double>> ring(const Island& is, pugi::xml_node way) {
  std::vector<std::pair<double, double>> r;
  // at() throws for an unknown node, which is why the coastline loop checks the nd references of a
  // way before it calls ring.
  for (pugi::xml_node nd : way.children("nd")) r.push_back(is.nodes.at(nd.attribute("ref").as_llong()));
  return r;
}

// Even-odd rule: each ring edge that crosses the point's latitude at a greater longitude flips the
// answer. The first comparison also keeps the divisor from being zero, since an edge that passes
// it has two different latitudes. For the square (0,0), (0,2), (2,2), (2,0) and the point (1,1),
// the edge at longitude 2 flips once and the edge at longitude 0 does not, so the result is true.
bool inside(const std::vector<std::pair<double, double>>& r, std::pair<double, double> p) {
  bool in = false;
  for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
    if ((r[i].first > p.first) != (r[j].first > p.first) &&
        p.second < (r[j].second - r[i].second) * (p.first - r[i].first) / (r[j].first - r[i].first) + r[i].second)
      in = !in;
  return in;
}

TEST(SampleIsland, IsAClosedMediterraneanIslandWithAnIslet) {
  const Island& is = island();
  pugi::xml_node osm = is.doc.child("osm");
  ASSERT_TRUE(osm.child("bounds"));
  for (const auto& [id, ll] : is.nodes) {
    ASSERT_GT(ll.first, 30.0) << id;
    ASSERT_LT(ll.first, 46.0) << id;
    ASSERT_GT(ll.second, 0.0) << id;
    ASSERT_LT(ll.second, 36.0) << id;
  }
  std::vector<std::vector<std::pair<double, double>>> coasts;
  for (pugi::xml_node w : osm.children("way")) {
    for (pugi::xml_node nd : w.children("nd")) ASSERT_TRUE(is.nodes.count(nd.attribute("ref").as_llong()));
    if (tag(w, "natural") != "coastline") continue;
    std::vector<std::pair<double, double>> r = ring(is, w);
    EXPECT_EQ(r.front(), r.back()) << "the coastline is closed";
    coasts.push_back(r);
  }
  ASSERT_EQ(coasts.size(), 2u) << "the island and the islet";
  // The ferry runs from the island to the islet.
  int ferries = 0;
  for (pugi::xml_node w : osm.children("way")) {
    if (tag(w, "route") != "ferry") continue;
    ++ferries;
    const auto r = ring(is, w);
    const bool aMain = inside(coasts[0], r.front()) || inside(coasts[1], r.front());
    const bool bMain = inside(coasts[0], r.back()) || inside(coasts[1], r.back());
    EXPECT_TRUE(aMain && bMain) << "both ends on land";
    // With both ends on land, differing answers for coasts[0] put the other end on coasts[1],
    // whichever coastline comes first in the file.
    EXPECT_NE(inside(coasts[0], r.front()), inside(coasts[0], r.back())) << "one end on each island";
  }
  EXPECT_EQ(ferries, 1);
}

TEST(SampleIsland, HasTownsVillagesAndEveryKindOfRoad) {
  pugi::xml_node osm = island().doc.child("osm");
  std::map<std::string, int> places, highways;
  int oneway = 0, reversed = 0, roundabouts = 0;
  for (pugi::xml_node n : osm.children("node"))
    if (!tag(n, "place").empty()) ++places[tag(n, "place")];
  for (pugi::xml_node w : osm.children("way")) {
    const std::string h = tag(w, "highway");
    if (h.empty()) continue;
    ++highways[h];
    oneway += tag(w, "oneway") == "yes";
    reversed += tag(w, "oneway") == "-1";
    if (tag(w, "junction") == "roundabout") {
      ++roundabouts;
      EXPECT_EQ(w.children("nd").begin()->attribute("ref").as_llong(),
                (--w.children("nd").end())->attribute("ref").as_llong())
          << "a roundabout is a closed ring";
    }
  }
  // operator[] gives 0 for a kind that never occurred, so a missing kind fails the count instead
  // of throwing.
  EXPECT_EQ(places["town"], 2);
  EXPECT_GE(places["village"], 3);
  for (const char* h : {"primary", "secondary", "residential", "footway", "path", "steps"}) EXPECT_GT(highways[h], 0) << h;
  EXPECT_GT(oneway, 0);
  EXPECT_GT(reversed, 0);
  EXPECT_EQ(roundabouts, 2);
}

TEST(SampleIsland, HasThreeToSixHundredPointsNamedInFourLanguages) {
  pugi::xml_node osm = island().doc.child("osm");
  int points = 0;
  auto check = [&](pugi::xml_node o) {
    if (!tag(o, "place").empty() || !tag(o, "highway").empty() || tag(o, "name").empty()) return;
    bool poi = false;
    for (const char* k : {"tourism", "historic", "amenity", "leisure", "natural", "man_made"})
      poi = poi || (!tag(o, k).empty() && tag(o, k) != "coastline" && tag(o, k) != "wood" && tag(o, k) != "water");
    if (!poi) return;
    ++points;
    for (const char* k : {"name:el", "name:en", "name:ru", "name:fr"}) EXPECT_FALSE(tag(o, k).empty()) << tag(o, "name") << k;
  };
  for (pugi::xml_node n : osm.children("node")) check(n);
  for (pugi::xml_node w : osm.children("way")) check(w);
  EXPECT_GE(points, 300);
  EXPECT_LE(points, 600);
}

TEST(SampleIsland, ItsPackageHasTownBoxesRoundaboutsAndAFerry) {
  const fs::path pkg = fs::path(TARVOLEN_BINARY_DIR) / "sample-package";
  Bytes region;
  ASSERT_TRUE(readBytes(pkg / "region.txt", region));
  const std::string r(region.begin(), region.end());
  size_t towns = 0;
  // The leading line feed keeps the match at the start of a line, and ++at moves past each hit. In
  // "a\ntown=1\ntown=2" the hits are at 1 and 8, so towns is 2.
  for (size_t at = 0; (at = r.find("\ntown=", at)) != std::string::npos; ++at) ++towns;
  EXPECT_EQ(towns, 2u);
  auto unpacked = [&](const char* name) {
    Bytes z;
    readBytes(pkg / "data" / (std::string(name) + ".7z"), z);
    return unpack7z(z).data;
  };
  RoadFiles g = readRoads(unpacked("nodes.nbf"), unpacked("ways.wbf"), unpacked("cross.cbf"));
  ASSERT_TRUE(g.ok);
  EXPECT_EQ(g.roundabouts.size(), 2u);
  bool ferry = false, oneway = false;
  for (const RoadFiles::Way& w : g.ways) {
    ferry = ferry || (w.priority == 11 && w.type == 2);
    oneway = oneway || w.oneway;
  }
  EXPECT_TRUE(ferry);
  EXPECT_TRUE(oneway);
  MarkersCommon mc = readMarkersCommon(Bytes(unpacked("markers_common.bin")));
  ASSERT_TRUE(mc.ok);
  EXPECT_GE(mc.recs.size(), 300u);
  EXPECT_LE(mc.recs.size(), 620u) << "points and the places of the town guides";
}

}  // namespace
