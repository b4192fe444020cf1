// The smaller enemy parts (animation handlers, clip lists, detection switches, enemy cameras, the
// sight shrinker, the proximity cue, the level-end chaser) and the player-side triggers.

#include "enemy/angry_animation.h"
#include "enemy/decrease_line_of_sight.h"
#include "enemy/detection_sound.h"
#include "enemy/disable_detection.h"
#include "enemy/enable_detection.h"
#include "enemy/enemy_cam.h"
#include "enemy/end_cut_scene.h"
#include "enemy/legacy_animation_controller.h"
#include "enemy_fixture.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/sound_source.h"
#include "game/preference_manager.h"
#include "levels/sequence_use_sword.h"
#include "player/check_player.h"
#include "player/check_point.h"
#include "player/enable_unhide.h"
#include "player/player_check.h"
#include "engine/render/mesh_renderer.h"
#include "interaction/interaction_highlight.h"
#include "player/ray_cast_from_player.h"
#include "player/room_trigger.h"

namespace enemy_test {
namespace {

// Adds nothing to the fixture; it names the suite for the enemy parts.
class PartsTest : public EnemyTest {};

// Calls the arrival handler directly instead of waiting for Gloomling to walk, so each call's
// effect on pose, detection, hint and sound can be checked at once.
TEST_F(PartsTest, ArrivalPoseSuspendsDetectionAndAdvancesTheHint) {
  build();
  WayPoint& wp = addWayPoint({0, 0, 3}, 1, Enemy_States::Dancing);
  wp.playerDetection = Enemy_States_Detection::notDetect;
  wp.shouldUpdateHint = true;
  auto& sound = wp.gameObject().addComponent<eng::SoundSource>();
  sound.setClip("scream");
  wp.myAudioOnWayPointReach = &sound;
  frames(1);
  patrol->Init(path, 100, false, false, false, 1000);
  anim->OnStop();
  EXPECT_EQ(state(), -0 + 0) << "before the first move the handler does nothing";
  // Makes the added stop the current one; from here on OnStop() has a waypoint whose settings it
  // can apply.
  patrol->MoveToNextPosition();
  anim->OnStop();
  EXPECT_EQ(state(), 5);
  EXPECT_TRUE(alert->foundPlayer) << "detection suspended: a distance test is requested";
  EXPECT_TRUE(logged("Stopppp"));
  EXPECT_EQ(hints->instructionIndex, 1);
  EXPECT_TRUE(sound.isPlaying());
  // The same stop is switched to detecting, so the next arrival has to withdraw the request that
  // the previous one made.
  wp.playerDetection = Enemy_States_Detection::detect;
  anim->OnStop();
  EXPECT_FALSE(alert->foundPlayer);
}

TEST_F(PartsTest, DeactivatedAnimationComponentHearsNoEvents) {
  build();
  frames(1);
  EXPECT_EQ(patrol->OnWayPointReached.size(), 1u);
  // OnAlert is static and is not replaced together with the world. A count of exactly 1 also shows
  // that no earlier scene left a subscriber behind.
  EXPECT_EQ(NeighbourController::OnAlert.size(), 1u);
  anim->setEnabled(false);
  // Checked without running a frame: the subscriptions go during setEnabled(false) itself and
  // return with setEnabled(true).
  EXPECT_TRUE(patrol->OnWayPointReached.empty());
  EXPECT_TRUE(patrol->OnMoveStart.empty());
  EXPECT_TRUE(NeighbourController::OnAlert.empty());
  anim->setEnabled(true);
  EXPECT_EQ(patrol->OnMoveStart.size(), 1u);
}

TEST_F(PartsTest, ClipListPlaysInTurnAndLoopsWithOneExtraWait) {
  build();
  auto& o = world.createObject("Clock");
  auto& clips = o.addComponent<eng::ClipPlayer>();
  // The listed clips last 0.3 s, about 18 frames, so looking once per frame cannot miss one. The
  // looping idle clip fills the time between them.
  clips.clips = {{"idle", 1.0f, true}, {"a", 0.3f, false}, {"b", 0.3f, false}, {"c", 0.3f, false}};
  clips.defaultClip = "idle";
  auto& legacy = o.addComponent<LegacyAnimationController>();
  legacy.myAnim = &clips;
  legacy.clips = {"a", "b", "c"};
  legacy.isLoop = true;
  std::vector<std::string> played;
  std::string last;
  // 5.5 s ends after the second "a" at 5 s and before "b" could follow a second later, which is
  // why the expected list stops there.
  for (int i = 0; i < static_cast<int>(5.5f / kDt); ++i) {
    frames(1);
    for (const char* n : {"a", "b", "c"})
      if (clips.isPlaying(n) && last != n) played.push_back(last = n);
  }
  // a at 1 s, b at 2, c at 3, the extra wait to 4, a again at 5.
  EXPECT_EQ(played, (std::vector<std::string>{"a", "b", "c", "a"}));
}

TEST_F(PartsTest, AngryAnimationAttacksFiveSecondsAfterActivation) {
  build();
  auto& o = world.createObject("Angry");
  // Made inactive first, so the five seconds count from the activation below and not from the
  // creation of the object. No reference is set on the component, yet the state read back is that
  // of Gloomling's own animator.
  o.setActive(false);
  o.addComponent<AngryAnimation>();
  frames(1);
  o.setActive(true);
  // The two runs bracket the delay: no attack at 4.9 s, and the attack state 11 by 5.1 s.
  run(4.9f);
  EXPECT_NE(state(), 11);
  run(0.2f);
  EXPECT_EQ(state(), 11);
}

TEST_F(PartsTest, DetectionSwitchesFollowArrivalsOnceBound) {
  build();
  addWayPoint({0, 0, 3});
  auto& o = world.createObject("Switches");
  auto& off = o.addComponent<DisableDetection>();
  auto& on = o.addComponent<EnableDetection>();
  frames(2);
  EXPECT_TRUE(logged("Stopppp")) << "DisableDetection suspends on its first frame";
  // Until this call the component does not listen to arrivals; binding also fills CineCam with the
  // patrol.
  off.BindEvent();
  EXPECT_EQ(off.CineCam.get(), patrol);
  alert->foundPlayer = false;
  // Raised by hand, as the patrol was never started. The count of 2 below is one line from the
  // first frame and one from this event.
  patrol->OnWayPointReached.raise();
  EXPECT_EQ(log.count("Stopppp"), 2u);
  // Bound after the disabling component, so its handler runs later and the request just made is
  // withdrawn again. Binding them the other way round would leave detection suspended.
  on.BindEvent();
  patrol->OnWayPointReached.raise();  // both handlers: the enable runs last
  EXPECT_FALSE(alert->foundPlayer);
  // Deactivating the object must remove both subscriptions at once, since the count is read
  // without running a frame.
  o.setActive(false);
  const size_t subscribers = patrol->OnWayPointReached.size();
  EXPECT_EQ(subscribers, 1u) << "only the animation component is left";
}

TEST_F(PartsTest, EnemyCamShowsTheRoomGloomlingIsIn) {
  build();
  auto& o = world.createObject("EnemyCams");
  auto& cams = o.addComponent<EnemyCam>();
  for (int i = 0; i < 4; ++i) cams.CamArray.emplace_back(world.createObject("Cam" + std::to_string(i)));
  cams.enaableEnemyCam(2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(cams.CamArray[static_cast<size_t>(i)]->activeSelf(), i == 2);
  // An index outside the four cameras must change nothing, so camera 2 stays on.
  cams.disableEnemyCam(7);
  EXPECT_TRUE(cams.CamArray[2]->activeSelf());
  // The room volume switches the camera as Gloomling walks through it.
  auto& room = world.createObject("Room");
  room.setLayer(layer("Default"));
  // The room covers z from 2 to 4. The first stop at 3 lies inside it and the second at 8 outside,
  // so the patrol both enters and leaves the volume.
  room.transform().setPosition({0, 1, 3});
  auto& box = room.addComponent<eng::BoxCollider>();
  box.isTrigger = true;
  box.size = {2, 2, 2};
  auto& trigger = room.addComponent<RoomTrigger>();
  // The id is the camera's index: entering the room turns on CamArray[1] and turns off camera 2,
  // which was on before.
  trigger.id = 1;
  trigger.enemyCamController = &cams;
  addWayPoint({0, 0, 3});
  addWayPoint({0, 0, 8});
  frames(1);
  patrol->Init(path, 0, false, false, false, 1000);
  ASSERT_TRUE(runUntil([&] { return cams.CamArray[1]->activeSelf(); }, 5));
  EXPECT_FALSE(cams.CamArray[2]->activeSelf());
  ASSERT_TRUE(runUntil([&] { return !cams.CamArray[1]->activeSelf(); }, 10));
}

TEST_F(PartsTest, SightShrinksInADecreaseVolume) {
  build();
  auto& o = world.createObject("Narrow");
  // The volume covers z from 2 to 4, across the way from the origin to the stop at z = 5.
  o.transform().setPosition({0, 1, 3});
  auto& box = o.addComponent<eng::BoxCollider>();
  box.isTrigger = true;
  box.size = {2, 2, 2};
  o.addComponent<DecreaseLineOfSight>();
  addWayPoint({0, 0, 5});
  frames(1);
  patrol->Init(path, 0, false, false, false, 1000);
  auto* sphere = sightObject->getComponent<eng::SphereCollider>();
  // The exact comparison needs the radius to be set to 0.3 itself; a gradual shrink from 5 that
  // ended near that value would not satisfy it.
  ASSERT_TRUE(runUntil([&] { return sphere->radius == 0.3f; }, 5));
}

TEST_F(PartsTest, ProximityCuePlaysOnceOnTheFrameOfAnAlert) {
  // The player is 3 behind Gloomling, while the sight sphere reaches only 1 behind, so he is close
  // by without being seen.
  build({0, 0, 0}, {0, 0, -3});
  auto& o = world.createObject("Cue", &gloomling->transform());
  o.transform().setLocalPosition({0, 1, 0});
  auto& cue = o.addComponent<DetectionSound>();
  auto& source = o.addComponent<eng::SoundSource>();
  cue.enemyDetection = &source;
  cue.interval = 0;  // every frame, so a poll meets the one-frame request
  source.setClip("near_neighbour");
  frames(3);
  EXPECT_FALSE(cue.foundPlayer()) << "near and in line, but no alert";
  teleportPlayer({0, 0, 4});  // into the sight sphere: the alert follows 0.4 s later
  ASSERT_TRUE(runUntil([&] { return chase->isAlert; }, 1));
  // One more frame gives the cue its turn to poll after the alert was raised.
  frames(1);
  EXPECT_TRUE(cue.foundPlayer());
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(PartsTest, LevelEndChaserFailsThreeSecondsAfterReachingThePlayer) {
  // Gloomling is placed far beyond the wall, so that the failure can come only from the chaser.
  build({0, 0, 30}, {0, 0, -5});
  auto& o = world.createObject("Chaser");
  // Inactive until the references are set, because activation starts the chase at once: the state
  // is already 2 before another frame runs.
  o.setActive(false);
  o.transform().setPosition({0, 0, -12});
  auto& a = o.addComponent<eng::NavAgent>();
  a.acceleration = 100;
  auto& anim2 = o.addComponent<eng::Animator>();
  anim2.setController("gloomling");
  auto& chaser = o.addComponent<EndCutScene>();
  chaser.navAgent = &a;
  chaser.animatorController = &anim2;
  frames(1);
  o.setActive(true);
  EXPECT_EQ(anim2.getInt("State"), 2);
  // shouldFollowPlayer turns false when the chaser has come up to the player, 7 away at the start.
  // The failure delay is measured from there.
  ASSERT_TRUE(runUntil([&] { return !chaser.shouldFollowPlayer; }, 10));
  EXPECT_EQ(anim2.getInt("State"), 11);
  EXPECT_FLOAT_EQ(anim2.speed, 0.2f);
  run(2.9f);
  EXPECT_FALSE(failScreen->activeSelf());
  // Together with the 2.9 s before it, this allows the fail screen until 6.1 s after the chaser
  // arrived.
  run(3.2f);
  EXPECT_TRUE(failScreen->activeSelf());
}

TEST_F(PartsTest, LevelEndChaserHitByAWeaponDiesAndTheLevelIsWon) {
  build({0, 0, 30}, {0, 0, -5});
  auto& o = world.createObject("Chaser");
  o.setActive(false);
  o.transform().setPosition({0, 0, -12});
  auto& a = o.addComponent<eng::NavAgent>();
  a.acceleration = 100;
  auto& anim2 = o.addComponent<eng::Animator>();
  anim2.setController("gloomling");
  auto& chaser = o.addComponent<EndCutScene>();
  chaser.navAgent = &a;
  chaser.animatorController = &anim2;
  frames(1);
  o.setActive(true);
  ASSERT_TRUE(runUntil([&] { return !chaser.shouldFollowPlayer; }, 10));
  // The hit comes at 2 s, one second before the failure would start, so the failure is still
  // pending when he dies.
  run(2);
  chaser.ShowDying();  // as a collider tagged "Weapon" entering it does
  EXPECT_EQ(anim2.getInt("State"), 7);
  run(2);
  EXPECT_FALSE(failScreen->activeSelf()) << "the pending failure does nothing";
  // With the 2 s already run this makes 14.9 s after the hit without a win; the last 0.2 s carry
  // it past 15 s.
  run(12.9f);
  EXPECT_FALSE(winScreen->activeSelf());
  run(0.2f);
  EXPECT_TRUE(winScreen->activeSelf());
}

// The player's sword against the level-end chaser, through the blade's volume: a swing while he is
// still far off cuts nothing and the blade is put away; a swing once he has come up to the player
// cuts him down, and the level is won instead of lost.
TEST_F(PartsTest, TheSwordCutsTheChaserDownOnlyWithinReach) {
  build({0, 0, 30}, {0, 0, -5});
  // The player's rig and sword as the gameplay scene has them: eyes 1.6 up, the hand below and to
  // the right, the blade tipped a little down.
  rig->transform().setLocalPosition({0, 1.6f, 0});
  // The hand hangs under the camera, so the blade's volume turns with the player's view.
  auto& hand = world.createObject("SwordHand", &camera->transform());
  hand.transform().setLocalPosition({0.3f, -0.35f, 0.25f});
  auto& blade = world.createObject("PlayerSword", &hand.transform());
  blade.transform().setLocalEulerAngles({8, 0, 0});
  blade.setTag("Weapon");
  blade.setLayer(layer("IgnoreRaycast"));
  auto& edge = blade.addComponent<eng::BoxCollider>();
  edge.isTrigger = true;
  // Centre 1.2 and length 2.4 make the volume start at the hand and reach 2.4 forward along the
  // blade.
  edge.center = {0, 0.2f, 1.2f};
  edge.size = {0.5f, 1.2f, 2.4f};
  // Put away at the start, so the volume can cut only while a swing has the blade out.
  blade.setActive(false);
  auto& sword = hand.addComponent<UseSword>();
  sword.sword = &blade;

  auto& o = world.createObject("Chaser");
  o.setActive(false);
  // The chaser starts 9 from the player and behind him, as the view faces +Z at first; the blade
  // cannot reach him there.
  o.transform().setPosition({0, 0, -14});
  auto& a = o.addComponent<eng::NavAgent>();
  a.acceleration = 100;
  auto& body = o.addComponent<eng::CapsuleCollider>();
  body.isTrigger = true;
  body.center = {0, 0.8f, 0};
  body.radius = 0.55f;
  body.height = 1.7f;
  auto& anim2 = o.addComponent<eng::Animator>();
  anim2.setController("gloomling");
  auto& chaser = o.addComponent<EndCutScene>();
  chaser.navAgent = &a;
  chaser.animatorController = &anim2;
  frames(1);
  o.setActive(true);

  sword.swordFighting();
  EXPECT_TRUE(blade.activeSelf());
  run(1.0f);
  sword.swordFighting();  // a second swing keeps the blade out for its own two seconds
  // This is 2.5 s after the first swing, whose two seconds alone would have ended at 2.0. The
  // second swing at 1.0 keeps the blade out until 3.0, so it is gone at 3.1.
  run(1.5f);
  EXPECT_TRUE(blade.activeSelf());
  run(0.6f);
  EXPECT_FALSE(blade.activeSelf());
  EXPECT_FALSE(chaser.isDie) << "swung while he was still far off";

  ASSERT_TRUE(runUntil([&] { return !chaser.shouldFollowPlayer; }, 10));
  run(1.2f);  // the player's view has turned onto him
  sword.swordFighting();
  run(0.5f);
  EXPECT_TRUE(chaser.isDie);
  EXPECT_EQ(anim2.getInt("State"), 7);
  run(3);
  EXPECT_FALSE(failScreen->activeSelf());
  // Brings the time since the swing to 15.5 s, past the 15 s between the chaser's death and the
  // win.
  run(12);
  EXPECT_TRUE(winScreen->activeSelf());
}

TEST_F(PartsTest, ASwordWithoutItsBladeSaysSoAndDoesNothing) {
  build();
  // The sword reference is left unset on purpose. The message names the object and the component,
  // so the gap can be found in a scene.
  auto& sword = world.createObject("SwordHand").addComponent<UseSword>();
  sword.swordFighting();
  EXPECT_TRUE(log.containsSubstring("SwordHand: UseSword: sword is not set; step skipped"));
}

class TriggersTest : public EnemyTest {
 protected:
  // Makes a trigger box centred on the given point, 2 along each edge unless told otherwise. The
  // component under test is added by the caller.
  eng::GameObject& volume(const char* name, eng::Vec3 at, eng::Vec3 size = {2, 2, 2}) {
    auto& o = world.createObject(name);
    o.transform().setPosition(at);
    auto& box = o.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    return o;
  }
};

TEST_F(TriggersTest, HidingSpotOffersTheButtonAndSetsTheTarget) {
  // level, hide tutorial played -> button shown on entry.
  struct Case {
    int level, tutorialPlayed;
    bool shown;
  };
  // Level 7 offers the button without the tutorial, while level 6 does so only once the hide
  // tutorial is recorded as played.
  for (const Case c : {Case{7, 0, true}, Case{6, 0, false}, Case{6, 1, true}}) {
    SCOPED_TRACE(c.level);
    fresh();
    Constant::CurrLevel = c.level;
    // Stored after fresh(), which would delete it, and before the scene is built.
    PreferenceManager::setHideTutorialPlayed(c.tutorialPlayed);
    build({0, 0, 30}, {0, 0, -10});
    {
      eng::World::Batch batch(world);  // as a scene load builds it: the references are set first
      auto& spot = volume("Wardrobe", {0, 1, 0});
      auto& hidePos = world.createObject("HidePos", &spot.transform());
      hidePos.transform().setLocalPosition({0, 0.5f, 0.5f});
      auto& check = spot.addComponent<PlayerCheck>();
      check.hideBtn = hideBtnObject;
      check.hidePos = &hidePos.transform();
    }
    frames(2);
    EXPECT_EQ(hideBtnObject->activeSelf(), c.level <= 6) << "levels above 6 hide the button at start";
    // The button is forced off before entering and on before leaving, so that each check shows
    // what the volume did and not a state left from earlier.
    hideBtnObject->setActive(false);
    teleportPlayer({0, 0, 0});
    frames(3);
    EXPECT_EQ(hideBtnObject->activeSelf(), c.shown);
    // The local offset (0, 0.5, 0.5) added to the spot at (0, 1, 0) gives this point. It is set in
    // each case, even where the button is not offered.
    EXPECT_EQ(hide->movingPosition, (eng::Vec3{0, 1.5f, 0.5f}));
    EXPECT_TRUE(logged("Hiding position is (0.00, 1.50, 0.50)"));
    hideBtnObject->setActive(true);
    teleportPlayer({0, 0, -10});
    frames(3);
    EXPECT_FALSE(hideBtnObject->activeSelf());
  }
}

TEST_F(TriggersTest, EnemyThroughTheUnhideVolumeStartsTheUnhideTutorial) {
  Constant::CurrLevel = 5;
  build();
  auto& v = volume("Unhide", {0, 1, 3});
  v.addComponent<EnableUnhide>();
  // The stop lies beyond the volume, which covers z from 2 to 4, so Gloomling walks through it
  // while the player stays away at z = -20.
  addWayPoint({0, 0, 6});
  frames(1);
  patrol->Init(path, 0, false, false, false, 1000);
  ASSERT_TRUE(runUntil([&] { return hud->unHideTutorial->activeSelf(); }, 5));
  EXPECT_TRUE(event("Level5:UnHideTutorial:Start"));
  EXPECT_EQ(hints->instructionIndex, 1);
  EXPECT_EQ(PreferenceManager::getHideTutorialPlayed(), 1);
}

TEST_F(TriggersTest, ForwardRayOffersTheNearestSpecialObject) {
  build({0, 0, 30}, {0, 0, 0});
  auto& btn = world.createObject("InterectiveBtn");
  auto& cam = world.createObject("Eye");
  cam.transform().setPosition({0, 1.5f, 0});
  auto& ray = cam.addComponent<RayCastFromPlayer>();
  ray.Camera = &cam.transform();
  auto box = [&](const char* name, const char* layerName, float z) -> eng::GameObject& {
    auto& o = world.createObject(name);
    o.setLayer(layer(layerName));
    o.transform().setPosition({0, 1.5f, z});
    o.addComponent<eng::BoxCollider>().size = {0.4f, 0.4f, 0.2f};
    return o;
  };
  struct Case {
    const char* layerName;
    float z;
    bool offered;
  };
  // The boxes are 0.2 deep, so their near faces are 0.1 closer: an ElectricShock target is refused
  // at 2.4 and accepted at 1.4, while the interaction layer still counts at 2.4.
  for (const Case c : {Case{"ZelmorInterection", 2.5f, true}, Case{"ElectricShock", 2.5f, false},
                       Case{"ElectricShock", 1.5f, true}}) {
    auto& o = box("Target", c.layerName, c.z);
    frames(2);
    EXPECT_EQ(btn.activeSelf(), c.offered) << c.layerName << " at " << c.z;
    EXPECT_EQ(ray.RaycastItem.get(), c.offered ? &o : nullptr);
    // Removed and followed by one frame, so that the next case starts without the previous target
    // in front of the ray.
    world.destroy(o);
    frames(1);
  }
  // The shock object is nearer and within its own reach, yet the lever behind it must be chosen:
  // the layer counts before the distance.
  box("Shock", "ElectricShock", 1.2f);
  auto& near = box("Lever", "ZelmorInterection", 2.8f);
  near.addComponent<eng::MeshRenderer>();
  frames(2);
  EXPECT_EQ(ray.RaycastItem.get(), &near) << "the interaction layer wins";
  auto glowing = [&] {
    // The test never adds this component itself, so finding it shows that the ray's choice put it
    // there. Glowing also needs it enabled and the outline in the renderer's material above 0.
    auto* h = near.getComponent<InteractionHighlight>();
    return h && h->enabled() && near.getComponent<eng::MeshRenderer>()->materialInUse().getFloat("_Outline") > 0;
  };
  EXPECT_TRUE(glowing()) << "what the button acts on glows";
  cam.transform().setEulerAngles({0, 90, 0});
  frames(2);
  EXPECT_FALSE(btn.activeSelf()) << "looking away hides the button";
  EXPECT_FALSE(glowing()) << "and puts out the glow";
}

TEST_F(TriggersTest, CheckPointWinsOnceAndCheckPlayerWaitsForTheBurger) {
  build({0, 0, 30}, {0, 0, -10});
  auto& cp = volume("CheckPoint", {0, 1, 0});
  auto& flash = world.createObject("Flash");
  flash.setActive(false);
  cp.addComponent<CheckPoint>().flashCam = &flash;
  frames(2);
  teleportPlayer({0, 0, 0});
  frames(3);
  EXPECT_TRUE(winScreen->activeSelf());
  // The volume switches itself off on the win, so walking through it again cannot trigger a second
  // one.
  EXPECT_FALSE(cp.getComponent<eng::BoxCollider>()->enabled());
  run(1.1f);
  EXPECT_TRUE(flash.activeSelf());

  // Starts the second half in a new scene; the objects of the first half are gone and their
  // references must not be used below.
  fresh();
  build({0, 0, 30}, {0, 0, -10});
  auto& spot = volume("Plate", {0, 2, 0});
  auto& burger = world.createObject("Burger");
  auto& check = spot.addComponent<CheckPlayer>();
  check.burger = &burger;
  frames(2);
  teleportPlayer({0, 0, 0});
  frames(3);
  EXPECT_TRUE(check.IsPlayer);
  EXPECT_FALSE(winScreen->activeSelf()) << "the burger is still there";
  teleportPlayer({0, 0, -10});
  frames(3);
  EXPECT_FALSE(check.IsPlayer);
  // Removed while the player is outside, so the win has to come from the next entry, when the
  // volume finds the burger inactive.
  burger.setActive(false);
  teleportPlayer({0, 0, 0});
  frames(3);
  EXPECT_TRUE(winScreen->activeSelf());
}

}  // namespace
}  // namespace enemy_test
