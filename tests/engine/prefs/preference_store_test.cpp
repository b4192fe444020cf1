/*
 * Exercises the preference store on real files: typed reads and writes, flushing, deletion, and
 * what happens when the file is damaged, foreign, locked or cannot be written. Each test gets its
 * own folder and captures the log, since what is logged, and how often, is part of the behaviour
 * checked. A recurring pattern is to write through one store and read through a second one opened
 * on the same path, because the writer's memory would show a value whether or not it had been
 * committed. Some tests use SQLite directly to damage a file, hold a lock or build another
 * program's database.
 */
#include "engine/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include <sys/mount.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_system.h"

namespace fs = std::filesystem;
using eng::PreferenceStore;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes running side by side out of each other's
    // folders.
    dir_ = fs::temp_directory_path() /
           ("gloom-prefs-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed may have left a folder under the same name; the test has to start
    // without its files.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "prefs.sqlite").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string slurp(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  fs::path dir_;
  std::string path_;
  // Captures from before SetUp until the fixture is destroyed, so tests that count lines count
  // everything logged so far; those that loop over cases clear it first.
  eng::LogCapture log_;
};

TEST_F(PrefsTest, MissingKeysAndKindMismatchesReadTheDefault) {
  using Kind = PreferenceStore::Kind;
  PreferenceStore s;
  ASSERT_TRUE(s.open(path_));
  EXPECT_EQ(s.getInt("Level1", 1), 1);
  EXPECT_EQ(s.getFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(s.getString("", "none"), "none");
  EXPECT_FALSE(s.hasKey(""));
  EXPECT_TRUE(s.expectKind("Level1", Kind::Int)) << "a missing key is no mistake";

  s.setString("Level1", "3");
  EXPECT_TRUE(s.hasKey("Level1"));
  EXPECT_EQ(s.kindOf("Level1"), Kind::String);
  EXPECT_EQ(s.getInt("Level1", 7), 7) << "a string is not read back as an int";
  EXPECT_EQ(s.getFloat("Level1", 2.5f), 2.5f);
  EXPECT_TRUE(log_.lines().empty()) << "plain reads may probe kinds silently";
  // Asked twice on purpose: both calls report the mismatch, but only the first may log it.
  EXPECT_FALSE(s.expectKind("Level1", Kind::Int));
  EXPECT_FALSE(s.expectKind("Level1", Kind::Int));
  ASSERT_EQ(log_.lines().size(), 1u) << "one warning per key";
  EXPECT_EQ(log_.lines()[0].level, eng::LogLevel::Warning);
  EXPECT_EQ(log_.lines()[0].text,
            "preferences: \"Level1\" holds a text where a whole number is expected; the default is used");

  s.setInt("Level1", 4);
  EXPECT_EQ(s.getInt("Level1", 7), 4) << "a write replaces the value and its kind";
  EXPECT_EQ(s.getString("Level1", "x"), "x");
  EXPECT_TRUE(s.expectKind("Level1", Kind::Int));
  // The earlier warning for this key was about a text. The write above changed the kind, so this
  // mismatch must produce a second line.
  EXPECT_FALSE(s.expectKind("Level1", Kind::Float)) << "a new kind is warned about anew";
  ASSERT_EQ(log_.lines().size(), 2u);
  EXPECT_EQ(log_.lines()[1].text,
            "preferences: \"Level1\" holds a whole number where a decimal number is expected; the default is used");
}

TEST_F(PrefsTest, ValuesRoundTripExactlyThroughTheFile) {
  // Values that a detour through decimal text or a plain comparison could blur: the sign of zero,
  // the smallest denormal, the largest finite value, an infinity and the bits of a NaN.
  const float floats[] = {0.0f,
                          -0.0f,
                          1.0000001f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::infinity(),
                          std::bit_cast<float>(0x7fc01234u)};  // a NaN with a payload
  const int32_t ints[] = {0, -1, 1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  const std::string strings[] = {"", "1,4,12", "quote \" and ' and \\", "ÄÖü 漢字 🎃", "line\nbreak\ttab",
                                 std::string(100000, 'z')};
  {
    PreferenceStore s;
    ASSERT_TRUE(s.open(path_));
    for (size_t i = 0; i < std::size(floats); ++i) s.setFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(ints); ++i) s.setInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i) s.setString("s" + std::to_string(i), strings[i]);
    s.setString("", "3,1,2");  // the empty key is a key like any other
    s.setInt("key, with \"odd\" bytes ✓", 9);
  }  // closing saves
  PreferenceStore s;
  ASSERT_TRUE(s.open(path_));
  // Compared as bits, because with == the two zeros would count as equal and the NaN would differ
  // even from itself.
  for (size_t i = 0; i < std::size(floats); ++i)
    EXPECT_EQ(std::bit_cast<uint32_t>(s.getFloat("f" + std::to_string(i), 42.0f)), std::bit_cast<uint32_t>(floats[i]))
        << "float " << i;
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(s.getInt("i" + std::to_string(i), 42), ints[i]);
  for (size_t i = 0; i < std::size(strings); ++i) {
    // Asked separately from the value, so a key that was lost is told apart from one that came
    // back with the wrong text.
    EXPECT_TRUE(s.hasKey("s" + std::to_string(i)));
    EXPECT_EQ(s.getString("s" + std::to_string(i), "default"), strings[i]);
  }
  EXPECT_EQ(s.getString("", "x"), "3,1,2");
  EXPECT_EQ(s.getInt("key, with \"odd\" bytes ✓"), 9);
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PrefsTest, FlushedWritesAreOnDiskAtOnceOthersAtSave) {
  PreferenceStore writer;
  ASSERT_TRUE(writer.open(path_));
  writer.setInt("later", 1);
  EXPECT_TRUE(writer.setInt("now", 2, true));  // commits everything pending, "later" included
  // Left unflushed, so the reader below, a separate store on the same file, must not see it while
  // the writer is still open.
  writer.setInt("pending", 3);
  {
    PreferenceStore reader;
    ASSERT_TRUE(reader.open(path_));
    EXPECT_EQ(reader.getInt("now"), 2);
    EXPECT_EQ(reader.getInt("later"), 1);
    EXPECT_FALSE(reader.hasKey("pending"));
  }
  EXPECT_TRUE(writer.hasUnsavedChanges());
  EXPECT_TRUE(writer.save());
  EXPECT_FALSE(writer.hasUnsavedChanges());
  PreferenceStore reader;
  ASSERT_TRUE(reader.open(path_));
  EXPECT_EQ(reader.getInt("pending"), 3);
}

