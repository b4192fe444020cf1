/*
 * Sets up a scene for hint tests on top of the player fixture and starts hint sequences in it.
 * SetUp creates the objects and wires them to the manager and the hub; a test then calls start,
 * which passes the hints along with its instructions.
 */
#pragma once
// The player of the player tests with a hint manager beside it, wired as the gameplay scene wires
// it: the bar with its text and icons, the hint button, its greyed twin and its glow, the counter,
// the hint tutorial panel; three hints, the middle one guiding to a marker.

#include <string>

#include "engine/ads/ads.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/preference_manager.h"
#include "hints/hint_manager.h"
#include "player/player_fixture.h"

namespace hints_test {

// Builds the exact log line the tests look for when an event is reported.
inline std::string event(const std::string& name) { return "event Is:: " + name; }

class HintsTest : public player_test::PlayerTest {
 protected:
  // These point to objects the world creates; SetUp fills them in, and they are not owned here.
  HintManager* hints = nullptr;
  eng::GameObject* hintObject = nullptr;
  eng::GameObject *bar = nullptr, *hintBtn = nullptr, *greyBtn = nullptr, *glow = nullptr, *panel = nullptr;
  eng::GameObject *offIcon = nullptr, *onIcon = nullptr, *marker = nullptr, *arrow = nullptr;
  eng::Text *barText = nullptr, *counter = nullptr, *panelText = nullptr;
  std::vector<eng::Ref<HintData>> data;

  void SetUp() override {
    PlayerTest::SetUp();
    // The ad provider is shared beyond one test, so it is cleared here and again in TearDown; one
    // set by a test would otherwise carry over.
    eng::ads::setProvider(nullptr);
    Constant::CurrLevel = 4;
    build();
    eng::World::Batch batch(world);
    auto obj = [&](const char* name, eng::GameObject* parent = nullptr, bool active = true) {
      eng::GameObject& g = world.createObject(name, parent ? &parent->transform() : nullptr);
      g.setActive(active);
      return &g;
    };
    bar = obj("Hintbar");
    barText = &obj("Text", bar)->addComponent<eng::Text>();
    offIcon = obj("IconOff", bar, false);
    onIcon = obj("IconOn", bar);
    hintBtn = obj("HintBtn");
    hintBtn->addComponent<eng::Button>();
    counter = &obj("Count", hintBtn, false)->addComponent<eng::Text>();
    greyBtn = obj("HintBtnDisabled");
    glow = obj("HintGlow", nullptr, false);
    panel = obj("HintTutorial", nullptr, false);
    panelText = &obj("Caption", panel)->addComponent<eng::Text>();
    // A hint's number is its place in data. Hint 1 alone gets a marker, inactive at first and 8
    // units along z, so it is the one that guides.
    for (int i = 0; i < 3; ++i) {
      eng::GameObject* h = obj(("Hint" + std::to_string(i)).c_str());
      auto& d = h->addComponent<HintData>();
      d.Hint = "hint " + std::to_string(i);
      if (i == 1) {
        marker = obj("Marker", h, false);
        marker->transform().setPosition({0, 0, 8});
        d.IsRedirectionRequired = true;
        d.RedirectPosition = &marker->transform();
      }
      data.emplace_back(d);
    }
    arrow = obj("Arrow", player, false);
    hub->origin = arrow;
    hintObject = obj("Hint");
    hintObject->setTag("Hint");
    hints = &hintObject->addComponent<HintManager>();
    hints->instructionBar = bar;
    hints->InstructionText = barText;
    hints->offIcon = offIcon;
    hints->onIcon = onIcon;
    hints->hintBtn = hintBtn;
    hints->hintDisableBtn = greyBtn;
    hints->hintHighlightBtn = glow;
    hints->hintsQuantity = counter;
    hints->TutorialHint = panel;
    hints->hintTutorialText = panelText;
    hub->hintManager = hints;
  }
  void TearDown() override { eng::ads::setProvider(nullptr); }

  // The defaults give three instructions with hint 0 on offer; a hint of -1 starts with none,
  // which leaves the button grey.
  void start(std::vector<std::string> instructions = {"walk", "turn", "take"}, int hint = 0) {
    hints->ShowHint(instructions, hint, data);
  }
  bool usable() const { return hintBtn->getComponent<eng::Button>()->isInteractable(); }
};

}  // namespace hints_test
