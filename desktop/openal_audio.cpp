/*
 * Plays sound by keeping lists of OpenAL names: buffers filled from WAV files, long-lived sources
 * and one-shot voices. open() has to succeed first; loadWav() or clip() then gives a buffer,
 * play() or playSource() attaches it to a source, and apply() writes the same parameters to either
 * kind. A source or voice id is looked up in its list before it is used, so an id not found there
 * is ignored. close() empties the lists, so ids and clips from before a reopen must not be used
 * after it.
 */
#include "desktop/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace eng::desktop {

namespace {

// OpenAL's frame is right-handed with -Z forward; ours has +Z forward.
void toAl(Vec3 v, float out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

// Built byte by byte, so the host's byte order does not matter: 44 AC 00 00 in hex gives 44100.
// The top byte is widened to unsigned first, because shifting a value of 128 or more by 24 would
// not fit an int.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* ctx(void* p) { return static_cast<ALCcontext*>(p); }

}  // namespace

OpenAlAudio::~OpenAlAudio() { close(); }

bool OpenAlAudio::open(std::string& error, bool loopback, int rate) {
  close();
  loopback_ = loopback;
  if (loopback) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
      error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
      return false;
    }
    // The loopback calls belong to an extension, so they are looked up by name at run time.
    // renderFn_ is kept for render().
    auto openLoop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderFn_ = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    device_ = openLoop ? openLoop(nullptr) : nullptr;
    if (!device_ || !renderFn_) {
      error = "cannot open an OpenAL loopback device";
      close();
      return false;
    }
    // Pairs of name and value, ended by 0. Stereo and short must match the interleaved int16_t
    // buffer that render() fills.
    ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, rate, 0};
    context_ = alcCreateContext(dev(device_), attrs);
  } else {
    device_ = alcOpenDevice(nullptr);
    if (!device_) {
      error = "no audio output device";
      return false;
    }
    context_ = alcCreateContext(dev(device_), nullptr);
  }
  if (!context_ || !alcMakeContextCurrent(ctx(context_))) {
    error = "cannot create an OpenAL context";
    close();
    return false;
  }
  // Gain falls in a straight line between the reference and maximum distances: with 1 and 30, a
  // source 15.5 away plays at half volume.
  alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
  return true;
}

void OpenAlAudio::close() {
  // The order matters: OpenAL will not delete a buffer while a source still uses it, and a device
  // can be closed only after its context is gone. A second call finds null handles and does
  // nothing.
  if (context_) {
    for (unsigned v : voices_) alDeleteSources(1, &v);
    for (unsigned v : sources_) alDeleteSources(1, &v);
    for (unsigned b : buffers_) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(ctx(context_));
  }
  voices_.clear();
  sources_.clear();
  buffers_.clear();
  clips_.clear();
  context_ = nullptr;
  if (device_) alcCloseDevice(dev(device_));
  device_ = nullptr;
}

unsigned OpenAlAudio::loadWav(const std::string& path, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot open sound '" + path + "'";
    return 0;
  }
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) {
    error = "'" + path + "' is not a WAV file";
    return 0;
  }
  int channels = 0, bits = 0, rate = 0;
  const unsigned char* data = nullptr;
  size_t dataSize = 0;
  // Walks the chunks, each a four-letter id and a size followed by its body. Unknown chunks are
  // skipped, and "fmt " and "data" may come in either order.
  for (size_t off = 12; off + 8 <= d.size();) {
    uint32_t size = le32(d.data() + off + 4);
    const unsigned char* body = d.data() + off + 8;
    // A chunk that claims more than the file holds is cut to what is left, so a file that ends
    // early still gives the samples it has.
    if (off + 8 + size > d.size()) size = static_cast<uint32_t>(d.size() - off - 8);
    if (std::memcmp(d.data() + off, "fmt ", 4) == 0 && size >= 16) {
      if (le16(body) != 1) {
        error = "'" + path + "' is not plain PCM";
        return 0;
      }
      channels = le16(body + 2);
      rate = static_cast<int>(le32(body + 4));
      bits = le16(body + 14);
    } else if (std::memcmp(d.data() + off, "data", 4) == 0) {
      data = body;
      dataSize = size;
    }
    // Chunks are padded to an even length: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
    off += 8 + size + (size & 1);
  }
  // The fields start at zero, so a file without a format chunk fails here too.
  if (!data || rate <= 0 || bits != 16 || (channels != 1 && channels != 2)) {
    error = "'" + path + "' must be 16-bit mono or stereo PCM";
    return 0;
  }
  if (!isOpen()) {
    error = "no audio device for '" + path + "'";
    return 0;
  }
  ALuint b = 0;
  alGenBuffers(1, &b);
  // OpenAL copies the samples, so the file's bytes can go when this returns.
  alBufferData(b, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data, static_cast<ALsizei>(dataSize), rate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &b);
    error = "OpenAL refused the samples of '" + path + "'";
    return 0;
  }
  buffers_.push_back(b);
  return b;
}

unsigned OpenAlAudio::clip(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  std::string err;
  // A name with a slash is taken as a path as it stands; "scream" becomes soundsDir_/scream.wav.
  std::string path = name.find('/') != std::string::npos ? name : soundsDir_ + "/" + name + ".wav";
  unsigned b = loadWav(path, err);
  if (!b) log::warning("Sound clip '" + name + "' unavailable: " + err);
  // A failure is stored as 0 as well, so it is neither read nor logged again until close() clears
  // the cache.
  clips_[name] = b;
  return b;
}

