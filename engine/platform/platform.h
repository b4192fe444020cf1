#pragma once
// The operating system's services the game uses: opening a web page, the frame rate it asks for,
// whether the screen may go to sleep.
//
// openUrl takes http and https addresses only (no spaces or control characters); anything else is
// refused with an error on the log. Headless runs log "Open URL: <address>" instead of opening it.
// A desktop front-end switches on the system opener (xdg-open), which is run directly with the
// address as its only argument, never through a shell, so an address cannot become a command.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::platform {

// Whether the address is one openUrl would open; `why` says what is wrong otherwise.
bool isOpenableUrl(std::string_view address, std::string* why = nullptr);

// Opens the page; false when the address was refused or the opener could not be started.
bool openUrl(const std::string& address);

// How accepted addresses are opened. The default logs them; useSystemUrlOpener starts the
// desktop's opener; tests install their own.
using UrlOpener = std::function<bool(const std::string& address)>;
void setUrlOpener(UrlOpener opener);
void useSystemUrlOpener();
void useLoggingUrlOpener();

// The frame rate the game asks of the front-end (frames per second); 0 leaves the front-end's own.
void setTargetFrameRate(int fps);
int targetFrameRate();

// How long the screen may stay idle before the system dims or locks it. Play holds it awake
// (NeverSleep); menus leave the system's own setting. The front-end applies it every frame.
enum class SleepTimeout { SystemSetting, NeverSleep };
void setSleepTimeout(SleepTimeout t);
SleepTimeout sleepTimeout();

// Starts `program` (looked up on PATH) with `args` as its arguments, without a shell, and does not
// wait for it; false (with the reason in `why`) when it could not be started.
bool spawnDetached(const std::string& program, const std::vector<std::string>& args, std::string* why = nullptr);

}  // namespace eng::platform
