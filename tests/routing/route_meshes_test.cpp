// ctest-label: navigation
// The route ribbons: Douglas-Peucker simplification (collinear points dropped,
// ends kept, a closed line), the ribbon's offsets on a straight line and at right
// and left bends, a turn-back and zero-length segments (never NaN), the pick quads
// hit anywhere by a sphere-cast, the smoothing of an own line, and the three build
// tasks: levels, chaining to the foot leg, and a route build started in the same
// frame as an own-line build reading the router first.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics.h"
#include "routing/graph/astar2.h"
#include "routing/route_meshes.h"
#include "support/route_rig.h"
#include "support/route_search.h"

namespace {

using tvtest::RoadArt;

// Allocates a separate point for each coordinate pair, so two points at the same place remain
// different objects. keptIndexes relies on this to tell the first and last points of a closed line
// apart.
std::vector<mr::PointRef> pointsOf(std::initializer_list<std::pair<float, float>> xy) {
  std::vector<mr::PointRef> v;
  for (auto [x, y] : xy) v.push_back(std::make_shared<mr::Point>(mr::Point{x, y, 0, 0}));
  return v;
}

// Matches by pointer, not by coordinates: a reduction that returned copies would yield no indexes.
// The result follows the order of `kept`, so comparing it with an expected list checks the order
// of the points as well.
std::vector<size_t> keptIndexes(const std::vector<mr::PointRef>& all, const std::vector<mr::PointRef>& kept) {
  std::vector<size_t> out;
  for (const auto& k : kept)
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == k) out.push_back(i);
  return out;
}

// In the closed case the vertex farthest from (0,0) is (2,2), index 4, which splits the line in
// two. On the first side (2,0) lies 1.41 off the diagonal, above 0.1, and stays; on the second,
// (1,1) lies on the diagonal and goes, leaving 0, 2, 4, 6. With a tolerance of 5 even the farthest
// vertex, 1.41 away, goes and only the two ends are left.
TEST(Simplification, CollinearPointsGoEndsStayAndAClosedLineKeepsItsFarthestVertex) {
  const struct {
    const char* name;
    std::vector<mr::PointRef> points;
    double epsilon;
    std::vector<size_t> kept;
  } cases[] = {
      {"collinear middle", pointsOf({{0, 0}, {1, 0}, {2, 0}, {3, 0}}), 0.0002, {0, 3}},
      {"collinear at the coarsest level", pointsOf({{0, 0}, {0.5f, 0.5f}, {1, 1}}), 0.35, {0, 2}},
      {"a bend above the tolerance", pointsOf({{0, 0}, {1, 0.01f}, {2, 0}}), 0.005, {0, 1, 2}},
      {"a bend below the tolerance", pointsOf({{0, 0}, {1, 0.01f}, {2, 0}}), 0.02, {0, 2}},
      {"two points", pointsOf({{0, 0}, {1, 1}}), 10, {0, 1}},
      {"closed: farthest vertex kept, both sides simplified",
       pointsOf({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 1}, {0, 0}}), 0.1, {0, 2, 4, 6}},
      {"closed, tolerance above the farthest distance", pointsOf({{0, 0}, {1, 0}, {1, 1}, {0, 0}}), 5, {0, 3}},
  };
  for (const auto& c : cases) {
    const std::vector<mr::PointRef> kept = mr::DouglasPeuckerReduction(c.points, c.epsilon);
    EXPECT_EQ(keptIndexes(c.points, kept), c.kept) << c.name;
  }
}

TEST(Simplification, TheLineDistanceToCoincidentEndsIsThePointDistance) {
  // From (1,1) to (4,5) is a 3-4-5 triangle, hence 5. The second check has distinct ends on the x
  // axis, where the same point is 5 away at right angles.
  const mr::Point s{1, 1, 0, 0}, e{1, 1, 0, 0}, p{4, 5, 0, 0};
  EXPECT_FLOAT_EQ(mr::PointLineDistance(p, s, e), 5);
  EXPECT_FLOAT_EQ(mr::PointLineDistance(p, {0, 0, 0, 0}, {10, 0, 0, 0}), 5);
}

