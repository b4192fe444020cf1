#include "game/house_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/project_settings.h"
#include "engine/navigation/nav_mesh_static.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/level_bounded_area.h"
#include "game/level_templates.h"
#include "enemy/enemy_door_interaction.h"
#include "engine/navigation/nav_gate.h"
#include "interaction/door_manual.h"
#include "interaction/open_door.h"

using json = nlohmann::json;

namespace {

// Coordinates lie within this many metres of the origin; no size of the house exceeds kMaxSize.
constexpr double kWorldBound = 10000;
constexpr float kMaxSize = 500;

std::string shown(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

struct DoorDesc {
  std::string name;
  bool open = false;
  // The end of the opening the panel turns on, and the side it swings to, looking along the wall from
  // "from" to "to"; by default a door swings to the side away from its hinge's hand.
  bool hingeRight = false;
  bool swingRight = true;
  // "door": one panel the player opens by hand; "double": a gate of two leaves that only code opens
  // (the password gate); "secret": one panel that never offers the door buttons (a lever opens it).
  std::string kind = "door";
};
struct OpeningDesc {
  float at = 0, width = 1, height = 2.2f;
  std::optional<DoorDesc> door;
};
// A glazed window on a wall's faces: the wall stays whole (the player, Gloomling and sight rays meet
// it as before); its frame and moonlit panes stand just proud of both faces.
struct WindowDesc {
  float at = 0, width = 1.2f, height = 1.3f, sill = 0.9f;
};
struct WallDesc {
  std::string name;
  eng::Vec2 from, to;
  float height = 3, thickness = 0.2f;
  std::string color = "wall";
  std::vector<OpeningDesc> openings;
  std::vector<WindowDesc> windows;
};
struct RoomDesc {
  std::string name;
  eng::Vec2 min, max;
  std::string floor = "floor";
  std::string walls;  // the surface that lines the room's side of its walls; empty: the walls' own
  bool light = true;
};
// A colour name that is painted with a build-time texture, repeated every `metres` in the world.
struct SurfaceDesc {
  std::string texture;
  float metres = 1;
};
struct FurnitureDesc {
  std::string name, room;
  eng::Vec2 at;
  float y = 0, yaw = 0;
  eng::Vec3 size{1, 1, 1};
  std::string color = "furniture";
  std::vector<std::string> layers{"House"};
  bool solid = true;
  std::string look;  // a composed shape from "looks"; empty: a plain box
};
// One piece of a furniture look: a primitive placed in the piece's box, whose corners are -0.5 and
// +0.5 on each axis (the floor at y -0.5), with its front facing -z; the builder turns the look so
// that its front faces into the room.
struct LookPart {
  eng::PrimitiveShape shape = eng::PrimitiveShape::Box;
  eng::Vec3 at, size{1, 1, 1};
  std::string color = "furniture";
};
struct HouseDesc {
  float wallHeight = 3, wallThickness = 0.2f, openingHeight = 2.2f;
  std::map<std::string, eng::Color> colors;
  std::map<std::string, SurfaceDesc> surfaces;
  std::map<std::string, std::vector<LookPart>> looks;
  eng::Vec2 groundMin, groundMax, roofMin, roofMax;
  bool hasRoof = false;
  std::vector<RoomDesc> rooms;
  std::vector<WallDesc> walls;
  std::vector<FurnitureDesc> furniture;
  std::map<int, std::vector<std::string>> bounded;
};

// Reads the description, collecting every problem with its JSON location.
class Reader {
 public:
  Reader(const std::string& label, std::vector<std::string>& errors) : label_(label), errors_(errors) {}

  void error(const std::string& ptr, const std::string& msg) { errors_.push_back(label_ + ": " + ptr + ": " + msg); }

  // Every number ends up in the physics and the navigation bake, which need finite values in a
  // world of a sensible size.
  bool num(const json& j, const std::string& ptr, float& out) {
    if (!j.is_number()) {
      error(ptr, "expected a number, found " + std::string(j.type_name()));
      return false;
    }
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > kWorldBound) {
      error(ptr, "expected a number within -" + shown(kWorldBound) + " .. " + shown(kWorldBound) + ", found " +
                     j.dump());
      return false;
    }
    out = static_cast<float>(v);
    return true;
  }
  bool optNum(const json& obj, const char* key, const std::string& ptr, float& out) {
    if (!obj.contains(key)) return true;
    return num(obj[key], ptr + "/" + key, out);
  }
  // A size: greater than 0 and no larger than the house's whole plot may be.
  bool size(const std::string& ptr, float v) {
    if (v > 0 && v <= kMaxSize) return true;
    error(ptr, "must be greater than 0 and at most " + shown(kMaxSize) + ", found " + shown(v));
    return false;
  }
  bool positive(const json& obj, const char* key, const std::string& ptr, float& out) {
    if (!obj.contains(key)) return true;
    float v = 0;
    if (!num(obj[key], ptr + "/" + key, v) || !size(ptr + "/" + key, v)) return false;
    out = v;
    return true;
  }
  bool vec2(const json& j, const std::string& ptr, eng::Vec2& out) {
    if (!j.is_array() || j.size() != 2) {
      error(ptr, "expected [x, z]");
      return false;
    }
    float v[2];
    bool ok = true;
    for (size_t i = 0; i < 2; ++i) ok = num(j[i], ptr + "/" + std::to_string(i), v[i]) && ok;
    if (ok) out = {v[0], v[1]};
    return ok;
  }
  bool vec3(const json& j, const std::string& ptr, eng::Vec3& out) {
    if (!j.is_array() || j.size() != 3) {
      error(ptr, "expected [x, y, z]");
      return false;
    }
    float v[3];
    bool ok = true;
    for (size_t i = 0; i < 3; ++i) ok = num(j[i], ptr + "/" + std::to_string(i), v[i]) && ok;
    if (ok) out = {v[0], v[1], v[2]};
    return ok;
  }
  bool str(const json& j, const std::string& ptr, std::string& out) {
    if (!j.is_string() || j.get<std::string>().empty()) {
      error(ptr, "expected a non-empty string");
      return false;
    }
    out = j.get<std::string>();
    return true;
  }
  bool optStr(const json& obj, const char* key, const std::string& ptr, std::string& out) {
    if (!obj.contains(key)) return true;
    return str(obj[key], ptr + "/" + key, out);
  }
  bool optBool(const json& obj, const char* key, const std::string& ptr, bool& out) {
    if (!obj.contains(key)) return true;
    if (!obj[key].is_boolean()) {
      error(ptr + "/" + key, "expected true or false");
      return false;
    }
    out = obj[key].get<bool>();
    return true;
  }
  bool rect(const json& obj, const std::string& ptr, eng::Vec2& mn, eng::Vec2& mx) {
    bool ok = obj.contains("min") && obj.contains("max");
    if (!ok) {
      error(ptr, "needs \"min\" and \"max\"");
      return false;
    }
    // Both ends are read whatever the first gives, so every problem is reported at once.
    const bool lo = vec2(obj["min"], ptr + "/min", mn);
    ok = vec2(obj["max"], ptr + "/max", mx) && lo;
    if (ok && (mx.x <= mn.x || mx.y <= mn.y)) {
      error(ptr, "\"max\" must lie beyond \"min\" on both axes");
      ok = false;
    }
    if (ok) {
      const bool wide = size(ptr + "/max/0", mx.x - mn.x);
      ok = size(ptr + "/max/1", mx.y - mn.y) && wide;
    }
    return ok;
  }

  HouseDesc read(const json& doc) {
    HouseDesc d;
    if (!doc.is_object()) {
      error("", "the house description must be a JSON object");
      return d;
    }
    positive(doc, "wallHeight", "", d.wallHeight);
    positive(doc, "wallThickness", "", d.wallThickness);
    positive(doc, "openingHeight", "", d.openingHeight);
    if (doc.contains("colors")) {
      if (!doc["colors"].is_object()) error("/colors", "expected an object of name: [r, g, b]");
      else
        for (auto& [k, v] : doc["colors"].items()) {
          eng::Vec3 c;
          if (vec3(v, "/colors/" + k, c)) d.colors[k] = eng::Color(c.x, c.y, c.z, 1);
        }
    }
    if (doc.contains("surfaces")) {
      if (!doc["surfaces"].is_object()) error("/surfaces", "expected an object of name: {\"texture\", \"metres\"}");
      else
        for (auto& [k, v] : doc["surfaces"].items()) {
          const std::string p = "/surfaces/" + k;
          SurfaceDesc sd;
          if (!v.is_object() || !v.contains("texture")) {
            error(p, "a surface needs a \"texture\"");
            continue;
          }
          if (!str(v["texture"], p + "/texture", sd.texture)) continue;
          if (sd.texture.empty() || sd.texture.find_first_of("/\\.") != std::string::npos)
            error(p + "/texture", "expected the name of a build-time texture, found \"" + sd.texture + "\"");
          positive(v, "metres", p, sd.metres);
          d.surfaces[k] = sd;
        }
    }
    if (doc.contains("looks")) {
      if (!doc["looks"].is_object()) error("/looks", "expected an object of name: [part, ...]");
      else
        for (auto& [k, v] : doc["looks"].items()) {
          const std::string p = "/looks/" + k;
          if (!v.is_array() || v.empty()) {
            error(p, "a look is a list of parts");
            continue;
          }
          std::vector<LookPart> parts;
          for (size_t i = 0; i < v.size(); ++i) {
            const json& pj = v[i];
            const std::string pp = p + "/" + std::to_string(i);
            LookPart part;
            if (!pj.is_object() || !pj.contains("at") || !pj.contains("size")) {
              error(pp, "a part needs \"at\" and \"size\"");
              continue;
            }
            std::string shape = "Box";
            optStr(pj, "shape", pp, shape);
            static const std::map<std::string, eng::PrimitiveShape> kShapes = {
                {"Box", eng::PrimitiveShape::Box}, {"Sphere", eng::PrimitiveShape::Sphere},
                {"Cylinder", eng::PrimitiveShape::Cylinder}, {"Capsule", eng::PrimitiveShape::Capsule}};
            if (auto it = kShapes.find(shape); it != kShapes.end()) part.shape = it->second;
            else error(pp + "/shape", "expected \"Box\", \"Sphere\", \"Cylinder\" or \"Capsule\", found \"" + shape + "\"");
            // A part may reach a little beyond its piece (a headboard, a chair at a table), not across the room.
            bool ok = vec3(pj["at"], pp + "/at", part.at) && vec3(pj["size"], pp + "/size", part.size);
            for (int a = 0; ok && a < 3; ++a) {
              if (std::fabs((&part.at.x)[a]) > 2) error(pp + "/at/" + std::to_string(a), "must lie within -2 .. 2 of the piece");
              if ((&part.size.x)[a] <= 0 || (&part.size.x)[a] > 4)
                error(pp + "/size/" + std::to_string(a), "must be greater than 0 and at most 4 times the piece");
            }
            optStr(pj, "color", pp, part.color);
            parts.push_back(part);
          }
          d.looks[k] = parts;
        }
    }
    if (!doc.contains("ground")) error("", "needs \"ground\" (the plot the house stands on)");
    else rect(doc["ground"], "/ground", d.groundMin, d.groundMax);
    if (doc.contains("roof")) d.hasRoof = rect(doc["roof"], "/roof", d.roofMin, d.roofMax);

    auto list = [&](const char* key) -> const json* {
      if (!doc.contains(key)) return nullptr;
      if (!doc[key].is_array()) {
        error(std::string("/") + key, "expected a list");
        return nullptr;
      }
      return &doc[key];
    };
    std::map<std::string, std::string> names;  // every object name -> where it was declared
    auto unique = [&](const std::string& n, const std::string& ptr) {
      auto [it, fresh] = names.emplace(n, ptr);
      if (!fresh) error(ptr, "the name \"" + n + "\" is already used at " + it->second);
    };
    if (const json* rooms = list("rooms")) {
      for (size_t i = 0; i < rooms->size(); ++i) {
        const json& r = (*rooms)[i];
        const std::string p = "/rooms/" + std::to_string(i);
        RoomDesc rd;
        if (!r.is_object() || !r.contains("name") || !str(r["name"], p + "/name", rd.name)) {
          if (!r.is_object() || !r.contains("name")) error(p, "a room needs a \"name\"");
          continue;
        }
        unique(rd.name, p);
        rect(r, p, rd.min, rd.max);
        optStr(r, "floor", p, rd.floor);
        optStr(r, "walls", p, rd.walls);
        optBool(r, "light", p, rd.light);
        d.rooms.push_back(rd);
      }
    }
    std::map<std::string, bool> doors;
    if (const json* walls = list("walls")) {
      for (size_t i = 0; i < walls->size(); ++i) {
        const json& w = (*walls)[i];
        const std::string p = "/walls/" + std::to_string(i);
        if (!w.is_object()) {
          error(p, "expected an object");
          continue;
        }
        WallDesc wd;
        wd.name = "Wall" + std::to_string(i);
        wd.height = d.wallHeight;
        wd.thickness = d.wallThickness;
        optStr(w, "name", p, wd.name);
        unique(wd.name, p);
        bool ok = w.contains("from") && w.contains("to");
        if (!ok) error(p, "a wall needs \"from\" and \"to\"");
        if (ok) {
          const bool from = vec2(w["from"], p + "/from", wd.from);
          ok = vec2(w["to"], p + "/to", wd.to) && from;
        }
        positive(w, "height", p, wd.height);
        positive(w, "thickness", p, wd.thickness);
        optStr(w, "color", p, wd.color);
        const float length = (wd.to - wd.from).length();
        if (ok && length < 1e-3f) error(p, "\"from\" and \"to\" are the same point");
        if (ok && length > kMaxSize) error(p + "/to", "the wall is " + shown(length) + " long, more than " + shown(kMaxSize));
        if (w.contains("openings")) {
          if (!w["openings"].is_array()) error(p + "/openings", "expected a list");
          else
            for (size_t k = 0; k < w["openings"].size(); ++k) {
              const json& o = w["openings"][k];
              const std::string op = p + "/openings/" + std::to_string(k);
              OpeningDesc od;
              od.height = d.openingHeight;
              if (!o.is_object() || !o.contains("at")) {
                error(op, "an opening needs \"at\" (distance of its centre from the wall's start)");
                continue;
              }
              num(o["at"], op + "/at", od.at);
              positive(o, "width", op, od.width);
              positive(o, "height", op, od.height);
              if (od.height > wd.height) error(op + "/height", "is taller than the wall");
              if (ok && (od.at - od.width / 2 < -1e-4f || od.at + od.width / 2 > length + 1e-4f))
                error(op, "reaches past the ends of the wall (length " + std::to_string(length) + ")");
              if (o.contains("door")) {
                const json& dj = o["door"];
                DoorDesc dd;
                if (!dj.is_object() || !dj.contains("name") || !str(dj["name"], op + "/door/name", dd.name)) {
                  if (!dj.is_object() || !dj.contains("name")) error(op + "/door", "a door needs a \"name\"");
                } else {
                  unique(dd.name, op + "/door");
                  optBool(dj, "open", op + "/door", dd.open);
                  std::string hinge = "left";
                  if (optStr(dj, "hinge", op + "/door", hinge) && hinge != "left" && hinge != "right")
                    error(op + "/door/hinge", "expected \"left\" or \"right\", found \"" + hinge + "\"");
                  dd.hingeRight = hinge == "right";
                  std::string swing = dd.hingeRight ? "left" : "right";
                  if (optStr(dj, "swing", op + "/door", swing) && swing != "left" && swing != "right")
                    error(op + "/door/swing", "expected \"left\" or \"right\", found \"" + swing + "\"");
                  dd.swingRight = swing == "right";
                  if (optStr(dj, "kind", op + "/door", dd.kind) && dd.kind != "door" && dd.kind != "double" &&
                      dd.kind != "secret")
                    error(op + "/door/kind", "expected \"door\", \"double\" or \"secret\", found \"" + dd.kind + "\"");
                  doors[dd.name] = true;
                  od.door = dd;
                }
              }
              wd.openings.push_back(od);
            }
        }
        if (w.contains("windows")) {
          if (!w["windows"].is_array()) error(p + "/windows", "expected a list");
          else
            for (size_t k = 0; k < w["windows"].size(); ++k) {
              const json& o = w["windows"][k];
              const std::string op = p + "/windows/" + std::to_string(k);
              WindowDesc win;
              if (!o.is_object() || !o.contains("at")) {
                error(op, "a window needs \"at\" (distance of its centre from the wall's start)");
                continue;
              }
              num(o["at"], op + "/at", win.at);
              positive(o, "width", op, win.width);
              positive(o, "height", op, win.height);
              positive(o, "sill", op, win.sill);
              if (win.sill + win.height > wd.height) error(op + "/height", "the window reaches above the wall");
              if (ok && (win.at - win.width / 2 < -1e-4f || win.at + win.width / 2 > length + 1e-4f))
                error(op, "reaches past the ends of the wall (length " + shown(length) + ")");
              for (const auto& od : wd.openings)
                if (std::fabs(od.at - win.at) < (od.width + win.width) / 2) error(op, "overlaps an opening of the wall");
              wd.windows.push_back(win);
            }
        }
        std::sort(wd.openings.begin(), wd.openings.end(),
                  [](const OpeningDesc& a, const OpeningDesc& b) { return a.at < b.at; });
        for (size_t k = 1; k < wd.openings.size(); ++k) {
          const auto& a = wd.openings[k - 1];
          const auto& b = wd.openings[k];
          if (a.at + a.width / 2 > b.at - b.width / 2 + 1e-4f) error(p + "/openings", "two openings overlap");
        }
        d.walls.push_back(wd);
      }
    }
    if (const json* furn = list("furniture")) {
      for (size_t i = 0; i < furn->size(); ++i) {
        const json& f = (*furn)[i];
        const std::string p = "/furniture/" + std::to_string(i);
        FurnitureDesc fd;
        if (!f.is_object() || !f.contains("name") || !f.contains("at") || !f.contains("size")) {
          error(p, "a piece of furniture needs \"name\", \"at\" and \"size\"");
          continue;
        }
        str(f["name"], p + "/name", fd.name);
        unique(fd.name, p);
        vec2(f["at"], p + "/at", fd.at);
        if (vec3(f["size"], p + "/size", fd.size))
          for (int k = 0; k < 3; ++k) size(p + "/size/" + std::to_string(k), (&fd.size.x)[k]);
        optStr(f, "room", p, fd.room);
        optNum(f, "y", p, fd.y);
        optNum(f, "yaw", p, fd.yaw);
        optStr(f, "color", p, fd.color);
        optBool(f, "solid", p, fd.solid);
        optStr(f, "look", p, fd.look);
        if (!fd.look.empty() && !d.looks.count(fd.look)) error(p + "/look", "no look is named \"" + fd.look + "\"");
        if (f.contains("layers")) {
          fd.layers.clear();
          if (!f["layers"].is_array()) error(p + "/layers", "expected a list of layer names");
          else
            for (size_t k = 0; k < f["layers"].size(); ++k) {
              std::string l;
              if (str(f["layers"][k], p + "/layers/" + std::to_string(k), l)) fd.layers.push_back(l);
            }
        }
        if (!fd.room.empty()) {
          bool found = false;
          for (const auto& r : d.rooms) found = found || r.name == fd.room;
          if (!found) error(p + "/room", "no room is named \"" + fd.room + "\"");
        }
        d.furniture.push_back(fd);
      }
    }
    if (doc.contains("boundedArea")) {
      const json& b = doc["boundedArea"];
      if (!b.is_object()) error("/boundedArea", "expected an object of level number: [door names]");
      else
        for (auto& [k, v] : b.items()) {
          const std::string p = "/boundedArea/" + k;
          int level = 0;
          try {
            level = std::stoi(k);
          } catch (...) {
          }
          if (level < 1 || level > 4 || std::to_string(level) != k) {
            error(p, "the bounded area holds the levels 1 to 4 only");
            continue;
          }
          if (!v.is_array()) {
            error(p, "expected a list of door names");
            continue;
          }
          for (size_t i = 0; i < v.size(); ++i) {
            std::string n;
            if (!str(v[i], p + "/" + std::to_string(i), n)) continue;
            if (!doors.count(n)) error(p + "/" + std::to_string(i), "no door is named \"" + n + "\"");
            else d.bounded[level].push_back(n);
          }
        }
    }
    return d;
  }

 private:
  std::string label_;
  std::vector<std::string>& errors_;
};

// Builds the objects of a checked description.
class Builder {
 public:
  Builder(eng::World& w, eng::Transform& root, const HouseDesc& d) : w_(w), root_(root), d_(d) {}

