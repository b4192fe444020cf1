#include "enemy/dog_pose.h"

#include <cmath>

#include "engine/animation/animator.h"

namespace {
constexpr float kTau = 6.2831853f;
float wave(float t, float period) { return std::sin(t / period * kTau); }
}  // namespace

void DogPose::reflect(eng::TypeBuilder<DogPose>& t) {
  t.field("animator", &DogPose::animator).field("model", &DogPose::model);
}

DogPose::Pose DogPose::poseFor(const std::string& s, float t) {
  Pose p;
  if (s == "Walk") {
    // A trot: diagonal pairs move together.
    const float w = wave(t, 0.7f) * 25;
    p.legFL = p.legBR = w;
    p.legFR = p.legBL = -w;
    p.tailUp = 30;
    p.tailWag = wave(t, 0.5f) * 20;
    p.lift = std::fabs(wave(t, 0.35f)) * 0.02f;
  } else if (s == "Run") {
    // A gallop: front pair and back pair in turn, the body rocking, the tail straight back.
    const float w = wave(t, 0.4f) * 50;
    p.legFL = p.legFR = w;
    p.legBL = p.legBR = -w;
    p.pitch = wave(t, 0.4f) * 8;
    p.lift = std::fabs(wave(t, 0.4f)) * 0.08f;
    p.head = -10;
    p.tailUp = 5;
  } else if (s == "Play") {
    // The play bow: chest down, front legs out, rump up, a hop now and then, the tail wagging fast.
    p.legFL = p.legFR = 70;
    p.legBL = p.legBR = -5;
    p.pitch = -18;
    p.head = -15;
    p.tailUp = 60;
    p.tailWag = wave(t, 0.2f) * 40;
    p.lift = std::fmax(0.0f, wave(t, 0.9f)) * 0.1f;
  } else {  // Sit: back legs folded under, front legs straight, head up, the tail sweeping slowly
    p.legBL = p.legBR = 80;
    p.legFL = p.legFR = -10;
    p.pitch = 24;
    p.lift = -0.1f;
    p.head = -25;
    p.tailUp = -30;
    p.tailWag = wave(t, 1.5f) * 15;
  }
  return p;
}

void DogPose::onFirstFrame() {
  eng::GameObject* m = model.get();
  if (!m) return;
  auto part = [&](const char* n) {
    eng::Transform* t = m->transform().findDeep(n);
    return t ? eng::Ref<eng::Transform>(*t) : eng::Ref<eng::Transform>();
  };
  body_ = part("Body");
  head_ = part("Head");
  tail_ = part("Tail");
  fl_ = part("LegFL");
  fr_ = part("LegFR");
  bl_ = part("LegBL");
  br_ = part("LegBR");
  if (eng::Transform* b = body_.get()) bodyRest_ = b->localPosition();
  collected_ = true;
}

void DogPose::onLateFrame() {
  const eng::Animator* a = animator.get();
  if (!a || !collected_) return;
  const Pose p = poseFor(a->currentState(), a->stateTime());
  // The legs, head and tail hang under the body, so the body's pitch carries them with it.
  if (auto* b = body_.get()) {
    b->setLocalPosition(bodyRest_ + eng::Vec3{0, p.lift, 0});
    b->setLocalEulerAngles({-p.pitch, 0, 0});
  }
  if (auto* h = head_.get()) h->setLocalEulerAngles({p.head, 0, 0});
  if (auto* tl = tail_.get()) tl->setLocalEulerAngles({p.tailUp, p.tailWag, 0});
  if (auto* l = fl_.get()) l->setLocalEulerAngles({-p.legFL, 0, 0});
  if (auto* l = fr_.get()) l->setLocalEulerAngles({-p.legFR, 0, 0});
  if (auto* l = bl_.get()) l->setLocalEulerAngles({-p.legBL, 0, 0});
  if (auto* l = br_.get()) l->setLocalEulerAngles({-p.legBR, 0, 0});
}

GLOOM_COMPONENT(DogPose, eng::Component);
