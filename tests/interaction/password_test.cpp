// The password pad: the keypad and digit-wheel forms, the OK and close buttons, the wrong-entry
// message, the gate it opens, and the machine that refuses a bad password setting.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/text.h"
#include "hud/hud_fixture.h"
#include "interaction/check_password.h"
#include "interaction/input_key.h"
#include "interaction/open_door.h"
#include "interaction/password_machine.h"
#include "interaction/password_note.h"
#include "interaction/update_number.h"

namespace {

// Adds a password pad, a gate and a password machine to the HUD scene of the base fixture and
// plays them through from use to result. The machine's Use shows the panel, digits come from the
// keypad or from taps on the wheels, and PasswordCheck judges the entry. A right entry opens the
// gate, hands the joystick back and closes the panel; a wrong one leaves the panel open with a
// message. Results are read from the gate, the hints, the active state of objects and the events
// in the log.
class Pad : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // Held to the end of SetUp, so the machine has its password and its collider before the batch
    // closes.
    eng::World::Batch batch(world);
    // The pad is never handed a pointer to the gate, so the object has to carry the name that
    // CheckPassword defines for it.
    auto& gateObj = world.createObject(CheckPassword::kGateName);
    gate = &gateObj.addComponent<OpenDoor>();
    gate->leftDoor = &world.createObject("Left", &gateObj.transform());

    auto& p = world.createObject("PasswordPanel", &hudObject->transform());
    // Switched off before the components are added, so the pad counts as closed until open() uses
    // the machine.
    p.setActive(false);
    check = &p.addComponent<CheckPassword>();
    auto& display = world.createObject("Display", &p.transform());
    text = &display.addComponent<eng::Text>();
    check->PasswordText = text;
    check->Msg = &world.createObject("WrongMsg", &p.transform());
    check->Msg->setActive(false);
    auto& k = world.createObject("Keypad", &p.transform());
    keypad = &k.addComponent<InputKey>();
    // The keypad writes into the same Text that the pad reads as the entry, so typed digits need
    // no further passing on and clearing the entry clears both.
    keypad->KeyText = text;
    check->Keypad = &k;
    auto& w = world.createObject("Wheels", &p.transform());
    check->Wheels = &w;
    // Five wheels match the longest password a machine accepts. The four digits of "3742" leave
    // one wheel over, which shows whether the spare one is hidden.
    for (int i = 0; i < 5; ++i) {
      auto& wheel = world.createObject("Wheel" + std::to_string(i), &w.transform());
      wheels.push_back(&wheel.addComponent<UpdateNumber>());
      wheels.back()->NumberText = &wheel.addComponent<eng::Text>();
    }
    auto& level = world.createObject("Level01");
    auto& m = world.createObject("PasswordMachine", &level.transform());
    machine = &m.addComponent<PasswordMachine>();
    machine->Password = "3742";
    m.addComponent<eng::BoxCollider>().isTrigger = true;
  }
  void open(bool withWheels = false) {
    // Must be set before Use, which opens the pad in the form chosen here.
    machine->useWheels = withWheels;
    machine->Use();
    // A fatal assertion leaves only this helper, not the calling test, and it requires the helper
    // to return void.
    ASSERT_TRUE(check->gameObject().activeSelf());
  }
  void type(const std::string& digits) {
    // Subtracting '0' turns the character into its number, '7' into 7, so the string may hold
    // nothing but digits.
    for (char ch : digits) keypad->InputNumber(ch - '0');
  }
  bool panelOpen() const { return check->gameObject().activeSelf(); }

  OpenDoor* gate = nullptr;
  CheckPassword* check = nullptr;
  eng::Text* text = nullptr;
  InputKey* keypad = nullptr;
  std::vector<UpdateNumber*> wheels;
  PasswordMachine* machine = nullptr;
};

TEST_F(Pad, TheRightCodeOpensTheGateAdvancesTheObjectiveAndGivesTheControlsBack) {
  // Two instructions are needed so that the step from the first to the second can be seen after
  // the right code.
  hints->ShowHint({"Type the password.", "Go in."}, -1, {});
  open();
  EXPECT_FALSE(on("JoyStickControl")) << "the joystick is away while the pad is open";
  EXPECT_EQ(events("Level4:OpenPasswordPanel"), 1u);
  // The machine's collider is off while its pad is open, so the machine cannot be triggered a
  // second time through it.
  EXPECT_FALSE(machine->getComponent<eng::BoxCollider>()->enabled());
  type("3742");
  EXPECT_EQ(text->text, "3742");
  check->PasswordCheck();
  EXPECT_TRUE(check->correct());
  EXPECT_EQ(events("Level4:CorrectPasswordEntered"), 1u);
  EXPECT_TRUE(gate->opened());
  EXPECT_EQ(hints->currentInstruction(), "Go in.");
  EXPECT_TRUE(on("JoyStickControl"));
  EXPECT_FALSE(panelOpen());
  EXPECT_FALSE(log.containsSubstring("3742")) << "the password never reaches the log";
}

