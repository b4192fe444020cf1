// The scripted level sequences on small fixtures: each one's steps at their moments and in order, each
// played once (a second start, or a start after the player is caught, is refused with a log line that
// names the level file and the object), and the material swap, the dye and the spinning fans.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "kit_fixture.h"
#include "levels/kit_motions.h"
#include "levels/sequence_apply_die.h"
#include "levels/sequence_change_pool_color.h"
#include "levels/sequence_choclate_anim.h"
#include "levels/sequence_level16_ending_trigger.h"
#include "levels/sequence_pour_cup.h"
#include "levels/sequence_start_cinematic.h"
#include "levels/sequence_starttubewell.h"
#include "levels/sequence_wash_clothes.h"
#include "levels/sequence_windmill.h"

namespace kit_test {
namespace {

using Objects = std::map<std::string, eng::GameObject*>;

// One check: at this time the named prop must be on or off. Two checks on either side of a change
// pin it down, such as Sauce off at 0.45 and on at 0.55.
struct Moment {
  double at;  // seconds after the start
  const char* object;
  bool active;
};

struct SequenceCase {
  // Also the component's name in the expected log line, so it has to match what the component
  // logs, spelling included.
  const char* name;
  std::vector<const char*> startOn, startOff;  // the props, as the level has them before the start
  // Puts the sequence on the object "Seq" (created inactive) and wires it to the props.
  std::function<void(eng::GameObject& seq, Objects& o)> wire;
  // Starts it (by default: activating "Seq").
  std::function<void(KitTest& t, eng::GameObject& seq)> start;
  // play() advances by the difference between neighbours, and the last entry's time is taken as
  // the length of the sequence when it is started again.
  std::vector<Moment> moments;  // in time order
  // Started from its first frame (which comes once) or by walking into its volume (walking back in
  // is no second start): nothing is logged then, and still nothing replays.
  bool quietOnRestart = false;
};

// The start for sequences that run when their object comes on. It needs an object that is off,
// which is why the restart switches Seq off first.
void activate(KitTest&, eng::GameObject& seq) { seq.setActive(true); }

class SequenceTest : public KitTest {
 public:
  // Props become children of the case's root, so one switch on the root takes the whole case out
  // of play. The names are the map's keys and must differ within a case.
  Objects props(const SequenceCase& c, eng::GameObject& under) {
    Objects o;
    for (const char* n : c.startOn) o[n] = &object(n, true, &under);
    for (const char* n : c.startOff) o[n] = &object(n, false, &under);
    return o;
  }
  // Advances to each moment and checks every prop named there.
  void play(const SequenceCase& c, Objects& o) {
    double now = 0;
    for (const Moment& m : c.moments) {
      seconds(m.at - now);
      now = m.at;
      // operator[] would add a null entry for a misspelt name and the next line would follow it.
      // The ASSERT leaves play(), not the test that called it.
      ASSERT_TRUE(o.count(m.object)) << m.object;
      EXPECT_EQ(o[m.object]->activeSelf(), m.active) << m.object << " at " << m.at << " s";
    }
  }
};

const SequenceCase kCases[] = {
    {"PourCup", {"Particle"}, {"Sauce"},
     [](eng::GameObject& s, Objects& o) {
       auto& p = s.addComponent<PourCup>();
       p.Sauce = o["Sauce"];
       p.Particle = o["Particle"];
       o["Seq"] = &s;
     },
     activate,
     {{0.05, "Particle", false}, {0.45, "Sauce", false}, {0.55, "Sauce", true}, {1.95, "Sauce", true},
      {2.05, "Sauce", false}, {2.05, "Seq", false}}},
    {"ChoclateAnim", {"Bar1", "Bar2", "Bar3", "Base1", "Base2"}, {"Cam", "Crumbs"},
     [](eng::GameObject& s, Objects& o) {
       // With camOnTime 1 the camera comes on at 1 s. The bars go one at a time at about 2, 4 and
       // 6 s, the first two with their bases, while the crumbs last from 2 s to about 8 s.
       auto& c = s.addComponent<ChoclateAnim>();
       c.camOnTime = 1;
       c.cam = o["Cam"];
       c.particles = o["Crumbs"];
       c.ChoclateBar1 = o["Bar1"];
       c.ChoclateBar2 = o["Bar2"];
       c.ChoclateBar3 = o["Bar3"];
       c.ChoclateBase1 = o["Base1"];
       c.ChoclateBase2 = o["Base2"];
     },
     activate,
     {{0.95, "Cam", false}, {1.05, "Cam", true}, {1.95, "Bar1", true}, {2.05, "Bar1", false},
      {2.05, "Base1", false}, {2.05, "Crumbs", true}, {2.05, "Bar2", true}, {3.95, "Crumbs", true},
      {4.05, "Bar2", false}, {4.05, "Base2", false}, {4.05, "Bar3", true}, {5.95, "Crumbs", true},
      {6.05, "Bar3", false}, {8.1, "Crumbs", false}},
     true},
    {"ChangePoolColor", {"Bottle", "Water"}, {"ChangedWater"},
     [](eng::GameObject& s, Objects& o) {
       auto& c = s.addComponent<ChangePoolColor>();
       c.Bottle = o["Bottle"];
       c.Water = o["Water"];
       c.ChangedWater = o["ChangedWater"];
     },
     activate,
     {{1.95, "Water", true}, {1.95, "ChangedWater", false}, {2.05, "Water", false}, {2.05, "Bottle", false},
      {2.05, "ChangedWater", true}}},
    {"Starttubewell", {"Fuse", "FuseDest"}, {"WaterFall", "Cinematic2"},
     [](eng::GameObject& s, Objects& o) {
       auto& w = s.addComponent<Starttubewell>();
       w.fuse = o["Fuse"];
       w.fuseDestPosition = o["FuseDest"];
       w.waterFall = o["WaterFall"];
       w.cinematic2 = o["Cinematic2"];
       // Pump is Seq's parent, the root of the case, which the sequence itself switches off at
       // about 5 s. That is why the restart has to turn the root on again.
       o["Pump"] = &s.transform().parent()->gameObject();
     },
     activate,
     {{0.95, "WaterFall", false}, {1.05, "WaterFall", true}, {2.95, "Cinematic2", false}, {3.05, "Cinematic2", true},
      {4.95, "Pump", true}, {5.05, "Pump", false}}},
    {"WashClothes", {}, {"DirtyCloth", "CleanCloth", "Place"},
     [](eng::GameObject& s, Objects& o) {
       auto& w = s.addComponent<WashClothes>();
       w.DirtyCloth = o["DirtyCloth"];
       w.CleanCloth = o["CleanCloth"];
       w.place = o["Place"];
     },
     [](KitTest& t, eng::GameObject& s) {
       s.setActive(true);
       t.view->setTag("PlayerCam");
       s.getComponent<WashClothes>()->onTriggerEnter(*t.hub);  // the body is not the camera's collider
       s.getComponent<WashClothes>()->onTriggerEnter(*t.view->getComponent<CameraFollowExample>());
     },
     {{0.05, "DirtyCloth", true}, {0.55, "DirtyCloth", false}, {4.2, "CleanCloth", false}, {4.4, "CleanCloth", true},
      {4.4, "Place", true}, {4.4, "DirtyCloth", false}},
     true},
};

TEST_F(SequenceTest, EachSequenceRunsItsStepsInOrderOnce) {
  for (const SequenceCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto& root = object(std::string(c.name) + "Root");
    Objects o = props(c, root);
    auto& seq = object("Seq", false, &root);
    o["Seq"] = &seq;
    c.wire(seq, o);
    c.start(*this, seq);
    play(c, o);
    // Started again: refused, named, and nothing replays.
    log.clear();
    std::map<std::string, bool> states;
    for (auto& [n, g] : o) states[n] = g->activeSelf();
    root.setActive(true);
    // PourCup switches Seq off at its end, but another sequence may leave it on. Off first makes
    // the start below a real activation in either case.
    seq.setActive(false);
    c.start(*this, seq);
    // Runs past the time of the last step, so that a replay would have had time to play: 3.05 s
    // for PourCup, 9.1 s for ChoclateAnim.
    seconds(c.moments.back().at + 1);
    if (!c.quietOnRestart) {
      EXPECT_TRUE(log.containsSubstring("Seq: " + std::string(c.name) + ": started again")) << ::testing::PrintToString(log.texts());
    }
    for (auto& [n, g] : o) {
      // These two were switched by the restart itself: PourCup's Seq was off in the snapshot and
      // is on now, and the same goes for the root of Starttubewell.
      if (n != "Seq" && n != "Pump") {
        EXPECT_EQ(g->activeSelf(), states[n]) << n << " changed on the second start";
      }
    }
    root.setActive(false);
  }
}

TEST_F(SequenceTest, PourCupTiltsTheCupSixtyDegreesAboutItsX) {
  auto& cup = object("Cup", false);
  cup.addComponent<PourCup>();
  cup.setActive(true);
  // Read after the tilt has finished and before the cup goes off at about 2 s. Sauce and Particle
  // are left unset, so the tilt must work without them.
  seconds(0.8);
  EXPECT_NEAR(cup.transform().localEulerAngles().x, 60, 0.5);
}

TEST_F(SequenceTest, NoSequenceStartsOnceThePlayerIsCaught) {
  // The fail screen being on is what marks the player as caught, so it goes up before the cup is
  // activated. At 1 s a normal run would have the sauce on.
  hud->LevelFailScreen.get()->setActive(true);
  auto& sauce = object("Sauce", false);
  auto& cup = object("Cup", false);
  cup.addComponent<PourCup>().Sauce = &sauce;
  cup.setActive(true);
  seconds(1);
  EXPECT_FALSE(sauce.activeSelf());
  EXPECT_TRUE(cup.activeSelf());
  EXPECT_TRUE(log.containsSubstring("Level03/Cup: PourCup: started after the level was already won or lost"))
      << ::testing::PrintToString(log.texts());
}

TEST_F(SequenceTest, ApplyDieColoursTheWaterOnlyOnTheSecondShower) {
  auto& die = object("Die", false);
  auto& prev = object("PrevWater");
  auto& colour = object("WaterColor", false);
  auto& shower = object("WaterShower", false);
  auto& owner = object("Shower");
  auto& d = owner.addComponent<ApplyDie>();
  d.Die = &die;
  d.PrevWater = &prev;
  d.WaterColor = &colour;
  d.WaterShower = &shower;

  d.EnableShower();
  EXPECT_TRUE(shower.activeSelf());
  // Refused and not counted: count is 1 when the first shower ends after about 1 s. The next
  // shower brings it to 2, and that is when Die and WaterColor come on, PrevWater goes and the
  // owner is switched off.
  d.EnableShower();  // while it runs: no second shower
  EXPECT_TRUE(log.containsSubstring("Shower: ApplyDie: shower turned on again"));
  seconds(1.05);
  EXPECT_FALSE(shower.activeSelf());
  EXPECT_EQ(d.count, 1);
  EXPECT_TRUE(prev.activeSelf());
  EXPECT_FALSE(colour.activeSelf());

  d.EnableShower();
  seconds(1.05);
  EXPECT_EQ(d.count, 2);
  EXPECT_TRUE(die.activeSelf());
  EXPECT_FALSE(prev.activeSelf());
  EXPECT_TRUE(colour.activeSelf());
  EXPECT_FALSE(owner.activeSelf());
}

struct DonkeyCase {
  bool shouldLevelComplete;
  bool wins;
};

TEST_F(SequenceTest, DonkeyTurnsZonkeyMovesThePlayerAndWinsOnlyWhenAsked) {
  for (const DonkeyCase c : {DonkeyCase{true, true}, DonkeyCase{false, false}}) {
    SCOPED_TRACE(c.shouldLevelComplete);
    // The first pass wins the level, and a sequence started after a win is refused, so the flags
    // and the win screen are put back before the second pass.
    hud->isLevelWon = hud->isLevelCompleted = false;
    hud->LevelWinScreen.get()->setActive(false);
    auto& cinematic = object("DonkeyCinematic", false);
    auto& cam = object("DonkeyCam");
    auto& dest = object("AfterDonkey");
    dest.transform().setPosition({3, 0, 4});
    auto& donkey = object("Donkey");
    auto& mesh = donkey.addComponent<eng::MeshRenderer>();
    mesh.materialData.color = eng::Color::white();
    auto& owner = object("DonkeyVolume");
    auto& s = owner.addComponent<StartCinematic>();
    s.cinematic = &cinematic;
    s.cam = &cam;
    s.playerChangedPos = &dest;
    s.donkeyMesh = &mesh;
    s.zonkeyMaterial.color = eng::Color{0.2f, 0.2f, 0.2f, 1};
    s.shouldLevelComplete = c.shouldLevelComplete;
    frames(1);
    EXPECT_FALSE(cam.activeSelf()) << "the camera waits for the player";
    s.onTriggerEnter(*mainCamera->getComponent<eng::Camera>());  // not the player: nothing
    EXPECT_FALSE(cinematic.activeSelf());
    s.onTriggerEnter(*hub);
    // The clock runs from this entry: the camera is on by 1 s, the zonkey material by 4.1 s, and
    // by 5.1 s the volume and cinematic are off and the player stands at AfterDonkey.
    EXPECT_TRUE(cinematic.activeSelf());
    EXPECT_FALSE(objective->activeSelf());
    seconds(1);
    EXPECT_TRUE(cam.activeSelf());
    seconds(3.1);
    EXPECT_FLOAT_EQ(mesh.materialInUse().color.r, 0.2f) << "the zonkey material is drawn";
    EXPECT_TRUE(StartCinematic::isPlayed);
    seconds(1);
    EXPECT_FALSE(owner.activeSelf());
    EXPECT_FALSE(cinematic.activeSelf());
    EXPECT_NEAR(hub->gameObject().transform().position().x, 3, 1e-4);
    EXPECT_EQ(hud->isLevelWon, c.wins);
    owner.setActive(true);  // back in the volume: no replay
    s.onTriggerEnter(*hub);
    EXPECT_FALSE(cinematic.activeSelf());
  }
}

TEST_F(SequenceTest, WayOutWinsTenSecondsAfterThePlayerReachesItAndOnce) {
  auto& cut = object("ClosingShot", false);
  auto& owner = object("WayOut");
  owner.addComponent<Level16EndingTrigger>().CutScene = &cut;
  auto& trigger = *owner.getComponent<Level16EndingTrigger>();
  trigger.onTriggerEnter(*mainCamera->getComponent<eng::Camera>());
  EXPECT_FALSE(cut.activeSelf());
  trigger.onTriggerEnter(*hub);
  EXPECT_TRUE(cut.activeSelf());
  seconds(9.9);
  EXPECT_FALSE(hud->isLevelWon);
  // This comes at 9.9 s, just before the win. Had it restarted the ten seconds, the win would not
  // come until 19.9 s and the check at 10.1 s would fail.
  trigger.onTriggerEnter(*hub);  // walking back in
  seconds(0.2);
  EXPECT_TRUE(hud->isLevelWon);
  EXPECT_FALSE(trigger.isCallPending()) << "a second entry scheduled no second win";
}

TEST_F(SequenceTest, WindmillFansStayStillThenKeepSpeedingUpWhileTheControlIsOn) {
  auto& fans = world.createObject("Fans");
  auto& rotate = fans.addComponent<Rotate>();
  rotate.speed = 90;
  auto& stop = object("Stop");
  stop.addComponent<StopWindmill>();
  // StopWindmill overrides the 90 set above within one frame, so the speeds measured later build
  // up from 0.
  frames(1);
  EXPECT_EQ(rotate.speed, 0);
  auto& control = object("Control", false);
  control.addComponent<windMillFanControl>().speed = 2;
  control.setActive(true);
  // The control adds 2 to the speed per second: 5 s give 10 and 10 s give 20. Switched off, it
  // leaves the speed where it is instead of slowing the fans.
  seconds(5);
  const float after5 = rotate.speed;
  EXPECT_NEAR(after5, 10, 0.2);
  seconds(5);
  EXPECT_NEAR(rotate.speed, 20, 0.3) << "no cap";
  control.setActive(false);
  seconds(1);
  EXPECT_NEAR(rotate.speed, 20, 0.3);
}

}  // namespace
}  // namespace kit_test
