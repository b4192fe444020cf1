#include "levels/sequence_use_sword.h"

#include "levels/kit_common.h"

void UseSword::reflect(eng::TypeBuilder<UseSword>& t) {
  t.field("sword", &UseSword::sword)
      .method("swordFighting", &UseSword::swordFighting)
      .method("DisableSword", &UseSword::DisableSword);
}

void UseSword::swordFighting() {
  if (!kit::need(*this, sword, "sword")) return;
  sword->setActive(true);
  // A second swing while the first is still in the hand keeps the sword out for two seconds from now.
  cancelCalls("DisableSword");
  callLater(&UseSword::DisableSword, 2.0f);
}

void UseSword::DisableSword() { kit::setActive(sword, false); }

GLOOM_COMPONENT(UseSword, eng::Component);
