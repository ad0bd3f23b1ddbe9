/*
 * Builds the land as planar metres and writes it out as OSM nodes and ways in doc_. One polar
 * function, coastR(), defines the shore: it shapes the coastline way, places settlements and
 * decides what counts as land, so later points can be pulled ashore. Roads join by sharing node
 * ids rather than by matching positions, which is why helpers pass ids around and turn them back
 * into metres with pos(). Each step reads what earlier ones stored, from the coast ring to the
 * settlement centres and street grids. Steps also share rng_ and names_, so an added, dropped or
 * moved draw changes everything drawn after it.
 */
#include "tools/island/island_geometry.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

namespace island {

// Names get a generator of their own, so drawing another place name does not shift the random
// positions, and the reverse.
IslandGeometry::IslandGeometry(const IslandOptions& opt) : opt_(opt), rng_(opt.seed), names_(opt.seed ^ 0x55u) {
  // ll() and pos() divide and multiply by this, so it must be set before any node is made.
  cosLat_ = std::cos(opt.centreLat * kPi / 180.0);
  // A few fixed harmonics give the island its bays and capes.
  for (int i = 0; i < 6; ++i) phase_[i] = rng_.range(0, 2 * kPi);
}

// settlements() needs the coast ring for landward(), roads() needs the settlement centres, and
// landUse() needs the street grids that roads() fills.
void IslandGeometry::buildLand() {
  coastline();
  settlements();
  roads();
  landUse();
}

// Moves the document out, so nothing may use doc_ afterwards.
OsmDoc IslandGeometry::finish() {
  doc_.bounds = bounds_;
  return std::move(doc_);
}

// A degree of latitude is taken as 111195 m, so 1111.95 m north adds 0.01 degrees. A degree of
// longitude is shorter by cosLat_. pos() is the exact inverse and must change along with this.
tvtools::LatLon IslandGeometry::ll(XY p) const {
  return {opt_.centreLat + p.y / 111195.0, opt_.centreLon + p.x / (111195.0 * cosLat_)};
}

int64_t IslandGeometry::node(XY p, Tags tags) {
  const tvtools::LatLon q = ll(p);
  return doc_.addNode(q.lat, q.lon, std::move(tags));
}

XY IslandGeometry::pos(int64_t id) const {
  const OsmNode& n = doc_.node(id);
  return {(n.lon - opt_.centreLon) * 111195.0 * cosLat_, (n.lat - opt_.centreLat) * 111195.0};
}

// An ellipse in polar form, 6200 m to the east and 3500 m to the north, times a wobble. The sine
// weights add up to 0.205, so the radius stays between about 2780 and 7470 m. The multiples of t
// must be whole numbers, or the coast would not meet itself after a full turn.
double IslandGeometry::coastR(double t) const {
  const double a = 6200, b = 3500;
  const double c = std::cos(t), s = std::sin(t);
  const double ell = a * b / std::sqrt(b * b * c * c + a * a * s * s);
  const double wob = 1 + 0.09 * std::sin(3 * t + phase_[0]) + 0.06 * std::sin(5 * t + phase_[1]) +
                     0.035 * std::sin(9 * t + phase_[2]) + 0.02 * std::sin(14 * t + phase_[3]);
  return ell * wob;
}

XY IslandGeometry::at(double deg, double fraction) const {
  const double t = rad(deg);
  return XY{std::cos(t), std::sin(t)} * (coastR(t) * fraction);
}

// The inset is measured along the ray to the centre, not square to the shore, so beside a bay the
// water can be nearer than `inset`.
XY IslandGeometry::coastInset(double deg, double inset) const {
  const double t = rad(deg);
  return XY{std::cos(t), std::sin(t)} * (coastR(t) - inset);
}

// Tests the main island only: a point on the islet gives false. The ring holds (y, x) pairs, hence
// the swapped arguments, and it is empty until coastline() has run. The margin is radial, as in
// coastInset().
bool IslandGeometry::onLand(XY p, double margin) const {
  if (!tvtools::insideRing(ringXY_, p.y, p.x)) return false;
  const double t = std::atan2(p.y, p.x);
  return len(p) <= coastR(t) - margin;
}

// Each try shortens the distance to the centre by 3%, and a point already on land is returned
// unchanged. Sixty tries shrink it to about 16%, so 10000 m becomes about 1600 m; after that the
// point is returned without a further test.
XY IslandGeometry::landward(XY p, double margin) const {
  for (int i = 0; i < 60 && !onLand(p, margin); ++i) p = p * 0.97;
  return p;
}

void IslandGeometry::coastline() {
  const int n = 420;
  std::vector<int64_t> refs;
  for (int i = 0; i < n; ++i) {
    // Angles grow anticlockwise, which keeps land on the left of the way, as OSM expects of a
    // coastline.
    const double t = 2 * kPi * i / n;
    const XY p = XY{std::cos(t), std::sin(t)} * coastR(t);
    ringXY_.push_back({p.y, p.x});
    refs.push_back(node(p));
    const tvtools::LatLon q = ll(p);
    bounds_.extend(q.lat, q.lon);
  }
  // Repeating the first id closes the way without a second node at the same spot.
  refs.push_back(refs.front());
  doc_.addWay(refs, {{"natural", "coastline"}});

  // The islet off the north coast, reached by the ferry.
  isletCentre_ = at(100, 1.0) + XY{900, 2600};
  std::vector<int64_t> iref;
  const int m = 48;
  for (int i = 0; i < m; ++i) {
    const double t = 2 * kPi * i / m;
    // The lobes have a fixed phase, so the islet keeps its shape for every seed; only its position
    // follows the coast. The factor runs from 0.88 to 1.12.
    const double r = 1 + 0.12 * std::sin(3 * t + 1.1);
    const XY p = isletCentre_ + XY{std::cos(t) * 650 * r, std::sin(t) * 420 * r};
    isletRing_.push_back({p.y, p.x});
    iref.push_back(node(p));
    const tvtools::LatLon q = ll(p);
    bounds_.extend(q.lat, q.lon);
  }
  iref.push_back(iref.front());
  doc_.addWay(iref, {{"natural", "coastline"}});
  // Sea around the land on the tiles.
  const double margin = 1800;
  // Turns the margin into degrees by comparing two converted points, about 0.016 degrees of
  // latitude for 1800 m.
  const tvtools::LatLon sw = ll(XY{0, 0} + XY{-margin, -margin});
  const tvtools::LatLon o = ll(XY{0, 0});
  const double dLat = o.lat - sw.lat, dLon = o.lon - sw.lon;
  // This call moves only the south and west edges, so the next one still reads the original north
  // and east.
  bounds_.extend(bounds_.south - dLat, bounds_.west - dLon);
  bounds_.extend(bounds_.north + dLat, bounds_.east + dLon);
}

void IslandGeometry::settlements() {
  islandName_ = {"Βελονήσι", "Velonisi", "Велониси", "Velonissi"};
  isletName_ = {"Μικρονήσι", "Mikronisi", "Микрониси", "Mikronissi"};
  node(XY{300, 200}, nameTags(islandName_, {{"place", "island"}}));
  node(isletCentre_, nameTags(isletName_, {{"place", "islet"}}));
  townA_ = {{"Λιμένας", "Limenas", "Лименас", "Liménas"}, coastInset(97, 300), true};
  townB_ = {{"Καστρί", "Kastri", "Кастри", "Kastri"}, coastInset(328, 280), true};
  // Direction in degrees and fraction of the way to the coast. roads() picks villages by their
  // index here, so reordering the rows reroutes the roads, and it needs all seven.
  const double spots[][2] = {{58, 0.52}, {168, 0.5}, {186, 0.86}, {250, 0.68},
                             {18, 0.84}, {214, 0.33}, {138, 0.86}};
  for (const auto& s : spots) villages_.push_back({names_.placeName(), landward(at(s[0], s[1]), 200), false});
  // These nodes only carry the label and population; roads() makes separate nodes at the village
  // centres for the roads to share.
  for (const Settlement* s : allSettlements()) {
    node(s->centre, nameTags(s->names, {{"place", s->town ? "town" : "village"},
                                        {"population", std::to_string(s->town ? rng_.between(2200, 4800)
                                                                              : rng_.between(120, 900))}}));
  }
}

// The pointers lead into villages_, so they are valid only until that vector changes.
std::vector<const Settlement*> IslandGeometry::allSettlements() const {
  std::vector<const Settlement*> v{&townA_, &townB_};
  for (const Settlement& s : villages_) v.push_back(&s);
  return v;
}

// Names go after the given tags, so the caller's first tag stays first. The plain name is the
// Greek one.
Tags IslandGeometry::nameTags(const Names4& n, Tags more) const {
  Tags t = std::move(more);
  t.push_back({"name", n.el});
  t.push_back({"name:el", n.el});
  t.push_back({"name:en", n.en});
  t.push_back({"name:ru", n.ru});
  t.push_back({"name:fr", n.fr});
  return t;
}

std::vector<int64_t> IslandGeometry::path(int64_t from, int64_t to, double spacing, double wiggle) {
  const XY a = pos(from), b = pos(to);
  const double l = len(b - a);
  // At least one segment, so ends closer than the spacing are joined directly. A 700 m line with
  // 70 m spacing gets 10 segments and 9 new nodes.
  const int n = std::max(1, static_cast<int>(std::round(l / spacing)));
  const XY dir = unit(b - a);
  const XY perp{-dir.y, dir.x};
  const double ph = rng_.range(0, 2 * kPi);
  // About one half-wave per 1800 m: a 4000 m line gets 2.
  const double waves = std::max(1.0, std::round(l / 1800));
  std::vector<int64_t> ids{from};
  for (int i = 1; i < n; ++i) {
    const double f = static_cast<double>(i) / n;
    // The first sine is zero at both ends, so the line meets its end nodes without a jump; in
    // between it strays at most `wiggle` metres sideways.
    XY p = a + (b - a) * f + perp * (wiggle * std::sin(f * kPi) * std::sin(f * waves * kPi + ph));
    // Points of a line that starts on the islet are left alone, since landward() would drag them
    // towards the main island.
    if (!onIslet(a)) p = landward(p, 40);
    ids.push_back(node(p));
  }
  ids.push_back(to);
  return ids;
}

void IslandGeometry::road(const std::vector<int64_t>& ids, Tags tags) {
  if (ids.size() >= 2) doc_.addWay(ids, std::move(tags));
}

IslandGeometry::Grid IslandGeometry::grid(const Settlement& s, int n, double spacing, double angleDeg,
                                          const Names4& streetBase) {
  Grid g;
  g.n = n;
  const double t = rad(angleDeg);
  g.ex = XY{std::cos(t), std::sin(t)} * spacing;
  g.ey = XY{-std::sin(t), std::cos(t)} * spacing;
  // Steps back half the grid so that the settlement lies in its middle: 7 nodes at 95 m reach from
  // -285 to +285 m along each axis.
  g.origin = s.centre - g.ex * ((n - 1) / 2.0) - g.ey * ((n - 1) / 2.0);
  g.id.assign(n, std::vector<int64_t>(n, 0));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      // The jitter is drawn for spots in the sea too, so the number of draws does not depend on
      // the shape of the coast.
      const XY p = g.origin + g.ex * c + g.ey * r + XY{rng_.range(-6, 6), rng_.range(-6, 6)};
      if (onLand(p, 35)) g.id[r][c] = node(p);
    }
  int street = 0;
  // Turns one unbroken run of land nodes into a street. A row cut by the sea gives several
  // streets, and a lone node gives none.
  auto emit = [&](std::vector<int64_t> run, bool row, int k) {
    if (run.size() < 2) return;
    Tags tags{{"highway", "residential"}};
    // Spreads street types by index, with columns shifted by 3. Row 1 and column 5 give kind 1,
    // row 4 and column 1 kind 4, row 5 a living street, and column 3, (3 + 3) % 7 = 6, a
    // pedestrian one.
    const int kind = (k + (row ? 0 : 3)) % 7;
    if (kind == 1) {
      tags.push_back({"oneway", "yes"});
      if (k % 2) std::reverse(run.begin(), run.end());
    } else if (kind == 4) {
      // In OSM, -1 means one-way against the order of the nodes.
      tags.push_back({"oneway", "-1"});
    } else if (kind == 5 && row) {
      tags[0].second = "living_street";
    } else if (kind == 6 && !row) {
      tags[0].second = "pedestrian";
    }
    // Counted after the length check, so skipped runs leave no gap in the numbers.
    ++street;
    const Names4 nm = apply({"Οδός {}", "{} Street", "улица {}", "Rue {}"}, streetBase);
    Names4 numbered = nm;
    const std::string no = " " + std::to_string(street);
    numbered.el += no;
    numbered.en += no;
    numbered.ru += no;
    numbered.fr += no;
    road(run, nameTags(numbered, tags));
  };
  for (int r = 0; r < n; ++r) {
    std::vector<int64_t> run;
    // The extra turn at c == n has no node, which makes it emit the run that reaches the edge.
    for (int c = 0; c <= n; ++c) {
      if (c < n && g.id[r][c]) run.push_back(g.id[r][c]);
      else {
        emit(run, true, r);
        run.clear();
      }
    }
  }
  for (int c = 0; c < n; ++c) {
    std::vector<int64_t> run;
    for (int r = 0; r <= n; ++r) {
      if (r < n && g.id[r][c]) run.push_back(g.id[r][c]);
      else {
        emit(run, false, c);
        run.clear();
      }
    }
  }
  return g;
}

