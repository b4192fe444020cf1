// The kit's switches, motions and pointers on one stage, and what a level author's mistakes do: a
// missing or wrong target or a negative delay is an error naming the level file and the object,
// the component skips its step, and the level goes on.

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "interaction/door_manual.h"
#include "interaction/h_do_operation.h"
#include "interaction/tool_collection.h"
#include "kit_fixture.h"
#include "levels/kit_cinematics.h"
#include "levels/kit_motions.h"
#include "levels/kit_pointers.h"
#include "levels/kit_sounds.h"
#include "levels/kit_switches.h"
#include "levels/kit_timers.h"
#include "levels/kit_triggers.h"

namespace kit_test {
namespace {

// Puts kit components on small throwaway objects, triggers them by activation, deactivation,
// elapsed time or a direct call, and checks the resulting active flags, enabled flags, transforms
// and log lines. Objects from object() sit under Level03, while world.createObject places ones
// that components look up by name or meet from outside the level. Where a component acts as soon
// as it is switched on, its object is created inactive, wired, and then activated; otherwise it
// would run with unset fields. Tests that need a particular level, episode or saved progress write
// it before activation.
TEST_F(KitTest, LevelFiltersSwitchOffOnlyInTheirLevel) {
  struct Case {
    const char* name;
    int level;        // the level that removes it
    int episode = 0;  // for the episode filter
  };
  const Case cases[] = {{"DisableWindow", 2}, {"DisableCloset", 5}, {"DisableDoorMat", 7},
                        {"DisablePicture", 8}, {"DisableFreezer", 9}, {"DisableObject", 4}};
  // Each filter runs in its own level and in the next one, so DisableWindow must go off in level 2
  // and stay on in level 3.
  for (const auto& c : cases)
    for (int lvl : {c.level, c.level + 1}) {
      SCOPED_TRACE(std::string(c.name) + " in level " + std::to_string(lvl));
      Constant::CurrLevel = lvl;
      auto& o = object(c.name, false);
      // Adding by type name lets one table cover six unrelated classes; a name missing from the
      // registry stops the test at the assertion below.
      eng::Component* comp = o.addComponent(c.name);
      ASSERT_NE(comp, nullptr);
      // DisableObject takes its level from a field, while the other five have theirs built in, so
      // the field has to match the 4 in the table.
      if (auto* d = dynamic_cast<DisableObject*>(comp)) d->levelNumber = 4;
      o.setActive(true);
      frames(1);
      EXPECT_EQ(o.activeSelf(), lvl != c.level);
    }
  Constant::CurrLevel = 3;
  auto& untouched = object("DefaultDisableObject");
  untouched.addComponent<DisableObject>();
  frames(1);
  EXPECT_TRUE(untouched.activeSelf()) << "levelNumber -1 matches no level";
  for (int ep : {1, 2}) {
    Constant::CurrEP = ep;
    auto& cam = object("EpisodeCam", false);
    cam.addComponent<DiableSecondaryCam>().episodeNumber = 2;
    cam.setActive(true);
    frames(1);
    EXPECT_EQ(cam.activeSelf(), ep != 2);
  }
}

TEST_F(KitTest, IntroCutSceneOnlyWhileTheFirstLevelIsTheFurthestReached) {
  for (int reached : {1, 4}) {
    SCOPED_TRACE(reached);
    // The saved value under this key is the furthest level reached: 1 lets the intro play, 4
    // suppresses it.
    eng::prefs().setInt("Level1", reached);
    auto& intro = object("Intro", false);
    auto& start = object("CutSceneStart", false);
    start.addComponent<CutSceneStart>().Cutscene = &intro;
    start.setActive(true);
    frames(1);
    EXPECT_EQ(intro.activeSelf(), reached == 1);
    EXPECT_TRUE(log.contains("LEVEL:" + std::to_string(reached)));
  }
}

TEST_F(KitTest, ColliderAndDoorSwitchesOnTheirTargets) {
  auto& key = object("Key");
  auto& keyBox = key.addComponent<eng::BoxCollider>();
  auto& tool = key.addComponent<ToolCollection>();
  // Starts disabled so that finding it enabled later can only be the work of the guard's
  // deactivation.
  tool.setEnabled(false);
  auto& guard = object("KeyGuard", false);
  guard.addComponent<TurnOnCollider>().Key = &key;
  guard.setActive(true);
  // No frame has been stepped, so the collider must be switched within setActive itself.
  EXPECT_FALSE(keyBox.enabled());
  guard.setActive(false);
  EXPECT_TRUE(keyBox.enabled());
  EXPECT_TRUE(tool.enabled()) << "the key can be collected once its guard is gone";

  auto& door = object("Door");
  auto& doorBox = door.addComponent<eng::BoxCollider>();
  doorBox.setEnabled(false);
  auto& op = door.addComponent<H_DoOperation>();
  op.setEnabled(false);
  auto& lock = object("Lock");
  lock.addComponent<temp14>().Door = &door;
  // This component does its work on deactivation, so the lock starts active and going away is what
  // opens the door to use.
  lock.setActive(false);
  EXPECT_TRUE(doorBox.enabled());
  EXPECT_TRUE(op.enabled());

  // The hider below is given no target field, so this exact name, spelling included, is what
  // connects the two.
  auto& mirror = world.createObject("MirrowWindow");
  auto& glass = mirror.addComponent<eng::MeshRenderer>();
  auto& hider = object("MirrorHider", false);
  hider.addComponent<DisableMeshRendere>();
  hider.setActive(true);
  EXPECT_FALSE(glass.enabled());

  // Found by name as well; one script sets the door's key flag on activation and the second clears
  // it by its first frame.
  auto& door3 = world.createObject("H-DDoor3");
  auto& manual = door3.addComponent<DoorManual>();
  auto& keyScript = object("Key4", false);
  keyScript.addComponent<Level4TempScript>();
  keyScript.setActive(true);
  EXPECT_TRUE(manual.key);
  object("Key4Off").addComponent<Level4TempScript2>();
  frames(1);
  EXPECT_FALSE(manual.key);
}

TEST_F(KitTest, OperationSequenceRunsItsStepsAndRepeatsTheLast) {
  auto& machine = object("Machine");
  auto& op = machine.addComponent<H_DoOperation>();
  auto& off0 = object("Off0");
  auto& on0 = object("On0", false);
  auto& on1 = object("On1", false);
  auto& cut1 = object("Cut1", false);
  // The lists run parallel to the operation number: entry 0 belongs to the first operation and
  // entry 1 to the second. A list may be shorter or hold an empty reference, as ObjectsToDisable
  // and CutScenes do here, and that operation then skips that effect.
  op.TotalOperation = 2;
  op.isItemRequired = true;
  op.ItemsRequired = {"BrokenFinger", "Crowbar"};
  op.isItemPicked = {0, 0};
  op.warningmessage = "You need something first";
  op.ObjectsToDisable = {eng::Ref<eng::GameObject>(off0)};
  op.ObjectsToEnable = {eng::Ref<eng::GameObject>(on0), eng::Ref<eng::GameObject>(on1)};
  op.CutScenes = {eng::Ref<eng::GameObject>(), eng::Ref<eng::GameObject>(cut1)};
  op.isobjectivecomplete = true;

  // No item has been picked, so this press gives the warning and leaves both the objects and the
  // sequence where they were.
  op.DoOperation();
  EXPECT_TRUE(log.contains("You need something first"));
  EXPECT_TRUE(off0.activeSelf());
  EXPECT_FALSE(op.CheckItem("Soap"));
  // A matching name also marks the item as picked, which is why the next press goes through; a
  // name that is not required returns false.
  EXPECT_TRUE(op.CheckItem("BrokenFinger"));
  op.DoOperation();
  EXPECT_FALSE(off0.activeSelf());
  EXPECT_TRUE(on0.activeSelf());
  EXPECT_EQ(op.currentOperation, 1);
  EXPECT_EQ(hints->instructionIndex, 0);
  EXPECT_TRUE(log.contains("OBJECTIVE COMPLETED"));
  op.CheckItem("Crowbar");
  for (int press = 0; press < 2; ++press) {
    // Switched off before each press, so that its being on afterwards shows that this press ran
    // the operation again.
    on1.setActive(false);
    op.DoOperation();
    EXPECT_TRUE(on1.activeSelf()) << "the last operation repeats";
    EXPECT_TRUE(cut1.activeSelf());
    // With two operations the index stops at 1, the last valid one, instead of running past the
    // lists.
    EXPECT_EQ(op.currentOperation, 1);
  }
  EXPECT_EQ(hints->instructionIndex, 0) << "the objective advances once";
}

TEST_F(KitTest, MotionsMoveSpinAndWalkTheirObjects) {
  auto& mill = object("Windmill");
  auto& rotate = mill.addComponent<Rotate>();
  rotate.rotateAngle = {0, 0, 90};
  rotate.speed = 1;
  // 90 degrees scaled by speed 1 for one second gives 90; the tolerance absorbs a frame's worth of
  // turn.
  seconds(1.0);
  EXPECT_NEAR(mill.transform().localEulerAngles().z, 90, 2);

  auto& gusty = object("GustyMill");
  auto& g = gusty.addComponent<Rotate>();
  g.speed = 4;
  g.isRandomizeSpeed = true;
  frames(1);
  // The authored speed is kept apart because speed itself gets overwritten by random draws, and it
  // remains their upper bound.
  EXPECT_FLOAT_EQ(g.startSpeed, 4);
  // Just past the 2 s interval, so at least one draw has happened before the range is checked.
  seconds(2.1);
  EXPECT_GE(g.speed, 0);
  EXPECT_LE(g.speed, 4);
  EXPECT_TRUE(g.isCallPending("SpeedChanger")) << "keeps changing every 2 s";

  auto& cart = object("Cart", false);
  auto& move = cart.addComponent<MoveTween>();
  move.EndPos = {0, 0, 4};
  move.time = 1;
  // Linear easing makes the midpoint predictable: half of the 1 s gives half of the 4 units, z =
  // 2. Another curve could put it elsewhere.
  move.EaseType = eng::Ease::Linear;
  cart.setActive(true);
  seconds(0.5);
  EXPECT_NEAR(cart.transform().localPosition().z, 2, 0.1);
  seconds(0.6);
  EXPECT_NEAR(cart.transform().localPosition().z, 4, 1e-3);

  auto& fan = object("Fan");
  fan.addComponent<Spinner>();
  frames(1);
  seconds(0.25);
  // The angle reads back within 0 to 360, so a quarter second of backward spin shows as 270, less
  // the turn of the extra first frame stepped above.
  EXPECT_NEAR(fan.transform().localEulerAngles().z, 360 - 360 * (0.25 + kDt), 1.5) << "-360 degrees a second about z, from its first frame";

  auto& a = object("PointA");
  a.transform().setPosition({2, 0, 0});
  auto& b = object("PointB");
  b.transform().setPosition({2, 0, 2});
  auto& walker = object("Walker");
  auto& walk = walker.addComponent<MoveTowardsScript>();
  walk.Positions = {eng::Ref<eng::Transform>(a.transform()), eng::Ref<eng::Transform>(b.transform())};
  walk.speed = 4;
  // The points are 2 units apart, which takes 0.5 s at speed 4, so each 0.6 s wait covers one leg
  // with a little to spare.
  seconds(0.6);
  EXPECT_EQ(walk.currentposition, 1) << "reached A, heading for B";
  seconds(0.6);
  EXPECT_EQ(walk.currentposition, 0) << "wraps to the first after the last";

  auto& pulse = object("Pulse", false);
  auto& companion = object("Companion", false);
  pulse.addComponent<Scale>().btn = &companion;
  pulse.setActive(true);
  EXPECT_TRUE(companion.activeSelf());
  // At time scale 0 scaled time stands still, so growth below shows that the pulse runs on
  // unscaled time.
  world.setTimeScale(0);
  frames(1);
  seconds(0.2);
  EXPECT_GT(pulse.transform().localScale().x, 1.01f) << "the pulse runs while the game is paused";
  world.setTimeScale(1);
  pulse.setActive(false);
  EXPECT_FALSE(companion.activeSelf());

  auto& sw = object("Switch");
  auto& onOff = sw.addComponent<TweenAnimationSwitch>();
  // The switch needs a target that carries a tweened motion; the cart qualifies through its
  // MoveTween, whose enabled flag is what gets toggled.
  onOff.obj = &cart;
  onOff.objanimoff();
  EXPECT_FALSE(move.enabled());
  onOff.objanimon();
  EXPECT_TRUE(move.enabled());
}

TEST_F(KitTest, PointersFaceAndFollowTheirTargets) {
  auto& target = object("Target");
  target.transform().setPosition({5, 3, 0});
  auto& look = object("Looker");
  look.addComponent<LookToTarget>().targetToLook = &target.transform();
  auto& flat = object("FlatLooker");
  flat.addComponent<LookInOneDirection>().targetToLook = &target.transform();
  auto& glued = object("Glued");
  glued.addComponent<PositionSetter>().target = &target.transform();
  frames(1);
  const eng::Vec3 f = look.transform().forward();
  // The offset (5, 3, 0) has length sqrt(25 + 9), so the unit direction is about (0.857, 0.514,
  // 0).
  EXPECT_NEAR(f.x, 5 / std::sqrt(34.0f), 1e-3);
  EXPECT_NEAR(f.y, 3 / std::sqrt(34.0f), 1e-3);
  const eng::Vec3 e = flat.transform().eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
  // Yaw 0 looks along +z, so a target towards +x gives 90; the target's height of 3 must not tilt
  // this one.
  EXPECT_NEAR(e.y, 90, 1e-2) << "keeps only the yaw";
  // Moving the target after the first frame tells following it from copying its position once at
  // the start.
  target.transform().setPosition({1, 1, 1});
  frames(1);
  EXPECT_NEAR((glued.transform().position() - eng::Vec3{1, 1, 1}).length(), 0, 1e-5);
}

TEST_F(KitTest, AnimationHooksAreCalledByName) {
  auto& machine = object("Machine");
  auto& red = object("Red");
  auto& green = object("Green", false);
  auto& status = machine.addComponent<ObjectEnableScript>();
  status.RedStatus = &red;
  status.GreenStatus = &green;
  auto& fire = object("Fire", false);
  machine.addComponent<EnableFire>().Fire = &fire;
  auto& faded = object("Faded");
  faded.addComponent<DestroyFader>();
  // These names are looked up at run time, so renaming a hook without its registration still
  // compiles and fails only here or in the animation that calls it.
  EXPECT_TRUE(status.call("ChangeStatus"));
  EXPECT_TRUE(machine.getComponent<EnableFire>()->call("TurnOnFire"));
  EXPECT_TRUE(faded.getComponent<DestroyFader>()->call("DestroyFadingObj"));
  // The destroyed object is looked up after a frame has passed, not straight after the call.
  frames(1);
  EXPECT_FALSE(red.activeSelf());
  EXPECT_TRUE(green.activeSelf());
  EXPECT_TRUE(fire.activeSelf());
  EXPECT_EQ(world.find("Level03/Faded"), nullptr);
}

TEST_F(KitTest, AuthoringMistakesAreReportedAndSkipped) {
  // Each case wires one mistake onto a fresh object and gives the fragment its error must contain.
  struct Case {
    const char* name;
    std::function<void(eng::GameObject&)> wire;
    const char* says;
  };
  const Case cases[] = {
      {"NoTarget", [](eng::GameObject& o) { o.addComponent<ObjectDisabler>(); }, "ObjecttoDisable is not set"},
      {"NegativeDelay", [](eng::GameObject& o) { o.addComponent<SelfDestroy>().selfDestroyTime = -2; },
       "selfDestroyTime is negative (-2)"},
      {"NegativeTime", [](eng::GameObject& o) {
         auto& c = o.addComponent<EnableObjectWithDelay>();
         // A valid target leaves the negative time as the only mistake in this case.
         c.objectToEnable = &o;
         c.objectEnableTime = -1;
       }, "objectEnableTime is negative"},
      {"WrongKindKey", [](eng::GameObject& o) { o.addComponent<TurnOnCollider>().Key = &o; },
       "has no BoxCollider"},
      {"WrongKindSwitch", [](eng::GameObject& o) { o.addComponent<TweenAnimationSwitch>().obj = &o; },
       "has no tweened motion"},
      {"MissingNamedObject", [](eng::GameObject& o) { o.addComponent<Temp13>(); }, "no scene object named 'H-DMain Door'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case so that an earlier case's error cannot satisfy this one.
    log.clear();
    auto& o = object(c.name, false);
    c.wire(o);
    o.setActive(true);
    frames(1);
    // The tween switch works through operations called by name, so its bad target has to be
    // provoked by calling one.
    if (auto* sw = o.getComponent<TweenAnimationSwitch>()) sw->objanimon();
    o.setActive(false);  // deactivation steps too
    o.setActive(true);
    // Leaves time for a delayed step to go wrong, such as a negative delay being treated as
    // already elapsed.
    seconds(0.5);
    const std::string expected = std::string("content/levels/level03.json: Level03/") + c.name + ": ";
    EXPECT_TRUE(log.containsSubstring(expected)) << ::testing::PrintToString(log.texts());
    EXPECT_TRUE(log.containsSubstring(c.says)) << ::testing::PrintToString(log.texts());
    // For SelfDestroy this is the telling check: a delay of -2 must cancel the destruction, not
    // make it immediate.
    EXPECT_NE(world.find(std::string("Level03/") + c.name), nullptr) << "nothing else happened to it";
  }
  // The level goes on: the HUD still takes a win.
  hud->ShowLevelWin();
  EXPECT_TRUE(hud->LevelWinScreen->activeSelf());
}

}  // namespace
}  // namespace kit_test

namespace kit_test {
namespace {

// Level templates name kit components by type and set their fields by name: each must be known to
// the type registry, creatable from data and copied with a template.
TEST_F(KitTest, EveryKitComponentIsMadeFromDataAndCopiedWithItsTemplate) {
  // The strings are the registered spellings, odd capitals included, because level data refers to
  // types by them. Renaming a type means changing its registration, the level data and this list
  // together.
  const char* names[] = {
      "ObjectDisabler", "objectEnabler", "temp15", "Temp11", "ObectDisabler", "Temp12", "ObjectEnablerOnDisable",
      "oBJECTdISABLEONdISABLE", "TurnOnCollider", "temp14", "SetActive", "HideSpecificObject", "DisableMeshRendere",
      "Scale", "DisableNext", "DisableWindow", "Check", "DisableObject", "DisableCloset", "DisableDoorMat",
      "DisablePicture", "DisableFreezer", "DiableSecondaryCam", "CutSceneStart", "Level1New", "Level4TempScript",
      "Level4TempScript2", "Temp13", "level1New2", "ActivatingDemo", "EnableObject", "EnableObjectWithDelay",
      "DisableSray", "SnoringSound", "ChildUnHideBugFix", "SelfDestroy", "DialogueWaterfall", "Level6Cutout",
      "DisableAfterTime", "LevelTimeLimit", "CollisionObjectEnabler", "TriggerActivationObject", "EnableCinematic",
      "RemoveBoundary", "DisableMyReplica", "ExitCollider", "SelfTalkOnStart", "GraveSoundEffect", "RootMotionOn",
      "RoomCameraSelectors", "MoveTowardsScript", "DetectPinObject", "TurnOnCamera", "PlayAnimOnVisible",
      "OnVisibleApple", "Level1PlayAnimOnvisible", "Cinematic", "HorseRidingStartCinematic",
      "TractorLevelEndCinematic", "startFruitCinematic", "CutSceneController", "CutSceneDisable",
      "PlayableDirectorCallBack", "FirstCutOut", "StartCinematicTime", "ObjectAutomaticDisable",
      "ScientistCinematic", "BirdsEggCinematic", "Rotate", "ContinuousRotation", "Spinner", "MoveTween",
      "ShakeTween", "ScaleAnim", "LookToTarget", "LookTowardsMomCin", "LookInOneDirection", "PositionSetter",
      "TweenAnimationSwitch", "CinematicSounds", "CueBallAnimSound", "CutOutSoundLevel6", "DestroyFader",
      "ObjectEnableScript", "EnableFire", "H_DoOperation", "SecondaryCam"};
  auto& proto = world.createPrototype("Template");
  for (const char* n : names) {
    SCOPED_TRACE(n);
    const eng::TypeInfo* t = eng::TypeRegistry::instance().find(n);
    // The pointer is dereferenced next, so an unknown name has to end the test here.
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->create) << "creatable from scene data";
    ASSERT_TRUE(t->clone) << "copied when a level template is instantiated";
    // Each type gets a child named after itself, which keeps the components apart and allows the
    // lookup by type name in the copy below.
    auto& holder = world.createPrototype(n, &proto.transform());
    // The string_view argument selects adding by registered name, the route that scene data takes.
    EXPECT_NE(holder.addComponent(std::string_view(n)), nullptr);
  }
  // Registered operations an animation or another component calls by name.
  for (auto [type, method] : std::initializer_list<std::pair<const char*, const char*>>{
           {"BirdsEggCinematic", "EnableFlyingBirds"}, {"CinematicSounds", "WorkingSound"},
           {"CueBallAnimSound", "AnimSoundPlay"}, {"CueBallAnimSound", "BallCollideSoundPlay"},
           {"CueBallAnimSound", "BallPotSoundPlay"}, {"CutOutSoundLevel6", "CarSoundPlay"},
           {"DestroyFader", "DestroyFadingObj"}, {"ObjectEnableScript", "ChangeStatus"}, {"EnableFire", "TurnOnFire"},
           {"FirstCutOut", "DisableAllUI"}, {"FirstCutOut", "EnableAllUI"}, {"ObjectAutomaticDisable", "DisableThisObj"},
           {"CutSceneController", "CutSceneEnd"}, {"TweenAnimationSwitch", "objanimoff"},
           {"TweenAnimationSwitch", "objanimon"}, {"DialogueWaterfall", "Enable"}, {"DetectPinObject", "PlacePinObject"},
           {"H_DoOperation", "DoOperation"}, {"H_DoOperation", "CheckItem"}, {"SecondaryCam", "resize"},
           {"SecondaryCam", "setLevelTimer"}, {"HorseRidingStartCinematic", "EnableCam"},
           {"HorseRidingStartCinematic", "SeeDad"}, {"Rotate", "SpeedChanger"}, {"StartCinematicTime", "CloseCin"}}) {
    SCOPED_TRACE(std::string(type) + "." + method);
    const eng::TypeInfo* t = eng::TypeRegistry::instance().find(type);
    ASSERT_NE(t, nullptr);
    const eng::MethodDesc* m = nullptr;
    // A method may be registered on a base type, so the search climbs the base chain and stops at
    // the first match.
    for (const eng::TypeInfo* k = t; k && !m; k = k->base) m = k->findMethod(method);
    EXPECT_NE(m, nullptr);
  }
  // Instantiating copies every holder at once, while the checks after it sample a single one,
  // Rotate.
  auto& copy = world.instantiate(proto);
  EXPECT_NE(copy.transform().find("Rotate"), nullptr);
  EXPECT_NE(copy.transform().find("Rotate")->gameObject().getComponent<Rotate>(), nullptr);
}

}  // namespace
}  // namespace kit_test

