#include "levels/minigame_fruits.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "levels/minigame_throw_stone_to_object.h"
#include "levels/prank_support.h"

bool Fruits::shouldShoot = false;
int Fruits::Turns = 0;

void Fruits::reflect(eng::TypeBuilder<Fruits>& t) {
  t.field("hand", &Fruits::hand)
      .field("startPoint", &Fruits::startPoint)
      .field("target", &Fruits::target)
      .method("Tap", &Fruits::Tap);
}

void Fruits::ResetForLevel() {
  shouldShoot = false;
  Turns = 0;
}

void Fruits::Tap() {
  // Before the cinematic has played the fruits are only scenery.
  if (!shouldShoot) return;
  // Taps past the winning one change nothing: the win is asked for once.
  if (Turns >= kTapsToWin) return;
  if (eng::GameObject* h = hand.get()) h->setActive(false);
  if (auto* thrower = world().findObjectOfType<ThrowStoneToObject>()) {
    thrower->startPoint = startPoint;
    thrower->targetObj = target;
    thrower->ThrowStone();
  } else {
    eng::log::error("Level " + std::to_string(Constant::CurrLevel) + ": fruit '" + gameObject().name() +
                    "' tapped but the level has no ThrowStoneToObject");
  }
  ++Turns;
  if (Turns == kTapsToWin) prank::winAfter(*this, 1.5f);
}

GLOOM_COMPONENT(Fruits, eng::Component);
