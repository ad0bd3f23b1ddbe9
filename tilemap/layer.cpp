/*
 * Keeps the view covered with square map tiles. A refresh enters through UpdateContent, which
 * first retires tiles that left the view or the zoom, then floods outward from the centre tile,
 * moving one hidden template object along as the probe for the frustum test. The concrete layer
 * supplies the grid geometry and the URLs, and the download queue receives a URL together with the
 * tile it is for. The registry, the recycling queue and the slot numbers are static, so all tile
 * layers share them. Clean-up has to precede the fill, because the objects it retires are the ones
 * the fill reuses.
 */
#include "tilemap/layer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/codec/numtext.h"
#include "platform/engine/world.h"
#include "tilemap/gh.h"
#include "tilemap/map.h"
#include "tilemap/tdl.h"
#include "tilemap/tile_pool.h"
#include "state/ma_map_fields.h"

namespace Tilvar {

// ---- TileRegistry ----

Tile* TileRegistry::find(const std::string& address) const {
  // Null for an unknown address, otherwise whatever the stored handle yields; contains() is the
  // test for mere registration.
  auto it = index_.find(address);
  return it == index_.end() ? nullptr : entries_[it->second].second.get();
}

// A known address keeps its place in the order and only gets the new handle, so the positions in
// index_ stay valid.
void TileRegistry::add(const std::string& address, const plat::Handle<Tile>& tile) {
  auto it = index_.find(address);
  if (it != index_.end()) {
    entries_[it->second].second = tile;
    return;
  }
  index_.emplace(address, entries_.size());
  entries_.emplace_back(address, tile);
}

// Erasing shifts the later entries down by one, so their stored positions are rewritten: removing
// position 1 of 4 turns 2 into 1 and 3 into 2. It also invalidates iterators, so no caller may
// remove while walking the registry.
void TileRegistry::remove(const std::string& address) {
  auto it = index_.find(address);
  if (it == index_.end()) return;
  const size_t i = it->second;
  index_.erase(it);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
  for (size_t k = i; k < entries_.size(); ++k) index_[entries_[k].first] = k;
}

void TileRegistry::clear() {
  entries_.clear();
  index_.clear();
}

// ---- TL ----

namespace {

// Splits "z.x.y" into its three numbers; false when the text is not an address.
bool parseAddress(const std::string& a, int& z, int& x, int& y) {
  // "12.2200.1343" gives z 12, x 2200, y 1343. "12.2200" fails at the missing second dot and
  // "12.2200.1343a" at the final end check. After a failure the outputs may be partly written.
  const char* p = a.data();
  const char* end = p + a.size();
  int* out[3] = {&z, &x, &y};
  for (int i = 0; i < 3; ++i) {
    auto r = std::from_chars(p, end, *out[i]);
    if (r.ec != std::errc()) return false;
    p = r.ptr;
    if (i < 2) {
      if (p == end || *p != '.') return false;
      ++p;
    }
  }
  return p == end;
}

void setShown(Tile& t, bool renderer, bool collider) {
  if (auto* r = t.renderer()) r->setEnabled(renderer);
  if (auto* c = t.collider()) c->setEnabled(collider);
}

}  // namespace

void TL::awake() {
  // The first layer to wake builds the template and later ones share it; each adds to the use
  // count, which onDestroy takes down again.
  if (!tileTemplate) {
    Tile* t = Tile::CreateTileTemplate("TT");
    plat::SceneObject& go = t->sceneObject();
    go.keepAcrossScenes();
    if (auto* r = t->renderer()) r->setEnabled(false);
    go.setLayer(plat::layers::nameToLayer("hide"));
    tileTemplate = plat::handleOf(t);
  }
  ++tileTemplateUseCount;
  // Without a camera on that object cam stays unset, and UpdateContent then only notes that a
  // refresh is due.
  if (plat::SceneObject* c2 = plat::SceneObject::find("cam2"))
    if (auto* c = c2->getComponent<plat::Camera>()) cam = plat::handleOf(c);
}

void TL::start() { prepare(); }

void TL::prepare() {
  // Both start() and UpdateContent come through here, so a refresh that arrives before start()
  // still finds the template sized.
  if (prepared_) return;
  prepared_ = true;
  qqq = 0;
  if (Map) fitTemplate(Map->RoundedHalfMapScale());
}

void TL::fitTemplate(float e) {
  if (!tileTemplate) return;
  plat::Transform& t = tileTemplate->transform();
  // The template's scale is the tile edge, the same length GetNeighbourTile steps by. It must
  // match the rounded zoom before a fill, as the template's bounds decide which squares count as
  // visible.
  if (t.localScale().x != e) t.setLocalScale({e, 1, e});
}

// The template goes with the last layer that uses it; the count is held at zero so that it cannot
// turn negative.
void TL::onDestroy() {
  --tileTemplateUseCount;
  if (tileTemplateUseCount <= 0) {
    tileTemplateUseCount = 0;
    if (tileTemplate) plat::World::destroyImmediate(&tileTemplate->sceneObject());
    tileTemplate.reset();
  }
}

void TL::UpdateContent() {
  prepare();
  Tilvar::Map* map = Map.get();
  if (!map) return;
  // The rounded zoom may have changed since the last refresh, so the probe is resized before it is
  // used.
  fitTemplate(map->RoundedHalfMapScale());
  if (cam && isReadyToBeQueried) {
    // One set of planes serves both steps, so clean-up and fill judge visibility by the same view.
    const FrustumPlanes planes = cam->frustumPlanes();
    CleanUpTiles(planes, map->RoundedZoom());
    // A centre address left over from the previous fill would stop the flood at its first tile.
    visitedTiles.clear();
    placedThisFill_.clear();
    UpdateTiles(planes);
  } else {
    needsToBeUpdatedWhenReady = true;
  }
  // Tiles kept from before follow the pending re-centring: the map puts its object
  // back at the origin right after this, which moves them back by the same offset.
  // Tiles placed by this fill already stand where they belong once it has.
  const plat::Vector3 p = map->transform().position();
  // With the map at x = 5, a kept tile at x = 100 is put at 105 and comes back to 100 when the map
  // returns to the origin.
  if (p != plat::Vector3::zero()) {
    for (const auto& [address, h] : tiles) {
      Tile* t = h.get();
      if (t && std::find(placedThisFill_.begin(), placedThisFill_.end(), t) == placedThisFill_.end())
        t->transform().setPosition(t->transform().position() + p);
    }
  }
  // These are raw pointers, so none is held beyond the fill that placed the tiles.
  placedThisFill_.clear();
}

// Works in two passes, since removing from the registry would break the walk over it: the first
// hides and notes the tiles to go, the second unregisters and recycles them.
void TL::CleanUpTiles(const FrustumPlanes& planes, int z) {
  // The dot keeps zoom 1 from matching "12.0.0".
  const std::string prefix = std::to_string(z) + ".";
  std::vector<std::string> noted;
  for (const auto& [address, h] : tiles) {
    Tile* t = h.get();
    bool stays = false;
    if (t) {
      plat::BoxCollider* c = t->collider();
      stays = c && plat::testPlanesAABB(planes, c->bounds()) && address.starts_with(prefix);
    }
    if (stays) continue;
    int tz = 0, tx = 0, ty = 0;
    // The address runs z, x, y while the request calls take x, y, z.
    if (parseAddress(address, tz, tx, ty)) CancelTileRequest(tx, ty, tz);
    noted.push_back(address);
    if (t) setShown(*t, false, false);
  }
  for (const std::string& a : noted) {
    // The object has to be looked up before its address is removed. An entry whose object is gone
    // is just dropped.
    Tile* t = tiles.find(a);
    tiles.remove(a);
    if (!t) continue;
    if (maMapMode::isWMS) {
      // The map-server mode does not recycle: the object goes and frees its slot.
      std::erase(tilIds, t->id);
      plat::World::destroyImmediate(&t->sceneObject());
    } else {
      tileCache.push_back(plat::handleOf(t));
    }
  }
}

void TL::UpdateTiles(const FrustumPlanes& planes) {
  int nx = 0, ny = 0, x = 0, y = 0;
  float ox = 0, oz = 0;
  GetTileCountPerAxis(nx, ny);
  GetCenterTile(nx, ny, x, y, ox, oz);
  GrowTiles(planes, x, y, nx, ny, ox, oz);
}

Tile* TL::takeTileObject(plat::Vector3 position, float e) {
  // Takes the longest retired tile first and discards handles whose object no longer exists.
  while (!maMapMode::isWMS && !tileCache.empty()) {
    Tile* tile = tileCache.front().get();
    tileCache.pop_front();
    if (!tile) continue;
    // A retired tile keeps its pool slot; its renderer and collider stay off.
    tile->transform().setPosition(position);
    // The tile may have been retired at another zoom, so its edge length is set anew.
    tile->transform().setLocalScale({e, 1, e});
    return tile;
  }
  // The map-server mode takes the lowest slot not in use.
  int slot = qqq;
  // With slots 0, 1 and 3 in use this finds 2. Outside this mode the slots are simply counted up,
  // because recycled tiles keep theirs.
  if (maMapMode::isWMS) {
    slot = 0;
    while (slot < kTilePoolSize && std::find(tilIds.begin(), tilIds.end(), slot) != tilIds.end()) ++slot;
  }
  // Every pool slot has its tile object: the square stays empty (the fill goes on).
  if (slot >= kTilePoolSize) return nullptr;
  Tile* tpl = tileTemplate.get();
  plat::SceneObject* go = plat::SceneObject::copy(tpl->sceneObject());
  go->transform().setParent(&transform(), true);
  // The template sits on the "hide" layer, so the copy is given the map's own.
  go->setLayer(maMapMode::msk);
  Tile* tile = go->getComponent<Tile>();
  tile->id = slot;
  if (maMapMode::isWMS)
    tilIds.push_back(slot);
  else
    ++qqq;
  // The collider is on so that the next clean-up can test its bounds; the renderer is off, so the
  // new tile shows nothing yet.
  setShown(*tile, false, true);
  return tile;
}

void TL::GrowTiles(const FrustumPlanes& planes, int tileX, int tileY, int tileCountOnX, int tileCountOnY,
                   float offsetX, float offsetZ) {
  Tile* tpl = tileTemplate.get();
  Tilvar::Map* map = Map.get();
  if (!tpl || !map) return;
  plat::Transform& tt = tpl->transform();
  // Moves the probe to this square at its own height; a new tile is copied from it there.
  tt.setPosition({offsetX, tt.position().y, offsetZ});
  plat::BoxCollider* tc = tpl->collider();
  // A square out of view ends this branch. It is not noted as visited, which costs only another
  // test when a neighbour reaches it again.
  if (!tc || !plat::testPlanesAABB(planes, tc->bounds())) return;

  const int z = map->RoundedZoom();
  const std::string a = TileAddress(z, tileX, tileY);
  // A tile that is already registered is left as it is, yet the flood still passes through it to
  // its neighbours.
  if (!tiles.contains(a)) {
    if (Tile* tile = takeTileObject(tt.position(), map->RoundedHalfMapScale())) {
      // Its place for the new centre, set in the layer's own frame: a fill that runs
      // while the map object still stands far off (the first centring moves it by
      // thousands of units) would otherwise round the tile by that far-off
      // position's float steps and leave seams between neighbours.
      const plat::Vector3 lp = transform().localPosition();
      tile->transform().setLocalPosition({offsetX - lp.x, tt.position().y - lp.y, offsetZ - lp.z});
      placedThisFill_.push_back(tile);
      tile->sceneObject().setName(a);
      tiles.add(a, plat::handleOf(tile));
      // The two corners come back in the shared GH::pp and GH::pm. They are copied before
      // RequestTile, since building a GetMap URL there overwrites both.
      GH::TileToWGS84(tileX, tileY, z, true);
      tile->ilon = static_cast<float>(GH::pp[0]);
      tile->ilat = static_cast<float>(GH::pp[1]);
      tile->oLon = static_cast<float>(GH::pm[0]);
      tile->oLat = static_cast<float>(GH::pm[1]);
      tile->iX = tileX;
      tile->iY = tileY;
      tile->iZoom = z;
      // Requested last, when the tile is registered and carries its address and corners.
      RequestTile(tileX, tileY, z, tile);
    }
  }

  tileAddressLookedFor = a;
  // This ends the recursion: neighbours lead back to each other, and the second arrival at an
  // address stops here.
  if (std::find(visitedTiles.begin(), visitedTiles.end(), tileAddressLookedFor) != visitedTiles.end()) return;
  visitedTiles.push_back(a);

  // Depth first: a whole run to the south is followed before the first step north, east or west.
  for (NeighbourTileDirection dir : {South, North, East, West}) {
    int nx = 0, ny = 0;
    float nox = 0, noz = 0;
    if (GetNeighbourTile(tileX, tileY, offsetX, offsetZ, tileCountOnX, tileCountOnY, dir, nx, ny, nox, noz))
      GrowTiles(planes, nx, ny, tileCountOnX, tileCountOnY, nox, noz);
  }
}

// ---- WTL ----

Status WTL::BaseURL(std::string_view value) {
  // Accepts an empty text, which the override in OSM refuses.
  baseURL = value;
  return Status::Ok();
}

void WTL::RequestTile(int tileX, int tileY, int roundedZoom, Tile* tile) {
  // The URL is what ties a request to its cancellation, so a tile must give the same URL in both
  // calls.
  TDL::Instance()->Get(GetTileURL(tileX, tileY, roundedZoom), tile);
}

void WTL::CancelTileRequest(int tileX, int tileY, int roundedZoom) {
  TDL::Instance()->Cancel(GetTileURL(tileX, tileY, roundedZoom));
}

// ---- OSM ----

OSM::OSM() { isReadyToBeQueried = true; }

void OSM::awake() {
  TL::awake();
  // Map::registerLayer writes these two fields as well; whichever runs last decides.
  minZoom = maMapMode::minz;
  maxZoom = maMapMode::maxz;
}

Status OSM::BaseURL(std::string_view value) {
  // A refused value leaves the previous base URL and the changed flag untouched.
  if (value.empty()) return Status::Error("value cannot be empty");
  baseURLChanged = true;
  baseURL = value;
  return Status::Ok();
}

Status OSM::URLParametersFormat(std::string_view value) {
  if (value.empty()) return Status::Invalid("value", "value cannot be empty");
  urlParametersFormat = value;
  return Status::Ok();
}

void OSM::GetTileCountPerAxis(int& tileCountOnX, int& tileCountOnY) {
  const int z = Map ? Map->RoundedZoom() : 0;
  // The grid doubles with each zoom level: 8 by 8 tiles at zoom 3, a single tile at zoom 0 or
  // without a map.
  const int n = static_cast<int>(std::pow(2.0f, static_cast<float>(z)));
  tileCountOnX = n;
  tileCountOnY = n;
}

void OSM::GetCenterTile(int, int, int& tileX, int& tileY, float& offsetX, float& offsetZ) {
  tileX = tileY = 0;
  offsetX = offsetZ = 0;
  Tilvar::Map* map = Map.get();
  if (!map) return;
  const int z = map->RoundedZoom();
  const float e = map->RoundedHalfMapScale();
  const auto& c = map->CenterWGS84();
  const auto t = GH::WGS84ToTile(c[0], c[1], z);
  tileX = t[0];
  tileY = t[1];
  const auto& nw = GH::TileToWGS84(tileX, tileY, z, false);
  const auto w = map->WGS84ToEPSGTransform().Transform({nw[0], nw[1]});
  const float s = map->RoundedScaleMultiplier();
  const auto& ce = map->CenterEPSG();
  // The map centre lies at the origin and a tile is placed by its middle. With an edge of 10 and
  // the centre 2 units east of the tile's west edge, x is 5 - 2 = 3 and the tile spans -2 to 8.
  // With the centre 4 units south of the north edge, z is -5 + 4 = -1 and the tile spans -6 to 4.
  offsetX = e * 0.5f - s * static_cast<float>(ce[0] - w[0]);
  offsetZ = e * (-0.5f) - s * static_cast<float>(ce[1] - w[1]);
}

bool OSM::GetNeighbourTile(int tileX, int tileY, float offsetX, float offsetZ, int tileCountOnX, int tileCountOnY,
                           NeighbourTileDirection dir, int& nTileX, int& nTileY, float& nOffsetX,
                           float& nOffsetZ) {
  // Tile rows count southward while z grows northward, so North means y - 1 and z + e. The grid
  // does not wrap: with 8 columns, column 7 has no eastern neighbour and column 0 no western one.
  // When there is none, the outputs stay zero.
  nTileX = nTileY = 0;
  nOffsetX = nOffsetZ = 0;
  const float e = Map ? Map->RoundedHalfMapScale() : 0.0f;
  switch (dir) {
    case North:
      if (tileY - 1 < 0) return false;
      nTileX = tileX, nTileY = tileY - 1, nOffsetX = offsetX, nOffsetZ = offsetZ + e;
      return true;
    case South:
      if (tileY + 1 >= tileCountOnY) return false;
      nTileX = tileX, nTileY = tileY + 1, nOffsetX = offsetX, nOffsetZ = offsetZ - e;
      return true;
    case East:
      if (tileX + 1 >= tileCountOnX) return false;
      nTileX = tileX + 1, nTileY = tileY, nOffsetX = offsetX + e, nOffsetZ = offsetZ;
      return true;
    case West:
      if (tileX - 1 < 0) return false;
      nTileX = tileX - 1, nTileY = tileY, nOffsetX = offsetX - e, nOffsetZ = offsetZ;
      return true;
  }
  return false;
}

std::string OSM::GetMapURL(int tileX, int tileY, int roundedZoom) const {
  GH::TileToWGS84(tileX, tileY, roundedZoom, true);
  // Copies, because the shared corners change with the next conversion.
  std::array<double, 2> nw = GH::pp, se = GH::pm;
  // Any other name gets the same projected metres; srsName itself does not choose the projection.
  if (srsName != "EPSG:4326" && Map) {
    nw = Map->WGS84ToEPSGTransform().Transform(nw);
    se = Map->WGS84ToEPSGTransform().Transform(se);
  }
  using plat::codec::formatDouble;
  std::string url = baseURL;
  url += url.find('?') == std::string::npos ? '?' : '&';
  // The box mixes both corners: west and north come from nw, south and east from se.
  url += "SERVICE=WMS&VERSION=1.1.1&REQUEST=GetMap&LAYERS=" + layers + "&STYLES=&SRS=" + srsName + "&BBOX=" +
         formatDouble(nw[0]) + "," + formatDouble(se[1]) + "," + formatDouble(se[0]) + "," + formatDouble(nw[1]) +
         "&WIDTH=256&HEIGHT=256&FORMAT=" + format;
  return url;
}

std::string OSM::GetTileURL(int tileX, int tileY, int roundedZoom) {
  if (maMapMode::isWMS) return GetMapURL(tileX, tileY, roundedZoom);
  std::string pattern = baseURL;
  // Zoom 3, x 4, y 2 on "base" gives "base/3/4/2.png" with the default format and extension.
  if (!pattern.empty() && pattern.back() != '/') pattern += '/';
  pattern += urlParametersFormat;
  // Runs before the extension is added, so it reaches the base and the format only.
  std::replace(pattern.begin(), pattern.end(), '\\', '/');
  pattern += tileImageExtension;
  // {0} zoom, {1} x, {2} y; any other text stays as it is.
  std::string out;
  out.reserve(pattern.size() + 16);
  const int values[3] = {roundedZoom, tileX, tileY};
  for (size_t i = 0; i < pattern.size(); ++i) {
    // A placeholder needs three characters, so a brace near the end of the text is copied like any
    // other. "{3}" is copied as well.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
        pattern[i + 1] <= '2') {
      out += std::to_string(values[pattern[i + 1] - '0']);
      // Together with the loop's own step this passes the whole placeholder.
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace Tilvar

namespace mh {

void cleanTiles() {
  using Tilvar::TL;
  // Downloads are stopped before the tiles they were meant for are destroyed.
  Tilvar::TDL::Instance()->killall();
  Tilvar::TDL::tilesToLoad.clear();
  Tilvar::TDL::tilesLoading.clear();
  auto drop = [](Tilvar::Tile* t) {
    if (!t) return;
    // Only a tile that showed an image owns its material; the shared tile
    // material's texture is never destroyed here.
    if (auto* r = t->renderer(); r && r->hasOwnMaterial() && r->sharedMaterial())
      plat::Object::destroyAsset(r->sharedMaterial()->mainTexture().get());
    plat::World::destroyImmediate(&t->sceneObject());
  };
  // Live and retired tiles are both destroyed before the lists are emptied; the template is in
  // neither and survives.
  for (const auto& [address, h] : TL::tiles) drop(h.get());
  for (const auto& h : TL::tileCache) drop(h.get());
  TL::tiles.clear();
  TL::tileCache.clear();
  TL::tilIds.clear();
  // No tile object holds a slot any more, so numbering starts over.
  TL::qqq = 0;
}

}  // namespace mh
