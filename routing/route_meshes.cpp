/*
 * Turns lists of map positions into flat ribbons at five levels of detail. A build fills sppo with
 * scene points, from the router's nodes or from mh::lat and mh::lon; buildLevels then thins
 * rPoints step by step, and createRoadMesh lays each result through TrackGenerator and stores the
 * object by level. These lists are shared scratch, so a build must not wait between filling and
 * using them. The road and path builds also pass control on, through startPathing, startRoading or
 * fir.
 */
#include "routing/route_meshes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "mainscreen/ma.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "routing/graph/astar2.h"
#include "routing/graph/coordinates_to_node.h"
#include "routing/nav_list.h"
#include "routing/route_controller.h"
#include "state/mh_fields.h"
#include "state/startup_state.h"
#include "tilemap/map.h"
#include "tilemap/marker.h"

// ---- TrackGenerator ----

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// The unit direction from a to b in the plane (y dropped); zero for coincident points.
plat::Vector3 planeDir(plat::Vector3 a, plat::Vector3 b) {
  // A non-finite length counts as no direction, so leaving and entering look past that point to
  // the next one.
  plat::Vector3 d{b.x - a.x, 0, b.z - a.z};
  const float m = d.magnitude();
  return m > 0 && std::isfinite(m) ? d / m : plat::Vector3{};
}
bool isZero(plat::Vector3 v) { return v.x == 0 && v.z == 0; }
// The right-hand normal of a travel direction: up x e.
plat::Vector3 rightNormal(plat::Vector3 e) { return {e.z, 0, -e.x}; }

// The direction of the nearest segment of non-zero length leaving point i forward
// (leaving) or entering it from behind (entering); zero when there is none.
plat::Vector3 leaving(const std::vector<plat::Vector3>& p, size_t i) {
  for (size_t j = i + 1; j < p.size(); ++j)
    if (plat::Vector3 d = planeDir(p[i], p[j]); !isZero(d)) return d;
  return {};
}
plat::Vector3 entering(const std::vector<plat::Vector3>& p, size_t i) {
  // j is unsigned, so it is tested before it is lowered: from i - 1 down to 0, and no pass for i =
  // 0.
  for (size_t j = i; j-- > 0;)
    if (plat::Vector3 d = planeDir(p[j], p[i]); !isZero(d)) return d;
  return {};
}

// Replaces the mesh of `go` by the given arrays (its own mesh, not the template's).
plat::Mesh* ownMesh(plat::SceneObject& go) {
  plat::MeshFilter* f = go.getComponent<plat::MeshFilter>();
  if (!f) f = go.addComponent<plat::MeshFilter>();
  auto mesh = plat::makeAsset<plat::Mesh>(go.name() + " mesh");
  f->setMesh(mesh);
  return f->mesh().get();
}

void fillMesh(plat::Mesh& m) {
  m.setVertices(TrackGenerator::vs);
  m.setUV(TrackGenerator::uvs);
  m.setTriangles(TrackGenerator::tris);
}

}  // namespace

float TrackGenerator::SignedAngle(plat::Vector3 a, plat::Vector3 b) {
  const float ma = a.magnitude(), mb = b.magnitude();
  if (!(ma > 0) || !(mb > 0)) return 0;
  // Rounding can carry the quotient just past 1 for parallel vectors, where acos would give NaN.
  const float c = std::clamp(plat::Vector3::dot(a, b) / (ma * mb), -1.0f, 1.0f);
  const float angle = std::acos(c) / kDegToRad;
  return (a.z * b.x - a.x * b.z) < 0 ? -angle : angle;
}