TEST_F(PrefsTest, DeleteAndDeleteAllReachTheFile) {
  {
    PreferenceStore s;
    ASSERT_TRUE(s.open(path_));
    s.setInt("a", 1);
    s.setInt("b", 2);
    // The flush commits the two integers above as well, so the deletion that follows removes a key
    // that is already in the file.
    s.setString("", "x", true);
    s.deleteKey("a", true);
    EXPECT_FALSE(s.hasKey("a"));
    s.deleteKey("never-there");
  }
  {
    PreferenceStore s;
    ASSERT_TRUE(s.open(path_));
    EXPECT_FALSE(s.hasKey("a"));
    EXPECT_EQ(s.getInt("b"), 2);
    // Neither this clear nor the write after it is flushed; both reach the file when the store
    // closes at the end of the block. The order must be kept on disk too: clearing after the write
    // would lose "after".
    s.deleteAll();
    s.setInt("after", 5);  // written after the clear: survives it
    EXPECT_EQ(s.size(), 1u);
  }
  PreferenceStore s;
  ASSERT_TRUE(s.open(path_));
  EXPECT_FALSE(s.hasKey("b"));
  EXPECT_FALSE(s.hasKey(""));
  EXPECT_EQ(s.getInt("after"), 5);
}

// Several games starting at once on one new file (parallel test processes do): whichever creates the
// store, the others must see it as ours, never as another program's half-made file.
TEST_F(PrefsTest, StoresOpenedTogetherOnANewFileAllTakeItAsOurs) {
  for (int round = 0; round < 20; ++round) {
    const std::string path = (dir_ / ("shared-" + std::to_string(round) + ".sqlite")).string();
    std::vector<std::unique_ptr<PreferenceStore>> stores(6);
    std::vector<std::thread> openers;
    for (size_t i = 0; i < stores.size(); ++i) {
      stores[i] = std::make_unique<PreferenceStore>();
      // What is under test is the creation race, not how long a lock may be waited for: on a machine
      // busy with builds six syncing writers can hold one another past the usual wait.
      stores[i]->setLockWait(60000);
      // The index is captured by value because the loop changes it while threads run. The path and
      // the vector are captured by reference, which holds because the threads are joined before
      // the round ends and the vector never grows.
      openers.emplace_back([&, i] {
        stores[i]->open(path);
        stores[i]->setInt("opener" + std::to_string(i), static_cast<int>(i), true);
      });
    }
    // The stores are examined from this thread only once the openers are done with them.
    for (auto& t : openers) t.join();
    for (size_t i = 0; i < stores.size(); ++i) {
      EXPECT_FALSE(stores[i]->refused()) << "round " << round << ", store " << i;
      EXPECT_FALSE(stores[i]->writeFailing()) << "round " << round << ", store " << i;
    }
    // Closes all six stores first, so the check reads what they left in the file.
    stores.clear();
    PreferenceStore check;
    ASSERT_TRUE(check.open(path));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(check.getInt("opener" + std::to_string(i), -1), i) << "round " << round;
  }
}

