#pragma once
// A cross-promotion document read by the feed's simple rule: the text is cut at every "<key>",
// "<string>" and "<integer>"; a piece holding "</key>" is a key (that tag removed, trimmed), one
// holding "</string>" or "</integer>" a value (that tag removed, trimmed; when it also holds
// "</dict>", the text before its first "</", trimmed); the n-th key pairs with the n-th value.
// Nesting, arrays and other value kinds are not read. Fewer values than keys, or a key twice, and
// the document is refused whole.

#include <map>
#include <string>
#include <string_view>

struct FeedDocument {
  bool ok = false;
  std::map<std::string, std::string> values;
  std::string error;  // why it was refused
};

FeedDocument parseFeedDocument(std::string_view text);
