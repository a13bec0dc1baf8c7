// The operation objects of the drawn families, loaded as the host loads the
// plug-in: on a small drawing with one component of each family (and two
// pairs of families that share an entity class), each family's operation
// lists exactly its own entities, answers for its own component types, and
// gives its entities' outlines; unloading leaves no object in the registry,
// and a second load serves again.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CadGlue/QnFun.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcRxDynamicLinker.h"
#include "Host/AcutPrint.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CGjSelBase.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/SLPubFun.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ShapeKinds.h"
#include "TestKit/TestKit.h"
#include "TestKit/ModelSpace.h"

namespace drawkindops_test {

using T = CRegistOpSingle;

class DrawKindOpsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QnShapeKindsRegisterClasses();
        db = std::make_unique<AcDbDatabase>();
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        previous = acutSetPrintSink([this](const std::string& t) { out += t; });
        ASSERT_EQ(CConnectManager::Instance()->OpenProject(qntest::MakeDir("project").string()), 1)
            << CConnectManager::Instance()->GetLastError();
    }
    void TearDown() override
    {
        if (loaded) acrxDynamicLinker->unloadModule(QN_DRAWKINDOPS_PLUGIN);
        acutSetPrintSink(previous);
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        CSLComponentManager::Release();
        CConnectManager::Release();
    }

    void Load()
    {
        ASSERT_TRUE(acrxDynamicLinker->loadModule(QN_DRAWKINDOPS_PLUGIN, false)) << out;
        loaded = true;
    }
    void Unload()
    {
        ASSERT_TRUE(acrxDynamicLinker->unloadModule(QN_DRAWKINDOPS_PLUGIN)) << out;
        loaded = false;
    }

    int Component(int type)
    {
        int comId = -1;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, "C" + std::to_string(type), -1000, comId), 1);
        return comId;
    }

    AcDbObjectId Append(AcDbEntity* ent) { return qntest::AppendToModelSpace(db.get(), ent); }

    static std::vector<AcGePoint2d> Rect(double x0, double y0, double x1, double y1)
    {
        return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    }

    // A component entity drawn as a band (walls, strip footings).
    template <class E>
    AcDbObjectId Band(int type, AcGePoint3d from, AcGePoint3d to, double width)
    {
        auto* e = new E();
        EXPECT_EQ(e->SetCenterLine(from, to, 0.0, width, width / 2), 1);
        EXPECT_EQ(e->SetComId(Component(type)), 1);
        return Append(e);
    }
    // A component entity drawn by its outline (beams, slabs, openings).
    template <class E>
    AcDbObjectId Outlined(int type, const std::vector<AcGePoint2d>& outline)
    {
        auto* e = new E();
        EXPECT_EQ(e->SetOutline(outline, std::vector<double>(outline.size(), 0.0), true), 1);
        EXPECT_EQ(e->SetComId(Component(type)), 1);
        return Append(e);
    }
    // A polyline component entity (columns, finishes, other components).
    template <class E>
    AcDbObjectId Polyline(int type, const std::vector<AcGePoint2d>& points, bool closed = true)
    {
        auto* e = new E();
        for (unsigned i = 0; i < points.size(); ++i) e->addVertexAt(i, points[i]);
        e->setClosed(closed);
        EXPECT_EQ(e->SetComId(Component(type)), 1);
        return Append(e);
    }

    // One component of each family drawn here, by operation type.
    void DrawOneOfEach()
    {
        drawn[T::eOpWall] = Band<CQnDbWall>(302, {0, 0, 0}, {6000, 0, 0}, 200);
        drawn[T::eOpStripFooting] = Band<CQnDbTiaoJi>(501, {0, -3000, 0}, {6000, -3000, 0}, 1200);
        drawn[T::eOpColumn] = Polyline<QnAcDbPole>(201, Rect(-200, -200, 200, 200));
        drawn[T::eOpIsolatedFooting] = Polyline<QnAcDbPole>(503, Rect(-800, -5800, 800, -4200));
        drawn[T::eOpBeam] = Outlined<CQnDbLiang>(101, Rect(200, 3875, 5800, 4125));
        drawn[T::eOpSlab] = Outlined<CQnDbBan>(401, Rect(0, 0, 6000, 4000));
        drawn[T::eOpStairSlab] = Outlined<CQnDbBan>(408, Rect(0, 6000, 1200, 8600));
        drawn[T::eOpStair] = Outlined<CQnDbLT>(403, Rect(2000, 6000, 4400, 8600));
        drawn[T::eOpDoor] = Outlined<CQnDbDoor>(601, Rect(1000, -100, 1900, 100));
        drawn[T::eOpWindow] = Outlined<CQnDbWindow>(602, Rect(3000, -100, 4500, 100));
        drawn[T::eOpFloorFinish] = Polyline<QnAcDbFloor>(702, Rect(120, 100, 5900, 3880));
        drawn[T::eOpWallFinish] = Polyline<QnAcDbWallDerocate>(704, {{0, 110}, {6000, 110}}, false);
        drawn[T::eOpInfillWall] = Polyline<QnAcDbTcq>(306, {{0, 2000}, {6000, 2000}}, false);
        drawn[T::eOpOtherLine] = Polyline<CQnDbLineCom>(902, {{0, -1000}, {2500, -1000}}, false);
        // A line is nobody's; a pole without a component (id -1) is a
        // column by its class, but gives no component id.
        Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
        auto* pole = new QnAcDbPole();
        for (unsigned i = 0; i < 4; ++i) pole->addVertexAt(i, Rect(9000, 0, 9400, 400)[i]);
        pole->setClosed(true);
        loose = Append(pole);
    }

    static CGjOp* Op(T::EOpSingle_T type)
    {
        CGjOp* op = nullptr;
        return T::GetMe(type, op) == 1 ? op : nullptr;
    }

    std::unique_ptr<AcDbDatabase> db;
    std::map<T::EOpSingle_T, AcDbObjectId> drawn;
    AcDbObjectId loose;
    std::string out;
    std::function<void(const std::string&)> previous;
    bool loaded = false;
};

