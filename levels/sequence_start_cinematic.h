#pragma once
// The donkey cinematic: the player steps into it, a camera shows the donkey, the donkey turns into a
// zonkey (its material swapped, with its bray the first time in the scene), and the cinematic closes,
// moving the player on and, unless told otherwise, winning the level.
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "levels/sequence_guard.h"

namespace eng {
class MeshRenderer;
}

class StartCinematic : public eng::Component, private eng::FreshOnCopy<seq::OnceRun> {
 public:
  eng::Ref<eng::SoundSource> donkeySound;
  eng::Ref<eng::GameObject> cinematic, cam, disableObj, playerChangedPos;
  float cinematicStartTime = 4;
  bool shouldLevelComplete = true;
  eng::Ref<eng::MeshRenderer> donkeyMesh;
  eng::Material zonkeyMaterial;
  // Shared by every instance: the bray is heard once in the scene.
  static inline bool isPlayed = false;

  static void reflect(eng::TypeBuilder<StartCinematic>& t);
  void onFirstFrame() override;
  void onTriggerEnter(eng::Component& other) override;
  void CamEnable();
  void ChangeTexture();
  void Show();
};
