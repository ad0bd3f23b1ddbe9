/*
 * Carries the settings from the file and the command line to the static fields and services that
 * use them. main() calls the three steps in order: loadSettings() fills the settings objects,
 * setUpDataFolder() opens the preferences, and applySettings() hands the values on, ending with
 * the guide's own. The screens are created after that and find the fields already filled.
 */
#include "app/setup.h"

#include <memory>

#include "app/options.h"
#include "platform/device/application.h"
#include "platform/device/location.h"
#include "platform/device/prefs.h"
#include "platform/device/reachability.h"
#include "platform/native/settings.h"
#include "startup/download/downloader.h"
#include "startup/startscreen/gui1.h"
#include "state/data_files.h"
#include "state/data_folder.h"
#include "state/ma_map_fields.h"
#include "state/ma_point_ui_fields.h"
#include "state/ma_scene_settings.h"
#include "state/ma_service_fields.h"
#include "state/mr_fields.h"
#include "state/notices.h"

bool loadSettings(const Options& o, std::string& error) {
  // The groups must be known before the file is read, since its values go into them. With no file
  // named, load() is skipped and the result is true with the defaults in place.
  registerGuideSettings(plat::Settings::groups(), GuideSettings::get());
  return o.settings.empty() || plat::Settings::load(o.settings, error);
}

void setUpDataFolder(const std::string& folder) {
  // The folder has to be set first, because pathUnder() on the next line builds the path of the
  // preferences file from it.
  datafolder::set(folder);
  plat::Prefs::open(datafolder::pathUnder(kPrefsFileName));
  // Damaged preferences: the store says what it did, the user is told on the map.
  switch (plat::Prefs::openedFrom()) {
    case plat::Prefs::Source::Copy:
      notices::post("The settings file was damaged; its last saved copy was read.");
      break;
    case plat::Prefs::Source::Nothing:
      notices::post("The settings file was damaged and had no saved copy; the settings start anew.");
      break;
    case plat::Prefs::Source::Unreplaceable:
      notices::post("The settings file is damaged; changed settings cannot be saved.");
      break;
    case plat::Prefs::Source::None:
    // These two results post no notice, so the user hears only about damage.
    case plat::Prefs::Source::File:
      break;
  }
}

// Plain assignments, grouped by the holder that receives them. A setting without a line here keeps
// its value in GuideSettings but does not reach the fields, however well it was read from the
// file.
void applyGuideSettings(const GuideSettings& g) {
  introDataFiles::host = g.dataServer.host;
  introDataFiles::uri = g.dataServer.basePath;
  // The data server's address is split between two holders: host and base path go to
  // introDataFiles, the port to the downloader.
  downloader::port = g.dataServer.port;

  maTileServers::tileServer = g.services.tileServer;
  maTileServers::tilesTopo = g.services.tilesTopo;
  maTileServers::tilesHumanitarian = g.services.tilesHumanitarian;
  maTileServers::tilesOsmFr = g.services.tilesOsmFr;
  maServiceAddresses::messages = g.services.messages;
  maServiceAddresses::commentServer = g.services.commentServer;
  maServiceAddresses::commentSigning = g.keys.commentSigning;
  maServiceAddresses::weather = g.services.weather;
  // Comes from the keys group; the line above takes the address of the same name from the services
  // group.
  maServiceAddresses::weatherKey = g.keys.weather;
  maServiceAddresses::photoServer = g.services.photoServer;
  maServiceAddresses::photoServerLive = g.services.photoServerLive;
  maAdvertUnits::mainBanner = g.adverts.mainBanner;
  maAdvertUnits::mainInterstitial = g.adverts.mainInterstitial;
  maRegion::defaultCenter = g.region.defaultCenter;
  maRegion::worldBounds = g.region.worldBounds;
  maRegion::towns = g.region.town;
  maPageLinks::directions = g.services.directions;
  maPageLinks::hotelSearch = g.services.hotelSearch;
  maPageLinks::hotelAffiliateId = g.services.hotelAffiliateId;
  maPageLinks::hotelLabel = g.services.hotelLabel;
  maPageLinks::hotelRegionWord = g.region.hotelRegionWord;
  maPageLinks::report = g.services.report;
  maPageLinks::phonePrefix = g.region.phonePrefix;
  mrRegion::offshoreIsland = g.region.offshoreIsland;
  // The port and destinationWest are the same point by default (43.7347, 7.4236) but are separate
  // settings. A file that moves one must also move the other if they are to stay together.
  mrRegion::port = g.region.port;
  mrRegion::defaultOrigin = g.region.defaultOrigin;
  mrRegion::destinationBox1 = g.region.destinationBox1;
  mrRegion::destinationThresholdLongitude = g.region.destinationThresholdLongitude;
  mrRegion::destinationEast = g.region.destinationEast;
  mrRegion::destinationWest = g.region.destinationWest;
  mrRegion::destinationBox2 = g.region.destinationBox2;
  mrRegion::destination2 = g.region.destination2;
  mrRegion::destinationBox3 = g.region.destinationBox3;
  mrRegion::destination3 = g.region.destination3;

  gui1::privacyPolicyUrl = g.services.privacyPolicy;
  gui1::companyInfo = g.region.companyInfo;
  gui1::bannerUnit = g.adverts.startBanner;
  gui1::interstitialUnit = g.adverts.startInterstitial;

  plat::native::nativeSettings().storePageBase = g.services.storePageBase;
}

void applySettings(const plat::Settings& s, const GuideSettings& g, const Options& o,
                   const plat::GpxTrack* track) {
  using namespace plat;
  RuntimePlatform p = RuntimePlatform::Android;
  Application::parsePlatform(s.device.platform, p);  // checked when the file was read
  Application::setPlatform(p);
  // The result of the parse is not tested, so r starts with a value that is valid by itself.
  Reachability r = Reachability::ViaLocalAreaNetwork;
  parseReachability(s.device.reachability, r);
  setInternetReachability(r);

  Location::setEnabledByUser(s.device.locationEnabled);
  Location::setFailOnStart(s.device.locationFails);
  Location::setStartDelay(s.device.locationStartDelay);
  // A track from --gps takes the place of the fixed position, and the position and heading from
  // the settings are then unused. The pointer is null when no track was given.
  if (track)
    Location::setProvider(std::make_shared<GpxReplayProvider>(*track));
  else
    Location::setProvider(std::make_shared<FixedPositionProvider>(s.device.position.latitude,
                                                                  s.device.position.longitude, s.device.heading));
  Gyroscope::setSupported(s.device.gyroscope);

  native::NativeSettings& n = native::nativeSettings();
  // A headless run does not open anything outside the program, even when the settings file asks
  // for it.
  n.launchExternal = s.device.openExternally && !o.headless;
  n.deviceLanguage = s.device.language;
  // The setting names the failure and the field the working state, hence the negation:
  // appBridgeFails true makes pluginAvailable false.
  n.pluginAvailable = !s.device.appBridgeFails;
  native::applyNativeSetting("apps.translatorInstalled", s.device.translatorInstalled ? "true" : "false");
  n.advertFill = s.adNetwork.fill;
  n.advertLatency = s.adNetwork.latency;
  n.advertFailFirst = s.adNetwork.failFirst;
  n.advertBannerHeight = s.adNetwork.bannerHeight;
  n.advertSeed = static_cast<uint32_t>(s.adNetwork.seed);
  // Also writes to the native settings filled above, adding the store page address.
  applyGuideSettings(g);
}
