// ctest-label: navigation
// ctest-fixtures: sample-package
// The route display in the whole program, headless, on the sample island, with a
// GPX track written along the route: a drive from the town centre to a point,
// asked from the point's label by a tap on its drive-me button and one on the route type in the drop-down
// it opens, is drawn; as the track follows the road the navigation pages turn; a detour of
// more than 200 m held for more than a minute computes the route again from
// there; a start on the islet walks the ferry first and then drives; and a tap on the islet's walk shows its line and the
// walking-route bar. The screenshots are
// compared with expected/ (TARVOLEN_UPDATE_EXPECTED=1 writes them anew).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "routing/graph/road_graph.h"
#include "support/main_scene_run.h"
#include "support/picture_compare.h"
#include "support/route_search.h"

namespace {

const std::string kHere = std::string(TARVOLEN_SOURCE_DIR) + "/tests/routing/";
const char* kDestination = "Mathades Tower Ruins";
constexpr float kCentreLat = 35.6327134f, kCentreLon = 18.39506f;  // the package's centre
// The label's drive-me button on the 720 x 1280 phone: its centre and its height
// (the drop-down's entries stand one below the other under it).
constexpr struct {
  int x, y;
} kDriveMe{665, 227};
constexpr int kButton = 90;
constexpr float kJettyLat = 35.6558f, kJettyLon = 18.4007f;        // the islet's jetty

struct Fix {
  double lat, lon;
};

// The route the program will take from `from` to the point: the car route over the
// package's road graph, node by node.
std::vector<Fix> carRoute(const std::string& data, Fix from, Fix to) {
  std::string error;
  auto unit = loadRoadGraph(data + "/nodes.nbf", data + "/ways.wbf", data + "/cross.cbf", &error);
  if (!unit) return {};
  CoordinatesToNode& c = unit->ctn;
  const int a = c.getStreetNode(static_cast<float>(from.lat), static_cast<float>(from.lon));
  const int b = c.getStreetNode(static_cast<float>(to.lat), static_cast<float>(to.lon));
  Astar2& r = unit->MyAstar2;
  if (tvtest::searchAndTrace(r, a, b, routeBase::CarShortest) < 0) return {};
  std::vector<Fix> out;
  for (int32_t n : r.route) out.push_back({c.getLatById(n), c.getLonById(n)});
  return out;
}

// A GPX track: one fix a second, `hold` seconds at each listed stop first.
class Track {
 public:
  void stay(Fix f, int seconds) {
    for (int i = 0; i < seconds; ++i) fixes_.push_back(f);
  }
  // Along the polyline at `speed` m/s, one fix a second, up to `share` of its length.
  void drive(const std::vector<Fix>& line, double speed, double share = 1) {
    double total = 0;
    for (size_t i = 1; i < line.size(); ++i) total += metres(line[i - 1], line[i]);
    const double stop = total * share;
    double at = 0;
    size_t seg = 1;
    double segStart = 0;
    while (at <= stop && seg < line.size()) {
      const double len = metres(line[seg - 1], line[seg]);
      if (at > segStart + len) {
        segStart += len;
        ++seg;
        continue;
      }
      const double k = len > 0 ? (at - segStart) / len : 0;
      fixes_.push_back({line[seg - 1].lat + (line[seg].lat - line[seg - 1].lat) * k,
                        line[seg - 1].lon + (line[seg].lon - line[seg - 1].lon) * k});
      at += speed;
    }
  }
  // Steps of 1.5 m to and fro at `f`, one a second: the user keeps moving (beyond
  // the location service's 1 m filter) without getting anywhere, so that after a
  // re-route fewer than 30 m add up and the bar shows the new route's length.
  void wander(Fix f, int seconds) {
    for (int i = 0; i < seconds; ++i) fixes_.push_back({f.lat + (i % 2) * 0.0000135, f.lon});
  }
  Fix last() const { return fixes_.back(); }
  int seconds() const { return static_cast<int>(fixes_.size()); }
  void write(const std::string& path) const {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"tarvolen tests\" "
           "xmlns=\"http://www.topografix.com/GPX/1/1\">\n  <trk><trkseg>\n";
    for (size_t i = 0; i < fixes_.size(); ++i) {
      char line[160];
      std::snprintf(line, sizeof line, "    <trkpt lat=\"%.7f\" lon=\"%.7f\"><time>2024-05-01T10:%02d:%02dZ</time></trkpt>\n",
                    fixes_[i].lat, fixes_[i].lon, static_cast<int>(i / 60), static_cast<int>(i % 60));
      out << line;
    }
    out << "  </trkseg></trk>\n</gpx>\n";
  }
  static double metres(Fix a, Fix b) {
    const double k = 3.14159265358979 / 180;
    return std::hypot((b.lat - a.lat) * 111195, (b.lon - a.lon) * 111195 * std::cos(a.lat * k));
  }

