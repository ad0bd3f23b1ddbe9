/*
 * Fills the lists of map markers that the pages show, gives their points a distance and sorts
 * them. The fill functions walk the markers of Tilvar::Map::instance and keep references, so a
 * distance written to a marker shows in whichever list holds it. Distances travel through the
 * shared slot ma::dist: getDistSmall writes it and the caller copies it at once. A sort key leaves
 * a state number and a direction flag behind, and the resort functions read both after a refresh
 * to decide whether and which way to sort. The sort bar uses the mh state and flags, the category
 * page the ma ones of the same names.
 */
#include "poi/lists.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "mainscreen/ma.h"
#include "platform/codec/numtext.h"
#include "platform/codec/text.h"
#include "platform/device/application.h"
#include "platform/device/location.h"
#include "platform/device/prefs.h"
#include "startup/intro.h"
#include "startup/language_state.h"
#include "state/list_fields.h"
#include "tilemap/gh.h"
#include "tilemap/map.h"
#include "tilemap/marker.h"

namespace {

using Tilvar::Marker;
using Ref = plat::Handle<Marker>;

float lonOf(const Marker& m) { return static_cast<float>(m.WGS84()[0]); }
float latOf(const Marker& m) { return static_cast<float>(m.WGS84()[1]); }

// Returns a reference, so a null entry needs the static empty string; in a name sort it compares
// as an empty name.
const std::string& nameOf(const Ref& r) {
  static const std::string none;
  return r ? r->sceneObject().name() : none;
}

// Indices 0 to 3 pick a language code; other values fall back to "en", so name sorts work whatever
// the index holds.
std::string_view locale() {
  const int l = gui1Shared::currentLaguage;
  return (l >= 0 && l < 4) ? std::string_view(intro::_Language[l]) : std::string_view("en");
}

int compareNames(const Ref& a, const Ref& b, plat::codec::CaseMode mode) {
  return plat::codec::compareText(nameOf(a), nameOf(b), locale(), mode);
}

// The map's location marker, when there is a map with one.
const Marker* locationMarker() {
  Tilvar::Map* map = Tilvar::Map::instance.get();
  return map ? map->locationMarker.get() : nullptr;
}

// The category filter of a marker's type is on; false for a type without an entry.
bool typeShown(const Marker& m) {
  // Two lookups: the type gives an index through mhash1, and that index gives the entry in mo. The
  // range check covers an index that does not fit the table.
  auto it = intro::mhash1.find(m.type);
  if (it == intro::mhash1.end() || it->second < 0 || static_cast<size_t>(it->second) >= intro::mo.size())
    return false;
  return intro::mo[it->second].filter;
}

bool hasType(const Marker& m) { return intro::mhash1.count(m.type) != 0; }

// The marker's id is the index into intro::markers. Callers must test for null, since an id
// outside the table has no record.
const intro::Markers* guideRecord(const Marker& m) {
  if (m.id < 0 || static_cast<size_t>(m.id) >= intro::markers.size()) return nullptr;
  return &intro::markers[m.id];
}

// Visits in map order and skips empty slots. The visitor must not add to or remove from
// map->markers, as the loop holds iterators into it.
template <class Visit>
void forEachMapMarker(Visit visit) {
  Tilvar::Map* map = Tilvar::Map::instance.get();
  if (!map) return;
  for (const Ref& r : map->markers)
    if (r) visit(r);
}

void releaseThumbs(MarkerList& list) {
  for (const Ref& r : list) {
    if (!r || !r->thumb) continue;
    plat::Object::destroyAsset(r->thumb.get());
    // The handle is cleared on the marker itself, so a marker met again, here or through another
    // list, is skipped and not destroyed twice.
    r->thumb.reset();
  }
}

// Overwrites ma::dist for each entry, leaving the last one's value there. Without GPS the entries
// get -1, so a distance sort then finds them equal.
void refreshDistances(MarkerList& list) {
  for (const Ref& r : list) {
    if (!r) continue;
    mh::getDistSmall(*r);
    r->distance = ma::dist;
  }
}

void sortByDistance(MarkerList& list, bool nearestFirst) {
  std::sort(list.begin(), list.end(), [nearestFirst](const Ref& a, const Ref& b) {
    return nearestFirst ? a->distance < b->distance : a->distance > b->distance;
  });
}

void sortByName(MarkerList& list, bool descending, plat::codec::CaseMode mode) {
  std::sort(list.begin(), list.end(), [descending, mode](const Ref& a, const Ref& b) {
    const int c = compareNames(a, b, mode);
    return descending ? c > 0 : c < 0;
  });
}

// Sorts `list` by a key after a name sort, as both kinds of sort key do. `flag` is
// the key's direction flag before the press.
void sortByKey(MarkerList& list, mh::SortKey key, bool flag, plat::codec::CaseMode nameMode) {
  // The flag means "reversed" for names: false gives A to Z, true Z to A.
  if (key == mh::SortKey::Name) {
    sortByName(list, flag, nameMode);
    return;
  }
  sortByName(list, false, nameMode);
  switch (key) {
    case mh::SortKey::Importance:
      std::sort(list.begin(), list.end(), [flag](const Ref& a, const Ref& b) {
        // A flag of false puts the most important first, true the least important.
        return flag ? a->realimportance < b->realimportance : a->realimportance > b->realimportance;
      });
      break;
    case mh::SortKey::Stars:
      std::sort(list.begin(), list.end(),
                [flag](const Ref& a, const Ref& b) { return flag ? a->stars > b->stars : a->stars < b->stars; });
      // This call decides the final order: it regroups the list by stars and sorts inside the
      // groups by range. With flag false the five-star group comes first.
      ma::fillsubSort(list, !flag);
      break;
    case mh::SortKey::Distance:
      sortByDistance(list, !flag);
      break;
    case mh::SortKey::Name:
      break;
  }
}

}  // namespace

