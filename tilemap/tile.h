// One map tile: a unit quad in the map plane scaled to one tile edge, with the
// tile's corners, its address and its slot in the tile texture pool.
#pragma once

#include <string>

#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/render/texture.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace Tilvar {

class Tile : public plat::Component {
 public:
  float ilat = 0;  // north-west corner
  float ilon = 0;
  float oLat = 0;  // south-east corner
  float oLon = 0;
  int iX = 0, iY = 0, iZoom = 0;
  int id = 0;  // slot in the tile texture pool
  plat::Handle<plat::Material> material;

  // Builds a new quad object `tileName` on the scene layer "Water" with a Tile, a
  // renderer showing the shared material "Map" and a flat box collider.
  static Tile* CreateTileTemplate(const std::string& tileName);
  // Shows the image: the renderer gets its own copy of the material (made on the
  // first image) with this main texture, and renderer and collider are switched on.
  void SetTexture(const plat::Handle<plat::Texture2D>& texture);

  plat::MeshRenderer* renderer() const { return sceneObject().getComponent<plat::MeshRenderer>(); }
  plat::BoxCollider* collider() const { return sceneObject().getComponent<plat::BoxCollider>(); }

  std::shared_ptr<plat::Component> clone() const override;
};

// The tile address "z.x.y" in decimal: the registry key and the tile object's name.
std::string TileAddress(int z, int x, int y);

}  // namespace Tilvar
