// The small records held by the main controller `ma`: the window and mode flags,
// one remembered map view, a town box, an icon sheet and a forecast period. `ma`
// derives from maRecords, so they are named ma::c, ma::Views, ma::towns,
// ma::iconData and ma::weather.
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

  // One forecast period of the weather bar; a new record has empty texts and zero
  // numbers.
  struct weather {
    std::string _from;  // "q" + start date and time + "w"
    std::string _to;    // end date and time + "w"
    std::string rlt;    // the label shown: month/day, two spaces, start " - " end
    int humidity = 0;   // relative humidity, percent
    float windDir = 0;  // wind direction, degrees
    int windSpeed = 0;  // wind force, Beaufort 0..12
    float temp = 0;     // degrees Celsius
    int tex = 0;        // index of the icon in the weather icon sheet, 0..17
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
