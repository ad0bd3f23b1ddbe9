#include "app/scenes.h"

#include "mainscreen/ma.h"
#include "mainscreen/main_scene.h"
#include "platform/engine/scene.h"
#include "poi/db_comments.h"
#include "poi/lists.h"
#include "poi/mh_gui.h"
#include "poi/name_search.h"
#include "poi/own_pins.h"
#include "poi/photos.h"
#include "poi/records.h"
#include "routing/mr.h"
#include "routing/nav_list.h"
#include "routing/route_controller.h"
#include "routing/route_meshes.h"
#include "screens/mailbox.h"
#include "screens/settings_window.h"
#include "screens/sm.h"
#include "startup/intro.h"
#include "startup/startscreen/start_screen_scene.h"

// The start scene comes with its controller and the start screen; the main scene
// with its map. The main screen's calls into higher rooms are installed here. The
// dialog answer mailbox's listener is kept across both scenes.
namespace {

// The pager of the running main scene, or nullptr.
sm* pager() { return sm::instance.get(); }

// The main screen's calls into the pagers, the router and the point pages.
void installMainScreenHooks() {
  ma::UpHooks& h = ma::up;
  h.scroll = [] { if (sm* p = pager()) p->scroll(); };
  h.set1 = [](bool full) { if (sm* p = pager()) p->set1(full); };
  h.set2 = [] { if (sm* p = pager()) p->set2(); };
  h.setB = [] { if (sm* p = pager()) p->setB(); };
  h.doUpdate = [](int n) { if (sm* p = pager()) p->doUpdate(n); };
  h.doUpdateA = [](int n) { if (sm* p = pager()) p->doUpdateA(n); };
  h.doUpdateB = [](int n) { if (sm* p = pager()) p->doUpdateB(n); };
  h.doUpdate2 = [](int n) { if (sm* p = pager()) p->doUpdate2(n); };
  h.countTaps = &mh::countTaps;
  h.drawRoute = &mr::drawRoute;
  h.drawPath = &mr::drawPath;
  h.makeRoute = &mr::MakeRoute;
  h.getPropDist = &mr::getPropDist;
  h.destroyPaths = &mh::destroyPaths;
  h.restoreMaterial = &mh::restoreMaterial;
  h.cleanImages = &ma::cleanImages;
  h.retrieveThumb = &mh::retrieveThumb;
  h.retrievePhotos = &mh::retrievePhotos;
  h.getF = &mg::getF;
  h.checkPinAdded = &mg::checkPinAdded;
  h.isPin = &mg::isPin;
  h.startSearch = &ma::startSearch;
  h.prepareNames = &mh::prepareNames;
  h.fillImagesAndDescription = &mh::fillImagesAndDescription;
  h.getDistance = &mh::getDistance;
  h.getDistSmall = &mh::getDistSmall;
  h.fillNearMeArray = &mh::fillNearMeArray;
  h.removeEntry = &mg::removeEntry;
  h.addEntry = &mg::addEntry;
  h.getBearing = &mh::getBearing;
  h.addPhoto = [](int uid) { if (ma* m = ma::mApp.get()) plat::Tasks::start(m, DBComments::AddPhoto(uid)); };
  h.fillList = &ma::fillList;
  h.makeOwnRoute = [](bool simple) { mr::startTask(mr::makeRoute(simple)); };
  h.toolbar = &ma::Toolbar;
  h.townCenter = &mr::townCenter;
  h.isInBounds2 = &mr::isInBounds2;
}

}  // namespace

void registerScenes() {
  ma::reEnableRoutedHook = &mr::reEnableRouted;
  ma::offlineViewsUploadHook = [](std::vector<int>& off, std::string file) {
    return DBComments::AddViewsOff(off, std::move(file));
  };
  installMainScreenHooks();
  startscreen::registerScene();
  plat::Scenes::registerScene("Tarvolen", [] {
    NativeDialogListener::ensure();
    mainscene::build();
    if (ma* m = ma::mApp.get()) {
      sm::addTo(*m);
      mhGui::addTo(*m);
      // After the controller, so it starts after the controller read the preferences.
      plat::SceneObject::create("mG", &m->sceneObject().transform())->addComponent<mg::SettingsStart>();
      mr::Controller::addTo(*m);
    }
  });
}
