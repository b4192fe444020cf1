#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

namespace {
// A hair of tolerance: frame times summed in binary fractions land just short of round delays.
constexpr double kTimeTolerance = 1e-7;
}  // namespace

bool CallScheduler::live(const Entry& e) const {
  if (!e.method && !e.fn) return false;  // cancelled by name
  if (e.fn && !fns_[e.fn - 1]) return false;
  if (!HandleTable::resolve(e.owner)) return false;
  return e.target->callEpoch_ == e.epoch;
}

void CallScheduler::push(double due, const Entry& e) {
  Key k = e;
  k.due = due;
  k.seq = ++seq_;
  heapPush(k);
}

static inline bool earlier(double ad, uint64_t as, double bd, uint64_t bs) {
  return ad != bd ? ad < bd : as < bs;
}

void CallScheduler::heapPush(Key k) {
  size_t i = heap_.size();
  heap_.push_back(k);
  while (i > 0) {
    size_t parent = (i - 1) / 4;
    if (!earlier(k.due, k.seq, heap_[parent].due, heap_[parent].seq)) break;
    heap_[i] = heap_[parent];
    i = parent;
  }
  heap_[i] = k;
}

CallScheduler::Key CallScheduler::heapPop() {
  Key top = heap_.front();
  Key last = heap_.back();
  heap_.pop_back();
  const size_t n = heap_.size();
  if (n == 0) return top;
  size_t i = 0;
  for (;;) {
    size_t first = 4 * i + 1;
    if (first >= n) break;
    size_t best = first;
    size_t end = std::min(first + 4, n);
    for (size_t c = first + 1; c < end; ++c)
      if (earlier(heap_[c].due, heap_[c].seq, heap_[best].due, heap_[best].seq)) best = c;
    if (!earlier(heap_[best].due, heap_[best].seq, last.due, last.seq)) break;
    heap_[i] = heap_[best];
    i = best;
  }
  heap_[i] = last;
  return top;
}

bool CallScheduler::schedule(Component& c, std::string_view method, float delay) {
  const TypeInfo* t = c.typeInfo();
  const MethodDesc* m = t ? t->findMethod(method) : nullptr;
  auto where = [&] { return c.typeName() + (c.attached() ? " on \"" + c.gameObject().name() + "\"" : std::string()); };
  if (!m) {
    log::error("cannot call \"" + std::string(method) + "\" later: " + where() + " has no such method");
    return false;
  }
  if (m->arg != ArgKind::None) {
    log::error("cannot call \"" + std::string(method) + "\" later: it takes " + toText(m->arg) + " (" + where() + ")");
    return false;
  }
  if (delay < 0) delay = 0;
  push(world_.time().timePrecise() + delay,
       Entry{0, 0, c.handle(), &c, m, static_cast<uint32_t>(world_.time().frameCount()), c.callEpoch_, 0});
  return true;
}

void CallScheduler::schedule(Component& c, float delay, std::function<void()> fn) {
  if (delay < 0) delay = 0;
  uint32_t slot;
  if (!freeFns_.empty()) {
    slot = freeFns_.back();
    freeFns_.pop_back();
    fns_[slot - 1] = std::move(fn);
  } else {
    fns_.push_back(std::move(fn));
    slot = static_cast<uint32_t>(fns_.size());
  }
  push(world_.time().timePrecise() + delay,
       Entry{0, 0, c.handle(), &c, nullptr, static_cast<uint32_t>(world_.time().frameCount()), c.callEpoch_, slot});
}

void CallScheduler::cancelAll(Component& c) { ++c.callEpoch_; }

void CallScheduler::cancel(Component& c, std::string_view method) {
  for (auto& e : heap_) {
    if (e.target == &c && e.owner == c.handle() && e.method && e.method->name == method) e.method = nullptr;
  }
}

bool CallScheduler::pending(const Component& c, std::string_view method) const {
  for (auto& e : heap_) {
    if (e.target == &c && e.method && e.method->name == method && live(e)) return true;
  }
  return false;
}

bool CallScheduler::pending(const Component& c) const {
  for (auto& e : heap_) {
    if (e.target == &c && live(e)) return true;
  }
  return false;
}

void CallScheduler::runDue() {
  const double now = world_.time().timePrecise();
  const uint32_t frame = static_cast<uint32_t>(world_.time().frameCount());
  std::vector<Key> notYet;
  while (!heap_.empty() && heap_.front().due <= now + kTimeTolerance) {
    Key e = heapPop();
    // Never in the frame it was scheduled: a zero delay means the next frame.
    if (e.frame == frame) {
      notYet.push_back(e);
      continue;
    }
    if (e.fn) {
      std::function<void()> fn = std::move(fns_[e.fn - 1]);
      fns_[e.fn - 1] = nullptr;
      freeFns_.push_back(e.fn);
      if (fn && HandleTable::resolve(e.owner) && e.target->callEpoch_ == e.epoch) fn();
      continue;
    }
    if (!live(e)) continue;
    static const Value none;
    e.method->invoke(*e.target, none);
  }
  for (auto& k : notYet) heapPush(k);
}

void CallScheduler::clear() {
  heap_.clear();
  fns_.clear();
  freeFns_.clear();
}

}  // namespace eng
