#pragma once
// Tool ids in a level template, checked before the template is built: a tool the game does not
// know (a misspelt name, a number outside the tools) is an error on the log that names the file,
// the place in it, the object and the value, and only that entry is left out, so the rest of the
// level is still built. A component whose tool is unknown is switched off; a level's tool list loses
// the unknown entry. Tool numbers are accepted and read as the tool they stand for.

#include <string>
#include <string_view>

namespace interaction {

// The template text with every bad tool id taken out (the text unchanged when it is sound, or when
// it is not JSON at all: the loader reports that).
std::string checkToolIds(std::string_view text, const std::string& file);

}  // namespace interaction
