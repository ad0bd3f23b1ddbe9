// The world: every live scene object and component of the running program.
//
// Scene objects are created into the world and destroyed through it. destroy() is
// deferred to the end of the frame: until then the object still reads as present, as
// engines do. destroyImmediate() destroys at once. When an object is destroyed its
// descendants and all their components go with it, onDisable / onDestroy are
// delivered, and every handle to them reads as absent from then on.
//
// The world keeps the live components in creation order; the frame loop calls their
// per-frame callbacks in that order (frame_loop.h). It also keeps the components that use GUI
// callbacks.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/scene_object.h"

namespace plat {

class World {
 public:
  static World& current();

  // Root objects (no parent), in creation order.
  std::vector<SceneObject*> rootObjects() const;
  // Every live object, in creation order.
  std::vector<SceneObject*> allObjects() const;
  size_t objectCount() const { return liveObjects_; }

  // First live component of type T on an object active in the hierarchy (or any
  // object with includeInactive), in creation order.
  template <class T>
  T* findComponent(bool includeInactive = false) const {
    for (Component* c : components_)
      if (!c->isDestroyed() && (includeInactive || c->sceneObject().activeInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (!c->isDestroyed() && (includeInactive || c->sceneObject().activeInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }

  static void destroy(SceneObject* o);
  static void destroy(Component* c);
  static void destroyImmediate(SceneObject* o);
  static void destroyImmediate(Component* c);
  // Frees the objects destroyed during this frame (end of frame).
  void flushDestroyed();

  // Destroys every root object not kept across scenes (a scene switch), at once.
  void clearScene();
  // Destroys everything (shutdown, or a test starting afresh).
  void reset();

  // Components in creation order. Entries may be destroyed components (skip them);
  // they stay valid until flushDestroyed compacts the list. Components added while a
  // pass walks the list are appended at the end (walk by index, not by iterator).
  const std::vector<Component*>& components() const { return components_; }
  // Components that called useGUI, in creation order.
  std::vector<Component*> guiComponents() const;

  // The frame loop's start pass: start() of every active and enabled component that
  // has not started, in creation order, including components created by these calls.
  void runStartPass();

  // Engine internals.
  SceneObject* adopt(std::shared_ptr<SceneObject> o);
  void registerComponent(Component* c);
  void unregisterComponent(Component* c);
  // Bumped when the set of objects or their active state changes.
  uint64_t structureVersion() const { return structureVersion_; }
  void bumpStructure() { ++structureVersion_; }

 private:
  void destroyTree(SceneObject* o);
  void destroyComponentNow(Component* c);

  std::vector<std::shared_ptr<SceneObject>> objects_;
  size_t liveObjects_ = 0;
  std::vector<Component*> components_;
  std::vector<Component*> toStart_;  // registered and not started yet, creation order
  std::vector<std::shared_ptr<Object>> graveyard_;
  std::vector<Handle<Object>> pendingDestroy_;
  uint64_t nextOrder_ = 1;
  uint64_t structureVersion_ = 1;
  bool dirtyObjects_ = false;
  bool componentsDirty_ = false;
};

}  // namespace plat
