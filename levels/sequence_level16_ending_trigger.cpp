#include "levels/sequence_level16_ending_trigger.h"

#include "game/constant.h"

void Level16EndingTrigger::reflect(eng::TypeBuilder<Level16EndingTrigger>& t) {
  t.field("CutScene", &Level16EndingTrigger::CutScene).method("EndingCutscene", &Level16EndingTrigger::EndingCutscene);
}

void Level16EndingTrigger::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER)) return;
  // Walking back into the volume after the cut-scene has started is no second start.
  if (seq::OnceRun::started || !seq::mayStart(*this, *this)) return;
  kit::setActive(CutScene, true);
  callLater(&Level16EndingTrigger::EndingCutscene, 10);
}

void Level16EndingTrigger::EndingCutscene() { seq::winLevel(*this); }

GLOOM_COMPONENT(Level16EndingTrigger, eng::Component);
