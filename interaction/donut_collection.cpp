/*
 * Runs the shared pick-up, then schedules PlayDialogue 0.9 seconds later; with no sound source
 * set, that call does nothing.
 */
#include "interaction/donut_collection.h"

#include "engine/audio/sound_source.h"

void DonutCollection::reflect(eng::TypeBuilder<DonutCollection>& t) {
  t.field("assistantDialogue", &DonutCollection::assistantDialogue).method("PlayDialogue", &DonutCollection::PlayDialogue);
}

void DonutCollection::onInteraction() {
  Interactable::onInteraction();
  callLater(&DonutCollection::PlayDialogue, 0.9f);
}

void DonutCollection::PlayDialogue() {
  if (eng::SoundSource* s = assistantDialogue.get()) s->play();
}

GLOOM_COMPONENT(DonutCollection, Interactable);
