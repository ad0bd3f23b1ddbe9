// The main scene's controller `ma`: one component on one object of the main scene.
// Its fields are the blackboard of the main scene; the map library, the screens,
// the point-of-interest code and the router read and write them directly.
//
// Class-wide fields keep their values for the whole process, across visits of the
// main scene; instance fields are set by the constructor and then by the scene.
// The fields are kept in groups, one base struct per group, in the headers below.
// Inside this class body write ::plat:: for the platform namespace, since the view
// history has a field named `plat`.
#pragma once

#include <string>
#include <vector>

#include "mainscreen/ma_map_fields.h"
#include "mainscreen/ma_page_fields.h"
#include "mainscreen/ma_records.h"
#include "mainscreen/ma_scene_settings.h"
#include "mainscreen/ma_screen_fields.h"
#include "mainscreen/ma_service_fields.h"
#include "platform/engine/scene_object.h"

// Class-wide fields that belong to no larger group.
struct maMisc {
  static inline bool rememberLastLocation = true;
  static inline bool enableToolTip = false;
  static inline bool screenFullscreen = false;
  static inline int toastCounter = 0;  // frames during which a new toast is dropped
  static inline int con = 0;
  static inline int fc = 0;
  static inline float distMargin = 0;  // near-me radius in km
};

// Instance fields that belong to no larger group.
struct maMiscInst {
  std::array<float, 3> nvrg{};
  std::string nx, adc, cmb, dlgc, nmgc;  // GUI contents
  std::string gc = "12345.97 km";        // the widest distance label
  std::string km = " km";
  std::string cityName, webView, tit, dtit;
  float comTime = 30, comDist = 30;      // nearby-offers popup (inert)
  float perspectiveAngle = 30;
  float animationDuration = 0.5f;
  bool disMap = true;  // the first frame still has to open the main menu
};

class ma : public ::plat::Component,
           public maRecords,
           public maMapMode,
           public maMapModeInst,
           public maZoomState,
           public maScreenMetrics,
           public maScreenMetricsInst,
           public maPanelGeometry,
           public maGuiStyles,
           public maGuiStylesInst,
           public maWindowState,
           public maSelectedMarkers,
           public maMarkerCollections,
           public maMarkerCollectionsInst,
           public maBands,
           public maBandsInst,
           public maPointPage,
           public maRouteState,
           public maComments,
           public maCommentsInst,
           public maLongLivedFiles,
           public maConnectivity,
           public maConnectivityInst,
           public maMessageInst,
           public maAdverts,
           public maAdvertsInst,
           public maWeatherInst,
           public maViewHistoryInst,
           public maSortComparers,
           public maMisc,
           public maMiscInst,
           public maSceneSettings {
 public:
  ma() = default;

  // ---- Map-view upkeep used by the map library ----
  // Sets the object and all its descendants active or inactive, depth first.
  static void SetActiveRecursively(::plat::SceneObject* o, bool active);
  // Offline zoom cap outside the town boxes, called by the map on every zoom.
  static void checkZoomBounds();
};
