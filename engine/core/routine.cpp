/*
 * Runs coroutines on behalf of components and resumes them from two passes, one for the frame and
 * one for its end. A routine takes its first step inside start; after each step, afterSuspend
 * moves the wait left in the promise into the entry, where the passes test it. Stopping a routine
 * only marks its entry dead, and compact removes dead entries once a pass is over, so indexes stay
 * valid while routines start and stop one another.
 */
#include "engine/core/routine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

namespace {
// Frame times summed in binary fractions land just short of round waits.
constexpr double kTimeTolerance = 1e-7;
}  // namespace

// Rethrows to learn the exception's type, then swallows it. The coroutine goes on to its final
// suspend point, so a failed routine is cleaned up like a finished one and a waiting parent
// continues.
void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    log::error(std::string("a routine ended with an error: ") + e.what());
  } catch (...) {
    log::error("a routine ended with an unknown error");
  }
}

RoutineManager::~RoutineManager() { clear(); }

void RoutineManager::clear() {
  for (auto& e : entries_) {
    if (e->h) e->h.destroy();
    e->h = {};
    e->dead = true;
  }
  entries_.clear();
  byId_.clear();
}

RoutineManager::Entry* RoutineManager::find(uint64_t id) {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}
const RoutineManager::Entry* RoutineManager::find(uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

bool RoutineManager::running(RoutineHandle h) const {
  const Entry* e = find(h.id);
  return e && !e->dead;
}

RoutineHandle RoutineManager::start(Component& owner, Routine r) {
  if (!r) return {};
  if (!owner.attached() || !owner.gameObject().activeInHierarchy() || owner.gameObject().isPrototype()) {
    log::error("a routine cannot start on " + owner.typeName() + " of \"" +
               (owner.attached() ? owner.gameObject().name() : std::string("?")) + "\": the object is inactive");
    return {};
  }
  return startHandle(owner, r.release(), 0);
}

// The entry is registered before the first step runs, because that step may itself start or stop
// routines. Setting lastFrame keeps the frame pass from advancing the routine again in the same
// frame. The returned handle may already belong to a finished routine.
RoutineHandle RoutineManager::startHandle(Component& owner, Routine::Handle h, uint64_t parent) {
  auto e = std::make_unique<Entry>();
  e->id = ++nextId_;
  e->h = h;
  e->owner = owner.handle();
  e->ownerPtr = &owner;
  e->parent = parent;
  e->lastFrame = world_.time().frameCount();
  Entry& ref = *e;
  byId_[ref.id] = &ref;
  entries_.push_back(std::move(e));
  ++owner.routineCount_;
  RoutineHandle handle{ref.id};
  resume(ref);
  return handle;
}

void RoutineManager::resume(Entry& e) {
  e.running = true;
  e.h.resume();
  e.running = false;
  // The routine was stopped during its own step. kill left the frame alone because a coroutine may
  // only be destroyed while suspended, so it is destroyed here.
  if (e.dead) {
    if (e.h) e.h.destroy();
    e.h = {};
    return;
  }
  if (e.h.done()) {
    kill(e);
    return;
  }
  afterSuspend(e);
}

void RoutineManager::afterSuspend(Entry& e) {
  RoutineWait& w = e.h.promise().wait;
  e.wait.kind = w.kind;
  e.wait.predicate = std::move(w.predicate);
  switch (w.kind) {
    // Negative waits count as zero: at time 2.0, a wait of 0.5 is due at 2.5 and a wait of -1 at
    // 2.0.
    case WaitKind::Seconds: e.due = world_.time().timePrecise() + (w.seconds > 0 ? w.seconds : 0); break;
    case WaitKind::Realtime: e.due = world_.time().unscaledTimePrecise() + (w.seconds > 0 ? w.seconds : 0); break;
    case WaitKind::Child: {
      auto child = Routine::Handle::from_address(w.child);
      w.child = nullptr;
      Component* owner = static_cast<Component*>(HandleTable::resolve(e.owner));
      // The child has no entry yet, so nothing else would destroy its frame.
      if (!owner) {
        child.destroy();
        kill(e);
        return;
      }
      RoutineHandle ch = startHandle(*owner, child, e.id);
      e.waitingOn = ch.id;
      break;
    }
    default: break;
  }
}

// Marking the entry dead first makes repeated calls harmless. Stopping spreads down to the child
// being waited on, never up: a parent whose child is stopped simply resumes in a later frame pass.
void RoutineManager::kill(Entry& e) {
  if (e.dead) return;
  e.dead = true;
  if (Object* o = HandleTable::resolve(e.owner)) {
    // ownerPtr is dereferenced only once the handle resolves to that same object, since the
    // component may be gone by now.
    if (e.ownerPtr == o && e.ownerPtr->routineCount_ > 0) --e.ownerPtr->routineCount_;
  }
  // A nested routine is part of its parent: it stops with it.
  if (e.waitingOn) {
    if (Entry* c = find(e.waitingOn)) kill(*c);
  }
  if (!e.running && e.h) {
    e.h.destroy();
    e.h = {};
  }
}

void RoutineManager::stop(RoutineHandle h) {
  if (Entry* e = find(h.id)) kill(*e);
}

void RoutineManager::stopAll(Component& owner) {
  if (owner.routineCount_ == 0) return;
  for (auto& e : entries_) {
    // The handle is compared as well as the address, because a new component can occupy the memory
    // of a destroyed one.
    if (!e->dead && e->ownerPtr == &owner && e->owner == owner.handle()) kill(*e);
  }
}

void RoutineManager::resumeFramePass() {
  inPass_ = true;
  const uint64_t frame = world_.time().frameCount();
  const double now = world_.time().timePrecise();
  const double unscaledNow = world_.time().unscaledTimePrecise();
  // Routines started during the pass land beyond n and wait for a later one. Indexing is needed
  // because those additions can reallocate entries_.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead || e.running || e.lastFrame == frame) continue;
    bool ready = false;
    switch (e.wait.kind) {
      case WaitKind::Seconds: ready = now + kTimeTolerance >= e.due; break;
      case WaitKind::Realtime: ready = unscaledNow + kTimeTolerance >= e.due; break;
      case WaitKind::NextFrame:
      case WaitKind::None: ready = true; break;
      case WaitKind::Until:
      case WaitKind::Async: ready = !e.wait.predicate || e.wait.predicate(); break;
      case WaitKind::Child: {
        const Entry* c = find(e.waitingOn);
        // A child sits after its parent in entries_, so one that finishes in frame 10's pass lets
        // the parent continue in frame 11.
        ready = !c || c->dead;
        break;
      }
      case WaitKind::EndOfFrame: break;
    }
    if (e.dead) continue;  // a predicate may stop routines
    if (!ready) continue;
    e.lastFrame = frame;
    e.waitingOn = 0;
    resume(e);
  }
  inPass_ = false;
  compact();
}

void RoutineManager::resumeEndOfFramePass() {
  inPass_ = true;
  const size_t n = entries_.size();
  const uint64_t frame = world_.time().frameCount();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    // lastFrame is not tested here, so a routine that began this wait during the frame pass still
    // resumes in the same frame.
    if (e.dead || e.running || e.wait.kind != WaitKind::EndOfFrame) continue;
    e.lastFrame = frame;
    resume(e);
  }
  inPass_ = false;
  compact();
}

void RoutineManager::compact() {
  if (inPass_) return;
  bool any = false;
  for (auto& e : entries_)
    if (e->dead && !e->running) {
      any = true;
      break;
    }
  if (!any) return;
  // Ids are dropped from the map first, while the entries holding them still exist.
  for (auto& e : entries_)
    if (e->dead && !e->running) byId_.erase(e->id);
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead && !e->running; });
}

}  // namespace eng
