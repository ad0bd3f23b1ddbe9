/*
 * Brings the map scene up in two steps and takes it down again. The creation step publishes the
 * scene's handle, looks up the styles and copies the zoom limits; the start step then fetches the
 * map, chains its input and drawing delegates, adds the tile layer and markers, and turns to the
 * outside services last. It leaves disMap set, which tells the frame step to finish the opening
 * view. Pausing, disabling and quitting all save the preferences, and quitting also closes the
 * data readers and lets go of the map.
 */
#include <algorithm>

#include <filesystem>

#include "mainscreen/ma.h"
#include "mainscreen/mg_map.h"
#include "mainscreen/mh_main.h"
#include "platform/device/prefs.h"
#include "platform/engine/time.h"
#include "screens/dialogs.h"
#include "startup/download/progress.h"
#include "startup/intro.h"
#include "startup/language_state.h"
#include "state/data_files.h"
#include "state/data_folder.h"
#include "platform/device/location.h"
#include "platform/device/settings.h"
#include "platform/engine/world.h"
#include "platform/render/layers.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "state/lang.h"
#include "state/menu_tree.h"
#include "state/notices.h"
#include "state/startup_state.h"
#include "tilemap/io.h"
#include "tilemap/layer.h"
#include "tilemap/map.h"
#include "tilemap/map_input.h"
#include "tilemap/marker.h"
#include "tilemap/tile.h"
#include "tilemap/wms_cache.h"

namespace {

// The lower queue is drawn first, so the location marker lies over the line.
constexpr int kLineQueue = 2199;
constexpr int kLocationQueue = 4000;

// A null object, one without a renderer or one without a material is left as it is, so callers
// need no test of their own.
void setQueue(plat::SceneObject* o, int queue) {
  if (!o) return;
  if (auto* r = o->getComponent<plat::Renderer>())
    if (plat::Handle<plat::Material> m = r->material()) m->setRenderQueue(queue);
}

}  // namespace

// Creation step: before the map singleton exists (its constructor copies the start
// zoom and the zoom limits).
void ma::awake() {
  // Set first, because code such as closeComs reaches the scene through this handle.
  mApp = ::plat::handleOf(this);
  installMapHooks();
  // 1., 2.
  msk = ::plat::layers::nameToLayer("Water");
  const float w = static_cast<float>(::plat::Screen::width()), h = static_cast<float>(::plat::Screen::height());
  // Converts dots per inch to dots per centimetre: 160 dpi give about 63. Screens of at most 480
  // pixels on the long side use a fixed 62 instead, and smdy is then 0.3 cm in pixels.
  dpc = ::plat::Screen::dpi() * 0.39370078f;
  if (std::max(w, h) <= 480) dpc = 62;
  smdy = 0.3f * dpc;
  // 3., 4., 5.
  for (auto& l : mark2) l.clear();
  roadActive = pathActive = gorgeActive = ggorgeActive = routeActive = false;
  // 5. The comment service's lists start empty.
  DBCommentsFields::comments.clear();
  DBCommentsFields::comments2.clear();
  // 6. The named styles of the first skin.
  if (::plat::GUISkin* s = mySkin1.get()) {
    const auto named = [this](std::string_view name) { return ::plat::StyleRef::find(mySkin1, name); };
    lbl2 = named("lbl2");
    lbl3 = named("lbl3");
    lbl4 = named("lbl4");
    ruler = named("ruler");
    rul2 = named("rulerGradient");
    karta = named("karta");
    kart = named("kart");
    karta2 = named("karta2");
    karta3 = named("karta3");
    ButtonTiny = named("ButtonTiny");
    ButtonTiny2 = named("ButtonTiny2");
    icon = named("icon");
    lblue = named("lblue");
    lButton = named("lButton");
    bButton = named("bButton");
    link = named("link");
    linkl = named("linkl");
    linkl2 = named("linkl2");
    xbu = named("xButton");
    radio = named("RadioButton");
    // The label is a field of the skin itself, not a named style, so it is referenced directly.
    label = ::plat::StyleRef(mySkin1, &s->label);
    wButton = named("wButton");
    lbu = named("LABEL");
  }
  // 7.
  lm.clear();
  ln.clear();
  cm.clear();
  // 8.
  minz = minOfflineZoom;
  maxz = maxOfflineZoom;
  stZoom = StartZoom;
  maxSimultaneousDownloads = MaxSimultaneousDownloads;  // parallel tile downloads
  // Both start equal, so the comparison in mapMode sees no change until the switch is really used.
  loadOffline = oldloadoffline = LoadOffline;
  tilDens = tileDensity;
  // Long side over short side: 1920 by 1080 gives 1.78. A side of zero gives 1 and avoids the
  // division. The start step replaces the value later.
  screenProportion = std::min(w, h) > 0 ? std::max(w, h) / std::min(w, h) : 1.0f;
  // 9., 10.
  mg::createGrid();
  cmb = lang::COMBINE;
  adc = lang::ADDCOM;
}

