#pragma once
// What every scripted sequence shares: it plays once, and not after the player has been caught (the
// level is already on its way to the fail screen). A refused start is logged with the level file and
// the object, and nothing else happens.
#include <initializer_list>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/run_state.h"
#include "levels/kit_common.h"

namespace eng {
class SoundSource;
}

namespace seq {

struct OnceRun {
  bool started = false;
};

// True when the sequence may start now; marks it started.
inline bool mayStart(const eng::Component& c, OnceRun& run) {
  if (run.started) {
    kit::authorError(c, "started again while it has already played; ignored");
    return false;
  }
  if (kit::levelOver(c.world())) {
    kit::authorError(c, "started after the level was already won or lost (player caught); ignored");
    return false;
  }
  run.started = true;
  return true;
}

// A reference the sequence shows, switches or plays; one left unset is named on the log when the
// sequence starts, and only its own step is skipped.
struct Bound {
  std::string_view field;
  const eng::Object* target;
};
void reportUnbound(const eng::Component& c, std::initializer_list<Bound> refs);

// Hides or shows the HUD's objective button and in-level buttons, as a cut-scene does.
void showHudButtons(eng::World& w, bool on);
// The level is won through the HUD, once (the HUD ignores a second win itself as well).
void winLevel(const eng::Component& c);
// Plays a sound source if it is set.
void play(const eng::Ref<eng::SoundSource>& s);

}  // namespace seq
