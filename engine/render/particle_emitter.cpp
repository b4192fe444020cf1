/*
 * Runs a particle effect on the CPU. Each frame the scaled time step goes to simulate, which ages,
 * moves and removes live particles, then turns the emission rate into whole new ones through
 * spawn. The render system reads the resulting list and asks here for each particle's size and
 * colour, and for a material snapshot.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace eng {

GLOOM_COMPONENT(ParticleEmitter, Component);

void ParticleEmitter::reflect(TypeBuilder<ParticleEmitter>& t) {
  t.field("playWhenActivated", &ParticleEmitter::playWhenActivated)
      .field("loop", &ParticleEmitter::loop)
      .field("duration", &ParticleEmitter::duration)
      .field("rate", &ParticleEmitter::rate)
      .field("burst", &ParticleEmitter::burst)
      .field("particleLimit", &ParticleEmitter::particleLimit)
      .field("lifetime", &ParticleEmitter::lifetime)
      .field("speed", &ParticleEmitter::speed)
      .field("spread", &ParticleEmitter::spread)
      .field("sizeAtBirth", &ParticleEmitter::sizeAtBirth)
      .field("sizeAtDeath", &ParticleEmitter::sizeAtDeath)
      .field("gravity", &ParticleEmitter::gravity)
      .field("colorAtBirth", &ParticleEmitter::colorAtBirth)
      .field("colorAtDeath", &ParticleEmitter::colorAtDeath)
      .field("material", &ParticleEmitter::materialData)
      .method("Play", &ParticleEmitter::play)
      .method("Stop", &ParticleEmitter::stop);
}

// Restarts the emission clock but keeps live particles, so a repeated call adds another burst to
// them.
void ParticleEmitter::play() {
  playing_ = true;
  elapsed_ = 0;
  carry_ = 0;
  if (burst > 0 && attached()) spawn(burst);
}

void ParticleEmitter::stop() { playing_ = false; }

void ParticleEmitter::clear() { particles_.clear(); }

void ParticleEmitter::onActivate() {
  if (playWhenActivated) play();
}

void ParticleEmitter::onDeactivate() {
  // An effect switched off vanishes at once, as a deactivated object would.
  playing_ = false;
  particles_.clear();
}

void ParticleEmitter::onFrame() { simulate(time().deltaTime()); }

void ParticleEmitter::spawn(int n) {
  // The state must not be zero, which xorshift maps to itself; a nonzero seed never reaches it.
  auto next = [this] {
    // xorshift: each emitter has its own cheap stream, so effects do not disturb the game's random numbers.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0x1000000);
  };
  const Vec3 origin = transform().position();
  const Quat rot = transform().rotation();
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < particleLimit; ++i) {
    float a = spread * next();
    float b = 360.0f * next();
    // Tilts up by a, then turns it about up by b, then applies the object's rotation.
    Vec3 dir = rot * (Quat::angleAxis(b, Vec3::up()) * (Quat::angleAxis(a, Vec3::right()) * Vec3::up()));
    particles_.push_back({origin, dir * speed, 0});
  }
}

void ParticleEmitter::simulate(float dt) {
  if (dt <= 0) return;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Runs before spawn, so new particles start at age 0 and first move next frame.
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
  if (!playing_) return;
  elapsed_ += dt;
  // Carries the fraction over: at rate 20 and dt 0.016 each frame adds 0.32, so the fourth reaches
  // 1.28, emits one and keeps 0.28. Particles refused by the limit are not owed later.
  carry_ += rate * dt;
  int n = static_cast<int>(carry_);
  carry_ -= static_cast<float>(n);
  if (n > 0) spawn(n);
  if (!loop && elapsed_ >= duration) playing_ = false;
}

std::shared_ptr<const Material> ParticleEmitter::drawMaterial() {
  // A fresh snapshot when the list of a previous frame still holds the old one, so that list is
  // never changed under it.
  if (!drawn_ || drawn_.use_count() > 1) drawn_ = std::make_shared<Material>(materialData);
  else *drawn_ = materialData;
  return drawn_;
}

float ParticleEmitter::particleSize(const Particle& p) const {
  // The lifetime test also keeps the division below from dividing by zero.
  if (sizeAtDeath < 0 || lifetime <= 0) return sizeAtBirth;
  return math::lerp(sizeAtBirth, sizeAtDeath, p.age / lifetime);
}

Color ParticleEmitter::particleColor(const Particle& p) const {
  return Color::lerp(colorAtBirth, colorAtDeath, lifetime > 0 ? p.age / lifetime : 1.0f);
}

}  // namespace eng
