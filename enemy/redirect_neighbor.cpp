/*
 * Sends the object tagged as the enemy to one listed spot after another by rewriting its patrol
 * through WayPointMovement::RedirectPath. Switching on queues CallChild, which starts the routine;
 * the routine then paces the walk with count until the list runs out.
 */
#include "enemy/redirect_neighbor.h"

#include "enemy/distract_target.h"
#include "enemy/way_point_movement.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "game/constant.h"

void RedirectNeighbor::reflect(eng::TypeBuilder<RedirectNeighbor>& t) {
  t.field("RedirectPositions", &RedirectNeighbor::RedirectPositions)
      .field("PosChangeTime", &RedirectNeighbor::PosChangeTime)
      .field("StartRedirectTime", &RedirectNeighbor::StartRedirectTime)
      .field("count", &RedirectNeighbor::count)
      .method("CallChild", &RedirectNeighbor::CallChild);
}

void RedirectNeighbor::onActivate() {
  if (RedirectPositions.empty()) {
    enemy::reportUnusable(*this, "RedirectPositions is empty; Gloomling keeps its patrol");
    return;
  }
  callLater("CallChild", StartRedirectTime);
}

// Reached by a delayed call, which also runs while the object is inactive: a routine cannot start
// then, so the walk waits for the next switch-on.
void RedirectNeighbor::CallChild() {
  if (gameObject().activeInHierarchy()) startRoutine(redirect());
}

eng::Routine RedirectNeighbor::redirect() {
  while (count < static_cast<int>(RedirectPositions.size())) {
    WayPoint* wp = RedirectPositions[static_cast<size_t>(count)].get();
    // A spot that no longer exists is reported and passed over without a wait, so the next one
    // follows at once.
    if (!wp) {
      enemy::reportUnusable(*this, "RedirectPositions[" + std::to_string(count) + "] is gone; skipped");
      ++count;
      continue;
    }
    {
      eng::GameObject* e = world().findWithTag(Constant::TAG::ENEMY);
      if (auto* patrol = e ? e->getComponent<WayPointMovement>() : nullptr) patrol->RedirectPath(wp);
      if (auto* box = wp->getComponent<eng::BoxCollider>()) box->setEnabled(true);
    }
    co_await eng::wait(PosChangeTime);
    // Raised only after the wait: a routine cut short during it leaves count on the current spot,
    // and the next start sends the enemy there again.
    ++count;
  }
}

GLOOM_COMPONENT(RedirectNeighbor, eng::Component);
