#pragma once
// Gloomling eats the chocolate bar he found: a close-up camera comes on, then three bites, each with
// its crunch, one piece of the bar gone and a puff of crumbs.
#include "engine/core/game_object.h"
#include "levels/sequence_guard.h"

class ChoclateAnim : public eng::Component, private eng::FreshOnCopy<seq::OnceRun> {
 public:
  float camOnTime = 0;
  eng::Ref<eng::GameObject> cam, particles;
  eng::Ref<eng::GameObject> ChoclateBar1, ChoclateBar2, ChoclateBar3, ChoclateBase1, ChoclateBase2;
  eng::Ref<eng::SoundSource> biteSound;  // the component's own crunch
  static void reflect(eng::TypeBuilder<ChoclateAnim>& t);
  void onFirstFrame() override;
  void EnableCam();
  void Bite1();
  void Bite2();
  void Bite3();
  void HideParticle();

 private:
  void bite(const eng::Ref<eng::GameObject>& bar, const eng::Ref<eng::GameObject>& base);
};