  std::vector<std::string> layerProblems() {
    std::vector<std::string> out;
    auto need = [&](const std::string& l) {
      if (eng::projectSettings().layerIndex(l) < 0)
        out.push_back("the layer \"" + l + "\" is not declared in content/project.json");
    };
    need("house");
    need("House");
    need("Ground");
    need("DoorVolume");
    for (const auto& f : d_.furniture)
      for (const auto& l : f.layers) need(l);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }

  std::map<std::string, eng::GameObject*> build() {
    // Ground, walls and furniture bake into the navigation mesh; doors move, so they stay out.
    eng::GameObject& ground = group("Ground");
    ground.addComponent<eng::NavMeshStatic>();
    {
      const eng::Vec2 c = (d_.groundMin + d_.groundMax) * 0.5f, s = d_.groundMax - d_.groundMin;
      box("Plot", ground.transform(), {c.x, -0.25f, c.y}, {s.x, 0.5f, s.y}, 0, "ground", {"Ground"}, true);
    }
    eng::GameObject& rooms = group("Rooms");
    for (const auto& r : d_.rooms) {
      const eng::Vec2 c = (r.min + r.max) * 0.5f, s = r.max - r.min;
      eng::GameObject& room = w_.createObject(r.name, &rooms.transform());
      room.transform().setLocalPosition({c.x, 0, c.y});
      box("Floor", room.transform(), {0, 0.005f, 0}, {s.x, 0.01f, s.y}, 0, r.floor, {}, false);
      if (r.light) {
        eng::GameObject& l = w_.createObject("Light", &room.transform());
        l.transform().setLocalPosition({0, d_.wallHeight - 0.3f, 0});
        auto& light = l.addComponent<eng::Light>();
        light.type = eng::LightType::Point;
        light.color = eng::Color(1.0f, 0.86f, 0.68f, 1);
        light.intensity = 1.1f;
        light.range = std::max(s.x, s.y) * 0.9f + 2;
        // Out in the yard and the garden the light is the night's own: nothing to hang it from.
        const bool roofed = d_.hasRoof && c.x > d_.roofMin.x && c.x < d_.roofMax.x && c.y > d_.roofMin.y && c.y < d_.roofMax.y;
        if (roofed) hangLamp(l.transform());
      }
    }
    eng::GameObject& walls = group("Walls");
    walls.addComponent<eng::NavMeshStatic>();
    eng::GameObject& doors = group("Doors");
    for (const auto& wd : d_.walls) buildWall(wd, walls.transform(), doors.transform());
    // The windows are looks only: nothing in them for the player, Gloomling or the navigation.
    eng::GameObject& windows = group("Windows");
    for (const auto& wd : d_.walls)
      for (size_t k = 0; k < wd.windows.size(); ++k) glaze(wd, wd.windows[k], k, windows.transform());
    for (const auto& r : d_.rooms)
      if (!r.walls.empty()) lineRoom(r);
    eng::GameObject& furniture = group("Furniture");
    furniture.addComponent<eng::NavMeshStatic>();
    for (const auto& f : d_.furniture) {
      eng::Vec2 at = f.at;
      for (const auto& r : d_.rooms)
        if (r.name == f.room) at = at + r.min;
      eng::GameObject& piece =
          box(f.name, furniture.transform(), {at.x, f.y + f.size.y / 2, at.y}, f.size, f.yaw, f.color, f.layers, f.solid);
      if (!f.look.empty()) dressPiece(f, piece, furniture.transform());
    }
    if (d_.hasRoof) {
      const eng::Vec2 c = (d_.roofMin + d_.roofMax) * 0.5f, s = d_.roofMax - d_.roofMin;
      box("Roof", root_, {c.x, d_.wallHeight + 0.1f, c.y}, {s.x, 0.2f, s.y}, 0, "roof", {}, false);
    }
    return doors_;
  }

