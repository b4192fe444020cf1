#pragma once
// The world: every object of the running game, time, the frame loop, delayed calls, routines,
// engine systems and scene loading.
//
// One frame, in this order (World::step):
//   1. input                       systems' input()
//   2. physics steps, each:        components' onPhysicsStep, systems' physicsStep() (simulation,
//                                  trigger and contact notifications); 50 per second of game time,
//                                  none at time scale 0
//   3. first-frame calls           onFirstFrame of components that have not had theirs
//   4. per-frame calls             onFrame
//   5. resumed routines            waits of seconds, next frame, until, async, nested
//   6. due delayed calls           callLater targets whose time has come
//   7. late per-frame calls        onLateFrame
//   8. tweens, 9. animation, 10. audio, 11. render   systems' hooks
//  12. end-of-frame routines
//  13. deferred destruction        destroy() and removeComponent() take effect
//  14. a pending scene load        loadScene() takes effect
// Headless runs step with a fixed 1/60 s so a run repeats to the bit.

#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace eng {

class World;

// An engine module that takes part in the frame (physics, navigation, tweens, animation, audio,
// render, input). Systems are created on demand with World::getOrAddSystem and live as long as the
// world; they hear of scene unloads.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void input(World&) {}
  virtual void physicsStep(World&, float step) { (void)step; }
  virtual void tweens(World&) {}
  virtual void animation(World&) {}
  virtual void audio(World&) {}
  virtual void render(World&) {}
  virtual void endOfFrame(World&) {}
  // Called after the objects of the old scene are gone and before the new one is built.
  virtual void sceneUnloaded(World&) {}
};

// Delayed calls by name (and engine-internal delayed functions).
class CallScheduler {
 public:
  explicit CallScheduler(World& w) : world_(w) {}
  bool schedule(Component& c, std::string_view method, float delay);
  void schedule(Component& c, float delay, std::function<void()> fn);
  void cancelAll(Component& c);
  void cancel(Component& c, std::string_view method);
  bool pending(const Component& c, std::string_view method) const;
  bool pending(const Component& c) const;
  void runDue();
  size_t size() const { return count_; }
  void clear();

 private:
  // One pending call, kept small: thousands may be pending at once.
  struct Key {
    double due;
    uint64_t seq;
    Handle owner;
    Component* target;
    const MethodDesc* method;
    uint32_t frame;  // low bits of the frame it was scheduled in
    uint32_t epoch;
    uint32_t fn;  // 1-based index into fns_ for engine-internal functions, 0 for a method by name
  };
  using Entry = Key;
  bool live(const Entry& e) const;
  void push(double due, const Entry& e);
  void insert(const Key& k);
  int64_t bucketOf(double t) const;
  void fire(std::vector<Key>& ready);
  template <class F>
  void forEachPending(F&& f) const;
  // Calls wait in a timing wheel of short buckets (scheduling and firing cost the same however
  // many are pending); calls further ahead than the wheel reaches wait in a four-way heap and move
  // into the wheel as their time comes near.
  static constexpr double kBucketWidth = 1.0 / 128.0;
  static constexpr int64_t kWheelSize = 8192;  // 64 seconds ahead
  void farPush(const Key& k);
  Key farPop();
  World& world_;
  std::vector<std::vector<Key>> wheel_;
  int64_t cursor_ = 0;  // the first bucket not yet fully fired
  bool started_ = false;
  std::vector<Key> far_;
  std::vector<Key> firing_;  // calls being fired right now (cancels must see them)
  size_t firingNext_ = 0;
  size_t count_ = 0;
  std::vector<std::function<void()>> fns_;
  std::vector<uint32_t> freeFns_;
  uint64_t seq_ = 0;
};

class RoutineManager {
 public:
  explicit RoutineManager(World& w) : world_(w) {}
  ~RoutineManager();
  RoutineHandle start(Component& owner, Routine r);
  void stop(RoutineHandle h);
  void stopAll(Component& owner);
  bool running(RoutineHandle h) const;
  void resumeFramePass();
  void resumeEndOfFramePass();
  size_t size() const { return entries_.size(); }
  void clear();

 private:
  struct Entry {
    uint64_t id = 0;
    Routine::Handle h;
    Handle owner;
    Component* ownerPtr = nullptr;
    RoutineWait wait;
    double due = 0;
    uint64_t lastFrame = 0;
    uint64_t waitingOn = 0;  // child routine id
    uint64_t parent = 0;
    bool running = false;
    bool dead = false;
  };
  RoutineHandle startHandle(Component& owner, Routine::Handle h, uint64_t parent);
  // Runs the routine until it waits again or ends; returns false when it is finished or stopped.
  void resume(Entry& e);
  void afterSuspend(Entry& e);
  void kill(Entry& e);
  Entry* find(uint64_t id);
  const Entry* find(uint64_t id) const;
  void compact();

