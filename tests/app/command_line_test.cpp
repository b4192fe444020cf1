// The executable's command line and its ways out: refused option values, termination signals with
// the final save, a store locked past the end of the run, a level that cannot be built, and
// --content moving every content file.
#include <gtest/gtest.h>

#include "content_copy.h"
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_runner.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own for stores, logs and content. The process id and the test's
// name are both in the folder's name, so tests running in parallel processes do not share files.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("gloom-cli-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so a folder left by an earlier run that was cut off is
    // cleared first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Parses as main() does; the exit code when parsing stops the run, with what went to stderr.
  std::optional<int> parse(std::vector<std::string> args, gloom::app::RunOptions& o, std::string& err) {
    // The program name takes the place of argv[0]. It goes in before the pointers below are taken,
    // because inserting moves the strings and would leave those pointers dangling.
    args.insert(args.begin(), "gloomling");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    auto stop = gloom::app::parseOptions(static_cast<int>(argv.size()), argv.data(), o);
    err = ::testing::internal::GetCapturedStderr();
    return stop;
  }

  // A file that cannot be opened reads as empty text, so this can be used in failure messages even
  // when the child has not made its log yet.
  static std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  fs::path dir_;
};

// The values cover different ways to be wrong: below and above the range, not a number, a fraction
// where a whole number is needed, and numbers too large for their type (twenty nines exceed 64
// bits, 1e400 exceeds a double). Exit code 2 stands for a refused command line, and the message is
// compared whole, so nothing else may reach stderr.
TEST_F(CommandLine, LevelsAndTimesOutsideTheirRangeAreRefusedInOnePlainSentence) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--level", "0"}, "gloomling: --level takes a level from 1 to 15, not \"0\".\n"},
      {{"--level", "-3"}, "gloomling: --level takes a level from 1 to 15, not \"-3\".\n"},
      {{"--level", "abc"}, "gloomling: --level takes a level from 1 to 15, not \"abc\".\n"},
      {{"--level", "17"}, "gloomling: --level takes a level from 1 to 15, not \"17\".\n"},
      {{"--level", "2.5"}, "gloomling: --level takes a level from 1 to 15, not \"2.5\".\n"},
      {{"--level", "99999999999999999999"}, "gloomling: --level takes a level from 1 to 15, not \"99999999999999999999\".\n"},
      {{"--seconds", "nan"}, "gloomling: --seconds takes a finite number of seconds above 0, not \"nan\".\n"},
      {{"--seconds", "inf"}, "gloomling: --seconds takes a finite number of seconds above 0, not \"inf\".\n"},
      {{"--seconds", "1e400"}, "gloomling: --seconds takes a finite number of seconds above 0, not \"1e400\".\n"},
      {{"--seconds", "0"}, "gloomling: --seconds takes a finite number of seconds above 0, not \"0\".\n"},
      {{"--seconds", "-2"}, "gloomling: --seconds takes a finite number of seconds above 0, not \"-2\".\n"},
      {{"--seconds", "soon"}, "gloomling: --seconds takes a finite number of seconds above 0, not \"soon\".\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    // Fresh options for each case, so a value stored by one cannot affect the next.
    gloom::app::RunOptions o;
    std::string err;
    EXPECT_EQ(parse({"--headless", c.args[0], c.args[1]}, o, err), 2);
    EXPECT_EQ(err, c.message);
  }

  // The accepted side: 15 is the top of the range, and no exit code means the run may go on. 0.25
  // is exact in binary, so it can be compared for equality.
  gloom::app::RunOptions o;
  std::string err;
  EXPECT_EQ(parse({"--headless", "--level", "15", "--seconds", "0.25"}, o, err), std::nullopt) << err;
  EXPECT_EQ(o.level, 15);
  EXPECT_EQ(o.seconds, 0.25);
}

TEST_F(CommandLine, TheLevelRangeIsTheEpisodeOfTheChosenContent) {
  fs::create_directories(dir_ / "scenes");
  // The smallest scene that gives a range: three names in levelEp1 make levels 1 to 3, so 4 is
  // refused and 3 passes, although the shipped content would allow both. The temporary stream
  // closes at the end of the statement, so the file is complete before parsing reads it.
  std::ofstream(dir_ / "scenes/GamePlay.json")
      << R"({"objects": [{"name": "LevelSpawner", "components": [{"type": "LevelSpawner",
            "levelEp1": ["a", "b", "c"], "levelEp2": []}]}]})";
  gloom::app::RunOptions o;
  std::string err;
  EXPECT_EQ(parse({"--content", dir_.string(), "--level", "4"}, o, err), 2);
  EXPECT_EQ(err, "gloomling: --level takes a level from 1 to 3, not \"4\".\n");
  EXPECT_EQ(parse({"--content", dir_.string(), "--level", "3"}, o, err), std::nullopt) << err;
  EXPECT_EQ(o.level, 3);
}