TEST_F(DrawKindOpsTest, EachFamilyListsItsOwnEntities)
{
    DrawOneOfEach();
    Load();

    // Through the operation's own check (the scans of one kind) and through
    // the search over all operations that the calculation's selection makes.
    std::vector<CGjOp*> all;
    ASSERT_EQ(T::GetAllSingle(all), 1);
    CGjSelBase::OpMap found;
    ASSERT_EQ(CGjSelBase::GetAllGjByFilter(db.get(), all, found), 1);
    std::size_t listed = 0;
    for (const auto& [type, id] : drawn) {
        SCOPED_TRACE(static_cast<int>(type));
        CGjOp* op = Op(type);
        ASSERT_NE(op, nullptr);
        const AcDbObjectIdArray expected =
            type == T::eOpColumn ? AcDbObjectIdArray{id, loose} : AcDbObjectIdArray{id};
        AcDbObjectIdArray own;
        SLPubFun::GetObjsOfKey(db.get(), type, own);
        EXPECT_EQ(own, expected);
        EXPECT_EQ(found[op], expected);
        listed += found[op].size();

        int comId = -1, comType = -1;
        EXPECT_EQ(op->GetComId(id, comId), 1);
        EXPECT_EQ(op->GetComType(id, comType), 1);
        EXPECT_EQ(op->CheckComType(comType), 1);
        CGjOp* byType = nullptr;
        EXPECT_EQ(T::GetMeByComType(comType, byType), 1);
        EXPECT_EQ(byType, op);
    }
    EXPECT_EQ(listed, drawn.size() + 1);  // the line is nobody's
    int none = -1;
    EXPECT_EQ(Op(T::eOpColumn)->GetComId(loose, none), 0);

    // Types of families drawn here or not: each has exactly its operation.
    const std::map<int, T::EOpSingle_T> types = {
        {301, T::eOpWall},         {309, T::eOpWall},          {306, T::eOpInfillWall}, {312, T::eOpMasonryReinforcement},
        {205, T::eOpColumn},       {509, T::eOpIsolatedFooting}, {502, T::eOpStripFooting}, {507, T::eOpRaftFoundation},
        {113, T::eOpBeam},         {106, T::eOpBeam},          {402, T::eOpSlab},       {407, T::eOpSlabOpening},
        {408, T::eOpStairSlab},    {603, T::eOpWallOpening},   {605, T::eOpBayWindow},  {701, T::eOpRoom},
        {703, T::eOpWallFinish},   {709, T::eOpColumnFinish},  {711, T::eOpRoof},       {812, T::eOpBuildingArea},
        {904, T::eOpOtherSolid}};
    for (const auto& [comType, type] : types) {
        CGjOp* op = nullptr;
        EXPECT_EQ(T::GetMeByComType(comType, op), 1) << comType;
        EXPECT_EQ(op, Op(type)) << comType;
    }
    CGjOp* rebar = nullptr;
    EXPECT_EQ(T::GetMeByComType(1101, rebar), 0);  // rebar is not a family of these
}