  World& world_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<uint64_t, Entry*> byId_;
  uint64_t nextId_ = 0;
  bool inPass_ = false;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The most recently constructed world still alive (static facades of the game use it).
  static World* current();

  // ---- objects ----
  // Creates an active object under `parent` (or at the root); lifecycle calls run at once unless a
  // Batch is open.
  GameObject& createObject(std::string name = "GameObject", Transform* parent = nullptr);
  // Creates an inert template object (see GameObject::isPrototype).
  GameObject& createPrototype(std::string name = "GameObject", Transform* parent = nullptr);
  // Deep-copies an object tree (a template or a live object). References inside the copy that
  // point into the original tree are re-pointed to the copy; others stay. The copy keeps the
  // original's name and active flags.
  GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
  // Destroys at the end of the frame, with the object's descendants.
  void destroy(GameObject& obj);
  void destroy(GameObject* obj) {
    if (obj) destroy(*obj);
  }
  // Root objects marked to survive scene loads.
  void keepAcrossLoads(GameObject& obj);

  // While a Batch is open, objects created and components added run no lifecycle calls; when the
  // outermost Batch closes, the new objects get theirs as one batch (all onCreate, then all
  // onActivate, in execution order).
  class Batch {
   public:
    explicit Batch(World& w);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    World& w_;
  };

