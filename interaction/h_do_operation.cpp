/*
 * Steps an object through numbered operations. CheckItem records collected items in a list
 * parallel to ItemsRequired, and DoOperation reads that list at the current index before switching
 * the objects stored at the same index. A missing item ends the call before anything changes, so
 * the same step is tried again next time.
 */
#include "interaction/h_do_operation.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "hints/hint_manager.h"
#include "hud/warning_message.h"

void H_DoOperation::reflect(eng::TypeBuilder<H_DoOperation>& t) {
  t.field("isItemRequired", &H_DoOperation::isItemRequired)
      .field("ItemsRequired", &H_DoOperation::ItemsRequired)
      .field("isItemPicked", &H_DoOperation::isItemPicked)
      .field("currentOperation", &H_DoOperation::currentOperation)
      .field("TotalOperation", &H_DoOperation::TotalOperation)
      .field("warningmessage", &H_DoOperation::warningmessage)
      .field("ObjectsToDisable", &H_DoOperation::ObjectsToDisable)
      .field("ObjectsToEnable", &H_DoOperation::ObjectsToEnable)
      .field("CutScenes", &H_DoOperation::CutScenes)
      .field("isobjectivecomplete", &H_DoOperation::isobjectivecomplete)
      .method("CheckItem", &H_DoOperation::checkItemByName)
      .method("DoOperation", &H_DoOperation::DoOperation);
}

bool H_DoOperation::CheckItem(const std::string& item) {
  // Scene data may hold a shorter picked list; growing it with zeros keeps the write below in
  // range and the flags already set.
  if (isItemPicked.size() < ItemsRequired.size()) isItemPicked.resize(ItemsRequired.size(), 0);
  bool any = false;
  for (size_t i = 0; i < ItemsRequired.size(); ++i)
    if (ItemsRequired[i] == item) {
      isItemPicked[i] = 1;
      any = true;
    }
  return any;
}

void H_DoOperation::DoOperation() {
  const int op = currentOperation;
  // The three lists may differ in length: an index past the end yields null and that switch is
  // skipped.
  auto at = [op](const std::vector<eng::Ref<eng::GameObject>>& list) -> eng::GameObject* {
    return op >= 0 && static_cast<size_t>(op) < list.size() ? list[op].get() : nullptr;
  };
  if (isItemRequired) {
    // An operation without an entry in the picked list has nothing picked for it yet.
    const bool picked = op >= 0 && static_cast<size_t>(op) < isItemPicked.size() && isItemPicked[op] != 0;
    if (!picked) {
      if (auto* w = world().findObjectOfType<WarningMessage>()) w->ShowWarning(warningmessage);
      else eng::log::info(warningmessage);
      return;
    }
  }
  if (eng::GameObject* g = at(ObjectsToDisable)) g->setActive(false);
  if (eng::GameObject* g = at(ObjectsToEnable)) g->setActive(true);
  if (eng::GameObject* g = at(CutScenes)) g->setActive(true);
  // Stops at the last index: with TotalOperation 3, currentOperation goes 0, 1, 2 and stays at 2.
  if (TotalOperation != op + 1) ++currentOperation;
  if (isobjectivecomplete) {
    // Cleared first, so later repeats of the operation do not advance the hint again.
    isobjectivecomplete = false;
    if (auto* h = world().findObjectOfType<HintManager>()) h->UpdateInstruction();
    eng::log::info("OBJECTIVE COMPLETED");
  }
}

GLOOM_COMPONENT(H_DoOperation, eng::Component);
