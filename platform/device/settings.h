// The program's settings: what the app leaves to the installation (server addresses,
// service URLs and keys, advert units, the covered region) and how the simulated
// device and its native services behave. Read once at start-up from an XML file
// (--settings FILE); every value has a default, and the defaults point at the local
// server (tarvolen-server) on 127.0.0.1:8080 with its default address layout.
//
// File format: a <settings> root holding one element per group, the values as
// attributes, for example
//
//   <settings>
//     <dataServer host="127.0.0.1" port="8080" basePath="/tarvolen/data/"/>
//     <device language="el" reachability="mobile" gyroscope="true"/>
//     <region>
//       <offshoreIsland west="7.44" south="43.735" east="7.45" north="43.745"/>
//       <town name="Monaco" west="7.401" south="43.717" east="7.438" north="43.745"/>
//     </region>
//   </settings>
//
// Attributes left out keep their defaults. An unknown element or attribute, or a
// value that does not read as its type, is an error naming the file and line.
// Settings::describe() lists every key with its type and default (tarvolen
// --help-settings prints it).
#pragma once

#include <string>
#include <vector>

namespace plat {

struct GeoPoint {
  double latitude = 0, longitude = 0;
};

struct GeoBox {
  double west = 0, south = 0, east = 0, north = 0;
  bool contains(double latitude, double longitude) const {
    return latitude >= south && latitude <= north && longitude >= west && longitude <= east;
  }
};

// A named box (a town of the region).
struct NamedGeoBox {
  std::string name;
  GeoBox box;
};

struct Settings {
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
    GeoPoint defaultCenter{43.7384, 7.4246};
    GeoBox offshoreIsland{7.4400, 43.7350, 7.4500, 43.7450};
    GeoPoint port{43.7347, 7.4236};
    GeoPoint defaultOrigin{43.7396, 7.4278};
    // Destination box 1: east or west replacement by a threshold longitude (the
    // west one is the port); boxes 2 and 3 with one replacement each.
    GeoBox destinationBox1{7.4150, 43.7270, 7.4300, 43.7330};
    double destinationThresholdLongitude = 7.4220;
    GeoPoint destinationEast{43.7310, 7.4270};
    GeoPoint destinationWest{43.7347, 7.4236};
    GeoBox destinationBox2{7.4050, 43.7230, 7.4150, 43.7290};
    GeoPoint destination2{43.7280, 7.4140};
    GeoBox destinationBox3{7.4300, 43.7450, 7.4400, 43.7520};
    GeoPoint destination3{43.7460, 7.4320};
    std::string hotelRegionWord = "Monaco";
    std::string phonePrefix = "+377";
    std::vector<std::string> companyInfo{"Tarvolen guide", "info@example.invalid"};
    // The box of the covered area: its west and east edges bound the markers'
    // longitude bands.
    GeoBox worldBounds{7.349, 43.71, 7.491, 43.77};
    // Town boxes, one <town name=".." west=".." south=".." east=".." north=".."/>
    // each: inside them the offline zoom cap does not apply. The elements of a file
    // replace the default list.
    std::vector<NamedGeoBox> town{{"Monaco", {7.4010889, 43.7176526, 7.4384263, 43.7446322}}};
  } region;

  // The simulated device and its native services.
  struct Device {
    std::string platform = "android";  // android, iphone, linux
    std::string language = "en";       // the device language the app bridge reports
    bool translatorInstalled = false;
    std::string reachability = "lan";  // none, mobile, lan
    bool locationEnabled = true;       // the user allows location services
    bool locationFails = false;        // starting the location service fails
    double locationStartDelay = 0.5;   // seconds until the service runs
    GeoPoint position{43.7384, 7.4246};  // the fixed position when no track is given
    float heading = 0;
    bool gyroscope = false;
    bool appBridgeFails = false;       // the app's own plug-in calls fail
    bool openExternally = true;        // the desktop really opens URLs and shares (else, and
                                       // always when headless, they are recorded)
  } device;

  // The simulated advert network.
  struct AdNetwork {
    double fill = 1.0;     // share of requests that get an advert, 0 to 1
    double latency = 0.5;  // seconds until a request is answered
    int failFirst = 0;     // the first N requests fail
    int bannerHeight = 100;  // pixels
    int seed = 1;          // the fill's random sequence
  } adNetwork;

  // The loaded settings (defaults until load()).
  static const Settings& get();
  static Settings& mutableGet();  // tests and start-up only
  // Reads a settings file over the defaults. On failure returns false, leaves the
  // settings as they were and sets `error` to "FILE:LINE: what is wrong".
  static bool load(const std::string& path, std::string& error);
  static bool parse(const std::string& text, const std::string& nameForErrors, Settings& out,
                    std::string& error);
  // One line per key: "group.key (type) = default".
  static std::string describe();
};

}  // namespace plat
