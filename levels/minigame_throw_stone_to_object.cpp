/*
 * Creating the component resets the fruit count; after that each ThrowStone call makes one stone
 * from the current startPoint and targetObj, which must be set before the call. The new stone is
 * kept in temp and pushed once, with no steering afterwards.
 */
#include "levels/minigame_throw_stone_to_object.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/constant.h"
#include "levels/minigame_fruits.h"

void ThrowStoneToObject::reflect(eng::TypeBuilder<ThrowStoneToObject>& t) {
  t.field("forceMaginitude", &ThrowStoneToObject::forceMaginitude)
      .field("startPoint", &ThrowStoneToObject::startPoint)
      .field("targetObj", &ThrowStoneToObject::targetObj)
      .field("stoneTemplates", &ThrowStoneToObject::stoneTemplates)
      .field("temp", &ThrowStoneToObject::temp)
      .method("ThrowStone", &ThrowStoneToObject::ThrowStone);
}

void ThrowStoneToObject::onCreate() { Fruits::ResetForLevel(); }

void ThrowStoneToObject::ThrowStone() {
  std::vector<eng::GameObject*> templates;
  // Empty slots are dropped before the draw, so every pick is a real template and the filled ones
  // share the draw.
  for (auto& s : stoneTemplates)
    if (s.get()) templates.push_back(s.get());
  eng::GameObject* from = startPoint.get();
  eng::GameObject* to = targetObj.get();
  if (templates.empty() || !from || !to) {
    eng::log::error("Level " + std::to_string(Constant::CurrLevel) + ": ThrowStoneToObject on '" +
                    gameObject().name() + "' has " + (templates.empty() ? "no stone templates" : "no start or target") +
                    "; no stone thrown");
    return;
  }
  eng::GameObject* pick = templates[eng::random().range(0, static_cast<int>(templates.size()))];
  const eng::Vec3 start = from->transform().position();
  eng::GameObject& stone = world().instantiate(*pick, start, eng::Quat::identity());
  stone.setName("Stone");
  stone.setActive(true);
  temp = &stone;
  // The push is the whole offset to the target, not a unit direction, so it grows with distance.
  // With a force of 5, a target 2 up and 4 ahead gets an impulse of 10 up and 20 ahead. A stone
  // without a body is still created but not pushed.
  if (auto* rb = stone.getComponent<eng::Rigidbody>())
    rb->addForce((to->transform().position() - start) * forceMaginitude, eng::PushMode::Impulse);
}

GLOOM_COMPONENT(ThrowStoneToObject, eng::Component);
