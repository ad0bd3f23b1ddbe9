/*
 * Sorts the map's markers into longitude bands, so that showing and hiding works on whole bands
 * first and on single markers only inside the bands in view. createGrid must run before setSlice
 * files the markers; after that a pass takes the bounds of the loaded tiles into bwo and runs
 * calcVisibleSlices over the bands. The frame step starts a pass when the tiles change, mkch and
 * checkMapVisibility start one directly. A pass builds on the `on` flags and active states the
 * last one left. The remaining methods refresh the map or change its tile source.
 */
#include <algorithm>

#include "mainscreen/ma.h"
#include "mainscreen/mg_map.h"
#include "mainscreen/mh_map.h"
#include "platform/render/renderer.h"
#include "state/menu_tree.h"
#include "tilemap/io.h"
#include "tilemap/layer.h"
#include "tilemap/map.h"
#include "tilemap/marker.h"
#include "tilemap/tile.h"

namespace {

// The filter flag of a marker's type; a type the menu does not know counts as off.
bool typeFilterOn(int type) {
  // The map gives an index into mo, which is checked against the table's size before use.
  auto it = introMenuTree::mhash1.find(type);
  if (it == introMenuTree::mhash1.end() || it->second < 0 ||
      it->second >= static_cast<int>(introMenuTree::mo.size()))
    return false;
  return introMenuTree::mo[static_cast<size_t>(it->second)].filter;
}

// The rounded zoom below which markers of `range` are hidden; 0 (never hidden) for
// ranges outside 1..7 or outside the table.
int importanceZoom(const std::vector<int>& table, int range) {
  if (range < 1 || range > 7 || range >= static_cast<int>(table.size())) return 0;
  return table[static_cast<size_t>(range)];
}

Tilvar::Marker* markerOf(plat::Transform* t) { return t->sceneObject().getComponent<Tilvar::Marker>(); }

}  // namespace

void mg::createGrid() {
  ma* app = ma::mApp.get();
  if (!app || app->slices < 1) return;
  const int n = app->slices;
  // Both lists start again empty, so markers have to be filed with setSlice after this call.
  ma::gr.assign(static_cast<size_t>(n), {});
  ma::slch.assign(static_cast<size_t>(n), {});
  ma::gw = app->WorldBounds.w - app->WorldBounds.y;
  // Bounds from 10 to 12 with 4 slices give bands 0.5 wide: 10 to 10.5, 10.5 to 11 and so on.
  ma::gwFact = ma::gw / static_cast<float>(n);
  plat::Transform* root = app->SlRoot ? &app->SlRoot->transform() : nullptr;
  for (int i = 0; i < n; ++i) {
    auto& b = ma::gr[static_cast<size_t>(i)];
    b.sliceId = i;
    // Each band starts where the one before it ends (repeated single-precision sums).
    b.slice.x = i == 0 ? app->WorldBounds.y : ma::gr[static_cast<size_t>(i - 1)].slice.y;
    b.slice.y = b.slice.x + ma::gwFact;
    plat::SceneObject* go = app->slr ? plat::SceneObject::copy(*app->slr, root) : plat::SceneObject::create("", root);
    go->setName("s" + std::to_string(i));
    if (root) go->transform().setParent(root, false);
    b.slo = go->handle();
    b.on = false;
  }
  // The template is switched off only after the last copy has been taken from it.
  if (app->slr) ma::SetActiveRecursively(app->slr.get(), false);
}

// Files a marker under the band that holds its longitude. The start belongs to the band and the
// end does not, so a marker on a shared edge lands in one band only; one outside the grid is filed
// nowhere.
void ma::setSlice(Tilvar::Marker* m) {
  if (!m) return;
  const float lon = static_cast<float>(m->WGS84()[0]);
  for (size_t i = 0; i < gr.size() && i < slch.size(); ++i) {
    if (gr[i].slice.x <= lon && lon < gr[i].slice.y) {
      // As a child of the band object the marker disappears with its band; the list in slch
      // reaches the same marker to keep its own flag in step.
      if (gr[i].slo) m->sceneObject().transform().setParent(&gr[i].slo->transform());
      slch[i].mk.push_back(plat::handleOf(m));
      return;
    }
  }
}

