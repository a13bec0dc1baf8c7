#include "TallyFeeds/CJxmghzDataSource.h"

#include "ClassLib/StrUtil.h"
#include "ProjectDb/CProjectComponentsOpr.h"
#include "ProjectDb/ProjectTables.h"
#include "ProjectDb/RebarTables.h"
#include "ReportSets.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphReportCommon.h"
#include "ToolChest/QnCommon.h"
#include "ToolChest/QnMfcFun.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace {

constexpr const char* kMgxs = "mgxs";
constexpr const char* kLcmc = "lcmc";
constexpr const char* kGjlx = "gjlx";
constexpr const char* kGjjb = "gjjb";
constexpr const char* kGjzj = "gjzj";
constexpr const char* kMtgs = "mtgs";
constexpr const char* kMtcd = "mtcd";
constexpr const char* kMgzl = "mgzl";
constexpr const char* kFloorShowId = "floorshowid";
constexpr const char* kAnchorSet = "mtgsmx";

NDataModelDataSet* NewAnchorSet()
{
    return qnreport::NewSet({{CReportDataField::RowID, NFT_Integer},
                             {kMgxs, NFT_Text},
                             {kLcmc, NFT_Text},
                             {kGjlx, NFT_Text},
                             {kGjjb, NFT_Text},
                             {kGjzj, NFT_Text},
                             {kMtgs, NFT_Text},
                             {kMtcd, NFT_Text},
                             {kMgzl, NFT_Text},
                             {kFloorShowId, NFT_Integer}});
}

// The anchorage of one head of a component's bar of a diameter: the length
// formula with "d" the diameter, doubled for the floor-joint vector ids; a
// formula that does not evaluate gives 0.
double AnchorLength(int comId, int diameter)
{
    std::string formula = CProjectComponentsOpr::GetJxmgLen(comId);
    const std::string d = std::to_string(diameter);
    for (std::size_t at = formula.find('d'); at != std::string::npos; at = formula.find('d', at + d.size()))
        formula.replace(at, 1, d);
    double value = qncommon::Calc(formula);
    if (!std::isfinite(value)) value = 0;
    const std::string vector = CProjectComponentsOpr::GetJxMgVectorId(comId);
    if (vector == CProject_ComponentsTable::CTableData::strLcthmj_Zhu ||
        vector == CProject_ComponentsTable::CTableData::strLcthmj_Liang)
        value *= 2;
    return value;
}

}  // namespace

CJxmghzDataSource::CJxmghzDataSource()
{
    m_strReportName = "机械锚固汇总表";
}

void CJxmghzDataSource::CreateDataSets()
{
    AddDataSet(kAnchorSet, NewAnchorSet());
}

