/*
 * Reads keys and values from property-list text without building a tree. The text is cut at each
 * opening tag, the closing tag inside a piece decides whether it is a key or a value, and the two
 * lists are then paired by position. Nesting is not looked at, so the order in the text alone
 * decides which value belongs to which key.
 */
#include "services/feed_document.h"

#include <vector>

namespace {

std::string trim(std::string_view s) {
  const char* ws = " \t\r\n\v\f";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  const size_t e = s.find_last_not_of(ws);
  return std::string(s.substr(b, e - b + 1));
}

std::string removeAll(std::string s, std::string_view what) {
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
  return s;
}

}  // namespace

FeedDocument parseFeedDocument(std::string_view text) {
  FeedDocument doc;
  std::vector<std::string> keys, values;
  static constexpr std::string_view kOpen[] = {"<key>", "<string>", "<integer>"};
  // The next place of each opening tag, found once and looked for again only after it is passed, so
  // the text is read a few times over, not once per piece.
  size_t next[3];
  for (int t = 0; t < 3; ++t) next[t] = text.find(kOpen[t]);
  auto nextOpen = [&](size_t from, size_t& len) {
    size_t best = std::string_view::npos;
    for (int t = 0; t < 3; ++t) {
      // Searches again only when the remembered place lies behind the cursor; a tag that is not
      // found stays npos and is not looked for again.
      if (next[t] != std::string_view::npos && next[t] < from) next[t] = text.find(kOpen[t], from);
      if (next[t] < best) {
        best = next[t];
        len = kOpen[t].size();
      }
    }
    return best;
  };
  size_t len = 0;
  size_t open = nextOpen(0, len);
  std::vector<std::string_view> pieces;
  pieces.push_back(text.substr(0, open == std::string_view::npos ? text.size() : open));
  while (open != std::string_view::npos) {
    const size_t at = open + len;
    open = nextOpen(at, len);
    pieces.push_back(text.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at));
  }
  for (std::string_view piece : pieces) {
    if (piece.find("</key>") != std::string_view::npos) {
      keys.push_back(trim(removeAll(std::string(piece), "</key>")));
      continue;
    }
    const bool isString = piece.find("</string>") != std::string_view::npos;
    // Skips pieces with no known closing tag, such as the header before the first opening tag.
    if (!isString && piece.find("</integer>") == std::string_view::npos) continue;
    // The last value of a dictionary drags the closing markup along: "30</integer></dict>" is cut
    // at the first "</" and gives "30".
    if (piece.find("</dict>") != std::string_view::npos) values.push_back(trim(piece.substr(0, piece.find("</"))));
    else values.push_back(trim(removeAll(std::string(piece), isString ? "</string>" : "</integer>")));
  }
  // Surplus values are tolerated and ignored; a key without a value fails the document.
  if (values.size() < keys.size()) {
    doc.error = std::to_string(keys.size()) + " keys but only " + std::to_string(values.size()) + " values";
    return doc;
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!doc.values.emplace(keys[i], values[i]).second) {
      // A failed document hands out no partial values.
      doc.values.clear();
      doc.error = "the key \"" + keys[i] + "\" appears twice";
      return doc;
    }
  }
  doc.ok = true;
  return doc;
}

