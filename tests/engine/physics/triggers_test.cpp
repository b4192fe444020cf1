// Trigger enter/leave for each kind of thing that can move into a volume, and the rules for
// disabling, re-enabling, resizing and toggling the trigger flag.
#include <cmath>
#include <functional>

#include "engine/physics/overlap.h"
#include "physics_fixture.h"

using namespace eng;
using phys_test::PhysicsTest;
using Strings = std::vector<std::string>;

namespace {

// Places trigger volumes and visitors, steps the world and compares the journal of enters and
// leaves with the exact lines expected. Each take() empties the journal, so a check covers what
// happened since the one before, and an empty list is as much a result as a full one. Pairs are
// judged during physics steps, so a change to a transform, size, layer or flag shows up after the
// next step. Two parameterized suites repeat one test body, first over the ways a visitor can move
// and then over pairs of shapes.
enum class Visitor { TransformMoved, Kinematic, Dynamic, Mover, Trigger };

struct VisitorCase {
  const char* name;
  Visitor kind;
};

class TriggerPairs : public PhysicsTest, public ::testing::WithParamInterface<VisitorCase> {};

// The volume reaches from x = -1 to 1 and the visitor starts at x = 5, so the first step must find
// nothing. A pair is then entered, kept and left, with one line for each side at both ends.
TEST_P(TriggerPairs, EnterAndLeaveReachBothSides) {
  box("volume", {0, 1, 0}, {2, 2, 2}, true);
  auto& g = object("visitor", {5, 1, 0});
  Rigidbody* rb = nullptr;
  CharacterMover* mover = nullptr;
  switch (GetParam().kind) {
    case Visitor::TransformMoved: g.addComponent<SphereCollider>().radius = 0.3f; break;
    case Visitor::Trigger: g.addComponent<SphereCollider>().isTrigger = true; break;
    case Visitor::Kinematic:
    case Visitor::Dynamic:
      g.addComponent<SphereCollider>().radius = 0.3f;
      rb = &g.addComponent<Rigidbody>();
      // Without this the dynamic visitor would drop out of the volume's height while it is being
      // moved about.
      rb->gravity = false;
      rb->kinematic = GetParam().kind == Visitor::Kinematic;
      break;
    case Visitor::Mover:
      mover = &g.addComponent<CharacterMover>();
      mover->radius = 0.3f;
      mover->height = 1.0f;
      mover->center = {0, 0, 0};
      break;
  }
  // Brings the visitor to a point by the means proper to its kind, and steps at least once so that
  // the pairs are judged there. A kinematic body is moved by its transform like a plain collider.
  auto moveTo = [&](Vec3 p) {
    if (mover) {
      // move() takes a displacement, so the present position is subtracted from the goal.
      mover->move(p - g.transform().position());
    } else if (rb && !rb->kinematic) {
      // A dynamic body gets there under its own velocity.
      rb->setVelocity((p - g.transform().position()) * 10.0f);
      // Ten times the distance per second for 0.1 s covers the distance exactly. From x = 5 to 0
      // that is 50 m/s, or 1 m a step. The velocity is cleared afterwards so the body stays there.
      steps(5);
      rb->setVelocity({});
      return;
    } else {
      g.transform().setPosition(p);
    }
    steps(1);
  };
  steps(1);
  EXPECT_EQ(take(), Strings{});
  moveTo({0, 1, 0});
  EXPECT_EQ(take(), (Strings{"volume:enter:visitor", "visitor:enter:volume"}));
  // Moves within the volume: a visitor of radius 0.3 at x = 0.4 reaches 0.7, still short of the
  // face at 1.
  moveTo({0.4f, 1, 0});
  steps(3);
  EXPECT_EQ(take(), Strings{}) << "staying inside is not a new enter";
  moveTo({5, 1, 0});
  EXPECT_EQ(take(), (Strings{"volume:leave:visitor", "visitor:leave:volume"}));
}

// The last argument turns each case's name into the test's suffix. GoogleTest needs these to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, TriggerPairs,
                         ::testing::Values(VisitorCase{"TransformMoved", Visitor::TransformMoved},
                                           VisitorCase{"Kinematic", Visitor::Kinematic},
                                           VisitorCase{"Dynamic", Visitor::Dynamic},
                                           VisitorCase{"Mover", Visitor::Mover},
                                           VisitorCase{"Trigger", Visitor::Trigger}),
                         [](const auto& info) { return std::string(info.param.name); });