void CJxmghzDataSource::FillDataSets()
{
    m_bFilled = 1;
    NDataModelDataSet* out = GetDataSet(kAnchorSet);
    std::unique_ptr<NDataModelDataSet> work(NewAnchorSet());
    CGraphReportCommon* names = CGraphReportCommon::Instance();
    CManageDataSource* sheet = CManageDataSource::Instance();
    using F = CProject_GraphicsResultTable::CFieldInfo;
    CProject_GraphicsResultTable* table = CGrahpProvideDataSet::Instance()->GetGraphicsResultTable();
    qnreport::SortBy(*table, {F::comid});

    // The form of a component, and the length of one head per component and
    // diameter (each diameter has its own: the formula is in d).
    int lastComponent = -1;
    std::string form;
    std::map<std::pair<int, int>, double> lengths;
    for (int r = 1; r <= table->GetRowCount(); ++r) {
        const int heads = table->GetAsInteger(F::mtgs, r);
        if (heads < 1) continue;
        const int comId = table->GetAsInteger(F::comid, r);
        const std::string grade = table->GetAsString(F::gjjb, r);
        const int diameter = table->GetAsInteger(F::zj, r);
        if (comId != lastComponent) {
            form = CProjectComponentsOpr::GetJxmgXs(comId);
            lastComponent = comId;
        }
        auto at = lengths.find({comId, diameter});
        if (at == lengths.end()) at = lengths.emplace(std::make_pair(comId, diameter), AnchorLength(comId, diameter)).first;
        const double length = at->second;
        const double weight = qnreport::Num(CProjectSpecificGravityOpr::GetSpecificGravity(grade, std::to_string(diameter))) *
                              (length / 1000) * heads;
        const int floor = table->GetAsInteger(F::floorid, r);
        const int row = work->InsertRow(0);
        work->SetAsString(kMgxs, row, form);
        work->SetAsString(kLcmc, row, sheet->GetFloorName(floor));
        work->SetAsString(kGjlx, row, names->GetComTypeName(table->GetAsInteger("comtype", r)));
        work->SetAsString(kGjjb, row, grade);
        work->SetAsString(kGjzj, row, std::to_string(diameter));
        work->SetAsString(kMtgs, row, std::to_string(heads));
        work->SetAsString(kMtcd, row, qncommon::SimpleStr(length, 3));
        work->SetAsString(kMgzl, row, QnMfc::Fun::DoubleToString(weight, 3));
        work->SetAsInteger(kFloorShowId, row, sheet->GetFloorShowID(floor));
    }
    qnreport::SortBy(*work, {kMgxs, kFloorShowId, kGjlx, kGjjb, kGjzj});

    // Heading rows as a form, floor, type or grade begins; rows of one
    // diameter and length merge.
    auto heading = [&](const char* field, const std::string& text) {
        const int row = out->InsertRow(0);
        out->SetAsString(field, row, text);
        for (const char* f : {kMtgs, kMtcd, kMgzl}) out->SetAsString(f, row, "");
    };
    std::string lastForm, lastFloor, lastType, lastGrade, lastDiameter, lastLength;
    bool anyForm = false, anyFloor = false, anyType = false, anyGrade = false, anyDetail = false;
    int detail = -1;
    double total = 0;
    for (int r = 1; r <= work->GetRowCount(); ++r) {
        const std::string weightText = work->GetAsString(kMgzl, r);
        total += qnreport::Num(weightText);
        const std::string f = work->GetAsString(kMgxs, r), fl = work->GetAsString(kLcmc, r),
                          t = work->GetAsString(kGjlx, r), g = work->GetAsString(kGjjb, r),
                          d = work->GetAsString(kGjzj, r), len = work->GetAsString(kMtcd, r);
        if (!anyForm || f != lastForm) {
            heading(kMgxs, f);
            lastForm = f;
            anyForm = true;
            anyFloor = false;
        }
        if (!anyFloor || fl != lastFloor) {
            heading(kLcmc, fl);
            lastFloor = fl;
            anyFloor = true;
            anyType = false;
        }
        if (!anyType || t != lastType) {
            heading(kGjlx, t);
            lastType = t;
            anyType = true;
            anyGrade = false;
        }
        if (!anyGrade || g != lastGrade) {
            heading(kGjjb, names->GetGradeShowName(g));
            lastGrade = g;
            anyGrade = true;
            anyDetail = false;
        }
        if (!anyDetail || d != lastDiameter || len != lastLength) {
            detail = out->InsertRow(0);
            out->SetAsString(kGjzj, detail, d);
            out->SetAsString(kMtgs, detail, work->GetAsString(kMtgs, r));
            out->SetAsString(kMtcd, detail, len);
            out->SetAsString(kMgzl, detail, weightText);
            lastDiameter = d;
            lastLength = len;
            anyDetail = true;
        } else {
            out->SetAsString(kMtgs, detail,
                             std::to_string(qnstr::Atoi(out->GetAsString(kMtgs, detail)) + qnstr::Atoi(work->GetAsString(kMtgs, r))));
            out->SetAsString(kMgzl, detail,
                             QnMfc::Fun::DoubleToString(qnreport::Num(out->GetAsString(kMgzl, detail)) + qnreport::Num(weightText), 3));
        }
    }
    if (out->GetRowCount() > 0) {
        const int row = out->InsertRow(0);
        out->SetAsString(kMgxs, row, "汇总");
        out->SetAsString(kMgzl, row, QnMfc::Fun::DoubleToString(total, 3));
        out->SetAsString(kMtgs, row, "");
        out->SetAsString(kMtcd, row, "");
    }
    work.reset();
    qnreport::Number(*out);
}