// Fills bwo from the loaded tiles: y is the west and w the east longitude, z the south and x the
// north latitude.
void ma::calcSliceBounds() {
  Tilvar::Map* map = Tilvar::Map::instance.get();
  bwo = {};
  if (map) {
    bwo.y = static_cast<float>(map->CenterWGS84()[0]);
    bwo.z = static_cast<float>(map->CenterWGS84()[1]);
  }
  bwo.w = 0;
  bwo.x = 0;
  for (const auto& [address, h] : Tilvar::TL::tiles) {
    const Tilvar::Tile* t = h.get();
    if (!t) continue;
    if (t->oLon > bwo.w) bwo.w = t->oLon;
    if (t->ilon < bwo.y) bwo.y = t->ilon;
    if (t->oLat < bwo.z) bwo.z = t->oLat;
    if (t->ilat > bwo.x) bwo.x = t->ilat;
  }
}

void ma::calcTileChange() {
  // The sum stands in for the whole tile set: nine tiles that all move one column east raise it by
  // 9. Setting mh::ggofir forces one pass even when the sum is unchanged.
  tilValue = 0;
  for (const auto& [address, h] : Tilvar::TL::tiles)
    if (const Tilvar::Tile* t = h.get()) tilValue += t->iX + t->iY + t->iZoom;
  if (tilValue != oldTilValue || mh::ggofir) {
    mh::ggofir = false;
    oldTilValue = tilValue;
    calcSliceBounds();
    startTask(calcVisibleSlices());
  }
}

// Nothing in here waits, so one pass goes through all bands without a pause.
plat::Task ma::calcVisibleSlices() {
  // 1.
  tranquilCounter2 = 3;
  ln.clear();
  const bool routeBar = ggorgeActive && !rou.empty();
  for (size_t i = 0; i < gr.size() && i < slch.size(); ++i) {
    auto& b = gr[i];
    plat::SceneObject* band = b.slo.get();
    // 2. The band is in view (all strict).
    const float x = b.slice.x, y = b.slice.y;
    // With a view from 10.2 to 10.7, the bands 10 to 10.5 and 10.5 to 11 pass, while 11 to 11.5
    // does not. A band that only touches the view's edge stays out.
    const bool inView = (x > bwo.y && x < bwo.w) || (y > bwo.y && y < bwo.w) || (bwo.y > x && bwo.y < y) ||
                        (bwo.w > x && bwo.y < y);
    if (inView && band) {
      if (routeBar) {
        // 3. Only the routed markers.
        for (plat::Transform* c : band->transform().children()) {
          Tilvar::Marker* m = markerOf(c);
          if (!m) continue;
          if (m->routed) {
            // A band that was off comes on only once a routed marker is found in it.
            if (!b.on) {
              band->setActive(true);
              b.on = true;
            }
            SetActiveRecursively(&m->sceneObject(), true);
            m->on = true;
          } else {
            m->sceneObject().setActive(false);
            m->on = false;
          }
        }
        continue;
      }
      // 4.1 A band that comes on: filters and cut-offs for every marker.
      if (!b.on) {
        // A band the route left on skips this step; its hidden markers come back one by one in
        // 4.2.
        b.on = true;
        // This switches on every marker below the band too, so the filtered ones are switched off
        // again right after.
        SetActiveRecursively(band, true);
        for (const auto& h : slch[i].mk) {
          Tilvar::Marker* m = h.get();
          if (!m) continue;
          if (!typeFilterOn(m->type) || m->cutoff) {
            m->on = false;
            m->sceneObject().setActive(false);
          } else {
            m->on = true;
          }
        }
      }
      // 4.2 Latitude range and zoom importance. (A marker switched on above is added
      // to the shown list here, once.)
      for (plat::Transform* c : band->transform().children()) {
        Tilvar::Marker* m = markerOf(c);
        if (!m) continue;
        plat::SceneObject& o = m->sceneObject();
        const float lat = static_cast<float>(m->WGS84()[1]);
        if (lat < bwo.z || lat > bwo.x) {
          if (o.activeSelf()) {
            SetActiveRecursively(&o, false);
            m->on = false;
          }
        } else if (!o.activeSelf()) {
          // Only a marker its filters let through comes back: an object switched on
          // with `on` false would be drawn yet be left out of the tap list.
          m->on = typeFilterOn(m->type) && !m->cutoff;
          if (m->on) SetActiveRecursively(&o, true);
        }
        // If the table holds 12 for the marker's range, it is hidden at rounded zoom 11 and shown
        // at 12.
        if (m->on && rzoom < importanceZoom(zoomIportance, m->range)) {
          o.setActive(false);
          m->on = false;
        }
        if (m->on) ln.push_back(plat::handleOf(m));
      }
    } else if (b.on) {
      // 5. A band that leaves the view.
      b.on = false;
      // With its flag cleared, the band goes through 4.1 again when it returns, which picks up
      // filters changed meanwhile.
      SetActiveRecursively(band, false);
      for (const auto& h : slch[i].mk)
        if (Tilvar::Marker* m = h.get()) m->on = false;
    }
  }
  // 6.
  if (!routeBar) {
    // While the route bar is up ln gathers nothing, so lm keeps its earlier markers instead of
    // being emptied.
    lm.clear();
    for (const auto& h : ln)
      if (h && h->on) lm.push_back(h);
  }
  // 7. Offline mode at high zoom: does any shown tile come from the package?
  Tilvar::Map* map = this->map.get();
  if (loadOffline && map && map->RoundedZoom() >= 17 && osmLayer) {
    for (plat::Transform* c : osmLayer->sceneObject().transform().children()) {
      const Tilvar::Tile* t = c->sceneObject().getComponent<Tilvar::Tile>();
      const plat::MeshRenderer* r = t ? t->renderer() : nullptr;
      if (!r || !r->enabled()) continue;
      // Stays set unless some enabled tile carries the package mark; update() then sets the zoom
      // to maxz - 2. Without any enabled tile the flag is left as it was.
      rewind = true;
      const plat::Handle<plat::Material> mat = r->sharedMaterial();
      if (mat && mat->mainTexture() && originMark(*mat->mainTexture()) == static_cast<int>(TileOrigin::Package)) {
        rewind = false;
        break;
      }
    }
  }
  co_return;
}

