/*
 * Gives the tests components that turn callbacks into text, and helpers for reading that text
 * back. The callbacks go through note(), which appends label:event to one list, so entries of
 * different probes keep their true relative order. entries() and calls() return filtered copies,
 * which stay valid after the journal is cleared.
 */
#pragma once
// A component that writes every lifecycle call it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace probe {

// The static local of an inline function is one object for the whole program, so every test source
// sees the same list. It also outlives each world, so old entries stay until a test clears them.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Probe : public eng::Component {
 public:
  explicit Probe(std::string l = "p") : label(std::move(l)) {}
  std::string label;
  int pings = 0;
  int value = 0;
  eng::Ref<eng::GameObject> target;
  eng::Ref<Probe> buddy;
  std::vector<eng::Ref<eng::GameObject>> list;

  void note(const std::string& what) { journal().push_back(label + ":" + what); }
  void onCreate() override { note("create"); }
  void onActivate() override { note("activate"); }
  void onDeactivate() override { note("deactivate"); }
  void onFirstFrame() override { note("first"); }
  void onFrame() override { note("frame"); }
  void onLateFrame() override { note("late"); }
  void onPhysicsStep() override { note("physics"); }
  void onDestroy() override { note("destroy"); }

  void Ping() {
    ++pings;
    note("ping");
  }
  // reflect() registers this through a member pointer, and a call through such a pointer is still
  // virtual, so a LoudProbe writes speak:loud.
  virtual void Speak() { note("speak:base"); }
  void SetValue(int v) { value = v; }

  static void reflect(eng::TypeBuilder<Probe>& t) {
    t.field("label", &Probe::label)
        .field("value", &Probe::value)
        .field("target", &Probe::target)
        .field("buddy", &Probe::buddy)
        .field("list", &Probe::list)
        .method("Ping", &Probe::Ping)
        .method("Speak", &Probe::Speak)
        .method("SetValue", &Probe::SetValue);
  }
};

class LoudProbe : public Probe {
 public:
  using Probe::Probe;
  void Speak() override { note("speak:loud"); }
};

// Runs first in every batch and frame.
class EarlyProbe : public Probe {
 public:
  using Probe::Probe;
  static void reflect(eng::TypeBuilder<EarlyProbe>& t) { t.executionOrder(-100); }
};

inline Probe& addProbe(eng::GameObject& g, const std::string& label) { return g.addComponent<Probe>(label); }

// Journal entries of one label, or every entry when label is empty.
inline std::vector<std::string> entries(const std::string& prefix = "") {
  std::vector<std::string> out;
  // The colon belongs to the match and the search is tied to position 0, so label a does not pick
  // up ab:create.
  for (auto& e : journal())
    if (prefix.empty() || e.rfind(prefix + ":", 0) == 0) out.push_back(e);
  return out;
}

// The journal without physics-step entries (their count depends on frame timing).
inline std::vector<std::string> calls() {
  std::vector<std::string> out;
  for (auto& e : journal())
    if (e.find(":physics") == std::string::npos) out.push_back(e);
  return out;
}

}  // namespace probe
