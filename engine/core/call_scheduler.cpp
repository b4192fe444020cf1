/*
 * Keeps delayed calls for components and runs them once game time reaches their due time.
 * Scheduling stamps an entry with a due time and a sequence number and puts it in a ring of time
 * buckets, or in a heap when it lies past the ring's reach. runDue collects what is due, refills
 * the ring from the heap, sorts the batch and hands it to fire. Cancelling removes nothing: it
 * makes entries fail the checks in fire, so they stay stored until their time comes or clear runs.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

namespace {
// A hair of tolerance: frame times summed in binary fractions land just short of round delays.
constexpr double kTimeTolerance = 1e-7;

inline bool earlier(double ad, uint64_t as, double bd, uint64_t bs) { return ad != bd ? ad < bd : as < bs; }
}  // namespace

// The owner handle must resolve before target is touched, because target is a raw pointer that
// dangles once the component is destroyed. An epoch mismatch means cancelAll ran after the call
// was scheduled.
bool CallScheduler::live(const Entry& e) const {
  if (!e.method && !e.fn) return false;  // cancelled by name
  if (e.fn && !fns_[e.fn - 1]) return false;
  if (!HandleTable::resolve(e.owner)) return false;
  return e.target->callEpoch_ == e.epoch;
}

int64_t CallScheduler::bucketOf(double t) const { return static_cast<int64_t>(std::floor(t / kBucketWidth)); }

void CallScheduler::push(double due, const Entry& e) {
  Key k = e;
  k.due = due;
  k.seq = ++seq_;
  insert(k);
}

void CallScheduler::insert(const Key& k) {
  if (!started_) {
    started_ = true;
    wheel_.resize(kWheelSize);
    cursor_ = bucketOf(world_.time().timePrecise());
  }
  // A due time behind the cursor goes into the cursor's bucket, because runDue no longer visits
  // the older ones. Calls put back by fire rely on this.
  int64_t b = std::max(bucketOf(k.due), cursor_);
  // Only kWheelSize buckets from the cursor on have a slot of their own; a later one would share a
  // slot with an earlier one.
  if (b - cursor_ >= kWheelSize) {
    farPush(k);
  } else {
    wheel_[static_cast<size_t>(b % kWheelSize)].push_back(k);
  }
  ++count_;
}

// Sifts up a four-way min-heap: the parent of index 9 is (9 - 1) / 4 = 2, whose children are 9 to
// 12. Parents move down into the hole and k is written once at the end.
void CallScheduler::farPush(const Key& k) {
  size_t i = far_.size();
  far_.push_back(k);
  while (i > 0) {
    size_t parent = (i - 1) / 4;
    if (!earlier(k.due, k.seq, far_[parent].due, far_[parent].seq)) break;
    far_[i] = far_[parent];
    i = parent;
  }
  far_[i] = k;
}

// far_ must not be empty. The last element refills the hole at the root, sinking while a child is
// earlier.
CallScheduler::Key CallScheduler::farPop() {
  Key top = far_.front();
  Key last = far_.back();
  far_.pop_back();
  const size_t n = far_.size();
  if (n == 0) return top;
  size_t i = 0;
  for (;;) {
    size_t first = 4 * i + 1;
    if (first >= n) break;
    size_t best = first;
    size_t end = std::min(first + 4, n);
    for (size_t c = first + 1; c < end; ++c)
      if (earlier(far_[c].due, far_[c].seq, far_[best].due, far_[best].seq)) best = c;
    if (!earlier(far_[best].due, far_[best].seq, last.due, last.seq)) break;
    far_[i] = far_[best];
    i = best;
  }
  far_[i] = last;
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
  // fire passes an empty Value, so only methods without an argument can be delayed.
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
  // Slots are the index plus one, so that 0 in an entry means it carries no closure.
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

template <class F>
void CallScheduler::forEachPending(F&& f) const {
  for (auto& bucket : wheel_)
    for (auto& e : bucket) f(e);
  for (auto& e : far_) f(e);
  // While fire runs, the calls it has not reached yet still count as pending, so a callback can
  // find or cancel them.
  for (size_t i = firingNext_; i < firing_.size(); ++i) f(firing_[i]);
}

// Entries remember the epoch they were scheduled under, so one increment invalidates them all,
// closures included, without a search.
void CallScheduler::cancelAll(Component& c) { ++c.callEpoch_; }

void CallScheduler::cancel(Component& c, std::string_view method) {
  forEachPending([&](const Key& ck) {
    Key& e = const_cast<Key&>(ck);
    if (e.target == &c && e.owner == c.handle() && e.method && e.method->name == method) e.method = nullptr;
  });
}

bool CallScheduler::pending(const Component& c, std::string_view method) const {
  bool found = false;
  forEachPending([&](const Key& e) {
    if (!found && e.target == &c && e.method && e.method->name == method && live(e)) found = true;
  });
  return found;
}

bool CallScheduler::pending(const Component& c) const {
  bool found = false;
  forEachPending([&](const Key& e) {
    if (!found && e.target == &c && live(e)) found = true;
  });
  return found;
}

void CallScheduler::runDue() {
  if (count_ == 0) return;
  const double now = world_.time().timePrecise() + kTimeTolerance;
  const int64_t current = bucketOf(now);
  std::vector<Key> ready;
  if (current - cursor_ >= kWheelSize) {
    // A frame longer than the wheel: look at everything.
    std::vector<Key> all;
    for (auto& bucket : wheel_) {
      all.insert(all.end(), bucket.begin(), bucket.end());
      bucket.clear();
    }
    all.insert(all.end(), far_.begin(), far_.end());
    far_.clear();
    count_ = 0;
    cursor_ = current;
    for (auto& e : all) {
      if (e.due <= now) {
        ready.push_back(e);
      } else {
        insert(e);
      }
    }
  } else {
    for (int64_t b = cursor_; b <= current; ++b) {
      auto& bucket = wheel_[static_cast<size_t>(b % kWheelSize)];
      if (bucket.empty()) continue;
      // Everything in a bucket before the current one is already due; only the current bucket has
      // to be split by time.
      if (b < current) {
        ready.insert(ready.end(), bucket.begin(), bucket.end());
        bucket.clear();
      } else {
        auto keep = std::stable_partition(bucket.begin(), bucket.end(), [&](const Key& e) { return e.due > now; });
        ready.insert(ready.end(), keep, bucket.end());
        bucket.erase(keep, bucket.end());
      }
    }
    count_ -= ready.size();
    cursor_ = current;
    // Calls from beyond the horizon that now fall within it move into the wheel.
    while (!far_.empty() && bucketOf(far_.front().due) - cursor_ < kWheelSize) {
      Key k = farPop();
      // insert counts the entry again, so the move has to take it out of count_ first.
      --count_;
      insert(k);
    }
  }
  if (ready.empty()) return;
  std::sort(ready.begin(), ready.end(), [](const Key& a, const Key& b) { return earlier(a.due, a.seq, b.due, b.seq); });
  fire(ready);
}

void CallScheduler::fire(std::vector<Key>& ready) {
  const uint32_t frame = static_cast<uint32_t>(world_.time().frameCount());
  firing_ = std::move(ready);
  firingNext_ = 0;
  static const Value none;
  while (firingNext_ < firing_.size()) {
    // A copy, because the called code may run clear() and empty firing_.
    Key e = firing_[firingNext_++];
    // Never in the frame it was scheduled: a zero delay means the next frame.
    if (e.frame == frame) {
      insert(e);
      continue;
    }
    if (e.fn) {
      // The closure is moved out and its slot freed before the call, since it may schedule another
      // closure, which can reuse the slot or reallocate fns_.
      std::function<void()> fn = std::move(fns_[e.fn - 1]);
      fns_[e.fn - 1] = nullptr;
      freeFns_.push_back(e.fn);
      if (fn && HandleTable::resolve(e.owner) && e.target->callEpoch_ == e.epoch) fn();
      continue;
    }
    if (!live(e)) continue;
    e.method->invoke(*e.target, none);
  }
  firing_.clear();
  firingNext_ = 0;
}

void CallScheduler::clear() {
  wheel_.clear();
  far_.clear();
  firing_.clear();
  firingNext_ = 0;
  // Makes the next insert size the wheel again and restart the cursor at the current time.
  started_ = false;
  count_ = 0;
  fns_.clear();
  freeFns_.clear();
}

}  // namespace eng
