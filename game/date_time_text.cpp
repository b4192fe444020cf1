/*
 * Writes and reads a date and time as text in the form of the user's locale. A locale name, pinned
 * by setLocale() or taken from the environment, selects a pattern from a table. tokenize() cuts
 * the pattern into fields and literal characters, and format() and parse() walk those same tokens,
 * so one pattern serves both directions. Both work in the local time zone, to the second. parse()
 * checks the fields itself and returns nothing, with a reason, at the first mismatch.
 */
#include "game/date_time_text.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

std::string& pinnedLocale() {
  static std::string s;
  return s;
}

std::string environmentLocale() {
  // LC_ALL outranks LC_TIME, which outranks LANG; a variable set to nothing counts as unset.
  for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return v;
  }
  return "C";
}

// Short date and long time by language, with territories that differ from their language's form.
struct LocaleForm {
  const char* locale;  // "en" matches every territory of English, "en_GB" only Britain
  const char* pattern;
};
constexpr LocaleForm kForms[] = {
    {"en_US", "M/d/yyyy h:mm:ss tt"},   {"en_GB", "dd/MM/yyyy HH:mm:ss"}, {"en_AU", "d/MM/yyyy h:mm:ss tt"},
    {"en_IE", "dd/MM/yyyy HH:mm:ss"},   {"en_IN", "dd-MM-yyyy HH:mm:ss"}, {"en_CA", "yyyy-MM-dd h:mm:ss tt"},
    {"en", "M/d/yyyy h:mm:ss tt"},      {"fr_CA", "yyyy-MM-dd HH:mm:ss"}, {"fr", "dd/MM/yyyy HH:mm:ss"},
    {"es", "dd/MM/yyyy H:mm:ss"},       {"it", "dd/MM/yyyy HH:mm:ss"},    {"pt_BR", "dd/MM/yyyy HH:mm:ss"},
    {"pt", "dd/MM/yyyy HH:mm:ss"},      {"de", "dd.MM.yyyy HH:mm:ss"},    {"ru", "dd.MM.yyyy H:mm:ss"},
    {"pl", "dd.MM.yyyy HH:mm:ss"},      {"tr", "d.MM.yyyy HH:mm:ss"},     {"fi", "d.M.yyyy H:mm:ss"},
    {"nb", "dd.MM.yyyy HH:mm:ss"},      {"nl", "d-M-yyyy HH:mm:ss"},      {"sv", "yyyy-MM-dd HH:mm:ss"},
    {"ja", "yyyy/MM/dd H:mm:ss"},       {"zh", "yyyy/M/d H:mm:ss"},       {"ko", "yyyy-MM-dd tt h:mm:ss"},
};
constexpr const char* kNeutral = "MM/dd/yyyy HH:mm:ss";

// A run of one pattern letter becomes one token, any other character its own: "d/MM/yyyy" gives
// "d", "/", "MM", "/", "yyyy".
std::vector<std::string> tokenize(std::string_view pattern) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    size_t j = i;
    if (std::string_view("yMdHhmst").find(c) != std::string_view::npos) {
      while (j < pattern.size() && pattern[j] == c) ++j;
    } else {
      j = i + 1;
    }
    out.emplace_back(pattern.substr(i, j - i));
    i = j;
  }
  return out;
}

// A run outside this list, such as "ddd", is treated as plain text by both format() and parse().
bool isField(const std::string& tok) {
  static const char* fields[] = {"yyyy", "MM", "M", "dd", "d", "HH", "H", "hh", "h", "mm", "ss", "tt"};
  for (const char* f : fields)
    if (tok == f) return true;
  return false;
}

