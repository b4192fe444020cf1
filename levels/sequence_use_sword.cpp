#include "levels/sequence_use_sword.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "levels/kit_common.h"

void UseSword::reflect(eng::TypeBuilder<UseSword>& t) {
  t.field("sword", &UseSword::sword)
      .method("swordFighting", &UseSword::swordFighting)
      .method("DisableSword", &UseSword::DisableSword);
}

void UseSword::swordFighting() {
  if (!kit::need(*this, sword, "sword")) return;
  eng::GameObject& blade = *sword;
  // A second swing while the blade is out starts the sweep again and keeps it out for the full time.
  cancelCalls();
  eng::Transform& t = blade.transform();
  const eng::Vec3 rest = t.localEulerAngles();
  t.setLocalEulerAngles({rest.x, kSweepYaw, rest.z});
  blade.setActive(true);
  eng::tween::localRotateTo(t, {rest.x, -kSweepYaw, rest.z}, kSweepTime);
  callLater(&UseSword::DisableSword, kDrawnTime);
}

void UseSword::DisableSword() { kit::setActive(sword, false); }

GLOOM_COMPONENT(UseSword, eng::Component);
