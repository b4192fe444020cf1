// The side a subtitle names, from where the listener stands and faces, and the cues that get a line.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "hud/subtitles.h"

namespace {

TEST(Subtitles, TheSideFollowsTheListenersFacing) {
  eng::World world;
  eng::Transform& t = world.createObject("Listener").transform();
  struct Case {
    float yaw;
    eng::Vec3 from;
    const char* side;
  };
  const Case cases[] = {
      {0, {3, 0, 1}, "right"},   {0, {-3, 5, 1}, "left"},  // height does not count
      {0, {0.5f, 0, 4}, "ahead"}, {0, {1, 0, -4}, "behind"},
      {90, {0, 0, 3}, "left"},   {90, {3, 0, 0}, "ahead"},  // turned to face +x
      {180, {3, 0, 0}, "left"},  {0, {0.2f, 2, 0.1f}, "close by"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw << " from " << c.from.x << "," << c.from.z);
    t.setPositionAndRotation({0, 0, 0}, eng::Quat::euler(0, c.yaw, 0));
    EXPECT_STREQ(Subtitles::sideOf(t, c.from), c.side);
  }
}

TEST(Subtitles, OnlyTheWarningSoundsHaveCaptions) {
  for (const char* cue : {"scream", "gloomling_voice", "near_neighbour", "open_door", "close_door", "door_open"})
    EXPECT_FALSE(Subtitles::captionOf(cue).empty()) << cue;
  for (const char* cue : {"click", "footstep", "music", "menu_theme"}) EXPECT_TRUE(Subtitles::captionOf(cue).empty()) << cue;
}

}  // namespace