 private:
  std::vector<Fix> fixes_;
};

plat::codec::Image shot(const tvtest::MainSceneRun& run, const std::string& name) {
  plat::codec::Image img;
  EXPECT_TRUE(tvtest::loadPng(run.shot(name), img)) << name;
  return img;
}

// The share of pixels that differ within rows [from, to) of two shots.
double changedRows(const plat::codec::Image& a, const plat::codec::Image& b, int from, int to) {
  if (a.width != b.width || a.height != b.height) return 1;
  long off = 0, count = 0;
  for (int y = std::max(0, from); y < std::min(a.height, to); ++y)
    for (int x = 0; x < a.width; ++x, ++count) {
      const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
      int worst = 0;
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.rgba[i + c] - b.rgba[i + c]));
      off += worst > 40;
    }
  return count ? static_cast<double>(off) / count : 0;
}

TEST(RouteGpsRun, ARouteIsDrawnFollowedReRoutedAfterADetourAndTheIsletWalksFirst) {
  tvtest::MainSceneRun run("route-gps");
  if (!run.packageBuilt()) GTEST_SKIP() << "no sample package";
  std::string error;
  ASSERT_TRUE(run.install(&error)) << error;
  ASSERT_TRUE(run.serve(&error)) << error;

  const Fix centre{kCentreLat, kCentreLon}, ruins{35.6257198, 18.4059658};
  const std::vector<Fix> road = carRoute(run.data(), centre, ruins);
  ASSERT_GE(road.size(), 3u) << "no car route on the sample island";
  // The track: at the route's start while the program starts and the route is asked
  // (20 s), along 40 % of the route at 15 m/s, then 400 m off it, moving about
  // there for 75 s, then on the islet's jetty.
  Track t;
  t.stay(road.front(), 20);
  const int driveFrom = t.seconds();
  t.drive(road, 15, 0.4);
  const int detourAt = t.seconds();
  // The detour: 400 m from where the route was left, on the side farthest from it.
  Fix off = t.last();
  double farthest = -1;
  for (const Fix d : {Fix{1, 0}, Fix{-1, 0}, Fix{0, 1}, Fix{0, -1}}) {
    const Fix cand{t.last().lat + d.lat * 400 / 111195.0, t.last().lon + d.lon * 400 / 90000.0};
    double nearest = 1e9;
    for (const Fix& n : road) nearest = std::min(nearest, Track::metres(cand, n));
    if (nearest > farthest) {
      farthest = nearest;
      off = cand;
    }
  }
  t.stay({(t.last().lat + off.lat) / 2, off.lon}, 2);
  t.wander(off, 75);
  const int isletAt = t.seconds();
  t.stay({kJettyLat, kJettyLon}, 200);
  const std::string gpx = run.dir().file("route_track.gpx");
  t.write(gpx);

  // Seconds of the track are frames from the location's start, which comes with the
  // main scene, a few seconds after the program starts; the script leaves room.
  auto frame = [](double seconds) { return std::to_string(static_cast<int>(seconds * 30)); };
  std::ofstream script(run.dir().file("route.txt"));
  // The point's label, then its drive-me button and, in the drop-down below it, the
  // car's shortest route (the second entry); the navigation bar's close button
  // before the next request.
  script << "80 tap 360 975\n"
         << "118 tap 72 1222\n"  // the main menu's map slot
         << frame(driveFrom - 8) << " screenshot before-drive\n"
         << frame(driveFrom - 7.5) << " select " << kDestination << "\n"
         << frame(driveFrom - 6.5) << " screenshot label\n"
         << frame(driveFrom - 6) << " tap " << kDriveMe.x << " " << kDriveMe.y << "\n"
         << frame(driveFrom - 5) << " screenshot drive-menu\n"
         << frame(driveFrom - 4.5) << " tap " << kDriveMe.x << " " << kDriveMe.y + 2 * kButton << "\n"
         << frame(driveFrom - 2) << " screenshot route-drawn\n"
         << frame(driveFrom + (detourAt - driveFrom) * 0.3) << " screenshot page-early\n"
         << frame(detourAt - 1) << " screenshot page-late\n"
         << frame(isletAt - 3) << " screenshot rerouted\n"
         << frame(isletAt + 4) << " tap 50 1034\n"
         << frame(isletAt + 5) << " select " << kDestination << "\n"
         << frame(isletAt + 6) << " drive\n"
         << frame(isletAt + 10) << " screenshot islet-route\n"
         << frame(isletAt + 11) << " tap 50 1034\n"
         << frame(isletAt + 12) << " select Mikronisi Trail\n"
         << frame(isletAt + 15) << " screenshot walk\n";
  script.close();
  const int frames = static_cast<int>((isletAt + 17) * 30);
  ASSERT_TRUE(run.run(run.dir().file("route.txt"), frames, &error, "--gps " + gpx)) << error;
  ASSERT_GT(farthest, 200) << "the detour lies more than 200 m from the route";

  const std::vector<std::string> names{"before-drive", "label", "drive-menu", "route-drawn", "page-early", "page-late", "rerouted", "islet-route", "walk"};
  std::vector<plat::codec::Image> shots;
  for (const std::string& n : names) shots.push_back(shot(run, n));
  for (const auto& s : shots) ASSERT_GT(s.height, 0);
  const int H = shots[0].height, bar = H - H / 8;
  // The label opens, and the route appears with its bar.
  EXPECT_GT(changedRows(shots[0], shots[1], 0, H / 2), 0.01) << "see " << run.shot("label");
  // The drive-me button opens its drop-down under it and the label stays.
  EXPECT_LT(changedRows(shots[1], shots[2], 0, kDriveMe.y - kButton / 2), 0.01) << "see " << run.shot("drive-menu");
  EXPECT_GT(changedRows(shots[1], shots[2], kDriveMe.y + kButton / 2, kDriveMe.y + 4 * kButton), 0.01)
      << "see " << run.shot("drive-menu");
  EXPECT_GT(changedRows(shots[2], shots[3], bar, H), 0.01) << "see " << run.shot("route-drawn");
  // The pages turn: the bottom bar changes between the early and the late shot.
  EXPECT_GT(changedRows(shots[4], shots[5], bar, H), 0.01) << "see " << run.shot("page-late");
  // The detour computes the route again: the map's route differs from the one before.
  EXPECT_GT(changedRows(shots[5], shots[6], 0, bar), 0.01) << "see " << run.shot("rerouted");
  // The islet's route and the walk change the map again.
  EXPECT_GT(changedRows(shots[6], shots[7], 0, bar), 0.01) << "see " << run.shot("islet-route");
  EXPECT_GT(changedRows(shots[7], shots[8], 0, H), 0.01) << "see " << run.shot("walk");
  for (const std::string& n : names) tvtest::expectPictureMatches(run.shot(n), kHere + "expected/" + n + ".png");
}

}  // namespace
