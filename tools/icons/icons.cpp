// gloom_icons: draws the tray pictures of the tools at build time from small vector descriptions,
// so the repository keeps a few lines of shapes per picture instead of binaries.
//
//   gloom_icons <picture.json> <out.png> [size]
//
// A picture is {"shapes": [shape, ...]} on a 100 x 100 canvas, x to the right and y down, painted in
// order (later shapes cover earlier ones). Every shape has a "color" [r, g, b] or [r, g, b, a] in 0..1
// and one of:
//   "rect":    [x, y, width, height]           optional "rotate" (degrees, about its centre)
//   "ellipse": [cx, cy, rx, ry]                optional "rotate"
//   "circle":  [cx, cy, r]
//   "ring":    [cx, cy, r, width]
//   "poly":    [[x, y], [x, y], ...]           (at least three corners)
//   "line":    [x1, y1, x2, y2]                with "width" (round ends)
// The picture gets a dark outline so it reads on any tray colour. Problems name the file and the
// shape, and nothing is written.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

using json = nlohmann::json;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

enum class Kind { Rect, Ellipse, Circle, Ring, Poly, Line };

struct Shape {
  Kind kind = Kind::Rect;
  std::vector<float> v;                         // the numbers of the shape
  std::vector<std::pair<float, float>> points;  // poly
  float rotate = 0;
  float width = 1;
  Color color;

  bool covers(float x, float y) const {
    switch (kind) {
      case Kind::Rect:
      case Kind::Ellipse: {
        const bool rect = kind == Kind::Rect;
        const float cx = rect ? v[0] + v[2] / 2 : v[0], cy = rect ? v[1] + v[3] / 2 : v[1];
        const float hx = rect ? v[2] / 2 : v[2], hy = rect ? v[3] / 2 : v[3];
        const float a = -rotate * 3.14159265f / 180.0f;
        const float dx = x - cx, dy = y - cy;
        const float lx = dx * std::cos(a) - dy * std::sin(a), ly = dx * std::sin(a) + dy * std::cos(a);
        if (rect) return std::fabs(lx) <= hx && std::fabs(ly) <= hy;
        return (lx * lx) / (hx * hx) + (ly * ly) / (hy * hy) <= 1.0f;
      }
      case Kind::Circle: return std::hypot(x - v[0], y - v[1]) <= v[2];
      case Kind::Ring: return std::fabs(std::hypot(x - v[0], y - v[1]) - v[2]) <= v[3] / 2;
      case Kind::Poly: {
        bool in = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
          const auto [xi, yi] = points[i];
          const auto [xj, yj] = points[j];
          if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
      }
      case Kind::Line: {
        const float ax = v[0], ay = v[1], bx = v[2], by = v[3];
        const float ex = bx - ax, ey = by - ay;
        const float len2 = ex * ex + ey * ey;
        float t = len2 > 0 ? ((x - ax) * ex + (y - ay) * ey) / len2 : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        return std::hypot(x - (ax + t * ex), y - (ay + t * ey)) <= width / 2;
      }
    }
    return false;
  }
};

bool numbers(const json& j, size_t n, std::vector<float>& out) {
  if (!j.is_array() || j.size() != n) return false;
  for (const auto& x : j) {
    if (!x.is_number()) return false;
    out.push_back(x.get<float>());
  }
  return true;
}

