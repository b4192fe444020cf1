#pragma once
// The debug log. Lines are plain text with no prefix of their own; the level travels beside the
// text so that sinks can decide what to do with it. By default every line goes to standard output
// as it stands; a file copy and test captures are further sinks.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };
const char* toText(LogLevel level);

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

namespace log {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

using Sink = std::function<void(const LogLine&)>;
// Returns an id for removeSink.
int addSink(Sink sink);
void removeSink(int id);
// Standard output on or off (tests switch it off to keep their output readable).
void setStdout(bool on);
// The least level that reaches standard output (sinks and the file copy get every line). Headless
// runs print everything; the window keeps its console to warnings and errors.
void setStdoutLevel(LogLevel least);
LogLevel stdoutLevel();
// Appends every line to a file; an empty path closes it. Returns false if the file cannot be opened.
bool setFile(const std::string& path);
}  // namespace log

// Collects log lines while it lives; for tests and the scenario runner.
class LogCapture {
 public:
  explicit LogCapture(bool quiet = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  std::vector<std::string> texts() const;
  bool contains(std::string_view exact) const;
  bool containsSubstring(std::string_view part) const;
  size_t count(std::string_view exact) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int sink_ = -1;
  bool restoreStdout_ = false;
};

}  // namespace eng
