/*
 * Connects the sources and listeners of a world to one backend. A source gets its id from attach()
 * and stays in the map until detach(), or until audio() finds its reference dead. Each audio phase
 * advances the playing sources, sends their parameters, drops dead entries, sets the listener and
 * updates the backend last.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/sound_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {

AudioSystem::AudioSystem() : backend_(std::make_unique<RecordingAudioBackend>()) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> b) {
  if (!b) return;
  backend_ = std::move(b);
  for (auto& [id, ref] : sources_) {
    // Dead sources are created too, so that the destroySource() audio() later sends for them has
    // its pair.
    backend_->createSource(id);
    if (SoundSource* s = ref.get()) {
      s->pb_.playing = false;
      backend_->updateSource(id, s->params());
    }
  }
}

void AudioSystem::stamp(const World& w) { backend_->setClock(w.time().unscaledTimePrecise(), w.time().frameCount()); }

SoundSourceId AudioSystem::attach(SoundSource& s) {
  // The first id is 1, which leaves 0 to mean "not attached", as detach() and SoundSource test.
  SoundSourceId id = ++nextId_;
  sources_[id] = Ref<SoundSource>(s);
  stamp(s.world());
  backend_->createSource(id);
  backend_->updateSource(id, s.params());
  return id;
}

void AudioSystem::detach(SoundSource& s) {
  if (!s.pb_.id) return;
  stamp(s.world());
  backend_->destroySource(s.pb_.id);
  sources_.erase(s.pb_.id);
}

void AudioSystem::addListener(SoundListener& l) {
  for (auto& r : listeners_)
    if (r.get() == &l) return;
  listeners_.push_back(Ref<SoundListener>(l));
}

bool AudioSystem::playAt(World& w, const std::string& clip, Vec3 position, float volume) {
  const SoundClip* c = SoundLibrary::instance().find(clip);
  if (!c) {
    log::error("Audio: no clip named \"" + clip + "\" for a sound at " + toText(position));
    return false;
  }
  stamp(w);
  backend_->playOnce(*c, position, 1.0f, std::clamp(volume, 0.0f, 1.0f) * std::clamp(channelVolumes().effects, 0.0f, 1.0f), 1.0f);
  notifyPlay(clip, nullptr, position);
  return true;
}

void AudioSystem::audio(World& w) {
  stamp(w);
  double dt = w.time().unscaledDeltaTime();
  // Collected first, because erasing from the map inside the loop would invalidate its iterator.
  std::vector<SoundSourceId> gone;
  for (auto& [id, ref] : sources_) {
    SoundSource* s = ref.get();
    if (!s) {
      gone.push_back(id);
      continue;
    }
    if (!s->pb_.playing || s->pb_.paused) continue;
    s->pb_.time += dt * std::max(0.0f, s->pitch);
    const SoundClip* c = s->pb_.clip;
    if (c && s->pb_.time >= c->length) {
      if (s->loop && c->length > 0) {
        // Drops the whole rounds and keeps the rest: 7.5 s in a 3 s clip gives 7.5 - 3 * 2 = 1.5.
        s->pb_.time -= c->length * static_cast<double>(static_cast<long>(s->pb_.time / c->length));
      } else {
        // The clip ran out: the backend's voice ends by itself, the model follows.
        s->pb_.playing = false;
        s->pb_.time = 0;
        continue;
      }
    }
    backend_->updateSource(id, s->params());
  }
  for (SoundSourceId id : gone) {
    backend_->destroySource(id);
    sources_.erase(id);
  }
  // Must come before the loop below, which uses get() without a null check.
  std::erase_if(listeners_, [](const Ref<SoundListener>& r) { return !r.alive(); });
  for (auto& r : listeners_) {
    SoundListener* l = r.get();
    if (l->isActiveAndEnabled()) {
      backend_->setListener(l->transform().position(), l->transform().rotation());
      // The list is in order of first activation, so the earliest listener still active wins.
      break;
    }
  }
  backend_->update(dt);
}

}  // namespace eng
