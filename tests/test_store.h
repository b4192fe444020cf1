#pragma once
// The preference store a test plays with: one file per test, since CTest runs a suite's tests as
// parallel processes and a shared file would let one test's delete-all reach another's progress.

#include <gtest/gtest.h>

#include <string>

namespace test_store {

inline std::string pathFor(const std::string& suite) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "outside-a-test";
  for (char& c : name)
    if (c == '/') c = '_';
  return std::string(GLOOM_TEST_BINARY_DIR) + "/" + suite + "-" + name + ".sqlite";
}

}  // namespace test_store
