/*
 * Keeps one digit, advances it on a tap and redraws it; activation redraws the stored digit
 * without resetting it.
 */
#include "interaction/update_number.h"

#include "engine/audio/sound_source.h"
#include "engine/ui/text.h"
#include "game/constant.h"

void UpdateNumber::reflect(eng::TypeBuilder<UpdateNumber>& t) {
  t.field("NumberText", &UpdateNumber::NumberText)
      .field("PassTutorial", &UpdateNumber::PassTutorial)
      .method("OnTap", &UpdateNumber::OnTap);
}

void UpdateNumber::show() {
  if (eng::Text* t = NumberText.get()) t->setText(std::to_string(count_));
}

void UpdateNumber::OnTap() {
  // Only a tap that finds the tutorial still active logs the event and hides it.
  if (eng::GameObject* tut = PassTutorial.get(); tut && tut->activeSelf()) {
    Constant::LogDesignEvent("Level" + std::to_string(Constant::CurrLevel) + ":StartEnteringPassword");
    tut->setActive(false);
  }
  // The remainder keeps the digit within 0..9: 9 + 1 gives 0.
  count_ = (count_ + 1) % 10;
  show();
  if (auto* click = getComponent<eng::SoundSource>()) click->play();
}

GLOOM_COMPONENT(UpdateNumber, eng::Component);
