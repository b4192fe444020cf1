/*
 * Helpers that level scripts call to check a reference or delay before a step, to log an authoring
 * mistake, and to find the HUD and the player. The checks report through authorError, which builds
 * its line from the level file and the object's path. Lookups search the world on every call and
 * keep nothing, so callers must be ready for null.
 */
#include "levels/kit_common.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "hud/hud.h"
#include "player/camera_follow_example.h"
#include "player/player_controller.h"

namespace kit {

std::string levelFile() {
  char buf[48];
  // Pads to at least two digits: level 3 gives level03.json and level 120 gives level120.json.
  std::snprintf(buf, sizeof buf, "content/levels/level%02d.json", Constant::CurrLevel);
  return buf;
}

std::string pathOf(const eng::GameObject& o) {
  std::string p = o.name();
  for (const eng::Transform* t = o.transform().parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
  return p;
}

void authorError(const eng::Component& c, std::string_view what) {
  std::string line = levelFile() + ": ";
  // A component that is not attached has no object to name, so the path is left out.
  if (c.attached()) line += pathOf(c.gameObject()) + ": ";
  line += c.typeName();
  line += ": ";
  line += what;
  eng::log::error(line);
}

bool need(const eng::Component& c, const eng::Object* target, std::string_view field) {
  if (target) return true;
  authorError(c, std::string(field) + " is not set; step skipped");
  return false;
}

bool validDelay(const eng::Component& c, float delay, std::string_view field) {
  if (delay >= 0) return true;
  authorError(c, std::string(field) + " is negative (" + eng::toText(delay) + "); step skipped");
  return false;
}

HUD* hud(eng::World& w) {
  if (eng::GameObject* g = w.findWithTag("HUD"))
    if (auto* h = g->getComponent<HUD>()) return h;
  // Also reached when the tagged object carries no HUD component.
  return w.findObjectOfType<HUD>();
}

PlayerController* player(eng::World& w) { return w.findObjectOfType<PlayerController>(); }

void setPlayerView(eng::World& w, bool on) {
  if (PlayerController* pc = player(w))
    if (CameraFollowExample* follow = pc->myCameraFollowExample.get()) follow->gameObject().setActive(on);
}

void setJoystick(eng::World& w, bool on) {
  if (PlayerController* pc = player(w)) setActive(pc->myCNControl, on);
}

bool levelOver(eng::World& w) {
  HUD* h = hud(w);
  // Without a HUD there is nothing to read, and the level counts as still running.
  if (!h) return false;
  if (h->isLevelCompleted || h->isLevelWon) return true;
  auto up = [](const eng::Ref<eng::GameObject>& o) { return o.get() && o.get()->activeSelf(); };
  return up(h->LevelFailScreen) || up(h->NeedChanceScreen) || h->isCallPending("showLevelFailPopup");
}

}  // namespace kit