// Returns 0 when the grid has no node on land; callers here use the result as a node id, so each
// town needs at least one. On a tie the first one found wins.
int64_t IslandGeometry::nearestGridNode(const Grid& g, XY p) const {
  int64_t best = 0;
  double bd = 1e18;
  for (const auto& row : g.id)
    for (int64_t id : row)
      if (id) {
        const double d = len(pos(id) - p);
        if (d < bd) {
          bd = d;
          best = id;
        }
      }
  return best;
}

std::vector<int64_t> IslandGeometry::roundabout(XY c, const Tags& base) {
  std::vector<int64_t> ring;
  for (int i = 0; i < 12; ++i) {
    const double t = 2 * kPi * i / 12;
    ring.push_back(node(c + XY{std::cos(t), std::sin(t)} * 28));
  }
  // Only the way gets the closing repeat; callers receive each ring node once.
  std::vector<int64_t> refs = ring;
  refs.push_back(ring.front());
  Tags tags = base;
  tags.push_back({"junction", "roundabout"});
  road(refs, tags);
  return ring;
}

// Picks the ring node nearest to the target, so that a road can start on the roundabout itself and
// share its node. The ring must not be empty.
int64_t IslandGeometry::ringNodeFacing(const std::vector<int64_t>& ring, XY c, XY towards) const {
  int64_t best = ring.front();
  double bd = 1e18;
  for (int64_t id : ring) {
    const double d = len(pos(id) - towards);
    if (d < bd) {
      bd = d;
      best = id;
    }
  }
  (void)c;
  return best;
}

