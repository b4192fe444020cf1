/*
 * Turns scene and template JSON into live game objects, in two passes over one parsed tree.
 * build() parses the text, readDocument copies the object structure into Node and Comp records,
 * and check() compares the component fields with their type descriptions without writing. Only if
 * the report is still ok does buildTree create the objects, after which store() repeats the field
 * walk and writes the values. Both walks share value(), where a null address means check only. The
 * records point into the parsed document, so it has to live until store() ends.
 */
#include "engine/data/scene_loader.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/json_tree.h"

namespace eng {

using JNode = json_tree::Node;

namespace {

// Deeper documents are refused rather than walked, so that no input can exhaust the stack.
constexpr int kMaxDepth = 64;
// No position or scale in a scene lies farther out than this (metres).
constexpr float kWorldBound = 10000.0f;

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Escapes one key for use in a JSON pointer, where '/' separates the segments: "a/b~c" becomes
// "a~1b~0c". Working character by character keeps the '~' of an inserted "~1" from being escaped
// again.
std::string escapePointer(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

// Describes the offending value for the "got ..." part of a message. Arrays and objects are named
// by kind only, so a large subtree is not printed.
std::string describeJson(const JNode& v) {
  std::string kind;
  switch (v.kind) {
    case JNode::Kind::Null: return "null";
    case JNode::Kind::Bool: kind = "boolean"; break;
    case JNode::Kind::Int:
    case JNode::Kind::Unsigned: kind = "integer"; break;
    case JNode::Kind::Float: kind = "number"; break;
    case JNode::Kind::String: kind = "string"; break;
    case JNode::Kind::Array: return "an array of " + std::to_string(v.size());
    case JNode::Kind::Object: return "an object";
  }
  std::string text = v.dump();
  // Keeps messages to one readable line: a text of 41 bytes or more is cut to 37 plus three dots,
  // 40 in all.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return kind + " " + text;
}

// A component as read from the file. `j` points at its JSON object in the parsed document, since
// the fields are only visited later by check() and store(). `built` stays null until buildTree has
// added the component.
struct Comp {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  const JNode* j = nullptr;
  std::string pointer;
  Component* built = nullptr;
};

// An object as read from the file, before anything exists in the world. References are resolved
// against this tree by name, and `built` then leads from the matched record to the live object.
struct Node {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  bool kept = false;
  // Tell a transform part given in the file from one left out, so that buildTree sets only the
  // parts that were given.
  bool hasPosition = false, hasRotation = false, hasScale = false;
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};
  std::vector<Comp> comps;
  std::vector<Node> children;
  std::string path;
  std::string pointer;
  GameObject* built = nullptr;
};

// Where a check is happening, for the error text. The JSON pointer is only spelled out when an
// error needs it: a chain of keys and indices up to a rendered prefix.
struct Where {
  // Only the outermost link carries the rendered prefix; links made by at() clear it and reach it
  // through `up`.
  std::string_view base;
  const Where* up = nullptr;
  int seg = 0;  // 0: none, 1: key, 2: index
  std::string_view key;
  size_t index = 0;
  std::string_view object, component, field;

  // The new link points back at this one, so the parent must outlive it. That holds for a named
  // local, or for a temporary used within the same expression. The object, component and field
  // labels are copied along.
  Where at(std::string_view k) const {
    Where w = *this;
    w.up = this;
    w.base = {};
    w.seg = 1;
    w.key = k;
    return w;
  }
  Where at(size_t i) const {
    Where w = *this;
    w.up = this;
    w.base = {};
    w.seg = 2;
    w.index = i;
    return w;
  }
  // Walks up to the prefix first and appends the segments on the way back: "/objects/0", then key
  // "transform", then index 2 gives "/objects/0/transform/2".
  std::string pointer() const {
    std::string p = up ? up->pointer() : std::string(base);
    if (seg == 1) p += "/" + escapePointer(key);
    if (seg == 2) p += "/" + std::to_string(index);
    return p;
  }
};

// Starts a chain at a rendered pointer. All the arguments are held as views, so the strings behind
// them must stay alive as long as the result and its descendants are used.
Where mk(std::string_view base, std::string_view object = {}, std::string_view component = {},
         std::string_view field = {}) {
  Where w;
  w.base = base;
  w.object = object;
  w.component = component;
  w.field = field;
  return w;
}

// What a reference path names: an object of the file being read or a live object kept across loads.
struct Target {
  Node* node = nullptr;
  GameObject* live = nullptr;
};

// Holds the state of one load: the target world, the settings and the error list that it appends
// to. Methods report a problem and carry on where they can, so that one run lists many mistakes
// instead of the first.
class Reader {
 public:
  Reader(World& w, const std::string& file, const ProjectSettings& s, std::vector<LoadError>& errors)
      : world_(w), file_(file), settings_(s), errors_(errors) {}