// Works from theta, the angle between the reversed leaving direction and the entering one.
// Straight on gives theta 180, alpha 0 and the plain normal. Heading +z, then turning to +x, gives
// theta 90; alpha 45 turns the normal (1, 0, 0) into (0.71, 0, -0.71), halfway between the two
// segments' normals.
plat::Vector3 TrackGenerator::offsetAt(const std::vector<plat::Vector3>& p, size_t i) {
  const plat::Vector3 a = leaving(p, i), b = entering(p, i);
  if (isZero(a) && isZero(b)) return {};
  if (i == 0 || isZero(b)) return rightNormal(a);
  if (i + 1 == p.size() || isZero(a)) return rightNormal(b);
  const float theta = SignedAngle(-a, b);
  const float half = theta * 0.5f * kDegToRad;
  const float s = std::sin(half);
  // A turn-back (theta 0) has no bisector: the entering segment's normal.
  if (std::abs(s) < 1e-6f) return rightNormal(b);
  const plat::Vector3 n = rightNormal(b);
  const float alpha = (90.0f - theta * 0.5f) * kDegToRad;
  const float ca = std::cos(alpha), sa = std::sin(alpha);
  const plat::Vector3 r{n.x * ca + n.z * sa, 0, n.z * ca - n.x * sa};
  // For a turn the other way theta is negative and r points to the wrong side; the negative sine
  // flips it back. Heading +z, then -x, gives r (-0.71, 0, -0.71), which ends as (0.71, 0, 0.71).
  const plat::Vector3 d = r * (1.0f / s);
  const float m = d.magnitude();
  // Normalising drops the factor 1 / s, so a sharp corner cannot throw a spike; the ribbon narrows
  // there instead.
  return m > 0 ? d / m : rightNormal(b);
}

void TrackGenerator::createRoad(plat::SceneObject& go, float width) {
  const size_t n = points.size();
  vs.assign(n >= 2 ? 2 * n : 0, {});
  uvs.assign(vs.size(), {});
  tris.clear();
  if (n >= 2) {
    const float h = width * 0.5f;
    for (size_t i = 0; i < n; ++i) {
      const plat::Vector3 d = offsetAt(points, i);
      vs[i] = points[i] - d * h;
      vs[n + i] = points[i] + d * h;
      uvs[i] = {0, static_cast<float>(i)};
      uvs[n + i] = {1, static_cast<float>(i)};
    }
    for (size_t i = 1; i < n; ++i) {
      const int a = static_cast<int>(i), k = static_cast<int>(n);
      // With three points the first pass gives 0, 1, 3 and 1, 4, 3. Both triangles wind the same
      // way, so they face the same side.
      tris.insert(tris.end(), {a - 1, a, k + a - 1, a, k + a, k + a - 1});
    }
  }
  fillMesh(*ownMesh(go));
}

void TrackGenerator::createRoad2(plat::SceneObject& go, float width) {
  const size_t n = points.size();
  vs.assign(n >= 2 ? 6 * n : 0, {});
  uvs.assign(vs.size(), {});
  tris.clear();
  if (n >= 2) {
    const float h = width * 0.5f;
    for (size_t p = 0; p < n; ++p) {
      const plat::Vector3 d = offsetAt(points, p);
      const plat::Vector3 left = points[p] - d * h, right = points[p] + d * h;
      vs[6 * p] = left;
      vs[6 * p + 1] = right;
      vs[6 * p + 2] = right;
      // Point p opens quad p and closes quad p - 1: p = 1 writes 6, 7, 8 and also 3, 4, 5. Quads
      // share no vertices, because a shared one could carry just one quad's texture coordinate.
      if (p >= 1) {
        vs[6 * p - 3] = left;
        vs[6 * p - 2] = left;
        vs[6 * p - 1] = right;
      }
    }
    for (size_t q = 0; q + 1 < n; ++q) {
      const plat::Vector2 uv = q + 1 < mr::vsp.size() ? mr::vsp[q + 1] : plat::Vector2{};
      for (size_t k = 0; k < 6; ++k) uvs[6 * q + k] = uv;
      const int b = static_cast<int>(6 * q);
      tris.insert(tris.end(), {b, b + 3, b + 1, b + 2, b + 4, b + 5});
    }
  }
  plat::Mesh* mesh = ownMesh(go);
  fillMesh(*mesh);
  plat::MeshCollider* c = go.getComponent<plat::MeshCollider>();
  if (!c) c = go.addComponent<plat::MeshCollider>();
  c->setSharedMesh(plat::handleOf(mesh));
}

