/*
 * Keeps one front-end in a function-local static, so static initialisers may register it in any
 * order.
 */
#include "app/front_end.h"

#include <memory>

namespace gloom::app {

namespace {
std::unique_ptr<FrontEnd>& slot() {
  static std::unique_ptr<FrontEnd> f;
  return f;
}
}  // namespace

void registerFrontEnd(FrontEnd f) { slot() = std::make_unique<FrontEnd>(std::move(f)); }
const FrontEnd* desktopFrontEnd() { return slot().get(); }

}  // namespace gloom::app
