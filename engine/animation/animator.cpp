/*
 * Moves an object through the states of a shared, read-only state machine and fires the events
 * placed along each state's clip. Parameters are kept as floats in values_, at the index they have
 * in the machine; the setters write them and conditionsHold reads them. An advance takes at most
 * one transition, moves the clock and hands the stretch it covered to fireEvents, which ends in
 * component methods or a field write. Events run component code that may change this very
 * animator, so its state is checked again after each one.
 */
#include "engine/animation/animator.h"

#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

GLOOM_COMPONENT(Animator, Component);

namespace {
const char* typeText(AnimParamType t) {
  switch (t) {
    case AnimParamType::Int: return "int";
    case AnimParamType::Float: return "float";
    case AnimParamType::Bool: return "bool";
    case AnimParamType::Trigger: return "trigger";
  }
  return "?";
}
const std::string kNoState;
}  // namespace

void Animator::onCreate() {
  // A copied animator already shares its source's machine through ctrl_, and one may have been set
  // from code; the name is looked up only when there is none.
  if (!ctrl_ && !controller.empty()) setController(controller);
}

void Animator::onActivate() {
  if (!registered_) {
    world().getOrAddSystem<AnimationSystem>().add(*this);
    registered_ = true;
  }
}

// When the name gives no machine, the error is logged and the null is still passed on: the old
// machine is dropped, values_ is emptied and state_ becomes -1, so advance returns at once.
void Animator::setController(const std::string& name) {
  auto c = StateMachineLibrary::instance().get(name);
  if (!c) {
    log::error("Animator on \"" + (attached() ? gameObject().name() : std::string("?")) + "\": no usable controller \"" +
               name + "\"");
  }
  controller = name;
  setController(std::move(c));
}

// ctrl_ must be replaced first, because resetParameters fills values_ from it, one entry per
// parameter in the same order. With a null machine state_ stays at -1, which other methods test
// before they index the states.
void Animator::setController(std::shared_ptr<const StateMachine> c) {
  ctrl_ = std::move(c);
  resetParameters();
  state_ = -1;
  if (ctrl_) enter(ctrl_->defaultState);
}

void AnimatorRun::resetParameters() {
  values_.clear();
  if (!ctrl_) return;
  for (auto& p : ctrl_->parameters) values_.push_back(p.type == AnimParamType::Trigger ? 0.0f : p.defaultValue);
}

void AnimatorRun::enter(int state) {
  state_ = state;
  time_ = 0;
  pos_ = 0;
  loops_ = 0;
  fresh_ = true;
}

int Animator::param(std::string_view name, AnimParamType want, const char* what) const {
  std::string obj = attached() ? gameObject().name() : std::string("?");
  if (!ctrl_) {
    log::warning("Animator on \"" + obj + "\": " + what + " \"" + std::string(name) + "\" without a controller");
    return -1;
  }
  int i = ctrl_->findParam(name);
  if (i < 0) {
    log::warning("Animator on \"" + obj + "\": no parameter \"" + std::string(name) + "\" in controller \"" +
                 ctrl_->name + "\"");
    return -1;
  }
  if (ctrl_->parameters[i].type != want) {
    log::warning("Animator on \"" + obj + "\": parameter \"" + std::string(name) + "\" is a " +
                 typeText(ctrl_->parameters[i].type) + ", not a " + typeText(want));
    return -1;
  }
  return i;
}

