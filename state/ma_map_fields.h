// Main controller fields: zoom limits and map mode, marker scale and zoom state.
// Read by the map core, the tile layers, the downloads, the markers and the map
// input; written by the settings, the frame loop and the toolbar's layer list.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace Tilvar {
class Map;
class Layer;
class OSM;
}  // namespace Tilvar

// Class-wide: the online tile servers, base URLs ending in "/" (the tile layer
// appends zoom "/" x "/" y ".png"). Handed over by the program at start-up from
// its settings (services.tileServer, tilesTopo, tilesHumanitarian, tilesOsmFr);
// the creation step gives tileServer to the "OSM" layer, and the toolbar's layer
// list switches to the other three. Empty until then.
struct maTileServers {
  static inline std::string tileServer;         // the default online base map
  static inline std::string tilesTopo;          // "OpenTopoMap"
  static inline std::string tilesHumanitarian;  // "Humanitarian"
  static inline std::string tilesOsmFr;         // "OpenStreetMap FR"
};

// Class-wide: zoom limits and map mode.
struct maMapMode {
  // Equal to the limits the creation step stores in minz and maxz.
  static constexpr float minOfflineZoom = 7.0f;
  static constexpr float maxOfflineZoom = 18.79f;

  static inline float minz = 7.0f;      // 6.2 while an online layer is chosen
  static inline float maxz = 18.79f;
  static inline float stZoom = 0.0f;    // start zoom when no saved zoom exists
  static inline bool loadOffline = false;
  static inline bool oldloadoffline = false;
  static inline bool isWMS = false;     // only ever false
  static inline std::vector<plat::Handle<Tilvar::Layer>> layers;
  static inline int maxSimultaneousDownloads = 0;
  static inline float tilDens = 0.0f;
  static inline float screenProportion = 0.0f;  // longer screen side / shorter side
  static inline float SScale = 0.0f;
  static inline float scaleProp = 0.0f;
  static inline bool wifi = false;      // an online tile was downloaded
  static inline int msk = 0;            // scene layer of the tiles ("Water")
  static inline int Tmask = 0;          // layer mask of tile picks
  static inline int Mmask = 0;          // layer mask of marker picks
};

// Per instance: the map, its base layer and the chosen base-map layer.
struct maMapModeInst {
  plat::Handle<Tilvar::Map> map;
  plat::Handle<Tilvar::OSM> osmLayer;
  std::string selectedItem2 = "Offline";
  std::string prevSel2;
  bool invertColors = false;
};

// Class-wide: marker scale and zoom state.
struct maZoomState {
  static inline float mapResolution = 0.0f;
  static inline float markerScale = 0.12f;
  static inline float hft = 0.0f;               // common marker size
  static inline plat::Vector3 hftV{};           // (hft, hft, hft), set every frame
  static inline int rzoom = 0;                  // the map's rounded zoom
  static inline int oldrzoom = 0;
  static inline bool zoomin = false;            // a two-finger spread is in progress
  static inline int justZoomed = 0;
  static inline int tranquilCounter = 40;       // markers re-place themselves while not 0
  static inline int tranquilCounter2 = 0;
  static inline float heading = 0.0f;           // compass heading, degrees
};