TEST_F(Pad, AWrongCodeShowsTheMessageForTwoSecondsAndThePadTakesDigitsAgain) {
  open();
  // Five digits go in against a four-digit password: the 9 is dropped and the entry stays "1111".
  type("11119");
  EXPECT_EQ(text->text, "1111") << "no more digits than the password has";
  check->PasswordCheck();
  EXPECT_FALSE(check->correct());
  // The check before this one cleared the entry. With "1111", this empty one and "2222", three
  // wrong entries are counted below.
  check->PasswordCheck();  // an empty entry is wrong too
  EXPECT_FALSE(check->correct());
  type("2222");
  check->PasswordCheck();
  EXPECT_TRUE(panelOpen());
  EXPECT_FALSE(gate->opened());
  EXPECT_TRUE(check->Msg->activeSelf());
  EXPECT_EQ(text->text, "");
  EXPECT_EQ(events("Level4:WrongPasswordEntered"), 3u);
  // The three checks ran without a step between them, so the time counts from all of them alike.
  // The looks at 1.9 s and 2.1 s leave 0.1 s on either side, so the result does not hang on the
  // exact step in which the message goes.
  world.runFor(1.9);
  EXPECT_TRUE(check->Msg->activeSelf());
  world.runFor(0.2);
  EXPECT_FALSE(check->Msg->activeSelf());
  type("3742");
  EXPECT_EQ(text->text, "3742") << "after a wrong full entry the keypad takes digits again";
  check->PasswordCheck();
  EXPECT_TRUE(gate->opened());
}

TEST_F(Pad, TheWheelsRollAndTheirDigitsAreTheEntry) {
  open(/*withWheels=*/true);
  EXPECT_FALSE(check->Keypad->activeSelf());
  int shown = 0;
  // activeInHierarchy also takes the parents into account, so wheels under a hidden Wheels object
  // would not be counted as shown.
  for (auto* w : wheels) shown += w->gameObject().activeInHierarchy();
  EXPECT_EQ(shown, 4) << "one wheel per digit";
  for (int i = 0; i < 10; ++i) wheels[0]->OnTap();
  EXPECT_EQ(wheels[0]->digit(), 0) << "ten taps come round to the start";
  EXPECT_EQ(wheels[0]->NumberText->text, "0");
  const int code[] = {3, 7, 4, 2};
  // The ten taps left the first wheel at 0, so from there each wheel needs as many taps as its
  // digit: 3, 7, 4 and 2. The hidden fifth wheel must add nothing to the entry, or the code would
  // not match.
  for (int i = 0; i < 4; ++i)
    for (int t = 0; t < code[i]; ++t) wheels[i]->OnTap();
  check->PasswordCheck();
  EXPECT_TRUE(check->correct());
  EXPECT_TRUE(gate->opened());
}

TEST_F(Pad, CloseGivesTheMachineAndTheControlsBack) {
  open();
  check->Cancel();
  EXPECT_FALSE(panelOpen());
  EXPECT_EQ(events("Level4:ClosePasswordPanel"), 1u);
  // Use switched this collider off. Closing without the code has to switch it on again, so that
  // the machine can be used another time.
  EXPECT_TRUE(machine->getComponent<eng::BoxCollider>()->enabled());
  EXPECT_TRUE(on("JoyStickControl"));
  EXPECT_FALSE(gate->opened());
}

TEST_F(Pad, ABadPasswordSettingIsReportedAndTheMachineStaysOff) {
  struct Case {
    const char* password;
    const char* why;
  } cases[] = {{"", "is empty"}, {"12a4", "holds characters other than digits"}, {"123456", "is longer than five digits"}};
  for (const auto& c : cases) {
    // Kept on the heap so that it can be ended in the middle of the loop body: the password must
    // be set before the batch closes, and the report is looked for right after, while pm is still
    // in scope.
    eng::World::Batch* batch = new eng::World::Batch(world);
    auto& level = world.createObject("Level01");
    auto& m = world.createObject("BadMachine", &level.transform());
    auto& pm = m.addComponent<PasswordMachine>();
    pm.Password = c.password;
    delete batch;
    EXPECT_TRUE(log.containsSubstring(std::string("PasswordMachine (content/levels/level01.json, object "
                                                  "Level01/BadMachine): the \"Password\" setting ") + c.why))
        << c.password;
    EXPECT_FALSE(pm.usable());
    // Using a machine with a bad setting must do nothing, so the panel stays shut in each case.
    pm.Use();
    EXPECT_FALSE(panelOpen());
  }
  // The report names the object and the reason but must leave out the setting's value.
  EXPECT_FALSE(log.containsSubstring("12a4"));
  // A panel left with an empty password never takes an empty entry as right.
  check->Password = "";
  // The panel is switched on directly, because a machine with a bad setting would not open it.
  check->gameObject().setActive(true);
  check->PasswordCheck();
  EXPECT_FALSE(check->correct());
}

TEST_F(Pad, TheNoteShowsTheMachinesCodeForAFewSeconds) {
  auto& panel = world.createObject("NotePanel", &hudObject->transform());
  auto& note = panel.addComponent<PasswordNote>();
  note.CodeText = &world.createObject("Code", &panel.transform()).addComponent<eng::Text>();
  panel.setActive(false);
  note.ShowNote();  // as the paper's pick-up switching the panel on
  EXPECT_TRUE(panel.activeSelf());
  // The test hands the note no code, so the text has to come from the machine in the world.
  EXPECT_EQ(note.CodeText->text, "3742");
  // The two runs end 0.1 s before and 0.1 s after kShowTime, so the test follows the constant if
  // it is changed.
  world.runFor(PasswordNote::kShowTime - 0.1);
  EXPECT_TRUE(panel.activeSelf());
  world.runFor(0.2);
  EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
