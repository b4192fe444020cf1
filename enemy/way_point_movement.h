#pragma once
// Moves Gloomling through the house along its waypoints while it is not chasing the player: walks
// the navigation agent from stop to stop, holds a pose at each, can be sent anywhere ("distraction"),
// and runs the encounter timer that sends Gloomling to wherever the player stands when it falls due.
//
// A distraction before the first move leaves nextLocation at -1 (it never steps below it), and every
// move wraps any index outside the list back to 0, so no move targets an index outside the list.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/run_state.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "enemy/enemy_states.h"
#include "enemy/way_point.h"

namespace eng {
class NavAgent;
}
class NeighbourController;

// What a patrol holds while it runs.
struct WayPointMovementRun {
  int pendingMoves_ = 0;
  bool tracking_ = false;
  std::vector<eng::Ref<WayPoint>>* sharedPath_ = nullptr;
  eng::Ref<eng::Component> sharedPathHolder_;  // the component that owns *sharedPath_
};

class WayPointMovement : public eng::Component, private eng::FreshOnCopy<WayPointMovementRun> {
 public:
  eng::Event OnWayPointReached;
  eng::Event OnMoveStart;
  eng::Event OnCinematicEnd;  // declared for scene data; nothing raises it
  bool isDeactive = false;
  bool isSelfInit = false;
  bool isLoop = false;
  bool moveRandomInWayPoints = false;
  int nextLocation = -1;
  int tempLocation = -1;
  int currentLocation = -1;
  eng::Ref<eng::GameObject> Obj;
  // The level template's own list: RedirectPath writes into it (see pathOwner()).
  std::vector<eng::Ref<WayPoint>> wayPointsData;
  eng::Ref<eng::GameObject> playerObject;
  eng::Ref<eng::NavAgent> NavAgent;
  bool isDistracted = false;
  eng::Ref<eng::GameObject> GhostMode, SimpleMode, DieMode;
  bool isEncountered = false;
  int enemyInteractionTime = 0;
  eng::Ref<NeighbourController> neighbourController;
  std::vector<eng::Vec3> randomPosition;
  static inline bool getReady = false;

  static void reflect(eng::TypeBuilder<WayPointMovement>& t);
  WayPointMovement() = default;

  void onCreate() override;
  void onFirstFrame() override;
  void onTriggerEnter(eng::Component& other) override;

  // Starts the patrol on `path` after `startDelay` seconds and arms the encounter timer. When `path`
  // is a level record's own list, the patrol shares it: RedirectPath rewrites that list too.
  void Init(const std::vector<eng::Ref<WayPoint>>& path, float startDelay, bool loop, bool random,
            bool resetNextLocation, int encounterTime);
  void MoveToNextPosition();
  void lookAtTarget(eng::Vec3 euler, float time, bool local);
  void Distract(eng::Vec3 point, Enemy_States state, float speed);
  void DistractWithTrack(eng::Vec3 point);
  void StartEncounterWithPlayer();
  void SetEnemyEncounterTime(int t);
  void StopEncounterCode();
  void ResetEncounterValue() { isEncountered = false; }
  void redowayPointsMovement();
  void redowayPointsMovement(float delay);
  void redowayPointsMovementWithoutWait();
  void RedirectPath(WayPoint* waypoint);
  // By name from scene data: the waypoint on `target`.
  void RedirectPathTo(eng::GameObject* target);
  void Deactivate() { isDeactive = true; }

  // Timed waits that will move Gloomling on when they finish (the start delay, a pose, an idle).
  int pendingMoves() const { return pendingMoves_; }
  bool tracking() const { return tracking_; }
  // The list RedirectPath rewrites besides wayPointsData (the level template's), or null.
  std::vector<eng::Ref<WayPoint>>* pathOwner() const { return sharedPath_; }

 private:
  eng::Routine Move(float delay);
  eng::Routine TrackEnemyDistract();
  void startMove(float delay);
  void setAnimation(Enemy_States s);
  bool alert() const;
  WayPoint* at(int i) const;

};
