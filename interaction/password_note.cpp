/*
 * Writes the machine's code on the note and hides it again after a delay. The code is read from
 * the machine at each showing, so the two cannot differ through separate settings.
 */
#include "interaction/password_note.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "interaction/password_machine.h"

void PasswordNote::reflect(eng::TypeBuilder<PasswordNote>& t) {
  t.field("CodeText", &PasswordNote::CodeText)
      .method("ShowNote", &PasswordNote::ShowNote)
      .method("HideNote", &PasswordNote::HideNote);
}

void PasswordNote::ShowNote() {
  // Switching the panel on comes back here through onActivate.
  if (!gameObject().activeInHierarchy()) {
    gameObject().setActive(true);
    return;
  }
  PasswordMachine* machine = world().findObjectOfType<PasswordMachine>();
  if (!machine || !machine->usable()) {
    eng::log::error("PasswordNote: the level has no usable password machine; the note stays blank");
    return;
  }
  if (eng::Text* t = CodeText.get()) t->setText(machine->Password);
  // Drops a hide still pending from an earlier showing: shown at 0 s and again at 4 s, the note
  // goes at 10 s, not at 6 s.
  cancelCalls("HideNote");
  callLater("HideNote", kShowTime);
}

void PasswordNote::HideNote() { gameObject().setActive(false); }

GLOOM_COMPONENT(PasswordNote, eng::Component);
