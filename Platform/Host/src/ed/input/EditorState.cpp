#include "ed/input/EditorState.h"

namespace qned {

EditorState& EditorState::Instance() {
  static EditorState state;
  return state;
}

void EditorState::SetInitGet(int flags, const char* keywords) {
  m_initGet.flags = flags;
  m_initGet.keywords = KeywordList(keywords ? keywords : "");
}

InitGet EditorState::TakeInitGet() {
  InitGet out = std::move(m_initGet);
  m_initGet = InitGet();
  return out;
}

}  // namespace qned
