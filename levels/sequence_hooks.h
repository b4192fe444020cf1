#pragma once
// Small hooks that animations and level objects call: the rope cut down, the mirror shattered, the
// air conditioner knocked askew, and a voice calling for help now and then.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace eng {
class SoundSource;
}

class RopeCut : public eng::Component {
 public:
  eng::Ref<eng::GameObject> cinematic;
  static void reflect(eng::TypeBuilder<RopeCut>& t);
  void OnRopeCut();
};

// A pane that shatters: the whole pane goes, the shards (and their sound) come.
class BreakableGlass : public eng::Component {
 public:
  eng::Ref<eng::GameObject> shards;
  eng::Ref<eng::SoundSource> shatterSound;
  bool broken = false;
  static void reflect(eng::TypeBuilder<BreakableGlass>& t);
  void Break();
};

// An animation sets Breakit; on the next frame the mirror breaks.
class BreakMirror : public eng::Component {
 public:
  eng::Ref<BreakableGlass> Mirror;
  bool Breakit = false;
  static void reflect(eng::TypeBuilder<BreakMirror>& t);
  void onFrame() override;
};

class ACBreak : public eng::Component {
 public:
  eng::Ref<eng::GameObject> AC;
  static void reflect(eng::TypeBuilder<ACBreak>& t);
  void onActivate() override;
};

// Calls for help every 25 s while its object is on.
class HelpMe : public eng::Component {
 public:
  eng::Ref<eng::SoundSource> helpMe;
  bool isEnable = true;
  static void reflect(eng::TypeBuilder<HelpMe>& t);
  void onFirstFrame() override;

 private:
  static constexpr float kEvery = 25;
  eng::Routine calls();
};
