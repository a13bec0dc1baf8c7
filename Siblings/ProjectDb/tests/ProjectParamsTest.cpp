#include "ProjectFixture.h"

// Project information rows carry the shown name and the choices of a list
// item; a project-wide parameter is a parameter row of no component.
TEST_F(ProjectTest, ProjectInfoRowsAndProjectWideParameters)
{
    OpenFreshProject();
    CAccessProject_ProjectInfoTable info;
    ASSERT_EQ(info.SetProjectInfo_ParmValue("jglx", "2", "结构类型", "框架\\1;剪力墙\\2"), 1);
    ASSERT_EQ(info.SetProjectInfo_ParmValue("jglx", "1", "ignored", "ignored"), 1);  // the value only
    CSQLDataSet* rows = info.GetDataSet();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->GetRowCount(), 1);
    using F = CProject_ProjectInfoTable::CFieldInfo;
    EXPECT_EQ(rows->GetAsString(F::disparmname, 1), "结构类型");
    EXPECT_EQ(rows->GetAsString(F::parmvalue, 1), "1");
    EXPECT_EQ(rows->GetAsString(F::listdata, 1), "框架\\1;剪力墙\\2");

    std::string value = "kept", list = "kept";
    EXPECT_EQ(CQnComParamsOpr::GetComParms_TotalTable_ParmValueList(CComParmsSet_ParmName::loss_coefficient, value, list), 0);
    EXPECT_EQ(value, "kept");
    // A component's parameter of the same name is not the project's.
    CAccessProject_ComParmsTable parms;
    std::unique_ptr<CSQLDataSet> set(parms.GetEmptyDataSet());
    const int r = set->InsertRow(0);
    set->SetAsInteger("id", r, 1);
    set->SetAsInteger("comid", r, 102);
    set->SetAsString("parmname", r, CComParmsSet_ParmName::loss_coefficient);
    set->SetAsString("parmvalue", r, "9");
    ASSERT_EQ(parms.SaveDataSet(set.get()), 1);
    EXPECT_EQ(CQnComParamsOpr::GetComParms_TotalTable_ParmValueList(CComParmsSet_ParmName::loss_coefficient, value, list), 0);
    ASSERT_EQ(CQnComParamsOpr::SetComParms_TotalTable_ParmValue(CComParmsSet_ParmName::loss_coefficient, "5"), 1);
    ASSERT_EQ(CQnComParamsOpr::SetComParms_TotalTable_ParmValue(CComParmsSet_ParmName::loss_coefficient, "4.5"), 1);
    EXPECT_EQ(CQnComParamsOpr::GetComParms_TotalTable_ParmValueList(CComParmsSet_ParmName::loss_coefficient, value, list), 1);
    EXPECT_EQ(value, "4.5");
    EXPECT_EQ(list, "");
}
