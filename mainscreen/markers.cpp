#include <charconv>
#include <cmath>
#include <fstream>

#include "mainscreen/ma.h"
#include "mainscreen/own_pin_file.h"
#include "platform/codec/numtext.h"
#include "platform/device/prefs.h"
#include "platform/engine/world.h"
#include "platform/render/layers.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "state/data_files.h"
#include "state/guide_store.h"
#include "state/menu_tree.h"
#include "tilemap/map.h"
#include "tilemap/marker.h"

namespace {

// Render queues of the map objects the markers create.
constexpr int kTypeQueueBase = 2200;  // + marker type index
constexpr int kTypeZeroQueue = 2400;
constexpr int kPinQueue = 2300;

// A copy of `original` on the marker layer whose material (its own copy) shows `tex`
// in render queue `queue`.
plat::SceneObject* markerCopy(const plat::SceneObject& original, const plat::Handle<plat::Texture2D>& tex, int queue) {
  plat::SceneObject* go = plat::SceneObject::copy(original);
  go->setLayer(plat::layers::nameToLayer("TransparentFX"));
  if (auto* r = go->getComponent<plat::Renderer>()) {
    plat::Handle<plat::Material> base = r->sharedMaterial();
    auto mat = base ? plat::makeAsset<plat::Material>(*base) : plat::makeAsset<plat::Material>();
    mat->setMainTexture(tex);
    mat->setRenderQueue(queue);
    r->setSharedMaterial(mat);
  }
  return go;
}

// Whole-field parses of the own-pins file: an int id, coordinates that are finite and
// on the globe.
bool parseId(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
bool parseDegrees(std::string_view s, float limit, float& out) {
  const auto v = plat::codec::parseFloat(s);
  if (!v || !std::isfinite(*v) || std::abs(*v) > limit) return false;
  out = *v;
  return true;
}

}  // namespace

bool ma::firstCutoff(int type, int realimportance) {
  bool cut = false;
  for (int r = 0; r < introMenuTree::fco && r < static_cast<int>(introMenuTree::filt.size()); ++r) {
    const auto& row = introMenuTree::filt[static_cast<size_t>(r)];
    if (row[1] != type || row[0] > 99) continue;
    cut = true;
    if (100 - row[0] < realimportance) cut = false;
  }
  return cut;
}

void ma::initFilt() {
  size_t r = 0;
  for (const auto& g : introMenuTree::ls)
    for (int t : g.ct) {
      // The rows were counted by the menu reader; a tree that grew since gets more.
      if (r >= introMenuTree::filt.size()) introMenuTree::filt.resize(r + 1);
      introMenuTree::filt[r] = {g.filc, t};
      ++r;
    }
  introMenuTree::fco = static_cast<int>(r);
}

void ma::applyFilt() {
  if (Tilvar::Map* m = map.get())
    for (const auto& h : m->markers) {
      Tilvar::Marker* mk = h.get();
      if (!mk) continue;
      mk->cutoff = false;
      for (int r = 0; r < introMenuTree::fco && r < static_cast<int>(introMenuTree::filt.size()); ++r) {
        const auto& row = introMenuTree::filt[static_cast<size_t>(r)];
        if (row[1] != mk->type || row[0] >= 100) continue;
        mk->cutoff = true;
        if (100 - row[0] < mk->realimportance) {
          mk->cutoff = false;
          break;
        }
      }
    }
  lsx.assign(introMenuTree::ls.size(), 0);
  for (size_t g = 0; g < introMenuTree::ls.size(); ++g) lsx[g] = introMenuTree::ls[g].filc;
}

void ma::createMarkers() {
  Tilvar::Map* m = map.get();
  if (!m || !markerObj) return;
  auto& mo = introMenuTree::mo;
  // 1.
  Mhash.clear();
  for (auto& b : slch) b.mk.clear();
  // 2. One template per marker type.
  for (auto& t : mo) {
    plat::SceneObject* go = markerCopy(*markerObj, t.tex, kTypeQueueBase + t.uid);
    t.go = go->handle();
  }
  if (!mo.empty() && mo[0].go)
    if (auto* r = mo[0].go->getComponent<plat::Renderer>()) r->sharedMaterial()->setRenderQueue(kTypeZeroQueue);
  // 3., 4. The guide's points.
  cm.clear();
  int k = -1;
  auto& records = introGuideStore::markers;
  for (size_t i = 0; i < records.size(); ++i) {
    auto& p = records[i];
    // Every point's favourite is read, also of a point that gets no marker (its type
    // missing from the menu): the quit step writes the favourites back from these,
    // and must keep the ones the user could not see.
    if (plat::Prefs::hasKey("f" + std::to_string(p.uid))) p.heart = true;
    const int key = p.type == 0 ? 50 : p.type;
    auto it = introMenuTree::mhash1.find(key);
    if (p.enable && it != introMenuTree::mhash1.end() && it->second >= 0 &&
        it->second < static_cast<int>(mo.size()) && mo[static_cast<size_t>(it->second)].go) {
      plat::SceneObject* go = plat::SceneObject::copy(*mo[static_cast<size_t>(it->second)].go);
      Tilvar::Marker* mk = m->CreateMarker<Tilvar::Marker>(p.name, {p.lon, p.lat}, go);
      mk->id = static_cast<int>(i);
      mk->uid = p.uid;
      mk->range = p.importance;
      mk->type = p.type;
      mk->extraType = p.extraType;
      mk->stars = p.stars;
      mk->district = p.district;
      mk->prefecture = p.prefecture;
      mk->province = p.province;
      mk->cheap = p.cheap;
      mk->radius = p.radius;
      mk->isroute = p.isroute;
      mk->enable = p.enable;
      mk->featured = p.featured;
      mk->top100 = p.top100;
      const auto& res = p.reserved;
      if (res.size() > 2) mk->comments = static_cast<uint16_t>(res[1] | res[2] << 8);
      if (res.size() > 4) mk->likes = static_cast<uint16_t>(res[3] | res[4] << 8);
      if (res.size() > 8)
        mk->views = static_cast<int>(uint32_t(res[5]) | uint32_t(res[6]) << 8 | uint32_t(res[7]) << 16 |
                                     uint32_t(res[8]) << 24);
      if (res.size() > 9) {
        mk->combineWith = res[9];
        if (p.featured && mk->combineWith == 0) mk->combineWith = 1;
      }
      if (res.size() > 10 && res[10] == 0) mk->ratingsOn = false;
      mk->realimportance = p.realImportance;
      if (p.hasAnyGuide) mk->hasAnyGuide = true;
      ++k;
      Mhash.emplace(p.uid, k);  // a uid seen before keeps its first entry
      mk->cutoff = firstCutoff(mk->type, mk->realimportance);
      setSlice(mk);
    }
    p.id = static_cast<int>(i);
  }
  // 5. The two auxiliary markers.
  auto aux = [&](const std::string& name) -> plat::Handle<Tilvar::Marker> {
    if (!markerObj2) return {};
    // They keep the queue of their template's material.
    const auto* r2 = markerObj2->getComponent<plat::Renderer>();
    const int queue = r2 && r2->sharedMaterial() ? r2->sharedMaterial()->renderQueue() : kTypeQueueBase;
    plat::SceneObject* go = markerCopy(*markerObj2, custom, queue);
    Tilvar::Marker* mk = m->CreateMarker<Tilvar::Marker>(name, {0, 0}, go);
    mk->type = 255;
    mk->range = 0;
    mk->scale = 0.5f;
    mk->isroute = false;
    mk->cd = true;
    go->setActive(false);
    return plat::handleOf(mk);
  };
  dmak = aux("DTH");
  drmk = aux("dm");
  // 6. Own pins.
  std::ifstream in(mg::pinsFile(), std::ios::binary);
  for (std::string line; in && std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (const auto pin = mg::parsePinLine(line)) mg::createPinMarker(*this, pin->id, pin->name, pin->lon, pin->lat);
  }
  // 7. The type templates go.
  for (auto& t : mo) {
    if (t.go) plat::World::destroyImmediate(t.go.get());
    t.go = {};
  }
  // 8. Every band starts off; the band-visibility pass shows the bands in view.
  for (auto& b : gr) SetActiveRecursively(b.slo.get(), false);
  // The name search prepares the names it compares now rather than at the first search.
  if (up.prepareNames) up.prepareNames();
}

std::string mg::pinsFile() { return introDataFiles::customPath + "custom"; }

std::optional<mg::PinLine> mg::parsePinLine(std::string_view line) {
  std::vector<std::string_view> f;
  for (size_t from = 0;;) {
    const size_t bar = line.find('|', from);
    f.emplace_back(line.data() + from, (bar == std::string_view::npos ? line.size() : bar) - from);
    if (bar == std::string_view::npos) break;
    from = bar + 1;
  }
  PinLine p;
  if (f.size() < 5 || !parseId(f[0], p.id) || !parseDegrees(f[3], 180, p.lon) || !parseDegrees(f[4], 90, p.lat))
    return std::nullopt;
  p.name = f[1];
  p.description = f[2];
  return p;
}

Tilvar::Marker* mg::createPinMarker(ma& app, int id, const std::string& name, float lon, float lat) {
  Tilvar::Map* m = app.map.get();
  if (!m || !app.markerObj) return nullptr;
  const plat::Handle<plat::Texture2D> pinIcon =
      introMenuTree::mo.empty() ? plat::Handle<plat::Texture2D>() : introMenuTree::mo[0].tex;
  plat::SceneObject* go = markerCopy(*app.markerObj, pinIcon, kPinQueue);
  Tilvar::Marker* mk = m->CreateMarker<Tilvar::Marker>(name, {lon, lat}, go);
  mk->id = id;
  mk->range = 2;
  mk->type = 0;
  mk->realimportance = 50;
  mk->custom = true;
  mk->on = true;
  // Pins get their cut-off at creation like the guide's points (a type-0 row).
  mk->cutoff = ma::firstCutoff(mk->type, mk->realimportance);
  ma::setSlice(mk);
  return mk;
}
