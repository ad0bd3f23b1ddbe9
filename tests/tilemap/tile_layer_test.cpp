// ctest-label: map
// Tile layers: the fill from the centre tile, recycling, zoom changes, neighbours,
// addresses and URLs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "support/map_rig.h"
#include "tilemap/gh.h"
#include "state/ma_map_fields.h"

using maprig::Rig;
using Tilvar::TL;

namespace {

constexpr int kX0 = 2130, kY0 = 1490;

// A view 2.5 tile edges wide and 1.5 tall at zoom 12, centred on the middle of
// column kX0 and on the line between rows kY0 and kY0 + 1: it holds the three
// columns kX0 - 1 .. kX0 + 1 of the two rows kY0, kY0 + 1, with a quarter tile to spare
// at every edge.
maprig::Options threeByTwo() {
  maprig::Options o;
  o.zoom = 12;
  o.lon = (kX0 + 0.5) / 4096.0 * 360.0 - 180.0;
  o.lat = Tilvar::GH::TileToWGS84(kX0, kY0 + 1, 12, false)[1];
  return o;
}

std::set<std::string> liveAddresses() {
  std::set<std::string> out;
  for (const auto& [a, t] : TL::tiles) out.insert(a);
  return out;
}

std::set<std::string> block(int z, int x0, int x1, int y0, int y1) {
  std::set<std::string> out;
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) out.insert(Tilvar::TileAddress(z, x, y));
  return out;
}

}  // namespace

TEST(TileLayer, FirstFillCoversTheViewOnce) {
  Rig rig(threeByTwo());
  Rig::frame();
  EXPECT_EQ(liveAddresses(), block(12, kX0 - 1, kX0 + 1, kY0, kY0 + 1));
  EXPECT_EQ(TL::qqq, 6);
  std::set<int> ids;
  for (const auto& [a, h] : TL::tiles) {
    Tilvar::Tile* t = h.get();
    ASSERT_TRUE(t);
    ids.insert(t->id);
    EXPECT_EQ(t->sceneObject().name(), a);
    EXPECT_EQ(Tilvar::TileAddress(t->iZoom, t->iX, t->iY), a);
    EXPECT_FALSE(t->renderer()->enabled());  // hidden until its image arrives
    EXPECT_TRUE(t->collider()->enabled());
    EXPECT_EQ(t->transform().parent(), &rig.layer->transform());
    // Corners: north-west and south-east, narrowed to float.
    Tilvar::GH::TileToWGS84(t->iX, t->iY, 12, true);
    EXPECT_EQ(t->ilon, static_cast<float>(Tilvar::GH::pp[0]));
    EXPECT_EQ(t->ilat, static_cast<float>(Tilvar::GH::pp[1]));
    EXPECT_EQ(t->oLon, static_cast<float>(Tilvar::GH::pm[0]));
    EXPECT_EQ(t->oLat, static_cast<float>(Tilvar::GH::pm[1]));
  }
  EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5}));
  std::vector<std::string> req = rig.layer->requested;
  std::sort(req.begin(), req.end());
  EXPECT_EQ(std::set<std::string>(req.begin(), req.end()).size(), req.size());  // each requested once
  EXPECT_EQ(req.size(), 6u);

  // Tiles meet edge to edge: neighbours stand one edge apart, to the float, even
  // though this first fill ran while the map object still stood thousands of units
  // away after the first centring.
  const float e = rig.map->RoundedHalfMapScale();
  Tilvar::Tile* a = TL::tiles.find(Tilvar::TileAddress(12, kX0, kY0));
  Tilvar::Tile* east = TL::tiles.find(Tilvar::TileAddress(12, kX0 + 1, kY0));
  Tilvar::Tile* south = TL::tiles.find(Tilvar::TileAddress(12, kX0, kY0 + 1));
  EXPECT_NEAR(east->transform().position().x - a->transform().position().x, e, 1e-6);
  EXPECT_NEAR(a->transform().position().z - south->transform().position().z, e, 1e-6);
  EXPECT_FLOAT_EQ(a->transform().lossyScale().x, e);
  // The centre lies on the line between the two rows, in the middle of column kX0.
  EXPECT_NEAR(a->transform().position().x, 0, 1e-5);
  EXPECT_NEAR(a->transform().position().z, e / 2, 1e-5);

  // A second refresh with nothing moved makes and asks for nothing.
  rig.layer->clearLog();
  rig.map->IsDirty(true);
  Rig::frame();
  EXPECT_TRUE(rig.layer->requested.empty());
  EXPECT_TRUE(rig.layer->cancelled.empty());
  EXPECT_EQ(TL::tiles.size(), 6u);
}

