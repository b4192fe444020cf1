/*
 * Schedules actions with callLater, which finds the method by its registered name once the delay
 * is over. The usual path is a lifecycle event that checks references and delay, then a named
 * method that does the switching, playing or destroying. If a check fails nothing is scheduled, so
 * the later step does not happen. The string given to callLater must therefore match the one in
 * reflect(). LevelTimeLimit is the exception: it hands its time to the SecondaryCam and schedules
 * nothing itself.
 */
#include "levels/kit_timers.h"

#include "engine/audio/sound_source.h"
#include "engine/core/world.h"
#include "hud/hud.h"
#include "hud/secondary_cam.h"
#include "levels/kit_common.h"

using kit::setActive;

namespace {
// Switches both HUD parts together, and does nothing if the world has no HUD.
void hudTop(eng::World& w, bool on) {
  if (HUD* h = kit::hud(w)) {
    setActive(h->ShowObjectivebtn, on);
    setActive(h->HUDITems, on);
  }
}
}  // namespace

void ActivatingDemo::reflect(eng::TypeBuilder<ActivatingDemo>& t) {
  t.field("_time", &ActivatingDemo::_time).field("nextObj", &ActivatingDemo::nextObj).method("ShowNext", &ActivatingDemo::ShowNext);
}
void ActivatingDemo::onFirstFrame() {
  // With an invalid delay this object simply stays on and nextObj is not switched on from here.
  if (kit::validDelay(*this, _time, "_time")) callLater("ShowNext", _time);
}
void ActivatingDemo::ShowNext() {
  setActive(nextObj, true);
  gameObject().setActive(false);
}

void EnableObject::reflect(eng::TypeBuilder<EnableObject>& t) {
  t.field("Object", &EnableObject::Object).field("Time", &EnableObject::Time).method("EnableBoxButton", &EnableObject::EnableBoxButton);
}
void EnableObject::onActivate() {
  // Both checks come before the object is hidden; otherwise a bad delay would leave it off with no
  // call scheduled to bring it back.
  if (!kit::need(*this, Object, "Object") || !kit::validDelay(*this, Time, "Time")) return;
  setActive(Object, false);
  callLater("EnableBoxButton", Time);
}
void EnableObject::EnableBoxButton() { setActive(Object, true); }

void EnableObjectWithDelay::reflect(eng::TypeBuilder<EnableObjectWithDelay>& t) {
  t.field("objectToEnable", &EnableObjectWithDelay::objectToEnable)
      .field("objectEnableTime", &EnableObjectWithDelay::objectEnableTime)
      .method("EnableObject", &EnableObjectWithDelay::EnableObject);
}
// Unlike the EnableObject class, this does not switch the object off first, so the delay shows
// only if the level starts with it off.
void EnableObjectWithDelay::onActivate() {
  if (kit::need(*this, objectToEnable, "objectToEnable") && kit::validDelay(*this, objectEnableTime, "objectEnableTime"))
    callLater("EnableObject", objectEnableTime);
}
void EnableObjectWithDelay::EnableObject() { setActive(objectToEnable, true); }

void DisableSray::reflect(eng::TypeBuilder<DisableSray>& t) { t.method("SprayDisable", &DisableSray::SprayDisable); }
// Scheduled at each activation, so the object can be switched on again for another run.
void DisableSray::onActivate() { callLater("SprayDisable", 4); }
void DisableSray::SprayDisable() { gameObject().setActive(false); }

void SnoringSound::reflect(eng::TypeBuilder<SnoringSound>& t) {
  // The member delay is registered as "time", and the delay check below uses that same name so
  // that it matches the level's data.
  t.field("time", &SnoringSound::delay).field("snoring", &SnoringSound::snoring).method("Snoring", &SnoringSound::Snoring);
}
void SnoringSound::onFirstFrame() {
  if (kit::need(*this, snoring, "snoring") && kit::validDelay(*this, delay, "time")) callLater("Snoring", delay);
}
void SnoringSound::Snoring() { setActive(snoring, true); }

void ChildUnHideBugFix::reflect(eng::TypeBuilder<ChildUnHideBugFix>& t) {
  t.field("ThingTobeOn", &ChildUnHideBugFix::ThingTobeOn)
      .field("eventfired", &ChildUnHideBugFix::eventfired)
      .method("TURNONTHING", &ChildUnHideBugFix::TURNONTHING);
}
void ChildUnHideBugFix::onFrame() {
  if (armed_) return;
  // Set before the check, so a missing ThingTobeOn is tested once and not in every frame, and the
  // call is scheduled only once.
  armed_ = true;
  if (kit::need(*this, ThingTobeOn, "ThingTobeOn")) callLater("TURNONTHING", 10);
}
void ChildUnHideBugFix::TURNONTHING() {
  // Since eventfired is a reflected field, a level that sets it to true in advance keeps the
  // object from being switched on here.
  if (eventfired) return;
  eventfired = true;
  setActive(ThingTobeOn, true);
}

