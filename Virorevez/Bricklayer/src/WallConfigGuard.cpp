/*
 * Saves the wall settings when the outermost CWallConfigGuard is built and writes them back when
 * it is destroyed, so that a command can change them through the setters in between. All guards
 * share g_state, whose nesting count makes the inner guards do nothing but count. The bInitZx
 * setting is the exception: it is not remembered but set to true at both ends. The two check
 * functions each read one setting and log a warning when it is off.
 */
#include "Bricklayer/WallConfigGuard.h"

#include "CadGlue/QnCls.h"
#include "PartOps/QnConfig.h"

namespace {

// Process-wide: the nesting and what the outermost guard found.
struct Remembered {
  // Number of live guards; the constructor acts on the step from 0 to 1, the destructor while it
  // is still 1.
  int nesting = 0;
  bool immediately = false;
  bool autoExternd = true;
  double minLess = 10.0;
  bool saveWqwbxInfo = true;
  bool initZx = true;
};
Remembered g_state;

QnConfig* Config() { return QnConfig::Instance(); }

// Logs the warning while the setting is off; 1 when it is on.
int CheckSetting(const std::string& key, int code, const char* warning)
{
  if (Config()->GetValueB(QnConfig::KN_Wall, key, true)) return 1;
  QnCls::oth::CErrLog::PrintErrorMsg(code, "%s", warning);
  return 0;
}

}  // namespace

CWallConfigGuard::CWallConfigGuard()
{
  // A guard inside another raises the count to 2 and returns: reading now would remember values
  // the outer run may already have changed.
  if (++g_state.nesting != 1) return;
  QnConfig* c = Config();
  g_state.immediately = c->GetValueB(QnConfig::KN_Wall, QnConfig::VN_bImmediately, g_state.immediately);
  g_state.autoExternd = c->GetValueB(QnConfig::KN_Wall, QnConfig::VN_bAutoExternd, g_state.autoExternd);
  g_state.minLess = c->GetValueF(QnConfig::KN_Wall, QnConfig::VN_dMinLess, g_state.minLess);
  g_state.saveWqwbxInfo = c->GetValueB(QnConfig::KN_Wall, QnConfig::VN_bSaveWqwbxInfo, g_state.saveWqwbxInfo);
  // Initialisation is on for every guarded run; a failed write does not
  // make the next outermost guard switch it off.
  g_state.initZx = true;
  c->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bInitZx, g_state.initZx, true);
}

CWallConfigGuard::~CWallConfigGuard()
{
  if (g_state.nesting == 1) {
    QnConfig* c = Config();
    c->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bImmediately, g_state.immediately, true);
    c->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bAutoExternd, g_state.autoExternd, true);
    c->SetValueF(QnConfig::KN_Wall, QnConfig::VN_dMinLess, g_state.minLess, true);
    c->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bSaveWqwbxInfo, g_state.saveWqwbxInfo, true);
    g_state.initZx = true;
    c->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bInitZx, true, true);
  }
  --g_state.nesting;
}

// Writes the configuration but not g_state, so under a live guard the change lasts until the
// outermost one ends. The next three setters work alike.
int CWallConfigGuard::SetImmediately(bool on)
{
  return Config()->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bImmediately, on, true) ? 1 : 0;
}

int CWallConfigGuard::SetAutoExternd(bool on)
{
  return Config()->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bAutoExternd, on, true) ? 1 : 0;
}

int CWallConfigGuard::SetMinLess(double value)
{
  return Config()->SetValueF(QnConfig::KN_Wall, QnConfig::VN_dMinLess, value, true) ? 1 : 0;
}

int CWallConfigGuard::SetSaveWqwbxInfo(bool on)
{
  return Config()->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bSaveWqwbxInfo, on, true) ? 1 : 0;
}

// A false set here does not outlast a guarded run, whatever the setting was before it.
int CWallConfigGuard::SetInitZx(bool on)
{
  return Config()->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bInitZx, on, true) ? 1 : 0;
}

int CheckInitZx() { return CheckSetting(QnConfig::VN_bInitZx, 111, "\n 注意:未启用中线初始化代码!非常容易出错!!"); }

int CheckAutoExternd() { return CheckSetting(QnConfig::VN_bAutoExternd, 112, "\n 注意:未启用自动延伸功能!"); }
