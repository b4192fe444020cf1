/*
 * Builds the typed entry one digit at a time. InputNumber retires the tutorial hint on the first
 * press, asks a CheckPassword above it for the length limit, then extends the text and count_
 * together; onActivate clears both.
 */
#include "interaction/input_key.h"

#include "engine/audio/sound_source.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/constant.h"
#include "interaction/check_password.h"

void InputKey::reflect(eng::TypeBuilder<InputKey>& t) {
  t.field("KeyText", &InputKey::KeyText)
      .field("PassTutorial", &InputKey::PassTutorial)
      .method("InputNumber", &InputKey::InputNumber)
      .method("ResetCount", &InputKey::ResetCount);
}

void InputKey::onActivate() {
  count_ = 0;
  if (eng::Text* t = KeyText.get()) t->setText("");
}

void InputKey::InputNumber(int index) {
  if (eng::GameObject* tut = PassTutorial.get(); tut && tut->activeSelf()) {
    Constant::LogDesignEvent("Level" + std::to_string(Constant::CurrLevel) + ":StartEnteringPassword");
    tut->setActive(false);
  }
  // Never more digits than the password has (five at most): extra ones are refused, not appended.
  size_t limit = CheckPassword::kMaxDigits;
  // The search starts at this object and the nearest CheckPassword upwards decides; with none,
  // kMaxDigits stands.
  for (eng::Transform* p = &transform(); p; p = p->parent())
    if (auto* check = p->gameObject().getComponent<CheckPassword>()) {
      limit = check->maxDigits();
      break;
    }
  // With a limit of 4, a fifth digit changes nothing, though the click still plays.
  if (static_cast<size_t>(count_) < limit && index >= 0 && index <= 9) {
    if (eng::Text* t = KeyText.get()) t->setText(t->text + std::to_string(index));
    ++count_;
  }
  if (auto* click = getComponent<eng::SoundSource>()) click->play();
}

GLOOM_COMPONENT(InputKey, eng::Component);
