// ctest-label: gui render
#include "platform/render/draw_pass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/codec/image.h"
#include "platform/render/frame.h"
#include "test_scene.h"

using namespace plat;
using namespace testscene;

namespace {

// Renders small scenes with a camera above the map plane and checks single pixels and draw
// counters. A test builds its objects with the testscene helpers, draws a frame, and compares
// chosen pixels with positions worked out from the camera's height and 60 degree view. Most go
// through shot(), which also fills the counters; the slanted-quad and shared-edge tests read the
// frame surface directly. The world is emptied before and after each test, so objects are never
// freed by hand.
class DrawPass : public SceneTest {
 protected:
  // Constructed after the base fixture's 100 x 200 screen, so this size is the one in force. From
  // height 10 the view is about 11.5 units across, or 5.5 pixels per unit: a quad of size 4 covers
  // roughly pixels 21 to 43.
  ScreenSize square{64, 64};

  // Draws the frame and reads it back through PNG, as a screenshot would be.
  codec::Image shot() {
    render::renderFrame(&stats);
    std::vector<uint8_t> png;
    EXPECT_TRUE(render::encodePng(render::frameSurface(), png));
    codec::Image img;
    EXPECT_TRUE(codec::decodeImage(png.data(), png.size(), img, codec::kLargestPicture));
    return img;
  }
  static Color px(const codec::Image& img, int x, int y) {
    // Rows are stored from the top with four bytes per pixel; there is no bounds check, so x and y
    // must lie inside the image.
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return Color::rgba8(p[0], p[1], p[2], p[3]);
  }
  render::DrawStats stats;
};

// The tolerance of two and a half 8-bit steps absorbs rounding, such as 0.5 stored as 127 or 128.
// Alpha is not compared.
void expectColor(Color got, Color want, float tol = 2.5f / 255) {
  EXPECT_NEAR(got.r, want.r, tol);
  EXPECT_NEAR(got.g, want.g, tol);
  EXPECT_NEAR(got.b, want.b, tol);
}

TEST_F(DrawPass, RenderQueueDecidesWhichOverlappingQuadShows) {
  topCamera(10);
  auto redMat = material(solidTexture(Color::red()), "Unlit/Texture", 2001);
  auto blueMat = material(solidTexture(Color::blue()), "Unlit/Texture", 2000);
  quad("red", {0, 0, 0}, 4, redMat);
  // Nearer to the camera, but in a lower queue: drawn first, covered by red.
  quad("blue", {0, 1, 0}, 4, blueMat);
  codec::Image a = shot();
  expectColor(px(a, 32, 32), Color::red());
  expectColor(px(a, 1, 1), Color::black());  // background outside the quads
  // Only the queue changes between the two shots, so the swap of colours cannot come from position
  // or creation order.
  blueMat->setRenderQueue(2002);
  codec::Image b = shot();
  expectColor(px(b, 32, 32), Color::blue());
}

TEST_F(DrawPass, SameQueueDrawsBackToFront) {
  topCamera(10);
  quad("far", {0, 0, 0}, 4, material(solidTexture(Color::red())));
  quad("near", {0, 1, 0}, 2, material(solidTexture(Color::green())));
  codec::Image img = shot();
  expectColor(px(img, 32, 32), Color::green());
}

TEST_F(DrawPass, BlendModes) {
  topCamera(10);
  quad("ground", {0, 0, 0}, 8, material(solidTexture(Color(0, 0, 1))));
  // A half-transparent white icon over blue, an inverted red tile beside it.
  quad("icon", {-1.5f, 0.1f, 0}, 2, material(solidTexture(Color(1, 1, 1, 0.5f)), "Marker", 2200));
  quad("inverted", {1.5f, 0.1f, 0}, 2, material(solidTexture(Color::red()), "Unlit/Inverted", 2100));
  codec::Image img = shot();
  // Blending gives 0.5 * white + 0.5 * blue = (0.5, 0.5, 1). The icon's centre lies 1.5 units left
  // at about 5.6 pixels per unit, so column 23 is well inside it.
  expectColor(px(img, 32 - 9, 32), Color(0.5f, 0.5f, 1));
  // The inverted tile shows one minus its own texture, red to cyan, and takes nothing from the
  // blue below.
  expectColor(px(img, 32 + 9, 32), Color(0, 1, 1));
  expectColor(px(img, 32, 14), Color(0, 0, 1));
}

TEST_F(DrawPass, OnlyVisibleRenderersAreDrawn) {
  Camera* cam = topCamera(10);
  cam->cullingMask = layers::getMask({"Default", "Water"});
  SceneObject* tile = quad("tile", {0, 0, 0}, 4, material(solidTexture(Color::red())), layers::kWater);
  SceneObject* marker = quad("marker", {0, 0.1f, 0}, 2, material(solidTexture(Color::green()), "Marker"),
                             layers::kTransparentFX);
  SceneObject* hidden = quad("off", {-20, 0, 0}, 2, material(solidTexture(Color::white())));
  codec::Image img = shot();
  expectColor(px(img, 32, 32), Color::red());  // the marker's layer is not in the mask
  EXPECT_EQ(stats.renderersDrawn, 1);
  // The marker, left out by its layer, counts as neither drawn nor culled.
  EXPECT_EQ(stats.renderersCulled, 1);  // the quad outside the view volume
  (void)hidden;
  (void)marker;
  tile->getComponent<MeshRenderer>()->setEnabled(false);
  expectColor(px(shot(), 32, 32), Color::black());
  // Enabled again first, so that the black picture below can only come from the inactive object.
  tile->getComponent<MeshRenderer>()->setEnabled(true);
  tile->setActive(false);
  expectColor(px(shot(), 32, 32), Color::black());
}

TEST_F(DrawPass, DegenerateTrianglesAreSkipped) {
  topCamera(10);
  SceneObject* o = quad("bad", {0, 0, 0}, 4, material(solidTexture(Color::red())));
  Handle<Mesh> m = o->getComponent<MeshFilter>()->mesh();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  m->setVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {nan, 0, 0}, {0, 0, 1}, {1, 0, 1}});
  // One triangle for each kind of degeneracy: 0, 1, 2 lie on one line, 3, 4, 5 include the NaN
  // corner, and 0, 0, 4 repeats a corner.
  m->setTriangles({0, 1, 2, 3, 4, 5, 0, 0, 4});
  codec::Image img = shot();
  EXPECT_EQ(stats.trianglesIn, 3);
  EXPECT_EQ(stats.trianglesSkipped, 3);
  expectColor(px(img, 32, 32), Color::black());
}

