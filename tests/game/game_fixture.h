#pragma once
// Shared set-up for the game's tests: a fresh launch state, a preference store of the test's own in a
// temporary folder, and a content folder for fixture scenes and level templates.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"
#include "game/level_templates.h"

namespace gt {

namespace fs = std::filesystem;

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("gloom-game-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "levels");
    fs::create_directories(dir_ / "scenes");
    fs::copy_file(fs::path(GLOOM_SOURCE_DIR) / "content/project.json", dir_ / "project.json");
    eng::prefs().open((dir_ / "prefs.sqlite").string());
    eng::prefs().deleteAll(true);
    Constant::ResetToLaunchValues();
    LevelTemplates::setContentDir(GLOOM_SOURCE_DIR "/content");
  }
  void TearDown() override {
    eng::prefs().close();
    LevelTemplates::setContentDir(GLOOM_SOURCE_DIR "/content");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void write(const std::string& rel, const std::string& text) {
    std::ofstream(dir_ / rel, std::ios::binary) << text;
  }
  std::string path(const std::string& rel) const { return (dir_ / rel).string(); }

  fs::path dir_;
  eng::LogCapture log_;
};

}  // namespace gt
