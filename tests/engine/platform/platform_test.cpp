/*
 * Checks two ways of handing an address to the outside: opening a URL and starting a detached
 * program. The URL cases swap in an opener that records what reaches it, so a refused address
 * shows as an opener that was never called plus a log line. The spawn case runs a real shell that
 * writes its argument to a file, then compares the file with what was passed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace {

struct Url {
  const char* address;
  bool opens;
};

class OpenUrl : public ::testing::TestWithParam<Url> {};

TEST_P(OpenUrl, OnlyWebAddressesReachTheOpener) {
  eng::LogCapture log;
  std::string opened;
  eng::platform::setUrlOpener([&](const std::string& a) {
    opened = a;
    return true;
  });
  const Url c = GetParam();
  EXPECT_EQ(eng::platform::openUrl(c.address), c.opens) << c.address;
  EXPECT_EQ(opened, c.opens ? c.address : "");
  if (!c.opens) {
    EXPECT_TRUE(log.containsSubstring(std::string("Open URL refused \"") + c.address + "\""));
  }
  // The recording opener refers to locals of this test, so it has to be replaced before they go
  // out of scope.
  eng::platform::useLoggingUrlOpener();
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenUrl,
    ::testing::Values(Url{"https://example.org/privacy", true}, Url{"HTTP://example.org/a?b=c&d=e", true},
                      Url{"market://details?id=com.gloomling.game", false}, Url{"file:///etc/passwd", false},
                      Url{"javascript:alert(1)", false}, Url{"https://", false}, Url{"https:///path", false},
                      Url{"https://example.org/a b", false}, Url{"https://example.org/\n--help", false},
                      Url{"-https://example.org", false}, Url{"", false}));

TEST(OpenUrlHeadless, LogsTheAddress) {
  eng::LogCapture log;
  eng::platform::useLoggingUrlOpener();
  EXPECT_TRUE(eng::platform::openUrl("https://example.org/x"));
  EXPECT_TRUE(log.contains("Open URL: https://example.org/x"));
}

// The program gets the address as one argument, exactly; shell characters stay inert.
TEST(SpawnDetached, PassesArgumentsWithoutAShell) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gloom-spawn-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path out = dir / "args.txt";
  const std::string tricky = "https://example.org/?q=$(touch " + (dir / "owned").string() + ");x";
  // After the script, "sh" becomes $0, the tricky text $1 and the output path $2. Had a shell
  // expanded the text on the way, the touch would have created the "owned" file.
  ASSERT_TRUE(eng::platform::spawnDetached("sh", {"-c", "printf '%s' \"$1\" > \"$2\"", "sh", tricky, out.string()}));
  // A detached program cannot be waited for, so the file is polled for up to 200 times 10 ms, two
  // seconds.
  for (int i = 0; i < 200 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The redirection creates the file before printf fills it, so its existence alone does not mean
  // the text is there.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream in(out);
  std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, tricky);
  EXPECT_FALSE(fs::exists(dir / "owned"));
  std::string why;
  EXPECT_FALSE(eng::platform::spawnDetached("gloom-no-such-program", {}, &why));
  EXPECT_FALSE(why.empty());
  fs::remove_all(dir);
}

}  // namespace