std::string two(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::string DateTimeText::localeName() {
  return pinnedLocale().empty() ? environmentLocale() : pinnedLocale();
}

void DateTimeText::setLocale(std::string name) { pinnedLocale() = std::move(name); }

std::string DateTimeText::patternFor(std::string_view name) {
  // "de_DE.UTF-8@euro" -> "de_DE"
  std::string base(name.substr(0, name.find_first_of(".@")));
  // The full name is tried on the whole table before the language, so "en_GB" gets its own entry
  // while "en_NZ" falls to "en". A language without an entry gets kNeutral.
  std::string lang = base.substr(0, base.find('_'));
  for (const auto& f : kForms)
    if (base == f.locale) return f.pattern;
  for (const auto& f : kForms)
    if (lang == f.locale) return f.pattern;
  return kNeutral;
}

std::string DateTimeText::pattern() { return patternFor(localeName()); }

std::string DateTimeText::format(Clock::time_point t) { return format(t, pattern()); }

std::string DateTimeText::format(Clock::time_point t, std::string_view pat) {
  std::time_t tt = Clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  std::string out;
  for (const std::string& tok : tokenize(pat)) {
    // Hours 0 and 12 both show as 12 on a 12-hour clock; 13 shows as 1.
    int h12 = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
    if (tok == "yyyy") out += std::to_string(tm.tm_year + 1900);
    else if (tok == "MM") out += two(tm.tm_mon + 1);
    else if (tok == "M") out += std::to_string(tm.tm_mon + 1);
    else if (tok == "dd") out += two(tm.tm_mday);
    else if (tok == "d") out += std::to_string(tm.tm_mday);
    else if (tok == "HH") out += two(tm.tm_hour);
    else if (tok == "H") out += std::to_string(tm.tm_hour);
    else if (tok == "hh") out += two(h12);
    else if (tok == "h") out += std::to_string(h12);
    else if (tok == "mm") out += two(tm.tm_min);
    else if (tok == "ss") out += two(tm.tm_sec);
    else if (tok == "tt") out += tm.tm_hour < 12 ? "AM" : "PM";
    else out += tok;
  }
  return out;
}

// The locale is looked up at each call, so text must be read under the locale it was written in:
// "3/4/2024" is 4 March under "en_US" and 3 April under "en_AU".
std::optional<DateTimeText::Clock::time_point> DateTimeText::parse(std::string_view text, std::string* why) {
  return parse(text, pattern(), why);
}

std::optional<DateTimeText::Clock::time_point> DateTimeText::parse(std::string_view text, std::string_view pat,
                                                                   std::string* why) {
  auto fail = [&](std::string msg) -> std::optional<Clock::time_point> {
    if (why) *why = std::move(msg);
    return std::nullopt;
  };
  int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
  int pm = -1;  // -1: 24-hour field, 0 AM, 1 PM
  bool twelveHour = false;
  size_t pos = 0;
  for (const std::string& tok : tokenize(pat)) {
    if (!isField(tok)) {
      // pos only moves over text that has matched, so it never passes text.size(), beyond which
      // substr() would throw; text that ends early fails the comparison.
      if (text.substr(pos, tok.size()) != tok)
        return fail("expected \"" + tok + "\" at character " + std::to_string(pos + 1));
      pos += tok.size();
      continue;
    }
    if (tok == "tt") {
      std::string ap;
      for (size_t k = 0; k < 2 && pos + k < text.size(); ++k)
        ap += static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos + k])));
      if (ap != "AM" && ap != "PM") return fail("expected AM or PM at character " + std::to_string(pos + 1));
      pm = ap == "PM";
      pos += 2;
      continue;
    }
    // The digit cap keeps v small. A two-letter field also takes one digit, so "dd" reads "5", but
    // a year needs exactly four.
    size_t maxDigits = tok == "yyyy" ? 4 : 2;
    size_t start = pos;
    int v = 0;
    while (pos < text.size() && pos - start < maxDigits && std::isdigit(static_cast<unsigned char>(text[pos])))
      v = v * 10 + (text[pos++] - '0');
    size_t n = pos - start;
    if (n == 0 || (tok == "yyyy" && n != 4))
      return fail("expected " + std::string(tok == "yyyy" ? "a four-digit year" : "a number") + " at character " +
                  std::to_string(start + 1));
    // Case separates month from minute, and 'h' marks a 12-hour clock that needs AM or PM.
    switch (tok[0]) {
      case 'y': year = v; break;
      case 'M': month = v; break;
      case 'd': day = v; break;
      case 'H': hour = v; break;
      case 'h': hour = v; twelveHour = true; break;
      case 'm': minute = v; break;
      case 's': second = v; break;
    }
  }
  if (pos != text.size()) return fail("unexpected text after character " + std::to_string(pos));
  // Digits cannot give a negative number, so -1 still means the field was absent.
  if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
    return fail("the pattern \"" + std::string(pat) + "\" lacks a date or time field");
  if (twelveHour) {
    if (hour < 1 || hour > 12) return fail("hour " + std::to_string(hour) + " is not between 1 and 12");
    if (pm < 0) return fail("a 12-hour time needs AM or PM");
    // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
    hour = hour % 12 + (pm ? 12 : 0);
  } else if (hour > 23) {
    return fail("hour " + std::to_string(hour) + " is not between 0 and 23");
  }
  // The month is checked before the day because it indexes days[].
  if (month < 1 || month > 12) return fail("month " + std::to_string(month) + " is not between 1 and 12");
  static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 and 2024 are leap years, 1900 is not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  int maxDay = month == 2 && !leap ? 28 : days[month - 1];
  if (day < 1 || day > maxDay) return fail("day " + std::to_string(day) + " does not exist in that month");
  if (minute > 59 || second > 59) return fail("minutes and seconds run from 0 to 59");
  // mktime() would quietly turn 31 April into 1 May, which is why the ranges are checked above.
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // -1 lets mktime() work out whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  std::time_t tt = std::mktime(&tm);
  if (tt == static_cast<std::time_t>(-1)) return fail("the date cannot be represented");
  return Clock::from_time_t(tt);
}
