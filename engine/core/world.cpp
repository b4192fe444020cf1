/*
 * Owns the game objects, takes them from creation to destruction and drives them frame by frame.
 * An activation change settles the flags of a whole subtree first and then runs callbacks in
 * execution order; an open Batch postpones both until the outermost one closes. step() advances
 * time, then runs physics, component passes, routines, delayed calls and systems in a fixed order.
 * Destruction marks and queues first, and flushDestroyed() later runs the callbacks, drops the
 * pointers held in lists and indexes, and frees the memory. Copying and scene loading rely on
 * batching, so that callbacks meet a finished tree.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/log.h"

namespace eng {

namespace {
World* g_current = nullptr;
}  // namespace

World* World::current() { return g_current; }

World::World() : calls_(*this), routines_(*this) {
  // Worlds can nest: the newest becomes current and remembers the one before it, which the
  // destructor puts back.
  previousCurrent_ = g_current;
  g_current = this;
}

World::~World() {
  tearingDown_ = true;
  // Every object hears its deactivation and destruction, so that components can unsubscribe from
  // process-wide events; then routines and calls go, then the systems the components used.
  for (auto& o : objects_) {
    // Queuing the roots is enough, because destroy() marks the whole subtree below each of them.
    if (!o->transform_->parent_ && !o->destroyPending_) destroy(*o);
  }
  flushDestroyed();
  routines_.clear();
  calls_.clear();
  objects_.clear();
  systems_.clear();
  systemIndex_.clear();
  if (g_current == this) g_current = previousCurrent_;
}

// ---------------------------------------------------------------------------------------------
// objects

GameObject& World::newObject(std::string name, Transform* parent, bool prototype) {
  // Anything made below a prototype is a prototype too, whatever the caller asked for, so a live
  // object cannot hang under an inert one.
  if (parent && parent->gameObject().isPrototype()) prototype = true;
  std::unique_ptr<GameObject> obj(new GameObject(*this, std::move(name), prototype));
  obj->seq_ = ++objectSeq_;
  GameObject& ref = *obj;
  objects_.push_back(std::move(obj));

  auto t = std::make_unique<Transform>();
  ref.transform_ = t.get();
  t->owner_ = &ref;
  t->seq_ = ++componentSeq_;
  t->hooks_ = 0;
  t->created_ = true;  // the Transform takes no part in the lifecycle
  ref.components_.push_back(std::move(t));
  if (parent) {
    ref.transform_->parent_ = parent;
    parent->children_.push_back(ref.transform_);
    // A child made under a kept object is marked as kept along with it.
    ref.kept_ = parent->gameObject().kept_;
  }
  // Sets the object's active flag from its parent's. Inside a Batch this is only noted, so
  // components attached before the batch closes are activated together.
  if (!prototype) onActiveChanged(ref);
  return ref;
}

GameObject& World::createObject(std::string name, Transform* parent) { return newObject(std::move(name), parent, false); }

GameObject& World::createPrototype(std::string name, Transform* parent) {
  return newObject(std::move(name), parent, true);
}

void World::componentAttached(Component& c) {
  GameObject& o = *c.owner_;
  // The sequence number breaks ties between components of equal execution order, so the earlier
  // attached one runs first.
  c.seq_ = ++componentSeq_;
  if (const TypeInfo* t = c.typeInfo()) {
    c.hooks_ = t->hooks;
    c.order_ = t->executionOrder;
  } else {
    // With no type information there is no telling which callbacks the component overrides, so it
    // is entered for every pass at order 0.
    c.hooks_ = kHookAll;
    c.order_ = 0;
  }
  // Components of prototypes stop here: they are not indexed, not listed for any pass and not
  // activated.
  if (o.prototype_) return;
  indexComponent(c);
  addToLists(c);
  // On an active object the component gets onCreate(), and onActivate() if enabled, before this
  // function returns. On an inactive one they wait until the object is switched on.
  if (o.activeInHierarchy_) {
    std::vector<Component*> one{&c};
    runActivation(one);
  }
}

void World::addToLists(Component& c) {
  auto add = [&](std::vector<Component*>& list, bool& dirty) {
    // Only a lower order than the last entry breaks the sorting: after orders 0 and 5, adding 3
    // sets the flag and the next runPass() sorts. An equal order needs no sort, because the new
    // sequence number is the highest.
    if (!list.empty() && (list.back()->order_ > c.order_)) dirty = true;
    list.push_back(&c);
  };
  if (c.hooks_ & kHookFrame) add(frameList_, frameDirty_);
  if (c.hooks_ & kHookLateFrame) add(lateList_, lateDirty_);
  if (c.hooks_ & kHookPhysicsStep) add(physicsList_, physicsDirty_);
}

void World::indexComponent(Component& c) {
  if (c.isTransform_) return;
  // Entered under its own type and each registered base, so a search for a base type also finds
  // derived components.
  for (const TypeInfo* t = c.typeInfo(); t; t = t->base) typeIndex_[t->type].push_back(&c);
}

const std::vector<Component*>& World::componentsOfType(std::type_index t, bool* indexed) const {
  const bool known = TypeRegistry::instance().find(t) != nullptr;
  // False tells the caller that the list holds components of any type and that it must test each
  // one itself.
  if (indexed) *indexed = known;
  if (known) return typeIndex_[t];
  // A type the registry does not know: look at every component.
  static std::vector<Component*> scratch;
  // The list is shared by all searches for unregistered types, so the returned reference is good
  // only until the next such call refills it.
  scratch.clear();
  for (auto& o : objects_) {
    if (o->prototype_) continue;
    for (auto& c : o->components_)
      if (!c->isTransform_) scratch.push_back(c.get());
  }
  return scratch;
}

// obj.tag_ must already hold the new tag, since the object is removed under oldTag and entered
// under obj.tag_. "Untagged" objects are left out of the index, so a search for that name finds
// nothing.
void World::tagChanged(GameObject& obj, const std::string& oldTag) {
  if (oldTag != "Untagged") {
    auto it = tagIndex_.find(oldTag);
    if (it != tagIndex_.end()) std::erase(it->second, &obj);
  }
  if (obj.tag_ != "Untagged") {
    auto& v = tagIndex_[obj.tag_];
    // Keep creation order so that look-ups are stable.
    auto pos = std::upper_bound(v.begin(), v.end(), &obj,
                                [](const GameObject* a, const GameObject* b) { return a->seq_ < b->seq_; });
    // With sequence numbers 3, 7 and 12 in the list, an object numbered 9 goes in before 12.
    v.insert(pos, &obj);
  }
}

void World::keepAcrossLoads(GameObject& obj) {
  Transform* root = obj.transform().root();
  if (root != &obj.transform()) {
    log::warning("only root objects can be kept across scene loads; keeping the root of \"" + obj.name() + "\"");
  }
  std::vector<GameObject*> sub;
  collectSubtree(root->gameObject(), sub);
  // The whole tree is marked, starting at the root, because unloadScene() decides by the root's
  // flag.
  for (GameObject* g : sub) g->kept_ = true;
}

void World::collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* c : root.transform_->children_) collectSubtree(c->gameObject(), out);
}

// ---------------------------------------------------------------------------------------------
// lifecycle

World::Batch::Batch(World& w) : w_(w) { ++w_.batchDepth_; }

// Only the outermost batch acts. The list is moved out before any callback runs, so a callback can
// open a batch of its own and fill a fresh list. A root noted twice does no harm: the second walk
// finds the flags already settled and collects nothing.
World::Batch::~Batch() {
  if (--w_.batchDepth_ > 0) return;
  auto roots = std::move(w_.batchRoots_);
  w_.batchRoots_.clear();
  // One activation for the whole batch, so execution order holds across every root of a scene load.
  std::vector<GameObject*> activated, deactivated;
  for (auto& r : roots)
    if (GameObject* g = r.get()) w_.collectActiveChanges(*g, activated, deactivated);
  w_.applyActiveChanges(activated, deactivated);
}

void World::onActiveChanged(GameObject& root) {
  if (root.prototype_) return;
  if (batchDepth_ > 0) {
    batchRoots_.push_back(Ref<GameObject>(root));
    return;
  }
  std::vector<GameObject*> activated, deactivated;
  collectActiveChanges(root, activated, deactivated);
  applyActiveChanges(activated, deactivated);
}

void World::collectActiveChanges(GameObject& root, std::vector<GameObject*>& activated,
                                 std::vector<GameObject*>& deactivated) {
  if (root.prototype_) return;
  Transform* p = root.transform_->parent_;
  bool parentActive = p ? p->owner_->activeInHierarchy_ : true;
  // Flags first, callbacks after: every object of the change reads its final state.
  struct Walk {
    std::vector<GameObject*>& on;
    std::vector<GameObject*>& off;
    void operator()(GameObject& g, bool parentOn) {
      // An object is active only if it and all its ancestors are switched on. The walk goes on
      // below unchanged objects too, since a descendant's own switch may have changed during a
      // batch.
      bool now = g.activeSelf_ && parentOn;
      if (now != g.activeInHierarchy_) {
        g.activeInHierarchy_ = now;
        (now ? on : off).push_back(&g);
      }
      for (Transform* c : g.transform_->children_) (*this)(c->gameObject(), now);
    }
  };
  Walk{activated, deactivated}(root, parentActive);
}

void World::applyActiveChanges(std::vector<GameObject*>& activated, std::vector<GameObject*>& deactivated) {
  // Routines of the entire group stop before the first onDeactivate(), so none of those callbacks
  // meets a routine of the group still running.
  for (GameObject* g : deactivated) {
    for (auto& c : g->components_) {
      if (c->routineCount_) routines_.stopAll(*c);
    }
  }
  for (GameObject* g : deactivated) {
    // Walked by index because a callback may add a component and so reallocate the vector.
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->activated_) deactivateComponent(*c);
    }
  }
  if (!activated.empty()) {
    std::vector<Component*> comps;
    for (GameObject* g : activated) {
      g->everActive_ = true;
      // Disabled components are collected as well: they still receive onCreate(), and
      // runActivation() holds back their onActivate().
      for (auto& c : g->components_)
        if (!c->isTransform_ && !c->destroyPending_) comps.push_back(c.get());
    }
    runActivation(comps);
  }
}

// Works in two passes over the sorted components: each onCreate() that is due comes before the
// first onActivate(), so onActivate() can rely on the others in the group having been created.
void World::runActivation(std::vector<Component*>& comps) {
  std::stable_sort(comps.begin(), comps.end(), [](const Component* a, const Component* b) {
    return a->order_ != b->order_ ? a->order_ < b->order_ : a->seq_ < b->seq_;
  });
  // Components may destroy or deactivate others from their callbacks: keep handles, not pointers.
  std::vector<Ref<Component>> refs(comps.begin(), comps.end());
  for (auto& r : refs) {
    Component* c = r.get();
    // Conditions are tested again for each component, as an earlier callback may have changed
    // them. created_ limits onCreate() to once in a lifetime, however often the object is toggled.
    if (!c || c->created_ || c->destroyPending_ || !c->owner_->activeInHierarchy_) continue;
    c->created_ = true;
    c->onCreate();
  }
  for (auto& r : refs) {
    Component* c = r.get();
    if (!c || !c->created_ || c->activated_ || !c->enabled_ || c->destroyPending_) continue;
    // If a callback switched the object off meanwhile, activation is left to the next time it is
    // switched on.
    if (!c->owner_->activeInHierarchy_) continue;
    activateComponent(*c);
  }
}

void World::activateComponent(Component& c) {
  // The flag is set before the callback, so a nested activation from inside onActivate() does not
  // activate the component again.
  c.activated_ = true;
  // startQueued_ prevents a second entry when a component is switched off and on before its first
  // frame; started_ prevents another first-frame call later on.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(&c);
  }
  c.onActivate();
}

void World::deactivateComponent(Component& c) {
  c.activated_ = false;
  c.onDeactivate();
}

// ---------------------------------------------------------------------------------------------
// destruction

void World::destroy(GameObject& obj) {
  if (obj.destroyPending_) return;
  std::vector<GameObject*> sub;
  collectSubtree(obj, sub);
  // The marks take effect at once: passes and look-ups skip these objects although they stay in
  // memory until flushDestroyed(). Calling destroy() again on a marked object does nothing.
  for (GameObject* g : sub) {
    g->destroyPending_ = true;
    for (auto& c : g->components_) c->destroyPending_ = true;
  }
  destroyQueue_.push_back(Ref<GameObject>(obj));
}

void World::destroyComponent(Component& c) {
  if (c.destroyPending_) return;
  // Unlike destroy() on an object, which leaves onDeactivate() to the flush, this deactivates the
  // component immediately; only onDestroy() and the freeing wait.
  if (c.activated_) deactivateComponent(c);
  c.destroyPending_ = true;
  componentDestroyQueue_.push_back(Ref<Component>(c));
}

void World::destroyTreeCallbacks(GameObject& root, std::vector<GameObject*>& dying) {
  // Deactivation calls first (as at any deactivation), then destruction calls.
  if (root.activeInHierarchy_ && !root.prototype_) {
    // Switching the root off sends the deactivation through the normal path, which covers the
    // subtree and stops its routines.
    root.activeSelf_ = false;
    onActiveChanged(root);
  }
  std::vector<GameObject*> sub;
  collectSubtree(root, sub);
  for (GameObject* g : sub) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      ++c->callEpoch_;
      if (c->routineCount_) routines_.stopAll(*c);
      // onDestroy() pairs with onCreate(): a component whose object was never active hears
      // neither.
      if (c->created_ && !c->isTransform_ && !g->prototype_) c->onDestroy();
    }
    dying.push_back(g);
  }
}

void World::flushDestroyed() {
  if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
  std::vector<GameObject*> dyingObjects;
  std::vector<Component*> dyingComponents;
  // Callbacks may destroy further objects or components, so the queues are drained until both stay
  // empty. Nothing is freed inside this loop, which keeps the collected raw pointers valid.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : objs) {
      GameObject* g = r.get();
      if (!g) continue;
      // A descendant queued on its own goes with its ancestor.
      bool ancestorDying = false;
      for (Transform* p = g->transform_->parent_; p; p = p->parent_)
        if (p->owner_->destroyPending_ && std::find(dyingObjects.begin(), dyingObjects.end(), p->owner_) != dyingObjects.end())
          ancestorDying = true;
      if (ancestorDying || std::find(dyingObjects.begin(), dyingObjects.end(), g) != dyingObjects.end()) continue;
      destroyTreeCallbacks(*g, dyingObjects);
    }
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& r : comps) {
      Component* c = r.get();
      if (!c) continue;
      if (c->owner_->destroyPending_) continue;  // goes with its object
      ++c->callEpoch_;
      if (c->routineCount_) routines_.stopAll(*c);
      if (c->created_ && !c->owner_->prototype_) c->onDestroy();
      dyingComponents.push_back(c);
    }
  }

  // The sets make each membership test below cheap, since every list and index is filtered against
  // them.
  std::unordered_set<const Component*> deadComps(dyingComponents.begin(), dyingComponents.end());
  std::unordered_set<const GameObject*> deadObjs(dyingObjects.begin(), dyingObjects.end());
  for (GameObject* g : dyingObjects)
    for (auto& c : g->components_) deadComps.insert(c.get());

  auto gone = [&](Component* c) { return deadComps.count(c) != 0; };
  // Raw pointers must leave the pass lists, the start queue and the indexes before the memory
  // goes, or the next frame would call into freed components.
  std::erase_if(frameList_, gone);
  std::erase_if(lateList_, gone);
  std::erase_if(physicsList_, gone);
  std::erase_if(startQueue_, gone);
  for (auto& [t, v] : typeIndex_) std::erase_if(v, gone);
  for (auto& [t, v] : tagIndex_) std::erase_if(v, [&](GameObject* g) { return deadObjs.count(g) != 0; });

  // Removed components leave their objects.
  for (Component* c : dyingComponents) {
    auto& v = c->owner_->components_;
    auto it = std::find_if(v.begin(), v.end(), [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    // Erasing the owning pointer frees the component here.
    if (it != v.end()) v.erase(it);
  }
  // Objects leave the hierarchy, then are freed.
  for (GameObject* g : dyingObjects) {
    Transform* t = g->transform_;
    // Only a surviving parent needs its child list corrected; a dying parent takes its list along.
    if (t->parent_ && !deadObjs.count(t->parent_->owner_)) std::erase(t->parent_->children_, t);
  }
  std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return deadObjs.count(o.get()) != 0; });
}

// ---------------------------------------------------------------------------------------------
// instantiate

void World::cloneTree(const GameObject& src, Transform* parent, std::unordered_map<const Object*, Object*>& map,
                      std::vector<Component*>& clones, GameObject*& outRoot) {
  // Passing false makes the copy of a prototype a live object, unless the parent is itself a
  // prototype.
  GameObject& g = newObject(src.name_, parent, false);
  // Set by the first call alone, so the recursive calls for children leave the top of the copy in
  // place.
  if (!outRoot) outRoot = &g;
  g.layer_ = src.layer_;
  // The caller must hold a Batch open: the object's switch, pose and components are filled in
  // after newObject(), and activation must not run before that.
  g.activeSelf_ = src.activeSelf_;
  if (src.tag_ != "Untagged") g.setTag(src.tag_);
  Transform& t = *g.transform_;
  // Written directly rather than through the three setters, so the subtree is marked once.
  t.localPosition_ = src.transform_->localPosition_;
  t.localRotation_ = src.transform_->localRotation_;
  t.localScale_ = src.transform_->localScale_;
  t.markDirty();
  // Original and copy are recorded as pairs, transforms and components included, for remapRefs()
  // to look up later.
  map[&src] = &g;
  map[src.transform_] = g.transform_;
  for (auto& c : src.components_) {
    if (c->isTransform_ || c->destroyPending_) continue;
    const TypeInfo* info = c->typeInfo();
    if (!info || !info->clone) {
      log::error("component " + c->typeName() + " on \"" + src.name_ + "\" cannot be copied; the copy goes without it");
      continue;
    }
    auto copy = info->clone(*c);
    Component* raw = copy.get();
    g.attach(std::move(copy));
    map[c.get()] = raw;
    clones.push_back(raw);
  }
  for (Transform* ch : src.transform_->children_) cloneTree(ch->gameObject(), g.transform_, map, clones, outRoot);
}

// Redirects references that point inside the copied tree to their copies, going into lists and
// structs. If a door refers to its own hinge and to a lamp elsewhere, the copied door gets the
// copied hinge and keeps the same lamp.
static void remapRefs(const TypeDesc& d, void* p, const std::unordered_map<const Object*, Object*>& map) {
  switch (d.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      Object* target = d.getRef(p);
      if (!target) return;
      auto it = map.find(target);
      if (it != map.end()) d.setRef(p, it->second);
      return;
    }
    case FieldKind::List: {
      size_t n = d.size(p);
      for (size_t i = 0; i < n; ++i)
        if (void* e = d.at(p, i)) remapRefs(*d.element, e, map);
      return;
    }
    case FieldKind::Struct:
      for (auto& f : d.fields) remapRefs(*f.type, f.access(p), map);
      return;
    default:
      return;
  }
}

GameObject& World::instantiate(const GameObject& original, Transform* parent) {
  GameObject* root = nullptr;
  {
    Batch batch(*this);
    std::unordered_map<const Object*, Object*> map;
    std::vector<Component*> clones;
    cloneTree(original, parent, map, clones, root);
    // Remapping waits until the whole tree is copied, since a component may refer to an object
    // that is cloned after it. The batch closes after this loop, so callbacks see the final
    // references.
    for (Component* c : clones) {
      const TypeInfo* info = c->typeInfo();
      if (!info) continue;
      for (const FieldDesc* f : info->allFields())
        remapRefs(*f->type, f->access(static_cast<void*>(c)), map);
    }
  }
  return *root;
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
  GameObject* root = nullptr;
  {
    // This outer batch keeps the inner instantiate() from activating anything, so onCreate()
    // already finds the object at the requested pose. Position and rotation are world values, also
    // under a parent.
    Batch batch(*this);
    root = &instantiate(original, parent);
    root->transform().setPositionAndRotation(position, rotation);
  }
  return *root;
}

// ---------------------------------------------------------------------------------------------
// look-ups

static bool findable(const GameObject* g) { return g->activeInHierarchy() && !g->destroyPending() && !g->isPrototype(); }

GameObject* World::findWithTag(std::string_view tag) const {
  auto it = tagIndex_.find(std::string(tag));
  if (it == tagIndex_.end()) return nullptr;
  // Objects waiting for destruction and inactive ones remain in the index, so each entry is
  // tested; the first that passes is the earliest created.
  for (GameObject* g : it->second)
    if (findable(g)) return g;
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto it = tagIndex_.find(std::string(tag));
  if (it == tagIndex_.end()) return out;
  for (GameObject* g : it->second)
    if (findable(g)) out.push_back(g);
  return out;
}

GameObject* World::find(std::string_view nameOrPath) const {
  auto slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    // A bare name matches at any depth and the earliest created object wins, whereas a path must
    // start at a root.
    for (auto& o : objects_)
      if (o->name_ == nameOrPath && findable(o.get())) return o.get();
    return nullptr;
  }
  std::string_view rootName = nameOrPath.substr(0, slash);
  std::string_view rest = nameOrPath.substr(slash + 1);
  for (auto& o : objects_) {
    // "UI/Menu/Play" looks for a root called "UI" and then for "Menu/Play" below it. If that
    // fails, the search goes on to the next root of the same name.
    if (o->transform_->parent_ || o->name_ != rootName || !findable(o.get())) continue;
    if (Transform* t = o->transform_->find(rest))
      if (findable(&t->gameObject())) return &t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> World::findAllNamed(std::string_view name) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->name_ == name && findable(o.get())) out.push_back(o.get());
  return out;
}

Component* World::findObjectOfType(std::string_view typeName, bool includeDisabled) const {
  const TypeInfo* t = TypeRegistry::instance().find(typeName);
  // A name missing from the registry gives null rather than falling back to a scan of all
  // components.
  if (!t) return nullptr;
  for (Component* c : componentsOfType(t->type))
    if (auto* found = acceptFound<Component>(c, includeDisabled, true)) return found;
  return nullptr;
}

std::vector<Component*> World::findObjectsOfType(std::string_view typeName, bool includeDisabled) const {
  std::vector<Component*> out;
  const TypeInfo* t = TypeRegistry::instance().find(typeName);
  if (!t) return out;
  for (Component* c : componentsOfType(t->type))
    if (auto* found = acceptFound<Component>(c, includeDisabled, true)) out.push_back(found);
  return out;
}

// Unlike the searches by name or tag, this includes inactive objects.
std::vector<GameObject*> World::allObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->prototype_ && !o->destroyPending_) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> World::rootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->prototype_ && !o->destroyPending_ && !o->transform_->parent_) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------------------------------------
// the frame

void World::runPass(std::vector<Component*>& list, bool& dirty, uint32_t hook) {
  // Sorting is left until a pass needs it, so adding many components costs one sort. If a callback
  // adds one out of order, the list is sorted at the next pass, not under the running loop.
  if (dirty) {
    std::stable_sort(list.begin(), list.end(), [](const Component* a, const Component* b) {
      return a->order_ != b->order_ ? a->order_ < b->order_ : a->seq_ < b->seq_;
    });
    dirty = false;
  }
  // Components added during the pass wait for the next frame.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // started_ holds back these calls until the first-frame pass has seen the component. As
    // physics comes earlier in step(), a new component's first onPhysicsStep() falls in a later
    // frame than its onFirstFrame().
    if (!c->activated_ || !c->started_ || c->destroyPending_) continue;
    switch (hook) {
      case kHookFrame: c->onFrame(); break;
      case kHookLateFrame: c->onLateFrame(); break;
      case kHookPhysicsStep: c->onPhysicsStep(); break;
      default: break;
    }
  }
}

void World::runFirstFramePass() {
  // Repeats until the queue stays empty, so components activated by an onFirstFrame() call get
  // theirs in this same frame.
  while (!startQueue_.empty()) {
    auto q = std::move(startQueue_);
    startQueue_.clear();
    std::stable_sort(q.begin(), q.end(), [](const Component* a, const Component* b) {
      return a->order_ != b->order_ ? a->order_ < b->order_ : a->seq_ < b->seq_;
    });
    std::vector<Ref<Component>> refs(q.begin(), q.end());
    for (auto& r : refs) {
      Component* c = r.get();
      if (!c) continue;
      // Cleared even if the component is skipped below; one that was switched off meanwhile can
      // then be queued again when it is reactivated.
      c->startQueued_ = false;
      if (c->started_ || !c->activated_ || c->destroyPending_) continue;
      // Set whether or not the hook is used, because runPass() requires it.
      c->started_ = true;
      if (c->hooks_ & kHookFirstFrame) c->onFirstFrame();
    }
  }
}

void World::step(double dt) {
  if (dt < 0) dt = 0;
  Time& t = time_;
  ++t.frame_;
  t.unscaledDeltaTime_ = dt;
  t.unscaledTime_ += dt;
  // At time scale 0.5 a frame of 0.016 s counts as 0.008 s of game time, while unscaled time
  // advances by the full 0.016 s.
  t.deltaTime_ = dt * t.timeScale_;
  t.time_ += t.deltaTime_;

  // Systems are walked by index throughout: one may be added while they run (the first tween of a
  // world, started from a trigger callback inside the physics step, adds the tween system).
  // 1. input
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->input(*this);

  // 2. physics steps (none at time scale 0); a long frame runs at most a few steps.
  t.fixedAccumulator_ += t.deltaTime_;
  int steps = 0;
  const int maxSteps = 8;
  // With a step of 0.02 s, a frame of 0.05 s runs two steps and carries about 0.01 s over. The
  // small tolerance keeps rounding from delaying a step that is exactly due.
  while (t.fixedAccumulator_ + 1e-9 >= t.fixedDeltaTime_) {
    t.fixedAccumulator_ -= t.fixedDeltaTime_;
    // After eight steps the rest is dropped instead of carried over, so one slow frame does not
    // burden the next. A frame of 0.5 s would need 25 steps; it runs 8, and fixedTime_ advances by
    // 0.16 s.
    if (steps++ >= maxSteps) {
      t.fixedAccumulator_ = 0;
      break;
    }
    t.inFixed_ = true;
    // Components run before the systems, so a system's physics step can take up what they have
    // just changed.
    runPass(physicsList_, physicsDirty_, kHookPhysicsStep);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->physicsStep(*this, static_cast<float>(t.fixedDeltaTime_));
    t.fixedTime_ += t.fixedDeltaTime_;
    t.inFixed_ = false;
  }

  // 3. first-frame calls, 4. per-frame calls
  runFirstFramePass();
  runPass(frameList_, frameDirty_, kHookFrame);
  // 5. routines, 6. delayed calls, 7. late per-frame calls
  routines_.resumeFramePass();
  calls_.runDue();
  runPass(lateList_, lateDirty_, kHookLateFrame);
  // 8.-11. engine systems
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->tweens(*this);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->animation(*this);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->audio(*this);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render(*this);
  // 12. end of frame
  routines_.resumeEndOfFramePass();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->endOfFrame(*this);
  // 13. deferred destruction, 14. a pending scene load
  flushDestroyed();
  if (!pendingScene_.empty()) {
    // The name is taken out before loading, so a loadScene() call made during the load is kept for
    // the end of the next frame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    doSceneLoad(name);
  }
}

void World::runFrames(int n, double dt) {
  for (int i = 0; i < n; ++i) step(dt);
}

void World::runFor(double seconds, double dt) {
  // Measured in unscaled time and whole frames: 0.05 s at 0.02 s per frame runs three. The small
  // margin prevents an extra frame through rounding. dt must be above zero, or time stands still
  // and the loop does not end.
  double end = time_.unscaledTime_ + seconds - 1e-9;
  while (time_.unscaledTime_ < end) step(dt);
}

// ---------------------------------------------------------------------------------------------
// scenes

void World::loadScene(std::string name) { pendingScene_ = std::move(name); }

void World::unloadScene() {
  for (auto& o : objects_) {
    // Children are skipped because they go with their root. destroy() only marks and queues, so
    // objects_ does not change under this loop.
    if (o->kept_ || o->destroyPending_ || o->transform_->parent_) continue;
    destroy(*o);
  }
  // Flushed at once rather than at the end of the frame, so the old objects are gone before the
  // systems are told and before a new scene is built.
  flushDestroyed();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneUnloaded(*this);
}

void World::doSceneLoad(const std::string& name) { loadSceneNow(name); }

bool World::loadSceneNow(const std::string& name) {
  // The old scene goes first and the name and load count change regardless of the outcome, so a
  // failed load does not bring the previous scene back.
  unloadScene();
  sceneName_ = name;
  ++sceneLoads_;
  if (!sceneSource_) {
    log::error("no scene source is set: cannot load scene \"" + name + "\"");
    return false;
  }
  bool ok;
  {
    // Objects are built inactive and activated together when this scope ends, which is before the
    // function returns.
    Batch batch(*this);
    ok = sceneSource_(*this, name);
  }
  return ok;
}

}  // namespace eng
