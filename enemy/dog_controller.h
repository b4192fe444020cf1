#pragma once
// The dog's own circuit: the waypoint patrol in a simpler form. It starts afresh each time the dog is
// switched on, stops at the last stop unless it loops, and a lure (isDistracted) or an alert keeps
// it from moving on. It arrives only at the stops of its own list, so it never takes Gloomling's.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "enemy/way_point.h"

namespace eng {
class Animator;
class NavAgent;
}  // namespace eng

class DogController : public eng::Component {
 public:
  bool isLoop = false;
  bool isDistracted = false;
  bool isAlert = false;
  bool moveRandomInWayPoints = false;
  int nextLocation = -1;
  int tempLocation = -1;
  eng::Ref<eng::Animator> dogAnimator;
  std::vector<eng::Ref<WayPoint>> wayPointsData;
  eng::Ref<eng::NavAgent> NavAgent;
  int enemyInteractionTime = 0;  // not consulted

  static void reflect(eng::TypeBuilder<DogController>& t);
  void onCreate() override;
  void onActivate() override;
  void onTriggerEnter(eng::Component& other) override;

  void Init(float startDelay);
  void MoveToNextPosition();
  void redowayPointsMovement(float delay);
  void setState(int s);

 private:
  eng::Routine Move(float delay);
  int indexOf(const eng::GameObject& o) const;
};
