#pragma once
// The son drives the tractor up to his dad: the controls and the HUD step aside for the short
// cinematic, the camera swings to the dad on arrival and back, then the level parts come on.

#include "enemy/generic_way_point_movement.h"

namespace eng {
class SoundSource;
}

class TractorWayPointMovement : public GenericWayPointMovement {
 public:
  eng::Ref<eng::SoundSource> SonDialogue, tractorSound;
  eng::Ref<eng::GameObject> camFocusPoint, myDad, myDadFocusPoint, cameraResetPoint, Cinematic, LevelParts;

  static void reflect(eng::TypeBuilder<TractorWayPointMovement>& t);
  void onActivate() override;
  void onFirstFrame() override;
  void PerformAction() override;
  void sonDialoguePlay();
  void TractorSoundPlay();
  void ResetPoint();
  void CinematicOff();

 private:
  void showControls(bool on);
};
