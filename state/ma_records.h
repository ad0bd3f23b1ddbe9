// The small records held by the main controller `ma`: the window and mode flags,
// one remembered map view, a town box and an icon sheet. `ma` derives from
// maRecords, so they are named ma::c, ma::Views, ma::towns and ma::iconData.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/render/texture.h"

namespace Tilvar {
class Marker;
}

struct maRecords {
  // Window and mode flags; one instance lives in ma::se for the whole process.
  struct c {
    bool showWindow = false;         // a full-screen page covers the map
    bool showOptionsWindow = false;  // the options bar is open
    bool showFilterWindow = false;
    bool showSearchWindow = false;
    bool showActionsWindow = false;  // the settings window
    bool showHelpWindow = false;
    bool showMyTripWindow = false;   // tested and cleared by the screens, never set
    bool showFavWindow = false;
    bool showNearMeWindow = false;
    bool showCommentsWindow = false;
    bool showCustomWindow = false;   // unused
  };

  // One remembered map view.
  struct Views {
    float lat = 0;   // degrees
    float lon = 0;   // degrees
    float zoom = 0;
  };

  // A town box: inside it the offline zoom cap does not apply.
  struct towns {
    std::string name;
    // x north latitude, y west longitude, z south latitude, w east longitude.
    plat::Vector4 box;
    // x = box.w - box.y (width in degrees of longitude), y = box.x - box.z.
    plat::Vector2 wh;
  };

  // One icon sheet supplied with the scene, addressed by fixed index.
  struct iconData {
    std::vector<plat::Handle<plat::Texture2D>> tex;
  };

  // One longitude band of the markers.
  struct geoGrid {
    int sliceId = 0;
    plat::Vector2 slice{};  // x west longitude, y east longitude
    plat::Handle<plat::SceneObject> slo;  // the band's object "s<index>"
    bool on = false;
  };

  // The markers of one band.
  struct slChilds {
    std::vector<plat::Handle<Tilvar::Marker>> mk;
  };
};
