/*
 * Keeps the TDL singleton: Instance returns the stored one, else adopts one found in the scene,
 * else creates it, while Get and Cancel do nothing.
 */
#include "tilemap/tdl_stub.h"

#include "platform/engine/world.h"

namespace Tilvar {

TDL* TDL::Instance() {
  if (instance) return instance.get();
  if (TDL* t = plat::World::current().findComponent<TDL>(true)) {
    instance = plat::handleOf(t);
    return t;
  }
  plat::SceneObject* o = plat::SceneObject::create("td");
  o->keepAcrossScenes();
  TDL* t = o->addComponent<TDL>();
  instance = plat::handleOf(t);
  return t;
}

void TDL::Get(const std::string&, Tile*) {}
void TDL::Cancel(const std::string&) {}

void TDL::onDestroy() {
  if (instance.get() == this) instance.reset();
}

}  // namespace Tilvar
