#include "ReportFixture.h"

#include "TallyFeeds/CInterfaceOfGjReportSource.h"

TEST_F(ReportTest, ConfirmingTheDiameterDialogUnchangedStillReleasesAll)
{
    WriteReportFixture();
    NDataModelDataSet* before = Manager()->GetSource("钢筋级别直径汇总表", "gjjbzjhzb");
    ASSERT_NE(before, nullptr);
    qnui::ScriptInput::Instance().Push("dlg:ok");
    CInterfaceOfGjReportSource::GetZj();
    EXPECT_EQ(Provider()->GetZjRange(), "10,22,28");
    EXPECT_EQ(CManageGraphReportSource::ExistingSource(13)->IsFilled(), 0);

    Manager()->GetSource("钢筋级别直径汇总表", "gjjbzjhzb");
    qnui::ScriptInput::Instance().Push(std::vector<std::string>{"dlg:set 2005 28,10", "dlg:cancel"});
    CInterfaceOfGjReportSource::GetZj();
    EXPECT_EQ(Provider()->GetZjRange(), "10,22,28");
    EXPECT_EQ(CManageGraphReportSource::ExistingSource(13)->IsFilled(), 1);  // cancel releases nothing
}

// The breaks are split into diameters by the range reports: the dialog
// takes only what they can split, in ascending order without repeats.
TEST_F(ReportTest, TheDiameterDialogRefusesTextItCannotSplit)
{
    qnui::ScriptInput::Instance().Push(
        std::vector<std::string>{"dlg:set 2005 abc", "dlg:ok", "dlg:set 2005 28, 10,28", "dlg:ok"});
    CInterfaceOfGjReportSource::GetZj();
    EXPECT_EQ(Boxes("直径范围应为以逗号分隔的正数"), 1);
    EXPECT_EQ(Provider()->GetZjRange(), "10,28");

    struct Case {
        const char* text;
        bool ok;
        const char* stored;
    } cases[] = {{"10,22,28", true, "10,22,28"}, {"28,10", true, "10,28"}, {"12.5,6", true, "6,12.5"},
                 {"", false, ""},              {"10,,22", false, ""},    {"0,10", false, ""},
                 {"-5", false, ""},            {"10;22", false, ""},     {"1e3", false, ""},
                 // Kept to three decimals: what rounds to 0 is no diameter, what
                 // rounds alike is one break.
                 {"0.0001", false, ""},        {"10,10.0001", true, "10"}};
    for (const Case& c : cases) {
        std::string stored;
        EXPECT_EQ(CDlgSetZjfltj::NormalizeBreaks(c.text, stored), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(stored, c.stored) << c.text;
        }
    }
}
