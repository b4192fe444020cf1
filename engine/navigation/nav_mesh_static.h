#pragma once
// Marks an object (and, by default, its descendants) as static level geometry for the navigation
// bake: its box and mesh colliders that are not triggers become the walkable (or blocking) surface.

#include "engine/core/component.h"

namespace eng {

class NavMeshStatic : public Component {
 public:
  bool includeChildren = true;

  static void reflect(TypeBuilder<NavMeshStatic>& t);

  void onActivate() override;
  void onDeactivate() override;
};

}  // namespace eng
