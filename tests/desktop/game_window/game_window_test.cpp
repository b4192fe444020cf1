// The game executable hands its window to the desktop front-end: --screenshot and --frames reach it
// through the executable's own options, and the picture has the window's size. A test program of
// its own, so the desktop tests do not wait for every game module to build.
#include <gtest/gtest.h>

#include "content_copy.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <stb_image.h>

namespace {

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") == 0; }

TEST(GameWindow, TheGameExecutableOpensItsWindowThroughTheFrontEnd) {
  if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
  const std::string png = std::string(GLOOM_TEST_BINARY_DIR) + "/gloomling_smoke.png";
  const std::string prefs = std::string(GLOOM_TEST_BINARY_DIR) + "/gloomling_smoke_prefs.db";
  std::remove(png.c_str());
  // The window keeps its whole debug log in the state folder and the console to warnings and errors.
  const std::string state = std::string(GLOOM_TEST_BINARY_DIR) + "/gloomling_smoke_state";
  std::filesystem::remove_all(state);
  const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 XDG_STATE_HOME=") + state +
                          " xvfb-run -a -s \"-screen 0 1280x720x24\" " + GLOOMLING_EXE + " --scene Demo --prefs " +
                          prefs + " --screenshot " + png + " --frames 5 --width 800 --height 600 --no-sound > " +
                          GLOOM_TEST_BINARY_DIR + "/gloomling_smoke.log 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << GLOOM_TEST_BINARY_DIR << "/gloomling_smoke.log";
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr) << png;
  stbi_image_free(px);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  auto slurpFile = [](const std::string& path) {
    std::ifstream f(path);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  const std::string console = slurpFile(std::string(GLOOM_TEST_BINARY_DIR) + "/gloomling_smoke.log");
  const std::string file = slurpFile(state + "/gloomling/log.txt");
  EXPECT_NE(file.find("OpenGL"), std::string::npos) << file;
  EXPECT_EQ(console.find("OpenGL"), std::string::npos) << console;
}

TEST(GameWindow, HelpListsTheWindowOptionsBesideTheGameOnes) {
  const std::string out = std::string(GLOOM_TEST_BINARY_DIR) + "/gloomling_help.txt";
  ASSERT_EQ(std::system((std::string(GLOOMLING_EXE) + " --help > " + out + " 2>&1").c_str()), 0);
  std::ifstream f(out);
  const std::string text(std::istreambuf_iterator<char>(f), {});
  for (const char* option : {"--level", "--verbose", "--log", "--width", "--fullscreen", "--no-vsync", "--no-sound",
                             "--gles", "--screenshot", "--frames"})
    EXPECT_NE(text.find(option), std::string::npos) << option << " is missing from:\n" << text;
}

// A display of our own, so that the game is this test's child and the signal reaches it alone.
class OwnDisplay {
 public:
  // Xvfb servers started at the same moment by parallel tests can race for one display number, and
  // the loser exits without naming one: try again a few times.
  bool start() {
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (startOnce()) return true;
      usleep(200000 * (attempt + 1));
    }
    return false;
  }
  bool startOnce() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char buf[16] = {};
    ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (n <= 0) {
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return false;
    }
    display_ = ":" + std::string(buf, static_cast<size_t>(n));
    while (!display_.empty() && (display_.back() == '\n' || display_.back() == ' ')) display_.pop_back();
    if (answers()) return true;
    stop();  // a server that never lets a window open is not left running (it holds the test's output open)
    return false;
  }
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }
  // On a machine busy with the whole suite a new server can name its display before a window opens on
  // it: ask the game itself (--can-open-window) until it says yes, for up to 10 s.
  bool answers() const {
    for (int i = 0; i < 50; ++i) {
      pid_t probe = fork();
      if (probe == 0) {
        setenv("DISPLAY", display_.c_str(), 1);
        // The window libraries keep memory until exit: a leak report would read as "no window".
        setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl(GLOOMLING_EXE, GLOOMLING_EXE, "--can-open-window", static_cast<char*>(nullptr));
        _exit(127);
      }
      int status = 0;
      if (waitpid(probe, &status, 0) == probe && WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
      usleep(200000);
    }
    return false;
  }
  ~OwnDisplay() { stop(); }
  const std::string& name() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

std::string slurp(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Every save while the window runs meets a lock held by this test; the lock goes after SIGTERM, so
// the level in the file is what the save on the way out wrote.
TEST(GameWindow, SigtermClosesTheWindowWithTheFinalSave) {
  if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
  OwnDisplay display;
  ASSERT_TRUE(display.start()) << "Xvfb did not start";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("gloom-window-signal-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string prefs = (dir / "prefs.sqlite").string(), log = (dir / "run.log").string();
  sqlite3* lock = nullptr;
  ASSERT_EQ(sqlite3_open(prefs.c_str(), &lock), SQLITE_OK);
  // An empty file is the store's to create; give it the game's table first, then hold it.
  pid_t first = fork();
  if (first == 0) {
    setenv("DISPLAY", display.name().c_str(), 1);
    execl(GLOOMLING_EXE, GLOOMLING_EXE, "--headless", "--scene", "Demo", "--seconds", "0.1", "--prefs", prefs.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(first, &status, 0);
  ASSERT_EQ(sqlite3_exec(lock, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  pid_t game = fork();
  if (game == 0) {
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execl(GLOOMLING_EXE, GLOOMLING_EXE, "--level", "4", "--no-sound", "--width", "320", "--height", "240", "--prefs",
          prefs.c_str(), "--log", log.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  struct Reap {
    pid_t pid;
    ~Reap() {
      if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
    }
  } reap{game};
  // The window is open and a save has already been refused (a busy machine running the whole suite
  // may take a while to get there: up to 90 s).
  bool ready = false;
  for (int i = 0; i < 1800 && !ready; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string text = slurp(log);
    ready = text.find("cannot write " + prefs) != std::string::npos && text.find("OpenGL") != std::string::npos;
  }
  ASSERT_TRUE(ready) << slurp(log);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few frames
  kill(game, SIGTERM);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  sqlite3_exec(lock, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(lock);
  ASSERT_EQ(waitpid(game, &status, 0), game);
  reap.pid = -1;
  EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself: " << slurp(log);
  EXPECT_EQ(WEXITSTATUS(status), 0) << slurp(log);
  EXPECT_NE(slurp(log).find("Quitting on a termination signal"), std::string::npos) << slurp(log);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(prefs.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Level1'", -1, &s, nullptr);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), 4);
  sqlite3_finalize(s);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}

// A level template that cannot be built leaves nothing to play: the window says why and loads the
// menu instead of showing an empty house.
TEST(GameWindow, ALevelThatCannotBeBuiltGoesBackToTheMenuWithTheReason) {
  if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
  OwnDisplay display;
  ASSERT_TRUE(display.start()) << "Xvfb did not start";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("gloom-window-level-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  const std::filesystem::path content = dir / "content";
  std::filesystem::create_directories(dir);
  test_content::copyShippedContent(GLOOM_SOURCE_DIR "/content", content);
  std::ofstream(content / "levels/level02.json") << "{ \"objects\": [";
  const std::string prefs = (dir / "prefs.sqlite").string(), log = (dir / "run.log").string(),
                    png = (dir / "shot.png").string();
  pid_t game = fork();
  if (game == 0) {
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execl(GLOOMLING_EXE, GLOOMLING_EXE, "--content", content.c_str(), "--level", "2", "--no-sound", "--width", "320",
          "--height", "240", "--screenshot", png.c_str(), "--frames", "10", "--prefs", prefs.c_str(), "--log",
          log.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  ASSERT_TRUE(WIFEXITED(status)) << slurp(log);
  const std::string text = slurp(log);
  const size_t reason =
      text.find("the level could not be built: LevelSpawner: level 2 (template \"level02\") could not be loaded");
  const size_t back = text.find("Back to the menu: the level could not be built");
  ASSERT_NE(reason, std::string::npos) << text;
  ASSERT_NE(back, std::string::npos) << text;
  EXPECT_LT(reason, back);
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  bool load(const std::string& path) {
    int n = 0;
    unsigned char* p = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!p) return false;
    px.assign(p, p + static_cast<size_t>(w) * h * 3);
    stbi_image_free(p);
    return true;
  }
};

// A scenario without --headless plays in the window frame by frame: its screenshots are pictures of
// the level as it goes, so the picture after the walk differs from the one at the start.
TEST(GameWindow, AScenarioPlaysInTheWindowAndTakesItsPictures) {
  if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
  const std::string dir = GLOOM_TEST_BINARY_DIR;
  const std::string start = dir + "/walk_in_window_start.png", hall = dir + "/walk_in_window_hall.png";
  std::remove(start.c_str());
  std::remove(hall.c_str());
  const std::string log = dir + "/walk_in_window.log";
  const std::string cmd = "cd " + dir + " && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " +
                          "xvfb-run -a -s \"-screen 0 1280x720x24\" " + GLOOMLING_EXE + " --scenario " +
                          GLOOM_SOURCE_DIR + "/content/scenarios/walk_in_window.scenario --prefs " + dir +
                          "/walk_in_window.db --width 640 --height 360 --no-sound > " + log + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << log;
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("OpenGL"), std::string::npos) << "the scenario did not run in the window";
  EXPECT_NE(text.find("5 passed, 0 failed"), std::string::npos) << text;

  Picture a, b;
  ASSERT_TRUE(a.load(start)) << start;
  ASSERT_TRUE(b.load(hall)) << hall;
  ASSERT_EQ(a.w, 640);
  ASSERT_EQ(a.h, 360);
  ASSERT_EQ(b.px.size(), a.px.size());
  size_t differ = 0;
  for (size_t i = 0; i < a.px.size(); i += 3)
    differ += std::abs(a.px[i] - b.px[i]) + std::abs(a.px[i + 1] - b.px[i + 1]) + std::abs(a.px[i + 2] - b.px[i + 2]) > 30;
  EXPECT_GT(differ, a.px.size() / 3 / 10) << "the two pictures should show different places";
}

}  // namespace
