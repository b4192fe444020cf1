// The fruit game: taps count only after its cinematic, each throws a stone at the tapped fruit, a
// stone that meets a fruit drops it, and the fourth tap wins.

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "kit_fixture.h"
#include "levels/kit_cinematics.h"
#include "levels/minigame_fruits.h"
#include "levels/minigame_stone.h"
#include "levels/minigame_throw_stone_to_object.h"

namespace {

using kit_test::KitTest;

// Turns and shouldShoot are statics of Fruits that the fruits share and that outlive a single
// test, so each test depends on their being cleared while the stage is set up.
class FruitTest : public KitTest {
 public:
  ThrowStoneToObject* thrower = nullptr;
  std::vector<Fruits*> fruits;
  eng::GameObject* stoneTemplate = nullptr;

  void SetUp() override {
    KitTest::SetUp();
    // A tap count left over from an earlier level must not shorten this one.
    Fruits::shouldShoot = true;
    // Left at 3, the first counted tap would already be the fourth and win.
    Fruits::Turns = 3;
    stoneTemplate = &world.createPrototype("StoneTemplate");
    auto& rb = stoneTemplate->addComponent<eng::Rigidbody>();
    // The stone flies without gravity, so its velocity still points along the throw when a test
    // reads it.
    rb.gravity = false;
    stoneTemplate->addComponent<Stone>();
    auto& throwerObject = object("Thrower");
    thrower = &throwerObject.addComponent<ThrowStoneToObject>();
    thrower->stoneTemplates.push_back(stoneTemplate);
    auto& from = object("ThrowFrom");
    for (int i = 0; i < 5; ++i) {
      auto& fruit = object("Fruit" + std::to_string(i));
      fruit.transform().setPosition({static_cast<float>(i), 3, 5});
      auto& hand = object("Hand", true, &fruit);
      auto& f = fruit.addComponent<Fruits>();
      // The hand is switched off when its fruit's tap counts, which lets the tests see whether a
      // tap was accepted.
      f.hand = &hand;
      f.startPoint = &from;
      f.target = &fruit;
      fruits.push_back(&f);
    }
  }
  // Thrown stones are named exactly "Stone", so the template is left out by its own name. Each
  // comparison adds 0 or 1.
  int stones() const {
    int n = 0;
    for (auto* c : world.findObjectsOfType<Stone>()) n += c->gameObject().name() == "Stone";
    return n;
  }
};

TEST_F(FruitTest, TapsBeforeTheCinematicDoNothing) {
  fruits[0]->Tap();
  // Longer than the pause before a win, so a late effect of the ignored tap would show as well.
  seconds(2);
  EXPECT_EQ(Fruits::Turns, 0);
  EXPECT_EQ(stones(), 0);
  EXPECT_TRUE(fruits[0]->hand->activeSelf());
}

// Three taps are the last count that must not win, and four the first that must.
TEST_F(FruitTest, OnlyTheFourthTapWins) {
  struct Case {
    int taps;
    bool wins;
  } cases[] = {{1, false}, {3, false}, {4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taps);
    // The tap count, the HUD's completed flag and the win screen all carry over from the case
    // before.
    Fruits::ResetForLevel();
    hud->isLevelCompleted = false;
    hud->LevelWinScreen->setActive(false);
    // Made inactive so that switching it on, with the component in place, is what opens the
    // shooting.
    auto& cine = object("FruitCinematic", false);
    cine.addComponent<startFruitCinematic>();
    cine.setActive(true);
    for (int i = 0; i < c.taps; ++i) fruits[i]->Tap();
    EXPECT_EQ(Fruits::Turns, c.taps);
    for (int i = 0; i < c.taps; ++i) EXPECT_FALSE(fruits[i]->hand->activeSelf());
    // The win comes between 1.3 s and 1.7 s after the taps.
    seconds(1.3);
    EXPECT_FALSE(hud->LevelWinScreen->activeSelf()) << "won before the pause";
    seconds(0.4);
    EXPECT_EQ(hud->LevelWinScreen->activeSelf(), c.wins);
    // The next case expects its own taps to switch the hands off.
    for (auto* f : fruits) f->hand->setActive(true);
    world.destroy(cine);
    seconds(3.1);  // the stones clear away
  }
}

TEST_F(FruitTest, EachTapThrowsOneStoneAtItsFruitThatClearsAfterThreeSeconds) {
  // Opens the shooting directly, without playing a cinematic.
  Fruits::AllowShooting();
  fruits[2]->Tap();
  frames(1);
  ASSERT_EQ(stones(), 1);
  eng::GameObject* stone = thrower->temp.get();
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(stone->name(), "Stone");
  EXPECT_TRUE(thrower->targetObj.get() == &fruits[2]->gameObject());
  const eng::Vec3 v = stone->getComponent<eng::Rigidbody>()->velocity();
  const eng::Vec3 toFruit = fruits[2]->transform().position() - stone->transform().position();
  // The dot product divided by both lengths is the cosine of the angle between them; above 0.9
  // means within about 25 degrees of the fruit.
  EXPECT_GT(eng::Vec3::dot(v, toFruit), 0.9f * v.length() * toFruit.length()) << "thrown away from the fruit";
  seconds(2.8);
  EXPECT_EQ(stones(), 1);
  // Taps past the winning one neither throw nor count again.
  for (int i = 0; i < 3; ++i) fruits[i]->Tap();
  frames(1);
  EXPECT_EQ(Fruits::Turns, 4);
  const int before = stones();
  fruits[4]->Tap();
  frames(1);
  EXPECT_EQ(Fruits::Turns, 4);
  EXPECT_EQ(stones(), before);
  seconds(0.4);
  // By now the first stone is about 3.2 s old and gone, while the later three are only about 0.4 s
  // old: four become three.
  EXPECT_EQ(stones(), before - 1);
}

TEST_F(FruitTest, AStoneDropsOnlyAFruitItMeets) {
  auto& fruit = object("Apple");
  fruit.setTag("Fruit");
  auto& fruitBody = fruit.addComponent<eng::Rigidbody>();
  fruitBody.gravity = false;
  auto& fruitShape = fruit.addComponent<eng::SphereCollider>();
  auto& leaf = object("Leaf");
  // The leaf has a body as well, so a stone that dropped whatever has one would fail here.
  auto& leafBody = leaf.addComponent<eng::Rigidbody>();
  leafBody.gravity = false;
  auto& leafShape = leaf.addComponent<eng::BoxCollider>();
  auto& stone = object("Stone").addComponent<Stone>();
  // The contact is made by hand with only its other collider set, and is passed straight to the
  // stone without a physics step.
  eng::Contact onLeaf;
  onLeaf.other = &leafShape;
  stone.onContact(onLeaf);
  EXPECT_FALSE(leafBody.gravity);
  eng::Contact onFruit;
  onFruit.other = &fruitShape;
  stone.onContact(onFruit);
  EXPECT_TRUE(fruitBody.gravity);
}

}  // namespace
