/*
 * Turns the router's node and instruction lists into navigation points, keeps the remaining
 * distance up to date and draws the pages of the two bars. makeNavList works once per route: it
 * reverses DirList3 in place, and from then on the other functions read that list from start to
 * destination. getPropDist turns the instruction ahead into nfact, the share of the current
 * stretch still to go, and into remain. drawNav multiplies the stretch by nfact and hands the
 * product back through rm2, which getPropDist reads on the last page.
 */
#include "routing/nav_list.h"

#include <algorithm>
#include <cmath>

#include "mainscreen/ma.h"
#include "platform/codec/numtext.h"
#include "platform/engine/world.h"
#include "platform/engine/time.h"
#include "platform/gui/gui.h"
#include "platform/render/layers.h"
#include "platform/render/renderer.h"
#include "routing/graph/astar2.h"
#include "routing/graph/coordinates_to_node.h"
#include "routing/route_controller.h"
#include "routing/route_meshes.h"
#include "state/lang.h"
#include "state/menu_tree.h"
#include "state/startup_state.h"
#include "tilemap/map.h"
#include "tilemap/marker.h"

namespace mr {

namespace {

float haversine(double lat1, double lon1, double lat2, double lon2) {
  return DistanceHelpers::CalcDistanceH(static_cast<float>(lat1), static_cast<float>(lon1), static_cast<float>(lat2),
                                        static_cast<float>(lon2));
}

// The first index 0..count-2 of `route` holding `node`, or 0.
size_t firstIndexOf(const std::vector<int32_t>& route, int32_t node) {
  // i + 1 < size() cannot wrap on an empty list, as size() - 1 would. A node that is not found
  // gives 0, so callers then measure from the start of the route.
  for (size_t i = 0; i + 1 < route.size(); ++i)
    if (route[i] == node) return i;
  return 0;
}

// distanceToNextCross of instruction i, 0 outside the list.
float stretchOf(const Astar2& r, int i) {
  return i >= 0 && static_cast<size_t>(i) < r.DirList3.size() ? r.DirList3[static_cast<size_t>(i)].distanceToNextCross
                                                               : 0;
}

// Gives -1 while rNV3 is empty, so a test p > lastPage() turns page 0 away too. The cast comes
// first because the unsigned size would wrap.
int lastPage() { return static_cast<int>(rNV3.size()) - 1; }

Tilvar::Marker* locationMarker() {
  Tilvar::Map* map = Tilvar::Map::instance.get();
  return map ? map->locationMarker.get() : nullptr;
}

}  // namespace

// ---- Lists ----

float get_dist(int sid, int eid) {
  Astar2* r = router();
  CoordinatesToNode* c = locator();
  if (!r || !c || r->route.empty()) return 0;
  sid = std::max(sid, 0);
  eid = std::min(eid, static_cast<int>(r->route.size()) - 1);
  float d = 0;
  for (int i = sid; i < eid; ++i) {
    const int a = r->route[static_cast<size_t>(i)], b = r->route[static_cast<size_t>(i) + 1];
    d += DistanceHelpers::CalcDistanceH(c->getLatById(a), c->getLonById(a), c->getLatById(b), c->getLonById(b));
  }
  return d;
}

float get_Ddist(int id) {
  Astar2* r = router();
  if (!r) return 0;
  float d = 0;
  for (size_t i = static_cast<size_t>(std::max(id, 0)); i < r->DirList3.size(); ++i) d += r->DirList3[i].distanceToNextCross;
  return d;
}

void makeNavList(bool road) {
  Astar2* r = router();
  CoordinatesToNode* c = locator();
  // A second run on the same route would reverse DirList3 back and append to rNV3, so a filled
  // rNV3 ends the call. MakeRoute empties both lists before a new search.
  if (!r || !c || r->DirList3.size() < 2 || !rNV3.empty()) return;
  std::vector<routeBase::Directions>& dirs = r->DirList3;
  std::reverse(dirs.begin(), dirs.end());
  if (dirs.front().distanceToNextCross == 0) dirs.erase(dirs.begin());

  auto nv = [&](int id, int32_t node) {
    NV v;
    v.id = id;
    v.lat = c->getLatById(node);
    v.lon = c->getLonById(node);
    v.road = road;
    return v;
  };
  for (size_t k = r->route3.size(); k-- > 0;) rNV3.push_back(nv(static_cast<int>(rNV3.size()), r->route3[k]));
  for (size_t k = 0; k + 1 < rNV3.size(); ++k)
    rNV3[k].len = haversine(rNV3[k].lat, rNV3[k].lon, rNV3[k + 1].lat, rNV3[k + 1].lon);
  rNV.clear();
  for (int32_t node : r->route) rNV.push_back(nv(static_cast<int>(rNV.size()), node));

  const std::vector<int32_t>& route = r->route;
  const int count = static_cast<int>(route.size());
  // The record before the last gets its stretch measured afresh along the route, from its own node
  // to the final one.
  if (dirs.size() >= 2 && count > 0) {
    routeBase::Directions& beforeEnd = dirs[dirs.size() - 2];
    beforeEnd.distanceToNextCross = get_dist(static_cast<int>(firstIndexOf(route, beforeEnd.id)), count - 1);
  }
  if (!dirs.empty() && dirs.front().distanceToNextCross < 0 && count > 0) {
    const bool hasSecond = dirs.size() >= 2;
    float d = 0;
    for (size_t j = firstIndexOf(route, dirs.front().id); j + 1 < route.size(); ++j) {
      if (hasSecond && route[j] == dirs[1].id) break;
      d += haversine(c->getLatById(route[j]), c->getLonById(route[j]), c->getLatById(route[j + 1]),
                     c->getLonById(route[j + 1]));
    }
    dirs.front().distanceToNextCross = d;
  }

  // The instruction counter of each node: the instruction the user is heading to.
  std::vector<PointRef> pts;
  rosid.clear();
  size_t k = 0;
  for (int32_t node : route) {
    const float counter = static_cast<float>(k);
    // The counter is taken before this step, so a crossing's own node still carries the
    // instruction just reached. With instructions at A, C, E and the route A B C D E the counters
    // are 0 1 1 2 2; the last instruction is not stepped past.
    if (k + 1 < dirs.size() && node == dirs[k].id) ++k;
    rosid.push_back(static_cast<float>(node));
    const plat::Vector3 s = scenePoint(c->getLatById(node), c->getLonById(node));
    pts.push_back(std::make_shared<Point>(Point{s.x, s.z, counter, static_cast<float>(node)}));
  }
  // Each point carries its counter and node through the reduction. points and vsp are filled in
  // one loop and must keep the same length and order.
  rPoints = DouglasPeuckerReduction(pts, 0.0002);
  TrackGenerator::points.clear();
  vsp.clear();
  for (const PointRef& p : rPoints) {
    TrackGenerator::points.push_back({p->X, 0, p->Y});
    vsp.push_back({p->r, p->s});
  }

  // The pick mesh: invisible, on the layer the frame step's casts see.
  if (plat::SceneObject* templ = _road.get()) {
    if (plat::SceneObject* old = introRouteObjects::colR.get()) plat::World::destroyImmediate(old);
    plat::SceneObject* go = plat::SceneObject::copy(*templ);
    go->setName("c");
    TrackGenerator::createRoad2(*go, 0.009f);
    if (Tilvar::Route* route1 = ma::r.get()) {
      const auto& children = route1->transform().children();
      go->transform().setParent(children.empty() ? &route1->transform() : children.front(), true);
    }
    go->setLayer(plat::layers::nameToLayer("nav"));
    // Only the renderer is switched off; the object itself is made active, since the casts need it
    // in the scene.
    if (plat::MeshRenderer* mr = go->getComponent<plat::MeshRenderer>()) mr->setEnabled(false);
    go->setActive(true);
    introRouteObjects::colR = go->handle();
  }
}

// ---- Remaining distance ----

void getPropDist(int id) {
  Astar2* r = router();
  if (id < 0 || !r) return;
  if (id > lastPage()) {
    distTNT = 0;
    return;
  }
  Controller* k = controller();
  if (k) k->dpath = false;
  const NV& ahead = rNV3[static_cast<size_t>(id)];
  Tilvar::Marker* lm = locationMarker();
  if (ma::gpsON && lm) distTNT = haversine(lm->WGS84()[1], lm->WGS84()[0], ahead.lat, ahead.lon);
  // A stretch of zero length keeps the share it had (never 0/0).
  if (id >= 1 && rNV3[static_cast<size_t>(id) - 1].len > 0) nfact = distTNT / rNV3[static_cast<size_t>(id) - 1].len;
  // nfact comes from straight lines and is applied to the length along the road. With 300 m to the
  // point ahead, a len of 400 m and a road stretch of 500 m, nfact is 0.75 and 375 m are left. Id
  // 0 has no stretch before it, so the straight distance counts.
  const float stretch = id == 0 ? distTNT : nfact * stretchOf(*r, id - 1);
  const bool offMesh = ma::navSegment > lastPage() || !ma::navON;
  // On a walk-only route the router's list is the walk itself, so adding dist2 would count the
  // same metres twice.
  if (pathonly) {
    if (!offMesh) remain = get_Ddist(id) + stretch;
    return;
  }
  if (offMesh) {
    if (!ma::pathActive) return;
    // The share here is the straight distance to the path's end over pthln, the straight length
    // stored by drawPath. With 100 m of 400 m to go and a dist2 of 500 m, remain is 125 m. dpath
    // then makes drawNav show remain instead of the stretch.
    const float toEnd = (ma::gpsON && lm && k) ? haversine(lm->WGS84()[1], lm->WGS84()[0], k->pthlat, k->pthlon) : 0;
    if (k && k->pthln > 0) nfact = toEnd / k->pthln;
    remain = nfact * dist2;
    if (k) k->dpath = true;
  } else if (ma::navSegment == lastPage()) {
    // rm2 is what drawNav last computed for the current page, so this sum is as fresh as that
    // page's last repaint.
    remain = rm2 + dist2;
  } else {
    remain = dist2 + get_Ddist(id) + stretch;
  }
}

// ---- Pages ----

std::string distanceText(float metres) {
  // Casting NaN or infinity to int is undefined, so those values leave here. Exactly 1000 gives
  // "1000 m" and 999.9 gives "999 m", as the cast cuts off the fraction.
  if (!std::isfinite(metres)) return "...";
  if (metres > 1000) return plat::codec::formatFloat(plat::codec::roundDecimals(metres * 0.001f, 2)) + " km";
  return std::to_string(static_cast<int>(metres)) + " m";
}

TurnLook turnLook(int wayToGo, bool roundEnter) {
  static const std::string* texts[] = {&lang::NSLEFT,     &lang::NLEFT,  &lang::NSMALLLEFT, &lang::NSTRAIGHT,
                                       &lang::NSMALLRIGHT, &lang::NRIGHT, &lang::NSRIGHT};
  static const int icons[] = {3, 2, 1, 0, 1, 2, 3};
  // Values are clamped, then shifted to an index 0..6. For -2 the index is 1: NLEFT with icon 2,
  // mirrored, the same picture that +2 shows unmirrored with NRIGHT.
  const int i = std::clamp(wayToGo, -3, 3) + 3;
  TurnLook t{texts[i], icons[i], wayToGo < 0};
  if (roundEnter) {
    t.text = &lang::NCYCLE;
    t.icon = 4;
  }
  return t;
}

bool nearTurn(float g, float speed) { return speed > 70 ? g < 180 : g < 100; }

namespace {

const plat::GUIStyle& buttonStyle() { return ma::bButton ? *ma::bButton : plat::GUI::skin().button; }

void turnIcon(int icon, bool mirrored, float x, float nb, float h) {
  ma* a = ma::mApp.get();
  if (icon < 0 || !a || a->icongroup.size() < 2 || static_cast<size_t>(icon) >= a->icongroup[1].tex.size()) return;
  // A negative width flips the picture, so the rectangle starts at its right edge to cover the
  // same square. With x 0, bt_spc 4 and h 20 it runs from 24 back to 4.
  const plat::Rect r = mirrored ? plat::Rect{x + ma::bt_spc + h, nb + 2, -h, h} : plat::Rect{x + ma::bt_spc, nb + 2, h, h};
  plat::GUI::drawTexture(r, a->icongroup[1].tex[static_cast<size_t>(icon)]);
}

bool offScreen(float x) { return x < 3 - ma::sw || x > ma::sw - 3; }

}  // namespace

// gd and tx hold the turn of whichever page is being drawn, gd2 and tx2 that of the current page,
// ggd2 and ppx that of the page current before it.
void drawNav(float hp, float nb, float /*ng*/, float bw27, int curB, int of) {
  Astar2* r = router();
  Controller* k = controller();
  const int p = curB + of;
  const float x = static_cast<float>(of) * ma::sw + hp, h = bw27 * 0.65f;
  if (!r || !k || offScreen(x) || p < 0 || p > lastPage() || r->DirList3.size() == 1) return;
  const std::vector<routeBase::Directions>& dirs = r->DirList3;
  const int i = p + 1 > lastPage() ? p : p + 1;
  const bool current = ma::navSegment - 1 == p;
  // This has to run before gd2 and tx2 are overwritten further down, while they still describe the
  // page just left.
  if (ma::repaint && current && p != k->prevSeg) {
    k->prevSeg = p;
    // The turn just made; on a route's first page none was made yet (no text), and a
    // blank bar would stand where the instruction belongs.
    k->turned = !k->gd2.empty();
    k->ggd2 = k->gd2;
    k->ppx = k->tx2;
  }
  // A page without an instruction of its own shows no turn.
  bool mirrored = false;
  if (static_cast<size_t>(i) < dirs.size()) {
    const TurnLook look = turnLook(dirs[static_cast<size_t>(i)].wayToGo, dirs[static_cast<size_t>(i)].roundEnter);
    k->gd = *look.text;
    k->tx = look.icon;
    mirrored = look.mirrored;
  } else {
    k->gd.clear();
    k->tx = -1;
  }
  const bool roundAtStart = static_cast<size_t>(p) < dirs.size() && dirs[static_cast<size_t>(p)].roundEnter;
  const int limit = roundAtStart ? 4 : 50;
  // The button is handled before the repaint test because clicks arrive in other GUI events than
  // the repaint.
  if (!ma::loc && plat::GUI::button({x + ma::bt_spc, nb + 2, h, h}, plat::GUIContent(""), buttonStyle())) {
    Tilvar::Map* map = Tilvar::Map::instance.get();
    if (Tilvar::Marker* d = ma::drmk.get(); d && map)
      map->centerOnCustomLocation1(static_cast<float>(d->WGS84()[1]), static_cast<float>(d->WGS84()[0]), 16.7f);
  }
  if (!ma::repaint) return;
  const float stretch = stretchOf(*r, p);
  std::string label, dist;
  int icon = k->tx;
  bool blink = false;
  if (current) {
    k->gd2 = k->gd;
    k->tx2 = k->tx;
    // The turn just made is held for a number of repaints, not for a time: 50, or 4 when the page
    // starts at a roundabout entry.
    if (k->turned && ++k->turnCounter > limit) {
      k->turned = false;
      k->turnCounter = 0;
    }
    float g = 0;
    if (k->dpath) {
      dist = distanceText(remain);
    } else {
      // With a stretch of 500 m and nfact 0.4, g is 200 m: at 80 km/h that is not yet near and
      // NSTRAIGHT is shown. At 170 m the turn itself appears and blinks.
      g = stretch * nfact;
      rm2 = g;
      dist = distanceText(g);
    }
    if (!ma::navON) dist = "...";
    if (nearTurn(g, travSpeed)) {
      label = k->gd;
      blink = true;
    } else {
      label = lang::NSTRAIGHT;
      icon = k->tx < 0 ? -1 : 0;
      mirrored = false;
    }
    if (stretch > 20 && k->turned) {
      label = k->ggd2;
      icon = k->ppx;
      mirrored = false;
      blink = false;
      dist.clear();
    }
    if (ma::navON && ma::navSegment == lastPage() && remain < 20) label = lang::NEND;
  } else {
    label = k->gd;
    dist = distanceText(stretch);
  }
  plat::GUI::label({x + ma::bt_spc + bw27, nb, ma::sw - bw27 - ma::btspc2, bw27}, plat::GUIContent(label + dist));
  // Only the icon blinks: it is left out for the first quarter of each second, after the label has
  // been drawn.
  if (blink && std::fmod(plat::Time::time(), 1.0f) <= 0.25f) return;
  turnIcon(icon, mirrored, x, nb, h);
}

void drawRouted(float hp, float nb, float bw27, int curB, int of, const MarkerList& m) {
  const float a = bw27 * 0.65f;
  const int p = curB + of;
  const float x = static_cast<float>(of) * ma::sw + hp;
  if (p < 0 || p > static_cast<int>(m.size()) - 1 || offScreen(x)) return;
  Tilvar::Marker* mk = m[static_cast<size_t>(p)].get();
  if (!mk) return;
  plat::GUIContent icon;
  if (auto it = introMenuTree::mhash1.find(mk->type); it != introMenuTree::mhash1.end() && it->second >= 0 &&
                                                      static_cast<size_t>(it->second) < introMenuTree::mo.size())
    icon = plat::GUIContent(introMenuTree::mo[static_cast<size_t>(it->second)].stex);
  const plat::Rect iconRect{x + ma::bt_spc, nb + 2 + ma::bt_spc, a - 3, a - 3};
  const double lat = mk->WGS84()[1], lon = mk->WGS84()[0];
  if (!ma::loc) {
    if (plat::GUI::button(iconRect, icon, buttonStyle())) {
      const float zoom = (ma::loadOffline && !isInAnyTown(static_cast<float>(lat), static_cast<float>(lon))) ? 16.79f : 18.0f;
      if (Tilvar::Map* map = Tilvar::Map::instance.get())
        map->centerOnCustomLocation1(static_cast<float>(lat), static_cast<float>(lon), zoom);
    }
  } else if (ma::repaint) {
    // With loc set the button is drawn for its looks and its result is ignored.
    plat::GUI::button(iconRect, icon, buttonStyle());
  }
  if (!ma::repaint) return;
  plat::GUI::label({a + x + ma::bt_spc, nb, ma::sw - a - ma::btspc2, ma::bw12}, plat::GUIContent(mk->sceneObject().name()));
  plat::SceneObject* line = ma::_line.get();
  if (line && line->activeInHierarchy())
    plat::GUI::label({a + x + ma::bt_spc, ma::bw + nb + 3, ma::sw - a - ma::btspc2, bw27 * 0.5f},
                     plat::GUIContent(" > " + std::to_string(static_cast<int>(mk->distance)) + " m"));
  Tilvar::Map* map = Tilvar::Map::instance.get();
  if (map && map->IsLMActive())
    if (plat::LineRenderer* lr = ma::lr.get()) {
      // The line has one pair of ends, rewritten by each page drawn, so with two pages in view the
      // later call decides.
      lr->setPositionCount(2);
      lr->setPosition(0, map->locationMarker->transform().position());
      lr->setPosition(1, mk->transform().position());
    }
}

}  // namespace mr
