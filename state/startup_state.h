// Start-up state of `intro`: flags of the start scene, screen metrics and font
// sizes, device sensors, the pending notification ids, and the pools and buffers
// allocated once per process at the first creation of the start scene.
#pragma once

#include <compare>
#include <string>
#include <vector>

#include "platform/render/material.h"
#include "state/intro_records.h"

// A calendar date; compares field by field.
struct introDate {
  int year = 0, month = 0, day = 0;
  bool operator==(const introDate&) const = default;
  auto operator<=>(const introDate&) const = default;
};

struct introStartState {
  using Date = introDate;

  static inline bool incQ1 = false;        // a fatal start message is showing
  static inline bool dataExists = false;   // every data file present and valid
  static inline bool firstRun = false;     // the guide data was read in this process
  static inline bool hasUpdate = false;
  static inline bool responded = false;
  static inline bool loadedOnce = false;
  static inline bool hasInternet = false;
  // Flags of the data-server client: the version list was fetched / failed.
  static inline bool gotCrc = false;
  static inline bool crcfail = false;
  static inline Date dt1;  // today, taken at creation (offer expiry)

  static inline float size = 0;  // screen diagonal in inches (phones only)
  static inline int smallWidth = 0;
  static inline int LsizeH = 0, LsizeW = 0;  // smaller and larger screen side
  static inline int fsize = 17, fsize2 = 22;
  static inline int _fsize = 0;

  static inline bool hasGyro = false;
  static inline bool hasCompass = false;
  static inline bool enabledByUser = false;
  static inline int id = -1, pushId = -1;

  // The normal material of the highlighted marker, kept while it is highlighted
  // (the map input gives it back when the selection ends).
  static inline plat::Handle<plat::Material> tempMaterial;

  // Tile texture pool (the tile layers use it).
  static inline std::vector<introRecords::ht> pool;
  static inline std::vector<bool> pused;
};

// Route objects of the router, kept across scenes (created empty at creation).
struct introRouteObjects {
  static inline std::vector<plat::Handle<plat::SceneObject>> nr, np, gp;
  static inline plat::Handle<plat::SceneObject> colR;
};

// The offline view queue: ids viewed while offline, ids already in the file "offV",
// and the ids counted online.
struct introOfflineViews {
  static inline std::vector<int> offViews;
  static inline std::vector<int> _offViews;
  static inline std::vector<int> onViews;
};

// Tile-cache settings and size (the tile-cache upkeep reads them).
struct introTileCache {
  static inline int wmsLimit = 100;  // MiB
  static inline int wmsDirSize = 0;
  static inline bool wmsUseCache = true;
  // The tile-cache log in memory: cached tile addresses, oldest first, and their
  // sizes in bytes, entry for entry (kept by tilemap/wms_cache.cpp).
  static inline std::vector<std::string> wmsFile;
  static inline std::vector<int> wmsSize;
};
