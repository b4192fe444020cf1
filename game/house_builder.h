#pragma once
// Expands the compact description of the house (content/house/house.json) into objects under this
// one: ground and floors, walls cut by their openings, doors as objects of their own, furniture, the
// roof and a light per room.
//
// The description, in metres on the ground plane (x east, z north, y up):
//   { "wallHeight": 3, "wallThickness": 0.2, "openingHeight": 2.2,
//     "colors": { "wall": [r,g,b], "floor": [...], "door": [...], ... },
//     "ground": { "min": [x,z], "max": [x,z] },          "roof": { "min": [x,z], "max": [x,z] },
//     "rooms": [ { "name": "Hall", "min": [x,z], "max": [x,z], "floor": "wood", "light": true } ],
//     "walls": [ { "name": "South", "from": [x,z], "to": [x,z], "height": 3, "color": "wall",
//                  "openings": [ { "at": 12, "width": 1.6, "height": 2.2,
//                                  "door": { "name": "MainDoor", "open": false } } ] } ],
//     "furniture": [ { "name": "Bed", "room": "Bedroom", "at": [x,z], "y": 0, "size": [w,h,d],
//                      "yaw": 0, "color": "wood", "layers": ["House"], "solid": true } ],
//     "boundedArea": { "1": ["DoorName", ...], "2": [...], "3": [...], "4": [...] } }
// An opening's "at" is the distance of its centre from the wall's "from" end. Furniture "at" is
// relative to its room's min corner when "room" is given. Walls carry colliders on the layers
// "house" (Gloomling's sight) and "House" (the player's view of Gloomling); furniture on "House"
// unless it says otherwise. Static geometry is marked for the navigation bake; doors are not, so
// the walkable surface runs through every doorway whatever a door's state.
//
// The whole file is checked before anything is built: with any error nothing is created and every
// problem is logged with the file, the JSON location and the value. Every number goes to the physics
// and the navigation bake, so each must be finite and within 10 km of the origin, and every size
// (heights, thicknesses, widths, extents, a wall's length, the plot) more than 0 and at most 500 m.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class HouseBuilder : public eng::Component {
 public:
  // Relative to the content folder; empty: nothing is read when created (buildFromText builds).
  std::string description = "house/house.json";

  static void reflect(eng::TypeBuilder<HouseBuilder>& t);
  void onCreate() override;

  // Builds from text; returns the problems found (empty on success, when the house is built).
  std::vector<std::string> buildFromText(const std::string& text, const std::string& label);
  bool built() const { return built_; }
  // Named places: the centre of a room at floor height; false if there is no such room.
  bool roomCentre(const std::string& room, eng::Vec3& out) const;

 private:
  struct Room {
    std::string name;
    float x0, z0, x1, z1;
  };
  std::vector<Room> rooms_;
  bool built_ = false;
};
