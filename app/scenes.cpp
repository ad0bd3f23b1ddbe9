#include "app/scenes.h"

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "startup/intro_scene.h"

// The start scene comes with its controller; the main scene is an empty shell (one
// root object named after it) until its controllers are built.
void registerScenes() {
  introscene::registerScene();
  plat::Scenes::registerScene("Tarvolen", [] { plat::SceneObject::create("Tarvolen"); });
}
