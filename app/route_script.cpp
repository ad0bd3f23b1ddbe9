/*
 * Adds the script's "drive" and "walk" commands, which find a marker by name and put it in the
 * shared selection ma::mak before starting the route display.
 */
#include "app/route_script.h"

#include <cstdio>
#include <string>

#include "mainscreen/ma.h"
#include "platform/input/script.h"
#include "poi/records.h"
#include "routing/route_controller.h"
#include "tilemap/map.h"
#include "tilemap/marker.h"

namespace {

// The map's marker named `name`, or nullptr (with a warning naming the script line).
Tilvar::Marker* markerNamed(const plat::ScriptCommand& c, const std::string& file) {
  // The first marker with the name wins if several share it. Empty entries are skipped, and having
  // no map counts as not found.
  if (Tilvar::Map* map = Tilvar::Map::instance.get())
    for (const auto& h : map->markers)
      if (Tilvar::Marker* m = h.get(); m && m->sceneObject().name() == c.args[0]) return m;
  std::fprintf(stderr, "warning: %s:%d: no point named \"%s\" on the map\n", file.c_str(), c.line, c.args[0].c_str());
  return nullptr;
}

}  // namespace

void connectRouteScript(plat::ScriptPlayer& player) {
  const std::string file = player.script().fileName;
  player.setHandler("drive", [file](const plat::ScriptCommand& c) {
    Tilvar::Marker* m = markerNamed(c, file);
    if (!m) return;
    ma::mak = plat::handleOf(m);
    mr::MakeRoute(m, false);
    ma::nvmak = ma::mak;
  });
  player.setHandler("walk", [file](const plat::ScriptCommand& c) {
    Tilvar::Marker* m = markerNamed(c, file);
    if (!m) return;
    ma::mak = plat::handleOf(m);
    mh::getMak(false);
    // A marker that is no route point stays selected in ma::mak, but the walking-route state is
    // left alone and no warning is printed.
    if (!m->isroute) return;
    ma::rmak = ma::mak;
    ma::ggorgeActive = true;
  });
}
