#include "tilemap/tile.h"


namespace Tilvar {

std::string TileAddress(int z, int x, int y) {
  std::string a = std::to_string(z);
  a += '.';
  a += std::to_string(x);
  a += '.';
  a += std::to_string(y);
  return a;
}

int LayerNameToLayer(const std::string& name) {
  if (name == "Default") return 0;
  if (name == "TransparentFX") return 1;
  if (name == "Water") return 4;
  if (name == "hide") return 8;
  if (name == "nav") return 9;
  return -1;
}

Tile* Tile::CreateTileTemplate(const std::string& tileName) {
  plat::SceneObject* go = plat::SceneObject::create(tileName);
  go->setLayer(LayerNameToLayer("Water"));
  Tile* tile = go->addComponent<Tile>();
  // The quad: vertices (0.5, 0, 0.5), (0.5, 0, -0.5), (-0.5, 0, -0.5), (-0.5, 0, 0.5)
  // with texture coordinates (1, 1), (1, 0), (0, 0), (0, 1): the image's top edge
  // to the north, its right edge to the east. The renderer draws that unit square.
  auto* r = go->addComponent<stub::MeshRenderer>();
  r->sharedMaterial = stub::Material::resource("Map");
  tile->material = r->sharedMaterial;
  auto* c = go->addComponent<stub::BoxCollider>();
  c->size = {1, 0, 1};
  return tile;
}

void Tile::SetTexture(const plat::Handle<plat::Texture2D>& texture) {
  if (isDestroyed()) return;
  stub::MeshRenderer* r = renderer();
  if (!r) return;
  material = r->material();
  material->mainTexture = texture;
  r->setEnabled(true);
  if (stub::BoxCollider* c = collider()) c->setEnabled(true);
}

std::shared_ptr<plat::Component> Tile::clone() const {
  auto t = std::make_shared<Tile>();
  t->ilat = ilat;
  t->ilon = ilon;
  t->oLat = oLat;
  t->oLon = oLon;
  t->iX = iX;
  t->iY = iY;
  t->iZoom = iZoom;
  t->id = id;
  t->material = material;
  t->copyBaseFrom(*this);
  return t;
}

}  // namespace Tilvar
