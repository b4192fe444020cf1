#pragma once
// Date and time as the player's locale writes it: the short date followed by the long time
// ("12/24/2026 9:30:00 PM" in the United States, "24.12.2026 21:30:00" in Germany), and the parse of
// that same text back into a time.
//
// How the locale is known on the desktop: the POSIX environment decides, in its own order of
// precedence: LC_ALL, then LC_TIME, then LANG ("de_DE.UTF-8" -> language "de", territory "DE"). An
// unset, "C" or "POSIX" locale, or one whose language is not in the table in date_time_text.cpp,
// uses the culture-neutral form "MM/dd/yyyy HH:mm:ss". Tests and the scenario runner may pin a
// locale with setLocale(). Times are local wall-clock times, to the second.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class DateTimeText {
 public:
  using Clock = std::chrono::system_clock;

  // The pattern in use: yyyy, MM/M, dd/d, HH/H (24 h), hh/h (12 h), mm, ss, tt (AM/PM); anything
  // else is written as it stands.
  static std::string pattern();
  // The locale name in use ("en_US", "C", ...).
  static std::string localeName();
  // Pins the locale (empty: back to the environment).
  static void setLocale(std::string name);
  // The pattern a locale name maps to.
  static std::string patternFor(std::string_view localeName);

  static std::string format(Clock::time_point t);
  static std::string format(Clock::time_point t, std::string_view pattern);
  // Nothing when the text does not follow the pattern or names no real date and time; `why` then
  // says what was wrong.
  static std::optional<Clock::time_point> parse(std::string_view text, std::string* why = nullptr);
  static std::optional<Clock::time_point> parse(std::string_view text, std::string_view pattern,
                                                std::string* why = nullptr);
};
