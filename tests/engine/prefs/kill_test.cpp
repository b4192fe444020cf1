// Kills a process that is writing the store at random moments, many times, and checks after
// each kill that the file opens cleanly and holds every write the child saw committed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

namespace fs = std::filesystem;

namespace {

struct Child {
  pid_t pid = -1;
  int out = -1;
};

Child spawnWriter(const std::string& path) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    execl(PREFS_WRITER_PATH, PREFS_WRITER_PATH, path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  return {pid, fds[0]};
}

// The last complete number the child reported (each is a flushed write that had returned).
int lastAcknowledged(int fd) {
  std::string all;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) all.append(buf, static_cast<size_t>(n));
  size_t end = all.rfind('\n');
  if (end == std::string::npos) return 0;
  size_t start = all.rfind('\n', end - 1);
  start = start == std::string::npos ? 0 : start + 1;
  return std::stoi(all.substr(start, end - start));
}

TEST(PrefsKill, EveryAcknowledgedWriteSurvivesSigkill) {
  const fs::path dir = fs::temp_directory_path() / ("gloom-prefs-kill-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const std::string path = (dir / "prefs.sqlite").string();
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayUs(0, 30000);
  eng::LogCapture log;
  int highest = 0, restarts = 0;

  for (int round = 0; round < 150; ++round) {
    if (round % 50 == 0) {  // now and then from no file at all, to kill during creation too
      fs::remove_all(dir);
      highest = 0;
      restarts = 0;
    }
    Child c = spawnWriter(path);
    ASSERT_GT(c.pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(c.pid, SIGKILL);
    int status = 0;
    waitpid(c.pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer ended by itself, status " << status;
    int acked = lastAcknowledged(c.out);
    close(c.out);
    if (acked > 0) highest = acked;
    ++restarts;

    eng::PreferenceStore s;
    ASSERT_TRUE(s.open(path)) << "round " << round;
    ASSERT_TRUE(s.movedAsidePath().empty()) << "round " << round << ": the store was damaged";
    int32_t counter = s.getInt("counter", 0);
    // At most one write past the last acknowledgement can have landed: the one being made.
    EXPECT_GE(counter, highest) << "round " << round << ": an acknowledged write was lost";
    EXPECT_LE(counter, highest + 1) << "round " << round;
    if (counter > 0) {
      // The unflushed writes went into the same commit: all or nothing.
      EXPECT_EQ(s.getString("text"), "value, \"" + std::to_string(counter) + "\"") << "round " << round;
      EXPECT_EQ(s.getFloat("half"), static_cast<float>(counter) / 2.0f) << "round " << round;
    }
    highest = counter;
  }
  for (const auto& l : log.lines()) ADD_FAILURE() << "unexpected log line: " << l.text;
  EXPECT_GT(highest, 0) << "the writer never got a write through";
  fs::remove_all(dir);
}

}  // namespace