void SelfDestroy::reflect(eng::TypeBuilder<SelfDestroy>& t) {
  t.field("selfDestroyTime", &SelfDestroy::selfDestroyTime).method("destriyMySelf", &SelfDestroy::destriyMySelf);
}
void SelfDestroy::onFirstFrame() {
  if (kit::validDelay(*this, selfDestroyTime, "selfDestroyTime")) callLater("destriyMySelf", selfDestroyTime);
}
// Removes the whole game object, not just this component.
void SelfDestroy::destriyMySelf() { world().destroy(gameObject()); }

void DialogueWaterfall::reflect(eng::TypeBuilder<DialogueWaterfall>& t) {
  t.field("waterDialogue", &DialogueWaterfall::waterDialogue)
      .method("Enable", &DialogueWaterfall::Enable)
      .method("CallDialogue", &DialogueWaterfall::CallDialogue);
}
void DialogueWaterfall::Enable() {
  // Nothing in this class calls Enable; the delay starts when it is called from outside.
  if (kit::need(*this, waterDialogue, "waterDialogue")) callLater("CallDialogue", 1);
}
void DialogueWaterfall::CallDialogue() {
  // The reference is resolved again after the delay, and a source that is gone by then is skipped.
  if (auto* s = waterDialogue.get()) s->play();
}

void Level6Cutout::reflect(eng::TypeBuilder<Level6Cutout>& t) {
  t.field("cutOutTime", &Level6Cutout::cutOutTime)
      .field("part1", &Level6Cutout::part1)
      .field("part2", &Level6Cutout::part2)
      .field("canvas", &Level6Cutout::canvas)
      .method("SwitchParts", &Level6Cutout::SwitchParts);
}
void Level6Cutout::onFirstFrame() {
  if (kit::validDelay(*this, cutOutTime, "cutOutTime")) callLater("SwitchParts", cutOutTime);
}
void Level6Cutout::SwitchParts() {
  setActive(part1, false);
  setActive(part2, true);
  setActive(canvas, false);
  // Without a HUD only the hint is left out; the parts and the canvas have already been switched.
  if (HUD* h = kit::hud(world())) h->EnableHint();
}

void DisableAfterTime::reflect(eng::TypeBuilder<DisableAfterTime>& t) {
  t.field("disableTime", &DisableAfterTime::disableTime).method("DisableMySelf", &DisableAfterTime::DisableMySelf);
}
void DisableAfterTime::onActivate() {
  // Must come before the view and HUD are switched off: DisableMySelf is what restores them, and
  // it is not scheduled for an invalid delay.
  if (!kit::validDelay(*this, disableTime, "disableTime")) return;
  kit::setPlayerView(world(), false);
  hudTop(world(), false);
  callLater("DisableMySelf", disableTime);
}
void DisableAfterTime::DisableMySelf() {
  // Mirrors onActivate, giving back the view and HUD before the object goes off.
  kit::setPlayerView(world(), true);
  hudTop(world(), true);
  gameObject().setActive(false);
}

void LevelTimeLimit::reflect(eng::TypeBuilder<LevelTimeLimit>& t) { t.field("seconds", &LevelTimeLimit::seconds); }
void LevelTimeLimit::onFirstFrame() {
  if (seconds <= 0) {
    kit::authorError(*this, "seconds is " + std::to_string(seconds) + "; no time limit");
    return;
  }
  // The view is usually off until a level wants it, so inactive objects are searched too.
  for (eng::GameObject* g : world().allObjects()) {
    // A tagged object without a SecondaryCam does not end the search; the first one that has it
    // gets the timer.
    if (!g->compareTag("SecondaryCamera")) continue;
    if (auto* pip = g->getComponent<SecondaryCam>()) {
      // Set before the view is switched on, so that the countdown starts with this level's time.
      pip->setLevelTimer(seconds);
      // The countdown starts when the view is switched on.
      if (g->activeSelf()) g->setActive(false);
      // A view that was already on has just been switched off, which makes this a real activation
      // and not a call without effect.
      g->setActive(true);
      return;
    }
  }
  // Reached only when the loop found no match, since a match returns above.
  kit::authorError(*this, "no SecondaryCam on an object tagged 'SecondaryCamera'; no time limit");
}

GLOOM_COMPONENT(ActivatingDemo, eng::Component);
GLOOM_COMPONENT(EnableObject, eng::Component);
GLOOM_COMPONENT(EnableObjectWithDelay, eng::Component);
GLOOM_COMPONENT(DisableSray, eng::Component);
GLOOM_COMPONENT(SnoringSound, eng::Component);
GLOOM_COMPONENT(ChildUnHideBugFix, eng::Component);
GLOOM_COMPONENT(SelfDestroy, eng::Component);
GLOOM_COMPONENT(DialogueWaterfall, eng::Component);
GLOOM_COMPONENT(Level6Cutout, eng::Component);
GLOOM_COMPONENT(DisableAfterTime, eng::Component);
GLOOM_COMPONENT(LevelTimeLimit, eng::Component);
