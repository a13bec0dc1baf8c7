#pragma once
// A scope that sets the solid service's creation mode (CEntityFactory::
// GetMode) for its lifetime and puts the previous mode back when it ends.
// The 3D display runs open it with mode 1; the calculation runs with the
// default mode 0. Scopes nest.
class CEntityCreateModeCtl {
 public:
  explicit CEntityCreateModeCtl(int mode = 0);
  ~CEntityCreateModeCtl();
  CEntityCreateModeCtl(const CEntityCreateModeCtl&) = delete;
  CEntityCreateModeCtl& operator=(const CEntityCreateModeCtl&) = delete;

 private:
  int m_previous;
};
