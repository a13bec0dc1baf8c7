#pragma once
// A keyword list as acedInitGet and AcEdJig::setKeywordList take it, and the
// host's rules for matching an answer against it (see Host/AcEdInput.h).
#include <string>
#include <string_view>
#include <vector>

namespace qned {

class KeywordList {
 public:
  KeywordList() = default;
  explicit KeywordList(std::string_view text);

  bool Empty() const { return m_words.empty(); }
  std::size_t Size() const { return m_words.size(); }
  // The index of the keyword the answer names, or -1. "_NAME" is matched
  // against the global forms.
  int Match(std::string_view answer) const;
  // The form acedGetInput gives.
  const std::string& Global(int index) const { return m_words[index].global; }
  const std::string& Local(int index) const { return m_words[index].local; }

 private:
  struct Word {
    std::string local;   // as written (without the ",short" part)
    std::string shortForm;  // after a comma, or empty
    std::string global;
  };
  static bool Fits(std::string_view answer, const std::string& word, const std::string& shortForm,
                   bool& whole);
  std::vector<Word> m_words;
};

}  // namespace qned
