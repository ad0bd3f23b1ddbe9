// Main controller fields: window and page state, selected markers, marker
// collections, longitude bands and the open point's page.
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "state/ma_records.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/render/texture.h"

namespace Tilvar {
class Marker;
}

using MarkerList = std::vector<plat::Handle<Tilvar::Marker>>;

// Class-wide: which window or page is shown and where it was opened from.
struct maWindowState {
  static inline maRecords::c se{};
  static inline int menuLevel = 0;   // 0 top level, 1 a group, 2 a sub-group
  static inline int listState = 0;   // sort key of the category list (2 = distance)
  static inline bool showMainMenu = false, showList = false, showMenuList = false;
  static inline bool showCityMenu = false, showPointMe = false, showSearch2 = false;
  static inline bool mapON = false, genuineMap = false, ispoi = false, help = false;
  static inline bool repaint = false, showTopLabel = false, showWeather = false;
  static inline bool multidropOn = false, justPressed = false;
  static inline bool sortStars = false, sortDistance = false, sortImportance = false;
  static inline bool checkdistOnce = false;  // a tapped marker is to be loaded once
  static inline bool pinFired = false;       // a long press asks for an own pin
  static inline bool comesFromNearMeWindow = false;
  static inline bool comesFromDriveMe = false;
  // The background picture of the page shown (main menu, default, a group's).
  static inline plat::Handle<plat::Texture2D> bim;
};

// Per instance: the open menu entries and the page origins the start step resets.
struct maPageOriginsInst {
  int l1 = 0, l2 = 0;    // the open level-1 and level-2 menu entries
  bool switch1 = false;  // a point page opened from the map on the way back to a list
  int currentPage = 0;   // page of the paged list
};

// Class-wide: the selected markers.
struct maSelectedMarkers {
  static inline plat::Handle<Tilvar::Marker> mak;    // tapped or open point
  static inline plat::Handle<Tilvar::Marker> mak2, mak3, mak4;
  static inline plat::Handle<Tilvar::Marker> nvmak;  // route target
  static inline plat::Handle<Tilvar::Marker> rmak;   // selected route marker
  static inline plat::Handle<Tilvar::Marker> dmak;   // auxiliary marker "DTH"
  static inline plat::Handle<Tilvar::Marker> drmk;   // auxiliary marker "dm"
  static inline plat::Handle<Tilvar::Marker> fromDrive, fromList;
};

// Class-wide: marker collections.
struct maMarkerCollections {
  static inline std::unordered_map<int, int> Mhash;  // point id -> index in Map.markers
  static inline MarkerList lm;      // markers shown now (tap picking)
  static inline MarkerList rou;     // points linked to the open point
  static inline MarkerList mark;    // the category list
  static inline std::array<MarkerList, 6> mark2;  // star buckets of the star sort
  static inline MarkerList colist;  // list rows whose thumbnails are still to load
  static inline MarkerList mrk;     // search hits
};

// Per instance: page entries and nearby offers.
struct maMarkerCollectionsInst {
  MarkerList page;
  MarkerList coms;  // never filled
  MarkerList cm;    // nearby offers
};

// Class-wide: the longitude bands of the markers.
struct maBands {
  static inline std::vector<maRecords::geoGrid> gr;
  static inline std::vector<maRecords::slChilds> slch;
  static inline float gw = 0;       // grid width, degrees of longitude
  static inline float gwFact = 0;   // width of one band
  static inline int _slices = 0;
  static inline plat::Handle<plat::SceneObject> _slroot;
  // The scene's town boxes, kept as a copy: a class-wide field must not point into a
  // controller that goes with its scene.
  static inline std::vector<maRecords::towns> _towns;
  static inline plat::Vector4 bwo{};  // view box: x north, y west, z south, w east
};

// Per instance: band pass state.
struct maBandsInst {
  int tilValue = 0;
  int oldTilValue = 0;
  bool rewind = false;
  MarkerList ln;            // markers shown by the last pass
  std::vector<int> lsx;     // group filter levels last applied
  int filco = 0;
};

// Class-wide: the open point's page.
struct maPointPage {
  // Texts of the open point's record ("" when it has none).
  static inline std::string hasDescription, hasDistrict, hasPrefecture, hasProvince;
  static inline std::string hasMuseum, hasEmail, hasWeb, hasTicket, hasFax;
  static inline std::vector<std::string> hasTel;  // phone numbers
  static inline int hasStars = 0, hasStarCount = 0, hasVoted = 0;
  static inline bool hasHeart = false, hasMyPoints = false, hasGuide = false, hasSocialLinks = false;
  static inline int commentsCount = 0;
  static inline int photoId = 0;
  static inline int texLength = 0;  // photos loaded
  static inline std::string booking;
  static inline std::vector<std::string> flickrImg;
  static inline int flickrCount = 0;
  static inline bool gettingFlickr = false, gotFlickr = false, flickrFailed = false;
  static inline bool flickrFired = false, flickrFired2 = false;
  static inline std::vector<std::string> photoTitle;
  static inline std::vector<float> photoTitleWidth;
  static inline std::vector<int> attributes, customAttributes;
  static inline std::vector<std::string> customtext;
  static inline float dist = 0;  // km from the GPS position
};
