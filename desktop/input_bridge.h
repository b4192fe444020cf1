#pragma once
// Writes SDL's events into the engine's input state: named keys (Escape and the gamepad's Back and
// Start buttons as "Back"), the mouse and fingers as pointers (flipped to a bottom-left origin),
// mouse motion as the pointer axes, the wheel as scroll, and gamepad buttons as "Pad A", "Pad B",
// "Pad X", "Pad Y", "Pad LeftShoulder", "Pad RightShoulder", "Pad LeftStick", "Pad RightStick" and
// the four "Pad DPad..." directions (the names the gamepad bindings use).

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/world.h"

namespace eng::desktop {

// The engine's name of a key ("W", "Up", "Space", "Back", "LeftShift", ...); empty for keys the game
// never reads.
std::string keyName(SDL_Scancode sc);
// The engine's name of a gamepad button ("Pad A", ..., "Back" for Back and Start); null for others.
const char* padButtonName(Uint8 button);

// Feeds one event. Mouse events come in window points (`windowWidth` x `windowHeight`); the engine
// counts in the drawable's pixels (`pixelWidth` x `pixelHeight`, larger on high-density screens).
void feedInput(World& world, const SDL_Event& e, int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

}  // namespace eng::desktop
