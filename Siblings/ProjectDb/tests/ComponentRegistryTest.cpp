// The component registry: creating and removing components, the current
// floor and component, and the session values of shape parameters.
#include "ProjectFixture.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

using ComponentRegistryTest = ProjectTest;
using VP = CProject_VectorParmsTable::CFieldInfo;

// Rows count from 1. A missing name yields "?", which makes a failed comparison easy to recognise.
std::string ParmValue(const NDataModelDataSet& set, const std::string& name)
{
    for (int row = 1; row <= set.GetRowCount(); ++row)
        if (set.GetAsString(VP::parmname, row) == name) return set.GetAsString(VP::parmvalue, row);
    return "?";
}

// The x of the strip section's second point: B1/2.
double StripHalfWidth(CSLComponentManager* r)
{
    // Edge 1 begins at the section's second point. Its x is kept as a formula, so evaluating it
    // shows which B1 is in force: 1200 gives 600, 2000 gives 1000.
    const CQNVectorEntityInfo* info = r->GetVectorEntityInfo(kStrip);
    const auto* jm = DYNAMIC_DOWNCAST(CQNVectorEntityInfo_JM, info->GetVectorDrawInfo()[0]);
    return CQNVectorEntityInfo::EvalFormula(jm->GetBianArr()[1].GetBeginPt().GetPtX());
}

}  // namespace

TEST_F(ComponentRegistryTest, IdsRunFrom102AndStopAt32767)
{
    OpenFreshProject();
    CSLComponentManager* r = Registry();
    int id = 0;
    ASSERT_EQ(r->CreateComponent(302, "Q-1", -1000, id), 1);
    EXPECT_EQ(id, 102);
    ASSERT_EQ(r->CreateComponent(302, "Q-2", -1000, id), 1);
    EXPECT_EQ(id, 103);

    // The last id that a 16-bit record can hold is given; beyond it the
    // registry refuses, saying why, and stores nothing.
    ASSERT_EQ(Db()->ExecuteSQL("UPDATE \"Components\" SET \"id\" = 32766 WHERE \"id\" = 103"), 1);
    // The UPDATE went past the registry, so this shows that the next id follows from the stored
    // rows: 32766 plus one, where a counter in memory would have given 104.
    ASSERT_EQ(r->CreateComponent(201, "KZ-1", -1000, id), 1);
    EXPECT_EQ(id, 32767);
    // A marker value, to show that a refused create leaves the caller's id untouched.
    id = -5;
    EXPECT_EQ(r->CreateComponent(201, "KZ-2", -1000, id), 0);
    EXPECT_EQ(id, -5);
    EXPECT_NE(r->GetLastErrorMsg().find("32767"), std::string::npos) << r->GetLastErrorMsg();
    EXPECT_EQ(Count("Components"), 3);

    // Other refusals.
    EXPECT_EQ(r->CreateComponent(302, "  ", -1000, id), 0);
    EXPECT_EQ(r->CreateComponent(0, "X", -1000, id), 0);
    EXPECT_EQ(r->CreateComponent(302, "X", 9, id), 0);  // no floor 9
    EXPECT_NE(r->GetLastErrorMsg(), "");
}

TEST_F(ComponentRegistryTest, TwoProcessesCreatingAtOnceEachGetTheirOwnIds)
{
    const auto dir = OpenFreshProject();
    // Closed before forking, because an SQLite connection must not be carried into a child
    // process. Each child opens its own.
    CloseAll();
    int go[2];
    // The pipe is a starting gate. Nothing is ever written to it; the children block in read until
    // the last write end is closed, which then returns end of file to both.
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int k = 0; k < 2; ++k) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // 300 creates, started together with the other process's.
            close(go[1]);
            char c;
            (void)!read(go[0], &c, 1);
            // A failed open counts as 300 failures, which skips the loop and makes the exit status
            // 1. The loop also ends at the first refused create.
            int failed = CConnectManager::Instance()->OpenProject(dir.string()) == 1 ? 0 : 300;
            for (int i = 0; !failed && i < 300; ++i) {
                int id = 0;
                if (CSLComponentManager::Instance()->CreateComponent(302, "Q" + std::to_string(i), -1000, id) != 1)
                    ++failed;
            }
            CloseAll();
            // Leaves without running the exit handlers or flushing the output buffers inherited
            // from the test process.
            _exit(failed ? 1 : 0);
        }
        children.push_back(child);
    }
    close(go[0]);
    close(go[1]);  // both start
    // Both children are waited for before the project is reopened, so the count below covers all
    // their work: 2 times 300 rows.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(dir.string()), 1);
    EXPECT_EQ(Count("Components"), 600);
}

