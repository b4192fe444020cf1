/*
 * Runs the glue step after a tool is placed. OnToolPlaced calms the throwing hazard, lets the base
 * placer do its part, then starts GlueWeapons, which works through the list on timers.
 */
#include "interaction/glue_placer.h"

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "levels/effects_throw_weapon.h"

void GluePlacer::reflect(eng::TypeBuilder<GluePlacer>& t) {
  t.field("throwWeaponToPlayer", &GluePlacer::throwWeaponToPlayer)
      .field("weapons", &GluePlacer::weapons)
      .field("glueOnWeapon", &GluePlacer::glueOnWeapon);
}

void GluePlacer::OnToolPlaced() {
  if (eng::GameObject* h = throwWeaponToPlayer.get())
    if (auto* hazard = h->getComponent<ThrowWeaponToPlayer>()) hazard->shouldAttackOnPlayer = false;
  ToolPlacer::OnToolPlaced();
  if (gameObject().activeInHierarchy()) startRoutine(GlueWeapons());
}

eng::Routine GluePlacer::GlueWeapons() {
  co_await eng::wait(0.7f);
  // An empty slot still costs its 0.7 s, so three weapons finish at 0.7 + 3 * 0.7 = 2.8 s.
  for (size_t i = 0; i < weapons.size(); ++i) {
    co_await eng::wait(0.7f);
    if (eng::GameObject* w = weapons[i].get())
      if (auto* mesh = w->getComponent<eng::MeshRenderer>())
        if (!glueOnWeapon.empty()) mesh->shareMaterial(glueOnWeapon);
  }
  if (mObject) mObject->setActive(false);
}

GLOOM_COMPONENT(GluePlacer, ToolPlacer);