namespace {

// A long-lived file opened for shared reading, or none when it is missing.
std::shared_ptr<BinaryReader> openLongLived(const std::string& path) {
  // The error code keeps the file test from throwing. A missing path, a folder or a file that will
  // not open all give an empty pointer.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  auto r = std::make_shared<BinaryReader>();
  if (!r->open(path)) return nullptr;
  return r;
}

}  // namespace

// Start step: the map, its layer, the settings, the markers and the location marker,
// then the services (probe, translator test, plug-in, author, message, adverts).
void ma::start() {
  // 1.
  if (!::plat::Prefs::hasKey("navigatorBar")) screenFullscreen = !::plat::Screen::fullScreen();
  // 2., 3.
  calcFont();
  sendOfflineStats();
  // 4.
  ::plat::Time::setTargetFrameRate(30);
  // 5.
  istablet = mh::IsTablet();
  mainCamera = ::plat::handleOf(::plat::Camera::main());
  isLocked = false;
  camMode = false;
  navSegment = navRoute = 0;
  ctimer2 = 10;
  // 6.
  if (mapMaterial && ma1) mapMaterial->setShader(ma1);
  // 7.
  _towns = Towns;
  _slroot = SlRoot;
  _line = line;
  if (line) {
    setQueue(line.get(), kLineQueue);
    lr = ::plat::handleOf(line->getComponent<::plat::LineRenderer>());
    line->setActive(false);
  }
  _slices = slices;
  // 8.
  switch1 = false;
  isguide = false;
  guideState = 0;
  // 9.
  mh::loadMenuTex(l1, l2);
  // 10.
  page.clear();
  rou.clear();
  coms.clear();
  currentPage = 0;
  menuLevel = 0;
  oldrzoom = 0;
  flickrImg.clear();
  photoTitle.clear();
  customtext.clear();
  photoTitleWidth.clear();
  attributes.clear();
  customAttributes.clear();
  // 11. The records and the description file of the current language.
  mh::closeStreams();
  msCbr = openLongLived(datafolder::pathOfFile(introDataFiles::kScommon));
  // A language index outside 0 to 3 opens no description file here.
  const int lang = gui1Shared::currentLaguage;
  if (lang >= 0 && lang < 4)
    msDbr = openLongLived(
        datafolder::pathUnder("markerSD_" + introDataFiles::Language[static_cast<size_t>(lang)] + ".bin"));
  // 12.
  ndistance = 10;
  internet = false;
  // Set before the call, so the frame step does not start a second probe beside this one.
  ifired = true;
  checkInternet();
  // 13.
  tranquilCounter = 40;
  toastCounter = 0;
  notices::newVisit();
  oldTilValue = 0;
  selectedItem2 = prevSel2 = "Offline";
  minz = minOfflineZoom;
  maxz = maxOfflineZoom;
  wifi = false;
  Mmask = HitMaskMarkers;
  Tmask = HitMaskTiles;
  // 14.
  if (introStartState::hasCompass) ::plat::Compass::setEnabled(true);
  // 15.
  checkScreen();
  screenProportion = mh::getProportion();
  // 16.
  Tilvar::Map* m = Tilvar::Map::Instance();
  map = ::plat::handleOf(m);
  Tilvar::Input::InputDelegate before = m->inputDelegate;
  // The earlier delegate is captured as a copy and runs first. Reading m->inputDelegate inside the
  // lambda instead would make it call itself without end.
  m->inputDelegate = [before](Tilvar::Map& mp, bool taken) {
    if (before) before(mp, taken);
    Tilvar::Input::MapInput::BasicTouchAndKeyboard(mp, taken);
  };
  // 17.
  filco = static_cast<int>(std::count_if(introMenuTree::ls.begin(), introMenuTree::ls.end(),
                                         [](const auto& g) { return g.hasct; }));
  // 18.
  readPrefs();
  // 19.
  m->UseLocation(true);
  m->CameraFollowsOrientation(false);
  m->InputsEnabled = true;
  m->ShowGUIControls = true;
  Tilvar::GUI::GUIDelegate guiBefore = m->guiDelegate;
  m->guiDelegate = [guiBefore](Tilvar::Map& mp) {
    // Both results are fetched before they are combined. Joining the calls with || directly would
    // skip the toolbar whenever the earlier delegate had taken the input.
    const bool taken = guiBefore ? guiBefore(mp) : false;
    const bool overlay = up.toolbar ? up.toolbar(mp) : false;
    return overlay || taken;
  };
  if (SlRoot) SlRoot->transform().setParent(&m->transform(), false);
  m->MinZoom(minz);
  m->MaxZoom(maxz);
  // 20.
  layers.clear();
  Tilvar::OSM* osm = m->CreateLayer<Tilvar::OSM>("OSM");
  osmLayer = ::plat::handleOf(osm);
  (void)osm->BaseURL(maTileServers::tileServer);
  isWMS = false;
  layers.push_back(::plat::handleOf<Tilvar::Layer>(osm));
  osm->MinZoom(minz);
  osm->MaxZoom(maxz);
  // 21.
  createMarkers();
  // 22. The location marker.
  if (introStartState::hasGyro || introStartState::hasCompass) {
    // With a gyroscope or compass the marker is an arrow that headingArrow can turn; without
    // either it is a flat textured tile.
    if (LocationArrow) {
      m->SetLM<Tilvar::LM>(LocationArrow.get());
      if (gyro && introStartState::hasGyro) gyro->setActive(true);
      setQueue(LocationArrow.get(), kLocationQueue);
    }
  } else {
    Tilvar::Tile* tt = Tilvar::Tile::CreateTileTemplate("TT");
    if (auto* r = tt->renderer()) {
      auto mat = ::plat::makeAsset<::plat::Material>(::plat::Shader::find("Marker"));
      mat->setMainTexture(LocationTexture);
      mat->setRenderQueue(kLocationQueue);
      // The material goes onto the template before it is copied, so the copy handed to the map has
      // it. The template itself is destroyed straight after.
      r->setSharedMaterial(mat);
    }
    ::plat::SceneObject* copy = ::plat::SceneObject::copy(tt->sceneObject());
    copy->setLayer(::plat::layers::nameToLayer("TransparentFX"));
    m->SetLM<Tilvar::LM>(copy);
    ::plat::World::destroyImmediate(&tt->sceneObject());
  }
  // 23.
  const bool portrait = ::plat::Screen::width() < ::plat::Screen::height();
  m->screenScale = tileDensity * (portrait ? screenProportion : 1.0f);
  // Kept as the base to which firstFrame adds mapResolution.
  SScale = m->screenScale;
  // Remembered so that the first pass of mapMode does not take the present orientation for a
  // change.
  oldOrientation = ::plat::Screen::orientation();
  // 24.
  startTask(upmap());
  if (copyright) copyright->setActive(true);
  calcSliceBounds();
  // 25.
  disMap = true;
  distMargin = 15;
  // Holds back notices and the double tap for 15 frames when a notification's id is waiting. It
  // has to follow step 13, which sets the counter to 0.
  if (introStartState::id != -1) toastCounter = 15;
  // 26.
  if (::plat::Camera* c = mainCamera.get()) c->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
  // 27.
  gui1Progress::hideProgress();
  deg();
  // 28.
  lsx.clear();
  // Rebuilt in the order of the menu groups, so an index into one list fits the other.
  for (const auto& g : introMenuTree::ls) lsx.push_back(g.filc);
  // 29.
  checkHasTrans();
  // 30. Without the plug-in the scene runs without author, message and adverts.
  if (!connectPlugin()) return;
  // 31. - 34.
  checkAuthor();
  checkMessage();
  if (useBanner) RequestBanner();
  RequestInterstitial();
}

// The flag is ignored, so the work is done for either value.
void ma::onPause(bool) {
  savePrefs();
  // A pending notification is dropped.
  introStartState::pushId = -1;
  introStartState::id = -1;
}

void ma::onDisable() {
  savePrefs();
  intro::saveOfflineStats();
  if (bannerView) clearBanner();
  if (interstitial) {
    // Destroyed before the pointer is released, since reset gives up the access to it.
    interstitial->destroy();
    interstitial.reset();
  }
}

void ma::onQuit() {
  savePrefs();
  mh::closeStreams();
  io::close();
  // With the handle empty, update returns at once, so a late frame does no work on the map.
  map = {};
  ::plat::Location::stop();
  Tilvar::wmsCache::writeWmsLog();
}

void ma::onDestroy() {
  // Cleared only while it still points here. If another scene object has registered itself in the
  // meantime, its handle must survive this one's end.
  if (mApp.get() == this) mApp = {};
}
