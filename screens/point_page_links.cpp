/*
 * Builds outside addresses as plain strings from the settings in ma and a point's data, without
 * opening anything. openDirectionsTo goes one step further: it reads two positions, has
 * directionsUrl join them and passes the result to mh::openOutsidePage. noConnection is the path
 * for a missing network.
 */
#include <array>
#include <cmath>
#include <optional>

#include "mainscreen/ma.h"
#include "platform/codec/numtext.h"
#include "platform/net/urls.h"
#include "poi/db_comments.h"
#include "screens/dialogs.h"
#include "screens/point_page.h"
#include "state/lang.h"
#include "tilemap/map.h"
#include "tilemap/marker.h"

namespace pointpage {

namespace {

std::string enc(const std::string& v) { return DBComments::escapeUrl(v); }
std::string num(double v) { return enc(plat::codec::formatDouble(v)); }

}  // namespace

std::string directionsUrl(std::optional<std::array<double, 2>> from, double toLat, double toLon) {
  const std::string origin = from ? "&origin=" + num((*from)[0]) + "," + num((*from)[1]) : "";
  // Each number is encoded by itself, so the comma between latitude and longitude stays literal:
  // from {10.5, 20.25} gives "&origin=10.5,20.25".
  return ma::directions + "/maps/dir/?api=1" + origin + "&destination=" + num(toLat) + "," + num(toLon);
}

std::string hotelSearchUrl(const std::string& name, int screenWidth) {
  return ma::hotelSearch + "?tmpl=searchbox&amp;aid=" + enc(ma::hotelAffiliateId) + "&label=" + enc(ma::hotelLabel) +
         "&width=" + enc(std::to_string(screenWidth)) + "&amp;ss=" + enc(name + " " + ma::hotelRegionWord);
}

std::string reportUrl(const std::string& name, int uid) {
  // The setting already holds the scheme.
  const std::string to = ma::report.rfind("mailto:", 0) == 0 ? ma::report : "mailto:" + ma::report;
  // The subject is encoded as one value, so an "&" in a point's name cannot start another mail
  // field.
  return to + "?subject=" + enc(lang::REPORT + ":  " + name + " [" + std::to_string(uid) + "]") + "&body=";
}

std::string webUrl(const std::string& web) {
  using plat::net::startsWithNoCase;
  return startsWithNoCase(web, "http://") || startsWithNoCase(web, "https://") ? web : "http://" + web;
}

std::string telUrl(const std::string& number) { return "tel://" + ma::phonePrefix + " " + number; }

bool openDirectionsTo(const Tilvar::Marker& m) {
  // Without a fix the location marker stands nowhere the user is: no origin then.
  std::optional<std::array<double, 2>> from;
  Tilvar::Map* map = Tilvar::Map::instance.get();
  if (map && map->locationMarker && ma::gpsON) {
    const auto& at = map->locationMarker->WGS84();
    // WGS84() holds longitude at 0 and latitude at 1, while directionsUrl takes latitude first;
    // hence the swap here and for the target below.
    from = std::array<double, 2>{at[1], at[0]};
  }
  const auto& to = m.WGS84();
  return mh::openOutsidePage(directionsUrl(from, to[1], to[0]));
}

void noConnection() {
  if (ma* c = ma::mApp.get()) c->checkInternet();
  mh::mBox("", lang::INET, lang::OK, "");
}

}  // namespace pointpage
