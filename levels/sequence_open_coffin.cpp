/*
 * Replaces the tool-placing step with a timed scene. OnToolPlaced does the bookkeeping for the
 * placed tool, turns the camera shot on and queues the rest from the same start: book at 0.5 s,
 * lid sound at 4 s, doors at 5 s, the shot's end animation at 8.5 s and the hand-back at 8.8 s.
 * Only the glow is chained, 0.5 s after the doors. HUD buttons and the player's view are taken
 * away in different steps but given back together in DisableCinematic2, so that call has to run.
 */
#include "levels/sequence_open_coffin.h"

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "enemy/way_point_movement.h"
#include "game/constant.h"
#include "hints/hint_manager.h"

void OpenCoffin::reflect(eng::TypeBuilder<OpenCoffin>& t) {
  t.field("Cinematic", &OpenCoffin::Cinematic)
      .field("bookObj", &OpenCoffin::bookObj)
      .field("coffinParticleEffect", &OpenCoffin::coffinParticleEffect)
      .field("magicSpell", &OpenCoffin::magicSpell)
      .field("doorOpen", &OpenCoffin::doorOpen)
      .method("EnableBook", &OpenCoffin::EnableBook)
      .method("PlayCoffinSound", &OpenCoffin::PlayCoffinSound)
      .method("OpenCoffinDoor", &OpenCoffin::OpenCoffinDoor)
      .method("EnableEffects", &OpenCoffin::EnableEffects)
      .method("DisableCinematic", &OpenCoffin::DisableCinematic)
      .method("DisableCinematic2", &OpenCoffin::DisableCinematic2);
}

void OpenCoffin::OnToolPlaced() {
  // Checked before anything else, so a refused start leaves the button, HUD and collider as they
  // were.
  if (!seq::mayStart(*this, *this)) return;
  if (!isInventoryDependant && interactionBtn) withdrawButton(true);
  callLater(&ToolPlacer::EnableMObject, mObjectTime);
  if (HintManager* hm = hints()) hm->UpdateInstruction();
  seq::showHudButtons(world(), false);
  kit::setActive(relatedParticle, false);
  if (targetParticle) callLater(&Interactable::EnableTarget, targetEnableTime);
  // At level 7 with logEvent "Coffin" the event reads "Level7:Coffin"; an empty logEvent sends
  // nothing.
  if (shouldSendLog && !logEvent.empty())
    Constant::LogDesignEvent("Level" + std::to_string(level()) + ":" + logEvent);
  // The patrol is searched for only when one of the two flags asks for it.
  if (shouldResetEnemyEncounterTimer || shouldStopEnemyEncounterCode)
    if (auto* patrol = world().findObjectOfType<WayPointMovement>()) {
      if (shouldResetEnemyEncounterTimer) patrol->SetEnemyEncounterTime(enemyEncounterResetValue);
      if (shouldStopEnemyEncounterCode) patrol->StopEncounterCode();
    }
  if (eng::Collider* c = objCol.get()) c->setEnabled(false);
  // The shot takes over the screen (the player's view goes off at 0.5 s): it must be on to be seen.
  if (eng::GameObject* cin = Cinematic.get()) {
    // The parent is switched on as well, because a child does not show under an inactive parent.
    if (eng::Transform* p = cin->transform().parent()) kit::setActive(eng::Ref<eng::GameObject>(p->gameObject()), true);
    cin->setActive(true);
  } else {
    kit::authorError(*this, "Cinematic is not set; the coffin opens without its camera shot");
  }
  seq::play(magicSpell);
  callLater(&OpenCoffin::EnableBook, 0.5f);
  callLater(&OpenCoffin::PlayCoffinSound, 4.0f);
  callLater(&OpenCoffin::OpenCoffinDoor, 5.0f);
  callLater(&OpenCoffin::DisableCinematic, 8.5f);
  callLater(&OpenCoffin::DisableCinematic2, 8.8f);
}

void OpenCoffin::EnableBook() {
  kit::setActive(bookObj, true);
  // Only with a shot to look through: without one the player would be left with a black screen.
  if (Cinematic) kit::setPlayerView(world(), false);
}

void OpenCoffin::PlayCoffinSound() { seq::play(doorOpen); }

void OpenCoffin::OpenCoffinDoor() {
  openDoors();
  callLater(&OpenCoffin::EnableEffects, 0.5f);
}

void OpenCoffin::EnableEffects() { kit::setActive(coffinParticleEffect, true); }

void OpenCoffin::DisableCinematic() {
  // Only sets the animator's flag; the shot stays on for another 0.3 s, until DisableCinematic2.
  if (eng::GameObject* cin = Cinematic.get())
    if (auto* anim = cin->getComponent<eng::Animator>()) anim->setBool("End", true);
}

void OpenCoffin::DisableCinematic2() {
  seq::showHudButtons(world(), true);
  kit::setPlayerView(world(), true);
  if (eng::GameObject* cin = Cinematic.get()) {
    // With a parent, the parent goes off and the shot's own active flag stays as it was; a shot
    // without one is switched off itself.
    if (eng::Transform* p = cin->transform().parent())
      kit::setActive(eng::Ref<eng::GameObject>(p->gameObject()), false);
    else
      kit::setActive(Cinematic, false);
  }
}

GLOOM_COMPONENT(OpenCoffin, ToolPlacerAsDoor);
