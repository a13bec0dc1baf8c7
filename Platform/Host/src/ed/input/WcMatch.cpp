// The host's wildcard matching (acutWcMatch, acutWcMatchEx).
#include <cstdint>
#include <string_view>
#include <vector>

#include "Host/AcutWcMatch.h"

namespace {

using Text = std::vector<char32_t>;

// UTF-8 to code points; a byte outside a valid sequence stands for itself.
Text Decode(std::string_view s) {
  Text out;
  std::size_t i = 0;
  while (i < s.size()) {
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
      out.push_back(c);
      ++i;
    } else {
      out.push_back(cp);
      i += len;
    }
  }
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

// Splits a pattern into its comma-separated alternatives, compiled.
std::vector<Alternative> Compile(const Text& p, bool ignoreCase) {
  std::vector<Alternative> alts(1);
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
  return alts;
}

bool MatchOne(const Elem& e, char32_t c, bool ignoreCase) {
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

// Matching with backtracking to the last star (linear for most patterns).
bool MatchAlternative(const std::vector<Elem>& pat, const Text& s, bool ignoreCase) {
  std::size_t pi = 0, si = 0;
  std::size_t starP = SIZE_MAX, starS = 0;
  while (si < s.size()) {
    if (pi < pat.size() && pat[pi].kind == Elem::kStar) {
      starP = pi++;
      starS = si;
    } else if (pi < pat.size() && MatchOne(pat[pi], s[si], ignoreCase)) {
      ++pi;
      ++si;
    } else if (starP != SIZE_MAX) {
      pi = starP + 1;
      si = ++starS;
    } else {
      return false;
    }
  }
  while (pi < pat.size() && pat[pi].kind == Elem::kStar) ++pi;
  return pi == pat.size();
}

}  // namespace

int acutWcMatchEx(const ACHAR* string, const ACHAR* pattern, bool ignoreCase) {
  if (!string || !pattern) return RTERROR;
  Text s = Decode(string);
  for (const Alternative& alt : Compile(Decode(pattern), ignoreCase)) {
    if (MatchAlternative(alt.elems, s, ignoreCase) != alt.negated) return RTNORM;
  }
  return RTERROR;
}

int acutWcMatch(const ACHAR* string, const ACHAR* pattern) { return acutWcMatchEx(string, pattern, false); }