void OpenAlAudio::apply(unsigned s, const VoiceParams& p) {
  float pos[3];
  toAl(p.position, pos);
  // A flat sound sits at the origin relative to the listener, with no rolloff below, so it follows
  // the listener unchanged. OpenAL positions only mono buffers; a stereo clip plays flat even when
  // spatial.
  alSourcei(s, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
  if (p.spatial) alSourcefv(s, AL_POSITION, pos);
  else alSource3f(s, AL_POSITION, 0, 0, 0);
  // Muting sets the gain alone, so the sound runs on and is heard from its current place when
  // unmuted.
  alSourcef(s, AL_GAIN, p.mute ? 0.0f : std::max(0.0f, p.volume));
  alSourcef(s, AL_PITCH, std::clamp(p.pitch, 0.01f, 4.0f));
  alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  alSourcef(s, AL_REFERENCE_DISTANCE, std::max(0.01f, p.minDistance));
  // Keeps the maximum beyond the minimum: 5 and 5 become 5 and 5.01, so the linear falloff has a
  // range to divide by.
  alSourcef(s, AL_MAX_DISTANCE, std::max(p.minDistance + 0.01f, p.maxDistance));
  alSourcef(s, AL_ROLLOFF_FACTOR, p.spatial ? 1.0f : 0.0f);
}

unsigned OpenAlAudio::play(unsigned clipBuffer, const VoiceParams& p) {
  if (!isOpen() || !clipBuffer) return 0;
  ALuint s = 0;
  alGenSources(1, &s);
  // OpenAL can run out of sources; the sound is then dropped and 0 returned.
  if (alGetError() != AL_NO_ERROR) return 0;
  alSourcei(s, AL_BUFFER, static_cast<ALint>(clipBuffer));
  apply(s, p);
  alSourcePlay(s);
  voices_.push_back(s);
  return s;
}

unsigned OpenAlAudio::createSource() {
  if (!isOpen()) return 0;
  ALuint s = 0;
  alGenSources(1, &s);
  if (alGetError() != AL_NO_ERROR) return 0;
  sources_.push_back(s);
  return s;
}

void OpenAlAudio::destroySource(unsigned source) {
  auto it = std::find(sources_.begin(), sources_.end(), source);
  if (it == sources_.end()) return;
  alSourceStop(source);
  alDeleteSources(1, &source);
  sources_.erase(it);
}

void OpenAlAudio::setSource(unsigned source, const VoiceParams& p) {
  if (isOpen() && std::find(sources_.begin(), sources_.end(), source) != sources_.end()) apply(source, p);
}

void OpenAlAudio::playSource(unsigned source, unsigned clipBuffer) {
  if (!isOpen() || std::find(sources_.begin(), sources_.end(), source) == sources_.end()) return;
  // A source must be stopped before its buffer can be changed; stopping also makes the next play
  // start from the beginning.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(clipBuffer));
  if (clipBuffer) alSourcePlay(source);
}

void OpenAlAudio::stopSource(unsigned source) {
  if (isOpen() && std::find(sources_.begin(), sources_.end(), source) != sources_.end()) alSourceStop(source);
}

void OpenAlAudio::pauseSource(unsigned source, bool paused) {
  if (!isOpen() || std::find(sources_.begin(), sources_.end(), source) == sources_.end()) return;
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(source);
  // Only a paused source is resumed, because playing a stopped one would start it over.
  if (!paused && state == AL_PAUSED) alSourcePlay(source);
}

bool OpenAlAudio::sourcePlaying(unsigned source) const {
  if (!isOpen() || std::find(sources_.begin(), sources_.end(), source) == sources_.end()) return false;
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenAlAudio::update(unsigned voice, const VoiceParams& p) {
  if (isOpen() && std::find(voices_.begin(), voices_.end(), voice) != voices_.end()) apply(voice, p);
}

void OpenAlAudio::stop(unsigned voice) {
  auto it = std::find(voices_.begin(), voices_.end(), voice);
  if (it == voices_.end()) return;
  alSourceStop(voice);
  alDeleteSources(1, &voice);
  voices_.erase(it);
}

bool OpenAlAudio::playing(unsigned voice) const {
  if (!isOpen() || std::find(voices_.begin(), voices_.end(), voice) == voices_.end()) return false;
  ALint state = 0;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenAlAudio::collect() {
  std::erase_if(voices_, [this](unsigned v) {
    if (playing(v)) return false;
    ALint state = 0;
    alGetSourcei(v, AL_SOURCE_STATE, &state);
    // playing() is false for a paused voice too, so the state is read again to keep it.
    if (state == AL_PAUSED) return false;
    alDeleteSources(1, &v);
    return true;
  });
}

void OpenAlAudio::setListener(Vec3 position, Quat rotation) {
  if (!isOpen()) return;
  float p[3], f[3], u[3];
  toAl(position, p);
  toAl(rotation * Vec3::forward(), f);
  toAl(rotation * Vec3::up(), u);
  // OpenAL takes the orientation as forward, then up, in six floats. With no rotation forward is
  // (0, 0, -1) after toAl.
  float orient[6] = {f[0], f[1], f[2], u[0], u[1], u[2]};
  alListenerfv(AL_POSITION, p);
  alListenerfv(AL_ORIENTATION, orient);
}

void OpenAlAudio::setMasterVolume(float v) {
  // The gain belongs to the open context, so a call before open() is lost and a reopen starts
  // again at full volume.
  if (isOpen()) alListenerf(AL_GAIN, std::max(0.0f, v));
}

std::vector<int16_t> OpenAlAudio::render(int frames) {
  // Two samples a frame, zeroed first, so without a loopback device the caller gets silence of the
  // length asked for. A loopback device advances only by the frames rendered here.
  std::vector<int16_t> out(static_cast<size_t>(std::max(0, frames)) * 2, 0);
  if (!loopback_ || !device_ || frames <= 0) return out;
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderFn_)(dev(device_), out.data(), frames);
  return out;
}

}  // namespace eng::desktop
