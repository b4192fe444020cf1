// The sequences the levels hold, started as level data gets them wrong: with nothing bound, each
// names the level file, the object and the reference it misses and plays on without a crash; started
// once the player is caught, each is refused with a line saying so and switches nothing.

#include <functional>
#include <string>

#include "kit_fixture.h"
#include "levels/sequence_apply_die.h"
#include "levels/sequence_apply_object.h"
#include "levels/sequence_childin_bathroom.h"
#include "levels/sequence_hooks.h"
#include "levels/sequence_start_cinematic.h"
#include "levels/sequence_starttubewell.h"
#include "levels/sequence_wash_clothes.h"

namespace kit_test {
namespace {

struct BadInputCase {
  const char* name;
  const char* missing;  // a reference the log must name
  std::function<void(eng::GameObject&)> add;
  std::function<void(KitTest&, eng::GameObject&)> start;
};

void activate(KitTest&, eng::GameObject& s) { s.setActive(true); }

const BadInputCase kCases[] = {
    {"WashClothes", "place", [](eng::GameObject& s) { s.addComponent<WashClothes>(); },
     [](KitTest& t, eng::GameObject& s) {
       s.setActive(true);
       t.view->setTag("PlayerCam");
       s.getComponent<WashClothes>()->onTriggerEnter(*t.view->getComponent<CameraFollowExample>());
     }},
    {"StartCinematic", "donkeyMesh", [](eng::GameObject& s) { s.addComponent<StartCinematic>().shouldLevelComplete = false; },
     [](KitTest& t, eng::GameObject& s) {
       s.setActive(true);
       t.frames(1);
       s.getComponent<StartCinematic>()->onTriggerEnter(*t.hub);
     }},
    {"Starttubewell", "waterFall", [](eng::GameObject& s) { s.addComponent<Starttubewell>(); }, activate},
    {"ApplyObject", "Door2", [](eng::GameObject& s) { s.addComponent<ApplyObject>(); }, activate},
    {"ApplyDie", "WaterShower", [](eng::GameObject& s) { s.addComponent<ApplyDie>(); },
     [](KitTest&, eng::GameObject& s) {
       s.setActive(true);
       s.getComponent<ApplyDie>()->EnableShower();
     }},
    {"RopeCut", "cinematic", [](eng::GameObject& s) { s.addComponent<RopeCut>(); },
     [](KitTest&, eng::GameObject& s) {
       s.setActive(true);
       s.getComponent<RopeCut>()->OnRopeCut();
     }},
    {"ChildinBathroom", "targetObject2", [](eng::GameObject& s) { s.addComponent<ChildinBathroom>(); }, activate},
};

using SequenceBadInputTest = KitTest;

TEST_F(SequenceBadInputTest, NothingBoundNamesWhatIsMissingAndPlaysOn) {
  for (const BadInputCase& c : kCases) {
    SCOPED_TRACE(c.name);
    log.clear();
    // A parent of its own: the well pump puts its parent away when it is done.
    auto& s = object(std::string(c.name) + "Unbound", false, &object(std::string(c.name) + "Root"));
    c.add(s);
    c.start(*this, s);
    seconds(25);  // every step of the longest scene, with nothing to switch
    const std::string line = "content/levels/level03.json: Level03/" + std::string(c.name) + "Root/" + c.name + "Unbound: " +
                             c.name + ": " +
                             c.missing + " is not set";
    EXPECT_TRUE(log.containsSubstring(line)) << ::testing::PrintToString(log.texts());
    EXPECT_FALSE(hud->isLevelWon);
    EXPECT_TRUE(items->activeSelf() && objective->activeSelf() && view->activeSelf()) << "the buttons and the view come back";
  }
}

TEST_F(SequenceBadInputTest, NoneStartsOnceThePlayerIsCaught) {
  hud->LevelFailScreen.get()->setActive(true);
  for (const BadInputCase& c : kCases) {
    SCOPED_TRACE(c.name);
    log.clear();
    auto& s = object(std::string(c.name) + "Late", false);
    c.add(s);
    c.start(*this, s);
    seconds(1);
    EXPECT_TRUE(log.containsSubstring("Level03/" + std::string(c.name) + "Late: " + c.name + ": "))
        << ::testing::PrintToString(log.texts());
    EXPECT_TRUE(log.containsSubstring("after the level was already won or lost")) << ::testing::PrintToString(log.texts());
    EXPECT_FALSE(log.containsSubstring("is not set")) << "refused before anything was looked at";
    EXPECT_TRUE(items->activeSelf() && objective->activeSelf() && view->activeSelf());
  }
}

}  // namespace
}  // namespace kit_test
