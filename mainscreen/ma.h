// The main scene's controller `ma`: one component on one object of the main scene.
// Its fields are the blackboard of the main scene; the map library, the screens,
// the point-of-interest code and the router read and write them directly.
//
// Class-wide fields keep their values for the whole process, across visits of the
// main scene; instance fields are set by the constructor and then by the scene.
// The fields are kept in groups, one base struct per group, in the headers below.
// Inside this class body write ::plat:: for the platform namespace, since the view
// history has a field named `plat`.
//
// Where the operations live:
//   ma.cpp          recursive activation, offline zoom cap
//   prefs.cpp       the settings store (readPrefs, savePrefs)
//   markers.cpp     map markers, own pins, category filter rows
//   bands.cpp       longitude bands, band-visibility pass, map-view upkeep
//   lifecycle.cpp   creation, start, pause, disable and quit steps
//   frame_loop.cpp  the frame step (gps_follow.cpp: GPS and route following;
//                   navigation.cpp: map and page mode, the back chain)
//   main_scene.cpp  the scene "Tarvolen" and its settings
//   screen.cpp      screen metrics and font sizes
//   services.cpp    the connectivity probe, picture sharing, the translator bridge,
//                   the comment author and the page backgrounds
//   messages.cpp    the in-app message
//   adverts.cpp     the main screen's banner and interstitial
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/ma_map_fields.h"
#include "state/ma_menu_fields.h"
#include "state/list_fields.h"
#include "state/list_view_fields.h"
#include "state/ma_misc.h"
#include "state/ma_page_fields.h"
#include "state/ma_point_ui_fields.h"
#include "state/ma_records.h"
#include "state/ma_scene_settings.h"
#include "state/ma_screen_fields.h"
#include "state/ma_service_fields.h"
#include "state/ma_window_fields.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/task.h"
#include "platform/device/screen.h"
#include "platform/render/camera.h"
#include "platform/physics/collider.h"

namespace Tilvar {
class Map;
}

