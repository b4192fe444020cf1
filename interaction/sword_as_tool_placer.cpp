/*
 * Runs the steps of a sword swing in place of ToolPlacer's own OnToolPlaced, which is not called.
 * Some effects are scheduled with callLater and the rest happen at once, ending with the swing
 * itself.
 */
#include "interaction/sword_as_tool_placer.h"

#include "engine/audio/sound_source.h"
#include "engine/core/world.h"
#include "enemy/way_point_movement.h"
#include "game/constant.h"
#include "hints/hint_manager.h"
#include "hud/hud.h"
#include "levels/sequence_use_sword.h"

void SwordAsToolPlacer::reflect(eng::TypeBuilder<SwordAsToolPlacer>&) {}

void SwordAsToolPlacer::OnToolPlaced() {
  if (shouldShowTutorial) turnCameraTowards(transform().position(), 1.0f);
  callLater(&ToolPlacer::EnableMObject, mObjectTime);
  if (eng::SoundSource* s = mySound.get()) s->play();
  // Scheduled on the HUD, not on this placer, so the pending call belongs to the HUD.
  if (showLevelComplete && mHud) mHud->callLater(&HUD::ShowLevelWin, waitTimeForLevelComplete);
  if (relatedParticle) relatedParticle->setActive(false);
  if (targetParticle) callLater(&Interactable::EnableTarget, targetEnableTime);
  HintManager* hm = world().findObjectOfType<HintManager>();
  if (shouldUpdateHint && hm) hm->UpdateInstruction();
  // On level 3 a logEvent of "swing" is logged as "Level3:swing".
  if (shouldSendLog && !logEvent.empty())
    Constant::LogDesignEvent("Level" + std::to_string(level()) + ":" + logEvent);
  if (auto* patrol = world().findObjectOfType<WayPointMovement>()) {
    if (shouldResetEnemyEncounterTimer) patrol->SetEnemyEncounterTime(enemyEncounterResetValue);
    if (shouldStopEnemyEncounterCode) patrol->StopEncounterCode();
  }
  // Written after UpdateInstruction, so this value replaces whatever index that call left.
  if (hm) hm->hintIndex = hintIndexAfterAction;
  if (UseSword* sword = world().findObjectOfType<UseSword>()) sword->swordFighting();
}

GLOOM_COMPONENT(SwordAsToolPlacer, ToolPlacer);
