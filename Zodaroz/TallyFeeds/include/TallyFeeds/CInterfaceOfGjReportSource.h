// The entry points of the report library: the report filter (floors and
// component types of the three methods), the diameter breaks of the range
// reports, and the release of all cached report data.
#pragma once

#include "Ui/Controls.h"
#include "Ui/Dialog.h"

#include <string>
#include <vector>

class CInterfaceOfGjReportSource {
public:
    CInterfaceOfGjReportSource() {}
    CInterfaceOfGjReportSource(const CInterfaceOfGjReportSource&) {}
    CInterfaceOfGjReportSource& operator=(const CInterfaceOfGjReportSource&) { return *this; }
    virtual ~CInterfaceOfGjReportSource() {}

    // The floor and type choice; when confirmed the base-data cache takes
    // the lists (a method with no types loads nothing) and 1 is returned.
    // Nothing cached is released.
    static int GetFloorComType();
    // The same choice on the caller's lists; nothing is stored.
    static void GetFloorComType(std::vector<unsigned>& floors, std::vector<unsigned>& comTypes,
                                std::vector<unsigned>& graphTypes, std::vector<unsigned>& parmTypes);
    // Edits the diameter breaks (dialog 2001); on OK stores them and
    // releases all report data.
    static void GetZj();
    static void ReleaseAllData();
};

// Dialog 2001 "设置直径分类条件": the diameter breaks in edit 2005. OK takes
// only a comma list of positive numbers, stored ascending without repeats
// ("28,10" becomes "10,28"); any other text is refused with a message and
// the dialog stays open.
class CDlgSetZjfltj : public CDialog {
public:
    enum { IDD = 2001, IDC_EDIT_ZJ = 2005 };
    CDlgSetZjfltj();
    CEdit m_editZj;
    std::string m_strZj;

    // The breaks of a text as they are stored, or false for a text that is
    // not a comma list of positive numbers.
    static bool NormalizeBreaks(const std::string& text, std::string& breaks);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
};
