// The host's wildcard matching (acutWcMatch, acutWcMatchEx) and the
// patterns it reads.
#include <cstdint>
#include <string_view>
#include <vector>

#include "Host/AcutWcMatch.h"
#include "ed/input/WcPattern.h"

namespace {

using Text = std::vector<char32_t>;

// The code point of UTF-8 at position i, i moved past it; a byte outside a
// valid sequence stands for itself.
char32_t DecodeAt(std::string_view s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  bool ok = len > 0 && i + len <= s.size();
  char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; ok && k < len; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) ok = false;
    cp = (cp << 6) | (cc & 0x3F);
  }
  if (!ok) {
    ++i;
    return c;
  }
  i += len;
  return cp;
}

Text Decode(std::string_view s) {
  Text out;
  for (std::size_t i = 0; i < s.size();) out.push_back(DecodeAt(s, i));
  return out;
}

char32_t Fold(char32_t c, bool ignoreCase) {
  return ignoreCase && c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

bool IsLetter(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c < 0xC0) return false;
  if (c == 0xD7 || c == 0xF7) return false;                 // multiplication, division signs
  if (c >= 0x2000 && c <= 0x2BFF) return false;             // punctuation, symbols, arrows
  if (c >= 0x3000 && c <= 0x303F) return false;             // CJK symbols and punctuation
  if (c >= 0xFE30 && c <= 0xFE4F) return false;             // CJK compatibility forms
  if (c >= 0xFF00 && c <= 0xFF20) return false;             // full-width punctuation, digits
  if (c >= 0xFF3B && c <= 0xFF40) return false;
  if (c >= 0xFF5B && c <= 0xFF65) return false;
  return true;
}

}  // namespace

namespace qned {

// Splits the pattern into its comma-separated alternatives, compiled.
WcPattern::WcPattern(std::string_view pattern, bool ignoreCase) : m_alts(1), m_ignoreCase(ignoreCase) {
  const Text p = Decode(pattern);
  std::vector<Alternative>& alts = m_alts;
  bool atStart = true;
  std::size_t i = 0;
  while (i < p.size()) {
    char32_t c = p[i];
    Alternative& alt = alts.back();
    if (c == ',') {
      alts.emplace_back();
      atStart = true;
      ++i;
      continue;
    }
    if (atStart && c == '~') {
      alt.negated = true;
      atStart = false;
      ++i;
      continue;
    }
    atStart = false;
    Elem e;
    if (c == '`') {
      e.ch = Fold(i + 1 < p.size() ? p[i + 1] : '`', ignoreCase);
      i += i + 1 < p.size() ? 2 : 1;
    } else if (c == '*') {
      e.kind = Elem::kStar;
      ++i;
    } else if (c == '?') {
      e.kind = Elem::kAny;
      ++i;
    } else if (c == '#') {
      e.kind = Elem::kDigit;
      ++i;
    } else if (c == '@') {
      e.kind = Elem::kLetter;
      ++i;
    } else if (c == '.') {
      e.kind = Elem::kOther;
      ++i;
    } else if (c == '[') {
      // Find the closing bracket; a ']' first in the set is literal.
      std::size_t j = i + 1;
      bool negated = false;
      if (j < p.size() && p[j] == '~') {
        negated = true;
        ++j;
      }
      std::size_t first = j;
      std::vector<char32_t> members;
      std::vector<bool> escaped;
      bool closed = false;
      while (j < p.size()) {
        if (p[j] == ']' && j > first) {
          closed = true;
          break;
        }
        if (p[j] == '`' && j + 1 < p.size()) {
          members.push_back(p[j + 1]);
          escaped.push_back(true);
          j += 2;
          continue;
        }
        members.push_back(p[j]);
        escaped.push_back(false);
        ++j;
      }
      if (!closed) {
        e.ch = '[';  // an unclosed bracket is a literal
        ++i;
      } else {
        e.kind = Elem::kSet;
        e.negated = negated;
        for (std::size_t k = 0; k < members.size(); ++k) {
          char32_t lo = Fold(members[k], ignoreCase);
          if (k + 2 < members.size() && members[k + 1] == '-' && !escaped[k + 1]) {
            char32_t hi = Fold(members[k + 2], ignoreCase);
            e.ranges.emplace_back(lo, hi);
            k += 2;
          } else {
            e.ranges.emplace_back(lo, lo);
          }
        }
        i = j + 1;
      }
    } else {
      e.ch = Fold(c, ignoreCase);
      ++i;
    }
    alt.elems.push_back(std::move(e));
  }
}

bool WcPattern::MatchOne(const Elem& e, char32_t c) const {
  const bool ignoreCase = m_ignoreCase;
  switch (e.kind) {
    case Elem::kLiteral: return Fold(c, ignoreCase) == e.ch;
    case Elem::kAny: return true;
    case Elem::kDigit: return IsDigit(c);
    case Elem::kLetter: return IsLetter(c);
    case Elem::kOther: return !IsDigit(c) && !IsLetter(c);
    case Elem::kSet: {
      char32_t f = Fold(c, ignoreCase);
      bool in = false;
      for (const auto& [lo, hi] : e.ranges) in = in || (f >= lo && f <= hi);
      return in != e.negated;
    }
    case Elem::kStar: return true;
  }
  return false;
}

// Matching with backtracking to the last star (linear for most patterns);
// the positions are byte offsets of code points in the text.
bool WcPattern::MatchAlternative(const std::vector<Elem>& pat, std::string_view s) const {
  std::size_t pi = 0, si = 0;
  std::size_t starP = SIZE_MAX, starS = 0;
  while (si < s.size()) {
    std::size_t next = si;
    if (pi < pat.size() && pat[pi].kind == Elem::kStar) {
      starP = pi++;
      starS = si;
    } else if (pi < pat.size() && MatchOne(pat[pi], DecodeAt(s, next))) {
      ++pi;
      si = next;
    } else if (starP != SIZE_MAX) {
      pi = starP + 1;
      DecodeAt(s, starS);
      si = starS;
    } else {
      return false;
    }
  }
  while (pi < pat.size() && pat[pi].kind == Elem::kStar) ++pi;
  return pi == pat.size();
}

bool WcPattern::Matches(std::string_view text) const {
  for (const Alternative& alt : m_alts) {
    if (MatchAlternative(alt.elems, text) != alt.negated) return true;
  }
  return false;
}

}  // namespace qned

int acutWcMatchEx(const ACHAR* string, const ACHAR* pattern, bool ignoreCase) {
  if (!string || !pattern) return RTERROR;
  return qned::WcPattern(pattern, ignoreCase).Matches(string) ? RTNORM : RTERROR;
}

int acutWcMatch(const ACHAR* string, const ACHAR* pattern) { return acutWcMatchEx(string, pattern, false); }
