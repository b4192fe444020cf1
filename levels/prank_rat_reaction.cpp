/*
 * An arrival sets off a chain of delayed calls, each step scheduling the next. Counted from the
 * first arrival, the reaction sound comes at 0.8 seconds, the spoken line at 1.9 and the win at
 * 5.8.
 */
#include "levels/prank_rat_reaction.h"

#include "engine/audio/sound_source.h"
#include "hud/hud.h"
#include "levels/prank_support.h"

void RatReaction::reflect(eng::TypeBuilder<RatReaction>& t) {
  t.field("mHud", &RatReaction::mHud)
      .field("vandalizeReact", &RatReaction::vandalizeReact)
      .field("dialogue", &RatReaction::dialogue)
      .field("once", &RatReaction::once)
      .method("ChangeAnimation", &RatReaction::ChangeAnimation)
      .method("DialogueCall", &RatReaction::DialogueCall)
      .method("LevelComplete", &RatReaction::LevelComplete);
}

void RatReaction::OnInteraction() { callLater("ChangeAnimation", 0.8f); }

void RatReaction::ChangeAnimation() {
  // Here once turns true after the first reaction, so a later arrival stays silent but still asks
  // for the win.
  if (!once) {
    once = true;
    if (eng::SoundSource* s = vandalizeReact.get()) s->play();
    callLater("DialogueCall", 1.1f);
  }
  callLater("LevelComplete", 5.0f);
}

void RatReaction::DialogueCall() {
  if (eng::SoundSource* s = dialogue.get()) s->play();
}

void RatReaction::LevelComplete() {
  if (HUD* h = mHud.get()) h->ShowLevelWin();
  else prank::winAfter(*this, 0);
}

GLOOM_COMPONENT(RatReaction, EnemyInteraction);
