#include "SharedPanels/CProjectVar.h"

#include <string>

#include "ProjectDb/CAccessProject_ProjectInfoTable.h"

CProjectVar* CProjectVar::s_instance = nullptr;

CProjectVar::CProjectVar() {
  // The run mode the project was made for; the quantity program without one.
  CAccessProject_ProjectInfoTable info;
  std::string value;
  if (info.GetProjectInfo_ParmValue("RunMode", value) && !value.empty()) {
    try {
      m_runMode = std::stoi(value);
    } catch (const std::exception&) {
      m_runMode = 0;
    }
  }
}

CProjectVar* CProjectVar::Instance() {
  if (!s_instance) s_instance = new CProjectVar();
  return s_instance;
}

void CProjectVar::Release() {
  delete s_instance;
  s_instance = nullptr;
}

void CProjectVar::SetJZBZConfig(int textSize, int textSpan, double textDistXRate, int textDistY, int textColor) {
  m_jzbz = {textSize, textSpan, textDistXRate, textDistY, textColor};
}

void CProjectVar::SetYWBZConfig(int textSize, int textSpan, int textDist, int textColor, int toZZPt) {
  m_ywbz = {textSize, textSpan, textDist, textColor, toZZPt};
}
