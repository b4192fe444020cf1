#pragma once
// The kinds of game the maker's cross-promotion lists; a listed game is shown only when its category
// is this game's, written exactly as here (case counts).

#include <string_view>

#include "engine/core/reflect.h"

enum class gameCategories {
  kids = 0,
  board = 1,
  puzzle = 2,
  hypercasual = 3,
  racing = 4,
  simulator = 5,
  doctor = 6,
  dressUp = 7,
  coloring = 8,
  maker = 9,
  shooting = 10,
  card = 11,
};

std::string_view gameCategoryName(gameCategories c);

GLOOM_ENUM(gameCategories, "kids", "board", "puzzle", "hypercasual", "racing", "simulator", "doctor", "dressUp",
           "coloring", "maker", "shooting", "card");
