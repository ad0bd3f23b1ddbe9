/*
 * Owns the scene objects and follows components from registration to their end. A registered
 * component waits in toStart_ until runStartPass finds it active. Destruction, immediate or
 * queued, goes through destroyTree and destroyComponentNow, which mark things destroyed and park
 * them in graveyard_, so raw pointers in the lists stay readable. flushDestroyed drains the queue,
 * compacts the lists and then frees the graveyard, so it must not run while a pass is walking
 * those lists.
 */
#include "platform/engine/world.h"

#include <algorithm>

namespace plat {

World& World::current() {
  static World w;
  return w;
}

SceneObject* World::adopt(std::shared_ptr<SceneObject> o) {
  SceneObject* raw = o.get();
  objects_.push_back(std::move(o));
  ++liveObjects_;
  ++structureVersion_;
  return raw;
}

std::vector<SceneObject*> World::rootObjects() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (!o->isDestroyed() && !o->transform().parent()) out.push_back(o.get());
  return out;
}

std::vector<SceneObject*> World::allObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(liveObjects_);
  for (const auto& o : objects_)
    if (!o->isDestroyed()) out.push_back(o.get());
  return out;
}

void World::registerComponent(Component* c) {
  c->order_ = nextOrder_++;
  components_.push_back(c);
  toStart_.push_back(c);
}

void World::runStartPass() {
  if (toStart_.empty()) return;
  // By index: start() may create components, which are appended and started in the
  // same pass. Components not active yet stay in the list for a later frame.
  size_t keep = 0;
  for (size_t i = 0; i < toStart_.size(); ++i) {
    Component* c = toStart_[i];
    if (c->isDestroyed() || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      // Compacts in place: keep never passes i, so no unread entry is overwritten. With five
      // entries of which 1 and 3 are inactive, those two move to slots 0 and 1 and the list is cut
      // to 2.
      toStart_[keep++] = c;
      continue;
    }
    c->started_ = true;
    c->start();
  }
  toStart_.resize(keep);
}

void World::unregisterComponent(Component*) {
  // The entry stays (it reads as destroyed) until the end-of-frame flush compacts
  // the list, so passes over the list never see it move under them.
  componentsDirty_ = true;
}

std::vector<Component*> World::guiComponents() const {
  std::vector<Component*> out;
  for (Component* c : components_)
    if (c->usesGUI_ && !c->isDestroyed()) out.push_back(c);
  return out;
}

void World::destroyComponentNow(Component* c) {
  if (!c || c->isDestroyed()) return;
  SceneObject* o = c->owner_;
  // onDisable and onDestroy run while the component still reads as live; its tasks are stopped
  // only after that, so one started from these callbacks is stopped too.
  if (o) o->deliverDisable(*c);
  if (c->awoken_) c->onDestroy();
  c->markDestroyed();
  Tasks::stopOwnedBy(c);
  c->releaseContents();
  unregisterComponent(c);
  if (o) {
    auto& v = o->components_;
    auto it = std::find_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; });
    if (it != v.end()) {
      // Keeps the component allocated after its owner lets go, because components_ and perhaps
      // toStart_ still hold raw pointers to it.
      graveyard_.push_back(*it);
      v.erase(it);
    }
  }
}

void World::destroyTree(SceneObject* o) {
  // Children first, so a parent's onDestroy still sees nothing half gone above it.
  auto kids = o->transform().children();
  for (Transform* k : kids) destroyTree(&k->sceneObject());
  // A copy, since destroyComponentNow erases each component from the owner's own list during this
  // loop.
  auto comps = o->components_;
  for (auto& c : comps) destroyComponentNow(c.get());
  o->markDestroyed();
  --liveObjects_;
  dirtyObjects_ = true;
  graveyard_.push_back(o->shared_from_this());
}

void World::destroy(SceneObject* o) {
  if (!o || o->isDestroyed()) return;
  current().pendingDestroy_.push_back(Handle<Object>(o->shared_from_this()));
}

void World::destroy(Component* c) {
  if (!c || c->isDestroyed()) return;
  current().pendingDestroy_.push_back(Handle<Object>(c->shared_from_this()));
}

void World::destroyImmediate(SceneObject* o) {
  if (!o || o->isDestroyed()) return;
  World& w = current();
  if (Transform* p = o->transform().parent()) p->detachChild(&o->transform());
  w.destroyTree(o);
  ++w.structureVersion_;
}

void World::destroyImmediate(Component* c) {
  if (!c || c->isDestroyed()) return;
  current().destroyComponentNow(c);
}

void World::flushDestroyed() {
  // Destroys requested during the flush (from onDestroy) are handled in the same flush.
  while (!pendingDestroy_.empty()) {
    // Taken into a local list because onDestroy may call destroy(), which would otherwise grow the
    // vector being walked.
    auto pending = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& h : pending) {
      Object* o = h.get();
      if (!o) continue;
      if (auto* so = dynamic_cast<SceneObject*>(o))
        destroyImmediate(so);
      else if (auto* c = dynamic_cast<Component*>(o))
        destroyImmediate(c);
    }
  }
  if (dirtyObjects_) {
    std::erase_if(objects_, [](const auto& p) { return p->isDestroyed(); });
    dirtyObjects_ = false;
  }
  if (componentsDirty_) {
    std::erase_if(components_, [](Component* c) { return c->isDestroyed(); });
    std::erase_if(toStart_, [](Component* c) { return c->isDestroyed(); });
    componentsDirty_ = false;
  }
  // Must come last: the compaction above calls isDestroyed() through raw pointers to components
  // that may be kept alive only by the graveyard.
  graveyard_.clear();
}

void World::clearScene() {
  for (SceneObject* r : rootObjects())
    if (!r->keptAcrossScenes()) destroyImmediate(r);
  flushDestroyed();
}

void World::reset() {
  for (SceneObject* r : rootObjects()) destroyImmediate(r);
  pendingDestroy_.clear();
  flushDestroyed();
}

}  // namespace plat
