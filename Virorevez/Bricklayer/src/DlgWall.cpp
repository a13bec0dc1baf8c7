// The left-width dialog of continuous wall drawing and its single instance.
#include "Bricklayer/DlgWall.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "Bricklayer/BricklayerPubFun.h"
#include "CadGlue/QnFun.h"
#include "ClassLib/StructuredException.h"
#include "ClassLib/StrUtil.h"
#include "Ui/AcUiDialog.h"
#include "Ui/DialogTemplate.h"
#include "Ui/Resources.h"

namespace {

constexpr const char* kLeft = "靠左";
constexpr const char* kCentre = "居中";
constexpr const char* kRight = "靠右";

qnui::DialogTemplate DlgWallTemplate()
{
  using namespace qnui;
  // The combo box carries the dialog's own id, so DoDataExchange and this template must go on
  // using the same IDD for it.
  DialogTemplate t{CDlgWall::IDD, "设置", DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                   187, 33};
  t.Add(LText("左边宽度:", static_cast<UINT>(-1), 7, 10, 36, 10))
      .Add(ComboBox(CDlgWall::IDD, 46, 7, 112, 104, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP));
  return t;
}

qnui::ResourceRegistration& DlgWallResources()
{
  // Built on the first call and kept for the rest of the run, so the explicit registration and
  // ShowDlgWall share one object.
  static qnui::ResourceRegistration resources([](qnui::ResourceSet& r) { r.Dialog(DlgWallTemplate()); });
  return resources;
}

const std::vector<std::string>& ValueList()
{
  // The combo box sorts its entries (CBS_SORT), so an index in this list is not an index in the
  // box; entries are matched by their text.
  static const std::vector<std::string> values{"0", "120", kLeft, kCentre, kRight};
  return values;
}

// Null until a dialog has been created, and null again after DestroyDlgWall; the functions below
// test it to tell whether the dialog exists.
CDlgWall* g_dlgWall = nullptr;

}  // namespace

void RegisterDlgWallResources() { DlgWallResources(); }

CDlgWall::CDlgWall(CWnd* parent) : CQnDialogBase(IDD, parent) {}

CDlgWall::~CDlgWall() = default;

void CDlgWall::DoDataExchange(CDataExchange* dx)
{
  CQnDialogBase::DoDataExchange(dx);
  DDX_Control(dx, IDD, m_cbLeftWidth);
}

BOOL CDlgWall::OnInitDialog()
{
  CQnDialogBase::OnInitDialog();
  for (const std::string& v : ValueList()) m_cbLeftWidth.AddString(v);
  m_cbLeftWidth.SelectString(-1, kCentre);
  return TRUE;
}

// Gives the width left of the drawing line; 0 is returned for an empty box or an error, with the
// width still 0 when the box could not be read. With a current wall width of 240 the three words
// give 0, 120 and 240, while a typed 100 is taken as it is.
int CDlgWall::GetLeftWidth(double& width)
{
  width = 0;
  std::string text;
  try {
    const int sel = m_cbLeftWidth.GetCurSel();
    // No selected entry means that the text was typed in, so it is read from the edit part.
    if (sel < 0)
      m_cbLeftWidth.GetWindowText(text);
    else
      m_cbLeftWidth.GetLBText(sel, text);
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    QnFun::oth::QnAcutPrintf("19/9/2007 14:50");
    return 0;
  }
  if (text.empty()) return 0;
  try {
    const bool left = qnstr::EqualNoCase(text, kLeft), centre = qnstr::EqualNoCase(text, kCentre),
               right = qnstr::EqualNoCase(text, kRight);
    if (!left && !centre && !right) {
      // Text without a leading number gives 0 here and still counts as an answer.
      width = std::atof(text.c_str());
      // "nan", "inf" or a number beyond the double range is no width.
      if (!std::isfinite(width)) width = 0;
      return 1;
    }
    double w = 0;
    BricklayerPubFun::GetCurWallWidth(w);
    width = left ? 0 : centre ? w / 2 : w;
    return 1;
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    QnFun::oth::QnAcutPrintf("19/9/2007 16:10");
    return 0;
  }
}

int ShowDlgWallIfExists(int show)
{
  try {
    if (!g_dlgWall) return 0;
    g_dlgWall->ShowWindow(show == 1 ? SW_SHOW : SW_HIDE);
    return 1;
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    QnFun::oth::QnAcutPrintf("19/9/2007 14:29");
    return 0;
  }
}

// Creates the dialog on first use and afterwards only shows or hides it. A value of show other
// than 1 hides it, so ShowDlgWall(0) makes sure that a hidden dialog exists.
int ShowDlgWall(int show)
{
  if (g_dlgWall) return ShowDlgWallIfExists(show);
  try {
    qnui::ResourceScope scope(DlgWallResources().Module());
    auto* dlg = new (std::nothrow) CDlgWall();
    if (!dlg) {
      QnFun::oth::QnAcutPrintf("\n%s\n", "Unable to allocate a CDlgWall.");
      return 0;
    }
    if (!dlg->Create(CDlgWall::IDD, acedGetAcadFrame())) {
      delete dlg;
      QnFun::oth::QnAcutPrintf("\n%s\n", "不能创建对话框.");
      return 0;
    }
    // Stored only after Create has succeeded: a failed attempt leaves the pointer null, and the
    // next call tries again.
    g_dlgWall = dlg;
    g_dlgWall->ShowWindow(show == 1 ? SW_SHOW : SW_HIDE);
    return 1;
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    QnFun::oth::QnAcutPrintf("19/9/2007 14:29");
    return 0;
  }
}

int DestroyDlgWall()
{
  try {
    if (g_dlgWall) {
      g_dlgWall->DestroyWindow();
      delete g_dlgWall;
      g_dlgWall = nullptr;
    }
    return 1;
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    QnFun::oth::QnAcutPrintf("19/9/2007 14:29");
    return 0;
  }
}

int GetDlgLeftWidth(double& width)
{
  width = 0;
  return g_dlgWall ? g_dlgWall->GetLeftWidth(width) : 0;
}

int GetZxOffsetOfLeftWidth(double& offset)
{
  double w = 0, left = 0;
  BricklayerPubFun::GetCurWallWidth(w);
  if (!GetDlgLeftWidth(left)) left = 0;
  // Distance of the wall's centre from the drawing line, signed: with a width of 240, a left width
  // of 0 gives 120, 120 gives 0 and 240 gives -120. Without a dialog the left width counts as 0.
  offset = w / 2 - left;
  return 1;
}

CDlgWall* GetDlgWall() { return g_dlgWall; }
