/*
 * Decides what happens when the player's camera enters or leaves a tool spot, and carries out the
 * placement. Approach leads to an immediate action, a button, or a lit tray slot; the placement
 * itself goes through the virtual OnToolPlaced, which derived placers extend by calling this
 * version first. Part of the outcome is immediate and part is queued with delays taken from the
 * object's fields.
 */
#include "interaction/tool_placer.h"

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "enemy/way_point_movement.h"
#include "game/constant.h"
#include "game/preference_manager.h"
#include "hints/hint_manager.h"
#include "hud/hud.h"
#include "interaction/inventory.h"

void ToolPlacer::reflect(eng::TypeBuilder<ToolPlacer>& t) {
  t.field("DependancyTool", &ToolPlacer::DependancyTool)
      .field("isCheckPoint", &ToolPlacer::isCheckPoint)
      .field("isInventoryDependant", &ToolPlacer::isInventoryDependant)
      .field("shouldShowTutorial", &ToolPlacer::shouldShowTutorial)
      .field("mySound", &ToolPlacer::mySound)
      .method("OnToolPlaced", &ToolPlacer::OnToolPlaced)
      .method("EnableMObject", &ToolPlacer::EnableMObject);
}

int ToolPlacer::level() const { return Constant::CurrLevel; }

void ToolPlacer::OnApproach(eng::Component& other) {
  if (!other.gameObject().compareTag("PlayerCam")) return;
  Inventory* inv = inventory();
  // Sight is tested before any of the three kinds is considered, so even a checkpoint waits for it
  // when `preciseInteraction` is set.
  if (preciseInteraction && !playerInSight(true)) return waitForSight(other);
  if (!isInventoryDependant) {
    if (isCheckPoint) {
      OnToolPlaced();
      return;
    }
    playerCam = eng::Ref<eng::GameObject>(other.gameObject());
    offerButton();
    return;
  }
  // Without its tool the placer offers nothing at all.
  if (!inv || !inv->CheckItemFromInventory(DependancyTool)) return;
  // The inventory is given this placer, and OnLeave later compares `currentToolPlacer` with it to
  // decide whether the light is its own to put out.
  inv->HightLightTool(this);
  if (shouldShowTutorial) {
    // Wider, so the player cannot step out of it while the tutorial runs.
    if (auto* box = getComponent<eng::BoxCollider>()) box->size.x *= 2;
    Constant::LogDesignEvent("Level" + std::to_string(level()) + ":InventoryTutorial:Start");
    if (HUD* h = mHud.get()) h->ShowInventoryTutorial();
  }
}

void ToolPlacer::OnLeave(eng::Component& other) {
  if (!other.gameObject().compareTag("PlayerCam")) return;
  Inventory* inv = inventory();
  Interactable::OnLeave(other);
  // Only this placer's own light goes off: another placer's stays until the player leaves it.
  if (inv && inv->CheckItemFromInventory(DependancyTool) && inv->currentToolPlacer.get() == this)
    inv->DeHighlightTool();
}

void ToolPlacer::OnToolPlaced() {
  HintManager* hm = hints();
  if (!isInventoryDependant && interactionBtn) {
    // Only the button goes: its parent here is the container of every in-level button (sprint,
    // doors), which must stay.
    withdrawButton(true);
  }
  if (shouldShowTutorial) {
    if (level() == 2) PreferenceManager::SetInventoryTutorialShown(2);
    turnCameraTowards(transform().position(), 1.0f);
  }
  if (shouldSendLog && !logEvent.empty())
    Constant::LogDesignEvent("Level" + std::to_string(level()) + ":" + logEvent);
  // The world is searched only if one of the two flags is set. Both may apply to the same patrol,
  // the timer first.
  if (shouldResetEnemyEncounterTimer || shouldStopEnemyEncounterCode)
    if (auto* patrol = world().findObjectOfType<WayPointMovement>()) {
      if (shouldResetEnemyEncounterTimer) patrol->SetEnemyEncounterTime(enemyEncounterResetValue);
      if (shouldStopEnemyEncounterCode) patrol->StopEncounterCode();
    }
  // From here on the effects are independent: each is skipped when its reference is unset, without
  // holding up the others.
  callLater(&ToolPlacer::EnableMObject, mObjectTime);
  if (eng::SoundSource* s = mySound.get()) s->play();
  // The delay is queued on the HUD, whose method it is, and not on this placer.
  if (showLevelComplete && mHud) mHud->callLater(&HUD::ShowLevelWin, waitTimeForLevelComplete);
  if (relatedParticle) relatedParticle->setActive(false);
  if (targetParticle) callLater(&Interactable::EnableTarget, targetEnableTime);
  if (hm) {
    // The index has to be set before UpdateInstruction is called, so that the update finds the new
    // hint.
    hm->hintIndex = hintIndexAfterAction;
    hm->UpdateInstruction();
  }
  if (eng::Collider* c = objCol.get()) c->setEnabled(false);
}

void ToolPlacer::EnableMObject() {
  if (mObject) mObject->setActive(true);
}

GLOOM_COMPONENT(ToolPlacer, Interactable);
