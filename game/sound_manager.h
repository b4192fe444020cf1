#pragma once
// The game-wide player of short sound effects, addressed by `SoundEfect`. The first manager is kept
// across scene loads; one that a later scene brings along gives way to it, so effects never play
// twice and scenes do not pile managers up.
//
// The settings popup's sound switch ("SoundStatus" 0) silences the effects.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace eng {
class GameObject;
class SoundSource;
}

class SoundManager : public eng::Component {
 public:
  enum class SoundEfect {
    CLICK = 0,
    FOOTSTEP = 1,
    DOOR_OPEN = 2,
    SCREAM = 3,
    OPEN_DOOR = 4,
    CLOSE_DOOR = 5,
    HIDE = 6,
    UNHIDE = 7,
    GRAVE_SOUND = 8,
    CARD_COLLECTION = 9,
    DOOR_LOCK = 10,
    RUNNING = 11,
    BREATH = 12,
    UNLOCKING_WITH_KEY = 13,
    STUN_GUN = 14,
    MISST_PIN_REACTION = 15,
    BEEPER = 16,
    MAIN_GATE = 17,
  };

  eng::Ref<eng::SoundSource> efxSource;      // plays the effects
  eng::Ref<eng::SoundSource> FootStepSound;  // plays footsteps
  float lowPitchRange = 0.95f;
  float highPitchRange = 1.05f;
  // Clips by name, as set in the scene.
  std::string buttonClick, FOOTSTEP, SCREAM, DOOR_OPEN, OPEN_DOOR, CLOSE_DOOR, HIDE, UNHIDE, GRAVESOUND,
      CARDCOLLECTION, DOORLOCK, RUNNING, UNLOCKINGWITHKEY, NEARNEIGHBOUR, STUNGUN, MISSTPIN, BEEPER, MAIN_GATE;

  static void reflect(eng::TypeBuilder<SoundManager>& t);
  void onCreate() override;

  // Plays the effect's clip through `efxSource` (the footstep source for FOOTSTEP); BREATH and values
  // outside the list play nothing.
  void PlaySound(int sound);
  void PlaySound(SoundEfect sound) { PlaySound(static_cast<int>(sound)); }
  // As PlaySound, for a sound that comes from a place in the house (a door): the effect itself is
  // flat, but the subtitles name the side it comes from. Told even with the sound switched off.
  void PlaySoundFrom(int sound, eng::Vec3 from);
  // For RUNNING only: stops the audio source on the manager's own object.
  void StopSound(int sound);
  void StopSound(SoundEfect sound) { StopSound(static_cast<int>(sound)); }
  // Sets `efxSource`'s clip and plays it.
  void PlaySingle(const std::string& clip);
  void PlayFootstep();
  // Plays or stops another source (scene data).
  void PlaySingleSource(eng::GameObject* source);
  void StopSingle(eng::GameObject* source);
  // One of `clips` at a random pitch between lowPitchRange and highPitchRange.
  void RandomizeSfx(const std::vector<std::string>& clips);
  // The same, with the clips as one text separated by commas (scene data and scripts).
  void RandomizeSfxList(const std::string& clips);

  // The clip an effect plays; empty for none.
  const std::string* clipFor(int sound) const;
};
