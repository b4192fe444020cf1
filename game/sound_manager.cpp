/*
 * Keeps one sound player alive across scenes and turns effect numbers into clips. PlaySound looks
 * the clip up with clipFor and hands it to PlaySingle, which sets it on the shared effects source;
 * footsteps go to a source of their own. The methods that start a source ask
 * SoundController::soundOn() at that moment, so a changed switch counts from the next effect on.
 * Stopping is not tied to the switch.
 */
#include "game/sound_manager.h"

#include "engine/audio/audio_system.h"

#include "engine/audio/sound_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/sound_controller.h"

GLOOM_COMPONENT(SoundManager, eng::Component);

void SoundManager::reflect(eng::TypeBuilder<SoundManager>& t) {
  // PlaySound and StopSound are overloaded, so the casts below pick the int forms. The name
  // "RandomizeSfx" is bound to RandomizeSfxList, which takes the clips as one text.
  t.field("efxSource", &SoundManager::efxSource)
      .field("FootStepSound", &SoundManager::FootStepSound)
      .field("lowPitchRange", &SoundManager::lowPitchRange)
      .field("highPitchRange", &SoundManager::highPitchRange)
      .field("buttonClick", &SoundManager::buttonClick)
      .field("FOOTSTEP", &SoundManager::FOOTSTEP)
      .field("SCREAM", &SoundManager::SCREAM)
      .field("DOOR_OPEN", &SoundManager::DOOR_OPEN)
      .field("OPEN_DOOR", &SoundManager::OPEN_DOOR)
      .field("CLOSE_DOOR", &SoundManager::CLOSE_DOOR)
      .field("HIDE", &SoundManager::HIDE)
      .field("UNHIDE", &SoundManager::UNHIDE)
      .field("GRAVESOUND", &SoundManager::GRAVESOUND)
      .field("CARDCOLLECTION", &SoundManager::CARDCOLLECTION)
      .field("DOORLOCK", &SoundManager::DOORLOCK)
      .field("RUNNING", &SoundManager::RUNNING)
      .field("UNLOCKINGWITHKEY", &SoundManager::UNLOCKINGWITHKEY)
      .field("NEARNEIGHBOUR", &SoundManager::NEARNEIGHBOUR)
      .field("STUNGUN", &SoundManager::STUNGUN)
      .field("MISSTPIN", &SoundManager::MISSTPIN)
      .field("BEEPER", &SoundManager::BEEPER)
      .field("MAIN_GATE", &SoundManager::MAIN_GATE)
      .method("PlaySound", static_cast<void (SoundManager::*)(int)>(&SoundManager::PlaySound))
      .method("StopSound", static_cast<void (SoundManager::*)(int)>(&SoundManager::StopSound))
      .method("PlaySingle", &SoundManager::PlaySingle)
      .method("PlayFootstep", &SoundManager::PlayFootstep)
      .method("PlaySingleSource", &SoundManager::PlaySingleSource)
      .method("StopSingle", &SoundManager::StopSingle)
      .method("RandomizeSfx", &SoundManager::RandomizeSfxList);
}

void SoundManager::onCreate() {
  // Only another manager that is already created and not about to be destroyed counts, so this one
  // never gives way to one that is itself going.
  for (SoundManager* other : world().findObjectsOfType<SoundManager>())
    if (other != this && other->created() && !other->destroyPending()) {
      // The whole object goes, not just this component, and the return keeps it from being marked
      // to survive loads.
      world().destroy(gameObject());
      return;
    }
  world().keepAcrossLoads(gameObject());
}

