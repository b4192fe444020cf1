/*
 * The first arrival plays the whole reaction and every arrival schedules the win, Anim_time
 * seconds later. With the default of 8, the spoken line comes at 1 second and the win 7 seconds
 * after it.
 */
#include "levels/prank_vandalize_reaction.h"

#include "enemy/angry_animation.h"
#include "engine/audio/sound_source.h"
#include "game/constant.h"
#include "hud/hud.h"
#include "levels/prank_support.h"

void VandalizeReaction::reflect(eng::TypeBuilder<VandalizeReaction>& t) {
  t.field("mHud", &VandalizeReaction::mHud)
      .field("vandalizeReact", &VandalizeReaction::vandalizeReact)
      .field("dialogue", &VandalizeReaction::dialogue)
      .field("once", &VandalizeReaction::once)
      .field("Anim_time", &VandalizeReaction::Anim_time)
      .method("DialogueCall", &VandalizeReaction::DialogueCall)
      .method("LevelComplete", &VandalizeReaction::LevelComplete);
}

void VandalizeReaction::OnInteraction() {
  // Guards the sounds, the camera and the anger pose against a repeat when the enemy arrives
  // again.
  if (!once) {
    once = true;
    if (eng::SoundSource* s = vandalizeReact.get()) s->play();
    callLater("DialogueCall", 1.0f);
    if (Constant::CurrLevel == 2)
      if (HUD* h = mHud ? mHud.get() : prank::hud(world())) h->DisablePlayerControls();
    prank::enlargePictureInPicture(world());
    // AngryAnimation sits on this same object, and enabling it is what starts the pose.
    if (auto* angry = getComponent<AngryAnimation>()) angry->setEnabled(true);
  }
  callLater("LevelComplete", Anim_time);
}

void VandalizeReaction::DialogueCall() {
  if (eng::SoundSource* s = dialogue.get()) s->play();
}

void VandalizeReaction::LevelComplete() {
  if (HUD* h = mHud.get()) h->ShowLevelWin();
  else prank::winAfter(*this, 0);
}

GLOOM_COMPONENT(VandalizeReaction, EnemyInteraction);
