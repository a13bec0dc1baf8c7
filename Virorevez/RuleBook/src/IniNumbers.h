// Numbered keys of an ini section ("Unit1", "Units1", "Name2", ...).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace rulebook {

// The numbers k from 1 to `upTo`, ascending and each once, for which the
// section holds a key made of one of the prefixes and k written as "%d"
// (matched ignoring case, as the profile functions match keys). A count read
// from a file is walked over these numbers only: every other number names no
// key, and a count far larger than the keys written costs nothing.
std::vector<int> NumberedKeys(const std::string& file, std::string_view section,
                              std::initializer_list<std::string_view> prefixes, int upTo);

}  // namespace rulebook
