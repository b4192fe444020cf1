/*
 * Turns the player's entering and leaving of a volume into one inside flag. Both trigger handlers
 * filter on the PLAYER tag and hand the flag to set, which passes it to the ambience, the effects
 * manager and two effect objects, skipping those that are absent.
 */
#include "player/in_house_trigger.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "game/soundsmanagernew.h"
#include "levels/effects_manager.h"

void InHouseTrigger::reflect(eng::TypeBuilder<InHouseTrigger>& t) {
  t.field("OutsideEffect", &InHouseTrigger::OutsideEffect).field("WindEffect", &InHouseTrigger::WindEffect);
}

void InHouseTrigger::set(bool inside) {
  // Ambience 0 is inside, 1 outside.
  if (SOUNDSMANAGERNEW* ambience = world().findObjectOfType<SOUNDSMANAGERNEW>()) {
    // Entering plays track 0 and stops track 1; leaving does the reverse.
    ambience->PlaySound(inside ? 0 : 1);
    ambience->StopSound(inside ? 1 : 0);
  }
  if (EffectsManager* effects = world().findObjectOfType<EffectsManager>(false)) effects->SetInHouse(inside);
  // Inverted because these objects belong to the outdoors: inside is true, so they go inactive.
  if (eng::GameObject* o = OutsideEffect.get()) o->setActive(!inside);
  if (eng::GameObject* o = WindEffect.get()) o->setActive(!inside);
}

void InHouseTrigger::onTriggerEnter(eng::Component& other) {
  if (other.gameObject().compareTag(Constant::TAG::PLAYER)) set(true);
  eng::log::info("PLAYER HAS INSERTED THE HOUSE");
}

void InHouseTrigger::onTriggerLeave(eng::Component& other) {
  if (other.gameObject().compareTag(Constant::TAG::PLAYER)) set(false);
  eng::log::info("PLAYER HAS EXITED THE HOUSE");
}

GLOOM_COMPONENT(InHouseTrigger, eng::Component);
