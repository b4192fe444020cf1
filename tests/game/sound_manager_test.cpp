/*
 * Checks which audio source a sound effect uses and which requests stay silent. The fixture builds
 * a manager with an effects source and a separate footstep source, both with playOnAwake off, so a
 * playing source is the result of the test's own calls. One world step runs before each test.
 */
#include <gtest/gtest.h>

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/sound_manager.h"

namespace {

struct Sounds : ::testing::Test {
  eng::LogCapture log;
  eng::World world;
  SoundManager* sm = nullptr;
  eng::SoundSource* efx = nullptr;
  eng::SoundSource* steps = nullptr;
  void SetUp() override {
    auto& g = world.createObject("SoundManager");
    efx = &g.addComponent<eng::SoundSource>();
    efx->playOnAwake = false;
    auto& f = world.createObject("Footsteps", &g.transform());
    steps = &f.addComponent<eng::SoundSource>();
    steps->playOnAwake = false;
    steps->clip = "footstep";
    sm = &g.addComponent<SoundManager>();
    sm->efxSource = efx;
    sm->FootStepSound = steps;
    sm->SCREAM = "scream";
    sm->RUNNING = "running";
    world.step();
  }
};

TEST_F(Sounds, EffectsPlayTheirClipsAndOnlyRunningStops) {
  sm->PlaySound(SoundManager::SoundEfect::SCREAM);
  EXPECT_TRUE(efx->isPlaying());
  EXPECT_EQ(efx->clip, "scream");
  sm->StopSound(SoundManager::SoundEfect::SCREAM);  // nothing but RUNNING stops
  EXPECT_TRUE(efx->isPlaying());

  sm->PlaySingle(sm->RUNNING);  // the sprint button's press
  EXPECT_EQ(efx->clip, "running");
  sm->StopSound(SoundManager::SoundEfect::RUNNING);
  EXPECT_FALSE(efx->isPlaying());

  // The effects source was just stopped, so it stays silent only if these three requests start
  // nothing.
  sm->PlaySound(SoundManager::SoundEfect::BREATH);  // silent
  sm->PlaySound(99);                                // outside the list
  sm->PlaySound(SoundManager::SoundEfect::DOOR_OPEN);  // no clip set in the scene
  EXPECT_FALSE(efx->isPlaying());

  // Footsteps go through their own source and leave the effects source alone.
  sm->PlaySound(SoundManager::SoundEfect::FOOTSTEP);
  EXPECT_TRUE(steps->isPlaying());
  EXPECT_FALSE(efx->isPlaying());
  EXPECT_TRUE(sm->call("PlaySound", 3));  // by name, as Gloomling's components call it
  EXPECT_TRUE(efx->isPlaying());
}

}  // namespace
