#pragma once
// Animation hooks of the level script kit: public operations an animation clip calls at its key
// frames to play a sound, switch a status light, start a fire or remove a faded object.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class SoundSource;
}

class CinematicSounds : public eng::Component {
 public:
  eng::Ref<eng::SoundSource> workingAudio;
  static void reflect(eng::TypeBuilder<CinematicSounds>& t);
  void WorkingSound();
};

class CueBallAnimSound : public eng::Component {
 public:
  eng::Ref<eng::SoundSource> cueBallSound, ballCollideSound, ballPotSound;
  static void reflect(eng::TypeBuilder<CueBallAnimSound>& t);
  void AnimSoundPlay();
  void BallCollideSoundPlay();
  void BallPotSoundPlay();
};

class CutOutSoundLevel6 : public eng::Component {
 public:
  eng::Ref<eng::SoundSource> carSound;
  static void reflect(eng::TypeBuilder<CutOutSoundLevel6>& t);
  void CarSoundPlay();
};

class DestroyFader : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<DestroyFader>& t);
  void DestroyFadingObj();
};

// A status light: red until the machine's animation reports it done.
class ObjectEnableScript : public eng::Component {
 public:
  eng::Ref<eng::GameObject> RedStatus, GreenStatus;
  static void reflect(eng::TypeBuilder<ObjectEnableScript>& t);
  void ChangeStatus();
};

class EnableFire : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Fire;
  static void reflect(eng::TypeBuilder<EnableFire>& t);
  void TurnOnFire();
};