void Animator::setInt(std::string_view n, int v) {
  if (int i = param(n, AnimParamType::Int, "setInt"); i >= 0) values_[i] = static_cast<float>(v);
}
void Animator::setFloat(std::string_view n, float v) {
  if (int i = param(n, AnimParamType::Float, "setFloat"); i >= 0) values_[i] = v;
}
void Animator::setBool(std::string_view n, bool v) {
  if (int i = param(n, AnimParamType::Bool, "setBool"); i >= 0) values_[i] = v ? 1.0f : 0.0f;
}
void Animator::trigger(std::string_view n) {
  if (int i = param(n, AnimParamType::Trigger, "trigger"); i >= 0) values_[i] = 1;
}
void Animator::clearTrigger(std::string_view n) {
  if (int i = param(n, AnimParamType::Trigger, "clearTrigger"); i >= 0) values_[i] = 0;
}
int Animator::getInt(std::string_view n) const {
  int i = param(n, AnimParamType::Int, "getInt");
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
float Animator::getFloat(std::string_view n) const {
  int i = param(n, AnimParamType::Float, "getFloat");
  return i >= 0 ? values_[i] : 0.0f;
}
bool Animator::getBool(std::string_view n) const {
  int i = ctrl_ ? ctrl_->findParam(n) : -1;
  // Triggers read as bools too: "is it still set".
  if (i >= 0 && ctrl_->parameters[i].type == AnimParamType::Trigger) return values_[i] != 0;
  i = param(n, AnimParamType::Bool, "getBool");
  return i >= 0 && values_[i] != 0;
}
bool Animator::hasParameter(std::string_view n) const { return ctrl_ && ctrl_->findParam(n) >= 0; }

bool Animator::play(std::string_view name) {
  int s = ctrl_ ? ctrl_->findState(name) : -1;
  if (s < 0) {
    log::warning("Animator on \"" + (attached() ? gameObject().name() : std::string("?")) + "\": no state \"" +
                 std::string(name) + "\"");
    return false;
  }
  enter(s);
  return true;
}

const std::string& Animator::currentState() const {
  return ctrl_ && state_ >= 0 ? ctrl_->states[state_].name : kNoState;
}

float Animator::progress() const {
  if (!ctrl_ || state_ < 0) return 0;
  return static_cast<float>(time_ / ctrl_->states[state_].length);
}

// The exit time and all conditions must hold together. Exit time counts in state lengths: in a
// looping state of 2 s with the clock at 5 s, n is 2.5, so exitTime 0.5 is compared with the
// remaining 0.5 and passes, while exitTime 3 is compared with 2.5 and waits until 6 s.
bool Animator::conditionsHold(const AnimTransition& t) const {
  if (t.exitTime >= 0) {
    const AnimState& s = ctrl_->states[state_];
    double n = time_ / s.length;
    // In a looping state an exit time below 1 is checked within each loop.
    if (s.loop && t.exitTime < 1.0f) n = n - std::floor(n);
    if (n < t.exitTime) return false;
  }
  for (const AnimCondition& c : t.conditions) {
    float v = values_[c.param];
    switch (c.op) {
      case AnimOp::Equal: if (!(v == c.value)) return false; break;
      case AnimOp::NotEqual: if (!(v != c.value)) return false; break;
      case AnimOp::Greater: if (!(v > c.value)) return false; break;
      case AnimOp::Less: if (!(v < c.value)) return false; break;
      case AnimOp::TriggerSet: if (v == 0) return false; break;
    }
  }
  return true;
}

namespace {
// Writes a value to a bool, int, float or string field; false when the kinds do not fit.
bool writeField(const FieldDesc& f, void* addr, const Value& v) {
  switch (f.type->kind) {
    case FieldKind::Bool:
      if (auto* b = std::get_if<bool>(&v)) return *static_cast<bool*>(addr) = *b, true;
      return false;
    case FieldKind::Int:
      if (auto* i = std::get_if<int>(&v)) return *static_cast<int*>(addr) = *i, true;
      return false;
    case FieldKind::Float:
      if (auto* x = std::get_if<float>(&v)) return *static_cast<float*>(addr) = *x, true;
      // The parser stores an event value written as 2 as an int, so a float field has to accept it
      // too. The reverse does not fit: 2.0 is stored as a float and an int field refuses it.
      if (auto* i = std::get_if<int>(&v)) return *static_cast<float*>(addr) = static_cast<float>(*i), true;
      return false;
    case FieldKind::String:
      if (auto* str = std::get_if<std::string>(&v)) return *static_cast<std::string*>(addr) = *str, true;
      return false;
    default:
      return false;
  }
}
}  // namespace

void Animator::writeEvent(const AnimState& s, const AnimEvent& e) {
  std::string where = "Animator on \"" + gameObject().name() + "\": the event of state \"" + s.name + "\" at " +
                      toText(e.time) + " s sets \"" + e.component + "." + e.field + "\"";
  const TypeInfo* want = TypeRegistry::instance().find(e.component);
  if (!want) {
    log::error(where + ", but there is no component type \"" + e.component + "\"");
    return;
  }
  for (auto& c : gameObject().components()) {
    const TypeInfo* ti = c->typeInfo();
    if (c->destroyPending() || !ti || !ti->isA(want)) continue;
    for (const FieldDesc* f : ti->allFields()) {
      if (f->name != e.field) continue;
      if (!writeField(*f, f->access(c.get()), e.arg))
        log::error(where + ": " + describe(e.arg) + " does not fit a field of type " + f->type->name);
      // Ends the search whether or not the value fitted: a field event reaches only the first live
      // component of the type or one derived from it, while a method event reaches all that have
      // the method.
      return;
    }
    log::error(where + ", but " + e.component + " has no such field");
    return;
  }
  log::error(where + ", but the object has no " + e.component);
}

void Animator::callEvent(const AnimState& s, const AnimEvent& e) {
  if (e.method.empty()) {
    writeEvent(s, e);
    return;
  }
  bool any = false;
  // A snapshot: an event may add or remove components.
  std::vector<Ref<Component>> comps;
  for (auto& c : gameObject().components()) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    // An earlier call in this loop may have destroyed this component, so it is checked just before
    // its own turn.
    if (!c || c->destroyPending()) continue;
    const TypeInfo* ti = c->typeInfo();
    if (!ti || !ti->findMethod(e.method)) continue;
    any = true;
    c->call(e.method, e.arg);
  }
  if (!any)
    log::error("Animator on \"" + gameObject().name() + "\": the event of state \"" + s.name + "\" at " +
               toText(e.time) + " s calls \"" + e.method + "\", which no component of the object has");
}

