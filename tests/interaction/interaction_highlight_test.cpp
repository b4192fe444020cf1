// The soft glow follows the shared interaction button from object to object and leaves every
// material as it found it.

#include "engine/render/mesh_renderer.h"
#include "interaction/interaction_highlight.h"
#include "interaction_fixture.h"

namespace interaction_test {
namespace {

class HighlightTest : public InteractionTest {
 protected:
  std::shared_ptr<eng::Material> wood;
  void SetUp() override {
    InteractionTest::SetUp();
    eng::Material m;
    m.name = "HighlightTestWood";
    m.color = {0.5f, 0.3f, 0.2f};
    wood = eng::MaterialLibrary::instance().add(m);
  }
  // A renderer under `owner` sharing the wood, as furniture looks do.
  eng::MeshRenderer& look(Interactable& owner) {
    auto& o = world.createObject("Look", &owner.transform());
    auto& r = o.addComponent<eng::MeshRenderer>();
    r.shareMaterial(wood);
    return r;
  }
  static bool glows(eng::MeshRenderer& r) {
    const eng::Material& m = r.materialInUse();
    return m.getFloat("_Outline", 0) > 0 && m.emission.r > 0;
  }
};

TEST_F(HighlightTest, GlowFollowsTheButtonAndTheSharedMaterialIsGivenBack) {
  auto& a = add<Interactable>("A", {0, 1, 0});
  auto& b = add<Interactable>("B", {1.5f, 1, 0});
  eng::MeshRenderer& ra = look(a);
  eng::MeshRenderer& rb = look(b);
  standAt({-0.2f, 0, -0.5f});  // at A only
  EXPECT_TRUE(glows(ra));
  EXPECT_FALSE(glows(rb));
  standAt({0.75f, 0, -0.5f});  // B entered last takes the button and the glow
  EXPECT_FALSE(glows(ra));
  EXPECT_TRUE(glows(rb));
  EXPECT_EQ(ra.materialInUsePtr(), wood);
  standAt({-0.2f, 0, -0.5f});  // back to A alone
  EXPECT_TRUE(glows(ra));
  EXPECT_EQ(rb.materialInUsePtr(), wood);
  ASSERT_TRUE(tap());  // used: the button and the glow go
  EXPECT_FALSE(offered());
  EXPECT_FALSE(glows(ra));
  EXPECT_EQ(ra.materialInUsePtr(), wood);
  // The shared material itself never glowed.
  EXPECT_FALSE(wood->hasFloat("_Outline"));
  EXPECT_EQ(wood->emission, eng::Color::black());
}

TEST_F(HighlightTest, WhatChangesWhileLitStaysAndAnOwnGlowIsKept) {
  auto& a = add<Interactable>("A", eng::Vec3{0, 1, 0});
  eng::MeshRenderer& recoloured = look(a);
  eng::MeshRenderer& pulsing = look(a);
  pulsing.ownMaterial().setFloat("_Outline", 0.3f);  // brighter than the highlight: kept
  standAt({0, 0, -0.6f});
  ASSERT_TRUE(glows(recoloured));
  EXPECT_FLOAT_EQ(pulsing.materialInUse().getFloat("_Outline"), 0.3f);
  recoloured.materialInUse().color = {0, 1, 0};  // a prank repaints it meanwhile
  away();
  EXPECT_FALSE(glows(recoloured));
  EXPECT_EQ(recoloured.materialInUse().color, (eng::Color{0, 1, 0}));
  EXPECT_NE(recoloured.materialInUsePtr(), wood);
  EXPECT_EQ(wood->color, (eng::Color{0.5f, 0.3f, 0.2f}));
  EXPECT_FLOAT_EQ(pulsing.materialInUse().getFloat("_Outline"), 0.3f);
  EXPECT_EQ(pulsing.materialInUse().emission, eng::Color::black());
}

}  // namespace
}  // namespace interaction_test