TEST_F(DrawPass, SlantedQuadShowsThePerspectiveCorrectPicture) {
  ScreenSize big{160, 240};
  Camera* cam = topCamera(4);
  cam->transform().setEulerAngles({60, 0, 0});  // tilted 30 degrees towards north
  const int texSize = 256, cells = 8;
  auto tex = checkerTexture(texSize, Color::white(), Color::black(), cells);
  // Without smoothing a sample is plainly black or white, so one threshold can tell them apart.
  tex->filterMode = TextureFilter::Point;
  quad("ground", {0, 0, 6}, 16, material(tex));
  render::renderFrame(&stats);
  const render::Surface& s = render::frameSurface();
  EXPECT_GT(stats.trianglesDrawn, 2);  // the quad was cut
  int checked = 0, wrong = 0;
  for (int y = 0; y < s.height(); y += 3)
    for (int x = 0; x < s.width(); x += 3) {
      // Where the pixel's centre ray meets the ground, in the quad's texture.
      Ray r = cam->screenPointToRay(Vector2{x + 0.5f, s.height() - (y + 0.5f)});
      if (r.direction.y >= 0) continue;
      Vector3 g = r.getPoint(-r.origin.y / r.direction.y);
      // The quad spans x from -8 to 8 and z from -2 to 14. The ground point x = 1, z = 1 gives u =
      // 9/16 and v = 3/16, so tx = 144 and ty = 208: cells 4 and 6, an even sum, therefore white.
      float u = (g.x + 8) / 16, v = (g.z - 6 + 8) / 16;
      if (u <= 0 || u >= 1 || v <= 0 || v >= 1) continue;
      float tx = u * texSize, ty = (1 - v) * texSize;
      float cell = static_cast<float>(texSize) / cells;
      // Leave out pixels within two texels of a cell border.
      auto nearBorder = [cell](float t) {
        float f = std::fmod(t, cell);
        return f < 2 || f > cell - 2;
      };
      if (nearBorder(tx) || nearBorder(ty)) continue;
      bool black = ((static_cast<int>(tx / cell) + static_cast<int>(ty / cell)) % 2) != 0;
      bool gotBlack = (s.at(x, y) & 0xff) < 128;
      ++checked;
      if (black != gotBlack) ++wrong;
    }
  // Guards against passing with hardly any pixel compared, since the loop skips many.
  EXPECT_GT(checked, 500);
  EXPECT_EQ(wrong, 0);
}

