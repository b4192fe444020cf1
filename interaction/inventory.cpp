#include "interaction/inventory.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/preference_manager.h"

void Inventory::reflect(eng::TypeBuilder<Inventory>& t) {
  t.field("allInventoryUIbtns", &Inventory::allInventoryUIbtns).field("allMyTools", &Inventory::allMyTools);
}

Tool* Inventory::findTool(ToolsIds id) const {
  for (const auto& t : allMyTools)
    if (t && t->id == id) return t.get();
  return nullptr;
}

void Inventory::showInSlot(ToolsIds id, size_t slot) {
  if (slot >= allInventoryUIbtns.size() || !allInventoryUIbtns[slot]) {
    // A level that uses more tools than the tray has slots is a scene-data fault; say which.
    eng::log::error("Inventory: no tray slot " + std::to_string(slot) + " for tool " + eng::enumName(id) +
                    " (the tray has " + std::to_string(allInventoryUIbtns.size()) + " slots)");
    return;
  }
  eng::GameObject& s = *allInventoryUIbtns[slot];
  s.setActive(true);
  if (eng::Transform* icon = s.transform().child(1)) icon->gameObject().setActive(true);
  myInventory_[id] = eng::Ref<eng::GameObject>(s);
}

void Inventory::FetchAllTools(const std::vector<ToolsIds>& toolsUsedForLevel) {
  const std::string stored = PreferenceManager::GetInventoryKeys();
  if (toolsUsedForLevel.empty() || stored.empty()) return;
  size_t k = 0;
  size_t start = 0;
  while (start <= stored.size()) {
    size_t end = stored.find(',', start);
    if (end == std::string::npos) end = stored.size();
    const std::string_view piece(stored.data() + start, end - start);
    int value = 0;
    auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (ec != std::errc() || p != piece.data() + piece.size()) {
      eng::log::error("Inventory: the stored tool list \"" + stored + "\" holds \"" + std::string(piece) +
                      "\", which is not a tool number; it is skipped");
    } else {
      const auto id = static_cast<ToolsIds>(value);
      bool used = false;
      for (ToolsIds t : toolsUsedForLevel) used = used || t == id;
      if (used && findTool(id) && !myInventory_.count(id)) showInSlot(id, k++);
    }
    start = end + 1;
  }
}

GLOOM_COMPONENT(Inventory, eng::Component);