// ---- the game executable in a child process ----

struct Child {
  pid_t pid = -1;
};

// Starts the game and returns at once with its process id; the caller passes that to waitFor,
// which also reaps the child. The child's console output is discarded, so tests learn what
// happened from the file given with --log.
Child spawn(const std::vector<std::string>& args) {
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    static std::string exe = GLOOMLING_EXE;
    argv.push_back(exe.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execv(exe.c_str(), argv.data());
    // Reached only when execv fails. _exit ends the copy of the test process without running its
    // exit handlers or flushing buffers inherited from the parent; 127 is the shell's code for a
    // command that could not be run.
    _exit(127);
  }
  return {pid};
}

// The child's wait status, or -1 (and the child killed) when it has not ended in time.
int waitFor(Child c, std::chrono::seconds limit) {
  // The steady clock keeps the limit right even if the system time is changed meanwhile.
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    // With WNOHANG the call returns 0 while the child still runs, so this polls every 20 ms
    // instead of blocking past the limit.
    if (waitpid(c.pid, &status, WNOHANG) == c.pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(c.pid, SIGKILL);
  // The killed child still has to be reaped, or it would stay as a zombie until the tests end.
  waitpid(c.pid, &status, 0);
  return -1;
}

// Polls a log that another process is still writing. The whole file is read again each round, so a
// line caught half written is found complete on a later one, and a log not yet created counts as
// empty. False means the text did not appear in time.
bool waitForText(const fs::path& log, const std::string& text, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    std::ifstream f(log);
    std::string all((std::istreambuf_iterator<char>(f)), {});
    if (all.find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Another process's write lock on the store, as a second connection holds it.
struct Lock {
  sqlite3* db = nullptr;
  explicit Lock(const std::string& path) {
    sqlite3_open(path.c_str(), &db);
    // An exclusive transaction takes the lock at once, without waiting for a first write, and
    // holds it until the COMMIT in release.
    sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  }
  void release() {
    // Makes a second call harmless: tests release the lock by hand, and the destructor calls this
    // again. The destructor matters when a failed ASSERT leaves the test early.
    if (!db) return;
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    db = nullptr;
  }
  ~Lock() { release(); }
};

// Every save during the run meets a locked store, so what reaches the file is what the last save
// wrote on the way out; the lock goes once the signal has been sent, within the final save's wait.
TEST_F(CommandLine, SigtermAndSigintSaveTheProgressAndEndCleanly) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    const std::string prefs = (dir_ / ("prefs-" + std::to_string(sig) + ".sqlite")).string();
    const fs::path log = dir_ / ("run-" + std::to_string(sig) + ".log");
    {
      // The inner scope ends this store before Lock opens the same file. The 1 is a known starting
      // value, so the 4 read at the end must come from the run.
      eng::PreferenceStore s;
      ASSERT_TRUE(s.open(prefs));
      s.setInt("Level1", 1);
    }
    Lock lock(prefs);
    // 100000 seconds is more than a day, so within the waits below it is the signal that ends the
    // run, not its time limit.
    Child c = spawn({"--headless", "--level", "4", "--seconds", "100000", "--prefs", prefs, "--log", log.string()});
    // This line in the log proves that the game is up and that a save has already met the lock. A
    // signal sent sooner could arrive before there was any progress to save.
    ASSERT_TRUE(waitForText(log, "cannot write " + prefs, std::chrono::seconds(30))) << slurp(log);
    ASSERT_EQ(kill(c.pid, sig), 0);
    // kill returns without waiting for the game to react, so the pause lets the final save start
    // while the store is still locked.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    lock.release();
    const int status = waitFor(c, std::chrono::seconds(30));
    ASSERT_NE(status, -1) << "the run did not end: " << slurp(log);
    // A signal left to its default action would end the process without an exit code. WEXITSTATUS
    // below means something only when this holds.
    EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(status), 0) << slurp(log);
    const std::string text = slurp(log);
    EXPECT_NE(text.find(std::string("Quitting on ") + (sig == SIGINT ? "SIGINT" : "SIGTERM")), std::string::npos);
    EXPECT_NE(text.find("Quit:Level4"), std::string::npos) << "the game was told it is quitting";
    eng::PreferenceStore s;
    ASSERT_TRUE(s.open(prefs));
    EXPECT_EQ(s.getInt("Level1"), 4) << "the level started is in the file";
  }
}

