#pragma once
// Cinematics of the level script kit: short scripted scenes that take the screen from the player and
// give it back. Every one of them that hides the player's controls ends at the latest after
// `timeLimit` seconds (a scene whose end never comes is an authoring mistake; the level must stay
// playable), and ends at once when the level is won or lost meanwhile, so the end screen is seen.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/event.h"

namespace eng {
class Animator;
class Collider;
class SoundSource;
class TimelinePlayer;
class Transform;
}  // namespace eng
class HUD;

class Cinematic : public eng::Component {
 public:
  bool shouldEnableUI = false;
  float camEnabletime = 1;
  eng::Ref<eng::GameObject> cam;
  float timeLimit = 60;  // seconds; 0 or less: none

  static void reflect(eng::TypeBuilder<Cinematic>& t);
  void onFirstFrame() override;
  void onFrame() override;
  void onDeactivate() override;
  void EnableCam();
  void CinematicTimeLimit();

 protected:
  // The objective button, the in-level buttons, the hint module and the joystick.
  void showControls(bool on);
  bool ending_ = false;
};

class HorseRidingStartCinematic : public Cinematic {
 public:
  eng::Ref<eng::Transform> camFocusPoint, camLookDad;
  float lookToDadTimeDelay = 0, lookToDadTime = 0, resetPosTimeDelay = 0, resetPosTime = 0;
  eng::Ref<eng::SoundSource> sonDialogue;

  static void reflect(eng::TypeBuilder<HorseRidingStartCinematic>& t);
  void onActivate() override;
  void SeeDad();
  void seeAgainHorse();
  void playSonSound();
  void EndCinematic();

 private:
  eng::Vec3 focusStart_;
};

class TractorLevelEndCinematic : public Cinematic {
 public:
  eng::Ref<eng::Collider> openDoorCollider;
  eng::Ref<eng::Animator> anim;
  static void reflect(eng::TypeBuilder<TractorLevelEndCinematic>& t);
  void onActivate() override;
  void ColliderOn();
  void animOn();
};

class startFruitCinematic : public Cinematic {
 public:
  static void reflect(eng::TypeBuilder<startFruitCinematic>& t);
  void onActivate() override;
};

// A cut-scene that takes the whole screen: the HUD and the player's camera go off while it plays.
class CutSceneController : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> ThingsToDisable, ThingsToToogle;
  bool isLevelEnd = false;
  float timeLimit = 60;

  static void reflect(eng::TypeBuilder<CutSceneController>& t);
  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;
  void CutSceneEnd();
  void CinematicTimeLimit();

 private:
  eng::Ref<eng::GameObject> hud_, camera_;
};

class CutSceneDisable : public eng::Component {
 public:
  eng::Ref<eng::GameObject> lgate, rgate;
  static void reflect(eng::TypeBuilder<CutSceneDisable>& t);
  void onDeactivate() override;
};

// A timeline cut-scene: when the timeline stops the player's canvas and the level objective come up.
class PlayableDirectorCallBack : public eng::Component {
 public:
  eng::Ref<eng::TimelinePlayer> director;
  eng::Ref<eng::GameObject> playerCanvas, Endcollider, Cutscene, Objective;
  float timeLimit = 60;

  static void reflect(eng::TypeBuilder<PlayableDirectorCallBack>& t);
  void onActivate() override;
  void onDeactivate() override;
  void onFirstFrame() override;
  void onFrame() override;
  void CinematicTimeLimit();

 private:
  void directorStopped();
  eng::Event::Subscription sub_;
  eng::Ref<eng::TimelinePlayer> subscribed_;
  bool done_ = false;
};

class FirstCutOut : public eng::Component {
 public:
  eng::Ref<eng::GameObject> ShowObjectivebtn, HUDITems, Hintbar;
  eng::Ref<eng::SoundSource> truckSound;
  float timeLimit = 60;

  static void reflect(eng::TypeBuilder<FirstCutOut>& t);
  void onFrame() override;
  void DisableAllUI();
  void EnableAllUI();
  void PlayTruckSound();
  void CinematicTimeLimit();

 private:
  void show(bool on);
  bool hidden_ = false;
};

// The opening scene of a level: Gloomling waits off stage until it closes.
class StartCinematicTime : public eng::Component {
 public:
  float cinTime = 5;  // "time" in scene data
  eng::Ref<eng::GameObject> mom;

  static void reflect(eng::TypeBuilder<StartCinematicTime>& t);
  void onFirstFrame() override;
  void EnableMom();
  void CloseCin();
};

class ObjectAutomaticDisable : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<ObjectAutomaticDisable>& t);
  void DisableThisObj();
};

class ScientistCinematic : public eng::Component {
 public:
  float wait1 = 0, wait2 = 0;
  eng::Ref<eng::GameObject> particalEffect1, particalEffect2;
  static void reflect(eng::TypeBuilder<ScientistCinematic>& t);
  void onFirstFrame() override;

 private:
  eng::Routine Effects();
};

class BirdsEggCinematic : public eng::Component {
 public:
  eng::Ref<eng::GameObject> sittedBirds, flyingBirds;
  static void reflect(eng::TypeBuilder<BirdsEggCinematic>& t);
  void EnableFlyingBirds();
};
