#pragma once
// Pointers of the level script kit: keep an object turned towards a target, or glued to it.

#include "engine/core/component.h"
#include "engine/core/transform.h"

class LookToTarget : public eng::Component {
 public:
  eng::Ref<eng::Transform> targetToLook;
  static void reflect(eng::TypeBuilder<LookToTarget>& t);
  void onFrame() override;
};

class LookTowardsMomCin : public eng::Component {
 public:
  eng::Ref<eng::Transform> target;
  static void reflect(eng::TypeBuilder<LookTowardsMomCin>& t);
  void onFrame() override;
};

// Turns about the vertical only: faces the target, then drops pitch and roll.
class LookInOneDirection : public eng::Component {
 public:
  eng::Ref<eng::Transform> targetToLook;
  static void reflect(eng::TypeBuilder<LookInOneDirection>& t);
  void onFrame() override;
};

// Follows its target's position after every other update of the frame.
class PositionSetter : public eng::Component {
 public:
  eng::Ref<eng::Transform> target;
  static void reflect(eng::TypeBuilder<PositionSetter>& t);
  void onLateFrame() override;
};