 private:
  eng::GameObject& group(const std::string& name) { return w_.createObject(name, &root_); }

  std::string materialName(const std::string& color) {
    const std::string name = "House/" + color;
    auto& lib = eng::MaterialLibrary::instance();
    if (!lib.find(name)) {
      eng::Material m;
      m.name = name;
      auto it = d_.colors.find(color);
      m.color = it != d_.colors.end() ? it->second : eng::Color(0.6f, 0.6f, 0.6f, 1);
      // A painted surface carries its own colours; a colour of the same name tints it.
      if (auto sf = d_.surfaces.find(color); sf != d_.surfaces.end()) {
        if (it == d_.colors.end()) m.color = eng::Color::white();
        m.texture = sf->second.texture;
        m.tiling = {1 / sf->second.metres, 1 / sf->second.metres};
        // Boxes of every size share one mesh: the texture is laid on in world metres, not stretched.
        m.setFloat("worldUV", 1);
      }
      lib.add(m);
    }
    return name;
  }

  static int layer(const std::string& name) { return eng::projectSettings().layerIndex(name); }

  // A box of `size` centred at `centre` (parent's frame), turned by `yaw` degrees about the vertical.
  // The first layer goes on the box itself; each further layer gets a child with the same collider.
  eng::GameObject& box(const std::string& name, eng::Transform& parent, eng::Vec3 centre, eng::Vec3 size, float yaw,
                       const std::string& color, const std::vector<std::string>& layers, bool solid) {
    return boxRot(name, parent, centre, size, eng::Quat::euler(0, yaw, 0), color, layers, solid);
  }
  eng::GameObject& boxRot(const std::string& name, eng::Transform& parent, eng::Vec3 centre, eng::Vec3 size,
                          eng::Quat rot, const std::string& color, const std::vector<std::string>& layers,
                          bool solid) {
    eng::GameObject& g = w_.createObject(name, &parent);
    g.transform().setLocalPosition(centre);
    g.transform().setLocalRotation(rot);
    g.transform().setLocalScale(size);
    auto& r = g.addComponent<eng::MeshRenderer>();
    r.setMesh(eng::PrimitiveShape::Box);
    r.shareMaterial(materialName(color));
    if (solid && !layers.empty()) {
      g.setLayer(layer(layers[0]));
      g.addComponent<eng::BoxCollider>();
      for (size_t i = 1; i < layers.size(); ++i) {
        eng::GameObject& extra = w_.createObject(layers[i], &g.transform());
        extra.setLayer(layer(layers[i]));
        extra.addComponent<eng::BoxCollider>();
      }
    }
    ++count_;
    return g;
  }

