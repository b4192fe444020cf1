/*
 * Follows a figure and plays one step sound whenever its gait's interval has passed. Each frame
 * findFigure supplies the figure and its animator, the distance moved decides whether it is
 * walking at all, and gaitOf turns the animator's state into a pace and a volume. The lookup
 * results, the last position and the time since the last step carry over between frames.
 */
#include "enemy/gloomling_footsteps.h"

#include "enemy/neighbour_controller.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

GLOOM_COMPONENT(GloomlingFootsteps, eng::Component);

void GloomlingFootsteps::reflect(eng::TypeBuilder<GloomlingFootsteps>& t) {
  t.field("gloomling", &GloomlingFootsteps::gloomling)
      .field("source", &GloomlingFootsteps::source)
      .field("clip", &GloomlingFootsteps::clip)
      .field("walkInterval", &GloomlingFootsteps::walkInterval)
      .field("runInterval", &GloomlingFootsteps::runInterval)
      .field("sneakInterval", &GloomlingFootsteps::sneakInterval)
      .field("walkVolume", &GloomlingFootsteps::walkVolume)
      .field("runVolume", &GloomlingFootsteps::runVolume)
      .field("sneakVolume", &GloomlingFootsteps::sneakVolume)
      .field("hearingDistance", &GloomlingFootsteps::hearingDistance)
      .field("minSpeed", &GloomlingFootsteps::minSpeed)
      .field("steps", &GloomlingFootsteps::steps);
}

GloomlingFootsteps::Gait GloomlingFootsteps::gaitOf(Enemy_States s) const {
  switch (s) {
    case Enemy_States::Walk: return {walkInterval, walkVolume};
    case Enemy_States::SneakWalk: return {sneakInterval, sneakVolume};
    case Enemy_States::Run:
    case Enemy_States::RunLeft:
    case Enemy_States::RunRight:
    case Enemy_States::ZombieRunning: return {runInterval, runVolume};
    // The interval of 0 is what onFrame takes as standing; state numbers outside the enum land
    // here too.
    default: return {};
  }
}

void GloomlingFootsteps::onCreate() {
  if (!source) source = eng::Ref<eng::SoundSource>(gameObject().getComponent<eng::SoundSource>());
}

// Both lookups are repeated each frame until they succeed, so a figure or animator that appears
// late is still picked up.
bool GloomlingFootsteps::findFigure() {
  if (!figure) {
    if (gloomling) figure = gloomling;
    else if (auto* n = world().findObjectOfType<NeighbourController>()) figure = eng::Ref<eng::GameObject>(&n->gameObject());
  }
  if (eng::GameObject* f = figure.get(); f && !animator)
    if (auto* a = f->getComponent<eng::Animator>(); a && a->hasParameter("State")) animator = eng::Ref<eng::Animator>(a);
  return figure && animator;
}

void GloomlingFootsteps::onFrame() {
  if (!findFigure()) return;
  eng::GameObject* f = figure.get();
  const eng::Vec3 at = f->transform().position();
  transform().setPosition(at);
  const float dt = world().time().deltaTime();
  const eng::Vec3 moved = at - lastPosition;
  // Height is left out, so a straight fall or rise makes no steps. At minSpeed 0.2 and a 0.02 s
  // frame the figure must have moved 0.004 m. Without `placed`, the first frame would measure from
  // a position never recorded.
  const bool moving = placed && dt > 0 && eng::Vec3{moved.x, 0, moved.z}.length() >= minSpeed * dt;
  lastPosition = at;
  placed = true;
  const Gait gait = f->activeInHierarchy() && moving ? gaitOf(static_cast<Enemy_States>(animator->getInt("State"))) : Gait{};
  if (gait.interval <= 0) {
    // Standing: the first step after it sets off comes at once.
    sinceStep = 1e6f;
    return;
  }
  sinceStep += dt;
  if (sinceStep < gait.interval) return;
  // Reset before the hearing test: steps out of range are silent but keep their rhythm.
  sinceStep = 0;
  const eng::Camera* ear = eng::Camera::findMain(world());
  if (ear && eng::Vec3::distance(ear->transform().position(), at) > hearingDistance) return;
  eng::SoundSource* s = source.get();
  if (!s) return;
  s->playOnce(clip, gait.volume);
  ++steps;
}