void IslandGeometry::roads() {
  const Names4 streetA = names_.placeName();
  const Names4 streetB = names_.placeName();
  // The town lies at 97 degrees, so 97 - 90 points the columns out to sea and the extra 8 turns
  // the grid slightly off that line. The second town does the same with -5.
  gridA_ = grid(townA_, 7, 95, 97 - 90 + 8, streetA);
  gridB_ = grid(townB_, 6, 90, 328 - 90 - 5, streetB);

  // Roundabouts on the landward side of each town.
  const XY inA = unit(XY{0, 0} - townA_.centre);
  const XY inB = unit(XY{0, 0} - townB_.centre);
  // The grid's corners lie about 403 m from the town centre, so 470 m keeps the roundabout clear
  // of the streets; for the second town it is 318 against 440.
  const XY rA = landward(townA_.centre + inA * 470, 60);
  const XY rB = landward(townB_.centre + inB * 440, 60);
  const Tags primary{{"highway", "primary"}, {"ref", "1"}};
  const std::vector<int64_t> ringA = roundabout(rA, {{"highway", "primary"}});
  const std::vector<int64_t> ringB = roundabout(rB, {{"highway", "primary"}});
  // Into the towns.
  for (auto [ring, c, g, s] : {std::tuple{&ringA, rA, &gridA_, &townA_}, std::tuple{&ringB, rB, &gridB_, &townB_}}) {
    // The street node nearest to the roundabout is chosen first, then the ring node nearest to
    // that, which keeps the avenue short.
    const int64_t entry = nearestGridNode(*g, c);
    const int64_t rn = ringNodeFacing(*ring, c, pos(entry));
    road(path(rn, entry, 60, 5), nameTags(apply({"Λεωφόρος {}", "{} Avenue", "проспект {}", "Avenue de {}"}, s->names),
                                         {{"highway", "secondary"}}));
  }

  // Village nodes where the roads meet.
  std::vector<int64_t> v;
  for (const Settlement& s : villages_) v.push_back(node(s.centre));
  villageNodes_ = v;

  // The main road across the island, through the central village.
  const int64_t aOut = ringNodeFacing(ringA, rA, villages_[0].centre);
  const int64_t bOut = ringNodeFacing(ringB, rB, villages_[0].centre);
  road(path(aOut, v[0], 70, 160), primary);
  road(path(v[0], bOut, 70, 180), primary);
  // Secondary roads to the west and south-west, tertiary ones to the rest.
  const int64_t aWest = ringNodeFacing(ringA, rA, villages_[6].centre);
  const Tags secondary{{"highway", "secondary"}, {"ref", "2"}};
  // This chain runs through villages 6, 2, 1 and 5. The roads from the second town through village
  // 3 also end at 5, closing a circuit with the main road; village 4 hangs off village 0 as a
  // spur.
  road(path(aWest, v[6], 70, 140), secondary);
  road(path(v[6], v[2], 70, 150), secondary);
  road(path(v[2], v[1], 70, 120), {{"highway", "tertiary"}});
  road(path(v[1], v[5], 70, 120), {{"highway", "tertiary"}});
  const int64_t bWest = ringNodeFacing(ringB, rB, villages_[3].centre);
  road(path(bWest, v[3], 70, 150), secondary);
  road(path(v[3], v[5], 70, 130), {{"highway", "unclassified"}});
  road(path(v[0], v[4], 70, 110), {{"highway", "tertiary"}});

  // A small loop of lanes in every village.
  for (size_t i = 0; i < villages_.size(); ++i) {
    const XY c = villages_[i].centre;
    const double t = rng_.range(0, kPi);
    // The village's road node takes the place of the first of six corners, so the lanes join the
    // roads there and loop[k] is corner k.
    std::vector<int64_t> loop{v[i]};
    for (int k = 1; k < 6; ++k) {
      const double a = t + 2 * kPi * k / 6;
      loop.push_back(node(landward(c + XY{std::cos(a), std::sin(a)} * 110, 25)));
    }
    loop.push_back(v[i]);
    road(loop, nameTags(apply({"Οδός {}", "{} Lane", "улица {}", "Chemin de {}"}, villages_[i].names),
                        {{"highway", "residential"}}));
    // Corner 3 lies at t + 180 degrees, so this point continues straight outwards from loop[3],
    // from 110 to 240 m where the coast allows.
    const int64_t far = node(landward(c + XY{std::cos(t + kPi), std::sin(t + kPi)} * 240, 25));
    road(path(loop[3], far, 60, 10), {{"highway", "service"}});
  }

  // The harbour of the main town and the ferry to the islet.
  const XY harbour = coastInset(97, 30);
  portNode_ = node(harbour);
  const int64_t nearPort = nearestGridNode(gridA_, harbour);
  road(path(nearPort, portNode_, 50, 4), {{"highway", "service"}, {"service", "driveway"}});
  const XY jetty = isletCentre_ + XY{-120, -330};
  jettyNode_ = node(jetty);
  std::vector<int64_t> ferry{portNode_};
  // Three points at the quarters of the crossing, shifted by about 173, 93 and -124 m east so the
  // line bends. They go straight to node(), because landward() would pull them ashore.
  for (int i = 1; i < 4; ++i) ferry.push_back(node(harbour + (jetty - harbour) * (i / 4.0) + XY{180 * std::sin(i * 1.3), 0}));
  ferry.push_back(jettyNode_);
  doc_.addWay(ferry, nameTags(apply({"Λιμένας – {}", "Limenas – {}", "Лименас – {}", "Liménas – {}"}, isletName_),
                              {{"route", "ferry"}, {"foot", "yes"}}));
  // A path across the islet.
  lighthouseIslet_ = isletCentre_ + XY{520, 120};
  std::vector<int64_t> islet{jettyNode_};
  const XY mids[] = {isletCentre_ + XY{-60, -120}, isletCentre_ + XY{120, 40}, isletCentre_ + XY{340, 110}};
  for (XY m : mids) islet.push_back(node(m));
  // Stops 30 m west of the lighthouse position, leaving that spot free.
  isletPathEnd_ = node(lighthouseIslet_ + XY{-30, 0});
  islet.push_back(isletPathEnd_);
  road(islet, {{"highway", "path"}});

  // Steps from the town of Kastri up to its castle, and a path on to a viewpoint.
  castle_ = landward(townB_.centre + inB * 260 + XY{inB.y, -inB.x} * 260, 60);
  const int64_t stepFoot = nearestGridNode(gridB_, castle_);
  // The steps end at this node and the footway starts from it, which joins the two.
  const int64_t castleGate = node(castle_ + XY{0, -25});
  std::vector<int64_t> steps = path(stepFoot, castleGate, 25, 3);
  road(steps, {{"highway", "steps"}});
  castleView_ = landward(castle_ + inB * 200, 40);
  const int64_t view = node(castleView_);
  road(path(castleGate, view, 40, 15), {{"highway", "footway"}});

  // Hiking paths and tracks into the hills.
  for (int i = 0; i < 4; ++i) {
    const XY hill = landward(at(40 + 90 * i + rng_.range(-10, 10), rng_.range(0.22, 0.38)), 100);
    peaks_.push_back(hill);
    // Added in step with peaks_, so the same index means the same hill in both lists.
    const int64_t top = node(hill);
    peakNodes_.push_back(top);
    // The four hills are reached from villages 0, 2, 4 and 6.
    const int64_t fromV = v[(i * 2) % v.size()];
    road(path(fromV, top, 60, 90), {{"highway", i % 2 ? "track" : "path"}, {"surface", "gravel"}});
  }
  road(path(peakNodes_[0], peakNodes_[1], 60, 200), {{"highway", "path"}, {"name", "Μονοπάτι των Κορυφών"},
                                                      {"name:en", "Ridge Trail"}});
}

