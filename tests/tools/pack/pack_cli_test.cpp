// ctest-label: pack
// link-libraries: LibArchive::LibArchive
// tarvolen-pack on small hand-made extracts: bad input, determinism, the road
// graph rules and photos from a folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "platform/codec/image.h"
#include "support/scratch_dir.h"
#include "support/test_images.h"
#include "tests/tools/pack/package_reader.h"

using namespace packtest;

namespace {

// Runs the tarvolen-pack executable as a child process on tiny extracts and examines its exit
// code, its output and the package it writes. Extract builds the OSM text in memory, writeText
// saves it in a scratch directory, pack runs the tool there, and dataFile fetches a numbered file
// of the result for the readers of package_reader.h. Each test has its own scratch directory, so
// the tests share no files and can run in any order.
const std::string kPack = std::string(TARVOLEN_BINARY_DIR) + "/tools/pack/tarvolen-pack";

// code stays -1 when the child did not exit normally, for instance when a signal ended it, so such
// a run matches neither the expected 0 nor the expected 1.
struct RunResult {
  int code = -1;
  std::string output;
};
// Each argument is put in single quotes for the shell, so paths with spaces work but an argument
// must not contain a single quote itself. Standard output and standard error go to the same
// log.txt in scratch, which the next run in that directory overwrites; the text is therefore read
// back before returning.
RunResult pack(const std::vector<std::string>& args, const fs::path& scratch) {
  std::string cmd = kPack;
  for (const std::string& a : args) cmd += " '" + a + "'";
  const fs::path log = scratch / "log.txt";
  cmd += " > '" + log.string() + "' 2>&1";
  RunResult r;
  const int status = std::system(cmd.c_str());
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  Bytes b;
  readBytes(log, b);
  r.output.assign(b.begin(), b.end());
  return r;
}

// Binary mode and the string's own length keep line feeds and embedded zero bytes exactly as
// given, which the truncated .pbf input relies on.
void writeText(const fs::path& p, const std::string& s) {
  std::ofstream f(p, std::ios::binary);
  f << s;
}

// A small extract: nodes with unique positions, ways and points of interest.
class Extract {
 public:
  // Returns the new node's id, counting from 1. Ten digits are written because the default of six
  // would turn a ring latitude such as 36.070212 into 36.0702. The position is also kept as
  // floats, so that it can be looked up by exact equality among the node positions read back from
  // a package.
  int64_t node(double lat, double lon, const std::string& tags = "") {
    const int64_t id = next_++;
    std::ostringstream s;
    s.precision(10);
    s << "  <node id=\"" << id << "\" lat=\"" << lat << "\" lon=\"" << lon << "\"";
    s << (tags.empty() ? "/>\n" : ">\n" + tags + "  </node>\n");
    nodes_ += s.str();
    pos_[id] = {static_cast<float>(lat), static_cast<float>(lon)};
    return id;
  }
  // The references are written as given and are not checked against the nodes, which lets a test
  // name a node that the extract lacks. Way ids have their own counter.
  void way(const std::vector<int64_t>& refs, const std::string& tags) {
    std::ostringstream s;
    s << "  <way id=\"" << nextWay_++ << "\">\n";
    for (int64_t r : refs) s << "    <nd ref=\"" << r << "\"/>\n";
    s << tags << "  </way>\n";
    ways_ += s.str();
  }
  // Nothing is escaped here, so keys and values must not contain characters that are special in an
  // XML attribute, such as & or a double quote.
  static std::string tag(const std::string& k, const std::string& v) {
    return "    <tag k=\"" + k + "\" v=\"" + v + "\"/>\n";
  }
  // Nodes come before ways whatever the order of the calls. The bounds are fixed at latitude 35.9
  // to 36.1 and longitude 14.9 to 15.1, so nodes added by a test should lie inside them.
  std::string xml() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osm version=\"0.6\">\n"
           "  <bounds minlat=\"35.9\" minlon=\"14.9\" maxlat=\"36.1\" maxlon=\"15.1\"/>\n" +
           nodes_ + ways_ + "</osm>\n";
  }
  // Throws for an id that node() did not hand out.
  std::pair<float, float> pos(int64_t id) const { return pos_.at(id); }
  // Three named points, enough for a package of sound sizes.
  void points() {
    // These take the next three ids. Called first on a new Extract, the restaurant becomes node 1,
    // and the photo test depends on that number.
    node(36.001, 15.001, tag("amenity", "restaurant") + tag("name", "Taverna Thalassa Test") + tag("cuisine", "greek"));
    node(36.002, 15.002, tag("tourism", "museum") + tag("name", "Museum of the Harbour Test"));
    node(36.003, 15.003, tag("natural", "beach") + tag("name", "Long Sandy Beach Test"));
  }

