/*
 * Checks the camera's tag before sending and switches the object off only after a send, so other
 * colliders leave it armed; "Door" in level 3 goes out as "Level3:Door".
 */
#include "services/trigger_for_log_event.h"

#include "game/constant.h"

void TriggerForLogEvent::reflect(eng::TypeBuilder<TriggerForLogEvent>& t) {
  t.field("logEvent", &TriggerForLogEvent::logEvent);
}

bool TriggerForLogEvent::sendLogEvent() const {
  if (logEvent.empty()) return false;
  Constant::LogDesignEvent("Level" + std::to_string(Constant::CurrLevel) + ":" + logEvent);
  return true;
}

void TriggerForLogEvent::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER_CAM)) return;
  if (!sendLogEvent()) return;
  gameObject().setActive(false);
}

GLOOM_COMPONENT(TriggerForLogEvent, eng::Component);
