/*
 * Builds one complete scene in memory for each test and lets the test drive time by hand. SetUp()
 * resets the state that outlives a world, build() then creates and wires the objects, and
 * addWayPoint() adds patrol stops that a test hands to the patrol itself. After that, run(),
 * frames() and runUntil() advance the world in fixed steps, while state(), logged() and event()
 * read the results back from the animator and the captured log. Settings such as the level or
 * stored preferences belong after SetUp() or fresh() and before build(), because both of the
 * former wipe them.
 */
#pragma once
// A small house for Gloomling's tests: a floor with a navigation mesh, one wall across it at z = 10
// with a doorway at x in [-1, 1] (on the sight-blocking layer "house"), the player (body, camera rig,
// movement and hub), Gloomling wired the way the gameplay scene wires it (agent, patrol, chase,
// animation, looks, eye, sight sphere, "alert"), the HUD with its failure panels, the hint manager and
// the hide state on "Manager".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy/alert_component.h"
#include "enemy/enemy_animation_controller.h"
#include "enemy/line_of_sight.h"
#include "enemy/neighbour_controller.h"
#include "enemy/way_point.h"
#include "enemy/way_point_movement.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/project_settings.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_static.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/sphere_collider.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/constant.h"
#include "game/game_manager_script.h"
#include "hints/hint_manager.h"
#include "hud/hud.h"
#include "player/controller3d_example.h"
#include "player/player_controller.h"
#include "test_store.h"

namespace enemy_test {

// Resolves the index by name on each call, so the tests hold no layer numbers that could drift
// from the project settings.
inline int layer(const char* name) { return eng::projectSettings().layerIndex(name); }

class EnemyTest : public ::testing::Test {
 protected:
  // Declared before the world, so it is constructed first and destroyed last: the capture still
  // exists while the world is being torn down.
  eng::LogCapture log;
  eng::World world;

  // These pointers are null until build() fills them, and they refer to objects that live in the
  // world. After fresh() they are stale until build() runs again, so a test must not read them in
  // between.
  eng::GameObject* player = nullptr;
  eng::GameObject* rig = nullptr;
  eng::GameObject* camera = nullptr;
  eng::GameObject* gloomling = nullptr;
  eng::GameObject* model = nullptr;
  eng::GameObject* eye = nullptr;
  eng::GameObject* sightObject = nullptr;
  eng::GameObject* alertObject = nullptr;
  eng::GameObject* detectionSound = nullptr;
  eng::NavAgent* agent = nullptr;
  WayPointMovement* patrol = nullptr;
  NeighbourController* chase = nullptr;
  EnemyAnimationController* anim = nullptr;
  eng::Animator* animator = nullptr;
  LineOfSight* sight = nullptr;
  AlertComponent* alert = nullptr;
  HUD* hud = nullptr;
  HintManager* hints = nullptr;
  GameManagerScript* hide = nullptr;
  Controller3DExample* legs = nullptr;
  PlayerController* hub = nullptr;
  eng::GameObject* failScreen = nullptr;
  eng::GameObject* winScreen = nullptr;
  eng::GameObject* hideBtnObject = nullptr;
  eng::Image* hideBtnImage = nullptr;
  // Stops in the order addWayPoint() made them, which is the order a test passes to the patrol.
  // Its size also numbers the next stop's name.
  std::vector<eng::Ref<WayPoint>> path;

  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    // The path is set before the store is used, so that deleteAll() clears the test's own store.
    // Constant and AlertComponent::hidePlayer are static and would otherwise carry values from one
    // test into the next. The level is set after the reset, which would overwrite it, and the
    // fixed seed makes random choices repeat from run to run.
    eng::PreferenceStore::setDefaultPath(test_store::pathFor("enemy-test-prefs"));
    eng::prefs().deleteAll();
    Constant::ResetToLaunchValues();
    Constant::CurrLevel = 7;
    AlertComponent::hidePlayer = false;
    eng::random().setSeed(7);
    eng::PhysicsSystem::of(world);
    eng::NavigationSystem::of(world);
  }

  // The floor and the wall with its doorway.
  void house() {
    auto& floor = world.createObject("Floor");
    // The floor is 1 thick and centred at -0.5, so its top lies at y = 0 and objects placed at
    // height 0 stand on it.
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<eng::BoxCollider>().size = {60, 1, 60};
    floor.addComponent<eng::NavMeshStatic>();
    // Centred 11 from the middle and 20 wide, each piece runs from 1 to 21 on its side, which
    // leaves the doorway 2 wide. The floor reaches 30, so there is also open floor round the outer
    // ends of the wall.
    wall("WallWest", {-11, 1.5f, 10}, {20, 3, 0.2f});
    wall("WallEast", {11, 1.5f, 10}, {20, 3, 0.2f});
  }
  eng::GameObject& wall(const char* name, eng::Vec3 at, eng::Vec3 size) {
    auto& w = world.createObject(name);
    w.setLayer(layer("house"));
    w.transform().setPosition(at);
    w.addComponent<eng::BoxCollider>().size = size;
    w.addComponent<eng::NavMeshStatic>();
    return w;
  }