TEST_F(PrefsTest, DamagedFilesAreMovedAsideNotDeleted) {
  // Each case builds its damaged file at the given path; the lambdas capture nothing, so they fit
  // a plain function pointer.
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"garbage", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "this is no database, sorry\n"; }},
      {"a store with its middle overwritten",
       [](const std::string& p) {
         {
           // The inner block closes the store, which saves the 2000 entries, before SQLite opens
           // the file directly.
           PreferenceStore s;
           s.open(p);
           for (int i = 0; i < 2000; ++i) s.setString("k" + std::to_string(i), std::string(50, 'v'));
         }
         sqlite3* db = nullptr;  // fold the journal into the main file, then damage it
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
         sqlite3_close(db);
         // Opening for both reading and writing keeps the existing content; an output-only stream
         // would cut the file to nothing.
         std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
         // Bytes 4196 to 13195 are overwritten. The start of the file, with the SQLite header,
         // stays intact, so the damage is not visible from the header alone.
         f.seekp(4096 + 100);
         f << std::string(9000, '\xA5');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts in an empty folder with an empty log, since the checks below count a
    // single warning.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    log_.clear();
    c.make(path_);
    const std::string before = slurp(path_);

    PreferenceStore s;
    EXPECT_TRUE(s.open(path_));
    ASSERT_FALSE(s.movedAsidePath().empty());
    EXPECT_EQ(slurp(s.movedAsidePath()), before) << "the old file is kept as it was";
    EXPECT_EQ(s.size(), 0u) << "the game starts from defaults";
    ASSERT_EQ(log_.lines().size(), 1u);
    const eng::LogLine& w = log_.lines()[0];
    EXPECT_EQ(w.level, eng::LogLevel::Warning);
    EXPECT_NE(w.text.find(path_ + " is "), std::string::npos) << w.text;
    EXPECT_NE(w.text.find(s.movedAsidePath()), std::string::npos) << w.text;

    // The replacement store must be usable as well: a second open finds the new value and has
    // nothing to move aside.
    s.setInt("fresh", 1, true);
    PreferenceStore again;
    ASSERT_TRUE(again.open(path_));
    EXPECT_EQ(again.getInt("fresh"), 1);
    EXPECT_TRUE(again.movedAsidePath().empty());
  }
}

TEST_F(PrefsTest, AnUnusablePathKeepsPlayGoingInMemory) {
  // A regular file stands where a folder is needed, so the path cannot be created whatever rights
  // the test runs with, root included.
  std::ofstream(dir_ / "file") << "x";
  PreferenceStore s;
  EXPECT_FALSE(s.open((dir_ / "file" / "prefs.sqlite").string()));
  ASSERT_FALSE(log_.lines().empty());
  EXPECT_EQ(log_.lines()[0].level, eng::LogLevel::Error);
  EXPECT_NE(log_.lines()[0].text.find((dir_ / "file").string()), std::string::npos) << log_.lines()[0].text;
  s.setInt("HINTS", 2, true);
  EXPECT_EQ(s.getInt("HINTS"), 2);
}

