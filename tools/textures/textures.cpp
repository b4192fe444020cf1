// gloom_textures: paints the surfaces of the house (wallpapers, boards, tiles, brick, grass ...) at build
// time from small text descriptions, so the repository keeps a few lines per surface instead of
// pictures (the format: tools/textures/texture_synth.h).
//
//   gloom_textures <description.tex> <out.png>

#include <fstream>
#include <iostream>

#include "tools/textures/texture_synth.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gloom_textures <description.tex> <out.png>\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "gloom_textures: cannot open '" << argv[1] << "'\n";
    return 1;
  }
  tex::Description d;
  std::vector<std::string> errors;
  if (!tex::parse(in, argv[1], d, errors)) {
    for (const auto& e : errors) std::cerr << "gloom_textures: " << e << "\n";
    return 1;
  }
  const std::vector<uint8_t> px = tex::paint(d);
  if (!stbi_write_png(argv[2], d.size, d.size, 4, px.data(), d.size * 4)) {
    std::cerr << "gloom_textures: cannot write '" << argv[2] << "'\n";
    return 1;
  }
  return 0;
}