// The ribbon of `pts` at width `w` on a fresh object: its vertices.
std::vector<plat::Vector3> ribbon(const std::vector<plat::Vector3>& pts, float w, std::vector<int>* tris = nullptr) {
  // The generator takes its line from this static list, not from an argument, so the list must be
  // set before createRoad runs.
  TrackGenerator::points = pts;
  plat::SceneObject* go = plat::SceneObject::create("ribbon");
  TrackGenerator::createRoad(*go, w);
  plat::Mesh* m = go->getComponent<plat::MeshFilter>()->sharedMesh().get();
  // The triangles are an optional second result; the assignment replaces whatever the caller's
  // vector held from an earlier ribbon.
  if (tris) *tris = m->triangles();
  return m->vertices();
}

void expectNear(plat::Vector3 a, plat::Vector3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

// The middle offset is the normalised sum of the right-hand normals of the two segments. East then
// south has the normals (0,0,-1) and (-1,0,0), giving (-s,0,-s). With w = 0.2 the right edge at
// the bend is then (0.929, 0, -0.071): the edge stays half a width from the point and is not
// lengthened into a mitre. In a turn-back the two normals cancel, so the entering one has to serve
// alone.
TEST(Ribbon, EdgesLieHalfTheWidthBesideTheLineAndBisectTheNormalsAtBends) {
  const float s = std::sqrt(0.5f);
  struct Case {
    const char* name;
    std::vector<plat::Vector3> points;
    plat::Vector3 middleOffset;  // unit offset direction at the middle point (right side)
  } cases[] = {
      {"straight east", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 0, -1}},
      {"right bend, east then south: towards the inside", {{0, 0, 0}, {1, 0, 0}, {1, 0, -1}}, {-s, 0, -s}},
      {"left bend, east then north: towards the outside", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, {s, 0, -s}},
      {"turn-back: the entering normal", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, {0, 0, -1}},
      {"zero-length segment: the neighbour's direction", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 0, -1}},
  };
  const float w = 0.2f;
  for (const Case& c : cases) {
    const std::vector<plat::Vector3> v = ribbon(c.points, w);
    const size_t n = c.points.size();
    ASSERT_EQ(v.size(), 2 * n) << c.name;
    // A zero-length segment has no direction, and normalising it would divide by zero; the finite
    // check catches a NaN that got into the vertices that way.
    for (const plat::Vector3& p : v) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << c.name;
    // Vertex i is the left edge, n + i the right one.
    expectNear(v[n + 1], c.points[1] + c.middleOffset * (w / 2), std::string(c.name) + ": right edge");
    expectNear(v[1], c.points[1] - c.middleOffset * (w / 2), std::string(c.name) + ": left edge");
    // The ends take the right-hand normals of their segments: east gives south.
    expectNear(v[n], c.points[0] + plat::Vector3{0, 0, -w / 2}, std::string(c.name) + ": first right edge");
  }
}

