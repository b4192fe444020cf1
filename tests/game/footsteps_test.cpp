// Gloomling's footsteps: a step sounds from its figure at the pace and loudness of its gait while it
// moves, none while it stands (whatever its state) or is out of the player's hearing.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy/gloomling_footsteps.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_backend.h"
#include "engine/audio/sound_source.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game_fixture.h"

namespace {

class Footsteps : public gt::GameTest {
 protected:
  eng::World world;
  eng::GameObject* figure = nullptr;
  eng::Animator* animator = nullptr;
  eng::GameObject* ear = nullptr;

  void SetUp() override {
    gt::GameTest::SetUp();
    figure = &world.createObject("Gloomling");
    animator = &figure->addComponent<eng::Animator>();
    animator->setController("gloomling");
    auto& steps = world.createObject("Steps");
    auto& s = steps.addComponent<eng::SoundSource>();
    s.clip = "gloomling_footsteps";
    s.playOnAwake = false;
    steps.addComponent<GloomlingFootsteps>().gloomling = eng::Ref<eng::GameObject>(figure);
    ear = &world.createObject("MainCamera");
    ear->setTag("MainCamera");
    ear->addComponent<eng::Camera>();
    ear->transform().setPosition({0, 1.6f, -5});
  }

  // Moves the figure along +x at `speed` for `seconds` in state `s`; the steps that sounded.
  std::vector<eng::AudioRecord> walk(Enemy_States s, float speed, float seconds) {
    animator->setInt("State", static_cast<int>(s));
    eng::audioOf(world).recording()->clear();
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) {
      figure->transform().setPosition(figure->transform().position() + eng::Vec3{speed / 60, 0, 0});
      world.step();
    }
    return eng::audioOf(world).recording()->played("gloomling_footsteps");
  }
};

TEST_F(Footsteps, EachGaitStepsAtItsPaceAndLoudnessFromTheFigure) {
  world.step();
  struct Case {
    Enemy_States state;
    float speed;
    int steps;     // in 3 s
    float volume;
  };
  const Case cases[] = {
      {Enemy_States::Walk, 1.0f, 6, 0.6f},     {Enemy_States::Run, 1.9f, 10, 1.0f},
      {Enemy_States::SneakWalk, 0.5f, 4, 0.25f}, {Enemy_States::ZombieRunning, 1.9f, 10, 1.0f},
      {Enemy_States::IDLE, 1.0f, 0, 0},        // moved by something else: no steps of its own
      {Enemy_States::Walk, 0.0f, 0, 0},        // in its walk, held at a door
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << static_cast<int>(c.state) << " speed " << c.speed);
    figure->transform().setPosition({0, 0, 0});
    walk(Enemy_States::IDLE, 0, 0.2f);  // stand first: the first step comes as it sets off
    const auto steps = walk(c.state, c.speed, 3);
    EXPECT_NEAR(static_cast<int>(steps.size()), c.steps, 1);
    for (const auto& r : steps) {
      EXPECT_FLOAT_EQ(r.volume, c.volume);
      EXPECT_LT(eng::Vec3::distance(r.position, figure->transform().position()), c.speed * 3 + 0.1f);
      EXPECT_FLOAT_EQ(r.position.z, 0);  // from the figure, not from the player
    }
  }
}

TEST_F(Footsteps, NoneAreHeardBeyondTheHearingDistance) {
  world.step();
  ear->transform().setPosition({0, 1.6f, -30});
  EXPECT_TRUE(walk(Enemy_States::Run, 1.9f, 2).empty());
  ear->transform().setPosition({0, 1.6f, -5});
  EXPECT_FALSE(walk(Enemy_States::Run, 1.9f, 2).empty());
}

}  // namespace
