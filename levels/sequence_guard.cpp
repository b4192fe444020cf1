/*
 * Small helpers that sequences call for HUD changes, sound and logging, each coping with a missing
 * HUD or reference instead of stopping the caller.
 */
#include "levels/sequence_guard.h"

#include "engine/audio/sound_source.h"
#include "hud/hud.h"

#include <string>

namespace seq {

// Only logs; the caller goes on, so each later step must cope with a null reference itself.
void reportUnbound(const eng::Component& c, std::initializer_list<Bound> refs) {
  for (const Bound& b : refs)
    if (!b.target) kit::authorError(c, std::string(b.field) + " is not set; that step is skipped");
}

void showHudButtons(eng::World& w, bool on) {
  HUD* h = kit::hud(w);
  if (!h) return;
  kit::setActive(h->ShowObjectivebtn, on);
  kit::setActive(h->HUDITems, on);
}

void winLevel(const eng::Component& c) {
  HUD* h = kit::hud(c.world());
  if (!h) {
    kit::authorError(c, "no HUD in the scene to show the level win");
    return;
  }
  // Either flag alone is enough to turn the call into a no-op.
  if (h->isLevelWon || h->isLevelCompleted) return;
  h->ShowLevelWin();
}

void play(const eng::Ref<eng::SoundSource>& s) {
  if (auto* p = s.get()) p->play();
}

}  // namespace seq
