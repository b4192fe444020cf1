/*
 * On activation the enemy and the charm are looked up once by tag, then each weapon in the list is
 * turned towards the first and sent to the second. The two steps are independent: without an enemy
 * the weapons still travel, and without a charm they still turn. Empty slots are skipped.
 */
#include "levels/minigame_weapons_hit.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"

void WeaponsHit::reflect(eng::TypeBuilder<WeaponsHit>& t) { t.field("weapons", &WeaponsHit::weapons); }

void WeaponsHit::onActivate() {
  eng::GameObject* enemy = world().findWithTag("Enemy");
  eng::GameObject* charm = world().findWithTag("Charm");
  if (!charm)
    eng::log::error("WeaponsHit on '" + gameObject().name() + "': no object tagged \"Charm\" to send the weapons to");
  for (auto& ref : weapons) {
    eng::GameObject* w = ref.get();
    if (!w) continue;
    if (enemy) w->transform().lookAt(enemy->transform().position());
    if (!charm) continue;
    if (auto* agent = w->getComponent<eng::NavAgent>()) {
      // Idle weapons stay out of the crowd, so they cannot stand in anyone's way before the curse.
      agent->setEnabled(true);
      // The destination is the charm's position at this moment; a charm that moves later is not
      // followed from here.
      agent->setDestination(charm->transform().position());
    } else {
      eng::log::error("WeaponsHit on '" + gameObject().name() + "': weapon '" + w->name() + "' has no NavAgent");
    }
  }
}

GLOOM_COMPONENT(WeaponsHit, eng::Component);
