#pragma once
// A simple particle effect (dust, sparks, smoke, magic): while active and emitting it spawns
// particles at its position that fly out, fall with gravity, fade and die. The game switches effects
// on and off by activating their objects; play() and stop() work too. Particles are simulated on
// scaled game time and drawn as camera-facing quads.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace eng {

class ParticleEmitter : public Component {
 public:
  bool playWhenActivated = true;
  bool loop = true;
  float duration = 2.0f;  // seconds of emission when not looping
  float rate = 20.0f;     // particles per second
  int burst = 0;          // particles emitted at once when play starts
  int particleLimit = 200;
  float lifetime = 1.5f;
  float speed = 1.0f;
  float spread = 30.0f;  // cone half-angle around the object's up axis, degrees
  float sizeAtBirth = 0.1f;
  float sizeAtDeath = 0.0f;  // negative keeps the size at birth
  float gravity = 0.0f;  // units per second squared, downwards
  Color colorAtBirth = Color::white();
  Color colorAtDeath{1, 1, 1, 0};
  Material materialData;

  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
  };

  static void reflect(TypeBuilder<ParticleEmitter>& t);

  void play();
  void stop();  // stops emitting; live particles finish their lives
  void clear();
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  float particleSize(const Particle& p) const;
  Color particleColor(const Particle& p) const;
  const Material& material() const { return materialData; }
  // The material as drawn this frame (a snapshot of materialData the draw list can hold on to).
  std::shared_ptr<const Material> drawMaterial();

  // Advances the simulation; normally called by onFrame with the scaled frame time.
  void simulate(float dt);

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

 private:
  void spawn(int n);
  std::vector<Particle> particles_;
  std::shared_ptr<Material> drawn_;
  bool playing_ = false;
  float elapsed_ = 0;
  float carry_ = 0;
  uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace eng