  // Everything but the waypoints, in one batch as a scene load builds it. Gloomling stands at
  // `enemyAt` facing +Z, the player at `playerAt`.
  void build(eng::Vec3 enemyAt = {0, 0, 0}, eng::Vec3 playerAt = {0, 0, -20}) {
    house();
    // The batch lasts to the end of build(), so the references assigned further down are in place
    // before the components start. Wiring moved outside it would come too late for a component
    // that reads its references at its start.
    eng::World::Batch batch(world);

    player = &world.createObject("Player");
    player->setTag("Player");
    player->setLayer(layer("Player"));
    player->transform().setPosition(playerAt);
    auto& mover = player->addComponent<eng::CharacterMover>();
    mover.radius = 0.35f;
    mover.height = 1.7f;
    rig = &world.createObject("PlayerCam", &player->transform());
    rig->setTag("PlayerCam");
    rig->transform().setLocalPosition({0, 2, 0});
    auto& rigBox = rig->addComponent<eng::BoxCollider>();
    rigBox.isTrigger = true;
    rigBox.size = {0.4f, 0.4f, 0.4f};
    camera = &world.createObject("MainCamera", &rig->transform());
    camera->setTag("MainCamera");
    legs = &player->addComponent<Controller3DExample>();
    legs->movementSpeed = 5;
    hub = &player->addComponent<PlayerController>();

    gloomling = &world.createObject("Neighbor");
    gloomling->setTag("Enemy");
    gloomling->setLayer(layer("Enemy"));
    gloomling->transform().setPosition(enemyAt);
    agent = &gloomling->addComponent<eng::NavAgent>();
    agent->speed = 1.5f;
    // At 100 the agent gains its 1.5 of speed in 0.015 s, less than one frame, so walking times in
    // the tests are close to distance divided by speed.
    agent->acceleration = 100;
    agent->angularSpeed = 720;
    auto& body = gloomling->addComponent<eng::CapsuleCollider>();
    body.center = {0, 0.75f, 0};
    body.radius = 0.3f;
    body.height = 1.5f;
    animator = &gloomling->addComponent<eng::Animator>();
    animator->setController("gloomling");
    patrol = &gloomling->addComponent<WayPointMovement>();
    chase = &gloomling->addComponent<NeighbourController>();
    anim = &gloomling->addComponent<EnemyAnimationController>();

    model = &world.createObject("Obj", &gloomling->transform());
    auto& simple = world.createObject("SimpleMode", &model->transform());
    auto& ghost = world.createObject("GhostMode", &model->transform());
    ghost.setActive(false);
    auto& die = world.createObject("DieMode", &model->transform());
    die.setActive(false);
    eye = &world.createObject("Eye", &gloomling->transform());
    eye->transform().setLocalPosition({0, 1.35f, 0.2f});
    sightObject = &world.createObject("Sight", &gloomling->transform());
    sightObject->setLayer(layer("Trigger"));
    // Centred 4 ahead with radius 5, the sphere covers z from -1 to 9 when Gloomling stands at the
    // origin. The default player place at z = -20 is therefore out of sight, and a player at z = 4
    // is in the middle of it.
    sightObject->transform().setLocalPosition({0, 1, 4});
    auto& sphere = sightObject->addComponent<eng::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 5;
    sight = &sightObject->addComponent<LineOfSight>();
    alertObject = &world.createObject("alert", &gloomling->transform());
    alertObject->setTag("alert");
    alert = &alertObject->addComponent<AlertComponent>();
    detectionSound = &world.createObject("DetectionSound", &alertObject->transform());
    detectionSound->setActive(false);

    patrol->Obj = model;
    patrol->SimpleMode = &simple;
    patrol->GhostMode = &ghost;
    patrol->DieMode = &die;
    chase->myLineOfSight = sight;
    chase->NavAgent = agent;
    chase->alert = alert;
    chase->playerCam = rig;
    anim->animatorController = animator;
    anim->Neighbor = patrol;
    anim->Obj = model;
    anim->alerComp = alert;
    sight->pointForRaycast = eye;
    sight->alertComp = alert;
    alert->NController = chase;
    alert->detectionSound = detectionSound;

    auto& hudObject = world.createObject("HUD");
    hudObject.setTag("HUD");
    hud = &hudObject.addComponent<HUD>();
    // Creates a HUD element under the given parent. Panels that the game opens later are passed
    // false, so a test can tell that something opened them.
    auto child = [&](const char* name, eng::GameObject& parent, bool active = true) -> eng::GameObject& {
      auto& o = world.createObject(name, &parent.transform());
      o.setActive(active);
      return o;
    };
    auto& topBar = child("TopBar", hudObject);
    hud->ShowObjectivebtn = &child("ShowObjectivebtn", topBar);
    hud->HUDITems = &child("HUDITems", hudObject);
    hud->HintMod = &child("HintMod", hudObject);
    hud->joyStick = &child("JoyStick", hudObject);
    hud->joyStickControl = &child("JoyStickControl", hudObject);
    hud->NeedChanceScreen = &child("NeedChanceScreen", hudObject, false);
    failScreen = &child("LevelFailScreen", hudObject, false);
    hud->LevelFailScreen = failScreen;
    winScreen = &child("LevelWinScreen", hudObject, false);
    hud->LevelWinScreen = winScreen;
    hud->hitOverlay = &child("HitOverlay", hudObject, false);
    hud->hideTutorial = &child("HideTutorial", hudObject, false);
    hud->unHideTutorial = &child("UnHideTutorial", hudObject, false);
    hud->RelifeCounterText = &child("RelifeCounter", hudObject).addComponent<eng::Text>();
    hud->RelifeFiller = &child("RelifeFiller", hudObject).addComponent<eng::Image>();
    hideBtnObject = &child("HideBtn", hudObject);
    hideBtnImage = &hideBtnObject->addComponent<eng::Image>();
    hud->HideBtn = hideBtnObject;
    hud->gloomling = gloomling;
    hud->player = player;

    auto& hintObject = world.createObject("Hint");
    hintObject.setTag("Hint");
    hints = &hintObject.addComponent<HintManager>();
    // The hint starts at instruction 0 and has further ones to move to, so a test sees an advance
    // as instructionIndex becoming 1.
    hints->ShowHint({"one", "two", "three", "four"}, 0, {});

    auto& manager = world.createObject("Manager");
    manager.setTag("Manager");
    hide = &manager.addComponent<GameManagerScript>();
    hide->player = player;
    hide->neighbor = gloomling;
    hide->HUD = &hudObject;
    // Read back from the HUD, so this line has to stay below the HUD's own wiring; before it there
    // would be no joystick to pass on.
    hide->joyStick = hud->joyStick.get();
    hide->hideBtn = hideBtnImage;
    hide->hide = "hide";
    hide->unHide = "unhide";
  }

