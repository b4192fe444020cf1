/*
 * Times the indoor scares and starts them one at a time. STARTEFFECT() first runs eight seconds
 * after the first frame and arms a light jerk; onFrame() then counts towards a random target while
 * the player is inside. On reaching it, the matching done flag stops the count, a sound plays and
 * the effect's object is switched on. Nothing more fires until a reset clears that flag, which the
 * effect brings about by calling STARTEFFECT() when it ends.
 */
#include "levels/effects_manager.h"

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/constant.h"

void EffectsManager::reflect(eng::TypeBuilder<EffectsManager>& t) {
  t.field("inhouse", &EffectsManager::inhouse)
      .field("SOUNDS", &EffectsManager::SOUNDS)
      .field("LightJerkTargetTimer", &EffectsManager::LightJerkTargetTimer)
      .field("LightJerkCurrenttimer", &EffectsManager::LightJerkCurrenttimer)
      .field("LightJerk", &EffectsManager::LightJerk)
      .field("LightJerkDone", &EffectsManager::LightJerkDone)
      .field("SpiritTargetTimer", &EffectsManager::SpiritTargetTimer)
      .field("SpiritCurrenttimer", &EffectsManager::SpiritCurrenttimer)
      .field("Spirit", &EffectsManager::Spirit)
      .field("SpiritkDone", &EffectsManager::SpiritkDone)
      .field("CurrentEffect", &EffectsManager::CurrentEffect)
      .method("SetInHouse", &EffectsManager::SetInHouse)
      .method("STARTEFFECT", &EffectsManager::STARTEFFECT)
      .method("ResetLightJerk", &EffectsManager::ResetLightJerk)
      .method("ResetSPIRITJerk", &EffectsManager::ResetSPIRITJerk)
      .method("PlaySound", &EffectsManager::PlaySound);
}

// Until this call an empty CurrentEffect matches neither branch of onFrame(). A level that starts
// with "SPIRIT" counts towards it at once, but this call changes it to "LIGHT".
void EffectsManager::onFirstFrame() { callLater(&EffectsManager::STARTEFFECT, 8.0f); }

void EffectsManager::STARTEFFECT() {
  // This number is drawn for the log alone; the effect armed below doesn't depend on it.
  eng::log::info("RANDOM Value :" + std::to_string(eng::random().range(0, 100)));
  CurrentEffect = "LIGHT";
  ResetLightJerk();
}

// Target, timer and flag are reset together: clearing the flag with the old timer still past its
// target could fire the effect on the next frame.
void EffectsManager::ResetLightJerk() {
  LightJerkTargetTimer = eng::random().range(25, 35);
  LightJerkCurrenttimer = 0;
  LightJerkDone = false;
}

// Leaves CurrentEffect alone, so the spirit's timer runs only if that is already "SPIRIT".
void EffectsManager::ResetSPIRITJerk() {
  SpiritTargetTimer = eng::random().range(12, 28);
  SpiritCurrenttimer = 0;
  SpiritkDone = false;
}

void EffectsManager::PlaySound(int i) {
  eng::log::info("I:" + std::to_string(i));
  // With four sounds, 0 to 3 are valid and 4 is refused with a warning. An empty slot within the
  // range is passed over silently.
  if (i < 0 || static_cast<size_t>(i) >= SOUNDS.size()) {
    eng::log::warning("EffectsManager on '" + gameObject().name() + "' (level " + std::to_string(Constant::CurrLevel) +
                   "): no sound " + std::to_string(i) + " in SOUNDS");
    return;
  }
  if (eng::SoundSource* s = SOUNDS[static_cast<size_t>(i)].get()) s->play();
}

namespace {
void showEffect(const eng::Component& owner, const eng::Ref<eng::GameObject>& target, const char* field) {
  if (eng::GameObject* o = target.get()) {
    o->setActive(true);
    return;
  }
  eng::log::error("EffectsManager on '" + owner.gameObject().name() + "' (level " + std::to_string(Constant::CurrLevel) +
                  "): no " + field + " object to show");
}
}  // namespace

void EffectsManager::onFrame() {
  // Keeps the time already counted: 10 s inside, a walk outside and 15 s more reach a target of
  // 25.
  if (!inhouse) return;
  const float dt = time().deltaTime();
  if (CurrentEffect == "LIGHT" && !LightJerkDone) {
    LightJerkCurrenttimer += dt;
    if (LightJerkCurrenttimer >= static_cast<float>(LightJerkTargetTimer)) {
      // Set before the object is switched on, so an effect that ends at once and re-arms doesn't
      // have its reset overwritten.
      LightJerkDone = true;
      PlaySound(eng::random().range(0, 2));
      showEffect(*this, LightJerk, "LightJerk");
    }
  } else if (CurrentEffect == "SPIRIT" && !SpiritkDone) {
    SpiritCurrenttimer += dt;
    if (SpiritCurrenttimer >= static_cast<float>(SpiritTargetTimer)) {
      SpiritkDone = true;
      PlaySound(3);
      showEffect(*this, Spirit, "Spirit");
    }
  }
}

GLOOM_COMPONENT(EffectsManager, eng::Component);
