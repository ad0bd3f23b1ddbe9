// `intro`, the controller component of the start scene "intro".
//
// Its class-wide fields are the app-wide guide data store: they survive the switch
// to the main scene and every part of the app reads them directly. The fields are
// kept in groups, one header each, on the state floor (state/) so that the rooms
// below the controller can include the group they read:
//   intro_records.h  the record types (intro::Markers, Pop, Op, SD, Att, Category,
//                    ht, SubMenu1..3, mObject, mNames)
//   data_files.h     the data-file table binN, per-file flags, language codes,
//                    data folders, data-server location
//   guide_store.h    point table, indexes, attributes, categories, place names
//   menu_tree.h      category menu tree, marker types, menu pictures, tones table
//   startup_state.h  start-up flags, screen metrics and fonts, sensors, pools,
//                    route objects, offline view queue, tile-cache settings
//   road_graph_fields.h  the published road graph: BIOB(), MyAstar2(), ctn()
//
// Where the operations live:
//   intro_controller.cpp        engine steps, validity rule, fonts, review
//   data/data_folders.cpp       the data-file table and the data folders
//   data/guide_readers.cpp      the binary readers and prepareData
//   data/texts.cpp              texts and languages (lang.bin, the menu file's texts)
//   data/menu_package.cpp       unpacking the menu package
//   data/menu_reader.cpp        the menu tree and marker types, their pictures
//   data/offline_views.cpp      the offline view queue file
//   data/road_graph_start.cpp   the hand-over of the road graph reading
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/engine/task.h"
#include "state/data_files.h"
#include "state/guide_store.h"
#include "state/intro_records.h"
#include "state/menu_tree.h"
#include "state/road_graph_fields.h"
#include "state/startup_state.h"

namespace pugi {
class xml_node;
}
class BinaryReader;

class intro : public plat::Component,
              public introRecords,
              public introDataFiles,
              public introGuideStore,
              public introMenuTree,
              public introStartState,
              public introRouteObjects,
              public introOfflineViews,
              public introTileCache,
              public introRoadGraph {
 public:
  // Engine steps: creation, before the first frame, every frame, pause, quit.
  void awake() override;
  void start() override;
  void update() override;
  void onPause(bool paused) override;
  void onQuit() override;

  // Review request: counted starts, frames left, request pending.
  int askCounter = 0;
  int askCounter2 = 0;
  bool askFired = false;
  int MaxGalleryImages = 10;
  // The placeholder tile picture handed to the offline tile package reader.
  std::vector<uint8_t> seatex;
  // The button label the fatal start box was opened with; its answer quits.
  std::string incQ1Label;

  // Start the location service and the gyroscope (resumable tasks of this component).
  void ActivateGPS();
  void ActivateGyroscope();

  // ---- data-file table, folders, validity ---------------------------------
  // Fills binN (creation step 2).
  static void fillFileTable();
  static void getMapPath();
  static void checkMapExists();
  // The persistent data folder of the platform, without the trailing "/".
  static std::string persistentDataPath();

  // ---- screen and start-up helpers ----------------------------------------
  // The font sizes for a screen (creation step 12), before the preferences apply.
  // `phone` is true on Android and iOS, where the diagonal is known.
  static int defaultFontSize(int width, int height, float dpi, bool phone, float* diagonal);
  // Counts a start for the review request (creation step 10).
  void countStart();
  // One frame of the review countdown and the review answers.
  void reviewFrame();

  // ---- guide data readers ----------------------------------------------------
  static void prepareData(bool force);
  static void readMarkCommon();
  static void readMarkerNames();
  static void readAttCommon();
  static void readAttLang();
  static void readScommon();
  static void readCommonSD();
  static void readImageData();
  static void readGeneralInfo();
  static void readSlinks();
  // One str32 (byte count as int32, then UTF-8), not trimmed.
  static std::string getString(BinaryReader& reader);

  // ---- texts and languages --------------------------------------------------
  static void readLang();
  static void readAppLanguage();
  // The text of a menu-file element in the current language ("/n" = line break).
  static std::string getAppL(const pugi::xml_node& column);

  // ---- menu package and menu tree -------------------------------------------
  static void extractmData(bool force, bool exctractMenu);
  static void readMenu();
  static void loadmTex(mObject& mob, int mid, int muid, const std::string& markImg);
  static void refTex(mObject& mob, int id, const std::string& markImg);
  static void loadTex(const plat::Handle<plat::Texture2D>& tex, const std::string& path, int m);

  // ---- offline view queue ---------------------------------------------------
  static void loadOfflineStats();
  static void saveOfflineStats();

  // ---- road graph -----------------------------------------------------------
  // Hands the road graph reading to a worker thread and returns at once.
  static void readRoads();

  static void LOG(const std::string& line);

  // ---- tile-cache log (forwarded to Tilvar::wmsCache, tilemap/wms_cache.h) ---
  static void makeNewWmsLog();
  static void checkWMS();
  static void writeWmsLog();

 private:
  plat::Task gpsTask();
  plat::Task gyroscopeTask();
};
