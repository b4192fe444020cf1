/*
 * Queues input changes as they are fed and turns them into per-frame state once a frame. The
 * feeding methods only append to queue_; beginFrame clears the last frame's edges, deltas and
 * events, passes the queued batch through the hook, then applies it in order. Readers see that
 * result until the next beginFrame, so an edge lasts one frame. Held keys, pointers still down and
 * the stick carry over, while pointer axes and scroll start again from zero.
 */
#include "engine/input/input_state.h"

#include <algorithm>

namespace eng {

void InputState::pointerDown(int id, Vec2 pos) { queue_.push_back({Queued::PDown, id, pos, {}}); }
void InputState::pointerMove(int id, Vec2 pos) { queue_.push_back({Queued::PMove, id, pos, {}}); }
void InputState::pointerUp(int id, Vec2 pos) { queue_.push_back({Queued::PUp, id, pos, {}}); }
void InputState::keyDown(std::string_view key) { queue_.push_back({Queued::KDown, 0, {}, std::string(key)}); }
void InputState::keyUp(std::string_view key) { queue_.push_back({Queued::KUp, 0, {}, std::string(key)}); }
void InputState::pressBack() {
  keyDown("Back");
  keyUp("Back");
}
void InputState::addPointerAxes(Vec2 d) { queue_.push_back({Queued::Axes, 0, d, {}}); }
void InputState::addScroll(Vec2 d) { queue_.push_back({Queued::Scroll, 0, d, {}}); }
void InputState::setMoveStick(Vec2 s) { queue_.push_back({Queued::Stick, 0, s, {}}); }

InputState::KeyState* InputState::findKey(std::string_view name) {
  for (auto& k : keys_)
    if (k.name == name) return &k;
  return nullptr;
}
const InputState::KeyState* InputState::findKey(std::string_view name) const {
  for (auto& k : keys_)
    if (k.name == name) return &k;
  return nullptr;
}
// Skips entries that already went up this frame, so a finger id used again gets a fresh entry
// beside the lifted one.
PointerState* InputState::findPointer(int id) {
  for (auto& p : pointers_)
    if (p.id == id && !p.wentUp) return &p;
  return nullptr;
}

void InputState::beginFrame() {
  ++frame_;
  events_.clear();
  axes_ = {};
  scroll_ = {};
  // Pointers that went up last frame are gone; the others start the frame without edges.
  std::erase_if(pointers_, [](const PointerState& p) { return p.wentUp; });
  for (auto& p : pointers_) {
    p.wentDown = false;
    p.delta = {};
  }
  for (auto& k : keys_) k.wentDown = k.wentUp = false;

  std::vector<Queued> q;
  // The swap empties queue_ before the hook runs, so input fed from inside the hook waits for the
  // next frame and cannot disturb the batch being applied.
  q.swap(queue_);
  if (hook_) hook_(q);
  for (auto& e : q) {
    switch (e.kind) {
      case Queued::PDown: {
        // A second down for a finger that is already down is taken as a lift and a new touch.
        if (PointerState* old = findPointer(e.id)) {
          // The lift is placed at the last known position with no movement. The entry stays listed
          // until the next beginFrame erases it, so readers still see the release.
          old->held = false;
          old->wentUp = true;
          events_.push_back({e.id, PointerPhase::Up, old->position, {}});
        }
        PointerState p;
        p.id = e.id;
        p.position = p.downPosition = e.v;
        p.held = p.wentDown = true;
        pointers_.push_back(p);
        events_.push_back({e.id, PointerPhase::Down, e.v, {}});
        break;
      }
      case Queued::PMove: {
        PointerState* p = findPointer(e.id);
        if (!p) break;  // motion of a pointer that is not down (mouse hover) is no pointer event
        Vec2 d = e.v - p->position;
        // Sums over the frame, while the event keeps its own step: x going 10, 15, 12 gives events
        // of +5 and -3 and a frame delta of +2.
        p->delta += d;
        p->position = e.v;
        events_.push_back({e.id, PointerPhase::Move, e.v, d});
        break;
      }
      case Queued::PUp: {
        PointerState* p = findPointer(e.id);
        if (!p) break;  // an up without a down (the window gained focus mid-press) is dropped
        Vec2 d = e.v - p->position;
        p->delta += d;
        p->position = e.v;
        p->held = false;
        p->wentUp = true;
        events_.push_back({e.id, PointerPhase::Up, e.v, d});
        break;
      }
      case Queued::KDown: {
        KeyState* k = findKey(e.key);
        if (!k) {
          keys_.push_back({e.key});
          // Taken after push_back, which may move the vector's storage.
          k = &keys_.back();
        }
        // Key repeat feeds further downs for a held key; only the first makes an edge.
        if (!k->held) k->wentDown = true;
        k->held = true;
        break;
      }
      case Queued::KUp: {
        KeyState* k = findKey(e.key);
        if (!k || !k->held) break;
        k->held = false;
        k->wentUp = true;
        break;
      }
      case Queued::Axes:
        axes_ += e.v;
        break;
      case Queued::Scroll:
        scroll_ += e.v;
        break;
      case Queued::Stick:
        // Assigned, not summed: the stick is a level, so several changes in one frame leave the
        // last.
        stick_ = e.v;
        break;
    }
  }
}

bool InputState::key(std::string_view name) const {
  const KeyState* k = findKey(name);
  return k && k->held;
}
bool InputState::keyWentDown(std::string_view name) const {
  const KeyState* k = findKey(name);
  return k && k->wentDown;
}
bool InputState::keyWentUp(std::string_view name) const {
  const KeyState* k = findKey(name);
  return k && k->wentUp;
}

std::vector<std::string> InputState::keysWentDown() const {
  std::vector<std::string> out;
  for (const KeyState& k : keys_)
    if (k.wentDown) out.push_back(k.name);
  return out;
}

const PointerState* InputState::pointer(int id) const {
  // Prefer the pointer that is still down when a finger id was reused within the frame.
  const PointerState* found = nullptr;
  // No early exit: new entries are appended, so the last match is the newest touch of that id.
  for (auto& p : pointers_)
    if (p.id == id) found = &p;
  return found;
}

bool InputState::anyPointerWentDown() const {
  return std::any_of(pointers_.begin(), pointers_.end(), [](const PointerState& p) { return p.wentDown; });
}

float InputState::axis(std::string_view name) const {
  if (name == "PointerX") return axes_.x;
  if (name == "PointerY") return axes_.y;
  if (name == "Scroll") return scroll_.y;
  // Opposite keys cancel to 0. The clamp covers stick and key together: stick 0.5 plus a held
  // forward key is 1.5, read as 1.
  auto keys = [&](KeyAction plus, KeyAction minus) {
    return (bindings_.held(*this, plus) ? 1.0f : 0.0f) - (bindings_.held(*this, minus) ? 1.0f : 0.0f);
  };
  if (name == "Horizontal") return std::clamp(stick_.x + keys(KeyAction::Right, KeyAction::Left), -1.0f, 1.0f);
  if (name == "Vertical") return std::clamp(stick_.y + keys(KeyAction::Forward, KeyAction::Backward), -1.0f, 1.0f);
  return 0.0f;
}

void InputState::setOverUi(int id, bool over) {
  for (auto& p : pointers_)
    if (p.id == id) p.overUi = over;
}

}  // namespace eng
