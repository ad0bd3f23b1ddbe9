/*
 * Ties the names used for the guide's settings to the members of GuideSettings that hold their
 * values. For each group a small function returns rows of name, kind and address, and
 * registerGuideSettings() hands the platform that function together with the group object it
 * describes. The rows point into the object passed in, so that object must outlive their use; both
 * callers pass the static one from get(). A new setting needs a member in the header, a row here,
 * and a line in applyGuideSettings() to reach the code that uses it.
 */
#include "app/guide_settings.h"

namespace {

using plat::SettingField;
using Kind = plat::SettingKind;

std::vector<SettingField> dataServerFields(GuideSettings::DataServer& d) {
  return {
      {"host", Kind::String, &d.host},
      {"port", Kind::Int, &d.port},
      {"basePath", Kind::String, &d.basePath},
  };
}

std::vector<SettingField> servicesFields(GuideSettings::Services& v) {
  return {
      {"commentServer", Kind::String, &v.commentServer},
      {"messages", Kind::String, &v.messages},
      {"weather", Kind::String, &v.weather},
      {"tileServer", Kind::String, &v.tileServer},
      {"tilesTopo", Kind::String, &v.tilesTopo},
      {"tilesHumanitarian", Kind::String, &v.tilesHumanitarian},
      {"tilesOsmFr", Kind::String, &v.tilesOsmFr},
      {"photoServer", Kind::String, &v.photoServer},
      {"photoServerLive", Kind::String, &v.photoServerLive},
      {"directions", Kind::String, &v.directions},
      {"hotelSearch", Kind::String, &v.hotelSearch},
      {"hotelAffiliateId", Kind::String, &v.hotelAffiliateId},
      {"hotelLabel", Kind::String, &v.hotelLabel},
      {"report", Kind::String, &v.report},
      {"privacyPolicy", Kind::String, &v.privacyPolicy},
      {"storePageBase", Kind::String, &v.storePageBase},
  };
}

std::vector<SettingField> keysFields(GuideSettings::Keys& k) {
  return {
      {"commentSigning", Kind::String, &k.commentSigning},
      {"weather", Kind::String, &k.weather},
  };
}

std::vector<SettingField> advertsFields(GuideSettings::Adverts& a) {
  return {
      {"startBanner", Kind::String, &a.startBanner},
      {"startInterstitial", Kind::String, &a.startInterstitial},
      {"mainBanner", Kind::String, &a.mainBanner},
      {"mainInterstitial", Kind::String, &a.mainInterstitial},
  };
}

// The kind in a row has to fit the type of the member behind the pointer: companyInfo is a list of
// strings and so Lines, town a list of named boxes and so NamedBoxes.
std::vector<SettingField> regionFields(GuideSettings::Region& r) {
  return {
      {"defaultCenter", Kind::Point, &r.defaultCenter},
      {"offshoreIsland", Kind::Box, &r.offshoreIsland},
      {"port", Kind::Point, &r.port},
      {"defaultOrigin", Kind::Point, &r.defaultOrigin},
      {"destinationBox1", Kind::Box, &r.destinationBox1},
      {"destinationThresholdLongitude", Kind::Double, &r.destinationThresholdLongitude},
      {"destinationEast", Kind::Point, &r.destinationEast},
      {"destinationWest", Kind::Point, &r.destinationWest},
      {"destinationBox2", Kind::Box, &r.destinationBox2},
      {"destination2", Kind::Point, &r.destination2},
      {"destinationBox3", Kind::Box, &r.destinationBox3},
      {"destination3", Kind::Point, &r.destination3},
      {"hotelRegionWord", Kind::String, &r.hotelRegionWord},
      {"phonePrefix", Kind::String, &r.phonePrefix},
      {"companyInfo", Kind::Lines, &r.companyInfo},
      {"worldBounds", Kind::Box, &r.worldBounds},
      {"town", Kind::NamedBoxes, &r.town},
  };
}

}  // namespace

// The object is built with the header's defaults on the first call, and later calls return the
// same one, so what is read into it is seen by everyone who calls get().
GuideSettings& GuideSettings::get() {
  static GuideSettings g;
  return g;
}

void registerGuideSettings(plat::SettingsGroups& groups, GuideSettings& values) {
  groups.add("dataServer", values.dataServer, &dataServerFields);
  groups.add("services", values.services, &servicesFields);
  groups.add("keys", values.keys, &keysFields);
  groups.add("adverts", values.adverts, &advertsFields);
  groups.add("region", values.region, &regionFields);
}
