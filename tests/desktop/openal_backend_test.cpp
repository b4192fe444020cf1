// The engine's audio sources heard through the OpenAL backend (on a loopback device).
#include <gtest/gtest.h>

#include <cmath>

#include "desktop/openal_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#if GLOOM_DESKTOP_HAVE_AUDIO
#include "engine/audio/sound_source.h"
#include "engine/audio/audio_system.h"

namespace {

// Measures what the backend mixes as numbers instead of playing it: one rendered block is thrown
// away, and the root mean square of the next is returned, near 0 for silence and at most 32768 for
// 16-bit samples. The test steps the world after each change to a source and only then measures.
double loudness(eng::desktop::OpenAlAudio& al) {
  al.render(2205);  // let parameter changes settle
  std::vector<int16_t> s = al.render(4410);
  double a = 0;
  for (int16_t v : s) a += static_cast<double>(v) * v;
  return std::sqrt(a / static_cast<double>(s.size()));
}

TEST(OpenAlBackendTest, SourcesPlayStopMuteAndOneShotsAreHeard) {
  eng::LogCapture log;
  eng::World world;
  auto dev = std::make_unique<eng::desktop::OpenAlAudio>();
  std::string err;
  ASSERT_TRUE(dev->open(err, true, 22050)) << err;
  dev->setSoundsDir(GLOOM_SOUNDS_DIR);
  // Taken before std::move empties dev: the reference is to the heap object, which stays put when
  // its ownership passes to the backend.
  eng::desktop::OpenAlAudio& al = *dev;
  eng::audioOf(world).setBackend(std::make_unique<eng::desktop::OpenAlBackend>(std::move(dev)));

  auto& radio = world.createObject("Radio");
  auto& src = radio.addComponent<eng::SoundSource>();
  src.clip = "music";
  src.playOnAwake = false;
  src.loop = true;
  world.step();
  EXPECT_LT(loudness(al), 1.0) << "nothing plays before play()";

  src.play();
  world.step();
  EXPECT_GT(loudness(al), 300.0);
  src.setMute(true);
  world.step();
  EXPECT_LT(loudness(al), 1.0);
  src.setMute(false);
  world.step();
  EXPECT_GT(loudness(al), 300.0);
  src.stop();
  world.step();
  EXPECT_LT(loudness(al), 1.0);

  // The radio was stopped and measured silent just above, so the loudness here comes from the
  // one-shot.
  ASSERT_TRUE(eng::audioOf(world).playAt(world, "scream", {0, 0, 1}));
  world.step();
  EXPECT_GT(loudness(al), 300.0);
  EXPECT_FALSE(log.containsSubstring("unavailable")) << "every clip the sources asked for was found";
}

}  // namespace
#endif