TEST_F(CommandLine, AStoreLockedToTheEndIsReportedAndTheHeadlessRunFails) {
  const std::string prefs = (dir_ / "prefs.sqlite").string();
  const fs::path log = dir_ / "run.log";
  {
    eng::PreferenceStore s;
    ASSERT_TRUE(s.open(prefs));
    s.setInt("Level1", 1);
  }
  Lock lock(prefs);
  // The lock is held until the child has ended, so even the final save fails. The limit is far
  // above the one second of play, to leave time for starting up and for that save's wait.
  const int status = waitFor(spawn({"--headless", "--level", "4", "--seconds", "1", "--prefs", prefs, "--log", log.string()}),
                             std::chrono::seconds(60));
  lock.release();
  ASSERT_NE(status, -1);
  ASSERT_TRUE(WIFEXITED(status));
  // 1 is a run that failed, unlike the 2 of a refused command line.
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(slurp(log).find("the progress of this run was not saved to " + prefs + " (database is locked)"),
            std::string::npos)
      << slurp(log);
  eng::PreferenceStore s;
  ASSERT_TRUE(s.open(prefs));
  EXPECT_EQ(s.getInt("Level1"), 1) << "the file is as it was";
}

// A copy of the shipped content, minus navigation caches, with one part changed per run: each run
// shows that part read from the copy.
TEST_F(CommandLine, ContentComesWhollyFromTheChosenFolderAndABrokenLevelEndsTheRun) {
  // The blocks below share this one copy, and the damage adds up: what one breaks stays broken for
  // the next. Their order and level numbers therefore matter, and each looks in the log for the
  // path of its own file.
  const fs::path content = dir_ / "content";
  test_content::copyShippedContent(GLOOM_SOURCE_DIR "/content", content);
  const std::string prefs = (dir_ / "prefs.sqlite").string();
  // Runs one level from the copy and returns its exit code with its log. The code is -1 when the
  // run was killed at the limit or ended by a signal, which no expected code matches.
  auto run = [&](const std::string& level, const std::string& name) {
    const fs::path log = dir_ / (name + ".log");
    const int status = waitFor(spawn({"--headless", "--content", content.string(), "--level", level, "--seconds", "60",
                                      "--prefs", prefs, "--log", log.string()}),
                               std::chrono::seconds(50));  // a level that is not built ends at once
    // EXPECT, because ASSERT returns without a value and cannot be used in a function that returns
    // one.
    EXPECT_NE(status, -1) << name << " did not end";
    return std::make_pair(status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(log));
  };

  {
    // Settings, animation and sounds: damaged in the copy, reported with the copy's paths.
    std::ofstream(content / "animation/gloomling.json") << "{ not json";
    std::ofstream(content / "sounds/footstep.sfx") << "length soon\n";
    const fs::path log = dir_ / "whole.log";
    const int status = waitFor(spawn({"--headless", "--content", content.string(), "--level", "4", "--seconds", "2",
                                      "--prefs", prefs, "--log", log.string()}),
                               std::chrono::seconds(60));
    ASSERT_NE(status, -1);
    const std::string text = slurp(log);
    EXPECT_NE(text.find((content / "animation/gloomling.json").string()), std::string::npos) << text;
    EXPECT_NE(text.find((content / "sounds/footstep.sfx").string()), std::string::npos) << text;
    bool cached = false;
    // The copy was made without caches, so a .navmesh file found here was written by this run.
    for (const auto& e : fs::directory_iterator(content / "scenes")) cached |= e.path().extension() == ".navmesh";
    EXPECT_TRUE(cached) << "the navigation cache lives beside the chosen scenes";
  }
  {
    // Opening the stream empties the copied file first; what is left is JSON cut off inside its
    // array.
    std::ofstream(content / "levels/level02.json") << "{ \"objects\": [";
    auto [code, text] = run("2", "level");
    EXPECT_EQ(code, 1);
    EXPECT_NE(text.find((content / "levels/level02.json").string()), std::string::npos) << text;
    EXPECT_NE(text.find("the level could not be built: LevelSpawner: level 2 (template \"level02\") could not be loaded"),
              std::string::npos)
        << text;
  }
  {
    fs::remove(content / "house/house.json");
    // Level 1, because level 2's file is already broken and would end the run for another reason.
    auto [code, text] = run("1", "house");
    EXPECT_EQ(code, 1);
    EXPECT_NE(text.find("cannot read the house description " + (content / "house/house.json").string()),
              std::string::npos)
        << text;
  }
  {
    // This is valid JSON, but an array. The exit code is not checked, since house.json is still
    // missing and can end the run by itself; the path in the log is what counts.
    std::ofstream(content / "project.json") << "[]";
    auto [code, text] = run("1", "settings");
    EXPECT_NE(text.find((content / "project.json").string()), std::string::npos) << text;
  }
}

}  // namespace

