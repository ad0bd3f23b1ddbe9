// The guide's own settings groups: what the guide leaves to the installation (the
// data server, the outside services, their keys, the advert units and the covered
// region). They are read from the settings file by the platform's settings
// mechanism (platform/device/settings.h), with which registerGuideSettings()
// registers them, and handed to the fields that use them by applySettings()
// (app/setup.h). The defaults point at the local server (tarvolen-server) on
// 127.0.0.1:8080 with its default address layout.
#pragma once

#include <string>
#include <vector>

#include "platform/device/settings.h"

struct GuideSettings {
  // The data server the guide data is downloaded from (plain HTTP).
  struct DataServer {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string basePath = "/tarvolen/data/";  // begins and ends with "/"
  } dataServer;

  // Addresses of outside services (scheme, host and, where given, a path).
  struct Services {
    std::string commentServer = "http://127.0.0.1:8080";       // + "/tarvolen/comments/..."
    std::string messages = "http://127.0.0.1:8080/tarvolen/messages.txt";
    std::string weather = "http://127.0.0.1:8080";     // + "/data/2.5/forecast?..."
    std::string tileServer = "http://127.0.0.1:8080/topo/";  // default online base map
    std::string tilesTopo = "http://127.0.0.1:8080/topo/";
    std::string tilesHumanitarian = "http://127.0.0.1:8080/hot/";
    std::string tilesOsmFr = "http://127.0.0.1:8080/osmfr/";
    std::string photoServer = "http://127.0.0.1:8080/photos/";
    std::string photoServerLive = "http://127.0.0.1:8080/photos-live";
    std::string directions = "http://127.0.0.1:8080/directions";  // + "/maps/dir/?api=1..."
    std::string hotelSearch = "http://127.0.0.1:8080/hotels";
    std::string hotelAffiliateId = "tarvolen";
    std::string hotelLabel = "tarvolen-app";
    std::string report = "mailto:report@example.invalid";
    std::string privacyPolicy = "http://127.0.0.1:8080/tarvolen/privacy.html";
    std::string storePageBase = "https://play.google.com/store/apps/details?id=";  // + app id
  } services;

  // Keys of outside services. The defaults are dummies the local servers accept.
  struct Keys {
    std::string commentSigning = "tarvolenkey";  // 11 lower-case letters
    std::string weather = "0123456789abcdef0123456789abcdef";  // 32 hex digits
  } keys;

  // Advert unit identifiers.
  struct Adverts {
    std::string startBanner = "start-banner";
    std::string startInterstitial = "start-interstitial";
    std::string mainBanner = "main-banner";
    std::string mainInterstitial = "main-interstitial";
  } adverts;

  // The covered region (defaults: the Monaco sample extract).
  struct Region {
    plat::GeoPoint defaultCenter{43.7384, 7.4246};
    plat::GeoBox offshoreIsland{7.4400, 43.7350, 7.4500, 43.7450};
    plat::GeoPoint port{43.7347, 7.4236};
    plat::GeoPoint defaultOrigin{43.7396, 7.4278};
    // Destination box 1: east or west replacement by a threshold longitude (the
    // west one is the port); boxes 2 and 3 with one replacement each.
    plat::GeoBox destinationBox1{7.4150, 43.7270, 7.4300, 43.7330};
    double destinationThresholdLongitude = 7.4220;
    plat::GeoPoint destinationEast{43.7310, 7.4270};
    plat::GeoPoint destinationWest{43.7347, 7.4236};
    plat::GeoBox destinationBox2{7.4050, 43.7230, 7.4150, 43.7290};
    plat::GeoPoint destination2{43.7280, 7.4140};
    plat::GeoBox destinationBox3{7.4300, 43.7450, 7.4400, 43.7520};
    plat::GeoPoint destination3{43.7460, 7.4320};
    std::string hotelRegionWord = "Monaco";
    std::string phonePrefix = "+377";
    std::vector<std::string> companyInfo{"Tarvolen guide", "info@example.invalid"};
    // The box of the covered area: its west and east edges bound the markers'
    // longitude bands.
    plat::GeoBox worldBounds{7.349, 43.71, 7.491, 43.77};
    // Town boxes, one <town name=".." west=".." south=".." east=".." north=".."/>
    // each: inside them the offline zoom cap does not apply. The elements of a file
    // replace the default list.
    std::vector<plat::NamedGeoBox> town{{"Monaco", {7.4010889, 43.7176526, 7.4384263, 43.7446322}}};
  } region;

  // The program's values (defaults until the settings file is read).
  static GuideSettings& get();
};

// Registers the five groups of `values` (dataServer, services, keys, adverts,
// region, listed in that order before the platform's groups) with `groups`.
void registerGuideSettings(plat::SettingsGroups& groups, GuideSettings& values);
