/*
 * Runs the engine frame by frame and keeps the loop's own state in one static object. step() takes
 * the clocks, input, components, tasks, render and GUI through a fixed order, so each stage works
 * on what the earlier ones settled. Pausing and quitting walk the same component list outside that
 * order.
 */
#include "platform/engine/frame_loop.h"

#include <vector>

#include "platform/engine/frame_hooks.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"

namespace plat {

namespace {

struct HookEntry {
  int id;
  FrameLoop::Hook where;
  std::function<void()> fn;
};

struct State {
  std::vector<HookEntry> hooks;
  int nextHookId = 1;
  bool hooksDirty = false;
  bool inFrame = false;
  bool quitRequested = false;
};

State& st() {
  static State s;
  return s;
}

void runHooks(FrameLoop::Hook where) {
  State& s = st();
  // The size is read again each time and entries are reached by index, because a hook may add
  // another and so move the vector's storage.
  for (size_t i = 0; i < s.hooks.size(); ++i)
    if (s.hooks[i].where == where && s.hooks[i].fn) {
      auto fn = s.hooks[i].fn;  // the hook may remove itself
      fn();
    }
  if (s.hooksDirty) {
    std::erase_if(s.hooks, [](const HookEntry& h) { return !h.fn; });
    s.hooksDirty = false;
  }
}

}  // namespace

int FrameLoop::addHook(Hook where, std::function<void()> fn) {
  State& s = st();
  int id = s.nextHookId++;
  s.hooks.push_back({id, where, std::move(fn)});
  return id;
}

void FrameLoop::removeHook(int id) {
  for (auto& h : st().hooks)
    if (h.id == id) {
      // Only emptied here: erasing would shift entries under a running runHooks(), which drops the
      // empty ones once its loop is done.
      h.fn = nullptr;
      st().hooksDirty = true;
    }
}

bool FrameLoop::inFrame() { return st().inFrame; }

void FrameLoop::step(double dt) {
  State& s = st();
  World& w = World::current();
  s.inFrame = true;

  Time::beginFrame(dt);
  runHooks(Hook::BeforeInput);
  Input::beginFrame();
  runHooks(Hook::AfterInput);

  w.runStartPass();
  // update and lateUpdate see the components that existed when the pass began; a
  // component made during the pass has not started yet.
  const std::vector<Component*>& comps = w.components();
  for (size_t i = 0, n = comps.size(); i < n; ++i) {
    Component* c = comps[i];
    if (c->started() && c->isActiveAndEnabled()) c->update();
  }
  Tasks::runFrame();
  // The count is taken afresh and may include components made since the update pass; started()
  // filters out those not yet started.
  for (size_t i = 0, n = comps.size(); i < n; ++i) {
    Component* c = comps[i];
    if (c->started() && c->isActiveAndEnabled()) c->lateUpdate();
  }

  FrameHooks& hooks = frameHooks();
  if (hooks.render) hooks.render();
  if (hooks.gui) hooks.gui();

  // Destroyed components stay listed until here, which lets the loops above use a fixed count.
  w.flushDestroyed();
  // Cleared first, so code run by a scene load sees inFrame() as false.
  s.inFrame = false;
  Scenes::endOfFrame();
}

void FrameLoop::runFrames(int n) {
  for (int i = 0; i < n; ++i) step();
}

void FrameLoop::pause(bool paused) {
  const std::vector<Component*>& comps = World::current().components();
  for (size_t i = 0, n = comps.size(); i < n; ++i) {
    Component* c = comps[i];
    if (!c->isDestroyed() && c->awoken() && c->sceneObject().activeInHierarchy()) c->onPause(paused);
  }
}

void FrameLoop::quit() {
  World& w = World::current();
  const std::vector<Component*>& comps = w.components();
  for (size_t i = 0, n = comps.size(); i < n; ++i) {
    Component* c = comps[i];
    if (!c->isDestroyed() && c->awoken()) c->onQuit();
  }
  // Comes after the whole onQuit pass, so each handler still finds the other objects.
  w.reset();
  Tasks::stopAll();
}

void FrameLoop::requestQuit() { st().quitRequested = true; }
bool FrameLoop::quitRequested() { return st().quitRequested; }

void FrameLoop::resetForTest() {
  World::current().reset();
  Tasks::stopAll();
  Scenes::reset();
  Time::reset();
  Input::reset();
  st().quitRequested = false;
  st().inFrame = false;
}

}  // namespace plat
