/*
 * Implements the PerformAction step that VisibilityHook runs when the object becomes visible. The
 * animation hooks enable an Animator and then play a sound; the Animator is required, while the
 * sounds are optional. Nothing records that a hook has run, so it acts again at the next sighting.
 */
#include "levels/kit_visibility.h"

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "levels/kit_common.h"

namespace {
// An unset reference is skipped silently, which is what makes mySound and sonReply optional.
void play(const eng::Ref<eng::SoundSource>& s) {
  if (auto* p = s.get()) p->play();
}
}  // namespace

void PlayAnimOnVisible::reflect(eng::TypeBuilder<PlayAnimOnVisible>& t) {
  t.field("myAnim", &PlayAnimOnVisible::myAnim).field("mySound", &PlayAnimOnVisible::mySound).method("PerformAction", &PlayAnimOnVisible::PerformAction);
}
void PlayAnimOnVisible::PerformAction() {
  if (!kit::need(*this, myAnim, "myAnim")) return;
  myAnim.get()->setEnabled(true);
  play(mySound);
}

void OnVisibleApple::reflect(eng::TypeBuilder<OnVisibleApple>& t) {
  t.field("audio", &OnVisibleApple::audio).method("PerformAction", &OnVisibleApple::PerformAction);
}
void OnVisibleApple::PerformAction() {
  // Here the sound is the whole action, so its reference goes through kit::need first.
  if (kit::need(*this, audio, "audio")) play(audio);
}

void Level1PlayAnimOnvisible::reflect(eng::TypeBuilder<Level1PlayAnimOnvisible>& t) {
  t.field("myAnim", &Level1PlayAnimOnvisible::myAnim)
      .field("mySound", &Level1PlayAnimOnvisible::mySound)
      .field("sonReply", &Level1PlayAnimOnvisible::sonReply)
      .method("PerformAction", &Level1PlayAnimOnvisible::PerformAction)
      .method("SonReply", &Level1PlayAnimOnvisible::SonReply);
}
void Level1PlayAnimOnvisible::PerformAction() {
  if (!kit::need(*this, myAnim, "myAnim")) return;
  myAnim.get()->setEnabled(true);
  play(mySound);
  // Scheduled by the name registered in reflect(), so the two must stay the same.
  callLater("SonReply", 3);
}
void Level1PlayAnimOnvisible::SonReply() { play(sonReply); }

GLOOM_COMPONENT(PlayAnimOnVisible, eng::Component);
GLOOM_COMPONENT(OnVisibleApple, eng::Component);
GLOOM_COMPONENT(Level1PlayAnimOnvisible, eng::Component);
