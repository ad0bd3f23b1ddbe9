#include "app/scenes.h"

#include "mainscreen/ma.h"
#include "mainscreen/main_scene.h"
#include "platform/engine/scene.h"
#include "poi/db_comments.h"
#include "routing/mr.h"
#include "screens/mailbox.h"
#include "screens/sm.h"
#include "startup/intro.h"
#include "startup/startscreen/start_screen_scene.h"

// The start scene comes with its controller and the start screen; the main scene
// with its map. The main screen's calls into higher rooms are installed here. The
// dialog answer mailbox's listener is kept across both scenes.
void registerScenes() {
  ma::reEnableRoutedHook = &mr::reEnableRouted;
  ma::offlineViewsUploadHook = [](std::vector<int>& off, std::string file) {
    return DBComments::AddViewsOff(off, std::move(file));
  };
  startscreen::registerScene();
  plat::Scenes::registerScene("Tarvolen", [] {
    NativeDialogListener::ensure();
    mainscene::build();
    if (ma* m = ma::mApp.get()) sm::addTo(*m);
  });
}
