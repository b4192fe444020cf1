/*
 * Steps through clip names in one routine that starts on the first frame and waits before every
 * play, the first one included.
 */
#include "enemy/legacy_animation_controller.h"

#include "engine/animation/clip_player.h"

void LegacyAnimationController::reflect(eng::TypeBuilder<LegacyAnimationController>& t) {
  t.field("isLoop", &LegacyAnimationController::isLoop)
      .field("myAnim", &LegacyAnimationController::myAnim)
      .field("clips", &LegacyAnimationController::clips);
}

void LegacyAnimationController::onFirstFrame() {
  indexer = 0;
  startRoutine(PlayClips());
}

float LegacyAnimationController::defaultLength() const {
  const eng::ClipPlayer* p = myAnim.get();
  if (!p) return 0;
  for (const auto& c : p->clips)
    if (c.name == p->defaultClip) return c.length;
  return 0;
}

eng::Routine LegacyAnimationController::PlayClips() {
  const int count = static_cast<int>(clips.size());
  for (;;) {
    // The wait is one length of the default clip, not of the clip that played last.
    co_await eng::wait(defaultLength());
    // With two clips and a default length of 1.5 s they start at 1.5 s and 3 s; the loop reset
    // falls at 4.5 s and the first clip returns at 6 s.
    if (indexer < count) {
      if (eng::ClipPlayer* p = myAnim.get()) p->play(clips[static_cast<size_t>(indexer)]);
      ++indexer;
    } else if (indexer == count && isLoop) {
      indexer = 0;
    } else {
      co_return;
    }
  }
}

GLOOM_COMPONENT(LegacyAnimationController, eng::Component);
