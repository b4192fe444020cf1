/*
 * Checks and opens web addresses, starts programs, and holds the frame rate and screen sleep
 * settings. openUrl() puts an address through isOpenableUrl() before the installed opener sees it;
 * with the system opener it then goes on to spawnDetached(). The opener and both settings live in
 * function-local statics, so the whole process shares one of each.
 */
#include "engine/platform/platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace eng::platform {

namespace {
bool logOnly(const std::string& address) {
  log::info("Open URL: " + address);
  return true;
}
UrlOpener& opener() {
  static UrlOpener o = logOnly;
  return o;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool systemOpener(const std::string& address) {
  std::string why;
  if (!spawnDetached("xdg-open", {address}, &why)) {
    log::error("Open URL: could not start xdg-open for \"" + address + "\": " + why);
    return false;
  }
  return true;
}
}  // namespace

bool isOpenableUrl(std::string_view address, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  size_t rest;
  if (startsWithNoCase(address, "https://")) rest = 8;
  else if (startsWithNoCase(address, "http://")) rest = 7;
  else return fail("only http and https addresses are opened");
  // The matched prefix guarantees at least rest characters, so once the sizes differ address[rest]
  // exists.
  if (address.size() == rest || address[rest] == '/') return fail("the address names no host");
  for (unsigned char c : address)
    if (c <= ' ' || c == 0x7f) return fail("the address holds a space or a control character");
  return true;
}

bool openUrl(const std::string& address) {
  std::string why;
  if (!isOpenableUrl(address, &why)) {
    log::error("Open URL refused \"" + address + "\": " + why);
    return false;
  }
  return opener()(address);
}

// An empty function falls back to logging, because calling an empty std::function in openUrl()
// would throw.
void setUrlOpener(UrlOpener o) { opener() = o ? std::move(o) : UrlOpener(logOnly); }
void useSystemUrlOpener() { opener() = systemOpener; }
void useLoggingUrlOpener() { opener() = logOnly; }

namespace {
int& frameRate() {
  static int fps = 0;
  return fps;
}
}  // namespace

// Zero and negative rates are both stored as 0.
void setTargetFrameRate(int fps) { frameRate() = fps > 0 ? fps : 0; }
int targetFrameRate() { return frameRate(); }

namespace {
SleepTimeout& sleepSetting() {
  static SleepTimeout t = SleepTimeout::SystemSetting;
  return t;
}
}  // namespace
void setSleepTimeout(SleepTimeout t) { sleepSetting() = t; }
SleepTimeout sleepTimeout() { return sleepSetting(); }

bool spawnDetached(const std::string& program, const std::vector<std::string>& args, std::string* why) {
  // The pointers borrow from program and args, which outlive the spawn call; the closing null
  // marks the end of the list.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (rc != 0) {
    if (why) *why = std::strerror(rc);
    return false;
  }
  // The opener hands the page to the browser and exits; a waiting thread reaps it then, so no
  // zombie is left while the game runs on.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait with EINTR; giving up then would leave the child unreaped.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace eng::platform
