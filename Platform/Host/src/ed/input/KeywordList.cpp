#include "ed/input/KeywordList.h"

#include "ClassLib/StrUtil.h"

namespace qned {

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

void SplitShort(const std::string& token, std::string& word, std::string& shortForm) {
  std::size_t comma = token.find(',');
  if (comma == std::string::npos || comma == 0) {
    word = token;
    shortForm.clear();
    return;
  }
  word = token.substr(0, comma);
  shortForm = token.substr(comma + 1);
}

}  // namespace

KeywordList::KeywordList(std::string_view text) {
  std::vector<std::string> all = Words(text);
  std::vector<std::string> locals, globals;
  bool inGlobals = false;
  for (const auto& w : all) {
    if (w == "_") {
      inGlobals = true;
      continue;
    }
    (inGlobals ? globals : locals).push_back(w);
  }
  for (std::size_t i = 0; i < locals.size(); ++i) {
    Word word;
    SplitShort(locals[i], word.local, word.shortForm);
    if (i < globals.size()) {
      std::string g, unused;
      SplitShort(globals[i], g, unused);
      word.global = g;
    } else {
      word.global = word.local;
    }
    m_words.push_back(word);
  }
}

bool KeywordList::Fits(std::string_view answer, const std::string& word, const std::string& shortForm,
                       bool& whole) {
  whole = false;
  if (answer.empty()) return false;
  if (qnstr::EqualNoCase(answer, word)) {
    whole = true;
    return true;
  }
  if (!shortForm.empty()) return qnstr::EqualNoCase(answer, shortForm);
  // The first run of capitals marks the short form.
  std::size_t first = 0;
  while (first < word.size() && !IsUpper(word[first])) ++first;
  if (first == word.size()) return false;  // no capitals: whole word only
  std::size_t last = first;
  while (last + 1 < word.size() && IsUpper(word[last + 1])) ++last;
  bool anyLower = false;
  for (char c : word) anyLower = anyLower || IsLower(c);
  if (!anyLower) return false;  // all capitals: whole word only
  if (first == 0) {
    // A prefix of the word that holds the capitals.
    return answer.size() >= last + 1 && answer.size() <= word.size() &&
           qnstr::EqualNoCase(answer, std::string_view(word).substr(0, answer.size()));
  }
  return qnstr::EqualNoCase(answer, std::string_view(word).substr(first, last - first + 1));
}

int KeywordList::Match(std::string_view answer) const {
  std::string a = qnstr::Trim(answer);
  bool global = a.size() > 1 && a.front() == '_';
  std::string_view key = global ? std::string_view(a).substr(1) : std::string_view(a);
  int firstShort = -1;
  for (std::size_t i = 0; i < m_words.size(); ++i) {
    const Word& w = m_words[i];
    bool whole = false;
    bool fits = global ? Fits(key, w.global, std::string(), whole) : Fits(key, w.local, w.shortForm, whole);
    if (!fits) continue;
    if (whole) return static_cast<int>(i);
    if (firstShort < 0) firstShort = static_cast<int>(i);
  }
  return firstShort;
}

}  // namespace qned