namespace kit_test {
namespace {

TEST_F(KitTest, SmallSwitchesOnTheFirstFrameAndOnActivation) {
  auto& btn = object("Btn", false);
  auto& follower = object("Follower");
  // Its button is inactive, so the follower must switch itself off by the first frame.
  follower.addComponent<SetActive>().btn = &btn;
  auto& hidden = world.createObject("PosterToHide");
  object("Hider").addComponent<HideSpecificObject>().ObjectToHide = "PosterToHide";
  // A missing name stays silent here, unlike Temp13's missing door, which is reported as an
  // authoring mistake.
  object("NoSuchHider").addComponent<HideSpecificObject>().ObjectToHide = "NotInThisLevel";
  frames(1);
  EXPECT_FALSE(follower.activeSelf()) << "stays only while its button is on";
  EXPECT_FALSE(hidden.activeSelf());
  EXPECT_FALSE(log.containsSubstring("NotInThisLevel")) << "an object some levels lack is no mistake";

  auto& replay = object("Replay");
  auto& home = object("Home");
  // A starting height other than zero shows that the move is an offset: -5 + 30 gives 25, and the
  // other object goes from 0 to 30.
  home.transform().setPosition({0, -5, 0});
  auto& next = object("NextBlocker", false);
  auto& dn = next.addComponent<DisableNext>();
  dn.Replay = &replay;
  dn.Home = &home;
  next.setActive(true);
  EXPECT_FLOAT_EQ(replay.transform().position().y, 30);
  EXPECT_FLOAT_EQ(home.transform().position().y, 25);
  EXPECT_FALSE(next.activeSelf());

  auto& popup = object("Confirm");
  auto& window = object("Window");
  window.addComponent<DisableWindow>().ConfirmationPopUp = &popup;
  // Closing the window must take its still open confirmation popup with it.
  window.setActive(false);
  EXPECT_FALSE(popup.activeSelf());
}

TEST_F(KitTest, ReplicaWalkingInIsSwitchedOffOnce) {
  auto& me = object("Toy");
  auto& box = me.addComponent<eng::BoxCollider>();
  box.isTrigger = true;
  auto& r = me.addComponent<DisableMyReplica>();
  auto& stranger = object("Ball");
  // Shares the name "Toy" with the component's own object, and that is what makes it a replica;
  // the ball differs and is left alone.
  auto& twin = world.createObject("Toy");
  // The trigger callback is called directly, so the outcome does not depend on physics overlap or
  // stepping.
  r.onTriggerEnter(stranger.transform());
  EXPECT_TRUE(stranger.activeSelf());
  EXPECT_TRUE(box.enabled());
  r.onTriggerEnter(twin.transform());
  EXPECT_FALSE(twin.activeSelf());
  // Switching its own trigger off after the first match is what limits the effect to one replica.
  EXPECT_FALSE(box.enabled());
}

TEST_F(KitTest, HorseRidingCinematicLooksAtDadAndBackThenHandsOver) {
  auto& focus = object("Focus");
  focus.transform().setPosition({0, 1, 0});
  auto& dad = object("Dad");
  dad.transform().setPosition({4, 1, 0});
  auto& scene = object("HorseRide", false);
  auto& c = scene.addComponent<HorseRidingStartCinematic>();
  // The cinematic moves this focus point to dad's position and back, so its x coordinate shows how
  // far the look has gone: 4 at dad, 0 at rest.
  c.camFocusPoint = &focus.transform();
  c.camLookDad = &dad.transform();
  c.lookToDadTimeDelay = 1;
  c.lookToDadTime = 1;
  // Both delays count from the start: the look over runs from 1 to 2 s and the return from 3 to 4
  // s. The scene then ends at 3 + 1 + 4 = 8 s.
  c.resetPosTimeDelay = 3;
  c.resetPosTime = 1;
  scene.setActive(true);
  frames(1);
  EXPECT_TRUE(controlsHidden());
  // The waits add up to 2.1, 3.3, 4.3 and 8.3 s, each landing shortly after a stage ends or, at
  // 3.3 s, part way through the return.
  seconds(2.1);
  EXPECT_NEAR(focus.transform().position().x, 4, 0.05) << "looked over to dad";
  seconds(1.2);
  EXPECT_LT(focus.transform().position().x, 4);
  seconds(1);
  EXPECT_NEAR(focus.transform().position().x, 0, 0.05) << "and back";
  EXPECT_TRUE(scene.activeSelf());
  seconds(4);
  EXPECT_FALSE(scene.activeSelf()) << "ends resetPosTime + 4 s after turning back";
  EXPECT_TRUE(controlsShown()) << "the joystick too, or the player could not walk on";
}

}  // namespace
}  // namespace kit_test