TEST(TileLayer, PanningOneColumnReusesTheRetiredTilesInOrder) {
  Rig rig(threeByTwo());
  Rig::frame();
  std::map<std::string, int> idOf;
  for (const auto& [a, h] : TL::tiles) idOf[a] = h->id;
  rig.layer->clearLog();

  const auto c = rig.map->CenterEPSG();
  rig.map->CenterEPSG({c[0] + rig.tileMetres(), c[1]});  // one column east
  Rig::frame();

  EXPECT_EQ(liveAddresses(), block(12, kX0, kX0 + 2, kY0, kY0 + 1));
  EXPECT_EQ(TL::qqq, 6);
  ASSERT_EQ(rig.layer->cancelled.size(), 2u);
  for (const auto& a : rig.layer->cancelled) EXPECT_TRUE(block(12, kX0 - 1, kX0 - 1, kY0, kY0 + 1).count(a)) << a;
  ASSERT_EQ(rig.layer->requestedIds.size(), 2u);
  // The new column takes the retired objects first-in-first-out.
  EXPECT_EQ(rig.layer->requestedIds[0], idOf[rig.layer->cancelled[0]]);
  EXPECT_EQ(rig.layer->requestedIds[1], idOf[rig.layer->cancelled[1]]);
  for (const auto& a : rig.layer->requested) {
    Tilvar::Tile* t = TL::tiles.find(a);
    EXPECT_FALSE(t->renderer()->enabled());
    EXPECT_FALSE(t->collider()->enabled());  // a recycled tile keeps its collider off
  }
  EXPECT_TRUE(TL::tileCache.empty());
  // Kept tiles moved with the map: column kX0 now stands one edge west of the centre.
  const float e = rig.map->RoundedHalfMapScale();
  EXPECT_NEAR(TL::tiles.find(Tilvar::TileAddress(12, kX0, kY0))->transform().position().x, -e, 1e-4);
  EXPECT_NEAR(TL::tiles.find(Tilvar::TileAddress(12, kX0 + 2, kY0))->transform().position().x, e, 1e-4);
  EXPECT_EQ(rig.map->transform().position(), plat::Vector3::zero());
}

TEST(TileLayer, ChangingTheTileZoomRetiresEveryTileOfTheOldZoom) {
  Rig rig(threeByTwo());
  Rig::frame();
  rig.layer->clearLog();
  rig.map->CurrentZoom(13);
  rig.map->Zoom(0);
  ASSERT_EQ(rig.map->RoundedZoom(), 13);
  Rig::frame();
  EXPECT_EQ(rig.layer->cancelled.size(), 6u);
  for (const auto& [a, h] : TL::tiles) EXPECT_TRUE(a.starts_with("13.")) << a;
  // The retired objects are used first, then new ones.
  ASSERT_GE(rig.layer->requestedIds.size(), 6u);
  std::set<int> firstSix(rig.layer->requestedIds.begin(), rig.layer->requestedIds.begin() + 6);
  EXPECT_EQ(firstSix, (std::set<int>{0, 1, 2, 3, 4, 5}));
  for (size_t i = 6; i < rig.layer->requestedIds.size(); ++i)
    EXPECT_EQ(rig.layer->requestedIds[i], static_cast<int>(i));
  EXPECT_EQ(TL::qqq, static_cast<int>(TL::tiles.size()));
}

TEST(TileLayer, ZoomOnePrefixDoesNotKeepZoomTwelve) {
  maprig::Options o = threeByTwo();
  Rig rig(o);
  Rig::frame();
  maMapMode::minz = 0;
  rig.map->minZoom = 0;
  rig.layer->minZoom = 0;
  rig.map->CurrentZoom(1);
  rig.map->Zoom(0);
  ASSERT_EQ(rig.map->RoundedZoom(), 1);
  Rig::frame();
  for (const auto& [a, h] : TL::tiles) EXPECT_TRUE(a.starts_with("1.")) << a;
  EXPECT_EQ(rig.layer->cancelled.size(), 6u);  // 12.x.y do not begin with "1."
}