  // A patrol stop: tagged "WayPoint", on the layer "Trigger", its box volume off until targeted.
  WayPoint& addWayPoint(eng::Vec3 at, float wait = 1, Enemy_States pose = Enemy_States::IDLE, float yaw = 0) {
    // Names run WP0, WP1 and so on, and start again at WP0 after fresh() empties the path.
    auto& o = world.createObject("WP" + std::to_string(path.size()));
    o.setTag("WayPoint");
    o.setLayer(layer("Trigger"));
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, yaw, 0});
    auto& wp = o.addComponent<WayPoint>();
    wp.waitTime = wait;
    wp.navAgentSpeed = 1.5f;
    wp.animationToReachWaypoint = Enemy_States::Walk;
    wp.animationToPlay = pose;
    auto& box = o.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    // Centre 1 and height 2 put the volume between y = 0 and y = 2 above the stop, with 0.6 to
    // each side.
    box.center = {0, 1, 0};
    box.size = {1.2f, 2, 1.2f};
    box.setEnabled(false);
    path.emplace_back(wp);
    return wp;
  }

  // A new world and a fresh launch state, for tables of cases that each need their own scene.
  void fresh() {
    log.clear();
    TearDown();
    // The world is destroyed and rebuilt in the same storage, so the member keeps its address
    // while all that it held is gone. SetUp() then runs as for a new test, which puts the level
    // back to 7 and empties the preferences. A case must therefore set both after this call.
    world.~World();
    new (&world) eng::World();
    path.clear();
    SetUp();
  }

  void run(float seconds) { world.runFor(seconds, kDt); }
  void frames(int n) { world.runFrames(n, kDt); }
  // Runs until `pred` holds or `limit` seconds pass; true when it held.
  template <class F>
  bool runUntil(F pred, float limit) {
    // The extra step makes up for truncation. With a limit of 1, the float division gives slightly
    // less than 60, which is cut to 59, and the added one restores 60 steps.
    const int n = static_cast<int>(limit / kDt) + 1;
    for (int i = 0; i < n; ++i) {
      // Tested before stepping, so a condition that already holds costs no simulated time; the
      // check after the loop covers the last step.
      if (pred()) return true;
      world.step(kDt);
    }
    return pred();
  }

  // The number last given to the animator, which the tests compare with the value expected for a
  // pose.
  int state() const { return animator->getInt("State"); }
  bool logged(const std::string& line) const { return log.contains(line); }
  // Design events reach the debug log as "event Is:: <name>".
  bool event(const std::string& name) const { return log.contains("event Is:: " + name); }
  // Moves the player at once, without walking through what lies between. Trigger volumes notice
  // only as the world steps, so tests run a few frames afterwards.
  void teleportPlayer(eng::Vec3 at) { player->transform().setPosition(at); }
};

}  // namespace enemy_test
