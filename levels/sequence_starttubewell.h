#pragma once
// The well pump: the fuse is pushed home, water gushes from the spout, the pump's cinematic shows it,
// and the pump's switch is put away.
#include "engine/core/game_object.h"
#include "levels/sequence_guard.h"

class Starttubewell : public eng::Component, private eng::FreshOnCopy<seq::OnceRun> {
 public:
  eng::Ref<eng::GameObject> fuseDestPosition, waterFall, fuse, cinematic2;
  static void reflect(eng::TypeBuilder<Starttubewell>& t);
  void onActivate() override;
  void waterFallOn();
  void cinematicOn();
  void setMySelfOff();
};
