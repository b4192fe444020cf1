/*
 * Offers the interaction button while the player's camera is inside the switch's trigger, and
 * works the lights when it is tapped. Both trigger events go through offer(), which shows or hides
 * the button and the highlight. With the HUD's shared button, offer() also binds lightOnOff() and
 * keeps the listener id. That id is the proof that the button is still this switch's, and the
 * leave, deactivate and destroy paths depend on it.
 */
#include "levels/effects_light_interaction.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/constant.h"
#include "hud/hud.h"
#include "interaction/interaction_highlight.h"
#include "levels/kit_common.h"

void LightInteraction::reflect(eng::TypeBuilder<LightInteraction>& t) {
  t.field("lights", &LightInteraction::lights)
      .field("panel", &LightInteraction::panel)
      .field("interactionBtn", &LightInteraction::interactionBtn)
      .field("isOn", &LightInteraction::isOn)
      .method("lightOnOff", &LightInteraction::lightOnOff);
}

void LightInteraction::onCreate() {
  Collectable::onCreate();
  // A button set by the level is used as it is; `sharedButton_` stays false and no listener is
  // bound to it here.
  if (interactionBtn) return;
  if (HUD* h = kit::hud(world()))
    if (eng::Transform* b = h->transform().findDeep("InterectiveBtn")) {
      interactionBtn = eng::Ref<eng::GameObject>(b->gameObject());
      sharedButton_ = true;
    }
}

void LightInteraction::offer(bool on) {
  eng::GameObject* b = interactionBtn.get();
  if (!b) {
    if (on) kit::authorError(*this, "no interaction button to offer (interactionBtn, or the HUD's \"InterectiveBtn\")");
    return;
  }
  auto* button = b->getComponent<eng::Button>();
  if (on) {
    b->setActive(true);
    InteractionHighlight::set(&gameObject(), true);
    if (sharedButton_ && button) {
      // The shared button acts for whatever the player is at: only the switch answers it now.
      button->clicked.removeAll();
      listener_ = button->clicked.add([this] { lightOnOff(); }, this);
    }
    return;
  }
  InteractionHighlight::set(&gameObject(), false);
  if (sharedButton_) {
    // Someone else took the button meanwhile: leave it to them.
    if (!button || !button->clicked.remove(listener_)) return;
    // With the id cleared, a later deactivation or destruction finds nothing left to release.
    listener_ = {};
  }
  if (!b->destroyPending()) b->setActive(false);
}

void LightInteraction::onTriggerEnter(eng::Component& other) {
  if (other.gameObject().compareTag(Constant::TAG::PLAYER_CAM)) offer(true);
}

void LightInteraction::onTriggerLeave(eng::Component& other) {
  if (other.gameObject().compareTag(Constant::TAG::PLAYER_CAM)) offer(false);
}

// Covers a switch turned off while the player is still at it, when the button is still bound.
void LightInteraction::onDeactivate() {
  if (sharedButton_ && listener_) offer(false);
}

void LightInteraction::onDestroy() {
  // The shared button outlives the switch: it must not keep a call into it.
  if (!sharedButton_ || !listener_) return;
  if (eng::GameObject* b = interactionBtn.get())
    if (auto* button = b->getComponent<eng::Button>()) button->clicked.remove(listener_);
  listener_ = {};
}

void LightInteraction::onCollection() {
  offer(false);
  Collectable::onCollection();
}

void LightInteraction::lightOnOff() {
  isOn = !isOn;
  // Each light is set to the switch's state and not toggled, so lights that began out of step
  // agree after the first tap. That tap, from the default off, turns them on and swings the lever
  // to -38 degrees.
  for (auto& l : lights) kit::setActive(l, isOn);
  if (eng::GameObject* p = panel.get())
    eng::tween::localRotateTo(p->transform(), isOn ? eng::Vec3{-38, 0, 0} : eng::Vec3{30, 0, 0}, 1.0f);
}

GLOOM_COMPONENT(LightInteraction, Collectable);
