/*
 * One second after the first frame, PlaceBoxes activates hidden boxes, drawn without repeats,
 * until count reaches 2. The count and the last drawn slot live in the component, so a further
 * call through the registered method carries on from them and does nothing once two boxes are out.
 * Each placed box also brings its tool object on, logs a design event and moves the hint.
 */
#include "levels/minigame_randomize_boxes.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "hints/hint_manager.h"
#include "interaction/tool_collection.h"
#include "levels/minigame_food_rooms.h"

void RandomizeBoxes::reflect(eng::TypeBuilder<RandomizeBoxes>& t) {
  t.field("Boxes", &RandomizeBoxes::Boxes)
      .field("count", &RandomizeBoxes::count)
      .field("num", &RandomizeBoxes::num)
      .method("PlaceBoxes", &RandomizeBoxes::PlaceBoxes);
}

void RandomizeBoxes::onFirstFrame() { callLater(&RandomizeBoxes::PlaceBoxes, 1.0f); }

void RandomizeBoxes::PlaceBoxes() {
  if (count > 1) return;
  const std::string where =
      "level " + std::to_string(Constant::CurrLevel) + ", RandomizeBoxes on '" + gameObject().name() + "'";
  if (Boxes.size() != 4)
    eng::log::warning(where + ": expects four food boxes (kitchen, TV room, dining room, closet), has " +
                 std::to_string(Boxes.size()));
  // Draw among the rooms whose box is still hidden: the same as drawing from all four and drawing
  // again on a placed one, but it cannot spin for ever when the list is short.
  std::vector<int> free;
  for (int i = 0; i < static_cast<int>(Boxes.size()) && i < 4; ++i)
    if (Boxes[i].get() && !Boxes[i]->activeSelf()) free.push_back(i);
  // Every pass of the loop below uses up one entry of free, so this check up front guarantees that
  // no draw meets an empty list. With count 0 two hidden boxes are needed; with count 1 one is
  // enough.
  if (static_cast<int>(free.size()) < 2 - count) {
    eng::log::error(where + ": needs two rooms with a hidden box to choose from, has " + std::to_string(free.size()) +
               "; no food box placed");
    return;
  }
  eng::GameObject* hintObject = world().findWithTag("Hint");
  HintManager* hints = hintObject ? hintObject->getComponent<HintManager>() : nullptr;
  while (count < 2) {
    // pick is a position in free, num a slot in Boxes. With free holding 0, 2 and 3, a pick of 1
    // gives slot 2 and leaves 0 and 3, so the same box cannot come up twice.
    const int pick = eng::random().range(0, static_cast<int>(free.size()));
    num = free[pick];
    free.erase(free.begin() + pick);
    eng::GameObject* box = Boxes[num].get();
    box->setActive(true);
    if (auto* tc = box->getComponent<ToolCollection>()) {
      if (eng::GameObject* m = tc->mObject.get()) m->setActive(true);
    }
    Constant::LogDesignEvent(food_rooms::event(num, "FoodBoxPlaced"));
    if (hints) hints->hintIndex = num;
    ++count;
  }
}

GLOOM_COMPONENT(RandomizeBoxes, eng::Component);
