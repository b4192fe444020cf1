#pragma once
// A background character's walk through the house: the waypoint patrol that always moves on after
// its pause, with optional random order, stopping at the last stop unless it loops. It arrives only
// at the stops of its own list.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "enemy/way_point.h"

namespace eng {
class Animator;
class NavAgent;
}  // namespace eng

class SimpleMovement : public eng::Component {
 public:
  bool isSelfInit = false;
  bool isLoop = false;
  bool moveRandomInWayPoints = false;
  int nextLocation = -1;
  int tempLocation = -1;
  eng::Ref<eng::Animator> animatorController;
  eng::Ref<eng::GameObject> Obj;
  std::vector<eng::Ref<WayPoint>> wayPointsData;
  eng::Ref<eng::NavAgent> NavAgent;

  static void reflect(eng::TypeBuilder<SimpleMovement>& t);
  void onCreate() override;
  void onTriggerEnter(eng::Component& other) override;

  void Init(const std::vector<eng::Ref<WayPoint>>& list, float startDelay, bool loop, bool random);
  void MoveToNextPosition();

 private:
  eng::Routine Move(float delay);
  eng::Routine resetModel();
  void setState(int s);
  bool inList(const eng::GameObject& o) const;
};
