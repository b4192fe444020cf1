#pragma once
// Hooks by which scripted runs (the headless scenario runner, bots, tools) drive parts of the game
// that live in other modules: the on-screen controls, UI buttons, the interaction button, walking
// along the navigation mesh, starting a level the way the menu does, screenshots. A module that
// can do one of these sets the matching driver from a static initialiser; a driver left empty
// makes the scripted command report "not available in this build".
//
// Design events (the analytics service's) are announced here too, so that scripts can wait for
// them whatever the service does with them.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

class World;
class GameObject;

namespace automation {

enum class Progress { Running, Done, Failed };

struct Drivers {
  // Holds the movement stick / the look pad at a value in -1..1 per axis; {0, 0} releases it.
  std::function<bool(World&, Vec2 value, std::string& error)> stick;
  std::function<bool(World&, Vec2 value, std::string& error)> look;
  // Presses or releases a named control (a key name of the input module, or a HUD control name).
  std::function<bool(World&, const std::string& control, bool down, std::string& error)> control;
  // Taps a UI button object as a finger would (down and up on it).
  std::function<bool(World&, GameObject& button, std::string& error)> tapButton;
  // Taps the shared interaction button.
  std::function<bool(World&, std::string& error)> interact;
  // Starts walking the player to `target` along the navigation mesh; the returned function is asked
  // once per frame until it says Done or Failed (with `error`). Empty when the walk cannot start.
  std::function<std::function<Progress(std::string& error)>(World&, GameObject& target, std::string& error)> walkTo;
  // Starts level `level` as the menu's level button would (state, preferences, scene load).
  std::function<bool(World&, int level, std::string& error)> startLevel;
  // Writes a picture of the current frame.
  std::function<bool(World&, const std::string& path, std::string& error)> screenshot;
  // Ends the open rewarded video: "finish" (watched to the end) or "close" (left early).
  std::function<bool(World&, const std::string& outcome, std::string& error)> ad;
};

Drivers& drivers();

using EventListener = std::function<void(std::string_view name)>;
void designEvent(std::string_view name);
int addDesignEventListener(EventListener listener);
void removeDesignEventListener(int id);

}  // namespace automation
}  // namespace eng
