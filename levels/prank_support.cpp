/*
 * Helpers that let level components reach the HUD, the second camera and other components without
 * holding references to them. Lookups go by tag or type name at the time of the call, and a failed
 * one is reported by a log entry or a return value.
 */
#include "levels/prank_support.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "hud/hud.h"

namespace prank {

HUD* hud(eng::World& w) {
  eng::GameObject* o = w.findWithTag(Constant::TAG::HUD);
  if (HUD* h = o ? o->getComponent<HUD>() : nullptr) return h;
  // The search by type covers a HUD object without the tag as well as a tagged object that has no
  // HUD component.
  return w.findObjectOfType<HUD>();
}

void winAfter(eng::Component& caller, float delay) {
  if (HUD* h = hud(caller.world())) {
    // The wait is queued on the HUD, not on the caller, so it does not hang on the caller's own
    // timers.
    h->callLater("ShowLevelWin", delay);
    return;
  }
  eng::log::error("Level " + std::to_string(Constant::CurrLevel) + ": " + caller.gameObject().name() + " (" +
                  caller.typeName() + "): no HUD to show the level win");
}

bool callOn(eng::GameObject& o, std::string_view typeName, std::string_view method) {
  for (eng::Component* c : o.getComponents<eng::Component>())
    if (c->typeName() == typeName) return c->call(method);
  eng::log::info(std::string(typeName) + " is not on " + o.name() + ": " + std::string(method) + " skipped");
  return false;
}

bool enlargePictureInPicture(eng::World& w) {
  eng::GameObject* cam = w.findWithTag("SecondaryCamera");
  if (!cam) return false;
  return callOn(*cam, "SecondaryCam", "resize");
}

}  // namespace prank
