// Main controller fields: route and navigation, comments, the long-lived files,
// connectivity, the in-app message, adverts, weather, the view history and the
// sort comparer slots.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "state/ma_records.h"
#include "state/binary_reader.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/native/adverts.h"
#include "platform/net/http.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace Tilvar {
class Marker;
class Route;
}  // namespace Tilvar

// Class-wide: the addresses and keys of the outside services the main scene talks
// to, handed over from the settings file at set-up (app/setup.cpp).
struct maServiceAddresses {
  static inline std::string messages;  // the in-app messages file (services.messages)
  // The comment and rating service (services.commentServer: scheme, host and port)
  // and the key its requests are signed with (keys.commentSigning).
  static inline std::string commentServer;
  static inline std::string commentSigning;
  // The weather forecast service (services.weather: scheme, host and port; the
  // request path is appended) and its API key (keys.weather).
  static inline std::string weather;
  static inline std::string weatherKey;
  // The photo service (services.photoServer, and services.photoServerLive for the
  // codes that contain "live"): scheme, host and path that photo paths a/b/c.jpg
  // are appended to.
  static inline std::string photoServer;
  static inline std::string photoServerLive;
};

// Class-wide: the advert network's unit ids of the main screen's banner and
// interstitial (adverts.mainBanner, adverts.mainInterstitial), handed over at set-up.
struct maAdvertUnits {
  static inline std::string mainBanner = "main-banner";
  static inline std::string mainInterstitial = "main-interstitial";
};

// Class-wide: route and navigation.
struct maRouteState {
  static inline plat::Handle<Tilvar::Route> r;  // the route on the map, none without one
  static inline bool startRoading = false, startPathing = false;
  // Road-graph node ids of the legs: origin, street node of the origin, road-leg end
  // and destination.
  static inline int rOrigin = 0, rpOrigin = 0, rDestination = 0, pDestination = 0;
  static inline bool roadActive = false, pathActive = false, gorgeActive = false;
  static inline bool ggorgeActive = false, routeActive = false;
  static inline bool isguide = false;
  static inline int guideState = 0, oldguideState = 0;
  static inline bool navON = false, firstLock = false, isLocked = false;
  static inline int navSegment = 0, navRoute = 0;
  static inline float nvf = 0;  // bottom bar plus header height
  static inline bool gpsON = false, loc = false, camMode = false, perspON = false;
  static inline plat::Handle<plat::SceneObject> _line;  // line to a linked point
  static inline plat::Handle<plat::LineRenderer> lr;    // its line renderer
};

// Class-wide: comments.
struct maComments {
  static inline std::string author;
  static inline std::string comment;
  static inline int myscore = -1;
  static inline bool getCommentFired = false, submitted = false;
};

// Per instance: the comment author check.
struct maCommentsInst {
  bool hasauth = false;
  std::string gAuthor;
};

// Class-wide: the two files that stay open while the main scene runs, each held by
// its little-endian reader (the reader keeps the file open for shared reading);
// none while closed or when the file is missing.
struct maLongLivedFiles {
  static inline std::shared_ptr<BinaryReader> msCbr;  // markers_Scommon.bin
  static inline std::shared_ptr<BinaryReader> msDbr;  // markerSD_<lc>.bin
};

// Class-wide: connectivity and platform.
struct maConnectivity {
  static inline bool internet = false;  // the last connectivity probe succeeded
  static inline bool hasTrans = false;  // a translator app is installed
  static inline std::string lout;       // the device language
};

// Per instance: the probe.
struct maConnectivityInst {
  plat::net::HttpRequest www;  // the current probe request; a new probe releases it first
  bool ifired = false;
};

// Per instance: the in-app message.
// The colours are transparent black until a messages file sets them.
struct maMessageInst {
  std::string message;  // the in-app messages address (the setting services.messages)
  int messageID = -1;
  bool showMessage = false;
  plat::net::HttpRequest mww;  // the request for the messages file
  plat::net::HttpRequest mtw;  // the request for the message picture
  plat::Handle<plat::Texture2D> mtex;  // the message picture, none until loaded
  bool mtexLoaded = false;
  bool hasImg = false, hasText = false;  // a picture was loaded; a text is non-empty
  std::array<std::string, 4> mLang;      // text by language index
  std::string mLink;                     // "" = no link
  std::array<std::string, 4> mLinkLang;  // link label by language index
  float tcov = 1, icov = 1;              // share of the screen for text and picture, 0..1
  plat::Color mBColor = plat::Color::clear();  // overlay background
  plat::Color mFColor = plat::Color::clear();  // text
  plat::Color mLColor = plat::Color::clear();  // link
  int mFoff = 0, mLFoff = 0;                   // font sizes of the text and the link
  plat::Color cmc = plat::Color::clear();      // camera background saved while the overlay is up
  bool hinFired = false;                       // the hidden preview gesture fired
};

// Class-wide and per instance: adverts.
struct maAdverts {
  static inline float bannerOffset = 0;  // banner height at the top, 0 when hidden
  static inline int interstitialCounter = 0;
  static inline bool useNativeAd = false;  // only ever false
};
// Times are seconds of real time since start.
struct maAdvertsInst {
  bool useBanner = true;  // false for the rest of the scene after the third renewal
  std::shared_ptr<plat::native::BannerView> bannerView;  // the current banner, or none
  bool bannerLoaded = false;            // the current banner has loaded
  bool bannerShow = false;              // the banner is meant to be visible
  bool receivedBannerResponse = false;  // the network answered a banner request
  float bannerRetryTime = 0;            // last banner request or renewal
  int bannerRetries = 0;                // renewals in this scene
  std::shared_ptr<plat::native::InterstitialAd> interstitial;  // the current one, or none
  bool interstitialLoaded = false;   // the last interstitial request loaded
  bool interstitialStarted = false;  // an interstitial request is outstanding
  float interstitialTimer = 0;       // last interstitial request
  int interstitialThreshold = 5;     // point pages per interstitial
};

// Class-wide: the periods of the last forecast, in reply order.
struct maWeather {
  static inline std::vector<maRecords::weather> wth;
  static inline bool wfired = false;  // a new forecast arrived: the bar opens on its first page
};

// Per instance: the pending forecast request and its task, and the weather icon
// codes in the order of the weather icon sheet.
struct maWeatherInst {
  plat::net::HttpRequest wt;
  plat::TaskHandle wtask;
  std::array<std::string, 18> wref{"01d", "01n", "02d", "02n", "03d", "03n", "04d", "04n", "09d",
                                   "09n", "10d", "10n", "11d", "11n", "13d", "13n", "50d", "50n"};
};

// Per instance: the view history (at most 30 views, oldest first).
struct maViewHistoryInst {
  std::vector<maRecords::Views> views;
  int vpoint = 0;
  float plat = 0, plon = 0, pzoom = 0;  // the last position the history knows
};

// Class-wide: cached sort comparers of the lists.
struct maSortComparers {
  using Comparer = std::function<bool(const plat::Handle<Tilvar::Marker>&, const plat::Handle<Tilvar::Marker>&)>;
  static inline std::array<Comparer, 30> comparers;
};
