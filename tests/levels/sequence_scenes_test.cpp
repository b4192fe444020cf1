// The longer scripted scenes and the small hooks on small fixtures: the coffin opened with the spell
// book, Gloomling's bathroom scene, the opening of level 2, the sword's swing, the garage gate, the
// rope, the mirror, the air conditioner and the call for help.

#include <cmath>
#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_static.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/mesh_renderer.h"
#include "interaction/door_manual.h"
#include "interaction/open_door.h"
#include "interaction/sword_as_tool_placer.h"
#include "kit_fixture.h"
#include "levels/sequence_apply_object.h"
#include "levels/sequence_childin_bathroom.h"
#include "levels/sequence_hooks.h"
#include "levels/sequence_level2_player_activate.h"
#include "levels/sequence_open_coffin.h"
#include "levels/sequence_use_sword.h"

namespace kit_test {
namespace {

using SequenceScenesTest = KitTest;

// OnToolPlaced starts the scene and the rest runs on the clock. The steps put the book at about
// 0.5 s, the lid's turn between about 5 and 6 s and the end near 8.8 s. After that the level must
// be neither won nor moved on to another hint.
TEST_F(SequenceScenesTest, CoffinPlaysItsSceneThenGivesTheLevelBackWithoutWinningOrMovingTheHint) {
  hints->hintIndex = 4;
  // The shot hangs under a group that is off as well, so it shows only if the scene switches on
  // both. The end is read from the group, which must go off again.
  auto& shotGroup = object("CoffinScene", false);
  auto& shot = object("CoffinShot", false, &shotGroup);
  auto& book = object("Book", false);
  auto& glow = object("Glow", false);
  auto& cross = object("Cross", false);
  auto& lid = object("Lid");
  auto& coffin = object("Coffin");
  auto& c = coffin.addComponent<OpenCoffin>();
  c.Cinematic = &shot;
  c.bookObj = &book;
  c.coffinParticleEffect = &glow;
  c.mObject = &cross;
  c.mObjectTime = 1.5f;
  c.doors = {eng::Ref<eng::GameObject>(lid)};
  // The lid is to turn 100 degrees about z in 1 s, which fits the steps below: still shut at 4.9 s
  // and at 100 by 6.1 s.
  c.doorsOpeningValue = {{0, 0, 100}};
  c.doorOpeningTime = {1};
  frames(1);

  c.OnToolPlaced();
  struct Step {
    double at;
    std::function<bool()> holds;
    const char* what;
  };
  const auto lidAngle = [&] { return lid.transform().localEulerAngles().z; };
  // The times sit close to the changes, which pins them to a narrow window: glow off at 5.4 and on
  // at 5.6 means it came on between the two. Keep the entries in rising order, since the loop
  // below advances by the gap: 0.3 s to go from the step at 0.1 to the one at 0.4.
  const Step steps[] = {
      {0.1, [&] { return shot.activeInHierarchy() && !objective->activeSelf() && !items->activeSelf(); }, "the shot, no buttons"},
      {0.4, [&] { return !book.activeSelf() && view->activeSelf(); }, "no book yet"},
      {0.6, [&] { return book.activeSelf() && !view->activeSelf(); }, "the book, the player's view off"},
      {1.6, [&] { return cross.activeSelf(); }, "the cross inside"},
      {4.9, [&] { return lidAngle() < 1; }, "the lid still shut"},
      {5.4, [&] { return !glow.activeSelf(); }, "no glow yet"},
      {5.6, [&] { return glow.activeSelf(); }, "the glow"},
      {6.1, [&] { return std::abs(lidAngle() - 100) < 1; }, "the lid open"},
      {8.7, [&] { return shotGroup.activeSelf() && !objective->activeSelf(); }, "still the shot"},
      {8.9, [&] { return !shotGroup.activeSelf() && objective->activeSelf() && items->activeSelf() && view->activeSelf(); },
       "the player's view and buttons back"},
  };
  double now = 0;
  for (const Step& s : steps) {
    seconds(s.at - now);
    now = s.at;
    EXPECT_TRUE(s.holds()) << s.what << " at " << s.at << " s";
  }
  seconds(3);
  EXPECT_FALSE(hud->isLevelWon);
  EXPECT_EQ(hints->hintIndex, 4) << "the coffin names no next hint";
  log.clear();
  c.OnToolPlaced();
  EXPECT_TRUE(log.containsSubstring("Coffin: OpenCoffin: started again")) << ::testing::PrintToString(log.texts());
  EXPECT_FALSE(shotGroup.activeSelf());
}

class BathroomTest : public KitTest {
 public:
  // Runs frame by frame until done() holds, testing it before each frame, so a condition already
  // met costs no time. Reaching the limit is silent: the caller has to check afterwards whether
  // the condition came true.
  template <class F>
  void runUntil(F done, double limit) {
    for (double t = 0; t < limit && !done(); t += kDt) frames(1);
  }
  // The floor is 1 thick and centred at y -0.5, so its top lies at y 0, where the figure stands.
  // It reaches 20 units from the middle on each side, which leaves the tub at x 6 well inside it.
  void SetUp() override {
    KitTest::SetUp();
    eng::PhysicsSystem::of(world);
    eng::NavigationSystem::of(world);
    auto& floor = world.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<eng::BoxCollider>().size = {40, 1, 40};
    floor.addComponent<eng::NavMeshStatic>();
  }
};

TEST_F(BathroomTest, GloomlingScreamsRunsCastsHisSpellAndLeavesTheScene) {
  auto& patrolling = object("Neighbor");
  hud->gloomling = &patrolling;
  auto& tub = object("Bathtub");
  tub.transform().setPosition({6, 0, 0});
  auto& trail = object("Trail", false);
  auto& spell = object("Bubbles", false);
  auto& after = object("AfterSpell", false);
  auto& closing = object("Closing", false);
  // Created off, so that ChildinBathroom has its references and distance before it first becomes
  // active; switching the scene on is what starts it.
  auto& scene = object("BathroomScene", false);
  auto& cam = object("SceneCam", false, &scene);
  auto& figure = object("Figure", false, &scene);
  auto& agent = figure.addComponent<eng::NavAgent>();
  agent.speed = 4;
  agent.acceleration = 100;
  auto& anim = figure.addComponent<eng::Animator>();
  anim.setController("gloomling");
  auto& c = scene.addComponent<ChildinBathroom>();
  c.navAgent = &agent;
  c.destination = &tub.transform();
  c.navMeshDistance = 0.6f;
  c.childAnimator = &anim;
  c.particleEffect = &trail;
  c.targetObject = &spell;
  c.targetObject2 = &after;
  c.endCinematic = &closing;
  scene.setActive(true);
  figure.setActive(true);  // the level has the figure standing in the scene, waiting
  seconds(1.9);
  EXPECT_FALSE(cam.activeSelf());
  EXPECT_TRUE(view->activeSelf());
  seconds(0.2);
  EXPECT_TRUE(cam.activeSelf()) << "scene 1";
  EXPECT_FALSE(view->activeSelf());
  EXPECT_FALSE(patrolling.activeSelf());
  EXPECT_FALSE(objective->activeSelf());
  EXPECT_EQ(anim.getInt("State"), 15);
  EXPECT_NEAR(figure.transform().position().x, 0, 0.05) << "screaming where he stands";
  seconds(3.5);
  EXPECT_TRUE(trail.activeSelf());
  EXPECT_EQ(anim.getInt("State"), 2);
  // 6 units at speed 4 take about 1.5 s, so a limit of 6 s is ample. The ASSERT then stops the
  // test if he never arrived, as the spell's timing counts from here.
  runUntil([&] { return anim.getInt("State") == 18; }, 6.0);
  ASSERT_EQ(anim.getInt("State"), 18) << "he reached the tub";
  EXPECT_EQ(agent.speed, 0);
  EXPECT_FALSE(spell.activeSelf());
  seconds(2.05);
  EXPECT_TRUE(spell.activeSelf());
  EXPECT_FALSE(after.activeSelf());
  seconds(2);
  EXPECT_TRUE(after.activeSelf());
  EXPECT_FALSE(cam.activeSelf());
  EXPECT_FALSE(figure.activeSelf());
  EXPECT_TRUE(view->activeSelf());
  EXPECT_TRUE(objective->activeSelf());
  // This time is on the world clock and doesn't shift with the length of his run. If the shot
  // never comes, runUntil gives up well past 20 s and the time check fails.
  runUntil([&] { return closing.activeSelf(); }, 20.0);
  EXPECT_NEAR(world.time().time(), 20, 0.1) << "the closing shot at 20 s";
}

TEST_F(SequenceScenesTest, LevelTwoOpensFrozenUntilGloomlingPassesThenGivesTheControlsBack) {
  auto& hintbar = object("Hintbar", false);
  auto& look = object("LookPad", false);
  auto& steps = object("Footsteps", false);
  hud->Hintbar = &hintbar;
  hud->lookControl = &look;
  auto& gloomling = object("Neighbor");
  gloomling.setTag("Enemy");
  auto& agent = gloomling.addComponent<eng::NavAgent>();
  // Switched off so that finding it on after the first frame shows the opening itself did it.
  agent.setEnabled(false);
  hud->gloomling = &gloomling;
  auto& volume = object("OpeningVolume");
  auto& box = volume.addComponent<eng::BoxCollider>();
  box.isTrigger = true;
  auto& a = volume.addComponent<Level2PlayerActivate>();
  a.footsteps = &steps;
  const int instruction = hints->instructionIndex;
  const auto frozen = [&] {
    return !objective->activeSelf() && !items->activeSelf() && !hud->joyStickControl->activeSelf();
  };
  frames(1);
  EXPECT_TRUE(frozen());
  EXPECT_TRUE(hintbar.activeSelf());
  EXPECT_TRUE(agent.enabled());
  a.onTriggerEnter(*view->getComponent<CameraFollowExample>());  // the player's: nothing
  // Longer than the 3 s between Gloomling's entry and the release, so had the player's entry
  // started that wait, the controls would be back by now.
  seconds(4);
  EXPECT_TRUE(frozen());
  // The volume's collider goes off at once, while the footsteps and controls follow about 3 s
  // later: no footsteps yet at 2.9 s, everything back at 3.1 s.
  a.onTriggerEnter(agent);
  EXPECT_FALSE(box.enabled());
  seconds(2.9);
  EXPECT_FALSE(steps.activeSelf());
  seconds(0.2);
  EXPECT_TRUE(steps.activeSelf());
  EXPECT_TRUE(look.activeSelf());
  EXPECT_TRUE(objective->activeSelf() && items->activeSelf() && hud->joyStickControl->activeSelf());
  EXPECT_EQ(hints->instructionIndex, instruction + 1);
  EXPECT_FALSE(volume.activeSelf());
}

// No Gloomling is set up and nothing enters the volume, so the 5 s limit alone can end the freeze.
// It must finish the opening in the same way, with the footsteps on and the volume off, and leave
// a log line.
TEST_F(SequenceScenesTest, LevelTwoOpeningGivesTheControlsBackAfterItsLimitWhenGloomlingNeverComes) {
  auto& steps = object("Footsteps", false);
  auto& volume = object("OpeningVolume");
  auto& a = volume.addComponent<Level2PlayerActivate>();
  a.footsteps = &steps;
  a.timeLimit = 5;
  seconds(4.9);
  EXPECT_FALSE(hud->joyStickControl->activeSelf());
  seconds(0.2);
  EXPECT_TRUE(hud->joyStickControl->activeSelf());
  EXPECT_TRUE(steps.activeSelf());
  EXPECT_FALSE(volume.activeSelf());
  EXPECT_TRUE(log.containsSubstring("OpeningVolume: Level2PlayerActivate: Gloomling did not come through within 5"))
      << ::testing::PrintToString(log.texts());
}

TEST_F(SequenceScenesTest, PlacingTheSwordSwingsItForTwoSeconds) {
  auto& sword = object("SwordInHand", false);
  object("Fighting").addComponent<UseSword>().sword = &sword;
  auto& place = object("SwordPlace");
  place.addComponent<SwordAsToolPlacer>();
  frames(1);
  place.getComponent<SwordAsToolPlacer>()->OnToolPlaced();
  EXPECT_TRUE(sword.activeSelf());
  seconds(1.9);
  EXPECT_TRUE(sword.activeSelf());
  seconds(0.2);
  EXPECT_FALSE(sword.activeSelf());
}

struct GateCase {
  bool door1On, door2On, opens;
};

TEST_F(SequenceScenesTest, GarageGateOpensOnlyWithTheInnerDoorGoneAndTheOuterStanding) {
  for (const GateCase g : {GateCase{false, true, true}, GateCase{true, true, false}, GateCase{false, false, false}}) {
    SCOPED_TRACE(::testing::Message() << g.door1On << g.door2On);
    auto& root = object("Garage");
    auto& gate = object("MainGate", true, &root);
    gate.setTag("MainGarrageDoor");
    auto& manual = gate.addComponent<DoorManual>();
    manual.isClosedDoor = true;
    manual.isOpen = false;
    gate.addComponent<OpenDoor>();
    auto& lock = object("Padlock", true, &root);
    auto& used = object("Cutter", false, &root);
    auto& d1 = object("InnerDoor", g.door1On, &root);
    auto& d2 = object("OuterDoor", g.door2On, &root);
    // Off until its four references are set, because being switched on is what starts ApplyObject:
    // the cutter shows at once, before a frame has run.
    auto& owner = object("GateUse", false, &root);
    auto& a = owner.addComponent<ApplyObject>();
    a.Object = &used;
    a.Doorlock = &lock;
    a.Door1 = &d1;
    a.Door2 = &d2;
    owner.setActive(true);
    EXPECT_TRUE(used.activeSelf());
    seconds(2.4);
    EXPECT_TRUE(gate.activeSelf());
    seconds(0.2);
    EXPECT_FALSE(used.activeSelf());
    EXPECT_FALSE(owner.activeSelf());
    // With {true, true, false} the gate and padlock stay on and isClosedDoor stays true, yet the
    // cutter and its owner have gone off all the same. When the gate opens, all four values flip.
    EXPECT_EQ(!gate.activeSelf(), g.opens);
    EXPECT_EQ(!lock.activeSelf(), g.opens);
    EXPECT_EQ(manual.isOpen, g.opens);
    EXPECT_EQ(manual.isClosedDoor, !g.opens);
    // Out of the way before the next pass, whose gate carries the same tag; otherwise a lookup
    // could meet this one.
    root.setActive(false);
  }
}

TEST_F(SequenceScenesTest, HooksCutTheRopeBreakTheMirrorOnTheNextFrameAndTiltTheAC) {
  auto& rope = object("Rope");
  rope.setTag("Rope");
  auto& fall = object("RopeFall", false);
  auto& cut = object("Cutter");
  cut.addComponent<RopeCut>().cinematic = &fall;
  cut.getComponent<RopeCut>()->OnRopeCut();
  EXPECT_FALSE(rope.activeSelf());
  EXPECT_TRUE(fall.activeSelf());

  auto& mirror = object("Mirror");
  auto& pane = mirror.addComponent<eng::MeshRenderer>();
  auto& shards = object("Shards", false);
  auto& glass = mirror.addComponent<BreakableGlass>();
  glass.shards = &shards;
  auto& b = object("MirrorAnim").addComponent<BreakMirror>();
  b.Mirror = &glass;
  frames(2);
  EXPECT_TRUE(pane.enabled());
  // Breakit is a request flag: the next frame acts on it and clears it. The two frames before show
  // that wiring the mirror alone breaks nothing.
  b.Breakit = true;
  frames(1);
  EXPECT_FALSE(b.Breakit);
  EXPECT_FALSE(pane.enabled());
  EXPECT_TRUE(shards.activeSelf());

  auto& ac = object("AirCon");
  auto& knock = object("Knock", false);
  knock.addComponent<ACBreak>().AC = &ac;
  knock.setActive(true);
  const eng::Quat q = ac.transform().rotation();
  // The checks against want and the unit-length check can hold together only if want itself is a
  // unit quaternion, with -10 scaled to -1: half a turn about x.
  const eng::Quat want(-10, 0, 0, 0);  // from identity: x 0 - 10, w 0
  EXPECT_NEAR(q.x, want.x, 1e-5);
  EXPECT_NEAR(q.w, want.w, 1e-5);
  EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-4) << "a proper rotation";
}

TEST_F(SequenceScenesTest, HelpIsCalledEveryTwentyFiveSecondsWhileItsObjectIsOn) {
  auto& voice = object("Voice");
  auto& sound = voice.addComponent<eng::SoundSource>();
  sound.playOnAwake = false;
  sound.setClip("scream");
  int plays = 0;
  auto& caller = object("Cellar");
  caller.addComponent<HelpMe>().helpMe = &sound;
  // Counts starts of the sound, not frames in which it plays: it has to go from silent to playing
  // within one frame. Stopping it at once makes the next call a fresh start, whatever the clip's
  // length.
  const auto count = [&](double s) {
    for (double t = 0; t < s; t += kDt) {
      const bool before = sound.isPlaying();
      frames(1);
      if (sound.isPlaying() && !before) ++plays;
      if (sound.isPlaying()) sound.stop();
    }
  };
  count(0.1);
  EXPECT_EQ(plays, 1);
  count(24.8);
  EXPECT_EQ(plays, 1);
  count(0.2);
  EXPECT_EQ(plays, 2);
  caller.setActive(false);
  // Calls at about 50 s and 75 s would fall in this minute, so an unchanged count shows that the
  // calls stop with their object.
  count(60);
  EXPECT_EQ(plays, 2);
}

}  // namespace
}  // namespace kit_test
