#pragma once
// The tool tray at the edge of the HUD. Collecting a tool puts its picture into the next free slot
// and appends its id to the player's stored tool list; at level start the tray gets back every
// stored tool the new level uses, in the order the tools were collected. At a placer that needs a
// held tool, that tool's slot lights up, and a tap on the tray uses it there.
//
// The stored list is only ever appended to: entries this build cannot read stay in it untouched.

#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/run_state.h"
#include "engine/core/game_object.h"
#include "interaction/tool.h"
#include "interaction/tools_ids.h"

class HUD;
class ToolPlacer;

struct InventoryRun {
  std::map<ToolsIds, eng::Ref<eng::GameObject>> myInventory_;  // this level run's tools and slots
};

class Inventory : public eng::Component, private eng::FreshOnCopy<InventoryRun> {
 public:
  eng::Ref<HUD> hud;  // found by the tag "HUD" when not set
  // The tray slots in display order; child 0 of a slot is its highlight, child 1 its icon.
  std::vector<eng::Ref<eng::GameObject>> allInventoryUIbtns;
  // Every tool the game knows.
  std::vector<eng::Ref<Tool>> allMyTools;
  eng::Ref<ToolPlacer> currentToolPlacer;  // the placer whose tool is lit
  eng::Ref<Tool> tempTool;

  static void reflect(eng::TypeBuilder<Inventory>& t);
  Inventory() = default;
  void onCreate() override;

  // Restores the tray from the stored tool list: each stored id the level uses takes the next slot,
  // once. Nothing is written back.
  void FetchAllTools(const std::vector<ToolsIds>& toolsUsedForLevel);
  // A collected tool: the next free slot shows it and the stored list gains its id (once per run).
  void AddTool(ToolsIds toolToAdd);
  void AddToolToPreference(ToolsIds id);
  bool CheckItemFromInventory(ToolsIds checkTool) const { return myInventory_.count(checkTool) != 0; }
  // Lights the slot of the placer's tool, unless another placer is current.
  void HightLightTool(ToolPlacer* toolplacer);
  void DeHighlightTool();
  // Any tray slot: uses the lit tool at the current placer.
  void ToolTrayItemTapped();

  // The tools held in this level run and the slot each occupies.
  const std::map<ToolsIds, eng::Ref<eng::GameObject>>& myInventory() const { return myInventory_; }

 private:
  Tool* findTool(ToolsIds id) const;
  bool showInSlot(ToolsIds id, size_t slot);
  void setHighlight(ToolsIds id, bool on);
  void addToolByName(int id);
};
