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
#include "state/list_fields.h"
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
           public maSceneSettings,
           public maListFields {
 public:
  ma() = default;

  // ---- Map-view upkeep used by the map library ----
  // Sets the object and all its descendants active or inactive, depth first.
  static void SetActiveRecursively(::plat::SceneObject* o, bool active);
  // Offline zoom cap outside the town boxes, called by the map on every zoom.
  static void checkZoomBounds();

  // ---- Lists and the comment service (defined in poi/) ----
  // Counts one view of the guide point `id` (its uid): online at the comment service
  // (again only after 20 other points), offline in the queue intro::offViews.
  static void phpView(int id);
  // Rebuilds the category page `mark`; `sub` keeps only the points whose chosen
  // place name contains `t`.
  static void fillList(bool sub, const std::string& t);
  // Regroups `mj` by stars through the six groups of `mark2`.
  static void fillsubSort(MarkerList& mj, bool incr);
  // Starts the thumbnail loading of `colist` when it is not empty.
  static void enableColist();
};
