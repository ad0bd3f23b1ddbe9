#include "app/setup.h"

#include <memory>

#include "app/options.h"
#include "platform/device/application.h"
#include "platform/device/location.h"
#include "platform/device/reachability.h"
#include "platform/native/settings.h"

void applySettings(const plat::Settings& s, const Options& o, const plat::GpxTrack* track) {
  using namespace plat;
  RuntimePlatform p = RuntimePlatform::Android;
  Application::parsePlatform(s.device.platform, p);  // checked when the file was read
  Application::setPlatform(p);
  Reachability r = Reachability::ViaLocalAreaNetwork;
  parseReachability(s.device.reachability, r);
  setInternetReachability(r);

  Location::setEnabledByUser(s.device.locationEnabled);
  Location::setFailOnStart(s.device.locationFails);
  Location::setStartDelay(s.device.locationStartDelay);
  if (track)
    Location::setProvider(std::make_shared<GpxReplayProvider>(*track));
  else
    Location::setProvider(std::make_shared<FixedPositionProvider>(s.device.position.latitude,
                                                                  s.device.position.longitude, s.device.heading));
  Gyroscope::setSupported(s.device.gyroscope);

  native::NativeSettings& n = native::nativeSettings();
  n.dataDir = Application::persistentDataPath();
  n.launchExternal = s.device.openExternally && !o.headless;
  n.deviceLanguage = s.device.language;
  n.pluginAvailable = !s.device.appBridgeFails;
  native::applyNativeSetting("apps.translatorInstalled", s.device.translatorInstalled ? "true" : "false");
  n.advertFill = s.adNetwork.fill;
  n.advertLatency = s.adNetwork.latency;
  n.advertFailFirst = s.adNetwork.failFirst;
  n.advertBannerHeight = s.adNetwork.bannerHeight;
  n.advertSeed = static_cast<uint32_t>(s.adNetwork.seed);
  n.storePageBase = s.services.storePageBase;
}
