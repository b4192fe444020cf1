/*
 * Plays a timed sequence as soon as its object becomes active: the door's turn and the lightsOut
 * routine start together, and the routine ends by starting the mill sound and the second
 * cut-scene.
 */
#include "hud/enable_red_controls.h"

#include "engine/audio/sound_source.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

GLOOM_COMPONENT(EnableRedControls, eng::Component);

void EnableRedControls::reflect(eng::TypeBuilder<EnableRedControls>& t) {
  t.field("switchSound", &EnableRedControls::switchSound)
      .field("millSound", &EnableRedControls::millSound)
      .field("switchMachineDoor", &EnableRedControls::switchMachineDoor)
      .field("secondCinematic", &EnableRedControls::secondCinematic)
      .field("redLights", &EnableRedControls::redLights);
}

void EnableRedControls::onActivate() {
  if (eng::GameObject* door = switchMachineDoor.get()) eng::tween::rotateTo(door->transform(), {0, 180, -90}, 2);
  startRoutine(lightsOut());
}

eng::Routine EnableRedControls::lightsOut() {
  co_await eng::wait(1);
  // With five lights the last goes out 0.8 seconds after the first, and the mill starts 2 seconds
  // after activation. An empty entry still clicks and takes its 0.2 seconds.
  for (const auto& l : redLights) {
    if (eng::GameObject* light = l.get()) light->setActive(false);
    if (eng::SoundSource* s = switchSound.get()) s->play();
    co_await eng::wait(0.2f);
  }
  if (eng::SoundSource* m = millSound.get()) m->play();
  if (eng::GameObject* c = secondCinematic.get()) c->setActive(true);
}
