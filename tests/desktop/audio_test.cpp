// The sound tool's clips and the OpenAL backend, mixed on a loopback device (no sound card needed).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "desktop/openal_audio.h"
#include "engine/core/log.h"

namespace {

// Measures mixed sound as numbers and runs the synthesis tool on broken descriptions. The Loopback
// fixture opens an audio device for each test; a test loads a clip into a buffer, plays that as a
// voice, then calls render for the next stretch of samples, which rms reduces to one loudness
// figure. Render lengths are counted at the 22050 Hz given to open, so 2205 is 0.1 s. A zero
// buffer or voice means failure.
double rms(const std::vector<int16_t>& s) {
  double a = 0;
  for (int16_t v : s) a += static_cast<double>(v) * v;
  return s.empty() ? 0 : std::sqrt(a / static_cast<double>(s.size()));
}

struct Loopback : ::testing::Test {
  eng::LogCapture log;
  eng::desktop::OpenAlAudio audio;
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(audio.open(err, true, 22050)) << err;
    audio.setSoundsDir(GLOOM_SOUNDS_DIR);
  }
};

TEST_F(Loopback, EveryGameClipLoadsAndIsAudible) {
  const char* clips[] = {"click", "footstep", "door_open", "scream", "open_door", "close_door", "hide", "unhide",
                         "grave_sound", "card_collection", "door_lock", "running", "breath", "unlocking_with_key",
                         "stun_gun", "missed_pin", "beeper", "main_gate", "near_neighbour", "ambience_inside",
                         "ambience_outside", "music", "gloomling_voice"};
  for (const char* c : clips) {
    unsigned b = audio.clip(c);
    ASSERT_NE(b, 0u) << c;
    eng::desktop::VoiceParams p;
    // Not placed in space, so distance to the listener cannot lower the measured level.
    p.spatial = false;
    unsigned v = audio.play(b, p);
    ASSERT_NE(v, 0u) << c;
    EXPECT_GT(rms(audio.render(2205)), 300.0) << c << " is silent in its first 0.1 s";
    // Stopped before the next clip, or this one's tail could make a silent clip pass.
    audio.stop(v);
  }
  EXPECT_EQ(audio.clip("no_such_clip"), 0u);
  EXPECT_TRUE(log.containsSubstring("no_such_clip"));
}

// A steady 440 Hz tone, so loudness differences come from the voice settings alone.
std::string writeTone(const std::string& path, int seconds) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t rate = 22050, n = rate * static_cast<uint32_t>(seconds);
  // For 2 s, n is 44100: 88200 data bytes and a RIFF size of 88236.
  f.write("RIFF", 4); u32(36 + n * 2); f.write("WAVE", 4);
  f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  f.write("data", 4); u32(n * 2);
  // The 12000 peak fits in 16 bits; the cast goes through int16_t first because converting a
  // negative double straight to an unsigned type is undefined.
  for (uint32_t i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(12000 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
  // The stream closes on return, so the file is complete before loadWav opens it.
  return path;
}

TEST_F(Loopback, VolumeMuteDistanceAndLoop) {
  std::string err;
  unsigned amb = audio.loadWav(writeTone(std::string(GLOOM_TEST_BINARY_DIR) + "/tone_test.wav", 2), err);
  ASSERT_NE(amb, 0u) << err;
  audio.setListener({0, 0, 0}, eng::Quat());
  eng::desktop::VoiceParams p;
  p.position = {0, 0, 1};
  p.loop = true;
  unsigned v = audio.play(amb, p);
  // OpenAL glides to new settings over a short stretch: measure after it has settled.
  auto settle = [&](const eng::desktop::VoiceParams& q) {
    audio.update(v, q);
    // These 0.2 s are thrown away; the next 0.2 s are measured.
    audio.render(4410);
    return rms(audio.render(4410));
  };
  double near = settle(p);
  p.volume = 0.25f;
  double quiet = settle(p);
  // Full volume again, so only distance can explain the drop.
  p.volume = 1;
  p.position = {0, 0, 60};  // beyond the far distance
  double far = settle(p);
  // Back near the listener, so only mute can explain the silence.
  p.position = {0, 0, 1};
  p.mute = true;
  double muted = settle(p);
  EXPECT_GT(near, 200);
  // With near at 4000, quiet may lie between 800 and 1200.
  EXPECT_NEAR(quiet, near * 0.25, near * 0.05);
  EXPECT_LT(far, near * 0.05);
  EXPECT_LT(muted, 1.0);
  // A looping voice outlives its clip (2 s); a one-shot ends and is collected.
  audio.render(22050 * 3);
  EXPECT_TRUE(audio.playing(v));
  eng::desktop::VoiceParams once;
  unsigned c = audio.play(audio.clip("click"), once);
  audio.render(22050);
  // Collect runs after the click has ended, leaving only the looping tone in the voice count.
  audio.collect();
  EXPECT_FALSE(audio.playing(c));
  EXPECT_EQ(audio.voiceCount(), 1u);
}

TEST_F(Loopback, BadWavFilesAreRefusedByName) {
  // The file has the RIFF and WAVE marks but no usable chunks, so a check of the marks alone would
  // not refuse it.
  const std::string path = std::string(GLOOM_TEST_BINARY_DIR) + "/not_a_sound.wav";
  { std::ofstream(path) << "RIFF....WAVEjunk"; }
  std::string err;
  EXPECT_EQ(audio.loadWav(path, err), 0u);
  EXPECT_NE(err.find("not_a_sound.wav"), std::string::npos) << err;
  err.clear();
  EXPECT_EQ(audio.loadWav("/nowhere/x.wav", err), 0u);
  EXPECT_NE(err.find("/nowhere/x.wav"), std::string::npos) << err;
  std::remove(path.c_str());
}

#ifdef GLOOM_SFX_EXE
// The synthesis tool rejects a bad description with the file and line, and writes nothing.
TEST(SoundTool, ErrorsNameFileAndLine) {
  struct Case {
    const char* text;
    const char* expect;
  };
  // The missing length is the one case expected without a line number.
  const Case cases[] = {
      {"length 1\nvoice sine freq 440 wobble 3\n", ":2: unknown key 'wobble'"},
      {"length 1\nvoice kazoo\n", ":2: unknown shape 'kazoo'"},
      {"voice sine\n", "missing 'length'"},
      {"length 1\nvoice sine notes \"C4:0.5 H9:1\"\n", ":2: bad note 'H9'"},
      {"length 1\nvoice sine freq abc\n", ":2: 'freq' needs a number, got 'abc'"},
  };
  const std::string dir = GLOOM_TEST_BINARY_DIR;
  for (const Case& c : cases) {
    const std::string desc = dir + "/bad.sfx", wav = dir + "/bad.wav", out = dir + "/bad.txt";
    // Removes any WAV from an earlier case or run, so one found at the end was written by this
    // call.
    std::remove(wav.c_str());
    { std::ofstream(desc) << c.text; }
    // std::system gives back only a status, so the tool's error text is caught in a file.
    std::string cmd = std::string(GLOOM_SFX_EXE) + " " + desc + " " + wav + " 2> " + out;
    EXPECT_NE(std::system(cmd.c_str()), 0) << c.text;
    std::ifstream in(out);
    std::string msg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(msg.find("bad.sfx"), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.expect), std::string::npos) << msg;
    EXPECT_FALSE(std::ifstream(wav).good()) << "a WAV was written for a bad description";
  }
}

#endif

}  // namespace
