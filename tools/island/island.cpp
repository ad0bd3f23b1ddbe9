#include "tools/island/island.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/common/geo.h"
#include "tools/common/rng.h"
#include "tools/island/names.h"

namespace island {

namespace {

struct XY {
  double x = 0, y = 0;  // metres east and north of the island's centre
};

XY operator+(XY a, XY b) { return {a.x + b.x, a.y + b.y}; }
XY operator-(XY a, XY b) { return {a.x - b.x, a.y - b.y}; }
XY operator*(XY a, double k) { return {a.x * k, a.y * k}; }
double len(XY a) { return std::hypot(a.x, a.y); }
XY unit(XY a) {
  const double l = len(a);
  return l > 0 ? a * (1 / l) : XY{0, 0};
}

const double kPi = 3.14159265358979323846;

// Lower-case ASCII slug of an English name, for made-up web and mail addresses.
std::string slug(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += static_cast<char>(c);
    else if (!out.empty() && out.back() != '-') out += '-';
  }
  while (!out.empty() && out.back() == '-') out.pop_back();
  return out.empty() ? "place" : out;
}

struct Settlement {
  Names4 names;
  XY centre;
  bool town = false;
};

class Generator {
 public:
  explicit Generator(const IslandOptions& opt) : opt_(opt), rng_(opt.seed), names_(opt.seed ^ 0x55u) {
    cosLat_ = std::cos(opt.centreLat * kPi / 180.0);
    // A few fixed harmonics give the island its bays and capes.
    for (int i = 0; i < 6; ++i) phase_[i] = rng_.range(0, 2 * kPi);
  }

  OsmDoc run() {
    coastline();
    settlements();
    roads();
    landUse();
    pointsOfInterest();
    doc_.bounds = bounds_;
    return std::move(doc_);
  }

 private:
  // ---- geometry -------------------------------------------------------------
  tvtools::LatLon ll(XY p) const {
    return {opt_.centreLat + p.y / 111195.0, opt_.centreLon + p.x / (111195.0 * cosLat_)};
  }
  int64_t node(XY p, Tags tags = {}) {
    const tvtools::LatLon q = ll(p);
    return doc_.addNode(q.lat, q.lon, std::move(tags));
  }
  XY pos(int64_t id) const {
    const OsmNode& n = doc_.node(id);
    return {(n.lon - opt_.centreLon) * 111195.0 * cosLat_, (n.lat - opt_.centreLat) * 111195.0};
  }

  // Distance from the centre to the coast in direction `t` (radians).
  double coastR(double t) const {
    const double a = 6200, b = 3500;
    const double c = std::cos(t), s = std::sin(t);
    const double ell = a * b / std::sqrt(b * b * c * c + a * a * s * s);
    const double wob = 1 + 0.09 * std::sin(3 * t + phase_[0]) + 0.06 * std::sin(5 * t + phase_[1]) +
                       0.035 * std::sin(9 * t + phase_[2]) + 0.02 * std::sin(14 * t + phase_[3]);
    return ell * wob;
  }
  static double rad(double deg) { return deg * kPi / 180.0; }
  XY at(double deg, double fraction) const {
    const double t = rad(deg);
    return XY{std::cos(t), std::sin(t)} * (coastR(t) * fraction);
  }
  XY coastInset(double deg, double inset) const {
    const double t = rad(deg);
    return XY{std::cos(t), std::sin(t)} * (coastR(t) - inset);
  }
  bool onLand(XY p, double margin = 20) const {
    if (!tvtools::insideRing(ringXY_, p.y, p.x)) return false;
    const double t = std::atan2(p.y, p.x);
    return len(p) <= coastR(t) - margin;
  }
  // Pulls a point towards the centre until it lies on land.
  XY landward(XY p, double margin = 30) const {
    for (int i = 0; i < 60 && !onLand(p, margin); ++i) p = p * 0.97;
    return p;
  }

