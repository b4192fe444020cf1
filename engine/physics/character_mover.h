#pragma once
// The walking player's body: a capsule that moves only when told to, by a displacement, sliding
// along what it meets, climbing steps up to `stepOffset`, and walking on slopes up to `maxSlope`
// degrees. It is solid for everyone else and sees trigger volumes like any other collider.
// Setting the object's transform teleports it; nothing else moves it.
//
// What it touches while moving is reported as collision-begin contacts at the next physics step, to
// both sides.

#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

namespace eng {

enum MoverFlags : uint32_t {
  kMoverNone = 0,
  kMoverSides = 1u << 0,
  kMoverAbove = 1u << 1,
  kMoverBelow = 1u << 2,
};

// What a mover learns while it moves.
struct CharacterMoverRun {
  struct Touch {
    Collider* other;
    uint32_t order;
    Vec3 point, normal;
  };
  bool grounded_ = false;
  uint32_t flags_ = 0;
  Vec3 velocity_;
  bool movedSinceStep_ = false;
  std::vector<Touch> touching_;      // since the last physics step
  std::vector<uint32_t> lastTouch_;  // collider orders touched in the previous window
};

class CharacterMover : public Collider, private FreshOnCopy<CharacterMoverRun> {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  float stepOffset = 0.3f;
  float maxSlope = 45.0f;  // degrees
  float contactOffset = 0.02f;

  static void reflect(TypeBuilder<CharacterMover>& t);

  CharacterMover() { center = Vec3{0, 1, 0}; }

  // Moves by `displacement` (world space) with collision; returns what was hit (MoverFlags).
  uint32_t move(Vec3 displacement);
  bool grounded() const { return grounded_; }
  uint32_t lastHits() const { return flags_; }
  // The displacement actually made by the last move, divided by the frame time it covered.
  Vec3 velocity() const { return velocity_; }

  Signature signature() const override;
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  bool localContains(Vec3 p, Vec3 scale) const override;
  bool isMover() const override { return true; }

 private:
  friend class PhysicsSystem;
  void touch(Collider* other, Vec3 point, Vec3 normal);
};

}  // namespace eng