// Marks count as reached a hair early, so that a mark at 0.5 s is met in the frame whose clock
// adds up to 0.49999997 rather than one frame late. The same shift on both ends of every pass keeps
// each mark firing exactly once.
constexpr double kMarkSlack = 1e-4;

// Needs the events sorted by time, as the parser leaves them, since it stops at the first mark
// beyond the range. A pass ending at 0.49999997 fires a mark at 0.5, which lies within the slack;
// the next pass starts from 0.49999997 and skips that mark by the same slack.
void Animator::fireEvents(const AnimState& s, double from, double to, bool inclusiveFrom) {
  // Marks in (from, to], shifted by the slack; at the start of a state or of a new loop the mark
  // at `from` itself is due too.
  for (const AnimEvent& e : s.events) {
    if (e.time > to + kMarkSlack) break;
    if (inclusiveFrom ? e.time < from : e.time <= from + kMarkSlack) continue;
    callEvent(s, e);
    // The event may have switched the state, swapped the controller or deactivated the object.
    if (!isActiveAndEnabled() || state_ < 0 || &ctrl_->states[state_] != &s) return;
  }
}

void Animator::advance(float dt) {
  if (!ctrl_ || state_ < 0) return;
  // 1. transitions
  for (const AnimTransition& t : ctrl_->transitions) {
    if (t.from >= 0 && t.from != state_) continue;
    if (t.from < 0 && t.to == state_) continue;
    if (!conditionsHold(t)) continue;
    // Only the triggers of the transition being taken are used up; one tested by a transition that
    // failed stays set for later frames.
    for (const AnimCondition& c : t.conditions)
      if (c.op == AnimOp::TriggerSet) values_[c.param] = 0;
    enter(t.to);
    break;
  }
  // 2. the clock and its events
  const AnimState* s = &ctrl_->states[state_];
  // A negative speed counts as 0. A zero step returns before fresh_ is cleared, so a paused state
  // keeps its mark at 0 due, although the transitions above are still taken.
  double step = static_cast<double>(dt) * std::max(0.0f, speed) * s->speed;
  if (step <= 0) return;
  bool inclusive = fresh_;
  fresh_ = false;
  auto ctrl = ctrl_;  // kept alive while its events run
  double len = s->length;
  if (!s->loop) {
    // time_ runs on past the end, but the range for events is capped: with len 1, a step from 0.9
    // to 1.1 fires marks up to 1.0, and later steps fire none.
    double from = time_, to = time_ + step;
    time_ = to;
    if (from + kMarkSlack < len || inclusive) fireEvents(*s, from, std::min(to, len), inclusive);
    return;
  }
  // Looping: loops_ counts the whole loops, pos_ the place inside the clip.
  double from = pos_, to = pos_ + step;
  // Each pass plays to the end of the clip or of the step. With len 1, pos_ 0.9 and a step of 0.3,
  // the first pass covers 0.9 to 1.0 and sets time_ to 1.0, the second covers 0 to 0.2 and sets it
  // to 1.2. One advance plays at most 64 loops; what is left of a longer step is dropped.
  for (int guard = 0; guard < 64; ++guard) {
    bool wraps = to + kMarkSlack >= len;
    pos_ = wraps ? 0.0 : to;
    if (wraps) ++loops_;
    time_ = loops_ * len + pos_;
    fireEvents(*s, from, std::min(to, len), inclusive);
    // The clock members now belong to whatever the events set up, so the rest of this step must
    // not be written over them.
    if (!isActiveAndEnabled() || ctrl_ != ctrl || state_ < 0 || &ctrl_->states[state_] != s) return;
    if (!wraps) break;
    // The next loop starts at this instant: its mark at 0 is due now.
    to = std::max(0.0, to - len);
    from = 0;
    inclusive = true;
    // The step ended on the loop boundary, so the mark at 0 fires here; the next advance starts
    // from 0 with inclusive false and does not repeat it.
    if (to <= 0) {
      fireEvents(*s, 0, 0, true);
      break;
    }
  }
}

}  // namespace eng
