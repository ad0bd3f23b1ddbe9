/*
 * Shows and switches on again the markers in ma::rou that still exist.
 */
#include "mainscreen/ma.h"
#include "routing/mr.h"
#include "tilemap/marker.h"

void mr::reEnableRouted() {
  for (const auto& h : ma::rou)
    if (Tilvar::Marker* m = h.get()) {
      ma::SetActiveRecursively(&m->sceneObject(), true);
      m->on = true;
    }
}