  // ---- look-ups: active objects only, in creation order ----
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  // By name; a name containing '/' is a path from a root object.
  GameObject* find(std::string_view nameOrPath) const;
  std::vector<GameObject*> findAllNamed(std::string_view name) const;
  // All objects, active or not, except templates (for tools and scenario scripts).
  std::vector<GameObject*> allObjects() const;
  std::vector<GameObject*> rootObjects() const;
  // Components on active objects. The type must be registered unless it is a base the registry
  // knows; with includeDisabled false only enabled components count.
  template <class T>
  T* findObjectOfType(bool includeDisabled = true) const {
    bool indexed = false;
    for (Component* c : componentsOfType(typeid(T), &indexed))
      if (auto* t = acceptFound<T>(c, includeDisabled, indexed)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeDisabled = true) const {
    std::vector<T*> out;
    forEachOfType<T>([&](T& t) { out.push_back(&t); }, includeDisabled);
    return out;
  }
  // The same walk without building a list (the render step runs it every frame).
  template <class T, class Fn>
  void forEachOfType(Fn&& fn, bool includeDisabled = true) const {
    bool indexed = false;
    for (Component* c : componentsOfType(typeid(T), &indexed))
      if (auto* t = acceptFound<T>(c, includeDisabled, indexed)) fn(*t);
  }

  // The same by registered type name, for parts of the game that may not be in a build and are
  // reached through their methods by name; an unknown name finds nothing.
  Component* findObjectOfType(std::string_view typeName, bool includeDisabled = true) const;
  std::vector<Component*> findObjectsOfType(std::string_view typeName, bool includeDisabled = true) const;

  // ---- time ----
  const Time& time() const { return time_; }
  void setTimeScale(float s) { time_.setTimeScale(s); }
  float timeScale() const { return time_.timeScale(); }
  void setFixedDeltaTime(double s) { time_.fixedDeltaTime_ = s; }

  // ---- the frame ----
  // Runs one frame with the given unscaled frame time.
  void step(double unscaledDt = 1.0 / 60.0);
  void runFrames(int n, double unscaledDt = 1.0 / 60.0);
  // Runs frames until `seconds` of unscaled time have passed.
  void runFor(double seconds, double unscaledDt = 1.0 / 60.0);

  // ---- scenes ----
  using SceneSource = std::function<bool(World&, const std::string&)>;
  // The data module registers the function that builds a scene by name.
  void setSceneSource(SceneSource src) { sceneSource_ = std::move(src); }
  // Replaces the current scene at the end of the frame.
  void loadScene(std::string name);
  // Replaces the current scene now (start-up, tools). Returns false if the scene could not be built.
  bool loadSceneNow(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  bool sceneLoadPending() const { return !pendingScene_.empty(); }
  uint64_t sceneLoadCount() const { return sceneLoads_; }

  // ---- quitting ----
  // Asks the app to end after the current frame (the menu's quit button, a scenario's quit step).
  // The headless runner and the window poll quitRequested() between frames.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Raised once by the app on its way out (a requested quit, the window closed, a termination signal),
  // before the final save, so the game can record where the player stopped. Later calls do nothing.
  Event& appQuitting() { return appQuitting_; }
  void notifyAppQuit() {
    if (appQuitNotified_) return;
    appQuitNotified_ = true;
    appQuitting_.raise();
  }
  bool appQuitNotified() const { return appQuitNotified_; }

  // ---- content that could not be built ----
  // A component that cannot build what its scene needs (its level, the house) reports it here as well
  // as on the log, so that the app can act on it: a headless run ends non-zero, the window goes back
  // to the menu with the reason.
  void reportBuildFailure(std::string reason) { buildFailures_.push_back(std::move(reason)); }
  const std::vector<std::string>& buildFailures() const { return buildFailures_; }

  // ---- systems ----
  template <class T, class... Args>
  T& getOrAddSystem(Args&&... args) {
    auto it = systemIndex_.find(typeid(T));
    if (it != systemIndex_.end()) return static_cast<T&>(*it->second);
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systemIndex_[typeid(T)] = s.get();
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* system() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  CallScheduler& calls() { return calls_; }
  RoutineManager& routines() { return routines_; }

  // Counts, for tests and benchmarks.
  size_t objectCount() const { return objects_.size(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class CallScheduler;
  friend class RoutineManager;

  GameObject& newObject(std::string name, Transform* parent, bool prototype);
  void componentAttached(Component& c);
  void onActiveChanged(GameObject& root);
  void collectActiveChanges(GameObject& root, std::vector<GameObject*>& activated,
                            std::vector<GameObject*>& deactivated);
  void applyActiveChanges(std::vector<GameObject*>& activated, std::vector<GameObject*>& deactivated);
  void activateSubtree(GameObject& root);
  void deactivateSubtree(GameObject& root);
  void runActivation(std::vector<Component*>& comps);
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);
  void collectSubtree(GameObject& root, std::vector<GameObject*>& out);
  void destroyComponent(Component& c);
  void flushDestroyed();
  void destroyTreeCallbacks(GameObject& root, std::vector<GameObject*>& dying);
  void cloneTree(const GameObject& src, Transform* parent, std::unordered_map<const Object*, Object*>& map,
                 std::vector<Component*>& clones, GameObject*& outRoot);
  void doSceneLoad(const std::string& name);
  void unloadScene();
  void tagChanged(GameObject& obj, const std::string& oldTag);
  // The components of a type: from the type index when the type is registered (`*indexed` set: every
  // entry is one), else every component, to be tested one by one.
  const std::vector<Component*>& componentsOfType(std::type_index t, bool* indexed = nullptr) const;
  void indexComponent(Component& c);
  void unindexComponent(Component& c);
  void runFirstFramePass();
  void runPass(std::vector<Component*>& list, bool& dirty, uint32_t hook);
  void addToLists(Component& c);

  template <class T>
  static T* acceptFound(Component* c, bool includeDisabled, bool indexed) {
    if (c->destroyPending_ || !c->owner_->activeInHierarchy()) return nullptr;
    if (!includeDisabled && !c->enabled_) return nullptr;
    // The index of a registered type holds only components of that type or types derived from it.
    if constexpr (std::is_polymorphic_v<T>)
      if (indexed) return static_cast<T*>(c);
    return dynamic_cast<T*>(c);
  }

  Time time_;
  CallScheduler calls_;
  RoutineManager routines_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::unordered_map<std::string, std::vector<GameObject*>> tagIndex_;
  mutable std::unordered_map<std::type_index, std::vector<Component*>> typeIndex_;
  std::vector<Component*> frameList_, lateList_, physicsList_;
  bool frameDirty_ = false, lateDirty_ = false, physicsDirty_ = false;
  std::vector<Component*> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  bool anyDestroyed_ = false;
  int batchDepth_ = 0;
  std::vector<Ref<GameObject>> batchRoots_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
  SceneSource sceneSource_;
  std::string sceneName_;
  std::string pendingScene_;
  uint64_t sceneLoads_ = 0;
  uint64_t objectSeq_ = 0;
  uint64_t componentSeq_ = 0;
  World* previousCurrent_ = nullptr;
  bool tearingDown_ = false;
  bool quitRequested_ = false;
  bool appQuitNotified_ = false;
  Event appQuitting_;
  std::vector<std::string> buildFailures_;
};

}  // namespace eng
