// Copies made by instantiate: every registered field of every registered component type reaches the
// copy, whatever its kind (numbers, texts, vectors, enums, references, lists, structs), and the
// copy's events start with no subscribers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace {

// Gives every field a value other than its default, so that a field the copy drops shows.
struct Scrambler {
  // Held by reference, like the target, so both must outlive the scrambler.
  eng::World& world;
  eng::GameObject& target;  // what object references point at (outside the copied tree)
  std::vector<std::unique_ptr<eng::Component>> targets;  // what component references point at

  // Changes the value at p in place, by its kind, and recurses into list elements and struct
  // fields. Numbers and texts change relative to what they hold, so an int of 5 becomes 12;
  // vectors, colours and rectangles take fixed values instead.
  void scramble(const eng::TypeDesc& d, void* p, int depth = 0) {
    using K = eng::FieldKind;
    switch (d.kind) {
      case K::Bool: *static_cast<bool*>(p) = !*static_cast<bool*>(p); break;
      case K::Int: *static_cast<int*>(p) += 7; break;
      case K::Float: *static_cast<float*>(p) += 1.5f; break;
      case K::String: *static_cast<std::string*>(p) += "-changed"; break;
      case K::Vec2: *static_cast<eng::Vec2*>(p) = {3.5f, -2}; break;
      case K::Vec3: *static_cast<eng::Vec3*>(p) = {3.5f, -2, 0.25f}; break;
      case K::Vec4: *static_cast<eng::Vec4*>(p) = {3.5f, -2, 0.25f, 9}; break;
      case K::Quat: *static_cast<eng::Quat*>(p) = eng::Quat::euler(10, 20, 30); break;
      case K::Color: *static_cast<eng::Color*>(p) = {0.1f, 0.2f, 0.3f, 0.4f}; break;
      case K::Rect: *static_cast<eng::Rect*>(p) = {1, 2, 3, 4}; break;
      case K::Enum:
        // Steps to the next named value and wraps round: with three names, 2 becomes (2 + 1) % 3 =
        // 0. An enum with a single name has no other value to take and stays as it is.
        if (d.enumNames.size() > 1) d.setEnum(p, (d.getEnum(p) + 1) % static_cast<int>(d.enumNames.size()));
        break;
      case K::ObjectRef: d.setRef(p, &target); break;
      case K::ComponentRef: {
        const eng::TypeInfo* t = eng::TypeRegistry::instance().find(d.refType);
        // A reference to a type that is not registered, or that cannot be created by itself, keeps
        // the value it had.
        if (t && t->create) {
          // The vector owns the new component, because setRef is given just a raw pointer. When
          // the vector grows the unique_ptrs move but the components stay where they are, so
          // references set earlier remain valid.
          targets.push_back(t->create());
          d.setRef(p, targets.back().get());
        }
        break;
      }
      case K::List:
        // Depth counts struct levels as well as list levels. Without the limit, a type whose lists
        // hold its own kind would grow and recurse without end; from depth 4 on, lists are left
        // untouched.
        if (depth > 3) break;
        // One more element than before, so a list that is empty by default still has something to
        // compare, and a dropped list shows by its length.
        d.resize(p, d.size(p) + 1);
        for (size_t i = 0; i < d.size(p); ++i) scramble(*d.element, d.at(p, i), depth + 1);
        break;
      case K::Struct:
        for (const auto& f : d.fields) scramble(*f.type, f.access(p), depth + 1);
        break;
    }
  }
};