bool parse(const json& doc, std::vector<Shape>& shapes, std::string& error) {
  if (!doc.is_object() || !doc.contains("shapes") || !doc["shapes"].is_array() || doc["shapes"].empty()) {
    error = "expected {\"shapes\": [...]} with at least one shape";
    return false;
  }
  const struct {
    const char* key;
    Kind kind;
    size_t n;
  } kinds[] = {{"rect", Kind::Rect, 4}, {"ellipse", Kind::Ellipse, 4}, {"circle", Kind::Circle, 3},
               {"ring", Kind::Ring, 4}, {"poly", Kind::Poly, 0},       {"line", Kind::Line, 4}};
  for (size_t i = 0; i < doc["shapes"].size(); ++i) {
    const json& j = doc["shapes"][i];
    const std::string where = "shape " + std::to_string(i) + ": ";
    if (!j.is_object()) {
      error = where + "expected an object";
      return false;
    }
    Shape s;
    int found = 0;
    for (const auto& k : kinds) {
      if (!j.contains(k.key)) continue;
      ++found;
      s.kind = k.kind;
      if (k.kind == Kind::Poly) {
        if (!j[k.key].is_array() || j[k.key].size() < 3) {
          error = where + "\"poly\" needs at least three [x, y] corners";
          return false;
        }
        for (const auto& p : j[k.key]) {
          std::vector<float> xy;
          if (!numbers(p, 2, xy)) {
            error = where + "a corner of \"poly\" is not [x, y]";
            return false;
          }
          s.points.emplace_back(xy[0], xy[1]);
        }
      } else if (!numbers(j[k.key], k.n, s.v)) {
        error = where + "\"" + k.key + "\" needs " + std::to_string(k.n) + " numbers";
        return false;
      }
    }
    if (found != 1) {
      error = where + "give exactly one of rect, ellipse, circle, ring, poly, line";
      return false;
    }
    for (const auto& [key, val] : j.items()) {
      bool known = key == "color" || key == "rotate" || key == "width";
      for (const auto& k : kinds) known = known || key == k.key;
      if (!known) {
        error = where + "unknown key \"" + key + "\"";
        return false;
      }
    }
    std::vector<float> c;
    if (!j.contains("color") || !(numbers(j["color"], 3, c) || numbers(j["color"], 4, c = {}))) {
      error = where + "\"color\" must be [r, g, b] or [r, g, b, a]";
      return false;
    }
    s.color = {c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f};
    if (j.contains("rotate")) {
      if (!j["rotate"].is_number()) {
        error = where + "\"rotate\" must be a number of degrees";
        return false;
      }
      s.rotate = j["rotate"].get<float>();
    }
    if (j.contains("width")) {
      if (!j["width"].is_number()) {
        error = where + "\"width\" must be a number";
        return false;
      }
      s.width = j["width"].get<float>();
    } else if (s.kind == Kind::Line) {
      error = where + "a line needs a \"width\"";
      return false;
    }
    shapes.push_back(std::move(s));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: gloom_icons <picture.json> <out.png> [size]\n");
    return 2;
  }
  const std::string in = argv[1], out = argv[2];
  const int size = argc > 3 ? std::max(16, std::atoi(argv[3])) : 128;
  std::ifstream f(in);
  if (!f) {
    std::fprintf(stderr, "%s: cannot read the picture\n", in.c_str());
    return 1;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  const json doc = json::parse(ss.str(), nullptr, false);
  std::vector<Shape> shapes;
  std::string error = doc.is_discarded() ? "not valid JSON" : "";
  if (!error.empty() || !parse(doc, shapes, error)) {
    std::fprintf(stderr, "%s: %s\n", in.c_str(), error.c_str());
    return 1;
  }
  // 4 x 4 samples a pixel; the picture is painted inside a margin that leaves room for the outline.
  constexpr int kSamples = 4;
  const float margin = 6.0f, scale = (100.0f + 2 * margin) / static_cast<float>(size);
  std::vector<float> rgba(static_cast<size_t>(size) * size * 4, 0.0f);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const float x = (px + (sx + 0.5f) / kSamples) * scale - margin;
          const float y = (py + (sy + 0.5f) / kSamples) * scale - margin;
          Color c{0, 0, 0, 0};
          for (const Shape& s : shapes)
            if (s.covers(x, y)) {
              const float t = s.color.a;
              c = {s.color.r * t + c.r * (1 - t), s.color.g * t + c.g * (1 - t), s.color.b * t + c.b * (1 - t),
                   t + c.a * (1 - t)};
            }
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      float* p = &rgba[(static_cast<size_t>(py) * size + px) * 4];
      const float n = kSamples * kSamples;
      if (a > 0) {
        p[0] = r / a;
        p[1] = g / a;
        p[2] = b / a;
      }
      p[3] = a / n;
    }
  // The outline: a dark rim where the picture's edge is, under the picture.
  const int rim = std::max(1, size / 40);
  std::vector<unsigned char> png(static_cast<size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      float near = 0;
      for (int dy = -rim; dy <= rim; ++dy)
        for (int dx = -rim; dx <= rim; ++dx) {
          const int x = px + dx, y = py + dy;
          if (x < 0 || y < 0 || x >= size || y >= size || dx * dx + dy * dy > rim * rim) continue;
          near = std::max(near, rgba[(static_cast<size_t>(y) * size + x) * 4 + 3]);
        }
      const float* p = &rgba[(static_cast<size_t>(py) * size + px) * 4];
      const float a = p[3], under = near * (1 - a);
      const float dark[3] = {0.07f, 0.05f, 0.05f};
      const float outA = a + under;
      unsigned char* o = &png[(static_cast<size_t>(py) * size + px) * 4];
      for (int k = 0; k < 3; ++k) {
        const float v = outA > 0 ? (p[k] * a + dark[k] * under) / outA : 0;
        o[k] = static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
      }
      o[3] = static_cast<unsigned char>(std::clamp(outA, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  if (!stbi_write_png(out.c_str(), size, size, 4, png.data(), size * 4)) {
    std::fprintf(stderr, "%s: cannot write %s\n", in.c_str(), out.c_str());
    return 1;
  }
  return 0;
}
