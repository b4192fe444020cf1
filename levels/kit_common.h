#pragma once
// What the small level scripts share: switching an optional object, finding the HUD and the
// player's hub, and reporting a level author's mistake (a missing or wrong target, a negative delay)
// with the level file and the object's path, so the script can skip its step and the level goes on.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class HUD;
class PlayerController;

namespace kit {

// Switches an object if it is set and not on its way out (a scene being unloaded deactivates every
// object, and the kit's deactivation steps must not wake up what is being torn down).
inline void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get())
    if (!g->destroyPending()) g->setActive(on);
}

// The level template this run plays, e.g. "content/levels/level03.json".
std::string levelFile();
// "Root/Child/Object".
std::string pathOf(const eng::GameObject& o);

// An authoring error on the log: "<level file>: <object path>: <Type>: <what>".
void authorError(const eng::Component& c, std::string_view what);

// A reference the step needs: false (and the error) when it is not set.
bool need(const eng::Component& c, const eng::Object* target, std::string_view field);
template <class T>
bool need(const eng::Component& c, const eng::Ref<T>& r, std::string_view field) {
  return need(c, static_cast<const eng::Object*>(r.get()), field);
}
// A delay the step waits: false (and the error) when it is negative.
bool validDelay(const eng::Component& c, float delay, std::string_view field);

// The HUD by tag "HUD", else the scene's only HUD; null when the scene has none.
HUD* hud(eng::World& w);
PlayerController* player(eng::World& w);

// The player's camera-follow object (its view) on or off, if the scene has a player.
void setPlayerView(eng::World& w, bool on);
// The player's on-screen joystick object, if the scene has a player.
void setJoystick(eng::World& w, bool on);

// The level is won, or lost and on its way to the fail screen.
bool levelOver(eng::World& w);

}  // namespace kit