TEST_F(PrefsTest, AnotherProgramsDatabaseIsRefusedAndNeverChanged) {
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('x', 1);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
  }
  // The bytes are compared again after the store has been destroyed, so a write made while closing
  // would be caught too.
  const std::string before = slurp(path_);
  const auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    // The order of a directory listing is unspecified; sorting makes two listings comparable.
    std::sort(names.begin(), names.end());
    return names;
  };
  {
    PreferenceStore s;
    EXPECT_FALSE(s.open(path_));
    EXPECT_TRUE(s.refused());
    EXPECT_TRUE(s.movedAsidePath().empty());
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, eng::LogLevel::Error);
    EXPECT_NE(log_.lines()[0].text.find(path_ + " is a SQLite database of another program"), std::string::npos)
        << log_.lines()[0].text;
    EXPECT_NE(log_.lines()[0].text.find("It is left as it is"), std::string::npos) << log_.lines()[0].text;

    // Play goes on from defaults in memory; nothing is ever committed to that file.
    EXPECT_EQ(s.getInt("Level1", 1), 1);
    // The return value speaks for the file and the following read for memory: the commit is
    // refused, yet the new value is kept for this session.
    EXPECT_FALSE(s.setInt("Level1", 4, true));
    EXPECT_EQ(s.getInt("Level1", 1), 4);
    EXPECT_FALSE(s.save());
  }
  EXPECT_EQ(slurp(path_), before);
  EXPECT_EQ(listing(), std::vector<std::string>{"prefs.sqlite"}) << "no journal left, nothing renamed";
}

TEST_F(PrefsTest, ALockIsWaitedForAndOneHeldTooLongIsAFailedWriteRetriedLater) {
  PreferenceStore s;
  ASSERT_TRUE(s.open(path_));
  // A short wait lets the two writes below fail quickly while the other connection holds the lock.
  s.setLockWait(100);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  EXPECT_FALSE(s.setInt("RelifeCounter", 3, true));
  EXPECT_FALSE(s.save());
  ASSERT_EQ(log_.lines().size(), 1u) << "told once, not at every save";
  EXPECT_EQ(log_.lines()[0].level, eng::LogLevel::Error);
  EXPECT_NE(log_.lines()[0].text.find("cannot write " + path_), std::string::npos) << log_.lines()[0].text;
  EXPECT_NE(s.lastWriteError().find("locked"), std::string::npos) << s.lastWriteError();
  // The failed write loses nothing: the value stays readable and counts as unsaved, which is what
  // lets the later save succeed.
  EXPECT_EQ(s.getInt("RelifeCounter"), 3);
  EXPECT_TRUE(s.hasUnsavedChanges());

  // A lock given up within the wait costs only the wait.
  s.setLockWait(5000);
  // The lock is released after 300 ms, well inside the 5000 ms wait, so the save below has to
  // block for a while and then go through.
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  EXPECT_TRUE(s.save());
  // The thread uses the other connection, so it must be finished before that connection is closed.
  release.join();
  sqlite3_close(other);
  EXPECT_FALSE(s.hasUnsavedChanges());
  PreferenceStore reader;
  ASSERT_TRUE(reader.open(path_));
  EXPECT_EQ(reader.getInt("RelifeCounter"), 3);
}

// Makes the test's folder unwritable in one way and undoes it. As root, permission bits stop
// nobody, so the checks run with the effective user "nobody"; file systems are mounted by the test.
class Unwritable {
 public:
  // The values index kNames and the test loops from the first to the last, so a new kind needs a
  // name at the same position and must lie between the two loop ends.
  enum Kind { ReadOnlyFolder, ReadOnlyFile, ReadOnlyFileSystem, FullDisk };
  static constexpr const char* kNames[] = {"read-only folder", "read-only file", "read-only file system", "full disk"};

  Unwritable(Kind k, fs::path dir) : kind_(k), dir_(std::move(dir)) {}
  ~Unwritable() {
    // Comes before the unmount because it brings back the root rights that unmounting needs. The
    // destructor also covers tests that leave early.
    restore();
    if (mounted_) umount2(mount_.c_str(), MNT_DETACH);
  }

  // Where the store lives; empty (with `skip` set) when this kind cannot be made here.
  std::string prepare(std::string& skip) {
    if (kind_ == ReadOnlyFileSystem || kind_ == FullDisk) {
      mount_ = dir_ / "mnt";
      fs::create_directories(mount_);
      // The disk to be filled is kept small so that filling it takes few writes.
      const char* size = kind_ == FullDisk ? "size=512k" : "size=4m";
      if (mount("tmpfs", mount_.c_str(), "tmpfs", 0, size) != 0) {
        skip = std::string("cannot mount a small file system for the test: ") + std::strerror(errno);
        return {};
      }
      mounted_ = true;
      return (mount_ / "prefs.sqlite").string();
    }
    return (dir_ / "prefs.sqlite").string();
  }