  void buildWall(const WallDesc& wd, eng::Transform& walls, eng::Transform& doorsParent) {
    const eng::Vec2 delta = wd.to - wd.from;
    const float length = delta.length();
    const eng::Vec2 dir = delta * (1.0f / length);
    // Local +X runs along the wall from "from" to "to".
    const eng::Quat rot = eng::Quat::lookRotation(eng::Vec3(-dir.y, 0, dir.x));
    auto at = [&](float s, float y) { return eng::Vec3(wd.from.x + dir.x * s, y, wd.from.y + dir.y * s); };
    const std::vector<std::string> wallLayers{"house", "House"};
    int piece = 0;
    auto segment = [&](float s0, float s1, float y0, float y1) {
      if (s1 - s0 < 1e-3f || y1 - y0 < 1e-3f) return;
      boxRot(wd.name + "_" + std::to_string(piece++), walls, at((s0 + s1) / 2, (y0 + y1) / 2),
             {s1 - s0, y1 - y0, wd.thickness}, rot, wd.color, wallLayers, true);
    };
    float s = 0;
    for (const auto& o : wd.openings) {
      const float a = o.at - o.width / 2, b = o.at + o.width / 2;
      segment(s, a, 0, wd.height);
      segment(a, b, o.height, wd.height);  // the lintel
      if (o.door) buildDoor(*o.door, at(a, 0), rot, o.width, o.height, doorsParent);
      s = b;
    }
    segment(s, length, 0, wd.height);
  }