  // Renders the pointer and copies the views into strings, so the stored error stays valid after
  // the chain and the document are gone.
  void error(const Where& w, std::string message) {
    errors_.push_back({file_, w.pointer(), std::string(w.object), std::string(w.component), std::string(w.field),
                       std::move(message)});
  }

  // ---- structure ----
  void readDocument(const JNode& doc, std::vector<Node>& roots) {
    if (!doc.is_object()) {
      error(mk(""), "expected an object with \"objects\", got " + describeJson(doc));
      return;
    }
    for (auto& [k, v] : doc.items())
      if (k != "objects") error(mk("/" + escapePointer(k)), "unknown key " + inQuotes(k) + " (expected \"objects\")");
    const JNode* it = doc.find("objects");
    if (!it) {
      error(mk(""), "missing \"objects\": an array of objects");
      return;
    }
    if (!it->is_array()) {
      error(mk("/objects"), "expected an array of objects, got " + describeJson(*it));
      return;
    }
    // Sized up front so that each file entry has its slot, even one that turns out broken. The
    // index in the pointer therefore matches the index in `roots`.
    roots.resize(it->size());
    for (size_t i = 0; i < it->size(); ++i) readObject((*it)[i], "/objects/" + std::to_string(i), "", 1, roots[i]);
  }

  void readObject(const JNode& j, const std::string& ptr, const std::string& parentPath, int depth, Node& n) {
    // Stands in for the object path until the name is known, so errors before that point still
    // tell under which parent they occurred.
    const std::string unnamed = parentPath.empty() ? "?" : parentPath + "/?";
    Where w = mk(ptr, unnamed);
    // Roots are at depth 1, so 64 levels are accepted and the 65th is refused before its children
    // are visited. buildTree and fields recurse over the same records and rely on this limit.
    if (depth > kMaxDepth) {
      error(w, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
      return;
    }
    if (!j.is_object()) {
      error(w, "expected an object, got " + describeJson(j));
      return;
    }
    const JNode* name = j.find("name");
    if (!name || !name->is_string() || name->str().empty()) {
      error(mk(ptr + "/name", w.object),
            !name ? "missing \"name\"" : "expected a non-empty string, got " + describeJson(*name));
    } else {
      n.name = std::string(name->str());
      if (n.name.find('/') != std::string::npos)
        error(mk(ptr + "/name", w.object), "an object name may not contain '/' (paths use it)");
    }
    const std::string shown = n.name.empty() ? "?" : n.name;
    // A nameless object still gets a "?" segment, so the path is not empty. The root test at the
    // end of this method depends on that, as it takes an empty parent path to mean a root.
    n.path = parentPath.empty() ? shown : parentPath + "/" + shown;
    n.pointer = ptr;
    w.object = n.path;
    const Where self = mk(ptr, n.path);
    for (auto& [k, v] : j.items()) {
      Where at = self.at(k);
      // The name was handled above; the empty branch only keeps it from being reported as an
      // unknown key.
      if (k == "name") {
      } else if (k == "tag") {
        if (!v.is_string()) error(at, "expected a tag name, got " + describeJson(v));
        else if (!settings_.hasTag(std::string(v.str())))
          error(at, "tag " + inQuotes(std::string(v.str())) + " is not declared in the project settings");
        else n.tag = std::string(v.str());
      } else if (k == "layer") {
        // An undeclared name leaves -1 in n.layer, which does not reach the world because the
        // error recorded here stops the build.
        if (!v.is_string()) error(at, "expected a layer name, got " + describeJson(v));
        else if ((n.layer = settings_.layerIndex(std::string(v.str()))) < 0)
          error(at, "layer " + inQuotes(std::string(v.str())) + " is not declared in the project settings");
      } else if (k == "active" || k == "keepAcrossLoads") {
        if (!v.is_boolean()) error(at, "expected true or false, got " + describeJson(v));
        else (k == "active" ? n.active : n.kept) = v.b;
      } else if (k == "transform") {
        readTransform(v, at, n);
      } else if (k == "components") {
        readComponents(v, at, n);
      } else if (k == "children") {
        if (!v.is_array()) {
          error(at, "expected an array of objects, got " + describeJson(v));
          continue;
        }
        // Sized once before the recursion, so each child is filled in its final place and views of
        // its path stay valid.
        n.children.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i)
          readObject(v[i], at.pointer() + "/" + std::to_string(i), n.path, depth + 1, n.children[i]);
      } else {
        error(at, "unknown key " + inQuotes(k) +
                      " (expected name, tag, layer, active, keepAcrossLoads, transform, components, children)");
      }
    }
    // Tested after the loop because the flag may come at any place among the keys.
    if (n.kept && !parentPath.empty())
      error(mk(ptr + "/keepAcrossLoads", n.path), "only a root object can be kept across loads");
  }

