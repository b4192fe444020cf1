/*
 * Passes the hint's target to the player's controller, which is found by tag at the time of the
 * call; without a tagged player or a controller nothing happens. IsRedirectionRequired is not
 * tested here, so the caller checks it first.
 */
#include "hints/hint_data.h"

#include "engine/core/world.h"
#include "game/constant.h"
#include "player/player_controller.h"

void HintData::reflect(eng::TypeBuilder<HintData>& t) {
  t.field("Hint", &HintData::Hint)
      .field("IsRedirectionRequired", &HintData::IsRedirectionRequired)
      .field("RedirectPosition", &HintData::RedirectPosition)
      .method("StartRedirection", &HintData::StartRedirection);
}

void HintData::StartRedirection() {
  if (eng::GameObject* p = world().findWithTag(Constant::TAG::PLAYER))
    if (auto* pc = p->getComponent<PlayerController>()) pc->RedirectPlayerToHintPosition(RedirectPosition.get());
}

GLOOM_COMPONENT(HintData, eng::Component);
