/*
 * Turns the walking distance between player and enemy into a needle angle, a word and an alert.
 * StartIndicator starts the Indicate routine, which calls UpdateIndicator every second; that takes
 * its distance from walkingDistance, where 0 stands for no reading. `once` carries the alert's
 * state from one reading to the next.
 */
#include "hints/witch_indicator_manager.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "engine/navigation/navigation_system.h"
#include "game/constant.h"

void WitchIndicatorManager::reflect(eng::TypeBuilder<WitchIndicatorManager>& t) {
  t.field("Rotater", &WitchIndicatorManager::Rotater)
      .field("Enemy", &WitchIndicatorManager::Enemy)
      .field("player", &WitchIndicatorManager::player)
      .field("Alert", &WitchIndicatorManager::Alert)
      .field("AlertIcon", &WitchIndicatorManager::AlertIcon)
      .field("rem_distance", &WitchIndicatorManager::rem_distance)
      .field("curr_distance", &WitchIndicatorManager::curr_distance)
      .field("min_distance", &WitchIndicatorManager::min_distance)
      .field("once", &WitchIndicatorManager::once)
      .field("SetIcon", &WitchIndicatorManager::SetIcon)
      .field("needleRadius", &WitchIndicatorManager::needleRadius)
      .field("readingText", &WitchIndicatorManager::readingText)
      .field("reading", &WitchIndicatorManager::reading)
      .method("StartIndicator", &WitchIndicatorManager::StartIndicator)
      .method("UpdateIndicator", &WitchIndicatorManager::UpdateIndicator)
      .method("HideAlert", &WitchIndicatorManager::HideAlert);
}

void WitchIndicatorManager::onActivate() {
  // In levels 1 and 2 the indicator does not start by itself.
  if (Constant::CurrLevel > 2) callLater(&WitchIndicatorManager::StartIndicator, 1.0f);
}

// Forgets the handle, so that a later StartIndicator starts afresh instead of stopping a routine
// from before.
void WitchIndicatorManager::onDeactivate() { routine_ = {}; }

void WitchIndicatorManager::StartIndicator() {
  // While the object is hidden, for instance by a parent, it tries again every 2 seconds.
  if (!gameObject().activeInHierarchy()) {
    callLater(&WitchIndicatorManager::StartIndicator, 2.0f);
    return;
  }
  // A second start replaces the running routine, so readings do not double up.
  if (routine_) stopRoutine(routine_);
  routine_ = startRoutine(Indicate());
}

eng::Routine WitchIndicatorManager::Indicate() {
  for (;;) {
    UpdateIndicator();
    co_await eng::wait(1.0f);
  }
}

float WitchIndicatorManager::walkingDistance() {
  eng::GameObject* from = player.get();
  eng::GameObject* to = Enemy.get();
  if (!from || !to || !to->activeInHierarchy()) return 0;
  path = eng::NavigationSystem::of(world()).findPath(from->transform().position(), to->transform().position());
  // Only a whole way counts: a path that stops at a locked door is no way to walk.
  if (path.status != eng::NavPath::Status::Complete) return 0;
  return path.length();
}

void WitchIndicatorManager::UpdateIndicator() {
  const float d = walkingDistance();
  curr_distance = d;
  // Without a reading the needle, the word and the alert stay as they were; only curr_distance
  // shows the 0.
  if (d == 0) return;
  // With the default range of 20, a distance of 5 leaves 15, a share of 0.75: alert, needle at
  // 6.25, CLOSE. A distance of 15 leaves 5, a share of 0.25: no alert, needle at 68.75, NEAR.
  // Exactly 10 gives 0.5 and still counts as NEAR. Since the distance is above 0 here, the range
  // is too, and the divisions hold.
  if (d < min_distance) {
    rem_distance = min_distance - d;
    if (rem_distance / min_distance > 0.5f) {
      if (!once) {
        if (eng::GameObject* i = AlertIcon.get()) i->setActive(true);
        if (eng::GameObject* a = Alert.get()) a->setActive(true);
        once = true;
      }
    } else {
      once = false;
      if (eng::GameObject* a = Alert.get()) a->setActive(false);
      if (eng::GameObject* i = AlertIcon.get()) i->setActive(false);
    }
    setNeedle(100.0f - 125.0f * rem_distance / min_distance);
    setReading(rem_distance / min_distance > 0.5f ? "CLOSE" : "NEAR");
  } else {
    setNeedle(100.0f);
    setReading("FAR");
  }
}

void WitchIndicatorManager::setNeedle(float z) {
  needle_ = z;
  eng::GameObject* n = Rotater.get();
  if (!n) return;
  n->transform().setLocalEulerAngles({0, 0, z});
  // At 90 degrees the sine is 1 and the cosine 0, so the needle sits at (-needleRadius, 0), left
  // of the centre.
  if (needleRadius > 0) {
    // Angle 0 points straight up, positive angles turn anticlockwise.
    const float r = z * 3.14159265f / 180.0f;
    n->transform().setLocalPosition({-std::sin(r) * needleRadius, std::cos(r) * needleRadius, 0});
  }
}

void WitchIndicatorManager::setReading(const char* word) {
  reading = word;
  if (eng::Text* t = readingText.get()) t->setText(reading);
}

// `once` is left alone, so the same approach does not raise the alert again; a NEAR reading has to
// come first.
void WitchIndicatorManager::HideAlert() {
  if (eng::GameObject* a = Alert.get()) a->setActive(false);
  if (eng::GameObject* i = AlertIcon.get()) i->setActive(false);
}

GLOOM_COMPONENT(WitchIndicatorManager, eng::Component);
