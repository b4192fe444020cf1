#pragma once
// The tool tray at the edge of the HUD. At level start it restores every tool of the player's stored
// tool list that the new level uses, in the order the tools were collected.
//
// More of this component comes with the inventory's own work (collecting, highlighting, using a tool
// at a placer, the tray icons); for now it holds the level-start restore.

#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/run_state.h"
#include "engine/core/game_object.h"
#include "interaction/tool.h"
#include "interaction/tools_ids.h"

struct InventoryRun {
  std::map<ToolsIds, eng::Ref<eng::GameObject>> myInventory_;  // this level run's tools and slots
};

class Inventory : public eng::Component, private eng::FreshOnCopy<InventoryRun> {
 public:
  // The tray slots in display order; child 0 of a slot is its highlight, child 1 its icon.
  std::vector<eng::Ref<eng::GameObject>> allInventoryUIbtns;
  // Every tool the game knows.
  std::vector<eng::Ref<Tool>> allMyTools;

  static void reflect(eng::TypeBuilder<Inventory>& t);
  Inventory() = default;

  // Restores the tray from the stored tool list: each stored id the level uses takes the next slot,
  // once. Nothing is written back.
  void FetchAllTools(const std::vector<ToolsIds>& toolsUsedForLevel);

  // The tools held in this level run and the slot each occupies.
  const std::map<ToolsIds, eng::Ref<eng::GameObject>>& myInventory() const { return myInventory_; }
  bool CheckItemFromInventory(ToolsIds checkTool) const { return myInventory_.count(checkTool) != 0; }

 private:
  Tool* findTool(ToolsIds id) const;
  void showInSlot(ToolsIds id, size_t slot);
};