namespace mh {

float formatDist1(float f) { return plat::codec::roundDecimals(f, 2); }

float distanceKm(float lat, float lon, float originLat, float originLon) {
  const float d = Tilvar::GH::CalcDistance(lat, lon, originLat, originLon);
  float km = d * 0.001f;
  // The cast cuts and does not round: 1239 m is 1.239 km, then 123.9, then 123, so 1.23. Anything
  // under 10 m becomes 0.
  km = static_cast<float>(static_cast<int32_t>(km * 100.0f)) * 0.01f;
  return formatDist1(km);
}

void getDistSmall(const Marker& o) {
  const Marker* lm = ma::gpsON ? locationMarker() : nullptr;
  ma::dist = lm ? distanceKm(latOf(o), lonOf(o), latOf(*lm), lonOf(*lm)) : -1.0f;
}

void getDistance(const Marker& o) {
  getDistSmall(o);
  smFields::scrollPosition.y = 0;
}

// Leaves metres in ma::dist where getDistSmall leaves kilometres, so the unit of the slot depends
// on which ran last.
void getDistance2(const Marker& o) { ma::dist = getDistance3(o); }

float getDistance3(const Marker& o) {
  const Marker* lm = ma::gpsON ? locationMarker() : nullptr;
  return lm ? Tilvar::GH::CalcDistance(latOf(o), lonOf(o), latOf(*lm), lonOf(*lm)) : -1.0f;
}

// The angle from north is acos(y / len), which covers only 0 to 180, so a target to the west (x <
// 0) is mirrored. Due east gives 90; due west also gives 90 from acos and becomes 360 - 90 = 270.
// Identical points give 0, as the division is skipped.
float getBearing(float olon, float olat, float tlon, float tlat) {
  const float x = tlon - olon, y = tlat - olat;
  const float len = std::sqrt(x * x + y * y);
  float a = 0;
  if (len > 0) a = std::acos(std::clamp(y / len, -1.0f, 1.0f)) * (180.0f / 3.14159265358979f);
  return x < 0 ? 360.0f - a : a;
}

float ang(const Marker& m) {
  if (!plat::Application::isMobilePlatform()) return 0;
  const plat::LocationFix o = plat::Location::lastData();
  const float b = getBearing(o.longitude, o.latitude, lonOf(m), latOf(m));
  // The result is not wrapped to 0..360: a bearing of 90 with a heading of 300 gives -30.
  if (intro::hasGyro || intro::hasCompass) return b - ma::heading + 180.0f;
  return b;
}

void fillNearMeArray(bool t) {
  isFromMarkerWindow = t;
  // Thumbnails must go before the clear below, which drops the references used to reach them. They
  // are kept when the list is built around the open point.
  if (!t && dm) releaseThumbs(*dm);
  if (dm) dm->clear();
  cm.clear();
  const Marker* origin = t ? ma::mak.get() : locationMarker();
  if (origin) {
    const float olat = latOf(*origin), olon = lonOf(*origin);
    forEachMapMarker([&](const Ref& r) {
      if (r->cd || r->cutoff || !typeShown(*r)) return;
      const float km = distanceKm(latOf(*r), lonOf(*r), olat, olon);
      // The lower bound leaves out the origin itself and points less than 10 m away, whose
      // truncated distance is 0.
      if (km > 0 && km <= ma::distMargin) {
        r->distance = km;
        cm.push_back(r);
      }
    });
  }
  ma::colist.clear();
  sortByDistance(cm, true);
  listState = 0;
  // Matches the nearest-first sort above: resortNear passes this flag as nearestFirst, and the
  // next press of the distance key turns the order to farthest first.
  sortDistance = true;
}

void fillFavArray() {
  fv.clear();
  mp.clear();
  if (dm) dm->clear();
  // Own pins go to mp without further tests. A guide point needs a record, a known type and a
  // stored key "f" plus its uid, such as "f12".
  forEachMapMarker([](const Ref& r) {
    if (r->custom) {
      mp.push_back(r);
      return;
    }
    if (r->cd) return;
    const intro::Markers* rec = guideRecord(*r);
    if (rec && hasType(*r) && plat::Prefs::hasKey("f" + std::to_string(rec->uid))) fv.push_back(r);
  });
  refreshDistances(fv);
  refreshDistances(mp);
  // No sort key has this state, so resortFav refreshes distances but keeps map order until a key
  // is pressed.
  listState = -1;
}

void storeHeartAndPoints() {
  const Marker* m = ma::mak.get();
  if (!m || m->custom || m->cd) return;
  const intro::Markers* rec = guideRecord(*m);
  if (!rec) return;
  intro::markers[m->id].heart = ma::hasHeart;
  // Must be the same key that fillFavArray looks up, and it must be stored or deleted before that
  // call rebuilds the list from the preferences.
  const std::string key = "f" + std::to_string(rec->uid);
  if (ma::hasHeart && !plat::Prefs::hasKey(key))
    plat::Prefs::setInt(key, 1);
  else if (!ma::hasHeart && plat::Prefs::hasKey(key))
    plat::Prefs::deleteKey(key);
  ma::cfdl3 = true;
  fillFavArray();
}

void resortNear() {
  refreshDistances(cm);
  if (listState == 0) sortByDistance(cm, sortDistance);
}

void resortFav() {
  refreshDistances(fv);
  refreshDistances(mp);
  if (listState == 0) {
    sortByDistance(fv, sortDistance);
    sortByDistance(mp, sortDistance);
  }
}

void resortSearch() {
  refreshDistances(ma::mrk);
  if (listState == 0) sortByDistance(ma::mrk, sortDistance);
}

// Works on ma::mark like refreshCategoryPage, but obeys the sort bar's state, where 0 means
// distance; the category page's state for distance is 2.
void resortSearch2() {
  refreshDistances(ma::mark);
  if (listState == 0) sortByDistance(ma::mark, sortDistance);
}

void sortBarKey(SortKey key) {
  // Indexed by SortKey, as is the states table below, so the order of the enum, flags and states
  // must change together.
  bool* flags[] = {&sortAlpha, &sortImportance, &sortStars, &sortDistance};
  const int k = static_cast<int>(key);
  const bool flag = *flags[k];
  std::vector<MarkerList*> lists;
  if (ma::se.showSearchWindow) lists.push_back(&ma::mrk);
  if (ma::showSearch2) lists.push_back(&ma::mark);
  if (ma::se.showNearMeWindow) lists.push_back(&cm);
  if (ma::se.showFavWindow) {
    lists.push_back(&fv);
    lists.push_back(&mp);
  }
  // The lists of the open windows are sorted with the flag as it was before the press, so they get
  // the same direction.
  for (MarkerList* l : lists) sortByKey(*l, key, flag, plat::codec::CaseMode::Ignore);
  // Clearing the flags makes a change of key start in its first direction. Pressing distance from
  // a cleared flag sorts nearest first and stores true; a second press sorts farthest first and
  // stores false.
  for (bool* f : flags) *f = false;
  *flags[k] = !flag;
  static constexpr int states[] = {-2, 2, 1, 0};
  listState = states[k];
}

void categoryKey(SortKey key) {
  bool* flags[] = {nullptr, &ma::sortImportance, &ma::sortStars, &ma::sortDistance};
  const int k = static_cast<int>(key);
  if (!flags[k]) return;  // the category page has no name key
  const bool flag = *flags[k];
  sortByKey(ma::mark, key, flag, plat::codec::CaseMode::Sensitive);
  for (int i = 1; i < 4; ++i) *flags[i] = false;
  *flags[k] = !flag;
  static constexpr int states[] = {0, 3, 1, 2};
  ma::listState = states[k];
}

void refreshCategoryPage() {
  refreshDistances(ma::mark);
  if (ma::listState == 2) sortByDistance(ma::mark, ma::sortDistance);
}

}  // namespace mh

