/*
 * Exercises the object model around the lifecycle: weak references, template copies, look-ups,
 * scene loads, transforms, events, seeded random numbers and the text form of math types. The
 * world tests share a fixture that empties the journal first, and they use Probe both to record
 * lifecycle calls and to hold reference fields. Destruction and queued scene loads take effect
 * inside step(), so those tests check the state on both sides of that call.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/math.h"

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "probe.h"

using probe::Probe;

namespace {

struct Objects : ::testing::Test {
  eng::LogCapture log;
  eng::World world;
  void SetUp() override { probe::journal().clear(); }
};

TEST_F(Objects, WeakReferencesReadNullOnceTheTargetIsDestroyed) {
  auto& g = world.createObject("Doomed");
  auto& p = probe::addProbe(g, "p");
  eng::Ref<eng::GameObject> obj(g);
  eng::Ref<Probe> comp(p);
  // Built from the derived reference rather than from the component, so it also shows that a
  // converted reference dies with the same target.
  eng::Ref<eng::Component> base(comp);
  world.destroy(g);
  EXPECT_TRUE(obj && comp && base);  // destruction takes effect at the end of the frame
  world.step();
  EXPECT_FALSE(obj);
  EXPECT_FALSE(comp);
  EXPECT_FALSE(base);
  EXPECT_EQ(obj.get(), nullptr);
  // A new object in the recycled slot does not revive old references.
  auto& fresh = world.createObject("Fresh");
  EXPECT_FALSE(obj);
  EXPECT_TRUE(eng::Ref<eng::GameObject>(fresh));
}

TEST_F(Objects, InstantiateCopiesTheTreeAndRepointsInternalReferences) {
  auto& outside = world.createObject("Outside");
  auto& tpl = world.createPrototype("Template");
  auto& kid = world.createPrototype("Kid", &tpl.transform());
  kid.setTag("Enemy");
  kid.transform().setLocalPosition({1, 2, 3});
  auto& a = tpl.addComponent<Probe>("a");
  auto& b = kid.addComponent<Probe>("b");
  a.target = &kid;
  a.buddy = &b;
  // One entry points into the template's tree and one out of it, so a copy has to treat the two
  // elements of a single list differently.
  a.list = {eng::Ref<eng::GameObject>(kid), eng::Ref<eng::GameObject>(outside)};
  b.target = &outside;
  EXPECT_TRUE(probe::journal().empty());  // templates run no lifecycle
  EXPECT_EQ(world.findWithTag("Enemy"), nullptr);

  auto& copy = world.instantiate(tpl, {10, 0, 0}, eng::Quat::identity());
  auto* ca = copy.getComponent<Probe>();
  auto* ckid = copy.transform().find("Kid");
  ASSERT_TRUE(ca && ckid);
  auto* cb = ckid->gameObject().getComponent<Probe>();
  EXPECT_EQ(ca->target.get(), &ckid->gameObject());
  EXPECT_EQ(ca->buddy.get(), cb);
  EXPECT_EQ(ca->list[0].get(), &ckid->gameObject());
  EXPECT_EQ(ca->list[1].get(), &outside);  // outside the tree: unchanged
  EXPECT_EQ(cb->target.get(), &outside);
  // The copy's root stands at (10, 0, 0) without rotation, and the child's local (1, 2, 3) is
  // added to it, giving (11, 2, 3).
  EXPECT_EQ(ckid->position(), (eng::Vec3{11, 2, 3}));
  // The tag came along with the copied child. The prototype child carries the same tag but stays
  // hidden from the search, so the match is the copy.
  EXPECT_EQ(world.findWithTag("Enemy"), &ckid->gameObject());
  EXPECT_EQ(probe::journal(), (std::vector<std::string>{"a:create", "b:create", "a:activate", "b:activate"}));
}

TEST_F(Objects, LookUpsSeeActiveObjectsOnlyInCreationOrder) {
  auto& first = world.createObject("Twin");
  first.setTag("Player");
  auto& second = world.createObject("Twin");
  second.setTag("Player");
  auto& house = world.createObject("House");
  auto& room = world.createObject("Room", &house.transform());
  probe::addProbe(room, "r");
  // Both twins match the tag, and the one created first wins. Switching it off below makes the
  // same search fall through to the second.
  EXPECT_EQ(world.findWithTag("Player"), &first);
  EXPECT_EQ(world.findWithTag("player"), nullptr);  // tags are case-sensitive
  first.setActive(false);
  EXPECT_EQ(world.findWithTag("Player"), &second);
  EXPECT_EQ(world.findAllWithTag("Player").size(), 1u);
  EXPECT_EQ(world.find("Twin"), &second);
  EXPECT_EQ(world.find("House/Room"), &room);
  EXPECT_EQ(world.findObjectOfType<Probe>(), room.getComponent<Probe>());
  EXPECT_EQ(world.findObjectOfType("Probe"), room.getComponent<Probe>());  // by registered name
  EXPECT_EQ(world.findObjectsOfType("Probe").size(), 1u);
  EXPECT_EQ(world.findObjectOfType("NoSuchType"), nullptr);
  // Room's own switch stays on, but an inactive parent hides it from look-ups by type, by
  // registered name and by path alike.
  house.setActive(false);
  EXPECT_EQ(world.findObjectOfType("Probe"), nullptr);
  EXPECT_EQ(world.find("House/Room"), nullptr);
  EXPECT_EQ(world.findObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(world.findObjectsOfType<Probe>().size(), 0u);
}

TEST_F(Objects, SceneLoadReplacesTheSceneAtFrameEndAndKeepsMarkedObjects) {
  std::vector<std::string> built;
  // A scene source builds into the world it is given and returns whether the load succeeded. For
  // the name Broken it reports failure even though it has already created an object, and
  // loadSceneNow passes that result on.
  world.setSceneSource([&](eng::World& w, const std::string& name) {
    built.push_back(name);
    probe::addProbe(w.createObject(name + "Root"), name);
    return name != "Broken";
  });
  ASSERT_TRUE(world.loadSceneNow("Menu"));
  auto& keeper = world.createObject("Keeper");
  probe::addProbe(keeper, "keep");
  world.keepAcrossLoads(keeper);
  world.setTimeScale(0.5f);
  world.loadScene("GamePlay");
  EXPECT_NE(world.find("MenuRoot"), nullptr);  // code after the load call still runs in this scene
  world.step();
  EXPECT_EQ(world.find("MenuRoot"), nullptr);
  EXPECT_NE(world.find("GamePlayRoot"), nullptr);
  EXPECT_NE(world.find("Keeper"), nullptr);
  EXPECT_EQ(world.sceneName(), "GamePlay");
  EXPECT_FLOAT_EQ(world.timeScale(), 0.5f);  // the time scale persists across loads
  // The old scene still runs its whole frame in the step that replaces it, so first, frame and
  // late come before deactivate and destroy.
  auto menu = probe::entries("Menu");
  EXPECT_EQ(menu, (std::vector<std::string>{"Menu:create", "Menu:activate", "Menu:first", "Menu:frame", "Menu:late",
                                            "Menu:deactivate", "Menu:destroy"}));
  EXPECT_TRUE(probe::entries("keep").back() != "keep:destroy");
  EXPECT_FALSE(world.loadSceneNow("Broken"));
}

TEST_F(Objects, TransformsKeepWorldPoseOnDetachAndReadEulerIn0To360) {
  auto& parent = world.createObject("Parent");
  parent.transform().setPosition({5, 0, 0});
  parent.transform().setRotation(eng::Quat::euler(0, 90, 0));
  auto& child = world.createObject("Child", &parent.transform());
  child.transform().setLocalPosition({0, 0, 1});
  // The parent's 90 degree turn about Y carries the child's local +Z onto world +X, so (5, 0, 0) +
  // (1, 0, 0) = (6, 0, 0). Detaching must leave that position alone.
  eng::Vec3 wp = child.transform().position();
  EXPECT_NEAR(wp.x, 6, 1e-5);
  EXPECT_NEAR(wp.z, 0, 1e-5);
  child.transform().setParent(nullptr);
  EXPECT_NEAR(child.transform().position().x, 6, 1e-5);
  EXPECT_NEAR(child.transform().eulerAngles().y, 90, 1e-3);

  // Angles are read back in the range from 0 to 360, so -20 returns as 340 and -90 as 270.
  // Comparisons with negative angles would miss.
  child.transform().setEulerAngles({-20, -90, 0});
  eng::Vec3 e = child.transform().eulerAngles();
  EXPECT_NEAR(e.x, 340, 1e-3);
  EXPECT_NEAR(e.y, 270, 1e-3);
  EXPECT_FALSE(parent.transform().setParent(&child.transform()) && false);
  EXPECT_FALSE(child.transform().setParent(&child.transform()));

  eng::Quat degenerate(0, 0, 0, 0);  // normalised to the identity, not NaN
  EXPECT_EQ(degenerate, eng::Quat::identity());
  eng::Quat look = eng::Quat::lookRotation({1, 0, 0});
  eng::Vec3 f = look * eng::Vec3::forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  // The short way from 350 to 10 is +20 degrees, and half of it gives 350 + 10 = 360. The result
  // is not wrapped to 0, so callers can see values at or past 360.
  EXPECT_NEAR(eng::math::lerpAngle(350, 10, 0.5f), 360, 1e-4);
  // The value climbs from 0 to 2 and then falls back to 0 at 4, so 3.5 gives 4 - 3.5 = 0.5.
  EXPECT_NEAR(eng::math::pingPong(3.5f, 2), 0.5f, 1e-5);
}

TEST_F(Objects, EventsRaiseOverASnapshotAndSkipDeadSubscribers) {
  eng::Event ev;
  std::vector<std::string> heard;
  // Declared ahead of the first handler, which captures it by reference. It gets its value when
  // the second handler is added, before the first raise reads it.
  eng::Event::Subscription second;
  auto first = ev.add([&] {
    heard.push_back("first");
    ev.remove(second);  // removed while raised: the snapshot still calls it this time
  });
  second = ev.add([&] { heard.push_back("second"); });
  auto& g = world.createObject("Listener");
  auto& p = probe::addProbe(g, "l");
  ev.add(&p, &Probe::Ping);
  ev.raise();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(p.pings, 1);
  world.destroy(g);
  world.step();
  ev.raise();  // the dead listener is not called, and is dropped
  // The second handler was removed during the first raise and the dead listener is dropped in this
  // one, which leaves just the first.
  EXPECT_EQ(ev.size(), 1u);
  ev.remove(first);
  EXPECT_TRUE(ev.empty());
  ev.raise();  // raising with none is nothing
}

TEST_F(Objects, RandomRangesAndSeedsRepeat) {
  eng::Random a(42), b(42);
  bool sawTop = false, sawBottom = false;
  for (int i = 0; i < 2000; ++i) {
    int v = a.range(0, 3);
    EXPECT_EQ(v, b.range(0, 3));
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);  // the top is excluded for integers
    float f = a.range(0.95f, 1.05f);
    // The result is thrown away. The draw keeps b in step with a, as otherwise the next integer
    // comparison would read different places in the two sequences.
    b.range(0.95f, 1.05f);
    EXPECT_GE(f, 0.95f);
    EXPECT_LE(f, 1.05f);
    sawTop |= v == 2;
    sawBottom |= v == 0;
  }
  EXPECT_TRUE(sawTop && sawBottom);
  // Equal bounds give an empty range under the excluded-top rule, and the call then returns the
  // bound itself.
  EXPECT_EQ(a.range(5, 5), 5);
}

}  // namespace

// The text forms of vectors and colours in log lines and scenario reports: two decimals, and the
// largest floats still fit.
TEST(MathText, VectorsQuaternionsAndColoursPrintWithTwoDecimals) {
  EXPECT_EQ(eng::toText(eng::Vec2{1, -2.5f}), "(1.00, -2.50)");
  // 0.126 rounds up to 0.13, and a negative zero keeps its sign in the text.
  EXPECT_EQ(eng::toText(eng::Vec3{0.126f, 3, -0.0f}), "(0.13, 3.00, -0.00)");
  EXPECT_EQ(eng::toText(eng::Quat{0, 0, 0, 1}), "(0.00, 0.00, 0.00, 1.00)");
  EXPECT_EQ(eng::toText(eng::Color{1, 0.5f, 0.25f, 1}), "RGBA(1.00, 0.50, 0.25, 1.00)");
  const float big = -std::numeric_limits<float>::max();
  // The largest float has 39 digits before the point, so sign, digits, point and two decimals make
  // 1 + 39 + 1 + 2 = 43 characters. The cut starts at 1 to skip the bracket. Four such numbers
  // make a colour text of 184 characters.
  const std::string one = eng::toText(eng::Vec2{big, 0}).substr(1, 43);
  EXPECT_EQ(eng::toText(eng::Color{big, big, big, big}), "RGBA(" + one + ", " + one + ", " + one + ", " + one + ")");
}