TEST(Ribbon, TrianglesJoinConsecutivePointsAndFewerThanTwoPointsDrawNothing) {
  std::vector<int> tris;
  ribbon({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.1f, &tris);
  // With three points the left edge is 0, 1, 2 and the right edge 3, 4, 5. The pair of points i, i
  // + 1 gives the triangles (i, i+1, n+i) and (i+1, n+i+1, n+i), so the first pair yields 0,1,3
  // and 1,4,3.
  EXPECT_EQ(tris, (std::vector<int>{0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4}));
  for (const auto& pts : {std::vector<plat::Vector3>{}, std::vector<plat::Vector3>{{1, 0, 1}},
                          std::vector<plat::Vector3>{{1, 0, 1}, {1, 0, 1}}}) {
    const std::vector<plat::Vector3> v = ribbon(pts, 0.1f, &tris);
    for (const plat::Vector3& p : v) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << pts.size();
    // Two coincident points are held only to finite vertices; the mesh must be empty just for none
    // or one.
    if (pts.size() < 2) {
      EXPECT_TRUE(v.empty()) << pts.size();
      EXPECT_TRUE(tris.empty()) << pts.size();
    }
  }
}

TEST(PickMesh, ACastAnywhereOnQuadQReportsThePairOfItsFarPoint) {
  plat::FrameLoop::resetForTest();
  // The line and the pairs in `vsp` are parallel static lists: entry i of one belongs to point i
  // of the other, so both must be filled, with equal lengths, before createRoad2.
  TrackGenerator::points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
  mr::vsp = {{0, 100}, {1, 101}, {2, 102}};
  plat::SceneObject* go = plat::SceneObject::create("c");
  // The cast below is masked to this layer, so without it the quads would not be hit.
  go->setLayer(plat::layers::kNav);
  TrackGenerator::createRoad2(*go, 0.1f);
  const plat::Mesh* m = go->getComponent<plat::MeshFilter>()->sharedMesh().get();
  EXPECT_EQ(m->vertices().size(), 18u);
  EXPECT_EQ(m->triangles().size(), 12u) << "two quads; the last point's vertices belong to none";
  // The ribbon is 0.1 wide, so hits up to 0.05 beside the line count. The positions lie near both
  // ends and in the middle of the quads: the pair must come back unchanged everywhere, not
  // interpolated between neighbouring points.
  const struct {
    float x, z;
    plat::Vector2 pair;
  } cases[] = {{0.02f, 0.01f, {1, 101}}, {0.5f, -0.03f, {1, 101}}, {0.9f, 0.02f, {1, 101}},
               {1.02f, 0.1f, {2, 102}}, {0.97f, 0.5f, {2, 102}}, {1.01f, 0.95f, {2, 102}}};
  for (const auto& c : cases) {
    const auto hit = plat::physics::sphereCast({c.x, 100, c.z}, 0.0025f, {0, -1, 0}, 1000,
                                               plat::layers::maskOf(plat::layers::kNav));
    // The assertion must come first, since the next lines dereference the hit.
    ASSERT_TRUE(hit.has_value()) << c.x << "," << c.z;
    EXPECT_FLOAT_EQ(hit->textureCoord.x, c.pair.x) << c.x << "," << c.z;
    EXPECT_FLOAT_EQ(hit->textureCoord.y, c.pair.y) << c.x << "," << c.z;
  }
  plat::FrameLoop::resetForTest();
}

TEST(Smoothing, ThreeVerticesGiveTenPointsFromTheFirstToTheLast) {
  mr::sppo = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
  // The output list is static and its exact size is checked, so points left by an earlier call
  // must go first. Nine steps give ten points, both ends included.
  mr::ppo.clear();
  mr::smoothCurve(9);
  ASSERT_EQ(mr::ppo.size(), 10u);
  expectNear(mr::ppo.front(), mr::sppo.front(), "first");
  expectNear(mr::ppo.back(), mr::sppo.back(), "last");
  // The middle of the curve passes near, not through, the corner.
  for (const plat::Vector3& p : mr::ppo) EXPECT_FALSE(p.x == 1 && p.z == 0);
  // Emptied again so that the check below shows what the second call added, not the ten points of
  // the first.
  mr::ppo.clear();
  mr::smoothCurve(2);
  EXPECT_TRUE(mr::ppo.empty()) << "fewer than three steps do nothing";
}

// ---- The build tasks ----

// A street with a bend a-b-c and its continuation on foot c-x-y-z.
//   a----b
//        |
//        c--x--y--z
RoadArt bentStreet() {
  RoadArt art(R"(
a----b
     |
     c--x--y--z
)");
  // The two ways share the node c, which is where a car route can end and a foot leg begin.
  art.way("abc", RoadArt::street());
  art.way("cxyz", RoadArt::footway());
  return art;
}

// Runs the build tasks against a published graph. The tasks exchange data through static state:
// they read the router's route and the destinations, and leave objects in introRouteObjects and
// flags in `ma` and `mr`. A test therefore publishes first, then sets the destinations and the
// route, starts a task, and steps frames until a flag shows the result.
class Builds : public ::testing::Test {
 protected:
  routerig::Rig rig;
  // A search from `from` to `to` with the controller's tracing.
  void route(const RoadArt& art, char from, char to, routeBase::routeType type, bool walkingTrace) {
    Astar2& r = *mr::router();
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_GT(tvtest::searchAndTrace(r, art.id(from), art.id(to), type), 0);
    // For a foot leg the found route is traced once more in the walking variant. `skip` stays set
    // on the router afterwards.
    if (walkingTrace) {
      r.skip = true;
      r.createRoute();
    }
  }
  // Counts the slots whose handle still resolves to an object; an empty slot adds nothing.
  int built(const std::vector<plat::Handle<plat::SceneObject>>& slots) {
    int n = 0;
    for (const auto& h : slots) n += h.get() != nullptr;
    return n;
  }
};

TEST_F(Builds, ARoadBuildMakesFiveLevelsUnderTheRouteAndChainsToTheFootLeg) {
  const RoadArt art = bentStreet();
  ASSERT_TRUE(routerig::publish(art, rig.dir.str()));
  const struct {
    const char* name;
    int pDestination;
    bool footLeg;
  } cases[] = {{"destination on the street", 0, false}, {"destination off the street", 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mh::destroyPaths();
    // Both flags are results of the previous case. Left alone, the `fir` set by the first case
    // would fail the second, which expects it false.
    mr::fir = ma::startPathing = false;
    ma::rDestination = art.id('c');
    // A foot leg is due when the destination itself (pDestination) differs from the node where the
    // road ends (rDestination): z against c in the second case, c against c in the first.
    ma::pDestination = c.pDestination ? art.id('z') : art.id('c');
    route(art, 'a', 'c', routeBase::CarShortest, false);
    mr::startTask(mr::makeRoad());
    ASSERT_TRUE(rig.framesUntil([] { return ma::roadActive; }, 10));
    EXPECT_EQ(built(introRouteObjects::nr), 5);
    Tilvar::Route* r = ma::r.get();
    ASSERT_NE(r, nullptr);
    ASSERT_FALSE(r->transform().children().empty());
    plat::Transform* node = r->transform().children().front();
    EXPECT_EQ(node->sceneObject().name(), std::to_string(art.id('a')));
    for (int level = 0; level < 5; ++level) {
      plat::SceneObject* o = introRouteObjects::nr[static_cast<size_t>(level)].get();
      EXPECT_EQ(o->name(), "r" + std::to_string(level));
      EXPECT_EQ(o->transform().parent(), node);
      // Five objects are built for one road, but just the one matching the current zoom is active.
      EXPECT_EQ(o->activeSelf(), level == mr::zrefAt(ma::rzoom));
      EXPECT_EQ(o->getComponent<plat::MeshRenderer>()->sharedMaterial()->renderQueue(), 2198);
    }
    EXPECT_EQ(ma::startPathing, c.footLeg);
    EXPECT_EQ(mr::fir, !c.footLeg) << "a route without a foot leg is finished";
  }
}

TEST_F(Builds, ARoadOfOneNodeDrawsNothingButStillChainsToTheFootLeg) {
  const RoadArt art = bentStreet();
  ASSERT_TRUE(routerig::publish(art, rig.dir.str()));
  const struct {
    const char* name;
    bool footLeg;
  } cases[] = {{"destination on the street", false}, {"destination off the street", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mh::destroyPaths();
    mr::fir = ma::startPathing = false;
    ma::rDestination = art.id('c');
    ma::pDestination = c.footLeg ? art.id('z') : art.id('c');
    // The list is set by hand, with no search, to get a road of a single node.
    mr::router()->route = {art.id('c')};
    mr::startTask(mr::makeRoad());
    // Waits for either outcome of the chaining, because roadActive stays false when nothing is
    // drawn and cannot serve as the signal.
    ASSERT_TRUE(rig.framesUntil([] { return ma::startPathing || mr::fir; }, 10));
    EXPECT_EQ(built(introRouteObjects::nr), 0);
    EXPECT_FALSE(ma::roadActive);
    EXPECT_FALSE(ma::routeActive);
    EXPECT_EQ(ma::startPathing, c.footLeg);
    EXPECT_EQ(mr::fir, !c.footLeg);
  }
}

TEST_F(Builds, AWalkOfTwoNodesIsNotDrawnAndOneOfMoreIs) {
  const RoadArt art = bentStreet();
  ASSERT_TRUE(routerig::publish(art, rig.dir.str()));
  const struct {
    char from, to;
    int levels;
  } cases[] = {{'b', 'c', 0}, {'c', 'z', 5}};
  for (const auto& c : cases) {
    mh::destroyPaths();
    route(art, c.from, c.to, routeBase::Walk, true);
    mr::startTask(mr::makePath());
    // The result is deliberately not asserted: for b to c the flag must not come, so the wait runs
    // out. The walk c to z has the four nodes c, x, y, z and is drawn.
    rig.framesUntil([] { return ma::pathActive; }, 10);
    EXPECT_EQ(built(introRouteObjects::np), c.levels) << c.from << c.to;
    EXPECT_EQ(ma::pathActive, c.levels > 0) << c.from << c.to;
  }
}

TEST_F(Builds, ARouteBuildStartedBeforeAnOwnLineBuildReadsTheRouterFirst) {
  const RoadArt art = bentStreet();
  ASSERT_TRUE(routerig::publish(art, rig.dir.str()));
  // Equal destinations mean no foot leg, so only the road and the own line are built.
  ma::rDestination = ma::pDestination = art.id('c');
  route(art, 'a', 'c', routeBase::CarShortest, false);
  mh::lat = {art.lat('x'), art.lat('y'), art.lat('z'), art.lat('y') + 0.0003f};
  mh::lon = {art.lon('x'), art.lon('y'), art.lon('z'), art.lon('z') + 0.0003f};
  // The order of the two starts matters. The own-line build empties the router's route, so the
  // road build must have read it by then; started the other way round, it could find an empty
  // list.
  mr::startTask(mr::makeRoad());
  mr::startTask(mr::makeRoute(false));
  ASSERT_TRUE(rig.framesUntil([] { return ma::roadActive && ma::gorgeActive; }, 10));
  EXPECT_EQ(built(introRouteObjects::nr), 5) << "the road was built from the router's list";
  EXPECT_EQ(built(introRouteObjects::gp), 5);
  EXPECT_TRUE(mr::router()->route.empty()) << "the own-line build resets the router afterwards";
  EXPECT_TRUE(ma::routeActive);
  float length = 0;
  for (size_t k = 1; k < mh::lat.size(); ++k)
    length += DistanceHelpers::CalcDistanceH(mh::lat[k - 1], mh::lon[k - 1], mh::lat[k], mh::lon[k]);
  // The cast drops the fraction of the summed legs, it does not round: 99.9 would give 99.
  EXPECT_EQ(mr::gorgedist, static_cast<int>(length));
  EXPECT_EQ(introRouteObjects::gp[0]->getComponent<plat::MeshRenderer>()->sharedMaterial()->renderQueue(), 2196);
}

TEST_F(Builds, AnOwnLineOfTwoVerticesIsNotDrawn) {
  mh::lat = {43.73f, 43.731f};
  mh::lon = {7.42f, 7.421f};
  mr::startTask(mr::makeRoute(true));
  // No flag announces that nothing was drawn, so the test gives the task a fixed five frames and
  // then looks at the slots.
  for (int i = 0; i < 5; ++i) plat::FrameLoop::step(1.0 / 30);
  EXPECT_EQ(built(introRouteObjects::gp), 0);
  EXPECT_FALSE(ma::gorgeActive);
}

}  // namespace
