/*
 * Plays a cutscene as a chain of delayed calls. The player's entry turns on the cinematic, hides
 * the HUD buttons and sets two timers: CamEnable at 0.9 s, which itself schedules Show, and
 * ChangeTexture at 4 s. With the default cinematicStartTime of 4, Show comes at 4.9 s, after the
 * material swap; a value below 3.1 would put Show ahead of it.
 */
#include "levels/sequence_start_cinematic.h"

#include "engine/audio/sound_source.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/constant.h"

void StartCinematic::reflect(eng::TypeBuilder<StartCinematic>& t) {
  t.field("donkeySound", &StartCinematic::donkeySound)
      .field("cinematic", &StartCinematic::cinematic)
      .field("cam", &StartCinematic::cam)
      .field("disableObj", &StartCinematic::disableObj)
      .field("cinematicStartTime", &StartCinematic::cinematicStartTime)
      .field("shouldLevelComplete", &StartCinematic::shouldLevelComplete)
      .field("playerChangedPos", &StartCinematic::playerChangedPos)
      .field("donkeyMesh", &StartCinematic::donkeyMesh)
      .field("zonkeyMaterial", &StartCinematic::zonkeyMaterial)
      .method("CamEnable", &StartCinematic::CamEnable)
      .method("ChangeTexture", &StartCinematic::ChangeTexture)
      .method("Show", &StartCinematic::Show);
}

void StartCinematic::onFirstFrame() {
  // The flag is static and outlives the instances, so without this reset the bray would stay
  // silent when the scene is played again.
  isPlayed = false;
  kit::setActive(cam, false);
}

void StartCinematic::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER)) return;
  if (seq::OnceRun::started || !seq::mayStart(*this, *this)) return;
  seq::reportUnbound(*this, {{"cinematic", cinematic.get()}, {"cam", cam.get()}, {"donkeyMesh", donkeyMesh.get()}});
  kit::setActive(cinematic, true);
  seq::showHudButtons(world(), false);
  callLater(&StartCinematic::CamEnable, 0.9f);
  callLater(&StartCinematic::ChangeTexture, 4);
}

void StartCinematic::CamEnable() {
  kit::setActive(cam, true);
  kit::setActive(disableObj, false);
  // The delay counts from here, not from the trigger. If validDelay returns false, Show is not
  // scheduled, and Show is what closes the cinematic and brings the buttons back.
  if (kit::validDelay(*this, cinematicStartTime, "cinematicStartTime")) callLater(&StartCinematic::Show, cinematicStartTime);
}

void StartCinematic::ChangeTexture() {
  eng::MeshRenderer* mesh = donkeyMesh.get();
  if (!mesh) return;
  // Guards the sound alone: a later call still swaps the material, but silently.
  if (!isPlayed) {
    isPlayed = true;
    seq::play(donkeySound);
  }
  mesh->swapMaterial(zonkeyMaterial);
  eng::log::info(kit::levelFile() + ": " + kit::pathOf(mesh->gameObject()) + " now wears the material '" +
                 zonkeyMaterial.name + "'");
}

void StartCinematic::Show() {
  // Switching this object off does not end the running function, so the steps below still happen.
  if (!gameObject().destroyPending()) gameObject().setActive(false);
  kit::setActive(cinematic, false);
  seq::showHudButtons(world(), true);
  if (eng::GameObject* to = playerChangedPos.get())
    if (eng::GameObject* p = world().findWithTag(Constant::TAG::PLAYER)) p->transform().setPosition(to->transform().position());
  if (shouldLevelComplete) seq::winLevel(*this);
}

GLOOM_COMPONENT(StartCinematic, eng::Component);
