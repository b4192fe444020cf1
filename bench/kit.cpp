// One frame of a level built from 300 kit components, half of them busy every frame (windmills
// spinning, objects walking their points, pointers facing and following a target, tweened plates
// bobbing) and half idle, waiting for their moment
// (delays due long after, triggers nobody enters, switches waiting for a deactivation, visibility
// hooks out of view). Target: at most 15 us a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "hud/hud.h"
#include "levels/kit_motions.h"
#include "levels/kit_pointers.h"
#include "levels/kit_switches.h"
#include "levels/kit_timers.h"
#include "levels/kit_triggers.h"
#include "levels/kit_visibility.h"

namespace {

struct KitLevel {
  eng::World world;
  int busy = 0, idle = 0;

  eng::GameObject& obj(const std::string& name, eng::GameObject& parent) {
    return world.createObject(name, &parent.transform());
  }

  KitLevel() {
    eng::World::Batch batch(world);
    auto& hudObject = world.createObject("HUD");
    hudObject.setTag("HUD");
    auto& hud = hudObject.addComponent<HUD>();
    hud.HUDITems = &world.createObject("HUDITems", &hudObject.transform());
    auto& root = world.createObject("Level");
    auto& target = obj("Target", root);
    target.transform().setPosition({3, 1, 4});
    auto& a = obj("A", root);
    a.transform().setPosition({-5, 0, 0});
    auto& b = obj("B", root);
    b.transform().setPosition({5, 0, 0});
    for (int i = 0; i < 25; ++i) {
      const std::string n = std::to_string(i);
      // Busy: six per round.
      auto& mill = obj("Mill" + n, root);
      auto& r = mill.addComponent<Rotate>();
      r.rotateAngle = {0, 0, 1};
      r.speed = 90;
      r.isRandomizeSpeed = i % 2 == 0;
      auto& walker = obj("Walker" + n, root);
      auto& w = walker.addComponent<MoveTowardsScript>();
      w.Positions = {eng::Ref<eng::Transform>(a.transform()), eng::Ref<eng::Transform>(b.transform())};
      w.speed = 2;
      obj("Looker" + n, root).addComponent<LookToTarget>().targetToLook = &target.transform();
      obj("Flat" + n, root).addComponent<LookInOneDirection>().targetToLook = &target.transform();
      obj("Glued" + n, root).addComponent<PositionSetter>().target = &target.transform();
      auto& plate = obj("Plate" + n, root);
      auto& mt = plate.addComponent<MoveTween>();
      mt.EndPos = {0, 0.4f, 0};
      mt.time = 1.5f;
      mt.loopType = KitLoop::pingPong;
      busy += 6;
      // Idle: six per round.
      auto& later = obj("Later" + n, root);
      auto& d = later.addComponent<EnableObjectWithDelay>();
      d.objectToEnable = &later;
      d.objectEnableTime = 1e6f;
      obj("Destroy" + n, root).addComponent<SelfDestroy>().selfDestroyTime = 1e6f;
      obj("Trigger" + n, root).addComponent<TriggerActivationObject>();
      obj("OnDisable" + n, root).addComponent<Temp12>().ObjectToEnableonDisable = &target;
      obj("Seen" + n, root).addComponent<OnVisibleApple>();
      obj("Filter" + n, root).addComponent<DisableObject>();
      idle += 6;
    }
  }
};

void BM_KitLevelFrame(benchmark::State& state) {
  eng::LogCapture quiet;
  KitLevel level;
  level.world.runFrames(3);
  for (auto _ : state) level.world.step(1.0 / 60.0);
  state.counters["components"] = level.busy + level.idle;
  state.counters["busy"] = level.busy;
}
BENCHMARK(BM_KitLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
