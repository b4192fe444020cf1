#pragma once
// A doorway in the navigation mesh: a box in the object's own frame whose walkable surface the bake
// keeps in polygons of their own. While the gate is closed, paths asked for with
// NavPassage::OpenGatesOnly (a walker who must open doors by hand) cannot cross it; agents, which
// open doors by walking into them, path through it either way.
//
// The box is taken at bake time from where the object stands, so the object should not move; a
// door's panel swings on a child, the gate stays on the door's frame.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/navigation/nav_mesh.h"

namespace eng {

class NavGate : public Component {
 public:
  Vec3 center;
  Vec3 size{1, 2, 1};

  static void reflect(TypeBuilder<NavGate>& t);

  bool closed() const { return closed_; }
  void setClosed(bool closed);
  // The area as the bake sees it (world space).
  NavGateArea area() const;
  // Polygons of the current mesh inside the gate (none until the mesh is built).
  const std::vector<uint64_t>& polygons() const { return polygons_; }

  void onActivate() override;
  void onDeactivate() override;

 private:
  friend class NavigationSystem;
  void attach(NavMesh* mesh);

  bool closed_ = false;
  NavMesh* mesh_ = nullptr;
  std::vector<uint64_t> polygons_;
};

}  // namespace eng