TEST_F(DrawPass, SharedEdgesAreCoveredOnce) {
  // A half-transparent slanted quad cut into many triangles shows one even tone.
  Camera* cam = topCamera(4);
  cam->transform().setEulerAngles({60, 0, 0});
  quad("glass", {0, 0, 5}, 30, material(solidTexture(Color(1, 1, 1, 0.5f)), "Marker"));
  render::renderFrame(&stats);
  const render::Surface& s = render::frameSurface();
  EXPECT_GT(stats.trianglesDrawn, 8);
  const render::Pixel first = s.at(0, s.height() - 1);
  // A pixel drawn by both triangles at an edge would blend twice, 0.75 instead of 0.5 over black,
  // and one drawn by neither would stay black. Either differs from the corner pixel.
  for (int y = s.height() / 2; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) ASSERT_EQ(s.at(x, y), first) << x << "," << y;
}

TEST_F(DrawPass, LineRendererDrawsABandThroughItsPoints) {
  topCamera(10);
  SceneObject* o = SceneObject::create("line");
  LineRenderer* line = o->addComponent<LineRenderer>();
  // With no texture the line shows its own colour.
  line->setSharedMaterial(material(Handle<Texture2D>(), "Unlit/Texture", 2199));
  line->startColor = line->endColor = Color::red();
  line->startWidth = line->endWidth = 0.5f;
  line->setPositions({{-3, 0, 0}});
  expectColor(px(shot(), 32, 32), Color::black());  // one point: nothing
  line->setPositions({{-3, 0, 0}, {0, 0, 0}, {0, 0, 3}});
  codec::Image img = shot();
  // Column 20 is about 2 units left of the centre, between -3 and 0; the band is 0.5 units, nearly
  // 3 pixels, wide.
  expectColor(px(img, 20, 32), Color::red());   // along the first leg
  expectColor(px(img, 32, 20), Color::red());   // along the second, towards the top
  expectColor(px(img, 20, 20), Color::black());
  expectColor(px(img, 44, 32), Color::black());
}

TEST_F(DrawPass, OwnMaterialCopiesOnFirstWrite) {
  auto shared = material(solidTexture(Color::red()));
  SceneObject* a = quad("a", {0, 0, 0}, 1, shared);
  SceneObject* b = SceneObject::copy(*a);
  MeshRenderer* ra = a->getComponent<MeshRenderer>();
  MeshRenderer* rb = b->getComponent<MeshRenderer>();
  EXPECT_EQ(rb->sharedMaterial(), shared);
  // Asking for material() gives this renderer a copy of its own, so the queue set next does not
  // reach the original, which keeps its 2000.
  Handle<Material> own = rb->material();
  own->setRenderQueue(2198);
  EXPECT_NE(own, shared);
  EXPECT_EQ(rb->material(), own);  // made once
  EXPECT_EQ(shared->renderQueue(), 2000);
  EXPECT_EQ(ra->sharedMaterial(), shared);
  // The mesh of a copied object is shared until the copy asks for its own.
  Handle<Mesh> mine = b->getComponent<MeshFilter>()->mesh();
  mine->setVertices({});
  // Read through sharedMesh(), which shows the mesh the original really uses; its four corners
  // must survive the emptying of the copy's.
  EXPECT_EQ(a->getComponent<MeshFilter>()->sharedMesh()->vertexCount(), 4);
}

TEST_F(DrawPass, TextureThatFailsToDecodeKeepsItsPixels) {
  auto t = solidTexture(Color::green(), 2);
  // Begins like a PNG but breaks off within the signature, so decoding has to fail.
  const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_FALSE(t->loadImage(junk, sizeof junk, plat::codec::kLargestPicture));
  EXPECT_EQ(t->width(), 2);
  EXPECT_EQ(t->getPixel(1, 1), Color::green());
}

}  // namespace
