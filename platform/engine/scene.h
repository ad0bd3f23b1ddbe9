// Scenes: named builder functions that create a scene's objects.
//
// Loading a scene destroys every root object not kept across scenes (each component
// gets onDisable and onDestroy), then runs the scene's builder: the objects it
// creates get awake and onEnable at once and start before their first update, in
// the next frame. The scene clock (Time::timeSinceSceneLoad) starts again at 0 in that
// frame.
//
// load(): called during a frame, the switch happens at the end of that frame (after
// the deferred destroys), so the frame finishes on the old scene; called outside a
// frame (start-up, tests), at once.
//
// loadAsync(): returns an operation whose progress rises over the next frames
// (0, then 0.3, 0.6 and 0.9 at the ends of three frames); once it stands at 0.9 and
// activation is allowed, the switch happens at the end of the next frame, after which
// progress is 1 and isDone() is true. A later load request replaces a pending one.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace plat {

class SceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // When false, the load stops at 0.9 until it is set to true.
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return name_; }

 private:
  friend class Scenes;
  std::string name_;
  float progress_ = 0;
  int stepsDone_ = 0;
  bool done_ = false;
};

class Scenes {
 public:
  using Builder = std::function<void()>;
  static void registerScene(const std::string& name, Builder builder);
  static bool isRegistered(const std::string& name);
  // False (with a message on standard error) for an unregistered name.
  static bool load(const std::string& name);
  // nullptr (with a message) for an unregistered name.
  static std::shared_ptr<SceneLoad> loadAsync(const std::string& name);
  // The name of the scene loaded last ("" before the first).
  static const std::string& current();
  // A load is requested or in progress.
  static bool loading();

  // Frame loop: performs or advances a requested load (end of frame).
  static void endOfFrame();
  // Forgets the loaded scene and pending loads; the registry is kept (tests).
  static void reset();
  static void clearRegistry();

  static constexpr int kAsyncSteps = 3;
};

}  // namespace plat
