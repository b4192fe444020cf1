/*
 * Keeps one driver table and one set of design-event listeners for the whole process, each built
 * on first use so static initialisers can reach them.
 */
#include "engine/data/automation.h"

#include <map>

namespace eng::automation {

Drivers& drivers() {
  static Drivers d;
  return d;
}

namespace {
std::map<int, EventListener>& listeners() {
  static std::map<int, EventListener> l;
  return l;
}
int nextListener = 0;
}  // namespace

void designEvent(std::string_view name) {
  auto copy = listeners();  // a listener may remove itself
  for (auto& [id, fn] : copy) fn(name);
}

// Ids count up from 1 and are not reused after a removal.
int addDesignEventListener(EventListener listener) {
  listeners()[++nextListener] = std::move(listener);
  return nextListener;
}

void removeDesignEventListener(int id) { listeners().erase(id); }

}  // namespace eng::automation
