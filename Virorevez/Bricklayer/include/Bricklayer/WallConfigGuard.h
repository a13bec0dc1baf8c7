#pragma once
// The scope of a run that switches wall settings (QnConfig section "Wall")
// for its duration. Guards nest: only the outermost one remembers
// bImmediately, bAutoExternd, dMinLess and bSaveWqwbxInfo when it begins
// (switching bInitZx on) and writes them back when it ends (bInitZx on
// again); inner guards change nothing. The setters write at once.
class CWallConfigGuard {
 public:
  CWallConfigGuard();
  ~CWallConfigGuard();
  CWallConfigGuard(const CWallConfigGuard&) = delete;
  CWallConfigGuard& operator=(const CWallConfigGuard&) = delete;

  int SetImmediately(bool on);
  int SetAutoExternd(bool on);
  int SetMinLess(double value);
  int SetSaveWqwbxInfo(bool on);
  int SetInitZx(bool on);
};

// 1 when centre-line initialisation (bInitZx) or automatic extension
// (bAutoExternd) is on; while off, every call logs its warning (codes 111,
// 112) to the error log.
int CheckInitZx();
int CheckAutoExternd();
