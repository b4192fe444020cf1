// Every tool of the gameplay scene's tray has a picture: its description under content/tools and,
// where the build draws them, a picture that is not blank.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"
#include "interaction/inventory.h"
#include "test_store.h"

#ifdef GLOOM_TOOL_PICTURES
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#endif

namespace interaction_test {
namespace {

TEST(ToolPictures, EveryToolOfTheTrayHasADrawnPicture) {
  eng::LogCapture log;
  eng::PreferenceStore::setDefaultPath(test_store::pathFor("interaction-pictures-prefs"));
  Constant::ResetToLaunchValues();
  eng::World world;
  eng::SceneLoader loader;
  ASSERT_TRUE(loader.loadScene(world, "GamePlay").ok());
  const Inventory* inv = world.findObjectOfType<Inventory>();
  ASSERT_NE(inv, nullptr);
  std::set<ToolsIds> ids;
  for (const auto& t : inv->allMyTools) {
    ASSERT_TRUE(t);
    const std::string name = eng::enumName(t->id);
    SCOPED_TRACE(name);
    ids.insert(t->id);
    EXPECT_EQ(t->toolSprite, "tool_" + name);
    EXPECT_TRUE(std::filesystem::exists(std::string(GLOOM_SOURCE_DIR) + "/content/tools/" + name + ".json"));
#ifdef GLOOM_TOOL_PICTURES
    int w = 0, h = 0, n = 0;
    const std::string png = std::string(GLOOM_TOOL_PICTURES) + "/" + t->toolSprite + ".png";
    unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << png;
    int opaque = 0;
    for (int i = 0; i < w * h; ++i) opaque += px[i * 4 + 3] > 128;
    stbi_image_free(px);
    // A picture, not an empty square and not a filled one.
    EXPECT_GT(opaque, w * h / 10);
    EXPECT_LT(opaque, w * h * 9 / 10);
#endif
  }
  EXPECT_EQ(ids.size(), static_cast<size_t>(kToolCount));
}

}  // namespace
}  // namespace interaction_test
