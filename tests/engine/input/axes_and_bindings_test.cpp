// The walking axes from keys and the stick, and the keyboard's bindings: a rebound key drives the
// axes, and a key that already plays another action is refused; the gamepad's button bindings
// follow the same rules.
#include <gtest/gtest.h>

#include "engine/input/input_state.h"

namespace {

float h(const eng::InputState& in) { return in.axis("Horizontal"); }
float v(const eng::InputState& in) { return in.axis("Vertical"); }

TEST(WalkingAxes, KeysAndTheStickAddUpAndStayInRange) {
  eng::InputState in;
  in.beginFrame();
  EXPECT_EQ(h(in), 0.0f);
  EXPECT_EQ(v(in), 0.0f);
  in.keyDown("W");
  in.keyDown("Left");
  in.beginFrame();
  EXPECT_EQ(v(in), 1.0f);
  EXPECT_EQ(h(in), -1.0f);
  // Stick and key pushing the same way stay at full deflection; opposite ways cancel.
  in.setMoveStick({0.5f, 0.8f});
  in.beginFrame();
  EXPECT_EQ(v(in), 1.0f);
  EXPECT_FLOAT_EQ(h(in), -0.5f);
  in.keyUp("W");
  in.keyUp("Left");
  in.beginFrame();
  // The stick is kept until it is fed again.
  EXPECT_FLOAT_EQ(v(in), 0.8f);
  EXPECT_FLOAT_EQ(h(in), 0.5f);
  in.setMoveStick({});
  in.keyDown("S");
  in.beginFrame();
  EXPECT_EQ(v(in), -1.0f);
}

TEST(KeyBindings, AReboundKeyDrivesTheAxisAndTheOldOneNoLonger) {
  eng::InputState in;
  ASSERT_TRUE(in.bindings().bind(eng::KeyAction::Forward, "I"));
  in.keyDown("W");
  in.beginFrame();
  EXPECT_EQ(v(in), 0.0f);
  in.keyUp("W");
  in.keyDown("I");
  in.beginFrame();
  EXPECT_EQ(v(in), 1.0f);
  // The fixed alternative still walks.
  in.keyUp("I");
  in.keyDown("Up");
  in.beginFrame();
  EXPECT_EQ(v(in), 1.0f);
  eng::KeyAction a{};
  ASSERT_TRUE(in.bindings().actionOf("I", a));
  EXPECT_EQ(a, eng::KeyAction::Forward);
  EXPECT_FALSE(in.bindings().actionOf("W", a));
}

TEST(KeyBindings, ConflictsAndReservedKeysAreRefusedAndChangeNothing) {
  eng::KeyBindings b;
  struct Case {
    eng::KeyAction action;
    const char* key;
    const char* why;
  };
  const Case cases[] = {
      {eng::KeyAction::Forward, "D", "the key D already plays Right"},
      {eng::KeyAction::Hide, "Return", "the key Return already plays Interact"},
      {eng::KeyAction::Sprint, "Back", "the key Back is kept by the window"},
      {eng::KeyAction::Sprint, "M", "the key M is kept by the window"},
      {eng::KeyAction::Left, "F11", "the key F11 is kept by the window"},
      {eng::KeyAction::Left, "", "no key given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::string why;
    EXPECT_FALSE(b.bind(c.action, c.key, &why));
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(b.primary(c.action), eng::KeyBindings::defaultKey(c.action));
  }
  // Binding an action to its own key again is no conflict.
  EXPECT_TRUE(b.bind(eng::KeyAction::Right, "D"));
}

TEST(PadBindings, ARebindMovesTheButtonAndConflictsAreRefused) {
  eng::PadBindings b;
  eng::PadAction a{};
  ASSERT_TRUE(b.bind(eng::PadAction::Interact, "Pad Y"));
  EXPECT_TRUE(b.actionOf("Pad Y", a) && a == eng::PadAction::Interact);
  EXPECT_FALSE(b.actionOf("Pad A", a));  // the old button is free
  // The fixed alternatives stay with their actions whatever the primary is.
  ASSERT_TRUE(b.bind(eng::PadAction::Hide, "Pad A"));
  EXPECT_EQ(b.buttonsOf(eng::PadAction::Hide), (std::vector<std::string>{"Pad A", "Pad X"}));
  struct Case {
    eng::PadAction action;
    const char* button;
    const char* why;
  };
  const Case cases[] = {
      {eng::PadAction::Sprint, "Pad Y", "the button Pad Y already plays Interact"},
      {eng::PadAction::Interact, "Pad X", "the button Pad X already plays Hide"},
      {eng::PadAction::Interact, "Pad LeftStick", "the button Pad LeftStick already plays Sprint"},
      {eng::PadAction::Hide, "Back", "the button Back is the pause button"},
      {eng::PadAction::Hide, "W", "W is not a gamepad button"},
      {eng::PadAction::Hide, "", "no button given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const std::string before = b.primary(c.action);
    std::string why;
    EXPECT_FALSE(b.bind(c.action, c.button, &why));
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(b.primary(c.action), before);
  }
  b.reset();
  EXPECT_EQ(b.primary(eng::PadAction::Interact), "Pad A");
}

}  // namespace
