// Sound descriptions: numbers out of range, non-finite ones and descriptions that would take
// hours to render are refused with the file and line; the shipped ones still render.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/sfx/sfx_synth.h"

namespace {

// Sends one description through both stages and hands back the refusal's message. Rendering has to
// be included because a text that parses may still be refused in synthesize. An accepted
// description gives an empty string, and an exception of another type is not caught here, so it
// fails the test.
std::string errorOf(const std::string& text) {
  try {
    sfx::Description d = sfx::parseText(text, "s.sfx");
    sfx::synthesize(d, "s.sfx");
  } catch (const sfx::ParseError& e) {
    return e.message;
  }
  return "";
}

TEST(SoundDescription, NumbersThatCannotMakeASoundAreRefusedWithTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each text has one bad line, and the error holds only the start of the expected message. In the
  // case with length 120 and repeat 1000, neither number is out of range alone; their product,
  // 1000 x 120 s = 120000 s, is what gets refused.
  const Case cases[] = {
      {"length 1\nvoice sine repeat 1000000 every 0\n", "s.sfx:2: 'repeat' must be 1 .. 1000, got 1000000"},
      {"length 1\nvoice sine freq nan amp inf\n", "s.sfx:2: 'freq' needs a finite number, got 'nan'"},
      {"length 1\nvoice sine amp inf\n", "s.sfx:2: 'amp' needs a finite number, got 'inf'"},
      {"length 1\nvoice sine freq 1e300\n", "s.sfx:2: 'freq' must be 0 .. 48000, got 1e+300"},
      {"length 1\nvoice sine freq -5\n", "s.sfx:2: 'freq' must be 0 .. 48000"},
      {"length 1\nvoice sine freq 0\n", "s.sfx:2: freq must be positive"},
      {"length 1\nrate 1e20\n", "s.sfx:2: 'rate' must be 8000 .. 96000"},
      {"length 1\nrate 22050.5\n", "s.sfx:2: 'rate' needs a whole number"},
      {"length 1\nseed -1\n", "s.sfx:2: 'seed' must be 0 .. 2147483647"},
      {"length 1\nvoice sine poles 1e30\n", "s.sfx:2: 'poles' must be 1 .. 4"},
      {"length 1\nvoice sine at 1e30\n", "s.sfx:2: 'at' must be 0 .. 120"},
      {"length 1\nvoice sine at 5\n", "s.sfx:2: 'at' lies past the end of the sound"},
      {"length 1\nvoice sine trem_depth 3\n", "s.sfx:2: 'trem_depth' must be 0 .. 1"},
      {"length 1\nvoice sine notes \"C4:1e30\"\n", "s.sfx:2: note 'C4:1e30' is longer than the longest clip"},
      {"length 1\nvoice sine notes \"C99999:0.5\"\n", "s.sfx:2: bad octave in note 'C99999'"},
      {"length nan\n", "s.sfx:1: 'length' needs a finite number"},
      {"length 120\nrate 96000\nvoice noise repeat 1000\n", "s.sfx:3: the voices so far render 120000 s of sound"},
      {"length 1\nvoice sine amp 0\n", "s.sfx: the sound is silent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // rfind with position 0 matches only at the very start, so the file and line must lead the
    // message while its tail may change. An accepted description returns "" and fails here too.
    EXPECT_EQ(errorOf(c.text).rfind(c.error, 0), 0u) << errorOf(c.text);
  }
}

TEST(SoundDescription, RepeatsAndNotesWithinTheLimitsRender) {
  // A repeat of 1000 is the highest allowed. The notes last 0.3 s, so their second round, starting
  // at 0.25 s, would run to 0.55 s and must be cut at the end: 0.5 s x 8000 = 4000 samples.
  sfx::Description d = sfx::parseText(
      "length 0.5\nrate 8000\nvoice square freq 300 repeat 1000 every 0 jitter 0.1 for 0.01\n"
      "voice sine notes \"C4:0.1 -:0.1 E4:0.1\" repeat 2 every 0.25\n",
      "s.sfx");
  std::vector<double> samples = sfx::synthesize(d, "s.sfx");
  ASSERT_EQ(samples.size(), 4000u);
  double peak = 0;
  for (double s : samples) {
    // Checked before the peak is updated, because std::max(peak, NaN) keeps the old peak and would
    // hide a bad sample.
    ASSERT_TRUE(std::isfinite(s));
    peak = std::max(peak, std::fabs(s));
  }
  EXPECT_NEAR(peak, 0.8, 1e-9);

  // Repeats that start after the end of the sound (found by fuzzing: their length came out
  // negative and was turned into a sample count) leave nothing behind.
  d = sfx::parseText("length 0.3\nrate 8000\nvoice noise repeat 5 every 0.19\n", "s.sfx");
  samples = sfx::synthesize(d, "s.sfx");
  ASSERT_EQ(samples.size(), 2400u);
  for (double s : samples) ASSERT_TRUE(std::isfinite(s));
}

TEST(SoundDescription, EveryShippedDescriptionParsesAndRenders) {
  // Counts the descriptions found, so that a folder without any .sfx file fails instead of passing
  // with nothing tested.
  int seen = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::string(GLOOM_SOURCE_DIR) + "/content/sounds")) {
    if (e.path().extension() != ".sfx") continue;
    ++seen;
    std::ifstream in(e.path());
    SCOPED_TRACE(e.path().string());
    EXPECT_NO_THROW(sfx::synthesize(sfx::parse(in, e.path().string()), e.path().string()));
  }
  EXPECT_GT(seen, 0);
}

}  // namespace