  // A part of a fixture: seen, but nothing to bump into, and too small and too high up to be worth a
  // shadow.
  eng::GameObject& fixturePart(const std::string& name, eng::Transform& parent, eng::PrimitiveShape shape,
                               eng::Vec3 at, eng::Vec3 size, const std::shared_ptr<eng::Material>& m) {
    eng::GameObject& g = w_.createObject(name, &parent);
    g.transform().setLocalPosition(at);
    g.transform().setLocalScale(size);
    auto& r = g.addComponent<eng::MeshRenderer>();
    r.setMesh(shape);
    r.shareMaterial(m);
    r.castShadows = false;
    ++count_;
    return g;
  }
  std::shared_ptr<eng::Material> glowing(const std::string& name, eng::Color color, eng::Color emission) {
    auto& lib = eng::MaterialLibrary::instance();
    if (auto m = lib.find(name)) return m;
    eng::Material m;
    m.name = name;
    m.color = color;
    m.emission = emission;
    return lib.add(m);
  }

  // The room light's fixture, hung from the ceiling around the light: a cord, a fabric shade lit
  // from within and a bright bulb under it, so the light has a visible source.
  void hangLamp(eng::Transform& light) {
    const auto cord = glowing("House/LampCord", {0.12f, 0.1f, 0.09f}, eng::Color::black());
    const auto shade = glowing("House/LampShade", {0.86f, 0.74f, 0.55f}, {0.32f, 0.24f, 0.12f});
    const auto bulb = glowing("House/LampBulb", {1.0f, 0.95f, 0.85f}, {1.0f, 0.82f, 0.55f});
    fixturePart("LampCord", light, eng::PrimitiveShape::Cylinder, {0, 0.2f, 0}, {0.02f, 0.1f, 0.02f}, cord);
    fixturePart("LampShade", light, eng::PrimitiveShape::Cylinder, {0, 0.03f, 0}, {0.42f, 0.06f, 0.42f}, shade);
    fixturePart("LampBulb", light, eng::PrimitiveShape::Sphere, {0, -0.06f, 0}, {0.11f, 0.13f, 0.11f}, bulb);
  }

