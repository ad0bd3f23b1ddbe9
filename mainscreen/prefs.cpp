#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "mainscreen/ma.h"
#include "state/mh_prefs.h"
#include "platform/codec/numtext.h"
#include "platform/device/prefs.h"
#include "platform/device/settings.h"
#include "screens/screen_mode.h"
#include "state/guide_store.h"
#include "state/menu_tree.h"
#include "state/startup_state.h"
#include "tilemap/map.h"

namespace {

using plat::Prefs;

constexpr size_t kMaxViews = 30;

// A stored int, or none when the key is missing or holds another type.
std::optional<int> prefInt(const std::string& key) {
  if (!Prefs::hasKey(key)) return std::nullopt;
  constexpr int a = std::numeric_limits<int>::min(), b = std::numeric_limits<int>::max();
  // A value of another type gives the fallback; two different fallbacks tell it apart.
  const int v = Prefs::getInt(key, a);
  if (v == a && Prefs::getInt(key, b) == b) return std::nullopt;
  return v;
}

// A stored finite float, or none when the key is missing, holds another type or a
// value that is not finite.
std::optional<float> prefFloat(const std::string& key) {
  if (!Prefs::hasKey(key)) return std::nullopt;
  const float v = Prefs::getFloat(key, std::numeric_limits<float>::quiet_NaN());
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::string> prefString(const std::string& key) {
  if (!Prefs::hasKey(key)) return std::nullopt;
  const std::string a = Prefs::getString(key, "\x01"), b = Prefs::getString(key, "\x02");
  if (a != b) return std::nullopt;
  return a;
}

}  // namespace

std::string ma::groupKey(const std::string& name0) {
  std::string k = name0;
  std::replace(k.begin(), k.end(), '\n', '^');
  return k;
}

std::string ma::viewsText(const std::vector<Views>& views) {
  std::string out;
  for (size_t i = 0; i < views.size(); ++i) {
    if (i) out += '|';
    out += ::plat::codec::formatFloat(views[i].lat) + "^" + ::plat::codec::formatFloat(views[i].lon) + "^" +
           ::plat::codec::formatFloat(views[i].zoom);
  }
  return out;
}

std::vector<ma::Views> ma::parseViews(const std::string& text) {
  // Only the newest 30 pieces can survive, so the pieces are read from the end: the
  // work stays linear however long the stored text is.
  std::vector<Views> newestFirst;
  size_t end = text.size();
  for (;;) {
    const size_t bar = end == 0 ? std::string::npos : text.rfind('|', end - 1);
    const size_t begin = bar == std::string::npos ? 0 : bar + 1;
    const std::string_view piece(text.data() + begin, end - begin);
    // The first three "^" parts of the piece must read as finite numbers.
    std::optional<float> parts[3];
    int n = 0;
    std::string_view rest = piece;
    while (n < 3) {
      const size_t caret = rest.find('^');
      parts[n++] = ::plat::codec::parseFloat(rest.substr(0, caret));
      if (caret == std::string_view::npos) break;
      rest.remove_prefix(caret + 1);
    }
    if (n >= 3 && parts[0] && parts[1] && parts[2] && std::isfinite(*parts[0]) && std::isfinite(*parts[1]) &&
        std::isfinite(*parts[2]))
      newestFirst.push_back({*parts[0], *parts[1], *parts[2]});
    if (newestFirst.size() == kMaxViews || bar == std::string::npos) break;
    end = bar;
  }
  return {newestFirst.rbegin(), newestFirst.rend()};
}

void ma::readPrefs() {
  Tilvar::Map* m = map.get();
  // 1. Centre and zoom.
  if (rememberLastLocation && m) {
    const auto x = prefFloat("globalPosX"), y = prefFloat("globalPosY");
    if (x && y && std::abs(*x) <= 180 && std::abs(*y) <= 90) {
      m->CenterWGS84({static_cast<double>(*x), static_cast<double>(*y)});
    } else {
      const auto& c = maRegion::defaultCenter;
      m->CenterWGS84({c.longitude, c.latitude});
    }
    // Set directly (the first frame applies it), but always within the map's limits.
    if (const auto z = prefFloat("zoom")) m->currentZoom = std::clamp(*z, m->minZoom, m->maxZoom);
  } else if (m) {
    const auto& c = maRegion::defaultCenter;
    m->CenterWGS84({c.longitude, c.latitude});
  }
  // 2. Screen sleep.
  ::plat::Screen::setSleepTimeout(::plat::SleepTimeout::NeverSleep);
  screenSleep = true;
  if (const auto s = prefInt("sleep"); s && *s == 0) {
    ::plat::Screen::setSleepTimeout(::plat::SleepTimeout::SystemSetting);
    screenSleep = false;
  }
  // 3. to 5.
  const auto tip = prefInt("tooltip");
  enableToolTip = tip && *tip == 1;
  mapResolution = prefFloat("mapResolution").value_or(0.0f);
  if (const auto s = prefFloat("markerScale")) markerScale = *s;
  // 6. Orientation.
  if (const auto s = prefInt("screenMode")) {
    screenMode = *s;
    mg::setSceenMode(*s);
  }
  // 7. View history.
  if (const auto v = prefString("views")) views = parseViews(*v);
  vpoint = static_cast<int>(views.size()) - 1;
  // 8., 9. Group filter levels, then the filter rows.
  for (auto& g : introMenuTree::ls)
    if (const auto l = prefInt(groupKey(g.levelName[0]))) g.filc = *l;
  initFilt();
  // 10. Font sizes.
  if (const auto f = prefInt("fsize")) {
    introStartState::fsize = *f;
    mg::currentFsize = static_cast<float>(*f);
  }
  if (const auto f = prefInt("fsize2")) introStartState::fsize2 = *f;
  // 11., 12.
  if (const auto id = prefInt("messageID")) messageID = *id;
  if (const auto n = prefInt("navigatorBar")) {
    if (*n == 1) {
      ::plat::Screen::setFullScreen(false);
      screenFullscreen = true;
    } else if (*n == 0) {
      ::plat::Screen::setFullScreen(true);
      screenFullscreen = false;
    }
  }
}

void ma::savePrefs() {
  // 1. Centre and zoom.
  if (Tilvar::Map* m = map.get(); m && rememberLastLocation) {
    Prefs::setFloat("globalPosX", static_cast<float>(m->CenterWGS84()[0]));
    Prefs::setFloat("globalPosY", static_cast<float>(m->CenterWGS84()[1]));
    if (std::isfinite(m->currentZoom)) {
      m->currentZoom = std::clamp(m->currentZoom, minOfflineZoom, maxOfflineZoom);
      Prefs::setFloat("zoom", ::plat::codec::roundDecimals(m->currentZoom, 2));
    }
  }
  // 2.
  Prefs::setInt("sleep", screenSleep ? 1 : 0);
  Prefs::setInt("tooltip", enableToolTip ? 1 : 0);
  Prefs::setFloat("mapResolution", mapResolution);
  Prefs::setFloat("markerScale", markerScale);
  Prefs::setInt("screenMode", screenMode);
  // 3. to 6.
  mh::storeHeartAndPoints2();
  mh::storeFilters();
  Prefs::setString("views", viewsText(views));
  for (const auto& g : introMenuTree::ls)
    if (g.hasct) Prefs::setInt(groupKey(g.levelName[0]), g.filc);
  // 7.
  Prefs::setInt("fsize", introStartState::fsize);
  Prefs::setInt("fsize2", introStartState::fsize2);
  Prefs::setInt("wmsLimit", introTileCache::wmsLimit);
  Prefs::setInt("wmsUseCache", introTileCache::wmsUseCache ? 1 : 0);
  Prefs::setInt("navigatorBar", ::plat::Screen::fullScreen() ? 0 : 1);
  // 8.
  Prefs::save();
}