TEST(TileLayer, NothingInViewMakesNothing) {
  maprig::Options o = threeByTwo();
  o.farClip = 0.5f;  // the ground lies beyond the far plane
  Rig rig(o);
  Rig::frame();
  EXPECT_TRUE(TL::tiles.empty());
  EXPECT_TRUE(rig.layer->requested.empty());
  EXPECT_EQ(TL::qqq, 0);
}

TEST(TileLayer, DroppingAllTilesStartsAfresh) {
  Rig rig(threeByTwo());
  Rig::frame();
  Tilvar::Tile* t = TL::tiles.find(Tilvar::TileAddress(12, kX0, kY0));
  auto tex = plat::makeAsset<plat::Texture2D>(256, 256);
  t->SetTexture(tex);
  EXPECT_TRUE(t->renderer()->enabled());
  EXPECT_TRUE(t->collider()->enabled());
  auto shared = plat::Material::resource("Map");
  EXPECT_NE(t->material, shared);  // its own copy of the tile material

  auto tileHandle = plat::handleOf(t);
  mh::cleanTiles();
  EXPECT_TRUE(TL::tiles.empty());
  EXPECT_TRUE(TL::tileCache.empty());
  EXPECT_EQ(TL::qqq, 0);
  EXPECT_FALSE(tileHandle);
  EXPECT_FALSE(tex);  // the shown image's texture is destroyed with it
  EXPECT_TRUE(shared);

  rig.layer->clearLog();
  rig.map->IsDirty(true);
  Rig::frame();
  EXPECT_EQ(TL::tiles.size(), 6u);
  std::set<int> ids(rig.layer->requestedIds.begin(), rig.layer->requestedIds.end());
  EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST(TileLayer, TilesPlacedDuringAPendingRecentringLandInPlace) {
  Rig rig(threeByTwo());
  Rig::frame();
  const float e = rig.map->RoundedHalfMapScale();
  const auto c = rig.map->CenterEPSG();
  // Half a column east and half a row south: the map object stands off the origin
  // until the refresh.
  rig.map->CenterEPSG({c[0] + rig.tileMetres() / 2, c[1] - rig.tileMetres() / 2});
  EXPECT_NE(rig.map->transform().position(), plat::Vector3::zero());
  Rig::frame();
  // The tile under the new centre: its middle is half an edge west and north.
  for (const auto& [a, h] : TL::tiles) {
    const plat::Vector3 p = h->transform().position();
    // Every tile middle sits on the grid of the new centre: x at k * e - e / 2,
    // z at k * e (the centre is now on a column line and in the middle of a row).
    const float fx = std::fabs(std::fmod(p.x + e / 2, e));
    const float fz = std::fabs(std::fmod(p.z, e));
    EXPECT_TRUE(fx < 1e-3f || e - fx < 1e-3f) << a << " x " << p.x;
    EXPECT_TRUE(fz < 1e-3f || e - fz < 1e-3f) << a << " z " << p.z;
  }
}

namespace {
struct NeighbourCase {
  int x, y;
  float ox, oz;
  int n;
  TL::NeighbourTileDirection dir;
  bool ok;
  int nx, ny;
  float nox, noz;
};
}  // namespace

TEST(TileLayer, Neighbours) {
  Rig rig;
  rig.map->roundedHalfMapScale = 0.5f;
  const NeighbourCase cases[] = {
      {5, 7, 1.0f, 2.0f, 16, TL::North, true, 5, 6, 1.0f, 2.5f},
      {5, 0, 1.0f, 2.0f, 16, TL::North, false, 0, 0, 0, 0},
      {5, 7, 1.0f, 2.0f, 16, TL::South, true, 5, 8, 1.0f, 1.5f},
      {5, 15, 1.0f, 2.0f, 16, TL::South, false, 0, 0, 0, 0},
      {5, 7, 1.0f, 2.0f, 16, TL::East, true, 6, 7, 1.5f, 2.0f},
      {15, 7, 1.0f, 2.0f, 16, TL::East, false, 0, 0, 0, 0},  // no wrap at the antimeridian
      {5, 7, 1.0f, 2.0f, 16, TL::West, true, 4, 7, 0.5f, 2.0f},
      {0, 7, 1.0f, 2.0f, 16, TL::West, false, 0, 0, 0, 0},
      {5, 7, 1.0f, 2.0f, 16, static_cast<TL::NeighbourTileDirection>(4), false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    int nx = -1, ny = -1;
    float nox = -1, noz = -1;
    const bool ok = rig.layer->GetNeighbourTile(c.x, c.y, c.ox, c.oz, c.n, c.n, c.dir, nx, ny, nox, noz);
    EXPECT_EQ(ok, c.ok) << c.x << "," << c.y << " dir " << c.dir;
    EXPECT_EQ(nx, c.nx);
    EXPECT_EQ(ny, c.ny);
    EXPECT_EQ(nox, c.nox);
    EXPECT_EQ(noz, c.noz);
  }
  int cx = 0, cy = 0;
  rig.layer->GetTileCountPerAxis(cx, cy);
  EXPECT_EQ(cx, 4096);
  EXPECT_EQ(cy, 4096);
}

TEST(TileLayer, Addresses) {
  EXPECT_EQ(Tilvar::TileAddress(12, 2048, 1400), "12.2048.1400");
  EXPECT_EQ(Tilvar::TileAddress(0, 0, 0), "0.0.0");
  EXPECT_EQ(Tilvar::TileAddress(18, 262143, -1), "18.262143.-1");
}

namespace {
struct UrlCase {
  const char* base;
  const char* params;
  const char* ext;
  const char* url;
};
}  // namespace

TEST(TileLayer, Urls) {
  Rig rig;
  Tilvar::OSM& osm = *rig.layer;
  const UrlCase cases[] = {
      {"http://localhost:8080/tiles/", nullptr, nullptr, "http://localhost:8080/tiles/12/2048/1400.png"},
      {"http://localhost:8080/tiles", nullptr, nullptr, "http://localhost:8080/tiles/12/2048/1400.png"},
      {"http://h/a\\b", nullptr, nullptr, "http://h/a/b/12/2048/1400.png"},
      {"http://h/", "{0}\\{1}\\{2}", nullptr, "http://h/12/2048/1400.png"},
      {"http://h/", "tile?z={0}&x={1}&y={2}", "", "http://h/tile?z=12&x=2048&y=1400"},
      {"http://h/", "{2}/{1}/{0}/{3}", ".jpg", "http://h/1400/2048/12/{3}.jpg"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(osm.BaseURL(c.base).ok());
    ASSERT_TRUE(osm.URLParametersFormat(c.params ? c.params : "{0}/{1}/{2}").ok());
    osm.TileImageExtension(c.ext ? c.ext : ".png");
    EXPECT_EQ(osm.GetTileURL(2048, 1400, 12), c.url) << c.base;
    EXPECT_TRUE(osm.baseURLChanged);
  }
  ASSERT_TRUE(osm.BaseURL("http://keep/").ok());
  auto s = osm.BaseURL("");
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.message, "value cannot be empty");
  EXPECT_EQ(osm.BaseURL(), "http://keep/");
  s = osm.BaseURL(nullptr);
  EXPECT_EQ(s.kind, Tilvar::Status::Kind::NullArgument);
  EXPECT_EQ(s.param, "value");
  EXPECT_EQ(osm.BaseURL(), "http://keep/");
  ASSERT_TRUE(osm.URLParametersFormat("{0}/{1}/{2}").ok());
  s = osm.URLParametersFormat("");
  EXPECT_EQ(s.kind, Tilvar::Status::Kind::InvalidArgument);
  EXPECT_EQ(s.message, "value cannot be empty");
  EXPECT_EQ(osm.URLParametersFormat(), "{0}/{1}/{2}");
  osm.TileImageExtension(nullptr);
  EXPECT_EQ(osm.TileImageExtension(), "");
}

TEST(TileLayer, NoMoreTileObjectsThanPoolSlots) {
  maprig::Options o;
  o.screenScale = 8;
  o.fieldOfView = 90;
  o.aspect = 1;  // a view 16 tile edges square: about 290 tiles
  Rig rig(o);
  EXPECT_EQ(TL::qqq, 150);
  EXPECT_EQ(TL::tiles.size(), 150u);
  std::set<int> ids;
  for (const auto& [a, h] : TL::tiles) ids.insert(h->id);
  EXPECT_EQ(ids.size(), 150u);
  EXPECT_EQ(*ids.rbegin(), 149);
  // The fill still reached every square in view.
  EXPECT_GT(rig.layer->visitedTiles.size(), 250u);
}

TEST(TileLayer, MapServerModeAsksForGetMapPicturesAndDestroysRetiredTiles) {
  maMapMode::isWMS = true;
  TL::tilIds.clear();
  {
    Rig rig(threeByTwo());
    Rig::frame();
    std::vector<int> slots = TL::tilIds;
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(TL::qqq, 0);  // slots come from the list, not the counter
    std::map<std::string, plat::Handle<Tilvar::Tile>> west;
    std::set<int> freed;
    for (const auto& a : block(12, kX0 - 1, kX0 - 1, kY0, kY0 + 1)) {
      west[a] = plat::handleOf(TL::tiles.find(a));
      freed.insert(west[a]->id);
    }
    rig.layer->clearLog();

    const auto c = rig.map->CenterEPSG();
    rig.map->CenterEPSG({c[0] + rig.tileMetres(), c[1]});  // one column east
    Rig::frame();
    EXPECT_EQ(liveAddresses(), block(12, kX0, kX0 + 2, kY0, kY0 + 1));
    for (const auto& [a, h] : west) EXPECT_FALSE(h) << a << " was kept";
    EXPECT_TRUE(TL::tileCache.empty());
    // The new column takes the slots the retired tiles freed.
    EXPECT_EQ(std::set<int>(rig.layer->requestedIds.begin(), rig.layer->requestedIds.end()), freed);
    EXPECT_EQ(TL::tilIds.size(), 6u);
    EXPECT_EQ(std::set<int>(TL::tilIds.begin(), TL::tilIds.end()).size(), 6u);

    // The request of a tile is a GetMap of its box.
    Tilvar::OSM& osm = *rig.layer;
    ASSERT_TRUE(osm.BaseURL("http://h/wms").ok());
    osm.Layers("base,roads");
    const std::string url = osm.GetTileURL(2048, 1400, 12);
    const std::string head =
        "http://h/wms?SERVICE=WMS&VERSION=1.1.1&REQUEST=GetMap&LAYERS=base,roads&STYLES=&SRS=EPSG:4326&BBOX=";
    ASSERT_EQ(url.substr(0, head.size()), head);
    const std::string tail = "&WIDTH=256&HEIGHT=256&FORMAT=image/png";
    ASSERT_GT(url.size(), head.size() + tail.size());
    EXPECT_EQ(url.substr(url.size() - tail.size()), tail);
    std::vector<double> box;
    std::string nums = url.substr(head.size(), url.size() - head.size() - tail.size());
    for (size_t p = 0; p != std::string::npos;) {
      const size_t q = nums.find(',', p);
      box.push_back(std::stod(nums.substr(p, q == std::string::npos ? q : q - p)));
      p = q == std::string::npos ? q : q + 1;
    }
    ASSERT_EQ(box.size(), 4u);
    EXPECT_EQ(box[0], 0.0);          // west edge of column 2048 of 4096
    EXPECT_EQ(box[2], 0.087890625);  // one column of 360 / 4096 degrees further east
    EXPECT_GT(box[3], box[1]);       // north above south
    const double north = Tilvar::GH::TileToWGS84(2048, 1400, 12, false)[1];
    EXPECT_DOUBLE_EQ(box[3], north);
    // In metres for another system, and "&" after a base URL with a query.
    osm.SRSName("EPSG:900913");
    ASSERT_TRUE(osm.BaseURL("http://h/wms?map=island").ok());
    const std::string metres = osm.GetTileURL(2048, 1400, 12);
    EXPECT_NE(metres.find("http://h/wms?map=island&SERVICE=WMS&"), std::string::npos);
    EXPECT_NE(metres.find("&SRS=EPSG:900913&BBOX=0,"), std::string::npos);
    EXPECT_NE(metres.find(",9783.939620"), std::string::npos);  // 2 pi R / 4096 m east
    // Outside the mode the same layer asks for slippy-map tiles.
    maMapMode::isWMS = false;
    EXPECT_EQ(osm.GetTileURL(2048, 1400, 12), "http://h/wms?map=island/12/2048/1400.png");
  }
  maMapMode::isWMS = false;
  TL::tilIds.clear();
}
