// The guide built from an extract: its region and town boxes, its points of
// interest with everything their records and descriptions hold, the place names.
#pragma once

#include <optional>

#include "tools/pack/route_region.h"

#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/geo.h"
#include "tools/pack/catalog.h"
#include "tools/pack/osm_input.h"

namespace tvpack {

struct Comment {
  int id = 0;
  int stars = 0;
  std::string author, text;
};

struct Point {
  int32_t uid = 0;
  char osmKind = 'n';
  int64_t osmId = 0;
  int type = 0;
  std::vector<int> extraTypes;
  float lat = 0, lon = 0;
  Text4 names;
  std::string defaultName;  // the name tag, used in photo titles
  int rank = 0;             // 0..99
  bool featured = false;
  int importance = 7;       // zoom class 1 (always shown) .. 7 (close up only)
  int stars = 0, starCount = 0;
  int district = 0, prefecture = 0, province = 0;
  bool ratings = true;

  // The record of the records file.
  std::string link;
  int packPhotos = 1;   // photos in the photo packs (the first codes)
  int onlinePhotos = 0; // further codes fetched from the photo service
  std::vector<int> flags;  // plain attributes
  std::vector<int> codes;  // coded attributes then contact codes
  std::vector<Text4> codeTexts;  // one per code
  std::vector<Comment> comments;
  Text4 description;
  std::vector<std::string> socialLinks;
  bool hasGuidePages = false;
  Text4 guidePages;
  Tags tags;
  // A walk's route point: its own line (from the tag walk:line) and the uids of the
  // points along it (the tag walk:stops names them); both empty for other points.
  std::vector<tvtools::LatLon> path;
  std::vector<int32_t> linked;
};

struct TownBox {
  Text4 names;
  tvtools::Box box;
};

struct TownGuide {
  Text4 names;
  double lat = 0, lon = 0;
};

struct Guide {
  Text4 regionName;
  tvtools::Box region;
  std::vector<TownBox> towns;       // offline tiles go deeper inside them
  std::vector<TownGuide> townGuides;
  std::vector<Point> points;        // sorted by uid
  std::vector<Text4> districts, prefectures, provinces;
  std::optional<RouteRegion> routing;  // the islet, its harbour and the destination boxes
};

// Builds the guide; `sourceName` names the region when the extract has no name for it.
Guide buildGuide(const OsmData& osm, const std::string& sourceName);

// Photo code k of a point, as the records file lists it.
std::string photoCode(int32_t uid, int k);

}  // namespace tvpack
