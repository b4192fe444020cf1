/*
 * Each activation sends Gloomling's patrol to the waypoint and starts the sound on this object. A
 * missing waypoint is reported and a missing patrol is passed over; neither keeps the music from
 * playing.
 */
#include "enemy/play_music_and_distract.h"

#include "enemy/distract_target.h"
#include "enemy/way_point_movement.h"
#include "engine/audio/sound_source.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

void PlayMusicAndDistract::reflect(eng::TypeBuilder<PlayMusicAndDistract>& t) {
  t.field("distractedWayPoints", &PlayMusicAndDistract::distractedWayPoints);
}

void PlayMusicAndDistract::onActivate() {
  WayPoint* spot = distractedWayPoints.get();
  if (!spot) {
    enemy::reportUnusable(*this, "distractedWayPoints names no waypoint; Gloomling is not called");
  } else if (WayPointMovement* patrol = enemy::gloomlingPatrol(world())) {
    patrol->Distract(spot->transform().position(), Enemy_States::Run, 2.0f);
  }
  if (auto* music = getComponent<eng::SoundSource>()) music->play();
}

GLOOM_COMPONENT(PlayMusicAndDistract, eng::Component);
