/*
 * Turns a room slot into the middle part of a design event's name.
 */
#include "levels/minigame_food_rooms.h"

#include "game/constant.h"

namespace food_rooms {
std::string_view room(int slot) {
  static constexpr std::string_view kRooms[] = {":Kitchen", ":TVRoom", ":DiningRoom", ":Closet"};
  return slot >= 0 && slot < 4 ? kRooms[slot] : std::string_view{};
}
std::string event(int slot, std::string_view what) {
  std::string_view r = room(slot);
  // On level 7, slot 1 with "FoodBoxCollected" gives "Level7:TVRoom:FoodBoxCollected".
  if (r.empty()) return {};
  return "Level" + std::to_string(Constant::CurrLevel) + std::string(r) + ":" + std::string(what);
}
}  // namespace food_rooms
