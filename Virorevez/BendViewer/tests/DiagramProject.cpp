#include "DiagramProject.h"

#include "BendViewer/VectorText.h"
#include "ProjectDb/ProjectDb.h"
#include "TableCache/NDataModelDataSet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace bvfixture {

namespace {

using G = CSysVectorGraphTable::CFieldInfo;

// The rows XML of `count` section rows.
std::string SectionRows(int count)
{
    std::unique_ptr<NDataModelDataSet> rows(bendviewer::NewRowTable());
    for (int i = 1; i <= count; ++i) {
        const int r = rows->InsertRow(0);
        rows->SetAsInteger("id", r, r);
        rows->SetAsString("hzxx", r, "JM");
        rows->SetAsString("qdm", r, "1,-B/2,-H/2,0,0|1,B/2,-H/2,0,0|1,B/2,H/2,0,0|1,-B/2,H/2,0,0");
        rows->SetAsString("gd", r, std::to_string(100 * i));
        rows->SetAsString("tgx", r, "1");
        rows->SetAsString("dtbl", r, "1");
    }
    std::string xml;
    rows->SaveDataSetXMLBuf(xml);
    return xml;
}

void Blob(NDataModelDataSet& set, const char* field, int row, const std::string& bytes)
{
    set.SetBlob(field, row, bytes.data(), static_cast<int>(bytes.size()));
}

struct GraphRow {
    int vectorIndex;
    const char* name;
    const char* picture;  // shape file, or "" for none
};

template <class Access>
void WriteGraphs(const std::vector<GraphRow>& graphs)
{
    Access access;
    std::unique_ptr<CSQLDataSet> set(access.GetDataSet());
    ASSERT_TRUE(set);
    for (const GraphRow& g : graphs) {
        const int r = set->InsertRow(0);
        set->SetAsInteger(G::VectorIndex, r, g.vectorIndex);
        set->SetAsString(G::name, r, g.name);
        set->SetAsInteger(G::comtype, r, g.vectorIndex / 100);
        set->SetAsString(G::VectorGraphName, r, g.name);
        Blob(*set, G::VectorGraph, r, *g.picture ? ShapeFile(g.picture) : std::string());
        std::vector<unsigned char> info;
        const std::string text = GraphText(g.vectorIndex);
        if (!text.empty()) {
            ASSERT_EQ(bendviewer::VectorTextToInfo(text, info), 1) << text;
        }
        set->SetBlob(G::VectorInfo, r, info.data(), static_cast<int>(info.size()));
    }
    ASSERT_EQ(access.SaveDataSet(set.get()), 1);
}

template <class Access>
void WriteSketches(const std::vector<GraphRow>& sketches)
{
    using S = CSysCsfvectordiagramTable::CFieldInfo;
    Access access;
    std::unique_ptr<CSQLDataSet> set(access.GetDataSet());
    ASSERT_TRUE(set);
    for (const GraphRow& s : sketches) {
        const int r = set->InsertRow(0);
        set->SetAsInteger(S::id, r, s.vectorIndex);
        set->SetAsString(S::comtype_Idx, r, "301");
        set->SetAsString(S::parmName_Idx, r, s.name);
        set->SetAsString(S::valuevectorid_Idx, r, std::to_string(100 + s.vectorIndex));
        set->SetAsString(S::csflibcode_Idx, r, "0");
        set->SetAsString(S::viewtext_Idx, r, s.name);
        Blob(*set, S::VectorGraph, r, *s.picture ? ShapeFile(s.picture) : std::string());
    }
    ASSERT_EQ(access.SaveDataSet(set.get()), 1);
}

}  // namespace

std::string ShapeFile(const std::string& name)
{
    const std::string folder = name == "stirrup.ld" ? QN_SHAPE_DATA : QN_TEST_DATA;
    std::ifstream in(folder + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string GraphText(int vectorIndex)
{
    switch (vectorIndex) {
    case 20101: return bendviewer::ComposeVectorText({"400", "600", "0", "B", "H", ""}, SectionRows(2));
    case 20102: return bendviewer::ComposeVectorText({"3000", "0", "0", "L", "D", ""}, SectionRows(1), "L*2");
    case 20104: return bendviewer::ComposeVectorText({"100", "100", "0", "B", "H", ""}, SectionRows(1));
    default: return std::string();
    }
}

void WriteDiagramProject()
{
    WriteGraphs<CAccessSysData_VectorGraphTable>({{20102, "直筋弯钩", "hooked-bar.ld"},
                                                  {20104, "无图", ""},
                                                  {20101, "矩形箍筋", "stirrup.ld"},
                                                  {20103, "无信息", "sketch.ld"}});
    WriteGraphs<CAccessSysData_VectorGraph_GraphicsTable>({{20101, "矩形箍筋", "stirrup.ld"}});
    {
        CAccessSysData_VectorGraph_GjTable gj;
        std::unique_ptr<CSQLDataSet> set(gj.GetDataSet());
        for (const GraphRow& g : {GraphRow{3, "箍筋", "stirrup.ld"}, GraphRow{8, "直筋", "hooked-bar.ld"}}) {
            const int r = set->InsertRow(0);
            set->SetAsInteger(G::id, r, g.vectorIndex);
            set->SetAsString(G::VectorGraphName, r, g.name);
            Blob(*set, G::VectorGraph, r, ShapeFile(g.picture));
        }
        ASSERT_EQ(gj.SaveDataSet(set.get()), 1);
    }
    WriteSketches<CAccessSysData_CsfvectordiagramTable>({{1, "宽度", "sketch.ld"}, {2, "高度", ""}});
    WriteSketches<CAccessSysData_Csfvectordiagram_GjTable>({{1, "箍筋宽", "stirrup.ld"}});
    {
        CAccessSysData_SteelDiagramTable steel;
        std::unique_ptr<CSQLDataSet> set(steel.GetDataSet());
        for (const GraphRow& s : {GraphRow{4, "", "stirrup.ld"}, GraphRow{9, "", "hooked-bar.ld"}, GraphRow{5, "", ""}}) {
            const int r = set->InsertRow(0);
            set->SetAsInteger("id", r, s.vectorIndex);
            Blob(*set, "diagram", r, *s.picture ? ShapeFile(s.picture) : std::string());
        }
        ASSERT_EQ(steel.SaveDataSet(set.get()), 1);
    }
}

std::string StoredGraphText(int vectorIndex, bool graphics)
{
    std::vector<unsigned char> bytes;
    int length = 0;
    if (graphics)
        CAccessSysData_VectorGraph_GraphicsTable().GetVectorInfo_VectorID(vectorIndex, bytes, length);
    else
        CAccessSysData_VectorGraphTable().GetVectorInfo_VectorID(vectorIndex, bytes, length);
    std::string text;
    bendviewer::VectorInfoToText(bytes.data(), length, text);
    return text;
}

}  // namespace bvfixture
