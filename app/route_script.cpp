#include "app/route_script.h"

#include <cstdio>
#include <string>

#include "mainscreen/ma.h"
#include "platform/input/script.h"
#include "platform/physics/collider.h"
#include "tilemap/map.h"
#include "tilemap/map_input.h"
#include "tilemap/marker.h"

void connectRouteScript(plat::ScriptPlayer& player) {
  const std::string file = player.script().fileName;
  player.setHandler("select", [file](const plat::ScriptCommand& c) {
    Tilvar::Marker* m = nullptr;
    if (Tilvar::Map* map = Tilvar::Map::instance.get())
      for (const auto& h : map->markers)
        if (h && h->sceneObject().name() == c.args[0]) m = h.get();
    if (!m) {
      std::fprintf(stderr, "warning: %s:%d: no point named \"%s\" on the map\n", file.c_str(), c.line,
                   c.args[0].c_str());
      return;
    }
    // What the map input records for a tap that hits the marker.
    using Tilvar::Input::MapInput;
    MapInput::hitInfo1 = {};
    MapInput::hitInfo1.collider = plat::handleOf<plat::Collider>(m->sceneObject().getComponent<plat::Collider>());
    MapInput::tapped = m->sceneObject().name();
    MapInput::singleTap = true;
    ma::pinFired = false;
    ma::checkdistOnce = ma::showTopLabel = true;
    ma::se.showOptionsWindow = ma::showCityMenu = false;
  });
  // What the label's drive-me menu does once a route type is chosen.
  player.setHandler("drive", [](const plat::ScriptCommand&) {
    if (ma::mak) ma::doRoute();
  });
}
