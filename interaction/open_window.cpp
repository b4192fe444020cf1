/*
 * Makes a set of changes to the level when the window is activated: it resizes the secondary
 * camera's view, widens the alert, starts the window's animation and hides the particle. The
 * objects found by tag are optional, and a missing one skips only its own step.
 */
#include "interaction/open_window.h"
#include "game/unbuilt_parts.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "enemy/alert_component.h"
#include "hud/secondary_cam.h"

void OpenWindow::reflect(eng::TypeBuilder<OpenWindow>& t) {
  t.field("Cover", &OpenWindow::Cover)
      .field("light", &OpenWindow::light)
      .field("Target", &OpenWindow::Target)
      .field("particle", &OpenWindow::particle)
      .method("Done", &OpenWindow::Done);
}

void OpenWindow::onActivate() {
  if (eng::GameObject* cam = world().findWithTag("SecondaryCamera"))
    if (auto* pip = cam->getComponent<SecondaryCam>()) pip->resize();
  // The distance is assigned, not added to, so a second activation leaves it at 15.
  if (eng::GameObject* a = world().findWithTag("alert"))
    if (auto* alert = a->getComponent<AlertComponent>()) alert->distance = 15;
  if (auto* anim = getComponent<eng::Animator>()) anim->setEnabled(true);
  if (particle) particle->setActive(false);
  callLater(&OpenWindow::Done, 1.5f);
}

GLOOM_COMPONENT(OpenWindow, eng::Component);
