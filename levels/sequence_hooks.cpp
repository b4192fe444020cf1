/*
 * Five components, each set off in its own way: OnRopeCut and Break are called from outside,
 * BreakMirror polls a flag every frame, ACBreak acts on activation and HelpMe starts a routine on
 * the first frame. The one link between them is BreakMirror, which calls Break on the pane it
 * refers to. None uses the shared once-only guard; BreakableGlass keeps its own latch instead.
 */
#include "levels/sequence_hooks.h"

#include "engine/audio/sound_source.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "levels/kit_common.h"
#include "levels/sequence_guard.h"

void RopeCut::reflect(eng::TypeBuilder<RopeCut>& t) {
  t.field("cinematic", &RopeCut::cinematic).method("OnRopeCut", &RopeCut::OnRopeCut);
}

void RopeCut::OnRopeCut() {
  if (kit::levelOver(world())) {
    kit::authorError(*this, "rope cut after the level was already won or lost; ignored");
    return;
  }
  seq::reportUnbound(*this, {{"cinematic", cinematic.get()}});
  // A missing rope is logged, but the cinematic is still switched on.
  if (eng::GameObject* rope = world().findWithTag("Rope")) rope->setActive(false);
  else kit::authorError(*this, "no object tagged \"Rope\" to cut");
  kit::setActive(cinematic, true);
}

void BreakableGlass::reflect(eng::TypeBuilder<BreakableGlass>& t) {
  t.field("shards", &BreakableGlass::shards)
      .field("shatterSound", &BreakableGlass::shatterSound)
      .field("broken", &BreakableGlass::broken)
      .method("Break", &BreakableGlass::Break);
}

void BreakableGlass::Break() {
  if (broken) return;
  // Set before anything is switched, so later calls return at once and the sound is not started
  // twice.
  broken = true;
  // Renderer and collider go off while the object itself stays active, so shards parented to the
  // pane can still show.
  if (auto* mesh = gameObject().getComponent<eng::MeshRenderer>()) mesh->setEnabled(false);
  if (auto* col = gameObject().getComponent<eng::Collider>()) col->setEnabled(false);
  kit::setActive(shards, true);
  seq::play(shatterSound);
}

void BreakMirror::reflect(eng::TypeBuilder<BreakMirror>& t) {
  t.field("Mirror", &BreakMirror::Mirror).field("Breakit", &BreakMirror::Breakit);
}

void BreakMirror::onFrame() {
  if (!Breakit) return;
  // Cleared before Mirror is looked at, so an unset reference logs one error per request and not
  // one per frame.
  Breakit = false;
  if (BreakableGlass* g = Mirror.get()) g->Break();
  else kit::authorError(*this, "Mirror is not set (a BreakableGlass); nothing to break");
}

void ACBreak::reflect(eng::TypeBuilder<ACBreak>& t) { t.field("AC", &ACBreak::AC); }

void ACBreak::onActivate() {
  if (!kit::need(*this, AC, "AC")) return;
  eng::Transform& t = AC->transform();
  const eng::Quat q = t.rotation();
  // Knocked askew: the raw rotation is bent by hand (the quaternion is normalised again on the way in).
  t.setRotation(eng::Quat(q.x - 10, q.y, q.z, 0));
}

void HelpMe::reflect(eng::TypeBuilder<HelpMe>& t) {
  t.field("helpMe", &HelpMe::helpMe).field("isEnable", &HelpMe::isEnable);
}

void HelpMe::onFirstFrame() {
  if (!kit::need(*this, helpMe, "helpMe")) return;
  startRoutine(calls());
}

eng::Routine HelpMe::calls() {
  // Routines stop with their object, so the calls end when it goes off.
  for (;;) {
    // Tested on each pass, so the loop keeps running while isEnable is false: cleared at 30 s, it
    // silences the call at 50 s, and set again at 60 s it lets the one at 75 s through.
    if (isEnable) seq::play(helpMe);
    co_await eng::wait(kEvery);
  }
}

GLOOM_COMPONENT(RopeCut, eng::Component);
GLOOM_COMPONENT(BreakableGlass, eng::Component);
GLOOM_COMPONENT(BreakMirror, eng::Component);
GLOOM_COMPONENT(ACBreak, eng::Component);
GLOOM_COMPONENT(HelpMe, eng::Component);
