// The ambience tracks, the settings' music switch, and the small scene sounds: the house's random
// noises and the noisy objects that draw Gloomling.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_backend.h"
#include "engine/audio/sound_source.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "enemy/way_point.h"
#include "enemy/way_point_movement.h"
#include "game/play_audio.h"
#include "game/random_sounds.h"
#include "game/sound_controller.h"
#include "game/soundsmanagernew.h"
#include "game_fixture.h"

namespace {

class Sound : public gt::GameTest {
 protected:
  eng::World world;
  eng::SoundSource& source(const char* name, const char* clip) {
    auto& s = world.createObject(name).addComponent<eng::SoundSource>();
    s.clip = clip;
    s.playOnAwake = false;
    return s;
  }
  // Each comparison adds 1 or 0, and the count covers the whole recording, so a later call
  // includes the earlier noises.
  int oneShots() {
    int n = 0;
    for (const auto& r : eng::audioOf(world).recording()->records()) n += r.kind == eng::AudioRecord::Kind::OneShot;
    return n;
  }
};

TEST_F(Sound, AmbienceTracksSwitchByIndexAndABadIndexIsSaid) {
  eng::SoundSource& in = source("Indoor", "ambience_inside");
  eng::SoundSource& out = source("Outdoor", "ambience_outside");
  auto& ambience = world.createObject("Ambience").addComponent<SOUNDSMANAGERNEW>();
  // The position in this list is the track number, so two entries make 0 and 1 valid and 2 the
  // first bad index.
  ambience.Audios = {eng::Ref<eng::SoundSource>(&in), eng::Ref<eng::SoundSource>(&out)};
  world.step();
  ambience.PlaySound(1);
  EXPECT_TRUE(out.isPlaying());
  // The player walks into the house: what the in-house volume calls, by name.
  EXPECT_TRUE(ambience.call("PlaySound", 0));
  EXPECT_TRUE(ambience.call("StopSound", 1));
  EXPECT_TRUE(in.isPlaying());
  EXPECT_FALSE(out.isPlaying());
  ambience.PlaySound(2);
  EXPECT_TRUE(log_.containsSubstring("SOUNDSMANAGERNEW.PlaySound on \"Ambience\": no track 2 (it has 2)"));
}

TEST_F(Sound, MusicSwitchToggledTwiceComesBackAndRestartsTheMusic) {
  eng::SoundSource& music = source("Music", "menu_theme");
  auto& c = world.createObject("Settings").addComponent<SoundController>();
  c.musicSource = {eng::Ref<eng::SoundSource>(&music)};
  world.step();
  EXPECT_TRUE(music.isPlaying());
  c.ChangeMusicStatus();
  EXPECT_FALSE(music.isPlaying());
  // The -1 fallback tells a key that was never written from a saved 0.
  EXPECT_EQ(eng::prefs().getInt("MusicStatus", -1), 0);
  c.ChangeMusicStatus();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(eng::prefs().getInt("MusicStatus", -1), 1);
}

TEST_F(Sound, RandomNoisesWaitNearTheTargetAndComeEverySixToEighteenSeconds) {
  auto& target = world.createObject("Target");
  auto& noisy = world.createObject("Noises");
  auto& r = noisy.addComponent<RandomSounds>();
  r.duringPatroling = {"beeper", "door_lock", "grave_sound"};
  r.Target = eng::Ref<eng::GameObject>(target);
  // The noises' object stays at the origin, so 2.4 is inside the 2.5 limit. The 40 seconds spent
  // there leave the timer at 0, which is why the 12-second wait starts only after the move to 10.
  target.transform().setPosition({2.4f, 0, 0});
  world.runFor(40);
  EXPECT_EQ(oneShots(), 0) << "the target stays within 2.5";
  EXPECT_EQ(r.timeCounter, 0.0f);

  target.transform().setPosition({10, 0, 0});
  // 11.9 and then 0.2 more seconds put the checks on either side of the 12-second mark.
  world.runFor(11.9);
  EXPECT_EQ(oneShots(), 0) << "the first noise comes after 12 s";
  world.runFor(0.2);
  EXPECT_EQ(oneShots(), 1);
  EXPECT_GE(r.randomTime, 6.0f);
  EXPECT_LT(r.randomTime, 18.0f);
  world.runFor(120);
  // Gaps lie between 6 and 18 seconds. The longest, taken as 18.1 for slack, give at least 6 more
  // noises in 120 seconds, 7 with the first; the shortest give 20 more, so 22 is the ceiling with
  // one to spare.
  EXPECT_GE(oneShots(), 1 + static_cast<int>(120 / 18.1));
  EXPECT_LE(oneShots(), 1 + static_cast<int>(120 / 6) + 1);
}

TEST_F(Sound, EverySecondTouchOfANoisyObjectDrawsGloomlingToTheLastOnesWaypoint) {
  // The touch count is static and shared by the noisy objects, so it outlives a test and is
  // cleared first.
  PlayAudio::count = 0;
  auto& enemy = world.createObject("Neighbor");
  enemy.setTag("Enemy");
  auto& patrol = enemy.addComponent<WayPointMovement>();
  auto& player = world.createObject("Player");
  player.setTag("Player");
  auto& body = player.addComponent<eng::BoxCollider>();
  PlayAudio* objects[2];
  WayPoint* points[2];
  for (int i = 0; i < 2; ++i) {
    auto& wp = world.createObject("WP" + std::to_string(i));
    wp.transform().setPosition({static_cast<float>(5 * i), 0, 3});
    points[i] = &wp.addComponent<WayPoint>();
    // Both waypoint colliders start disabled, so the one enabled at the end shows which object's
    // waypoint was chosen.
    wp.addComponent<eng::BoxCollider>().setEnabled(false);
    auto& o = world.createObject("Noisy" + std::to_string(i));
    auto& noise = o.addComponent<eng::SoundSource>();
    noise.playOnAwake = false;
    noise.clip = "click";
    objects[i] = &o.addComponent<PlayAudio>();
    objects[i]->pos = eng::Ref<WayPoint>(points[i]);
  }
  world.step();
  // The contact is built by hand and passed straight to onContact, so nothing has to collide in
  // the physics.
  eng::Contact touch;
  touch.other = &body;
  objects[0]->onContact(touch);
  EXPECT_TRUE(objects[0]->audioSource->isPlaying());
  EXPECT_FALSE(patrol.isDistracted);
  // One touch on each object makes two in total: this one distracts the patrol, sets the count
  // back to 0 and enables the waypoint of the object touched last.
  objects[1]->onContact(touch);
  EXPECT_TRUE(patrol.isDistracted);
  EXPECT_EQ(PlayAudio::count, 0);
  EXPECT_TRUE(points[1]->getComponent<eng::BoxCollider>()->enabled());
  EXPECT_FALSE(points[0]->getComponent<eng::BoxCollider>()->enabled());
}

}  // namespace
