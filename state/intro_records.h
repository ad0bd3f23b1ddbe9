// The record types of the guide data store. `intro` derives from introRecords, so
// the records are named intro::Markers, intro::Pop, intro::SubMenu1, ...
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/render/texture.h"

struct introRecords {
  // One point of interest of "markers_common.bin".
  struct Markers {
    int uid = 0;                     // point id, unique in the file
    int id = 0;                      // own index in intro::markers (set by the map markers)
    uint16_t tid = 0;                // enabled records up to this one, minus 1
    uint8_t type = 0;                // marker type (key of intro::mhash1)
    std::vector<uint8_t> extraType;  // further types; element 0 unused; empty = absent
    bool isroute = false;
    bool iscommercial = false;
    bool enable = false;
    bool featured = false;
    bool top100 = false;
    bool cheap = false;
    uint8_t comType = 0;
    uint8_t realImportance = 0;
    uint16_t year = 0;
    uint16_t radius = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t importance = 0;
    float lat = 0;
    float lon = 0;
    std::string name;
    uint8_t stars = 0;
    uint16_t starcount = 0;
    bool heart = false;
    bool mypoints = false;
    uint8_t district = 0;
    uint8_t prefecture = 0;
    uint8_t province = 0;
    std::vector<uint8_t> reserved;  // extra bytes with counters; empty = absent
    std::string elS, enS, ruS, frS;  // guide texts by language index 0..3
    bool hasAnyGuide = false;
    bool NEW = false;
    std::vector<std::string> sLinks;

    bool operator==(const Markers&) const = default;
  };

  // Photo index entry of a point: photo j is bytes [pos[j], pos[j] + siz[j]) of the
  // photo pack with file number `filenum`.
  struct Pop {
    int id = 0;
    uint8_t num = 0;
    uint8_t filenum = 0;
    std::vector<int> pos;
    std::vector<int> siz;
    bool operator==(const Pop&) const = default;
  };

  // Index entry of a point's record in "markers_Scommon.bin".
  struct Op {
    int id = 0;
    int pos = 0;   // start of the record text
    int pos2 = 0;  // start of the record's binary part
    bool operator==(const Op&) const = default;
  };

  // Index entry of a point's description in the description file of a language.
  struct SD {
    int id = 0;
    int pos = 0;
    bool operator==(const SD&) const = default;
  };

  struct Att {
    uint8_t id = 0;
    std::string name;
    plat::Handle<plat::Texture2D> tex;  // icon slot; the readers leave it empty
  };

  struct Category {
    uint8_t id = 0;
    std::string name;
    std::string description;
    bool operator==(const Category&) const = default;
  };

  // One slot of the tile texture pool.
  struct ht {
    plat::Handle<plat::Texture2D> tex;
  };

  // The category menu tree: level-3, level-2 and level-1 entries.
  struct SubMenu3 {
    int id = 0;
    int mid = 0;
    std::array<std::string, 4> levelName;
    std::string levelTex;
    bool levelHasMarker = false;
    float lat = 0;
    float lon = 0;
    int NEW = 0;
  };

  struct SubMenu2 {
    int id = 0;
    int mid = 0;
    std::array<std::string, 4> levelName;
    std::string levelTex;
    bool levelHasMarker = false;
    int cat = 0;
    float lat = 0;
    float lon = 0;
    std::vector<SubMenu3> lsC;
    int NEW = 0;
    bool hasMarkers = true;
  };

  struct SubMenu1 {
    int id = 0;
    int mid = 0;
    std::array<std::string, 4> levelName;
    std::string levelTex;
    std::string levelPlat;
    bool levelHasMarker = false;
    int cat = 0;
    bool isguide = false;
    std::vector<SubMenu2> lsB;
    std::vector<int> ct;
    bool hasct = false;
    plat::Handle<plat::Texture2D> tex;
    int filc = 100;
    int NEW = 0;
  };

  // A marker type.
  struct mObject {
    int id = 0;      // the type number carried by the points; 0 for own pins
    int uid = 0;     // index in intro::mo
    int refid = 0;   // reference number whose icons this type loaded first
    std::array<std::string, 4> markername;
    plat::Handle<plat::SceneObject> go;  // marker template (made by the main screen)
    plat::Handle<plat::Texture2D> tex;   // map icon
    plat::Handle<plat::Texture2D> stex;  // small icon for lists and menus
    std::string plt;                     // file URL of the background picture
    bool filter = false;
    bool present = false;
    bool isguide = false;
    float lat = 0;
    float lon = 0;
  };

  // Name slot of the menu reader, by marker type index.
  struct mNames {
    int id = 0;
    std::array<std::string, 4> name;
  };
};
