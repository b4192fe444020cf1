/*
 * Two components split the hand-over: EnableRose looks up the object tagged "Assistant" and
 * enables the GiveRose on it, and GiveRose, when activated, shows the flower, changes the
 * animation state and queues the voice for 1.5 s later. Only GiveRose keeps the once-only latch.
 */
#include "levels/sequence_give_rose.h"

#include "engine/audio/sound_source.h"

#include "enemy/animation_controller.h"
#include "engine/core/world.h"

void GiveRose::reflect(eng::TypeBuilder<GiveRose>& t) {
  t.field("Rose", &GiveRose::Rose).field("thankYouVoice", &GiveRose::thankYouVoice).method("DialogueAssistant", &GiveRose::DialogueAssistant);
}

void GiveRose::onActivate() {
  if (!seq::mayStart(*this, *this)) return;
  kit::setActive(Rose, true);
  if (auto* anim = getComponent<Animation_Controller>()) anim->ChangeAnimationState(ANIMATION_STATES::Take_Flower);
  else kit::authorError(*this, "the assistant has no Animation_Controller; no Take_Flower");
  callLater(&GiveRose::DialogueAssistant, 1.5f);
}

void GiveRose::DialogueAssistant() { seq::play(thankYouVoice); }

void EnableRose::reflect(eng::TypeBuilder<EnableRose>&) {}
void EnableRose::onActivate() {
  eng::GameObject* a = world().findWithTag("Assistant");
  // A missing assistant and an assistant without GiveRose both end as null, so one check covers
  // them.
  GiveRose* g = a ? a->getComponent<GiveRose>() : nullptr;
  if (!g) {
    kit::authorError(*this, "no object tagged \"Assistant\" with a GiveRose; the rose is not handed over");
    return;
  }
  g->setEnabled(true);
}

GLOOM_COMPONENT(GiveRose, eng::Component);
GLOOM_COMPONENT(EnableRose, eng::Component);
