/*
 * Shows a warning by activating its object and filling its label, then hides the object again
 * through a delayed TURNOFF(). Label and object are separate references, and an unset one is
 * skipped without stopping the rest.
 */
#include "hud/warning_message.h"

#include "engine/ui/text.h"

GLOOM_COMPONENT(WarningMessage, eng::Component);

void WarningMessage::reflect(eng::TypeBuilder<WarningMessage>& t) {
  t.field("WarningText", &WarningMessage::WarningText)
      .field("WarningObject", &WarningMessage::WarningObject)
      .method("ShowWarning", &WarningMessage::ShowWarning)
      .method("TURNOFF", &WarningMessage::TURNOFF);
}

void WarningMessage::ShowWarning(const std::string& Message) {
  if (eng::GameObject* o = WarningObject.get()) o->setActive(true);
  if (eng::Text* t = WarningText.get()) t->setText(Message);
  callLater(&WarningMessage::TURNOFF, kShowFor);
}

void WarningMessage::TURNOFF() {
  if (eng::GameObject* o = WarningObject.get()) o->setActive(false);
}
