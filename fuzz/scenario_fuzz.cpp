// Scenario scripts (content/scenarios/*.scenario): parsed whole, never run.
#include <string>
#include <vector>

#include "app/scenario.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  const std::string text(reinterpret_cast<const char*>(data), size);
  gloom::app::Script script;
  std::vector<std::string> errors;
  const bool ok = gloom::app::parseScript(text, "fuzz.scenario", script, errors);
  if (!ok && errors.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