// Disabling, deactivating and destroying each end the pair without a leave. Coming back enters
// afresh although neither box has moved, so the earlier pair must have been forgotten, not just
// paused.
TEST_F(PhysicsTest, DisablingEndsPairsSilentlyAndReEnablingInsideEntersAgain) {
  auto& volume = box("volume", {0, 0, 0}, {2, 2, 2}, true);
  auto& body = box("body", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  steps(1);
  EXPECT_EQ(take(), (Strings{"volume:enter:body", "body:enter:volume"}));

  volume.setEnabled(false);
  steps(2);
  EXPECT_EQ(take(), Strings{}) << "no leave on disable";
  volume.setEnabled(true);
  steps(1);
  EXPECT_EQ(take(), (Strings{"volume:enter:body", "body:enter:volume"}));

  body.gameObject().setActive(false);
  steps(2);
  EXPECT_EQ(take(), Strings{}) << "no leave on deactivate";
  body.gameObject().setActive(true);
  steps(1);
  EXPECT_EQ(take(), (Strings{"volume:enter:body", "body:enter:volume"}));

  world.destroy(body.gameObject());
  steps(2);
  EXPECT_EQ(take(), Strings{}) << "no leave on destroy";
  // Silence alone could also mean a pair that lingers unheard. The count shows that it is gone.
  EXPECT_EQ(physics().triggerPairCount(), 0u);
}

TEST_F(PhysicsTest, ResizingKeepsPairsUntilTheBodyIsReallyOutside) {
  auto& volume = box("volume", {0, 0, 0}, {2, 2, 2}, true);
  auto& body = box("body", {0.8f, 0, 0}, {0.2f, 0.2f, 0.2f});
  steps(1);
  take();
  // Size and position change before the same step and must be judged together. The body at x = 6
  // lies outside the old half-width of 1 but inside the new 7.5, so using either change alone
  // would end the pair.
  volume.size = {15, 15, 15};
  body.gameObject().transform().setPosition({6, 0, 0});  // outside the old box, inside the new
  steps(2);
  EXPECT_EQ(take(), Strings{}) << "growing the volume neither ends nor restarts the pair";
  // The half-width is now 0.5 while the body begins at x = 5.9. Unlike disabling the volume, this
  // is a real parting and sends a leave.
  volume.size = {1, 1, 1};
  steps(1);
  EXPECT_EQ(take(), (Strings{"volume:leave:body", "body:leave:volume"}))
      << "shrunk past the body: it is outside now";
  (void)body;
}

TEST_F(PhysicsTest, TriggerFlagToggledAtRunTime) {
  auto& volume = box("volume", {0, 0, 0}, {2, 2, 2}, false);
  box("body", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  steps(2);
  EXPECT_EQ(take(), Strings{}) << "two solids without a rigid body produce nothing";
  // The boxes already overlap, so the flag by itself has to start the pair, with no movement to
  // prompt it.
  volume.isTrigger = true;
  steps(1);
  EXPECT_EQ(take(), (Strings{"volume:enter:body", "body:enter:volume"}));
  volume.isTrigger = false;
  steps(1);
  EXPECT_EQ(take(), Strings{}) << "a pair that is no longer a trigger pair ends silently";
}

// The lists are compared unsorted, since order is the point here: both sides of the leave come
// first, then the enters of b and c in the order the volumes were created.
TEST_F(PhysicsTest, LeavesComeBeforeEntersInOneStepAndOrderIsStable) {
  box("a", {0, 0, 0}, {1, 1, 1}, true);
  box("b", {3, 0, 0}, {1, 1, 1}, true);
  box("c", {6, 0, 0}, {1, 1, 1}, true);
  auto& player = box("player", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
  steps(1);
  take();
  // Teleported in one go from a to where b and c are both entered.
  player.size = {4, 0.2f, 0.2f};
  // Now 4 m wide and centred on 4.5, the player covers x = 2.5 to 6.5, which takes in b and c
  // whole and is well clear of a.
  player.gameObject().transform().setPosition({4.5f, 0, 0});
  steps(1);
  EXPECT_EQ(take(), (Strings{"a:leave:player", "player:leave:a", "b:enter:player", "player:enter:b",
                             "c:enter:player", "player:enter:c"}));
}

// Pairs that do not change keep their answer from step to step without being tested again; one
// that ends because its bounds parted far apart still hears its leave, and the untouched pairs
// beside it hear nothing, however many steps pass.
TEST_F(PhysicsTest, StillPairsStayQuietWhileAPairBesideThemEndsFarAway) {
  box("still", {0, 0, 0}, {2, 2, 2}, true);
  box("resident", {0.3f, 0, 0}, {0.4f, 0.4f, 0.4f});
  box("room", {10, 0, 0}, {2, 2, 2}, true);
  auto& visitor = box("visitor", {10, 0, 0}, {0.4f, 0.4f, 0.4f});
  steps(1);
  EXPECT_EQ(take(), (Strings{"still:enter:resident", "resident:enter:still", "room:enter:visitor",
                             "visitor:enter:room"}));
  // A long run without changes, where a pair that was dropped and found again would betray itself
  // by a second enter.
  steps(30);
  EXPECT_EQ(take(), Strings{});
  visitor.gameObject().transform().setPosition({500, 0, 0});
  steps(1);
  EXPECT_EQ(take(), (Strings{"room:leave:visitor", "visitor:leave:room"}));
  steps(30);
  EXPECT_EQ(take(), Strings{});
  // The pair of still and resident must survive the other's end, leaving a count of one.
  EXPECT_EQ(physics().triggerPairCount(), 1u);
  // Returns to a spot a little off the old one. The ended pair must be found again as a new one,
  // even after many quiet steps far apart.
  visitor.gameObject().transform().setPosition({10.5f, 0, 0});
  steps(1);
  EXPECT_EQ(take(), (Strings{"room:enter:visitor", "visitor:enter:room"}));
  EXPECT_EQ(physics().triggerPairCount(), 2u);
}

// A capsule walking and turning out of a sight-sized sphere and back, a few millimetres a step: pairs
// of round shapes that overlapped by more than they have moved since are not tested again, and the
// leave and the enter still come at exactly the step where the shapes part and meet.
TEST_F(PhysicsTest, RoundShapesPartAtTheStepTheyReallyPart) {
  auto& sight = object("sight", {0, 0, 0});
  sight.addComponent<SphereCollider>().radius = 2;
  sight.getComponent<SphereCollider>()->isTrigger = true;
  auto& walker = object("walker", {0, 0, 0});
  auto& body = walker.addComponent<CapsuleCollider>();
  body.radius = 0.3f;
  body.height = 1.5f;
  steps(1);
  EXPECT_EQ(take(), (Strings{"sight:enter:walker", "walker:enter:sight"}));
  // Works out the expected answer separately, by running the plain shape test on the walker's
  // present transform with no memory of earlier steps. The physics, which does keep such memory,
  // must agree with it at each step.
  auto overlapsNow = [&] {
    OverlapShape s, c;
    s.kind = OverlapShape::Sphere;
    s.center = btVector3(0, 0, 0);
    s.radius = 2;
    c.kind = OverlapShape::Capsule;
    const Vec3 at = walker.transform().position();
    const Vec3 up = walker.transform().rotation() * Vec3::up();
    c.center = btVector3(at.x, at.y, at.z);
    c.axis = btVector3(up.x, up.y, up.z);
    c.radius = 0.3f;
    // Half the length of the capsule's inner segment: 1.5 / 2 - 0.3 = 0.45, the rounded ends being
    // added by the radius.
    c.halfLine = 0.45f;
    return shapesOverlap(s, c, 1e-4f);
  };
  bool inside = true;
  int changes = 0;
  for (int k = 1; k <= 800; ++k) {
    // Out to 2.8 m over 400 steps, turning, then back the same way.
    const float t = static_cast<float>(k <= 400 ? k : 800 - k);
    // 7 mm and 0.3 degrees a step, up to 120 degrees at the far end. The turning matters because a
    // tilted capsule reaches further along x than an upright one.
    walker.transform().setPositionAndRotation({t * 0.007f, 0.1f, 0}, Quat::euler(0, 0, t * 0.3f));
    steps(1);
    const bool now = overlapsNow();
    Strings want;
    if (now != inside) {
      ++changes;
      want = now ? Strings{"sight:enter:walker", "walker:enter:sight"} : Strings{"sight:leave:walker", "walker:leave:sight"};
    }
    // The journal is emptied at each step, so a notification that comes one step early or late
    // fails here and names the step.
    ASSERT_EQ(take(), want) << "step " << k;
    inside = now;
  }
  // Guards the loop against proving nothing: had the expected answer not changed, the silent steps
  // alone would have passed.
  EXPECT_EQ(changes, 2) << "it walked out once and back in once";
}

TEST_F(PhysicsTest, AWalkerInSmallStepsIsFoundFromAfarAndLeavesAtTheRightStep) {
  // The broadphase hears of a walker only now and then (it keeps bounds with room to spare): the
  // pair must still appear, and end, at the very step the shapes meet and part.
  auto& sight = object("sight", {0, 0, 0});
  sight.addComponent<SphereCollider>().radius = 2;
  sight.getComponent<SphereCollider>()->isTrigger = true;
  auto& walker = object("walker", {6.005f, 0, 0});
  walker.addComponent<SphereCollider>().radius = 0.3f;
  steps(1);
  EXPECT_EQ(take(), Strings{});
  bool inside = false;
  int changes = 0;
  for (int k = 1; k <= 2400; ++k) {
    // Across in 1 cm steps, then back; never within 5 mm of touching, so each step is clear-cut.
    const float x = k <= 1200 ? 6.005f - k * 0.01f : -5.995f + (k - 1200) * 0.01f;
    walker.transform().setPosition({x, 0, 0});
    steps(1);
    // Two spheres overlap while their centres are closer than 2 + 0.3. Going out, x is 2.295 at k
    // = 371, the first enter, and -2.305 at k = 831, the first leave. Coming back, the same
    // happens at k = 1570 and k = 2030.
    const bool now = std::fabs(x) < 2.3f;
    Strings want;
    if (now != inside) {
      ++changes;
      want = now ? Strings{"sight:enter:walker", "walker:enter:sight"} : Strings{"sight:leave:walker", "walker:leave:sight"};
    }
    ASSERT_EQ(take(), want) << "step " << k << " at x = " << x;
    inside = now;
  }
  EXPECT_EQ(changes, 4) << "in and out, twice";
  RaycastHit hit;
  // The ray passes through the sight sphere, which is a trigger and so does not stop it, and meets
  // the walker's near side at x = 5.705.
  ASSERT_TRUE(physics().raycast({-10, 0, 0}, {1, 0, 0}, 20, &hit));
  EXPECT_EQ(hit.object, &walker) << "rays find the walker where it stopped";
  EXPECT_NEAR(hit.point.x, 6.005f - 0.3f, 1e-3f);
}

TEST_F(PhysicsTest, NoNotificationsOutsidePhysicsStepsOrAtTimeScaleZero) {
  box("volume", {0, 0, 0}, {2, 2, 2}, true);
  auto& body = box("body", {5, 0, 0}, {0.5f, 0.5f, 0.5f});
  // One step at normal speed registers the pair as apart and sets the step count to 1, the value
  // it must still have after the pause.
  steps(1);
  world.setTimeScale(0);
  body.gameObject().transform().setPosition({0, 0, 0});
  // Ten frames pass in the world without a physics step, so the move into the volume goes
  // unnoticed until time runs again.
  for (int i = 0; i < 10; ++i) world.step(1.0 / 60.0);
  EXPECT_EQ(take(), Strings{});
  EXPECT_EQ(physics().steps(), 1u);
  world.setTimeScale(1);
  steps(1);
  EXPECT_EQ(take().size(), 2u);
}

TEST_F(PhysicsTest, LayerMatrixSilencesPairs) {
  auto& s = PhysicsSettings::instance();
  s.setLayerName(8, "Player");
  s.setLayerName(9, "UI");
  // The matrix is addressed by layer name, so both names have to be set before this call.
  s.setCollision("Player", "UI", false);
  auto& volume = box("volume", {0, 0, 0}, {2, 2, 2}, true);
  volume.gameObject().setLayer(9);
  auto& body = box("body", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  body.gameObject().setLayer(8);
  steps(2);
  EXPECT_EQ(take(), Strings{});
  // Only the layer changes and the boxes already overlap, so the pair must be taken up without any
  // movement.
  body.gameObject().setLayer(0);
  steps(1);
  EXPECT_EQ(take().size(), 2u) << "a layer change is seen at the next step";
}

TEST_F(PhysicsTest, PairLayersNarrowOneColliderOnly) {
  auto& s = PhysicsSettings::instance();
  s.setLayerName(8, "Enemy");
  auto& volume = box("volume", {0, 0, 0}, {2, 2, 2}, true);
  // Clears bit 8 in the volume's own mask. The enemy's mask is left alone, so one side's refusal
  // is enough to keep the pair apart.
  volume.pairLayers = ~(LayerMask{1} << 8);
  box("enemy", {0, 0, 0}, {0.5f, 0.5f, 0.5f}).gameObject().setLayer(8);
  box("crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  auto& other = box("other", {0, 0, 0}, {2, 2, 2}, true);  // the matrix alone: it meets both
  steps(2);
  auto j = take();
  // Sorted because this test is about who meets whom. Four pairs give eight lines; enemy and crate
  // overlap as well, but two solids without a trigger or a body report nothing.
  std::sort(j.begin(), j.end());
  EXPECT_EQ(j, (Strings{"crate:enter:other", "crate:enter:volume", "enemy:enter:other", "other:enter:crate",
                        "other:enter:enemy", "other:enter:volume", "volume:enter:crate", "volume:enter:other"}));
  volume.pairLayers = kAllLayers;
  steps(1);
  j = take();
  std::sort(j.begin(), j.end());
  EXPECT_EQ(j, (Strings{"enemy:enter:volume", "volume:enter:enemy"})) << "widened, it meets the body at the next step";
  // Narrowing the mask sends a leave, whereas disabling a collider ends its pairs in silence.
  volume.pairLayers = ~(LayerMask{1} << 8);
  steps(1);
  j = take();
  std::sort(j.begin(), j.end());
  EXPECT_EQ(j, (Strings{"enemy:leave:volume", "volume:leave:enemy"})) << "narrowed again, as if the body walked out";
  (void)other;
}

// A pickup that switches its volume off as soon as something enters.
class Pickup : public Component {
 public:
  // Runs in the middle of the delivery of a step's events, so the collider is already off when the
  // remaining ones come up.
  void onTriggerEnter(Component&) override { getComponent<BoxCollider>()->setEnabled(false); }
};

// All three overlap from the start, so a single step holds the pairs tool-other, tool-player and
// other-player. The first switches the tool off. Its second half must still go out, the tool's
// pair with the player must not, and the pair without the tool is unaffected.
TEST_F(PhysicsTest, AVolumeSwitchedOffByItsOwnEnterStillTellsTheVisitor) {
  // The pickup registers first, so its handler runs first.
  auto& tool = box("tool", {0, 0, 0}, {1, 1, 1}, true);
  tool.gameObject().addComponent<Pickup>();
  auto& other = box("other", {0, 0, 0}, {1, 1, 1}, true);  // enters in the same step, after
  box("player", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  steps(1);
  auto j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "tool:enter:other"), 1) << "the first event goes out";
  EXPECT_EQ(std::count(j.begin(), j.end(), "other:enter:tool"), 1) << "to both sides";
  EXPECT_EQ(std::count(j.begin(), j.end(), "player:enter:tool"), 0) << "later events of the volume are dropped";
  EXPECT_EQ(std::count(j.begin(), j.end(), "player:enter:other"), 1);
  steps(2);
  EXPECT_EQ(take(), Strings{}) << "and no leave follows";
  (void)other;
}

TEST_F(PhysicsTest, TouchingFacesAreNotAnOverlap) {
  box("floor", {0, -0.5f, 0}, {10, 1, 10});
  box("volume", {0, 1, 0}, {2, 2, 2}, true);  // stands on the floor
  steps(2);
  EXPECT_EQ(take(), Strings{});
  // Lowers the volume's underside from y = 0 to -0.01, just under the floor's top. Both boxes have
  // listeners, hence two lines.
  world.find("volume")->transform().setPosition({0, 0.99f, 0});
  steps(1);
  EXPECT_EQ(take().size(), 2u) << "sunk a centimetre into it, it overlaps";
}

// The rig's trigger sphere sits inside its parent's box and would enter it at once if family were
// not left out. The door overlaps both and hears each separately, so the rig is still live towards
// others.
TEST_F(PhysicsTest, ChildCollidersDoNotPairWithTheirParent) {
  auto& player = box("player", {0, 0, 0}, {1, 2, 1});
  auto& rig = world.createObject("rig", &player.gameObject().transform());
  // The rig is created directly in order to give it a parent, so it lacks the listener that the
  // fixture's helpers add.
  rig.addComponent<phys_test::Listener>();
  rig.addComponent<SphereCollider>().isTrigger = true;
  box("door", {0, 0, 0}, {1, 1, 1}, true);
  steps(1);
  auto j = take();
  std::sort(j.begin(), j.end());
  EXPECT_EQ(j, (Strings{"door:enter:player", "door:enter:rig", "player:enter:door", "rig:enter:door"}));
}

}  // namespace

// Each row: a trigger volume and a visitor placed once, whether the volume hears an enter. Shapes
// count as inside each other only when they interpenetrate: a shallow overlap is an enter, faces or
// curves that just touch, and gaps, are not.
struct ShapePairCase {
  const char* what;
  // Takes the base fixture because ShapePairs is declared further down. The cases cast it back,
  // which holds since the function is called from a ShapePairs test alone.
  std::function<void(PhysicsTest&)> place;  // places "volume" (the trigger) and "visitor"
  bool enters;
};

// Opens the fixture's protected helpers to the case functions, which are not members of the class,
// and adds round shapes beside them. Each helper sets up its collider in full before a step runs.
class ShapePairs : public PhysicsTest, public ::testing::WithParamInterface<ShapePairCase> {
 public:
  using PhysicsTest::box;
  using PhysicsTest::object;
  SphereCollider& sphere(const std::string& name, Vec3 pos, float r, bool trigger = false) {
    auto& s = object(name, pos).addComponent<SphereCollider>();
    s.radius = r;
    s.isTrigger = trigger;
    return s;
  }
  CapsuleCollider& capsule(const std::string& name, Vec3 pos, float r, float h, bool trigger = false) {
    auto& c = object(name, pos).addComponent<CapsuleCollider>();
    c.radius = r;
    c.height = h;
    c.isTrigger = trigger;
    return c;
  }
};

TEST_P(ShapePairs, OverlapIsInterpenetration) {
  // Both shapes must be in place, turned if need be, before the single step, since the result is
  // read from that step alone.
  GetParam().place(*this);
  steps(1);
  const Strings entered{"volume:enter:visitor", "visitor:enter:volume"};
  EXPECT_EQ(take(), GetParam().enters ? entered : Strings{}) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapePairs,
    ::testing::Values(
        ShapePairCase{"boxes overlapping by 5 cm (a stop's volume against the stove)",
                      [](PhysicsTest& t) {
                        // Along x the volume starts at 3.4 - 0.6 = 2.8 and the visitor ends at 2.5
                        // + 0.35 = 2.85.
                        auto& s = static_cast<ShapePairs&>(t);
                        s.box("volume", {3.4f, 1, -5}, {1.2f, 2, 1.2f}, true);
                        s.box("visitor", {2.5f, 0.45f, -5}, {0.7f, 0.9f, 0.8f});
                      },
                      true},
        ShapePairCase{"boxes whose faces touch",
                      [](PhysicsTest& t) {
                        auto& s = static_cast<ShapePairs&>(t);
                        // Both faces lie at x = 1, an overlap of zero depth.
                        s.box("volume", {0, 0, 0}, {2, 2, 2}, true);
                        s.box("visitor", {2, 0, 0}, {2, 2, 2});
                      },
                      false},
        ShapePairCase{"a turned box reaching in only with its corner",
                      [](PhysicsTest& t) {
                        auto& s = static_cast<ShapePairs&>(t);
                        s.box("volume", {0, 0, 0}, {2, 2, 2}, true);
                        // Square to the volume it would stop at x = 1.1; turned, its edge reaches x = 0.89.
                        auto& v = s.box("visitor", {1.6f, 0, 0}, {1, 1, 1});
                        v.gameObject().transform().setRotation(Quat::euler(0, 45, 0));
                      },
                      true},
        ShapePairCase{"a box wholly inside a bigger one",
                      [](PhysicsTest& t) {
                        // No faces cross here: the visitor covers x = 0.25 to 0.75 inside -2 to 2,
                        // so a test of surfaces alone would miss it.
                        auto& s = static_cast<ShapePairs&>(t);
                        s.box("volume", {0, 0, 0}, {4, 4, 4}, true);
                        s.box("visitor", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
                      },
                      true},
        ShapePairCase{"a sphere 1 cm into a box", [](PhysicsTest& t) {
                        // The sphere's near side is at 1.49 - 0.5 = 0.99, and the box's face at 1.
                        auto& s = static_cast<ShapePairs&>(t);
                        s.box("volume", {0, 0, 0}, {2, 2, 2}, true);
                        s.sphere("visitor", {1.49f, 0, 0}, 0.5f);
                      },
                      true},
        ShapePairCase{"a sphere off a box's corner (inside its bounds, outside the box)",
                      [](PhysicsTest& t) {
                        // The sphere's bounds begin at 0.9 on both axes and so overlap the box,
                        // but its radius of 0.5 falls short of the edge at (1, 1).
                        auto& s = static_cast<ShapePairs&>(t);
                        s.box("volume", {0, 0, 0}, {2, 2, 2}, true);
                        s.sphere("visitor", {1.4f, 1.4f, 0}, 0.5f);  // 0.566 from the edge
                      },
                      false},
        ShapePairCase{"a sight sphere reaching a capsule's rounded top",
                      [](PhysicsTest& t) {
                        // The sphere's lowest point is at 2.9 - 1 = 1.9, which is 0.1 below the
                        // capsule's top.
                        auto& s = static_cast<ShapePairs&>(t);
                        s.sphere("volume", {0, 2.9f, 0}, 1, true);
                        s.capsule("visitor", {0, 1, 0}, 0.3f, 2);  // top at y = 2
                      },
                      true},
        ShapePairCase{"a capsule beside a sphere with a gap",
                      [](PhysicsTest& t) {
                        // The centre is 1.35 from the capsule's axis and the radii add up to 1.3,
                        // leaving 5 cm between them.
                        auto& s = static_cast<ShapePairs&>(t);
                        s.sphere("volume", {1.35f, 1, 0}, 1, true);
                        s.capsule("visitor", {0, 1, 0}, 0.3f, 2);
                      },
                      false},
        ShapePairCase{"a capsule lying across a box's edge",
                      [](PhysicsTest& t) {
                        // The axis runs 0.25 above and 0.25 beyond the edge at y = 1, z = 1. That
                        // is 0.354 away, less than the radius of 0.4.
                        auto& s = static_cast<ShapePairs&>(t);
                        s.box("volume", {0, 0, 0}, {2, 2, 2}, true);
                        auto& c = s.capsule("visitor", {0, 1.25f, 1.25f}, 0.4f, 4);
                        c.gameObject().transform().setRotation(Quat::euler(0, 0, 90));  // along x
                      },
                      true},
        ShapePairCase{"a capsule standing clear of a box's edge",
                      [](PhysicsTest& t) {
                        // The axis is 0.3 off the box on both x and z, so neither offset alone
                        // would separate them; the diagonal distance does.
                        auto& s = static_cast<ShapePairs&>(t);
                        s.box("volume", {0, 0, 0}, {2, 2, 2}, true);
                        s.capsule("visitor", {1.3f, 0, 1.3f}, 0.4f, 1);  // 0.42 from the edge
                      },
                      false},
        ShapePairCase{"two capsules crossing",
                      [](PhysicsTest& t) {
                        // One axis stands along y and the other lies along z, 0.5 apart at their
                        // closest. The radii add up to 0.6, so they overlap by 0.1.
                        auto& s = static_cast<ShapePairs&>(t);
                        s.capsule("volume", {0, 0, 0}, 0.3f, 3, true);
                        auto& c = s.capsule("visitor", {0.5f, 0, 0}, 0.3f, 3);
                        c.gameObject().transform().setRotation(Quat::euler(90, 0, 0));
                      },
                      true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });
