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

#include "state/ma_map_fields.h"
#include "state/ma_misc.h"
#include "state/ma_page_fields.h"
#include "state/ma_records.h"
#include "state/ma_scene_settings.h"
#include "state/ma_screen_fields.h"
#include "state/ma_service_fields.h"
#include "platform/engine/scene_object.h"

class ma : public ::plat::Component,
           public maRecords,
           public maMapMode,
           public maTileServers,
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
           public maWeather,
           public maWeatherInst,
           public maViewHistoryInst,
           public maSortComparers,
           public maMisc,
           public maMiscInst,
           public maSceneSettings {
 public:
  // The in-app messages address comes from the settings (services.messages, handed
  // over at set-up into maServiceAddresses).
  ma();

  // Creation step: what the map and the tile downloads copy from the controller
  // before they exist (the parallel tile downloads among it), and the map hooks
  // (installMapHooks).
  void awake() override;

  // ---- Map-view upkeep ----
  // Sets the object and all its descendants active or inactive, depth first (the
  // scene object's own setActiveRecursively; nothing for no object).
  static void SetActiveRecursively(::plat::SceneObject* o, bool active);
  // Offline zoom cap outside the town boxes: while the map is offline
  // (loadOffline) and its centre lies in no town box, its zoom is held at
  // maxz - 2.1. Acts on the map singleton, when there is one.
  static void checkZoomBounds();
  // Installs checkZoomBounds as the map's zoom rule (Tilvar::Map::zoomRule), so the
  // map runs it after every zoom step. Idempotent.
  static void installMapHooks();
};
