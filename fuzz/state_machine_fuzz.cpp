// Animation state machines (content/animation/*.json).
#include <string>
#include <vector>

#include "engine/animation/state_machine.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  std::vector<std::string> errors;
  auto sm = eng::parseStateMachine(std::string_view(reinterpret_cast<const char*>(data), size), "anim.json", errors);
  if (!sm && errors.empty()) __builtin_trap();  // a refusal always says why
  if (sm) {
    // Whatever it accepted must hold together: every index it kept points at something.
    if (sm->defaultState < 0 || sm->defaultState >= static_cast<int>(sm->states.size())) __builtin_trap();
  }
  return 0;
}
