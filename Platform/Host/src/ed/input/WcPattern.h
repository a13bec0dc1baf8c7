#pragma once
// A wildcard pattern of acutWcMatchEx (rules in Host/AcutWcMatch.h) read
// once, so that many texts are matched against it without reading it again;
// matching reads the text's UTF-8 in place and allocates nothing.
#include <string_view>
#include <utility>
#include <vector>

namespace qned {

class WcPattern {
 public:
  // The empty pattern: it matches only the empty text.
  WcPattern() : m_alts(1) {}
  WcPattern(std::string_view pattern, bool ignoreCase);
  bool Matches(std::string_view text) const;

 private:
  struct Elem {
    enum Kind { kLiteral, kAny, kDigit, kLetter, kOther, kStar, kSet } kind = kLiteral;
    char32_t ch = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;
  };
  struct Alternative {
    bool negated = false;
    std::vector<Elem> elems;
  };
  bool MatchOne(const Elem& e, char32_t c) const;
  bool MatchAlternative(const std::vector<Elem>& pat, std::string_view s) const;

  std::vector<Alternative> m_alts;
  bool m_ignoreCase = false;
};

}  // namespace qned
