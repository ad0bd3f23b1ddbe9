// The main scene's controller `ma`: one component on one object of the main scene.
// Its fields are the blackboard of the main scene; the map library, the screens,
// the point-of-interest code and the router read and write them directly.
//
// Class-wide fields keep their values for the whole process, across visits of the
// main scene; instance fields are set by the constructor and then by the scene.
// The fields are kept in groups, one base struct per group, in the headers below.
// Inside this class body write ::plat:: for the platform namespace, since the view
// history has a field named `plat`.
//
// Where the operations live:
//   ma.cpp          recursive activation, offline zoom cap
//   prefs.cpp       the settings store (readPrefs, savePrefs)
//   markers.cpp     map markers, own pins, category filter rows
//   bands.cpp       longitude bands, band-visibility pass, map-view upkeep
//   lifecycle.cpp   creation, start, pause, disable and quit steps
//   frame.cpp       the frame step
//   main_scene.cpp  the scene "Tarvolen" and its settings
#pragma once

#include <functional>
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
#include "platform/engine/task.h"
#include "platform/device/screen.h"
#include "platform/render/camera.h"

namespace Tilvar {
class Map;
}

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
           public maScreenSettings,
           public maMiscInst,
           public maSceneSettings,
           public maListFields {
 public:
  // The in-app messages address comes from the settings (services.messages, handed
  // over at set-up into maServiceAddresses).
  ma();

  // Creation step: what the map and the tile downloads copy from the controller
  // before they exist (the parallel tile downloads among it), and the map hooks
  // (installMapHooks).
  void awake() override;

  // The controller of the running main scene (none outside it): the handle through
  // which class-wide code reaches the instance fields.
  static inline ::plat::Handle<ma> mApp;

  // The router's re-enabling of the routed markers lives above this room; the
  // program installs it (app/scenes.cpp). Unset, it does nothing.
  static inline std::function<void()> reEnableRoutedHook;

  // Per instance: what the frame step and the start step keep.
  ::plat::Handle<::plat::Camera> mainCamera;
  ::plat::ScreenOrientation oldOrientation = ::plat::ScreenOrientation::Portrait;

  // ---- Map-view upkeep used by the map library ----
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

  // ---- Settings store (prefs.cpp) ----
  // Restores centre and zoom (the zoom clamped into the map's limits), screen sleep,
  // tool tips, map resolution, marker scale, orientation, view history, group filter
  // levels, font sizes, the last message id and the navigation-bar mode; then
  // rebuilds the filter rows. A key holding a value of another type, or a number
  // that is not finite, counts as missing.
  void readPrefs();
  // Writes the settings (the live zoom clamped to 7..18.79 first) and saves the store.
  void savePrefs();
  // The view history as stored: "lat^lon^zoom" per view, joined by "|".
  static std::string viewsText(const std::vector<Views>& views);
  // The newest 30 views of a stored history; pieces without three numbers skipped.
  static std::vector<Views> parseViews(const std::string& text);
  // The preference key of a top-level menu group: its first name, newlines as "^".
  static std::string groupKey(const std::string& name0);

  // ---- Markers and category filter (markers.cpp) ----
  void createMarkers();
  static void initFilt();
  void applyFilt();
  // The cut-off of a marker of `type` with `realimportance` by the filter rows, as the
  // marker creation computes it (the last matching active row decides).
  static bool firstCutoff(int type, int realimportance);

  // ---- Bands and map-view upkeep (bands.cpp) ----
  static void setSlice(Tilvar::Marker* m);
  static void calcSliceBounds();
  void calcTileChange();
  ::plat::Task calcVisibleSlices();
  void mkch();
  void checkMapVisibility(bool mapEnabled);
  static void hideSlices();
  void updtMap();
  ::plat::Task upmap();
  void resLayer(const std::string& r);

  // ---- GUI callback ----
  // The main screen's overlay; true when the event was taken. It draws nothing and
  // takes nothing until the toolbar is built.
  static bool Toolbar(Tilvar::Map& map);

  // ---- Engine steps (lifecycle.cpp, frame.cpp) ----
  void start() override;
  void update() override;
  void onPause(bool paused) override;
  void onDisable() override;
  void onQuit() override;

  // Appends the map's current view to the view history (newest 30 kept).
  void recordView();
  void onDestroy() override;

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
