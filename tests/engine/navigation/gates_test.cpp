// Doorways of the mesh: a closed gate shuts the way for walkers that go by open gates only, while
// agents path through it; opening it gives the way back without a rebake.
#include "engine/navigation/nav_gate.h"
#include "nav_fixture.h"

namespace nav_test {
namespace {

// Stands a gate in the gap the fixture's wall leaves and asks for the route from z = -5 to z = 5
// under both passage rules. The gate is created first and the queries follow, so its doorway is
// part of the mesh they search. Later changes to the closed flag must alter the answers while the
// build count stays put.
class Gates : public NavTest {
 protected:
  // The wall ends at x = 6 and the floor at x = 10. A 4 m wide box centred on x = 8 spans exactly
  // that gap, so no way round the gate remains.
  eng::NavGate& gateInTheGap() {
    auto& g = world.createObject("gate");
    g.transform().setPosition({8, 0, 0});
    auto& gate = g.addComponent<eng::NavGate>();
    gate.center = {0, 1, 0};
    gate.size = {4, 3, 1};
    return gate;
  }
  eng::NavPath path(eng::NavPassage p) { return nav().findPath({0, 0, -5}, {0, 0, 5}, p); }
};

TEST_F(Gates, AClosedGateShutsTheWayForWalkersOnly) {
  eng::NavGate& gate = gateInTheGap();
  gate.setClosed(true);
  ASSERT_NE(nav().mesh(), nullptr);
  EXPECT_FALSE(gate.polygons().empty()) << "the doorway bakes into polygons of its own";
  EXPECT_NE(path(eng::NavPassage::OpenGatesOnly).status, eng::NavPath::Status::Complete);
  EXPECT_EQ(path(eng::NavPassage::Everything).status, eng::NavPath::Status::Complete);
  // Away from the doorway nothing changes.
  EXPECT_EQ(nav().findPath({-5, 0, -5}, {5, 0, -5}, eng::NavPassage::OpenGatesOnly).status,
            eng::NavPath::Status::Complete);

  // Read after the queries above, when the gate is already in the mesh, so a later difference
  // could come only from toggling it.
  const int builds = nav().buildCount();
  gate.setClosed(false);
  EXPECT_EQ(path(eng::NavPassage::OpenGatesOnly).status, eng::NavPath::Status::Complete);
  gate.setClosed(true);
  EXPECT_NE(path(eng::NavPassage::OpenGatesOnly).status, eng::NavPath::Status::Complete);
  EXPECT_EQ(nav().buildCount(), builds) << "opening and closing set flags, no rebake";
}

TEST_F(Gates, AgentsWalkThroughAClosedGate) {
  gateInTheGap().setClosed(true);
  eng::NavAgent& a = agent("walker", {0, 0, -5});
  ASSERT_TRUE(a.setDestination({0, 0, 5}));
  for (int frame = 0; frame < 900 && a.remainingDistance() > 0.1f; ++frame) frames(1);
  const eng::Vec3 p = a.transform().position();
  EXPECT_NEAR(p.x, 0, 0.15f);
  EXPECT_NEAR(p.z, 5, 0.15f);
}

// The gate is added but not closed between the two hashes, so its presence alone must change the
// key.
TEST_F(Gates, GatesAreBakedInputsSoTheCacheFollowsThem) {
  ASSERT_NE(nav().mesh(), nullptr);
  const uint64_t without = eng::NavMesh::inputHash(nav().collectGeometry(), nav().settings());
  gateInTheGap();
  const uint64_t with = eng::NavMesh::inputHash(nav().collectGeometry(), nav().settings());
  EXPECT_NE(without, with);
}

}  // namespace
}  // namespace nav_test
