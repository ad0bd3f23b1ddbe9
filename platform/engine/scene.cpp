/*
 * Keeps the registry of scene builders and carries out scene switches. A request is stored in one
 * shared State and performed by endOfFrame(), except for load() outside a frame, which switches at
 * once through activate(). The synchronous and asynchronous slots are never both filled, because
 * each request clears the other one.
 */
#include "platform/engine/scene.h"

#include <cstdio>
#include <map>

#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace plat {

namespace {

struct State {
  std::map<std::string, Scenes::Builder> registry;
  std::string current;
  std::string pendingSync;  // a synchronous load waiting for the end of the frame
  std::shared_ptr<SceneLoad> pendingAsync;
};

State& st() {
  static State s;
  return s;
}

void activate(const std::string& name) {
  State& s = st();
  auto it = s.registry.find(name);
  if (it == s.registry.end()) return;
  Scenes::Builder build = it->second;  // a copy: the builder may register scenes
  World::current().clearScene();
  s.current = name;
  Time::markSceneStart();
  // An empty std::function would throw when called, so a scene registered without a builder just
  // starts with no new objects.
  if (build) build();
}

}  // namespace

void Scenes::registerScene(const std::string& name, Builder builder) {
  st().registry[name] = std::move(builder);
}

bool Scenes::isRegistered(const std::string& name) { return st().registry.count(name) != 0; }

bool Scenes::load(const std::string& name) {
  State& s = st();
  if (!isRegistered(name)) {
    std::fprintf(stderr, "error: no scene named \"%s\"\n", name.c_str());
    return false;
  }
  s.pendingAsync.reset();
  if (FrameLoop::inFrame()) {
    s.pendingSync = name;
  } else {
    s.pendingSync.clear();
    activate(name);
  }
  return true;
}

std::shared_ptr<SceneLoad> Scenes::loadAsync(const std::string& name) {
  State& s = st();
  if (!isRegistered(name)) {
    std::fprintf(stderr, "error: no scene named \"%s\"\n", name.c_str());
    return nullptr;
  }
  auto op = std::make_shared<SceneLoad>();
  op->name_ = name;
  s.pendingSync.clear();
  s.pendingAsync = op;
  return op;
}

const std::string& Scenes::current() { return st().current; }

bool Scenes::loading() { return !st().pendingSync.empty() || st().pendingAsync != nullptr; }

void Scenes::endOfFrame() {
  State& s = st();
  if (!s.pendingSync.empty()) {
    std::string name = std::move(s.pendingSync);
    // Emptied before activate(), because a moved-from string has no guaranteed content and the
    // builder may itself request the next load.
    s.pendingSync.clear();
    activate(name);
    return;
  }
  if (!s.pendingAsync) return;
  std::shared_ptr<SceneLoad> op = s.pendingAsync;
  if (op->stepsDone_ < kAsyncSteps) {
    ++op->stepsDone_;
    static constexpr float kProgress[kAsyncSteps] = {0.3f, 0.6f, 0.9f};
    // The first step raises stepsDone_ to 1 and reads index 0 (0.3); the third reads index 2
    // (0.9).
    op->progress_ = kProgress[op->stepsDone_ - 1];
    return;
  }
  if (!op->allowSceneActivation) return;
  // Released first, so that a load requested by the builder is not wiped afterwards; op keeps the
  // operation alive until its flags are set.
  s.pendingAsync.reset();
  activate(op->name_);
  op->progress_ = 1.0f;
  op->done_ = true;
}

void Scenes::reset() {
  State& s = st();
  s.current.clear();
  s.pendingSync.clear();
  s.pendingAsync.reset();
}

void Scenes::clearRegistry() {
  reset();
  st().registry.clear();
}

}  // namespace plat