  // ---- coastline ------------------------------------------------------------
  void coastline() {
    const int n = 420;
    std::vector<int64_t> refs;
    for (int i = 0; i < n; ++i) {
      const double t = 2 * kPi * i / n;
      const XY p = XY{std::cos(t), std::sin(t)} * coastR(t);
      ringXY_.push_back({p.y, p.x});
      refs.push_back(node(p));
      const tvtools::LatLon q = ll(p);
      bounds_.extend(q.lat, q.lon);
    }
    refs.push_back(refs.front());
    doc_.addWay(refs, {{"natural", "coastline"}});

    // The islet off the north coast, reached by the ferry.
    isletCentre_ = at(100, 1.0) + XY{900, 2600};
    std::vector<int64_t> iref;
    const int m = 48;
    for (int i = 0; i < m; ++i) {
      const double t = 2 * kPi * i / m;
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
    const tvtools::LatLon sw = ll(XY{0, 0} + XY{-margin, -margin});
    const tvtools::LatLon o = ll(XY{0, 0});
    const double dLat = o.lat - sw.lat, dLon = o.lon - sw.lon;
    bounds_.extend(bounds_.south - dLat, bounds_.west - dLon);
    bounds_.extend(bounds_.north + dLat, bounds_.east + dLon);
  }
  bool onIslet(XY p) const { return tvtools::insideRing(isletRing_, p.y, p.x); }

  // ---- settlements ----------------------------------------------------------
  void settlements() {
    islandName_ = {"Βελονήσι", "Velonisi", "Велониси", "Velonissi"};
    isletName_ = {"Μικρονήσι", "Mikronisi", "Микрониси", "Mikronissi"};
    node(XY{300, 200}, nameTags(islandName_, {{"place", "island"}}));
    node(isletCentre_, nameTags(isletName_, {{"place", "islet"}}));
    townA_ = {{"Λιμένας", "Limenas", "Лименас", "Liménas"}, coastInset(97, 300), true};
    townB_ = {{"Καστρί", "Kastri", "Кастри", "Kastri"}, coastInset(328, 280), true};
    const double spots[][2] = {{58, 0.52}, {168, 0.5}, {186, 0.86}, {250, 0.68},
                               {18, 0.84}, {214, 0.33}, {138, 0.86}};
    for (const auto& s : spots) villages_.push_back({names_.placeName(), landward(at(s[0], s[1]), 200), false});
    for (const Settlement* s : allSettlements()) {
      node(s->centre, nameTags(s->names, {{"place", s->town ? "town" : "village"},
                                          {"population", std::to_string(s->town ? rng_.between(2200, 4800)
                                                                                : rng_.between(120, 900))}}));
    }
  }
  std::vector<const Settlement*> allSettlements() const {
    std::vector<const Settlement*> v{&townA_, &townB_};
    for (const Settlement& s : villages_) v.push_back(&s);
    return v;
  }

  Tags nameTags(const Names4& n, Tags more) const {
    Tags t = std::move(more);
    t.push_back({"name", n.el});
    t.push_back({"name:el", n.el});
    t.push_back({"name:en", n.en});
    t.push_back({"name:ru", n.ru});
    t.push_back({"name:fr", n.fr});
    return t;
  }

  // ---- roads ----------------------------------------------------------------
  // Nodes along a gently winding line from `from` to `to` (both existing nodes).
  std::vector<int64_t> path(int64_t from, int64_t to, double spacing, double wiggle) {
    const XY a = pos(from), b = pos(to);
    const double l = len(b - a);
    const int n = std::max(1, static_cast<int>(std::round(l / spacing)));
    const XY dir = unit(b - a);
    const XY perp{-dir.y, dir.x};
    const double ph = rng_.range(0, 2 * kPi);
    const double waves = std::max(1.0, std::round(l / 1800));
    std::vector<int64_t> ids{from};
    for (int i = 1; i < n; ++i) {
      const double f = static_cast<double>(i) / n;
      XY p = a + (b - a) * f + perp * (wiggle * std::sin(f * kPi) * std::sin(f * waves * kPi + ph));
      if (!onIslet(a)) p = landward(p, 40);
      ids.push_back(node(p));
    }
    ids.push_back(to);
    return ids;
  }
  void road(const std::vector<int64_t>& ids, Tags tags) {
    if (ids.size() >= 2) doc_.addWay(ids, std::move(tags));
  }

  struct Grid {
    std::vector<std::vector<int64_t>> id;  // 0 where the spot is in the sea
    int n = 0;
    XY origin, ex, ey;
  };
  Grid grid(const Settlement& s, int n, double spacing, double angleDeg, const Names4& streetBase) {
    Grid g;
    g.n = n;
    const double t = rad(angleDeg);
    g.ex = XY{std::cos(t), std::sin(t)} * spacing;
    g.ey = XY{-std::sin(t), std::cos(t)} * spacing;
    g.origin = s.centre - g.ex * ((n - 1) / 2.0) - g.ey * ((n - 1) / 2.0);
    g.id.assign(n, std::vector<int64_t>(n, 0));
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) {
        const XY p = g.origin + g.ex * c + g.ey * r + XY{rng_.range(-6, 6), rng_.range(-6, 6)};
        if (onLand(p, 35)) g.id[r][c] = node(p);
      }
    int street = 0;
    auto emit = [&](std::vector<int64_t> run, bool row, int k) {
      if (run.size() < 2) return;
      Tags tags{{"highway", "residential"}};
      const int kind = (k + (row ? 0 : 3)) % 7;
      if (kind == 1) {
        tags.push_back({"oneway", "yes"});
        if (k % 2) std::reverse(run.begin(), run.end());
      } else if (kind == 4) {
        tags.push_back({"oneway", "-1"});
      } else if (kind == 5 && row) {
        tags[0].second = "living_street";
      } else if (kind == 6 && !row) {
        tags[0].second = "pedestrian";
      }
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
  // The grid node nearest to a point.
  int64_t nearestGridNode(const Grid& g, XY p) const {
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

  // A roundabout: a closed one-way ring of nodes, anticlockwise.
  std::vector<int64_t> roundabout(XY c, const Tags& base) {
    std::vector<int64_t> ring;
    for (int i = 0; i < 12; ++i) {
      const double t = 2 * kPi * i / 12;
      ring.push_back(node(c + XY{std::cos(t), std::sin(t)} * 28));
    }
    std::vector<int64_t> refs = ring;
    refs.push_back(ring.front());
    Tags tags = base;
    tags.push_back({"junction", "roundabout"});
    road(refs, tags);
    return ring;
  }
  int64_t ringNodeFacing(const std::vector<int64_t>& ring, XY c, XY towards) const {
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

  void roads() {
    const Names4 streetA = names_.placeName();
    const Names4 streetB = names_.placeName();
    gridA_ = grid(townA_, 7, 95, 97 - 90 + 8, streetA);
    gridB_ = grid(townB_, 6, 90, 328 - 90 - 5, streetB);

    // Roundabouts on the landward side of each town.
    const XY inA = unit(XY{0, 0} - townA_.centre);
    const XY inB = unit(XY{0, 0} - townB_.centre);
    const XY rA = landward(townA_.centre + inA * 470, 60);
    const XY rB = landward(townB_.centre + inB * 440, 60);
    const Tags primary{{"highway", "primary"}, {"ref", "1"}};
    const std::vector<int64_t> ringA = roundabout(rA, {{"highway", "primary"}});
    const std::vector<int64_t> ringB = roundabout(rB, {{"highway", "primary"}});
    // Into the towns.
    for (auto [ring, c, g, s] : {std::tuple{&ringA, rA, &gridA_, &townA_}, std::tuple{&ringB, rB, &gridB_, &townB_}}) {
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
      std::vector<int64_t> loop{v[i]};
      for (int k = 1; k < 6; ++k) {
        const double a = t + 2 * kPi * k / 6;
        loop.push_back(node(landward(c + XY{std::cos(a), std::sin(a)} * 110, 25)));
      }
      loop.push_back(v[i]);
      road(loop, nameTags(apply({"Οδός {}", "{} Lane", "улица {}", "Chemin de {}"}, villages_[i].names),
                          {{"highway", "residential"}}));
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
    for (int i = 1; i < 4; ++i) ferry.push_back(node(harbour + (jetty - harbour) * (i / 4.0) + XY{180 * std::sin(i * 1.3), 0}));
    ferry.push_back(jettyNode_);
    doc_.addWay(ferry, nameTags(apply({"Λιμένας – {}", "Limenas – {}", "Лименас – {}", "Liménas – {}"}, isletName_),
                                {{"route", "ferry"}, {"foot", "yes"}}));
    // A path across the islet.
    lighthouseIslet_ = isletCentre_ + XY{520, 120};
    std::vector<int64_t> islet{jettyNode_};
    const XY mids[] = {isletCentre_ + XY{-60, -120}, isletCentre_ + XY{120, 40}, isletCentre_ + XY{340, 110}};
    for (XY m : mids) islet.push_back(node(m));
    isletPathEnd_ = node(lighthouseIslet_ + XY{-30, 0});
    islet.push_back(isletPathEnd_);
    road(islet, {{"highway", "path"}});

    // Steps from the town of Kastri up to its castle, and a path on to a viewpoint.
    castle_ = landward(townB_.centre + inB * 260 + XY{inB.y, -inB.x} * 260, 60);
    const int64_t stepFoot = nearestGridNode(gridB_, castle_);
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
      const int64_t top = node(hill);
      peakNodes_.push_back(top);
      const int64_t fromV = v[(i * 2) % v.size()];
      road(path(fromV, top, 60, 90), {{"highway", i % 2 ? "track" : "path"}, {"surface", "gravel"}});
    }
    road(path(peakNodes_[0], peakNodes_[1], 60, 200), {{"highway", "path"}, {"name", "Μονοπάτι των Κορυφών"},
                                                        {"name:en", "Ridge Trail"}});
  }

  // ---- land use ---------------------------------------------------------------
  void blob(XY c, double r, int n, Tags tags, double irregular = 0.25) {
    std::vector<int64_t> refs;
    const double ph = rng_.range(0, 2 * kPi);
    for (int i = 0; i < n; ++i) {
      const double t = 2 * kPi * i / n;
      const double rr = r * (1 + irregular * std::sin(3 * t + ph) * 0.7 + irregular * 0.3 * std::sin(7 * t));
      refs.push_back(node(landward(c + XY{std::cos(t), std::sin(t)} * rr, 60)));
    }
    refs.push_back(refs.front());
    doc_.addWay(refs, std::move(tags));
  }
  static std::vector<XY> hull(std::vector<XY> p) {
    std::sort(p.begin(), p.end(), [](XY a, XY b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    auto cross = [](XY o, XY a, XY b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<XY> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
      h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
      while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
      h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
  }
  void landUse() {
    for (const Grid* g : {&gridA_, &gridB_}) {
      std::vector<XY> pts;
      for (const auto& row : g->id)
        for (int64_t id : row)
          if (id) pts.push_back(pos(id));
      std::vector<int64_t> refs;
      for (XY p : hull(pts)) refs.push_back(node(p));
      if (refs.size() >= 3) {
        refs.push_back(refs.front());
        doc_.addWay(refs, {{"landuse", "residential"}});
      }
    }
    for (const Settlement& s : villages_) blob(s.centre, 170, 12, {{"landuse", "residential"}}, 0.1);
    blob(at(120, 0.35), 1100, 28, {{"natural", "wood"}});
    blob(at(290, 0.4), 900, 24, {{"natural", "wood"}});
    blob(at(20, 0.45), 700, 22, {{"landuse", "forest"}});
    blob(at(230, 0.55), 800, 20, {{"landuse", "farmland"}}, 0.15);
    blob(at(75, 0.3), 600, 18, {{"landuse", "meadow"}}, 0.15);
    lake_ = landward(at(200, 0.22), 400);
    const Names4 lakeName = apply({"Λίμνη {}", "Lake {}", "озеро {}", "Lac de {}"}, names_.placeName());
    blob(lake_, 260, 20, nameTags(lakeName, {{"natural", "water"}, {"water", "lake"}}), 0.2);
  }

  // ---- points of interest -------------------------------------------------------
  struct Contact {
    bool web = false, mail = false, social = false;
  };
  Tags business(const Names4& n, Tags t, Contact c, const char* hours) {
    const std::string s = slug(n.en);
    if (hours) t.push_back({"opening_hours", hours});
    t.push_back({"phone", "555 01" + std::to_string(rng_.between(10, 99)) + " " +
                              std::to_string(rng_.between(1000, 9999))});
    if (c.web) t.push_back({"website", "https://" + s + ".example"});
    if (c.mail) t.push_back({"email", "info@" + s + ".example"});
    if (c.social) {
      t.push_back({"contact:facebook", "https://facebook.example/" + s});
      if (rng_.chance(0.5)) t.push_back({"contact:instagram", "https://instagram.example/" + s});
      if (rng_.chance(0.4)) t.push_back({"contact:tripadvisor", "https://tripadvisor.example/" + s});
    }
    return t;
  }
  void rate(Tags& t, double quality) {
    if (!rng_.chance(0.75)) return;
    const int stars = std::clamp(static_cast<int>(std::lround(quality + rng_.range(-1.2, 1.2))), 1, 5);
    t.push_back({"tarvolen:rating", std::to_string(stars)});
    t.push_back({"tarvolen:rating_count", std::to_string(rng_.between(3, 240))});
    if (rng_.chance(0.3)) {
      static const char* authors[] = {"Anna K.", "Marc D.", "Ελένη Π.", "Ирина С.", "Tom W.", "Sophie L.",
                                      "Γιώργος Μ.", "Дмитрий В.", "Julia R.", "Pierre B."};
      static const char* good[] = {"Lovely place, we will come back.", "Très bel endroit, accueil chaleureux.",
                                   "Υπέροχο μέρος, αξίζει να το επισκεφτείτε.", "Отличное место, очень рекомендую.",
                                   "Friendly people and a great view.", "Magnifique vue sur la mer."};
      static const char* fair[] = {"Nice, but crowded in August.", "Correct, sans plus.",
                                   "Καλό, αλλά λίγο ακριβό.", "Неплохо, но многолюдно летом."};
      const int n = rng_.between(1, 3);
      for (int i = 1; i <= n; ++i) {
        const int s = std::clamp(stars + rng_.between(-1, 1), 1, 5);
        const char* text = s >= 4 ? good[rng_.next() % 6] : fair[rng_.next() % 4];
        t.push_back({"tarvolen:comment:" + std::to_string(i),
                     std::to_string(s) + ";" + authors[rng_.next() % 10] + ";" + text});
      }
    }
  }
  void describe(Tags& t, const Pattern4& p) {
    if (!rng_.chance(0.6)) return;
    t.push_back({"description:el", p.el});
    t.push_back({"description:en", p.en});
    t.push_back({"description:ru", p.ru});
    t.push_back({"description:fr", p.fr});
  }
  void poi(XY p, const Names4& n, Tags t) {
    doc_.addNode(ll(p).lat, ll(p).lon, nameTags(n, std::move(t)));
    ++poiCount_;
  }
  XY around(XY c, double r, double margin = 30) {
    for (int i = 0; i < 40; ++i) {
      const double a = rng_.range(0, 2 * kPi), d = r * std::sqrt(rng_.uniform());
      const XY p = c + XY{std::cos(a), std::sin(a)} * d;
      if (onLand(p, margin)) return p;
    }
    return landward(c, margin);
  }

  void eateries(const Settlement& s, double r, int local, int fish, int pizza, int other, int cafes, int bars,
                int fast) {
    const char* hours[] = {"Mo-Su 12:00-23:30", "Mo-Su 18:00-24:00", "Tu-Su 12:00-16:00,19:00-23:00"};
    auto eat = [&](int count, const char* cuisine, Pattern4 pat, double q) {
      for (int i = 0; i < count; ++i) {
        const Names4 n = apply(pat, names_.businessWord());
        Tags t{{"amenity", "restaurant"}, {"cuisine", cuisine}};
        if (rng_.chance(0.7)) t.push_back({"outdoor_seating", "yes"});
        if (rng_.chance(0.4)) t.push_back({"wheelchair", rng_.chance(0.7) ? "yes" : "no"});
        if (rng_.chance(0.6)) t.push_back({"payment:cards", "yes"});
        if (rng_.chance(0.25)) t.push_back({"diet:vegetarian", "yes"});
        if (rng_.chance(0.2)) t.push_back({"takeaway", "yes"});
        t = business(n, t, {rng_.chance(0.3), rng_.chance(0.2), rng_.chance(0.3)}, hours[rng_.next() % 3]);
        rate(t, q);
        describe(t, {"Παραδοσιακή κουζίνα με ντόπια προϊόντα και φρέσκα ψάρια.",
                     "Traditional cooking with local produce and fresh fish.",
                     "Традиционная кухня из местных продуктов и свежей рыбы.",
                     "Cuisine traditionnelle, produits locaux et poisson frais."});
        poi(around(s.centre, r), n, t);
      }
    };
    eat(local, rng_.chance(0.5) ? "greek" : "regional", {"Ταβέρνα {}", "Taverna {}", "Таверна {}", "Taverne {}"}, 4.1);
    eat(fish, "seafood", {"Ψαροταβέρνα {}", "{} Fish Taverna", "Рыбная таверна {}", "Taverne de poissons {}"}, 4.0);
    eat(pizza, "pizza", {"Πιτσαρία {}", "Pizzeria {}", "Пиццерия {}", "Pizzeria {}"}, 3.6);
    eat(other, rng_.chance(0.5) ? "international" : "mediterranean",
        {"Εστιατόριο {}", "{} Restaurant", "Ресторан {}", "Restaurant {}"}, 3.8);
    for (int i = 0; i < cafes; ++i) {
      const Names4 n = apply({"Καφέ {}", "Café {}", "Кафе {}", "Café {}"}, names_.businessWord());
      Tags t{{"amenity", "cafe"}, {"outdoor_seating", "yes"}};
      if (rng_.chance(0.6)) t.push_back({"internet_access", "wlan"});
      t = business(n, t, {rng_.chance(0.2), false, rng_.chance(0.4)}, "Mo-Su 08:00-24:00");
      rate(t, 4.0);
      poi(around(s.centre, r), n, t);
    }
    for (int i = 0; i < bars; ++i) {
      const Names4 n = apply({"Μπαρ {}", "{} Bar", "Бар {}", "Bar {}"}, names_.businessWord());
      Tags t = business(n, {{"amenity", i % 4 == 3 ? "pub" : "bar"}}, {false, false, rng_.chance(0.5)},
                        "Mo-Su 19:00-03:00");
      rate(t, 3.9);
      poi(around(s.centre, r), n, t);
    }
    for (int i = 0; i < fast; ++i) {
      const Names4 n = apply({"Ψητοπωλείο {}", "{} Grill", "Гриль {}", "Grill {}"}, names_.businessWord());
      Tags t = business(n, {{"amenity", "fast_food"}, {"cuisine", i % 2 ? "souvlaki" : "burger"}, {"takeaway", "yes"}},
                        {false, false, false}, "Mo-Su 11:00-01:00");
      rate(t, 3.7);
      poi(around(s.centre, r), n, t);
    }
  }

  void lodging(const Settlement& s, double r, int hotels, int rooms, int apartments) {
    for (int i = 0; i < hotels; ++i) {
      const Names4 n = apply({"Ξενοδοχείο {}", "Hotel {}", "Отель {}", "Hôtel {}"}, names_.businessWord());
      const int stars = rng_.between(2, 5);
      Tags t{{"tourism", "hotel"}, {"stars", std::to_string(stars)}, {"rooms", std::to_string(rng_.between(12, 140))},
             {"internet_access", "wlan"}, {"air_conditioning", "yes"}};
      if (stars >= 4) t.push_back({"swimming_pool", "yes"});
      if (rng_.chance(0.3)) t.push_back({"fax", "555 02" + std::to_string(rng_.between(10, 99)) + " 0000"});
      if (i % 5 == 0) t.push_back({"amenity", "restaurant"});
      t = business(n, t, {true, true, rng_.chance(0.6)}, nullptr);
      rate(t, 2.8 + stars * 0.35);
      describe(t, {"Ήσυχο ξενοδοχείο κοντά στη θάλασσα με θέα στο λιμάνι.",
                   "A quiet hotel close to the sea, with a view of the harbour.",
                   "Тихий отель у моря с видом на гавань.",
                   "Hôtel calme près de la mer, avec vue sur le port."});
      poi(around(s.centre, r * 1.1), n, t);
    }
    for (int i = 0; i < rooms; ++i) {
      const Names4 n = apply({"Δωμάτια {}", "{} Rooms", "Гостевой дом {}", "Chambres {}"}, names_.businessWord());
      Tags t = business(n, {{"tourism", "guest_house"}, {"rooms", std::to_string(rng_.between(3, 14))}},
                        {rng_.chance(0.5), rng_.chance(0.5), false}, nullptr);
      rate(t, 4.2);
      poi(around(s.centre, r * 1.2), n, t);
    }
    for (int i = 0; i < apartments; ++i) {
      const Names4 n = apply({"Διαμερίσματα {}", "{} Apartments", "Апартаменты {}", "Appartements {}"},
                             names_.businessWord());
      Tags t = business(n, {{"tourism", "apartment"}}, {true, true, false}, nullptr);
      rate(t, 4.0);
      poi(around(s.centre, r * 1.2), n, t);
    }
  }

  void townServices(const Settlement& s, bool main) {
    const double r = 260;
    auto fixed = [&](Pattern4 p, Tags t, double q = 0) {
      const Names4 n = apply(p, s.names);
      Tags tt = business(n, std::move(t), {false, false, false}, nullptr);
      if (q > 0) rate(tt, q);
      poi(around(s.centre, r), n, tt);
    };
    fixed({"Φαρμακείο {}", "{} Pharmacy", "Аптека {}", "Pharmacie de {}"}, {{"amenity", "pharmacy"}});
    if (main) fixed({"Φαρμακείο Λιμανιού", "Harbour Pharmacy", "Аптека у гавани", "Pharmacie du port"}, {{"amenity", "pharmacy"}});
    fixed({"Κέντρο Υγείας {}", "{} Health Centre", "Медицинский центр {}", "Centre de santé de {}"},
          {{"amenity", main ? "hospital" : "clinic"}, {"emergency", "yes"}});
    fixed({"Αστυνομικό Τμήμα {}", "{} Police Station", "Полиция {}", "Commissariat de {}"}, {{"amenity", "police"}});
    fixed({"Ταχυδρομείο {}", "{} Post Office", "Почта {}", "Poste de {}"}, {{"amenity", "post_office"}});
    fixed({"Τράπεζα Νήσων {}", "Bank of the Islands, {}", "Банк Островов, {}", "Banque des Îles, {}"},
          {{"amenity", "bank"}, {"atm", "yes"}});
    fixed({"Πρατήριο {}", "{} Fuel", "Заправка {}", "Station-service de {}"}, {{"amenity", "fuel"}});
    fixed({"Πάρκινγκ {}", "{} Car Park", "Парковка {}", "Parking de {}"}, {{"amenity", "parking"}, {"capacity", "80"}});
    for (int i = 0; i < (main ? 3 : 2); ++i) {
      const Names4 n = apply({"Ενοικιάσεις Αυτοκινήτων {}", "{} Car Hire", "Прокат автомобилей {}", "Location {}"},
                             names_.businessWord());
      Tags t = business(n, {{"amenity", "car_rental"}}, {true, true, false}, "Mo-Su 08:00-21:00");
      rate(t, 4.0);
      poi(around(s.centre, r), n, t);
    }
    fixed({"Σταθμός Λεωφορείων {}", "{} Bus Station", "Автовокзал {}", "Gare routière de {}"}, {{"amenity", "bus_station"}});
    fixed({"Τουριστικές Πληροφορίες {}", "{} Tourist Information", "Туристический офис {}", "Office de tourisme de {}"},
          {{"tourism", "information"}, {"information", "office"}}, 4.5);
    fixed({"Μαρίνα {}", "{} Marina", "Марина {}", "Port de plaisance de {}"}, {{"leisure", "marina"}}, 4.2);
    {
      const Names4 n = apply({"Καταδυτικό Κέντρο {}", "{} Diving Centre", "Дайв-центр {}", "Centre de plongée {}"},
                             names_.businessWord());
      Tags t = business(n, {{"amenity", "dive_centre"}}, {true, true, true}, "Mo-Sa 08:00-18:00");
      rate(t, 4.6);
      poi(around(s.centre, r), n, t);
    }
    if (main) {
      fixed({"Θερινός Κινηματογράφος", "Open-Air Cinema", "Летний кинотеатр", "Cinéma en plein air"},
            {{"amenity", "cinema"}}, 4.4);
      fixed({"Δημοτικό Θέατρο", "Municipal Theatre", "Городской театр", "Théâtre municipal"}, {{"amenity", "theatre"}}, 4.3);
      fixed({"Αθλητικό Κέντρο {}", "{} Sports Centre", "Спортивный центр {}", "Centre sportif de {}"},
            {{"leisure", "sports_centre"}}, 3.9);
      fixed({"Πιάτσα Ταξί", "Taxi Stand", "Стоянка такси", "Station de taxis"}, {{"amenity", "taxi"}});
    } else {
      fixed({"Κολυμβητήριο {}", "{} Swimming Pool", "Бассейн {}", "Piscine de {}"},
            {{"leisure", "swimming_pool"}, {"access", "yes"}, {"fee", "yes"}}, 4.1);
    }
  }

  void churches(const Settlement& s, int n, double r) {
    for (int i = 0; i < n; ++i) {
      const NameMaker::Saint& st = names_.saint();
      const Names4 nm{st.el, std::string("Church of ") + st.en, std::string("Церковь ") + st.ru,
                      std::string("Église ") + st.fr};
      Tags t{{"amenity", "place_of_worship"}, {"religion", "christian"}, {"denomination", "greek_orthodox"},
             {"building", i % 3 == 2 ? "chapel" : "church"}, {"start_date", std::to_string(rng_.between(1650, 1920))}};
      rate(t, 4.5);
      describe(t, {"Λευκή εκκλησία με γαλάζιο τρούλο και ξυλόγλυπτο τέμπλο.",
                   "A white church with a blue dome and a carved wooden iconostasis.",
                   "Белая церковь с голубым куполом и резным деревянным иконостасом.",
                   "Église blanche au dôme bleu, avec une iconostase en bois sculpté."});
      poi(around(s.centre, r), nm, t);
    }
  }

  void museums() {
    const Pattern4 list[] = {
        {"Αρχαιολογικό Μουσείο", "Archaeological Museum", "Археологический музей", "Musée archéologique"},
        {"Λαογραφικό Μουσείο", "Folklore Museum", "Этнографический музей", "Musée du folklore"},
        {"Ναυτικό Μουσείο", "Maritime Museum", "Морской музей", "Musée maritime"},
        {"Μουσείο Ελαιολάδου", "Olive Oil Museum", "Музей оливкового масла", "Musée de l'huile d'olive"},
        {"Βυζαντινό Μουσείο", "Byzantine Museum", "Византийский музей", "Musée byzantin"},
    };
    const char* kinds[] = {"archaeological", "folk", "maritime", "local", "history"};
    const Settlement* where[] = {&townA_, &townA_, &townA_, &villages_[1], &townB_};
    for (int i = 0; i < 5; ++i) {
      const Names4 n = fixedNames(list[i]);
      Tags t{{"tourism", "museum"}, {"museum", kinds[i]}, {"fee", "yes"}, {"charge", std::to_string(3 + i) + " EUR"},
             {"wheelchair", i % 2 ? "no" : "yes"}};
      t = business(n, t, {true, true, i < 2}, "Tu-Su 09:00-16:00");
      rate(t, 4.4);
      describe(t, {"Ευρήματα από τους αρχαίους οικισμούς και την ιστορία του νησιού.",
                   "Finds from the ancient settlements and the history of the island.",
                   "Находки из древних поселений и история острова.",
                   "Des objets des sites antiques et l'histoire de l'île."});
      if (i == 0) {
        // The archaeological museum is a building outline in the main town.
        const XY c = around(where[i]->centre, 150);
        std::vector<int64_t> refs;
        const XY d[] = {{-22, -15}, {22, -15}, {22, 15}, {-22, 15}};
        for (XY q : d) refs.push_back(node(c + q));
        refs.push_back(refs.front());
        Tags tt = nameTags(n, t);
        tt.push_back({"building", "museum"});
        doc_.addWay(refs, tt);
        ++poiCount_;
      } else {
        poi(around(where[i]->centre, 200), n, t);
      }
    }
  }

  void coast() {
    // Beaches all round the island; about half of them drawn as sand areas.
    std::vector<double> beachAngles;
    for (int i = 0; i < 28; ++i) {
      double a = i * (360.0 / 28) + rng_.range(-3, 3);
      if (std::fabs(std::remainder(a - 97, 360)) < 5 || std::fabs(std::remainder(a - 328, 360)) < 4) a += 6;
      beachAngles.push_back(a);
    }
    const char* surfaces[] = {"sand", "pebbles", "fine_gravel", "sand"};
    for (size_t i = 0; i < beachAngles.size(); ++i) {
      const double a = beachAngles[i];
      const Names4 n = apply({"Παραλία {}", "{} Beach", "Пляж {}", "Plage de {}"}, names_.placeName());
      Tags t{{"natural", "beach"}, {"surface", surfaces[i % 4]}};
      if (i % 3 == 0) t.push_back({"lifeguard", "yes"});
      if (i % 2 == 0) t.push_back({"shower", "yes"});
      if (i % 4 == 1) t.push_back({"leisure", "beach_resort"});
      rate(t, 4.3);
      describe(t, {"Προστατευμένος κόλπος με καθαρά νερά, ιδανικός για κολύμπι.",
                   "A sheltered cove with clear water, good for swimming.",
                   "Защищённая бухта с прозрачной водой, удобная для купания.",
                   "Une crique abritée aux eaux claires, idéale pour la baignade."});
      if (i % 2 == 0) {
        std::vector<int64_t> refs;
        const double span = rng_.range(0.6, 1.2);
        for (int k = 0; k <= 4; ++k) refs.push_back(node(coastInset(a - span / 2 + span * k / 4, 8)));
        for (int k = 4; k >= 0; --k) refs.push_back(node(coastInset(a - span / 2 + span * k / 4, 55)));
        refs.push_back(refs.front());
        doc_.addWay(refs, nameTags(n, t));
        ++poiCount_;
      } else {
        poi(coastInset(a, 25), n, t);
      }
      beachSpots_.push_back(coastInset(a, 110));
      // A path down to every third beach from the nearest village.
      if (i % 3 == 1) {
        const int64_t down = node(coastInset(a, 40));
        int64_t best = villageNodes_[0];
        double bd = 1e18;
        for (int64_t v : villageNodes_) {
          const double d = len(pos(v) - pos(down));
          if (d < bd) {
            bd = d;
            best = v;
          }
        }
        if (bd < 4500) road(path(best, down, 60, 60), {{"highway", i % 2 ? "footway" : "path"}});
      }
    }
    // Bars and tavernas on the beaches, some hotels and campsites behind them.
    for (size_t i = 0; i < beachSpots_.size(); ++i) {
      const XY p = landward(beachSpots_[i], 40);
      if (i % 3 == 0) {
        const Names4 n = apply({"Beach Bar {}", "{} Beach Bar", "Пляжный бар {}", "Bar de plage {}"}, names_.businessWord());
        Tags t = business(n, {{"amenity", "bar"}, {"outdoor_seating", "yes"}}, {false, false, true}, "Mo-Su 10:00-02:00");
        rate(t, 4.0);
        poi(around(p, 60), n, t);
      } else if (i % 3 == 1) {
        const Names4 n = apply({"Ταβέρνα {}", "Taverna {}", "Таверна {}", "Taverne {}"}, names_.businessWord());
        Tags t = business(n, {{"amenity", "restaurant"}, {"cuisine", i % 2 ? "seafood" : "greek"}, {"outdoor_seating", "yes"}},
                          {rng_.chance(0.3), false, rng_.chance(0.3)}, "Mo-Su 12:00-23:00");
        rate(t, 4.2);
        poi(around(p, 60), n, t);
      }
      if (i % 4 == 2) {
        const Names4 n = apply({"Ξενοδοχείο {}", "{} Beach Hotel", "Пляжный отель {}", "Hôtel de la plage {}"},
                               names_.businessWord());
        Tags t = business(n, {{"tourism", "hotel"}, {"stars", std::to_string(rng_.between(3, 5))},
                              {"swimming_pool", "yes"}, {"internet_access", "wlan"}},
                          {true, true, true}, nullptr);
        rate(t, 4.3);
        poi(around(p, 120), n, t);
      }
      if (i == 5 || i == 17) {
        const Names4 n = apply({"Κάμπινγκ {}", "Camping {}", "Кемпинг {}", "Camping {}"}, names_.placeName());
        Tags t = business(n, {{"tourism", "camp_site"}, {"capacity", "60"}, {"shower", "yes"}, {"drinking_water", "yes"}},
                          {true, true, false}, nullptr);
        rate(t, 3.9);
        poi(around(p, 150), n, t);
      }
    }
    // Capes with lighthouses, bays, sea caves and cliff-top viewpoints.
    const double capes[] = {12, 75, 160, 265};
    for (size_t i = 0; i < 4; ++i) {
      const Names4 base = names_.placeName();
      poi(coastInset(capes[i], 12), apply({"Ακρωτήρι {}", "Cape {}", "Мыс {}", "Cap {}"}, base), {{"natural", "cape"}});
      if (i % 2 == 0) {
        Tags t{{"man_made", "lighthouse"}, {"start_date", std::to_string(rng_.between(1860, 1930))}};
        rate(t, 4.6);
        poi(coastInset(capes[i], 40), apply({"Φάρος {}", "{} Lighthouse", "Маяк {}", "Phare de {}"}, base), t);
      }
    }
    const double bays[] = {45, 145, 205, 300};
    for (double a : bays)
      poi(coastInset(a, -180), apply({"Όρμος {}", "{} Bay", "Бухта {}", "Baie de {}"}, names_.placeName()),
          {{"natural", "bay"}});
    for (int i = 0; i < 4; ++i) {
      Tags t{{"natural", "cave_entrance"}};
      rate(t, 4.4);
      describe(t, {"Θαλάσσια σπηλιά που φτάνει κανείς με βάρκα ή κολυμπώντας.",
                   "A sea cave you reach by boat or by swimming.",
                   "Морская пещера, куда можно добраться на лодке или вплавь.",
                   "Une grotte marine accessible en bateau ou à la nage."});
      poi(coastInset(30 + 85 * i + rng_.range(-8, 8), 14),
          apply({"Σπήλαιο {}", "{} Cave", "Пещера {}", "Grotte de {}"}, names_.placeName()), t);
    }
    for (int i = 0; i < 6; ++i) {
      Tags t{{"tourism", "viewpoint"}};
      rate(t, 4.7);
      poi(coastInset(20 + 60 * i + rng_.range(-10, 10), 70),
          apply({"Θέα {}", "{} Viewpoint", "Смотровая площадка {}", "Belvédère de {}"}, names_.placeName()), t);
    }
  }

  void inland() {
    for (size_t i = 0; i < peaks_.size(); ++i) {
      const Names4 n = apply({"Όρος {}", "Mount {}", "Гора {}", "Mont {}"}, names_.placeName());
      poi(peaks_[i], n, {{"natural", "peak"}, {"ele", std::to_string(rng_.between(380, 820))}});
    }
    for (int i = 0; i < 3; ++i) {
      const XY p = landward(at(rng_.range(0, 360), rng_.range(0.15, 0.45)), 200);
      poi(p, apply({"Κορυφή {}", "{} Hill", "Холм {}", "Colline de {}"}, names_.placeName()),
          {{"natural", "peak"}, {"ele", std::to_string(rng_.between(180, 360))}});
    }
    for (int i = 0; i < 6; ++i) {
      Tags t{{"tourism", "viewpoint"}};
      rate(t, 4.6);
      poi(landward(at(15 + 60 * i + rng_.range(-12, 12), rng_.range(0.3, 0.6)), 80),
          apply({"Θέα {}", "{} Lookout", "Смотровая площадка {}", "Point de vue de {}"}, names_.placeName()), t);
    }
    {
      Tags t{{"tourism", "viewpoint"}};
      rate(t, 4.8);
      poi(castleView_, fixedNames({"Θέα του Κάστρου", "Castle Lookout", "Вид с крепости", "Vue du château"}), t);
    }
    for (int i = 0; i < 6; ++i)
      poi(landward(at(rng_.range(0, 360), rng_.range(0.2, 0.7)), 80),
          apply({"Πηγή {}", "{} Spring", "Источник {}", "Source de {}"}, names_.placeName()),
          {{"natural", "spring"}, {"drinking_water", "yes"}});
    for (int i = 0; i < 2; ++i)
      poi(landward(at(rng_.range(0, 360), rng_.range(0.2, 0.5)), 80),
          apply({"Σπήλαιο {}", "{} Cave", "Пещера {}", "Grotte de {}"}, names_.placeName()),
          {{"natural", "cave_entrance"}, {"fee", "yes"}});
    const char* periods[] = {"minoan", "classical", "hellenistic", "roman", "byzantine", "mycenaean"};
    for (int i = 0; i < 6; ++i) {
      Tags t{{"historic", "archaeological_site"}, {"site_type", "settlement"}, {"historic:period", periods[i]},
             {"heritage", "2"}};
      if (i % 2 == 0) t.push_back({"fee", "yes"});
      if (i % 2 == 0) t.push_back({"opening_hours", "Tu-Su 08:30-15:30"});
      rate(t, 4.3);
      describe(t, {"Ερείπια αρχαίου οικισμού με θέα στη θάλασσα.",
                   "Remains of an ancient settlement overlooking the sea.",
                   "Остатки древнего поселения с видом на море.",
                   "Vestiges d'un habitat antique dominant la mer."});
      poi(landward(at(rng_.range(0, 360), rng_.range(0.3, 0.8)), 80),
          apply({"Αρχαιολογικός χώρος {}", "Ancient {}", "Археологический памятник {}", "Site antique de {}"},
                names_.placeName()),
          t);
    }
    for (int i = 0; i < 4; ++i)
      poi(landward(at(rng_.range(0, 360), rng_.range(0.2, 0.8)), 80),
          apply({"Ερείπια πύργου {}", "{} Tower Ruins", "Руины башни {}", "Ruines de la tour de {}"}, names_.placeName()),
          {{"historic", "ruins"}});
    for (int i = 0; i < 3; ++i) {
      const NameMaker::Saint& st = names_.saint();
      Tags t{{"historic", "monastery"}, {"amenity", "place_of_worship"}, {"religion", "christian"},
             {"denomination", "greek_orthodox"}, {"start_date", std::to_string(rng_.between(1100, 1700))}};
      t = business({st.el, st.en, st.ru, st.fr}, t, {false, false, false}, "Mo-Su 08:00-13:00,17:00-20:00");
      rate(t, 4.7);
      describe(t, {"Μονή του 16ου αιώνα με τοιχογραφίες και ήσυχη αυλή.",
                   "A sixteenth-century monastery with frescoes and a quiet courtyard.",
                   "Монастырь XVI века с фресками и тихим двором.",
                   "Monastère du XVIe siècle, fresques et cour paisible."});
      poi(landward(at(60 + 120 * i + rng_.range(-15, 15), rng_.range(0.25, 0.45)), 100),
          {std::string("Μονή ") + st.elGen, std::string("Monastery of ") + st.en, std::string("Монастырь ") + st.ru,
           std::string("Monastère ") + st.fr},
          t);
    }
    for (int i = 0; i < 8; ++i) {
      const NameMaker::Saint& st = names_.saint();
      Tags t{{"amenity", "place_of_worship"}, {"religion", "christian"}, {"building", "chapel"}};
      poi(landward(at(rng_.range(0, 360), rng_.range(0.2, 0.85)), 60),
          {st.el, std::string("Chapel of ") + st.en, std::string("Часовня ") + st.ru, std::string("Chapelle ") + st.fr},
          t);
    }
    for (int i = 0; i < 5; ++i) {
      const Settlement& s = villages_[(i * 3) % villages_.size()];
      Tags t{{"man_made", "windmill"}, {"historic", "yes"}};
      rate(t, 4.1);
      poi(around(s.centre, 350), apply({"Ανεμόμυλος {}", "{} Windmill", "Мельница {}", "Moulin de {}"}, names_.placeName()),
          t);
    }
    {
      Tags t{{"historic", "castle"}, {"castle_type", "fortress"}, {"start_date", "1470"}, {"fee", "yes"},
             {"charge", "4 EUR"}, {"opening_hours", "Mo-Su 09:00-19:00"}, {"heritage", "2"},
             {"website", "https://castle.velonisi.example"}};
      rate(t, 4.8);
      t.push_back({"description:el", "Ενετικό κάστρο του 15ου αιώνα πάνω από την πόλη."});
      t.push_back({"description:en", "A fifteenth-century Venetian castle above the town."});
      t.push_back({"description:ru", "Венецианская крепость XV века над городом."});
      t.push_back({"description:fr", "Une forteresse vénitienne du XVe siècle au-dessus de la ville."});
      poi(castle_, fixedNames({"Ενετικό Κάστρο", "Venetian Castle", "Венецианская крепость", "Forteresse vénitienne"}), t);
    }
    const Pattern4 sights[] = {
        {"Παλιό Λιμάνι", "Old Harbour", "Старая гавань", "Vieux port"},
        {"Παλιά Πόλη", "Old Town", "Старый город", "Vieille ville"},
        {"Ελαιοτριβείο", "Old Olive Press", "Старая маслобойня", "Ancien pressoir à olives"},
        {"Αλυκές", "Salt Pans", "Солеварни", "Salines"},
        {"Πέτρινο Γεφύρι", "Stone Bridge", "Каменный мост", "Pont de pierre"},
        {"Καταρράκτης", "Waterfall", "Водопад", "Cascade"},
    };
    for (int i = 0; i < 6; ++i) {
      Tags t{{"tourism", "attraction"}};
      rate(t, 4.4);
      const XY p = i < 2 ? around(townA_.centre, 150) : landward(at(rng_.range(0, 360), rng_.range(0.2, 0.7)), 80);
      poi(p, fixedNames(sights[i]), t);
    }
    const Pattern4 art[] = {
        {"Άγαλμα του Ψαρά", "Fisherman Statue", "Памятник рыбаку", "Statue du pêcheur"},
        {"Μνημείο Πεσόντων", "War Memorial", "Мемориал павшим", "Monument aux morts"},
        {"Γλυπτό «Κύμα»", "Wave Sculpture", "Скульптура «Волна»", "Sculpture « La Vague »"},
        {"Προτομή του Ποιητή", "Bust of the Poet", "Бюст поэта", "Buste du poète"},
    };
    const char* artTags[][2] = {{"historic", "memorial"}, {"historic", "monument"}, {"tourism", "artwork"},
                                {"historic", "memorial"}};
    for (int i = 0; i < 4; ++i)
      poi(around(i % 2 ? townB_.centre : townA_.centre, 200), fixedNames(art[i]), {{artTags[i][0], artTags[i][1]}});
    // The municipal garden of the main town, an area.
    {
      const XY c = around(townA_.centre, 120);
      std::vector<int64_t> refs;
      const XY d[] = {{-45, -35}, {45, -35}, {45, 35}, {-45, 35}};
      for (XY q : d) refs.push_back(node(c + q));
      refs.push_back(refs.front());
      doc_.addWay(refs, nameTags(fixedNames({"Δημοτικός Κήπος", "Municipal Garden", "Городской сад", "Jardin municipal"}),
                                 {{"leisure", "park"}}));
      ++poiCount_;
    }
    poi(around(townB_.centre, 200), fixedNames({"Πάρκο Πλατάνων", "Plane Tree Park", "Парк платанов", "Parc des platanes"}),
        {{"leisure", "park"}});
    poi(around(lake_, 400, 80), fixedNames({"Καταφύγιο Άγριας Ζωής", "Wetland Reserve", "Заповедник", "Réserve naturelle"}),
        {{"leisure", "nature_reserve"}});
  }

  void islet() {
    Tags lh{{"man_made", "lighthouse"}, {"start_date", "1884"}};
    rate(lh, 4.7);
    poi(lighthouseIslet_, apply({"Φάρος {}", "{} Lighthouse", "Маяк {}", "Phare de {}"}, isletName_), lh);
    poi(isletCentre_ + XY{-300, 60}, apply({"Παραλία {}", "{} Beach", "Пляж {}", "Plage de {}"}, isletName_),
        {{"natural", "beach"}, {"surface", "sand"}});
    poi(isletCentre_ + XY{200, -200}, fixedNames({"Άμμος", "Golden Sands", "Золотой песок", "Sables dorés"}),
        {{"natural", "beach"}, {"surface", "sand"}});
    poi(isletCentre_ + XY{40, 90}, fixedNames({"Αγία Μαρίνα", "Chapel of St Marina", "Часовня Святой Марины",
                                               "Chapelle Sainte-Marine"}),
        {{"amenity", "place_of_worship"}, {"religion", "christian"}, {"building", "chapel"}});
    const Names4 tav = apply({"Ταβέρνα {}", "Taverna {}", "Таверна {}", "Taverne {}"}, names_.businessWord());
    Tags t = business(tav, {{"amenity", "restaurant"}, {"cuisine", "seafood"}}, {false, false, true}, "Mo-Su 12:00-22:00");
    rate(t, 4.5);
    poi(pos(jettyNode_) + XY{40, 30}, tav, t);
    poi(isletCentre_ + XY{300, 200}, apply({"Θέα {}", "{} Viewpoint", "Смотровая площадка {}", "Belvédère de {}"}, isletName_),
        {{"tourism", "viewpoint"}});
    poi(pos(jettyNode_) + XY{-20, -10}, fixedNames({"Προβλήτα", "Islet Jetty", "Причал", "Embarcadère"}),
        {{"amenity", "ferry_terminal"}});
    poi(pos(portNode_) + XY{-25, -20},
        fixedNames({"Επιβατικός Σταθμός", "Ferry Terminal", "Паромный терминал", "Gare maritime"}),
        {{"amenity", "ferry_terminal"}});
  }

  void pointsOfInterest() {
    eateries(townA_, 300, 9, 6, 3, 4, 12, 7, 4);
    eateries(townB_, 260, 7, 4, 2, 3, 7, 4, 2);
    for (const Settlement& v : villages_) eateries(v, 180, 2, 1, 0, 0, 1, 0, 0);
    lodging(townA_, 320, 9, 8, 4);
    lodging(townB_, 270, 6, 6, 2);
    for (const Settlement& v : villages_) lodging(v, 200, 0, 2, 0);
    lodging(villages_[2], 220, 1, 0, 1);
    townServices(townA_, true);
    townServices(townB_, false);
    churches(townA_, 3, 250);
    churches(townB_, 2, 220);
    for (const Settlement& v : villages_) churches(v, 1, 120);
    museums();
    coast();
    inland();
    islet();
  }

  IslandOptions opt_;
  tvtools::Rng rng_;
  NameMaker names_;
  double cosLat_ = 1;
  double phase_[6] = {};
  OsmDoc doc_;
  tvtools::Box bounds_;
  std::vector<tvtools::LatLon> ringXY_, isletRing_;  // planar (y, x) metres
  XY isletCentre_, lake_, castle_, castleView_, lighthouseIslet_;
  Names4 islandName_, isletName_;
  Settlement townA_, townB_;
  std::vector<Settlement> villages_;
  std::vector<int64_t> villageNodes_, peakNodes_;
  std::vector<XY> peaks_, beachSpots_;
  Grid gridA_, gridB_;
  int64_t portNode_ = 0, jettyNode_ = 0, isletPathEnd_ = 0;
  int poiCount_ = 0;
};

}  // namespace

OsmDoc buildIsland(const IslandOptions& opt) { return Generator(opt).run(); }

}  // namespace island
