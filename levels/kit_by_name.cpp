/*
 * Reaches components by their registered type name, calling a method or setting a bool on them, so
 * none of their headers is needed here.
 */
#include "levels/kit_by_name.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "interaction/by_name.h"

namespace kit::byname {

void showObjective(eng::World& w, eng::GameObject* objective) {
  // An object without the component falls through to the scene-wide call, just as a null one does.
  if (objective)
    for (const auto& c : objective->components())
      if (c->typeName() == "ShowLevelObjective") {
        c->call("ShowObjective");
        return;
      }
  interaction::callFirst(w, "ShowLevelObjective", "ShowObjective");
}

void testHud(eng::World& w, std::string_view method) { interaction::callFirst(w, "TestHud", method); }

void armFruits(eng::World& w) {
  if (eng::Component* f = w.findObjectOfType("Fruits")) interaction::setBoolField(*f, "shouldShoot", true);
  else eng::log::info("Fruits is not in this scene: shouldShoot skipped");
}

}  // namespace kit::byname
