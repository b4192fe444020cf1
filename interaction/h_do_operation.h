#pragma once
// An object the player acts on in several steps (a door, a machine): each press of the interaction
// button while the player looks at it runs the next operation's switches and cut-scene, after the
// items it needs have been collected. The last operation repeats on every later press.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class H_DoOperation : public eng::Component {
 public:
  bool isItemRequired = false;
  std::vector<std::string> ItemsRequired;  // tool names
  std::vector<int> isItemPicked;           // parallel to ItemsRequired
  int currentOperation = 0;
  int TotalOperation = 1;
  std::string warningmessage;
  std::vector<eng::Ref<eng::GameObject>> ObjectsToDisable, ObjectsToEnable, CutScenes;  // by operation
  bool isobjectivecomplete = false;

  static void reflect(eng::TypeBuilder<H_DoOperation>& t);
  // Marks every required entry equal to `item` as picked; whether any matched.
  bool CheckItem(const std::string& item);
  void DoOperation();

 private:
  void checkItemByName(std::string item) { CheckItem(item); }
};
