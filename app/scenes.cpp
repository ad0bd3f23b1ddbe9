#include "app/scenes.h"

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

// Both scenes are empty shells for now: one root object named after the scene.
// Their controllers are added here as they are built.
void registerScenes() {
  plat::Scenes::registerScene("intro", [] { plat::SceneObject::create("intro"); });
  plat::Scenes::registerScene("Tarvolen", [] { plat::SceneObject::create("Tarvolen"); });
}
