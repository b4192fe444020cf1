#pragma once
// Timed routines on C++20 coroutines.
//
//   eng::Routine Door::Swing() {
//     co_await eng::wait(0.5f);          // scaled seconds; 0 means the next frame
//     co_await eng::nextFrame();
//     co_await eng::endOfFrame();        // later in this same frame, after rendering
//     co_await eng::until([this] { return open_; });
//     co_await download;                 // an AsyncOperation
//     co_await Other();                  // a nested routine, run to its end
//   }
//   startRoutine(Swing());
//
// A routine starts at once and runs to its first wait inside startRoutine. It belongs to a
// component; it stops when that component's object is deactivated or destroyed (it is not
// restarted on reactivation), and with stopRoutine / stopAllRoutines. A routine never resumes twice
// in one frame. Scaled waits stand still at time scale 0.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace eng {

enum class WaitKind : uint8_t { None, Seconds, Realtime, NextFrame, EndOfFrame, Until, Async, Child };

// Something that finishes later on the main thread (downloads, service calls).
class AsyncOperation {
 public:
  AsyncOperation() : state_(std::make_shared<State>()) {}
  bool done() const { return state_->done; }
  void complete() { state_->done = true; }
  // Shares the same completion state.
  AsyncOperation(const AsyncOperation&) = default;
  AsyncOperation& operator=(const AsyncOperation&) = default;

 private:
  struct State {
    bool done = false;
  };
  std::shared_ptr<State> state_;
};

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
  std::function<bool()> predicate;
  void* child = nullptr;  // a nested routine's frame, handed to the manager
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

  // co_await of a routine inside a routine: the inner one runs as a child with the same owner.
  struct ChildAwaiter {
    Routine* child;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent) noexcept {
      parent.promise().wait = RoutineWait{WaitKind::Child, 0, {}, child->release().address()};
    }
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{this}; }
  ChildAwaiter operator co_await() & { return ChildAwaiter{this}; }

 private:
  Handle h_;
};

// Identifies a started routine for stopRoutine.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

inline WaitAwaiter wait(float seconds) { return WaitAwaiter{{WaitKind::Seconds, seconds, {}}}; }
inline WaitAwaiter waitRealtime(float seconds) { return WaitAwaiter{{WaitKind::Realtime, seconds, {}}}; }
inline WaitAwaiter nextFrame() { return WaitAwaiter{{WaitKind::NextFrame, 0, {}}}; }
inline WaitAwaiter endOfFrame() { return WaitAwaiter{{WaitKind::EndOfFrame, 0, {}}}; }
inline WaitAwaiter until(std::function<bool()> pred) { return WaitAwaiter{{WaitKind::Until, 0, std::move(pred)}}; }
inline WaitAwaiter operator co_await(AsyncOperation op) {
  return WaitAwaiter{{WaitKind::Async, 0, [op] { return op.done(); }}};
}

}  // namespace eng
