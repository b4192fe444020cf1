#pragma once
// Switches of the level script kit: small components that turn scene objects on or off when their
// own object is created, activated or deactivated, level filters that let one template serve
// several levels, and the few door adjustments that belong to one level.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

// ---- on the first frame ----
class ObjectDisabler : public eng::Component {
 public:
  eng::Ref<eng::GameObject> ObjecttoDisable;
  static void reflect(eng::TypeBuilder<ObjectDisabler>& t);
  void onFirstFrame() override;
};

class objectEnabler : public eng::Component {
 public:
  eng::Ref<eng::GameObject> ObjectToEnable;
  static void reflect(eng::TypeBuilder<objectEnabler>& t);
  void onFirstFrame() override;
};

class temp15 : public eng::Component {
 public:
  eng::Ref<eng::GameObject> ObjecTobeOn;
  static void reflect(eng::TypeBuilder<temp15>& t);
  void onFirstFrame() override;
};

// ---- on activation and deactivation ----
class Temp11 : public eng::Component {
 public:
  eng::Ref<eng::GameObject> ObjecttoDisable;
  static void reflect(eng::TypeBuilder<Temp11>& t);
  void onActivate() override;
};

// Its object's twin: off while this one is on, back on when this one goes off.
class ObectDisabler : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Object;
  static void reflect(eng::TypeBuilder<ObectDisabler>& t);
  void onActivate() override;
  void onDeactivate() override;
};

class Temp12 : public eng::Component {
 public:
  eng::Ref<eng::GameObject> ObjectToEnableonDisable;
  static void reflect(eng::TypeBuilder<Temp12>& t);
  void onDeactivate() override;
};

class ObjectEnablerOnDisable : public eng::Component {
 public:
  eng::Ref<eng::GameObject> ObjectToEnable;
  static void reflect(eng::TypeBuilder<ObjectEnablerOnDisable>& t);
  void onDeactivate() override;
};

class oBJECTdISABLEONdISABLE : public eng::Component {
 public:
  eng::Ref<eng::GameObject> effect;
  static void reflect(eng::TypeBuilder<oBJECTdISABLEONdISABLE>& t);
  void onDeactivate() override;
};

// Keeps a key out of reach while its object is on; when it goes off the key can be collected.
class TurnOnCollider : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Key;
  static void reflect(eng::TypeBuilder<TurnOnCollider>& t);
  void onActivate() override;
  void onDeactivate() override;
};

// When its object goes off, the door becomes usable: its collider and its operation sequence on.
class temp14 : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Door;
  static void reflect(eng::TypeBuilder<temp14>& t);
  void onDeactivate() override;
};

class SetActive : public eng::Component {
 public:
  eng::Ref<eng::GameObject> btn;
  static void reflect(eng::TypeBuilder<SetActive>& t);
  void onFirstFrame() override;
};

class HideSpecificObject : public eng::Component {
 public:
  std::string ObjectToHide;  // a scene object's name
  static void reflect(eng::TypeBuilder<HideSpecificObject>& t);
  void onFirstFrame() override;
};

class DisableMeshRendere : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<DisableMeshRendere>& t);
  void onActivate() override;
};

// Moves the end screen's Replay and Home buttons up out of the way and goes off.
class DisableNext : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Replay, Home;
  static void reflect(eng::TypeBuilder<DisableNext>& t);
  void onActivate() override;
};

// ---- level filters ----
// Off outside level 1, checked at every activation.
class Check : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<Check>& t);
  void onActivate() override;
};

class DisableObject : public eng::Component {
 public:
  int levelNumber = -1;  // -1 matches no level
  static void reflect(eng::TypeBuilder<DisableObject>& t);
  void onFirstFrame() override;
};

// Off on the first frame of one fixed level.
class LevelFilter : public eng::Component {
 public:
  void onFirstFrame() override;
 protected:
  virtual int level() const = 0;
};

class DisableWindow : public LevelFilter {
 public:
  eng::Ref<eng::GameObject> ConfirmationPopUp;
  static void reflect(eng::TypeBuilder<DisableWindow>& t);
  void onDeactivate() override;
 protected:
  int level() const override { return 2; }
};

class DisableCloset : public LevelFilter {
 public:
  static void reflect(eng::TypeBuilder<DisableCloset>&) {}
 protected:
  int level() const override { return 5; }
};

class DisableDoorMat : public LevelFilter {
 public:
  static void reflect(eng::TypeBuilder<DisableDoorMat>&) {}
 protected:
  int level() const override { return 7; }
};

class DisablePicture : public LevelFilter {
 public:
  static void reflect(eng::TypeBuilder<DisablePicture>&) {}
 protected:
  int level() const override { return 8; }
};

class DisableFreezer : public LevelFilter {
 public:
  static void reflect(eng::TypeBuilder<DisableFreezer>&) {}
 protected:
  int level() const override { return 9; }
};

class DiableSecondaryCam : public eng::Component {
 public:
  int episodeNumber = 0;
  static void reflect(eng::TypeBuilder<DiableSecondaryCam>& t);
  void onFirstFrame() override;
};

// Plays the intro cut-scene only while the episode's first level is the furthest one reached.
class CutSceneStart : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Cutscene;
  static void reflect(eng::TypeBuilder<CutSceneStart>& t);
  void onFirstFrame() override;
};

// ---- door adjustments of single levels ----
class Level1New : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<Level1New>& t);
  void onFirstFrame() override;
};

class Level4TempScript : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<Level4TempScript>& t);
  void onActivate() override;
};

class Level4TempScript2 : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<Level4TempScript2>& t);
  void onFirstFrame() override;
};

class Temp13 : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<Temp13>& t);
  void onFirstFrame() override;
};

// The keypad goes away once the player walks off from it.
class level1New2 : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Keypad;
  static void reflect(eng::TypeBuilder<level1New2>& t);
  void onTriggerLeave(eng::Component& other) override;
};
