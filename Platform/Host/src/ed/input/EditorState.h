#pragma once
// What the editor keeps between prompts: the acedInitGet settings for the
// next prompt, the keyword of the last prompt, the previous selection and
// the pick-first set.
#include <string>
#include <vector>

#include "Host/AcDbObjectId.h"
#include "ed/input/KeywordList.h"

namespace qned {

struct InitGet {
  int flags = 0;
  KeywordList keywords;
};

class EditorState {
 public:
  static EditorState& Instance();

  void SetInitGet(int flags, const char* keywords);
  // The settings for the prompt now starting; they do not apply again.
  InitGet TakeInitGet();

  // The keyword (global form) or other text the last prompt ended with.
  void SetLastInput(const std::string& text) { m_lastInput = text; m_hasLastInput = true; }
  void ClearLastInput() { m_lastInput.clear(); m_hasLastInput = false; }
  bool LastInput(std::string& out) const {
    out = m_hasLastInput ? m_lastInput : std::string();
    return m_hasLastInput;
  }

  std::vector<AcDbObjectId>& Previous() { return m_previous; }
  std::vector<AcDbObjectId>& PickFirst() { return m_pickFirst; }

 private:
  InitGet m_initGet;
  std::string m_lastInput;
  bool m_hasLastInput = false;
  std::vector<AcDbObjectId> m_previous, m_pickFirst;
};

}  // namespace qned
