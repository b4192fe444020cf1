/*
 * Passes log lines to standard output, to an optional file and to registered callbacks. The
 * shorthand calls for each level funnel into write, which does the stream output under a mutex and
 * then calls the sinks with the mutex released. Settings, sinks and the open file live in one
 * process-wide state guarded by that mutex. LogCapture is itself a sink: it registers on
 * construction, gathers lines and unregisters on destruction.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace eng {

const char* toText(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value cast from outside the enum.
  return "info";
}

namespace {
struct LogState {
  std::mutex mutex;  // worker threads (downloads) may log
  std::map<int, log::Sink> sinks;
  // Ids start at 1 and only count up, so an erased id is not handed to a later sink.
  int nextId = 1;
  bool toStdout = true;
  LogLevel stdoutLeast = LogLevel::Info;
  std::FILE* file = nullptr;
  ~LogState() {
    if (file) std::fclose(file);
  }
};
LogState& state() {
  // Built on first use, so logging from another file's static initialiser finds it ready.
  static LogState s;
  return s;
}
}  // namespace

namespace log {
void write(LogLevel level, std::string_view text) {
  LogState& s = state();
  LogLine line{level, std::string(text)};
  std::map<int, Sink> sinks;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.toStdout && static_cast<int>(level) >= static_cast<int>(s.stdoutLeast)) {
      std::fwrite(line.text.data(), 1, line.text.size(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
    }
    if (s.file) {
      std::fwrite(line.text.data(), 1, line.text.size(), s.file);
      std::fputc('\n', s.file);
      std::fflush(s.file);
    }
    // Sinks run from a copy, after the lock is gone, because the mutex is not recursive: a sink
    // that logs or calls addSink would otherwise deadlock. The map calls them in id order.
    sinks = s.sinks;
  }
  for (auto& [id, sink] : sinks) sink(line);
}
void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }

int addSink(Sink sink) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  int id = s.nextId++;
  s.sinks[id] = std::move(sink);
  return id;
}
void removeSink(int id) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.sinks.erase(id);
}
void setStdout(bool on) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.toStdout = on;
}
void setStdoutLevel(LogLevel least) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.stdoutLeast = least;
}
LogLevel stdoutLevel() {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.stdoutLeast;
}
bool stdoutOn() {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.toStdout;
}
bool setFile(const std::string& path) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The old file closes before the new one opens, so a failed open leaves no file copy at all.
  if (s.file) {
    std::fclose(s.file);
    s.file = nullptr;
  }
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}
}  // namespace log

namespace log {
bool stdoutOn();
}

LogCapture::LogCapture(bool quiet) {
  sink_ = log::addSink([this](const LogLine& l) { lines_.push_back(l); });
  // Restores only what it switched off: a capture nested in a quiet one finds output already off
  // and leaves it off when it ends.
  if (quiet && log::stdoutOn()) {
    log::setStdout(false);
    restoreStdout_ = true;
  }
}

LogCapture::~LogCapture() {
  log::removeSink(sink_);
  if (restoreStdout_) log::setStdout(true);
}

std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> out;
  out.reserve(lines_.size());
  for (auto& l : lines_) out.push_back(l.text);
  return out;
}
bool LogCapture::contains(std::string_view exact) const {
  for (auto& l : lines_)
    if (l.text == exact) return true;
  return false;
}
bool LogCapture::containsSubstring(std::string_view part) const {
  for (auto& l : lines_)
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}
size_t LogCapture::count(std::string_view exact) const {
  size_t n = 0;
  for (auto& l : lines_)
    if (l.text == exact) ++n;
  return n;
}

}  // namespace eng
