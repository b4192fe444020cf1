#include "levels/minigame_check_food_boxes.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "engine/physics/collider.h"
#include "hints/hint_manager.h"
#include "interaction/tool_collection.h"
#include "levels/minigame_food_rooms.h"

void CheckFoodBoxes::reflect(eng::TypeBuilder<CheckFoodBoxes>& t) {
  t.field("index", &CheckFoodBoxes::index)
      .field("OtherBoxes", &CheckFoodBoxes::OtherBoxes)
      .field("Pos", &CheckFoodBoxes::Pos)
      .field("islast", &CheckFoodBoxes::islast)
      .method("CheckBox", &CheckFoodBoxes::CheckBox)
      .method("SetBox", &CheckFoodBoxes::SetBox);
}

namespace {
// A box is still in place while it is switched on and its collection has not been taken: taking it
// turns its volume off at once, while the box itself lingers for the pick-up effect.
bool inPlace(eng::GameObject* box) {
  if (!box || !box->activeSelf()) return false;
  auto* tc = box->getComponent<ToolCollection>();
  eng::Collider* volume = tc ? tc->objCol.get() : nullptr;
  return !volume || volume->enabled();
}
}  // namespace

void CheckFoodBoxes::onActivate() { callLater(&CheckFoodBoxes::CheckBox, 1.5f); }

void CheckFoodBoxes::CheckBox() {
  if (std::string e = food_rooms::event(index, "FoodBoxCollected"); !e.empty()) Constant::LogDesignEvent(e);
  // Start from "last" so that a list with no other box still in place ends the hunt.
  islast = true;
  for (int i = 0; i < static_cast<int>(OtherBoxes.size()); ++i) {
    eng::GameObject* box = OtherBoxes[i].get();
    if (i == index || !inPlace(box)) continue;
    islast = false;
    eng::GameObject* hintObject = world().findWithTag("Hint");
    if (auto* hints = hintObject ? hintObject->getComponent<HintManager>() : nullptr) hints->hintIndex = i;
    break;
  }
  SetBox();
}

void CheckFoodBoxes::SetBox() {
  if (islast) {
    eng::log::info("IS LAST TRUE");
    if (eng::GameObject* p = Pos.get()) p->setActive(true);
  }
  gameObject().setActive(false);
}

GLOOM_COMPONENT(CheckFoodBoxes, eng::Component);