namespace mr {

// ---- Simplification ----

float PointLineDistance(const Point& point, const Point& start, const Point& end) {
  // Without this case the division below would be 0 / 0; a route that ends where it began gets
  // here.
  if (start.X == end.X && start.Y == end.Y) {
    const double dx = static_cast<double>(start.X) - point.X, dy = static_cast<double>(start.Y) - point.Y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
  }
  // The cross product is the area of a parallelogram on the line, so dividing by its base leaves
  // the height. Line (0, 0) to (4, 0) and point (1, 2): 8 / 4 = 2.
  const float area = std::abs((end.X - start.X) * (start.Y - point.Y) - (start.X - point.X) * (end.Y - start.Y));
  const float bottom = std::sqrt((end.X - start.X) * (end.X - start.X) + (end.Y - start.Y) * (end.Y - start.Y));
  return area / bottom;
}

// Works through index ranges from a stack. If the farthest point inside a range lies beyond
// epsilon, the range splits there; otherwise its inside is dropped. (0, 0), (1, 0.5), (2, 0) keeps
// the middle point at 0.1 and loses it at 0.6. epsilon must not be negative: a range with greatest
// distance 0 would then split at its own start without end.
std::vector<bool> DouglasPeucker1(const std::vector<PointRef>& points, int startIndex, int lastIndex, float epsilon) {
  if (lastIndex < startIndex) return {};
  std::vector<bool> keep(static_cast<size_t>(lastIndex - startIndex + 1), true);
  auto flag = [&](int i) { return keep[static_cast<size_t>(i - startIndex)]; };
  std::vector<std::pair<int, int>> stack{{startIndex, lastIndex}};
  while (!stack.empty()) {
    const auto [a, b] = stack.back();
    stack.pop_back();
    float dmax = 0;
    int index = a;
    for (int i = a + 1; i < b; ++i) {
      if (!flag(i)) continue;
      const float d = PointLineDistance(*points[static_cast<size_t>(i)], *points[static_cast<size_t>(a)],
                                        *points[static_cast<size_t>(b)]);
      if (d > dmax) {
        dmax = d;
        index = i;
      }
    }
    if (dmax > epsilon) {
      stack.push_back({a, index});
      stack.push_back({index, b});
    } else {
      for (int i = a + 1; i < b; ++i) keep[static_cast<size_t>(i - startIndex)] = false;
    }
  }
  return keep;
}

std::vector<PointRef> DouglasPeuckerReduction(const std::vector<PointRef>& points, double epsilon) {
  if (points.size() < 3) return points;
  const std::vector<bool> keep =
      DouglasPeucker1(points, 0, static_cast<int>(points.size()) - 1, static_cast<float>(epsilon));
  std::vector<PointRef> out;
  for (size_t i = 0; i < points.size(); ++i)
    if (keep[i]) out.push_back(points[i]);
  return out;
}

// ---- Smoothing ----

plat::Vector3 BezInterp(plat::Vector3 st, plat::Vector3 en, plat::Vector3 ctrl, float t) {
  const float u = 1 - t;
  return st * (u * u) + ctrl * (2 * u * t) + en * (t * t);
}

// Spreads pm, 0 to 1, evenly over L spans, one for each point. A middle span bends from midpoint
// to midpoint with its point as control; the end spans are straight, so neighbours join at
// midpoints. L = 3 and pm = 0.5 give u = 1.5: halfway through span 1.
plat::Vector3 SmoothCurvePos(const std::vector<plat::Vector3>& pts, float pm) {
  const int L = static_cast<int>(pts.size());
  if (L == 0) return {};
  if (L == 1) return pts[0];
  const float u = static_cast<float>(L) * pm;
  // pm = 1 gives u = L, one past the last span; the clamp holds span L - 1 and t becomes 1, the
  // last point itself.
  const int a = std::clamp(static_cast<int>(std::floor(u)), 0, L - 1);
  const float t = u - static_cast<float>(a);
  auto mid = [](plat::Vector3 p, plat::Vector3 q) { return (p + q) * 0.5f; };
  auto lerp = [](plat::Vector3 p, plat::Vector3 q, float k) { return p + (q - p) * k; };
  const auto at = [&](int i) { return pts[static_cast<size_t>(i)]; };
  if (a == 0) return lerp(at(0), mid(at(0), at(1)), t);
  if (a == L - 1) return lerp(mid(at(L - 2), at(L - 1)), at(L - 1), t);
  return BezInterp(mid(at(a - 1), at(a)), mid(at(a + 1), at(a)), at(a), t);
}

void smoothCurve(int numSteps) {
  if (numSteps < 3) return;
  ppo.resize(static_cast<size_t>(numSteps) + 1);
  for (int i = 0; i <= numSteps; ++i)
    ppo[static_cast<size_t>(i)] = SmoothCurvePos(sppo, static_cast<float>(i) / static_cast<float>(numSteps));
}

// ---- Building ----

plat::Vector3 scenePoint(double lat, double lon) {
  Tilvar::Map* map = Tilvar::Map::instance.get();
  wg = {lon, lat};
  if (!map) return {};
  ep = map->WGS84ToEPSGTransform().Transform(wg);
  // The centre is subtracted in double: Mercator values run to millions of metres, where a float
  // can lose up to a metre.
  of = {ep[0] - map->CenterEPSG()[0], ep[1] - map->CenterEPSG()[1]};
  const double s = map->ScaleMultiplier();
  return {static_cast<float>(of[0] * s), 0, static_cast<float>(of[1] * s)};
}

namespace {

struct Level {
  double tolerance;
  float width;
};
using Levels = std::array<Level, 5>;
// Tolerances rise with the level because a later reduction cannot bring back points an earlier one
// dropped. At about 1806 Mercator metres a unit, level 0 drops points within roughly 0.4 m of the
// line and draws 14 m wide; level 4 uses about 630 m and 1445 m.
const Levels kRoad{{{0.0002, 0.008f}, {0.0005, 0.022f}, {0.003, 0.09f}, {0.1, 0.32f}, {0.35, 0.8f}}};
const Levels kPath{{{0.0002, 0.008f}, {0.0005, 0.022f}, {0.003, 0.09f}, {0.2, 0.32f}, {0.35, 0.8f}}};
const Levels kLine{{{0.0002, 0.006f}, {0.0005, 0.018f}, {0.003, 0.09f}, {0.25, 0.32f}, {0.4, 0.8f}}};

std::vector<plat::Handle<plat::SceneObject>>& slots(std::vector<plat::Handle<plat::SceneObject>>& v) {
  if (v.size() < 5) v.resize(5);
  return v;
}

// The route's first node (its first child), or the route itself without one.
plat::Transform* meshParent(Tilvar::Route& route) {
  // The node must exist before the meshes are made, so the builds call firstNode ahead of
  // buildLevels.
  const auto& children = route.transform().children();
  return children.empty() ? &route.transform() : children.front();
}

// rPoints from sppo.
void pointsFromScene(const std::vector<plat::Vector3>& from) {
  rPoints.clear();
  rPoints.reserve(from.size());
  for (const plat::Vector3& v : from) rPoints.push_back(std::make_shared<Point>(Point{v.x, v.z, 0, 0}));
}

// The router's node list in scene units into sppo and rPoints; false without a
// graph or with fewer than `minNodes` nodes.
bool routePoints(size_t minNodes) {
  Astar2* r = router();
  CoordinatesToNode* c = locator();
  if (!r || !c || r->route.size() < minNodes) return false;
  sppo.resize(r->route.size());
  for (size_t k = 0; k < r->route.size(); ++k)
    sppo[k] = scenePoint(c->getLatById(r->route[k]), c->getLonById(r->route[k]));
  pointsFromScene(sppo);
  return true;
}

// A new route container "route1" (id 1) in ma::r; nullptr without a map.
Tilvar::Route* newRoute() {
  Tilvar::Map* map = Tilvar::Map::instance.get();
  if (!map) return nullptr;
  Tilvar::Route* route = map->CreateRoute<Tilvar::Route>("route1");
  route->id = 1;
  ma::r = plat::handleOf(route);
  return route;
}

// The route's first node object: named `name`, with `id`, at (lat, lon).
void firstNode(Tilvar::Route& route, const std::string& name, int id, double lat, double lon) {
  if (Tilvar::Map* map = Tilvar::Map::instance.get())
    map->CreateNode<Tilvar::Node>(name, {lon, lat}, &route.sceneObject())->id = id;
}

// Runs from fine to coarse and uses rPoints up, so another kind of ribbon must fill it again
// first.
void buildLevels(const Levels& levels, Tilvar::Route* route, const char* kind) {
  for (int level = 0; level < 5; ++level) {
    rPoints = DouglasPeuckerReduction(rPoints, levels[static_cast<size_t>(level)].tolerance);
    createRoadMesh(level, levels[static_cast<size_t>(level)].width, route, kind);
  }
  rPoints.clear();
}

int currentLevel() { return zrefAt(ma::rzoom); }

}  // namespace

void showLevel(const std::vector<plat::Handle<plat::SceneObject>>& objs, int level) {
  for (const auto& h : objs)
    if (plat::SceneObject* o = h.get()) o->setActiveRecursively(false);
  if (level >= 0 && static_cast<size_t>(level) < objs.size())
    if (plat::SceneObject* o = objs[static_cast<size_t>(level)].get()) o->setActiveRecursively(true);
}

// Draws rPoints as they stand, so the caller thins them for this level first. The slot is
// overwritten without removing an object it already holds; destroyPaths must have emptied it
// before a new route.
void createRoadMesh(int id, float thick, Tilvar::Route* route, const std::string& p) {
  if (!route || id < 0 || id > 4) return;
  TrackGenerator::points.resize(rPoints.size());
  for (size_t i = 0; i < rPoints.size(); ++i) TrackGenerator::points[i] = {rPoints[i]->X, 0, rPoints[i]->Y};
  plat::SceneObject* templ = nullptr;
  std::vector<plat::Handle<plat::SceneObject>>* objs = nullptr;
  int queue = 0;
  std::string name;
  if (p == "road") {
    if (!nr) {
      nr = true;
      makeNavList(true);
    }
    templ = (waytype == 0 ? _path : _road).get();
    objs = &slots(introRouteObjects::nr);
    // The three kinds all lie at y = 0, so their queue numbers, not their height, have to set the
    // drawing order.
    queue = 2198;
    name = "r";
  } else if (p == "path") {
    if (pathonly && !np) {
      np = true;
      makeNavList(false);
    }
    templ = _path.get();
    objs = &slots(introRouteObjects::np);
    queue = 2197;
    name = "p";
  } else if (p == "route") {
    templ = _route.get();
    objs = &slots(introRouteObjects::gp);
    queue = 2196;
    name = "g";
  }
  if (!templ || !objs) return;
  plat::SceneObject* go = plat::SceneObject::copy(*templ);
  go->setName(name + std::to_string(id));
  if (plat::MeshRenderer* r = go->getComponent<plat::MeshRenderer>()) r->material()->setRenderQueue(queue);
  TrackGenerator::createRoad(*go, thick);
  go->transform().setParent(meshParent(*route), true);
  (*objs)[static_cast<size_t>(id)] = go->handle();
}

void startTask(plat::Task t) { plat::Tasks::start(controller(), std::move(t)); }

void buildRoad() {
  Tilvar::Route* route = newRoute();
  CoordinatesToNode* c = locator();
  Astar2* r = router();
  // Fewer than two nodes make no ribbon: nothing is drawn, the chain goes on.
  const bool drawn = route && c && routePoints(2);
  if (drawn) {
    const int first = r->route.front();
    firstNode(*route, std::to_string(first), first, c->getLatById(first), c->getLonById(first));
    buildLevels(kRoad, route, "road");
  }
  // The road leg is the last one when the walk would end at the same node or the island path came
  // first; otherwise the walking search follows.
  if (ma::pDestination == ma::rDestination || fromVastri) {
    makeRouteZoom();
    fir = true;
  } else {
    ma::startPathing = true;
  }
  if (!drawn) return;
  showLevel(introRouteObjects::nr, currentLevel());
  ma::roadActive = true;
  ma::routeActive = true;
}

plat::Task makeRoad() {
  ma::showWeather = false;
  co_await plat::waitSeconds(0.01);
  buildRoad();
}

plat::Task makePath() {
  ma::showWeather = false;
  co_await plat::waitSeconds(0.01);
  // Tested after the wait, so a container that a road build has made by then is reused for both
  // legs.
  const bool created = !ma::r.get();
  Tilvar::Route* route = created ? newRoute() : ma::r.get();
  CoordinatesToNode* c = locator();
  Astar2* r = router();
  if (!route || !c || !routePoints(3)) co_return;
  if (created) {
    const int first = r->route.front();
    firstNode(*route, std::to_string(first), first, c->getLatById(first), c->getLonById(first));
  }
  buildLevels(kPath, route, "path");
  // Must come after the last read of r->route, in routePoints and front() above.
  r->ResetRoute();
  showLevel(introRouteObjects::np, currentLevel());
  ma::pathActive = true;
  ma::routeActive = true;
  // From the island the path just drawn was the first leg, so the road search follows; buildRoad
  // then ends the chain because fromVastri is set.
  if (!fromVastri) {
    fir = true;
  } else {
    ma::startRoading = true;
    r->skip = true;
  }
}

plat::Task makeRoute(bool simple) {
  co_await plat::waitSeconds(0.01);
  const bool created = !ma::r.get();
  Tilvar::Route* route = created ? newRoute() : ma::r.get();
  const size_t n = std::min(mh::lat.size(), mh::lon.size());
  if (!route || n <= 2) co_return;
  float length = 0;
  sppo.resize(n);
  for (size_t k = 0; k < n; ++k) {
    if (k > 0) length += DistanceHelpers::CalcDistanceH(mh::lat[k - 1], mh::lon[k - 1], mh::lat[k], mh::lon[k]);
    if (k == 0 && created) firstNode(*route, "0", 0, mh::lat[0], mh::lon[0]);
    sppo[k] = scenePoint(mh::lat[k], mh::lon[k]);
  }
  // Converting NaN or infinity to int is undefined, so such a sum gives 0. It measures the raw
  // points, not the smoothed curve.
  gorgedist = std::isfinite(length) ? static_cast<int>(length) : 0;
  // Three steps a point: four points give 12 steps and 13 smoothed points. sppo must be complete
  // here, since the curve is read from it.
  smoothCurve(static_cast<int>(3 * n));
  pointsFromScene(ppo);
  buildLevels(kLine, route, "route");
  if (Astar2* r = router()) r->ResetRoute();
  showLevel(introRouteObjects::gp, currentLevel());
  ma::gorgeActive = true;
  if (!simple) ma::routeActive = true;
}

}  // namespace mr
