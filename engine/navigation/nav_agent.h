#pragma once
// An object that walks the navigation mesh to a destination, steered by the crowd, and faces the
// way it travels.
//
//  - The destination is kept while the agent is disabled and taken up again when it is enabled.
//  - Speed 0 (or isStopped) pauses the agent where it is; the destination and path stay.
//  - remainingDistance is the distance along the path to the destination (to the reachable point
//    nearest to it when it cannot be reached), known as soon as a destination is set, and
//    infinity with no path.
//  - Setting the object's position while the agent is disabled and enabling it again puts the
//    agent there (a warp); so does moving the object while it is enabled.

#include <limits>

#include "engine/core/component.h"
#include "engine/core/run_state.h"
#include "engine/navigation/nav_mesh.h"

namespace eng {

class NavigationSystem;

// What an agent holds while it is in a crowd.
struct NavAgentRun {
  NavigationSystem* system_ = nullptr;
  int idx_ = -1;
  bool stopped_ = false;
  bool arrived_ = false;
  NavPath path_;
  uint64_t pathFrame_ = ~0ull;
  uint64_t writtenVersion_ = 0;
  float appliedSpeed_ = -1, appliedAccel_ = -1, appliedRadius_ = -1;
};

class NavAgent : public Component, private FreshOnCopy<NavAgentRun> {
 public:
  float speed = 3.5f;
  float angularSpeed = 120.0f;  // degrees per second
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  float radius = 0.4f;
  float height = 1.8f;
  float heightOffset = 0.0f;  // the object stands this far above the mesh
  bool faceTravel = true;
  // Agents keep apart from each other; with `anticipate` they also steer early round other agents
  // (that sampling keeps a radius from the mesh edge too, so they stop short of walls).
  bool avoidOthers = true;
  bool anticipate = false;

  static void reflect(TypeBuilder<NavAgent>& t);

  NavAgent() = default;
  ~NavAgent() override;

  // Sets the destination and computes the path at once. False when the agent is not on the mesh or
  // the point is nowhere near it (the destination is still kept for later).
  bool setDestination(Vec3 target);
  Vec3 destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }
  void resetPath();
  bool hasPath() const { return path_.valid(); }
  // The path from where the agent is now.
  const NavPath& path();
  float remainingDistance();

  bool isStopped() const { return stopped_; }
  void setStopped(bool on) { stopped_ = on; }
  bool isOnMesh() const;
  Vec3 velocity() const;
  // Moves the agent (and its object) to the nearest mesh point; false if none is near.
  bool warp(Vec3 position);

  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

 private:
  friend class NavigationSystem;
  void attachToCrowd();
  void detachFromCrowd();
  void pushParams();
  void requestTarget();
  void afterUpdate(float dt);
  void refreshPath();

  // The destination is kept by a copy: an instantiated agent heads where the original was sent.
  Vec3 destination_;
  bool hasDestination_ = false;
};

}  // namespace eng