  // Call this once the store has been written and closed: a file system with a file open for
  // writing cannot be remounted read-only. A failed assertion here leaves only this method, so the
  // caller has to check for it.
  void apply(const std::string& path) {
    file_ = path;
    const fs::path& file = file_;
    switch (kind_) {
      case ReadOnlyFolder:
        if (geteuid() == 0) {
          // Only the file is handed over. The folder stays with root, so the unprivileged user may
          // write the file but is not given the folder, where a journal would have to be created.
          chown(file.c_str(), kNobody, kNobody);
          asNobody();
        } else {
          fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
        }
        break;
      case ReadOnlyFile:
        if (geteuid() == 0) {
          // The reverse of the case above: the folder is handed over and the file stays with root.
          chown(dir_.c_str(), kNobody, kNobody);
          asNobody();
        } else {
          fs::permissions(file, fs::perms::owner_read);
        }
        break;
      case ReadOnlyFileSystem:
        ASSERT_EQ(mount("tmpfs", mount_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
        break;
      case FullDisk: {
        std::ofstream filler(mount_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // The flush sends each block to the file system, so the loop ends when no more space is
        // left. At 512 KiB that is at most 128 blocks of 4096 bytes, fewer with the store already
        // there.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
        break;
      }
    }
  }

  // Runs twice when the test calls it and the destructor follows, so each step can be repeated:
  // adding a permission again changes nothing, and removing a filler that is gone is no error.
  void restore() {
    // Has to come first, since the remount and the permission changes below need root again.
    if (nobody_) {
      seteuid(0);
      nobody_ = false;
    }
    switch (kind_) {
      case ReadOnlyFolder:
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        break;
      case ReadOnlyFile:
        if (!file_.empty()) fs::permissions(file_, fs::perms::owner_write, fs::perm_options::add);
        break;
      case ReadOnlyFileSystem:
        if (mounted_) mount("tmpfs", mount_.c_str(), "tmpfs", MS_REMOUNT, nullptr);
        break;
      case FullDisk:
        if (mounted_) fs::remove(mount_ / "filler");
        break;
    }
  }

 private:
  static constexpr uid_t kNobody = 65534;
  void asNobody() {
    // Only the effective user changes; the process keeps its saved root identity, which is what
    // allows restore() to switch back.
    ASSERT_EQ(seteuid(kNobody), 0) << std::strerror(errno);
    nobody_ = true;
  }
  Kind kind_;
  fs::path dir_, mount_, file_;
  bool mounted_ = false, nobody_ = false;
};

TEST_F(PrefsTest, AnUnwritablePlaceKeepsTheStoredProgressReadAndOnDisk) {
  for (int k = Unwritable::ReadOnlyFolder; k <= Unwritable::FullDisk; ++k) {
    SCOPED_TRACE(Unwritable::kNames[k]);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    log_.clear();
    Unwritable place(static_cast<Unwritable::Kind>(k), dir_);
    std::string skip;
    const std::string path = place.prepare(skip);
    if (path.empty()) {
      // Without root a refused mount is expected and the case is skipped with a note; with root it
      // counts as a failure, so the case cannot drop out unnoticed.
      if (geteuid() == 0) ADD_FAILURE() << skip;  // root can mount: the case must run
      std::printf("skipped %s: %s\n", Unwritable::kNames[k], skip.c_str());
      continue;
    }
    {
      // Closed at the end of this block, so the values are in the file before the snapshot is
      // taken and before the place is made unwritable.
      PreferenceStore s;
      ASSERT_TRUE(s.open(path));
      s.setInt("Level1", 5);
      s.setString("", "1,4,12");
    }
    const std::string before = slurp(path);
    // For the mounted kinds this is the mount point, otherwise the test's folder.
    const fs::path folder = fs::path(path).parent_path();
    auto names = [&] {
      std::vector<std::string> n;
      for (const auto& e : fs::directory_iterator(folder)) n.push_back(e.path().filename().string());
      std::sort(n.begin(), n.end());
      return n;
    };
    // Taken before the filler file exists; restore() removes that file, so the listing at the end
    // can match this one.
    const auto namesBefore = names();
    place.apply(path);
    // An assertion that fails inside apply() returns only from there; without this check the test
    // would go on with a place that still takes writes.
    if (::testing::Test::HasFatalFailure()) return;
    {
      PreferenceStore s;
      s.setLockWait(50);
      EXPECT_TRUE(s.open(path)) << "the stored progress is readable";
      EXPECT_TRUE(s.movedAsidePath().empty());
      EXPECT_FALSE(s.refused());
      EXPECT_EQ(s.getInt("Level1"), 5);
      EXPECT_EQ(s.getString(""), "1,4,12");

      EXPECT_FALSE(s.setInt("Level1", 6, true)) << "a refused flush says so";
      EXPECT_FALSE(s.save());
      EXPECT_EQ(s.getInt("Level1"), 6);
      int errors = 0;
      // Counts errors only, while the loop further down checks lines of every level for talk of a
      // moved file.
      for (const auto& l : log_.lines()) errors += l.level == eng::LogLevel::Error;
      EXPECT_EQ(errors, 1) << "told once";
      ASSERT_FALSE(log_.lines().empty());
      EXPECT_NE(log_.lines()[0].text.find("cannot write " + path), std::string::npos) << log_.lines()[0].text;
      for (const auto& l : log_.lines()) EXPECT_EQ(l.text.find("moved"), std::string::npos) << l.text;
      EXPECT_EQ(slurp(path), before);

      // Once the place takes writes again, the next save brings the changes kept in memory.
      place.restore();
      EXPECT_TRUE(s.save()) << s.lastWriteError();
      EXPECT_FALSE(s.writeFailing());
    }
    EXPECT_EQ(names(), namesBefore) << "nothing renamed, nothing left behind";
    PreferenceStore reader;
    ASSERT_TRUE(reader.open(path));
    EXPECT_EQ(reader.getInt("Level1"), 6);
    EXPECT_EQ(reader.getString(""), "1,4,12");
  }
}

TEST_F(PrefsTest, ASceneLoadCommitsPendingWrites) {
  PreferenceStore s;
  ASSERT_TRUE(s.open(path_));
  eng::World world;
  world.getOrAddSystem<eng::PrefsSaveSystem>(s);
  // Stands in for real scene files by reporting every load as done.
  world.setSceneSource([](eng::World&, const std::string&) { return true; });
  s.setInt("Level1", 4);
  EXPECT_TRUE(s.hasUnsavedChanges());
  world.loadScene("GamePlay");
  // The result is looked at only after a step, so the test does not depend on whether the load
  // happens in the call or in the step.
  world.step();
  // The world and the store are both still alive here, so the commit came from the scene load and
  // not from closing either of them.
  EXPECT_FALSE(s.hasUnsavedChanges());
  PreferenceStore reader;
  ASSERT_TRUE(reader.open(path_));
  EXPECT_EQ(reader.getInt("Level1"), 4);
}

TEST_F(PrefsTest, DefaultPathPrefersOptionThenEnvironmentThenXdg) {
  // A variable that was not set before is removed again instead of being left with a value.
  auto restore = [](const char* n, const char* old) { old ? setenv(n, old, 1) : unsetenv(n); };
  const char* oldPrefs = std::getenv("GLOOMLING_PREFS");
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the text getenv returned; from here on the old pointers
  // serve only to tell whether a variable was set.
  std::string savedPrefs = oldPrefs ? oldPrefs : "", savedXdg = oldXdg ? oldXdg : "";

  PreferenceStore::setDefaultPath("");
  // Both variables are set at once, so the first check shows which one wins and removing the first
  // reveals the other.
  setenv("GLOOMLING_PREFS", "/tmp/env.sqlite", 1);
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(PreferenceStore::defaultPath(), "/tmp/env.sqlite");
  unsetenv("GLOOMLING_PREFS");
  EXPECT_EQ(PreferenceStore::defaultPath(), "/tmp/xdg/gloomling/prefs.sqlite");
  PreferenceStore::setDefaultPath("/tmp/option.sqlite");
  EXPECT_EQ(PreferenceStore::defaultPath(), "/tmp/option.sqlite");
  // The default path is shared by the whole process, so the option is cleared again for tests that
  // run later.
  PreferenceStore::setDefaultPath("");

  restore("GLOOMLING_PREFS", oldPrefs ? savedPrefs.c_str() : nullptr);
  restore("XDG_DATA_HOME", oldXdg ? savedXdg.c_str() : nullptr);
}

}  // namespace