// The first difference between two values of one field, or "" when equal.
std::string differs(const eng::TypeDesc& d, void* a, void* b, const std::string& path) {
  using K = eng::FieldKind;
  // Turns a comparison into the return value used here: empty for equal, the path of the field
  // otherwise.
  auto same = [&](bool eq) { return eq ? std::string() : path; };
  switch (d.kind) {
    case K::Bool: return same(*static_cast<bool*>(a) == *static_cast<bool*>(b));
    case K::Int: return same(*static_cast<int*>(a) == *static_cast<int*>(b));
    // Exact comparison is intended, as a copy does no arithmetic that could round.
    case K::Float: return same(*static_cast<float*>(a) == *static_cast<float*>(b));
    case K::String: return same(*static_cast<std::string*>(a) == *static_cast<std::string*>(b));
    case K::Vec2: return same(*static_cast<eng::Vec2*>(a) == *static_cast<eng::Vec2*>(b));
    case K::Vec3: return same(*static_cast<eng::Vec3*>(a) == *static_cast<eng::Vec3*>(b));
    case K::Vec4: {
      auto* x = static_cast<eng::Vec4*>(a);
      auto* y = static_cast<eng::Vec4*>(b);
      return same(x->x == y->x && x->y == y->y && x->z == y->z && x->w == y->w);
    }
    case K::Quat: {
      auto* x = static_cast<eng::Quat*>(a);
      auto* y = static_cast<eng::Quat*>(b);
      return same(x->x == y->x && x->y == y->y && x->z == y->z && x->w == y->w);
    }
    case K::Color: {
      auto* x = static_cast<eng::Color*>(a);
      auto* y = static_cast<eng::Color*>(b);
      return same(x->r == y->r && x->g == y->g && x->b == y->b && x->a == y->a);
    }
    case K::Rect: {
      auto* x = static_cast<eng::Rect*>(a);
      auto* y = static_cast<eng::Rect*>(b);
      return same(x->x == y->x && x->y == y->y && x->width == y->width && x->height == y->height);
    }
    case K::Enum: return same(d.getEnum(a) == d.getEnum(b));
    case K::ObjectRef:
    // References are compared by identity: the copy must point at the very same target, not at an
    // equal one.
    case K::ComponentRef: return same(d.getRef(a) == d.getRef(b));
    case K::List: {
      // Lengths are settled first, because the loop below indexes both lists up to the size of a.
      if (d.size(a) != d.size(b)) return path + " (length)";
      for (size_t i = 0; i < d.size(a); ++i) {
        // The path grows on the way down, so a difference in field "speed" of element 2 of "items"
        // is reported as items[2].speed.
        std::string r = differs(*d.element, d.at(a, i), d.at(b, i), path + "[" + std::to_string(i) + "]");
        if (!r.empty()) return r;
      }
      return {};
    }
    case K::Struct:
      for (const auto& f : d.fields) {
        std::string r = differs(*f.type, f.access(a), f.access(b), path + "." + f.name);
        if (!r.empty()) return r;
      }
      return {};
  }
  // Each case above returns, so a kind without a case would end here and count as equal.
  return {};
}

}  // namespace

TEST(CopyEveryType, InstantiateCarriesEveryRegisteredField) {
  eng::LogCapture log;
  eng::World world;
  auto& target = world.createObject("Target");
  // Lives for the whole loop, so the components that references point at still exist when the
  // copies are compared.
  Scrambler scrambler{world, target, {}};
  int copied = 0;
  for (const eng::TypeInfo* type : eng::TypeRegistry::instance().all()) {
    if (!type->create || !type->clone || type->name == "Transform") continue;
    SCOPED_TRACE(type->name);
    auto& prototype = world.createPrototype("Original");
    prototype.setActive(false);  // the copy stays inactive: no lifecycle call changes what it was given
    eng::Component* original = prototype.addComponent(*type);
    ASSERT_NE(original, nullptr);
    for (const eng::FieldDesc* f : type->allFields()) scrambler.scramble(*f->type, f->access(original));

    eng::GameObject& copy = world.instantiate(prototype);
    eng::Component* twin = nullptr;
    // Looks for the twin by its type and not by its position, so the order of the components does
    // not matter.
    for (const auto& c : copy.components())
      if (c->typeInfo() == type) twin = c.get();
    ASSERT_NE(twin, nullptr) << "the copy lost the component";
    EXPECT_EQ(twin->enabled(), original->enabled());
    for (const eng::FieldDesc* f : type->allFields())
      EXPECT_EQ(differs(*f->type, f->access(original), f->access(twin), f->name), "") << "dropped by the copy";
    ++copied;
  }
  // Without a lower bound the test would pass on an empty registry, having compared nothing.
  EXPECT_GT(copied, 50) << "the game's component types are linked into this test";
}

// Raising the copy must leave the count at 0, and raising the original must then bring it to 1,
// which shows that copying did not take the subscriber away from the original.
TEST(CopyEveryType, EventsCopyWithoutSubscribers) {
  eng::Event original;
  int calls = 0;
  original.add([&] { ++calls; });
  eng::Event copy(original);
  EXPECT_TRUE(copy.empty());
  copy.raise();
  EXPECT_EQ(calls, 0);
  original.raise();
  EXPECT_EQ(calls, 1);
}
