#include "mainscreen/ma.h"
#include "platform/device/prefs.h"
#include "tilemap/map.h"
#include "tilemap/map_input.h"

void ma::recordView() {
  Tilvar::Map* m = map.get();
  if (!m) return;
  const Views v{static_cast<float>(m->CenterWGS84()[1]), static_cast<float>(m->CenterWGS84()[0]), m->currentZoom};
  views.push_back(v);
  if (views.size() > 30) views.erase(views.begin());
  vpoint = static_cast<int>(views.size()) - 1;
  plat = v.lat;
  plon = v.lon;
  pzoom = v.zoom;
}

// The frame step: the map-mode steps built so far (marker scale, offline switch,
// tile-set check, counters, the offline rewind) and the first frame's work. Until
// the main menu exists the scene opens on the map.
void ma::update() {
  checkScreen();
  checkBannerRenewal();
  Tilvar::Map* m = map.get();
  if (!m) return;
  if (!se.showWindow) {
    // Marker scale: smaller below zoom 9 (0.4 at zoom 7, 1 at zoom 9).
    float s = m->HalfMapScale() * scaleProp;
    if (m->currentZoom < 9) s *= 0.3f * m->currentZoom - 1.7f;
    hft = s * markerScale;
    hftV = {hft, hft, hft};
    // The whole zoom level the bands' zoom importance reads.
    rzoom = m->RoundedZoom();
    // The offline switch.
    loadOffline = LoadOffline;
    if (loadOffline != oldloadoffline) {
      oldloadoffline = loadOffline;
      updtMap();
    }
    calcTileChange();
    if (tranquilCounter > 0) --tranquilCounter;
    if (tranquilCounter2 > 0) --tranquilCounter2;
    if (justZoomed > 0) --justZoomed;
    if (Tilvar::Input::MapInput::isMoving || Tilvar::Input::MapInput::isZooming) tranquilCounter = 40;
    // Offline tiles ran out at high zoom: back to the last zoom the package covers.
    if (rewind) {
      rewind = false;
      m->currentZoom = maxz - 2;
      m->IsDirty(true);
      m->Zoom(0);
      return;
    }
  }
  if (disMap) {
    disMap = false;
    m->updateOr();
    const bool stored = ::plat::Prefs::hasKey("mapResolution");
    if (!stored) {
      scaleProp = 1;
      if (istablet) mapResolution = 0.8f;
    }
    if (stored || istablet) {
      m->screenScale = SScale + mapResolution;
      m->Zoom(0);
      scaleProp = m->screenScale / SScale;
    }
    recordView();
  }
}
