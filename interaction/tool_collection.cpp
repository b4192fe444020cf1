#include "interaction/tool_collection.h"
#include "game/unbuilt_parts.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "interaction/h_do_operation.h"
#include "interaction/inventory.h"

void ToolCollection::reflect(eng::TypeBuilder<ToolCollection>& t) { t.field("toolId", &ToolCollection::toolId); }

void ToolCollection::onInteraction() {
  eng::log::info("TOOL ID:" + eng::enumName(toolId));
  if (toolId == ToolsIds::BrokenFinger) {
    // The finger belongs to one multi-step operation: the first that asks for it marks it picked.
    for (H_DoOperation* op : world().findObjectsOfType<H_DoOperation>())
      if (op->CheckItem("BrokenFinger")) break;
  }
  Interactable::onInteraction();
  if (Inventory* inv = inventory()) inv->AddTool(toolId);
}

GLOOM_COMPONENT(ToolCollection, Interactable);
