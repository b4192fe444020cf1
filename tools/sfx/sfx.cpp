// gloom_sfx: turns small text descriptions of sounds into WAV files at build time, so the repository
// keeps a few lines per sound instead of binaries (the format: tools/sfx/sfx_synth.h).
//
//   gloom_sfx <description.sfx> <out.wav>

#include <fstream>
#include <iostream>

#include "tools/sfx/sfx_synth.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gloom_sfx <description.sfx> <out.wav>\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "gloom_sfx: cannot open '" << argv[1] << "'\n";
    return 1;
  }
  try {
    sfx::Description d = sfx::parse(in, argv[1]);
    std::vector<double> samples = sfx::synthesize(d, argv[1]);
    if (!sfx::writeWav(argv[2], samples, d.rate)) {
      std::cerr << "gloom_sfx: cannot write '" << argv[2] << "'\n";
      return 1;
    }
  } catch (const sfx::ParseError& e) {
    std::cerr << "gloom_sfx: " << e.message << "\n";
    return 1;
  }
  return 0;
}
