/*
 * An enemy entering the volume is halted, the fear event is raised, the sound plays and the win is
 * scheduled, in that order. The event is static, so one listener hears every instance of this
 * component.
 */
#include "levels/prank_vandalize_floor_reaction.h"

#include "engine/audio/sound_source.h"
#include "engine/navigation/nav_agent.h"
#include "game/constant.h"
#include "hud/hud.h"
#include "levels/prank_support.h"

void VandalizeFloorReaction::reflect(eng::TypeBuilder<VandalizeFloorReaction>& t) {
  t.field("mHud", &VandalizeFloorReaction::mHud)
      .field("vandalizeReact", &VandalizeFloorReaction::vandalizeReact)
      .method("LevelComplete", &VandalizeFloorReaction::LevelComplete);
}

void VandalizeFloorReaction::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::ENEMY)) return;
  // Zero speed holds the enemy in place while its agent stays enabled and keeps its destination.
  // An enemy without an agent still gets the rest of the reaction.
  if (auto* agent = other.gameObject().getComponent<eng::NavAgent>()) agent->speed = 0;
  fearAnimationCake.raise();
  if (eng::SoundSource* s = vandalizeReact.get()) s->play();
  callLater("LevelComplete", 5.0f);
}

void VandalizeFloorReaction::LevelComplete() {
  // The assigned HUD comes first; the lookup in winAfter is for levels that leave mHud empty.
  if (HUD* h = mHud.get()) h->ShowLevelWin();
  else prank::winAfter(*this, 0);
}

GLOOM_COMPONENT(VandalizeFloorReaction, eng::Component);
