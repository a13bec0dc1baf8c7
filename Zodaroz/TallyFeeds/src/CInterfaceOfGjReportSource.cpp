#include "TallyFeeds/CInterfaceOfGjReportSource.h"

#include "ClassLib/StrUtil.h"
#include "FloorPanel/SL_UIFunction.h"
#include "PanelCore/UIFunction.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CManageGraphReportSource.h"
#include "ToolChest/QnMfcFun.h"
#include "Ui/DialogTemplate.h"
#include "Ui/Resources.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

qnui::ResourceRegistration g_resources([](qnui::ResourceSet& r) {
    using namespace qnui;
    DialogTemplate t{CDlgSetZjfltj::IDD, "设置直径分类条件", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                     0, 0, 247, 86};
    t.fontName = "宋体";
    t.pointSize = 9;
    t.Add(LText("直径范围", static_cast<UINT>(IDC_STATIC), 24, 19, 37, 9))
        .Add(EditText(CDlgSetZjfltj::IDC_EDIT_ZJ, 74, 17, 153, 13, ES_AUTOHSCROLL))
        .Add(DefPushButton("确定", IDOK, 45, 53, 71, 18))
        .Add(PushButton("取消 ", IDCANCEL, 137, 53, 71, 18));
    r.Dialog(t);
});

std::vector<unsigned> ToUnsigned(const std::vector<int>& v)
{
    return std::vector<unsigned>(v.begin(), v.end());
}

}  // namespace

int CInterfaceOfGjReportSource::GetFloorComType()
{
    std::vector<int> floors, comTypes, graphTypes, parmTypes;
    if (!SL_UIFunction::GetFloorComTypeDlg(floors, comTypes, graphTypes, parmTypes)) return 0;
    CGrahpProvideDataSet::Instance()->SetFloorComType(ToUnsigned(floors), ToUnsigned(comTypes),
                                                      ToUnsigned(graphTypes), ToUnsigned(parmTypes));
    return 1;
}

void CInterfaceOfGjReportSource::GetFloorComType(std::vector<unsigned>& floors, std::vector<unsigned>& comTypes,
                                                 std::vector<unsigned>& graphTypes, std::vector<unsigned>& parmTypes)
{
    std::vector<int> f(floors.begin(), floors.end()), c(comTypes.begin(), comTypes.end()),
        g(graphTypes.begin(), graphTypes.end()), p(parmTypes.begin(), parmTypes.end());
    SL_UIFunction::GetFloorComTypeDlg(f, c, g, p);
    floors = ToUnsigned(f);
    comTypes = ToUnsigned(c);
    graphTypes = ToUnsigned(g);
    parmTypes = ToUnsigned(p);
}

void CInterfaceOfGjReportSource::GetZj()
{
    UIFunction::QNMfc_ResourceOverride resources(g_resources.Module());
    CDlgSetZjfltj dlg;
    dlg.m_strZj = CGrahpProvideDataSet::Instance()->GetZjRange();
    if (dlg.DoModal() != IDOK) return;
    CGrahpProvideDataSet::Instance()->SetZjRange(dlg.m_strZj);
    CManageGraphReportSource::Instance()->ReleaseAllData();
}

void CInterfaceOfGjReportSource::ReleaseAllData()
{
    CManageGraphReportSource::Instance()->ReleaseAllData();
}

// --- the diameter dialog ------------------------------------------------------------

CDlgSetZjfltj::CDlgSetZjfltj() : CDialog(UINT(IDD), nullptr) {}

void CDlgSetZjfltj::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EDIT_ZJ, m_editZj);
}

BOOL CDlgSetZjfltj::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_editZj.SetWindowText(m_strZj);
    return TRUE;
}

bool CDlgSetZjfltj::NormalizeBreaks(const std::string& text, std::string& breaks)
{
    std::vector<double> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string part =
            qnstr::Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (part.empty() || part.find_first_not_of("0123456789.") != std::string::npos) return false;
        char* end = nullptr;
        errno = 0;
        const double typed = std::strtod(part.c_str(), &end);
        if (errno || *end || !std::isfinite(typed)) return false;
        // The breaks are kept to three decimals: compare and check them so.
        const double v = std::strtod(QnMfc::Fun::DoubleToString(typed, 3).c_str(), nullptr);
        if (v <= 0) return false;
        values.push_back(v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    breaks.clear();
    for (double v : values) {
        if (!breaks.empty()) breaks += ",";
        breaks += QnMfc::Fun::DoubleToString(v, 3);
    }
    return true;
}

void CDlgSetZjfltj::OnOK()
{
    std::string breaks;
    if (!NormalizeBreaks(m_editZj.GetWindowText(), breaks)) {
        // The range reports split the text into diameters: refuse what they
        // cannot split.
        UIFunction::QNMessageBox("直径范围应为以逗号分隔的正数，例如 10,22,28", "", 0);
        return;
    }
    m_strZj = breaks;
    CDialog::OnOK();
}
