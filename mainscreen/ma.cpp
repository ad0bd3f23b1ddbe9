#include "mainscreen/ma.h"

#include "tilemap/map.h"

ma::ma() { message = maServiceAddresses::messages; }

void ma::installMapHooks() {
  Tilvar::Map::zoomRule = [](Tilvar::Map&) { checkZoomBounds(); };
}

void ma::SetActiveRecursively(::plat::SceneObject* o, bool active) {
  if (o) o->setActiveRecursively(active);
}

void ma::checkZoomBounds() {
  if (!loadOffline) return;
  Tilvar::Map* map = Tilvar::Map::instance.get();
  if (!map) return;
  const float cap = maxz - 2.1f;
  if (map->currentZoom < cap) return;
  // The box test runs in single precision, like the boxes themselves.
  const float lon = static_cast<float>(map->CenterWGS84()[0]);
  const float lat = static_cast<float>(map->CenterWGS84()[1]);
  for (const auto& t : _towns) {
    // Inclusive box test: south <= lat <= north, west <= lon <= east.
    if (t.box.z <= lat && lat <= t.box.x && t.box.y <= lon && lon <= t.box.w) return;
  }
  map->currentZoom = cap;
}
