#pragma once
// Gloomling's animation states (the integer "State" of its animation state machine) and what a
// waypoint does to sight detection on arrival. The values are level data: never renumber them.

#include "engine/core/reflect.h"

enum class Enemy_States {
  IDLE = 0,
  Walk,
  Run,
  BrushingTeeth,
  Crying,
  Dancing,
  DeathByFire,
  GetHitAndCutDown,
  GettingOutOfPool,
  JumpingIntoPool,
  Kick,
  Attack,
  RunLeft,
  RunRight,
  Scared,
  Scream,
  ShakeTheLadder,
  SneakWalk,
  SuperMagic,
  Swimming,
  ZombieRunning,
  Cooking,
};

enum class Enemy_States_Detection { detect = 0, notDetect = 1 };

GLOOM_ENUM(Enemy_States, "IDLE", "Walk", "Run", "BrushingTeeth", "Crying", "Dancing", "DeathByFire",
           "GetHitAndCutDown", "GettingOutOfPool", "JumpingIntoPool", "Kick", "Attack", "RunLeft", "RunRight",
           "Scared", "Scream", "ShakeTheLadder", "SneakWalk", "SuperMagic", "Swimming", "ZombieRunning", "Cooking");
GLOOM_ENUM(Enemy_States_Detection, "detect", "notDetect");
