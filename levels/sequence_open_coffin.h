#pragma once
// The coffin opened with the spell book: placing the book plays a short scene instead of the plain
// tool-place steps. The spell is heard, the book shows, the lid creaks and swings open, a glow rises
// from inside, and after 8.8 s the player's view and buttons come back. The level goes on: the
// coffin neither wins it nor changes the hint.

#include "engine/core/game_object.h"
#include "engine/core/run_state.h"
#include "interaction/tool_placer_as_door.h"
#include "levels/sequence_guard.h"

namespace eng {
class SoundSource;
}

class OpenCoffin : public ToolPlacerAsDoor, private eng::FreshOnCopy<seq::OnceRun> {
 public:
  eng::Ref<eng::GameObject> Cinematic;  // the scene's camera shot; its parent goes off at the end
  eng::Ref<eng::GameObject> bookObj;
  eng::Ref<eng::GameObject> coffinParticleEffect;
  eng::Ref<eng::SoundSource> magicSpell;
  eng::Ref<eng::SoundSource> doorOpen;

  static void reflect(eng::TypeBuilder<OpenCoffin>& t);
  void OnToolPlaced() override;

  void EnableBook();
  void PlayCoffinSound();
  void OpenCoffinDoor();
  void EnableEffects();
  void DisableCinematic();
  void DisableCinematic2();
};
