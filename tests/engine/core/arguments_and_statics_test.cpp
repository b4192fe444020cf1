// The text-to-argument conversion shared by bound and scripted calls, the transform's pose as
// registered fields, and statics by name.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/arguments.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace {

TEST(Arguments, TextBecomesTheArgumentTheMethodTakes) {
  using K = eng::ArgKind;
  // The wanted value is compared only for rows that should convert.
  struct Case {
    std::string text;
    K kind;
    bool ok;
    eng::Value want;
  };
  // Numbers must fit the type as well as parse: 99999999999 is beyond a 32-bit int and 1e39 is
  // beyond the largest float, about 3.4e38. Empty text is refused as an int but is the one text
  // accepted where no argument is taken. An object name fails here because no lookup is passed.
  const Case cases[] = {
      {"3", K::Int, true, 3},          {"-2", K::Int, true, -2},         {"3.5", K::Int, false, {}},
      {"", K::Int, false, {}},         {"99999999999", K::Int, false, {}}, {"0.25", K::Float, true, 0.25f},
      {"2", K::Float, true, 2.0f},     {"nan", K::Float, false, {}},     {"inf", K::Float, false, {}},
      {"1e39", K::Float, false, {}},   {"true", K::Bool, true, true},    {"True", K::Bool, true, true},
      {"False", K::Bool, true, false}, {"yes", K::Bool, false, {}},      {"two words", K::String, true, std::string("two words")},
      {"", K::None, true, {}},         {"x", K::None, false, {}},        {"Door", K::Object, false, {}},
  };
  for (const Case& c : cases) {
    eng::Value v;
    EXPECT_EQ(eng::argumentFromText(c.text, c.kind, v), c.ok) << c.text << " as " << eng::toText(c.kind);
    if (c.ok) {
      EXPECT_EQ(v, c.want) << c.text;
    }
  }
  // Objects are found by whoever can name them.
  eng::World w;
  eng::GameObject& door = w.createObject("Door");
  eng::Value v;
  // The lookup is supplied by the caller, here a search in this world. When it returns null, as
  // for "Window", the conversion fails.
  ASSERT_TRUE(eng::argumentFromText("Door", K::Object, v, [&](const std::string& n) { return w.find(n); }));
  EXPECT_EQ(std::get<eng::Ref<eng::Object>>(v).get(), &door);
  EXPECT_FALSE(eng::argumentFromText("Window", K::Object, v, [&](const std::string& n) { return w.find(n); }));
}

TEST(TransformFields, ThePoseIsReadAndWrittenLikeAnyField) {
  const eng::TypeInfo* t = eng::TypeRegistry::instance().find("Transform");
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->create) << "an object has exactly one transform: it is never added as a component";
  eng::World w;
  eng::GameObject& parent = w.createObject("Parent");
  eng::GameObject& child = w.createObject("Child");
  child.transform().setParent(&parent.transform(), false);
  child.transform().setLocalPosition({0, 0, 1});
  // This read matters: with the pose cached, the checks further down would see the old place if a
  // write to the parent did not reach the child.
  EXPECT_EQ(child.transform().position(), eng::Vec3(0, 0, 1));  // the world pose is cached now

  const eng::FieldDesc* pos = t->findField("position");
  const eng::FieldDesc* rot = t->findField("rotation");
  ASSERT_TRUE(pos && rot && t->findField("scale"));
  ASSERT_EQ(pos->type->kind, eng::FieldKind::Vec3);
  ASSERT_EQ(rot->type->kind, eng::FieldKind::Quat);
  *static_cast<eng::Vec3*>(pos->access(&parent.transform())) = eng::Vec3(5, 0, 0);
  ASSERT_TRUE(pos->changed);
  // Writing through access() goes round the transform's setters, so changed() has to follow each
  // write to make the new pose take effect.
  pos->changed(&parent.transform());
  *static_cast<eng::Quat*>(rot->access(&parent.transform())) = eng::Quat::euler(0, 90, 0);
  rot->changed(&parent.transform());
  const eng::Vec3 at = child.transform().position();
  // Turning 90 degrees about y takes the child's local (0, 0, 1) to (1, 0, 0), and the parent's
  // (5, 0, 0) makes it (6, 0, 0).
  EXPECT_NEAR(at.x, 6, 1e-5) << "the child's world pose follows the written fields";
  EXPECT_NEAR(at.z, 0, 1e-5);
  EXPECT_EQ(child.getComponent(*t), &child.transform());
  eng::LogCapture log;
  // Adding by name is refused with null and one log line, and the object keeps the single
  // transform it was created with.
  EXPECT_EQ(child.addComponent("Transform"), nullptr);
  EXPECT_EQ(log.lines().size(), 1u) << "refused with a message";
  EXPECT_EQ(child.components().size(), 1u);
}

struct Tally {
  static inline int score = 4;
  static inline std::string motto = "boo";
};

}  // namespace

// Each static is registered under its class and field joined by a dot, the form the lookups below
// use.
GLOOM_STATIC(Tally, score);
GLOOM_STATIC(Tally, motto);

TEST(Statics, AreFoundByClassAndFieldName) {
  const eng::StaticField* f = eng::StaticFields::instance().find("Tally.score");
  ASSERT_NE(f, nullptr);
  // The entry holds the address of the variable itself, not a copy, so the write below changes
  // Tally::score. The cast must match the kind, which is why that is checked first.
  EXPECT_EQ(f->address, &Tally::score);
  EXPECT_EQ(f->type->kind, eng::FieldKind::Int);
  *static_cast<int*>(f->address) = 9;
  EXPECT_EQ(Tally::score, 9);
  ASSERT_NE(eng::StaticFields::instance().find("Tally.motto"), nullptr);
  EXPECT_EQ(eng::StaticFields::instance().find("Tally.motto")->type->kind, eng::FieldKind::String);
  // An unknown field of a known class gives null.
  EXPECT_EQ(eng::StaticFields::instance().find("Tally.none"), nullptr);
}