 private:
  int64_t next_ = 1, nextWay_ = 1;
  std::string nodes_, ways_;
  std::map<int64_t, std::pair<float, float>> pos_;
};

// Gives the contents of file k whichever way it is stored: unpacked from its .7z archive when
// isArchive(k) says so, otherwise read directly.
Bytes dataFile(const fs::path& pkg, int k) {
  Bytes b;
  if (isArchive(k)) {
    Bytes z;
    readBytes(pkg / "data" / (fileName(k) + ".7z"), z);
    return unpack7z(z).data;
  }
  readBytes(pkg / "data" / fileName(k), b);
  return b;
}

TEST(PackCli, BadInputFailsCleanlyAndLeavesTheTargetAlone) {
  tvtest::ScratchDir t("pack");
  writeText(t.path() / "empty.osm", "");
  writeText(t.path() / "garbage.osm", "this is not an extract\n");
  writeText(t.path() / "nodes-none.osm", "<?xml version=\"1.0\"?>\n<osm version=\"0.6\"></osm>\n");
  // The explicit length is needed because the data starts with a zero byte, where construction
  // from a plain C string would stop. Six escaped bytes and the nine letters of OSMHeader make 15.
  writeText(t.path() / "truncated.osm.pbf", std::string("\x00\x00\x00\x0d\x0a\x09OSMHeader", 15));
  struct Case {
    const char* file;
    const char* says;
  } cases[] = {{"missing.osm", "no such file"},
               {"empty.osm", "empty"},
               {"garbage.osm", "cannot read"},
               {"nodes-none.osm", "no nodes"},
               {"truncated.osm.pbf", "cannot read"}};
  const fs::path existing = t.path() / "existing";
  fs::create_directories(existing);
  writeText(existing / "keep.txt", "old package");
  for (const Case& c : cases) {
    // Each bad input is tried against a target that does not exist and one that does. The first
    // must not be created, and the second must keep its old file.
    for (const fs::path& out : {t.path() / "fresh", existing}) {
      RunResult r = pack({"--osm", (t.path() / c.file).string(), "--out", out.string(), "--no-tiles"}, t.path());
      EXPECT_EQ(r.code, 1) << c.file;
      EXPECT_NE(r.output.find(c.says), std::string::npos) << c.file << ": " << r.output;
      // Position 0 means the error line is the first thing printed, with the tool's name in front.
      EXPECT_EQ(r.output.find("tarvolen-pack: "), 0u) << r.output;
    }
    EXPECT_FALSE(fs::exists(t.path() / "fresh")) << c.file;
    EXPECT_TRUE(fs::exists(existing / "keep.txt")) << c.file;
  }
  // Nothing half-written is left next to the target.
  for (const auto& e : fs::directory_iterator(t.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  RunResult usage = pack({"--osm"}, t.path());
  EXPECT_EQ(usage.code, 1);
}

TEST(PackCli, AnExtractTooSmallForSoundFileSizesIsRefused) {
  tvtest::ScratchDir t("pack");
  Extract x;
  x.node(36.0, 15.0, Extract::tag("amenity", "cafe") + Extract::tag("name", "Cafe Mira"));
  writeText(t.path() / "one.osm", x.xml());
  RunResult r = pack({"--osm", (t.path() / "one.osm").string(), "--out", (t.path() / "out").string(), "--no-tiles"}, t.path());
  EXPECT_EQ(r.code, 1);
  // The package checks reject files of 18 to 27 bytes as look-alikes of a server error page; here
  // the tool itself has to refuse such a result and say so.
  EXPECT_NE(r.output.find("error page"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(t.path() / "out"));
}

TEST(PackCli, SameInputGivesTheSameBytesAndReplacesTheOldPackage) {
  tvtest::ScratchDir t("pack");
  Extract x;
  x.points();
  std::vector<int64_t> row;
  for (int i = 0; i < 20; ++i) row.push_back(x.node(36.0, 15.0 + i * 0.001));
  x.way(row, Extract::tag("highway", "residential"));
  writeText(t.path() / "x.osm", x.xml());
  const fs::path a = t.path() / "a", b = t.path() / "b";
  // The second target already holds a file, so one run covers both the replacement of an old
  // package and the comparison with a fresh one.
  fs::create_directories(b);
  writeText(b / "stale.txt", "from an older build");
  ASSERT_EQ(pack({"--osm", (t.path() / "x.osm").string(), "--out", a.string(), "--no-tiles"}, t.path()).code, 0);
  // Three threads are requested for this build and none for the first, so equal bytes also show
  // that the thread count does not affect the output.
  ASSERT_EQ(pack({"--osm", (t.path() / "x.osm").string(), "--out", b.string(), "--no-tiles", "--threads", "3"}, t.path()).code, 0);
  EXPECT_FALSE(fs::exists(b / "stale.txt"));
  std::vector<fs::path> fa, fb;
  for (const auto& e : fs::recursive_directory_iterator(a))
    if (e.is_regular_file()) fa.push_back(fs::relative(e.path(), a));
  for (const auto& e : fs::recursive_directory_iterator(b))
    if (e.is_regular_file()) fb.push_back(fs::relative(e.path(), b));
  // Directory iteration has no defined order, so both lists are sorted before they are compared.
  // The paths are relative to their own package, otherwise they could not be equal.
  std::sort(fa.begin(), fa.end());
  std::sort(fb.begin(), fb.end());
  ASSERT_EQ(fa, fb);
  EXPECT_GE(fa.size(), 123u);
  for (const fs::path& p : fa) {
    Bytes x1, x2;
    readBytes(a / p, x1);
    readBytes(b / p, x2);
    EXPECT_TRUE(x1 == x2) << p << " differs between two builds";
  }
}

TEST(PackCli, RoadGraphFollowsTheAccessRules) {
  tvtest::ScratchDir t("pack");
  Extract x;
  x.points();
  // Makes n nodes in a row on one latitude, each 0.0005 degrees east of the one before. Every way
  // gets a latitude of its own, so ways meet only where the test joins them on purpose.
  auto line = [&](double lat, double lon0, int n) {
    std::vector<int64_t> v;
    for (int i = 0; i < n; ++i) v.push_back(x.node(lat, lon0 + i * 0.0005));
    return v;
  };
  using E = Extract;
  const std::vector<int64_t> res = line(36.01, 15.0, 6);
  // The row starts at 15.003, but its first node is swapped for the end of the residential street
  // at 15.0025. The node first made for that place stays in the extract and lies on no way.
  std::vector<int64_t> prim = line(36.01, 15.003, 5);
  prim[0] = res.back();  // joins the residential street at its end
  x.way(res, E::tag("highway", "residential"));
  x.way(prim, E::tag("highway", "primary") + E::tag("oneway", "-1"));
  const std::vector<int64_t> foot = line(36.02, 15.0, 4);
  x.way(foot, E::tag("highway", "footway"));
  const std::vector<int64_t> motor = line(36.03, 15.0, 4);
  x.way(motor, E::tag("highway", "motorway"));
  const std::vector<int64_t> ferry = line(36.04, 15.0, 3);
  x.way(ferry, E::tag("route", "ferry"));
  const std::vector<int64_t> noFoot = line(36.05, 15.0, 3);
  x.way(noFoot, E::tag("highway", "footway") + E::tag("foot", "no"));
  const std::vector<int64_t> cycle = line(36.06, 15.0, 3);
  x.way(cycle, E::tag("highway", "cycleway"));
  std::vector<int64_t> ring;
  // Eight steps of 0.785 radians, about an eighth of a turn each, go once round the circle. The
  // ring is then closed by repeating the first node's id, not by adding a ninth node.
  for (int i = 0; i < 8; ++i) ring.push_back(x.node(36.07 + 0.0003 * std::sin(i * 0.785), 15.0 + 0.0003 * std::cos(i * 0.785)));
  ring.push_back(ring.front());
  x.way(ring, E::tag("highway", "primary") + E::tag("junction", "roundabout"));
  // A way whose middle node is missing from the extract: cut in two.
  std::vector<int64_t> cut = line(36.08, 15.0, 5);
  // The ids count up from 1, so this one belongs to no node. What remains usable are the pairs
  // cut[0], cut[1] and cut[3], cut[4].
  cut[2] = 999999;
  x.way(cut, E::tag("highway", "service"));
  // Two nodes at the same position on two ways become one crossing.
  const int64_t twinA = x.node(36.09, 15.01), twinB = x.node(36.09, 15.01);
  x.way({x.node(36.09, 15.0), twinA}, E::tag("highway", "tertiary"));
  x.way({twinB, x.node(36.09, 15.02)}, E::tag("highway", "tertiary"));
  writeText(t.path() / "roads.osm", x.xml());
  const fs::path out = t.path() / "out";
  RunResult r = pack({"--osm", (t.path() / "roads.osm").string(), "--out", out.string(), "--no-tiles"}, t.path());
  ASSERT_EQ(r.code, 0) << r.output;
  RoadFiles g = readRoads(dataFile(out, 119), dataFile(out, 120), dataFile(out, 121));
  ASSERT_TRUE(g.ok);
  EXPECT_GE(g.nodes.size(), 151u) << "filled up to the locator's window";

  // Output node ids by position.
  std::map<std::pair<float, float>, int32_t> byPos;
  for (size_t i = 0; i < g.nodes.size(); ++i) byPos[g.nodes[i]] = static_cast<int32_t>(i);
  // Maps an extract node to its index in the package by position, or to -1 when the package has no
  // node there.
  auto id = [&](int64_t osm) { return byPos.count(x.pos(osm)) ? byPos.at(x.pos(osm)) : -1; };
  // Looks for the two nodes next to each other in this order, so a way stored in the opposite
  // direction is not found. The pointer refers into g.ways and is valid as long as g is unchanged.
  auto findWay = [&](int64_t osmFirst, int64_t osmSecond) -> const RoadFiles::Way* {
    for (const RoadFiles::Way& w : g.ways)
      for (size_t i = 0; i + 1 < w.nodes.size(); ++i)
        if (w.nodes[i] == id(osmFirst) && w.nodes[i + 1] == id(osmSecond)) return &w;
    return nullptr;
  };
  const RoadFiles::Way* w = findWay(res[0], res[1]);
  ASSERT_TRUE(w);
  // The type is a set of bits: the primary's edges below show 1 for cars and 4 for walkers, so 5
  // stands for both. The package checks allow a way to be one-way only when bit 1 is set.
  EXPECT_EQ(w->type, 5);
  EXPECT_EQ(w->priority, 7);
  EXPECT_FALSE(w->oneway);
  // oneway=-1: the node list is reversed and the way is one-way.
  EXPECT_FALSE(findWay(prim[1], prim[2]));
  w = findWay(prim[2], prim[1]);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->oneway);
  EXPECT_EQ(w->type, 5);
  EXPECT_EQ(w->priority, 3);
  w = findWay(foot[0], foot[1]);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->type, 2);
  EXPECT_EQ(w->priority, 10);
  EXPECT_FALSE(w->oneway);
  w = findWay(motor[0], motor[1]);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->type, 1);
  // The motorway carries no oneway tag; the direction follows from its class. The roundabout below
  // is one-way by its junction tag in the same way.
  EXPECT_TRUE(w->oneway);
  w = findWay(ferry[0], ferry[1]);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->type, 2);
  EXPECT_EQ(w->priority, 11);
  EXPECT_EQ(id(noFoot[0]), -1) << "a footway closed to walkers is left out";
  w = findWay(cycle[0], cycle[1]);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->type, 8);
  w = findWay(ring[0], ring[1]);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->oneway);
  // findWay returns the address of an element of g.ways, so the pointer difference is the way's
  // index, the form in which roundabouts are listed.
  const int32_t ringIndex = static_cast<int32_t>(w - g.ways.data());
  EXPECT_EQ(g.roundabouts, std::vector<int32_t>{ringIndex});
  // The cut way: two pieces, the nodes around the gap are way ends.
  EXPECT_TRUE(findWay(cut[0], cut[1]));
  EXPECT_TRUE(findWay(cut[3], cut[4]));
  EXPECT_TRUE(g.crossings.count(id(cut[1])) && g.crossings.count(id(cut[3])));
  // The twins are one node, a crossing of the two tertiary ways.
  EXPECT_EQ(id(twinA), id(twinB));
  ASSERT_TRUE(g.crossings.count(id(twinA)));
  // One edge leads to the western end of the first way and one to the eastern end of the second.
  EXPECT_EQ(g.crossings.at(id(twinA)).size(), 2u);

  // Edges of the one-way primary: cars forward only, walkers both ways; the
  // length is the sum of the segments.
  const int32_t p0 = id(prim[4]), p1 = id(prim[0]);
  ASSERT_TRUE(g.crossings.count(p0) && g.crossings.count(p1));
  float along = 0;
  for (int i = 4; i > 0; --i) {
    const auto [la, lo] = x.pos(prim[i]);
    const auto [lb, lob] = x.pos(prim[i - 1]);
    const double k = M_PI / 180, s1 = std::sin((lb - la) * k / 2), s2 = std::sin((lob - lo) * k / 2);
    // Haversine length of one segment. Three segments of about 45 m and the joining one of about
    // 90 m give roughly 225 m, so the tolerance of 0.1 percent below is about 0.2 m.
    along += static_cast<float>(2 * 6371009 * std::asin(std::sqrt(s1 * s1 + std::cos(la * k) * std::cos(lb * k) * s2 * s2)));
  }
  bool forward = false, backward = false;
  for (const RoadFiles::Edge& e : g.crossings.at(p0))
    if (e.to == p1) {
      forward = true;
      // 5 is 1 for cars plus 4 for walkers. The edge in the other direction has 4 alone, since
      // walkers may go against the one-way.
      EXPECT_EQ(e.valid, 5);
      EXPECT_NEAR(e.distance, along, along * 0.001);
      EXPECT_EQ(e.factor, 2);
    }
  for (const RoadFiles::Edge& e : g.crossings.at(p1))
    if (e.to == p0) {
      backward = true;
      EXPECT_EQ(e.valid, 4);
    }
  EXPECT_TRUE(forward && backward);
  // The filler nodes lie on no way, and node 0 is not a crossing.
  std::set<int32_t> onWays;
  for (const RoadFiles::Way& way : g.ways) onWays.insert(way.nodes.begin(), way.nodes.end());
  EXPECT_LT(onWays.size(), g.nodes.size());
  EXPECT_FALSE(g.crossings.count(0));
}

