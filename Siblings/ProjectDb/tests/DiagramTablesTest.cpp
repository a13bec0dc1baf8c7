// The shape diagram tables: whole-table reads and saves, diagrams read and
// written by key.
#include "ProjectFixture.h"

#include <string>
#include <vector>

namespace {

using DiagramBytes = std::vector<unsigned char>;

DiagramBytes AsDiagram(const std::string& s)
{
    return DiagramBytes(s.begin(), s.end());
}

class DiagramTablesTest : public ProjectTest {
protected:
    void SetUp() override { OpenFreshProject(); }

    // Appends a row with the id and diagram given to the set.
    static void AddRow(NDataModelDataSet& set, const char* blobField, int id, const std::string& bytes)
    {
        const int r = set.InsertRow(0);
        set.SetAsInteger("id", r, id);
        set.SetBlob(blobField, r, bytes.data(), static_cast<int>(bytes.size()));
    }
};

TEST_F(DiagramTablesTest, EveryDiagramTableIsMadeWithItsFields)
{
    for (const char* t : {"VectorGraph_Graphics", "VectorGraph_GJ", "Csfvectordiagram", "Csfvectordiagram_GJ",
                          "SteelDiagram"})
        EXPECT_EQ(Count(t), 0) << t;
    const std::vector<std::string> graph = Db()->GetTableColumns("VectorGraph");
    EXPECT_NE(std::find(graph.begin(), graph.end(), "comtype"), graph.end());
    EXPECT_NE(std::find(graph.begin(), graph.end(), "VectorGraphName"), graph.end());
    // The field indices of the sketches are those of the layout.
    CSysCsfvectordiagramTable sketch;
    sketch.InitFieldStr();
    using F = CSysCsfvectordiagramTable::CFieldInfo;
    EXPECT_EQ(sketch.GetFieldName(F::comtype_Idx), F::comtype);
    EXPECT_EQ(sketch.GetFieldName(F::parmName_Idx), F::parmName);
    EXPECT_EQ(sketch.GetFieldName(F::valuevectorid_Idx), F::valuevectorid);
    EXPECT_EQ(sketch.GetFieldName(F::csflibcode_Idx), F::csflibcode);
    EXPECT_EQ(sketch.GetFieldName(F::viewtext_Idx), F::viewtext);
    EXPECT_EQ(sketch.GetFieldName(F::VectorGraph_Idx), F::VectorGraph);
}

// A saved set is the whole table: rows added, edited and deleted in the set
// are so in the database.
TEST_F(DiagramTablesTest, SaveDataSetStoresAddedEditedAndDeletedRows)
{
    CAccessSysData_SteelDiagramTable steel;
    std::unique_ptr<CSQLDataSet> set(steel.GetDataSet());
    ASSERT_TRUE(set);
    AddRow(*set, "diagram", 1, "one");
    AddRow(*set, "diagram", 2, "two");
    AddRow(*set, "diagram", 9, "nine");
    ASSERT_EQ(steel.SaveDataSet(set.get()), 1);

    set.reset(steel.GetDataSet());
    ASSERT_EQ(set->GetRowCount(), 3);
    set->DeleteRow(2);                                      // id 2
    set->SetBlob("diagram", 1, "ONE", 3);                   // id 1 edited
    const int r = set->InsertRow(0);                        // a row without id
    set->SetBlob("diagram", r, "new", 3);
    ASSERT_EQ(steel.SaveDataSet(set.get()), 1);

    set.reset(steel.GetDataSet());
    ASSERT_EQ(set->GetRowCount(), 3);
    EXPECT_EQ(set->GetAsInteger("id", 1, 0, 0), 1);
    EXPECT_EQ(set->GetAsInteger("id", 2, 0, 0), 9);
    EXPECT_EQ(set->GetAsInteger("id", 3, 0, 0), 10) << "next id after the largest";
    DiagramBytes bytes;
    int length = -1;
    ASSERT_EQ(steel.GetSteeldiagram(1, bytes, length), 1);
    EXPECT_EQ(bytes, AsDiagram("ONE"));
    EXPECT_EQ(steel.GetSteeldiagram(2, bytes, length), 0) << "deleted";
    EXPECT_EQ(length, 0);
}

TEST_F(DiagramTablesTest, DiagramsByIdAreWrittenAtOnce)
{
    CAccessSysData_VectorGraph_GjTable gj;
    std::unique_ptr<CSQLDataSet> set(gj.GetDataSet());
    AddRow(*set, "VectorGraph", 4, "old");
    ASSERT_EQ(gj.SaveDataSet(set.get()), 1);

    const std::string bent = "L 0 0 100 0\n";
    ASSERT_EQ(gj.SetVectorData(4, bent.data(), static_cast<int>(bent.size())), 1);
    // Another accessor on the same database sees it without any save.
    DiagramBytes bytes;
    int length = 0;
    ASSERT_EQ(CAccessSysData_VectorGraph_GjTable().GetVectorGraph(4, 0, bytes, length), 1);
    EXPECT_EQ(bytes, AsDiagram(bent));
    EXPECT_EQ(length, static_cast<int>(bent.size()));

    // An empty diagram is stored as empty; an id without a row writes nothing.
    ASSERT_EQ(gj.SetVectorData(4, nullptr, 0), 1);
    ASSERT_EQ(gj.GetVectorGraph(4, 0, bytes, length), 1);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(gj.SetVectorData(5, bent.data(), 3), 0);
    EXPECT_EQ(Count("VectorGraph_GJ"), 1);

    CAccessSysData_SteelDiagramTable steel;
    EXPECT_EQ(steel.SetSteeldiagram(1, "x", 1), 0) << "empty table";
}

TEST_F(DiagramTablesTest, VectorGraphPictureIsReadByShapeNumber)
{
    CAccessSysData_VectorGraphTable graphs;
    std::unique_ptr<CSQLDataSet> set(graphs.GetDataSet());
    using F = CSysVectorGraphTable::CFieldInfo;
    for (int k = 0; k < 2; ++k) {
        const int r = set->InsertRow(0);
        set->SetAsInteger(F::VectorIndex, r, 20101 + k);
        set->SetAsInteger(F::comtype, r, 101);
        set->SetAsString(F::VectorGraphName, r, "g" + std::to_string(k));
        const std::string pic = "pic" + std::to_string(k);
        set->SetBlob(F::VectorGraph, r, pic.data(), static_cast<int>(pic.size()));
    }
    ASSERT_EQ(graphs.SaveDataSet(set.get()), 1);
    DiagramBytes bytes;
    int length = 0;
    ASSERT_EQ(graphs.GetVectorGraph_VectorID(20102, bytes, length), 1);
    EXPECT_EQ(bytes, AsDiagram("pic1"));
    EXPECT_EQ(graphs.GetVectorGraph_VectorID(1, bytes, length), 0);
    // The graphics variant is a table of its own.
    EXPECT_EQ(CAccessSysData_VectorGraph_GraphicsTable().GetVectorGraph_VectorID(20102, bytes, length), 0);
    set.reset(graphs.GetDataSet());
    EXPECT_EQ(set->GetAsString(F::VectorGraphName, 2, 0, 0), "g1");
}

// The information of a graph is written by shape number at once: the row
// that is read for it (the lowest id of equal shape numbers), no other.
TEST_F(DiagramTablesTest, VectorGraphInformationIsWrittenByShapeNumber)
{
    CAccessSysData_VectorGraphTable graphs;
    std::unique_ptr<CSQLDataSet> set(graphs.GetDataSet());
    using F = CSysVectorGraphTable::CFieldInfo;
    for (int index : {20101, 20102, 20102}) {
        const int r = set->InsertRow(0);
        set->SetAsInteger(F::VectorIndex, r, index);
        set->SetBlob(F::VectorInfo, r, "old", 3);
    }
    ASSERT_EQ(graphs.SaveDataSet(set.get()), 1);
    ASSERT_EQ(graphs.SetVectorInfo_VectorID(20102, "new", 3), 1);
    DiagramBytes bytes;
    int length = 0;
    ASSERT_EQ(graphs.GetVectorInfo_VectorID(20102, bytes, length), 1);
    EXPECT_EQ(bytes, AsDiagram("new"));
    set.reset(graphs.GetDataSet());
    std::vector<std::string> infos;
    for (int r = 1; r <= set->GetRowCount(); ++r) {
        const unsigned char* data = nullptr;
        const int n = set->GetBlob(F::VectorInfo, r, data, 0, 0);
        infos.emplace_back(reinterpret_cast<const char*>(data), static_cast<std::size_t>(n));
    }
    EXPECT_EQ(infos, (std::vector<std::string>{"old", "new", "old"}));
    EXPECT_EQ(graphs.SetVectorInfo_VectorID(1, "x", 1), 0) << "no such graph";
    EXPECT_EQ(CAccessSysData_VectorGraph_GraphicsTable().SetVectorInfo_VectorID(20102, "x", 1), 0);
}

}  // namespace
