// The point lists of the main scene: distances, bearings and direction arrows, the
// near-me list, the favourites and own pins, the category page with its star groups,
// the movement re-sorts and the sort keys of the sort bar and of the category page.
//
// Lists hold references to the map's markers (never copies). A listed point's
// `distance` is kilometres truncated to two decimals, -1 without a GPS fix. Every
// sort is in place and unstable; names compare culture-aware in the language of
// the interface (gui1::currentLaguage). A marker whose type has no entry in
// intro::mhash1, or whose table index has no entry in intro::markers, is left out.
#pragma once

#include <string>

#include "state/list_fields.h"

namespace Tilvar {
class Marker;
}

namespace mh {

// ma.dist = the distance in km (two decimals, truncated) from the GPS position, or
// -1 while ma.gpsON is false.
void getDistSmall(const Tilvar::Marker& o);
// The same, and the open window scrolls back to its top.
void getDistance(const Tilvar::Marker& o);
// ma.dist = the distance in metres, not rounded, or -1.
void getDistance2(const Tilvar::Marker& o);
// The distance in metres, or -1 without GPS; nothing stored.
float getDistance3(const Tilvar::Marker& o);
// `f` normalised to two decimals through the number text.
float formatDist1(float f);
// The two-decimal distance in km between a point and an origin (degrees).
float distanceKm(float lat, float lon, float originLat, float originLon);
// Planar bearing in degrees, 0..360, clockwise from north (no latitude correction).
float getBearing(float olon, float olat, float tlon, float tlat);
// Rotation of a row's direction arrow: 0 off a phone platform; else the bearing from
// the last location fix, turned by the compass heading when there is a compass or
// gyroscope.
float ang(const Tilvar::Marker& m);

// Rebuilds cm around the open point ma.mak (`t`) or the GPS position, nearest first.
void fillNearMeArray(bool t);
// Rebuilds fv (favourite guide points) and mp (own pins) in map order.
void fillFavArray();
// Applies ma.hasHeart to the open guide point and rebuilds the favourites.
void storeHeartAndPoints();

// Distance refresh of a list, re-sorted when the distance key is in force.
void resortNear();
void resortFav();
void resortSearch();
void resortSearch2();

// The four keys of the sort bar; a second press of the same key reverses.
enum class SortKey { Name, Importance, Stars, Distance };
void sortBarKey(SortKey key);
// The category page's keys (importance, stars, distance) on ma.mark.
void categoryKey(SortKey key);
// The category page after a move or on coming back to it: every entry's distance
// refreshed and, with the distance key in force (ma.listState 2), re-sorted.
void refreshCategoryPage();

}  // namespace mh
