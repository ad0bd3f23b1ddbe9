// Map layers. Layer is the abstract layer; TL the tile layer (the fill from the
// centre tile, the clean-up and the class-wide tile registry); WTL the web tile
// layer (images by URL through the tile download queue); OSM the slippy-map layer
// (zoom/x/y.png under a base URL), the one layer the app makes.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/geometry.h"
#include "tilemap/status.h"
#include "tilemap/tile.h"

namespace Tilvar {

class Map;

class Layer : public plat::Component {
 public:
  plat::Handle<Tilvar::Map> Map;  // set by Map::CreateLayer
  float minZoom = 0;              // lowest zoom at which the map refreshes the layer
  float maxZoom = 0;

  float MinZoom() const { return minZoom; }
  void MinZoom(float v) { minZoom = v; }
  float MaxZoom() const { return maxZoom; }
  void MaxZoom(float v) { maxZoom = v; }

  virtual void UpdateContent() = 0;
};

// The live tiles by address, in the order they were added.
class TileRegistry {
 public:
  using Entry = std::pair<std::string, plat::Handle<Tile>>;
  Tile* find(const std::string& address) const;
  bool contains(const std::string& address) const { return index_.count(address) != 0; }
  void add(const std::string& address, const plat::Handle<Tile>& tile);
  void remove(const std::string& address);
  void clear();
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
};

using plat::FrustumPlanes;

class TL : public Layer {
 public:
  enum NeighbourTileDirection : int { North = 0, South = 1, East = 2, West = 3 };

  std::vector<std::string> visitedTiles;
  bool isReadyToBeQueried = false;
  bool needsToBeUpdatedWhenReady = false;
  plat::Handle<plat::Camera> cam;  // the frustum camera of the object "cam2"

  // Class-wide: one set for all tile layers; it outlives the main scene.
  static inline plat::Handle<Tile> tileTemplate;
  static inline int tileTemplateUseCount = 0;
  static inline TileRegistry tiles;
  static inline std::deque<plat::Handle<Tile>> tileCache;  // retired, oldest first
  static inline std::string tileAddressLookedFor;
  static inline std::vector<int> tilIds;  // pool slots in use (map-server mode)
  static inline int qqq = 0;  // the pool slot of the next new tile object

  // Retires the tiles that left the view or belong to another zoom, then fills the
  // view from the centre tile outward.
  void UpdateContent() override;

  virtual void GetTileCountPerAxis(int& tileCountOnX, int& tileCountOnY) = 0;
  virtual void GetCenterTile(int tileCountOnX, int tileCountOnY, int& tileX, int& tileY, float& offsetX,
                             float& offsetZ) = 0;
  virtual bool GetNeighbourTile(int tileX, int tileY, float offsetX, float offsetZ, int tileCountOnX,
                                int tileCountOnY, NeighbourTileDirection dir, int& nTileX, int& nTileY,
                                float& nOffsetX, float& nOffsetZ) = 0;
  virtual void RequestTile(int tileX, int tileY, int roundedZoom, Tile* tile) = 0;
  virtual void CancelTileRequest(int tileX, int tileY, int roundedZoom) = 0;

  void awake() override;
  void start() override;
  void onDestroy() override;

 protected:
  void CleanUpTiles(const FrustumPlanes& planes, int z);
  void UpdateTiles(const FrustumPlanes& planes);
  void GrowTiles(const FrustumPlanes& planes, int tileX, int tileY, int tileCountOnX, int tileCountOnY,
                 float offsetX, float offsetZ);

 private:
  void prepare();
  void fitTemplate(float e);
  // A retired tile object moved to `position`, else a new copy of the template (which
  // stands at `position`); nullptr once every pool slot has its object.
  Tile* takeTileObject(plat::Vector3 position, float e);
  bool prepared_ = false;
  std::vector<Tile*> placedThisFill_;  // tiles placed by the running fill
};

class WTL : public TL {
 public:
  const std::string& BaseURL() const { return baseURL; }
  Status BaseURL(std::nullptr_t) { return Status::Null("value"); }
  virtual Status BaseURL(std::string_view value);

  void RequestTile(int tileX, int tileY, int roundedZoom, Tile* tile) override;
  void CancelTileRequest(int tileX, int tileY, int roundedZoom) override;
  virtual std::string GetTileURL(int tileX, int tileY, int roundedZoom) = 0;

 protected:
  std::string baseURL;
};

class OSM : public WTL {
 public:
  OSM();

  using WTL::BaseURL;
  Status BaseURL(std::string_view value) override;
  const std::string& URLParametersFormat() const { return urlParametersFormat; }
  Status URLParametersFormat(std::nullptr_t) { return Status::Null("value"); }
  Status URLParametersFormat(std::string_view value);
  const std::string& TileImageExtension() const { return tileImageExtension; }
  void TileImageExtension(std::nullptr_t) { tileImageExtension.clear(); }
  void TileImageExtension(std::string_view value) { tileImageExtension = value; }

  void GetTileCountPerAxis(int& tileCountOnX, int& tileCountOnY) override;
  void GetCenterTile(int tileCountOnX, int tileCountOnY, int& tileX, int& tileY, float& offsetX,
                     float& offsetZ) override;
  bool GetNeighbourTile(int tileX, int tileY, float offsetX, float offsetZ, int tileCountOnX, int tileCountOnY,
                        NeighbourTileDirection dir, int& nTileX, int& nTileY, float& nOffsetX,
                        float& nOffsetZ) override;
  // The slippy-map URL; in the map-server mode the GetMap request.
  std::string GetTileURL(int tileX, int tileY, int roundedZoom) override;

  void awake() override;

  // Map-server mode (ma::isWMS, which the app never sets): each tile is asked of an
  // OGC WMS 1.1.1 server as a GetMap picture of its box (see GetMapURL), tiles take
  // the free pool slots listed in TL::tilIds and retired tiles are destroyed instead
  // of being recycled; the pictures are kept in the tile-cache folder (see TDL).
  const std::string& Layers() const { return layers; }
  void Layers(std::string_view v) { layers = v; }
  const std::string& SRSName() const { return srsName; }
  void SRSName(std::string_view v) { srsName = v; }
  const std::string& Format() const { return format; }
  void Format(std::string_view v) { format = v; }
  // The GetMap request of tile (x, y) at zoom z: the base URL, "?" (or "&" when it
  // already holds a query), then SERVICE=WMS&VERSION=1.1.1&REQUEST=GetMap&LAYERS=
  // layers&STYLES=&SRS=srsName&BBOX=west,south,east,north&WIDTH=256&HEIGHT=256&
  // FORMAT=format. The box is the tile's in degrees for "EPSG:4326", otherwise in
  // spherical-Mercator metres; numbers in the locale-free shortest form.
  std::string GetMapURL(int tileX, int tileY, int roundedZoom) const;

  std::string layers;
  std::string srsName = "EPSG:4326";
  std::string format = "image/png";
  bool baseURLChanged = false;
  bool isParsingGetCapabilities = false;

 protected:
  std::string urlParametersFormat = "{0}/{1}/{2}";
  std::string tileImageExtension = ".png";
};

}  // namespace Tilvar

namespace mh {
// Stops every tile download, empties both download queues and destroys every
// loaded tile object with its texture.
void cleanTiles();
}  // namespace mh