namespace {

// What one run's log routing prints for an info, a warning and an error line.
struct Routed {
  std::string console, file;
};

// Routes the log as main would for these options, writes one line of each level and returns what
// reached the console and the file. The capture starts before routing, so anything routing itself
// prints would show up in the comparison too.
Routed routeAndLog(const gloom::app::RunOptions& o, bool windowed, const fs::path& logFile) {
  std::string error;
  ::testing::internal::CaptureStdout();
  const bool ok = gloom::app::routeLog(o, windowed, error);
  eng::log::info("the kitchen is built");
  eng::log::warning("a door has no frame");
  eng::log::error("the well is missing");
  Routed r;
  r.console = ::testing::internal::GetCapturedStdout();
  // The log's file and level are shared by the whole process, so they are put back before the
  // checks, and the next call starts from the same state.
  eng::log::setFile("");
  eng::log::setStdoutLevel(eng::LogLevel::Info);
  EXPECT_TRUE(ok) << error;
  std::ifstream f(logFile);
  r.file = std::string(std::istreambuf_iterator<char>(f), {});
  return r;
}

TEST_F(CommandLine, TheConsoleIsQuietAtTheDefaultVerbosityAndTheWholeLogGoesToTheStateFolder) {
  const char* oldState = std::getenv("XDG_STATE_HOME");
  // Copied, because the pointer from getenv may no longer be valid once setenv changes the
  // variable.
  const std::string saved = oldState ? oldState : "";
  // Points the default log into the test's folder, so the user's own log is left alone.
  setenv("XDG_STATE_HOME", dir_.c_str(), 1);
  EXPECT_EQ(gloom::app::defaultLogPath(), (dir_ / "gloomling" / "log.txt").string());
  const fs::path stateLog = dir_ / "gloomling" / "log.txt";

  gloom::app::RunOptions window;
  Routed quiet = routeAndLog(window, true, stateLog);
  EXPECT_EQ(quiet.console, "a door has no frame\nthe well is missing\n");
  EXPECT_EQ(quiet.file, "the kitchen is built\na door has no frame\nthe well is missing\n");
  fs::remove(stateLog);

  gloom::app::RunOptions verbose;
  verbose.verbose = true;
  EXPECT_EQ(routeAndLog(verbose, true, stateLog).console,
            "the kitchen is built\na door has no frame\nthe well is missing\n");
  // Removed so that the check after the headless run can tell that it made no file.
  fs::remove(stateLog);

  // Headless runs and scenarios print everything, as the docs and the scenario tests expect, and
  // keep no file unless --log asks for one.
  gloom::app::RunOptions headless;
  Routed h = routeAndLog(headless, false, stateLog);
  EXPECT_EQ(h.console, "the kitchen is built\na door has no frame\nthe well is missing\n");
  EXPECT_FALSE(fs::exists(stateLog));
  gloom::app::RunOptions scenario;
  scenario.scenario = "walk.scenario";
  EXPECT_EQ(routeAndLog(scenario, true, stateLog).console,
            "the kitchen is built\na door has no frame\nthe well is missing\n");

  // --log moves the file.
  gloom::app::RunOptions named;
  named.logFile = (dir_ / "mine.txt").string();
  EXPECT_EQ(routeAndLog(named, true, dir_ / "mine.txt").file,
            "the kitchen is built\na door has no frame\nthe well is missing\n");

  // oldState now serves only to tell whether the variable was set. If it was not, it is removed
  // rather than left empty, so later tests see the environment as it was.
  if (oldState) setenv("XDG_STATE_HOME", saved.c_str(), 1);
  else unsetenv("XDG_STATE_HOME");
}

}  // namespace
