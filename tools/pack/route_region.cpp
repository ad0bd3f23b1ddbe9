/*
 * Finds the route controller's places in the extract, prints them as region.txt lines, and turns
 * walk tags into guide paths. In findRouteRegion each find feeds the next: the islet tells the
 * ferry's ends apart, the harbour's distance limits the islet's box, and the harbour stands in as
 * origin when there are no towns. routeRegionLines formats that result. addWalks is independent of
 * both and needs a guide whose points already have their uids and English names, since it links by
 * them.
 */
#include "tools/pack/route_region.h"

#include <cmath>
#include <optional>

#include "platform/codec/numtext.h"
#include "tools/pack/guide.h"
#include "tools/pack/osm_input.h"

namespace tvpack {

namespace {

// Metres to degrees of latitude, and of longitude at `lat`.
double latDeg(double m) { return m / 111195.0; }
// A degree of longitude shrinks with the cosine of the latitude: 300 m is about 0.0027 degrees of
// latitude anywhere, but about 0.0054 degrees of longitude at 60 north.
double lonDeg(double m, double lat) { return m / (111195.0 * std::cos(lat * 3.14159265358979 / 180)); }

std::string num(double v) { return plat::codec::formatDouble(v); }
std::string pointText(const tvtools::LatLon& p) { return num(p.lat) + "," + num(p.lon); }
// Boxes go out longitude first (west, south, east, north), whereas pointText writes latitude
// first.
std::string boxText(const tvtools::Box& b) { return num(b.west) + "," + num(b.south) + "," + num(b.east) + "," + num(b.north); }

}  // namespace

std::optional<RouteRegion> findRouteRegion(const OsmData& osm, const std::vector<TownBox>& towns) {
  const OsmObject* islet = nullptr;
  for (const OsmObject& p : osm.places)
    if (p.tags.is("place", "islet")) {
      islet = &p;
      break;
    }
  if (!islet) return std::nullopt;
  // The ferry: its end nearer the islet is the jetty, the other the harbour.
  const OsmRoad* ferry = nullptr;
  // The first match in extract order wins. Only the two ends must have a position; nodes between
  // them may lack one.
  for (const OsmRoad& r : osm.roads)
    if (r.tags.is("route", "ferry") && r.locs.size() >= 2 && r.locs.front() && r.locs.back()) {
      ferry = &r;
      break;
    }
  if (!ferry) return std::nullopt;
  const tvtools::LatLon a = *ferry->locs.front(), b = *ferry->locs.back();
  const double da = tvtools::distanceMetres(a.lat, a.lon, islet->lat, islet->lon);
  const double db = tvtools::distanceMetres(b.lat, b.lon, islet->lat, islet->lon);
  RouteRegion out;
  // With ends 200 m and 5000 m from the islet, the second becomes the port and toPort is 5000, so
  // road nodes less than 2500 m from the islet count as its own.
  out.port = da < db ? b : a;
  const double toPort = tvtools::distanceMetres(out.port.lat, out.port.lon, islet->lat, islet->lon);
  // The islet's box: its own road nodes (nearer the islet than the harbour, within
  // half the crossing), with a margin of 300 m.
  out.island.extend(islet->lat, islet->lon);
  for (const OsmRoad& r : osm.roads) {
    // The ferry's own nodes lie on the crossing and would stretch the box out to sea.
    if (&r == ferry) continue;
    for (const auto& l : r.locs)
      if (l && tvtools::distanceMetres(l->lat, l->lon, islet->lat, islet->lon) < 0.5 * toPort) out.island.extend(l->lat, l->lon);
  }
  // Taken before the margin is added, so west and east grow by the same number of degrees.
  const double c = out.island.centreLat();
  out.island.extend(out.island.south - latDeg(300), out.island.west - lonDeg(300, c));
  out.island.extend(out.island.north + latDeg(300), out.island.east + lonDeg(300, c));
  if (!towns.empty()) out.origin = {towns.front().box.centreLat(), towns.front().box.centreLon()};
  else out.origin = out.port;
  // Town 0 already serves as origin, so boxes start at town 1; of five towns the last is left out.
  for (size_t i = 1; i < towns.size() && out.boxes.size() < 3; ++i) {
    const tvtools::Box& t = towns[i].box;
    RouteRegion::Destination d;
    d.box = t;
    d.threshold = t.centreLon();
    // The list is empty only while box 1 is built, as the push comes last. Its east point lies
    // three quarters across: a box from 20.0 to 20.4 gives 20.3.
    d.east = out.boxes.empty() ? tvtools::LatLon{t.centreLat(), t.west + 0.75 * (t.east - t.west)}
                               : tvtools::LatLon{t.centreLat(), t.centreLon()};
    d.west = out.port;
    out.boxes.push_back(d);
  }
  return out;
}

std::string routeRegionLines(const RouteRegion& r) {
  std::string s;
  s += "island=" + boxText(r.island) + "\n";
  s += "port=" + pointText(r.port) + "\n";
  s += "origin=" + pointText(r.origin) + "\n";
  for (size_t i = 0; i < r.boxes.size(); ++i) {
    const RouteRegion::Destination& d = r.boxes[i];
    s += "box" + std::to_string(i + 1) + "=" + boxText(d.box) + ";" + pointText(d.east);
    // Only box 1 carries the harbour point and the threshold; the other lines end after their
    // first point.
    if (i == 0) s += ";" + pointText(d.west) + ";" + num(d.threshold);
    s += "\n";
  }
  return s;
}

void addWalks(Guide& g) {
  for (Point& p : g.points) {
    const std::string line = p.tags.value("walk:line");
    if (line.empty()) continue;
    std::vector<tvtools::LatLon> path;
    bool good = true;
    size_t at = 0;
    while (good && at < line.size()) {
      size_t end = line.find(' ', at);
      if (end == std::string::npos) end = line.size();
      const std::string v = line.substr(at, end - at);
      at = end + 1;
      // Doubled blanks give empty pieces, which are skipped and do not spoil the line.
      if (v.empty()) continue;
      const size_t comma = v.find(',');
      const auto lat = comma == std::string::npos ? std::nullopt : plat::codec::parseDouble(v.substr(0, comma));
      const auto lon = comma == std::string::npos ? std::nullopt : plat::codec::parseDouble(v.substr(comma + 1));
      good = lat && lon && std::isfinite(*lat) && std::isfinite(*lon) && std::abs(*lat) <= 90 && std::abs(*lon) <= 180;
      if (good) path.push_back({*lat, *lon});
    }
    // Until here the point is untouched, so a rejected line keeps its old path and its stops are
    // not read.
    if (!good || path.size() < 3) continue;
    p.path = std::move(path);
    const std::string stops = p.tags.value("walk:stops");
    size_t from = 0;
    while (from <= stops.size() && !stops.empty()) {
      size_t end = stops.find('|', from);
      if (end == std::string::npos) end = stops.size();
      const std::string name = stops.substr(from, end - from);
      // The first point with exactly this name is linked, never the walk itself. Links are
      // appended in the order of walk:stops, so a second run would add them again.
      for (const Point& q : g.points)
        if (&q != &p && !name.empty() && q.names.en == name) {
          p.linked.push_back(q.uid);
          break;
        }
      from = end + 1;
    }
  }
}

}  // namespace tvpack
