// Sound descriptions (content/sounds/*.sfx): parsed, and rendered when the clip is short enough to
// render quickly here (the parser itself bounds the work to a few seconds).
#include <string>

#include "fuzz_support.h"
#include "tools/sfx/sfx_synth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    sfx::Description d = sfx::parseText(text, "fuzz.sfx");
    double work = 0;
    for (const auto& v : d.voices) work += v.repeat * d.length * d.rate;
    if (work > 2e6) return 0;
    sfx::synthesize(d, "fuzz.sfx");
  } catch (const sfx::ParseError& e) {
    if (e.message.rfind("fuzz.sfx", 0) != 0) __builtin_trap();  // every error names the file
  }
  return 0;
}