// Returns a pointer to the member string, or null when the number has no clip here. A known effect
// whose clip was not set gives a pointer to an empty string, so callers test for both.
const std::string* SoundManager::clipFor(int sound) const {
  switch (static_cast<SoundEfect>(sound)) {
    case SoundEfect::CLICK: return &buttonClick;
    case SoundEfect::DOOR_OPEN: return &DOOR_OPEN;
    case SoundEfect::SCREAM: return &SCREAM;
    case SoundEfect::OPEN_DOOR: return &OPEN_DOOR;
    case SoundEfect::CLOSE_DOOR: return &CLOSE_DOOR;
    case SoundEfect::HIDE: return &HIDE;
    case SoundEfect::UNHIDE: return &UNHIDE;
    case SoundEfect::GRAVE_SOUND: return &GRAVESOUND;
    case SoundEfect::CARD_COLLECTION: return &CARDCOLLECTION;
    case SoundEfect::DOOR_LOCK: return &DOORLOCK;
    case SoundEfect::RUNNING: return &RUNNING;
    case SoundEfect::UNLOCKING_WITH_KEY: return &UNLOCKINGWITHKEY;
    case SoundEfect::STUN_GUN: return &STUNGUN;
    case SoundEfect::MISST_PIN_REACTION: return &MISSTPIN;
    case SoundEfect::BEEPER: return &BEEPER;
    case SoundEfect::MAIN_GATE: return &MAIN_GATE;
    default: return nullptr;  // FOOTSTEP has its own source; BREATH and unknown values play nothing
  }
}

void SoundManager::PlaySound(int sound) {
  // Footsteps must branch off first, because clipFor gives null for them.
  if (sound == static_cast<int>(SoundEfect::FOOTSTEP)) {
    PlayFootstep();
    return;
  }
  const std::string* clip = clipFor(sound);
  if (clip && !clip->empty()) PlaySingle(*clip);
}

void SoundManager::PlaySoundFrom(int sound, eng::Vec3 from) {
  PlaySound(sound);
  const std::string* clip = clipFor(sound);
  // Sent whether or not PlaySound was silenced by the switch. FOOTSTEP, having no clip in clipFor,
  // sends no notice.
  if (clip && !clip->empty()) eng::audioOf(world()).notifyPlay(*clip, nullptr, from);
}

void SoundManager::StopSound(int sound) {
  // Other effects are ignored. The source stopped is the one on this object, looked up on each
  // call, not the efxSource field.
  if (sound != static_cast<int>(SoundEfect::RUNNING)) return;
  if (auto* own = gameObject().getComponent<eng::SoundSource>()) own->stop();
}

void SoundManager::PlaySingle(const std::string& clip) {
  eng::SoundSource* s = efxSource.get();
  if (!s || !SoundController::soundOn()) return;
  s->setClip(clip);
  s->play();
}

void SoundManager::PlayFootstep() {
  if (eng::SoundSource* s = FootStepSound.get(); s && SoundController::soundOn()) s->play();
}

void SoundManager::PlaySingleSource(eng::GameObject* source) {
  if (auto* s = source ? source->getComponent<eng::SoundSource>() : nullptr; s && SoundController::soundOn()) s->play();
}

void SoundManager::StopSingle(eng::GameObject* source) {
  if (auto* s = source ? source->getComponent<eng::SoundSource>() : nullptr) s->stop();
}

void SoundManager::RandomizeSfx(const std::vector<std::string>& clips) {
  eng::SoundSource* s = efxSource.get();
  // The empty check must come before the draw, which needs at least one clip to index.
  if (!s || clips.empty()) return;
  const std::string& clip = clips[static_cast<size_t>(eng::random().range(0, static_cast<int>(clips.size())))];
  // The pitch is set before PlaySingle starts the clip, so it holds from the first moment; with
  // the default range it lies between 0.95 and 1.05.
  s->setPitch(eng::random().range(lowPitchRange, highPitchRange));
  PlaySingle(clip);
}

// Splits at commas and drops empty pieces; spaces are kept as part of a name. For "a,,b" the
// pieces are "a", an empty one and "b", so the list is a and b. A text with no names gives an
// empty list, and RandomizeSfx then plays nothing.
void SoundManager::RandomizeSfxList(const std::string& clips) {
  std::vector<std::string> list;
  size_t start = 0;
  // The start may equal the size: after "a," it is 2, where substr still validly gives an empty
  // piece.
  while (start <= clips.size()) {
    const size_t comma = clips.find(',', start);
    const std::string one = clips.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!one.empty()) list.push_back(one);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  RandomizeSfx(list);
}