  // Reads an array of lo to hi numbers into `out`, which must have room for `hi` of them. On
  // failure some elements may already be written, so callers use `out` only when this returns
  // true.
  bool numbers(const JNode& v, size_t lo, size_t hi, float* out, const Where& w, const char* what) {
    if (!v.is_array() || v.size() < lo || v.size() > hi) {
      error(w, std::string("expected ") + what + ", got " + describeJson(v));
      return false;
    }
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
      Where at = w.at(i);
      // `&=` does not short-circuit, so each bad element gets its own error with its own index.
      ok &= number(v[i], out[i], at);
    }
    return ok;
  }

  bool number(const JNode& v, float& out, const Where& w) {
    if (!v.is_number()) {
      error(w, "expected a number, got " + describeJson(v));
      return false;
    }
    double d = v.number();
    // Tested while still a double, because converting a value beyond the float range is undefined
    // behaviour.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
      error(w, "number " + v.dump() + " is out of range for a float");
      return false;
    }
    out = static_cast<float>(d);
    return true;
  }

  void readTransform(const JNode& v, const Where& w, Node& n) {
    if (!v.is_object()) {
      error(w, "expected {position, rotation, scale}, got " + describeJson(v));
      return;
    }
    for (auto& [k, val] : v.items()) {
      Where at = w.at(k);
      // Four places, as a rotation may be a quaternion; position and scale use the first three.
      float f[4] = {0, 0, 0, 0};
      if (k == "position" || k == "scale") {
        if (!numbers(val, 3, 3, f, at, "3 numbers [x, y, z]")) continue;
        // Poses reach the physics and the navigation bake, which need a world of a sensible size.
        bool inWorld = true;
        for (size_t i = 0; i < 3; ++i)
          if (std::fabs(f[i]) > kWorldBound) {
            // Uses the element's own pointer, such as ".../position/1" for a y of 20000, and goes
            // on to the next axis. The vector is taken over only if all three axes pass.
            error(at.at(i), "number " + val[i].dump() + " is outside -10000 .. 10000");
            inWorld = false;
          }
        if (!inWorld) continue;
        (k == "position" ? n.position : n.scale) = Vec3(f[0], f[1], f[2]);
        (k == "position" ? n.hasPosition : n.hasScale) = true;
      } else if (k == "rotation") {
        if (!numbers(val, 3, 4, f, at, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]")) continue;
        // The length of the array selects the form: three numbers are Euler degrees, four are the
        // quaternion's x, y, z, w as written.
        n.rotation = val.size() == 3 ? Quat::euler(f[0], f[1], f[2]) : Quat(f[0], f[1], f[2], f[3]);
        n.hasRotation = true;
      } else {
        error(at, "unknown key " + inQuotes(k) + " (expected position, rotation, scale)");
      }
    }
  }

  // Checks the type and the enabled flag of each component and records it. The other keys wait
  // until the whole structure is read, because a reference field may name an object further down
  // the file.
  void readComponents(const JNode& v, const Where& w, Node& n) {
    if (!v.is_array()) {
      error(w, "expected an array of components, got " + describeJson(v));
      return;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      const JNode& c = v[i];
      Where at = w.at(i);
      if (!c.is_object()) {
        error(at, "expected a component {\"type\": ..., fields...}, got " + describeJson(c));
        continue;
      }
      const JNode* t = c.find("type");
      if (!t || !t->is_string()) {
        error(at.at("type"),
              !t ? "missing \"type\"" : "expected a component type name, got " + describeJson(*t));
        continue;
      }
      const std::string typeName(t->str());
      // From here on, errors below this component carry its type name. typeName is declared before
      // the views that use it are made and lives to the end of this iteration.
      at.component = typeName;
      const TypeInfo* info = TypeRegistry::instance().find(typeName);
      if (!info) {
        error(at.at("type"), "unknown component type " + inQuotes(typeName));
        continue;
      }
      if (!info->create) {
        error(at.at("type"),
              "component type " + inQuotes(typeName) + " cannot be created (abstract or no default constructor)");
        continue;
      }
      // The pointer is rendered into a string here, since the chain of locals it comes from is
      // gone when the fields are walked.
      Comp comp{info, true, &c, at.pointer(), nullptr};
      if (const JNode* e = c.find("enabled")) {
        Where ew = at.at("enabled");
        ew.field = "enabled";
        if (!e->is_boolean()) error(ew, "expected true or false, got " + describeJson(*e));
        else comp.enabled = e->b;
      }
      n.comps.push_back(comp);
    }
  }

  // ---- references ----
  // Resolves a path against the roots of the file, then the objects kept across loads.
  bool resolve(const std::string& path, const Where& w, Target& out) {
    if (path.empty()) {
      error(w, "expected an object path, got an empty string");
      return false;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
      size_t slash = path.find('/', start);
      // At the last segment `slash` is npos, and the oversized length is clamped by substr to the
      // rest of the path. "A/B" gives "A" and "B".
      parts.push_back(path.substr(start, slash - start));
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    std::vector<Node>* level = roots_;
    Node* found = nullptr;
    std::string sofar;
    for (size_t i = 0; i < parts.size(); ++i) {
      Node* match = nullptr;
      int count = 0;
      // Counts the matches instead of stopping at the first. Siblings may share a name, and that
      // is an error only when a reference goes through them.
      for (Node& n : *level)
        if (n.name == parts[i]) {
          if (!match) match = &n;
          ++count;
        }
      if (count > 1) {
        error(w, "path " + inQuotes(path) + " is ambiguous: " + std::to_string(count) + " objects are named " +
                     inQuotes(parts[i]) + (sofar.empty() ? " at the root" : " under " + inQuotes(sofar)));
        return false;
      }
      if (!match) {
        // Kept objects are considered only when the first segment matches no root of the file, so
        // the file's own objects take precedence. Once a root matched, a missing child is an error
        // and the kept objects are not tried.
        if (i == 0) return resolveKept(parts, path, w, out);
        error(w, "dangling reference: no object " + inQuotes(parts[i]) + " under " + inQuotes(sofar) +
                     " (path " + inQuotes(path) + ")");
        return false;
      }
      sofar = sofar.empty() ? parts[i] : sofar + "/" + parts[i];
      found = match;
      level = &match->children;
    }
    out.node = found;
    return true;
  }

  // Looks the path up among live objects. The root must be marked as kept and not be about to be
  // destroyed, and must be the only such object of that name.
  bool resolveKept(const std::vector<std::string>& parts, const std::string& path, const Where& w, Target& out) {
    GameObject* root = nullptr;
    int count = 0;
    for (GameObject* g : world_.rootObjects())
      if (g->keptAcrossLoads() && !g->destroyPending() && g->name() == parts[0]) {
        if (!root) root = g;
        ++count;
      }
    if (count > 1) {
      error(w, "path " + inQuotes(path) + " is ambiguous: " + std::to_string(count) +
                   " objects kept across loads are named " + inQuotes(parts[0]));
      return false;
    }
    if (!root) {
      error(w, "dangling reference: no object " + inQuotes(parts[0]) + " at the root of this file" +
                   " or among the objects kept across loads (path " + inQuotes(path) + ")");
      return false;
    }
    Transform* t = &root->transform();
    // Descends one name at a time; the loop ends as soon as a step finds nothing, and the null is
    // reported below.
    for (size_t i = 1; i < parts.size() && t; ++i) t = t->find(parts[i]);
    if (!t) {
      error(w, "dangling reference: the kept object " + inQuotes(parts[0]) + " has no " + inQuotes(path));
      return false;
    }
    out.live = &t->gameObject();
    return true;
  }

  // ---- values ----
  // Checks `v` against `d`; with `addr` set (the build pass) also stores it.
  void value(const TypeDesc& d, const JNode& v, void* addr, const Where& w, int depth) {
    if (depth > kMaxDepth) {
      error(w, "values nested deeper than " + std::to_string(kMaxDepth) + " levels");
      return;
    }
    // Scratch space for the numeric kinds. Values go here first, so a failed check leaves the
    // target untouched.
    float f[4] = {0, 0, 0, 1};
    switch (d.kind) {
      case FieldKind::Bool:
        if (!v.is_boolean()) return error(w, "expected true or false (bool), got " + describeJson(v));
        if (addr) *static_cast<bool*>(addr) = v.b;
        return;
      case FieldKind::Int: {
        bool fits = false;
        // The two integer kinds use different union members, so each is compared through its own:
        // 3000000000 fails against INT32_MAX as unsigned, and a negative number is tested at both
        // ends as signed.
        if (v.is_number_unsigned()) fits = v.u <= static_cast<uint64_t>(INT32_MAX);
        else if (v.is_number_integer()) fits = v.i >= INT32_MIN && v.i <= INT32_MAX;
        // The kind is reported before the range, so 1.5 is called not a whole number rather than
        // out of range.
        if (!v.is_number_integer()) return error(w, "expected a whole number (int), got " + describeJson(v));
        if (!fits) return error(w, "number " + v.dump() + " is out of range for a 32-bit int");
        if (addr) *static_cast<int*>(addr) = v.is_number_unsigned() ? static_cast<int>(v.u) : static_cast<int>(v.i);
        return;
      }
      case FieldKind::Float:
        if (number(v, f[0], w) && addr) *static_cast<float*>(addr) = f[0];
        return;
      case FieldKind::String:
        if (!v.is_string()) return error(w, "expected a string, got " + describeJson(v));
        if (addr) *static_cast<std::string*>(addr) = std::string(v.str());
        return;
      case FieldKind::Vec2:
        if (numbers(v, 2, 2, f, w, "2 numbers [x, y] (Vec2)") && addr) *static_cast<Vec2*>(addr) = Vec2(f[0], f[1]);
        return;
      case FieldKind::Vec3:
        if (numbers(v, 3, 3, f, w, "3 numbers [x, y, z] (Vec3)") && addr)
          *static_cast<Vec3*>(addr) = Vec3(f[0], f[1], f[2]);
        return;
      case FieldKind::Vec4:
        if (numbers(v, 4, 4, f, w, "4 numbers [x, y, z, w] (Vec4)") && addr)
          *static_cast<Vec4*>(addr) = Vec4(f[0], f[1], f[2], f[3]);
        return;
      case FieldKind::Quat:
        if (numbers(v, 3, 4, f, w, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]") && addr)
          *static_cast<Quat*>(addr) = v.size() == 3 ? Quat::euler(f[0], f[1], f[2]) : Quat(f[0], f[1], f[2], f[3]);
        return;
      case FieldKind::Color:
        // An [r, g, b] colour gets alpha 1, fully opaque.
        if (numbers(v, 3, 4, f, w, "a colour [r, g, b] or [r, g, b, a]") && addr)
          *static_cast<Color*>(addr) = Color(f[0], f[1], f[2], v.size() == 4 ? f[3] : 1.0f);
        return;
      case FieldKind::Rect:
        if (numbers(v, 4, 4, f, w, "a rectangle [x, y, width, height]") && addr)
          *static_cast<Rect*>(addr) = Rect(f[0], f[1], f[2], f[3]);
        return;
      case FieldKind::Enum: {
        std::string names;
        for (size_t i = 0; i < d.enumNames.size(); ++i) names += (i ? ", " : "") + d.enumNames[i];
        if (v.is_string())
          for (size_t i = 0; i < d.enumNames.size(); ++i)
            if (d.enumNames[i] == v.str()) {
              // What is stored is the position in enumNames; with names "A", "B", "C" the text "B"
              // passes 1 to setEnum.
              if (addr) d.setEnum(addr, static_cast<int>(i));
              return;
            }
        return error(w, "expected one of " + names + " (" + d.name + "), got " + describeJson(v));
      }
      case FieldKind::ObjectRef:
      case FieldKind::ComponentRef:
        return reference(d, v, addr, w);
      case FieldKind::List: {
        if (!v.is_array()) return error(w, "expected an array (" + d.name + "), got " + describeJson(v));
        // Resized before any element address is taken, as resizing later could move the elements.
        // In the check pass there is no list, and the elements are checked with a null address.
        if (addr) d.resize(addr, v.size());
        for (size_t i = 0; i < v.size(); ++i) {
          Where at = w.at(i);
          value(*d.element, v[i], addr ? d.at(addr, i) : nullptr, at, depth + 1);
        }
        return;
      }
      case FieldKind::Struct: {
        if (!v.is_object()) return error(w, "expected an object (" + d.name + "), got " + describeJson(v));
        for (auto& [k, val] : v.items()) {
          Where at = w.at(k);
          const FieldDesc* fd = nullptr;
          for (const auto& x : d.fields)
            if (x.name == k) fd = &x;
          if (!fd) {
            error(at, "unknown field " + inQuotes(k) + " of " + d.name);
            continue;
          }
          // Fields that the JSON leaves out are not visited and keep the value the struct already
          // has.
          value(*fd->type, val, addr ? fd->access(addr) : nullptr, at, depth + 1);
        }
        return;
      }
    }
  }

  void reference(const TypeDesc& d, const JNode& v, void* addr, const Where& w) {
    // Skips reference fields altogether when the structure has errors. The store pass runs only
    // after a clean check, so there the flag is true.
    if (!refsChecked_) return;
    if (v.is_null()) {
      if (addr) d.setRef(addr, nullptr);
      return;
    }
    if (!v.is_string()) return error(w, "expected an object path or null (" + d.name + "), got " + describeJson(v));
    Target t;
    if (!resolve(std::string(v.str()), w, t)) return;
    if (d.kind == FieldKind::ObjectRef) {
      // In the store pass buildTree has already run, so the matched record has its live object.
      if (addr) d.setRef(addr, t.node ? t.node->built : t.live);
      return;
    }
    if (addr) {
      GameObject* g = t.node ? t.node->built : t.live;
      // setRef refuses a component of the wrong type, so the first one that it accepts becomes the
      // target.
      for (auto& c : g->components())
        if (d.setRef(addr, c.get())) return;
      return error(w, "object " + inQuotes(std::string(v.str())) + " has no component for " + d.name);
    }
    // Each object has a transform, and the file does not list it among the components, so the
    // search below would miss it.
    if (d.refType == std::type_index(typeid(Transform))) return;
    const TypeInfo* want = TypeRegistry::instance().find(d.refType);
    if (!want) return;  // a base the registry does not know: checked when the value is stored
    bool has = false;
    if (t.node) {
      // Objects of this file do not exist yet during the check, so the recorded types are asked;
      // for a kept object the live components are.
      for (const Comp& c : t.node->comps) has |= c.type->isA(want);
    } else {
      for (auto& c : t.live->components())
        if (const TypeInfo* ti = TypeRegistry::instance().of(*c)) has |= ti->isA(want);
    }
    if (!has)
      error(w, "object " + inQuotes(std::string(v.str())) + " has no " + want->name + " component (" + d.name + ")");
  }

  // Checks (addr-less pass) or stores the fields of every component of a tree.
  void fields(Node& n, bool store) {
    for (Comp& c : n.comps) {
      const Where cw = mk(c.pointer, n.path, c.type->name);
      const std::vector<const FieldDesc*>& all = fieldsOf(*c.type);
      for (auto& [k, v] : c.j->items()) {
        if (k == "type" || k == "enabled") continue;
        Where w = cw.at(k);
        w.field = k;
        const FieldDesc* fd = nullptr;
        for (const FieldDesc* f : all)
          if (f->name == k) fd = f;
        if (!fd) {
          // Reported by the check pass only, so the same mistake is not listed twice.
          if (!store) error(w, "unknown field " + inQuotes(k) + " of component " + c.type->name);
          continue;
        }
        value(*fd->type, v, store ? fd->access(c.built) : nullptr, w, 1);
      }
    }
    for (Node& ch : n.children) fields(ch, store);
  }

  // References are only followed in a sound structure: a broken object would make them misleading.
  void check(std::vector<Node>& roots, bool structureSound) {
    roots_ = &roots;
    refsChecked_ = structureSound;
    // Runs even if the structure has errors, so wrong field values are reported in the same load;
    // only the references are left out.
    for (Node& n : roots) fields(n, false);
  }

  void store(std::vector<Node>& roots) {
    roots_ = &roots;
    for (Node& n : roots) fields(n, true);
  }

 private:
  World& world_;
  const std::string& file_;
  const ProjectSettings& settings_;
  std::vector<LoadError>& errors_;
  // Collects a type's fields once per load, as scenes tend to repeat the same component types. The
  // returned reference survives later insertions, because unordered_map does not move its
  // elements.
  const std::vector<const FieldDesc*>& fieldsOf(const TypeInfo& t) {
    auto it = fieldCache_.find(&t);
    if (it == fieldCache_.end()) it = fieldCache_.emplace(&t, t.allFields()).first;
    return it->second;
  }

  std::vector<Node>* roots_ = nullptr;
  bool refsChecked_ = true;
  std::unordered_map<const TypeInfo*, std::vector<const FieldDesc*>> fieldCache_;
};

// Creates the live object for a record and then its subtree, parents before children, and notes
// each result in `built`. Field values are not set here: they may refer to objects that are
// created later.
void buildTree(World& world, Node& n, Transform* parent, bool prototype) {
  GameObject& g = prototype ? world.createPrototype(n.name, parent) : world.createObject(n.name, parent);
  n.built = &g;
  g.setTag(n.tag);
  g.setLayer(n.layer);
  Transform& t = g.transform();
  // Parts missing from the file keep the transform's own defaults.
  if (n.hasPosition) t.setLocalPosition(n.position);
  if (n.hasRotation) t.setLocalRotation(n.rotation);
  if (n.hasScale) t.setLocalScale(n.scale);
  for (Comp& c : n.comps) {
    c.built = g.addComponent(*c.type);
    if (c.built && !c.enabled) c.built->setEnabled(false);
  }
  for (Node& ch : n.children) buildTree(world, ch, &t, prototype);
  if (!n.active) g.setActive(false);
  // Skipped for prototypes; loadTemplate marks the template as kept itself, whatever the file
  // says.
  if (n.kept && !prototype) world.keepAcrossLoads(g);
}

std::string lineAndColumn(std::string_view text, size_t byte) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

bool readFile(const std::string& path, std::string& out) {
  // Binary mode leaves line endings alone, so the parser's byte offsets match the file on disk.
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::stringstream ss;
  ss << f.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace

// Gives for example: s.json: /objects/0/layer: object "Door": expected a layer name. Errors about
// the document as a whole have no pointer and show "/" instead.
std::string LoadError::text() const {
  std::string s = file + ": " + (pointer.empty() ? "/" : pointer) + ": ";
  if (!objectPath.empty()) s += "object " + inQuotes(objectPath);
  if (!component.empty()) s += ", component " + component;
  if (!field.empty()) s += ", field " + field;
  if (!objectPath.empty()) s += ": ";
  return s + message;
}

std::string LoadReport::text() const {
  std::string s;
  for (const auto& e : errors) s += e.text() + "\n";
  return s;
}

SceneLoader::SceneLoader(std::string contentDir) : contentDir_(std::move(contentDir)) {}
SceneLoader::~SceneLoader() = default;

std::string SceneLoader::scenePath(const std::string& name) const { return contentDir_ + "/scenes/" + name + ".json"; }
std::string SceneLoader::templatePath(const std::string& name) const {
  return contentDir_ + "/templates/" + name + ".json";
}

// Read on first use and then kept, together with the errors, so a later change of project.json is
// not seen by this loader.
const ProjectSettings& SceneLoader::settings() {
  if (!settings_) {
    settings_ = std::make_unique<ProjectSettings>();
    settings_->loadFile(contentDir_ + "/project.json", settingsErrors_);
  }
  return *settings_;
}

LoadReport SceneLoader::build(World& world, std::string_view text, const std::string& label, bool prototype,
                              std::vector<GameObject*>* rootsOut) {
  LoadReport report;
  const ProjectSettings& s = settings();
  // Settings lines read "file: /pointer: message"; a scene loaded with broken settings fails too.
  const std::string settingsFile = contentDir_ + "/project.json";
  // Added to the report of each build, not only the first, since the settings are read just once.
  for (const auto& e : settingsErrors_) {
    std::string rest = e.compare(0, settingsFile.size() + 2, settingsFile + ": ") == 0 ? e.substr(settingsFile.size() + 2) : e;
    std::string pointer;
    if (!rest.empty() && rest[0] == '/') {
      size_t colon = rest.find(": ");
      pointer = rest.substr(0, colon);
      rest = colon == std::string::npos ? "" : rest.substr(colon + 2);
    }
    report.errors.push_back({settingsFile, pointer, "", "", "", rest});
  }
  json_tree::Document parsed;
  size_t errorByte = 0;
  std::string msg;
  if (!parsed.parse(text, errorByte, msg)) {
    // Drops the bracketed exception id that nlohmann-json puts in front of its message.
    if (auto p = msg.find("parse error"); p != std::string::npos) msg = msg.substr(p);
    report.errors.push_back({label, "", "", "", "", "invalid JSON at " + lineAndColumn(text, errorByte) + ": " + msg});
    return report;
  }
  const JNode& doc = parsed.root();
  std::vector<Node> roots;
  Reader r(world, label, s, report.errors);
  r.readDocument(doc, roots);
  // Asked only while the report is ok; otherwise a missing "objects" array would bring a second
  // complaint about zero roots.
  if (prototype && report.ok() && roots.size() != 1) {
    report.errors.push_back({label, "/objects", "", "", "", "a template holds exactly one root object, found " +
                                                                std::to_string(roots.size())});
  }
  // Settings errors count here as well, so with broken settings the references are not followed.
  r.check(roots, report.ok());
  // Up to here the world has only been read, so a refused file leaves no objects behind.
  if (!report.ok()) return report;

  // Lives until the function returns and so spans both the creation of the objects and the storing
  // of their fields.
  World::Batch batch(world);
  for (Node& n : roots) {
    buildTree(world, n, nullptr, prototype);
    if (rootsOut) rootsOut->push_back(n.built);
  }
  // Runs after all the roots are built, so a reference may point forward in the file or across
  // roots.
  r.store(roots);
  return report;
}

LoadReport SceneLoader::loadText(World& world, std::string_view text, const std::string& fileLabel,
                                 std::vector<GameObject*>* roots) {
  return build(world, text, fileLabel, false, roots);
}

LoadReport SceneLoader::loadFile(World& world, const std::string& path, std::vector<GameObject*>* roots) {
  std::string text;
  if (!readFile(path, text)) {
    LoadReport r;
    r.errors.push_back({path, "", "", "", "", "cannot read the file"});
    return r;
  }
  return build(world, text, path, false, roots);
}

// Logs the errors itself, unlike loadText and loadFile, which only return them. `report` may be
// null.
GameObject* SceneLoader::loadTemplateText(World& world, std::string_view text, const std::string& fileLabel,
                                          LoadReport* report) {
  std::vector<GameObject*> roots;
  LoadReport r = build(world, text, fileLabel, true, &roots);
  for (const auto& e : r.errors) log::error(e.text());
  if (report) *report = r;
  return r.ok() && roots.size() == 1 ? roots[0] : nullptr;
}

GameObject* SceneLoader::loadTemplate(World& world, const std::string& name, LoadReport* report) {
  // Templates are live objects of one world, so the cache is emptied when another world asks.
  if (templateWorld_ != &world) {
    templates_.clear();
    templateWorld_ = &world;
  }
  // The entry is also tested for a null reference, in which case the file is read again. A failed
  // load leaves no usable entry, so the next call tries once more.
  if (auto it = templates_.find(name); it != templates_.end() && it->second) {
    if (report) *report = {};
    return it->second.get();
  }
  std::string text;
  const std::string path = templatePath(name);
  if (!readFile(path, text)) {
    LoadReport r;
    r.errors.push_back({path, "", "", "", "", "cannot read the template file"});
    log::error(r.errors[0].text());
    if (report) *report = r;
    return nullptr;
  }
  GameObject* g = loadTemplateText(world, text, path, report);
  if (g) {
    // A template outlives the scene that first asked for it.
    world.keepAcrossLoads(*g);
    templates_[name] = Ref<GameObject>(g);
  }
  return g;
}

void SceneLoader::installAsSceneSource(World& world,
                                       std::function<void(const std::string&, const LoadReport&)> onFailure) {
  // The callback captures this loader by pointer, so the loader must stay alive as long as the
  // world may use the source.
  world.setSceneSource([this, onFailure](World& w, const std::string& name) {
    // The report is kept in a member and replaced by each load; onFailure receives a reference to
    // it, so a handler that needs it later should copy it.
    last_ = loadScene(w, name);
    for (const auto& e : last_.errors) log::error(e.text());
    if (!last_.ok()) log::error("scene \"" + name + "\" was not loaded: " + std::to_string(last_.errors.size()) +
                                " error(s)");
    if (!last_.ok() && onFailure) onFailure(name, last_);
    return last_.ok();
  });
}

}  // namespace eng