TEST_F(ComponentRegistryTest, DeletingAComponentTakesItsRowsAlong)
{
    OpenHouse();
    CSLComponentManager* r = Registry();
    // This points at a set the registry holds, so the test does not delete it. The sets from
    // GetVectorParmDataSet further down belong to the caller and go into unique_ptr.
    CSysComParamsSetTable* own = nullptr;
    ASSERT_EQ(r->GetComParmDataSet(kColumn, own), 1);
    const CQNVectorEntityInfo* shape = r->GetVectorEntityInfo(kColumn);
    ASSERT_NE(shape, nullptr);
    // Taken before the delete, since the checks look at the difference: this column has 7
    // parameter rows and 3 lines, and other components' rows must stay.
    const long long parms = Count("ComParms"), lines = Count("QDDE");

    ASSERT_EQ(r->DeleteComponent(kColumn), 1);
    EXPECT_EQ(r->GetComType(kColumn), -1);
    EXPECT_EQ(Count("ComParms"), parms - 7);
    EXPECT_EQ(Count("QDDE"), lines - 3);
    EXPECT_EQ(r->GetCurComID(), -1);  // it was the current component
    EXPECT_EQ(r->GetVectorEntityInfo(kColumn), nullptr);
    EXPECT_EQ(r->GetComParmDataSet(kColumn, own), 0);
    // What was handed out before stays readable.
    EXPECT_EQ(shape->GetVectorDrawInfo().size(), 1u);
    EXPECT_EQ(r->DeleteComponent(kColumn), 0);
}

TEST_F(ComponentRegistryTest, CurrentFloorAndComponentMustExist)
{
    OpenHouse();
    CSLComponentManager* r = Registry();
    EXPECT_EQ(r->SetCurFloorID(7), 0);
    EXPECT_EQ(r->SetCurComID(101), 0);
    // The refused calls above must leave the earlier selection as it was.
    EXPECT_EQ(r->GetCurFloorID(), 1);
    EXPECT_EQ(r->GetCurComID(), kColumn);
    ASSERT_EQ(r->SetCurFloorID(2), 1);
    ASSERT_EQ(r->SetCurComID(111), 1);
    // Unlike an unknown id, -1 is accepted and means that no component is current, the same value
    // that deleting the current one leaves behind.
    ASSERT_EQ(r->SetCurComID(-1), 1);
    // Kept in the project file.
    const auto dir = folder;
    // Closing and reopening makes the values come from the file and not from memory.
    CloseAll();
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(dir.string()), 1);
    EXPECT_EQ(Registry()->GetCurFloorID(), 2);
    EXPECT_EQ(Registry()->GetCurComID(), -1);
}

TEST_F(ComponentRegistryTest, ShapeParametersSetForASessionAndRestored)
{
    OpenHouse();
    CSLComponentManager* r = Registry();
    EXPECT_DOUBLE_EQ(StripHalfWidth(r), 600);
    const CQNVectorEntityInfo* before = r->GetVectorEntityInfo(kStrip);

    // A measurement scope writes other values, then restores the kept set.
    std::unique_ptr<CProject_VectorParmsTable> kept(r->GetVectorParmDataSet(kStrip));
    {
        // A second copy, separate from `kept`. It is destroyed at the end of this scope, before
        // the new value is checked, so the registry may not depend on the caller's set staying
        // alive.
        std::unique_ptr<CProject_VectorParmsTable> changed(r->GetVectorParmDataSet(kStrip));
        changed->SetAsString(VP::parmvalue, 1, "2000");  // B1
        ASSERT_EQ(r->SetVectorParmDataSet(kStrip, changed.get()), 1);
    }
    EXPECT_DOUBLE_EQ(StripHalfWidth(r), 1000);
    std::unique_ptr<CProject_VectorParmsTable> now(r->GetVectorParmDataSet(kStrip));
    EXPECT_EQ(ParmValue(*now, "B1"), "2000");
    std::string value;
    // A newly made accessor sees the session value too, although the stored row still says 1200,
    // as the query near the end shows.
    EXPECT_EQ(CAccessProject_ComponentsTable().GetVectorParmValue(kStrip, "B1", value), 1);
    EXPECT_EQ(value, "2000");
    // The registry's parameter set follows, in place.
    CSysComParamsSetTable* own = nullptr;
    ASSERT_EQ(r->GetComParmDataSet(kStrip, own), 1);
    const int vectorRow = 4;
    EXPECT_NE(own->GetAsString(CSysComParamsSetTable::CFieldInfo::InvalidMsg, vectorRow).find("&B1&2000&"),
              std::string::npos);

    ASSERT_EQ(r->SetVectorEntityInfo(kStrip, kept.get()), 1);
    EXPECT_DOUBLE_EQ(StripHalfWidth(r), 600);
    EXPECT_EQ(r->GetVectorEntityInfo(kStrip), before);  // the same values, the same description
    now.reset(r->GetVectorParmDataSet(kStrip));
    EXPECT_EQ(ParmValue(*now, "B1"), "1200");
    EXPECT_EQ(now->GetAsInteger(VP::vectorid, 1), 50101);

    // Nothing of it reached the file.
    std::string stored;
    // Plain SQL goes round the session values and shows what the file itself holds.
    Db()->QueryText("SELECT parmvalue FROM VectorParms WHERE comid = ? AND parmname = 'B1'", {109LL}, stored);
    EXPECT_EQ(stored, "1200");

    // A set without the needed fields, or an unknown component, is refused.
    NDbDataSet bare;
    bare.AddField("x", NFT_Text);
    EXPECT_EQ(r->SetVectorParmDataSet(kStrip, &bare), 0);
    EXPECT_EQ(r->SetVectorParmDataSet(101, kept.get()), 0);
    // Neither refused call may disturb the restored shape.
    EXPECT_DOUBLE_EQ(StripHalfWidth(r), 600);
}
