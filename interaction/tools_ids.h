#pragma once
// The tools of the game. The values are stored in the player's tool list and in level data: never
// renumber them.

#include "engine/core/reflect.h"

enum class ToolsIds {
  Crowbar = 0,
  Ladder = 1,
  MasterKey = 2,
  SquechyCushion = 3,
  SpellBook = 4,
  FoodBox = 5,
  PurpleDie = 6,
  TV_Remote = 7,
  Picture = 8,
  Sword = 9,
  Soap = 10,
  ToyDoll = 11,
  baseballBat = 12,
  ChocolateSauce = 13,
  Glue = 14,
  ToyCat = 15,
  MatchBox = 16,
  SummoningCharm = 17,
  BrokenFinger = 18,
  Paper = 19,
};
constexpr int kToolCount = 20;

GLOOM_ENUM(ToolsIds, "Crowbar", "Ladder", "MasterKey", "SquechyCushion", "SpellBook", "FoodBox", "PurpleDie",
           "TV_Remote", "Picture", "Sword", "Soap", "ToyDoll", "baseballBat", "ChocolateSauce", "Glue", "ToyCat",
           "MatchBox", "SummoningCharm", "BrokenFinger", "Paper");
