#pragma once
// The left-width dialog of continuous wall drawing (resource 200): where
// the drawn reference line lies across the wall, as the width on its left
// ("靠左" 0, "居中" half the current component's width, "靠右" the whole
// width, or a number); one module-wide instance, made hidden by the first
// drawing command and destroyed at unload. And the per-document record of
// the distances the input prompts remember.
#include "PartOps/CQnDialogBase.h"
#include "Ui/Controls.h"

class CDlgWall : public CQnDialogBase {
 public:
  enum { IDD = 200 };
  explicit CDlgWall(CWnd* parent = nullptr);
  ~CDlgWall() override;
  BOOL OnInitDialog() override;
  // The left width: 0 and result 0 for an empty text.
  int GetLeftWidth(double& width);

  CComboBox m_cbLeftWidth;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

int ShowDlgWall(int show);
int ShowDlgWallIfExists(int show);
int DestroyDlgWall();
int GetDlgLeftWidth(double& width);
// Half the current component's width less the left width (0 without a
// dialog or a value); 1.
int GetZxOffsetOfLeftWidth(double& offset);
// The instance; null before the first ShowDlgWall and after DestroyDlgWall.
CDlgWall* GetDlgWall();
// Registers resource 200 with the module's resources (once).
void RegisterDlgWallResources();
