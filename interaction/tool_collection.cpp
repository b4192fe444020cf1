#include "interaction/tool_collection.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "interaction/by_name.h"
#include "interaction/inventory.h"

void ToolCollection::reflect(eng::TypeBuilder<ToolCollection>& t) { t.field("toolId", &ToolCollection::toolId); }

void ToolCollection::onInteraction() {
  eng::log::info("TOOL ID:" + eng::enumName(toolId));
  if (toolId == ToolsIds::BrokenFinger) {
    // The finger belongs to one multi-step operation: the first that asks for it marks it picked.
    for (eng::Component* op : interaction::componentsNamed(world(), "H_DoOperation"))
      if (interaction::listHas(*op, "ItemsRequired", "BrokenFinger")) {
        op->call("CheckItem", std::string("BrokenFinger"));
        break;
      }
  }
  Interactable::onInteraction();
  if (Inventory* inv = inventory()) inv->AddTool(toolId);
}

GLOOM_COMPONENT(ToolCollection, Interactable);
