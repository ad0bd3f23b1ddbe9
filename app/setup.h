// The one point where the settings reach the code: the values read from the
// settings file (and the command line) are handed to the platform's services and
// to the guide's fields before the first frame. Nothing below app/ reads the
// settings itself.
#pragma once

#include <string>

#include "app/guide_settings.h"
#include "platform/device/gpx.h"
#include "platform/device/settings.h"

struct Options;

// The preferences file inside the data folder.
inline constexpr const char* kPrefsFileName = "prefs.xml";

// Registers the guide's settings groups (GuideSettings::get()) with the platform's
// and, when the command line names a settings file (--settings), reads it into all
// of them. False with `error` ("FILE:LINE: what is wrong") for a bad file, then
// nothing changed.
bool loadSettings(const Options& o, std::string& error);

// Makes `folder` the data folder (datafolder::set: the guide's holder and the
// platform's seams) and opens the preferences file in it.
void setUpDataFolder(const std::string& folder);

// The guide's settings handed to the fields the scenes' creation steps read:
//   dataServer.host, basePath, port  -> introDataFiles::host, uri; downloader::port
//                                       (the start scene's data-server client)
//   services.tileServer, tilesTopo, tilesHumanitarian, tilesOsmFr
//                                    -> maTileServers (the main scene's tile layer)
//   services.messages, commentServer, keys.commentSigning
//                                    -> maServiceAddresses (the main scene's services)
//   region.defaultCenter, worldBounds, town
//                                    -> maRegion (the main scene's builder and settings store)
//   services.privacyPolicy, region.companyInfo, adverts.startBanner,
//   adverts.startInterstitial        -> gui1::privacyPolicyUrl, companyInfo,
//                                       bannerUnit, interstitialUnit (start screen)
//   services.storePageBase           -> the native layer's store page
// The other values (keys, the region's boxes and points, the main scene's advert
// units, the remaining services) wait in GuideSettings::get() for the rooms that
// will read them; they get their line here when those rooms arrive.
void applyGuideSettings(const GuideSettings& g);

// The platform's settings and the options handed to the platform's services, then
// applyGuideSettings(g).
void applySettings(const plat::Settings& s, const GuideSettings& g, const Options& o,
                   const plat::GpxTrack* track);
