/*
 * Lays out a fixed timetable on the first frame: bites at 2, 4 and 6 s, and the camera at
 * camOnTime. The three Bite methods differ only in the pieces they pass to bite, which plays the
 * sound, hides the pieces, shows the crumbs and queues HideParticle.
 */
#include "levels/sequence_choclate_anim.h"

#include "engine/audio/sound_source.h"

void ChoclateAnim::reflect(eng::TypeBuilder<ChoclateAnim>& t) {
  t.field("camOnTime", &ChoclateAnim::camOnTime)
      .field("cam", &ChoclateAnim::cam)
      .field("particles", &ChoclateAnim::particles)
      .field("ChoclateBar1", &ChoclateAnim::ChoclateBar1)
      .field("ChoclateBar2", &ChoclateAnim::ChoclateBar2)
      .field("ChoclateBar3", &ChoclateAnim::ChoclateBar3)
      .field("ChoclateBase1", &ChoclateAnim::ChoclateBase1)
      .field("ChoclateBase2", &ChoclateAnim::ChoclateBase2)
      .field("biteSound", &ChoclateAnim::biteSound)
      .method("EnableCam", &ChoclateAnim::EnableCam)
      .method("Bite1", &ChoclateAnim::Bite1)
      .method("Bite2", &ChoclateAnim::Bite2)
      .method("Bite3", &ChoclateAnim::Bite3)
      .method("HideParticle", &ChoclateAnim::HideParticle);
}

void ChoclateAnim::onFirstFrame() {
  if (!seq::mayStart(*this, *this)) return;
  // A camOnTime that validDelay turns down costs only the camera; the bites are queued regardless.
  if (kit::validDelay(*this, camOnTime, "camOnTime")) callLater(&ChoclateAnim::EnableCam, camOnTime);
  callLater(&ChoclateAnim::Bite1, 2);
  callLater(&ChoclateAnim::Bite2, 4);
  callLater(&ChoclateAnim::Bite3, 6);
}

void ChoclateAnim::EnableCam() { kit::setActive(cam, true); }

void ChoclateAnim::bite(const eng::Ref<eng::GameObject>& bar, const eng::Ref<eng::GameObject>& base) {
  seq::play(biteSound);
  kit::setActive(bar, false);
  kit::setActive(base, false);
  kit::setActive(particles, true);
  // Each bite queues its own hide, so the last one, from the bite at 6 s, falls at 8 s.
  callLater(&ChoclateAnim::HideParticle, 2);
}

void ChoclateAnim::Bite1() { bite(ChoclateBar1, ChoclateBase1); }
void ChoclateAnim::Bite2() { bite(ChoclateBar2, ChoclateBase2); }
// There are two bases for three bars, so the last bite passes an empty reference.
void ChoclateAnim::Bite3() { bite(ChoclateBar3, {}); }
void ChoclateAnim::HideParticle() { kit::setActive(particles, false); }

GLOOM_COMPONENT(ChoclateAnim, eng::Component);
