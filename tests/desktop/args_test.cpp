// The desktop options on the command line: taken out, the game's own left alone, bad values named.
#include <gtest/gtest.h>

#include "desktop/desktop_args.h"

namespace {

// Feeds the option parser one mixed command line and three bad ones, checking what it leaves in
// the argument list and what it writes to the options and the error string.
TEST(DesktopArgs, TakesItsOwnOptionsAndNamesBadOnes) {
  std::vector<std::string> args{"--scene", "Menu", "--screenshot", "out.png", "--frames", "12", "--fullscreen", "--seed", "3"};
  eng::desktop::DesktopOptions o;
  std::string err;
  ASSERT_TRUE(eng::desktop::takeDesktopOptions(args, o, err)) << err;
  // Five of the nine entries are gone and the other four keep their order.
  EXPECT_EQ(args, (std::vector<std::string>{"--scene", "Menu", "--seed", "3"}));
  EXPECT_EQ(o.screenshotPath, "out.png");
  EXPECT_EQ(o.screenshotFrame, 12);
  EXPECT_TRUE(o.fullscreen);

  struct Case {
    std::vector<std::string> args;
    const char* expect;
  };
  const Case bad[] = {{{"--frames", "0"}, "--frames needs a whole number of at least 1, got '0'"},
                      {{"--width", "wide"}, "--width needs a whole number of at least 16, got 'wide'"},
                      {{"--screenshot"}, "--screenshot needs a value"}};
  // Each case is copied because the parser edits the list it is given, while the table is const.
  for (Case c : bad) {
    eng::desktop::DesktopOptions d;
    EXPECT_FALSE(eng::desktop::takeDesktopOptions(c.args, d, err));
    EXPECT_EQ(err, c.expect);
  }
}

}  // namespace