class ma : public ::plat::Component,
           public maRecords,
           public maMapMode,
           public maTileServers,
           public maMapModeInst,
           public maZoomState,
           public maScreenMetrics,
           public maScreenMetricsInst,
           public maPanelGeometry,
           public maGuiStyles,
           public maGuiStylesInst,
           public maWindowState,
           public maSelectedMarkers,
           public maMarkerCollections,
           public maMarkerCollectionsInst,
           public maBands,
           public maBandsInst,
           public maPointPage,
           public maPageOriginsInst,
           public maRouteState,
           public maComments,
           public maCommentsInst,
           public maLongLivedFiles,
           public maConnectivity,
           public maConnectivityInst,
           public maMessageInst,
           public maAdverts,
           public maAdvertsInst,
           public maWeather,
           public maWeatherInst,
           public maViewHistoryInst,
           public maSortComparers,
           public maMisc,
           public maScreenSettings,
           public maMiscInst,
           public maSceneSettings,
           public maListFields,
           public maPointPageUi,
           public maSearchFields,
           public maPageLinks,
           public maWindowFrame,
           public maWindowFrameInst,
           public maMainMenu,
           public maListViewFields {
 public:
  // The in-app messages address comes from the settings (services.messages, handed
  // over at set-up into maServiceAddresses).
  ma();

  // Creation step: what the map and the tile downloads copy from the controller
  // before they exist (the parallel tile downloads among it), and the map hooks
  // (installMapHooks).
  void awake() override;

  // The controller of the running main scene (none outside it): the handle through
  // which class-wide code reaches the instance fields.
  static inline ::plat::Handle<ma> mApp;

  // The router's re-enabling of the routed markers lives above this room; the
  // program installs it (app/scenes.cpp). Unset, it does nothing.
  static inline std::function<void()> reEnableRoutedHook;
  // The comment service's upload of the offline view queue (DBComments::AddViewsOff:
  // the queue and the path of its file), installed by the program; unset, nothing is
  // uploaded.
  static inline std::function<::plat::Task(std::vector<int>&, std::string)> offlineViewsUploadHook;

  // Per instance: what the frame step and the start step keep.
  ::plat::Handle<::plat::Camera> mainCamera;
  ::plat::ScreenOrientation oldOrientation = ::plat::ScreenOrientation::Portrait;

  // ---- Map-view upkeep used by the map library ----
  // Sets the object and all its descendants active or inactive, depth first (the
  // scene object's own setActiveRecursively; nothing for no object).
  static void SetActiveRecursively(::plat::SceneObject* o, bool active);
  // Offline zoom cap outside the town boxes: while the map is offline
  // (loadOffline) and its centre lies in no town box, its zoom is held at
  // maxz - 2.1. Acts on the map singleton, when there is one.
  static void checkZoomBounds();
  // Installs checkZoomBounds as the map's zoom rule (Tilvar::Map::zoomRule), so the
  // map runs it after every zoom step. Idempotent.
  static void installMapHooks();

  // ---- Settings store (prefs.cpp) ----
  // Restores centre and zoom (the zoom clamped into the map's limits), screen sleep,
  // tool tips, map resolution, marker scale, orientation, view history, group filter
  // levels, font sizes, the last message id and the navigation-bar mode; then
  // rebuilds the filter rows. A key holding a value of another type, or a number
  // that is not finite, counts as missing.
  void readPrefs();
  // Writes the settings (the live zoom clamped to 7..18.79 first) and saves the store.
  void savePrefs();
  // The view history as stored: "lat^lon^zoom" per view, joined by "|".
  static std::string viewsText(const std::vector<Views>& views);
  // The newest 30 views of a stored history; pieces without three numbers skipped.
  static std::vector<Views> parseViews(const std::string& text);
  // The preference key of a top-level menu group: its first name, newlines as "^".
  static std::string groupKey(const std::string& name0);

  // ---- Markers and category filter (markers.cpp) ----
  void createMarkers();
  static void initFilt();
  void applyFilt();
  // The cut-off of a marker of `type` with `realimportance` by the filter rows, as the
  // marker creation computes it (the last matching active row decides).
  static bool firstCutoff(int type, int realimportance);

  // ---- Bands and map-view upkeep (bands.cpp) ----
  static void setSlice(Tilvar::Marker* m);
  static void calcSliceBounds();
  void calcTileChange();
  ::plat::Task calcVisibleSlices();
  void mkch();
  void checkMapVisibility(bool mapEnabled);
  static void hideSlices();
  void updtMap();
  ::plat::Task upmap();
  void resLayer(const std::string& r);

  // ---- GUI callback (defined in screens/toolbar.cpp and screens/window.cpp) ----
  // The main screen's overlay, the map's GUI callback; true when the event was taken
  // (the map then neither pans, zooms nor picks a marker with it). The start step
  // installs it through up.toolbar, so that this room does not link the screens;
  // unset, the overlay draws nothing and takes nothing.
  static bool Toolbar(Tilvar::Map& map);
  // One page in place of the map: title bar, close button, background picture and the
  // scroll view in which the panel the flags select draws itself. Called by the
  // toolbar on every GUI event while a page is shown.
  void Window(const std::string& title);

  // ---- Engine steps (lifecycle.cpp, frame.cpp) ----
  void start() override;
  void update() override;
  void onPause(bool paused) override;
  void onDisable() override;
  void onQuit() override;

  // ---- Start-up helpers (screen.cpp, services.cpp) ----
  // The screen metrics of the current screen size, density and tablet flag; pixels.
  // Arithmetic only: runs every frame.
  void checkScreen();
  // Applies intro::fsize and intro::fsize2 to every main-scene style.
  void calcFont();
  // Switches the main styles to the big (fsize2) or the normal size (fsize).
  void setFontBig();
  void setFontSmall();
  // Starts the upload of the offline view queue when online through a local-area
  // network and the queue is not empty.
  void sendOfflineStats();
  // The comment author: the stored "author" once it exists, else the placeholder
  // text USER (looked up again on the next call).
  void checkAuthor();
  // Page backgrounds into bim: the main menu's "MAIN_back.png", the default
  // "DEFAULT_back.png".
  static void deg();
  static void def();
  // The app's plug-in: context and device language (into lout). False when any of
  // its calls fails.
  static bool connectPlugin();

  // ---- Connectivity probe, sharing, translator ----
  // Starts a probe of the data server's check file; the answer arrives in `internet`.
  void checkInternet();
  ::plat::Task CheckConnection();
  // Writes `screenshot` as JPEG to "socialShare.jpg" in the persistent data folder
  // (replacing the last one) and opens the share sheet with it and the texts. False
  // when there is no picture or it cannot be written.
  bool SocialShare(const ::plat::Texture2D* screenshot, const std::string& text, const std::string& subject,
                   const std::string& url, const std::string& title);
  // Waits for the picture file (every 0.05 s, giving up after 10 s), then shares it.
  ::plat::Task DelayedShare_Image(std::string text, std::string subject, std::string url, std::string title,
                                  std::string screenShotPath);
  // The translator app's package id.
  static constexpr const char* kTranslatorApp = "com.google.android.apps.translate";
  static void checkHasTrans();
  static bool IsAppInstalled(const std::string& bundleID);
  // Hands `tst` to the translator app, or opens its store page when it is missing.
  static void translate(const std::string& tst);

  // ---- In-app messages (messages.cpp) ----
  // Fetches the messages file and checks its rules (checkMessage) or previews it
  // without rules (checkMessage2).
  void checkMessage();
  void checkMessage2();
  ::plat::Task CheckM();
  ::plat::Task CheckM2();
  ::plat::Task getIMG();
  // Six hexadecimal digits, red, green, blue, to an opaque colour; isHexColor tells
  // whether `hex` is exactly that.
  static ::plat::Color HexToColor(const std::string& hex);
  static bool isHexColor(const std::string& hex);
  // An empty hook.
  static void analytics(const std::string& poi);
  // Messages files longer than this are not read (bytes).
  static constexpr size_t kMaxMessageBytes = 256 * 1024;

  // ---- Adverts (adverts.cpp) ----
  void RequestBanner();
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void showBanner();
  void hideBanner();
  void clearBanner();
  ::plat::Task renewBanner();
  // The frame step's banner renewal rule (12 s after the last request of a banner
  // that did not load, while online).
  void checkBannerRenewal();
  void RequestInterstitial();
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void showInterstitial();
  ::plat::Task newInterstitial();
  // Counts an opened point page and shows an interstitial at the threshold.
  void countPointPage();

  // Appends the map's current view to the view history (newest 30 kept).
  void recordView();
  void onDestroy() override;

  // ---- Lists and the comment service (defined in poi/) ----
  // Counts one view of the guide point `id` (its uid): online at the comment service
  // (again only after 20 other points), offline in the queue intro::offViews.
  static void phpView(int id);
  // Rebuilds the category page `mark`; `sub` keeps only the points whose chosen
  // place name contains `t`.
  static void fillList(bool sub, const std::string& t);
  // Regroups `mj` by stars through the six groups of `mark2`.
  static void fillsubSort(MarkerList& mj, bool incr);
  // Starts the thumbnail loading of `colist` when it is not empty.
  static void enableColist();
  // ==== Frame loop, GPS and route following, page navigation ====
  // (frame_loop.cpp, gps_follow.cpp, navigation.cpp)

  // Operations of higher rooms the frame step and the back chain call: the pagers
  // (sm), the tap counter, the router, the point pages and lists. The program
  // installs them (app/scenes.cpp); an unset one does nothing (a query answers false).
  struct UpHooks {
    std::function<void()> scroll, set2, setB, countTaps;
    std::function<void(bool)> set1;
    std::function<void(int)> doUpdate, doUpdateA, doUpdateB, doUpdate2;
    std::function<void()> drawRoute, drawPath, destroyPaths, restoreMaterial, cleanImages;
    std::function<void(Tilvar::Marker*, bool)> makeRoute;
    std::function<void(int)> getPropDist, retrievePhotos;
    std::function<void(Tilvar::Marker*, float)> retrieveThumb;
    std::function<void(int, int)> getF;
    std::function<void()> checkPinAdded, startSearch;
    std::function<void()> prepareNames;  // the name search's names, once the markers are made
    std::function<bool()> isPin;
    std::function<void(int, bool)> fillImagesAndDescription;
    std::function<void(const Tilvar::Marker&)> getDistance;
    std::function<void(bool)> fillNearMeArray;
    std::function<void(int)> removeEntry;
    std::function<void(int, const std::string&, const std::string&, float, float)> addEntry;
    std::function<float(float, float, float, float)> getBearing;
    std::function<void(int)> addPhoto;  // counts added photos at the comment service
    std::function<void(bool, const std::string&)> fillList;
    std::function<void(const Tilvar::Marker&)> getDistSmall;  // sets dist, km from the user
    std::function<void(bool)> makeOwnRoute;  // draws the selected point's own path (mh.lat, mh.lon)
    std::function<bool(Tilvar::Map&)> toolbar;  // the map's GUI callback (ma::Toolbar)
    // The route controller's town centre: centres the map on mr::tlat, mr::tlon; and
    // its point-in-box test (box x north, y west, z south, w east; lat, lon).
    std::function<void()> townCenter;
    std::function<bool(const ::plat::Vector4&, float, float)> isInBounds2;
  };
  static inline UpHooks up;

  // Frame counters: distCounter cycles 0..30, icounter 0..300.
  int distCounter = 0, icounter = 0;
  // Long press and help mode.
  static inline bool newTouch = false, isPin = false;
  static inline bool pressFired = false;  // the current touch's long press fired
  static inline float t1 = 0;                                  // frame clock at the touch's start
  static inline ::plat::Vector2 tmpvec{10000, 10000}, tq{};    // start and fire positions
  bool viewFired = false;  // the next touch end records no view
  // Tilt animation (degrees, seconds of frame clock) and the perspective modes.
  float destinationAngle = 0, currentAngle = 0, animationDuration = 0.5f, animationStartTime = 0;
  bool persp = false, gyr = false;
  // Page mode.
  bool nearSwipe = false, normSwipe = false, liSwipe = false;
  int currentPage = 0, oldValue = 0, maxPage = 0;
  bool flfir3 = false;
  int fnum = 0, tfnum = -1;  // the online photo batch's end (see photoBatchEnd), the photo last started
  // The end of an online photo batch, which fetches photos texLength .. end - 1:
  // every listed photo, at most the gallery's ten (codes 0 to 9). The batch is
  // complete when photo end - 1 has come.
  static int photoBatchEnd();
  bool shFired = false;
  float socTimer = 0;  // frames
  bool searchFired = false;
  // Hidden corner hold.
  bool newTouch2 = false;
  float t11 = 0;
  ::plat::Vector2 tmpvec2{10000, 10000};
  float ns = 0;  // left inset of the window function, pixels
  static inline bool showWebView = false;

  // GPS, heading and route following.
  float yvel = 0;                 // angular velocity of the arrow's smoothing
  float bearing = 0;              // degrees clockwise from north, last move above 4 km/h
  float lastLat = 0, lastLon = 0;  // last fix seen
  float curTime = 0;               // real time of the last fix change
  int nvsc = 0;                    // write index into nvrg
  static inline bool moving2 = false, moving3 = false;
  std::optional<::plat::RaycastHit> navHit;
  float navOut = 0;                // real time of the last hit or re-route
  bool cmcloseFired = false, comPressed = false;
  int comdmp = 0;
  float ctimer2 = 0;

  // Navigation: origin flags and list state read and cleared by the back chain.
  static inline bool cityMode = false, editing = false, editing2 = false;
  static inline bool showGeneralInfo = false, showSubList = false, showMenuSubList = false;
  static inline bool comesFromMainMenu = false, comesFromSubMenu = false, comesFromFavWindow = false;
  static inline bool comesFromSearchWindow = false, comesFromSearchNearBy = false;
  static inline bool cfrnb1 = false, cfrnb2 = false, comesFromNearByWindow = false;
  static inline bool comesFromMainNearMe = false, backtoMain = false, comesFromMap = false;
  static inline bool comesFromOptions = false, cffw = false, cffw2 = false, fNearby = false;
  static inline bool isNearBy = false, nearmeIsOrigin = false;
  static inline bool returnToSubMenu = false, returnToCityList = false, switch1 = false;
  static inline bool returnToNearme = false, retf1 = false, retf2 = false, topDouble = false;
  static inline int l1 = 0, l2 = 0;
  static inline float scroll1 = 0, scroll2 = 0, scroll3 = 0, oldscroll = 0;
  static inline std::string nextControl;  // the GUI's next focused control name
  static inline bool focused = false;
  // The first frame opens the main menu (with the server's message over it once it
  // has come). Set, the first frame goes on from the menu to the map as the menu's
  // map slot would (the back key then walks map -> main menu -> start scene): for
  // runs that only want the map.
  static inline bool opensOnMap = false;
  // Set when the main scene is left for the start scene (the load is asked of the
  // scene manager at the end of the frame).
  bool leftScene = false;

  // The frame step's parts.
  void gpsStatus();
  void headingArrow();
  void gpsMovement();
  // Route following and the navigation bar; false when it ended the frame.
  bool routeFollow();
  void pageMode();
  bool leftFrame_ = false;  // page mode ended the frame
  // The online photo fetch of a point page; false when it ended the frame.
  bool photoFetch();
  // Map mode; false when a step ended the frame.
  bool mapMode();
  void checkSearch();
  void cornerHold();
  void firstFrame();
  // Records the map's view when it moved more than 2000 m or the zoom by 0.75.
  void maybeRecordView();
  static void closeComs();
  // Page and map navigation.
  void disableMap();
  void showMap();
  void m1();
  void checkEscape();
  void checkExit();
  static void unFocus();
  static void resBools(bool p);
  static void resBools2(bool p);
  // The open-point steps: `m` becomes the open point and its page is shown.
  void openPoint(const ::plat::Handle<Tilvar::Marker>& m);
  void leaveScene();
  void openList();
  void endCityMode();
  void backToMainMenu();
  void nearMeExit();
  void backToCategoryList();
  bool subMenuExit();  // false: city mode goes on with the main-menu rule
  void mainMenuExit();
  // The page background picture.
  static inline bool ss2 = false;
  void setScroll(float y);

  // Point pages (defined in poi/, the body comes with that work): starts the search
  // with the prompt's answer.
  static void startSearch();

  // ---- List views (poi/list_views.cpp) ----
  // All of them act on the running controller (mApp) and do nothing without one. The
  // row drawers return true when a row or its ticket button acted (a point opened,
  // the web view or a message box came up): the caller ends its GUI call.
  // Page `di` of the near-me window (only page 0 has rows); hp and sts5 unused.
  static bool drawNear(float hp, float fff, float sts, float sts5, const std::string& title, int di, float offset);
  // Page `di` of the favourites window: 0 favourites at x = hp, 1 own points one
  // screen to the right; sts5 and title unused.
  static bool drawFav(float hp, float fff, float sts, float sts5, const std::string& title, int di, float offset);
  // Page currentpage + of of the category list, x offset hp + of screen widths, rows
  // from y = offset; the place-filter popup at fi + 15 shifted by adOffset.
  static bool drawList(float hp, float fff, float fi, int pageRows, float offset, float sts, int currentpage, int of,
                       float adOffset);
  // The place-filter popup of the category list (while showSubList); true when one of
  // its entries acted.
  static bool pamMenu(float fi, float offset);
  // Taps on entry i of menu level 1, 2 and 3: true when a category list opened (the
  // caller ends its GUI call), false when the next level or a town guide opened or
  // nothing happened.
  static bool ll0(int i);
  static bool ll1(int i);
  static bool ll2(int i);
  // Releases the open point's photo textures (the gallery slots intro::img).
  static void cleanImages();

  // ---- The comment form and the links row of a point's page (poi/comment_form.cpp) ----
  // Draws the rating and comment form with its top at `z` and handles its input.
  static void drawGetComments(float z);
  // Sends what the form holds (the form's submit button).
  static void submitComment();
  // Around the form's text fields: a press is ignored, the release of a tap becomes
  // the press that focuses; restoreEvents puts the toolbar's event type back.
  static void cancelEvents();
  static void restoreEvents();
  // The open point's outside review and social links, under a comment list whose
  // top is `cm5` and whose drawn height is `cfx`.
  static void drawSocialLinks(float cm5, float cfx);
  // ---- The tapped-marker label's route start (screens/marker_label.cpp) ----
  // A road route from the GPS position to mak, and back to the map.
  static void doRoute();

  // The forecast task (poi/weather.h): waits for the request in wt, reads the reply
  // into wth and opens the weather bar.
  ::plat::Task getWeather();

  // ---- Options bar and top icons (screens/options_bar.h) ----
  // Starts the 0.5 s tilt into or out of the perspective view (the frame step turns
  // the camera by destinationAngle) and toggles isPerspectiveView.
  void checkPerspective();
  bool isPerspectiveView = false;
  // The filter window was opened from the options bar after the main menu: it
  // returns to the map.
  static inline bool filretmap = false;

};