void ma::mkch() {
  calcSliceBounds();
  startTask(calcVisibleSlices());
}

void ma::hideSlices() {
  if (plat::SceneObject* root = _slroot.get()) {
    SetActiveRecursively(root, false);
    // The root itself stays active, since bands under an inactive root could not be seen when a
    // later pass switches them on.
    root->setActive(true);
  }
  // The next pass then treats every band as newly coming on.
  for (auto& b : gr) b.on = false;
}

void ma::checkMapVisibility(bool mapEnabled) {
  Tilvar::Map* m = map.get();
  plat::SceneObject* layer = m && !m->layers.empty() && m->layers[0] ? &m->layers[0]->sceneObject() : nullptr;
  if (mapEnabled) {
    if (ggorgeActive && reEnableRoutedHook) reEnableRoutedHook();
    SetActiveRecursively(layer, true);
    calcSliceBounds();
    startTask(calcVisibleSlices());
  } else {
    SetActiveRecursively(layer, false);
    hideSlices();
  }
  if (m) m->IsDirty(true);
}

void ma::updtMap() {
  Tilvar::Map* m = map.get();
  if (!m) return;
  m->IsDirty(true);
  m->HasMoved(true);
  if (!m->layers.empty() && m->layers[0]) m->layers[0]->UpdateContent();
  m->Zoom(0);
}

plat::Task ma::upmap() {
  if (se.showWindow) co_return;
  co_await plat::waitSeconds(0.05);
  Tilvar::Map* m = map.get();
  // The map is looked up after the wait, because it may have gone in the meantime.
  if (!m) co_return;
  tranquilCounter2 = 3;
  if (!m->layers.empty() && m->layers[0]) m->layers[0]->UpdateContent();
  m->Zoom(0);
}

void ma::resLayer(const std::string& r) {
  // All three flags change together, so update() sees no flip of the offline switch and does not
  // call updtMap for it.
  LoadOffline = false;
  loadOffline = false;
  oldloadoffline = false;
  if (mapMaterial) mapMaterial->setShader(invertColors ? ma2 : ma1);
  mh::cleanTiles();
  if (osmLayer) (void)osmLayer->BaseURL(r);
  isWMS = false;
  if (copyright) copyright->setActive(true);
  if (Tilvar::Map* m = map.get()) m->IsDirty(true);
  prevSel2 = selectedItem2;
}
