/*
 * Registers a tool's data, which Inventory::findTool looks up by id.
 */
#include "interaction/tool.h"

void Tool::reflect(eng::TypeBuilder<Tool>& t) {
  t.field("id", &Tool::id).field("toolSprite", &Tool::toolSprite).field("canUseMultipleTime", &Tool::canUseMultipleTime);
}

GLOOM_COMPONENT(Tool, eng::Component);
