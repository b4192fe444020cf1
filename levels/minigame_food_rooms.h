#pragma once
// The four rooms a food box may hide in, by slot, as the design events name them.

#include <string>
#include <string_view>

namespace food_rooms {
// ":Kitchen", ":TVRoom", ":DiningRoom", ":Closet" for slots 0..3; empty for any other slot.
std::string_view room(int slot);
// "Level<N><room>:<what>", or empty for a slot outside the four rooms.
std::string event(int slot, std::string_view what);
}  // namespace food_rooms
