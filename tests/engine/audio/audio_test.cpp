/*
 * Plays sounds against a recording backend and checks its record of plays, stops, pauses and
 * one-shots, with their frame, place and volume. The fixture adds two clips to the sound library,
 * which gives them their lengths, and source() builds the objects that play them. A source ends
 * when the length of its clip has passed, so the tests advance the world by counted frames and
 * then ask the source or the recorder. Positions and mute are read back after a world step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using Kind = eng::AudioRecord::Kind;

struct Audio : ::testing::Test {
  eng::LogCapture log;
  eng::World world;
  // Belongs to the audio of the world, so it is valid only while the world lives.
  eng::RecordingAudioBackend* rec = nullptr;
  void SetUp() override {
    eng::SoundLibrary::instance().add("test_beep", 0.5f);
    eng::SoundLibrary::instance().add("test_loop", 1.0f);
    rec = eng::audioOf(world).recording();
    // A fatal failure here skips the test body, which uses the pointer without checking it.
    ASSERT_NE(rec, nullptr);
  }
  eng::SoundSource& source(const char* name, const char* clip, bool playOnAwake, bool active = true) {
    // The batch lets the clip, the flag and the active state be set before the source wakes.
    // Otherwise a playOnAwake source could start with no clip name.
    eng::World::Batch batch(world);
    auto& obj = world.createObject(name);
    obj.setActive(active);
    auto& s = obj.addComponent<eng::SoundSource>();
    s.clip = clip;
    s.playOnAwake = playOnAwake;
    return s;
  }
};

TEST_F(Audio, TheRecordingBackendTellsWhatPlayedWhenAndWhere) {
  auto& s = source("Radio", "test_beep", false);
  s.transform().setPosition({1, 2, 3});
  s.volume = 0.5f;
  s.pitch = 1.05f;
  world.runFrames(3);
  s.play();
  auto played = rec->played("test_beep");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].kind, Kind::Play);
  EXPECT_EQ(played[0].frame, 3u);
  // Three frames at 60 per second, 0.05 s.
  EXPECT_NEAR(played[0].time, 3.0 / 60, 1e-9);
  EXPECT_EQ(played[0].position, (eng::Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(played[0].pitch, 1.05f);

  // A one-shot at a point, and one from the source, leave the source's own state alone.
  EXPECT_TRUE(eng::audioOf(world).playAt(world, "test_loop", {9, 0, 0}, 0.8f));
  s.playOnce("test_loop", 0.5f);
  auto shots = rec->played("test_loop");
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].kind, Kind::OneShot);
  EXPECT_EQ(shots[0].position, (eng::Vec3{9, 0, 0}));
  // The second shot is the one from the source: its own volume of 0.5 times the 0.5 passed in. The
  // one at a point keeps the volume it was given.
  EXPECT_FLOAT_EQ(shots[1].volume, 0.25f);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(Audio, PlaybackRunsOnUnscaledTimeAndEndsWithTheClip) {
  auto& once = source("Once", "test_beep", true);
  auto& looped = source("Looped", "test_beep", true);
  looped.loop = true;
  EXPECT_TRUE(once.isPlaying());
  world.setTimeScale(0);  // a paused game still plays its sounds to the end
  // 29 frames are 0.483 s, just short of the 0.5 s clip; the two after them make 0.517 s.
  world.runFrames(29);
  EXPECT_TRUE(once.isPlaying());
  world.runFrames(2);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looped.isPlaying());
  // The position has wrapped round, since 31 frames without a wrap would read about 0.517.
  EXPECT_LT(looped.playbackTime(), 0.5);
  // One play for each source: going round the loop is not recorded as a new play.
  EXPECT_EQ(rec->count(Kind::Play, "test_beep"), 2u);
}

TEST_F(Audio, EnablingAPlayOnAwakeSourceStartsItAndDisablingStopsIt) {
  auto& s = source("Alarm", "test_loop", true, false);
  EXPECT_EQ(rec->count(Kind::Play), 0u);
  s.gameObject().setActive(true);
  EXPECT_EQ(rec->count(Kind::Play), 1u);
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(rec->count(Kind::Stop), 1u);
  // Enabling starts the clip with a new Play, where resume() below records a Resume.
  s.setEnabled(true);
  EXPECT_EQ(rec->count(Kind::Play), 2u);

  // Pause and resume, mute keeps it playing.
  s.pause();
  EXPECT_TRUE(s.isPaused());
  s.resume();
  s.setMute(true);
  world.step();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_TRUE(rec->sourceParams(s.sourceId())->mute);
  EXPECT_EQ(rec->count(Kind::Pause), 1u);
  EXPECT_EQ(rec->count(Kind::Resume), 1u);

  // A source without playOnAwake stays silent when enabled.
  auto& quiet = source("Quiet", "test_loop", false);
  (void)quiet;
  // The count covers all sources, so a sound from this one would make it 3.
  EXPECT_EQ(rec->count(Kind::Play), 2u);
}

TEST_F(Audio, SourcesFollowTheirObjectsAndTheListenerIsReported) {
  auto& s = source("Steps", "test_loop", true);
  s.loop = true;
  s.spatialAmount = 1;
  auto& ears = world.createObject("Ears");
  ears.addComponent<eng::SoundListener>();
  ears.transform().setPosition({0, 1.7f, 0});
  // Moved after playback began, so the step has to carry the new position to the backend.
  s.transform().setPosition({4, 0, 0});
  world.step();
  EXPECT_EQ(rec->sourceParams(s.sourceId())->position, (eng::Vec3{4, 0, 0}));
  EXPECT_EQ(rec->listenerPosition(), (eng::Vec3{0, 1.7f, 0}));
  world.destroy(s.gameObject());
  // The source is gone from the backend once this step has run.
  world.step();
  EXPECT_EQ(rec->liveSources(), 0u);
}

TEST_F(Audio, AnUnknownClipIsAnErrorThatNamesItAndTheObject) {
  auto& s = source("Door", "no_such_clip", true);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(log.containsSubstring("no clip named \"no_such_clip\" (SoundSource on \"Door\")"));
  EXPECT_FALSE(eng::audioOf(world).playAt(world, "nope", {}, 1));
  // A failed start leaves no record, whether it came from a source or from playAt.
  EXPECT_EQ(rec->count(Kind::Play) + rec->count(Kind::OneShot), 0u);
}

TEST(AudioClips, LengthsComeFromTheSoundDescriptions) {
  // The shipped sounds all describe a length.
  std::vector<std::string> errors;
  // A library of its own, so the shipped sounds do not mix with the clips in the shared one.
  eng::SoundLibrary lib;
  int n = lib.loadDirectory(std::string(GLOOM_SOURCE_DIR) + "/content/sounds", errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_GT(n, 10);
  ASSERT_NE(lib.find("click"), nullptr);
  EXPECT_FLOAT_EQ(lib.find("click")->length, 0.08f);

  float len = 0;
  std::string err;
  EXPECT_FALSE(eng::SoundLibrary::parseLength("# x\nlength soon\n", "bad.sfx", len, err));
  EXPECT_EQ(err, "bad.sfx:2: the length must be a positive number of seconds, not \"soon\"");
  EXPECT_FALSE(eng::SoundLibrary::parseLength("voice square\n", "none.sfx", len, err));
  EXPECT_EQ(err, "none.sfx: no \"length <seconds>\" line");
}

}  // namespace