void IslandGeometry::blob(XY c, double r, int n, Tags tags, double irregular) {
  std::vector<int64_t> refs;
  const double ph = rng_.range(0, 2 * kPi);
  for (int i = 0; i < n; ++i) {
    const double t = 2 * kPi * i / n;
    // The two weights add up to 1, so `irregular` bounds the deviation: 0.25 with r = 1100 keeps
    // the radius between 825 and 1375 m before points near the coast are pulled in.
    const double rr = r * (1 + irregular * std::sin(3 * t + ph) * 0.7 + irregular * 0.3 * std::sin(7 * t));
    refs.push_back(node(landward(c + XY{std::cos(t), std::sin(t)} * rr, 60)));
  }
  refs.push_back(refs.front());
  doc_.addWay(refs, std::move(tags));
}

// Andrew's monotone chain: sort by x, then build the lower and the upper edge. The result runs
// anticlockwise without repeating its first point, and points on a straight edge are dropped, so
// points all on one line leave just two.
std::vector<XY> IslandGeometry::hull(std::vector<XY> p) {
  std::sort(p.begin(), p.end(), [](XY a, XY b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) return p;
  auto cross = [](XY o, XY a, XY b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<XY> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // Walks back over the sorted points for the upper edge; t keeps the finished lower edge from
  // being popped.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  // The walk ends on the starting point again, so the last entry is cut off.
  h.resize(k - 1);
  return h;
}

void IslandGeometry::landUse() {
  for (const Grid* g : {&gridA_, &gridB_}) {
    std::vector<XY> pts;
    for (const auto& row : g->id)
      for (int64_t id : row)
        if (id) pts.push_back(pos(id));
    std::vector<int64_t> refs;
    // The outline gets nodes of its own at the hull corners, so the area shares none with the
    // streets.
    for (XY p : hull(pts)) refs.push_back(node(p));
    // Fewer than three corners enclose no area, so the town then gets no residential way.
    if (refs.size() >= 3) {
      refs.push_back(refs.front());
      doc_.addWay(refs, {{"landuse", "residential"}});
    }
  }
  // With 0.1 the radius stays within 153 to 187 m, outside the 110 m loop of lanes.
  for (const Settlement& s : villages_) blob(s.centre, 170, 12, {{"landuse", "residential"}}, 0.1);
  blob(at(120, 0.35), 1100, 28, {{"natural", "wood"}});
  blob(at(290, 0.4), 900, 24, {{"natural", "wood"}});
  blob(at(20, 0.45), 700, 22, {{"landuse", "forest"}});
  blob(at(230, 0.55), 800, 20, {{"landuse", "farmland"}}, 0.15);
  blob(at(75, 0.3), 600, 18, {{"landuse", "meadow"}}, 0.15);
  lake_ = landward(at(200, 0.22), 400);
  const Names4 lakeName = apply({"Λίμνη {}", "Lake {}", "озеро {}", "Lac de {}"}, names_.placeName());
  // The shoreline lies 208 to 312 m from lake_, within the 400 m margin kept above.
  blob(lake_, 260, 20, nameTags(lakeName, {{"natural", "water"}, {"water", "lake"}}), 0.2);
}

}  // namespace island