TEST_F(DrawKindOpsTest, FiltersNameTheFamilysClassesAndBoundariesAreOutlines)
{
    DrawOneOfEach();
    Load();
    // The filter selects the family's entity classes; where two families
    // share a class (slab and stair run), the operation's check tells them
    // apart.
    const auto selected = [](CGjOp* op) {
        resbuf* filter = nullptr;
        EXPECT_EQ(op->GetFilter(filter), 1);
        QnFun::cad::ArxDbgSelSet set;
        set.allSelect(filter);
        acutRelRb(filter);
        AcDbObjectIdArray ids;
        set.asArray(ids);
        return ids;
    };
    EXPECT_EQ(selected(Op(T::eOpWall)), AcDbObjectIdArray{drawn[T::eOpWall]});
    EXPECT_EQ(selected(Op(T::eOpDoor)), AcDbObjectIdArray{drawn[T::eOpDoor]});
    EXPECT_EQ(selected(Op(T::eOpStair)), AcDbObjectIdArray{drawn[T::eOpStair]});
    const AcDbObjectIdArray bans = {drawn[T::eOpSlab], drawn[T::eOpStairSlab]};
    EXPECT_EQ(selected(Op(T::eOpSlab)), bans);
    AcDbObjectIdArray slabs = bans;
    EXPECT_EQ(Op(T::eOpSlab)->Fiter(slabs), 1);
    EXPECT_EQ(slabs, AcDbObjectIdArray{drawn[T::eOpSlab]});

    // Plan outlines: the wall's band 6000 x 200 about its centre line, the
    // column's own vertices, the door's outline.
    struct Case {
        T::EOpSingle_T type;
        double x0, y0, x1, y1;
    } cases[] = {{T::eOpWall, 0, -100, 6000, 100},
                 {T::eOpColumn, -200, -200, 200, 200},
                 {T::eOpDoor, 1000, -100, 1900, 100},
                 {T::eOpSlab, 0, 0, 6000, 4000},
                 {T::eOpStairSlab, 0, 6000, 1200, 8600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        AcDbPolyline pl;
        ASSERT_EQ(Op(c.type)->GetBoundary(drawn[c.type], pl), 1);
        AcDbExtents box;
        ASSERT_EQ(pl.getGeomExtents(box), Acad::eOk);
        EXPECT_NEAR(box.minPoint().x, c.x0, 1e-9);
        EXPECT_NEAR(box.minPoint().y, c.y0, 1e-9);
        EXPECT_NEAR(box.maxPoint().x, c.x1, 1e-9);
        EXPECT_NEAR(box.maxPoint().y, c.y1, 1e-9);
    }
    // Another family's entity gives no boundary.
    AcDbPolyline other;
    EXPECT_EQ(Op(T::eOpSlab)->GetBoundary(drawn[T::eOpStairSlab], other), 0);
}

TEST_F(DrawKindOpsTest, UnloadLeavesNoObjectAndALaterLoadServes)
{
    DrawOneOfEach();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Load();
        CGjOp* op = Op(T::eOpColumn);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->CheckId(drawn[T::eOpColumn]), 1);
        Unload();
        std::vector<CGjOp*> all;
        T::GetAllSingle(all);
        EXPECT_TRUE(all.empty());
        CGjOp* gone = nullptr;
        EXPECT_EQ(T::GetMeByComType(201, gone), 0);
    }
}

// The wall plug-in's own walls, registered under the wall kind before this
// plug-in loads: the kind's object answers for both kinds of wall while
// both are loaded, and the wall plug-in's object stands alone again after
// this plug-in's unload.
TEST_F(DrawKindOpsTest, ATypeRegisteredElsewhereIsSharedWhileLoaded)
{
    struct OwnWalls : CGjOp {
        int GetComId(const AcDbObjectId& id, int& comId) override
        {
            if (id != own) return 0;
            comId = 7;
            return 1;
        }
        int SetComId(const AcDbObjectId&, int) override { return 0; }
        int CheckId(const AcDbObjectId& id) override { return id == own ? 1 : 0; }
        int CheckComType(int type) override { return type / 100 == 3 ? 1 : 0; }
        int GetFilter(resbuf*& filter) override
        {
            filter = nullptr;
            return 0;
        }
        AcDbObjectId own;
    } walls;
    DrawOneOfEach();
    walls.own = Append(new AcDbLine(AcGePoint3d(0, 9000, 0), AcGePoint3d(6000, 9000, 0)));
    ASSERT_EQ(T::RegistShared(T::eOpWall, &walls), 1);
    Load();
    CGjOp* wall = Op(T::eOpWall);
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(wall, &walls);
    int comId = -1;
    EXPECT_EQ(wall->GetComId(walls.own, comId), 1);
    EXPECT_EQ(comId, 7);
    const AcDbObjectId entity = drawn[T::eOpWall];
    EXPECT_EQ(wall->GetComId(entity, comId), 1);
    EXPECT_NE(comId, 7);
    AcDbPolyline band;
    EXPECT_EQ(wall->GetBoundary(entity, band), 1);
    CGjOp* byType = nullptr;
    EXPECT_EQ(T::GetMeByComType(302, byType), 1);
    EXPECT_EQ(byType, wall);
    EXPECT_NE(Op(T::eOpColumn), nullptr);
    Unload();
    EXPECT_EQ(Op(T::eOpWall), &walls);
    EXPECT_EQ(Op(T::eOpColumn), nullptr);
    EXPECT_EQ(out.find("取消注册不匹配"), std::string::npos) << out;
    EXPECT_EQ(T::UnRegistMe(T::eOpWall, &walls), 1);
}

}  // namespace drawkindops_test