  // A window on both faces of a wall: a frame, the glass with the moon's cold light in it, and the
  // cross of its glazing bars; four boxes a face, as every one is a draw of its own.
  void glaze(const WallDesc& wd, const WindowDesc& win, size_t index, eng::Transform& walls) {
    const auto frame = glowing("House/WindowFrame", {0.9f, 0.88f, 0.82f}, {0.04f, 0.04f, 0.05f});
    const auto glass = glowing("House/WindowGlass", {0.12f, 0.16f, 0.24f}, {0.13f, 0.18f, 0.3f});
    const eng::Vec2 dir = (wd.to - wd.from) * (1.0f / (wd.to - wd.from).length());
    const eng::Quat rot = eng::Quat::lookRotation(eng::Vec3(-dir.y, 0, dir.x));
    const eng::Vec3 centre{wd.from.x + dir.x * win.at, win.sill + win.height / 2, wd.from.y + dir.y * win.at};
    const eng::Vec3 normal = rot * eng::Vec3{0, 0, 1};
    // The room side is lined with paper a centimetre thick: both faces clear it.
    const float face = wd.thickness / 2 + 0.012f;
    const std::string base = wd.name + "_Window" + std::to_string(index);
    for (float side : {1.0f, -1.0f}) {
      eng::GameObject& g = w_.createObject(base + (side > 0 ? "A" : "B"), &walls);
      g.transform().setLocalPosition(centre + normal * (side * face));
      g.transform().setLocalRotation(rot);
      const float w = win.width, h = win.height, bar = 0.05f;
      fixturePart("Frame", g.transform(), eng::PrimitiveShape::Box, {0, 0, 0}, {w + 0.14f, h + 0.14f, 0.01f}, frame);
      fixturePart("Glass", g.transform(), eng::PrimitiveShape::Box, {0, 0, side * 0.008f}, {w, h, 0.01f}, glass);
      fixturePart("BarUp", g.transform(), eng::PrimitiveShape::Box, {0, 0, side * 0.016f}, {bar, h, 0.012f}, frame);
      fixturePart("BarAcross", g.transform(), eng::PrimitiveShape::Box, {0, 0, side * 0.016f}, {w, bar, 0.012f}, frame);
    }
  }

  // Gives a piece of furniture its composed look in place of its plain box: the box keeps its
  // colliders and layers (what the player, Gloomling and the sight rays meet is unchanged); its
  // renderer goes, and the parts stand in an unscaled frame at the box's place, turned so that the
  // look's front faces the middle of its room.
  void dressPiece(const FurnitureDesc& f, eng::GameObject& piece, eng::Transform& parent) {
    const auto& parts = d_.looks.at(f.look);
    eng::Vec2 roomCentre = f.at;
    for (const auto& r : d_.rooms)
      if (r.name == f.room) roomCentre = (r.min + r.max) * 0.5f;
    const eng::Vec3 centre = piece.transform().localPosition();
    const float yawRad = f.yaw * 3.14159265f / 180.0f;
    // The room's middle as seen from the piece, in the piece's own turned frame.
    const float dx = roomCentre.x - centre.x, dz = roomCentre.y - centre.z;
    const float lx = dx * std::cos(yawRad) - dz * std::sin(yawRad), lz = dx * std::sin(yawRad) + dz * std::cos(yawRad);
    // Quarter turns of the look: 0 puts its front at -z, 1 at -x, 2 at +z, 3 at +x. A long piece
    // faces out of one of its long sides; a square one faces the middle of the room.
    int turns = 0;
    const bool longAlongX = f.size.x > f.size.z * 1.2f, longAlongZ = f.size.z > f.size.x * 1.2f;
    if (longAlongX) turns = lz < 0 ? 0 : 2;
    else if (longAlongZ) turns = lx < 0 ? 1 : 3;
    else if (std::fabs(lx) > std::fabs(lz)) turns = lx < 0 ? 1 : 3;
    else turns = lz < 0 ? 0 : 2;
    // The look's own axes: turned a quarter, its width runs along the piece's depth.
    const eng::Vec3 lookSize = (turns % 2) ? eng::Vec3(f.size.z, f.size.y, f.size.x) : f.size;
    const eng::Quat turn = eng::Quat::euler(0, f.yaw, 0) * eng::Quat::euler(0, 90.0f * static_cast<float>(turns), 0);
    eng::GameObject& look = w_.createObject(f.name + "Look", &parent);
    look.transform().setLocalPosition(centre);
    look.transform().setLocalRotation(turn);
    if (auto* r = piece.getComponent<eng::MeshRenderer>()) r->setEnabled(false);
    int k = 0;
    for (const auto& part : parts) {
      eng::GameObject& g = w_.createObject(f.look + "_" + std::to_string(k++), &look.transform());
      g.transform().setLocalPosition({part.at.x * lookSize.x, part.at.y * lookSize.y, part.at.z * lookSize.z});
      g.transform().setLocalScale({part.size.x * lookSize.x, part.size.y * lookSize.y, part.size.z * lookSize.z});
      auto& r = g.addComponent<eng::MeshRenderer>();
      r.setMesh(part.shape);
      r.shareMaterial(materialName(part.color));
      ++count_;
    }
  }

