/*
 * Tracks the tools held in this level run and draws them into the tray. FetchAllTools, AddTool and
 * showInSlot share myInventory_, which maps a tool id to its slot; nothing here removes an entry,
 * so its size is also the index of the next free slot. FetchAllTools rebuilds the map from the
 * stored id list without writing to it, while AddTool fills a slot and then appends to that list.
 * Using a tool starts with HightLightTool, which makes a placer current, and ends with
 * ToolTrayItemTapped, which acts on that placer.
 */
#include "interaction/inventory.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/constant.h"
#include "game/preference_manager.h"
#include "hud/hud.h"
#include "interaction/tool_placer.h"

// "AddTool" is bound to addToolByName, not to AddTool, so callers by name pass a plain number that
// is range-checked before it becomes a ToolsIds.
void Inventory::reflect(eng::TypeBuilder<Inventory>& t) {
  t.field("hud", &Inventory::hud)
      .field("allInventoryUIbtns", &Inventory::allInventoryUIbtns)
      .field("allMyTools", &Inventory::allMyTools)
      .method("ToolTrayItemTapped", &Inventory::ToolTrayItemTapped)
      .method("DeHighlightTool", &Inventory::DeHighlightTool)
      .method("AddTool", &Inventory::addToolByName);
}

void Inventory::onCreate() {
  if (!hud)
    if (eng::GameObject* h = world().findWithTag(Constant::TAG::HUD)) hud = eng::Ref<HUD>(h->getComponent<HUD>());
}

Tool* Inventory::findTool(ToolsIds id) const {
  for (const auto& t : allMyTools)
    if (t && t->id == id) return t.get();
  return nullptr;
}

bool Inventory::showInSlot(ToolsIds id, size_t slot) {
  if (slot >= allInventoryUIbtns.size() || !allInventoryUIbtns[slot]) {
    // A level that uses more tools than the tray has slots is a scene-data fault; say which.
    eng::log::error("Inventory: no tray slot " + std::to_string(slot) + " for tool " + eng::enumName(id) +
                    " (the tray has " + std::to_string(allInventoryUIbtns.size()) + " slots)");
    return false;
  }
  eng::GameObject& s = *allInventoryUIbtns[slot];
  s.setActive(true);
  if (eng::Transform* icon = s.transform().child(1)) {
    icon->gameObject().setActive(true);
    if (auto* img = icon->gameObject().getComponent<eng::Image>())
      if (const Tool* tool = findTool(id)) img->setSprite(tool->toolSprite);
  }
  // The tool counts as held from here on, even if the slot has no icon child or no Image to draw
  // on.
  myInventory_[id] = eng::Ref<eng::GameObject>(s);
  return true;
}

void Inventory::FetchAllTools(const std::vector<ToolsIds>& toolsUsedForLevel) {
  const std::string stored = PreferenceManager::GetInventoryKeys();
  if (toolsUsedForLevel.empty() || stored.empty()) return;
  size_t k = myInventory_.size();
  size_t start = 0;
  // For "3,7" the pieces are [0,1) and [2,3), and start = 4 then ends the loop. The test is <= so
  // that a trailing comma, as in "3,", still yields its empty last piece, which is reported like
  // other unreadable entries.
  while (start <= stored.size()) {
    size_t end = stored.find(',', start);
    if (end == std::string::npos) end = stored.size();
    const std::string_view piece(stored.data() + start, end - start);
    int value = 0;
    auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars stops at the first character it cannot use: "4x" gives 4 without an error, and
    // only the comparison of p with the end of the piece rejects it.
    if (ec != std::errc() || p != piece.data() + piece.size()) {
      eng::log::error("Inventory: the stored tool list (key \"\") \"" + stored + "\" holds \"" + std::string(piece) +
                      "\", which is not a tool number; it is skipped and kept in the list");
    } else if (value < 0 || value >= kToolCount) {
      eng::log::error("Inventory: the stored tool list (key \"\") \"" + stored + "\" holds " + std::to_string(value) +
                      ", which is no tool of this game; it is skipped and kept in the list");
    } else {
      const auto id = static_cast<ToolsIds>(value);
      bool used = false;
      for (ToolsIds t : toolsUsedForLevel) used = used || t == id;
      // showInSlot stands last because it changes the tray. The count test drops repeats: with 2
      // and 5 both used, "2,5,2" fills slot 0 with 2 and slot 1 with 5. k moves only on success,
      // so a skipped id leaves no gap.
      if (used && findTool(id) && !myInventory_.count(id) && showInSlot(id, k)) ++k;
    }
    start = end + 1;
  }
}

void Inventory::AddTool(ToolsIds toolToAdd) {
  if (!findTool(toolToAdd)) {
    eng::log::info("inventory does not have the reference of tool");
    return;
  }
  if (myInventory_.count(toolToAdd)) return;
  // The id is stored only once a slot has been taken, so a full tray leaves the stored list as it
  // was.
  if (!showInSlot(toolToAdd, myInventory_.size())) return;
  AddToolToPreference(toolToAdd);
}

void Inventory::addToolByName(int id) {
  if (id < 0 || id >= kToolCount) {
    eng::log::error("Inventory: AddTool(" + std::to_string(id) + "): no such tool");
    return;
  }
  AddTool(static_cast<ToolsIds>(id));
}

void Inventory::AddToolToPreference(ToolsIds id) {
  std::string s = PreferenceManager::GetInventoryKeys();
  // No comma goes before the first id, since FetchAllTools would read an empty piece there: ""
  // becomes "3", then "3,5".
  if (!s.empty()) s += ",";
  s += std::to_string(static_cast<int>(id));
  PreferenceManager::SetInventoryKeys(s);
}

void Inventory::setHighlight(ToolsIds id, bool on) {
  auto it = myInventory_.find(id);
  if (it == myInventory_.end() || !it->second) return;
  if (eng::Transform* light = it->second->transform().child(0)) light->gameObject().setActive(on);
}

void Inventory::HightLightTool(ToolPlacer* toolplacer) {
  if (currentToolPlacer || !toolplacer) return;
  currentToolPlacer = eng::Ref<ToolPlacer>(toolplacer);
  setHighlight(toolplacer->DependancyTool, true);
}

void Inventory::DeHighlightTool() {
  ToolPlacer* p = currentToolPlacer.get();
  if (!p) {
    currentToolPlacer = {};
    return;
  }
  setHighlight(p->DependancyTool, false);
  currentToolPlacer = {};
}

void Inventory::ToolTrayItemTapped() {
  ToolPlacer* p = currentToolPlacer.get();
  if (!p) return;
  p->OnToolPlaced();
  if (HUD* h = hud.get())
    if (h->inventoryUseTutorial && h->inventoryUseTutorial->activeInHierarchy()) h->HideInventoryTutorial();
  // A tool with canUseMultipleTime stays lit and its placer stays current, so the next tap uses it
  // again; otherwise one tap ends the use.
  const Tool* tool = findTool(p->DependancyTool);
  if (!tool || !tool->canUseMultipleTime) DeHighlightTool();
}

GLOOM_COMPONENT(Inventory, eng::Component);
