#pragma once
// Small scenes for the physics tests: a world with a floor, helpers that place colliders, and a
// listener that writes down every trigger and contact notification it hears.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace phys_test {

inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

// Writes "<object>:enter:<other object>", "...:leave:...", "...:contact:..." to the journal.
class Listener : public eng::Component {
 public:
  std::vector<eng::Contact> contacts;
  void onTriggerEnter(eng::Component& other) override { note("enter", other); }
  void onTriggerLeave(eng::Component& other) override { note("leave", other); }
  void onContact(const eng::Contact& c) override {
    contacts.push_back(c);
    note("contact", *c.other);
  }

 private:
  void note(const char* what, eng::Component& other) {
    journal().push_back(gameObject().name() + ":" + what + ":" + other.gameObject().name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  eng::World world;

  void SetUp() override {
    journal().clear();
    eng::PhysicsSettings::instance().reset();
  }
  void TearDown() override { eng::PhysicsSettings::instance().reset(); }

  eng::PhysicsSystem& physics() { return eng::PhysicsSystem::of(world); }

  eng::GameObject& object(const std::string& name, eng::Vec3 pos, bool listen = true) {
    auto& g = world.createObject(name);
    g.transform().setPosition(pos);
    if (listen) g.addComponent<Listener>();
    return g;
  }
  eng::BoxCollider& box(const std::string& name, eng::Vec3 pos, eng::Vec3 size, bool trigger = false,
                        bool listen = true) {
    auto& g = object(name, pos, listen);
    auto& b = g.addComponent<eng::BoxCollider>();
    b.size = size;
    b.isTrigger = trigger;
    return b;
  }
  // A floor whose top is at y = 0.
  eng::BoxCollider& floor(float halfSize = 20) {
    return box("floor", {0, -0.5f, 0}, {halfSize * 2, 1, halfSize * 2}, false, false);
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.step(1.0 / 50.0);
  }
  std::vector<std::string> take() {
    auto j = journal();
    journal().clear();
    return j;
  }
};

}  // namespace phys_test
