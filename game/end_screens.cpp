/*
 * Finds its objects by tag or through references and skips those that are absent, so a scene
 * without an overlay or danger sound passes through unharmed. The fade is a coroutine spread over
 * many frames.
 */
#include "game/end_screens.h"

#include "engine/audio/sound_source.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/constant.h"
#include "game/level_spawner.h"
#include "hud/hud.h"

namespace end_screens {

std::vector<eng::Ref<eng::GameObject>> backgroundSounds(eng::World& w) {
  std::vector<eng::Ref<eng::GameObject>> out;
  for (eng::GameObject* o : w.findAllWithTag("BGsound")) out.emplace_back(*o);
  return out;
}

void setActive(const std::vector<eng::Ref<eng::GameObject>>& objects, bool on) {
  for (const auto& o : objects) setActive(o, on);
}

void setActive(const eng::Ref<eng::GameObject>& object, bool on) {
  if (eng::GameObject* g = object.get()) g->setActive(on);
}

void disableDangerSound(eng::World& w) {
  if (eng::GameObject* d = w.findWithTag("DangerSound"))
    if (auto* s = d->getComponent<eng::SoundSource>()) s->setEnabled(false);
}

// The references are taken by value because the coroutine outlives the call that starts it.
eng::Routine fadeOverlayThenShow(eng::Ref<eng::Image> overlay, eng::Ref<eng::GameObject> head) {
  float alpha = 0.1f;
  if (eng::Image* o = overlay.get()) {
    o->gameObject().setActive(true);
    o->setAlpha(alpha);
  }
  for (;;) {
    co_await eng::wait(0.1f);
    // The test precedes the step, so the last alpha set stays up for one more wait: nine steps,
    // ten waits.
    if (alpha > 1) break;
    alpha += 0.1f;
    if (eng::Image* o = overlay.get()) o->setAlpha(alpha);
  }
  setActive(head, true);
}

void clearOverlay(const eng::Ref<eng::Image>& overlay) {
  if (eng::Image* o = overlay.get()) {
    o->setAlpha(0);
    o->gameObject().setActive(false);
  }
}

bool winLevel(eng::World& w) {
  eng::GameObject* h = w.findWithTag(Constant::TAG::HUD);
  // Both a missing object and a missing component end in null, hence in false.
  HUD* hud = h ? h->getComponent<HUD>() : nullptr;
  if (hud) hud->ShowLevelWin();
  return hud != nullptr;
}

void replayThisLevel() { Constant::ReplayLevel = LevelSpawner::currentLevel; }

}  // namespace end_screens
