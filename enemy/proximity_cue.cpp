#include "enemy/proximity_cue.h"

#include "enemy/alert_component.h"
#include "engine/audio/sound_source.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "game/constant.h"

namespace enemy {

// The cue's ray has no length limit; a long finite one keeps the ray test well defined.
constexpr float kUnlimited = 1e5f;

void ProximityCue::find(eng::Component& self) {
  target = eng::Ref<eng::GameObject>(self.world().findWithTag(Constant::TAG::PLAYER));
  alert = eng::Ref<AlertComponent>(self.world().findObjectOfType<AlertComponent>());
}

eng::Routine ProximityCue::run(eng::Component& self, ProximityCue& cue, const float& distance, const float& interval,
                               eng::Ref<eng::SoundSource>& audio) {
  while (!cue.foundPlayer) {
    const eng::GameObject* t = cue.target.get();
    if (t) {
      const eng::Vec3 from = self.transform().position();
      // The player's pivot is at the feet, where a ray grazes the floor: aim at the body, as the
      // sight ray does.
      const eng::Vec3 to = t->transform().position() + eng::Vec3{0, 1.0f, 0};
      if (eng::Vec3::distance(from, t->transform().position()) < distance) {
        eng::RaycastHit hit;
        const bool any = eng::PhysicsSystem::of(self.world())
                             .raycast(from, to - from, kUnlimited, &hit, eng::kAllLayers);
        const AlertComponent* a = cue.alert.get();
        if (any && hit.object && hit.object->compareTag(Constant::TAG::PLAYER) && a && a->requestPending()) {
          cue.foundPlayer = true;
          if (eng::SoundSource* s = audio.get()) s->play();
          break;
        }
      }
    }
    co_await eng::wait(interval);
  }
}

}  // namespace enemy
