// Main controller scene settings: public instance fields whose values come with
// the main scene (the scene builder fills them before the creation step).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "state/ma_records.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/device/settings.h"

// Class-wide: the covered region as the settings file gives it, handed over at
// set-up (app/setup.cpp); the scene builder turns it into WorldBounds and Towns, and
// the settings store falls back to its centre.
struct maRegion {
  static inline plat::GeoPoint defaultCenter{43.7384, 7.4246};
  static inline plat::GeoBox worldBounds{7.349, 43.71, 7.491, 43.77};
  static inline std::vector<plat::NamedGeoBox> towns{{"Monaco", {7.4010889, 43.7176526, 7.4384263, 43.7446322}}};
};

struct maSceneSettings {
  float StartZoom = 0;          // zoom when no saved zoom exists
  bool LoadOffline = false;     // start in offline-map mode
  float tileDensity = 1.6f;     // base screen scale of the map
  int MaxSimultaneousDownloads = 8;
  int slices = 60;              // number of longitude bands
  plat::Vector4 WorldBounds{};  // x north, y west, z south, w east
  std::vector<maRecords::towns> Towns;
  std::vector<int> zoomIportance;  // per marker range 1..7: rounded zoom below which hidden
  std::vector<maRecords::iconData> icongroup;  // 0 UI icons, 1 turn icons, 2 weather icons
  int HitMaskTiles = 0, HitMaskMarkers = 0;   // layer masks of tile and marker picks
  int mask1 = 0, mask2 = 0, mask3 = 0;        // map, page and route-pick culling masks
  std::vector<std::string> items2;            // the toolbar's map-layer list, 0 "Offline"
  std::array<std::string, 4> book;            // per-language booking text
  plat::Handle<plat::Material> mapMaterial;   // the tiles' material
  plat::Handle<plat::Shader> ma1, ma2;        // normal and inverted-colour map shaders
  plat::Handle<plat::SceneObject> LocationArrow;
  plat::Handle<plat::Texture2D> LocationTexture;
  plat::Handle<plat::SceneObject> gyro;
  plat::Handle<plat::SceneObject> copyright;  // map attribution
  plat::Handle<plat::SceneObject> SlRoot, slr;
  plat::Handle<plat::SceneObject> markerObj;
  plat::Handle<plat::SceneObject> markerObj2;
  plat::Handle<plat::Texture2D> custom;
  plat::Handle<plat::SceneObject> line;
  plat::Handle<plat::Material> HighlightMaterial;
  // The companion controllers sm, mh, mg and mr are class-wide in this build and
  // need no instance references.
};
