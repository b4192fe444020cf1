#pragma once
// Timers of the level script kit: each starts one delayed call by name at its moment (the first
// frame, an activation, a public call) and switches objects or plays a sound when it is due. The
// delayed calls follow the game's time scale and survive their object's deactivation, as the level
// scripts that deactivate themselves right after scheduling rely on.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class SoundSource;
}

class ActivatingDemo : public eng::Component {
 public:
  float _time = 5;
  eng::Ref<eng::GameObject> nextObj;
  static void reflect(eng::TypeBuilder<ActivatingDemo>& t);
  void onFirstFrame() override;
  void ShowNext();
};

class EnableObject : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Object;
  float Time = 2;
  static void reflect(eng::TypeBuilder<EnableObject>& t);
  void onActivate() override;
  void EnableBoxButton();
};

class EnableObjectWithDelay : public eng::Component {
 public:
  eng::Ref<eng::GameObject> objectToEnable;
  float objectEnableTime = 0;
  static void reflect(eng::TypeBuilder<EnableObjectWithDelay>& t);
  void onActivate() override;
  void EnableObject();
};

class DisableSray : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<DisableSray>& t);
  void onActivate() override;
  void SprayDisable();
};

class SnoringSound : public eng::Component {
 public:
  float delay = 2.5f;  // "time" in scene data
  eng::Ref<eng::GameObject> snoring;
  static void reflect(eng::TypeBuilder<SnoringSound>& t);
  void onFirstFrame() override;
  void Snoring();
};

class ChildUnHideBugFix : public eng::Component {
 public:
  eng::Ref<eng::GameObject> ThingTobeOn;
  bool eventfired = false;
  static void reflect(eng::TypeBuilder<ChildUnHideBugFix>& t);
  void onFrame() override;
  void TURNONTHING();

 private:
  bool armed_ = false;
};

class SelfDestroy : public eng::Component {
 public:
  float selfDestroyTime = 0;
  static void reflect(eng::TypeBuilder<SelfDestroy>& t);
  void onFirstFrame() override;
  void destriyMySelf();
};

class DialogueWaterfall : public eng::Component {
 public:
  eng::Ref<eng::SoundSource> waterDialogue;
  static void reflect(eng::TypeBuilder<DialogueWaterfall>& t);
  void Enable();
  void CallDialogue();
};

class Level6Cutout : public eng::Component {
 public:
  float cutOutTime = 2;
  eng::Ref<eng::GameObject> part1, part2, canvas;
  static void reflect(eng::TypeBuilder<Level6Cutout>& t);
  void onFirstFrame() override;
  void SwitchParts();
};

// A short look at something: the player's view and the top buttons go off while its object is on.
class DisableAfterTime : public eng::Component {
 public:
  float disableTime = 1;
  static void reflect(eng::TypeBuilder<DisableAfterTime>& t);
  void onActivate() override;
  void DisableMySelf();
};

// A level's time limit: on the first frame it hands `seconds` to the picture-in-picture view
// (tagged "SecondaryCamera") and switches the view on, which starts the countdown on its label.
class LevelTimeLimit : public eng::Component {
 public:
  int seconds = 0;
  static void reflect(eng::TypeBuilder<LevelTimeLimit>& t);
  void onFirstFrame() override;
};
