#include "SharedPanels/CProjectVar.h"

#include <string>

#include "ProjectDb/CAccessProject_ProjectInfoTable.h"
#include "ProjectDb/CConnectManager.h"

CProjectVar* CProjectVar::s_instance = nullptr;

CProjectVar::CProjectVar() = default;

int CProjectVar::GetRunMode() const {
  // The run mode the open project was made for (the quantity program
  // without one), read again whenever another project is opened.
  const unsigned generation = CConnectManager::GetProjectGeneration();
  if (generation == m_generation) return m_runMode;
  m_generation = generation;
  m_runMode = 0;
  CAccessProject_ProjectInfoTable info;
  std::string value;
  if (info.GetProjectInfo_ParmValue("RunMode", value) && !value.empty()) {
    try {
      m_runMode = std::stoi(value);
    } catch (const std::exception&) {
      m_runMode = 0;
    }
  }
  return m_runMode;
}

void CProjectVar::SetRunMode(int mode) {
  GetRunMode();  // the project's value is replaced, not read over it later
  m_runMode = mode;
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