TEST(PackCli, PhotosComeFromTheFolderWhenThereAreAny) {
  tvtest::ScratchDir t("pack");
  Extract x;
  x.points();  // node 1 is the restaurant
  std::vector<int64_t> row;
  for (int i = 0; i < 3; ++i) row.push_back(x.node(36.0, 15.01 + i * 0.001));
  x.way(row, Extract::tag("highway", "residential"));
  writeText(t.path() / "x.osm", x.xml());
  const std::string jpeg = tvtest::solidJpeg(64, 48, 200);
  const fs::path photos = t.path() / "photos";
  fs::create_directories(photos);
  writeText(photos / "n1.jpg", jpeg);
  // Named as another photo of node 1 but not an image: the run must still succeed, mention the
  // file, and leave it out of the package.
  writeText(photos / "n1_2.jpg", "not a picture");
  const fs::path out = t.path() / "out";
  RunResult r = pack({"--osm", (t.path() / "x.osm").string(), "--out", out.string(), "--photos", photos.string(), "--no-tiles"},
               t.path());
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("n1_2.jpg"), std::string::npos) << "the unreadable photo is named: " << r.output;
  PhotoIndex idx = readPhotoIndex(dataFile(out, 17));
  ASSERT_TRUE(idx.ok);
  bool found = false;
  for (const PhotoEntry& e : idx.entries) {
    const Bytes pack = dataFile(out, e.filenum);
    // Equal bytes show that the JPEG was stored as it is and not encoded again. The entry that
    // holds it must have exactly one photo, which proves that the unreadable file was not counted.
    for (const auto& [size, offset] : e.photos)
      if (Bytes(pack.begin() + offset, pack.begin() + offset + size) == Bytes(jpeg.begin(), jpeg.end())) {
        found = true;
        EXPECT_EQ(e.photos.size(), 1u);
      }
  }
  EXPECT_TRUE(found);
}

}  // namespace
