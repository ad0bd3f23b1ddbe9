#include "tilemap/tile.h"

#include "platform/render/layers.h"
#include "platform/render/mesh.h"

namespace Tilvar {

std::string TileAddress(int z, int x, int y) {
  std::string a = std::to_string(z);
  a += '.';
  a += std::to_string(x);
  a += '.';
  a += std::to_string(y);
  return a;
}

namespace {

// The unit quad in the map plane: the image's top edge to the north (+z), its
// right edge to the east (+x).
plat::Handle<plat::Mesh> quadMesh() {
  auto m = plat::makeAsset<plat::Mesh>("tile quad");
  m->setVertices({{0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}});
  m->setTriangles({0, 1, 2, 0, 2, 3});
  m->setNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
  m->setUV({{1, 1}, {1, 0}, {0, 0}, {0, 1}});
  return m;
}

// The tiles' shared material resource "Map" (the scene supplies it; a plain one is
// made when it does not).
plat::Handle<plat::Material> mapMaterial() {
  plat::Handle<plat::Material> m = plat::Material::resource("Map");
  if (!m) {
    m = plat::makeAsset<plat::Material>();
    m->setName("Map");
    plat::Material::registerResource(m);
  }
  return m;
}

}  // namespace

Tile* Tile::CreateTileTemplate(const std::string& tileName) {
  plat::SceneObject* go = plat::SceneObject::create(tileName);
  go->setLayer(plat::layers::nameToLayer("Water"));
  Tile* tile = go->addComponent<Tile>();
  go->addComponent<plat::MeshFilter>()->setSharedMesh(quadMesh());
  auto* r = go->addComponent<plat::MeshRenderer>();
  r->setSharedMaterial(mapMaterial());
  tile->material = r->sharedMaterial();
  go->addComponent<plat::BoxCollider>()->size = {1, 0, 1};
  return tile;
}

void Tile::SetTexture(const plat::Handle<plat::Texture2D>& texture) {
  if (isDestroyed()) return;
  plat::MeshRenderer* r = renderer();
  if (!r) return;
  material = r->material();
  material->setMainTexture(texture);
  r->setEnabled(true);
  if (plat::BoxCollider* c = collider()) c->setEnabled(true);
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
