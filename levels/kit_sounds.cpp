/*
 * Exposes small operations by name, each doing one thing at the moment it is called. The sound
 * hooks all go through play(), which checks the reference before using it, while the others switch
 * objects or destroy their own. No state is kept between calls, so the caller alone decides order
 * and repetition.
 */
#include "levels/kit_sounds.h"

#include "engine/audio/sound_source.h"
#include "engine/core/world.h"
#include "levels/kit_common.h"

namespace {
// The field argument is the name passed to kit::need, so it should match the name registered in
// reflect(). If the check fails, the sound is skipped and the caller carries on.
void play(const eng::Component& c, const eng::Ref<eng::SoundSource>& s, std::string_view field) {
  if (kit::need(c, s, field)) s.get()->play();
}
}  // namespace

void CinematicSounds::reflect(eng::TypeBuilder<CinematicSounds>& t) {
  // Callers look the method up by the registered string, so changing that string breaks them even
  // though the code still compiles.
  t.field("workingAudio", &CinematicSounds::workingAudio).method("WorkingSound", &CinematicSounds::WorkingSound);
}
void CinematicSounds::WorkingSound() { play(*this, workingAudio, "workingAudio"); }

void CueBallAnimSound::reflect(eng::TypeBuilder<CueBallAnimSound>& t) {
  t.field("cueBallSound", &CueBallAnimSound::cueBallSound)
      .field("ballCollideSound", &CueBallAnimSound::ballCollideSound)
      .field("ballPotSound", &CueBallAnimSound::ballPotSound)
      .method("AnimSoundPlay", &CueBallAnimSound::AnimSoundPlay)
      .method("BallCollideSoundPlay", &CueBallAnimSound::BallCollideSoundPlay)
      .method("BallPotSoundPlay", &CueBallAnimSound::BallPotSoundPlay);
}
void CueBallAnimSound::AnimSoundPlay() { play(*this, cueBallSound, "cueBallSound"); }
void CueBallAnimSound::BallCollideSoundPlay() { play(*this, ballCollideSound, "ballCollideSound"); }
void CueBallAnimSound::BallPotSoundPlay() { play(*this, ballPotSound, "ballPotSound"); }

void CutOutSoundLevel6::reflect(eng::TypeBuilder<CutOutSoundLevel6>& t) {
  t.field("carSound", &CutOutSoundLevel6::carSound).method("CarSoundPlay", &CutOutSoundLevel6::CarSoundPlay);
}
void CutOutSoundLevel6::CarSoundPlay() { play(*this, carSound, "carSound"); }

void DestroyFader::reflect(eng::TypeBuilder<DestroyFader>& t) {
  t.method("DestroyFadingObj", &DestroyFader::DestroyFadingObj);
}
// Destroys the whole game object, including this component and its siblings, not just a visual
// part.
void DestroyFader::DestroyFadingObj() { world().destroy(gameObject()); }

void ObjectEnableScript::reflect(eng::TypeBuilder<ObjectEnableScript>& t) {
  t.field("RedStatus", &ObjectEnableScript::RedStatus)
      .field("GreenStatus", &ObjectEnableScript::GreenStatus)
      .method("ChangeStatus", &ObjectEnableScript::ChangeStatus);
}
void ObjectEnableScript::ChangeStatus() {
  // Nothing here goes back to red; a repeated call asks for the same state again.
  kit::setActive(RedStatus, false);
  kit::setActive(GreenStatus, true);
}

void EnableFire::reflect(eng::TypeBuilder<EnableFire>& t) {
  t.field("Fire", &EnableFire::Fire).method("TurnOnFire", &EnableFire::TurnOnFire);
}
void EnableFire::TurnOnFire() {
  if (kit::need(*this, Fire, "Fire")) kit::setActive(Fire, true);
}

GLOOM_COMPONENT(CinematicSounds, eng::Component);
GLOOM_COMPONENT(CueBallAnimSound, eng::Component);
GLOOM_COMPONENT(CutOutSoundLevel6, eng::Component);
GLOOM_COMPONENT(DestroyFader, eng::Component);
GLOOM_COMPONENT(ObjectEnableScript, eng::Component);
GLOOM_COMPONENT(EnableFire, eng::Component);