  // The room's own surface over its side of the walls: thin panels just inside the room, with the
  // doorways and arches of those walls left open (and their lintels lined). Only walls along the room's
  // edges count, so that a wall shared by two rooms shows each room its own paper. No collider: the
  // walls behind still stop the player, Gloomling and the sight rays.
  void lineRoom(const RoomDesc& r) {
    eng::GameObject* room = roomObject(r.name);
    if (!room) return;
    const eng::Vec2 centre = (r.min + r.max) * 0.5f;
    const float skin = 0.01f;
    int piece = 0;
    // The four edges: a fixed coordinate on one axis and a span on the other.
    struct Edge {
      bool alongX;   // the edge runs along x (fixed z)
      float fixed;   // its z (or x)
      float lo, hi;  // its span
      float inward;  // +1 or -1: the room lies towards greater (or smaller) fixed values
    };
    const Edge edges[] = {{true, r.min.y, r.min.x, r.max.x, 1}, {true, r.max.y, r.min.x, r.max.x, -1},
                          {false, r.min.x, r.min.y, r.max.y, 1}, {false, r.max.x, r.min.y, r.max.y, -1}};
    for (const Edge& e : edges) {
      for (const auto& wd : d_.walls) {
        const eng::Vec2 delta = wd.to - wd.from;
        const float length = delta.length();
        const bool alongX = std::fabs(delta.y) < 1e-3f, alongZ = std::fabs(delta.x) < 1e-3f;
        if (e.alongX ? !alongX : !alongZ) continue;
        if (std::fabs((e.alongX ? wd.from.y : wd.from.x) - e.fixed) > 1e-3f) continue;
        const float a0 = e.alongX ? wd.from.x : wd.from.y;
        const float dirSign = (e.alongX ? delta.x : delta.y) > 0 ? 1.0f : -1.0f;
        auto along = [&](float s) { return a0 + dirSign * s; };
        // The wall's pieces in the edge's coordinate, each [from, to] over a height band.
        auto panel = [&](float s0, float s1, float y0, float y1) {
          float lo = std::min(along(s0), along(s1)), hi = std::max(along(s0), along(s1));
          // Stop short of the walls that meet this one at the room's corners.
          lo = std::max(lo, e.lo + wd.thickness / 2);
          hi = std::min(hi, e.hi - wd.thickness / 2);
          if (hi - lo < 1e-3f || y1 - y0 < 1e-3f) return;
          const float offset = e.fixed + e.inward * (wd.thickness / 2 + skin);
          const float mid = (lo + hi) / 2;
          const eng::Vec3 world = e.alongX ? eng::Vec3(mid, (y0 + y1) / 2, offset) : eng::Vec3(offset, (y0 + y1) / 2, mid);
          const eng::Vec3 size = e.alongX ? eng::Vec3(hi - lo, y1 - y0, skin) : eng::Vec3(skin, y1 - y0, hi - lo);
          box("Lining_" + std::to_string(piece++), room->transform(), world - eng::Vec3(centre.x, 0, centre.y), size, 0,
              r.walls, {}, false);
        };
        float s = 0;
        for (const auto& o : wd.openings) {
          const float a = o.at - o.width / 2, b = o.at + o.width / 2;
          panel(s, a, 0, wd.height);
          panel(a, b, o.height, wd.height);
          s = b;
        }
        panel(s, length, 0, wd.height);
      }
    }
  }

  eng::GameObject* roomObject(const std::string& name) {
    for (auto* t : root_.children()) {
      if (t->gameObject().name() != "Rooms") continue;
      for (auto* ch : t->children())
        if (ch->gameObject().name() == name) return &ch->gameObject();
    }
    return nullptr;
  }

