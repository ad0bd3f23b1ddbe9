#include "app/scenes.h"

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "screens/mailbox.h"
#include "startup/startscreen/start_screen_scene.h"

// The start scene comes with its controller and the start screen; the main scene is
// an empty shell (one root object named after it) until its controllers are built.
// The dialog answer mailbox's listener is kept across both.
void registerScenes() {
  startscreen::registerScene();
  plat::Scenes::registerScene("Tarvolen", [] {
    NativeDialogListener::ensure();
    plat::SceneObject::create("Tarvolen");
  });
}