// Fills mark from one source, tested in this order: search hits, latest points, category, top 100.
// With sub set, a point must also match the place name t. When no source applies, mark stays
// empty.
void ma::fillList(bool sub, const std::string& t) {
  releaseThumbs(mark);
  cleanImages();  // the photos of the page last shown
  mark.clear();
  dtit = (showDistrictList || showPrefecturetList || showProvinceList) ? t : "";

  // A point whose marker type has no entry is in no list, whichever list it came
  // from (the rows draw the type's icon). The place filter: one entry for each
  // chosen place list whose name contains t.
  auto add = [&](const Ref& r) {
    if (!hasType(*r)) return;
    if (!sub) {
      mark.push_back(r);
      return;
    }
    auto contains = [&](const std::vector<std::string>& names, uint8_t index) {
      return index < names.size() && names[index].find(t) != std::string::npos;
    };
    if (showDistrictList && contains(intro::_district, r->district)) mark.push_back(r);
    if (showPrefecturetList && contains(intro::_prefecture, r->prefecture)) mark.push_back(r);
    if (showProvinceList && contains(intro::_province, r->province)) mark.push_back(r);
  };

  if (showSearch2) {
    const MarkerList hits = mrk;
    for (const Ref& r : hits)
      if (r) add(r);
  } else if (topLatest) {
    for (int uid : intro::latest) {
      // Mhash turns a uid into an index in map->markers; a uid that leads to no marker is logged
      // and skipped.
      auto it = Mhash.find(uid);
      Tilvar::Map* map = Tilvar::Map::instance.get();
      if (!map || it == Mhash.end() || it->second < 0 || static_cast<size_t>(it->second) >= map->markers.size() ||
          !map->markers[it->second]) {
        std::fprintf(stderr, "index out of bounds\n");
        continue;
      }
      add(map->markers[it->second]);
    }
  } else if (!topOffer && !top100 && !topTickets) {
    forEachMapMarker([&](const Ref& r) {
      if (r->cd) return;
      if (r->type == 0 && !r->custom) return;
      bool match = r->type == typ;
      // The main type is tested first, then the extra types from index 1 on; index 0 is not
      // compared.
      for (size_t i = 1; i < r->extraType.size() && !match; ++i) match = r->extraType[i] == typ;
      if (!match) return;
      // State 0 keeps points that are not routes, state 1 keeps routes, other states keep nothing.
      // A place filter bypasses this test.
      if (isguide && !sub) {
        if (guideState == 0 && r->isroute) return;
        if (guideState == 1 && !r->isroute) return;
        if (guideState != 0 && guideState != 1) return;
      }
      add(r);
    });
  } else if (top100) {
    forEachMapMarker([&](const Ref& r) {
      if (r->type != 0 && !r->custom && !r->cd && r->top100) add(r);
    });
  }

  // The latest points keep the order of intro::latest.
  if (!topLatest && !topOffer) {
    if (top100)
      std::sort(mark.begin(), mark.end(),
                [](const Ref& a, const Ref& b) { return a->realimportance > b->realimportance; });
    else
      sortByName(mark, false, plat::codec::CaseMode::Ignore);
  }

  colist.clear();
  // Runs after the sort so that colist follows the order of mark.
  for (const Ref& r : mark) {
    mh::getDistSmall(*r);
    r->distance = dist;
    if (r->hasAnyGuide) colist.push_back(r);
  }
  if (sub) {
    // These flags serve one fill. They are read for the title and by add, so they can be reset
    // only here.
    showDistrictList = showPrefecturetList = showProvinceList = false;
    listIsPartial = true;
  }
  enableColist();
}

// Rebuilds mj through the shared groups in mark2, dropping null entries. With incr, points of
// (stars, range) (3, 1), (7, 4) and (5, 2) come out as (5, 2), (7, 4), (3, 1): highest group
// first, range rising inside it. Without incr both orders turn round.
void ma::fillsubSort(MarkerList& mj, bool incr) {
  for (MarkerList& g : mark2) g.clear();
  // A point rated above five stars joins the five-star group.
  for (const Ref& r : mj)
    if (r) mark2[std::min<int>(r->stars, 5)].push_back(r);
  mj.clear();
  for (MarkerList& g : mark2)
    std::sort(g.begin(), g.end(),
              [incr](const Ref& a, const Ref& b) { return incr ? a->range < b->range : a->range > b->range; });
  if (incr)
    for (int s = 5; s >= 0; --s) mj.insert(mj.end(), mark2[s].begin(), mark2[s].end());
  else
    for (int s = 0; s <= 5; ++s) mj.insert(mj.end(), mark2[s].begin(), mark2[s].end());
}

void ma::enableColist() {
  // With no guide points the flag and counters keep their earlier values.
  if (colist.empty()) return;
  doColist = true;
  colCount = 0;
  colcc = 0;
}