  // A door stands on the left end of its opening, in the wall's frame. Its object carries the volume
  // that offers the door buttons to the player and the doorway of the navigation mesh; each leaf
  // turns on a pivot whose closed pose is the zero rotation (a right-hand hinge sits on a turned
  // mount at the other end), so the same open and closed angles fit every door. A second volume
  // opens the door in front of Gloomling and the other characters and closes it behind them.
  void buildDoor(const DoorDesc& dd, eng::Vec3 hingePos, eng::Quat rot, float width, float height,
                 eng::Transform& parent) {
    const std::vector<std::string> panelLayers{"house", "House"};
    // The door's volumes sit on a layer of their own that meets only the characters (the player's
    // camera rig, the player, Gloomling and the guards), not the walls and panels they overlap.
    const int triggerLayer = layer("DoorVolume");
    eng::GameObject& door = w_.createObject(dd.name, &parent);
    door.setTag("Door");
    if (triggerLayer >= 0) door.setLayer(triggerLayer);
    door.transform().setLocalPosition(hingePos);
    door.transform().setLocalRotation(rot);
    const eng::Vec3 mid{width / 2, height / 2, 0};
    auto& volume = door.addComponent<eng::BoxCollider>();
    volume.isTrigger = true;
    volume.center = mid;
    volume.size = {width, height, 1.6f};
    auto& gate = door.addComponent<eng::NavGate>();
    gate.center = mid;
    gate.size = {width + 0.2f, height + 1.0f, 0.8f};

    const bool twoLeaves = dd.kind == "double";
    // The mount turns the pivot's frame so that +90 degrees opens the leaf to the chosen side: a leaf
    // on the right-hand end faces back along the wall (half a turn about the vertical); one that
    // swings to the wall's left side hangs from a mount turned over at the opening's top (half a turn
    // about the wall's axis, or about the wall's normal for a right-hand leaf), which reverses the
    // sense of the turn.
    auto leaf = [&](const std::string& name, bool rightEnd, bool toRight, float leafWidth) -> eng::GameObject& {
      eng::GameObject& mount = w_.createObject(name + "Hinge", &door.transform());
      const bool flipped = rightEnd == toRight;
      mount.transform().setLocalPosition({rightEnd ? width : 0, flipped ? height : 0, 0});
      eng::Vec3 turn{0, 0, 0};
      if (!flipped && rightEnd) turn = {0, 180, 0};
      if (flipped && !rightEnd) turn = {180, 0, 0};
      if (flipped && rightEnd) turn = {0, 0, 180};
      mount.transform().setLocalRotation(eng::Quat::euler(turn));
      eng::GameObject& pivot = w_.createObject(name, &mount.transform());
      boxRot("Panel", pivot.transform(), {leafWidth / 2, (height - 0.02f) / 2, 0},
             {leafWidth - 0.04f, height - 0.02f, 0.06f}, eng::Quat(), "door", panelLayers, true);
      return pivot;
    };
    if (twoLeaves) {
      // Both leaves swing to the same side: the left one by +90 degrees, the right one (not turned,
      // its panel reaching back along -x) by -90.
      eng::GameObject& left = leaf("LeftPivot", false, true, width / 2);
      eng::GameObject& right = leaf("RightPivot", true, false, width / 2);
      auto& gateDoor = door.addComponent<OpenDoor>();
      gateDoor.leftDoor = &left;
      gateDoor.RightDoor = &right;
      doors_[dd.name] = &door;
      return;
    }
    eng::GameObject& pivot = leaf("Pivot", dd.hingeRight, dd.swingRight, width);
    auto& manual = door.addComponent<DoorManual>();
    manual.doorPivot = &pivot;
    manual.doorOpeningValue = {0, 90, 0};
    manual.doorClosingValue = {0, 0, 0};
    manual.isOpen = dd.open;
    manual.isClosedDoor = dd.kind == "secret";
    if (dd.open) pivot.transform().setLocalEulerAngles({0, 90, 0});
    gate.setClosed(!dd.open);

    eng::GameObject& enemyVolume = w_.createObject("EnemyVolume", &door.transform());
    if (triggerLayer >= 0) enemyVolume.setLayer(triggerLayer);
    auto& ev = enemyVolume.addComponent<eng::BoxCollider>();
    ev.isTrigger = true;
    ev.center = mid;
    ev.size = {width + 0.6f, height, 2.8f};
    auto& edi = enemyVolume.addComponent<EnemyDoorInteraction>();
    edi.doorObj = &manual;
    edi.doorPivot = &pivot;
    doors_[dd.name] = &door;
  }

  eng::World& w_;
  eng::Transform& root_;
  const HouseDesc& d_;
  std::map<std::string, eng::GameObject*> doors_;
  int count_ = 0;
};

}  // namespace

void HouseBuilder::reflect(eng::TypeBuilder<HouseBuilder>& t) {
  t.field("description", &HouseBuilder::description).executionOrder(-900);
}

void HouseBuilder::onCreate() {
  if (description.empty()) return;  // built from text by a tool or test
  const std::string path = LevelTemplates::contentDir() + "/" + description;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    eng::log::error("HouseBuilder: cannot read the house description " + path);
    world().reportBuildFailure("HouseBuilder: cannot read the house description " + path);
    return;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  const std::vector<std::string> errors = buildFromText(ss.str(), path);
  for (const auto& e : errors) eng::log::error("HouseBuilder: " + e);
  if (!errors.empty()) world().reportBuildFailure("HouseBuilder: " + errors.front());
}

std::vector<std::string> HouseBuilder::buildFromText(const std::string& text, const std::string& label) {
  std::vector<std::string> errors;
  if (built_) {
    errors.push_back(label + ": the house is already built");
    return errors;
  }
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    errors.push_back(label + ": invalid JSON at byte " + std::to_string(e.byte) + ": " + e.what());
    return errors;
  } catch (const json::exception& e) {  // e.g. a number too large for a double
    errors.push_back(label + ": invalid JSON: " + e.what());
    return errors;
  }
  Reader reader(label, errors);
  HouseDesc d = reader.read(doc);
  if (!errors.empty()) return errors;
  eng::World::Batch batch(world());
  Builder b(world(), transform(), d);
  for (const auto& p : b.layerProblems()) errors.push_back(label + ": " + p);
  if (!errors.empty()) return errors;
  const auto doors = b.build();
  rooms_.clear();
  for (const auto& r : d.rooms) rooms_.push_back({r.name, r.min.x, r.min.y, r.max.x, r.max.y});

  // Hand the doors that keep the first levels' parts of the house shut to the bounded area.
  LevelBoundedArea* area = getComponent<LevelBoundedArea>();
  if (!area) area = world().findObjectOfType<LevelBoundedArea>();
  if (area) {
    for (const auto& [level, names] : d.bounded) {
      auto* list = area->doorsForLevel(level);
      for (const auto& n : names) list->push_back(eng::Ref<eng::GameObject>(doors.at(n)));
    }
  } else if (!d.bounded.empty()) {
    eng::log::warning("HouseBuilder: the description closes doors for the first levels, but the scene has no "
                      "LevelBoundedArea");
  }
  built_ = true;
  return errors;
}

bool HouseBuilder::roomCentre(const std::string& room, eng::Vec3& out) const {
  for (const auto& r : rooms_)
    if (r.name == room) {
      out = {(r.x0 + r.x1) / 2, 0, (r.z0 + r.z1) / 2};
      return true;
    }
  return false;
}

GLOOM_COMPONENT(HouseBuilder, eng::Component);
